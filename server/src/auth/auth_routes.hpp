#pragma once

#include <httplib.h>

#include "auth/auth_service.hpp"

namespace corvane::auth {

// The Auth endpoints under /auth/v1.
void mount_auth_routes(httplib::Server& server, AuthService& auth);

}  // namespace corvane::auth
