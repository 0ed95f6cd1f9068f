#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "files/settings.h"
#include "sys_temp_folder.h"

using namespace korvane;
using korvane::sys::testing::fileBytes;
using korvane::sys::testing::putFile;
using korvane::sys::testing::TempFolder;

namespace {

// The starting point for reads. Port choices count from 0, so comPortChoice 1 is COM2 and is
// written to the file as 2.
SettingsValues someValues()
{
    SettingsValues v;
    v.left = 120;
    v.top = -8;
    v.height = 600;
    v.width = 800;
    v.comPortChoice = 1;
    v.autoPortIndex = 0;
    v.languageIndex = 0;
    v.activePage = 10;
    return v;
}

SettingsValues readFrom(const std::string& ini, SettingsValues start)
{
    ReadSettingsIni(sys::IniDocument(ini), start);
    return start;
}

// Cuts the text at CR LF and drops the separators. What remains behind the last one is added as a
// line too, so text ending in CR LF yields a final empty line and empty text yields one empty
// line.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t pos = 0;
    while (true) {
        const size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) {
            lines.push_back(text.substr(pos));
            return lines;
        }
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
}

// Bytes follow a pattern in which neighbours differ, such as 17 for byte 2 and 24 for byte 3, so a
// shifted value shows up. The first two are set to 11 and 255 for a two-digit and a largest value,
// and every third page flag is on, starting with page 0.
StateFileData patternedState()
{
    StateFileData d;
    for (int i = 0; i < kImageSize; ++i)
        d.image.setByte(i, static_cast<uint8_t>((i * 7 + 3) % 256));
    d.image.setByte(0, 11);
    d.image.setByte(1, 255);
    for (int p = 0; p < kPageCount; ++p)
        d.wholeMapFlags[static_cast<size_t>(p)] = p % 3 == 0 ? 1 : 0;
    return d;
}

// Each number is followed by a blank, so the results can be joined directly with further numbers
// or words.
std::string numbers(int count, int value = 0)
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += std::to_string(value) + " ";
    return s;
}

} // namespace

TEST(SettingsIni, WrittenKeysReadBackIntoTheSameSettings)
{
    sys::IniDocument ini;
    SettingsValues out = someValues();
    out.comPortChoice = 4; // COM5
    out.autoPortIndex = 2; // COM3
    out.languageIndex = 3;
    out.file = "moto.ign";
    out.iniDir = "/home/tuner/maps/moto.ign";
    out.activePage = 18;
    out.msChecked = true;
    out.extMonitor = false;
    out.allPositionA = true;
    out.allPositionB = false;
    out.serviceWord = "OTHER_WORD";
    WriteSettingsIni(ini, out);

    const std::string text = ini.Text();
    // The fourteen keys and no other: the service word is only ever read.
    EXPECT_EQ(std::count(text.begin(), text.end(), '='), 14);
    EXPECT_EQ(text.find("OTHER_WORD"), std::string::npos);
    EXPECT_NE(text.find("ComPort=5\r\n"), std::string::npos);
    EXPECT_NE(text.find("ComPortAuto=3\r\n"), std::string::npos);
    // The keys stand in their fixed order under the one section.
    const std::vector<std::string> order{"[BASIC]",
                                         "Left=120",
                                         "Top=-8",
                                         "Height=600",
                                         "Width=800",
                                         "ComPort=5",
                                         "ComPortAuto=3",
                                         "Language=3",
                                         "File=moto.ign",
                                         "IniDir=/home/tuner/maps/moto.ign",
                                         "PageControl1->ActivePageIndex=18",
                                         "CheckBoxZobrMs_Uni->Checked=1",
                                         "CheckBoxExtMonitor->Checked=0",
                                         "CheckBoxAll_PolohaA->Checked=1",
                                         "CheckBoxAll_PolohaB->Checked=0"};
    size_t at = 0;
    for (const std::string& line : order) {
        const size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line;
        at = found + line.size();
    }

    SettingsValues in; // every field differs from `out`
    in.left = in.top = in.height = in.width = 1;
    in.comPortChoice = 1;
    in.activePage = 10;
    in.msChecked = false;
    in.extMonitor = true;
    in.allPositionA = false;
    in.allPositionB = true;
    ReadSettingsIni(sys::IniDocument(text), in);
    EXPECT_EQ(in.left, 120);
    EXPECT_EQ(in.top, -8);
    EXPECT_EQ(in.height, 600);
    EXPECT_EQ(in.width, 800);
    EXPECT_EQ(in.comPortChoice, 4);
    EXPECT_EQ(in.autoPortIndex, 2);
    EXPECT_EQ(in.languageIndex, 3);
    EXPECT_EQ(in.file, "moto.ign");
    EXPECT_EQ(in.iniDir, "/home/tuner/maps/moto.ign");
    EXPECT_EQ(in.activePage, 18);
    EXPECT_TRUE(in.msChecked);
    EXPECT_FALSE(in.extMonitor);
    EXPECT_TRUE(in.allPositionA);
    EXPECT_FALSE(in.allPositionB);
    EXPECT_EQ(in.serviceWord, kServiceModeKeyword);
}

