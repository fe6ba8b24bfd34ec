/*
 * Receives whole requests on one reading thread and has a pool of workers answer them, so that a
 * slow sender never occupies a worker. A socket enters through admit, is read until its framing is
 * complete, waits in ready_ for a worker, and comes back through returned_ to be kept or closed.
 * Only the reading thread touches the connection map, the counters and the poller while it runs; a
 * Busy connection belongs to its worker instead. The two mutexes guard just the lists and flags
 * passed between threads, and the eventfd wakes the reader when something was handed over.
 */
#include "http/front_door.hpp"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "http/refusals.hpp"
#include "http/request_framing.hpp"

namespace corvane::http {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kReadChunk = 16 * 1024;
// One connection's turn on the reading thread, so that a fast sender does not hold up others.
constexpr std::size_t kReadPerTurn = 256 * 1024;
// Time limits are enforced on this beat, so a connection may outlive its limit by about a tenth of
// a second.
constexpr auto kCheckEvery = std::chrono::milliseconds(100);
// How long a refused client is read from after its answer: closing a socket with unread bytes
// resets the connection, and the answer could be lost with them. Only so many linger at once.
constexpr auto kLinger = std::chrono::seconds(1);
constexpr auto kLingerSilence = std::chrono::milliseconds(250);
constexpr std::size_t kMostLingering = 256;
// Descriptors kept for the database, stored files and the like.
constexpr rlim_t kDescriptorsKept = 128;

// Idle has an empty buffer and Reading a request begun but not complete; Busy is off the poller
// and in a worker's hands; Closing has had its refusal and is only drained.
enum class Phase { Idle, Reading, Busy, Closing };

// Leaves ip and port as they were on failure, so a peer that cannot be named is counted under the
// empty address. The numeric flags keep getnameinfo from asking a name server, which would hold up
// the reading thread.
void describe(int (*get)(int, sockaddr*, socklen_t*), int sock, std::string& ip, int& port) {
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

bool wait_writable(int sock, Clock::duration timeout) {
    pollfd fd{sock, POLLOUT, 0};
    // Rounded up, so that a wait shorter than a millisecond does not become zero. An interrupted
    // wait starts over with the full time.
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
    int ready;
    do {
        ready = ::poll(&fd, 1, static_cast<int>(ms));
    } while (ready < 0 && errno == EINTR);
    // A broken socket counts as ready too; the send that follows reports the failure.
    return ready > 0;
}

std::size_t descriptor_room(std::size_t wanted) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return wanted;
    // With a limit of 1024 descriptors, 896 are left for connections. At 256 or below, subtracting
    // would leave too few or wrap around below zero, so 128 is used instead.
    auto room = limit.rlim_cur > 2 * kDescriptorsKept ? limit.rlim_cur - kDescriptorsKept
                                                      : kDescriptorsKept;
    return std::min<std::size_t>(wanted, room);
}

}  // namespace

// A client connection. While a worker answers its request, it is the stream the library reads
// that request from and writes the answer to.
struct FrontDoor::Connection : httplib::Stream {
    Connection(int socket, const ConnectionLimits& limits)
        : sock(socket),
          framing(limits.max_head_bytes, limits.max_body_bytes),
          write_time(limits.write_time) {
        describe(::getpeername, sock, address, port);
    }

    // Bytes past request_length belong to the client's next request and must stay hidden from the
    // library.
    bool is_readable() const override { return offset < request_length; }

    bool is_writable() const override { return wait_writable(sock, write_time); }

    ssize_t read(char* ptr, size_t size) override {
        // Once the request is used up this copies nothing and returns 0, which the library reads
        // as the end of the stream; it never waits for the network.
        auto count = std::min(size, request_length - offset);
        std::memcpy(ptr, buffer.data() + offset, count);
        offset += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override {
        std::size_t sent = 0;
        while (sent < size) {
            // The socket does not block, so a send may take part of the data or none. MSG_NOSIGNAL
            // turns a client that has gone into an error here instead of a SIGPIPE that would end
            // the process.
            auto got = ::send(sock, ptr + sent, size - sent, MSG_NOSIGNAL);
            if (got > 0) {
                sent += static_cast<std::size_t>(got);
            } else if (got < 0 && errno == EINTR) {
                continue;
            } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                // Each wait has the full write_time, so the limit is on a client that stops
                // reading, not on the whole answer.
                if (!wait_writable(sock, write_time)) return -1;
            } else {
                return -1;
            }
        }
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& remote_port) const override {
        ip = address;
        remote_port = port;
    }

