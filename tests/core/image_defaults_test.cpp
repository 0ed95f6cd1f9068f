/*
 * Checks the default parameter image that SetDefaultParameters builds for a bike code against
 * literal golden values, the limits applied by CheckParamLimits and per-code lists. Most tests
 * start from wholeDefault, which sets the bike code in a new model and fills the whole image. The
 * single-page tests then alter such a model, set activePageOnly and currentPage, and run the
 * defaults again. The image is addressed by byte and by word, word w covering bytes 2w and 2w + 1,
 * so one area can appear under two numbers. Where a test edits an axis or swaps the image, it
 * calls RebuildBaseInjMaps before relying on the base maps, unless stale base maps are the case
 * being tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "image/defaults.h"
#include "image/inj_defaults.h"
#include "image/percent_maps.h"
#include "image/validation.h"

using namespace korvane;

namespace {

// The bike code must be in the image before SetDefaultParameters runs, because the defaults are
// chosen from it. The model is new on each call, so no table selection carries over from an
// earlier bike; tests that need such a carry-over reuse one model instead.
ImageModel wholeDefault(int code)
{
    ImageModel m;
    m.image.setByte(field::bBikeCode, static_cast<uint8_t>(code));
    m.activePageOnly = 0;
    SetDefaultParameters(m);
    return m;
}

// Applies the limits in place to the model's image, so a caller that wants to see what changed has
// to copy the image first.
void validate(ImageModel& m)
{
    uint8_t lang = 0, port = 1, autoPort = 0;
    CheckParamLimits(m, lang, port, autoPort);
}

// Expected image built from runs of values at their positions.
struct Expect {
    // Holds expected values only where fixed is true; other bytes carry no expectation.
    ParamImage img;
    // One flag per image byte, set by bytes() and words(). It keeps an expected zero apart from a
    // byte the test says nothing about.
    std::vector<bool> fixed = std::vector<bool>(kImageSize, false);
    // Values are ints so that literal lists stay readable; each is cut to 8 bits when stored. A
    // later call may overwrite an earlier one at the same position.
    void bytes(int at, std::vector<int> v)
    {
        for (size_t i = 0; i < v.size(); ++i) {
            img.setByte(at + static_cast<int>(i), static_cast<uint8_t>(v[i]));
            fixed[static_cast<size_t>(at) + i] = true;
        }
    }
    // Both ends are included: fill(108, 113, 120) sets six bytes.
    void fill(int from, int to, int v)
    {
        for (int n = from; n <= to; ++n)
            bytes(n, {v});
    }
    // The position is a word index, not a byte offset, and both bytes of each word become fixed.
    // words(3, ...) with four values covers bytes 6 to 13, so the next free word is 7 and the next
    // free byte is 14.
    void words(int at, std::vector<int> v)
    {
        for (size_t i = 0; i < v.size(); ++i) {
            img.setWord(at + static_cast<int>(i), static_cast<uint16_t>(v[i]));
            fixed[2 * (static_cast<size_t>(at) + i)] = fixed[2 * (static_cast<size_t>(at) + i) + 1] = true;
        }
    }
    // Uses EXPECT rather than ASSERT, so one run reports each differing byte with its number.
    void check(const ParamImage& actual) const
    {
        for (int n = 0; n < kImageSize; ++n)
            if (fixed[static_cast<size_t>(n)]) {
                EXPECT_EQ(actual.byte(n), img.byte(n)) << "byte " << n;
            }
    }
};

// RPM axis in hundreds, 15 points, with no point at 50. A test that compares bike 11 axes depends
// on this gap being kept.
const std::vector<int> kAxis11{10, 20, 30, 40, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160};

} // namespace

// The lists follow the image from byte 0 upwards, mixing byte and word positions. To check that
// two neighbours meet, double the word index: words(70, ...) with seven values ends at byte 153,
// and the next list starts at 154.
TEST(Defaults, GoldenImageOfBike11)
{
    ImageModel m = wholeDefault(11);
    validate(m);
    Expect e;
    e.bytes(0, {11, 0, 12, 85, 19, 0});
    e.words(3, {55, 2305, 105, 3756});
    e.words(7, {55, 2305, 105, 3756});
    e.bytes(22, {1, 0, 1, 1, 1, 1});
    e.bytes(28, {100, 140, 143, 143, 20, 110, 180, 100, 1, 100, 90, 0});
    e.bytes(40, {1, 100, 100, 100, 100, 10, 50, 1, 2, 5, 20, 30, 100, 100, 100, 100});
    e.bytes(56, {1, 1, 0, 1, 80, 80, 0, 0, 1, 1, 0});
    e.bytes(67, {5, 10, 15, 20, 150, 50, 30, 10, 0, 20, 8, 6, 0});
    e.bytes(80, {112, 107, 103, 100, 97, 106, 103, 100, 100, 100, 30, 84, 10, 110, 110, 100, 100, 95});
    e.bytes(98, {0, 20, 60, 30, 20, 0, 0, 30, 20, 0});
    e.fill(108, 113, 120);
    e.fill(114, 119, 125);
    e.bytes(120, {0});
    e.fill(121, 126, 20);
    e.fill(127, 132, 50);
    e.bytes(133, {20, 50, 0, 0, 6, 0, 0});
    e.words(70, {5000, 1797, 2260, 2998, 3662, 4360, 4687});
    e.bytes(154, {3, 15, 20, 40, 0, 0});
    // Words 81 to 86 equal 2000 / n for n from 1 to 6 with the fraction dropped, for example 2000
    // / 3 = 666 and 2000 / 6 = 333. Word 80 is a separate value that varies by bike.
    e.words(80, {1000, 2000, 1000, 666, 500, 400, 333});
    e.fill(174, 185, 100);
    e.fill(186, 190, 0);
    e.bytes(191, {1, 56, 104});
    e.words(97, {4049, 3401, 2713, 2037, 1420, 981, 642, 443, 299});
    e.words(106, {4049, 3401, 2713, 2037, 1420, 981, 642, 443, 299});
    e.words(115, {193, 168, 149, 131, 119, 109, 100, 94, 86});
    e.fill(248, 251, 0);
    e.bytes(252, {140, 11, 25, 0, 4, 0, 1, 2, 3, 10, 14, 6, 2, 4, 2, 45, 8, 0, 16, 10, 14, 6, 2});
    e.fill(275, 283, 0);
    e.words(142, {30, 50, 60, 70, 75, 80, 85, 90, 95, 100});
    e.bytes(304, {0});
    const std::vector<int> pos{74, 64, 48, 48, 44, 43, 43, 45, 48, 49, 50, 49, 48, 48, 48};
    e.bytes(305, kAxis11);
    e.bytes(320, pos);
    e.bytes(335, kAxis11);
    e.bytes(350, pos);
    for (int axis : {365, 380, 395, 410, 425, 440, 455, 470, 485})
        e.bytes(axis, kAxis11);
    // Ten rows of 15 bytes fill bytes 500 to 649. The same row is repeated because this bike's
    // advance table has a single row.
    for (int r = 0; r < 10; ++r)
        e.bytes(500 + 15 * r, {16, 30, 38, 35, 39, 40, 40, 40, 39, 39, 39, 37, 34, 34, 34});
    const std::vector<int> row0{1250, 850, 650, 630, 630, 630, 630, 630, 630, 615, 600, 615, 630, 630, 630};
    const std::vector<int> row9{3080, 2580, 2630, 4350, 3950, 4315, 4680, 4890,
                                5100, 5125, 5150, 5050, 4950, 4950, 4950};
    // These maps are ten rows of 15 words, so row 9 starts 9 * 15 = 135 words after the map's
    // first word. Only the first and last rows are pinned here.
    for (int map : {325, 775}) { // Inj-1A and Inj-4A
        e.words(map, row0);
        e.words(map + 135, row9);
    }
    e.fill(1850, 1999, 0);
    // Servo positions are stored divided by 20 with the fraction dropped, which is why the steps
    // alternate between 2 and 3 in the middle: 2450 / 20 = 122.5 is held as 122.
    const std::vector<int> servo{100, 105, 110, 115, 120, 122, 125, 127, 130, 132, 135, 137, 140, 142, 145};
    for (int r = 0; r < 10; ++r) {
        e.bytes(2300 + 15 * r, servo);
        e.bytes(2450 + 15 * r, servo);
    }
    e.bytes(2600, {0, 15, 40, 1, 6, 6, 20, 0});
    e.words(1304, {1800, 1800, 1800, 1550, 1400, 1200, 1200, 1200, 1200});
    e.bytes(2626, {0, 0, 13, 3, 22, 36, 36, 35, 32, 31, 31, 31, 31, 29});
    e.words(1320, {2000, 0, 0, 50, 60});
    e.bytes(2650, {0, 0});
    e.words(1326, {800});
    e.bytes(2654, {5, 10, 1, 10, 1, 1, 1, 10});
    e.fill(2662, 2699, 0);
    e.fill(2700, 2849, 0);
    e.check(m.image);

    // everything but the inner and intake-pressure maps and the middle rows is fixed above
    int fixedCount = 0;
    for (bool f : e.fixed)
        fixedCount += f ? 1 : 0;
    // Guards the expectation itself against gaps. Three whole maps of 150 words are left open (3 *
    // 300 bytes), and two more have their eight middle rows open (8 * 15 words = 240 bytes each).
    // If a list above is shortened, the count falls below this bound.
    EXPECT_GE(fixedCount, kImageSize - 3 * 300 - 2 * 240);
    EXPECT_EQ(m.fullAdvanceDefaults, 0);
    EXPECT_EQ(m.wideDefaultTables, 0);
    EXPECT_EQ(m.chokeModel, 0);
    EXPECT_EQ(m.idleStep, 1);
    EXPECT_EQ(m.idleStepMax, 100);
}

// Bike 53 takes its own values in many places where other bikes share a row, so it exercises
// selections that bike 11 does not. Only the bytes listed are checked; the rest is covered by the
// tests that loop over codes.
TEST(Defaults, PartialGoldenOfBike53)
{
    ImageModel m = wholeDefault(53);
    validate(m);
    Expect e;
    e.bytes(0, {53, 0, 23, 65, 19, 0});
    e.words(3, {55, 2162, 105, 4160});
    e.words(7, {55, 2162, 105, 4160});
    e.bytes(22, {1, 0, 0, 1, 1, 1, 70, 100, 103, 103, 20, 59, 162, 100, 1, 100, 90});
    e.bytes(45, {5, 50, 2, 3, 5, 30, 40});
    e.bytes(58, {0, 0});
    e.bytes(62, {0, 0, 1, 1, 1});
    e.bytes(67, {5, 10, 15, 20, 50, 20, 15, 10});
    e.bytes(80, {125, 114, 107, 100, 98, 113, 107, 100, 97, 93, 15, 50, 50});
    e.bytes(136, {0, 6});
    e.words(70, {2400, 2600, 4200, 4300, 4400, 4500, 4600});
    e.words(80, {1000});
    e.words(115, {248, 195, 175, 150, 133, 118, 100, 95, 88});
    e.bytes(252, {100, 11, 50, 0, 3, 0, 1, 2, 0});
    e.bytes(365, {5, 11, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140});
    for (int axis : {380, 395, 410, 425})
        e.bytes(axis, {15, 20, 30, 40, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100});
    e.bytes(455, {11, 16, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140});
    for (int axis : {440, 305, 335})
        e.bytes(axis, {10, 20, 30, 40, 50, 55, 60, 70, 80, 90, 100, 110, 120, 130, 140});
    e.bytes(2600, {3, 50, 12, 1, 6, 6, 20});
    e.words(1304, {550, 550, 520, 510, 500, 490, 400, 400, 400});
    e.bytes(2627, {1, 25, 3, 24, 36, 36, 35, 30, 30, 30, 26, 26, 26});
    e.words(1320, {2000, 150, 150, 50, 60});
    e.check(m.image);
    EXPECT_EQ(m.fullAdvanceDefaults, 1);
    EXPECT_EQ(m.wideDefaultTables, 1);
    // fresh maps are their base maps, and on the bike's own axes those are ten times the tables
    for (int c = 0; c < 15; ++c) {
        // Word 325 + c is row 0 of the first injection map, and word 1000 + 135 + c below is row 9
        // of the intake-pressure map. Equality with ten times the table cell holds because the
        // image axes match the table's axes, so no interpolated value is involved.
        EXPECT_EQ(m.image.word(325 + c), 10 * m.tables.injExt->at(0, c));
        EXPECT_EQ(m.image.word(1000 + 135 + c), 10 * m.tables.injIap->at(9, c));
    }
}

TEST(Defaults, ConverterCurvesAndTpsStore)
{
    EXPECT_EQ(AdcToMillivolt(0), 0);
    EXPECT_EQ(AdcToMillivolt(1023), 5000);
    EXPECT_EQ(AdcToMillivolt(838), 4095);
    // The conversion truncates: 5000 / 1023 is about 4.89 and gives 4, and 838 * 5000 / 1023 is
    // about 4095.8 and gives 4095. Rounding to nearest would fail both lines.
    EXPECT_EQ(AdcToMillivolt(1), 4);
    // Nine points result, and in the expected values each second one is the truncated middle of
    // its neighbours: (3167 + 1466) / 2 = 2316.5 is expected as 2316.
    EXPECT_EQ(ConverterCurve(defaults::kConverterCountsA),
              (std::array<uint16_t, 9>{4095, 3631, 3167, 2316, 1466, 1133, 801, 698, 596}));
    EXPECT_EQ(ConverterCurve(defaults::kConverterCountsB),
              (std::array<uint16_t, 9>{4110, 3328, 2546, 1866, 1187, 867, 547, 412, 278}));
    // Stored as mV / 10 - 250 so that the upper range fits a byte: 4300 gives 430 - 250 = 180. An
    // input below 2500 would wrap.
    EXPECT_EQ(storeTps100(4300), 180);
    EXPECT_EQ(storeTps100(4730), 223);

    // First and last point of the water curve (words 97 and 105) and of the air curve (words 106
    // and 114). The two sensors are chosen separately: bike 28 has different curves for them,
    // while bike 11 has the same one twice.
    struct C {
        int code;
        int water0, water8, air0, air8;
    };
    for (const C& c : {C{1, 4095, 596, 4095, 596}, C{30, 4095, 596, 4095, 596}, C{28, 4110, 278, 4049, 299},
                       C{46, 4110, 278, 4049, 299}, C{50, 4100, 266, 4049, 1416}, C{11, 4049, 299, 4049, 299}}) {
        const ImageModel m = wholeDefault(c.code);
        EXPECT_EQ(m.image.word(97), c.water0) << c.code;
        EXPECT_EQ(m.image.word(105), c.water8) << c.code;
        EXPECT_EQ(m.image.word(106), c.air0) << c.code;
        EXPECT_EQ(m.image.word(114), c.air8) << c.code;
    }
}

// Defaults must already lie inside the limits, otherwise a freshly defaulted image would change
// when it is validated. The sets below list the exceptions per flag; a code absent from a set is
// expected to have the opposite value.
TEST(Defaults, EveryBikeDefaultPassesValidationUnchanged)
{
    const std::set<int> fullAdvance{8, 26, 34, 36, 39, 45, 47, 53};
    const std::set<int> fullIntake{7, 8, 19, 26, 34, 36, 47, 48, 49, 50, 51, 52};
    const std::set<int> intakePercent{7, 8, 19, 26, 36, 48, 49, 51};
    const std::set<int> exhaustPercent{8, 19, 36, 48, 51};
    // Codes 0 to 53 are the known bikes. 54, 60 and 200 stand for codes above them, which must
    // still give an image that passes the limits.
    for (int code : {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                     19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37,
                     38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 60, 200}) {
        SCOPED_TRACE(code);
        ImageModel m = wholeDefault(code);
        // A copy, since validate changes the model's image in place.
        const ParamImage before = m.image;
        validate(m);
        for (int n = 0; n < kImageSize; ++n) {
            // For these three codes validation ties byte 267 to byte 46, so this one byte may
            // change; the check after the loop states what it must become.
            if (n == 267 && (code == 32 || code == 33 || code == 44))
                continue;
            ASSERT_EQ(m.image.byte(n), before.byte(n)) << "byte " << n;
        }
        if (code == 32 || code == 33 || code == 44) {
            EXPECT_EQ(m.image.byte(267), m.image.byte(46));
        }
        for (int k = 0; k < 150; ++k) {
            // The four injection maps default in pairs, the first with the fourth and the second
            // with the third, so each pair must hold identical words.
            ASSERT_EQ(m.image.word(325 + k), m.image.word(775 + k)) << k;
            ASSERT_EQ(m.image.word(475 + k), m.image.word(625 + k)) << k;
            // Also rules out a zero base cell, by which a percentage could not be computed.
            for (const InjMap& base : m.baseInjMaps)
                ASSERT_GE(base[static_cast<size_t>(k)], 100);
        }
        const bool known = code <= 53;
        if (known) {
            EXPECT_EQ(m.fullAdvanceDefaults, fullAdvance.count(code) ? 1 : 0);
            EXPECT_EQ(m.image.byte(65), fullIntake.count(code) ? 0 : 1);
            EXPECT_EQ(m.image.byte(63), intakePercent.count(code) ? 1 : 0);
            EXPECT_EQ(m.image.byte(62), exhaustPercent.count(code) ? 1 : 0);
        }
        EXPECT_EQ(m.image.byte(64), 1);
        EXPECT_EQ(m.image.byte(47), (code == 50 || code == 53) ? 2 : 1);
        EXPECT_LE(m.image.byte(45), 40);
        EXPECT_LE(m.image.byte(92), 50);
        EXPECT_LE(m.image.byte(33), 250);
        EXPECT_LE(m.image.byte(34), 250);
        for (int k = 0; k < 150; ++k) {
            // Byte 63 tells which unit the intake map is in: percent, at most 100, or position
            // divided by 20, where 249 stands for 4980. Byte 62 does the same for the exhaust map
            // below.
            EXPECT_LE(m.image.byte(2450 + k), m.image.byte(63) == 0 ? 249 : 100);
            if (m.image.byte(62) == 1) {
                EXPECT_LE(m.image.byte(2300 + k), 100);
            }
        }
    }
}

// Pins which bikes share a table, so that editing one bike's table does not quietly change
// another, or split a pair that belongs together.
TEST(Defaults, SharedSelectionsFollowTheirBikes)
{
    // code 42 runs the advance axis of codes 8, 36, 45 and the one-row advance table of code 5
    const ImageModel m42 = wholeDefault(42), m8 = wholeDefault(8), m5 = wholeDefault(5);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(m42.image.byte(365 + i), m8.image.byte(365 + i));
    // k % 15 folds all ten rows onto row 0 of bike 5. It therefore checks both the shared table
    // and that a one-row table is repeated over the whole map.
    for (int k = 0; k < 150; ++k)
        EXPECT_EQ(m42.image.byte(500 + k), m5.image.byte(500 + k % 15));
    EXPECT_EQ(m42.fullAdvanceDefaults, 0);

    // every code but 53 reuses its advance axis for Inj-B and position; 53 has its own
    // (code 53's own axes are checked with its partial golden image)
    for (int code : {0, 11, 26, 39, 42}) {
        const ImageModel m = wholeDefault(code);
        for (int i = 0; i < 15; ++i) {
            EXPECT_EQ(m.image.byte(440 + i), m.image.byte(365 + i)) << code;
            EXPECT_EQ(m.image.byte(305 + i), m.image.byte(365 + i)) << code;
            EXPECT_EQ(m.image.byte(380 + i), m.image.byte(365 + i)) << code;
        }
    }

    // the shared servo record of code 11 serves both servos of 26 bikes
    int shared = 0;
    const ImageModel m11 = wholeDefault(11);
    // A bike counts only if both servos match bike 11 in full: bytes 60 and 61, both maps (2300 to
    // 2599) and both axes (470 to 499). Bike 11 matches itself and is one of the 26.
    for (int code = 0; code <= 53; ++code) {
        const ImageModel m = wholeDefault(code);
        bool same = true;
        for (int n : {60, 61})
            same = same && m.image.byte(n) == m11.image.byte(n);
        for (int n = 2300; n < 2600; ++n)
            same = same && m.image.byte(n) == m11.image.byte(n);
        for (int n = 470; n < 500; ++n)
            same = same && m.image.byte(n) == m11.image.byte(n);
        shared += same ? 1 : 0;
    }
    EXPECT_EQ(shared, 26);
}

// Only mode 1 depends on the percent flag in these rows: flag 1 gives step 1 up to 100, while 0
// and 2 both give step 5 up to 5000. Mode 7 gives the same result as mode 2, so an unlisted mode
// still gets a usable step.
TEST(Defaults, SetIdleStepTable)
{
    struct C {
        int mode, percent, step, max;
    };
    for (const C& c : {C{0, 0, 1, 100}, C{1, 1, 1, 100}, C{1, 0, 5, 5000}, C{1, 2, 5, 5000}, C{3, 0, 1, 30000},
                       C{2, 1, 10, 12000}, C{7, 0, 10, 12000}}) {
        ImageModel m;
        m.image.setByte(field::bIdleMode, static_cast<uint8_t>(c.mode));
        m.image.setByte(field::bIntakeServoPercent, static_cast<uint8_t>(c.percent));
        SetIdleStep(m);
        EXPECT_EQ(m.idleStep, c.step) << c.mode;
        EXPECT_EQ(m.idleStepMax, c.max) << c.mode;
    }
}

namespace {

// Inclusive at both ends, in byte positions even where the area holds words.
struct Range {
    int first, last;
};

// The bytes each page block writes, and the bytes every call writes.
std::vector<Range> pageBlock(int page)
{
    // Has to be kept in step with the single-page writer: a byte written but not listed fails as
    // an unexpected change, and a byte listed but not written fails as not being the default. Page
    // 18 has no block, so only the common bytes may change there.
    switch (page) {
    case 0: return {{22, 32}, {35, 38}, {2700, 2849}};
    case 1: return {{365, 379}, {500, 649}, {40, 46}};
    case 2: return {{380, 394}, {48, 51}, {650, 949}};
    case 3: return {{395, 409}, {950, 1249}};
    case 4: return {{410, 424}, {1250, 1549}};
    case 5: return {{425, 439}, {1550, 1849}};
    case 6: return {{440, 454}, {1850, 1999}};
    case 7: return {{284, 303}, {455, 469}, {52, 55}, {2000, 2299}};
    case 8: return {{305, 364}, {56, 57}};
    case 9: return {{67, 74}, {80, 97}};
    case 10: return {{6, 21}, {33, 34}, {75, 76}};
    case 11: return {{59, 59}, {61, 61}, {63, 63}, {65, 66}, {77, 78}, {485, 499}, {2450, 2599}};
    case 12: return {{58, 58}, {60, 60}, {62, 62}, {64, 64}, {470, 484}, {2300, 2449}};
    case 13: return {{2600, 2606}, {2608, 2625}, {2627, 2641}, {138, 138}, {160, 161}};
    case 14: return {{98, 106}, {158, 159}};
    case 15: return {{107, 135}};
    case 16: return {{136, 137}, {140, 157}, {162, 185}};
    case 17: return {{2652, 2661}};
    default: return {};
    }
}

// Byte 0, the bike code, is absent on purpose: a default call reads it and must leave it as it is.
// The second and third ranges are adjacent and together cover bytes 191 to 247.
const std::vector<Range> kEveryCall{{1, 5}, {191, 193}, {194, 247}, {252, 274}, {2642, 2649}};

// An empty list gives false, which is the result needed for a page without a block.
bool inRanges(int n, const std::vector<Range>& rs)
{
    for (const Range& r : rs)
        if (n >= r.first && n <= r.last)
            return true;
    return false;
}

} // namespace

// Checks both directions for each page: no byte outside the listed ranges changes, and the listed
// bytes end up equal to the whole default of the same bike.
TEST(Defaults, SinglePageDefaultTouchesOnlyItsPage)
{
    const ImageModel d = wholeDefault(11);
    for (int page = 0; page <= 18; ++page) {
        SCOPED_TRACE(page);
        // a scrambled image of the same bike whose injection maps are whole percents (200 %)
        ImageModel m = d;
        // XOR with a non-zero constant makes each byte differ from its default, so a byte the page
        // should have written but did not is noticed. Byte 0 is skipped to keep the bike the same.
        // The axes, the injection mode and the injection maps get specific values afterwards.
        for (int n = 1; n < kImageSize; ++n)
            m.image.setByte(n, static_cast<uint8_t>(d.image.byte(n) ^ 0x55));
        // Scrambled axes would not rise, so they are replaced by rising ones. axis % 7 gives each
        // a different start: axis 380 runs from 12 to 110 in steps of 7, axis 395 from 13 to 111.
        for (int axis : {380, 395, 410, 425, 455})
            for (int i = 0; i < 15; ++i)
                m.image.setByte(axis + i, static_cast<uint8_t>(10 + 7 * i + axis % 7));
        // Bike 11 defaults to coupled channels, and then a page 3 default leaves its axis alone.
        // Mode 0 lets the channel pages write their own axes, as pageBlock expects.
        m.image.setByte(field::bInjectionMode, 0);
        // The base maps have to match the axes and mode just set, because the 200 % words below
        // are computed from them. Calling this earlier would scale from the old axes.
        RebuildBaseInjMaps(m);
        for (int map = 0; map < kInjMapCount; ++map)
            for (int k = 0; k < 150; ++k)
                m.image.setWord(kInjMapWord[static_cast<size_t>(map)] + k,
                                WordFromPercent(200, m.baseInjMaps[static_cast<size_t>(map)][static_cast<size_t>(k)]));
        // Taken after all the preparation, so that only the effect of the single-page call counts
        // as a change.
        const ParamImage before = m.image;
        m.activePageOnly = 1;
        m.currentPage = static_cast<uint8_t>(page);
        SetDefaultParameters(m);
        const std::vector<Range> block = pageBlock(page);
        for (int n = 0; n < kImageSize; ++n) {
            // Changes are judged against the prepared image, but the written values below are
            // judged against the bike's whole default.
            const bool changed = m.image.byte(n) != before.byte(n);
            if (changed) {
                EXPECT_TRUE(inRanges(n, block) || inRanges(n, kEveryCall)) << "byte " << n;
            }
            // what the block writes is the bike's default (the pilot rows follow byte 29 as it is)
            if (inRanges(n, block) && !(n >= 108 && n <= 119)) {
                EXPECT_EQ(m.image.byte(n), d.image.byte(n)) << "byte " << n;
            }
            if (inRanges(n, kEveryCall)) {
                EXPECT_EQ(m.image.byte(n), d.image.byte(n)) << "byte " << n;
            }
        }
        EXPECT_EQ(m.image.byte(field::bInjectionMode), 0);
        if (page == 15) {
            // Byte 29 belongs to page 0, so on page 15 it is still scrambled: 140 XOR 0x55 = 217,
            // and the rows become 217 - 20 = 197 and 217 - 15 = 202. With the default 140 they are
            // the 120 and 125 of the golden image.
            EXPECT_EQ(m.image.byte(108), static_cast<uint8_t>(before.byte(29) - 20));
            EXPECT_EQ(m.image.byte(119), static_cast<uint8_t>(before.byte(29) - 15));
        }
    }
}

// The counterpart of the mode 0 case above: while the channels are coupled, a default on page 3
// must not reset the axis at bytes 395 to 409.
TEST(Defaults, SinglePageOnACoupledChannelMapLeavesItsAxis)
{
    ImageModel m = wholeDefault(11); // coupled
    for (int i = 0; i < 15; ++i)
        m.image.setByte(395 + i, static_cast<uint8_t>(12 + 9 * i));
    // Brings the base maps in line with the edited axis before the snapshot and the default call.
    RebuildBaseInjMaps(m);
    const ParamImage before = m.image;
    m.activePageOnly = 1;
    m.currentPage = 3;
    SetDefaultParameters(m);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(m.image.byte(395 + i), before.byte(395 + i));
}

// With base maps of zero there is nothing to take a percentage of, so the first default must not
// divide by them. The result must equal the usual whole default.
TEST(Defaults, FirstDefaultOnAFreshModelDividesByNothing)
{
    ImageModel m; // all-zero image and base maps, as at start-up
    m.image.setByte(field::bBikeCode, 11);
    // Leftover percentages of 250 must not scale the new maps; if they were applied, the first
    // injection map would differ from the plain default.
    m.percentInjMaps[0].fill(250);
    SetDefaultParameters(m);
    EXPECT_EQ(m.image, wholeDefault(11).image);
}

// Base maps are derived data kept beside the image and do not follow an assignment to image. Both
// ways of catching up are covered: an explicit rebuild, and a default call made while they are
// still out of date.
TEST(Defaults, BaseMapsAreRebuiltForAnImageReplacedWholesale)
{
    // the model last held bike 11; a bike-53 image arrives (file, unit, undo)
    ImageModel m = wholeDefault(11);
    const ImageModel d53 = wholeDefault(53);
    m.image = d53.image;
    RebuildBaseInjMaps(m);
    EXPECT_EQ(m.baseInjMaps, d53.baseInjMaps);

    // a single-page default on such an image keeps its maps where they are, 100 % of 53's base
    ImageModel stale = wholeDefault(11);
    // The base maps here still belong to bike 11. If the call measured the words of bike 53
    // against them, the percentages would be wrong and the maps would move, although page 1 has no
    // injection map of its own.
    stale.image = d53.image;
    stale.activePageOnly = 1;
    stale.currentPage = 1;
    SetDefaultParameters(stale);
    for (int k = 0; k < 150; ++k)
        for (int w : kInjMapWord)
            ASSERT_EQ(stale.image.word(w + k), d53.image.word(w + k)) << w << " " << k;
}

// Running the defaults on a copy selects new tables and base maps there; the source must keep its
// own.
TEST(Defaults, CopiesOfTheModelAreIndependent)
{
    ImageModel a = wholeDefault(11);
    ImageModel b = a;
    b.image.setByte(field::bBikeCode, 53);
    SetDefaultParameters(b);
    EXPECT_EQ(a.image, wholeDefault(11).image);
    EXPECT_EQ(a.baseInjMaps, wholeDefault(11).baseInjMaps);
    // Compares the table pointers, not the table contents: each model holds its own selection.
    EXPECT_NE(a.tables.injExt, b.tables.injExt);
}

// Tests the records themselves, before they are written to an image. Code 54 is included to reach
// the catch-all record.
TEST(Defaults, ServoRecordsHoldPositionsTheUnitCanTake)
{
    for (int code = 0; code <= 54; ++code)
        for (const ServoRecord* rec : {defaults::intakeServo(code), defaults::exhaustServo(code)}) {
            // Either one row of 15, used for all ten rows, or a full map of 10 * 15 cells. Any
            // other size would not fit the map layout.
            ASSERT_TRUE(rec->map.size() == 15 || rec->map.size() == 150) << code;
            for (uint16_t v : rec->map) {
                if (rec->percent) {
                    EXPECT_LE(v, 100) << code;
                } else {
                    EXPECT_LE(v, 4980) << code;
                    // the handed-down shared record has odd tens (2450 is stored as 122); the
                    // records of our own choosing sit on the unit's 20-step grid
                    if (rec != defaults::intakeServo(11)) {
                        // Multiples of 20 survive storage without loss, as the stored byte is the
                        // position divided by 20. The shared record is recognised by its address,
                        // so a copy of it would be held to the grid too.
                        EXPECT_EQ(v % 20, 0) << code;
                    }
                }
            }
        }
    // the catch-all is the shared one-row record in raw positions
    EXPECT_FALSE(defaults::intakeServo(99)->fullMap());
    EXPECT_FALSE(defaults::intakeServo(99)->percent);
    // Compares addresses: unknown codes get the very same record object as bike 11, for the intake
    // and the exhaust alike.
    EXPECT_EQ(defaults::intakeServo(99), defaults::intakeServo(11));
    EXPECT_EQ(defaults::exhaustServo(99), defaults::intakeServo(11));
}

// Fills the image with a recognisable pattern, so a write of zero or of a default into an unused
// byte shows up. Bike 44 also goes through the validation step that changes byte 267.
TEST(Defaults, UnusedBytesTravelUntouched)
{
    ImageModel m;
    m.image.bytes.fill(0xA5);
    m.image.setByte(field::bBikeCode, 44);
    SetDefaultParameters(m);
    validate(m);
    for (const ByteRange& r : kUnusedBytes)
        for (int n = r.first; n <= r.last; ++n)
            EXPECT_EQ(m.image.byte(n), 0xA5) << n;
}

namespace {

// A row with an empty code list names no bike and acts as the fallback when it stands last.
struct CodeRow {
    std::vector<int> codes;
    std::vector<int> values;
};

// The values of the first row naming the code, else the last row (the one for all others).
const std::vector<int>& rowOf(int code, const std::vector<CodeRow>& rows)
{
    // Returns a reference into rows, so the table must outlive the result. rows must not be empty,
    // since the fallback is its last element, and a code named twice gets the earlier row.
    for (const CodeRow& r : rows)
        for (int c : r.codes)
            if (c == code)
                return r.values;
    return rows.back().values;
}

bool listed(int code, const std::vector<int>& codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The index is a word index, as in Expect::words. The values come back as ints so that they
// compare directly with the literal rows.
std::vector<int> wordsAt(const ParamImage& img, int first, int count)
{
    std::vector<int> v;
    for (int i = 0; i < count; ++i)
        v.push_back(img.word(first + i));
    return v;
}

std::vector<int> bytesAt(const ParamImage& img, int first, int count)
{
    std::vector<int> v;
    for (int i = 0; i < count; ++i)
        v.push_back(img.byte(first + i));
    return v;
}

} // namespace

// The tables hold values in natural units where the image stores them divided; the loop applies
// those divisions before comparing. A new bike code needs a place in each list where it departs
// from the last row.
TEST(Defaults, PerBikeRowsAndDecisionsForEveryCode)
{
    const std::vector<CodeRow> gear{{{8, 36}, {4623, 3851, 3592, 3128, 3015, 2360, 1969}},
                                    {{45}, {4877, 879, 1564, 2204, 2922, 3572, 4252}},
                                    {{48}, {4428, 3450, 2952, 2468, 1979, 1485, 987}},
                                    {{53}, {2400, 2600, 4200, 4300, 4400, 4500, 4600}},
                                    {{}, {5000, 1797, 2260, 2998, 3662, 4360, 4687}}};
    const std::vector<CodeRow> pressure{{{1, 30}, {55, 2247, 105, 4744}},
                                        {{2, 3, 4, 5, 21, 22, 28, 31, 46}, {55, 1643, 105, 3005}},
                                        {{7, 8, 17, 18, 19, 27, 36, 45, 48, 50, 52, 53}, {55, 2162, 105, 4160}},
                                        {{24}, {55, 2108, 105, 5124}},
                                        {{}, {55, 2305, 105, 3756}}};
    // bytes 2600..2606 and word 1320 as listed, before the divisions of the idle page
    const std::vector<CodeRow> idle{{{7, 8, 19, 26, 36, 48, 49}, {1, 1500, 40, 0, 1500, 7, 200, 2000}},
                                    {{34, 47}, {1, 2000, 5, 0, 1500, 6, 100, 2000}},
                                    {{38}, {0, 3000, 40, 1, 1500, 2, 1600, 2000}},
                                    {{45}, {3, 5000, 40, 1, 1500, 20, 200, 2000}},
                                    {{46}, {2, 2000, 3, 1, 25000, 100, 100, 2000}},
                                    {{50, 52}, {1, 1500, 40, 0, 1500, 6, 200, 2000}},
                                    {{53}, {3, 5000, 12, 1, 1500, 6, 200, 2000}},
                                    {{}, {0, 1500, 40, 1, 1500, 6, 200, 2000}}};
    const std::vector<CodeRow> idlePositions{{{7, 19, 26, 48, 49}, {95, 95, 90, 80, 70, 40, 40, 40, 40}},
                                             {{8, 36}, {40, 40, 40, 45, 50, 50, 60, 60, 60}},
                                             {{34, 47}, {760, 760, 760, 760, 760, 760, 700, 700, 700}},
                                             {{38}, {45, 42, 40, 37, 33, 30, 30, 30, 30}},
                                             {{45}, {475, 475, 470, 440, 400, 390, 390, 390, 390}},
                                             {{50, 52}, {4780, 4780, 4600, 4300, 3300, 2420, 1960, 1960, 1960}},
                                             {{53}, {550, 550, 520, 510, 500, 490, 400, 400, 400}},
                                             {{}, {1800, 1800, 1800, 1550, 1400, 1200, 1200, 1200, 1200}}};
    // record (bytes 2627..2630), then the nine idle speeds before their division by 50
    const std::vector<CodeRow> idleAdvance{
        {{7, 8, 19, 26, 36, 48, 49}, {0, 1, 10, 25, 1800, 1800, 1800, 1550, 1400, 1200, 1200, 1200, 1200}},
        {{53}, {1, 25, 3, 24, 1800, 1800, 1750, 1500, 1500, 1500, 1300, 1300, 1300}},
        {{}, {0, 13, 3, 22, 1800, 1800, 1750, 1600, 1550, 1550, 1550, 1550, 1450}}};
    // The fallback row is empty here on purpose: a code without its own row compares ten bytes
    // with an empty list and fails, instead of passing on shared values.
    const std::vector<CodeRow> corrections{
        {{0, 24, 43}, {150, 138, 111, 100, 92, 121, 110, 100, 92, 84}},
        {{1, 13, 14, 15, 26, 29, 30, 34, 38, 39, 47, 49, 50}, {113, 109, 105, 100, 97, 109, 105, 100, 100, 100}},
        {{2, 3, 21, 28, 46}, {136, 125, 111, 100, 99, 119, 109, 100, 100, 100}},
        {{4, 22, 31}, {160, 139, 126, 100, 100, 121, 105, 100, 98, 98}},
        {{5}, {139, 110, 104, 100, 99, 121, 110, 100, 97, 97}},
        {{6, 11, 20, 32, 33, 41, 44}, {112, 107, 103, 100, 97, 106, 103, 100, 100, 100}},
        {{7, 19, 48}, {134, 118, 110, 100, 100, 111, 107, 100, 95, 95}},
        {{8, 9, 10, 36, 45, 53}, {125, 114, 107, 100, 98, 113, 107, 100, 97, 93}},
        {{12, 23}, {117, 111, 104, 100, 99, 110, 105, 100, 100, 100}},
        {{16, 25, 37, 40, 52}, {125, 107, 100, 100, 100, 105, 102, 100, 100, 100}},
        {{17, 27, 51}, {115, 107, 104, 100, 96, 105, 101, 100, 90, 85}},
        {{18, 35, 42}, {124, 120, 109, 100, 98, 115, 109, 100, 98, 93}},
        {{}, {}}}; // every code 0..53 has a row
    const std::vector<CodeRow> accel{{{7, 19, 26, 34, 48, 49}, {20, 36}},
                                     {{8, 36}, {20, 34}},
                                     {{45}, {30, 30}},
                                     {{46}, {20, 78}},
                                     {{47}, {20, 30}},
                                     {{50}, {22, 40}},
                                     {{53}, {15, 50}},
                                     {{}, {30, 84}}};
    const std::vector<CodeRow> speedPulses{
        {{8, 36}, {125}}, {{17, 27, 51}, {970}}, {{34, 47}, {869}}, {{48}, {286}}, {{}, {1000}}};
    const std::vector<int> intakeEnable{7,  8,  11, 12, 13, 14, 17, 19, 20, 23, 26,
                                        27, 34, 36, 41, 47, 48, 49, 50, 51, 52};
    const std::vector<int> stepMotor{7, 19, 26, 36, 45, 48, 49, 53};
    const std::vector<int> exhaustEnable{4, 7, 8, 13, 14, 17, 19, 21, 26, 27, 34, 36, 42, 45, 47, 48, 49, 51};
    const std::vector<int> gearByVoltage{8, 11, 12, 13, 14, 15, 20, 23, 26, 29, 36, 41, 45, 48, 49, 53};

    for (int code = 0; code <= 53; ++code) {
        SCOPED_TRACE(code);
        const ParamImage img = wholeDefault(code).image;
        EXPECT_EQ(wordsAt(img, 70, 7), rowOf(code, gear));
        // Bike 43 is the one code whose words 3 to 6 differ from words 7 to 10; for the others one
        // row serves both places.
        const std::vector<int> ambient = code == 43 ? std::vector<int>{55, 1556, 105, 4116} : rowOf(code, pressure);
        EXPECT_EQ(wordsAt(img, 3, 4), ambient);
        EXPECT_EQ(wordsAt(img, 7, 4), rowOf(code, pressure));

        const std::vector<int>& id = rowOf(code, idle);
        // Bike 53 as an example: 5000 / 100 = 50, 1500 / 250 = 6 and 200 / 10 = 20, which gives 3,
        // 50, 12, 1, 6, 6, 20. The mask keeps a byte's worth; the largest quotient in the table,
        // 25000 / 250 = 100, is not altered by it.
        EXPECT_EQ(bytesAt(img, 2600, 7),
                  (std::vector<int>{id[0], id[1] / 100, id[2], id[3], (id[4] / 250) & 0xFF, id[5], id[6] / 10}));
        EXPECT_EQ(img.word(1320), id[7]);
        EXPECT_EQ(wordsAt(img, 1304, 9), rowOf(code, idlePositions));
        // A copy, because the division below would otherwise have to change the table that later
        // codes read.
        std::vector<int> adv = rowOf(code, idleAdvance);
        // Starts at 4 to skip the record bytes, which are stored as they are. 1750 becomes 35, and
        // 1450 becomes 29.
        for (size_t i = 4; i < adv.size(); ++i)
            adv[i] /= 50;
        EXPECT_EQ(bytesAt(img, 2627, 13), adv);

        EXPECT_EQ(bytesAt(img, 80, 10), rowOf(code, corrections));
        EXPECT_EQ(bytesAt(img, 90, 2), rowOf(code, accel));
        EXPECT_EQ(img.word(80), rowOf(code, speedPulses)[0]);

        EXPECT_EQ(img.byte(59), listed(code, intakeEnable) ? 1 : 0);
        EXPECT_EQ(img.byte(66), listed(code, stepMotor) ? 1 : 0);
        EXPECT_EQ(img.byte(58), listed(code, exhaustEnable) ? 1 : 0);
        // Reversed against the flags above: a listed bike has 0 here, and the others have 3.
        EXPECT_EQ(img.byte(136), listed(code, gearByVoltage) ? 0 : 3);

        EXPECT_EQ(img.byte(46), code == 33 ? 40 : code == 44 ? 60 : 50);
        EXPECT_EQ(bytesAt(img, 48, 4), code == 47   ? (std::vector<int>{5, 7, 20, 30})
                                       : code == 53 ? (std::vector<int>{3, 5, 30, 40})
                                                    : (std::vector<int>{2, 5, 20, 30}));
        EXPECT_EQ(bytesAt(img, 71, 4),
                  code == 53 ? (std::vector<int>{50, 20, 15, 10}) : (std::vector<int>{150, 50, 30, 10}));
        EXPECT_EQ(wordsAt(img, 1321, 2), code == 53 ? (std::vector<int>{150, 150}) : (std::vector<int>{0, 0}));
    }
}

// Checks the selected tables in their own units, before any conversion to bytes. A value that
// wraps or is cut when stored could otherwise look acceptable in the image.
TEST(Defaults, ChosenTablesStayInsideTheUnitLimits)
{
    // an RPM axis: strictly rising, point i between (i + low) and (i + 236) hundred rpm
    auto checkAxis = [](const std::array<uint16_t, 15>& axis, int low, const char* what) {
        // The bounds move with i so that 15 strictly rising points fit: with low = 3, point 0 is
        // at least 300 rpm, and point 14 is at most 14 + 236 = 250 hundred. The comparison uses
        // hundreds, so 1010 and 1090 would count as equal and fail.
        for (int i = 0; i < 15; ++i) {
            const int s = axis[static_cast<size_t>(i)] / 100;
            EXPECT_GE(s, i + low) << what << " point " << i;
            EXPECT_LE(s, i + 236) << what << " point " << i;
            if (i > 0) {
                EXPECT_GT(s, axis[static_cast<size_t>(i - 1)] / 100) << what << " point " << i;
            }
        }
    };
    for (int code = 0; code <= 53; ++code) {
        SCOPED_TRACE(code);
        ImageModel m;
        m.image.setByte(field::bBikeCode, static_cast<uint8_t>(code));
        // Only the selections run, so the image keeps nothing but the bike code. The advance
        // selection comes ahead of the Inj-B and position ones, whose axes are the advance axis
        // for every code but 53.
        SelectAdvanceDefaults(m);
        SelectDefaultMaps(m);
        SelectTpsAndRpmDefaults(m);
        SelectMiscByteDefaults(m);
        SelectPolohaDefaults(m);
        SelectMapBDefaults(m);
        SelectIntakeServoDefaults(m);
        SelectExhaustServoDefaults(m);
        const DefaultTablePtrs& t = m.tables;

        checkAxis(*t.advanceRpmAxis, 3, "advance");
        checkAxis(*t.injRpmAxis, 3, "injection");
        checkAxis(*t.iapRpmAxis, 3, "intake pressure");
        checkAxis(*t.mapBRpmAxis, 3, "Inj-B");
        checkAxis(*t.polohaRpmAxis, 3, "position");
        checkAxis(t.intakeServo->rpm, 0, "intake servo");
        checkAxis(t.exhaustServo->rpm, 0, "exhaust servo");

        const auto& misc = *t.miscBytes;
        EXPECT_LE(misc[0], 40); // base advance
        EXPECT_LE(misc[1], 50); // start jet
        EXPECT_LE(misc[2], 6);  // rpm pulses
        const int lobe = code == 33 ? 40 : code == 44 ? 60 : 50;
        // For bikes 32 and 33 the advance may not exceed base advance plus lobe, nor 60. With a
        // lobe of 40, a base advance of 10 would give a cap of 50, and one of 20 or more leaves
        // the cap at 60.
        const int advanceCap = (code == 32 || code == 33) ? std::min(60, misc[0] + lobe) : 60;
        for (uint16_t v : t.advanceTable.cells)
            EXPECT_LE(v, advanceCap);

        const auto& pol = *t.polohaTable;
        EXPECT_LE(pol[0], 2);
        EXPECT_LE(pol[1], 2);
        for (size_t i = 2; i < pol.size(); ++i)
            EXPECT_LE(pol[i], 720) << i;
        for (uint16_t v : *t.mapB)
            EXPECT_LE(v, 100);

        const auto& tps = *t.tpsAndRpm;
        // The bounds follow from the truncating division: 2509 / 10 = 250 still fits, while 2510
        // would give 251. In the same way 5009 / 10 - 250 = 250 is the top for the second value.
        EXPECT_LE(tps[0], 2509); // stored as mV / 10 in at most 250
        EXPECT_GE(tps[1], 2500); // stored as mV / 10 - 250: below 2500 would wrap
        EXPECT_LE(tps[1], 5009);
        EXPECT_LT(tps[0], tps[1]);
        EXPECT_LE(tps[2] / 100, 255); // start limiter
        // Hysteresis is held in steps of 5 in one byte, so a value of 1280 or more would not fit.
        EXPECT_LE(t.intakeServo->hysteresis / 5, 255);
        EXPECT_LE(t.exhaustServo->hysteresis / 5, 255);
    }
}

// Here the model is reused on purpose, because the result depends on the bike selected before.
// With a new model, as in wholeDefault, code 60 has no earlier selection to keep.
TEST(Defaults, CodeWithoutARowKeepsThePreviousPositionSelection)
{
    // after bike 53, a code above 53 keeps 53's advance and position selections whole: the
    // position axis stays 53's own, not the advance axis it was kept beside
    ImageModel m = wholeDefault(53);
    m.image.setByte(field::bBikeCode, 60);
    SetDefaultParameters(m);
    const std::vector<int> advance53{5, 11, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140};
    // Differs from the advance axis from the first point on, 10 against 5, so a position axis
    // wrongly taken from the advance selection is noticed at once.
    const std::vector<int> position53{10, 20, 30, 40, 50, 55, 60, 70, 80, 90, 100, 110, 120, 130, 140};
    EXPECT_EQ(bytesAt(m.image, 365, 15), advance53);
    EXPECT_EQ(bytesAt(m.image, 305, 15), position53);
    EXPECT_EQ(bytesAt(m.image, 335, 15), position53);
    // Inj-B has a row for every code (none): its axis is the advance axis
    EXPECT_EQ(bytesAt(m.image, 440, 15), advance53);
}
