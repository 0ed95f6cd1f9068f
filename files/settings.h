#pragma once
// The files that carry the program's state from one run to the next: the INI keys, the state
// file with the whole image and the "All" flags, and the service-mode file.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "image/pages.h"
#include "image/param_image.h"
#include "platform/sys/ini_file.h"

namespace korvane {

inline constexpr const char* kSettingsSection = "BASIC";
inline constexpr const char* kServiceModeFileName = "test_tovald.txt";
inline constexpr const char* kServiceModeKeyword = "MVZD_IHHYOB";

// What the INI file keeps, as the window holds it. Strings are code-page bytes.
struct SettingsValues {
    int left = 0;
    int top = 0;
    int height = 0;
    int width = 0;
    uint8_t comPortChoice = 1;
    uint8_t autoPortIndex = 0;
    uint8_t languageIndex = 0;
    std::string file;   // caption of the last parameter file's label
    std::string iniDir; // the last parameter file's path
    int activePage = 0;
    bool msChecked = false;
    bool extMonitor = false;
    bool allPositionA = false;
    bool allPositionB = false;
};

// Window coordinates we accept from the file; anything beyond is a damaged value.
inline constexpr int kMaxWindowCoordinate = 32000;

// Reads the keys over `v`: a missing or malformed key keeps what `v` holds, and so does a
// window bound or page index out of range. The two strings become empty when missing. The
// language and port numbers are taken as 8-bit values, as read; their range is validation's.
void ReadSettingsIni(const sys::IniFile& ini, SettingsValues& v);

// Writes the keys in their fixed order. False when a write failed (the rest is still tried).
bool WriteSettingsIni(sys::IniFile& ini, const SettingsValues& v);

// The whole image and the flags, as the state file holds them.
struct StateFileData {
    ParamImage image;
    std::array<uint8_t, kPageCount> wholeMapFlags{};
};

// The state file's text: ten values a line, an empty line after every hundred, CR LF line ends,
// then the flags on one line without a line end.
std::string FormatStateFile(const StateFileData& data);

// Whitespace-separated decimal numbers, exactly 2850 bytes (0..255) and the flags (0 or 1).
// Anything else (too few or too many numbers, a word that is not a number, a value out of
// range) makes the file malformed: nothing of it is taken.
std::optional<StateFileData> ParseStateFile(std::string_view text);

// Whole file or nothing; false when it could not be written (the old file stays).
bool WriteStateFile(const std::string& path, const StateFileData& data);
std::optional<StateFileData> ReadStateFile(const std::string& path);

// True when the text holds the keyword as one whole word (same case). Words longer than 255
// characters are taken as several words of at most 255.
bool HasServiceModeKeyword(std::string_view text);

// 1 when the service-mode file at `path` holds the keyword; 0 when it is missing or not.
uint8_t ReadServiceMode(const std::string& path);

} // namespace korvane
