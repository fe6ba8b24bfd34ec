/*
 * Checks the rules that decide whether a call may run, without a bridge or real files. Each test
 * asks for a refusal with a caller, a service, an operation, an optional path or URL and the scope
 * state; nullopt means allowed, and otherwise the text is the reason. The state carries what the
 * rules depend on: the paths that dialogs returned and the print folder. Tests fill it before
 * asking, since an empty state allows no file at all.
 */
#include "core/permissions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace corvane::shell {
namespace {

const Caller kPage{"main", "corvane://app"};

TEST(PermissionSet, GrantsExactlyTheOperationsThePageUses) {
    // Collected into a set, so the order of the grants does not matter, while one operation too
    // many fails the test just as a missing one does.
    std::set<std::string> granted;
    for (const Grant& grant : permission_set()) {
        granted.insert(std::string(grant.service) + "." + std::string(grant.operation));
    }
    const std::set<std::string> expected{
        "dialog.save",     "dialog.open",         "fs.writeFile", "fs.writeTextFile",
        "fs.readTextFile", "path.tempDir",        "path.join",    "opener.openPath",
        "opener.openUrl",  "opener.composeEmail", "event.listen", "event.unlisten",
    };
    EXPECT_EQ(granted, expected);
}

TEST(PermissionSet, RefusesOperationsOutsideTheSet) {
    ScopeState state;
    for (auto [service, operation] :
         {std::pair{"fs", "remove"}, std::pair{"fs", "rename"}, std::pair{"window", "setTitle"},
          std::pair{"shell", "execute"}, std::pair{"", ""}}) {
        // The reason is built from the names as received, so the pair of empty names gives ". not
        // allowed".
        auto refused = refusal(kPage, service, operation, std::nullopt, state);
        ASSERT_TRUE(refused.has_value()) << service << "." << operation;
        EXPECT_EQ(*refused, std::string(service) + "." + operation + " not allowed");
    }
}

TEST(PermissionSet, GrantsOnlyTheMainWindowOnTheShellsOwnOrigin) {
    ScopeState state;
    // The first caller has the wrong window; the others have the right window but a wrong origin,
    // including another host under the shell's own scheme and an empty origin.
    const Caller others[] = {
        {"second", "corvane://app"},
        {"main", "https://example.com"},
        {"main", "corvane://other"},
        {"main", ""},
    };
    for (const Caller& caller : others) {
        EXPECT_EQ(refusal(caller, "path", "tempDir", std::nullopt, state),
                  "path.tempDir not allowed")
            << caller.window_label << " " << caller.origin;
    }
    // The same call from the right caller passes, so the refusals above come from the caller and
    // not from the operation.
    EXPECT_EQ(refusal(kPage, "path", "tempDir", std::nullopt, state), std::nullopt);
}

TEST(PermissionSet, FilesMayBeWrittenAndReadOnlyWhereADialogPointed) {
    ScopeState state;
    state.remember_chosen("/home/owner/Documents/Invoice-7.pdf");
    state.remember_chosen("/media/usb/backup.json");
    struct Case {
        const char* operation;
        const char* path;
        bool allowed;
    };
    // A choice covers that one file, not its folder, so Invoice-8.pdf beside the chosen
    // Invoice-7.pdf is refused. The path through "Documents/.." is allowed because it comes down
    // to the chosen file, but a bare file name does not match.
    const Case cases[] = {
        {"writeFile", "/home/owner/Documents/Invoice-7.pdf", true},
        {"writeTextFile", "/media/usb/backup.json", true},
        {"readTextFile", "/media/usb/backup.json", true},
        {"readTextFile", "/home/owner/Documents/../Documents/Invoice-7.pdf", true},
        {"writeFile", "/home/owner/.bashrc", false},
        {"writeTextFile", "/home/owner/Documents/Invoice-8.pdf", false},
        {"readTextFile", "/etc/passwd", false},
        {"readTextFile", "Invoice-7.pdf", false},
        {"writeFile", "", false},
    };
    for (const auto& [operation, path, allowed] : cases) {
        auto refused = refusal(kPage, "fs", operation, std::string(path), state);
        if (allowed) {
            EXPECT_EQ(refused, std::nullopt) << operation << " " << path;
        } else {
            EXPECT_EQ(refused, "forbidden path: " + std::string(path)) << operation << " " << path;
        }
    }
}

TEST(PermissionSet, PrintFilesAreWrittenAndOpenedOnlyInTheShellsTemporaryFolder) {
    ScopeState state;
    // Until the print folder is set, no path counts as lying inside it.
    EXPECT_EQ(refusal(kPage, "opener", "openPath", "/tmp/corvane-x/Corvane-print.pdf", state),
              "forbidden path: /tmp/corvane-x/Corvane-print.pdf");
    state.print_folder = "/tmp/corvane-x";
    struct Case {
        const char* operation;
        const char* path;
        bool allowed;
    };
    // A print file must lie directly in the folder and end in .pdf, in either letter case.
    // Subfolders, a step up through "..", other folders and other file types are refused, and
    // writing follows the same rule as opening.
    const Case cases[] = {
        {"writeFile", "/tmp/corvane-x/Corvane-print.pdf", true},
        {"openPath", "/tmp/corvane-x/Invoice-INV_0001_2.pdf", true},
        {"openPath", "/tmp/corvane-x/Report.PDF", true},
        {"openPath", "/tmp/corvane-x/run.desktop", false},
        {"openPath", "/tmp/corvane-x/sub/x.pdf", false},
        {"openPath", "/tmp/corvane-x/../x.pdf", false},
        {"openPath", "/tmp/other/x.pdf", false},
        {"openPath", "/usr/bin/xterm", false},
        {"writeFile", "/tmp/corvane-x/notes.txt", false},
    };
    for (const auto& [operation, path, allowed] : cases) {
        // The string_view makes this a comparison of text; two char pointers would be compared by
        // address.
        const char* service = std::string_view(operation) == "openPath" ? "opener" : "fs";
        auto refused = refusal(kPage, service, operation, std::string(path), state);
        EXPECT_EQ(refused.has_value(), !allowed) << operation << " " << path;
    }
    // A chosen path may be written but is not a print file that may be opened.
    state.remember_chosen("/home/owner/run.pdf");
    EXPECT_TRUE(refusal(kPage, "opener", "openPath", "/home/owner/run.pdf", state).has_value());
    // Text is written only where a dialog pointed, never into the temporary folder.
    EXPECT_EQ(refusal(kPage, "fs", "writeTextFile", "/tmp/corvane-x/Corvane-print.pdf", state),
              "forbidden path: /tmp/corvane-x/Corvane-print.pdf");
}

TEST(PermissionSet, UrlsOnlyWithTheFourLinkSchemes) {
    ScopeState state;
    struct Case {
        const char* url;
        bool allowed;
    };
    // The scheme is matched without regard to case and needs something after it, so "https:" alone
    // is no link. The shell's own scheme is refused as well.
    const Case cases[] = {
        {"https://wa.me/263771234567?text=Invoice", true},
        {"http://example.co.zw", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"mailto:accounts@example.co.zw?subject=Invoice", true},
        {"tel:+263771234567", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"corvane://app/index.html", false},
        {"https:", false},
        {"example.com", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases) {
        // Both functions are asked about each URL, so the permission check cannot drift away from
        // the link rule.
        EXPECT_EQ(is_link(url), allowed) << url;
        EXPECT_EQ(refusal(kPage, "opener", "openUrl", std::string(url), state).has_value(),
                  !allowed)
            << url;
    }
}

TEST(PermissionSet, PlainFileNamesForTheTemporaryFolder) {
    // A leading dot is accepted here, as is a name without an extension; whether the file is a PDF
    // is a separate question.
    for (const char* name : {"Corvane-print.pdf", "Invoice-INV_0001_2.pdf", "a", ".hidden.pdf"}) {
        EXPECT_TRUE(is_plain_file_name(name)) << name;
    }
    // Besides empty and dot names, both kinds of slash, the space and the line break rule a name
    // out.
    for (const char* name : {"", ".", "..", "a/b.pdf", "..\\x.pdf", "Invoice 1.pdf", "x\n.pdf"}) {
        EXPECT_FALSE(is_plain_file_name(name)) << name;
    }
}

}  // namespace
}  // namespace corvane::shell
