/*
 * Declares the wxWidgets implementation of DesktopServices, which borrows a parent window for its
 * dialogs and owns the temporary folder it hands out.
 */
#pragma once

#include <filesystem>
#include <optional>

#include "app/platform.hpp"
#include "core/bridge.hpp"

class wxWindow;

namespace corvane::shell {

// The native dialogs, message boxes and opener of the system, through wxWidgets.
class WxDesktop : public DesktopServices {
  public:
    void set_parent(wxWindow* parent) { parent_ = parent; }

    std::optional<std::filesystem::path> choose_save_path(const SaveDialogRequest&) override;
    std::optional<std::filesystem::path> choose_open_path(const OpenDialogRequest&) override;
    void open_path(const std::filesystem::path& path) override;
    void open_url(const std::string& url) override;
    bool compose_email(const EmailDraft& draft) override;
    std::filesystem::path temporary_folder() override;
    void show_message(const std::string& title, const std::string& text) override;
    bool confirm(const std::string& text) override;

  private:
    // Not owned, so it must stay valid while dialogs use it. Until set_parent is called, dialogs
    // open without a parent.
    wxWindow* parent_ = nullptr;
    // Its destructor removes the folder and its contents together with this object.
    platform::TemporaryFolder temporary_folder_;
};

}  // namespace corvane::shell
