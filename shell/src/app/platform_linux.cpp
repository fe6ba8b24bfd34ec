/*
 * Supplies the Linux side of the shell with GLib, WebKitGTK and POSIX calls: painting mode, user
 * folders, mail hand-off, the single-instance claim and the wiring of a web view. Callbacks in the
 * unnamed namespaces get their state through the signal's data pointer. Where that state is a heap
 * copy, a matching delete function frees it when the connection ends; script messages borrow the
 * wxWebView instead. choose_painting works through an environment variable, so it must run before
 * anything reads that variable.
 */
#include <fcntl.h>
#include <gio/gio.h>
#include <gio/gunixsocketaddress.h>
#include <glib.h>
#include <sys/file.h>
#include <unistd.h>
#include <webkit2/webkit2.h>
#include <wx/webview.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/platform.hpp"
#include "core/app_identity.hpp"
#include "core/painting.hpp"

namespace corvane::shell::platform {

namespace {

// TRUE tells WebKit that the dialog has been dealt with. Other kinds, such as prompt(), get FALSE
// and are left to WebKit's own handling.
gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
    auto& prompts = *static_cast<PromptHandler*>(data);
    const std::string text = webkit_script_dialog_get_message(dialog);
    switch (webkit_script_dialog_get_dialog_type(dialog)) {
        case WEBKIT_SCRIPT_DIALOG_ALERT:
            prompts(ScriptPrompt::alert, text);
            return TRUE;
        case WEBKIT_SCRIPT_DIALOG_CONFIRM:
            // The answer has to be stored on the dialog before returning, because WebKit takes the
            // result of the page's confirm() from there.
            webkit_script_dialog_confirm_set_confirmed(dialog,
                                                       prompts(ScriptPrompt::confirm, text));
            return TRUE;
        default:
            return FALSE;
    }
}

// GLib calls this when the closure of the "script-dialog" connection is released, which ends the
// life of the handler allocated in prepare_web_view.
void delete_prompts(gpointer data, GClosure*) {
    delete static_cast<PromptHandler*>(data);
}

// window.open() from the page. Returning no view tells WebKit that no window was made, and
// the page's call returns null.
WebKitWebView* on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer data) {
    auto& new_window = *static_cast<NewWindowHandler*>(data);
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    // Both the request and its URI may be null, and new_window then does not run. The string still
    // belongs to the request.
    const gchar* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
    if (uri != nullptr) new_window(uri);
    return nullptr;
}

void delete_new_window(gpointer data, GClosure*) {
    delete static_cast<NewWindowHandler*>(data);
}

// Entries that would take the window away from the program's page (losing unsaved work) or
// open what the page shows outside the shell's permission rules.
bool leaves_the_page(WebKitContextMenuAction action) {
    switch (action) {
        case WEBKIT_CONTEXT_MENU_ACTION_GO_BACK:
        case WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD:
        case WEBKIT_CONTEXT_MENU_ACTION_STOP:
        case WEBKIT_CONTEXT_MENU_ACTION_RELOAD:
        case WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK:
        case WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW:
        case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK:
        case WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW:
        case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_IMAGE_TO_DISK:
        case WEBKIT_CONTEXT_MENU_ACTION_OPEN_FRAME_IN_NEW_WINDOW:
        case WEBKIT_CONTEXT_MENU_ACTION_OPEN_VIDEO_IN_NEW_WINDOW:
        case WEBKIT_CONTEXT_MENU_ACTION_OPEN_AUDIO_IN_NEW_WINDOW:
        case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_VIDEO_TO_DISK:
        case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_AUDIO_TO_DISK:
        case WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT:
            return true;
        // Editing actions such as copy and paste end here and stay in the menu, as do custom items
        // and separators.
        default:
            return false;
    }
}

bool is_separator(WebKitContextMenuItem* item) {
    return webkit_context_menu_item_is_separator(item);
}

// The test build's observer of context menus, kept on the web view under this key.
constexpr const char* kContextMenuObserverKey = "corvane-context-menu-observer";

