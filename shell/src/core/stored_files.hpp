#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace corvane::shell {

// One file of the page's build, kept Brotli-compressed inside the program.
struct StoredFile {
    std::string_view path;  // begins with "/"
    const unsigned char* compressed;
    std::size_t compressed_size;
    std::size_t size;
};

// The table generated from the page's build (web_files.cpp, written at build time).
std::span<const StoredFile> stored_web_files();

// The path part of a URL on the shell's scheme, percent-decoded: "corvane://app/a%20b?x" → "/a b".
std::string request_path(std::string_view url);

// The first hit of: the path itself, the path with ".html", the path with "/index.html",
// "/index.html". An empty path or "/" means "/index.html". Null only when the table has no index.
const StoredFile* find_stored_file(std::span<const StoredFile> table, std::string_view path);

// The file's bytes; throws std::runtime_error when the stored data is damaged.
std::string decompress(const StoredFile& file);

}  // namespace corvane::shell
