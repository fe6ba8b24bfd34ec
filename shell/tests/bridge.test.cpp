/*
 * Sends JSON messages to one bridge the way the page would and checks both the replies and what
 * reached a fake desktop. A test first queues the dialog's answer in the desktop, then sends a
 * dialog call; the path answered there is what later file and email calls in the same test may
 * use. The helper numbers each call, hands it to the bridge and parses the reply, while the fake
 * records requests so that a refusal can be shown to have had no effect. Files are real and lie in
 * a folder made anew for each test. The closing tests check the UTF-8 and base64 decoders on their
 * own.
 */
#include "core/bridge.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace corvane::shell {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The one pairing of window label and origin that these tests expect to be granted; a caller that
// differs in either field is refused.
const Caller kPage{"main", "corvane://app"};

// Shows no real dialog and opens nothing. Dialog calls are answered from a queue, and most
// requests are kept in order so that a test can compare them.
class FakeDesktop : public DesktopServices {
  public:
    explicit FakeDesktop(fs::path temp) : temp_(std::move(temp)) {}

    // Save and open dialogs share this queue, and each takes one entry, so a test must push an
    // answer before every call that reaches a dialog. An entry of nullopt plays the user who
    // cancels.
    std::deque<std::optional<fs::path>> answers;
    // A request is recorded before its answer is taken, so an empty list proves that the bridge
    // refused the call without asking the user.
    std::vector<SaveDialogRequest> saves;
    std::vector<OpenDialogRequest> opens;
    std::vector<fs::path> opened_paths;
    std::vector<std::string> opened_urls;
    std::vector<EmailDraft> drafts;

    std::optional<fs::path> choose_save_path(const SaveDialogRequest& request) override {
        saves.push_back(request);
        return next();
    }
    std::optional<fs::path> choose_open_path(const OpenDialogRequest& request) override {
        opens.push_back(request);
        return next();
    }
    void open_path(const fs::path& path) override { opened_paths.push_back(path); }
    void open_url(const std::string& url) override { opened_urls.push_back(url); }
    // Reports success whatever the draft holds, so a test has to look at the recorded draft to
    // learn what the bridge handed over.
    bool compose_email(const EmailDraft& draft) override {
        drafts.push_back(draft);
        return true;
    }
    // Creates the folder on demand and leaves an existing one as it is, so asking again works even
    // after a test has removed it.
    fs::path temporary_folder() override {
        fs::create_directories(temp_);
        return temp_;
    }
    void show_message(const std::string&, const std::string&) override {}
    bool confirm(const std::string&) override { return false; }

  private:
    // The answer is copied out before the pop, because front() returns a reference to the element
    // that pop_front() destroys.
    std::optional<fs::path> next() {
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    fs::path temp_;
};

// GoogleTest builds a new fixture for every test, so each one starts with a bridge that has no
// chosen paths or listeners from another test.
class BridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name keeps the folders of different tests apart. Clearing the folder first
        // matters when an earlier run with the same name stopped before its TearDown.
        root_ =
            fs::temp_directory_path() /
            ("corvane-bridge-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "chosen");
    }
    void TearDown() override { fs::remove_all(root_); }

    // Sends one call and returns the parsed reply, be it a result or an error. The id is raised
    // before it is sent, so the first call carries 1, and the reply must carry the same number. A
    // test can therefore use id_ after the call to build the complete reply it expects.
    json call(const std::string& service, const std::string& operation, json args,
              const Caller& caller = kPage) {
        json message{{"type", "call"},
                     {"id", ++id_},
                     {"service", service},
                     {"operation", operation},
                     {"args", std::move(args)}};
        auto answer = bridge_.handle(message.dump(), caller);
        EXPECT_TRUE(answer.has_value());
        json parsed = json::parse(*answer);
        EXPECT_EQ(parsed["id"], id_);
        return parsed;
    }

