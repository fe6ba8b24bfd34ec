/*
 * Checks the text that passes between shell and page: the script run at startup, the key that
 * marks messages from the page, and the script that delivers a message to it. Scripts are searched
 * or compared as text; no JavaScript runs here.
 */
#include "core/startup_script.hpp"

#include <gtest/gtest.h>

namespace corvane::shell {
namespace {

TEST(StartupScript, AnnouncesTheLocalBackendOnlyWhenTheShellRunsIt) {
    // The quote inside the key shows that values are written as escaped JSON, since a raw quote
    // would end the string early and break the script.
    auto with = startup_script(BackendAnnouncement{"http://127.0.0.1:40123", "anon\"key"},
                               "0123abcd", PageDrawing::card);
    EXPECT_NE(
        with.find(
            R"(window.__CORVANE_BACKEND__ = Object.freeze({"anonKey":"anon\"key","url":"http://127.0.0.1:40123"});)"),
        std::string::npos);
    auto without = startup_script(std::nullopt, "0123abcd", PageDrawing::card);
    EXPECT_EQ(without.find("__CORVANE_BACKEND__"), std::string::npos);
    EXPECT_NE(without.find("__CORVANE_SHELL__"), std::string::npos);
    EXPECT_NE(without.find(std::string(kMessageHandlerName)), std::string::npos);
}

TEST(StartupScript, MarksThePageDrawnByTheProcessorOnlyWhereItIs) {
    const std::string mark = R"(setAttribute("data-drawing", "processor"))";
    EXPECT_NE(startup_script(std::nullopt, "0123abcd", PageDrawing::processor).find(mark),
              std::string::npos);
    EXPECT_EQ(startup_script(std::nullopt, "0123abcd", PageDrawing::card).find(mark),
              std::string::npos);
}

TEST(StartupScript, AcceptsOnlyMessagesThatCarryTheKeyOfThisRun) {
    // Two keys made in a row must differ, and page_message strips the matching key to leave just
    // the JSON.
    const std::string key = make_channel_key();
    EXPECT_EQ(key.size(), 32u);
    EXPECT_NE(key, make_channel_key());
    EXPECT_EQ(page_message(key + R"({"type":"call"})", key), R"({"type":"call"})");
    // No key at all, a key short of its first character, a key that does not stand at the very
    // start, and an empty message.
    for (std::string received : {std::string(R"({"type":"call"})"), key.substr(1) + "{}",
                                 std::string("x") + key + "{}", std::string()}) {
        EXPECT_EQ(page_message(received, key), std::nullopt) << received;
    }
    EXPECT_EQ(page_message("{}", ""), std::nullopt);
}

TEST(StartupScript, DeliversAMessageAsOneJavaScriptStringLiteral) {
    // The message is escaped a second time to become a literal: a quote turns into \" and the
    // existing \" into \\\", so the page receives the original JSON text.
    EXPECT_EQ(
        delivery_script(R"({"type":"result","id":1,"value":"a\"b</script>"})"),
        R"(window.__CORVANE_SHELL__?.onmessage?.("{\"type\":\"result\",\"id\":1,\"value\":\"a\\\"b</script>\"}");)");
}

}  // namespace
}  // namespace corvane::shell
