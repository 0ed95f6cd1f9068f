#pragma once
// Where the program keeps its files, and the clock.

#include <string>

#include "platform/sys/environment.h"

namespace korvane::sys {

// The folder of the INI, state and service-mode files:
// $XDG_CONFIG_HOME/korvane, else $HOME/.config/korvane (the home folder comes
// from the user database when HOME is unset). Only an absolute
// XDG_CONFIG_HOME counts, as the XDG rules require. The folder is not created.
std::string settingsFolder(const EnvLookup& env = processEnvironment());

// Creates `path` and any missing parents (new folders get `mode`, less the
// umask). True when the folder exists afterwards.
bool makeFolders(const std::string& path, unsigned mode = 0700);

// The process's current folder, or "." when it can't be found.
std::string currentFolder();

// `folder` + "/" + `name`, without doubling the slash.
std::string joinPath(const std::string& folder, const std::string& name);

// The folder part of a path ("." for a bare name).
std::string parentFolder(const std::string& path);

// Local calendar date and time.
struct DateTime {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31
    int hour = 0;  // 0..23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
};

// The system's local time.
class SystemClock : public Clock {
public:
    DateTime now() const override;
};

} // namespace korvane::sys