    // Reads in binary mode so that zero bytes and line ends arrive unchanged. A file that cannot
    // be opened also yields an empty string, so absence is tested with fs::exists instead.
    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path root_;
    // Declared before the bridge, which takes it in its constructor; members are built in this
    // order and destroyed in reverse. The print folder has a fixed name outside root_, so TearDown
    // does not remove it.
    FakeDesktop desktop_{fs::temp_directory_path() / "corvane-bridge-print"};
    Bridge bridge_{desktop_};
    // Number of the last call sent through call(); messages written out by hand in the tests do
    // not change it.
    int id_ = 0;
};

TEST_F(BridgeTest, SaveDialogThenWriteBytesToTheChosenPath) {
    fs::path chosen = root_ / "chosen" / "Invoice-7.pdf";
    desktop_.answers.push_back(chosen);
    // The JSON library turns a brace list into an object when every element is a pair that starts
    // with a string, which is how the filter itself is formed. json::array keeps the outer level a
    // list.
    json filters = json::array({{{"name", "PDF Documents"}, {"extensions", {"pdf"}}}});
    json saved = call("dialog", "save", {{"defaultPath", "Invoice-7.pdf"}, {"filters", filters}});
    EXPECT_EQ(saved["type"], "result");
    EXPECT_EQ(saved["value"], chosen.string());
    ASSERT_EQ(desktop_.saves.size(), 1u);
    // The call sent no title, and that must arrive as an absent value, not as an empty one.
    EXPECT_EQ(desktop_.saves[0].title, std::nullopt);
    EXPECT_EQ(desktop_.saves[0].default_path, "Invoice-7.pdf");
    EXPECT_EQ(desktop_.saves[0].filters[0].name, "PDF Documents");
    EXPECT_EQ(desktop_.saves[0].filters[0].extensions, std::vector<std::string>{"pdf"});

    // "%PDF-1.4\n\x00\xff" in base64.
    json written =
        call("fs", "writeFile", {{"path", chosen.string()}, {"data", "JVBERi0xLjQKAP8="}});
    EXPECT_EQ(written, json({{"type", "result"}, {"id", id_}, {"value", nullptr}}));
    // The length is given because the text holds a zero byte, at which a plain C string would end:
    // nine bytes up to the line feed, then 00 and FF, make 11.
    EXPECT_EQ(contents(chosen), std::string("%PDF-1.4\n\0\xff", 11));
}

