#pragma once

#include <httplib.h>

namespace corvane::http {

// Any origin may call: the desktop page has an origin of its own scheme, and the browser
// build may be served from anywhere. Credentials travel in headers, never in cookies.
void allow_any_origin(httplib::Server& server);

}  // namespace corvane::http
