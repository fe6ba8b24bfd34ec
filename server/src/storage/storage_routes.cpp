/*
 * Connects HTTP requests to the object store: a public GET sends an object's bytes, and a POST or
 * PUT uploads one. The URL gives the bucket and the path, an upload's caller is read from the
 * request with the auth service, and errors thrown on the way become Storage's error answers in
 * the guard round each handler. The handlers hold references to the store and the auth service, so
 * both must outlive the server.
 */
#include "storage/storage_routes.hpp"

#include <fstream>
#include <iterator>

#include "http/api_request.hpp"
#include "http/errors.hpp"
#include "http/responses.hpp"

namespace corvane::storage {

namespace {

using http::guarded;
using http::send_storage_error;

void upload(ObjectStore& objects, auth::AuthService& auth, const httplib::Request& req,
            httplib::Response& res, bool overwrite) {
    http::ApiRequest request = http::read_api_request(auth, req);
    std::string bucket = req.matches[1];
    std::string path = req.matches[2];
    std::string content_type = req.get_header_value("Content-Type");
    const std::string* bytes = &request.body;
    if (req.is_multipart_form_data()) {
        // The client sends the file as the form's only file part, beside a cacheControl field.
        const httplib::MultipartFormData* file = nullptr;
        for (const auto& [name, part] : req.files) {
            // A part with a file name wins over a nameless one, whichever comes first; a nameless
            // part is taken only while nothing else has been chosen.
            if (!part.filename.empty() || (name.empty() && !file)) file = &part;
        }
        if (!file) throw errors::upload_without_file();
        bytes = &file->content;
        content_type = file->content_type.empty() ? "application/octet-stream" : file->content_type;
    }
    auto id = objects.put(request.caller, bucket, path, content_type, *bytes, overwrite);
    nlohmann::json body = {{"Key", bucket + "/" + path}, {"Id", id}};
    http::send_json(res, 200, http::json_text(body));
}

}  // namespace

void mount_storage_routes(httplib::Server& server, ObjectStore& objects, auth::AuthService& auth) {
    // The first group stops at a slash and the second takes the rest: "business-logos/u1/logo.png"
    // after "public/" gives bucket "business-logos" and path "u1/logo.png".
    server.Get(R"(/storage/v1/object/public/([^/]+)/(.+))",
               [&objects](const httplib::Request& req, httplib::Response& res) {
                   guarded(res, send_storage_error, [&] {
                       auto object = objects.get(req.matches[1], req.matches[2]);
                       std::ifstream file;
                       if (object) file.open(object->file, std::ios::binary);
                       if (!object || !file.is_open()) {
                           throw errors::object_not_found();
                       }
                       std::string bytes((std::istreambuf_iterator<char>(file)), {});
                       // Served bytes are never interpreted as anything but their stored type.
                       res.set_header("X-Content-Type-Options", "nosniff");
                       res.set_header("Content-Security-Policy", "default-src 'none'; sandbox");
                       // An overwrite keeps the URL, so caches must check back before reusing a
                       // copy.
                       res.set_header("Cache-Control", "no-cache");
                       res.set_content(std::move(bytes), object->content_type);
                   });
               });
    server.Post(R"(/storage/v1/object/([^/]+)/(.+))",
                [&](const httplib::Request& req, httplib::Response& res) {
                    guarded(res, send_storage_error, [&] {
                        // Without x-upsert set to exactly "true", a POST to a name already in use
                        // is refused as a duplicate.
                        upload(objects, auth, req, res, req.get_header_value("x-upsert") == "true");
                    });
                });
    server.Put(R"(/storage/v1/object/([^/]+)/(.+))",
               [&](const httplib::Request& req, httplib::Response& res) {
                   guarded(res, send_storage_error, [&] { upload(objects, auth, req, res, true); });
               });
}

}  // namespace corvane::storage
