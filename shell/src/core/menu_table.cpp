/*
 * Holds the menu bar as one constant table and turns accelerators into the toolkit's notation.
 * Each row names its own submenu, so the order of the rows decides the layout. toolkit_accelerator
 * works on one accelerator at a time and leaves the table as written.
 */
#include "core/menu_table.hpp"

#include <array>

#include "core/app_identity.hpp"

namespace corvane::shell {

namespace {

// The size is part of the type: a seventeenth row does not compile, and a row removed without
// lowering the 16 leaves an empty command entry at the end.
constexpr std::array<MenuEntry, 16> kMenu{{
    {"File", MenuRole::command, "New Quote", "new-quote", "CmdOrCtrl+N"},
    {"File", MenuRole::command, "New Invoice", "new-invoice", "CmdOrCtrl+Shift+N"},
    {"File", MenuRole::separator, "", "", ""},
    {"File", MenuRole::quit, "Quit", "", ""},
    {"Go", MenuRole::command, "Dashboard", "dashboard", "CmdOrCtrl+1"},
    {"Go", MenuRole::command, "Quotations", "quotations", "CmdOrCtrl+2"},
    {"Go", MenuRole::command, "Invoices", "invoices", "CmdOrCtrl+3"},
    {"Go", MenuRole::command, "Delivery Notes", "delivery-notes", "CmdOrCtrl+4"},
    {"Go", MenuRole::command, "Receipts", "receipts", "CmdOrCtrl+5"},
    {"Go", MenuRole::command, "Credit Notes", "credit-notes", ""},
    {"Go", MenuRole::command, "Recurring", "recurring", ""},
    {"Go", MenuRole::separator, "", "", ""},
    {"Go", MenuRole::command, "Clients", "clients", "CmdOrCtrl+6"},
    {"Go", MenuRole::command, "Settings", "settings", "CmdOrCtrl+,"},
    {"View", MenuRole::full_screen, "Toggle Full Screen", "", "F11"},
    {"Help", MenuRole::about, "About Corvane", "", ""},
}};

}  // namespace

std::span<const MenuEntry> menu_table() {
    return kMenu;
}

std::string toolkit_accelerator(std::string_view accelerator) {
    constexpr std::string_view kPrefix = "CmdOrCtrl+";
    // "CmdOrCtrl+," becomes "Ctrl+,", while "F11" and the empty string have no prefix and pass
    // unchanged.
    if (accelerator.starts_with(kPrefix)) {
        return "Ctrl+" + std::string(accelerator.substr(kPrefix.size()));
    }
    return std::string(accelerator);
}

std::string about_text() {
    return "Name: Corvane\nVersion: " + std::string(kVersion);
}

}  // namespace corvane::shell
