#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

struct LocalBackendOptions {
    std::string host = "127.0.0.1";
    int port = 54321;  // 0 picks a free port
    std::filesystem::path data_dir;
    std::optional<std::filesystem::path> web_root;
    // Threads that answer requests: enough for many clients by default; a program that serves
    // only its own window needs a few.
    std::size_t workers = 64;
    // Names besides `host` and the loopback names that clients may address the server by,
    // such as the machine's name or address on a local network.
    std::vector<std::string> allowed_hosts;
    // Origins of pages served from elsewhere that may call the server, such as the desktop
    // program's own.
    std::vector<std::string> allowed_origins;
};

// The local backend: Auth, REST and Storage over one SQLite database in `data_dir`. The
// standalone server and the desktop program both run it; it serves on its own threads.
class LocalBackend {
  public:
    explicit LocalBackend(LocalBackendOptions options);
    ~LocalBackend();
    LocalBackend(const LocalBackend&) = delete;
    LocalBackend& operator=(const LocalBackend&) = delete;

    // Opens the data folder, binds the port and starts serving. Throws when any of it fails.
    void start();
    // Stops accepting requests and waits for those in flight.
    void stop();

    std::string url() const;
    const std::string& anon_key() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The per-user data folder: $XDG_DATA_HOME/corvane-enterprise/server, or under ~/.local/share.
std::filesystem::path default_data_dir();

}  // namespace corvane