// Cancelling is a normal result with a null value, not an error. The default name proposed in the
// dialog must not count as a choice.
TEST_F(BridgeTest, CancelledDialogAnswersNullAndAllowsNoWrite) {
    desktop_.answers.push_back(std::nullopt);
    EXPECT_EQ(call("dialog", "save", {{"defaultPath", "a.pdf"}})["value"], nullptr);
    fs::path target = root_ / "chosen" / "a.pdf";
    json refused = call("fs", "writeFile", {{"path", target.string()}, {"data", "AA=="}});
    EXPECT_EQ(refused["type"], "error");
    EXPECT_EQ(refused["message"], "forbidden path: " + target.string());
    // The refusal has to come before the file is opened for writing, since opening alone would
    // leave an empty file behind.
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(BridgeTest, WriteTextThenReadItBackAsText) {
    fs::path chosen = root_ / "chosen" / "corvane-backup.json";
    desktop_.answers.push_back(chosen);
    call("dialog", "save", {{"title", "Save Corvane Backup"}, {"defaultPath", "b.json"}});
    EXPECT_EQ(desktop_.saves.at(0).title, "Save Corvane Backup");
    // The accented letter and the dash take several bytes each in UTF-8, so the comparison below
    // shows that they pass through JSON and the file unchanged.
    const std::string text = "{\"format\":\"corvane-backup\",\"name\":\"Mbare Café — ZiG\"}";
    EXPECT_EQ(call("fs", "writeTextFile", {{"path", chosen.string()}, {"contents", text}})["type"],
              "result");
    EXPECT_EQ(contents(chosen), text);
    // Reading needs no second dialog: the path was chosen in this run.
    EXPECT_EQ(call("fs", "readTextFile", {{"path", chosen.string()}})["value"], text);
    // An absent text writes an empty file.
    EXPECT_EQ(call("fs", "writeTextFile", {{"path", chosen.string()}})["type"], "result");
    EXPECT_EQ(contents(chosen), "");
}

TEST_F(BridgeTest, OpenDialogThenReadInvalidUtf8WithReplacementCharacters) {
    fs::path chosen = root_ / "chosen" / "old.json";
    // The bytes FF and FE can occur nowhere in UTF-8, so each becomes its own replacement
    // character of three bytes. The unnamed stream closes at the end of this statement, which puts
    // the bytes on disk before the bridge reads them.
    std::ofstream(chosen, std::ios::binary) << "ok \xff\xfe end";
    desktop_.answers.push_back(chosen);
    EXPECT_EQ(
        call("dialog", "open", {{"title", "Open Corvane Backup"}, {"multiple", false}})["value"],
        chosen.string());
    EXPECT_EQ(call("fs", "readTextFile", {{"path", chosen.string()}})["value"],
              "ok \xEF\xBF\xBD\xEF\xBF\xBD end");
}

// The dialog returned the path, so permission is not the obstacle; the file was never created and
// the read itself fails. Only the file name is looked for, because the wording of the reason
// depends on the system.
TEST_F(BridgeTest, ReadingAMissingChosenFileFailsWithTheSystemsReason) {
    fs::path chosen = root_ / "chosen" / "gone.json";
    desktop_.answers.push_back(chosen);
    call("dialog", "open", json::object());
    json failed = call("fs", "readTextFile", {{"path", chosen.string()}});
    EXPECT_EQ(failed["type"], "error");
    EXPECT_NE(failed["message"].get<std::string>().find("gone.json"), std::string::npos);
}

TEST_F(BridgeTest, TheCheckedPathIsTheOpenedPathThroughSymbolicLinks) {
    fs::create_directories(root_ / "secret" / "sub");
    std::ofstream(root_ / "secret" / "inv.pdf") << "secret";
    std::ofstream(root_ / "secret" / "key") << "key";
    // The link sits in the chosen folder but leads to a folder inside "secret", so going up from
    // it with ".." arrives in "secret".
    fs::create_directory_symlink(root_ / "secret" / "sub", root_ / "chosen" / "ln");
    fs::path chosen = root_ / "chosen" / "inv.pdf";
    desktop_.answers.push_back(chosen);
    call("dialog", "save", json::object());

    // The folder "ln/.." is the secret folder, not the chosen one.
    fs::path escape = root_ / "chosen" / "ln" / ".." / "inv.pdf";
    for (const char* operation : {"writeTextFile", "readTextFile"}) {
        json refused = call("fs", operation, {{"path", escape.string()}, {"contents", "x"}});
        EXPECT_EQ(refused["message"], "forbidden path: " + (root_ / "secret" / "inv.pdf").string())
            << operation;
    }
    EXPECT_EQ(contents(root_ / "secret" / "inv.pdf"), "secret");

    // Another spelling of the chosen folder reaches the chosen file.
    fs::path spelled = root_ / "chosen" / "." / "ln" / ".." / ".." / "chosen" / "inv.pdf";
    EXPECT_EQ(
        call("fs", "writeTextFile", {{"path", spelled.string()}, {"contents", "mine"}})["type"],
        "result");
    EXPECT_EQ(contents(chosen), "mine");

    // A link put where the chosen file was is not followed.
    fs::remove(chosen);
    // The path is spelled exactly as the dialog returned it, so remembering the text is not
    // enough. What the path leads to has changed since the choice, and both operations must fail.
    fs::create_symlink(root_ / "secret" / "key", chosen);
    for (const char* operation : {"writeTextFile", "readTextFile"}) {
        EXPECT_EQ(call("fs", operation, {{"path", chosen.string()}, {"contents", "x"}})["type"],
                  "error")
            << operation;
    }
    EXPECT_EQ(contents(root_ / "secret" / "key"), "key");
}

// The counterpart of the replaced file above: here the link already existed when the user picked
// it, so its target is part of the choice and may be read.
TEST_F(BridgeTest, ALinkThatTheDialogReturnedIsFollowed) {
    fs::create_directories(root_ / "elsewhere");
    std::ofstream(root_ / "elsewhere" / "backup.json") << "{}";
    fs::path link = root_ / "chosen" / "latest.json";
    fs::create_symlink(root_ / "elsewhere" / "backup.json", link);
    desktop_.answers.push_back(link);
    call("dialog", "open", json::object());
    EXPECT_EQ(call("fs", "readTextFile", {{"path", link.string()}})["value"], "{}");
}

TEST_F(BridgeTest, PrintWritesIntoTheTemporaryFolderAndOpensThere) {
    // No dialog answer is queued in this test: writing by bare name with the base "temp" needs no
    // choice by the user.
    fs::path folder = call("path", "tempDir", json::object())["value"].get<std::string>();
    EXPECT_EQ(call("fs", "writeFile",
                   {{"path", "Invoice-INV_0001_2.pdf"},
                    {"baseDir", "temp"},
                    {"data", "JVBERg=="}})["type"],
              "result");
    EXPECT_EQ(contents(folder / "Invoice-INV_0001_2.pdf"), "%PDF");
    // A second print with the same name replaces the first.
    call("fs", "writeFile",
         {{"path", "Invoice-INV_0001_2.pdf"}, {"baseDir", "temp"}, {"data", "JVBERi0y"}});
    EXPECT_EQ(contents(folder / "Invoice-INV_0001_2.pdf"), "%PDF-2");

    // The joined path lies directly in the print folder and ends in .pdf, which is what lets
    // openPath accept it.
    std::string joined =
        call("path", "join", {{"parts", {folder.string(), "Invoice-INV_0001_2.pdf"}}})["value"];
    EXPECT_EQ(joined, (folder / "Invoice-INV_0001_2.pdf").string());
    EXPECT_EQ(call("opener", "openPath", {{"path", joined}})["type"], "result");
    EXPECT_EQ(desktop_.opened_paths, std::vector<fs::path>{joined});
    // TearDown clears only root_, so the shared print folder is removed here.
    fs::remove_all(folder);
}

TEST_F(BridgeTest, TemporaryWritesMustNameAPlainFile) {
    // The first name climbs out of the folder, the second goes into a subfolder, and the third is
    // a plain name but not a PDF.
    for (const char* name : {"../escape.pdf", "sub/x.pdf", "run.desktop"}) {
        json refused = call("fs", "writeFile", {{"path", name}, {"baseDir", "temp"}, {"data", ""}});
        EXPECT_EQ(refused["type"], "error") << name;
        EXPECT_TRUE(refused["message"].get<std::string>().starts_with("forbidden path: ")) << name;
    }
    // The file name alone would do for the temporary folder; the unknown base is what gets it
    // refused, and the message repeats the name as it was sent.
    json other_base =
        call("fs", "writeFile", {{"path", "x.pdf"}, {"baseDir", "home"}, {"data", ""}});
    EXPECT_EQ(other_base["message"], "forbidden path: x.pdf");
    // The print folder lies directly under the system's temporary folder, so this is where
    // "../escape.pdf" would have landed.
    EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "escape.pdf"));
    EXPECT_TRUE(desktop_.opened_paths.empty());
}

