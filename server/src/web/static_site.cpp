/*
 * Serves the built web app for GET requests: a file under the root when one matches, otherwise the
 * index page, so that paths handled inside the app still load it. The index page is sent with an
 * added script that tells the app its server's origin and key. The route matches every path and
 * httplib tries routes in the order they were added, so it must be mounted after the API's own.
 */
#include "web/static_site.hpp"

#include <corvane/content_types.hpp>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "http/responses.hpp"
#include "http/safe_path.hpp"

namespace corvane::web {

namespace {

// Text is always UTF-8 here; browsers are told so rather than left to guess.
std::string content_type_of(const std::string& path) {
    std::string type(content_type_for(path));
    return type.rfind("text/", 0) == 0 ? type + "; charset=utf-8" : type;
}

bool read_file(const std::filesystem::path& file, std::string& bytes) {
    std::error_code error;
    // The error_code overload makes a missing path return false instead of throwing; a folder is
    // refused too.
    if (!std::filesystem::is_regular_file(file, error)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

bool is_api_path(const std::string& path) {
    for (const char* prefix : {"/rest/", "/auth/", "/storage/"}) {
        if (path.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

}  // namespace

std::string announce_backend(const std::string& index_html, const std::string& anon_key) {
    std::string key;
    // The key is JSON text; "</" is escaped so it can never close the script element.
    for (char c : nlohmann::json(anon_key).dump())
        key += c == '/' ? std::string("\\/") : std::string(1, c);
    std::string script =
        "<script>window.__CORVANE_BACKEND__={url:location.origin,anonKey:" + key + "};</script>";
    // Lowercasing byte by byte keeps the length, so positions found in this copy also fit the
    // original text. Placed right after the opening head tag, the script runs before those further
    // down the page.
    std::string lower = index_html;
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto head = lower.find("<head");
    auto end = head == std::string::npos ? head : lower.find('>', head);
    if (end == std::string::npos) return script + index_html;
    return index_html.substr(0, end + 1) + script + index_html.substr(end + 1);
}

void mount_static_site(httplib::Server& server, std::filesystem::path root, std::string anon_key) {
    server.Get(".*", [root = std::move(root), anon_key = std::move(anon_key)](
                         const httplib::Request& req, httplib::Response& res) {
        // Keeps a wrong API path from being answered with the app's HTML page.
        if (is_api_path(req.path)) {
            http::send_json(res, 404, R"({"message":"no such endpoint"})");
            return;
        }
        std::string relative = req.path.substr(1);
        // A request for index.html itself skips the file branch, or it would be sent without the
        // added script.
        std::string bytes;
        if (http::is_safe_relative_path(relative) && relative != "index.html" &&
            read_file(root / relative, bytes)) {
            // Built assets carry a content hash in their names, so they never change.
            bool hashed = relative.rfind("assets/", 0) == 0;
            res.set_header("Cache-Control",
                           hashed ? "public, max-age=31536000, immutable" : "no-cache");
            http::send_uncompressed(res, std::move(bytes), content_type_of(relative));
            return;
        }
        std::string index;
        if (!read_file(root / "index.html", index)) {
            http::send_json(res, 404, R"({"message":"the web app is not built"})");
            return;
        }
        res.set_header("Cache-Control", "no-cache");
        http::send_uncompressed(res, announce_backend(index, anon_key), "text/html; charset=utf-8");
    });
}

}  // namespace corvane::web