    void get_local_ip_and_port(std::string& ip, int& local_port) const override {
        describe(::getsockname, sock, ip, local_port);
    }

    socket_t socket() const override { return sock; }

    // Not closed by the destructor: whoever drops the connection must close the socket first, or
    // the descriptor leaks.
    int sock;
    std::string address;
    int port = 0;
    Phase phase = Phase::Idle;
    // Bytes received and not yet answered: the request being read, or the one a worker answers
    // and what the client sent after it.
    std::string buffer;
    RequestFraming framing;
    // When the connection began to wait (Idle), its request's first byte came (Reading), or its
    // refusal was sent (Closing).
    Clock::time_point since = Clock::now();
    Clock::time_point last_byte = since;
    bool continue_sent = false;
    // The client has closed its side; what it sent may still be answered.
    bool ended = false;
    // Requests handed to a worker so far; it ends the connection at its limit and marks reused
    // connections for make_room.
    std::size_t served = 0;
    std::size_t request_length = 0;
    std::size_t offset = 0;
    Clock::duration write_time;
};

FrontDoor::FrontDoor(ConnectionLimits limits, Answer answer)
    : limits_(limits),
      answer_(std::move(answer)),
      connections_cap_(descriptor_room(limits.connections)),
      poller_(::epoll_create1(EPOLL_CLOEXEC)),
      wake_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = wake_;
    ::epoll_ctl(poller_, EPOLL_CTL_ADD, wake_, &event);
    // The threads start last, since they use the poller and the wake descriptor at once.
    reader_ = std::thread([this] { run(); });
    for (std::size_t i = 0; i < limits_.workers; ++i) workers_.emplace_back([this] { work(); });
}

FrontDoor::~FrontDoor() {
    // An explicit shutdown has already joined the reader, and joining twice would throw.
    if (reader_.joinable()) shutdown();
    ::close(poller_);
    ::close(wake_);
}

// May be called from another thread: the socket is only queued, and the reader takes it in. From
// here on the socket belongs to the front door.
void FrontDoor::admit(int sock) {
    {
        std::lock_guard lock(handover_mutex_);
        admitted_.push_back(sock);
    }
    std::uint64_t one = 1;
    [[maybe_unused]] auto ignored = ::write(wake_, &one, sizeof one);
}

void FrontDoor::shutdown() {
    {
        std::lock_guard lock(handover_mutex_);
        reading_ = false;
    }
    std::uint64_t one = 1;
    [[maybe_unused]] auto ignored = ::write(wake_, &one, sizeof one);
    // The reader goes first because it alone fills ready_. Once it has ended, the workers can
    // finish what is queued and stop, and only then may the connections they point to be
    // destroyed.
    reader_.join();
    {
        std::lock_guard lock(ready_mutex_);
        stopping_ = true;
    }
    ready_signal_.notify_all();
    for (auto& worker : workers_) worker.join();
    connections_.clear();
}

void FrontDoor::run() {
    epoll_event events[64];
    auto next_check = Clock::now() + kCheckEvery;
    for (;;) {
        int count = ::epoll_wait(poller_, events, 64, static_cast<int>(kCheckEvery.count()));
        {
            std::lock_guard lock(handover_mutex_);
            // Checked before the events, so that nothing new is taken in once shutdown has begun.
            if (!reading_) break;
        }
        for (int i = 0; i < count; ++i) {
            int fd = events[i].data.fd;
            if (fd == wake_) {
                std::uint64_t drained;
                // One read resets the counter however many writes it gathered, which is why both
                // lists are then emptied whole.
                [[maybe_unused]] auto ignored = ::read(wake_, &drained, sizeof drained);
                take_returned();
                take_admitted();
                continue;
            }
            // Looked up anew for each event, since an earlier one in the same batch may have
            // closed this connection.
            auto it = connections_.find(fd);
            if (it != connections_.end()) on_readable(*it->second);
        }
        // Tested on every round, not only when the wait times out, so steady traffic cannot put
        // off the time limits.
        if (Clock::now() >= next_check) {
            check_times();
            next_check = Clock::now() + kCheckEvery;
        }
    }
    // Connections that a worker holds are closed by it; the others close now, and so do those
    // that were accepted but never taken in.
    for (auto it = connections_.begin(); it != connections_.end();) {
        if (it->second->phase == Phase::Busy) {
            ++it;
            continue;
        }
        ::close(it->first);
        it = connections_.erase(it);
    }
    std::lock_guard lock(handover_mutex_);
    for (int sock : admitted_) ::close(sock);
    admitted_.clear();
}

