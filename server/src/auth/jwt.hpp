#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::auth {

std::string base64url_encode(std::string_view bytes);
std::optional<std::string> base64url_decode(std::string_view text);

// HS256 JSON Web Tokens, the form of the hosted service's access tokens and API keys.
std::string sign_jwt(const nlohmann::json& claims, std::string_view secret);

enum class JwtProblem { None, Malformed, BadSignature, Expired };

struct VerifiedJwt {
    JwtProblem problem = JwtProblem::Malformed;
    nlohmann::json claims;
};

// Checks the signature and, when the claims carry `exp`, that it lies after `now` (seconds).
VerifiedJwt verify_jwt(std::string_view token, std::string_view secret, long long now);

// Random bytes from the operating system's generator, for secrets, tokens and ids.
std::string random_bytes(std::size_t count);
std::string sha256_hex(std::string_view data);

}  // namespace corvane::auth
