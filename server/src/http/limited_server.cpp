#include "http/limited_server.hpp"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace corvane::http {

namespace {

using Clock = std::chrono::steady_clock;

// Waits for an idle connection in slices, so that a stopping server is noticed soon.
constexpr auto kIdleSlice = std::chrono::milliseconds(100);
// How long a refused client is read from after its answer (see Connection::refuse).
constexpr auto kLinger = std::chrono::seconds(1);
constexpr auto kLingerSilence = std::chrono::milliseconds(250);
constexpr std::size_t kReadChunk = 16 * 1024;

// Set on the accepting thread while it turns a connection away (see AdmissionQueue).
thread_local bool turning_away = false;

int wait_for(socket_t sock, short events, Clock::duration timeout) {
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
    pollfd fd{sock, events, 0};
    int ready;
    do {
        ready = ::poll(&fd, 1, static_cast<int>(std::max<decltype(ms)>(ms, 0)));
    } while (ready < 0 && errno == EINTR);
    return ready;
}

struct Refusal {
    int status;
    const char* reason;
    const char* message;
};

constexpr Refusal kRefusals[] = {
    {408, "Request Timeout", "The request did not arrive in time"},
    {413, "Payload Too Large", "The request body is too large"},
    {414, "URI Too Long", "The request line is too long"},
    {431, "Request Header Fields Too Large", "The request headers are too large"},
    {503, "Service Unavailable", "The server is busy; try again shortly"},
};

const Refusal* find_refusal(int status) {
    for (const auto& refusal : kRefusals) {
        if (refusal.status == status) return &refusal;
    }
    return nullptr;
}

// A whole answer for a request the library never sees.
std::string answer(int status) {
    const Refusal& refusal = *find_refusal(status);
    std::string body = std::string(R"({"message":")") + refusal.message + "\"}";
    std::string text = "HTTP/1.1 " + std::to_string(status) + " " + refusal.reason + "\r\n";
    text += "Content-Type: application/json; charset=utf-8\r\n";
    text += "Access-Control-Allow-Origin: *\r\n";
    if (status == 503) text += "Retry-After: 1\r\n";
    text += "Connection: close\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    return text + body;
}

bool is_header(std::string_view line, std::string_view name) {
    if (line.size() <= name.size() || line[name.size()] != ':') return false;
    return std::equal(name.begin(), name.end(), line.begin(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

void describe(int (*get)(int, sockaddr*, socklen_t*), socket_t sock, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (get(sock, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
    char host[NI_MAXHOST];
    char service[NI_MAXSERV];
    if (::getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof host, service,
                      sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host;
        port = std::atoi(service);
    }
}

// One client connection as the library reads it: the bytes read ahead of the library, and how
// much of them, and of what is still to come, belongs to the request being answered.
class Connection : public httplib::Stream {
  public:
    static constexpr int kReady = 0;
    static constexpr int kGone = -1;

    Connection(socket_t sock, const ConnectionLimits& limits, std::size_t max_body,
               Clock::duration write_timeout)
        : sock_(sock), limits_(limits), max_body_(max_body), write_timeout_(write_timeout) {}

    // Waits up to `idle` for the next request and reads its head. Returns kReady, kGone when
    // the client left or stayed idle, or the status that refuses the request.
    int read_head(Clock::duration idle, const std::atomic<socket_t>& listening) {
        buffer_.erase(0, offset_);
        offset_ = 0;
        refusal_ = 0;
        auto idle_until = Clock::now() + idle;
        while (buffer_.empty()) {
            auto left = idle_until - Clock::now();
            if (listening == INVALID_SOCKET || left <= Clock::duration::zero()) return kGone;
            if (fill(std::min<Clock::duration>(left, kIdleSlice)) < 0) return kGone;
        }
        deadline_ = Clock::now() + limits_.request_time;
        auto head_until = Clock::now() + limits_.head_time;
        std::size_t scanned = 0;
        for (;;) {
            auto end = buffer_.find("\r\n\r\n", scanned);
            if (end != std::string::npos && end + 4 <= limits_.max_head_bytes) {
                return check_head(std::string_view(buffer_).substr(0, end + 4));
            }
            if (end != std::string::npos || buffer_.size() >= limits_.max_head_bytes) {
                return buffer_.find("\r\n") > kMaxHeadLine ? 414 : 431;
            }
            scanned = buffer_.size() - std::min<std::size_t>(buffer_.size(), 3);
            auto left = std::min<Clock::duration>(limits_.stall, head_until - Clock::now());
            int got = left > Clock::duration::zero() ? fill(left) : 0;
            if (got == 0) return 408;
            if (got < 0) return kGone;
        }
    }

    // Answers `status`, then reads what the client still sends for a moment: closing a socket
    // with unread bytes resets the connection, and the answer could be lost with them.
    void refuse(int status) {
        auto text = answer(status);
        write(text.data(), text.size());
        ::shutdown(sock_, SHUT_WR);
        auto until = Clock::now() + kLinger;
        char scratch[4096];
        while (Clock::now() < until && wait_for(sock_, POLLIN, kLingerSilence) > 0 &&
               ::recv(sock_, scratch, sizeof scratch, 0) > 0) {
        }
    }

    int refusal() const { return refusal_; }

    bool is_readable() const override {
        return offset_ < buffer_.size() || wait_for(sock_, POLLIN, limits_.stall) > 0;
    }

    bool is_writable() const override { return wait_for(sock_, POLLOUT, write_timeout_) > 0; }

    ssize_t read(char* ptr, size_t size) override {
        if (allowed_ == 0) {
            if (body_ends_at_head_) return 0;
            refusal_ = 413;
            return -1;
        }
        if (offset_ == buffer_.size()) {
            auto left = std::min<Clock::duration>(limits_.stall, deadline_ - Clock::now());
            int got = left > Clock::duration::zero() ? fill(left) : 0;
            if (got == 0) refusal_ = 408;
            if (got <= 0) return -1;
        }
        auto count = std::min({size, buffer_.size() - offset_, allowed_});
        std::memcpy(ptr, buffer_.data() + offset_, count);
        offset_ += count;
        allowed_ -= count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        return ::send(sock_, ptr, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        describe(::getpeername, sock_, ip, port);
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override {
        describe(::getsockname, sock_, ip, port);
    }

    socket_t socket() const override { return sock_; }

  private:
    // Adds what arrives within `timeout` to the buffer: 1 when something came, 0 when nothing
    // did, -1 when the client is gone.
    int fill(Clock::duration timeout) {
        int ready = wait_for(sock_, POLLIN, timeout);
        if (ready <= 0) return ready;
        if (offset_ == buffer_.size()) {
            buffer_.clear();
            offset_ = 0;
        }
        auto kept = buffer_.size();
        buffer_.resize(kept + kReadChunk);
        auto received = ::recv(sock_, buffer_.data() + kept, kReadChunk, 0);
        buffer_.resize(kept + static_cast<std::size_t>(std::max<ssize_t>(received, 0)));
        return received > 0 ? 1 : -1;
    }

    int check_head(std::string_view head) {
        bool has_length = false;
        bool chunked = false;
        bool first = true;
        for (std::size_t start = 0; start + 2 < head.size(); first = false) {
            auto end = head.find("\r\n", start);
            auto line = head.substr(start, end - start);
            if (line.size() > kMaxHeadLine) return first ? 414 : 431;
            has_length = has_length || is_header(line, "content-length");
            chunked = chunked || is_header(line, "transfer-encoding");
            start = end + 2;
        }
        // The library checks a declared length itself, but would take chunks without end, and
        // would read a request that declares no body until the client closes: such a request
        // has none.
        body_ends_at_head_ = !has_length && !chunked;
        allowed_ = head.size() + (chunked      ? max_body_
                                  : has_length ? std::numeric_limits<std::size_t>::max() / 2
                                               : 0);
        return kReady;
    }

    socket_t sock_;
    const ConnectionLimits& limits_;
    std::size_t max_body_;
    Clock::duration write_timeout_;
    std::string buffer_;
    std::size_t offset_ = 0;
    // What the library may still read of the request: its head and what its framing allows.
    std::size_t allowed_ = 0;
    bool body_ends_at_head_ = false;
    Clock::time_point deadline_;
    int refusal_ = 0;
};

// The connection whose request this thread is answering.
thread_local Connection* current = nullptr;

// Runs connections on a fixed set of workers, with at most `waiting` of them in line. Beyond
// that a connection is answered 503 on the accepting thread at once: a line without bound
// would make every newcomer wait behind connections that may each hold a worker for seconds.
class AdmissionQueue : public httplib::TaskQueue {
  public:
    AdmissionQueue(std::size_t workers, std::size_t waiting) : waiting_(waiting) {
        for (std::size_t i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
    }

    void enqueue(std::function<void()> connection) override {
        {
            std::lock_guard lock(mutex_);
            if (line_.size() < waiting_) {
                line_.push_back(std::move(connection));
                ready_.notify_one();
                return;
            }
        }
        turning_away = true;
        connection();
        turning_away = false;
    }

    void shutdown() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        ready_.notify_all();
        for (auto& thread : threads_) thread.join();
    }

  private:
    void work() {
        for (;;) {
            std::function<void()> connection;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [this] { return stopping_ || !line_.empty(); });
                if (line_.empty()) return;
                connection = std::move(line_.front());
                line_.pop_front();
            }
            connection();
        }
    }

    std::size_t waiting_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> line_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// Runs on the accepting thread, so it never waits: what the client already sent is read so that
// closing does not reset the connection before the answer is read.
void turn_away(socket_t sock) {
    char scratch[4096];
    for (int i = 0; i < 16 && ::recv(sock, scratch, sizeof scratch, MSG_DONTWAIT) > 0; ++i) {
    }
    auto text = answer(503);
    ::send(sock, text.data(), text.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    ::shutdown(sock, SHUT_WR);
}

}  // namespace

LimitedServer::LimitedServer(ConnectionLimits limits) : limits_(limits) {
    new_task_queue = [this] { return new AdmissionQueue(limits_.workers, limits_.waiting); };
}

int LimitedServer::bind(const std::string& host, int port) {
    int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    // The library listens with a backlog of 5; a burst beyond it would wait for the clients to
    // retry their connection rather than be accepted and answered.
    if (bound > 0) ::listen(svr_sock_, SOMAXCONN);
    return bound;
}

int LimitedServer::body_refusal() {
    return current ? current->refusal() : 0;
}

bool LimitedServer::process_and_close_socket(socket_t sock) {
    bool served = false;
    if (turning_away) {
        turn_away(sock);
    } else {
        Connection connection(sock, limits_, payload_max_length_,
                              std::chrono::seconds(write_timeout_sec_) +
                                  std::chrono::microseconds(write_timeout_usec_));
        current = &connection;
        auto idle = std::chrono::seconds(keep_alive_timeout_sec_);
        for (auto left = keep_alive_max_count_; left > 0; --left) {
            int head = connection.read_head(idle, svr_sock_);
            if (head == Connection::kGone) break;
            if (head != Connection::kReady) {
                connection.refuse(head);
                break;
            }
            bool closed = false;
            served = process_request(connection, left == 1, closed, nullptr);
            if (!served || closed || connection.refusal() != 0) break;
        }
        current = nullptr;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

const char* limit_message(int status) {
    const Refusal* refusal = find_refusal(status);
    return refusal ? refusal->message : "Request refused";
}

}  // namespace corvane::http
