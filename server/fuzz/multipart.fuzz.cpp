// Fuzz target: a Storage upload sent as multipart/form-data by a signed-in user, read by the
// HTTP library as it reads a request off a connection, then stored by the upload route. Input
// layout: "boundary\nbody". Whatever the body holds, the answer is never a server error.
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "auth/auth_service.hpp"
#include "database/migrations.hpp"
#include "storage/object_store.hpp"
#include "storage/storage_routes.hpp"

namespace {

// One request read from memory; the answer is kept to be checked.
class MemoryStream : public httplib::Stream {
  public:
    explicit MemoryStream(std::string request) : request_(std::move(request)) {}

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override {
        size = std::min(size, request_.size() - offset_);
        std::memcpy(ptr, request_.data() + offset_, size);
        offset_ += size;
        return static_cast<ssize_t>(size);
    }
    ssize_t write(const char* ptr, size_t size) override {
        answer.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 1;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 2;
    }
    socket_t socket() const override { return 0; }

    std::string answer;

  private:
    std::string request_;
    std::size_t offset_ = 0;
};

std::filesystem::path scratch_folder() {
    std::string base = std::filesystem::is_directory("/dev/shm")
                           ? "/dev/shm"
                           : std::filesystem::temp_directory_path().string();
    std::string pattern = base + "/corvane-fuzz-XXXXXX";
    return mkdtemp(pattern.data());
}

// The upload routes over a database and object folder of their own, with one signed-in user.
class Uploads : public httplib::Server {
  public:
    Uploads()
        : folder_(scratch_folder()),
          db_((folder_ / "corvane.db").string()),
          auth_(migrated(db_), "0123456789abcdef0123456789abcdef", "http://fuzz/auth/v1"),
          objects_(db_, folder_ / "objects") {
        set_payload_max_length(26 * 1024 * 1024);
        corvane::storage::mount_storage_routes(*this, objects_, auth_);
        auto session = auth_.sign_up(nlohmann::json::object(), "127.0.0.1");
        user_id_ = session["user"]["id"];
        bearer_ = session["access_token"];
    }

    ~Uploads() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // The status of the answer to an upload of `body`.
    int upload(const std::string& boundary, const std::string& body) {
        std::string request =
            "POST /storage/v1/object/document-pdfs/" + user_id_ +
            "/upload.pdf HTTP/1.1\r\nHost: fuzz\r\napikey: " + auth_.anon_key() +
            "\r\nAuthorization: Bearer " + bearer_ +
            "\r\nx-upsert: true\r\nContent-Type: multipart/form-data; boundary=" + boundary +
            "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        MemoryStream stream(std::move(request));
        bool closed = false;
        process_request(stream, true, closed, nullptr);
        return stream.answer.size() > 12 ? std::atoi(stream.answer.c_str() + 9) : 0;
    }

  private:
    static corvane::database::Database& migrated(corvane::database::Database& db) {
        auto conn = db.acquire();
        corvane::database::migrate(*conn);
        return db;
    }

    std::filesystem::path folder_;
    corvane::database::Database db_;
    corvane::auth::AuthService auth_;
    corvane::storage::ObjectStore objects_;
    std::string user_id_;
    std::string bearer_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Uploads uploads;
    std::string input(reinterpret_cast<const char*>(data), size);
    auto newline = input.find('\n');
    if (newline == std::string::npos) return 0;
    int status = uploads.upload(input.substr(0, newline), input.substr(newline + 1));
    if (status == 0 || status >= 500) __builtin_trap();
    return 0;
}
