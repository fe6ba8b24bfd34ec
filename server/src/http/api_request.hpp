#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "auth/caller.hpp"

namespace httplib {
struct Request;
}

namespace corvane::auth {
class AuthService;
}

namespace corvane::http {

using QueryParams = std::multimap<std::string, std::string>;

// What the client asked for in its Prefer and Accept headers.
struct Preferences {
    bool representation = false;
    bool count_exact = false;
    bool rollback = false;
    bool missing_default = false;
    std::optional<bool> ignore_duplicates;  // set when an upsert was asked for
    bool single_object = false;
};

// A request to the data services (tables, functions, Storage) as every one of them reads it:
// who calls, what they prefer, the query without the API key, and the body. Reading it first
// authenticates the caller, so no service can forget to.
struct ApiRequest {
    Caller caller;
    Preferences prefer;
    QueryParams query;
    const std::string& body;

    // The body as JSON; an empty or malformed one is refused as PostgREST refuses it.
    nlohmann::json json_body() const;
};

ApiRequest read_api_request(const auth::AuthService& auth, const httplib::Request& req);

Preferences preferences_of(const httplib::Request& req);

}  // namespace corvane::http
