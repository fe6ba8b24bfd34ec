#include "http/cors.hpp"

namespace corvane::http {

void allow_any_origin(httplib::Server& server) {
    server.Options(".*", [](const httplib::Request& req, httplib::Response& res) {
        auto asked = req.get_header_value("Access-Control-Request-Headers");
        res.set_header("Access-Control-Allow-Methods",
                       "GET, HEAD, POST, PUT, PATCH, DELETE, OPTIONS");
        res.set_header("Access-Control-Allow-Headers",
                       asked.empty()
                           ? "authorization, apikey, content-type, x-client-info, prefer, "
                             "accept-profile, content-profile, range, x-upsert, "
                             "x-supabase-api-version, cache-control"
                           : asked);
        res.set_header("Access-Control-Max-Age", "86400");
        res.status = 204;
    });
    server.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
        res.set_header("Access-Control-Allow-Origin", "*");
        res.set_header("Access-Control-Expose-Headers",
                       "Content-Range, Content-Location, X-Supabase-Api-Version");
    });
}

}  // namespace corvane::http
