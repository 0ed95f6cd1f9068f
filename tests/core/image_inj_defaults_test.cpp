/*
 * Checks the path from a bike code to the base injection maps: the code selects three default
 * tables and a width flag, and the resampler carries the tables onto the 15-point rpm axes held in
 * the image. Table cells count in steps of 10 us and maps in us, hence the factor 10. Maps have 10
 * rows of 15 columns, so a cell sits at r * 15 + c whatever the table width. The maps don't follow
 * a later axis change by themselves; the resampler has to be run again. Interpolation, percentage
 * helpers and the table data are also tested directly.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <set>
#include <vector>

#include "image/defaults.h"
#include "image/inj_defaults.h"
#include "image/percent_maps.h"

using namespace korvane;

TEST(InjDefaults, InterpolateLinearIntegerRules)
{
    struct C {
        uint16_t x1, x2, x, y1, y2, expected;
    };
    // In the falling case the exact value is 3.33. Counting up from the lower y gives 10 / 3 = 3,
    // while taking a truncated 6 from 10 would give 4. Outside x1 to x2 the nearer y is held.
    // uint16_t operands are promoted to int, which 65534 * 65535 doesn't fit where int has 32
    // bits, so the product needs a wider type.
    const C cases[] = {
        {0, 3, 1, 0, 10, 3}, // rising, 3.33 rounded down
        {0, 3, 2, 10, 0, 3}, // falling, measured from the lower y
        {0, 10, 5, 500, 300, 400},
        {1000, 2000, 1000, 7, 9, 7}, // x at x1
        {1000, 2000, 500, 7, 9, 7},  // below x1
        {1000, 2000, 2000, 7, 9, 9}, // at x2
        {1000, 2000, 2500, 7, 9, 9},
        {1000, 2000, 1500, 42, 42, 42},
        {0, 65535, 65534, 0, 65535, 65534}, // products beyond 32 bits
        {0, 65535, 1, 65535, 0, 65534},
    };
    for (const C& c : cases)
        EXPECT_EQ(InterpolateLinear(c.x1, c.x2, c.x, c.y1, c.y2), c.expected)
            << c.x1 << " " << c.x2 << " " << c.x << " " << c.y1 << " " << c.y2;
}

TEST(InjDefaults, InterpolateBilinearRpmFirstThenLoad)
{
    // rows at 1000/2000 rpm: lower 100 -> 200 gives 150, upper 300 -> 500 gives 400 at 1500;
    // a quarter of the way up the load: 150 + 250 / 4 = 212 (212.5 rounded down)
    EXPECT_EQ(InterpolateBilinear({1000, 2000, 1500}, {0, 100, 25}, 100, 200, 300, 500), 212);
}

namespace {

// Axis bytes hold rpm / 100, so 16000 is stored as 160. SelectDefaultMaps has to run before the
// resampler because it sets m.tables and wideDefaultTables from the bike code. Each axis in
// kInjAxisByte gets the same points; a test that needs another axis overwrites it and resamples.
ImageModel withAxes(int code, const std::array<uint16_t, 15>& rpm)
{
    ImageModel m;
    m.image.setByte(field::bBikeCode, static_cast<uint8_t>(code));
    for (int axis : kInjAxisByte)
        for (int i = 0; i < 15; ++i)
            m.image.setByte(axis + i, static_cast<uint8_t>(rpm[static_cast<size_t>(i)] / 100));
    SelectAdvanceDefaults(m);
    SelectDefaultMaps(m);
    ResampleDefaultInjMaps(m);
    return m;
}

} // namespace

TEST(InjDefaults, ResampleEdgesAndFloor)
{
    // a 10-wide table whose cells are tiny: 5 (50 us) comes out as 100 us
    std::array<uint16_t, 100> cells{};
    // Column 0 is 5 in each row, below the floor; the other cells encode their position, so row 3,
    // column 2 is 123.
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            cells[static_cast<size_t>(r * 10 + c)] = static_cast<uint16_t>(c == 0 ? 5 : 100 + 10 * c + r);
    const InjTable table{cells};
    ImageModel m;
    m.wideDefaultTables = 0;
    const std::array<int, 15> axis{5, 10, 15, 20, 30, 40, 60, 80, 100, 120, 140, 160, 170, 200, 255};
    for (int i = 0; i < 15; ++i)
        m.image.setByte(field::bRpmAxisInj1A + i, static_cast<uint8_t>(axis[static_cast<size_t>(i)]));
    // The same load points serve as source and target, so each output row falls exactly on a table
    // row and only the rpm direction interpolates.
    const std::span<const uint16_t, 10> tps(kTpsLoadPoints);
    ResampleDefaultMap(m, {&table, 0, field::bRpmAxisInj1A, kSourceRpmPoints, tps, tps});
    // The floor applies to the result, not to the cells going in: row 0 at 1500 rpm gives (50 +
    // 1100) / 2 = 575, whereas lifting the 50 to 100 first would give 600.
    const InjMap& b = m.baseInjMaps[0];
    for (int r = 0; r < 10; ++r) {
        EXPECT_EQ(b[static_cast<size_t>(r * 15 + 0)], 100) << r;             // 500 rpm: first column, 50 us floored
        EXPECT_EQ(b[static_cast<size_t>(r * 15 + 1)], 100) << r;             // 1000 rpm: exactly column 0
        EXPECT_EQ(b[static_cast<size_t>(r * 15 + 3)], 10 * (110 + r)) << r;  // 2000 rpm: column 1
        EXPECT_EQ(b[static_cast<size_t>(r * 15 + 11)], 10 * (190 + r)) << r; // 16000 rpm: last column
        EXPECT_EQ(b[static_cast<size_t>(r * 15 + 12)], 10 * (190 + r)) << r; // beyond: last column
        EXPECT_EQ(b[static_cast<size_t>(r * 15 + 14)], 10 * (190 + r)) << r;
    }
    // 1500 rpm between column 0 (50 us) and column 1: (50 + 10 * (110 + r)) / 2 rounded down
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(b[static_cast<size_t>(r * 15 + 2)], (50 + 10 * (110 + r)) / 2) << r;
}

TEST(InjDefaults, Bike53OnItsOwnAxesIsTenTimesItsTables)
{
    ImageModel m = withAxes(53, defaults::kInjRpmAxis53);
    // The injIap table of bike 53 has its own rpm points, so this axis is replaced and the maps
    // are resampled. With the axes on the tables' own points nothing is interpolated and the
    // products are exact.
    for (int i = 0; i < 15; ++i)
        m.image.setByte(field::bRpmAxisInjIap + i,
                        static_cast<uint8_t>(defaults::kIapRpmAxis53[static_cast<size_t>(i)] / 100));
    ResampleDefaultInjMaps(m);
    // The loop reads columns 10 to 14, which a narrow table doesn't have, so the test must stop
    // here if the flag is wrong.
    ASSERT_EQ(m.wideDefaultTables, 1);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 15; ++c) {
            const auto k = static_cast<size_t>(r * 15 + c);
            EXPECT_EQ(m.baseInjMaps[0][k], 10 * m.tables.injExt->at(r, c));
            EXPECT_EQ(m.baseInjMaps[1][k], 10 * m.tables.injInt->at(r, c));
            EXPECT_EQ(m.baseInjMaps[2][k], 10 * m.tables.injInt->at(r, c));
            EXPECT_EQ(m.baseInjMaps[3][k], 10 * m.tables.injExt->at(r, c));
            EXPECT_EQ(m.baseInjMaps[4][k], 10 * m.tables.injIap->at(r, c));
        }
}

TEST(InjDefaults, NarrowIapTableIsStretchedOntoFixedPressureRows)
{
    // The first ten points are those of the narrow table's columns, so output column c matches
    // table column c and only the pressure direction interpolates. The repeated 16000 fills the
    // other five places.
    const std::array<uint16_t, 15> axis{1000,  2000,  3000,  4000,  6000,  8000,  10000, 12000,
                                        14000, 16000, 16000, 16000, 16000, 16000, 16000};
    ImageModel m = withAxes(11, axis);
    // the image's own pressure row axis does not matter
    for (int r = 0; r < 10; ++r)
        m.image.setWord(field::wIapAxis + r, static_cast<uint16_t>(200 + r));
    ResampleDefaultInjMaps(m);
    ASSERT_EQ(m.wideDefaultTables, 0);
    const InjTable& t = *m.tables.injIap;
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(m.baseInjMaps[4][static_cast<size_t>(c)], 10 * t.at(2, c)) << c; // 30 kPa = third row
        // Index 6 is the 70 kPa row and index 7 the 80 kPa row. Scaling before halving keeps the
        // half: cells 121 and 124 give 2450 / 2 = 1225, not 1220.
        const int lo70 = 10 * t.at(6, c), hi80 = 10 * t.at(7, c);                  // 75 kPa: halfway
        EXPECT_EQ(m.baseInjMaps[4][static_cast<size_t>(4 * 15 + c)], (lo70 + hi80) / 2) << c;
        EXPECT_EQ(m.baseInjMaps[4][static_cast<size_t>(9 * 15 + c)], 10 * t.at(9, c)) << c;
    }
}

TEST(InjDefaults, TableGroupsAndWidths)
{
    // Each list holds codes that share tables, with the first as reference. The last list joins
    // bike 26 with codes above 53, which get the same catch-all tables.
    const std::vector<std::vector<int>> groups{{0, 42, 43},
                                               {1},
                                               {2},
                                               {3, 21, 28, 46},
                                               {4, 22, 31},
                                               {5},
                                               {6, 11, 20, 32, 33, 41, 44, 49},
                                               {7, 19, 48},
                                               {8, 36, 45},
                                               {9, 10},
                                               {12, 23},
                                               {13, 14, 38},
                                               {15, 29, 50},
                                               {16},
                                               {17},
                                               {18, 35},
                                               {24},
                                               {25, 37, 40, 52},
                                               {27, 51},
                                               {30},
                                               {34, 47},
                                               {39},
                                               {53},
                                               {26, 54, 99, 255}};
    std::set<const InjTable*> seenExt, seenInt;
    for (const auto& g : groups) {
        const InjTable* ext = defaults::injExt(g[0]);
        const InjTable* in = defaults::injInt(g[0]);
        // insert returns false for a pointer already in the set, so two groups that share a table
        // fail here.
        EXPECT_TRUE(seenExt.insert(ext).second) << g[0];
        EXPECT_TRUE(seenInt.insert(in).second) << g[0];
        for (int code : g) {
            EXPECT_EQ(defaults::injExt(code), ext) << code;
            EXPECT_EQ(defaults::injInt(code), in) << code;
            // 34 and 47 share the first two tables but not injIap, so they are compared separately
            // below.
            if (code != 34 && code != 47 && code != 39) {
                EXPECT_EQ(defaults::injIap(code), defaults::injIap(g[0])) << code;
            }
        }
    }
    EXPECT_NE(defaults::injIap(34), defaults::injIap(47));
    EXPECT_EQ(defaults::injIap(39), defaults::injIap(26));
    EXPECT_EQ(seenExt.size(), 24u);

    const std::set<int> wide{8, 26, 34, 36, 39, 45, 47, 53};
    for (int code = 0; code <= 60; ++code) {
        ImageModel m;
        m.image.setByte(field::bBikeCode, static_cast<uint8_t>(code));
        SelectDefaultMaps(m);
        // The three tables of a code have one width, so a single flag describes them: code 11 has
        // 100 cells in each, code 53 has 150.
        const int w = (wide.count(code) || code > 53) ? 15 : 10;
        EXPECT_EQ(m.wideDefaultTables, w == 15 ? 1 : 0) << code;
        EXPECT_EQ(m.tables.injExt->width(), w) << code;
        EXPECT_EQ(m.tables.injInt->width(), w) << code;
        EXPECT_EQ(m.tables.injIap->width(), w) << code;
        EXPECT_EQ(m.tables.injExt->cells.size(), static_cast<size_t>(10 * w)) << code;
    }
}

TEST(InjDefaults, TablesStayWithinWhatValidationAccepts)
{
    // group 7's outer rows 0 and 9 as handed down
    const InjTable& g7 = *defaults::injExt(11);
    const std::array<int, 10> row0{125, 85, 65, 63, 63, 63, 63, 60, 63, 63};
    const std::array<int, 10> row9{308, 258, 263, 435, 395, 468, 510, 515, 495, 495};
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(g7.at(0, c), row0[static_cast<size_t>(c)]);
        EXPECT_EQ(g7.at(9, c), row9[static_cast<size_t>(c)]);
    }
    for (int code = 0; code <= 54; ++code) {
        const InjTable* ext = defaults::injExt(code);
        for (const InjTable* t : {ext, defaults::injInt(code), defaults::injIap(code)}) {
            for (uint16_t v : t->cells) {
                // In us the limits are 100 and 60000. The lower one equals the resampler's floor,
                // so the floor never alters these tables, and the upper one still fits 16 bits
                // after the factor 10.
                EXPECT_GE(v, 10) << code;
                EXPECT_LE(v, 6000) << code;
            }
            for (int c = 0; c < t->width(); ++c)
                for (int r = 1; r < 10; ++r)
                    EXPECT_GT(t->at(r, c), t->at(r - 1, c)) << code << " col " << c << " row " << r;
        }
        const InjTable* in = defaults::injInt(code);
        // Multiplying by 20 avoids fractions: an outer cell of 125 allows a difference of 6 (120)
        // but not of 7 (140).
        for (size_t k = 0; k < ext->cells.size(); ++k) // inner within 5 % of outer
            EXPECT_LE(std::abs(static_cast<int>(ext->cells[k]) - in->cells[k]) * 20, ext->cells[k]) << code;
    }
}

TEST(PercentMaps, FormulasRoundAndSaturate)
{
    // The round trip isn't exact: 345 on a base of 200 becomes 173 % and returns as 346.
    EXPECT_EQ(PercentFromWord(345, 200, 0), 173); // 172.5 rounded up
    EXPECT_EQ(WordFromPercent(173, 200), 346);
    // The result would be about 21 million; it is held at the 16-bit maximum, not wrapped.
    EXPECT_EQ(WordFromPercent(32000, 65535), 65535);
    EXPECT_EQ(WordFromPercent(65535, 65535), 65535); // product beyond 32 bits
    EXPECT_EQ(PercentFromWord(65535, 100, 0), 65535);
    EXPECT_EQ(PercentFromWord(1234, 0, 77), 77); // no base: the percentage stays
    EXPECT_EQ(WordFromPercent(100, 0), 0);
}
