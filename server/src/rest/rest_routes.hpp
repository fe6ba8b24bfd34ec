#pragma once

#include <httplib.h>

#include "auth/auth_service.hpp"
#include "store/sqlite.hpp"

namespace corvane::rest {

// The table and function endpoints under /rest/v1.
void mount_rest_routes(httplib::Server& server, store::Database& db, auth::AuthService& auth);

}  // namespace corvane::rest
