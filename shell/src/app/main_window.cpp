/*
 * Joins the web view that shows the stored page to the menu bar and the desktop services. Requests
 * on the shell's scheme are answered from the stored files. Messages from the page pass through
 * on_script_message to the bridge; answers and menu commands go back as script through deliver.
 * The constructor puts the handlers and the startup script in place before it loads index.html,
 * since the page relies on them from its start. Links go to the system and open no second window.
 */
#include "app/main_window.hpp"

#include <wx/bmpbndl.h>
#include <wx/filesys.h>
#include <wx/iconbndl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/sizer.h>
#include <wx/webview.h>

#include <corvane/content_types.hpp>
#include <memory>

#include "app/platform.hpp"
#include "core/app_identity.hpp"
#include "core/menu_table.hpp"
#include "core/stored_files.hpp"

namespace corvane::shell {

namespace {

// A command's id is this base plus its index in the menu table, above the toolkit's stock ids:
// index 3 gives wxID_HIGHEST + 4. install_menu and choose_menu_entry both work it out, so they
// must agree.
constexpr int kFirstCommandId = wxID_HIGHEST + 1;
const int kFullScreenId = wxNewId();

wxString wx_text(std::string_view text) {
    return wxString::FromUTF8(text.data(), text.size());
}

// A base class and not a member, because bases are built first and in order: the string must exist
// before the memory stream is given a pointer into it.
struct Bytes {
    std::string bytes;
};

// A stream over bytes that it owns: the web view reads it after GetFile has returned.
class OwnedBytesStream : private Bytes, public wxMemoryInputStream {
  public:
    explicit OwnedBytesStream(std::string data)
        : Bytes{std::move(data)}, wxMemoryInputStream(bytes.data(), bytes.size()) {}
};

// Answers the web view's requests on the shell's scheme from the stored files.
class StoredFilesHandler : public wxWebViewHandler {
  public:
    StoredFilesHandler() : wxWebViewHandler(wx_text(kScheme)) {}

    wxFSFile* GetFile(const wxString& uri) override {
        const std::string url = uri.utf8_string();
        const StoredFile* file = find_stored_file(stored_web_files(), request_path(url));
        if (file == nullptr) return nullptr;
        std::string bytes;
        // An exception must not escape into the web view's request callback. A file that cannot be
        // unpacked is logged and answered like a missing one.
        try {
            bytes = decompress(*file);
        } catch (const std::exception& failure) {
            wxLogError("%s", failure.what());
            return nullptr;
        }
        // The wxFSFile takes over the stream and deletes it, and with it the bytes.
        auto* stream = new OwnedBytesStream(std::move(bytes));
        return new wxFSFile(stream, uri, wx_text(content_type_for(file->path)), wxString(),
                            wxDateTime::Now());
    }
};

// The page's own icon, drawn at the sizes that task bars and switchers ask for.
wxIconBundle program_icons() {
    wxIconBundle icons;
    const StoredFile* file = find_stored_file(stored_web_files(), "/favicon.svg");
    if (file == nullptr) return icons;
    // The 64 by 64 is only the default size. The bundle keeps the drawing, so each size below is
    // rendered from it and not scaled from one bitmap.
    wxBitmapBundle drawing = wxBitmapBundle::FromSVG(decompress(*file).c_str(), wxSize(64, 64));
    for (int size : {16, 32, 48, 64, 128, 256}) {
        wxIcon icon;
        icon.CopyFromBitmap(drawing.GetBitmap(wxSize(size, size)));
        icons.AddIcon(icon);
    }
    return icons;
}

}  // namespace

MainWindow::MainWindow(DesktopServices& desktop, const std::optional<BackendAnnouncement>& backend)
    : wxFrame(nullptr, wxID_ANY, wx_text(kProductName)),
      desktop_(desktop),
      bridge_(desktop),
      channel_key_(make_channel_key()) {
    SetName(wx_text(kMainWindowLabel));
    SetIcons(program_icons());
    SetBackgroundColour(wxColour(240, 244, 248));
    install_menu();

    web_view_ = wxWebView::New(wxWebViewBackendWebKit);
    // Starts on an empty page, so that nothing stored loads before the handlers and scripts below
    // are added.
    web_view_->Create(this, wxID_ANY, "about:blank");
    web_view_->EnableAccessToDevTools(false);
    web_view_->RegisterHandler(wxSharedPtr<wxWebViewHandler>(new StoredFilesHandler));
    platform::add_message_handler(*web_view_, std::string(kMessageHandlerName));
    // The script is given the same channel key that on_script_message later checks messages with.
    platform::add_main_frame_script(
        *web_view_,
        startup_script(backend, channel_key_,
                       platform::draws_in_software() ? PageDrawing::processor : PageDrawing::card));
    platform::prepare_web_view(*web_view_,
                               {.prompts =
                                    [this](platform::ScriptPrompt kind, const std::string& text) {
                                        if (kind == platform::ScriptPrompt::confirm)
                                            return desktop_.confirm(text);
                                        // An alert has no answer to pass on, so the result is
                                        // simply true.
                                        desktop_.show_message(std::string(kProductName), text);
                                        return true;
                                    },
                                .new_window = [this](const std::string& url) { open_link(url); }});
    web_view_->Bind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, &MainWindow::on_script_message, this);
    // A request for a new window can arrive as this event or through the hook above; both end in
    // open_link.
    web_view_->Bind(wxEVT_WEBVIEW_NEWWINDOW, &MainWindow::on_new_window, this);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(web_view_, 1, wxEXPAND);
    SetSizer(sizer);
    SetClientSize(FromDIP(wxSize(1440, 900)));
    keep_page_area_at_least(FromDIP(wxSize(1100, 720)));
    Centre();

