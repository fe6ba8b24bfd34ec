#pragma once

#include <httplib.h>

#include "auth/auth_service.hpp"
#include "database/sqlite.hpp"

namespace corvane::rest {

// The table and function endpoints under /rest/v1.
void mount_rest_routes(httplib::Server& server, database::Database& db, auth::AuthService& auth);

}  // namespace corvane::rest