TEST(SettingsIni, FileNamesAreKeptAsBytesAndANameWithALineBreakIsWrittenEmpty)
{
    sys::IniDocument ini("[BASIC]\r\nFile=older.ign\r\nIniDir=/old/older.ign\r\n");
    SettingsValues v = someValues();
    v.file = "\xC4\x8D"
             "ezeta \xCE\xA9.ign"; // "čezeta Ω.ign" in UTF-8
    v.iniDir = "/home/tuner/mapy/\xC4\x8D"
               "ezeta \xCE\xA9.ign";
    WriteSettingsIni(ini, v);
    SettingsValues back;
    ReadSettingsIni(ini, back);
    EXPECT_EQ(back.file, v.file);
    EXPECT_EQ(back.iniDir, v.iniDir);

    v.file = "two\nlines.ign";
    v.iniDir = "/home/tuner/two\r\nlines.ign";
    WriteSettingsIni(ini, v);
    back.file = back.iniDir = "x";
    ReadSettingsIni(ini, back);
    EXPECT_EQ(back.file, "");
    EXPECT_EQ(back.iniDir, "");
    EXPECT_EQ(ini.Text().find("older"), std::string::npos);
    EXPECT_EQ(ini.Text().find("lines"), std::string::npos);
}

TEST(SettingsIni, MissingFileOrKeysKeepTheCurrentValuesButTheNamesBecomeEmpty)
{
    SettingsValues start = someValues();
    start.extMonitor = true;
    start.file = "old.ign";
    start.iniDir = "/old/old.ign";

    SettingsValues v = start;
    ReadSettingsIni(sys::IniDocument(), v);
    EXPECT_EQ(v.left, 120);
    EXPECT_EQ(v.width, 800);
    EXPECT_EQ(v.comPortChoice, 1); // COM2 stays
    EXPECT_EQ(v.autoPortIndex, 0);
    EXPECT_EQ(v.activePage, 10);
    EXPECT_TRUE(v.extMonitor);
    EXPECT_EQ(v.file, "");
    EXPECT_EQ(v.iniDir, "");

    // Only some keys: the others keep what they had.
    v = readFrom("[BASIC]\r\nLanguage=1\r\nComPortAuto=7\r\n", start);
    EXPECT_EQ(v.languageIndex, 1);
    EXPECT_EQ(v.autoPortIndex, 6);
    EXPECT_EQ(v.comPortChoice, 1);
    EXPECT_EQ(v.top, -8);
    EXPECT_EQ(v.serviceWord, kServiceModeKeyword);
    EXPECT_EQ(readFrom("[BASIC]\r\nServiceWord=SERVIS_2\r\n", start).serviceWord, "SERVIS_2");
}

