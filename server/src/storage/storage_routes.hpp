#pragma once

#include <httplib.h>

#include "auth/auth_service.hpp"
#include "storage/object_store.hpp"

namespace corvane::storage {

// Uploads and public reads under /storage/v1.
void mount_storage_routes(httplib::Server& server, ObjectStore& objects, auth::AuthService& auth);

}  // namespace corvane::storage