void FrontDoor::take_admitted() {
    std::vector<int> admitted;
    {
        std::lock_guard lock(handover_mutex_);
        // Swapped out so that the lock is not held during the socket calls below.
        admitted.swap(admitted_);
    }
    for (int sock : admitted) {
        ::fcntl(sock, F_SETFL, ::fcntl(sock, F_GETFL) | O_NONBLOCK);
        // Small answers would otherwise wait on delayed acknowledgements.
        int on = 1;
        ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        auto connection = std::make_unique<Connection>(sock, limits_);
        if (!make_room(connection->address)) {
            // Every connection of this address is being answered: the newcomer is turned away
            // at once rather than left waiting. What it already sent is read first, so that
            // closing does not reset the connection before the answer is read.
            char scratch[4096];
            // Bounded at 16 reads of 4 KiB, so a newcomer that keeps sending cannot hold the
            // reading thread here.
            for (int i = 0; i < 16 && ::recv(sock, scratch, sizeof scratch, 0) > 0; ++i) {
            }
            auto text = refusal_answer(503);
            ::send(sock, text.data(), text.size(), MSG_NOSIGNAL);
            ::shutdown(sock, SHUT_WR);
            ::close(sock);
            continue;
        }
        // Counted only after make_room agreed; refuse and close take the connection off both
        // counts again.
        ++per_address_[connection->address];
        ++open_;
        auto& added = *connection;
        connections_.emplace(sock, std::move(connection));
        watch(added);
    }
}

bool FrontDoor::make_room(const std::string& address) {
    auto own = per_address_.find(address);
    bool address_full = own != per_address_.end() && own->second >= limits_.per_address;
    // Both limits are tested before the newcomer is counted: with a share of 8, the eighth
    // connection passes and the ninth makes an older one give way.
    if (!address_full && open_ < connections_cap_) return true;
    // The connection that gives way belongs to this address when it has its full share, else
    // to the address that holds the most. It is the one whose request has been arriving
    // longest; failing that, the one that has waited longest without sending anything; and
    // only then one that waits between requests, since a client reuses those without warning.
    // One whose request a worker is answering never gives way.
    std::string from = address;
    if (!address_full) {
        from = std::max_element(per_address_.begin(), per_address_.end(), [](auto& a, auto& b) {
                   return a.second < b.second;
               })->first;
    }
    // Pairs compare the class first and the age second, so the smallest is the oldest of the best
    // class: a request begun a second ago gives way before a connection that has been idle for a
    // minute.
    auto rank = [](const Connection& c) {
        return std::pair(c.phase == Phase::Reading ? 0 : c.served == 0 ? 1 : 2, c.since);
    };
    Connection* oldest = nullptr;
    for (auto& [sock, connection] : connections_) {
        bool waiting = connection->phase == Phase::Idle || connection->phase == Phase::Reading;
        if (waiting && connection->address == from &&
            (!oldest || rank(*connection) < rank(*oldest))) {
            oldest = connection.get();
        }
    }
    if (!oldest) return false;
    // An idle client has asked nothing, so it gets no answer; one in the middle of a request is
    // told 503.
    if (oldest->phase == Phase::Idle) {
        close(*oldest);
    } else {
        refuse(*oldest, 503);
    }
    return true;
}

void FrontDoor::watch(Connection& connection) {
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP;
    event.data.fd = connection.sock;
    ::epoll_ctl(poller_, EPOLL_CTL_ADD, connection.sock, &event);
}

