/*
 * Maps the link's port calls onto the serial class, resolving a COM number to a path on opening
 * and keeping negative counts from being cast to size_t.
 */
#include "app/serial_unit_port.h"

#include <algorithm>

bool SerialUnitPort::open(int comNumber)
{
    const std::string path = korvane::sys::resolvePort(comNumber);
    if (path.empty())
        return false;
    return port_.open(path);
}

int SerialUnitPort::read(uint8_t* dst, int max)
{
    if (max <= 0)
        return 0;
    const long n = port_.read(dst, static_cast<size_t>(max));
    // A negative result reads as no data, so callers never see an error here.
    return n < 0 ? 0 : static_cast<int>(std::min<long>(n, max));
}

bool SerialUnitPort::write(const uint8_t* src, int count, int deadlineMs)
{
    if (count <= 0)
        return true;
    return port_.write(src, static_cast<size_t>(count), std::chrono::milliseconds(deadlineMs));
}

void SerialUnitPort::purge(bool input, bool output) { port_.purge(input, output); }
