/*
 * Takes a request from URL to file bytes: request_path cuts out and decodes the path,
 * find_stored_file looks it up in a table of compressed files, and decompress unpacks the entry
 * found. The lookup ends at the index page, so an unknown path yields that page as long as the
 * table has one.
 */
#include "core/stored_files.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace corvane::shell {

namespace {

int hex_value(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

std::string percent_decoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An incomplete or invalid escape is copied as written: "%4" and "%zz" stay, "%41" becomes
        // "A".
        if (text[i] == '%' && i + 2 < text.size()) {
            int high = hex_value(text[i + 1]);
            int low = hex_value(text[i + 2]);
            if (high >= 0 && low >= 0) {
                decoded.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        decoded.push_back(text[i]);
    }
    return decoded;
}

// The pointer refers into the table's own storage and is valid as long as that is. Of duplicate
// paths the first wins.
const StoredFile* find_exact(std::span<const StoredFile> table, std::string_view path) {
    auto found = std::find_if(table.begin(), table.end(),
                              [&](const StoredFile& file) { return file.path == path; });
    return found == table.end() ? nullptr : &*found;
}

}  // namespace

std::string request_path(std::string_view url) {
    auto scheme_end = url.find("://");
    if (scheme_end != std::string_view::npos) {
        url.remove_prefix(scheme_end + 3);
        auto path_start = url.find_first_of("/?#");
        url.remove_prefix(path_start == std::string_view::npos ? url.size() : path_start);
    }
    // Cut before decoding, so an encoded "%3F" stays part of the path instead of starting a query.
    url = url.substr(0, url.find_first_of("?#"));
    return percent_decoded(url);
}

const StoredFile* find_stored_file(std::span<const StoredFile> table, std::string_view path) {
    const std::string index = "/index.html";
    if (path.empty() || path == "/") return find_exact(table, index);
    std::string trimmed(path);
    if (trimmed.front() != '/') trimmed.insert(trimmed.begin(), '/');
    if (auto* file = find_exact(table, trimmed)) return file;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    // By now "/a/" has become "/a", which tries "/a.html", "/a/index.html" and then "/index.html".
    for (const std::string& candidate : {trimmed + ".html", trimmed + index, index}) {
        if (auto* file = find_exact(table, candidate)) return file;
    }
    return nullptr;
}

std::string decompress(const StoredFile& file) {
    std::string bytes(file.size, '\0');
    // Goes in as the room available and comes back as the bytes produced, so a stream longer or
    // shorter than file.size is rejected below.
    std::size_t written = bytes.size();
    auto result = BrotliDecoderDecompress(file.compressed_size, file.compressed, &written,
                                          reinterpret_cast<std::uint8_t*>(bytes.data()));
    if (result != BROTLI_DECODER_RESULT_SUCCESS || written != file.size) {
        throw std::runtime_error("stored file is damaged: " + std::string(file.path));
    }
    return bytes;
}

}  // namespace corvane::shell