TEST(SettingsIni, TheCloseNeverWritesMoreThanTheReaderTakes)
{
    const SettingsValues v = someValues();
    // The fourteen keys as the close writes them for these values.
    const std::string keys = "[BASIC]\r\nLeft=120\r\nTop=-8\r\nHeight=600\r\nWidth=800\r\nComPort=2\r\n"
                             "ComPortAuto=1\r\nLanguage=0\r\nFile=\r\nIniDir=\r\n"
                             "PageControl1->ActivePageIndex=10\r\nCheckBoxZobrMs_Uni->Checked=0\r\n"
                             "CheckBoxExtMonitor->Checked=0\r\nCheckBoxAll_PolohaA->Checked=0\r\n"
                             "CheckBoxAll_PolohaB->Checked=0\r\n";
    constexpr size_t kCap = 1 << 20;
    auto padded = [](std::string head, const char* lineEnd, size_t total) {
        const size_t end = std::string(lineEnd).size();
        return head + ";" + std::string(total - head.size() - 1 - end, 'x') + lineEnd;
    };
    // 1 MiB of blank lines with LF ends: taken as read, but CR LF would double it.
    std::string blankLines = "[BASIC]\nServiceWord=SERVIS_2\nTool=kept\n";
    blankLines += std::string(kCap - blankLines.size(), '\n');
    struct Case {
        const char* what;
        std::string old;
        bool fresh;
        std::string written; // when fresh
    };
    const Case cases[] = {
        {"keys in place, 1 MiB", padded(keys, "\r\n", kCap), false, ""},
        {"keys in place, one byte more", padded(keys, "\r\n", kCap + 1), true, keys},
        {"blank LF lines", blankLines, true, keys + "ServiceWord=SERVIS_2\r\n"},
        {"one long line that the keys push over", padded("[BASIC]\r\nServiceWord=S 2\r\n", "\r\n", kCap), true,
         keys + "ServiceWord=S 2\r\n"},
        // A word too long to keep (none that long can switch service mode on).
        {"a service word of 1 MiB", padded("[BASIC]\r\nServiceWord=", "\r\n", kCap), true, keys},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LE(c.old.size(), kCap + 1);
        const std::optional<SettingsIniOut> out = SettingsIniForClose(sys::IniDocument(c.old), v);
        ASSERT_TRUE(out.has_value());
        EXPECT_EQ(out->fresh, c.fresh);
        const std::string text = out->document.Text();
        EXPECT_LE(text.size(), kCap);
        EXPECT_EQ(text, c.fresh ? c.written : c.old);
    }
}

