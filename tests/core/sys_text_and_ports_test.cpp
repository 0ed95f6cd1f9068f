/*
 * Checks how COM numbers become device paths and how text crosses between UTF-8 and the two
 * Windows code pages. The port and locale tests run tables of cases through a loop, and a failure
 * prints the case it came from. Their variables come from fakeEnvironment, not from the process,
 * and the port entries sit in a TempFolder that goes with the test. The converter tests compare
 * against bytes written out by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/sys/code_page.h"
#include "platform/sys/port_resolver.h"
#include "sys_temp_folder.h"

namespace korvane::sys {
namespace {

// The returned lookup owns its map, so it can outlive the call. A missing name gives nullopt while
// a name set to nothing gives an empty string, and the tests below need both.
EnvLookup fakeEnvironment(std::map<std::string, std::string> vars)
{
    return [vars = std::move(vars)](const std::string& name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end())
            return std::nullopt;
        return it->second;
    };
}

// ---- port resolver ----

TEST(PortResolver, FixedTable)
{
    // The runs of device names each start at zero: 5 is ttyUSB0, so 12 is ttyUSB7, and 13 starts
    // again at ttyACM0. 21 goes back to the USB names at 8. 0, 22 and -1 lie outside the table and
    // give an empty path.
    struct Case {
        int number;
        const char* path;
    } cases[] = {
        {1, "/dev/ttyS0"},
        {2, "/dev/ttyS1"},
        {4, "/dev/ttyS3"},
        {5, "/dev/ttyUSB0"},
        {12, "/dev/ttyUSB7"},
        {13, "/dev/ttyACM0"},
        {20, "/dev/ttyACM7"},
        {21, "/dev/ttyUSB8"},
        {0, ""},
        {22, ""},
        {-1, ""},
    };
    auto env = fakeEnvironment({});
    for (const auto& c : cases)
        EXPECT_EQ(resolvePort(c.number, env), c.path) << "COM" << c.number;
}

TEST(PortResolver, EnvironmentAndFolderComeFirst)
{
    testing::TempFolder ports;
    std::filesystem::create_symlink("/dev/pts/gone", ports.file("COM7")); // dangling on purpose
    // COM3 exists in the folder too, so that its variable has an entry to win over.
    testing::putFile(ports.file("COM3"), "");
    auto env = fakeEnvironment({
        {"KORVANE_PORTS", ports.path()},
        {"KORVANE_COM3", "/dev/pts/9"},
        {"KORVANE_COM5", ""},
    });
    struct Case {
        int number;
        std::string path;
    } cases[] = {
        {3, "/dev/pts/9"},       // the variable wins over the folder
        {7, ports.file("COM7")}, // a folder entry, even one whose device is gone
        {8, "/dev/ttyUSB3"},     // no entry: the table
        {5, "/dev/ttyUSB0"},     // an empty variable counts as unset
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolvePort(c.number, env), c.path) << "COM" << c.number;
}

// ---- code page ----

TEST(CodePage, ChosenFromTheLocale)
{
    using V = std::map<std::string, std::string>;
    // The first variable that is not empty decides, in the order LC_ALL, LC_CTYPE, LANG, even when
    // it leads to 1252: LC_CTYPE=C hides a Polish LANG. The language must match as a whole, and
    // the encoding suffix does not count, so pl_PL.ISO-8859-2 still gives 1250.
    struct Case {
        V vars;
        CodePage expected;
    } cases[] = {
        {V{{"LANG", "cs_CZ.UTF-8"}}, CodePage::Windows1250},
        {V{{"LANG", "sk_SK"}}, CodePage::Windows1250},
        {V{{"LC_CTYPE", "pl_PL.ISO-8859-2"}}, CodePage::Windows1250},
        {V{{"LC_ALL", "hu_HU@euro"}}, CodePage::Windows1250},
        {V{{"LANG", "sl_SI.UTF-8"}}, CodePage::Windows1250},
        {V{{"LANG", "hr"}}, CodePage::Windows1250},
        {V{{"LANG", "de_DE.UTF-8"}}, CodePage::Windows1252},
        {V{{"LANG", "fr_FR"}}, CodePage::Windows1252},
        {V{{"LANG", "C.UTF-8"}}, CodePage::Windows1252},
        {V{}, CodePage::Windows1252},
        {V{{"LANG", "csb_PL"}}, CodePage::Windows1252}, // Kashubian, not Czech
        {V{{"LC_ALL", "en_GB.UTF-8"}, {"LC_CTYPE", "cs_CZ"}, {"LANG", "cs_CZ"}}, CodePage::Windows1252},
        {V{{"LC_ALL", ""}, {"LC_CTYPE", "cs_CZ.UTF-8"}, {"LANG", "en_US"}}, CodePage::Windows1250},
        {V{{"LC_CTYPE", "C"}, {"LANG", "pl_PL"}}, CodePage::Windows1252},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& [k, v] : c.vars)
            shown += k + "=" + v + " ";
        EXPECT_EQ(codePageForLocale(fakeEnvironment(c.vars)), c.expected) << shown;
    }
}

TEST(CodePage, CzechLettersInWindows1250)
{
    CodePageConverter cp(CodePage::Windows1250);
    const std::string text = "Příliš žluťoučký kůň úpěl ďábelské ódy ŘŠŽČŮŤĎŇĚÁÉÍÓÚÝ";
    // A hex escape takes in every hex digit after it, so a plain b, d or e right behind one is
    // escaped as well: \xE1\x62 is two bytes, \xE1b would be a single value too large for a char.
    const std::string bytes =
        "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xFAp\xECl \xEF\xE1\x62\x65lsk\xE9 \xF3\x64y "
        "\xD8\x8A\x8E\xC8\xD9\x8D\xCF\xD2\xCC\xC1\xC9\xCD\xD3\xDA\xDD";
    EXPECT_EQ(cp.toBytes(text), bytes);
    EXPECT_EQ(cp.toText(bytes), text);
    EXPECT_EQ(cp.toBytes("Łódź Ślęża ő ű ĺ ľ ŕ ţ ş"),
              "\xA3\xF3\x64\x9F \x8C\x6C\xEA\xBF\x61 \xF5 \xFB \xE5 \xBE \xE0 \xFE \xBA");
}

TEST(CodePage, GermanAndFrenchLettersInWindows1252)
{
    CodePageConverter cp(CodePage::Windows1252);
    // The œ, Œ, Ÿ and € at the end land in 0x80 to 0x9F, where Windows-1252 differs from Latin-1.
    const std::string text = "Äpfel über Öl, Straße; garçon, élève, crème brûlée, où, Noël, œuvre Œ Ÿ € ½";
    const std::string bytes =
        "\xC4pfel \xFC\x62\x65r \xD6l, Stra\xDF\x65; gar\xE7on, \xE9l\xE8ve, cr\xE8me br\xFBl\xE9\x65, o\xF9, "
        "No\xEBl, \x9Cuvre \x8C \x9F \x80 \xBD";
    EXPECT_EQ(cp.toBytes(text), bytes);
    EXPECT_EQ(cp.toText(bytes), text);
}

TEST(CodePage, WhatTheCodePageLacksBecomesAQuestionMark)
{
    CodePageConverter cz(CodePage::Windows1250), west(CodePage::Windows1252);
    EXPECT_EQ(west.toBytes("Čáp ř"), "?\xE1p ?");
    EXPECT_EQ(cz.toBytes("crème à ñ"), "cr?me ? ?");
    EXPECT_EQ(cz.toBytes("日本 😀!"), "?? ?!") << "one mark per character";
    // C3 lacks its continuation byte, C0 AF is an overlong form and ED A0 80 a surrogate: one mark
    // before the z and five after it.
    EXPECT_EQ(west.toBytes("a\xC3z\xC0\xAF\xED\xA0\x80"), "a?z?????") << "malformed UTF-8, one mark per byte";
    // Bytes the code page leaves undefined.
    EXPECT_EQ(west.toText("\x81\x8D\x8F\x90\x9D"), "?????");
    EXPECT_EQ(cz.toText("\x81\x83\x88\x90\x98"), "?????");
    // Three of the bytes undefined in 1250 are real characters in 1252, so the two tables cannot
    // share one list of gaps.
    EXPECT_EQ(west.toText("\x83\x88\x98"), "ƒˆ˜");
}

TEST(CodePage, LineBreaksAreCrLfInBytes)
{
    CodePageConverter cp(CodePage::Windows1250);
    // A lone LF grows to CR LF, while a pair already there is not doubled.
    EXPECT_EQ(cp.toBytes("line 1\nline 2\r\nž\n"), "line 1\r\nline 2\r\n\x9E\r\n");
    // Only the pair CR LF shrinks to LF; a CR on its own stays.
    EXPECT_EQ(cp.toText("line 1\r\nline 2\nend\rx"), "line 1\nline 2\nend\rx");
    EXPECT_EQ(cp.toText(cp.toBytes("a\n\nb")), "a\n\nb");
    // The memo limit counts bytes: a break is two, a Czech letter one.
    EXPECT_EQ(cp.byteLength("ab\ncd"), 6u);
    // Six bytes in UTF-8, but three in the code page.
    EXPECT_EQ(cp.byteLength("čřž"), 3u);
    EXPECT_EQ(cp.byteLength(std::string(149, 'x')), 149u);
}

} // namespace
} // namespace korvane::sys
