#include "app/application.hpp"

#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/webview.h>

#include <corvane/local_backend.hpp>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "app/main_window.hpp"
#include "app/platform.hpp"
#include "app/wx_desktop.hpp"
#include "core/app_identity.hpp"
#include "core/stored_files.hpp"

namespace corvane::shell {

namespace {

constexpr std::string_view kHostedBackendAnonKey = CORVANE_BACKEND_ANON_KEY;

std::optional<ShellConfiguration> configuration;

ShellConfiguration build_configuration() {
    if (find_stored_file(stored_web_files(), "/index.html") == nullptr) {
        throw std::runtime_error("the stored web files have no index.html");
    }
    ShellConfiguration built;
    built.data_folder = platform::user_data_folder();
    built.runs_local_backend = kHostedBackendAnonKey.empty();
    std::filesystem::create_directories(built.data_folder);
    return built;
}

wxString wx_text(std::string_view text) {
    return wxString::FromUTF8(text.data(), text.size());
}

}  // namespace

int run_shell(int argc, char** argv) {
    try {
        configuration = build_configuration();
    } catch (const std::exception& failure) {
        std::cerr << "corvane: the generated configuration failed during creation: "
                  << failure.what() << "\n";
        return 101;
    }
    platform::name_the_program();
    // The program takes no command-line options: the toolkit sees only the program's name.
    int toolkit_argc = argc > 0 ? 1 : 0;
    return wxEntry(toolkit_argc, argv);
}

CorvaneApp::CorvaneApp() = default;
CorvaneApp::~CorvaneApp() = default;

std::unique_ptr<DesktopServices> CorvaneApp::make_desktop_services() {
    return std::make_unique<WxDesktop>();
}

bool CorvaneApp::OnInit() {
    delete wxLog::SetActiveTarget(new wxLogStderr);
    SetAppName(wx_text(kExecutableName));
    SetAppDisplayName(wx_text(kProductName));
    if (!wxWebView::IsBackendAvailable(wxWebViewBackendWebKit)) {
        wxMessageBox(
            "The web view runtime (WebKitGTK) could not be found. Corvane Enterprise needs it: "
            "please install it. An installation for another user account does not serve this "
            "one.",
            "Error", wxOK | wxICON_ERROR);
        return false;
    }
    std::optional<BackendAnnouncement> announcement;
    if (configuration->runs_local_backend) {
        try {
            LocalBackendOptions options;
            options.host = "127.0.0.1";
            options.port = 0;
            options.data_dir = configuration->data_folder / "backend";
            backend_ = std::make_unique<LocalBackend>(options);
            backend_->start();
            announcement = BackendAnnouncement{backend_->url(), backend_->anon_key()};
        } catch (const std::exception& failure) {
            std::cerr << "error while running Corvane: " << failure.what() << "\n";
            return false;
        }
    }
    desktop_ = make_desktop_services();
    auto* window = new MainWindow(*desktop_, announcement);
    main_window_created(*window);
    window->Show();
    window->web_view().SetFocus();
    return true;
}

int CorvaneApp::OnExit() {
    if (backend_) backend_->stop();
    return wxApp::OnExit();
}

}  // namespace corvane::shell
