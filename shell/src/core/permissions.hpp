#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace corvane::shell {

// Who made a call: the window's label and the origin of the page in it.
struct Caller {
    std::string window_label;
    std::string origin;
};

// What limits the one argument (a path or a URL) of a granted operation.
enum Scope : unsigned {
    kUnscoped = 0,
    kLinks = 1u << 0,        // URLs with the schemes http, https, mailto and tel
    kChosenPaths = 1u << 1,  // paths that a native dialog returned in this run
    kPrintFiles = 1u << 2,   // PDF files directly inside the shell's own temporary folder
};

struct Grant {
    std::string_view service;
    std::string_view operation;
    unsigned scopes;  // a set of Scope values; kUnscoped for operations without a scoped argument
};

// Every operation the page may call, for the window `main` and the shell's own origin.
std::span<const Grant> permission_set();

// What the scopes are measured against at the time of a call.
struct ScopeState {
    std::set<std::string> chosen_paths;  // lexically normal absolute paths
    std::optional<std::filesystem::path> print_folder;

    void remember_chosen(const std::filesystem::path& path);
};

// The one check made on every call from the page: the reason for refusing it, or nothing when
// it is allowed. `argument` is the call's scoped path (already resolved to a full path) or URL.
std::optional<std::string> refusal(const Caller& caller, std::string_view service,
                                   std::string_view operation,
                                   const std::optional<std::string>& argument,
                                   const ScopeState& state);

bool is_link(std::string_view url);
bool is_print_file(const std::filesystem::path& path,
                   const std::optional<std::filesystem::path>& print_folder);
// A name that may be written into the temporary folder: one path component of ASCII letters,
// digits, ".", "_" and "-", and not "." or "..".
bool is_plain_file_name(std::string_view name);

}  // namespace corvane::shell
