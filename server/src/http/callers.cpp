/*
 * Decides which requests reach the routes and which pages may read the answers. admit_only hangs
 * three steps on the server: a check of Host and Origin before routing, an answer to every
 * preflight, and the cross-origin headers added after routing. Both lists are matched without
 * regard to case, and each handler that needs them keeps its own copy, so the caller's object need
 * not live on.
 */
#include "http/callers.hpp"

#include <algorithm>
#include <string_view>

#include "http/responses.hpp"

namespace corvane::http {

namespace {

bool same_text(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char above 127 can be.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool listed(const std::vector<std::string>& names, std::string_view name) {
    return std::any_of(names.begin(), names.end(),
                       [name](const std::string& known) { return same_text(known, name); });
}

// Reads cannot change anything, and the browser hides their answers from a page of another
// origin unless the answer allows it.
bool only_reads(const std::string& method) {
    return method == "GET" || method == "HEAD";
}

}  // namespace

bool AllowedCallers::knows_host(const std::string& host_header) const {
    // A program speaking HTTP/1.0 may send none; a page's request always carries one.
    if (host_header.empty()) return true;
    std::string_view host = host_header;
    // A bracketed IPv6 name holds colons itself, so it ends after its bracket: "[::1]:54321" gives
    // 5. An unclosed bracket gives npos + 1, which is 0 and refused below, as is ":80". Without a
    // port, find gives npos and the whole text is the name.
    auto name_end = host.front() == '[' ? host.find(']') + 1 : host.find(':');
    if (name_end == 0) return false;
    if (name_end < host.size()) {
        auto port = host.substr(name_end);
        if (port.front() != ':' || port.size() == 1 ||
            port.find_first_not_of("0123456789", 1) != std::string_view::npos) {
            return false;
        }
        host = host.substr(0, name_end);
    }
    return listed(hosts, host);
}

bool AllowedCallers::knows_origin(const std::string& origin) const {
    return listed(origins, origin);
}

void admit_only(httplib::Server& server, AllowedCallers callers) {
    server.set_pre_routing_handler([callers](const httplib::Request& req, httplib::Response& res) {
        if (!callers.knows_host(req.get_header_value("Host"))) {
            send_json(res, 421, R"({"message":"This server does not answer to that host name"})");
            return httplib::Server::HandlerResponse::Handled;
        }
        auto origin = req.get_header_value("Origin");
        // A read from an unknown origin still runs; it only lacks the header that would let the
        // page see the answer.
        if (!origin.empty() && !only_reads(req.method) && !callers.knows_origin(origin)) {
            send_json(res, 403, R"({"message":"Requests from this origin are not allowed"})");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.Options(".*", [](const httplib::Request& req, httplib::Response& res) {
        auto asked = req.get_header_value("Access-Control-Request-Headers");
        res.set_header("Access-Control-Allow-Methods",
                       "GET, HEAD, POST, PUT, PATCH, DELETE, OPTIONS");
        // The headers the browser asks for are granted as asked; the fixed list serves a preflight
        // that names none.
        res.set_header("Access-Control-Allow-Headers",
                       asked.empty()
                           ? "authorization, apikey, content-type, x-client-info, prefer, "
                             "accept-profile, content-profile, range, x-upsert, "
                             "x-supabase-api-version, cache-control"
                           : asked);
        res.set_header("Access-Control-Max-Age", "86400");
        res.status = 204;
    });
    server.set_post_routing_handler([callers](const httplib::Request& req, httplib::Response& res) {
        auto origin = req.get_header_value("Origin");
        // Set before the early return, since an answer without the allow header also depends on
        // Origin and a cache must not reuse it for another page.
        res.set_header("Vary", "Origin");
        if (origin.empty() || !callers.knows_origin(origin)) return;
        res.set_header("Access-Control-Allow-Origin", origin);
        res.set_header("Access-Control-Expose-Headers",
                       "Content-Range, Content-Location, X-Supabase-Api-Version");
    });
}

}  // namespace corvane::http
