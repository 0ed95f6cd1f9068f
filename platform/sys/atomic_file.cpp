#include "platform/sys/atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvane::sys {
namespace {

std::string reason(const char* what, const std::string& path, int err)
{
    return std::string(what) + " \"" + path + "\": " + std::strerror(err);
}

void setError(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
}

// The file a write to `path` really replaces: symbolic links are followed
// (up to a sane depth) so that a linked settings file stays linked.
std::string resolveLinks(const std::string& path)
{
    std::string target = path;
    for (int depth = 0; depth < 16; ++depth) {
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return target;
        char buf[PATH_MAX];
        ssize_t n = ::readlink(target.c_str(), buf, sizeof buf - 1);
        if (n <= 0)
            return target;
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

std::string joinFolder(const std::string& folder, const std::string& name)
{
    return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string folderOf(const std::string& path)
{
    auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// The temporary files of a target are hidden names of bounded length beside it, so that a
// target whose name is near the file system's limit still gets one:
// "." + at most 200 bytes of the target's name + ".tmp" + six random characters. The name is
// cut between UTF-8 characters: file systems that keep names as Unicode refuse a broken one.
constexpr size_t kTempNameBytes = 200;
constexpr std::string_view kTempMark = ".tmp";
constexpr size_t kTempRandom = 6;

std::string baseOf(const std::string& path)
{
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string tempPrefix(const std::string& target)
{
    const std::string name = baseOf(target);
    size_t cut = std::min(name.size(), kTempNameBytes);
    while (cut > 0 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    // Appended piece by piece: "." + a temporary string draws a false -Wrestrict from GCC 12.
    std::string prefix = ".";
    prefix.append(name, 0, cut);
    prefix += kTempMark;
    return prefix;
}

bool isTempOf(const std::string& name, const std::string& prefix)
{
    if (name.size() != prefix.size() + kTempRandom || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Removes one temporary file when no writer holds it: a writer keeps its temporary file locked
// from its creation to the rename, so one that can be locked at once was left by a write that
// never ended.
void removeIfStale(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat held, named;
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
        ::unlink(path.c_str());
    ::close(fd);
}

bool writeAll(int fd, std::string_view data)
{
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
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

} // namespace

AtomicFileWriter::~AtomicFileWriter() { discard(); }

void AtomicFileWriter::discard()
{
    // The name goes while the lock is still held, so nobody else takes the file for stale.
    if (!inPlace_ && !temp_.empty())
        ::unlink(temp_.c_str());
    if (fd_ >= 0)
        ::close(fd_);
    if (lock_ >= 0)
        ::close(lock_);
    fd_ = -1;
    lock_ = -1;
    temp_.clear();
    inPlace_ = false;
}

bool AtomicFileWriter::open(const std::string& path, std::string* error)
{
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

    removeStaleTemporaries(target_);
    const std::string pattern = joinFolder(folderOf(target_), tempPrefix(target_)) + "XXXXXX";
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 3 && fd < 0; ++attempt) {
        temp = pattern;
        fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0)
            break;
        // Locked before anything is written. Another instance's clean-up may have taken the file
        // for stale in the moment before the lock: then it is gone, and a fresh one is made.
        struct stat st;
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink == 0) {
            ::close(fd);
            fd = -1;
            errno = EEXIST;
        }
    }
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

bool AtomicFileWriter::commit(std::string_view data, std::string* error)
{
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
    if (inPlace_ && ::ftruncate(fd_, 0) != 0)
        return fail("Cannot write");
    if (!writeAll(fd_, data))
        return fail("Cannot write");
    if (::fsync(fd_) != 0)
        return fail("Cannot flush");
    // A second descriptor keeps the lock over the rename, after the file's own close was checked.
    if (!inPlace_)
        lock_ = ::dup(fd_);
    const int closing = fd_;
    fd_ = -1;
    if (::close(closing) != 0)
        return fail("Cannot write");
    if (inPlace_) {
        inPlace_ = false;
        return true;
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0)
        return fail("Cannot replace");
    temp_.clear();
    discard();

    // Make the rename itself durable; a failure here no longer endangers the data.
    int dir = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void removeStaleTemporaries(const std::string& path)
{
    if (path.empty())
        return;
    const std::string target = resolveLinks(path);
    const std::string folder = folderOf(target);
    const std::string prefix = tempPrefix(target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> found;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (isTempOf(name, prefix))
            found.push_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : found)
        removeIfStale(joinFolder(folder, name));
}

bool writeFileAtomic(const std::string& path, std::string_view data, std::string* error)
{
    AtomicFileWriter out;
    return out.open(path, error) && out.commit(data, error);
}

std::optional<std::string> readWholeFile(const std::string& path, std::size_t maxBytes, bool* tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    // Non-blocking, so that a pipe or device under that name can't hang us.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    const bool known = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!known || static_cast<std::size_t>(st.st_size) > maxBytes) {
        if (tooLarge)
            *tooLarge = known;
        ::close(fd);
        return std::nullopt;
    }
    std::string content;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        content.append(buf, static_cast<size_t>(n));
        if (content.size() > maxBytes) { // it grew while we read
            if (tooLarge)
                *tooLarge = true;
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return content;
}

} // namespace korvane::sys
