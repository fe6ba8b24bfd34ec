#pragma once

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "auth/caller.hpp"
#include "auth/recent_attempts.hpp"
#include "database/sqlite.hpp"

namespace corvane::auth {

// Accounts, sessions and tokens, speaking the hosted Auth service's semantics. Failures are
// raised as ApiError with the service's error code (`invalid_credentials`, ...).
class AuthService {
  public:
    AuthService(database::Database& db, std::string secret, std::string issuer);

    // The public API key every client sends; a token of the anonymous role.
    const std::string& anon_key() const { return anon_key_; }

    // The caller of a data request: the `apikey` must be ours, and a bearer token, when present,
    // names the user. Throws 401 otherwise.
    Caller authenticate(const std::string& apikey, const std::string& authorization) const;
    // Checks only the API key (Auth endpoints that need no user).
    void require_api_key(const std::string& apikey) const;
    // The claims of the user's access token, for the Auth endpoints that act on the user.
    nlohmann::json user_claims(const std::string& authorization) const;

    nlohmann::json sign_in_with_password(const std::string& email, const std::string& password);
    nlohmann::json refresh(const std::string& refresh_token);
    // `client_address` is where the request came from: anonymous sign-ups are limited per
    // address.
    nlohmann::json sign_up(const nlohmann::json& body, const std::string& client_address);
    nlohmann::json get_user(const nlohmann::json& claims);
    nlohmann::json update_user(const nlohmann::json& claims, const nlohmann::json& body);
    void sign_out(const nlohmann::json& claims, const std::string& scope);

  private:
    nlohmann::json start_session(database::Connection& conn, const std::string& user_id);
    nlohmann::json issue_tokens(database::Connection& conn, const std::string& user_id,
                                const std::string& session_id);
    nlohmann::json user_json(database::Connection& conn, const std::string& user_id);
    void require_live_session(database::Connection& conn, const nlohmann::json& claims);

    database::Database& db_;
    std::string secret_;
    std::string issuer_;
    std::string anon_key_;

    // Password sign-ins per email since the last one that succeeded.
    RecentAttempts sign_in_attempts_;
    RecentAttempts anonymous_sign_ups_;
};

}  // namespace corvane::auth
