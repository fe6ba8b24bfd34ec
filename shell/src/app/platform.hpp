#pragma once

// The few things that wxWidgets does not offer on every platform. One file per platform
// implements them (platform_linux.cpp for WebKitGTK); nothing else in the shell includes
// GTK or Windows headers.

#include <filesystem>
#include <functional>
#include <string>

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

// The per-user data folder that the application identifier names.
std::filesystem::path user_data_folder();

// A new folder inside the system's temporary folder that only this user can enter.
std::filesystem::path make_private_temporary_folder();

// Gives the web view what wxWebView has no call for: the page's window.alert and
// window.confirm as native boxes that the page waits for, window.open handed to
// `new_window` (the page gets no window object back), and the background colour painted
// until the page draws.
void prepare_web_view(wxWebView& view, WebViewHooks hooks);

}  // namespace corvane::shell::platform
