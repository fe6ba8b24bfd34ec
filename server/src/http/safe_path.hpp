#pragma once

#include <string>

namespace corvane::http {

// True for a relative path of non-empty parts, none of them "." or "..", without NUL or
// backslash: such a path can never lead outside the folder it is resolved in.
inline bool is_safe_relative_path(const std::string& path) {
    if (path.empty() || path.size() > 1024 || path.front() == '/') return false;
    if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
    std::size_t start = 0;
    while (true) {
        auto slash = path.find('/', start);
        std::string part = path.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

}  // namespace corvane::http
