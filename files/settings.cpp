/*
 * Carries the program's state between runs by converting it to and from three kinds of file: an
 * INI document of window and port settings, a text file of the image bytes with their flags, and a
 * small file searched for one keyword. The INI functions work on a document in memory and leave
 * loading and saving it to the caller, while the state file functions do their own file access
 * around a separate formatter and parser. Damaged input either leaves the present values alone or
 * is refused as a whole. Size limits are applied on reading, and on closing the INI text is held
 * to the same limit, so that what is written can be read again.
 */
#include "files/settings.h"

#include <cctype>
#include <cstdio>
#include <utility>
#include <sys/stat.h>

#include "platform/sys/atomic_file.h"

namespace korvane {

namespace {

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
constexpr const char* kServiceWord = "ServiceWord";

// An out-of-range number is dropped, not clamped: with bounds 0 to 18 and a current value of 4, a
// stored 19 gives 4.
int readBounded(const sys::IniDocument& ini, const char* key, int current, int lo, int hi)
{
    const int v = ini.ReadInteger(kSettingsSection, key, current);
    return v >= lo && v <= hi ? v : current;
}

bool readChecked(const sys::IniDocument& ini, const char* key, bool current)
{
    return ini.ReadInteger(kSettingsSection, key, current ? 1 : 0) != 0;
}

// The port keys hold the number from 1; the choice is that less one, in 8 bits.
uint8_t portFromFile(int value) { return static_cast<uint8_t>(static_cast<unsigned>(value) - 1u); }

// A file name with a line break can't stand on one INI line.
std::string nameForFile(const std::string& name)
{
    return name.find_first_of("\r\n") == std::string::npos ? name : std::string();
}

// The cast matters because isspace is undefined for negative values, which a plain char above 127
// may have.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The next whitespace-separated word of `text` from `pos`; empty at the end.
std::string_view nextWord(std::string_view text, size_t& pos)
{
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    const size_t start = pos;
    while (pos < text.size() && !isBlank(text[pos]))
        ++pos;
    return text.substr(start, pos - start);
}

// The low byte of an unsigned decimal number of any length; nothing for a word.
std::optional<uint8_t> lowByteOf(std::string_view word)
{
    if (word.empty())
        return std::nullopt;
    unsigned low = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            return std::nullopt;
        low = (low * 10 + static_cast<unsigned>(c - '0')) % 256;
    }
    return static_cast<uint8_t>(low);
}

} // namespace

void ReadSettingsIni(const sys::IniDocument& ini, SettingsValues& v)
{
    v.left = readBounded(ini, kLeft, v.left, -kMaxWindowCoordinate, kMaxWindowCoordinate);
    v.top = readBounded(ini, kTop, v.top, -kMaxWindowCoordinate, kMaxWindowCoordinate);
    v.height = readBounded(ini, kHeight, v.height, kMinWindowHeight, kMaxWindowCoordinate);
    v.width = readBounded(ini, kWidth, v.width, kMinWindowWidth, kMaxWindowCoordinate);
    // A missing key gives the current choice back.
    v.comPortChoice = portFromFile(ini.ReadInteger(kSettingsSection, kComPort, v.comPortChoice + 1));
    v.autoPortIndex = portFromFile(ini.ReadInteger(kSettingsSection, kComPortAuto, v.autoPortIndex + 1));
    v.languageIndex = static_cast<uint8_t>(ini.ReadInteger(kSettingsSection, kLanguage, v.languageIndex));
    v.file = ini.ReadString(kSettingsSection, kFile, "");
    v.iniDir = ini.ReadString(kSettingsSection, kIniDir, "");
    v.activePage = readBounded(ini, kActivePage, v.activePage, 0, kPageCount - 1);
    v.msChecked = readChecked(ini, kMsChecked, v.msChecked);
    v.extMonitor = readChecked(ini, kExtMonitor, v.extMonitor);
    v.allPositionA = readChecked(ini, kAllA, v.allPositionA);
    v.allPositionB = readChecked(ini, kAllB, v.allPositionB);
    v.serviceWord = ini.ReadString(kSettingsSection, kServiceWord, v.serviceWord);
}

void WriteSettingsIni(sys::IniDocument& ini, const SettingsValues& v)
{
    auto put = [&](const char* key, int value) { ini.WriteInteger(kSettingsSection, key, value); };
    put(kLeft, v.left);
    put(kTop, v.top);
    put(kHeight, v.height);
    put(kWidth, v.width);
    put(kComPort, v.comPortChoice + 1);
    put(kComPortAuto, v.autoPortIndex + 1);
    put(kLanguage, v.languageIndex);
    ini.WriteString(kSettingsSection, kFile, nameForFile(v.file));
    ini.WriteString(kSettingsSection, kIniDir, nameForFile(v.iniDir));
    put(kActivePage, v.activePage);
    put(kMsChecked, v.msChecked ? 1 : 0);
    put(kExtMonitor, v.extMonitor ? 1 : 0);
    put(kAllA, v.allPositionA ? 1 : 0);
    put(kAllB, v.allPositionB ? 1 : 0);
}

