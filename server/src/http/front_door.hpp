#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace corvane::http {

// What clients may take from the server before they are answered with an error instead.
struct ConnectionLimits {
    // Threads that answer complete requests.
    std::size_t workers = 64;
    // Open connections in all, and from one client address. A browser or the client library
    // keeps several open; beyond the share of an address, its newcomer takes the place of its
    // connection that has waited longest for a request to arrive.
    std::size_t connections = 512;
    std::size_t per_address = 64;
    // The request line and headers together; a single line may hold at most kMaxHeadLine.
    std::size_t max_head_bytes = 32 * 1024;
    std::size_t max_body_bytes = 26 * 1024 * 1024;
    // Request bytes held while they arrive, on all connections together.
    std::size_t buffered_bytes = 256 * 1024 * 1024;
    // Silence from a client in the middle of a request.
    std::chrono::milliseconds stall{2000};
    // From a request's first byte to the end of its head, and to the end of its body.
    std::chrono::milliseconds head_time{5000};
    std::chrono::milliseconds request_time{60000};
    // A request still arriving after head_time must have come at this many bytes a second.
    std::size_t min_bytes_per_second = 1024;
    // How long a connection may wait for its next request.
    std::chrono::milliseconds idle{2000};
    std::size_t requests_per_connection = 1000;
    std::chrono::milliseconds write_time{5000};
};

// Reads requests on one thread that waits for every connection at once, and hands only
// complete requests to the workers: a client that sends slowly holds a connection, never a
// worker. Requests too large, too slow or badly framed are answered here with the status that
// says so. It is the HTTP library's task queue, so that the library's accepting thread hands
// it each new connection (admit) and its stop reaches it (shutdown).
class FrontDoor : public httplib::TaskQueue {
  public:
    // Answers the one request `stream` holds, as the library does; `last` closes the
    // connection after it. Returns whether the connection may serve another.
    using Answer = std::function<bool(httplib::Stream& stream, bool last)>;

    FrontDoor(ConnectionLimits limits, Answer answer);
    ~FrontDoor() override;

    // Takes over an accepted connection.
    void admit(int sock);

    void enqueue(std::function<void()> accepted) override { accepted(); }
    void shutdown() override;

    struct Connection;

  private:
    void run();
    void take_admitted();
    void take_returned();
    void on_readable(Connection& connection);
    void advance(Connection& connection);
    void refuse(Connection& connection, int status);
    void close(Connection& connection);
    void check_times();
    bool make_room(const std::string& address);
    void watch(Connection& connection);
    void work();
    void serve(Connection& connection);

    ConnectionLimits limits_;
    Answer answer_;
    std::size_t connections_cap_;
    int poller_ = -1;
    int wake_ = -1;

    // Owned by the reading thread while it runs.
    std::unordered_map<int, std::unique_ptr<Connection>> connections_;
    std::map<std::string, std::size_t> per_address_;
    std::size_t open_ = 0;
    std::size_t closing_ = 0;
    std::size_t buffered_ = 0;

    std::mutex handover_mutex_;
    std::vector<int> admitted_;
    std::vector<std::pair<Connection*, bool>> returned_;
    bool reading_ = true;

    std::mutex ready_mutex_;
    std::condition_variable ready_signal_;
    std::deque<Connection*> ready_;
    bool stopping_ = false;

    std::thread reader_;
    std::vector<std::thread> workers_;
};

}  // namespace corvane::http