// Tells the test build's observer, if there is one, which actions are left in `menu`. Returns
// whether the observer takes the place of showing the menu.
bool report_context_menu(WebKitWebView* web_view, WebKitContextMenu* menu) {
    // The observer belongs to the web view and is only borrowed here. Null means that
    // observe_context_menus was not called for this view.
    auto* observer = static_cast<ContextMenuObserver*>(
        g_object_get_data(G_OBJECT(web_view), kContextMenuObserverKey));
    if (observer == nullptr) return false;
    // The reference keeps the enum class loaded while its names are read. Each name is copied into
    // entries before the reference is given back.
    auto* actions = static_cast<GEnumClass*>(g_type_class_ref(WEBKIT_TYPE_CONTEXT_MENU_ACTION));
    std::vector<std::string> entries;
    for (GList* entry = webkit_context_menu_get_items(menu); entry != nullptr;
         entry = entry->next) {
        auto action = webkit_context_menu_item_get_stock_action(
            static_cast<WebKitContextMenuItem*>(entry->data));
        // The nick is the short name of the enum value, "copy" for
        // WEBKIT_CONTEXT_MENU_ACTION_COPY. A number the class does not know is reported as
        // "custom".
        GEnumValue* value = g_enum_get_value(actions, action);
        entries.emplace_back(value != nullptr ? value->value_nick : "custom");
    }
    g_type_class_unref(actions);
    (*observer)(entries);
    return true;
}

// Removes the entries that leave the page, then the separators that no longer separate
// anything; an empty menu is not shown.
gboolean on_context_menu(WebKitWebView* web_view, WebKitContextMenu* menu, GdkEvent*,
                         WebKitHitTestResult*, gpointer) {
    // WebKit's list belongs to the menu and changes with each removal, so the loop walks a shallow
    // copy. g_list_free then releases only the copy's nodes, not the items.
    GList* items = g_list_copy(webkit_context_menu_get_items(menu));
    for (GList* entry = items; entry != nullptr; entry = entry->next) {
        auto* item = static_cast<WebKitContextMenuItem*>(entry->data);
        if (leaves_the_page(webkit_context_menu_item_get_stock_action(item))) {
            webkit_context_menu_remove(menu, item);
        }
    }
    g_list_free(items);
    items = g_list_copy(webkit_context_menu_get_items(menu));
    // True while the last item kept is a real entry. With separator, Copy, separator, separator,
    // Paste: the first separator goes, Copy sets the flag, the next separator stays and clears it,
    // the third goes, and Paste stays.
    bool after_entry = false;
    for (GList* entry = items; entry != nullptr; entry = entry->next) {
        auto* item = static_cast<WebKitContextMenuItem*>(entry->data);
        bool last = entry->next == nullptr;
        if (is_separator(item) && (!after_entry || last)) {
            webkit_context_menu_remove(menu, item);
        } else {
            after_entry = !is_separator(item);
        }
    }
    g_list_free(items);
    // The pass above can leave one separator at the end: in Copy, separator, separator the first
    // is kept since it is not last, and only the second is removed. This loop trims what remains.
    while (webkit_context_menu_get_n_items(menu) > 0) {
        auto* last = webkit_context_menu_last(menu);
        if (!is_separator(last)) break;
        webkit_context_menu_remove(menu, last);
    }
    // The observer is told after the filtering, so it sees what the user would get. For this
    // signal TRUE suppresses the menu and FALSE lets WebKit show it.
    if (report_context_menu(web_view, menu)) return TRUE;
    return webkit_context_menu_get_n_items(menu) == 0 ? TRUE : FALSE;
}

void on_script_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    auto& view = *static_cast<wxWebView*>(data);
    // The string is newly allocated and ours to free. FromUTF8 copies it, so it can go before the
    // event is handled.
    gchar* text = jsc_value_to_string(webkit_javascript_result_get_js_value(result));
    wxWebViewEvent event(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, view.GetId(), view.GetCurrentURL(),
                         wxString());
    event.SetString(wxString::FromUTF8(text));
    event.SetEventObject(&view);
    g_free(text);
    view.HandleWindowEvent(event);
}

// GLib calls this when the web view is finalized or when another observer is stored under the same
// key.
void delete_context_menu_observer(gpointer data) {
    delete static_cast<ContextMenuObserver*>(data);
}

