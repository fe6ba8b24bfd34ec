#include "http/limited_server.hpp"

#include <sys/socket.h>

namespace corvane::http {

LimitedServer::LimitedServer(ConnectionLimits limits) : limits_(limits) {
    // The library makes its task queue when it starts listening, after every setting is made.
    new_task_queue = [this] {
        auto settled = limits_;
        settled.max_body_bytes = payload_max_length_;
        settled.idle = std::chrono::seconds(keep_alive_timeout_sec_);
        settled.requests_per_connection = keep_alive_max_count_;
        settled.write_time = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::seconds(write_timeout_sec_) +
            std::chrono::microseconds(write_timeout_usec_));
        front_door_ = new FrontDoor(settled, [this](httplib::Stream& stream, bool last) {
            bool closed = false;
            return process_request(stream, last, closed, nullptr) && !closed;
        });
        return front_door_;
    };
}

int LimitedServer::bind(const std::string& host, int port) {
    int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    // The library listens with a backlog of 5; a burst beyond it would wait for the clients to
    // retry their connection rather than be accepted and answered.
    if (bound > 0) ::listen(svr_sock_, SOMAXCONN);
    return bound;
}

bool LimitedServer::process_and_close_socket(socket_t sock) {
    front_door_->admit(sock);
    return true;
}

}  // namespace corvane::http
