/*
 * Brings up the HTTP server with its database, object store and sign-in service, and takes it down
 * again. Starting follows a fixed order: data folder, migrated database, secret, socket settings,
 * bind, then what needs the bound port, the routes and last the listening thread. All state sits
 * in one Impl that this thread refers to, so it has to outlive the thread; the destructor sees to
 * that by stopping and joining first. The address is complete only after the bind, and the anon
 * key can be read only once a start has made the sign-in service.
 */
#include "corvane/local_backend.hpp"

#include <fcntl.h>
#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "auth/auth_routes.hpp"
#include "auth/jwt.hpp"
#include "database/migrations.hpp"
#include "http/callers.hpp"
#include "http/limited_server.hpp"
#include "http/refusals.hpp"
#include "http/responses.hpp"
#include "rest/rest_routes.hpp"
#include "rest/schema.hpp"
#include "storage/storage_routes.hpp"
#include "web/static_site.hpp"

namespace corvane {

namespace {

constexpr std::size_t kMaxRequestBody = 26 * 1024 * 1024;
constexpr time_t kKeepAliveSeconds = 2;

// The signing secret is made once per data folder and readable by its owner only.
std::string load_or_create_secret(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (in) {
        std::string secret((std::istreambuf_iterator<char>(in)), {});
        // A short file stops the start instead of being replaced, since a new secret would make
        // tokens signed with the old one fail.
        if (secret.size() >= 32) return secret;
        throw std::runtime_error(file.string() + " is damaged: it holds no usable secret");
    }
    // 48 random bytes become 64 base64url characters, well above the 32 that a later start asks
    // for.
    std::string secret = auth::base64url_encode(auth::random_bytes(48));
    // Written beside the target and renamed over it once synced, so a crash midway never leaves
    // half a secret under the real name. A leftover from such a crash is truncated by the next
    // attempt.
    auto temporary = file.string() + ".new";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "cannot create " + temporary);
    bool written =
        ::write(fd, secret.data(), secret.size()) == static_cast<ssize_t>(secret.size()) &&
        ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
        throw std::system_error(errno, std::generic_category(), "cannot write " + file.string());
    }
    return secret;
}

// The server's own pages are served under each name it answers to.
http::AllowedCallers allowed_callers(const LocalBackendOptions& options, int port) {
    http::AllowedCallers callers;
    callers.hosts = {"127.0.0.1", "localhost", "[::1]"};
    auto add_host = [&](const std::string& name) {
        // A colon marks an IPv6 address, which stands in brackets in a URL: ::1 becomes [::1].
        callers.hosts.push_back(name.find(':') == std::string::npos ? name : "[" + name + "]");
    };
    add_host(options.host);
    for (const auto& name : options.allowed_hosts) add_host(name);
    for (const auto& host : callers.hosts) {
        callers.origins.push_back("http://" + host + ":" + std::to_string(port));
    }
    callers.origins.insert(callers.origins.end(), options.allowed_origins.begin(),
                           options.allowed_origins.end());
    return callers;
}

}  // namespace

// Members are destroyed from last to first, so the server goes before the services its routes use,
// and those before the database they were built on.
struct LocalBackend::Impl {
    explicit Impl(LocalBackendOptions given)
        : options(std::move(given)), server(http::ConnectionLimits{.workers = options.workers}) {}

    LocalBackendOptions options;
    std::unique_ptr<database::Database> db;
    std::unique_ptr<auth::AuthService> auth;
    std::unique_ptr<storage::ObjectStore> objects;
    http::LimitedServer server;
    std::thread thread;
    // Set by the listening thread when it is done, so that start() can tell a failed start from a
    // slow one.
    std::atomic<bool> listen_returned = false;
    int port = 0;
};

LocalBackend::LocalBackend(LocalBackendOptions options)
    : impl_(std::make_unique<Impl>(std::move(options))) {
    if (impl_->options.data_dir.empty()) impl_->options.data_dir = default_data_dir();
}

LocalBackend::~LocalBackend() {
    stop();
}

void LocalBackend::start() {
    auto& d = *impl_;
    std::filesystem::create_directories(d.options.data_dir);
    // Replaces the rights of a folder that already existed too, leaving it open to its owner
    // alone.
    std::filesystem::permissions(d.options.data_dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    d.db = std::make_unique<database::Database>((d.options.data_dir / "corvane.db").string());
    {
        auto conn = d.db->acquire();
        database::migrate(*conn);
        // Requests are checked against the tables as the migrations made them.
        rest::load_catalogue(*conn);
    }
    std::string secret = load_or_create_secret(d.options.data_dir / "jwt-secret");
    d.objects = std::make_unique<storage::ObjectStore>(*d.db, d.options.data_dir / "objects");

    // Socket options take effect when the listening socket is made, so they come first.
    d.server.set_payload_max_length(kMaxRequestBody);
    d.server.set_keep_alive_max_count(1000);
    d.server.set_keep_alive_timeout(kKeepAliveSeconds);
    // Small answers would otherwise wait on delayed acknowledgements.
    d.server.set_tcp_nodelay(true);
    // An answer that a handler has already filled is kept; only an empty one gets a message made
    // from its status.
    d.server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        nlohmann::json body = {{"message", http::limit_message(res.status)}};
        http::send_json(res, res.status, body.dump());
    });
    // The text is fixed, so the words of an escaped exception do not reach the client.
    d.server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            http::send_json(res, 500, R"({"message":"internal error"})");
        });
    d.port = d.server.bind(d.options.host, d.options.port);
    if (d.port <= 0) {
        throw std::runtime_error("cannot listen on " + d.options.host + ":" +
                                 std::to_string(d.options.port) + " (is another server running?)");
    }
    // Has to follow the bind, because url() reads the port stored there.
    d.auth = std::make_unique<auth::AuthService>(*d.db, secret, url() + "/auth/v1");

    http::admit_only(d.server, allowed_callers(d.options, d.port));
    auth::mount_auth_routes(d.server, *d.auth);
    rest::mount_rest_routes(d.server, *d.db, *d.auth);
    storage::mount_storage_routes(d.server, *d.objects, *d.auth);
    if (d.options.web_root)
        web::mount_static_site(d.server, *d.options.web_root, d.auth->anon_key());

    // The socket already listens, so requests that arrive before the thread runs just queue.
    d.thread = std::thread([&d] {
        d.server.listen_after_bind();
        d.listen_returned = true;
    });
    // A stop only reaches a server that has begun to serve: one made before that would leave
    // the thread serving for ever, and the program waiting for it.
    while (!d.server.is_running() && !d.listen_returned)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (d.listen_returned) {
        // Joined before throwing, so that a later stop() finds nothing left to do.
        d.thread.join();
        throw std::runtime_error("the server stopped as soon as it started on " + url());
    }
}

void LocalBackend::stop() {
    // Makes a call before start(), after a failed start or a second time do nothing, which lets
    // the destructor call it unconditionally.
    if (!impl_ || !impl_->thread.joinable()) return;
    impl_->server.stop();
    impl_->thread.join();
}

std::string LocalBackend::url() const {
    return "http://" + impl_->options.host + ":" + std::to_string(impl_->port);
}

const std::string& LocalBackend::anon_key() const {
    return impl_->auth->anon_key();
}

std::filesystem::path default_data_dir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    // A variable that is set but empty counts as unset. With HOME=/home/u the result is
    // /home/u/.local/share/corvane-enterprise/server; without HOME it is relative to the working
    // directory.
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home && *home ? home : ".") / ".local" / "share";
    }
    return base / "corvane-enterprise" / "server";
}

}  // namespace corvane
