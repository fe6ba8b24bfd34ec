/*
 * Shapes JSON replies and error bodies, and parses request bodies under a depth limit. Each error
 * sender lays out an ApiError in its own set of fields, then goes through json_text and send_json,
 * which sets the status and content type. parse_body reports failure by throwing whatever its
 * caller's refusal function makes of the reason.
 */
#include "http/responses.hpp"

#include "http/json_text.hpp"

namespace corvane::http {

namespace {

// No value of ours nests: rows are flat objects, and an array of them is one level more.
constexpr std::size_t kMaxJsonNesting = 64;

// An empty text is sent as null, not as an empty string.
nlohmann::json or_null(const std::string& text) {
    if (text.empty()) return nullptr;
    return text;
}

}  // namespace

void send_json(httplib::Response& res, int status, const std::string& body) {
    res.status = status;
    res.set_content(body, kJson);
}

std::string json_text(const nlohmann::json& value) {
    // By default dump throws on invalid UTF-8; replacing the bad bytes lets a message that quotes
    // such text still be sent.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void send_uncompressed(httplib::Response& res, std::string bytes, const std::string& content_type) {
    // The library calls the provider after this function has returned, so the lambda shares
    // ownership of the bytes to keep them alive until then.
    auto shared = std::make_shared<std::string>(std::move(bytes));
    res.set_content_provider(
        shared->size(), content_type,
        [shared](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            return sink.write(shared->data() + offset, length);
        });
}

void send_rest_error(httplib::Response& res, const ApiError& error) {
    nlohmann::json body = {{"code", error.code},
                           {"details", or_null(error.details)},
                           {"hint", or_null(error.hint)},
                           {"message", error.what()}};
    send_json(res, error.status, json_text(body));
}

void send_auth_error(httplib::Response& res, const ApiError& error) {
    nlohmann::json body = {{"code", error.code}, {"error_code", error.code}, {"msg", error.what()}};
    if (error.code == "weak_password") body["weak_password"] = {{"reasons", {"length"}}};
    res.set_header("X-Supabase-Api-Version", "2024-01-01");
    send_json(res, error.status, json_text(body));
}

void send_storage_error(httplib::Response& res, const ApiError& error) {
    // The status is text in this body: 404 goes out as "404".
    nlohmann::json body = {{"statusCode", std::to_string(error.status)},
                           {"error", error.code},
                           {"message", error.what()}};
    send_json(res, error.status, json_text(body));
}

nlohmann::json parse_body(const std::string& body, ApiError (*refusal)(const std::string& reason)) {
    // Must run before the parser builds any nested value: 64 open arrays pass, the 65th is
    // refused.
    if (json_nesting_exceeds(body, kMaxJsonNesting)) {
        throw refusal("JSON nested more than " + std::to_string(kMaxJsonNesting) + " levels deep");
    }
    // With exceptions off, malformed or empty text yields a discarded value, which becomes the
    // caller's own error below.
    auto parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_discarded()) throw refusal("Empty or invalid json");
    return parsed;
}

}  // namespace corvane::http
