#pragma once

#include <stdexcept>
#include <string>

namespace corvane {

// An error answered to the client: its HTTP status and the code and texts of the service whose
// shape the client expects (PostgREST, GoTrue or Storage; the route renders it).
struct ApiError : std::runtime_error {
    ApiError(int http_status, std::string error_code, const std::string& message,
             std::string error_details = {}, std::string error_hint = {})
        : std::runtime_error(message),
          status(http_status),
          code(std::move(error_code)),
          details(std::move(error_details)),
          hint(std::move(error_hint)) {}

    int status;
    std::string code;
    std::string details;
    std::string hint;
};

}  // namespace corvane
