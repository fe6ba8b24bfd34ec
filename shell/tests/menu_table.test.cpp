/*
 * Walks the menu table several times and compares what it finds with the complete menu written out
 * here. One pass checks every row, another the roles that are neither commands nor separators,
 * another the grouping into submenus, and the last the shortcuts after conversion to the toolkit's
 * notation. Adding, moving or renaming an entry therefore means changing the expected lists too.
 */
#include "core/menu_table.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace corvane::shell {
namespace {

TEST(MenuTable, EntriesInOrderWithIdentifiersAndAccelerators) {
    struct Row {
        std::string submenu, label, identifier, accelerator;
        // Lets EXPECT_EQ compare whole vectors of rows, field by field.
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> rows;
    for (const MenuEntry& entry : menu_table()) {
        // A separator is recognised by its role and shown as dashes, whatever label it holds.
        std::string label = entry.role == MenuRole::separator ? "---" : std::string(entry.label);
        rows.push_back({std::string(entry.submenu), label, std::string(entry.identifier),
                        std::string(entry.accelerator)});
    }
    const std::vector<Row> expected{
        {"File", "New Quote", "new-quote", "CmdOrCtrl+N"},
        {"File", "New Invoice", "new-invoice", "CmdOrCtrl+Shift+N"},
        {"File", "---", "", ""},
        {"File", "Quit", "", ""},
        {"Go", "Dashboard", "dashboard", "CmdOrCtrl+1"},
        {"Go", "Quotations", "quotations", "CmdOrCtrl+2"},
        {"Go", "Invoices", "invoices", "CmdOrCtrl+3"},
        {"Go", "Delivery Notes", "delivery-notes", "CmdOrCtrl+4"},
        {"Go", "Receipts", "receipts", "CmdOrCtrl+5"},
        {"Go", "Credit Notes", "credit-notes", ""},
        {"Go", "Recurring", "recurring", ""},
        {"Go", "---", "", ""},
        {"Go", "Clients", "clients", "CmdOrCtrl+6"},
        {"Go", "Settings", "settings", "CmdOrCtrl+,"},
        {"View", "Toggle Full Screen", "", "F11"},
        {"Help", "About Corvane", "", ""},
    };
    EXPECT_EQ(rows, expected);
}

TEST(MenuTable, ReadyMadeEntriesHaveTheirRoles) {
    std::vector<MenuRole> roles;
    for (const MenuEntry& entry : menu_table()) {
        if (entry.role != MenuRole::command && entry.role != MenuRole::separator) {
            roles.push_back(entry.role);
        }
    }
    EXPECT_EQ(roles, (std::vector{MenuRole::quit, MenuRole::full_screen, MenuRole::about}));
}

TEST(MenuTable, EachSubmenuAppearsOnceSoTheBarReadsLeftToRight) {
    std::vector<std::string_view> order;
    for (const MenuEntry& entry : menu_table()) {
        // A name is added whenever it differs from the one before. If a File entry stood after the
        // Go entries, the list would read File, Go, File and the comparison would fail.
        if (order.empty() || order.back() != entry.submenu) order.push_back(entry.submenu);
    }
    EXPECT_EQ(order, (std::vector<std::string_view>{"File", "Go", "View", "Help"}));
}

TEST(MenuTable, AcceleratorsInTheToolkitsNotationAreDistinct) {
    EXPECT_EQ(toolkit_accelerator("CmdOrCtrl+Shift+N"), "Ctrl+Shift+N");
    EXPECT_EQ(toolkit_accelerator("CmdOrCtrl+,"), "Ctrl+,");
    EXPECT_EQ(toolkit_accelerator(""), "");
    std::set<std::string> seen;
    for (const MenuEntry& entry : menu_table()) {
        // Several entries have no shortcut, and they must not count as duplicates of each other.
        if (entry.accelerator.empty()) continue;
        // insert() reports false for a value already present. Comparing after conversion also
        // catches two spellings that end up as the same shortcut.
        EXPECT_TRUE(seen.insert(toolkit_accelerator(entry.accelerator)).second)
            << entry.accelerator;
    }
}

TEST(MenuTable, AboutBoxNamesTheProductAndVersion) {
    EXPECT_EQ(kAboutTitle, "About Corvane");
    // CORVANE_VERSION has to be a string literal, because it is joined to the text before it at
    // compile time.
    EXPECT_EQ(about_text(), "Name: Corvane\nVersion: " CORVANE_VERSION);
}

}  // namespace
}  // namespace corvane::shell
