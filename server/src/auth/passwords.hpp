#pragma once

#include <string>

namespace corvane::auth {

// argon2id hashes in libsodium's self-describing text form. Only a few run at once; when too
// many are asked for together, the rest throw ApiError 429.
std::string hash_password(const std::string& password);
bool verify_password(const std::string& hash, const std::string& password);

}  // namespace corvane::auth
