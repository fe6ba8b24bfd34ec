/*
 * Answers the shell's requests for dialogs, message boxes and opening files with wxWidgets calls;
 * the modal windows block until the user responds. Text goes in as UTF-8 through wx_text, and
 * chosen paths come back as UTF-8. Both file choosers share wildcard_of and show, and a cancelled
 * one gives an empty optional. A path or URL that cannot be opened throws instead.
 */
#include "app/wx_desktop.hpp"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <stdexcept>

#include "app/platform.hpp"
#include "core/app_identity.hpp"

namespace corvane::shell {

namespace {

wxString wx_text(std::string_view text) {
    return wxString::FromUTF8(text.data(), text.size());
}

// "PDF Documents (*.pdf)|*.pdf"; no filters: every file.
wxString wildcard_of(const std::vector<FileFilter>& filters) {
    // Each filter adds a label, a bar and its patterns. The name Images with png and jpg gives
    // "Images (*.png;*.jpg)|*.png;*.jpg", and a further filter follows after another bar.
    wxString wildcard;
    for (const FileFilter& filter : filters) {
        wxString patterns;
        for (const std::string& extension : filter.extensions) {
            if (!patterns.empty()) patterns += ";";
            patterns += "*." + wx_text(extension);
        }
        if (!wildcard.empty()) wildcard += "|";
        wildcard += wx_text(filter.name) + " (" + patterns + ")|" + patterns;
    }
    return wildcard.empty() ? wxString(wxFileSelectorDefaultWildcardStr) : wildcard;
}

std::optional<std::filesystem::path> show(wxFileDialog& dialog) {
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return std::filesystem::path(dialog.GetPath().utf8_string());
}

}  // namespace

std::optional<std::filesystem::path> WxDesktop::choose_save_path(const SaveDialogRequest& request) {
    // A bare "report.pdf" has no parent, so the documents folder is used; "/tmp/report.pdf" opens
    // in /tmp with the same suggested name.
    std::filesystem::path suggested = request.default_path;
    // The page suggests a file name only: the dialog opens where documents are kept.
    std::filesystem::path folder =
        suggested.has_parent_path() ? suggested.parent_path() : platform::documents_folder();
    // The dialog itself asks before an existing file is chosen, so the caller need not.
    wxFileDialog dialog(parent_,
                        request.title ? wx_text(*request.title) : wxString(wxFileSelectorPromptStr),
                        wx_text(folder.string()), wx_text(suggested.filename().string()),
                        wildcard_of(request.filters), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    return show(dialog);
}

std::optional<std::filesystem::path> WxDesktop::choose_open_path(const OpenDialogRequest& request) {
    wxFileDialog dialog(
        parent_, request.title ? wx_text(*request.title) : wxString(wxFileSelectorPromptStr),
        wxString(), wxString(), wildcard_of(request.filters), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return show(dialog);
}

void WxDesktop::open_path(const std::filesystem::path& path) {
    if (!wxLaunchDefaultApplication(wx_text(path.string()))) {
        throw std::runtime_error("no program could open " + path.string());
    }
}

void WxDesktop::open_url(const std::string& url) {
    if (!wxLaunchDefaultBrowser(wx_text(url))) {
        throw std::runtime_error("no program could open " + url);
    }
}

bool WxDesktop::compose_email(const EmailDraft& draft) {
    return platform::compose_email(draft);
}

std::filesystem::path WxDesktop::temporary_folder() {
    return temporary_folder_.path();
}

void WxDesktop::show_message(const std::string& title, const std::string& text) {
    wxMessageBox(wx_text(text), wx_text(title), wxOK | wxICON_INFORMATION, parent_);
}

bool WxDesktop::confirm(const std::string& text) {
    // Only Yes counts as consent; any other way of closing the box gives false.
    return wxMessageBox(wx_text(text), wx_text(kProductName), wxYES_NO | wxICON_QUESTION,
                        parent_) == wxYES;
}

}  // namespace corvane::shell