// The graphics devices in /dev/dri that this user may open; none where there is no such folder.
std::vector<std::string> openable_dri_devices() {
    std::vector<std::string> names;
    // With the error_code overloads a missing or unreadable folder does not throw: failure is set,
    // the loop is skipped and the list stays empty. An error while stepping ends the loop with the
    // names found so far.
    std::error_code failure;
    std::filesystem::directory_iterator entry("/dev/dri", failure);
    for (; !failure && entry != std::filesystem::directory_iterator(); entry.increment(failure)) {
        // Both rights are required, so a device that the user can only read is left out.
        if (access(entry->path().c_str(), R_OK | W_OK) == 0) {
            names.push_back(entry->path().filename().string());
        }
    }
    return names;
}

}  // namespace

bool draws_in_software() {
    // Asked before the toolkit starts and again for the page: /dev/dri is listed once.
    static const bool software = opengl_draws_in_software(openable_dri_devices());
    return software;
}

void choose_painting() {
    const std::string variable(kCpuPaintingVariable);
    // A variable that is already set wins, even when it is empty, because only null is tested.
    if (g_getenv(variable.c_str()) != nullptr) return;
    // Changing the environment while other threads read it is unsafe, so this belongs at the
    // start, before other threads run.
    if (draws_in_software()) g_setenv(variable.c_str(), "1", FALSE);
}

void name_the_program() {
    // GLib keeps its own copy of the name, so the temporary string may end with this statement.
    g_set_prgname(std::string(kApplicationId).c_str());
}

// Only builds the path and creates nothing. Without XDG_DATA_HOME the base is ~/.local/share.
std::filesystem::path user_data_folder() {
    return std::filesystem::path(g_get_user_data_dir()) / std::string(kApplicationId);
}

// Works like user_data_folder, with ~/.cache as the base when XDG_CACHE_HOME is not set.
std::filesystem::path user_cache_folder() {
    return std::filesystem::path(g_get_user_cache_dir()) / std::string(kApplicationId);
}

// Returns as soon as xdg-email has been started. True therefore does not mean that a message
// window opened or that anything was sent.
bool compose_email(const EmailDraft& draft) {
    std::vector<std::string> words{"xdg-email", "--utf8",   "--subject", draft.subject,
                                   "--body",    draft.body, "--attach",  draft.attachment.string()};
    // The recipient is the one word without an option name before it, so a leading dash would make
    // it an option; Bridge rules that out with plain_address. An empty recipient is left out
    // instead of being passed as an empty argument.
    if (!draft.to.empty()) words.push_back(draft.to);
    std::vector<gchar*> argv;
    // argv borrows the buffers inside words, so words must not change until the spawn call has
    // returned.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // The program is looked up in PATH. Without G_SPAWN_DO_NOT_REAP_CHILD GLib collects the
    // finished child itself, so no process handle has to be kept here.
    return g_spawn_async(nullptr, argv.data(), nullptr,
                         GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_STDIN_FROM_DEV_NULL), nullptr,
                         nullptr, nullptr, nullptr) == TRUE;
}

namespace {

// The connection itself is the whole request; no bytes are read. Nothing here keeps a reference to
// it, so it ends after the signal.
gboolean on_show_request(GSocketService*, GSocketConnection*, GObject*, gpointer data) {
    (*static_cast<std::function<void()>*>(data))();
    return FALSE;
}

void delete_show(gpointer data, GClosure*) {
    delete static_cast<std::function<void()>*>(data);
}

}  // namespace

