#pragma once

#include <cstddef>
#include <string_view>

namespace corvane::http {

// The longest request line or header line the HTTP library parses.
inline constexpr std::size_t kMaxHeadLine = 8192;

// Where one request ends in the bytes a connection has received so far, read from the framing
// alone (head, then Content-Length or chunks), so that a request can be collected whole before
// anything acts on it.
class RequestFraming {
  public:
    struct Verdict {
        enum Kind { Incomplete, Complete, Refused } kind;
        // Complete: the request's length in bytes. Refused: the status that says why.
        std::size_t value = 0;
    };

    RequestFraming(std::size_t max_head_bytes, std::size_t max_body_bytes)
        : max_head_(max_head_bytes), max_body_(max_body_bytes) {}

    // Looks at `bytes`, which begin with the request and grow between calls, continuing where
    // the last call stopped. reset() starts on the next request.
    Verdict scan(std::string_view bytes);
    void reset() { *this = RequestFraming(max_head_, max_body_); }

    bool head_complete() const { return head_length_ != 0; }
    // Once the head is complete: the client waits for "100 Continue" before it sends the body.
    bool expects_continue() const { return head_length_ != 0 && expects_continue_; }

  private:
    enum class Body { Unknown, None, Length, Chunked };

    Verdict scan_head(std::string_view bytes);
    Verdict read_head(std::string_view head);
    Verdict scan_chunks(std::string_view bytes);

    std::size_t max_head_;
    std::size_t max_body_;
    std::size_t scanned_ = 0;  // how far the bytes have been looked at
    std::size_t head_length_ = 0;
    Body body_ = Body::Unknown;
    std::size_t body_length_ = 0;  // declared, or the sum of the chunks so far
    bool expects_continue_ = false;
};

}  // namespace corvane::http