void FrontDoor::on_readable(Connection& connection) {
    auto now = Clock::now();
    if (connection.phase == Phase::Closing) {
        // What a refused client still sends is read and dropped, which also renews its silence
        // timer. End of stream or a real error ends the linger early.
        char scratch[4096];
        ssize_t got;
        while ((got = ::recv(connection.sock, scratch, sizeof scratch, 0)) > 0) {
        }
        if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            close(connection);
        } else {
            connection.last_byte = now;
        }
        return;
    }
    // A turn ends after about 16 full chunks. The poller is level-triggered, so bytes left in the
    // socket are reported again on the next round.
    for (std::size_t taken = 0; taken < kReadPerTurn;) {
        // The limit covers the unanswered bytes of all connections together. Room for a whole
        // chunk is required before reading, so the total cannot pass it through this read.
        if (buffered_ + kReadChunk > limits_.buffered_bytes) {
            refuse(connection, 503);
            return;
        }
        auto& buffer = connection.buffer;
        auto kept = buffer.size();
        // Grown by a chunk to receive into, then cut back to what really came, so the buffer never
        // keeps filler bytes.
        buffer.resize(kept + kReadChunk);
        auto got = ::recv(connection.sock, buffer.data() + kept, kReadChunk, 0);
        buffer.resize(kept + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (got > 0) {
            taken += static_cast<std::size_t>(got);
            buffered_ += static_cast<std::size_t>(got);
            if (connection.phase == Phase::Idle) {
                connection.phase = Phase::Reading;
                connection.since = now;
            }
            connection.last_byte = now;
        } else if (got == 0) {
            connection.ended = true;
            ::epoll_ctl(poller_, EPOLL_CTL_DEL, connection.sock, nullptr);
            break;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            break;
        } else if (errno != EINTR) {
            close(connection);
            return;
        }
    }
    advance(connection);
}

// Moves a connection on as far as its buffer allows. The connection may be closed and destroyed in
// here, so callers must not use it afterwards.
void FrontDoor::advance(Connection& connection) {
    if (connection.buffer.empty()) {
        if (connection.ended) close(connection);
        return;
    }
    // The verdict's value is the HTTP status when refused and the request's length in bytes when
    // complete.
    auto verdict = connection.framing.scan(connection.buffer);
    if (verdict.kind == RequestFraming::Verdict::Refused) {
        refuse(connection, static_cast<int>(verdict.value));
        return;
    }
    if (verdict.kind == RequestFraming::Verdict::Incomplete) {
        // The rest can no longer come, so there is nothing to answer.
        if (connection.ended) {
            close(connection);
        } else if (connection.framing.expects_continue() && !connection.continue_sent) {
            static constexpr char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
            ::send(connection.sock, kContinue, sizeof kContinue - 1, MSG_NOSIGNAL);
            // Sent once per request; take_returned clears the flag for the next one.
            connection.continue_sent = true;
        }
        return;
    }
    connection.phase = Phase::Busy;
    connection.request_length = verdict.value;
    connection.offset = 0;
    // The whole buffer leaves the count, including bytes after this request. close relies on this
    // and does not subtract again for a Busy connection.
    buffered_ -= connection.buffer.size();
    // Must precede the handover below: after it the worker owns the buffer, and the reader may not
    // append to it.
    if (!connection.ended) ::epoll_ctl(poller_, EPOLL_CTL_DEL, connection.sock, nullptr);
    {
        std::lock_guard lock(ready_mutex_);
        ready_.push_back(&connection);
    }
    ready_signal_.notify_one();
}

void FrontDoor::refuse(Connection& connection, int status) {
    auto text = refusal_answer(status);
    ::send(connection.sock, text.data(), text.size(), MSG_NOSIGNAL);
    ::shutdown(connection.sock, SHUT_WR);
    // With too many lingering, or a client that has finished sending, the connection closes at
    // once. close then settles the counts, so this must come before they are changed here.
    if (closing_ >= kMostLingering || connection.ended) {
        close(connection);
        return;
    }
    // It no longer counts as the address's connection: the client has its answer.
    buffered_ -= connection.buffer.size();
    connection.buffer = std::string();
    if (--per_address_[connection.address] == 0) per_address_.erase(connection.address);
    --open_;
    ++closing_;
    connection.phase = Phase::Closing;
    connection.since = connection.last_byte = Clock::now();
}

// Destroys the connection, so the reference is dead on return. A Closing one was already taken off
// the other counts by refuse.
void FrontDoor::close(Connection& connection) {
    if (connection.phase == Phase::Closing) {
        --closing_;
    } else {
        if (connection.phase != Phase::Busy) buffered_ -= connection.buffer.size();
        if (--per_address_[connection.address] == 0) per_address_.erase(connection.address);
        --open_;
    }
    // Copied first, since erasing by a reference into the erased object would read freed memory.
    int sock = connection.sock;
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    connections_.erase(sock);
}

