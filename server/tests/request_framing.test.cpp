/*
 * Feeds raw HTTP bytes to the framing scanner and checks where it says a request ends, or with
 * which status it refuses it. The scanner is given the whole buffer received so far, not just the
 * new bytes, and answers Incomplete until it can decide. One scanner serves several requests in
 * turn, provided it is reset between them.
 */
#include "http/request_framing.hpp"

#include <gtest/gtest.h>

#include <string>

namespace corvane::http {
namespace {

using Verdict = RequestFraming::Verdict;

// Feeds `bytes` one byte more at a time, as a slow client would send them, and returns the
// first verdict that is not Incomplete (or Incomplete when there is none).
Verdict feed(const std::string& bytes, std::size_t max_body = 1000) {
    // The head may take 256 bytes; the body limit is 1000 unless a test passes another.
    RequestFraming framing(256, max_body);
    for (std::size_t size = 1; size <= bytes.size(); ++size) {
        // Each scan sees the same bytes plus one more, so a verdict reached too early, on half a
        // number or half a line ending, would be returned here and fail the test.
        auto verdict = framing.scan(std::string_view(bytes).substr(0, size));
        if (verdict.kind != Verdict::Incomplete) return verdict;
    }
    return {Verdict::Incomplete};
}

TEST(RequestFraming, FindsWhereEachRequestEnds) {
    struct Case {
        const char* title;
        std::string bytes;
        Verdict::Kind kind;
        std::size_t value;
    };
    const std::string head = "POST /x HTTP/1.1\r\nHost: a\r\n";
    // The value is the length of the request when complete, and the HTTP status when refused. In
    // the first case 16 bytes of request line, 9 of Host and 2 of empty line make 27, and the GET
    // after them belongs to the next request. In the chunked case the body takes 7 + 5 + 3 + 2 =
    // 17 bytes. Chunk sizes are hexadecimal: 3e9 is 1001, one over the limit, and is refused
    // before any of its data arrives.
    const Case cases[] = {
        {"no body declared", "GET / HTTP/1.1\r\nHost: a\r\n\r\nGET /next", Verdict::Complete, 27},
        {"a declared length", head + "Content-Length: 5\r\n\r\nhello" + "GET", Verdict::Complete,
         head.size() + 21 + 5},
        {"chunks", head + "Transfer-Encoding: chunked\r\n\r\n3;x=y\r\nabc\r\n0\r\n\r\nGET",
         Verdict::Complete, head.size() + 30 + 17},
        {"a body still arriving", head + "Content-Length: 5\r\n\r\nhell", Verdict::Incomplete, 0},
        {"a last chunk without its empty line", head + "Transfer-Encoding: chunked\r\n\r\n0\r\n",
         Verdict::Incomplete, 0},
        {"a declared length over the limit", head + "Content-Length: 1001\r\n\r\n",
         Verdict::Refused, 413},
        {"chunks over the limit", head + "Transfer-Encoding: chunked\r\n\r\n3e9\r\n",
         Verdict::Refused, 413},
        {"a length of no number", head + "Content-Length: 5x\r\n\r\n", Verdict::Refused, 400},
        {"two lengths that differ", head + "Content-Length: 5\r\nContent-Length: 6\r\n\r\n",
         Verdict::Refused, 400},
        {"a length too large to count", head + "Content-Length: 99999999999999999999999\r\n\r\n",
         Verdict::Refused, 400},
        {"another transfer coding", head + "Transfer-Encoding: gzip, chunked\r\n\r\n",
         Verdict::Refused, 400},
        {"a chunk size of no number", head + "Transfer-Encoding: chunked\r\n\r\nzz\r\n",
         Verdict::Refused, 400},
        {"a chunk longer than its size", head + "Transfer-Encoding: chunked\r\n\r\n1\r\nab\r\n",
         Verdict::Refused, 400},
        {"a head over its limit", head + "X-Fill: " + std::string(300, 'f') + "\r\n\r\n",
         Verdict::Refused, 431},
    };
    for (const auto& c : cases) {
        auto verdict = feed(c.bytes);
        EXPECT_EQ(verdict.kind, c.kind) << c.title;
        // An Incomplete verdict carries no meaningful value, so only its kind is compared.
        if (c.kind != Verdict::Incomplete) {
            EXPECT_EQ(verdict.value, c.value) << c.title;
        }
    }
}

TEST(RequestFraming, StartsAfreshForTheNextRequest) {
    RequestFraming framing(256, 1000);
    std::string first = "POST / HTTP/1.1\r\nContent-Length: 2\r\nExpect: 100-continue\r\n\r\n";
    // The head is complete but its two body bytes are not, which is when a client that sent Expect
    // waits for a go-ahead.
    EXPECT_EQ(framing.scan(first).kind, Verdict::Incomplete);
    EXPECT_TRUE(framing.expects_continue());
    EXPECT_EQ(framing.scan(first + "ok").value, first.size() + 2);
    // Without the reset, what was learned from the first head would carry over. Afterwards lengths
    // count from the new request's first byte: 14 for the line and 4 for the two line ends make
    // 18.
    framing.reset();
    EXPECT_FALSE(framing.expects_continue());
    EXPECT_EQ(framing.scan("GET / HTTP/1.1\r\n\r\n").value, 18u);
}

}  // namespace
}  // namespace corvane::http
