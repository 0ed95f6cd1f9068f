#pragma once
// A minimal port over a terminal device found the way the program's resolver finds it
// (KORVANE_COM<n>, else COM<n> in the folder KORVANE_PORTS). It serves the link benchmark and the
// end-to-end test against korvane-sim; the program itself uses the platform's serial class.
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "link/unit_port.h"

namespace korvane {

class PtyPort : public UnitPort {
public:
    ~PtyPort() override { close(); }

    bool open(int n) override
    {
        close();
        std::string path;
        if (const char* p = std::getenv(("KORVANE_COM" + std::to_string(n)).c_str()))
            path = p;
        else if (const char* d = std::getenv("KORVANE_PORTS"))
            path = std::string(d) + "/COM" + std::to_string(n);
        else
            return false;
        fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0)
            return false;
        termios t{};
        if (!isatty(fd_) || ioctl(fd_, TIOCEXCL) != 0 || tcgetattr(fd_, &t) != 0) {
            close();
            return false;
        }
        cfmakeraw(&t);
        cfsetispeed(&t, B57600);
        cfsetospeed(&t, B57600);
        t.c_cflag |= CLOCAL | CREAD;
        t.c_cc[VMIN] = 0;
        t.c_cc[VTIME] = 0;
        tcsetattr(fd_, TCSANOW, &t);
        hungUp_ = false;
        return true;
    }
    void close() override
    {
        if (fd_ >= 0) {
            ioctl(fd_, TIOCNXCL);
            ::close(fd_);
        }
        fd_ = -1;
    }
    bool isOpen() const override { return fd_ >= 0; }
    int waiting() override
    {
        if (fd_ < 0 || hungUp_)
            return -1;
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, 0) < 0)
            return -1;
        if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) {
            hungUp_ = true; // noticed once; the link's re-open brings the line back
            return -1;
        }
        int n = 0;
        if (ioctl(fd_, FIONREAD, &n) != 0)
            return -1;
        return n;
    }
    int read(uint8_t* dst, int max) override
    {
        if (fd_ < 0)
            return 0;
        const ssize_t n = ::read(fd_, dst, static_cast<size_t>(max));
        return n > 0 ? static_cast<int>(n) : 0;
    }
    bool write(const uint8_t* src, int count, int deadlineMs) override
    {
        if (fd_ < 0)
            return false;
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + std::chrono::milliseconds(deadlineMs);
        int done = 0;
        while (done < count) {
            const ssize_t n = ::write(fd_, src + done, static_cast<size_t>(count - done));
            if (n > 0) {
                done += static_cast<int>(n);
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                return false;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0)
                return false;
            pollfd p{fd_, POLLOUT, 0};
            poll(&p, 1, static_cast<int>(left));
        }
        return true;
    }
    void purge(bool input, bool output) override
    {
        if (fd_ >= 0)
            tcflush(fd_, input && output ? TCIOFLUSH : input ? TCIFLUSH : TCOFLUSH);
    }

private:
    int fd_ = -1;
    bool hungUp_ = false;
};

} // namespace korvane
