/*
 * Keeps uploaded bytes in files and their names in the storage_objects table, ordered so that a
 * committed row points at a file already written in full. An upload is checked first, then written
 * to a new randomly named file, then recorded in a transaction. After the commit the file it
 * replaced is deleted; if recording fails, the new one is. Overwriting an object thus makes a new
 * file instead of changing the old one. Reads look up the row and hand back the file's path,
 * leaving the caller to open it.
 */
#include "storage/object_store.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "auth/jwt.hpp"
#include "http/errors.hpp"
#include "http/safe_path.hpp"

namespace corvane::storage {

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

void write_durably(const std::filesystem::path& file, const std::string& bytes) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "cannot create " + file.string());
    std::size_t written = 0;
    while (written < bytes.size()) {
        // write may take fewer bytes than asked, so each pass goes on where the last one stopped:
        // after 4096 of 10000 bytes, the next asks for 5904.
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // close may change errno, so the write's error is kept first.
            int error = errno;
            ::close(fd);
            throw std::system_error(error, std::generic_category(),
                                    "cannot write " + file.string());
        }
        written += static_cast<std::size_t>(n);
    }
    int synced = ::fsync(fd);
    ::close(fd);
    if (synced != 0)
        throw std::system_error(errno, std::generic_category(), "cannot sync " + file.string());
    // The new name must reach the disk too, or a crash could lose a file the database names.
    int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

// "Image/PNG; charset=binary" becomes "image/png", the form used in the buckets' lists.
std::string media_type(std::string content_type) {
    content_type = content_type.substr(0, content_type.find(';'));
    content_type.erase(std::remove_if(content_type.begin(), content_type.end(),
                                      [](unsigned char c) { return std::isspace(c); }),
                       content_type.end());
    std::transform(content_type.begin(), content_type.end(), content_type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return content_type;
}

}  // namespace

// The list is static, so the returned pointer stays valid while the program runs; an unknown name
// gives null. Sizes are in bytes: 2 * kMiB is 2097152.
const Bucket* find_bucket(const std::string& name) {
    static const std::vector<Bucket> buckets = {
        {"business-logos", {"image/png", "image/jpeg"}, 2 * kMiB},
        {"document-pdfs", {"application/pdf"}, 25 * kMiB},
    };
    for (const auto& bucket : buckets) {
        if (bucket.name == name) return &bucket;
    }
    return nullptr;
}

ObjectStore::ObjectStore(database::Database& db, std::filesystem::path folder)
    : db_(db), folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
}

std::string ObjectStore::put(const Caller& caller, const std::string& bucket_name,
                             const std::string& path, const std::string& content_type,
                             const std::string& bytes, bool overwrite) {
    const Bucket* bucket = find_bucket(bucket_name);
    if (!bucket) throw errors::bucket_not_found();
    if (!caller.user_id) throw errors::storage_row_security();
    if (!http::is_safe_relative_path(path)) throw errors::invalid_key(path);
    // Each user writes only below a folder named by their own id.
    if (path.rfind(*caller.user_id + "/", 0) != 0) {
        // The slash is part of the prefix, so user "u1" may write "u1/logo.png" but not
        // "u10/logo.png".
        throw errors::storage_row_security();
    }
    if (bytes.size() > bucket->max_size) {
        throw errors::payload_too_large();
    }
    std::string type = media_type(content_type);
    if (std::find(bucket->content_types.begin(), bucket->content_types.end(), type) ==
        bucket->content_types.end()) {
        throw errors::invalid_mime_type(type);
    }

    // 18 bytes encode to 24 base64url characters with no padding, and that alphabet has no slash,
    // so the id is a single file name.
    std::string blob_id = auth::base64url_encode(auth::random_bytes(18));
    auto file = folder_ / blob_id;
    write_durably(file, bytes);
    std::string replaced;
    try {
        auto conn = db_.acquire();
        // Taking the write lock before the lookup keeps two uploads of the same name from both
        // finding it free.
        database::Transaction tx(*conn, database::Transaction::Mode::Immediate);
        auto& find =
            conn->prepare("SELECT blob_id FROM storage_objects WHERE bucket = ? AND name = ?");
        find.bind(1, bucket_name);
        find.bind(2, path);
        // Copied before the reset, because SQLite's column text does not outlive it. An empty
        // value means the name was free.
        if (find.step()) replaced = std::string(find.text(0));
        find.reset();
        if (!replaced.empty() && !overwrite) {
            throw errors::duplicate_object();
        }
        auto& save = conn->prepare(
            "INSERT INTO storage_objects (bucket, name, owner, content_type, size, blob_id) "
            "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (bucket, name) DO UPDATE SET "
            "owner = excluded.owner, content_type = excluded.content_type, size = excluded.size, "
            "blob_id = excluded.blob_id, "
            "updated_at = strftime('%Y-%m-%dT%H:%M:%f', 'now') || '000+00:00'");
        save.bind_all({bucket_name, path, *caller.user_id, type,
                       static_cast<std::int64_t>(bytes.size()), blob_id});
        save.step();
        save.reset();
        tx.commit();
    } catch (...) {
        // No row names the new file when saving failed, so it is removed; a failed removal must
        // not hide the original error.
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        throw;
    }
    // Deleted only after the commit: until then the stored row still names this file, and a
    // rollback would need it.
    if (!replaced.empty()) {
        std::error_code ignored;
        std::filesystem::remove(folder_ / replaced, ignored);
    }
    return blob_id;
}

std::optional<StoredObject> ObjectStore::get(const std::string& bucket, const std::string& path) {
    if (!find_bucket(bucket) || !http::is_safe_relative_path(path)) return std::nullopt;
    auto conn = db_.acquire();
    auto& find = conn->prepare(
        "SELECT content_type, blob_id FROM storage_objects WHERE bucket = ? AND name = ?");
    find.bind(1, bucket);
    find.bind(2, path);
    std::optional<StoredObject> object;
    if (find.step())
        object = StoredObject{std::string(find.text(0)), folder_ / std::string(find.text(1))};
    find.reset();
    return object;
}

}  // namespace corvane::storage
