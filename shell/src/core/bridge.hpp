#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_access.hpp"
#include "core/permissions.hpp"

namespace corvane::shell {

struct FileFilter {
    std::string name;
    std::vector<std::string> extensions;
};

struct SaveDialogRequest {
    std::optional<std::string> title;  // absent: the system's default
    std::string default_path;
    std::vector<FileFilter> filters;
};

// A new message in the user's mail program, with a file attached.
struct EmailDraft {
    std::string to;  // empty, or one address
    std::string subject;
    std::string body;
    std::filesystem::path attachment;
};

struct OpenDialogRequest {
    std::optional<std::string> title;
    std::vector<FileFilter> filters;
};

// The native work of the shell: dialogs, message boxes and the system's opener. Implemented
// with wxWidgets in the program, and with scripted answers in the test build.
class DesktopServices {
  public:
    virtual ~DesktopServices() = default;
    // The chosen full path, or nothing when the user cancelled.
    virtual std::optional<std::filesystem::path> choose_save_path(const SaveDialogRequest&) = 0;
    virtual std::optional<std::filesystem::path> choose_open_path(const OpenDialogRequest&) = 0;
    // Both throw std::runtime_error when the system cannot open it.
    virtual void open_path(const std::filesystem::path& path) = 0;
    virtual void open_url(const std::string& url) = 0;
    // False when the system has no way to hand a mail program an attachment.
    virtual bool compose_email(const EmailDraft& draft) = 0;
    // The shell's own temporary folder for print files, created on first use.
    virtual std::filesystem::path temporary_folder() = 0;
    // The page's window.alert, and the about box.
    virtual void show_message(const std::string& title, const std::string& text) = 0;
    // The page's window.confirm: true when the user accepts.
    virtual bool confirm(const std::string& text) = 0;
};

// How deeply the values of one message may nest; a call nested deeper is refused.
inline constexpr int kMaxMessageNesting = 32;

// The shell's end of the page's call interface: one JSON message in, one answer out, with
// every call checked against the permission set first.
class Bridge {
  public:
    explicit Bridge(DesktopServices& services) : services_(services) {}

    // The answer ("result" or "error") to one "call" message; nothing when the message is not
    // a call that can be answered (no id).
    std::optional<std::string> handle(std::string_view message, const Caller& caller);

    // The "event" messages that deliver one event to each of its listenings.
    std::vector<std::string> event_messages(std::string_view event,
                                            const nlohmann::json& payload) const;

  private:
    nlohmann::json run(std::string_view service, std::string_view operation,
                       const nlohmann::json& args, const std::optional<std::string>& argument);
    // The call's path (resolved) or URL, which the permission check sees and the call then uses.
    std::optional<std::string> scoped_argument(std::string_view service, std::string_view operation,
                                               const nlohmann::json& args);
    const std::filesystem::path& print_folder();
    void remember_chosen(const std::optional<std::filesystem::path>& path);
    FinalLink final_link(const std::string& path) const;

    DesktopServices& services_;
    ScopeState scopes_;
    std::set<std::string> chosen_links_;
    std::map<std::int64_t, std::string> listenings_;
    std::int64_t next_listening_ = 1;
};

// Text from bytes that should be UTF-8; each invalid sequence becomes U+FFFD.
std::string decode_utf8_lossy(std::string_view bytes);
// Bytes from base64 text; throws std::runtime_error on text that is not base64.
std::string decode_base64(std::string_view text);

}  // namespace corvane::shell
