#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <string>

namespace corvane::http {

// What one client may take from the server before it is answered with an error instead.
struct ConnectionLimits {
    // A keep-alive connection holds a worker while it waits for its next request, and a browser
    // or the client library opens several at once.
    std::size_t workers = 64;
    // Accepted connections that may wait for a worker; beyond them a connection is answered 503.
    std::size_t waiting = 64;
    // The request line and headers together; a single line may hold at most kMaxHeadLine.
    std::size_t max_head_bytes = 32 * 1024;
    // Silence from a client in the middle of a request.
    std::chrono::milliseconds stall{2000};
    // From a request's first byte to the end of its head, and to the end of its body.
    std::chrono::milliseconds head_time{5000};
    std::chrono::milliseconds request_time{60000};
};

// The longest request line or header line the HTTP library parses.
inline constexpr std::size_t kMaxHeadLine = 8192;

// An HTTP server that reads each request head itself before the library parses it, so that a
// client that sends too much or too slowly is answered with the status that says so (408, 413,
// 414, 431) and gives its worker back soon, and that answers 503 at once when every worker is
// busy and the waiting line is full, rather than letting connections queue without bound.
class LimitedServer : public httplib::Server {
  public:
    explicit LimitedServer(ConnectionLimits limits = {});

    // Binds to `host`; port 0 picks a free port. Returns the port, or -1.
    int bind(const std::string& host, int port);

    // On the thread answering a request: the status that replaces the library's 400 when it
    // could not read the body because the client stalled (408) or sent too much (413), else 0.
    static int body_refusal();

  private:
    bool process_and_close_socket(socket_t sock) override;

    ConnectionLimits limits_;
};

// The message of an error answer that a limit caused.
const char* limit_message(int status);

}  // namespace corvane::http