TEST(SettingsIni, ValuesAreTakenAsTheProgramReadsThemOrRefusedWhenUnusable)
{
    const SettingsValues start = someValues();
    struct Case {
        const char* line;
        int SettingsValues::*intField;
        uint8_t SettingsValues::*byteField;
        bool SettingsValues::*boolField;
        int expected;
    };
    const Case cases[] = {
        // 8-bit language: 258 is French, 7 stays 7 for validation to correct.
        {"Language=258", nullptr, &SettingsValues::languageIndex, nullptr, 2},
        {"Language=7", nullptr, &SettingsValues::languageIndex, nullptr, 7},
        // "ComPort" 0 wraps to 255; validation makes it COM1.
        {"ComPort=0", nullptr, &SettingsValues::comPortChoice, nullptr, 255},
        {"ComPort=21", nullptr, &SettingsValues::comPortChoice, nullptr, 20},
        {"ComPort=COM5", nullptr, &SettingsValues::comPortChoice, nullptr, 1},
        // The subtraction is 8-bit: the smallest number the file can hold gives 255, not an
        // overflow.
        {"ComPort=-2147483648", nullptr, &SettingsValues::comPortChoice, nullptr, 255},
        {"ComPortAuto=-2147483648", nullptr, &SettingsValues::autoPortIndex, nullptr, 255},
        {"ComPortAuto=257", nullptr, &SettingsValues::autoPortIndex, nullptr, 0},
        {"CheckBoxExtMonitor->Checked=7", nullptr, nullptr, &SettingsValues::extMonitor, 1},
        {"CheckBoxExtMonitor->Checked=0", nullptr, nullptr, &SettingsValues::extMonitor, 0},
        {"CheckBoxAll_PolohaB->Checked=-1", nullptr, nullptr, &SettingsValues::allPositionB, 1},
        // Page indices the program never writes keep the current page.
        {"PageControl1->ActivePageIndex=0", &SettingsValues::activePage, nullptr, nullptr, 0},
        {"PageControl1->ActivePageIndex=18", &SettingsValues::activePage, nullptr, nullptr, 18},
        {"PageControl1->ActivePageIndex=19", &SettingsValues::activePage, nullptr, nullptr, 10},
        {"PageControl1->ActivePageIndex=-1", &SettingsValues::activePage, nullptr, nullptr, 10},
        {"PageControl1->ActivePageIndex=65546", &SettingsValues::activePage, nullptr, nullptr, 10},
        // Window bounds: negative positions are fine, absurd sizes are not.
        {"Left=-40", &SettingsValues::left, nullptr, nullptr, -40},
        {"Left=99999999", &SettingsValues::left, nullptr, nullptr, 120},
        {"Width=0", &SettingsValues::width, nullptr, nullptr, 800},
        {"Height=-300", &SettingsValues::height, nullptr, nullptr, 600},
        {"Height=700", &SettingsValues::height, nullptr, nullptr, 700},
        // Smaller than the menu bar and tool bar (64 px high, 464 px wide): not a usable window.
        {"Width=1", &SettingsValues::width, nullptr, nullptr, 800},
        {"Height=1", &SettingsValues::height, nullptr, nullptr, 600},
        {"Width=463", &SettingsValues::width, nullptr, nullptr, 800},
        {"Width=464", &SettingsValues::width, nullptr, nullptr, 464},
        {"Height=63", &SettingsValues::height, nullptr, nullptr, 600},
        {"Height=64", &SettingsValues::height, nullptr, nullptr, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const SettingsValues v = readFrom(std::string("[BASIC]\r\n") + c.line + "\r\n", start);
        if (c.intField) {
            EXPECT_EQ(v.*c.intField, c.expected);
        }
        if (c.byteField) {
            EXPECT_EQ(v.*c.byteField, c.expected);
        }
        if (c.boolField) {
            EXPECT_EQ(v.*c.boolField ? 1 : 0, c.expected);
        }
    }
}

TEST(StateFile, LayoutOfTheWrittenFile)
{
    const StateFileData d = patternedState();
    const std::string text = FormatStateFile(d);
    const std::vector<std::string> lines = splitLines(text);
    // 285 value lines, an empty line after every ten of them, then the flags line.
    ASSERT_EQ(lines.size(), 285u + 28u + 1u);
    EXPECT_EQ(lines[0], "   11   255    17    24    31    38    45    52    59    66 ");
    EXPECT_EQ(lines[10], "");
    EXPECT_EQ(lines[11].substr(0, 12), std::string("  ") + std::to_string((100 * 7 + 3) % 256) + "   " +
                                           std::to_string((101 * 7 + 3) % 256) + " ");
    // The last value line holds bytes 2840..2849 and ends with a line end: no empty line before
    // the flags.
    EXPECT_EQ(lines[lines.size() - 2].size(), 60u);
    EXPECT_EQ(lines.back(),
              "    1     0     0     1     0     0     1     0     0     1     0     0     1     0     0     1"
              "     0     0     1 ");
    EXPECT_EQ(text.substr(text.size() - 2), "1 "); // no line end after the flags
    EXPECT_EQ(text.find('\n') - 1, text.find("\r\n"));
}

TEST(StateFile, ReadingBackReproducesImageAndFlags)
{
    TempFolder dir;
    const StateFileData d = patternedState();
    ASSERT_TRUE(WriteStateFile(dir.file("_state"), d));
    const StateFileRead back = ReadStateFile(dir.file("_state"));
    ASSERT_EQ(back.status, StateFileRead::Taken);
    EXPECT_EQ(back.data.image, d.image);
    EXPECT_EQ(back.data.wholeMapFlags, d.wholeMapFlags);

    // Line structure does not matter: one value per line, tabs, LF only.
    std::string loose;
    for (int i = 0; i < kImageSize; ++i)
        loose += std::to_string(d.image.byte(i)) + (i % 3 ? "\n" : "\t ");
    for (uint8_t f : d.wholeMapFlags)
        loose += std::to_string(f) + "\n";
    const std::optional<StateFileData> parsed = ParseStateFile(loose);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->image, d.image);
    EXPECT_EQ(parsed->wholeMapFlags, d.wholeMapFlags);
}

