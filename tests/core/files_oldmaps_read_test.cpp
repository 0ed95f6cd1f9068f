/*
 * Feeds hand-built text to the old-maps reader and checks the axes, percentages and injection
 * words it leaves in the model. The reader puts presets into the image, takes the sections it
 * recognises and then recomputes the injection words from percentages and base maps. Expected
 * percentages are therefore captured before the read, and the words are checked against the bases
 * the model holds after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/old_maps.h"
#include "image/defaults.h"
#include "image/engine_consts.h"
#include "image/inj_defaults.h"
#include "image/percent_maps.h"

using namespace korvane;

namespace {

// The order matters: the bike code is set before the defaults are chosen by it, and the base maps
// are rebuilt last, from the finished image.
ImageModel bikeModel(uint8_t code = 11)
{
    ImageModel m;
    m.image.setByte(field::bBikeCode, code);
    SetDefaultParameters(m);
    SetModelEngineType(m);
    RebuildBaseInjMaps(m);
    return m;
}

// Numbers are separated by blanks and broken into rows of 15, so a map of 150 fills ten rows. An
// empty keyword gives bare numbers that continue the section before them.
std::string section(const std::string& keyword, int count, int (*value)(int))
{
    std::string s = "\r\n" + keyword;
    for (int i = 0; i < count; ++i)
        s += " " + std::to_string(value(i)) + (i % 15 == 14 ? "\r\n             " : "");
    return s;
}

// A rising RPM axis of 1500..15500 rpm, distinct from the defaults.
int axisValue(int i) { return 1500 + 1000 * i; }

// The percent maps as the import's first step sees them, and the base maps on given axes.
InjMapSet percentsBefore(const ImageModel& m)
{
    // Refreshing a copy leaves the caller's model as it was, so the reader still has to bring its
    // own percentages up to date.
    ImageModel c = m;
    RefreshPercentMaps(c);
    return c.percentInjMaps;
}

void expectMapFollows(const ImageModel& m, int map, const InjMap& percent, const InjMap& base)
{
    for (int i = 0; i < field::kMapCells; ++i) {
        const auto k = static_cast<size_t>(i);
        // Adding 50 before the division rounds to the nearest whole number: 85 % of 1010 is 858.5
        // and becomes 859. Larger results stop at 65535.
        const long want = std::min<long>(65535, (long(percent[k]) * base[k] + 50) / 100);
        ASSERT_EQ(m.image.word(kInjMapWord[static_cast<size_t>(map)] + i), want) << "map " << map << " cell " << i;
    }
}

// The presets are written before the sections are read, so a section in the text can replace them.
// A test that expects them has no section for these cells.
void expectPresets(const ImageModel& m)
{
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.image.byte(41 + i), 100);
        EXPECT_EQ(m.image.byte(52 + i), 100);
    }
    const int iap[10] = {30, 50, 60, 70, 75, 80, 85, 90, 95, 100};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(m.image.word(142 + i), iap[i]);
}

} // namespace

TEST(FilesOldMaps, PairSectionsSetBothAxesAndBothPercentMaps)
{
    ImageModel m = bikeModel();
    // Values other than 100 make the presets visible; with the defaults alone, an import that
    // skipped them might pass.
    m.image.setByte(41, 90);
    m.image.setByte(53, 7);
    const InjMapSet before = percentsBefore(m);
    // One pair serves two maps: the axis goes to bytes 380 and 425 onwards, the percentages to
    // maps 0 and 3. Cell 7 holds 300 to show that only the low byte is kept, 300 - 256 = 44.
    const std::string text = section("RPM_JET_14A", 15, axisValue) +
                             section("JET_14A", 150, [](int i) { return i == 7 ? 300 : 80 + i % 50; });

    ReadOldMapsText(text, m);

    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(m.image.byte(380 + i), axisValue(i) / 100);
        EXPECT_EQ(m.image.byte(425 + i), axisValue(i) / 100);
    }
    for (int i = 0; i < 150; ++i) {
        const uint16_t want = i == 7 ? 44 : static_cast<uint16_t>(80 + i % 50); // 300 mod 256
        EXPECT_EQ(m.percentInjMaps[0][static_cast<size_t>(i)], want);
        EXPECT_EQ(m.percentInjMaps[3][static_cast<size_t>(i)], want);
    }
    for (int map : {1, 2, 4})
        EXPECT_EQ(m.percentInjMaps[static_cast<size_t>(map)], before[static_cast<size_t>(map)]);

    // The bases are those of the default tables on the axes the image now holds.
    ImageModel expectBase = m;
    ResampleDefaultInjMaps(expectBase);
    EXPECT_EQ(m.baseInjMaps, expectBase.baseInjMaps);
    for (int map = 0; map < kInjMapCount; ++map)
        expectMapFollows(m, map, m.percentInjMaps[static_cast<size_t>(map)], m.baseInjMaps[static_cast<size_t>(map)]);
    expectPresets(m);
}

TEST(FilesOldMaps, EmptyFileStillPresetsAndRecomputes)
{
    ImageModel m = bikeModel();
    for (int i = 0; i < 4; ++i) {
        m.image.setByte(41 + i, 120);
        m.image.setByte(52 + i, 80);
    }
    m.image.setWord(142, 20);
    // Has to come before the percentages are captured. Whole percentages cannot reproduce each
    // word: over a base of 3000, 41 % gives 1230 and 42 % gives 1260, so 1234 would not survive.
    m.image.setWord(field::wInj2AMap + 3, 1234); // recomputed from its percentage below
    const InjMapSet before = percentsBefore(m);

    ReadOldMapsText("", m);

    expectPresets(m);
    EXPECT_EQ(m.percentInjMaps, before);
    for (int map = 0; map < kInjMapCount; ++map)
        expectMapFollows(m, map, before[static_cast<size_t>(map)], m.baseInjMaps[static_cast<size_t>(map)]);
}

TEST(FilesOldMaps, SinglePageFilter)
{
    // The text is the same for each case, so only the page and the injection mode decide which
    // sections are taken.
    const std::string all = section("RPM_IGN", 15, axisValue) + section("IGN", 150, [](int) { return 33; }) +
                            section("RPM_JET_23A", 15, axisValue) + section("JET_23A", 150, [](int) { return 90; }) +
                            section("JET_IAP", 150, [](int) { return 110; });
    struct Case {
        int page;
        int injectionMode;
        bool advance, pair23, iap;
    };
    const Case cases[] = {
        {9, 0, false, false, false}, // no section belongs to page 9
        {1, 0, true, false, false},  {3, 0, false, true, false},
        {3, 1, false, false, false}, // coupled injection: the 2A/3A pair is skipped
        {7, 1, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + " mode " + std::to_string(c.injectionMode));
        ImageModel m = bikeModel();
        m.image.setByte(field::bInjectionMode, static_cast<uint8_t>(c.injectionMode));
        m.activePageOnly = 1;
        m.currentPage = static_cast<uint8_t>(c.page);
        m.image.setByte(52, 3);
        const ImageModel original = m;
        const InjMapSet before = percentsBefore(m);

        ReadOldMapsText(all, m);

        // Cell and axis are tested together: 33 is the section's value and 15 is 1500 rpm / 100. A
        // false result only says that not both arrived, so the checks further down compare skipped
        // cells with their original values.
        EXPECT_EQ(m.image.byte(500) == 33 && m.image.byte(365) == 15, c.advance);
        EXPECT_EQ(m.image.byte(395) == 15 && m.image.byte(410 + 14) == 155, c.pair23);
        EXPECT_EQ(m.percentInjMaps[1][0] == 90 && m.percentInjMaps[2][149] == 90, c.pair23);
        EXPECT_EQ(m.percentInjMaps[4][10] == 110, c.iap);
        if (!c.advance) {
            EXPECT_EQ(m.image.byte(500), original.image.byte(500));
        }
        if (!c.pair23) {
            EXPECT_EQ(m.image.byte(395), original.image.byte(395));
            EXPECT_EQ(m.percentInjMaps[1], before[1]);
        }
        expectPresets(m); // whatever the page
        for (int map = 0; map < kInjMapCount; ++map)
            expectMapFollows(m, map, m.percentInjMaps[static_cast<size_t>(map)],
                             m.baseInjMaps[static_cast<size_t>(map)]);
    }
}

TEST(FilesOldMaps, CurrentKeywordsUseTheParameterFileArithmetic)
{
    ImageModel m = bikeModel();
    const InjMapSet before = percentsBefore(m);
    // The second to fifth ADVANCE_MISC numbers gain 100 when stored, so -10 becomes 90 and 155
    // becomes 255; the preset 100 is thus a zero correction. IAP_MISC numbers are stored
    // unchanged. After POSITION_A come one flag, 15 rpm values divided by 100 and 15 positions
    // divided by 5.
    const std::string text = "MEMO RPM ADVANCE_MISC 5 -10 0 3 155 7 8 " // corrections are stored -100
                             "JET1_MISC 2 11 12 4000 5100 "             // 50, 51 in rpm/100
                             "IAP_IAP 20 40 55 65 72 78 84 88 92 99 "   // after the presets, so it stays
                             "IAP_MISC 90 95 105 110 "
                             "POSITION_A 1 " +
                             section("", 15, axisValue) + section("", 15, [](int i) { return 5 * i + 3; }) + " JET_1A" +
                             section("", 150, [](int) { return 4000; }) + " JET_B 1 2 3 ADVANCE_CORR 9";

    ReadOldMapsText(text, m);

    const int misc[] = {5, 90, 100, 103, 255, 7, 8};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(m.image.byte(40 + i), misc[i]) << i;
    EXPECT_EQ(m.image.byte(47), 2);
    EXPECT_EQ(m.image.byte(48), 11);
    EXPECT_EQ(m.image.byte(50), 40);
    EXPECT_EQ(m.image.byte(51), 51);
    const int iap[10] = {20, 40, 55, 65, 72, 78, 84, 88, 92, 99};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(m.image.word(142 + i), iap[i]);
    EXPECT_EQ(m.image.byte(52), 90);
    EXPECT_EQ(m.image.byte(55), 110);
    EXPECT_EQ(m.image.byte(56), 1);
    EXPECT_EQ(m.image.byte(305), 15);
    EXPECT_EQ(m.image.byte(319), 155);
    EXPECT_EQ(m.image.byte(320), 0);  // 3 / 5
    EXPECT_EQ(m.image.byte(334), 14); // 73 / 5
    EXPECT_EQ(m.image.byte(1850), 1);
    EXPECT_EQ(m.image.byte(1852), 3);
    // Injection words from the file give way to the percentages brought up to date beforehand.
    EXPECT_EQ(m.percentInjMaps[0], before[0]);
    expectMapFollows(m, 0, before[0], m.baseInjMaps[0]);
}

TEST(FilesOldMaps, TextWhereANumberBelongsEndsTheSection)
{
    ImageModel m = bikeModel();
    const uint8_t kept = m.image.byte(502);
    // "12x" is not a number: the fields from there keep their values, and the text is met again
    // as a token, so the IGN that follows starts a section of its own.
    ReadOldMapsText("IGN 1 2 12x 4 IGN 7 8 RPM_IGN 70000 -100 1", m);
    // The first IGN had already stored 1 and 2 here before 12x ended it; the second starts again
    // at cell 0 and overwrites them. RPM_IGN ends that one in turn, so cell 2 is never written.
    EXPECT_EQ(m.image.byte(500), 7);
    EXPECT_EQ(m.image.byte(501), 8);
    EXPECT_EQ(m.image.byte(502), kept);
    // 70000 - 65536 = 4464, which gives 44. For -100 the word is 65436, then 654 after the
    // division, and the byte keeps 654 - 512 = 142.
    EXPECT_EQ(m.image.byte(365), (70000 % 65536) / 100); // low 16 bits, then / 100
    EXPECT_EQ(m.image.byte(366), 65436 / 100 % 256);     // -100 wraps
    EXPECT_EQ(m.image.byte(367), 0);
}

TEST(FilesOldMaps, UnreadableFileLeavesTheModel)
{
    ImageModel m = bikeModel();
    // Unlike an empty text, a failed read must not even apply the presets, which would turn this
    // 77 into 100. The two paths cover a file that does not exist and a folder.
    m.image.setByte(41, 77);
    const ImageModel original = m;
    EXPECT_FALSE(ReadOldMapsFile("/nonexistent/old.ign", m));
    EXPECT_FALSE(ReadOldMapsFile("/tmp", m));
    EXPECT_EQ(m.image, original.image);
    EXPECT_EQ(m.percentInjMaps, original.percentInjMaps);
}
