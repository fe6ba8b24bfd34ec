#pragma once

#include <httplib.h>

#include <filesystem>
#include <string>

namespace corvane::web {

// Serves the built web app from `root`; paths that name no file get index.html, so the page's
// own router handles them. index.html announces this server as the page's backend.
void mount_static_site(httplib::Server& server, std::filesystem::path root, std::string anon_key);

// index.html with the backend announcement placed before the page's own scripts.
std::string announce_backend(const std::string& index_html, const std::string& anon_key);

}  // namespace corvane::web
