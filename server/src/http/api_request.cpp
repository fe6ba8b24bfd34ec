/*
 * Turns an HTTP request into the caller, preferences, query and body that the data services work
 * from. read_api_request authenticates first and lets any error escape, so nothing is built for a
 * refused caller. The body stays a reference into the HTTP request, which must therefore outlive
 * the result, and is parsed only when json_body is called.
 */
#include "http/api_request.hpp"

#include <httplib.h>

#include "auth/auth_service.hpp"
#include "http/responses.hpp"

namespace corvane::http {

Preferences preferences_of(const httplib::Request& req) {
    Preferences prefer;
    std::string all;
    // A client may send several Prefer headers; joined with commas they read as one list, in which
    // the last `return` or `resolution` item wins.
    for (auto [it, end] = req.headers.equal_range("Prefer"); it != end; ++it)
        all += it->second + ",";
    std::size_t start = 0;
    while (start < all.size()) {
        auto comma = all.find(',', start);
        std::string item = all.substr(start, comma - start);
        start = comma == std::string::npos ? all.size() : comma + 1;
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        if (item == "return=representation") prefer.representation = true;
        if (item == "return=minimal" || item == "return=headers-only")
            prefer.representation = false;
        if (item == "count=exact" || item == "count=planned" || item == "count=estimated") {
            prefer.count_exact = true;
        }
        if (item == "tx=rollback") prefer.rollback = true;
        if (item == "missing=default") prefer.missing_default = true;
        if (item == "resolution=merge-duplicates") prefer.ignore_duplicates = false;
        if (item == "resolution=ignore-duplicates") prefer.ignore_duplicates = true;
    }
    prefer.single_object = req.get_header_value("Accept").find(
                               "application/vnd.pgrst.object+json") != std::string::npos;
    return prefer;
}

ApiRequest read_api_request(const auth::AuthService& auth, const httplib::Request& req) {
    // Browsers cannot set headers on some requests, so the key may come in the query instead.
    std::string apikey = req.get_header_value("apikey");
    if (apikey.empty()) apikey = req.get_param_value("apikey");
    QueryParams query(req.params.begin(), req.params.end());
    // Erased even when the header supplied the key, so that no service sees it among the query
    // parameters.
    query.erase("apikey");
    // Braces evaluate left to right, so authenticate runs before the preferences are parsed.
    return ApiRequest{auth.authenticate(apikey, req.get_header_value("Authorization")),
                      preferences_of(req), std::move(query), req.body};
}

nlohmann::json ApiRequest::json_body() const {
    if (body.empty()) throw errors::invalid_body();
    return parse_body(body, errors::invalid_body);
}

}  // namespace corvane::http
