/*
 * Drives a terminal device through three states: open leads to Open, a fatal error on the line to
 * Failed, and close back to Closed. The descriptor is non-blocking, so reads and queries answer at
 * once, while write waits with poll and short sleeps against a single deadline. A failed port
 * keeps its descriptor until close, which puts back the low-latency flag and the saved line
 * settings before it lets the device go. The low-latency calls go through one table shared by all
 * ports, which can be swapped.
 */
#include "platform/sys/serial_port.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#ifdef __linux__
#include <linux/serial.h>
#endif

namespace korvane::sys {
namespace {

using Clock = std::chrono::steady_clock;

// An err of 0 means there is no system reason to add, and the text ends after what.
std::string describe(const std::string& path, const char* what, int err)
{
    std::string text = "\"" + path + "\": " + what;
    if (err) {
        text += ": ";
        text += std::strerror(err);
    }
    return text;
}

// Rounds down, so less than a millisecond counts as expired. The result is not negative, which
// poll would take as a wait without limit.
int msLeft(Clock::time_point end)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

bool ioctlGetLowLatency(int fd, bool* on)
{
#ifdef __linux__
    serial_struct ss{};
    if (::ioctl(fd, TIOCGSERIAL, &ss) != 0)
        return false;
    *on = (ss.flags & ASYNC_LOW_LATENCY) != 0;
    return true;
#else
    (void)fd;
    (void)on;
    return false;
#endif
}

bool ioctlSetLowLatency(int fd, bool on)
{
#ifdef __linux__
    // TIOCSSERIAL writes the whole structure, so it is read first and only the one flag changed.
    serial_struct ss{};
    if (::ioctl(fd, TIOCGSERIAL, &ss) != 0)
        return false;
    if (on)
        ss.flags |= ASYNC_LOW_LATENCY;
    else
        ss.flags &= ~ASYNC_LOW_LATENCY;
    return ::ioctl(fd, TIOCSSERIAL, &ss) == 0;
#else
    (void)fd;
    (void)on;
    return false;
#endif
}

const SerialPort::DriverCalls kRealDriver{ioctlGetLowLatency, ioctlSetLowLatency};
const SerialPort::DriverCalls* g_driver = &kRealDriver;

} // namespace

// Keeps the pointer, not a copy: the table must outlive its use. A port already open uses the new
// table when it closes.
void SerialPort::SetDriverCalls(const DriverCalls* calls) { g_driver = calls ? calls : &kRealDriver; }

SerialPort::~SerialPort() { close(); }

void SerialPort::askLowLatency()
{
    // Holds for each early return below, and when the flag doesn't read back.
    latency_ = Latency::NotOffered;
    bool on = false;
    if (!g_driver->getLowLatency(fd_, &on))
        return;
    if (on) {
        latency_ = Latency::AlreadyLow;
        return;
    }
    // Some drivers accept the call and keep their timer; only a flag that reads back counts.
    if (g_driver->setLowLatency(fd_, true) && g_driver->getLowLatency(fd_, &on) && on)
        latency_ = Latency::MadeLow;
}

// Needs the descriptor still open, so close calls it first.
void SerialPort::restoreLatency()
{
    if (latency_ == Latency::MadeLow)
        g_driver->setLowLatency(fd_, false);
    latency_ = Latency::NotOffered;
}

// Leaves fd_ open, so that close can still restore the line; the state alone stops further reads
// and writes.
void SerialPort::fail(const char* what, int err)
{
    state_ = State::Failed;
    error_ = describe(path_, what, err);
}

bool SerialPort::open(const std::string& path)
{
    // Also resets the state, so any failure below leaves the port Closed with the reason in
    // error_.
    close();
    path_ = path;
    error_.clear();

    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) {
        // For an empty path stat was not called and errno would be left from something else, hence
        // the 0.
        error_ = describe(path, "no such device", path.empty() ? 0 : errno);
        return false;
    }
    if (!S_ISCHR(st.st_mode)) {
        error_ = describe(path, "not a serial device", 0);
        return false;
    }

