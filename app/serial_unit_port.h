#pragma once
#include "link/unit_port.h"
#include "platform/sys/port_resolver.h"
#include "platform/sys/serial_port.h"

// The link's port over the POSIX serial class: COM n is found by the port resolver.
class SerialUnitPort : public korvane::UnitPort {
public:
    bool open(int comNumber) override;
    void close() override { port_.close(); }
    bool isOpen() const override { return port_.isOpen(); }
    int waiting() override { return port_.waitingBytes(); }
    int read(uint8_t* dst, int max) override;
    bool write(const uint8_t* src, int count, int deadlineMs) override;
    void purge(bool input, bool output) override;

private:
    korvane::sys::SerialPort port_;
};
