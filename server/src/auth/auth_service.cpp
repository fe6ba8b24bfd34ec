/*
 * Keeps accounts, sessions and tokens for the Auth endpoints and identifies the caller of a
 * request. Sign-in and sign-up both end in start_session, which adds a session row and has
 * issue_tokens make a signed access token and a random refresh token; refresh calls issue_tokens
 * again for the same session. Access tokens are verified with the shared secret alone, while
 * get_user and update_user also look the session up in the database. Methods that write do so in
 * an Immediate transaction and must commit explicitly, so an exception before the commit leaves
 * the database as it was.
 */
#include "auth/auth_service.hpp"

#include <algorithm>

#include "auth/jwt.hpp"
#include "auth/passwords.hpp"
#include "http/errors.hpp"

namespace corvane::auth {

namespace {

constexpr long long kAccessTokenSeconds = 3600;
// Compared with std::string::size, so it counts bytes: a letter that takes two bytes in UTF-8
// counts as two.
constexpr std::size_t kMinimumPasswordLength = 6;
constexpr std::size_t kFailedSignInsPerMinute = 10;
// Each anonymous account costs rows and disk, and making one needs nothing but the public key.
constexpr std::size_t kAnonymousSignUpsPerHour = 30;

// Token times are Unix seconds that must keep their meaning across restarts, hence the system
// clock and not a steady one.
long long now_seconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string normalised_email(std::string email) {
    auto first = email.find_first_not_of(" \t\r\n");
    auto last = email.find_last_not_of(" \t\r\n");
    email = first == std::string::npos ? "" : email.substr(first, last - first + 1);
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(email.begin(), email.end(), email.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return email;
}

void require_valid_email(const std::string& email) {
    auto at = email.find('@');
    bool valid =
        at != std::string::npos && at > 0 && email.find('@', at + 1) == std::string::npos &&
        email.find('.', at + 2) != std::string::npos && email.back() != '.' &&
        email.find_first_of(" \t\r\n<>()[],;:\\\"") == std::string::npos && email.size() <= 255 &&
        std::none_of(email.begin(), email.end(),
                     [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    if (!valid) {
        throw errors::validation_failed("Unable to validate email address: invalid format");
    }
}

void require_strong_password(const std::string& password) {
    if (password.size() < kMinimumPasswordLength) {
        throw errors::weak_password(kMinimumPasswordLength);
    }
}

// Absent and null both mean "not given" and yield an empty string, but a number or object is
// refused by name, so a client's type mistake is not taken for a missing field.
std::string text_member(const nlohmann::json& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end() || it->is_null()) return {};
    if (!it->is_string()) throw errors::validation_failed(std::string(key) + " must be text");
    return it->get<std::string>();
}

// SQL text becomes a JSON string and a value of another kind, NULL included, becomes null, so an
// unset timestamp shows as null in the user object.
nlohmann::json nullable(const database::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return nullptr;
}

[[noreturn]] void session_missing() {
    throw errors::session_not_found();
}

}  // namespace

// The limiters belong to this object, so every request must go through the same AuthService for
// its attempts to be counted together. The public key is derived from the secret: another secret
// gives another key, and keys handed out before stop verifying.
AuthService::AuthService(database::Database& db, std::string secret, std::string issuer)
    : db_(db),
      secret_(std::move(secret)),
      issuer_(std::move(issuer)),
      sign_in_attempts_(kFailedSignInsPerMinute, std::chrono::minutes(1)),
      anonymous_sign_ups_(kAnonymousSignUpsPerHour, std::chrono::hours(1)) {
    // A fixed issue time keeps the key the same on every start of the same data folder.
    anon_key_ = sign_jwt({{"iss", "supabase"},
                          {"ref", "corvane-local"},
                          {"role", "anon"},
                          {"iat", 1767225600},
                          {"exp", 2397945600}},
                         secret_);
}

void AuthService::require_api_key(const std::string& apikey) const {
    if (apikey.empty()) {
        throw errors::no_api_key();
    }
    if (verify_jwt(apikey, secret_, now_seconds()).problem != JwtProblem::None) {
        throw errors::invalid_api_key();
    }
}

// Without an Authorization header the Caller stays empty, meaning a request made with the public
// key only. Sending the public key itself as the bearer token ends the same way: it verifies, but
// its role is "anon", so no user_id is set.
Caller AuthService::authenticate(const std::string& apikey,
                                 const std::string& authorization) const {
    require_api_key(apikey);
    Caller caller;
    if (authorization.empty()) return caller;
    if (authorization.rfind("Bearer ", 0) != 0 && authorization.rfind("bearer ", 0) != 0) {
        throw errors::wrong_key_type();
    }
    // Both accepted spellings of the prefix are 7 characters long, so the token starts at index 7.
    auto verified = verify_jwt(authorization.substr(7), secret_, now_seconds());
    // Expiry is reported apart from the other problems, so a client can tell when to refresh from
    // when its token is wrong.
    if (verified.problem == JwtProblem::Expired) throw errors::jwt_expired();
    if (verified.problem != JwtProblem::None) {
        throw errors::invalid_jwt_signature();
    }
    if (verified.claims.value("role", "") == "authenticated" && verified.claims.contains("sub")) {
        caller.user_id = verified.claims["sub"].get<std::string>();
        caller.session_id = verified.claims.value("session_id", "");
    }
    return caller;
}

// Stricter than authenticate: a missing header is an error here, and so is the public key, whose
// role is not "authenticated". Whether the session still stands is left to the methods that
// receive the claims.
nlohmann::json AuthService::user_claims(const std::string& authorization) const {
    if (authorization.rfind("Bearer ", 0) != 0 && authorization.rfind("bearer ", 0) != 0) {
        throw errors::no_authorization();
    }
    auto verified = verify_jwt(authorization.substr(7), secret_, now_seconds());
    if (verified.problem == JwtProblem::Expired) {
        throw errors::expired_jwt();
    }
    if (verified.problem != JwtProblem::None ||
        verified.claims.value("role", "") != "authenticated") {
        throw errors::bad_jwt();
    }
    return verified.claims;
}

// Reads through the caller's connection, so inside a transaction it shows rows that are not
// committed yet; sign_up and update_user rely on that. An account without an address gets "" as
// its email.
nlohmann::json AuthService::user_json(database::Connection& conn, const std::string& user_id) {
    auto& stmt = conn.prepare(
        "SELECT id, email, is_anonymous, email_confirmed_at, last_sign_in_at, created_at, "
        "updated_at "
        "FROM auth_users WHERE id = ?");
    stmt.bind(1, user_id);
    if (!stmt.step()) {
        // Reset before throwing, since a stepped SQLite statement keeps its read open until it is
        // reset.
        stmt.reset();
        throw errors::user_not_found();
    }
    bool anonymous = stmt.integer(2) != 0;
    std::string provider = anonymous ? "anonymous" : "email";
    nlohmann::json user = {
        {"id", std::string(stmt.text(0))},
        {"aud", "authenticated"},
        {"role", "authenticated"},
        {"email", stmt.is_null(1) ? "" : std::string(stmt.text(1))},
        {"phone", ""},
        {"email_confirmed_at", nullable(stmt.value(3))},
        {"confirmed_at", nullable(stmt.value(3))},
        {"last_sign_in_at", nullable(stmt.value(4))},
        {"app_metadata", {{"provider", provider}, {"providers", {provider}}}},
        {"user_metadata", nlohmann::json::object()},
        {"identities", nlohmann::json::array()},
        {"created_at", std::string(stmt.text(5))},
        {"updated_at", std::string(stmt.text(6))},
        {"is_anonymous", anonymous},
    };
    stmt.reset();
    return user;
}

// Needs an existing session and user, and the caller's transaction around it: if user_json throws,
// the refresh token just inserted must vanish too.
nlohmann::json AuthService::issue_tokens(database::Connection& conn, const std::string& user_id,
                                         const std::string& session_id) {
    std::string refresh_token = base64url_encode(random_bytes(32));
    auto& insert =
        conn.prepare("INSERT INTO auth_refresh_tokens (token_hash, session_id) VALUES (?, ?)");
    // Only the hash is stored, so the reply is the one place where the refresh token itself
    // appears; refresh hashes what it receives to find the row.
    insert.bind(1, sha256_hex(refresh_token));
    insert.bind(2, session_id);
    insert.step();
    insert.reset();

    nlohmann::json user = user_json(conn, user_id);
    // One reading of the clock serves all the times: with now at 1000, iat is 1000 and both exp
    // and expires_at are 4600.
    long long now = now_seconds();
    nlohmann::json claims = {
        {"iss", issuer_},
        {"sub", user_id},
        {"aud", "authenticated"},
        {"exp", now + kAccessTokenSeconds},
        {"iat", now},
        {"email", user["email"]},
        {"phone", ""},
        {"app_metadata", user["app_metadata"]},
        {"user_metadata", nlohmann::json::object()},
        {"role", "authenticated"},
        {"aal", "aal1"},
        {"session_id", session_id},
        {"is_anonymous", user["is_anonymous"]},
    };
    return {
        {"access_token", sign_jwt(claims, secret_)},
        {"token_type", "bearer"},
        {"expires_in", kAccessTokenSeconds},
        {"expires_at", now + kAccessTokenSeconds},
        {"refresh_token", refresh_token},
        {"user", user},
    };
}

// The caller must hold a transaction, so that a session is never left without its first refresh
// token.
nlohmann::json AuthService::start_session(database::Connection& conn, const std::string& user_id) {
    auto& insert = conn.prepare("INSERT INTO auth_sessions (user_id) VALUES (?) RETURNING id");
    insert.bind(1, user_id);
    insert.step();
    // Copied before the reset, because SQLite's column text is valid only until the statement is
    // stepped again or reset.
    std::string session_id(insert.text(0));
    insert.reset();
    return issue_tokens(conn, user_id, session_id);
}

nlohmann::json AuthService::sign_in_with_password(const std::string& raw_email,
                                                  const std::string& password) {
    std::string email = normalised_email(raw_email);
    if (email.empty() || password.empty()) {
        throw errors::validation_failed("missing email or phone");
    }
    // Counted before the password is checked and forgotten after a success, so failures are what
    // adds up. The key is the normalised address, so changing its case does not start a new count.
    if (!sign_in_attempts_.count(email)) {
        throw errors::over_request_rate_limit();
    }

    auto conn = db_.acquire();
    std::string user_id, hash;
    {
        auto& stmt = conn->prepare("SELECT id, password_hash FROM auth_users WHERE email = ?");
        stmt.bind(1, email);
        // An account without a password, such as an anonymous one, leaves hash empty and is
        // refused below with the same error as an unknown address or a wrong password.
        if (stmt.step() && !stmt.is_null(1)) {
            user_id = std::string(stmt.text(0));
            hash = std::string(stmt.text(1));
        }
        stmt.reset();
    }
    if (hash.empty() || !verify_password(hash, password)) {
        throw errors::invalid_credentials();
    }
    sign_in_attempts_.forget(email);
    // Opened only after the password check, so the write lock is not held while the hash is
    // computed.
    database::Transaction tx(*conn, database::Transaction::Mode::Immediate);
    // In SQLite %f gives seconds with three decimals; the suffix extends them to six and adds the
    // zone, so 12:30:05.123 is stored as 12:30:05.123000+00:00.
    auto& touch = conn->prepare(
        "UPDATE auth_users SET last_sign_in_at = (strftime('%Y-%m-%dT%H:%M:%f', 'now') || "
        "'000+00:00') WHERE id = ?");
    touch.bind(1, user_id);
    touch.step();
    touch.reset();
    auto session = start_session(*conn, user_id);
    tx.commit();
    return session;
}

// Each refresh token works once. Token A is exchanged for B and marked revoked, with the session
// unchanged; if A arrives again, the session ends and B stops working with it.
nlohmann::json AuthService::refresh(const std::string& refresh_token) {
    if (refresh_token.empty()) {
        throw errors::validation_failed("refresh_token required");
    }
    auto conn = db_.acquire();
    // Immediate takes the write lock before the lookup, so of two requests with the same token the
    // second waits and then sees it revoked.
    database::Transaction tx(*conn, database::Transaction::Mode::Immediate);
    auto& find = conn->prepare(
        "SELECT r.revoked, s.revoked, s.id, s.user_id FROM auth_refresh_tokens AS r "
        "JOIN auth_sessions AS s ON s.id = r.session_id WHERE r.token_hash = ?");
    find.bind(1, sha256_hex(refresh_token));
    // The session's flag is tested before the token's own: a token from a session that was signed
    // out is simply not found and does not count as reuse.
    if (!find.step() || find.integer(1) != 0) {
        find.reset();
        throw errors::refresh_token_not_found();
    }
    bool used = find.integer(0) != 0;
    std::string session_id(find.text(2)), user_id(find.text(3));
    find.reset();
    if (used) {
        // A spent token that comes back was copied by someone: neither holder keeps the session.
        auto& end_session = conn->prepare("UPDATE auth_sessions SET revoked = 1 WHERE id = ?");
        end_session.bind(1, session_id);
        end_session.step();
        end_session.reset();
        auto& revoke_all =
            conn->prepare("UPDATE auth_refresh_tokens SET revoked = 1 WHERE session_id = ?");
        revoke_all.bind(1, session_id);
        revoke_all.step();
        revoke_all.reset();
        // Committed before the throw, since the exception would otherwise roll back the
        // revocations just made.
        tx.commit();
        throw errors::refresh_token_already_used();
    }

    auto& revoke = conn->prepare("UPDATE auth_refresh_tokens SET revoked = 1 WHERE token_hash = ?");
    revoke.bind(1, sha256_hex(refresh_token));
    revoke.step();
    revoke.reset();
    auto session = issue_tokens(*conn, user_id, session_id);
    tx.commit();
    return session;
}

// The body selects one of two kinds of account: an address with a password makes an email account,
// neither makes an anonymous one. A password alone is refused, and an address without a password
// fails the length check.
nlohmann::json AuthService::sign_up(const nlohmann::json& body, const std::string& client_address) {
    std::string email = normalised_email(text_member(body, "email"));
    std::string password = text_member(body, "password");
    if (!text_member(body, "phone").empty()) {
        throw errors::phone_provider_disabled();
    }
    std::string hash;
    if (!email.empty()) {
        require_valid_email(email);
        require_strong_password(password);
        hash = hash_password(password);
    } else if (!password.empty()) {
        throw errors::validation_failed("Signup requires a valid password and email");
    } else if (!anonymous_sign_ups_.count(client_address)) {
        throw errors::over_request_rate_limit();
    }

    auto conn = db_.acquire();
    database::Transaction tx(*conn, database::Transaction::Mode::Immediate);
    std::string user_id;
    if (email.empty()) {
        auto& insert =
            conn->prepare("INSERT INTO auth_users (is_anonymous) VALUES (1) RETURNING id");
        insert.step();
        user_id = std::string(insert.text(0));
        insert.reset();
    } else {
        // The lookup and the insert share one Immediate transaction, so no other writer can take
        // the address in between.
        auto& taken = conn->prepare("SELECT 1 FROM auth_users WHERE email = ?");
        taken.bind(1, email);
        bool exists = taken.step();
        taken.reset();
        if (exists) throw errors::user_already_exists();
        auto& insert = conn->prepare(
            "INSERT INTO auth_users (email, password_hash, email_confirmed_at) "
            "VALUES (?, ?, strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00') RETURNING id");
        insert.bind(1, email);
        insert.bind(2, hash);
        insert.step();
        user_id = std::string(insert.text(0));
        insert.reset();
    }
    auto session = start_session(*conn, user_id);
    // Account, session and refresh token become visible together; a failure before this point
    // leaves no account behind.
    tx.commit();
    return session;
}

// The row must match the session and the user in the claims and must not be revoked. This turns
// away an access token after sign-out although its signature and expiry are still good.
void AuthService::require_live_session(database::Connection& conn, const nlohmann::json& claims) {
    auto& stmt = conn.prepare("SELECT revoked FROM auth_sessions WHERE id = ? AND user_id = ?");
    stmt.bind(1, claims.value("session_id", ""));
    stmt.bind(2, claims.value("sub", ""));
    bool live = stmt.step() && stmt.integer(0) == 0;
    stmt.reset();
    if (!live) session_missing();
}

nlohmann::json AuthService::get_user(const nlohmann::json& claims) {
    auto conn = db_.acquire();
    require_live_session(*conn, claims);
    return user_json(*conn, claims.value("sub", ""));
}

// Changes only what the body gives: an absent or null email or password stays as it is, and a
// blank email counts as absent. An empty password text is a change, though, and fails the length
// check.
nlohmann::json AuthService::update_user(const nlohmann::json& claims, const nlohmann::json& body) {
    if (!body.is_object()) throw errors::validation_failed("Could not read the request body");
    std::string email = normalised_email(text_member(body, "email"));
    bool changes_password = body.contains("password") && !body["password"].is_null();
    std::string password = text_member(body, "password");
    if (!email.empty()) require_valid_email(email);
    std::string hash;
    if (changes_password) {
        require_strong_password(password);
        hash = hash_password(password);
    }
    const std::string user_id = claims.value("sub", "");

    auto conn = db_.acquire();
    database::Transaction tx(*conn, database::Transaction::Mode::Immediate);
    // Checked under the write lock, so a sign-out cannot slip in between this check and the
    // updates.
    require_live_session(*conn, claims);
    if (!email.empty()) {
        // The user's own row is left out, so sending the current address again is not a conflict.
        auto& taken = conn->prepare("SELECT 1 FROM auth_users WHERE email = ? AND id <> ?");
        taken.bind(1, email);
        taken.bind(2, user_id);
        bool exists = taken.step();
        taken.reset();
        if (exists) {
            throw errors::email_exists();
        }
        // The change applies at once: this backend sends no confirmation mail.
        auto& update = conn->prepare(
            "UPDATE auth_users SET email = ?, is_anonymous = 0, email_confirmed_at = "
            "coalesce(email_confirmed_at, strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00'), "
            "updated_at = strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00' WHERE id = ?");
        update.bind(1, email);
        update.bind(2, user_id);
        update.step();
        update.reset();
    }
    if (changes_password) {
        auto& update = conn->prepare(
            "UPDATE auth_users SET password_hash = ?, "
            "updated_at = strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00' WHERE id = ?");
        update.bind(1, hash);
        update.bind(2, user_id);
        update.step();
        update.reset();
    }
    // Read on the same connection before the commit, so the reply carries the new values. Access
    // tokens already issued keep the old email claim until the next refresh.
    auto user = user_json(*conn, user_id);
    tx.commit();
    return user;
}

// With sessions A, B and C and a call made from B, "global" or no scope ends all three, "local"
// ends B, and "others" ends A and C.
void AuthService::sign_out(const nlohmann::json& claims, const std::string& scope) {
    const std::string user_id = claims.value("sub", "");
    const std::string session_id = claims.value("session_id", "");
    std::string which;
    if (scope.empty() || scope == "global") {
        which = "user_id = ?1";
    } else if (scope == "local") {
        which = "user_id = ?1 AND id = ?2";
    } else if (scope == "others") {
        which = "user_id = ?1 AND id <> ?2";
    } else {
        throw errors::validation_failed("Unsupported logout scope \"" + scope + "\"");
    }
    auto conn = db_.acquire();
    database::Transaction tx(*conn, database::Transaction::Mode::Immediate);
    // The appended condition is one of the fixed texts above; the ids from the claims are bound,
    // never joined into the SQL.
    auto& sessions = conn->prepare("UPDATE auth_sessions SET revoked = 1 WHERE " + which);
    sessions.bind(1, user_id);
    // The global condition has no ?2, and SQLite reports a range error for binding a parameter
    // that a statement lacks.
    if (scope == "local" || scope == "others") sessions.bind(2, session_id);
    sessions.step();
    sessions.reset();
    // Must follow the session update, because it picks the tokens by the flag just set. Sessions
    // revoked earlier match as well, which changes nothing for their revoked tokens.
    auto& tokens = conn->prepare(
        "UPDATE auth_refresh_tokens SET revoked = 1 WHERE session_id IN "
        "(SELECT id FROM auth_sessions WHERE user_id = ? AND revoked = 1)");
    tokens.bind(1, user_id);
    tokens.step();
    tokens.reset();
    tx.commit();
}

}  // namespace corvane::auth
