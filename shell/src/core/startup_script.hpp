#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane::shell {

// The name under which the web view offers the page its message handler to the shell.
inline constexpr std::string_view kMessageHandlerName = "__corvaneNative";

struct BackendAnnouncement {
    std::string url;
    std::string anon_key;
};

// The script placed into every page before the page's own: the call interface
// `window.__CORVANE_SHELL__`, the link-click rule, and, when the shell runs the local backend,
// `window.__CORVANE_BACKEND__`.
std::string startup_script(const std::optional<BackendAnnouncement>& backend);

// A script that hands one message to the page's end of the call interface.
std::string delivery_script(std::string_view message);

}  // namespace corvane::shell
