#include "core/startup_script.hpp"

#include <nlohmann/json.hpp>
#include <random>

#include "core/app_identity.hpp"

namespace corvane::shell {

namespace {

// Calls from this script use negative ids, so the page's own channel ignores their answers.
// Every frame can reach the web view's message handler, but only this script knows the key
// that the shell asks of each message, and it runs only in the main frame of the shell's
// origin.
constexpr std::string_view kChannelAndLinks = R"JS(
(() => {
  const native = window.webkit.messageHandlers[HANDLER];
  const shell = {
    onmessage: null,
    postMessage(message) {
      native.postMessage(KEY + String(message));
    },
  };
  Object.defineProperty(window, "__CORVANE_SHELL__", { value: shell, enumerable: false });

  let nextOwnCall = -1;
  const linkSchemes = ["http:", "https:", "mailto:", "tel:"];
  window.addEventListener("click", (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const anchor = event.target instanceof Element ? event.target.closest("a[href]") : null;
    if (!anchor) return;
    if (anchor.target !== "_blank" && !event.ctrlKey && !event.shiftKey) return;
    const url = new URL(anchor.href, document.baseURI);
    if (!linkSchemes.includes(url.protocol)) return;
    event.preventDefault();
    shell.postMessage(JSON.stringify({
      type: "call", id: nextOwnCall--, service: "opener", operation: "openUrl",
      args: { url: url.href },
    }));
  });
})();
)JS";

}  // namespace

std::string startup_script(const std::optional<BackendAnnouncement>& backend,
                           std::string_view channel_key, PageDrawing drawing) {
    using nlohmann::json;
    std::string script =
        "if (`${location.protocol}//${location.host}` === " + json(kOrigin).dump() + ") {\n";
    script += "const HANDLER = " + json(kMessageHandlerName).dump() + ";\n";
    script += "const KEY = " + json(channel_key).dump() + ";\n";
    script += kChannelAndLinks;
    // Scripts placed at the document's start run once its element exists.
    if (drawing == PageDrawing::processor)
        script += "document.documentElement?.setAttribute(\"data-drawing\", \"processor\");\n";
    if (backend) {
        json announced{{"url", backend->url}, {"anonKey", backend->anon_key}};
        script += "window.__CORVANE_BACKEND__ = Object.freeze(" + announced.dump() + ");\n";
    }
    return script + "}\n";
}

std::string make_channel_key() {
    std::random_device random;
    std::string key;
    for (int i = 0; i < 32; ++i) key.push_back("0123456789abcdef"[random() % 16]);
    return key;
}

std::optional<std::string_view> page_message(std::string_view received,
                                             std::string_view channel_key) {
    if (channel_key.empty() || !received.starts_with(channel_key)) return std::nullopt;
    return received.substr(channel_key.size());
}

std::string delivery_script(std::string_view message) {
    return "window.__CORVANE_SHELL__?.onmessage?.(" + nlohmann::json(message).dump() + ");";
}

}  // namespace corvane::shell
