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

// How the machine draws the page: on a graphics card, or by the processor alone (no card the
// user may open). The page keeps motion that would redraw the whole window for the first.
enum class PageDrawing { card, processor };

// The script placed into the main frame before the page's own script: on the shell's own
// origin only, the call interface `window.__CORVANE_SHELL__` (whose messages carry
// `channel_key`), the link-click rule, `data-drawing="processor"` on the document element
// where the processor draws and, when the shell runs the local backend,
// `window.__CORVANE_BACKEND__`.
std::string startup_script(const std::optional<BackendAnnouncement>& backend,
                           std::string_view channel_key, PageDrawing drawing);

// A new key for one run of the program: 128 random bits in hexadecimal.
std::string make_channel_key();

// The message that the call interface sent, or nothing when `received` does not carry the key
// (it came from elsewhere: another frame, or a script that reached the handler directly).
std::optional<std::string_view> page_message(std::string_view received,
                                             std::string_view channel_key);

// A script that hands one message to the page's end of the call interface.
std::string delivery_script(std::string_view message);

}  // namespace corvane::shell
