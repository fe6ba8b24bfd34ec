#pragma once

#include <span>
#include <string>
#include <string_view>

namespace corvane::shell {

enum class MenuRole {
    command,  // tells the page its identifier and does nothing else
    separator,
    quit,
    full_screen,
    about,
};

struct MenuEntry {
    std::string_view submenu;
    MenuRole role;
    std::string_view label;
    std::string_view identifier;   // commands only
    std::string_view accelerator;  // as written, "CmdOrCtrl+Shift+N"; empty for none
};

// The menu bar: submenus left to right in order of first appearance, entries top to bottom.
std::span<const MenuEntry> menu_table();

// The accelerator in the toolkit's notation ("Ctrl+Shift+N"), where Ctrl stands for Command on
// macOS.
std::string toolkit_accelerator(std::string_view accelerator);

// The event sent to the page for each chosen command.
inline constexpr std::string_view kMenuCommandEvent = "desktop-menu-command";

inline constexpr std::string_view kAboutTitle = "About Corvane";
// The about box's text: the name and the version, each after its label on its own line.
std::string about_text();

}  // namespace corvane::shell
