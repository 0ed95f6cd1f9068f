/*
 * Checks settings kept in an ini file, a state file with the parameter image and the page flags,
 * and a keyword that switches the service mode on. Settings are read over existing values, so a
 * missing or unusable entry leaves the old value in place, except for the two names, which become
 * empty. The state file is stricter: ParseStateFile returns either a complete state or nothing.
 * The helpers build known values and texts, and the file tests work in a TempFolder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <string>
#include <vector>

#include "files/settings.h"
#include "sys_temp_folder.h"

using namespace korvane;
using korvane::sys::testing::TempFolder;
using korvane::sys::testing::fileBytes;
using korvane::sys::testing::putFile;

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

// Writes the ini text, reads it over start and returns the result. start is passed by value, so
// the caller's settings stay as they were and can serve the next case. The text must be on disk
// before the IniFile is opened.
SettingsValues readFrom(const std::string& path, const std::string& ini, SettingsValues start)
{
    putFile(path, ini);
    sys::IniFile file(path);
    ReadSettingsIni(file, start);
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
    TempFolder dir;
    sys::IniFile ini(dir.file("Korvane_2007_v73ini"));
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
    ASSERT_TRUE(WriteSettingsIni(ini, out));

    const std::string text = fileBytes(ini.FileName());
    EXPECT_NE(text.find("ComPort=5\r\n"), std::string::npos);
    EXPECT_NE(text.find("ComPortAuto=3\r\n"), std::string::npos);
    // The keys stand in their fixed order under the one section.
    const std::vector<std::string> order{"[BASIC]", "Left=120", "Top=-8", "Height=600", "Width=800",
                                         "ComPort=5", "ComPortAuto=3", "Language=3", "File=moto.ign",
                                         "IniDir=/home/tuner/maps/moto.ign",
                                         "PageControl1->ActivePageIndex=18",
                                         "CheckBoxZobrMs_Uni->Checked=1", "CheckBoxExtMonitor->Checked=0",
                                         "CheckBoxAll_PolohaA->Checked=1", "CheckBoxAll_PolohaB->Checked=0"};
    // Searching on from the end of the previous match makes the test fail when a key is present
    // but stands too early.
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
    ReadSettingsIni(ini, in);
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
}

TEST(SettingsIni, MissingFileOrKeysKeepTheCurrentValuesButTheNamesBecomeEmpty)
{
    TempFolder dir;
    SettingsValues start = someValues();
    start.extMonitor = true;
    start.file = "old.ign";
    start.iniDir = "/old/old.ign";

    sys::IniFile missing(dir.file("none"));
    // start is copied here because it is needed unchanged for the second half of the test.
    SettingsValues v = start;
    ReadSettingsIni(missing, v);
    EXPECT_EQ(v.left, 120);
    EXPECT_EQ(v.width, 800);
    EXPECT_EQ(v.comPortChoice, 1); // COM2 stays
    EXPECT_EQ(v.autoPortIndex, 0);
    EXPECT_EQ(v.activePage, 10);
    EXPECT_TRUE(v.extMonitor);
    EXPECT_EQ(v.file, "");
    EXPECT_EQ(v.iniDir, "");

    // Only some keys: the others keep what they had.
    v = readFrom(dir.file("a.ini"), "[BASIC]\r\nLanguage=1\r\nComPortAuto=7\r\n", start);
    EXPECT_EQ(v.languageIndex, 1);
    EXPECT_EQ(v.autoPortIndex, 6);
    EXPECT_EQ(v.comPortChoice, 1);
    EXPECT_EQ(v.top, -8);
}

TEST(SettingsIni, ValuesAreTakenAsTheProgramReadsThemOrRefusedWhenUnusable)
{
    TempFolder dir;
    const SettingsValues start = someValues();
    // One ini line and the setting it affects. Of the three member pointers one is set and the
    // others are null; it selects the field, and its type, that is compared with expected.
    struct Case {
        const char* line;
        int SettingsValues::*intField;
        uint8_t SettingsValues::*byteField;
        bool SettingsValues::*boolField;
        int expected;
    };
    // Expected values that equal those of someValues mean the entry was refused: 120, 800, 600,
    // page 10 and port 1. The byte fields wrap instead: 258 - 256 is 2, and port 0 - 1 becomes
    // 255. Pages are accepted from 0 to 18. For the check boxes a number other than 0 counts as
    // on, so 7 and -1 both give 1.
    const Case cases[] = {
        // 8-bit language: 258 is French, 7 stays 7 for validation to correct.
        {"Language=258", nullptr, &SettingsValues::languageIndex, nullptr, 2},
        {"Language=7", nullptr, &SettingsValues::languageIndex, nullptr, 7},
        // "ComPort" 0 wraps to 255; validation makes it COM1.
        {"ComPort=0", nullptr, &SettingsValues::comPortChoice, nullptr, 255},
        {"ComPort=21", nullptr, &SettingsValues::comPortChoice, nullptr, 20},
        {"ComPort=COM5", nullptr, &SettingsValues::comPortChoice, nullptr, 1},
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const SettingsValues v = readFrom(dir.file("k.ini"), std::string("[BASIC]\r\n") + c.line + "\r\n", start);
        if (c.intField)
            EXPECT_EQ(v.*c.intField, c.expected);
        if (c.byteField)
            EXPECT_EQ(v.*c.byteField, c.expected);
        if (c.boolField)
            EXPECT_EQ(v.*c.boolField ? 1 : 0, c.expected);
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
    // Index 10 is the empty line, so index 11 holds the bytes from 100 on: 703 % 256 is 191 and
    // 710 % 256 is 198, each right-aligned in five columns with a blank behind it.
    EXPECT_EQ(lines[11].substr(0, 12), std::string("  ") + std::to_string((100 * 7 + 3) % 256) + "   " +
                                           std::to_string((101 * 7 + 3) % 256) + " ");
    // The last value line holds bytes 2840..2849 and ends with a line end: no empty line before
    // the flags.
    EXPECT_EQ(lines[lines.size() - 2].size(), 60u);
    EXPECT_EQ(lines.back(), "    1     0     0     1     0     0     1     0     0     1     0     0     1     0     0     1"
                            "     0     0     1 ");
    EXPECT_EQ(text.substr(text.size() - 2), "1 "); // no line end after the flags
    EXPECT_EQ(text.find('\n') - 1, text.find("\r\n"));
}

TEST(StateFile, ReadingBackReproducesImageAndFlags)
{
    TempFolder dir;
    const StateFileData d = patternedState();
    ASSERT_TRUE(WriteStateFile(dir.file("_state"), d));
    const std::optional<StateFileData> back = ReadStateFile(dir.file("_state"));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->image, d.image);
    EXPECT_EQ(back->wholeMapFlags, d.wholeMapFlags);

    // Line structure does not matter: one value per line, tabs, LF only.
    std::string loose;
    // Two numbers in three are followed by a bare LF and the third by a tab and a blank, so the
    // parser can rely on nothing but white space between numbers.
    for (int i = 0; i < kImageSize; ++i)
        loose += std::to_string(d.image.byte(i)) + (i % 3 ? "\n" : "\t ");
    for (uint8_t f : d.wholeMapFlags)
        loose += std::to_string(f) + "\n";
    const std::optional<StateFileData> parsed = ParseStateFile(loose);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->image, d.image);
    EXPECT_EQ(parsed->wholeMapFlags, d.wholeMapFlags);
}

TEST(StateFile, AnythingButACompleteFileIsRefusedWhole)
{
    // The valid text comes first, to show that the refusals below are due to the one change made
    // in each case and not to the way the text is built.
    const std::string whole = numbers(kImageSize, 5) + numbers(kPageCount, 1);
    ASSERT_TRUE(ParseStateFile(whole).has_value());
    struct Case {
        const char* what;
        std::string text;
    };
    // Where a single value is bad, the count is kept right so that the value alone is the reason
    // for refusal: 500 numbers, the word and kImageSize - 501 more still make a full image. The
    // flags accept 0 and 1, so a 2 is refused although it would fit a byte.
    const Case cases[] = {
        {"empty", ""},
        {"only 100 numbers", numbers(100, 7)},
        {"image without flags", numbers(kImageSize, 7)},
        {"one flag short", numbers(kImageSize, 5) + numbers(kPageCount - 1, 1)},
        {"one number more", whole + "0"},
        {"a byte above 255", "256 " + numbers(kImageSize - 1, 5) + numbers(kPageCount, 0)},
        {"a flag above 1", numbers(kImageSize, 5) + "2 " + numbers(kPageCount - 1, 0)},
        {"a word", numbers(500, 5) + "abc " + numbers(kImageSize - 501, 5) + numbers(kPageCount, 0)},
        {"a sign", "-1 " + numbers(kImageSize - 1, 5) + numbers(kPageCount, 0)},
        {"a number glued to text", "12x " + numbers(kImageSize - 1, 5) + numbers(kPageCount, 0)},
        {"a huge number", "99999999999999999999 " + numbers(kImageSize - 1, 5) + numbers(kPageCount, 0)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ParseStateFile(c.text).has_value()) << c.what;
}

TEST(StateFile, MissingFileOrUnwritableFolder)
{
    TempFolder dir;
    EXPECT_FALSE(ReadStateFile(dir.file("none")).has_value());
    // The folders in the path aren't created for the caller; the write reports false.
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
    // The comparison respects case and needs the complete word. In the long runs, 255 x fill one
    // word and the keyword starts the next, so it is found. With 254 x the first word also takes
    // the M, and the rest no longer matches.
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
        EXPECT_EQ(HasServiceModeKeyword(c.text), c.on) << c.text.substr(0, 40);

    TempFolder dir;
    // The file doesn't exist yet at this point, and that counts as service mode off rather than as
    // an error.
    EXPECT_EQ(ReadServiceMode(dir.file(kServiceModeFileName)), 0);
    putFile(dir.file(kServiceModeFileName), "abc MVZD_IHHYOB\r\n");
    EXPECT_EQ(ReadServiceMode(dir.file(kServiceModeFileName)), 1);
}
