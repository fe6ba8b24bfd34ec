#pragma once

#include <string>

namespace corvane::auth {

// argon2id hashes in libsodium's self-describing text form.
std::string hash_password(const std::string& password);
bool verify_password(const std::string& hash, const std::string& password);

}  // namespace corvane::auth
