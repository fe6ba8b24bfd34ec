/*
 * Makes and checks HS256 tokens with OpenSSL, and supplies random bytes and SHA-256 digests in
 * hex. Signing encodes the header and the claims, joins them with a dot and appends the HMAC of
 * that text. Verifying splits the token and computes the HMAC over the text as received, so claims
 * are not serialised again, and it parses them only once the signature matches. The functions keep
 * no state between calls.
 */
#include "auth/jwt.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace corvane::auth {

namespace {

// The position of a character is its 6-bit value, and base64url_decode repeats this order in its
// branches, so both must change together.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string hmac_sha256(std::string_view data, std::string_view key) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest, &length);
    // The length is passed because a digest may contain zero bytes, which would cut a C string
    // short.
    return {reinterpret_cast<const char*>(digest), length};
}

}  // namespace

std::string base64url_encode(std::string_view bytes) {
    std::string out;
    // An upper bound, as no padding is written: 4 bytes reserve 8 characters and use 6.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs under two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16 |
                     static_cast<unsigned char>(bytes[i + 1]) << 8 |
                     static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += kAlphabet[n >> 6 & 63];
        out += kAlphabet[n & 63];
    }
    // One byte left over gives two characters and two give three, without '=': "M" becomes "TQ".
    if (i < bytes.size()) {
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        if (i + 1 < bytes.size()) out += kAlphabet[n >> 6 & 63];
    }
    return out;
}

std::optional<std::string> base64url_decode(std::string_view text) {
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        int value;
        if (c >= 'A' && c <= 'Z') {
            value = c - 'A';
        } else if (c >= 'a' && c <= 'z') {
            value = c - 'a' + 26;
        } else if (c >= '0' && c <= '9') {
            value = c - '0' + 52;
        } else if (c == '-') {
            value = 62;
        } else if (c == '_') {
            value = 63;
        } else {
            // Padding ends up here too, so "TQ==" is refused; empty text decodes to an empty
            // string, not to nullopt.
            return std::nullopt;
        }
        // Bits already written out are not cleared; they move up and fall off the unsigned value,
        // and the mask below ignores them.
        buffer = buffer << 6 | static_cast<unsigned>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>(buffer >> bits & 0xff);
        }
    }
    return out;
}

std::string sign_jwt(const nlohmann::json& claims, std::string_view secret) {
    std::string signing_input =
        base64url_encode(R"({"alg":"HS256","typ":"JWT"})") + "." + base64url_encode(claims.dump());
    return signing_input + "." + base64url_encode(hmac_sha256(signing_input, secret));
}

// The result starts as Malformed, so the early returns need not set a problem. An expired token
// still comes back with its claims filled in, so callers must look at the problem first.
VerifiedJwt verify_jwt(std::string_view token, std::string_view secret, long long now) {
    VerifiedJwt result;
    auto first = token.find('.');
    auto second = first == std::string_view::npos ? first : token.find('.', first + 1);
    if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos) {
        return result;
    }
    auto header = base64url_decode(token.substr(0, first));
    auto payload = base64url_decode(token.substr(first + 1, second - first - 1));
    auto signature = base64url_decode(token.substr(second + 1));
    if (!header || !payload || !signature) return result;
    // With exceptions off, bad JSON gives a discarded value, which is_object() turns down.
    auto header_json = nlohmann::json::parse(*header, nullptr, false);
    // The algorithm is fixed here, so a token cannot pick another one, such as "none".
    if (!header_json.is_object() || header_json.value("alg", "") != "HS256") return result;
    auto expected = hmac_sha256(token.substr(0, second), secret);
    // The sizes are compared first because CRYPTO_memcmp reads the same count from both sides; its
    // time does not depend on where they differ.
    if (expected.size() != signature->size() ||
        CRYPTO_memcmp(expected.data(), signature->data(), expected.size()) != 0) {
        result.problem = JwtProblem::BadSignature;
        return result;
    }
    result.claims = nlohmann::json::parse(*payload, nullptr, false);
    if (!result.claims.is_object()) {
        result.problem = JwtProblem::Malformed;
        return result;
    }
    auto exp = result.claims.find("exp");
    // A token without exp does not expire. At now = 100 an exp of 100 has expired and 101 has not.
    if (exp != result.claims.end() &&
        (!exp->is_number() || exp->get<double>() <= static_cast<double>(now))) {
        result.problem = JwtProblem::Expired;
        return result;
    }
    result.problem = JwtProblem::None;
    return result;
}

std::string random_bytes(std::size_t count) {
    std::string bytes(count, '\0');
    // A failure throws, as the buffer would otherwise go out as predictable zeros.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1) {
        throw std::runtime_error("the system's random generator failed");
    }
    return bytes;
}

std::string sha256_hex(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < length; ++i) {
        // High half first, so byte 0xAF becomes "af" and the 32-byte digest 64 characters.
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

}  // namespace corvane::auth