    // O_NONBLOCK keeps the open from waiting for a carrier, O_NOCTTY keeps the device from
    // becoming the controlling terminal, and O_CLOEXEC keeps it out of programs started later.
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error_ = describe(path, "cannot open", errno);
        return false;
    }
    // Callers pass errno as an argument, so it is taken before ioctl and close can overwrite it.
    // release is true only once TIOCEXCL has succeeded.
    auto reject = [&](const char* what, int err, bool release) {
        if (release)
            ::ioctl(fd, TIOCNXCL);
        ::close(fd);
        error_ = describe(path, what, err);
        return false;
    };
    // The device behind the name may have changed between stat and open.
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode))
        return reject("not a serial device", 0, false);
    if (!::isatty(fd))
        return reject("not a serial device", 0, false);
    // Must come before any change: both the rollbacks below and close return to these settings.
    if (::tcgetattr(fd, &saved_) != 0)
        return reject("cannot read the line settings", errno, false);
    if (::ioctl(fd, TIOCEXCL) != 0)
        return reject("cannot get exclusive use", errno, false);

    termios tio = saved_;
    ::cfmakeraw(&tio);
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK | ISTRIP | IGNPAR | PARMRK | BRKINT);
    tio.c_iflag |= IGNBRK;
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    // CLOCAL ignores the modem control lines, so a cable without carrier still works.
    tio.c_cflag |= CS8 | CREAD | CLOCAL;
    // With both at 0 a read returns what is there, even nothing, without waiting.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (::cfsetispeed(&tio, B57600) != 0 || ::cfsetospeed(&tio, B57600) != 0)
        return reject("cannot set 57600 baud", errno, true);
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        // Kept because the rollback may change errno.
        int err = errno;
        ::tcsetattr(fd, TCSANOW, &saved_);
        return reject("cannot set the line up", err, true);
    }
    // tcsetattr succeeds when any one setting took; check the ones that matter.
    termios now{};
    if (::tcgetattr(fd, &now) != 0 || (now.c_cflag & CSIZE) != CS8 || (now.c_cflag & (PARENB | CSTOPB)) ||
        (now.c_lflag & (ICANON | ECHO | ISIG)) || (now.c_iflag & (IXON | ICRNL)) || ::cfgetospeed(&now) != B57600) {
        ::tcsetattr(fd, TCSANOW, &saved_);
        return reject("the device refuses 57600 8N1 raw", 0, true);
    }
    ::tcflush(fd, TCIOFLUSH);

    // Only from here does the object own the descriptor; the failures above close it themselves.
    fd_ = fd;
    state_ = State::Open;
    askLowLatency();
    return true;
}

void SerialPort::close()
{
    // Tests the descriptor, not the state, so that a Failed port is restored and closed too.
    if (fd_ >= 0) {
        // TCSANOW: a stuck line must not hold up the close.
        restoreLatency();
        ::tcsetattr(fd_, TCSANOW, &saved_);
        ::ioctl(fd_, TIOCNXCL);
        ::close(fd_);
        fd_ = -1;
    }
    state_ = State::Closed;
}

bool SerialPort::purge() { return purge(true, true); }

bool SerialPort::purge(bool input, bool output)
{
    if (state_ != State::Open)
        return false;
    if (!input && !output)
        return true;
    const int which = input && output ? TCIOFLUSH : input ? TCIFLUSH : TCOFLUSH;
    return ::tcflush(fd_, which) == 0;
}

long SerialPort::waitingBytes()
{
    if (state_ != State::Open)
        return state_ == State::Failed ? 0 : -1;
    // A poll with no wait, made to notice a hang-up; the count comes from FIONREAD.
    pollfd p{fd_, POLLIN, 0};
    int r;
    do
        r = ::poll(&p, 1, 0);
    while (r < 0 && errno == EINTR);
    if (r > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
        fail("the line hung up", 0);
        return -1;
    }
    int n = 0;
    if (::ioctl(fd_, FIONREAD, &n) != 0) {
        int err = errno;
        // These codes mean the device is gone. Any other leaves the port Open, so the next query
        // may succeed.
        if (err == EIO || err == ENXIO || err == ENODEV || err == EBADF) {
            fail("the device went away", err);
        } else {
            error_ = describe(path_, "cannot query the input", err);
        }
        return -1;
    }
    return n;
}

long SerialPort::read(std::uint8_t* buffer, std::size_t max)
{
    if (state_ != State::Open)
        return state_ == State::Failed ? 0 : -1;
    if (max == 0)
        return 0;
    for (;;) {
        ssize_t n = ::read(fd_, buffer, max);
        // A count of 0 means an idle line here, not an end of file.
        if (n >= 0)
            return static_cast<long>(n);
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        fail("cannot read", errno);
        return -1;
    }
}

bool SerialPort::write(const std::uint8_t* data, std::size_t size, std::chrono::milliseconds deadline)
{
    if (state_ != State::Open)
        return false;
    // One deadline covers both queueing and sending: if queueing takes 30 of 100 ms, 70 remain for
    // the queue to empty.
    const auto end = Clock::now() + deadline;
    std::size_t sent = 0;
    while (sent < size) {
        ssize_t n = ::write(fd_, data + sent, size - sent);
        if (n > 0) {
            // The driver may take a part: after 6 of 10 bytes the next call offers the last 4.
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            fail("cannot write", errno);
            return false;
        }
        // Reached when the queue is full. As the time is checked after the attempt, even a
        // deadline of 0 gets one try.
        int left = msLeft(end);
        if (left == 0)
            break;
        pollfd p{fd_, POLLOUT, 0};
        int r = ::poll(&p, 1, left);
        if (r > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
            fail("the line hung up", 0);
            return false;
        }
    }
    // Wait within the deadline until the queue has gone out, so that the
    // final drain returns at once rather than blocking without bound.
    bool complete = sent == size;
    // A failed query also ends the loop with complete still true and leaves the waiting to
    // tcdrain.
    while (complete) {
        int queued = 0;
        if (::ioctl(fd_, TIOCOUTQ, &queued) != 0 || queued <= 0)
            break;
        if (msLeft(end) == 0)
            complete = false;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!complete) {
        ::tcflush(fd_, TCOFLUSH);
        // Running out of time sets the error but not State::Failed, so the port can be used again.
        error_ = describe(path_, "the frame could not be sent in time", 0);
        return false;
    }
    if (::tcdrain(fd_) != 0 && errno != EINTR) {
        fail("cannot send", errno);
        return false;
    }
    return true;
}

} // namespace korvane::sys
