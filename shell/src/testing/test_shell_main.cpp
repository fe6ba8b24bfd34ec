// The test build of the desktop program (`corvane-test-shell`): the real window, web view,
// menu and bridge, with a diagnostics channel on standard input and output (one JSON object
// a line) and dialogs answered from a script instead of by a person. Release builds contain
// none of this.
//
// Commands read: {"answers": [...]} queues dialog answers (a path, null to cancel, or a
// boolean for a confirmation); {"id", "eval"} runs the body of an async function in the page;
// {"id", "menu"} chooses a menu entry; {"id", "window"} reports the window; {"id",
// "resize": [w, h]} asks for a new inner size. Each command with an id is answered with
// {"id", "value"} or {"id", "error"}; what the shell does natively is reported as {"event"}:
// dialogs, opened paths and links, message boxes, context menus (instead of showing them) and
// a failed start.
#include <wx/menu.h>
#include <wx/webview.h>

#include <deque>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "app/application.hpp"
#include "app/main_window.hpp"
#include "app/platform.hpp"
#include "core/bridge.hpp"
#include "core/startup_script.hpp"

namespace corvane::shell {

namespace {

using nlohmann::json;

// The lock keeps lines whole if several threads report, and endl flushes so that a reader on a
// pipe gets each line at once. The argument is built before the lock is taken, so a call inside it
// may itself report.
void report(const json& line) {
    static std::mutex output;
    std::lock_guard lock(output);
    std::cout << line.dump() << std::endl;
}

json filters_json(const std::vector<FileFilter>& filters) {
    // Starts as an array so that no filters give [] rather than null.
    json list = json::array();
    for (const auto& filter : filters) {
        list.push_back({{"name", filter.name}, {"extensions", filter.extensions}});
    }
    return list;
}

json optional_json(const std::optional<std::string>& text) {
    return text ? json(*text) : json(nullptr);
}

// Stands in for the person at the desktop. Each dialog or confirmation takes one answer from the
// front of the queue, in the order queued, and reports it; paths, links and e-mails are reported
// without being opened or sent.
class ScriptedDesktop : public DesktopServices {
  public:
    void add_answers(const json& answers) {
        for (const json& answer : answers) answers_.push_back(answer);
    }

    std::optional<std::filesystem::path> choose_save_path(const SaveDialogRequest& r) override {
        // Taken once and kept, so that the reported answer and the returned path come from the
        // same queue entry.
        json answer = next_answer();
        report({{"event", "dialog"},
                {"kind", "save"},
                {"title", optional_json(r.title)},
                {"defaultPath", r.default_path},
                {"filters", filters_json(r.filters)},
                {"answer", answer}});
        return path_of(answer);
    }

    std::optional<std::filesystem::path> choose_open_path(const OpenDialogRequest& r) override {
        json answer = next_answer();
        report({{"event", "dialog"},
                {"kind", "open"},
                {"title", optional_json(r.title)},
                {"filters", filters_json(r.filters)},
                {"answer", answer}});
        return path_of(answer);
    }

    void open_path(const std::filesystem::path& path) override {
        report({{"event", "open-path"}, {"path", path.string()}});
    }

    void open_url(const std::string& url) override {
        report({{"event", "open-url"}, {"url", url}});
    }

    bool compose_email(const EmailDraft& draft) override {
        report({{"event", "compose-email"},
                {"to", draft.to},
                {"subject", draft.subject},
                {"body", draft.body},
                {"attachment", draft.attachment.string()}});
        // The draft counts as composed in every case; no queued answer is used.
        return true;
    }

    std::filesystem::path temporary_folder() override { return temporary_folder_.path(); }

    void show_message(const std::string& title, const std::string& text) override {
        report({{"event", "message"}, {"title", title}, {"text", text}});
    }

    bool confirm(const std::string& text) override {
        json answer = next_answer();
        report({{"event", "confirm"}, {"text", text}, {"answer", answer}});
        // Only a JSON true confirms. A null, a path or an empty queue counts as a no.
        return answer.is_boolean() && answer.get<bool>();
    }

  private:
    json next_answer() {
        // With nothing queued a dialog gets null and so acts as cancelled, instead of waiting for
        // an answer.
        if (answers_.empty()) return nullptr;
        json answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    static std::optional<std::filesystem::path> path_of(const json& answer) {
        // Null and booleans both mean cancelled here, so a confirmation's answer met by a file
        // dialog cancels it.
        if (!answer.is_string()) return std::nullopt;
        return std::filesystem::path(answer.get<std::string>());
    }

    std::deque<json> answers_;
    platform::TemporaryFolder temporary_folder_;
};

// Connects the shell to the diagnostics channel. Commands are read on a separate thread but run on
// the main one, where the window and the answer queue may be touched without a lock.
class TestShellApp : public CorvaneApp {
  protected:
    std::unique_ptr<DesktopServices> make_desktop_services() override {
        auto desktop = std::make_unique<ScriptedDesktop>();
        // Kept before ownership passes to the caller. The pointer does not own the object and is
        // valid only while the returned services live.
        desktop_ = desktop.get();
        return desktop;
    }