void FrontDoor::check_times() {
    auto now = Clock::now();
    // Collected first and ended afterwards, because close erases from the map being walked.
    std::vector<std::pair<Connection*, int>> expired;
    for (auto& [sock, connection] : connections_) {
        auto& c = *connection;
        auto waited = now - c.since;
        if (c.phase == Phase::Idle && waited > limits_.idle) {
            expired.emplace_back(&c, 0);
        } else if (c.phase == Phase::Reading) {
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(waited).count();
            // After head_time, an unfinished head is too slow, and so is a low average rate. At a
            // minimum of 1000 bytes per second, a request 10 seconds old needs 10,000 bytes:
            // 10,000 * 1000 equals 1000 * 10,000 ms.
            bool too_slow = waited > limits_.head_time &&
                            (!c.framing.head_complete() ||
                             c.buffer.size() * 1000 <
                                 limits_.min_bytes_per_second * static_cast<std::size_t>(ms));
            if (too_slow || now - c.last_byte > limits_.stall || waited > limits_.request_time) {
                expired.emplace_back(&c, 408);
            }
        } else if (c.phase == Phase::Closing &&
                   (waited > kLinger || now - c.last_byte > kLingerSilence)) {
            expired.emplace_back(&c, 0);
        }
    }
    for (auto [connection, status] : expired) {
        if (status == 0) {
            close(*connection);
        } else {
            refuse(*connection, status);
        }
    }
}

void FrontDoor::take_returned() {
    std::vector<std::pair<Connection*, bool>> returned;
    {
        std::lock_guard lock(handover_mutex_);
        returned.swap(returned_);
    }
    auto now = Clock::now();
    for (auto [connection, keep] : returned) {
        if (!keep) {
            close(*connection);
            continue;
        }
        // Bytes left over are the start of a next request already sent, so its clock starts now
        // rather than when they arrived.
        connection->phase = connection->buffer.empty() ? Phase::Idle : Phase::Reading;
        connection->since = connection->last_byte = now;
        connection->framing.reset();
        connection->continue_sent = false;
        buffered_ += connection->buffer.size();
        // Watched before advancing: advance takes it off again if the next request is complete,
        // and a refusal needs the poller to linger.
        if (!connection->ended) watch(*connection);
        advance(*connection);
    }
}

void FrontDoor::work() {
    for (;;) {
        Connection* connection;
        {
            std::unique_lock lock(ready_mutex_);
            ready_signal_.wait(lock, [this] { return stopping_ || !ready_.empty(); });
            // Reached with an empty queue only when stopping, so queued requests are still
            // answered during shutdown.
            if (ready_.empty()) return;
            connection = ready_.front();
            ready_.pop_front();
        }
        serve(*connection);
    }
}

void FrontDoor::serve(Connection& connection) {
    bool reading;
    {
        std::lock_guard lock(handover_mutex_);
        reading = reading_;
    }
    // Decided before answering, so that the answer can tell the client the connection ends. With a
    // limit of 100, the hundredth request is the last.
    bool last =
        ++connection.served >= limits_.requests_per_connection || connection.ended || !reading;
    bool keep = answer_(connection, last) && !last;
    // Only the answered request is removed; what the client sent after it stays for the next scan.
    connection.buffer.erase(0, connection.request_length);
    if (connection.buffer.capacity() > 4 * kReadChunk) connection.buffer.shrink_to_fit();
    connection.request_length = connection.offset = 0;
    {
        std::lock_guard lock(handover_mutex_);
        // Asked again because shutdown may have begun during the answer. The reader is then gone
        // or going, and the worker closes the socket itself.
        if (reading_) {
            // Once the lock is released the reader may destroy the connection, so nothing after
            // this may touch it.
            returned_.emplace_back(&connection, keep);
            std::uint64_t one = 1;
            [[maybe_unused]] auto ignored = ::write(wake_, &one, sizeof one);
            return;
        }
    }
    ::shutdown(connection.sock, SHUT_RDWR);
    ::close(connection.sock);
}

}  // namespace corvane::http
