#include "core/startup_script.hpp"

#include <nlohmann/json.hpp>

namespace corvane::shell {

namespace {

// Calls from this script use negative ids, so the page's own channel ignores their answers.
constexpr std::string_view kChannelAndLinks = R"JS(
(() => {
  const native = () => window[HANDLER];
  const shell = {
    onmessage: null,
    postMessage(message) {
      native().postMessage(String(message));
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

std::string startup_script(const std::optional<BackendAnnouncement>& backend) {
    std::string script = "const HANDLER = " + nlohmann::json(kMessageHandlerName).dump() + ";";
    script = "{" + script + std::string(kChannelAndLinks) + "}\n";
    if (backend) {
        nlohmann::json announced{{"url", backend->url}, {"anonKey", backend->anon_key}};
        script += "window.__CORVANE_BACKEND__ = Object.freeze(" + announced.dump() + ");\n";
    }
    return script;
}

std::string delivery_script(std::string_view message) {
    return "window.__CORVANE_SHELL__?.onmessage?.(" + nlohmann::json(message).dump() + ");";
}

}  // namespace corvane::shell
