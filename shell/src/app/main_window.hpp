#pragma once

#include <wx/frame.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/bridge.hpp"
#include "core/startup_script.hpp"

class wxWebView;
class wxWebViewEvent;

namespace corvane::shell {

// The window `main`: the web view showing the stored page, the menu bar, and the bridge
// between them.
class MainWindow : public wxFrame {
  public:
    MainWindow(DesktopServices& desktop, const std::optional<BackendAnnouncement>& backend);

    wxWebView& web_view() { return *web_view_; }
    // Chooses a menu entry as the user would: a command's identifier, or the label of one of
    // the ready-made entries. False when there is no such entry.
    bool choose_menu_entry(std::string_view identifier_or_label);

  private:
    void install_menu();
    void keep_page_area_at_least(wxSize page);
    void on_menu_command(std::string_view identifier);
    void on_script_message(wxWebViewEvent& event);
    void on_new_window(wxWebViewEvent& event);
    void open_link(const std::string& url);
    void deliver(const std::string& message);
    std::string page_origin() const;

    DesktopServices& desktop_;
    Bridge bridge_;
    const std::string channel_key_;
    wxWebView* web_view_ = nullptr;
};

}  // namespace corvane::shell
