/*
 * Checks that signed tokens verify, that altered, unsigned or malformed ones are refused, and that
 * the base64url coding beneath them is reversible. The current time is an argument of verify_jwt,
 * so expiry is tested to the second without waiting.
 */
#include <gtest/gtest.h>

#include "auth/jwt.hpp"

namespace corvane::auth {
namespace {

TEST(Tokens, SignedClaimsVerifyUntilTheyExpire) {
    const std::string secret = "0123456789abcdef0123456789abcdef";
    auto token = sign_jwt({{"sub", "user-1"}, {"exp", 2000}}, secret);
    auto verified = verify_jwt(token, secret, 1999);
    EXPECT_EQ(verified.problem, JwtProblem::None);
    EXPECT_EQ(verified.claims["sub"], "user-1");
    // The expiry second itself is already too late: with exp 2000 the token holds at 1999 and not
    // at 2000.
    EXPECT_EQ(verify_jwt(token, secret, 2000).problem, JwtProblem::Expired);
    EXPECT_EQ(verify_jwt(token, "another secret of the same kind!", 1999).problem,
              JwtProblem::BadSignature);
}

TEST(Tokens, TamperedOrMalformedTokensAreRefused) {
    const std::string secret = "0123456789abcdef0123456789abcdef";
    auto token = sign_jwt({{"sub", "user-1"}, {"role", "anon"}}, secret);
    auto dot = token.find('.');
    // The real header and signature stay; only the claims between the two dots change.
    auto forged = token.substr(0, dot + 1) +
                  base64url_encode(R"({"sub":"user-1","role":"authenticated"})") +
                  token.substr(token.rfind('.'));
    EXPECT_EQ(verify_jwt(forged, secret, 0).problem, JwtProblem::BadSignature);
    auto unsigned_token =
        base64url_encode(R"({"alg":"none"})") + "." + base64url_encode("{}") + ".";
    EXPECT_NE(verify_jwt(unsigned_token, secret, 0).problem, JwtProblem::None);
    for (const char* bad : {"", "a.b", "a.b.c.d", "***.***.***"}) {
        EXPECT_EQ(verify_jwt(bad, secret, 0).problem, JwtProblem::Malformed) << bad;
    }
}

TEST(Tokens, Base64UrlRoundTripsEveryLength) {
    std::string bytes;
    // Lengths 0 to 39 cover every remainder modulo 3, and the multiples of 37 bring in bytes above
    // 127.
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(base64url_decode(base64url_encode(bytes)), bytes);
        bytes.push_back(static_cast<char>(i * 37));
    }
    EXPECT_FALSE(base64url_decode("ab+/").has_value());
}

}  // namespace
}  // namespace corvane::auth
