// Fuzz target: bearer tokens and API keys as they arrive in headers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "auth/jwt.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view token(reinterpret_cast<const char*>(data), size);
    auto verified = corvane::auth::verify_jwt(token, "0123456789abcdef0123456789abcdef", 1000);
    // Only a token signed with the secret may ever verify.
    if (verified.problem == corvane::auth::JwtProblem::None) __builtin_trap();
    corvane::auth::base64url_decode(token);
    return 0;
}