    void main_window_created(MainWindow& window) override {
        window_ = &window;
        wxWebView& view = window.web_view();
        // Answers of "eval" come back through the shell's own message handler; the bridge
        // sees every other message.
        view.Bind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, [](wxWebViewEvent& event) {
            // Parsing without exceptions gives a discarded value for text that is no JSON.
            // Messages from the page's call interface start with the channel key, so they end up
            // there and are passed on by Skip.
            json message = json::parse(event.GetString().utf8_string(), nullptr, false);
            if (!message.is_object() || message.value("type", "") != "diagnostics") {
                event.Skip();
                return;
            }
            // The type only served to tell these messages apart; what remains, such as
            // {"id":7,"value":2}, is already the answer line.
            message.erase("type");
            report(message);
        });
        platform::observe_context_menus(view, [](const std::vector<std::string>& actions) {
            report({{"event", "context-menu"}, {"actions", actions}});
        });
        window.Bind(wxEVT_MENU_OPEN, [&window](wxMenuEvent& event) {
            wxMenuBar* bar = window.GetMenuBar();
            for (size_t index = 0; index < bar->GetMenuCount(); ++index) {
                // Compared by pointer, so only menus placed directly in the bar are reported, not
                // their submenus or a context menu.
                if (bar->GetMenu(index) == event.GetMenu()) {
                    report({{"event", "menu-open"},
                            {"menu", bar->GetMenuLabelText(index).utf8_string()}});
                }
            }
            event.Skip();
        });
        view.Bind(wxEVT_WEBVIEW_LOADED, [](wxWebViewEvent& event) {
            report({{"event", "loaded"}, {"url", event.GetURL().utf8_string()}});
            event.Skip();
        });
        // Started after window_ is set, because run uses it. The thread is detached, since joining
        // it would wait for the end of the input.
        std::thread([this] { read_commands(); }).detach();
        report({{"event", "ready"}});
    }

    void show_main_window() override {
        CorvaneApp::show_main_window();
        report({{"event", "shown-again"}});
    }

    void report_startup_failure(const std::string& text) override {
        report({{"event", "startup-failure"}, {"text", text}});
    }

  private:
    // Runs on the reading thread, so it must leave windows alone and hand everything to the main
    // thread through CallAfter.
    void read_commands() {
        std::string line;
        while (std::getline(std::cin, line)) {
            json command = json::parse(line, nullptr, false);
            // A line that is no JSON is skipped without an answer, as it offers no id to answer
            // to.
            if (command.is_discarded()) continue;
            // The command is captured by copy because the loop's variable is gone before the main
            // thread runs it.
            CallAfter([this, command] { run(command); });
        }
        // The end of the input closes the program's window, so a test that exits does not leave it
        // open. The close is forced and cannot be vetoed, and the window may already be gone.
        CallAfter([this] {
            if (wxWindow* top = GetTopWindow()) top->Close(true);
        });
    }

    void run(const json& command) {
        // Handled before the rest, so one command can queue answers and also start the action that
        // needs them. Without an id it gets no reply.
        if (command.contains("answers")) desktop_->add_answers(command["answers"]);
        if (!command.contains("id")) return;
        const json id = command["id"];
        if (command.contains("eval")) {
            // The common start of both outcomes: it leaves a call, a stringify and an object open,
            // which the value and error parts below close. Dumping the id as JSON lets a number or
            // a string serve as one.
            const std::string post =
                "window.webkit.messageHandlers." + std::string(kMessageHandlerName) +
                ".postMessage(JSON.stringify({type: 'diagnostics', id: " + id.dump() + ", ";
            // The line break before the closing brace keeps a trailing // comment in the body from
            // swallowing it. An undefined result becomes null because JSON.stringify would drop
            // the key. For id 7 and "return 1 + 1" the page posts id 7 with value 2.
            std::string script = "(async () => {" + command["eval"].get<std::string>() +
                                 "\n})().then((value) => " + post +
                                 "value: value === undefined ? null : value})), (error) => " +
                                 post + "error: String(error && error.message || error)})));";
            // Returns before the script has finished, so later commands may be answered first; the
            // id tells the answers apart.
            window_->web_view().RunScriptAsync(wxString::FromUTF8(script));
        } else if (command.contains("menu")) {
            report({{"id", id},
                    {"value", window_->choose_menu_entry(command["menu"].get<std::string>())}});
        } else if (command.contains("resize")) {
            window_->SetClientSize(command["resize"][0].get<int>(),
                                   command["resize"][1].get<int>());
            // Read right after the request, so a size that the window system applies later is not
            // in it; the "window" command reads the state again.
            report({{"id", id}, {"value", window_state()}});
        } else if (command.contains("window")) {
            report({{"id", id}, {"value", window_state()}});
        }
    }

    json window_state() const {
        wxSize client = window_->GetClientSize();
        wxSize minimum = window_->GetMinClientSize();
        wxSize web = window_->web_view().GetSize();
        wxPoint position = window_->GetPosition();
        // The outer pairs begin with a string and form an object, while pairs of numbers such as
        // the client size become two-element arrays.
        return {{"title", window_->GetTitle().utf8_string()},
                {"name", window_->GetName().utf8_string()},
                {"client", {client.x, client.y}},
                {"minClient", {minimum.x, minimum.y}},
                {"webView", {web.x, web.y}},
                {"position", {position.x, position.y}},
                {"fullScreen", window_->IsFullScreen()}};
    }

    // Neither pointer owns its object. Both are null until the overrides above have run, and run
    // relies on them.
    ScriptedDesktop* desktop_ = nullptr;
    MainWindow* window_ = nullptr;
};

}  // namespace

}  // namespace corvane::shell

// Registers the application class with wxWidgets without generating a main, which leaves room for
// the one below.
wxIMPLEMENT_APP_NO_MAIN(corvane::shell::TestShellApp);

int main(int argc, char** argv) {
    return corvane::shell::run_shell(argc, argv);
}
