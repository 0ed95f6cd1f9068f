#pragma once
// The files that carry the program's state from one run to the next: the INI keys, the state
// file with the whole image and the "All" flags, and the service-mode file.

#include <array>
#include <cstddef>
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
// The service-mode word when the INI file names none (key "ServiceWord", only ever read).
inline constexpr const char* kServiceModeKeyword = "MVZD_IHHYOB";
inline constexpr std::size_t kMaxServiceModeFileBytes = 64u << 10;
// An INI or state file larger than this is damaged: it is refused and kept aside.
inline constexpr std::size_t kMaxSettingsFileBytes = 1u << 20;
inline constexpr const char* kRefusedFileSuffix = ".bad";

// What the INI file keeps, as the window holds it. The file names are the file system's bytes.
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
    std::string serviceWord = kServiceModeKeyword; // read, never written
};

// Window coordinates we accept from the file; anything beyond is a damaged value.
inline constexpr int kMaxWindowCoordinate = 32000;
// A smaller stored size would hide the menu bar and the tool bar (42 px high, its right edge
// at 464): it is refused like a damaged value.
inline constexpr int kMinWindowHeight = 64;
inline constexpr int kMinWindowWidth = 464;

// Reads the keys over `v`: a missing or malformed key keeps what `v` holds, and so does a
// window bound or page index out of range. The two file names become empty when missing. The
// language and port numbers are taken as 8-bit values, as read; their range is validation's.
void ReadSettingsIni(const sys::IniDocument& ini, SettingsValues& v);

// Writes the fourteen keys in their fixed order (the service word is not one of them). A file
// name the file can't hold (a line break) is written empty, so no older name comes back.
void WriteSettingsIni(sys::IniDocument& ini, const SettingsValues& v);

// What the close writes into the INI file that held `old`: its own lines with the keys set; or,
// when those would come to more bytes than the reader takes, a fresh file (`fresh`, the old one
// is to be kept aside first) of the fourteen keys and the "ServiceWord" the old file held, so
// that service mode is not lost. Nothing when even that would not fit.
struct SettingsIniOut {
    sys::IniDocument document;
    bool fresh = false;
};
std::optional<SettingsIniOut> SettingsIniForClose(sys::IniDocument old, const SettingsValues& v);

// Copies a refused settings file to `path` + ".bad", replacing an older copy, so that the close
// can write a fresh one without losing it. The file stays; when it is a symbolic link, the link
// and its target stay and the copy lies beside the link. A plain file that can't be copied (one
// larger than any file the program reads, 16 MiB) is moved there instead. False when it could be
// neither copied nor moved; a link is never moved.
bool KeepRefusedFile(const std::string& path);

// True when `path` is a regular file larger than kMaxSettingsFileBytes.
bool IsOversizedSettingsFile(const std::string& path);

// The whole image and the flags, as the state file holds them.
struct StateFileData {
    ParamImage image;
    std::array<uint8_t, kPageCount> wholeMapFlags{};
};

// The state file's text: ten values a line, an empty line after every hundred, CR LF line ends,
// then the flags on one line without a line end.
std::string FormatStateFile(const StateFileData& data);

// Whitespace-separated unsigned decimal numbers: the 2850 image bytes, each the low byte of its
// number, then up to 19 flags the same way; flags that are missing, or follow a word, are 0, and
// whatever follows the flags is ignored. Fewer than 2850 numbers, or a word among them, would mix
// the image with the defaults: then nothing of the file is taken.
std::optional<StateFileData> ParseStateFile(std::string_view text);

// Whole file or nothing; false when it could not be written (the old file stays).
bool WriteStateFile(const std::string& path, const StateFileData& data);

struct StateFileRead {
    enum Status { Missing, Taken, Refused } status = Missing;
    StateFileData data; // when Taken
};
// Missing when there is no readable file; Refused when it is damaged (see ParseStateFile) or
// larger than kMaxSettingsFileBytes.
StateFileRead ReadStateFile(const std::string& path);

// True when the text holds the keyword as one whole word (same case). Words longer than 255
// characters are taken as several words of at most 255.
bool HasServiceModeKeyword(std::string_view text, std::string_view keyword);

// 1 when the service-mode file at `path` holds the keyword; 0 when it is missing, larger than
// kMaxServiceModeFileBytes, or does not hold it.
uint8_t ReadServiceMode(const std::string& path, std::string_view keyword);

} // namespace korvane
