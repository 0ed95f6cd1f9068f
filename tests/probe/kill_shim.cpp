// Preloaded into the program by the interrupted-write test (normal build only: the sanitizers
// want to come first themselves). It counts the calls that change files below the folder
// KORVANE_KILL_ROOT, whoever makes them (the program, the C and C++ libraries, Qt), logs each
// to KORVANE_KILL_LOG as "<number> <microseconds since the first> <call> <path>", and kills
// the process with SIGKILL just before call number KORVANE_KILL_AT (0: never), or
// KORVANE_KILL_AFTER_US microseconds after the first call.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#include <atomic>

namespace {

constexpr int kMaxFd = 1024;
constexpr int kPathBytes = 512;

enum Use : unsigned char { Untracked, Reading, Writing };

struct State {
    bool ready = false;
    char root[kPathBytes] = {};
    size_t rootLength = 0;
    long killAt = 0;
    long killAfterUs = 0;
    int log = -1;
    timespec first{};
    std::atomic<long> count{0};
    Use use[kMaxFd] = {};
    char path[kMaxFd][kPathBytes] = {};
};

State& state()
{
    static State s;
    return s;
}

template <class F> F real(const char* name) { return reinterpret_cast<F>(dlsym(RTLD_NEXT, name)); }

void setUp()
{
    State& s = state();
    if (s.ready)
        return;
    s.ready = true;
    if (const char* r = getenv("KORVANE_KILL_ROOT")) {
        strncpy(s.root, r, kPathBytes - 1);
        s.rootLength = strlen(s.root);
        while (s.rootLength > 1 && s.root[s.rootLength - 1] == '/')
            s.root[--s.rootLength] = 0;
    }
    if (const char* k = getenv("KORVANE_KILL_AT"))
        s.killAt = atol(k);
    if (const char* k = getenv("KORVANE_KILL_AFTER_US"))
        s.killAfterUs = atol(k);
    if (const char* l = getenv("KORVANE_KILL_LOG"))
        s.log = real<int (*)(const char*, int, ...)>("open")(l, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}

// True for a path below the root; a relative one is taken from the current folder (or from the
// tracked folder `dirfd`).
bool below(int dirfd, const char* path)
{
    State& s = state();
    setUp();
    if (!path || s.rootLength == 0)
        return false;
    char full[kPathBytes * 2];
    if (path[0] == '/') {
        snprintf(full, sizeof full, "%s", path);
    } else if (dirfd != AT_FDCWD) {
        return dirfd >= 0 && dirfd < kMaxFd && s.use[dirfd] != Untracked;
    } else {
        char cwd[kPathBytes];
        if (!getcwd(cwd, sizeof cwd))
            return false;
        snprintf(full, sizeof full, "%s/%s", cwd, path);
    }
    return strncmp(full, s.root, s.rootLength) == 0 && (full[s.rootLength] == '/' || full[s.rootLength] == 0);
}

bool tracked(int fd) { return fd >= 0 && fd < kMaxFd && state().use[fd] != Untracked; }
bool writing(int fd) { return fd >= 0 && fd < kMaxFd && state().use[fd] == Writing; }

void track(int fd, const char* path, Use use)
{
    if (fd < 0 || fd >= kMaxFd)
        return;
    state().use[fd] = use;
    snprintf(state().path[fd], kPathBytes, "%s", path ? path : "");
}

void untrack(int fd)
{
    if (fd >= 0 && fd < kMaxFd)
        state().use[fd] = Untracked;
}

long sinceFirstUs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - state().first.tv_sec) * 1000000L + (now.tv_nsec - state().first.tv_nsec) / 1000;
}

// One counted call, just before it is made.
void event(const char* call, const char* path)
{
    State& s = state();
    setUp();
    const long n = ++s.count;
    if (n == 1) {
        clock_gettime(CLOCK_MONOTONIC, &s.first);
        if (s.killAfterUs > 0) {
            sigevent ev{};
            ev.sigev_notify = SIGEV_SIGNAL;
            ev.sigev_signo = SIGKILL;
            timer_t timer;
            if (timer_create(CLOCK_MONOTONIC, &ev, &timer) == 0) {
                itimerspec when{};
                when.it_value.tv_sec = s.killAfterUs / 1000000;
                when.it_value.tv_nsec = (s.killAfterUs % 1000000) * 1000;
                timer_settime(timer, 0, &when, nullptr);
            }
        }
    }
    if (s.log >= 0) {
        char line[kPathBytes * 2 + 64];
        const int len = snprintf(line, sizeof line, "%ld %ld %s %s\n", n, sinceFirstUs(), call, path ? path : "");
        if (len > 0)
            (void)!real<ssize_t (*)(int, const void*, size_t)>("write")(s.log, line, static_cast<size_t>(len));
    }
    if (n == s.killAt)
        kill(getpid(), SIGKILL);
}

