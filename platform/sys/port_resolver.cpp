#include "platform/sys/port_resolver.h"

#include <sys/stat.h>

#include "platform/sys/folders.h"

namespace korvane::sys {

std::string resolvePort(int number, const EnvLookup& env)
{
    if (number < FirstPortNumber || number > LastPortNumber)
        return {};
    const std::string com = "COM" + std::to_string(number);

    if (auto direct = env("KORVANE_" + com); direct && !direct->empty())
        return *direct;

    if (auto folder = env("KORVANE_PORTS"); folder && !folder->empty()) {
        std::string entry = joinPath(*folder, com);
        struct stat st;
        // A link to a vanished device still counts: opening it then fails,
        // rather than reaching some other device of the fixed table.
        if (::lstat(entry.c_str(), &st) == 0)
            return entry;
    }

    if (number <= 4)
        return "/dev/ttyS" + std::to_string(number - 1);
    if (number <= 12)
        return "/dev/ttyUSB" + std::to_string(number - 5);
    if (number <= 20)
        return "/dev/ttyACM" + std::to_string(number - 13);
    return "/dev/ttyUSB8";
}

} // namespace korvane::sys
