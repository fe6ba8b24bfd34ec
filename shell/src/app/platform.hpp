#pragma once

// The few things that wxWidgets does not offer on every platform. One file per platform
// implements them (platform_linux.cpp for WebKitGTK); nothing else in the shell includes
// GTK or Windows headers.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/bridge.hpp"

class wxWebView;

namespace corvane::shell::platform {

enum class ScriptPrompt { alert, confirm };
// Shows the page's prompt natively; for a confirmation, returns the user's answer.
using PromptHandler = std::function<bool(ScriptPrompt, const std::string& text)>;
// Receives the address of a window the page asked to open; no second window is ever made.
using NewWindowHandler = std::function<void(const std::string& url)>;

struct WebViewHooks {
    PromptHandler prompts;
    NewWindowHandler new_window;
};

// Names the process after the application identifier, before the toolkit starts: the web
// view keeps its profile and local storage in the per-user data folder of that name.
void name_the_program();

// Has the web view draw its pages with the processor where OpenGL is drawn by the processor
// anyway (core/painting.hpp says why), unless the user's environment already says how. Called
// before the toolkit starts, while the program runs one thread: it sets the environment that
// the web view's processes inherit.
void choose_painting();

// Whether this machine draws pages by the processor alone: it has no graphics device that the
// user may open (core/painting.hpp).
bool draws_in_software();

// The per-user data folder that the application identifier names.
std::filesystem::path user_data_folder();

// The per-user cache folder of that name, where the web view keeps its caches.
std::filesystem::path user_cache_folder();

// Opens a new message in the user's mail program (through xdg-email) with the draft's file
// attached; false when that program cannot be started.
bool compose_email(const EmailDraft& draft);

// A folder inside the system's temporary folder that only this user can enter, made on first
// use and removed, with what it holds, when the program ends.
class TemporaryFolder {
  public:
    TemporaryFolder() = default;
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path();

  private:
    std::optional<std::filesystem::path> path_;
};

// One running copy per user. The first copy holds a lock in the data folder and listens
// there; a later copy asks it to show its window instead of starting a second backend on the
// same database.
enum class InstanceClaim { first, asked_running_copy, running_copy_unreachable };
// `show` runs in the first copy's main loop whenever a later copy starts.
InstanceClaim claim_single_instance(const std::filesystem::path& data_folder,
                                    std::function<void()> show);

// The user's documents folder (XDG), where the save dialog opens; the home folder without one.
std::filesystem::path documents_folder();

// Lets script in the view's pages post to the shell through
// window.webkit.messageHandlers[name]; each message arrives as the view's
// wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED event. wxWebView's own call for this waits until the web
// process has started and run a script, which would hold the page's first request up by seconds.
void add_message_handler(wxWebView& view, const std::string& name);

// Runs `script` before the page's own script in the main frame of every page that the view
// loads, and in no other frame.
void add_main_frame_script(wxWebView& view, const std::string& script);

// Gives the web view what wxWebView has no call for: the page's window.alert and
// window.confirm as native boxes that the page waits for, window.open handed to
// `new_window` (the page gets no window object back), and the background colour painted
// until the page draws.
void prepare_web_view(wxWebView& view, WebViewHooks hooks);

// Instead of showing the web view's context menus, tells `observer` the actions left in each
// (the names of WebKit's stock actions: "copy", "paste", "reload"). For the test build.
using ContextMenuObserver = std::function<void(const std::vector<std::string>& actions)>;
void observe_context_menus(wxWebView& view, ContextMenuObserver observer);

}  // namespace corvane::shell::platform
