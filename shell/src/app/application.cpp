/*
 * Starts the program and carries it to its first window. run_shell prepares the folders and claims
 * the single running copy before the toolkit starts; OnInit then starts the local backend, if the
 * build uses one, and opens the window. A failure on the way is kept in startup_failure, because a
 * message box can only be shown once the toolkit runs. The first copy stays reachable through
 * show_main_window, which later starts call.
 */
#include "app/application.hpp"

#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>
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

ShellConfiguration configuration;
// What stopped the program before its window could open, told to the user by OnInit.
std::optional<std::string> startup_failure;

// A folder only its owner may enter: what the program and its web view keep here includes
// the session's refresh token. An existing folder from an older version is closed too.
void make_private_folder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    // create_directories leaves the mode of an existing folder alone, so the permissions are set
    // in a second step. Replacing them drops whatever group and others had.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
}

void configure() {
    // Set first, because failure_text names this folder when a later step throws.
    configuration.data_folder = platform::user_data_folder();
    configuration.runs_local_backend = kHostedBackendAnonKey.empty();
    if (find_stored_file(stored_web_files(), "/index.html") == nullptr) {
        throw std::runtime_error("the stored web files have no index.html");
    }
    make_private_folder(configuration.data_folder);
    make_private_folder(platform::user_cache_folder());
}

std::string failure_text(const std::string& what) {
    return "Corvane Enterprise could not start: " + what + "\n\nIts data folder is " +
           configuration.data_folder.string() + ".";
}

wxString wx_text(std::string_view text) {
    return wxString::FromUTF8(text.data(), text.size());
}

}  // namespace

int run_shell(int argc, char** argv) {
    platform::name_the_program();
    platform::choose_painting();
    try {
        configure();
    } catch (const std::exception& failure) {
        startup_failure = failure_text(failure.what());
    }
    // The claim needs the data folder, so it is skipped when configure failed. The toolkit is
    // started all the same, to show the message.
    if (!startup_failure) {
        // The application object does not exist yet. The callback therefore looks it up each time
        // it runs and does nothing if it finds none.
        auto claim = platform::claim_single_instance(configuration.data_folder, [] {
            if (auto* app = dynamic_cast<CorvaneApp*>(wxTheApp)) app->show_main_window();
        });
        // The running copy has been asked to show its window, so this one ends without starting
        // the toolkit.
        if (claim == platform::InstanceClaim::asked_running_copy) return 0;
        if (claim == platform::InstanceClaim::running_copy_unreachable) {
            startup_failure = failure_text("another copy is running and does not answer");
        }
    }
    // The program takes no command-line options: the toolkit sees only the program's name.
    int toolkit_argc = argc > 0 ? 1 : 0;
    return wxEntry(toolkit_argc, argv);
}

// Both are defaulted here and not in the header, where the types behind the unique_ptr members are
// only declared and could not be deleted.
CorvaneApp::CorvaneApp() = default;
CorvaneApp::~CorvaneApp() = default;

std::unique_ptr<DesktopServices> CorvaneApp::make_desktop_services() {
    return std::make_unique<WxDesktop>();
}

void CorvaneApp::show_main_window() {
    auto* window = dynamic_cast<wxTopLevelWindow*>(GetTopWindow());
    // Without a top window the request is dropped.
    if (window == nullptr) return;
    // A minimised window has to be restored before it can be raised. Window managers may refuse to
    // raise it, and the request for attention then still points the user to it.
    window->Iconize(false);
    window->Show();
    window->Raise();
    window->RequestUserAttention();
}

void CorvaneApp::report_startup_failure(const std::string& text) {
    wxMessageBox(wx_text(text), wx_text(kProductName), wxOK | wxICON_ERROR);
}

bool CorvaneApp::OnInit() {
    // SetActiveTarget hands back the previous target, which the caller then owns. From here on log
    // messages go to standard error and open no dialogs.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    SetAppName(wx_text(kExecutableName));
    SetAppDisplayName(wx_text(kProductName));
    if (!wxWebView::IsBackendAvailable(wxWebViewBackendWebKit)) {
        startup_failure =
            "The web view runtime (WebKitGTK) could not be found. Corvane Enterprise needs it: "
            "please install it. An installation for another user account does not serve this "
            "one.";
    }
    std::optional<BackendAnnouncement> announcement;
    if (!startup_failure && configuration.runs_local_backend) {
        try {
            LocalBackendOptions options;
            options.host = "127.0.0.1";
            // Port 0 lets the system pick a free port, so the address is read only after start.
            options.port = 0;
            options.data_dir = configuration.data_folder / "backend";
            // One window makes a handful of requests at a time.
            options.workers = 4;
            options.allowed_origins = {std::string(kOrigin)};
            backend_ = std::make_unique<LocalBackend>(options);
            backend_->start();
            announcement = BackendAnnouncement{backend_->url(), backend_->anon_key()};
        } catch (const std::exception& failure) {
            // A backend that failed to start is given up before the failure is reported.
            backend_.reset();
            startup_failure = failure_text(failure.what());
        }
    }
    if (startup_failure) {
        // Also for a start from a terminal or a service log, where no one sees a box.
        std::cerr << *startup_failure << "\n";
        report_startup_failure(*startup_failure);
        // Returning false ends wxEntry without a main loop, and OnExit is not called.
        return false;
    }
    // Made before the window, which keeps a reference to these services.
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
