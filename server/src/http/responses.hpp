#pragma once

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>

#include "http/errors.hpp"

namespace corvane::http {

inline constexpr const char* kJson = "application/json; charset=utf-8";

void send_json(httplib::Response& res, int status, const std::string& body);

// The JSON text of `value`. Request text echoed in an answer need not be UTF-8: such bytes become
// U+FFFD instead of failing the answer.
std::string json_text(const nlohmann::json& value);

// Sends bytes as they are. The HTTP library would otherwise compress text at its slowest
// setting on every request, which costs far more than it saves on a local connection.
void send_uncompressed(httplib::Response& res, std::string bytes, const std::string& content_type);

// Each service family answers errors in the shape its client reads.
void send_rest_error(httplib::Response& res, const ApiError& error);
void send_auth_error(httplib::Response& res, const ApiError& error);
void send_storage_error(httplib::Response& res, const ApiError& error);

// Parses a JSON request body; malformed text is the client's error, not a crash, refused with
// the error that `refusal` makes of the reason.
nlohmann::json parse_body(const std::string& body, ApiError (*refusal)(const std::string& reason));

// Runs a handler, turning ApiError and unexpected failures into answers of the given family.
template <typename Handler, typename Render>
void guarded(httplib::Response& res, Render render, Handler&& handler) {
    try {
        handler();
    } catch (const ApiError& error) {
        render(res, error);
    } catch (const std::exception& error) {
        render(res, errors::internal(error.what()));
    }
}

}  // namespace corvane::http
