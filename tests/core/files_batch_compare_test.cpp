#include <gtest/gtest.h>

#include <map>
#include <string>

#include "files/batch.h"

using namespace korvane;

namespace {

const std::string kHeader = "------------------------------------------------------   "; // 54 hyphens, 3 blanks

struct Files {
    std::map<std::string, std::string> content;
    std::vector<std::string> asked;
    std::optional<std::string> operator()(const std::string& path)
    {
        asked.push_back(path);
        const auto it = content.find(path);
        return it == content.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

std::string numbered(int from, int count)
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += "line " + std::to_string(from + i) + "\r\n";
    return s;
}

} // namespace

TEST(FilesBatchCompare, BlanksTheEqualCharactersOfTheOldLine)
{
    struct Case {
        const char *oldLine, *newLine, *shown;
    };
    const Case cases[] = {
        {"ABCD", "ABXD", "  C "},
        {"ABC", "ABCDE", "   "},
        {"ABCDE", "ABC", "   DE"}, // the rest of a longer old line stays
        {"", "X", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlankEqualCharacters(c.oldLine, c.newLine), c.shown) << c.oldLine << " / " << c.newLine;
}

TEST(FilesBatchCompare, LinesOfATextFile)
{
    EXPECT_EQ(SplitTextLines("a\r\nb\r\n"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SplitTextLines("a\r\n\r\nlast"), (std::vector<std::string>{"a", "", "last"}));
    EXPECT_EQ(SplitTextLines("a\nb"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(SplitTextLines("").empty());
}

TEST(FilesBatchCompare, ReportPerBike)
{
    const std::string blanks = "Honda CBR 1100 XX               ";
    Files f;
    // Equal in their common 118 lines: only the header.
    f.content["new_ign_old/Same.ign"] = numbered(1, 120);
    f.content["new_ign/Same.ign"] = numbered(1, 118);
    // Two differing lines, the last one without a line end.
    f.content["new_ign_old/" + blanks + ".ign"] = "KEY\r\nABCD\r\nsame\r\nABC";
    f.content["new_ign/" + blanks + ".ign"] = "KEY\r\nABXD\r\nsame\r\nABCDE\r\nextra\r\n";
    // Only the new file of NoOld, only the old file of NoNew.
    f.content["new_ign/NoOld.ign"] = "x\r\n";
    f.content["new_ign_old/NoNew.ign"] = "y\r\n";
    f.content["new_ign_old/After.ign"] = "p\r\nq\r\n";
    f.content["new_ign/After.ign"] = "p\r\nr\r\n";

    const std::string report = CompareAllReport({"Same", blanks, "NoOld", "NoNew", "After"}, std::ref(f));

    const std::string want = kHeader + "Same\r\n" + kHeader + blanks + "\r\n" + "....line:2\r\n  C \r\nABXD\r\n" +
                             "....line:4\r\n   \r\nABCDE\r\n" + kHeader + "NoOld\r\n" +
                             "!!!!!!!!!soubor \"old\" se nepodarilo otevrit \r\n" + kHeader + "NoNew\r\n" +
                             "!!!!!!!!!!!soubor \"akt\" se nepodarilo otevrit !!!!!!!!!!!!!!!!\r\n" + kHeader +
                             "After\r\n" + "....line:2\r\nq\r\nr\r\n"; // nothing of the bike before
    EXPECT_EQ(report, want);
    // The old file is looked for first; a missing one ends the bike before its new file.
    EXPECT_EQ(f.asked[4], "new_ign_old/NoOld.ign");
    EXPECT_EQ(f.asked[5], "new_ign_old/NoNew.ign");
}