// The two fields are treated differently: an unsuitable address is blanked and the draft still
// goes out, whereas an attachment that was not chosen refuses the whole call. No file is written
// here, since the choice alone permits the attachment.
TEST_F(BridgeTest, AnEmailDraftAttachesOnlyAChosenFileAndOnePlainAddress) {
    fs::path chosen = root_ / "chosen" / "Invoice-INV-0001.pdf";
    desktop_.answers.push_back(chosen);
    call("dialog", "save", json::object());
    struct Case {
        std::string to;
        std::string handed;
    };
    // Each case pairs the address sent with the one the desktop should receive. Leading dashes,
    // two addresses split by a space or a comma, and text without an @ all arrive as an empty
    // address.
    const Case cases[] = {
        {"accounts@example.co.zw", "accounts@example.co.zw"},
        {"--help@x", ""},
        {"a@example.co.zw b@example.co.zw", ""},
        {"a@example.co.zw,b@example.co.zw", ""},
        {"nobody", ""},
        {"", ""},
    };
    for (const auto& [to, handed] : cases) {
        json draft = {{"to", to},
                      {"subject", "Invoice INV-0001"},
                      {"body", "Hello"},
                      {"attachment", chosen.string()}};
        EXPECT_EQ(call("opener", "composeEmail", draft)["value"], true) << to;
        EXPECT_EQ(desktop_.drafts.back().to, handed) << to;
    }
    // The last case had no address at all, yet its draft still carries the attachment and subject.
    EXPECT_EQ(desktop_.drafts.back().attachment, chosen);
    EXPECT_EQ(desktop_.drafts.back().subject, "Invoice INV-0001");

    json refused = call("opener", "composeEmail", {{"attachment", "/etc/shadow"}});
    EXPECT_EQ(refused["message"], "forbidden path: /etc/shadow");
    // Still one draft for each case above, so the refused attachment never reached the desktop.
    EXPECT_EQ(desktop_.drafts.size(), std::size(cases));
}