TEST(StateFile, NumbersAreTakenAsLowBytesAndOnlyAShortOrWordyImageIsRefused)
{
    const std::string flags = numbers(kPageCount, 1);
    struct Case {
        const char* what;
        std::string text;
        int byte0; // -1: refused
        int flag18;
    };
    const Case cases[] = {
        {"a huge number", "99999999999999999999 " + numbers(kImageSize - 1, 5) + flags, 255, 1}, // 10^20 - 1
        {"2^32 + 7", "4294967303 " + numbers(kImageSize - 1, 5) + flags, 7, 1},
        {"a flag glued to text", numbers(kImageSize, 5) + numbers(kPageCount - 1, 1) + "1x", 5, 0},
        {"words after the flags", numbers(kImageSize, 5) + flags + "tail 300 -1", 5, 1},
        {"empty", "", -1, 0},
        {"a sign", "-1 " + numbers(kImageSize - 1, 5) + flags, -1, 0},
        {"a number glued to text", "12x " + numbers(kImageSize - 1, 5) + flags, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<StateFileData> d = ParseStateFile(c.text);
        ASSERT_EQ(d.has_value(), c.byte0 >= 0);
        if (!d)
            continue;
        EXPECT_EQ(d->image.byte(0), c.byte0);
        EXPECT_EQ(d->image.byte(kImageSize - 1), 5);
        EXPECT_EQ(d->wholeMapFlags[0], 1);
        EXPECT_EQ(d->wholeMapFlags[18], c.flag18);
    }
}

TEST(StateFile, ADamagedOrOversizedFileIsRefusedAndCanBeKeptAside)
{
    TempFolder dir;
    const std::string path = dir.file("_state");
    putFile(path, numbers(kImageSize - 1, 5));
    EXPECT_EQ(ReadStateFile(path).status, StateFileRead::Refused);
    putFile(path + ".bad", "older");
    ASSERT_TRUE(KeepRefusedFile(path));
    EXPECT_EQ(fileBytes(path + ".bad"), numbers(kImageSize - 1, 5)); // replaces the older one
    // A copy: the file stays where it is, for the close to write over.
    EXPECT_EQ(fileBytes(path), numbers(kImageSize - 1, 5));

    // Above 1 MiB: a whole image followed by blanks is still damaged.
    putFile(path, numbers(kImageSize, 5) + numbers(kPageCount, 0) + std::string(kMaxSettingsFileBytes, ' '));
    EXPECT_TRUE(IsOversizedSettingsFile(path));
    EXPECT_EQ(ReadStateFile(path).status, StateFileRead::Refused);
    putFile(path, numbers(kImageSize, 5) + numbers(kPageCount, 0));
    EXPECT_FALSE(IsOversizedSettingsFile(path));
    EXPECT_EQ(ReadStateFile(path).status, StateFileRead::Taken);
}

TEST(StateFile, ARefusedLinkIsCopiedBesideItAndTheLinkAndItsTargetStay)
{
    // A state file the user keeps in a synced folder, linked into the settings folder.
    TempFolder dir;
    ASSERT_EQ(::mkdir(dir.file("synced").c_str(), 0700), 0);
    const std::string target = dir.file("synced/state");
    const std::string link = dir.file("_state");
    putFile(target, "1 2 3");
    ASSERT_EQ(::symlink("synced/state", link.c_str()), 0);
    ASSERT_EQ(ReadStateFile(link).status, StateFileRead::Refused);

    ASSERT_TRUE(KeepRefusedFile(link));
    struct stat st;
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(fileBytes(link), "1 2 3");
    EXPECT_EQ(fileBytes(target), "1 2 3");
    ASSERT_EQ(::lstat((link + ".bad").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(fileBytes(link + ".bad"), "1 2 3");
    EXPECT_NE(::lstat((target + ".bad").c_str(), &st), 0);

    // No copy can be made where a folder holds the name: false, and the link still stands.
    ASSERT_EQ(::unlink((link + ".bad").c_str()), 0);
    ASSERT_EQ(::mkdir((link + ".bad").c_str(), 0700), 0);
    EXPECT_FALSE(KeepRefusedFile(link));
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(fileBytes(target), "1 2 3");
}

TEST(StateFile, AFileTooLargeToCopyIsMovedAsideWholeButALinkToOneStays)
{
    // Larger than any file the program reads (16 MiB), so no copy of it is made.
    TempFolder dir;
    const std::string path = dir.file("_state");
    constexpr off_t kHuge = (16 << 20) + 1;
    putFile(path, "1 2 3");
    ASSERT_EQ(::truncate(path.c_str(), kHuge), 0);
    ASSERT_EQ(ReadStateFile(path).status, StateFileRead::Refused);
    ASSERT_TRUE(KeepRefusedFile(path));
    struct stat st;
    EXPECT_NE(::lstat(path.c_str(), &st), 0); // the close writes a new one
    ASSERT_EQ(::lstat((path + ".bad").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_size, kHuge);

    // Linked: nothing can be copied, so nothing moves and the close must not write.
    ASSERT_EQ(::rename((path + ".bad").c_str(), dir.file("huge").c_str()), 0);
    ASSERT_EQ(::symlink("huge", path.c_str()), 0);
    EXPECT_FALSE(KeepRefusedFile(path));
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, kHuge);
    EXPECT_NE(::lstat((path + ".bad").c_str(), &st), 0);

    // A plain file whose older copy is read-only replaces that copy.
    const std::string other = dir.file("_other");
    putFile(other, "4 5 6");
    putFile(other + ".bad", "older");
    ASSERT_EQ(::chmod((other + ".bad").c_str(), 0444), 0);
    ASSERT_TRUE(KeepRefusedFile(other));
    EXPECT_EQ(fileBytes(other + ".bad"), "4 5 6");
}

TEST(StateFile, MissingFileOrUnwritableFolder)
{
    TempFolder dir;
    EXPECT_EQ(ReadStateFile(dir.file("none")).status, StateFileRead::Missing);
    EXPECT_FALSE(WriteStateFile(dir.file("no/such/folder/_state"), patternedState()));
    // A failed write leaves the old file as it was.
    putFile(dir.file("_state"), "old");
    ::mkdir(dir.file("_state2").c_str(), 0700);
    EXPECT_FALSE(WriteStateFile(dir.file("_state2"), patternedState()));
    EXPECT_EQ(fileBytes(dir.file("_state")), "old");
}

TEST(ServiceMode, TheKeywordAsAWholeWordSwitchesItOn)
{
    const std::string k = kServiceModeKeyword;
    EXPECT_EQ(k, "MVZD_IHHYOB");
    struct Case {
        std::string text;
        bool on;
    };
    const Case cases[] = {
        {"MVZD_IHHYOB", true},
        {"hello MVZD_IHHYOB", true},
        {"first line\r\nMVZD_IHHYOB\r\n", true},
        {"\tMVZD_IHHYOB\t", true},
        {"mvzd_ihhyob", false},
        {"MVZD_IHHYOBX", false},
        {"XMVZD_IHHYOB", false},
        {"MVZD_IHHYO", false},
        {"", false},
        // A run longer than 255 characters is read as several words of at most 255.
        {std::string(255, 'x') + "MVZD_IHHYOB", true},
        {std::string(254, 'x') + "MVZD_IHHYOB", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasServiceModeKeyword(c.text, k), c.on) << c.text.substr(0, 40);
    // The word from the settings replaces the built-in one; an empty one matches nothing.
    EXPECT_TRUE(HasServiceModeKeyword("x SERVIS_2 y", "SERVIS_2"));
    EXPECT_FALSE(HasServiceModeKeyword("MVZD_IHHYOB", "SERVIS_2"));
    EXPECT_FALSE(HasServiceModeKeyword("a  b", ""));

    TempFolder dir;
    const std::string path = dir.file(kServiceModeFileName);
    EXPECT_EQ(ReadServiceMode(path, k), 0);
    putFile(path, "abc MVZD_IHHYOB\r\n");
    EXPECT_EQ(ReadServiceMode(path, k), 1);
    // Only a file of up to 64 KiB is read.
    putFile(path, std::string(65536 - 12, ' ') + "MVZD_IHHYOB ");
    EXPECT_EQ(ReadServiceMode(path, k), 1);
    putFile(path, std::string(65536 - 11, ' ') + "MVZD_IHHYOB ");
    EXPECT_EQ(ReadServiceMode(path, k), 0);
}
