#pragma once
#include <cstdint>

namespace korvane {

// What the link needs of a serial port. The real one is the POSIX class of the platform layer;
// tests answer with a fake, the simulated unit with a pseudo-terminal.
class UnitPort {
public:
    virtual ~UnitPort() = default;
    // Opens COM<number> (1..21) configured for 57600 8N1; false when it cannot be opened.
    virtual bool open(int comNumber) = 0;
    // Closes and releases the port; nothing happens when none is open.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Received bytes waiting; -1 when the query fails (no port, line hung up).
    virtual int waiting() = 0;
    // Reads up to max waiting bytes without blocking; returns how many were read.
    virtual int read(uint8_t* dst, int max) = 0;
    // Returns once the bytes have been handed to the line, or false when the deadline cut the
    // write off (the caller then drops the frame).
    virtual bool write(const uint8_t* src, int count, int deadlineMs) = 0;
    virtual void purge(bool input, bool output) = 0;
};

} // namespace korvane
