/*
 * Writes go through a temporary file that takes the target's place in one rename, and reads load a
 * regular file of bounded size into memory. writeFileAtomic first follows links and settles the
 * permissions, then creates, fills, flushes, closes and renames the temporary file in that order;
 * once it exists, the failure exits share one cleanup that unlinks it and reports. The flush has
 * to come before the rename, or a crash could leave the new name on a file whose bytes had not
 * reached the disk.
 */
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
        // A name that doesn't exist also ends the walk, so a dangling link resolves to the missing
        // file it points at, and the write creates that file.
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
        char buf[PATH_MAX];
        ssize_t n = ::readlink(target.c_str(), buf, sizeof buf - 1);
        if (n <= 0) return target;
        std::string link(buf, static_cast<size_t>(n));
        if (link.front() == '/') {
            target = link;
        } else {
            // A relative link counts from the folder that holds the link, not from the current
            // folder: "/a/b" linking to "c/d" becomes "/a/c/d".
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
        // A zero return sets no errno, so EIO is put there for the caller's message.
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

bool writeFileAtomic(const std::string& path, std::string_view data, std::string* error) {
    if (path.empty()) {
        setError(error, "Cannot write a file without a name");
        return false;
    }
    const std::string target = resolveLinks(path);

    // A new file gets the usual permissions; a replaced one keeps its own.
    mode_t mode;
    struct stat old;
    if (::stat(target.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) {
            setError(error, reason("Cannot write", target, S_ISDIR(old.st_mode) ? EISDIR : EINVAL));
            return false;
        }
        mode = old.st_mode & 07777;
    } else {
        // The umask can be read only by setting it, hence the pair of calls. With a mask of 022 a
        // new file gets 0666 & ~022 = 0644.
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    // Staying in the target's folder keeps both names on one file system, which rename needs.
    // mkostemp writes the chosen name over the X's in place.
    std::string temp = target + ".tmpXXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        setError(error, reason("Cannot create a temporary file for", target, errno));
        return false;
    }
    auto fail = [&](const char* what) {
        // Saved first, because close and unlink may overwrite errno.
        int err = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        setError(error, reason(what, target, err));
        return false;
    };

    // mkostemp creates the file as 0600, and fchmod ignores the umask, which is why the mode was
    // worked out beforehand.
    if (::fchmod(fd, mode) != 0) return fail("Cannot set the permissions of");
    if (!writeAll(fd, data)) return fail("Cannot write");
    if (::fsync(fd) != 0) return fail("Cannot flush");
    int closing = fd;
    // Cleared before the close, so that a failing close doesn't make the cleanup close the same
    // number again.
    fd = -1;
    if (::close(closing) != 0) return fail("Cannot write");
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail("Cannot replace");

    // Make the rename itself durable; a failure here no longer endangers the data.
    int dir = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::optional<std::string> readWholeFile(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so that a pipe or device under that name can't hang us.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > maxBytes) {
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
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return content;
}

}  // namespace korvane::sys
