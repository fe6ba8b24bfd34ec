#include <glib.h>
#include <webkit2/webkit2.h>
#include <wx/webview.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/platform.hpp"
#include "core/app_identity.hpp"

namespace corvane::shell::platform {

namespace {

gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
    auto& prompts = *static_cast<PromptHandler*>(data);
    const std::string text = webkit_script_dialog_get_message(dialog);
    switch (webkit_script_dialog_get_dialog_type(dialog)) {
        case WEBKIT_SCRIPT_DIALOG_ALERT:
            prompts(ScriptPrompt::alert, text);
            return TRUE;
        case WEBKIT_SCRIPT_DIALOG_CONFIRM:
            webkit_script_dialog_confirm_set_confirmed(dialog,
                                                       prompts(ScriptPrompt::confirm, text));
            return TRUE;
        default:
            return FALSE;
    }
}

void delete_prompts(gpointer data, GClosure*) {
    delete static_cast<PromptHandler*>(data);
}

// window.open() from the page. Returning no view tells WebKit that no window was made, and
// the page's call returns null.
WebKitWebView* on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer data) {
    auto& new_window = *static_cast<NewWindowHandler*>(data);
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const gchar* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
    if (uri != nullptr) new_window(uri);
    return nullptr;
}

void delete_new_window(gpointer data, GClosure*) {
    delete static_cast<NewWindowHandler*>(data);
}

}  // namespace

void name_the_program() {
    g_set_prgname(std::string(kApplicationId).c_str());
}

std::filesystem::path user_data_folder() {
    return std::filesystem::path(g_get_user_data_dir()) / std::string(kApplicationId);
}

std::filesystem::path make_private_temporary_folder() {
    std::string pattern =
        (std::filesystem::path(g_get_tmp_dir()) / (std::string(kExecutableName) + "-XXXXXX"))
            .string();
    if (g_mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder in " +
                                 std::string(g_get_tmp_dir()));
    }
    return pattern;
}

void prepare_web_view(wxWebView& view, WebViewHooks hooks) {
    auto* web_view = static_cast<WebKitWebView*>(view.GetNativeBackend());
    g_signal_connect_data(web_view, "script-dialog", G_CALLBACK(on_script_dialog),
                          new PromptHandler(std::move(hooks.prompts)), delete_prompts,
                          GConnectFlags(0));
    // wxWidgets answers "create" with the same view, which WebKit does not expect of a new
    // window: the program aborts on window.open(). Its handler is the one whose data is the
    // wxWebView; ours takes its place.
    g_signal_handlers_disconnect_matched(
        web_view, GSignalMatchType(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_DATA),
        g_signal_lookup("create", WEBKIT_TYPE_WEB_VIEW), 0, nullptr, nullptr, &view);
    g_signal_connect_data(web_view, "create", G_CALLBACK(on_create),
                          new NewWindowHandler(std::move(hooks.new_window)), delete_new_window,
                          GConnectFlags(0));
    const GdkRGBA background{240 / 255.0, 244 / 255.0, 248 / 255.0, 1.0};
    webkit_web_view_set_background_color(web_view, &background);
}

}  // namespace corvane::shell::platform
