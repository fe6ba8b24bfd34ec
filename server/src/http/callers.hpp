#pragma once

#include <httplib.h>

#include <string>
#include <vector>

namespace corvane::http {

// Whom the server answers. Any web page the user visits can make the browser send requests to
// a local port, so the server answers only requests addressed to one of its own names (a page
// that points a name of its own at this machine sends that name as Host), lets only its own
// pages read its answers across origins, and refuses writes that another page sends.
// Requests without an Origin come from programs, not pages, and are answered as before.
struct AllowedCallers {
    // Names the server is reached by, as in a Host header without its port: "127.0.0.1",
    // "localhost", "[::1]".
    std::vector<std::string> hosts;
    // Pages that may call, as their browser names them in Origin: "http://localhost:54321".
    std::vector<std::string> origins;

    bool knows_host(const std::string& host_header) const;
    bool knows_origin(const std::string& origin) const;
};

void admit_only(httplib::Server& server, AllowedCallers callers);

}  // namespace corvane::http
