#include "platform/sys/atomic_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvane::sys {
namespace {

std::string reason(const char* what, const std::string& path, int err) {
    return std::string(what) + " \"" + path + "\": " + std::strerror(err);
}

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// The file a write to `path` really replaces: symbolic links are followed
// (up to a sane depth) so that a linked settings file stays linked.
std::string resolveLinks(const std::string& path) {
    std::string target = path;
    for (int depth = 0; depth < 16; ++depth) {
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
        char buf[PATH_MAX];
        ssize_t n = ::readlink(target.c_str(), buf, sizeof buf - 1);
        if (n <= 0) return target;
        std::string link(buf, static_cast<size_t>(n));
        if (link.front() == '/') {
            target = link;
        } else {
            auto slash = target.rfind('/');
            target = (slash == std::string::npos) ? link : target.substr(0, slash + 1) + link;
        }
    }
    return target;
}

std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

AtomicFileWriter::~AtomicFileWriter() { discard(); }

void AtomicFileWriter::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!inPlace_ && !temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    inPlace_ = false;
}

bool AtomicFileWriter::open(const std::string& path, std::string* error) {
    discard();
    if (path.empty()) {
        setError(error, "Cannot write a file without a name");
        return false;
    }
    target_ = resolveLinks(path);

    // A new file gets the usual permissions; a replaced one keeps its own.
    mode_t mode;
    struct stat old;
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    if (exists) {
        if (!S_ISREG(old.st_mode)) {
            setError(error, reason("Cannot write", target_, S_ISDIR(old.st_mode) ? EISDIR : EINVAL));
            return false;
        }
        // A read-only file stays read-only for everybody: the rename would otherwise replace
        // it behind the user's back (and root passes every access test).
        const int denied = (old.st_mode & 0222) == 0 ? EACCES : ::access(target_.c_str(), W_OK) != 0 ? errno : 0;
        if (denied != 0) {
            setError(error, reason("Cannot write", target_, denied));
            return false;
        }
        mode = old.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    std::string temp = target_ + ".tmpXXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (exists) {
            // No room for a temporary file beside it: write the file itself, emptied only
            // once the bytes are ready.
            fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd_ >= 0) {
                inPlace_ = true;
                return true;
            }
        }
        setError(error, reason("Cannot create a temporary file for", target_, err));
        return false;
    }
    fd_ = fd;
    temp_ = temp;
    if (::fchmod(fd_, mode) != 0) {
        const int err = errno;
        discard();
        setError(error, reason("Cannot set the permissions of", target_, err));
        return false;
    }
    return true;
}

bool AtomicFileWriter::commit(std::string_view data, std::string* error) {
    if (fd_ < 0) {
        setError(error, "Cannot write a file that was not opened");
        return false;
    }
    auto fail = [&](const char* what) {
        const int err = errno;
        discard();
        setError(error, reason(what, target_, err));
        return false;
    };
    if (inPlace_ && ::ftruncate(fd_, 0) != 0) return fail("Cannot write");
    if (!writeAll(fd_, data)) return fail("Cannot write");
    if (::fsync(fd_) != 0) return fail("Cannot flush");
    const int closing = fd_;
    fd_ = -1;
    if (::close(closing) != 0) return fail("Cannot write");
    if (inPlace_) {
        inPlace_ = false;
        return true;
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) return fail("Cannot replace");
    temp_.clear();

    // Make the rename itself durable; a failure here no longer endangers the data.
    int dir = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool writeFileAtomic(const std::string& path, std::string_view data, std::string* error) {
    AtomicFileWriter out;
    return out.open(path, error) && out.commit(data, error);
}

std::optional<std::string> readWholeFile(const std::string& path, std::size_t maxBytes, bool* tooLarge) {
    if (tooLarge) *tooLarge = false;
    // Non-blocking, so that a pipe or device under that name can't hang us.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st;
    const bool known = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!known || static_cast<std::size_t>(st.st_size) > maxBytes) {
        if (tooLarge) *tooLarge = known;
        ::close(fd);
        return std::nullopt;
    }
    std::string content;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        content.append(buf, static_cast<size_t>(n));
        if (content.size() > maxBytes) {  // it grew while we read
            if (tooLarge) *tooLarge = true;
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return content;
}

}  // namespace korvane::sys
