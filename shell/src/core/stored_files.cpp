#include "core/stored_files.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <cctype>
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

const StoredFile* find_exact(std::span<const StoredFile> table, std::string_view path) {
    auto found = std::find_if(table.begin(), table.end(),
                              [&](const StoredFile& file) { return file.path == path; });
    return found == table.end() ? nullptr : &*found;
}

std::string lower(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

}  // namespace

std::string request_path(std::string_view url) {
    auto scheme_end = url.find("://");
    if (scheme_end != std::string_view::npos) {
        url.remove_prefix(scheme_end + 3);
        auto path_start = url.find_first_of("/?#");
        url.remove_prefix(path_start == std::string_view::npos ? url.size() : path_start);
    }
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
    for (const std::string& candidate : {trimmed + ".html", trimmed + index, index}) {
        if (auto* file = find_exact(table, candidate)) return file;
    }
    return nullptr;
}

std::string_view content_type_for(std::string_view path) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 19> types{{
        {".html", "text/html"},        {".htm", "text/html"},     {".js", "text/javascript"},
        {".mjs", "text/javascript"},   {".css", "text/css"},      {".json", "application/json"},
        {".map", "application/json"},  {".svg", "image/svg+xml"}, {".png", "image/png"},
        {".jpg", "image/jpeg"},        {".jpeg", "image/jpeg"},   {".gif", "image/gif"},
        {".webp", "image/webp"},       {".ico", "image/x-icon"},  {".woff", "font/woff"},
        {".woff2", "font/woff2"},      {".ttf", "font/ttf"},      {".txt", "text/plain"},
        {".wasm", "application/wasm"},
    }};
    auto name_start = path.find_last_of('/');
    auto name = name_start == std::string_view::npos ? path : path.substr(name_start + 1);
    auto dot = name.find_last_of('.');
    if (dot != std::string_view::npos) {
        auto extension = lower(name.substr(dot));
        for (const auto& [known, type] : types) {
            if (known == extension) return type;
        }
    }
    return "application/octet-stream";
}

std::string decompress(const StoredFile& file) {
    std::string bytes(file.size, '\0');
    std::size_t written = bytes.size();
    auto result = BrotliDecoderDecompress(file.compressed_size, file.compressed, &written,
                                          reinterpret_cast<std::uint8_t*>(bytes.data()));
    if (result != BROTLI_DECODER_RESULT_SUCCESS || written != file.size) {
        throw std::runtime_error("stored file is damaged: " + std::string(file.path));
    }
    return bytes;
}

}  // namespace corvane::shell
