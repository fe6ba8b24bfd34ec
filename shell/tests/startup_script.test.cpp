#include "core/startup_script.hpp"

#include <gtest/gtest.h>

namespace corvane::shell {
namespace {

TEST(StartupScript, AnnouncesTheLocalBackendOnlyWhenTheShellRunsIt) {
    auto with = startup_script(BackendAnnouncement{"http://127.0.0.1:40123", "anon\"key"});
    EXPECT_NE(
        with.find(
            R"(window.__CORVANE_BACKEND__ = Object.freeze({"anonKey":"anon\"key","url":"http://127.0.0.1:40123"});)"),
        std::string::npos);
    auto without = startup_script(std::nullopt);
    EXPECT_EQ(without.find("__CORVANE_BACKEND__"), std::string::npos);
    EXPECT_NE(without.find("__CORVANE_SHELL__"), std::string::npos);
    EXPECT_NE(without.find(std::string(kMessageHandlerName)), std::string::npos);
}

TEST(StartupScript, DeliversAMessageAsOneJavaScriptStringLiteral) {
    EXPECT_EQ(
        delivery_script(R"({"type":"result","id":1,"value":"a\"b</script>"})"),
        R"(window.__CORVANE_SHELL__?.onmessage?.("{\"type\":\"result\",\"id\":1,\"value\":\"a\\\"b</script>\"}");)");
}

}  // namespace
}  // namespace corvane::shell
