/*
 * Registers the application class with wxWidgets and leaves starting to run_shell.
 */
#include "app/application.hpp"

wxIMPLEMENT_APP_NO_MAIN(corvane::shell::CorvaneApp);

int main(int argc, char** argv) {
    return corvane::shell::run_shell(argc, argv);
}
