#pragma once
// Which device a port number ("COM1" to "COM21") opens on this system.

#include <string>

#include "platform/sys/environment.h"

namespace korvane::sys {

constexpr int FirstPortNumber = 1;
constexpr int LastPortNumber = 21;

// In this order: the device named by $KORVANE_COM<n>; else the entry "COM<n>"
// in the folder named by $KORVANE_PORTS, when that entry exists; else the
// fixed table COM1-4 /dev/ttyS0-3, COM5-12 /dev/ttyUSB0-7, COM13-20
// /dev/ttyACM0-7, COM21 /dev/ttyUSB8. Empty for a number outside 1..21.
// Whether the path is a usable port is for SerialPort::open to judge.
std::string resolvePort(int number, const EnvLookup& env = processEnvironment());

} // namespace korvane::sys
