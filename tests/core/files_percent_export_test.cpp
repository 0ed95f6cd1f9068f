#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "files/percent_export.h"
#include "image/defaults.h"
#include "image/engine_consts.h"
#include "image/inj_defaults.h"
#include "image/percent_maps.h"

using namespace korvane;

namespace {

// Each keyword of the export with the numbers after it.
std::map<std::string, std::vector<long>> sections(const std::string& text)
{
    std::map<std::string, std::vector<long>> out;
    std::istringstream in(text);
    std::string token, current;
    while (in >> token) {
        // A word of digits alone is a number and goes to the latest keyword; other words start a
        // new one. The out[current] after the comma creates the entry even when no number follows
        // the keyword.
        if (token.find_first_not_of("0123456789") == std::string::npos)
            out[current].push_back(std::stol(token));
        else
            current = token, out[current];
    }
    return out;
}

} // namespace

TEST(FilesPercentExport, LayoutOfTheSections)
{
    ImageModel m;
    for (int map = 0; map < kInjMapCount; ++map)
        for (int i = 0; i < 15; ++i)
            m.image.setByte(kInjAxisByte[static_cast<size_t>(map)] + i, static_cast<uint8_t>(10 + i + map));
    for (auto& p : m.percentInjMaps)
        p.fill(100);
    m.percentInjMaps[4][149] = 123456 % 65536;

    const std::string text = WritePercentMapSections(m);

    // Keyword in 13 columns, then each value in 5 columns and a blank.
    const std::string head = "\r\nRPM_JET_1A   "
                             " 1000 "
                             " 1100 "
                             " 1200 ";
    EXPECT_EQ(text.substr(0, head.size()), head);
    const std::string cont = "\r\n             ";
    const std::string jet1 = " 2400 \r\nJET_1A       "
                             "  100 "
                             "  100 ";
    EXPECT_NE(text.find(jet1), std::string::npos);
    // A map is 10 lines of 15, each ended by a continuation; the file ends with the last one.
    std::string lastLine = cont;
    for (int i = 0; i < 14; ++i)
        lastLine += "  100 ";
    lastLine += "57920 " + cont;
    ASSERT_GE(text.size(), lastLine.size());
    EXPECT_EQ(text.substr(text.size() - lastLine.size()), lastLine);
    // Ten keyword lines, ten continuations per map, nothing else.
    size_t breaks = 0;
    for (size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2))
        ++breaks;
    EXPECT_EQ(breaks, 10u + 5u * 10u);
    EXPECT_EQ(text.find("DOSTARIN_KEY"), std::string::npos);
    EXPECT_EQ(text.find("MEMO"), std::string::npos);

    const auto s = sections(text);
    const char* order[] = {"RPM_JET_1A", "JET_1A",     "RPM_JET_2A", "JET_2A",  "RPM_JET_3A",
                           "JET_3A",     "RPM_JET_4A", "JET_4A",     "RPM_IAP", "IAP"};
    size_t last = 0;
    for (const char* k : order) {
        const size_t at = text.find(std::string("\r\n") + k + " ");
        ASSERT_NE(at, std::string::npos) << k;
        EXPECT_GE(at, last) << k;
        last = at;
    }
    EXPECT_EQ(s.at("RPM_IAP").front(), 1400); // axis byte 14 x 100
    EXPECT_EQ(s.at("IAP").size(), 150u);
}

TEST(FilesPercentExport, DefaultCellsAre100AndEachMapHasItsOwnSection)
{
    ImageModel m;
    m.image.setByte(field::bBikeCode, 11);
    SetDefaultParameters(m);
    SetModelEngineType(m);
    RebuildBaseInjMaps(m);
    for (int map = 0; map < kInjMapCount; ++map) {
        InjMap hundred;
        hundred.fill(100);
        ApplyPercentMap(hundred, m.baseInjMaps[static_cast<size_t>(map)], m.image,
                        kInjMapWord[static_cast<size_t>(map)]);
    }
    RefreshPercentMaps(m);
    auto s = sections(WritePercentMapSections(m));
    for (const char* k : {"JET_1A", "JET_2A", "JET_3A", "JET_4A", "IAP"}) {
        ASSERT_EQ(s[k].size(), 150u) << k;
        for (long v : s[k])
            ASSERT_EQ(v, 100) << k;
    }
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(s["RPM_JET_2A"][static_cast<size_t>(i)], m.image.byte(395 + i) * 100);

    // Different words in the four maps give four different sections.
    for (int map = 0; map < 4; ++map) {
        const auto k = static_cast<size_t>(map);
        const int word = kInjMapWord[k] + 20;
        m.image.setWord(word, static_cast<uint16_t>(m.baseInjMaps[k][20] * (map + 2) / 2));
    }
    RefreshPercentMaps(m);
    s = sections(WritePercentMapSections(m));
    EXPECT_EQ(s["JET_1A"][20], 100);
    EXPECT_EQ(s["JET_2A"][20], 150);
    EXPECT_EQ(s["JET_3A"][20], 200);
    EXPECT_EQ(s["JET_4A"][20], 250);
    EXPECT_EQ(s["IAP"][20], 100);
}

TEST(FilesPercentExport, ExportOfTheImageAsItStands)
{
    // A small image: every base cell 200, the percent maps left at an old 100 everywhere.
    ImageModel m;
    const int axis[5] = {380, 395, 410, 425, 455};
    const int words[5] = {325, 475, 625, 775, 1000};
    const uint16_t cell[5] = {300, 200, 100, 0, 250}; // 150 %, 100 %, 50 %, 0 %, 125 %
    for (int map = 0; map < 5; ++map) {
        const auto k = static_cast<size_t>(map);
        m.baseInjMaps[k].fill(200);
        m.percentInjMaps[k].fill(100);
        for (int i = 0; i < 15; ++i)
            m.image.setByte(axis[map] + i, static_cast<uint8_t>(20 + 5 * map + i));
        for (int i = 0; i < 150; ++i)
            m.image.setWord(words[map] + i, cell[map]);
    }
    m.image.setWord(325 + 16, 400); // row 2, column 2 of Inj-1A: 200 %
    const ImageModel before = m;

    // Typed from the layout: line break, keyword in 13 columns, "%5u " values, and after every
    // 15th map value a line break with 13 blanks.
    const std::string cont = "\r\n             ";
    std::string want;
    const char* axisKey[5] = {"RPM_JET_1A   ", "RPM_JET_2A   ", "RPM_JET_3A   ", "RPM_JET_4A   ", "RPM_IAP      "};
    const char* mapKey[5] = {"JET_1A       ", "JET_2A       ", "JET_3A       ", "JET_4A       ", "IAP          "};
    const char* row[5] = {"  150 ", "  100 ", "   50 ", "    0 ", "  125 "};
    for (int map = 0; map < 5; ++map) {
        want += std::string("\r\n") + axisKey[map];
        for (int i = 0; i < 15; ++i) {
            char v[16];
            std::snprintf(v, sizeof v, "%5d ", (20 + 5 * map + i) * 100);
            want += v;
        }
        want += std::string("\r\n") + mapKey[map];
        for (int i = 0; i < 150; ++i) {
            want += (map == 0 && i == 16) ? "  200 " : row[map];
            if (i % 15 == 14)
                want += cont;
        }
    }
    EXPECT_EQ(CurrentPercentMapSections(m), want);
    EXPECT_EQ(m.percentInjMaps, before.percentInjMaps) << "the export works on a copy";
    EXPECT_EQ(m.image, before.image);
}