TEST_F(BridgeTest, OpenUrlOnlyForLinks) {
    EXPECT_EQ(call("opener", "openUrl", {{"url", "mailto:a@example.co.zw"}})["type"], "result");
    json refused = call("opener", "openUrl", {{"url", "file:///etc/passwd"}});
    EXPECT_EQ(refused["type"], "error");
    EXPECT_NE(refused["message"].get<std::string>().find("not allowed"), std::string::npos);
    // The list holds the first link alone, which shows that the file URL was stopped before the
    // desktop saw it.
    EXPECT_EQ(desktop_.opened_urls, std::vector<std::string>{"mailto:a@example.co.zw"});
}

TEST_F(BridgeTest, RefusedCallsFromAnotherWindowOrOriginDoNothing) {
    // Gives a dialog that opens by mistake something to return, so the mistake shows up in the
    // checks below and not as a read from an empty queue.
    desktop_.answers.push_back(root_ / "chosen" / "x.json");
    // Each caller differs from kPage in just one field, so label and origin are shown to be
    // checked separately.
    for (const Caller& caller :
         {Caller{"second", "corvane://app"}, Caller{"main", "https://evil.example"}}) {
        json refused = call("dialog", "save", json::object(), caller);
        EXPECT_EQ(refused,
                  json({{"type", "error"}, {"id", id_}, {"message", "dialog.save not allowed"}}));
    }
    EXPECT_TRUE(desktop_.saves.empty());
    // This call comes from the granted page, so here it is the operation that is refused and not
    // the caller.
    EXPECT_EQ(call("fs", "remove", {{"path", "/tmp"}})["message"], "fs.remove not allowed");
}

// Every listen call gets its own number, even for the same event, and each message carries that
// number so the page can tell its listeners apart. Messages come in the order in which the
// listeners were added.
TEST_F(BridgeTest, EventsReachEachListeningUntilItEnds) {
    int first = call("event", "listen", {{"event", "desktop-menu-command"}})["value"]["listener"];
    int second = call("event", "listen", {{"event", "desktop-menu-command"}})["value"]["listener"];
    call("event", "listen", {{"event", "something-else"}});
    EXPECT_NE(first, second);
    auto messages = bridge_.event_messages("desktop-menu-command", "new-invoice");
    // Three listeners exist by now, but the one for "something-else" gets no message.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(json::parse(messages[0]),
              json({{"type", "event"}, {"listener", first}, {"payload", "new-invoice"}}));
    call("event", "unlisten", {{"listener", first}});
    messages = bridge_.event_messages("desktop-menu-command", "receipts");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(json::parse(messages[0])["listener"], second);
}