// The file lock decides which copy is first, and the socket only carries the request to show the
// window. A lock file left on disk does not matter, since the lock goes with the process that held
// it. The data folder must already exist: open creates the file but not its parents.
InstanceClaim claim_single_instance(const std::filesystem::path& data_folder,
                                    std::function<void()> show) {
    const std::string lock_path = (data_folder / "instance.lock").string();
    const std::string socket_path = (data_folder / "instance.socket").string();
    // Held, and so never closed, for the life of the process; the system releases it at exit,
    // also after a crash.
    int lock = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // LOCK_NB makes a lock held by another copy fail at once instead of blocking the start.
    // Binding to an existing path fails, so a socket file left by an earlier run is removed first,
    // and only by the holder of the lock.
    if (lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) == 0) {
        ::unlink(socket_path.c_str());
        // This reference is not given back, so the service lives as long as the process.
        GSocketService* service = g_socket_service_new();
        GSocketAddress* address = g_unix_socket_address_new(socket_path.c_str());
        g_socket_listener_add_address(G_SOCKET_LISTENER(service), address, G_SOCKET_TYPE_STREAM,
                                      G_SOCKET_PROTOCOL_DEFAULT, nullptr, nullptr, nullptr);
        g_object_unref(address);
        g_signal_connect_data(service, "incoming", G_CALLBACK(on_show_request),
                              new std::function<void()>(std::move(show)), delete_show,
                              GConnectFlags(0));
        // Connections are accepted from the GLib main loop, so show is called only once that loop
        // runs, not from inside this function.
        g_socket_service_start(service);
        return InstanceClaim::first;
    }
    // Reached when the file could not be opened or the lock was not obtained; only the second case
    // has a descriptor to close.
    if (lock >= 0) ::close(lock);
    GSocketClient* client = g_socket_client_new();
    GSocketAddress* address = g_unix_socket_address_new(socket_path.c_str());
    GSocketConnection* connection =
        g_socket_client_connect(client, G_SOCKET_CONNECTABLE(address), nullptr, nullptr);
    g_object_unref(address);
    g_object_unref(client);
    // This also happens when the other copy holds the lock but is not listening yet.
    if (connection == nullptr) return InstanceClaim::running_copy_unreachable;
    g_object_unref(connection);
    return InstanceClaim::asked_running_copy;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // path_ is empty when path() was never called or failed, and there is nothing to remove. The
    // error code keeps a failed removal from throwing out of the destructor.
    if (path_) std::filesystem::remove_all(*path_, ignored);
}

// Creates the folder on the first call and returns the same path afterwards. A failed attempt
// leaves path_ empty, so the next call tries again.
const std::filesystem::path& TemporaryFolder::path() {
    if (path_) return *path_;
    std::string pattern =
        (std::filesystem::path(g_get_tmp_dir()) / (std::string(kExecutableName) + "-XXXXXX"))
            .string();
    // g_mkdtemp replaces the six X characters in place, so pattern holds the real name afterwards.
    // The new folder is open to its owner only.
    if (g_mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder in " +
                                 std::string(g_get_tmp_dir()));
    }
    path_ = pattern;
    return *path_;
}

std::filesystem::path documents_folder() {
    // GLib returns null when no documents folder is configured; the home folder then takes its
    // place.
    const gchar* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
    return documents != nullptr ? documents : g_get_home_dir();
}

void observe_context_menus(wxWebView& view, ContextMenuObserver observer) {
    // The web view takes ownership of the heap copy. A second call for the same view replaces the
    // earlier observer and frees it.
    g_object_set_data_full(G_OBJECT(view.GetNativeBackend()), kContextMenuObserverKey,
                           new ContextMenuObserver(std::move(observer)),
                           delete_context_menu_observer);
}

void add_message_handler(wxWebView& view, const std::string& name) {
    auto* manager = webkit_web_view_get_user_content_manager(
        static_cast<WebKitWebView*>(view.GetNativeBackend()));
    // Connecting before registering leaves no moment in which a message could arrive unheard. The
    // detail after "::" limits the callback to this name. The raw &view is used for each message,
    // so the view must outlive the connection.
    g_signal_connect(manager, ("script-message-received::" + name).c_str(),
                     G_CALLBACK(on_script_message), &view);
    webkit_user_content_manager_register_script_message_handler(manager, name.c_str());
}

void add_main_frame_script(wxWebView& view, const std::string& script) {
    auto* web_view = static_cast<WebKitWebView*>(view.GetNativeBackend());
    // The script runs before the page's own scripts. The two null lists set no limits on the
    // page's address.
    WebKitUserScript* user_script =
        webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(web_view),
                                           user_script);
    // The manager holds its own reference, so ours can be dropped.
    webkit_user_script_unref(user_script);
}

// Call this once per view and before its page loads: a further call would add handlers next to the
// existing ones.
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
    g_signal_connect(web_view, "context-menu", G_CALLBACK(on_context_menu), nullptr);
    // GdkRGBA takes channels from 0 to 1, so 240 becomes about 0.94.
    const GdkRGBA background{240 / 255.0, 244 / 255.0, 248 / 255.0, 1.0};
    webkit_web_view_set_background_color(web_view, &background);
}

}  // namespace corvane::shell::platform
