#pragma once

#include <httplib.h>

#include <string>

#include "http/front_door.hpp"

namespace corvane::http {

// An HTTP server whose connections are read by a FrontDoor: the library answers only requests
// that have arrived whole, and a client that sends too much or too slowly is answered with the
// status that says so (400, 408, 413, 414, 431) without ever holding a worker.
class LimitedServer : public httplib::Server {
  public:
    explicit LimitedServer(ConnectionLimits limits = {});

    // Binds to `host`; port 0 picks a free port. Returns the port, or -1.
    int bind(const std::string& host, int port);

  private:
    bool process_and_close_socket(socket_t sock) override;

    ConnectionLimits limits_;
    FrontDoor* front_door_ = nullptr;
};

}  // namespace corvane::http
