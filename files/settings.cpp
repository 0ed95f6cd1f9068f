/*
 * Moves program state between memory and files in three forms: INI keys, a text dump of the image
 * with its page flags, and a keyword file. The INI reader and writer share one set of key names
 * and mirror each other's conversions. A state file is formatted completely in memory before it
 * goes to disk; on the way back the whole text is read first and parsed into a local object that
 * is handed out after the last check. Nothing is kept here between calls.
 */
#include "files/settings.h"

#include <cctype>
#include <charconv>
#include <cstdio>

#include "platform/sys/atomic_file.h"

namespace korvane {

namespace {

// Reader and writer both go through these names. Changing a string orphans values already saved:
// the old key is ignored and the new one counts as missing.
constexpr const char* kLeft = "Left";
constexpr const char* kTop = "Top";
constexpr const char* kHeight = "Height";
constexpr const char* kWidth = "Width";
constexpr const char* kComPort = "ComPort";
constexpr const char* kComPortAuto = "ComPortAuto";
constexpr const char* kLanguage = "Language";
constexpr const char* kFile = "File";
constexpr const char* kIniDir = "IniDir";
constexpr const char* kActivePage = "PageControl1->ActivePageIndex";
constexpr const char* kMsChecked = "CheckBoxZobrMs_Uni->Checked";
constexpr const char* kExtMonitor = "CheckBoxExtMonitor->Checked";
constexpr const char* kAllA = "CheckBoxAll_PolohaA->Checked";
constexpr const char* kAllB = "CheckBoxAll_PolohaB->Checked";

// `current` serves as the default for a missing key and as the fallback for a bad one. With the
// range 1 to 32000, a stored height of 0 or 40000 leaves the present height as it is.
int readBounded(const sys::IniFile& ini, const char* key, int current, int lo, int hi)
{
    const int v = ini.ReadInteger(kSettingsSection, key, current);
    return v >= lo && v <= hi ? v : current;
}

bool readChecked(const sys::IniFile& ini, const char* key, bool current)
{
    return ini.ReadInteger(kSettingsSection, key, current ? 1 : 0) != 0;
}

// The cast matters for bytes above 127: where char is signed they are negative, and std::isspace
// is undefined for such values.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

} // namespace

void ReadSettingsIni(const sys::IniFile& ini, SettingsValues& v)
{
    v.left = readBounded(ini, kLeft, v.left, -kMaxWindowCoordinate, kMaxWindowCoordinate);
    v.top = readBounded(ini, kTop, v.top, -kMaxWindowCoordinate, kMaxWindowCoordinate);
    v.height = readBounded(ini, kHeight, v.height, 1, kMaxWindowCoordinate);
    v.width = readBounded(ini, kWidth, v.width, 1, kMaxWindowCoordinate);
    // The file holds the port numbers from 1; a missing key gives the current choice back.
    v.comPortChoice =
        static_cast<uint8_t>(ini.ReadInteger(kSettingsSection, kComPort, v.comPortChoice + 1) - 1);
    // The narrowing follows the subtraction, so a stored 0 becomes -1 and then 255, not a negative
    // index.
    v.autoPortIndex =
        static_cast<uint8_t>(ini.ReadInteger(kSettingsSection, kComPortAuto, v.autoPortIndex + 1) - 1);
    v.languageIndex = static_cast<uint8_t>(ini.ReadInteger(kSettingsSection, kLanguage, v.languageIndex));
    v.file = ini.ReadString(kSettingsSection, kFile, "");
    v.iniDir = ini.ReadString(kSettingsSection, kIniDir, "");
    v.activePage = readBounded(ini, kActivePage, v.activePage, 0, kPageCount - 1);
    v.msChecked = readChecked(ini, kMsChecked, v.msChecked);
    v.extMonitor = readChecked(ini, kExtMonitor, v.extMonitor);
    v.allPositionA = readChecked(ini, kAllA, v.allPositionA);
    v.allPositionB = readChecked(ini, kAllB, v.allPositionB);
}

bool WriteSettingsIni(sys::IniFile& ini, const SettingsValues& v)
{
    bool ok = true;
    // The write stands left of `&&`, so it runs even after an earlier failure; swapped, the first
    // failure would skip the remaining keys.
    auto put = [&](const char* key, int value) { ok = ini.WriteInteger(kSettingsSection, key, value) && ok; };
    put(kLeft, v.left);
    put(kTop, v.top);
    put(kHeight, v.height);
    put(kWidth, v.width);
    // Undoes the reader's minus one: choice 1 is stored as 2. The sum is an int, so 255 goes out
    // as 256 and comes back as 255.
    put(kComPort, v.comPortChoice + 1);
    put(kComPortAuto, v.autoPortIndex + 1);
    put(kLanguage, v.languageIndex);
    ok = ini.WriteString(kSettingsSection, kFile, v.file) && ok;
    ok = ini.WriteString(kSettingsSection, kIniDir, v.iniDir) && ok;
    put(kActivePage, v.activePage);
    put(kMsChecked, v.msChecked ? 1 : 0);
    put(kExtMonitor, v.extMonitor ? 1 : 0);
    put(kAllA, v.allPositionA ? 1 : 0);
    put(kAllB, v.allPositionB ? 1 : 0);
    return ok;
}

std::string FormatStateFile(const StateFileData& data)
{
    std::string out;
    // Six characters a number and two for each line end. The 28 empty lines of a 2850-byte image
    // take 56 more, which the spare 64 covers.
    out.reserve(kImageSize * 6 + kImageSize / 10 * 2 + kPageCount * 6 + 64);
    char buf[16];
    auto value = [&](unsigned v) {
        std::snprintf(buf, sizeof buf, "%5u ", v);
        out += buf;
    };
    for (int i = 0; i < kImageSize; ++i) {
        value(data.image.byte(i));
        if (i % 10 == 9)
            out += "\r\n";
        // At i = 99 both tests hold, and the second line end makes the empty line. The last byte,
        // i = 2849, ends its line too, so the flags start on a fresh one.
        if (i % 100 == 99)
            out += "\r\n";
    }
    for (uint8_t f : data.wholeMapFlags)
        value(f);
    return out;
}

std::optional<StateFileData> ParseStateFile(std::string_view text)
{
    StateFileData data;
    constexpr int kTotal = kImageSize + kPageCount;
    int count = 0;
    size_t pos = 0;
    while (true) {
        while (pos < text.size() && isBlank(text[pos]))
            ++pos;
        if (pos == text.size())
            break;
        size_t end = pos;
        while (end < text.size() && !isBlank(text[end]))
            ++end;
        const std::string_view word = text.substr(pos, end - pos);
        pos = end;
        if (count == kTotal)
            return std::nullopt; // more than the file can hold
        unsigned value = 0;
        const auto [last, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        // Unsigned parsing rejects "-1" and a number too large for the type; the end pointer
        // catches "12x", where parsing stops early.
        if (ec != std::errc() || last != word.data() + word.size())
            return std::nullopt;
        if (count < kImageSize) {
            if (value > 255)
                return std::nullopt;
            data.image.setByte(count, static_cast<uint8_t>(value));
        } else {
            if (value > 1)
                return std::nullopt;
            // Numbering runs on from the image: word 2850, counted from 0, is flag 0.
            data.wholeMapFlags[static_cast<size_t>(count - kImageSize)] = static_cast<uint8_t>(value);
        }
        ++count;
    }
    if (count != kTotal)
        return std::nullopt;
    return data;
}

bool WriteStateFile(const std::string& path, const StateFileData& data)
{
    return sys::writeFileAtomic(path, FormatStateFile(data));
}

std::optional<StateFileData> ReadStateFile(const std::string& path)
{
    // An unreadable file and a malformed one give the same empty result, so the caller cannot tell
    // them apart.
    const std::optional<std::string> text = sys::readWholeFile(path);
    if (!text)
        return std::nullopt;
    return ParseStateFile(*text);
}

bool HasServiceModeKeyword(std::string_view text)
{
    constexpr size_t kMaxWord = 255;
    const std::string_view keyword = kServiceModeKeyword;
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && isBlank(text[pos]))
            ++pos;
        size_t end = pos;
        // A run of 300 characters is compared as 255 and then 45, since the next round starts at
        // `end` without a blank between.
        while (end < text.size() && !isBlank(text[end]) && end - pos < kMaxWord)
            ++end;
        if (end > pos && text.substr(pos, end - pos) == keyword)
            return true;
        pos = end;
    }
    return false;
}

uint8_t ReadServiceMode(const std::string& path)
{
    const std::optional<std::string> text = sys::readWholeFile(path);
    return text && HasServiceModeKeyword(*text) ? 1 : 0;
}

} // namespace korvane
