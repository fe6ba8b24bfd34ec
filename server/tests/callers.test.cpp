/*
 * Checks which Host header values an AllowedCallers built from four names recognises.
 */
#include "http/callers.hpp"

#include <gtest/gtest.h>

namespace corvane::http {
namespace {

TEST(AllowedCallers, KnowOnlyTheirOwnNamesWhateverThePort) {
    AllowedCallers callers{{"127.0.0.1", "localhost", "[::1]", "office-pc"}, {}};
    struct Case {
        const char* host;
        bool known;
    };
    // An empty host counts as known. The match covers the whole name, so 127.0.0.1.nip.io fails
    // despite its familiar start, and a colon must be followed by digits.
    const Case cases[] = {
        {"127.0.0.1:54321", true},
        {"LOCALHOST:8080", true},
        {"[::1]:54321", true},
        {"office-pc", true},
        {"", true},
        {"evil.example:54321", false},
        {"localhost.evil.example", false},
        {"127.0.0.1.nip.io:54321", false},
        {"localhost:80x", false},
        {"localhost:", false},
        {"[::1", false},
        {"[::1]x", false},
        {"127.0.0.1@evil:1", false},
    };
    for (const auto& [host, known] : cases) EXPECT_EQ(callers.knows_host(host), known) << host;
}

}  // namespace
}  // namespace corvane::http