void fdEvent(const char* call, int fd)
{
    if (tracked(fd))
        event(call, state().path[fd]);
}

// Not inline: the C library's own declarations say its FILE arguments are never null.
__attribute__((noinline)) int fdOf(FILE* f) { return f ? fileno(f) : -1; }

bool opensForWriting(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0; }

int openAt(const char* name, int dirfd, const char* path, int flags, mode_t mode)
{
    const bool mine = below(dirfd, path);
    const bool counts = mine && (opensForWriting(flags) || (flags & O_DIRECTORY));
    if (counts)
        event(name, path);
    static const auto openatReal = real<int (*)(int, const char*, int, ...)>("openat");
    const int fd = openatReal(dirfd, path, flags, mode);
    if (mine)
        track(fd, path, counts ? Writing : Reading);
    return fd;
}

mode_t modeOf(int flags, va_list ap)
{
    return (flags & O_CREAT) || (flags & __O_TMPFILE) == __O_TMPFILE ? static_cast<mode_t>(va_arg(ap, int)) : 0;
}

int temp(const char* call, char* pattern, int (*make)(char*))
{
    const bool mine = below(AT_FDCWD, pattern);
    if (mine)
        event(call, pattern);
    const int fd = make(pattern);
    if (mine)
        track(fd, pattern, Writing);
    return fd;
}

FILE* fileOpen(const char* call, const char* path, const char* mode)
{
    const bool mine = below(AT_FDCWD, path);
    const bool counts = mine && strpbrk(mode, "wa+") != nullptr;
    if (counts)
        event(call, path);
    FILE* f = real<FILE* (*)(const char*, const char*)>(call)(path, mode);
    if (f && mine)
        track(fileno(f), path, counts ? Writing : Reading);
    return f;
}

