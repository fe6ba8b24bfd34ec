#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace corvane::shell {

// The path that a file operation is checked against and then opened by: the real path of its
// folder (every symbolic link and ".." in it followed) joined with its own name. A relative
// path, a path whose folder does not exist and one that names no file are returned unchanged.
std::filesystem::path resolve_folder(const std::filesystem::path& path);

// Whether the path's own last component is a symbolic link.
bool is_symbolic_link(const std::filesystem::path& path);

// Whether a symbolic link in the last component of the path is followed or refused.
enum class FinalLink { refuse, follow };

// Both open exactly `path` and throw std::runtime_error with the system's reason on failure.
void write_file(const std::filesystem::path& path, std::string_view bytes, FinalLink link);
std::string read_file(const std::filesystem::path& path, FinalLink link);

}  // namespace corvane::shell
