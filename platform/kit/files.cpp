#include "platform/kit/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/kit/signals.h"

namespace karven {
namespace {

constexpr const char* kNotPlain = "it is not a plain file";

// A file size limit fails the write (EFBIG) instead of killing the process with SIGXFSZ.
void fail_writes_past_the_size_limit() {
    static const bool ignored = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)ignored;
}

// The folder part of a path, with its final slash: "" for a name in the current folder.
std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a write to path replaces: path itself, or the file that a chain of symlinks ends at,
// which need not exist yet. Errors other than too many links come when the file is used.
bool follow_links(const std::string& path, std::string& target, std::string& reason) {
    target = path;
    for (int links = 0; links < 40; ++links) {
        struct stat found {};
        if (::lstat(target.c_str(), &found) != 0 || !S_ISLNK(found.st_mode)) return true;
        char link[PATH_MAX];
        const ssize_t n = ::readlink(target.c_str(), link, sizeof link);
        if (n <= 0 || static_cast<size_t>(n) >= sizeof link) return true;
        const std::string points_to(link, static_cast<size_t>(n));
        target = points_to.front() == '/' ? points_to : folder_of(target) + points_to;
    }
    reason = std::strerror(ELOOP);
    return false;
}

// "" when target (no link) may be replaced or made, or why not; found and exists describe it.
std::string refusal_of(const std::string& target, struct stat& found, bool& exists) {
    exists = ::stat(target.c_str(), &found) == 0;
    if (!exists) return {};
    if (!S_ISREG(found.st_mode)) return kNotPlain;
    if (::access(target.c_str(), W_OK) != 0) return std::strerror(errno);
    return {};
}

mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The name a path gives once links and the folder are resolved, for paths that do not exist.
std::string resolved_name(const std::string& path) {
    std::string target;
    std::string ignored;
    if (!follow_links(path, target, ignored)) return path;
    const std::string folder = folder_of(target);
    char resolved[PATH_MAX];
    if (::realpath(folder.empty() ? "." : folder.c_str(), resolved) == nullptr) return target;
    return std::string(resolved) + "/" + target.substr(folder.size());
}

}  // namespace

FileReplacement::FileReplacement() = default;

FileReplacement::~FileReplacement() { abandon(); }

void FileReplacement::abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (temporary_) ::unlink(temporary_->name().c_str());
    temporary_.reset();
}

bool FileReplacement::begin(const std::string& path, std::string& reason) {
    abandon();
    fail_writes_past_the_size_limit();
    std::string target;
    if (!follow_links(path, target, reason)) return false;
    struct stat found {};
    bool exists = false;
    reason = refusal_of(target, found, exists);
    if (!reason.empty()) return false;
    temporary_ = std::make_unique<RemovedOnStop>(folder_of(target) + ".karven-XXXXXX");
    fd_ = ::mkstemp(temporary_->chars());
    if (fd_ < 0) {
        reason = std::strerror(errno);
        temporary_.reset();
        return false;
    }
    if (::fchmod(fd_, exists ? found.st_mode & 07777 : new_file_mode()) != 0) {
        reason = std::strerror(errno);
        abandon();
        return false;
    }
    target_ = target;
    size_ = 0;
    return true;
}

bool FileReplacement::write(const uint8_t* data, size_t size, std::string& reason) {
    if (fd_ < 0) {
        reason = std::strerror(EBADF);
        return false;
    }
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            reason = std::strerror(n == 0 ? EIO : errno);
            // The part written goes, so that the write can be tried again; a file that cannot be
            // cut back is given up.
            if (::ftruncate(fd_, static_cast<off_t>(size_)) != 0 ||
                ::lseek(fd_, static_cast<off_t>(size_), SEEK_SET) < 0)
                abandon();
            return false;
        }
        done += static_cast<size_t>(n);
    }
    size_ += size;
    return true;
}

bool FileReplacement::commit(std::string& reason) {
    if (!temporary_) {
        reason = std::strerror(EBADF);
        return false;
    }
    if (fd_ >= 0) {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) {
            reason = std::strerror(errno);
            abandon();
            return false;
        }
    }
    if (::rename(temporary_->name().c_str(), target_.c_str()) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    temporary_.reset();
    return true;
}

std::string FileReplacement::pending_path() const { return temporary_ ? temporary_->name() : std::string(); }

bool write_whole_file(const std::string& path, const std::vector<uint8_t>& bytes, std::string& reason) {
    FileReplacement file;
    return file.begin(path, reason) && file.write(bytes.data(), bytes.size(), reason) && file.commit(reason);
}

std::string output_refusal(const std::string& path) {
    std::string target;
    std::string reason;
    if (!follow_links(path, target, reason)) return reason;
    struct stat found {};
    bool exists = false;
    return refusal_of(target, found, exists);
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat found_a {};
    struct stat found_b {};
    const bool a_exists = ::stat(a.c_str(), &found_a) == 0;
    const bool b_exists = ::stat(b.c_str(), &found_b) == 0;
    if (a_exists && b_exists) return found_a.st_dev == found_b.st_dev && found_a.st_ino == found_b.st_ino;
    return !a_exists && !b_exists && resolved_name(a) == resolved_name(b);
}

std::FILE* open_output_stream(const std::string& path, std::string& reason) {
    fail_writes_past_the_size_limit();
    reason = output_refusal(path);
    if (!reason.empty()) return nullptr;
    // O_NONBLOCK: a FIFO put there since the look above fails at once instead of waiting.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        reason = errno == ENXIO ? kNotPlain : std::strerror(errno);
        return nullptr;
    }
    struct stat found {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &found) != 0 || !S_ISREG(found.st_mode)) {
        reason = kNotPlain;
    } else if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || ::ftruncate(fd, 0) != 0) {
        reason = std::strerror(errno);
    } else if (std::FILE* file = ::fdopen(fd, "w")) {
        return file;
    } else {
        reason = std::strerror(errno);
    }
    ::close(fd);
    return nullptr;
}

void hold_closed_standard_streams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number is this one: the ones below it are open by now.
        const int held = ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
        if (held >= 0 && held != fd) ::close(held);
    }
}

bool standard_output_written() { return std::fflush(stdout) == 0 && std::ferror(stdout) == 0; }

}  // namespace karven