void pathEvent(const char* call, int dirfd, const char* path, const char* other = nullptr, int otherDir = AT_FDCWD)
{
    if (below(dirfd, path))
        event(call, path);
    else if (other && below(otherDir, other))
        event(call, other);
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeOf(flags, ap);
    va_end(ap);
    return openAt("open", AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeOf(flags, ap);
    va_end(ap);
    return openAt("open64", AT_FDCWD, path, flags, mode);
}

int __open_2(const char* path, int flags) { return openAt("open", AT_FDCWD, path, flags, 0); }
int __open64_2(const char* path, int flags) { return openAt("open64", AT_FDCWD, path, flags, 0); }

int openat(int dirfd, const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeOf(flags, ap);
    va_end(ap);
    return openAt("openat", dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...)
{
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = modeOf(flags, ap);
    va_end(ap);
    return openAt("openat64", dirfd, path, flags, mode);
}

int creat(const char* path, mode_t mode) { return openAt("open", AT_FDCWD, path, O_CREAT | O_WRONLY | O_TRUNC, mode); }
int creat64(const char* path, mode_t mode)
{
    return openAt("open64", AT_FDCWD, path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

int mkstemp(char* pattern)
{
    return temp("mkstemp", pattern, [](char* p) { return real<int (*)(char*)>("mkstemp")(p); });
}
int mkstemp64(char* pattern)
{
    return temp("mkstemp64", pattern, [](char* p) { return real<int (*)(char*)>("mkstemp64")(p); });
}
int mkostemp(char* pattern, int flags)
{
    static thread_local int f;
    f = flags;
    return temp("mkostemp", pattern, [](char* p) { return real<int (*)(char*, int)>("mkostemp")(p, f); });
}
int mkostemp64(char* pattern, int flags)
{
    static thread_local int f;
    f = flags;
    return temp("mkostemp64", pattern, [](char* p) { return real<int (*)(char*, int)>("mkostemp64")(p, f); });
}

FILE* fopen(const char* path, const char* mode) { return fileOpen("fopen", path, mode); }
FILE* fopen64(const char* path, const char* mode) { return fileOpen("fopen64", path, mode); }

ssize_t write(int fd, const void* buf, size_t n)
{
    if (writing(fd))
        fdEvent("write", fd);
    return real<ssize_t (*)(int, const void*, size_t)>("write")(fd, buf, n);
}

ssize_t writev(int fd, const struct iovec* iov, int count)
{
    if (writing(fd))
        fdEvent("writev", fd);
    return real<ssize_t (*)(int, const struct iovec*, int)>("writev")(fd, iov, count);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t at)
{
    if (writing(fd))
        fdEvent("pwrite", fd);
    return real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite")(fd, buf, n, at);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off_t at)
{
    if (writing(fd))
        fdEvent("pwrite64", fd);
    return real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64")(fd, buf, n, at);
}

size_t fwrite(const void* buf, size_t size, size_t n, FILE* f)
{
    if (writing(fdOf(f)))
        fdEvent("fwrite", fdOf(f));
    return real<size_t (*)(const void*, size_t, size_t, FILE*)>("fwrite")(buf, size, n, f);
}

int fputs(const char* text, FILE* f)
{
    if (writing(fdOf(f)))
        fdEvent("fputs", fdOf(f));
    return real<int (*)(const char*, FILE*)>("fputs")(text, f);
}

int fflush(FILE* f)
{
    if (writing(fdOf(f)))
        fdEvent("fflush", fdOf(f));
    return real<int (*)(FILE*)>("fflush")(f);
}

int fclose(FILE* f)
{
    const int fd = fdOf(f);
    if (writing(fd))
        fdEvent("fclose", fd);
    untrack(fd);
    return real<int (*)(FILE*)>("fclose")(f);
}

int fchmod(int fd, mode_t mode)
{
    fdEvent("fchmod", fd);
    return real<int (*)(int, mode_t)>("fchmod")(fd, mode);
}

int fsync(int fd)
{
    fdEvent("fsync", fd);
    return real<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd)
{
    fdEvent("fdatasync", fd);
    return real<int (*)(int)>("fdatasync")(fd);
}

int ftruncate(int fd, off_t length)
{
    fdEvent("ftruncate", fd);
    return real<int (*)(int, off_t)>("ftruncate")(fd, length);
}

int ftruncate64(int fd, off_t length)
{
    fdEvent("ftruncate64", fd);
    return real<int (*)(int, off_t)>("ftruncate64")(fd, length);
}

int flock(int fd, int operation)
{
    fdEvent("flock", fd);
    return real<int (*)(int, int)>("flock")(fd, operation);
}

int close(int fd)
{
    if (writing(fd))
        fdEvent("close", fd);
    untrack(fd);
    return real<int (*)(int)>("close")(fd);
}

int rename(const char* from, const char* to)
{
    pathEvent("rename", AT_FDCWD, to, from);
    return real<int (*)(const char*, const char*)>("rename")(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    pathEvent("renameat", toDir, to, from, fromDir);
    return real<int (*)(int, const char*, int, const char*)>("renameat")(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags)
{
    pathEvent("renameat2", toDir, to, from, fromDir);
    return real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2")(fromDir, from, toDir, to, flags);
}

int unlink(const char* path)
{
    pathEvent("unlink", AT_FDCWD, path);
    return real<int (*)(const char*)>("unlink")(path);
}

int unlinkat(int dirfd, const char* path, int flags)
{
    pathEvent("unlinkat", dirfd, path);
    return real<int (*)(int, const char*, int)>("unlinkat")(dirfd, path, flags);
}

int truncate(const char* path, off_t length)
{
    pathEvent("truncate", AT_FDCWD, path);
    return real<int (*)(const char*, off_t)>("truncate")(path, length);
}

int mkdir(const char* path, mode_t mode)
{
    pathEvent("mkdir", AT_FDCWD, path);
    return real<int (*)(const char*, mode_t)>("mkdir")(path, mode);
}

int link(const char* from, const char* to)
{
    pathEvent("link", AT_FDCWD, to);
    return real<int (*)(const char*, const char*)>("link")(from, to);
}

int symlink(const char* target, const char* path)
{
    pathEvent("symlink", AT_FDCWD, path);
    return real<int (*)(const char*, const char*)>("symlink")(target, path);
}

} // extern "C"
