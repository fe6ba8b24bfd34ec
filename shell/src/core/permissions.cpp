/*
 * Decides whether a call from the page may run, from a fixed table of operations and the paths
 * known at that moment. refusal first matches the operation, the window and the origin, then
 * measures the argument against the scopes in the table row. Chosen paths enter the state through
 * remember_chosen and are looked up by their text, so both sides must go through normal_form.
 */
#include "core/permissions.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/app_identity.hpp"

namespace corvane::shell {

namespace {

// An operation absent from this table is refused. Where two scopes are joined, as for writeFile,
// either one admits the path.
constexpr std::array<Grant, 12> kGrants{{
    {"dialog", "save", kUnscoped},
    {"dialog", "open", kUnscoped},
    {"fs", "writeFile", kChosenPaths | kPrintFiles},
    {"fs", "writeTextFile", kChosenPaths},
    {"fs", "readTextFile", kChosenPaths},
    {"path", "tempDir", kUnscoped},
    {"path", "join", kUnscoped},
    {"opener", "openPath", kPrintFiles},
    {"opener", "openUrl", kLinks},
    {"opener", "composeEmail", kChosenPaths},
    {"event", "listen", kUnscoped},
    {"event", "unlisten", kUnscoped},
}};

std::string lower(std::string_view text) {
    std::string lowered(text);
    // tolower is undefined for negative values other than EOF, hence the unsigned char.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

std::string normal_form(const std::filesystem::path& path) {
    // Works on the text alone, without touching the disk: "/a/./b/../c.pdf" gives "/a/c.pdf".
    return path.lexically_normal().string();
}

bool is_chosen(const std::filesystem::path& path, const ScopeState& state) {
    return path.is_absolute() && state.chosen_paths.contains(normal_form(path));
}

}  // namespace

std::span<const Grant> permission_set() {
    return kGrants;
}

void ScopeState::remember_chosen(const std::filesystem::path& path) {
    // A relative path is dropped without an error, and is_chosen would refuse it anyway.
    if (path.is_absolute()) chosen_paths.insert(normal_form(path));
}

bool is_link(std::string_view url) {
    auto colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    auto scheme = lower(url.substr(0, colon));
    auto rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") return rest.starts_with("//") && rest.size() > 2;
    return scheme == "mailto" || scheme == "tel";
}

bool is_plain_file_name(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_' || c == '-';
    });
}

bool is_print_file(const std::filesystem::path& path,
                   const std::optional<std::filesystem::path>& print_folder) {
    // A path that is not yet in normal form is refused rather than normalised: "/t/x/../a.pdf"
    // fails even when "/t" is the print folder.
    if (!print_folder || !path.is_absolute() || path.lexically_normal() != path) return false;
    auto name = path.filename().string();
    return path.parent_path() == print_folder->lexically_normal() && is_plain_file_name(name) &&
           lower(path.extension().string()) == ".pdf";
}

std::optional<std::string> refusal(const Caller& caller, std::string_view service,
                                   std::string_view operation,
                                   const std::optional<std::string>& argument,
                                   const ScopeState& state) {
    auto grant = std::find_if(kGrants.begin(), kGrants.end(), [&](const Grant& candidate) {
        return candidate.service == service && candidate.operation == operation;
    });
    std::string command = std::string(service) + "." + std::string(operation);
    if (grant == kGrants.end() || caller.window_label != kMainWindowLabel ||
        caller.origin != kOrigin) {
        return command + " not allowed";
    }
    // kUnscoped is zero, so it takes a comparison; a bit test would never match it.
    if (grant->scopes == kUnscoped) return std::nullopt;
    if (grant->scopes & kLinks) {
        if (argument && is_link(*argument)) return std::nullopt;
        return command + " not allowed: the URL " + argument.value_or("") +
               " does not use http, https, mailto or tel";
    }
    // A missing argument becomes an empty path, which is not absolute and so fails both path
    // scopes.
    const std::filesystem::path path = argument.value_or("");
    if ((grant->scopes & kChosenPaths) && is_chosen(path, state)) return std::nullopt;
    if ((grant->scopes & kPrintFiles) && is_print_file(path, state.print_folder)) {
        return std::nullopt;
    }
    return "forbidden path: " + argument.value_or("");
}

}  // namespace corvane::shell
