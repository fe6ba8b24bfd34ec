/*
 * Translates HTTP requests into AuthService calls and their JSON results into replies. Apart from
 * the health check, a handler runs inside guarded, checks the apikey header first, then reads the
 * bearer claims or the body it needs, and leaves the decisions to the service. Nothing is kept
 * here between requests; sessions live in the service's database.
 */
#include "auth/auth_routes.hpp"

#include "http/responses.hpp"

namespace corvane::auth {

namespace {

using http::guarded;
using http::send_auth_error;
using http::send_json;

// An empty body counts as {}, which lets a sign-up without a body reach the anonymous path. Valid
// JSON that is not an object, such as [1], is refused like malformed JSON, so callers can look
// members up by key.
nlohmann::json body_of(const httplib::Request& req) {
    if (req.body.empty()) return nlohmann::json::object();
    auto body = http::parse_body(req.body, errors::bad_json);
    if (!body.is_object()) throw errors::bad_json();
    return body;
}

// A missing or non-text member becomes an empty string instead of an error here;
// sign_in_with_password and refresh then refuse the empty value.
std::string text_of(const nlohmann::json& body, const char* key) {
    auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void send_session(httplib::Response& res, const nlohmann::json& session) {
    res.set_header("X-Supabase-Api-Version", "2024-01-01");
    send_json(res, 200, session.dump());
}

}  // namespace

// The handlers hold auth by reference, so it must outlive the server's use of them.
void mount_auth_routes(httplib::Server& server, AuthService& auth) {
    server.Post("/auth/v1/token", [&auth](const httplib::Request& req, httplib::Response& res) {
        guarded(res, send_auth_error, [&] {
            auth.require_api_key(req.get_header_value("apikey"));
            auto body = body_of(req);
            auto grant = req.get_param_value("grant_type");
            if (grant == "password") {
                send_session(res, auth.sign_in_with_password(text_of(body, "email"),
                                                             text_of(body, "password")));
            } else if (grant == "refresh_token") {
                send_session(res, auth.refresh(text_of(body, "refresh_token")));
            } else {
                throw errors::validation_failed("unsupported_grant_type");
            }
        });
    });
    server.Post("/auth/v1/signup", [&auth](const httplib::Request& req, httplib::Response& res) {
        guarded(res, send_auth_error, [&] {
            auth.require_api_key(req.get_header_value("apikey"));
            // The peer address is what the service counts anonymous sign-ups by.
            send_session(res, auth.sign_up(body_of(req), req.remote_addr));
        });
    });
    server.Get("/auth/v1/user", [&auth](const httplib::Request& req, httplib::Response& res) {
        guarded(res, send_auth_error, [&] {
            auth.require_api_key(req.get_header_value("apikey"));
            auto claims = auth.user_claims(req.get_header_value("Authorization"));
            send_session(res, auth.get_user(claims));
        });
    });
    server.Put("/auth/v1/user", [&auth](const httplib::Request& req, httplib::Response& res) {
        guarded(res, send_auth_error, [&] {
            auth.require_api_key(req.get_header_value("apikey"));
            auto claims = auth.user_claims(req.get_header_value("Authorization"));
            send_session(res, auth.update_user(claims, body_of(req)));
        });
    });
    server.Post("/auth/v1/logout", [&auth](const httplib::Request& req, httplib::Response& res) {
        guarded(res, send_auth_error, [&] {
            auth.require_api_key(req.get_header_value("apikey"));
            auto claims = auth.user_claims(req.get_header_value("Authorization"));
            // Without a scope parameter this passes an empty string, which sign_out treats as
            // "global".
            auth.sign_out(claims, req.get_param_value("scope"));
            res.status = 204;
        });
    });
    server.Get("/auth/v1/health", [](const httplib::Request&, httplib::Response& res) {
        send_json(res, 200, R"({"name":"corvane-auth","description":"Corvane local Auth"})");
    });
}

}  // namespace corvane::auth