// What decides between silence and an error is the id. Without one, as in the first two messages,
// a reply could not be matched to a call; with one, the sender gets an error.
TEST_F(BridgeTest, MessagesThatAreNotCallsGetNoAnswerOrAnError) {
    EXPECT_EQ(bridge_.handle("not json", kPage), std::nullopt);
    EXPECT_EQ(bridge_.handle(R"({"type":"call","service":"path"})", kPage), std::nullopt);
    auto answer = bridge_.handle(R"({"type":"result","id":4})", kPage);
    ASSERT_TRUE(answer);
    EXPECT_EQ(json::parse(*answer)["type"], "error");
    answer = bridge_.handle(R"({"type":"call","id":5,"service":"fs","operation":"writeFile",)"
                            R"("args":{"path":"x","baseDir":"temp","data":"@@@@"}})",
                            kPage);
    EXPECT_EQ(json::parse(*answer)["type"], "error");
}

TEST_F(BridgeTest, DeeplyNestedArgumentsAreRefusedAndTheBridgeKeepsWorking) {
    // Depth 40 is already over the limit, and 60000 shows that extreme input meets the same
    // orderly refusal. The reply still carries id 7, so the page's pending call can end.
    for (std::size_t depth : {std::size_t{40}, std::size_t{60000}}) {
        // The brackets are assembled as text, so the test never has to build such a deep JSON
        // value itself.
        std::string nested = std::string(depth, '[') + std::string(depth, ']');
        std::string message = R"({"type":"call","id":7,"service":"dialog","operation":"save",)"
                              R"("args":{"filters":)" +
                              nested + "}}";
        auto answer = bridge_.handle(message, kPage);
        ASSERT_TRUE(answer) << depth;
        EXPECT_EQ(
            json::parse(*answer),
            json({{"type", "error"}, {"id", 7}, {"message", "the message is nested too deeply"}}))
            << depth;
    }
    EXPECT_TRUE(desktop_.saves.empty());
    EXPECT_EQ(call("path", "join", {{"parts", {"/a", "b"}}})["value"], "/a/b");
}

TEST(Utf8, InvalidSequencesBecomeOneReplacementEach) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const std::string r = "\xEF\xBF\xBD";
    // A sequence that starts correctly but breaks off counts once, so E2 82 gives one replacement.
    // Where the second byte cannot follow the first, each byte counts: C0 AF gives two, the
    // surrogate ED A0 80 three, and F4 90 80 80, beyond the last code point, four. The literal
    // after FF is split because the b would otherwise be read as another hex digit.
    const Case cases[] = {
        {"plain", "plain"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
        {"\xF0\x9F\x92\xB5", "\xF0\x9F\x92\xB5"},
        {"a\xFF"
         "b",
         "a" + r + "b"},
        {"\xC3", r},
        {"\xE2\x82", r},
        {"\xE2\x82x", r + "x"},
        {"\xC0\xAF", r + r},
        {"\xED\xA0\x80", r + r + r},
        {"\xF4\x90\x80\x80", r + r + r + r},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(decode_utf8_lossy(bytes), text);
    }
}

TEST(Base64, DecodesPaddedTextAndRejectsOtherText) {
    EXPECT_EQ(decode_base64(""), "");
    EXPECT_EQ(decode_base64("TQ=="), "M");
    EXPECT_EQ(decode_base64("TWE="), "Ma");
    EXPECT_EQ(decode_base64("TWFu"), "Man");
    // The explicit length keeps the zero bytes, which would otherwise end the expected string at
    // once.
    EXPECT_EQ(decode_base64("AP8A"), std::string("\0\xff\0", 3));
    // In turn: a length that is not a multiple of four, too much padding, a character from the URL
    // variant of the alphabet, and padding before the end.
    for (const char* bad : {"TWF", "T===", "TW-u", "TQ==TQ=="}) {
        EXPECT_THROW(decode_base64(bad), std::runtime_error) << bad;
    }
}

}  // namespace
}  // namespace corvane::shell