    web_view_->LoadURL(wx_text(std::string(kOrigin) + "/index.html"));
}

void MainWindow::keep_page_area_at_least(wxSize page) {
    // The window's minimum is the page's plus everything around it: the menu bar and, under a
    // window manager, its frame. The frame is only known once the window is shown, so the
    // minimum is measured again whenever the window's size changes. A window held at a minimum
    // measured before its frame was known leaves the page short by the frame; it is grown back.
    auto apply = [this, page] {
        // Lays the sizer out first, so that the measured page area belongs to the window's present
        // size.
        Layout();
        const wxSize area = web_view_->GetSize();
        // A window of 1440 by 940 with a page area of 1440 by 900 has 0 by 40 around the page. A
        // page minimum of 1100 by 720 then makes a window minimum of 1100 by 760.
        const wxSize wanted = GetSize() - area + page;
        // Set only when it differs, so that a run of size events does not repeat the same request.
        if (GetMinSize() != wanted) SetMinSize(wanted);
        if (IsShown() && !IsFullScreen() && (area.x < page.x || area.y < page.y)) {
            wxSize grown = GetSize();
            // IncTo raises each side on its own and shrinks neither.
            grown.IncTo(wanted);
            SetSize(grown);
        }
    };
    apply();
    Bind(wxEVT_SIZE, [apply](wxSizeEvent& event) {
        apply();
        // Skipped so that the frame's own size handling still runs.
        event.Skip();
    });
}

void MainWindow::install_menu() {
    auto* bar = new wxMenuBar;
    wxMenu* submenu = nullptr;
    std::string_view submenu_title;
    auto entries = menu_table();
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const MenuEntry& entry = entries[index];
        // A submenu starts wherever the title changes, so its entries must stand together in the
        // table; a title that came back later would get a second menu.
        if (submenu == nullptr || entry.submenu != submenu_title) {
            submenu = new wxMenu;
            submenu_title = entry.submenu;
            // Alt and the first letter opens the submenu.
            bar->Append(submenu, "&" + wx_text(entry.submenu));
        }
        wxString label = wx_text(entry.label);
        if (!entry.accelerator.empty()) {
            // wxWidgets reads the part of a label after the tab as its accelerator.
            label += "\t" + wx_text(toolkit_accelerator(entry.accelerator));
        }
        switch (entry.role) {
            case MenuRole::separator:
                submenu->AppendSeparator();
                break;
            case MenuRole::quit:
                submenu->Append(wxID_EXIT, label);
                break;
            case MenuRole::full_screen:
                submenu->Append(kFullScreenId, label);
                break;
            case MenuRole::about:
                submenu->Append(wxID_ABOUT, label);
                break;
            case MenuRole::command: {
                int id = kFirstCommandId + static_cast<int>(index);
                submenu->Append(id, label);
                Bind(
                    wxEVT_MENU,
                    [this, entry](wxCommandEvent&) { on_menu_command(entry.identifier); }, id);
                break;
            }
        }
    }
    SetMenuBar(bar);
    // Close(true) tells close handlers that they cannot veto it.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Close(true); }, wxID_EXIT);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ShowFullScreen(!IsFullScreen()); }, kFullScreenId);
    // Full screen hides the menu bar and, with it, its accelerators: F11 and Esc are watched
    // before any other handler sees the key, so that full screen can always be left.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        bool plain = !event.HasAnyModifiers();
        if (plain && event.GetKeyCode() == WXK_F11) {
            ShowFullScreen(!IsFullScreen());
        } else if (plain && event.GetKeyCode() == WXK_ESCAPE && IsFullScreen()) {
            ShowFullScreen(false);
        } else {
            // Other keys travel on to the page, including Esc outside full screen and F11 with a
            // modifier.
            event.Skip();
        }
    });
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) { desktop_.show_message(std::string(kAboutTitle), about_text()); },
        wxID_ABOUT);
}

