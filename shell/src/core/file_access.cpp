/*
 * Reads and writes whole files through POSIX descriptors, with the treatment of symbolic links
 * made explicit. resolve_folder follows the links in the folder part only, which leaves the last
 * name for is_symbolic_link to inspect and for the FinalLink argument to refuse or follow at open.
 * A failed system call ends in an exception with the text for errno, and the descriptor is closed
 * on every way out.
 */
#include "core/file_access.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace corvane::shell {

namespace {

// Call it straight after the failed system call, because a later call may change errno.
[[noreturn]] void fail_on_file(const char* what, const std::filesystem::path& path) {
    throw std::runtime_error(std::string("failed to ") + what + " " + path.string() + ": " +
                             std::strerror(errno));
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, so that a failure to close (a full disk on a network folder) is seen.
    bool close() {
        int fd = fd_;
        // Cleared before the close, so the destructor cannot close the same number again after
        // another open has reused it.
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

// Far above any backup the page reads back, and far below what would exhaust memory.
constexpr std::size_t kMaxReadBytes = std::size_t{64} << 20;

int open_flags(int flags, FinalLink link) {
    // O_NOFOLLOW makes the open fail when the last component is a link; links in the folders above
    // it are still followed.
    return flags | O_CLOEXEC | (link == FinalLink::refuse ? O_NOFOLLOW : 0);
}

}  // namespace

std::filesystem::path resolve_folder(const std::filesystem::path& path) {
    const auto name = path.filename();
    if (!path.is_absolute() || name.empty() || name == "." || name == "..") return path;
    std::error_code failed;
    auto folder = std::filesystem::canonical(path.parent_path(), failed);
    if (failed) return path;
    return folder / name;
}

bool is_symbolic_link(const std::filesystem::path& path) {
    std::error_code failed;
    // symlink_status looks at the link itself, and a failed lookup counts as no link.
    return std::filesystem::is_symlink(std::filesystem::symlink_status(path, failed));
}

void write_file(const std::filesystem::path& path, std::string_view bytes, FinalLink link) {
    FileDescriptor file(::open(path.c_str(), open_flags(O_WRONLY | O_CREAT | O_TRUNC, link), 0666));
    if (file.get() < 0) fail_on_file("write", path);
    while (!bytes.empty()) {
        ssize_t written = ::write(file.get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) fail_on_file("write", path);
        // A write may take fewer bytes than offered: 4 of 10 taken leaves 6 for the next round.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    if (!file.close()) fail_on_file("write", path);
}

std::string read_file(const std::filesystem::path& path, FinalLink link) {
    FileDescriptor file(::open(path.c_str(), open_flags(O_RDONLY, link)));
    if (file.get() < 0) fail_on_file("read", path);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t read = ::read(file.get(), buffer, sizeof buffer);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) fail_on_file("read", path);
        if (read == 0) return bytes;
        // Checked before the append: exactly 67,108,864 bytes pass, one more throws.
        if (bytes.size() + static_cast<std::size_t>(read) > kMaxReadBytes) {
            throw std::runtime_error("failed to read " + path.string() + ": the file is too large");
        }
        bytes.append(buffer, static_cast<std::size_t>(read));
    }
}

}  // namespace corvane::shell
