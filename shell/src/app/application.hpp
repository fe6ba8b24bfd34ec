#pragma once

#include <wx/app.h>

#include <filesystem>
#include <memory>
#include <string>

namespace corvane {
class LocalBackend;
}

namespace corvane::shell {

class DesktopServices;
class MainWindow;

// What the program needs before its application object exists.
struct ShellConfiguration {
    std::filesystem::path data_folder;  // per user, named by the application identifier
    bool runs_local_backend = true;     // false when the build names a hosted backend
};

// Builds the configuration and runs the application; the process's exit code.
int run_shell(int argc, char** argv);

class CorvaneApp : public wxApp {
  public:
    CorvaneApp();
    ~CorvaneApp() override;
    bool OnInit() override;
    int OnExit() override;
    // Brings the window to the front: another start of the program asked for it.
    virtual void show_main_window();

  protected:
    // The native dialogs and opener; the test build answers them from a script.
    virtual std::unique_ptr<DesktopServices> make_desktop_services();
    // Called once the main window exists, before it is shown.
    virtual void main_window_created(MainWindow&) {}
    // Tells the user why the program cannot start (a native message box); it then exits.
    virtual void report_startup_failure(const std::string& text);

  private:
    std::unique_ptr<LocalBackend> backend_;
    std::unique_ptr<DesktopServices> desktop_;
};

}  // namespace corvane::shell