// Finds the first matching entry and sends its menu event through the handlers that install_menu
// bound. They run before this returns; true says that an entry was found, not that its action
// succeeded.
bool MainWindow::choose_menu_entry(std::string_view identifier_or_label) {
    auto entries = menu_table();
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const MenuEntry& entry = entries[index];
        bool named = entry.role == MenuRole::command ? entry.identifier == identifier_or_label
                                                     : entry.label == identifier_or_label;
        // A separator may match by its label but has no action to run.
        if (!named || entry.role == MenuRole::separator) continue;
        int id = entry.role == MenuRole::quit          ? wxID_EXIT
                 : entry.role == MenuRole::about       ? wxID_ABOUT
                 : entry.role == MenuRole::full_screen ? kFullScreenId
                                                       : kFirstCommandId + static_cast<int>(index);
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(this);
        ProcessWindowEvent(event);
        return true;
    }
    return false;
}

void MainWindow::on_menu_command(std::string_view identifier) {
    for (const std::string& message :
         bridge_.event_messages(kMenuCommandEvent, std::string(identifier))) {
        deliver(message);
    }
}

void MainWindow::on_script_message(wxWebViewEvent& event) {
    const std::string received = event.GetString().utf8_string();
    // Without a result from page_message the text never reaches the bridge, and the event is left
    // to other handlers.
    auto sent = page_message(received, channel_key_);
    if (!sent) {
        event.Skip();
        return;
    }
    // The origin is read now and not in the deferred call, so the message is judged by the page
    // shown when it arrived, even if the view moves on. The message is copied for the same delay:
    // `received` ends with this function.
    Caller caller{std::string(kMainWindowLabel), page_origin()};
    std::string message(*sent);
    // Dialogs run their own event loop: answer outside the web view's signal.
    CallAfter([this, caller, message] {
        // Not every message has an answer; without one nothing is sent back.
        if (auto answer = bridge_.handle(message, caller)) deliver(*answer);
    });
}

void MainWindow::on_new_window(wxWebViewEvent& event) {
    open_link(event.GetURL().utf8_string());
}

void MainWindow::open_link(const std::string& url) {
    // The share menu's WhatsApp and e-mail links: the system opens them, never a second window.
    if (!is_link(url)) return;
    // A failed opener costs the user only this link: it is logged as a warning and the window goes
    // on.
    try {
        desktop_.open_url(url);
    } catch (const std::exception& failure) {
        wxLogWarning("%s", failure.what());
    }
}

void MainWindow::deliver(const std::string& message) {
    // Does not wait for the page, and the script's result is not looked at.
    web_view_->RunScriptAsync(wx_text(delivery_script(message)));
}

std::string MainWindow::page_origin() const {
    std::string url = web_view_->GetCurrentURL().utf8_string();
    auto scheme_end = url.find("://");
    if (scheme_end == std::string::npos) return url.substr(0, url.find(':') + 1);
    auto host_end = url.find_first_of("/?#", scheme_end + 3);
    return url.substr(0, host_end);
}

}  // namespace corvane::shell
