#pragma once
// The serial line to the unit: a POSIX terminal device in raw 57600 8N1
// without flow control, used without blocking from the window thread.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <termios.h>

namespace korvane::sys {

class SerialPort {
public:
    enum class State {
        Closed,
        Open,
        Failed, // the line hung up or the device went away; only close() helps
    };

    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the device at `path` (a character device that is a terminal),
    // exclusively, and sets the line up. An open port is closed first.
    // False with a reason in Error() when the device can't be used.
    bool open(const std::string& path);

    // Restores the line settings found at open, releases the exclusive use
    // and closes the device. Harmless when nothing is open.
    void close();

    State state() const { return state_; }
    bool isOpen() const { return state_ == State::Open; }
    const std::string& path() const { return path_; }
    const std::string& Error() const { return error_; }

    // Drops whatever waits in the receive and the transmit queue.
    bool purge();
    // Drops only the chosen queue(s).
    bool purge(bool input, bool output);

    // Number of received bytes waiting, or -1 when the query fails. A hang-up
    // is reported once, as -1 with the port in State::Failed; later calls
    // answer 0 at once.
    long waitingBytes();

    // Reads at most `max` bytes that are already waiting; never blocks.
    // Returns the count (0 when nothing waits) or -1 on the failure that puts
    // the port in State::Failed.
    long read(std::uint8_t* buffer, std::size_t max);

    // Sends all bytes and waits until they have left the transmit queue. When
    // the deadline cuts the transfer, the rest of the output queue is dropped
    // and false is returned; a partial frame never lingers to be sent later.
    bool write(const std::uint8_t* data, std::size_t size, std::chrono::milliseconds deadline);

    // USB adapters hold received bytes for a latency timer (often 16 ms), so a reply that is
    // complete on the line can miss the tick that would read it. The port asks the driver for low
    // latency at open and takes its own request back at close; a driver without the setting
    // (pseudo-terminals, most built-in ports) is used as it is.
    enum class Latency {
        NotOffered, // the driver has no such setting or refused it
        AlreadyLow, // it was on before; left as found
        MadeLow,    // switched on at open; switched off again at close
    };
    Latency latency() const { return latency_; }

    // The driver's serial-settings calls; tests put in their own driver.
    struct DriverCalls {
        // Read and write the low-latency flag; false when the driver has no such setting.
        bool (*getLowLatency)(int fd, bool* on);
        bool (*setLowLatency)(int fd, bool on);
    };
    static void SetDriverCalls(const DriverCalls* calls); // nullptr: the real ioctls

private:
    void askLowLatency();
    void restoreLatency();

    void fail(const char* what, int err);

    int fd_ = -1;
    State state_ = State::Closed;
    termios saved_{};
    Latency latency_ = Latency::NotOffered;
    std::string path_;
    std::string error_;
};

} // namespace korvane::sys