std::optional<SettingsIniOut> SettingsIniForClose(sys::IniDocument old, const SettingsValues& v)
{
    // Measured as written, CR LF line ends included: an LF-only file grows by a byte a line.
    auto fits = [](const sys::IniDocument& d) { return d.Text().size() <= kMaxSettingsFileBytes; };
    // Must be fetched before `old` is moved from below. Testing for the key first keeps a missing
    // word apart from one stored empty.
    const std::optional<std::string> word =
        old.ValueExists(kSettingsSection, kServiceWord)
            ? std::optional<std::string>(old.ReadString(kSettingsSection, kServiceWord, ""))
            : std::nullopt;
    SettingsIniOut out{std::move(old), false};
    WriteSettingsIni(out.document, v);
    if (fits(out.document))
        return out;

    out = SettingsIniOut{sys::IniDocument(), true};
    WriteSettingsIni(out.document, v);
    if (word) {
        // The word is tried on a copy, so if it can't be written or makes the text too large, the
        // document with just the settings is still there to return.
        sys::IniDocument withWord = out.document;
        if (withWord.WriteString(kSettingsSection, kServiceWord, *word) && fits(withWord))
            out.document = std::move(withWord);
    }
    if (!fits(out.document))
        return std::nullopt;
    return out;
}

bool KeepRefusedFile(const std::string& path)
{
    const std::string kept = path + kRefusedFileSuffix;
    // Read through a link and written beside it: the user's link keeps naming the user's file.
    const std::optional<std::string> content = sys::readWholeFile(path);
    if (content && sys::writeFileAtomic(kept, *content))
        return true;
    // A plain file that can't be copied (too large, or its older copy read-only) is moved aside
    // whole, so the close can still write a new one; a link is never moved.
    struct stat st;
    // lstat looks at the link itself, so a symbolic link fails the regular-file test and the
    // rename is never reached. The rename replaces an older copy even when that is read-only,
    // since it needs write access to the directory and not to the file.
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && std::rename(path.c_str(), kept.c_str()) == 0;
}

bool IsOversizedSettingsFile(const std::string& path)
{
    // stat follows links, so a link to a large file counts as large. A missing file gives false,
    // and so does one of exactly the limit.
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           static_cast<unsigned long long>(st.st_size) > kMaxSettingsFileBytes;
}

std::string FormatStateFile(const StateFileData& data)
{
    std::string out;
    // Each value takes six characters, five digits wide and a blank. For 2850 bytes and 19 flags
    // that is 17100 + 570 + 114, and the spare 64 covers the 56 bytes of the 28 empty lines, so
    // the string need not grow.
    out.reserve(kImageSize * 6 + kImageSize / 10 * 2 + kPageCount * 6 + 64);
    char buf[16];
    auto value = [&](unsigned v) {
        std::snprintf(buf, sizeof buf, "%5u ", v);
        out += buf;
    };
    for (int i = 0; i < kImageSize; ++i) {
        value(data.image.byte(i));
        // The last index, 2849, also ends in 9, so the flags start on a line of their own.
        if (i % 10 == 9)
            out += "\r\n";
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
    size_t pos = 0;
    for (int i = 0; i < kImageSize; ++i) {
        // At the end of the text nextWord returns an empty word, which lowByteOf rejects, so a
        // short file and a stray word take the same way out.
        const std::optional<uint8_t> b = lowByteOf(nextWord(text, pos));
        if (!b)
            return std::nullopt;
        data.image.setByte(i, *b);
    }
    for (uint8_t& flag : data.wholeMapFlags) {
        const std::optional<uint8_t> f = lowByteOf(nextWord(text, pos));
        if (!f)
            break; // the end of the file, or a word: the other flags stay 0
        flag = *f;
    }
    return data;
}

bool WriteStateFile(const std::string& path, const StateFileData& data)
{
    return sys::writeFileAtomic(path, FormatStateFile(data));
}

StateFileRead ReadStateFile(const std::string& path)
{
    StateFileRead read;
    // Size is checked before reading so that a file that is too large is reported as Refused; a
    // read that yields nothing leaves the status at Missing. An empty file is read but fails to
    // parse, and so is Refused as well.
    if (IsOversizedSettingsFile(path)) {
        read.status = StateFileRead::Refused;
        return read;
    }
    const std::optional<std::string> text = sys::readWholeFile(path, kMaxSettingsFileBytes);
    if (!text)
        return read;
    std::optional<StateFileData> data = ParseStateFile(*text);
    read.status = data ? StateFileRead::Taken : StateFileRead::Refused;
    if (data)
        read.data = *data;
    return read;
}

bool HasServiceModeKeyword(std::string_view text, std::string_view keyword)
{
    constexpr size_t kMaxWord = 255;
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && isBlank(text[pos]))
            ++pos;
        size_t end = pos;
        // A run of 300 characters is compared as pieces of 255 and 45, so a keyword can match the
        // tail of a long run. After the blanks each piece holds at least one character unless the
        // text has ended, so the loop always moves on.
        while (end < text.size() && !isBlank(text[end]) && end - pos < kMaxWord)
            ++end;
        if (end > pos && text.substr(pos, end - pos) == keyword)
            return true;
        pos = end;
    }
    return false;
}

uint8_t ReadServiceMode(const std::string& path, std::string_view keyword)
{
    const std::optional<std::string> text = sys::readWholeFile(path, kMaxServiceModeFileBytes);
    return text && HasServiceModeKeyword(*text, keyword) ? 1 : 0;
}

} // namespace korvane
