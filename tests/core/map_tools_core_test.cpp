/*
 * Steps injection, servo and advance maps by cell, column or whole grid, steps positions and idle
 * words, and converts between units. A typical test fills an ImageModel or ParamImage, calls one
 * tool, then reads back the changed values together with neighbours that must stay put. Injection
 * maps exist twice, as percents over a base map and as finished words in the image, so those tests
 * look at both. Grids hold 10 rows of 15 columns, row after row, so a cell lies at offset + 15 *
 * row + column.
 */
#include <gtest/gtest.h>

#include "image/map_tools.h"
#include "image/percent_maps.h"

using namespace korvane;

namespace {

// Gives an injection model whose parts agree: at 100 percent the image words equal the base, so
// with a base of 1000 one percent step is worth 10 in the image.
ImageModel modelWithBases(uint16_t base)
{
    ImageModel m;
    for (auto& map : m.baseInjMaps)
        map.fill(base);
    for (auto& map : m.percentInjMaps)
        map.fill(100);
    // Has to come after both loops, because it computes the image words from the bases and
    // percents filled there.
    ApplyAllPercentMaps(m);
    return m;
}

} // namespace

TEST(MapToolCell, AdvanceLiveCellStepsOnlyThatByteAndStopsAtItsFloor)
{
    ImageModel m;
    m.image.setByte(552, 1); // row 3, column 7 of the map at 500
    // In order: engine speed, column, throttle row, pressure row. Here they select 500 + 15 * 3 +
    // 7 = 552.
    const ToolLive live{3000, 7, 3, 0};
    ParamImage before = m.image;
    EXPECT_TRUE(MapTool(m, 1, 500, false, live, Step::Down));
    before.setByte(552, 0);
    EXPECT_EQ(m.image, before);
    // At 0 the byte stays put, yet the call still returns true: the result tells that a live cell
    // was found, not that a value moved.
    EXPECT_TRUE(MapTool(m, 1, 500, false, live, Step::Down));
    EXPECT_EQ(m.image, before);
}

TEST(MapToolCell, NoLiveCellMeansNoStepAndNoCommit)
{
    struct Case {
        int page;
        ToolLive live;
    } cases[] = {
        {1, {0, 7, 3, 3}},                             // engine stopped
        {1, {3000, 7, 20, 3}},                         // TPS sensor error
        {2, {3000, 7, 20, 3}},  {7, {3000, 7, 3, 20}}, // IAP sensor error on the IAP map
        {6, {3000, 15, 3, 3}},                         // column past the grid
        {12, {3000, 7, 10, 3}},                        // row past the grid
    };
    // Row 20 stands for a failed sensor; column 15 and row 10 are the first values outside the
    // grid. Percents are compared as well as the image, since a step could change one and leave
    // the other alone.
    for (const Case& c : cases) {
        ImageModel m = modelWithBases(1000);
        const ImageModel before = m;
        EXPECT_FALSE(MapTool(m, c.page, 500, false, c.live, Step::Up)) << c.page;
        EXPECT_EQ(m.image, before.image) << c.page;
        EXPECT_EQ(m.percentInjMaps, before.percentInjMaps) << c.page;
    }
}

TEST(MapToolCell, IapMapUsesTheIapRowAndTpsSensorErrorDoesNotMatter)
{
    ImageModel m = modelWithBases(1000);
    // Throttle row 20 would rule out a step on page 2, but page 7 takes its row from the last
    // field, 4. Cell 15 * 4 + 2 = 62 goes from 100 to 101 percent, and its word to 1000 * 101 /
    // 100 = 1010.
    EXPECT_TRUE(MapTool(m, 7, 0, false, ToolLive{2000, 2, 20, 4}, Step::Up));
    EXPECT_EQ(m.percentInjMaps[4][15 * 4 + 2], 101);
    EXPECT_EQ(m.image.word(field::wInjIapMap + 15 * 4 + 2), 1010);
    EXPECT_EQ(m.image.word(field::wInjIapMap), 1000);
}

TEST(MapToolWhole, CoupledPlusOnInj1ARaisesAllFourChannelsFromTheirBases)
{
    ImageModel m = modelWithBases(1000);
    m.baseInjMaps[2].fill(2000); // Inj-3A over its own base: its percent is 50 before the step
    m.coupledMode = 1;
    // The stored percent of Inj-3A is still 100 here, so the expected 51 shows that the step
    // starts from the image word: 1000 of 2000 is 50, one more is 51, and 2000 * 51 / 100 = 1020.
    // A whole-map step needs no live cell, hence the default ToolLive.
    EXPECT_TRUE(MapTool(m, 2, 0, true, ToolLive{}, Step::Up));
    for (int k = 0; k < 4; ++k)
        for (int cell : {0, 77, 149}) {
            const uint16_t expectPct = k == 2 ? 51 : 101;
            EXPECT_EQ(m.percentInjMaps[k][cell], expectPct) << k;
            EXPECT_EQ(m.image.word(kInjMapWord[k] + cell), k == 2 ? 1020 : 1010) << k;
        }
    EXPECT_EQ(m.image.word(field::wInjIapMap), 1000); // IAP map not coupled
}

TEST(MapToolWhole, MapsFollowingInj1AAreLockedInCoupledMode)
{
    // The live values point inside the grid, so it is the coupling that causes the refusal, for
    // the whole map and for the live cell.
    for (int page : {3, 4, 5}) {
        ImageModel m = modelWithBases(1000);
        m.coupledMode = 1;
        const ImageModel before = m;
        EXPECT_FALSE(MapTool(m, page, 0, true, ToolLive{3000, 1, 1, 1}, Step::Down));
        EXPECT_FALSE(MapTool(m, page, 0, false, ToolLive{3000, 1, 1, 1}, Step::Down));
        EXPECT_EQ(m.image, before.image);
    }
    ImageModel m = modelWithBases(1000); // uncoupled: only the page's own map
    EXPECT_TRUE(MapTool(m, 4, 0, true, ToolLive{}, Step::Down));
    EXPECT_EQ(m.image.word(field::wInj3AMap + 10), 990);
    EXPECT_EQ(m.image.word(field::wInj1AMap + 10), 1000);
}

TEST(MapToolWhole, ByteMapStopsEachCellAtItsCeiling)
{
    ImageModel m;
    // Cell 5 begins at the top of a byte and must hold there; a plain increment would wrap it to
    // 0.
    for (int i = 0; i < 150; ++i)
        m.image.setByte(2300 + i, static_cast<uint8_t>(i == 5 ? 255 : 10));
    EXPECT_TRUE(MapTool(m, 11, 2300, true, ToolLive{}, Step::Up));
    EXPECT_EQ(m.image.byte(2305), 255);
    EXPECT_EQ(m.image.byte(2300), 11);
    EXPECT_EQ(m.image.byte(2449), 11);
    EXPECT_EQ(m.image.byte(2450), 0); // next map untouched
}

// A servo map in percent (its flag 1) stops at 100 %, the grid's maximum, for the whole map, the
// live cell and the column alike; a cell already above 100 stays on a step up and goes down on a
// step down. In raw units, or with a flag other than 1, the byte ceiling holds.
TEST(MapToolServo, PercentMapsStepUpOnlyTo100)
{
    // Here flag is the address of the map's unit byte; the value written to it comes from the
    // inner loop.
    struct Map {
        int page, offset, flag;
    };
    for (const Map& map : {Map{11, field::bIntakeServoMap, field::bIntakeServoPercent},
                           Map{12, field::bExhaustServoMap, field::bExhaustServoPercent}}) {
        for (int flag : {1, 0, 2}) {
            SCOPED_TRACE("page " + std::to_string(map.page) + " flag " + std::to_string(flag));
            const int ceiling = flag == 1 ? 100 : 255;
            // Builds a fresh model for each tool, so that the steps of one cannot carry over into
            // the next.
            auto model = [&] {
                ImageModel m;
                m.image.setByte(map.flag, static_cast<uint8_t>(flag));
                for (int i = 0; i < 150; ++i)
                    m.image.setByte(map.offset + i, 100);
                m.image.setByte(map.offset + 15 * 3 + 2, 101); // above the percent grid's reach
                m.image.setByte(map.offset + 15 * 4 + 2, 255);
                return m;
            };
            ImageModel whole = model();
            EXPECT_TRUE(MapTool(whole, map.page, map.offset, true, ToolLive{}, Step::Up));
            EXPECT_EQ(whole.image.byte(map.offset + 15 * 2 + 7), flag == 1 ? 100 : 101);
            EXPECT_EQ(whole.image.byte(map.offset + 15 * 3 + 2), flag == 1 ? 101 : 102);
            EXPECT_EQ(whole.image.byte(map.offset + 15 * 4 + 2), 255);
            // Goes on from the result of the step up: with flag 1 the held 101 drops to 100,
            // otherwise 102 returns to 101.
            EXPECT_TRUE(MapTool(whole, map.page, map.offset, true, ToolLive{}, Step::Down));
            EXPECT_EQ(whole.image.byte(map.offset + 15 * 3 + 2), flag == 1 ? 100 : 101);
            EXPECT_EQ(whole.image.byte(map.offset + 15 * 4 + 2), 254);

            ImageModel cell = model();
            EXPECT_TRUE(MapTool(cell, map.page, map.offset, false, ToolLive{3000, 7, 2, 0}, Step::Up));
            EXPECT_EQ(cell.image.byte(map.offset + 15 * 2 + 7), std::min(101, ceiling));

            ImageModel column = model();
            ColumnTool(column, map.page, map.offset, 2, Step::Up);
            EXPECT_EQ(column.image.byte(map.offset + 15 * 5 + 2), std::min(101, ceiling));
            EXPECT_EQ(column.image.byte(map.offset + 15 * 3 + 2), flag == 1 ? 101 : 102);
            EXPECT_EQ(column.image.byte(map.offset + 15 * 5 + 3), 100);
        }
    }
}

TEST(MapToolColumn, OnlyTheColumnStepsWithinFloorAndCeiling)
{
    ImageModel m;
    // Row 0 begins at the floor and the others at 9, so one call shows both the hold at 0 and the
    // ordinary step to 8.
    for (int r = 0; r < 10; ++r)
        m.image.setByte(500 + 15 * r + 4, static_cast<uint8_t>(r == 0 ? 0 : 9));
    ColumnTool(m, 1, 500, 4, Step::Down);
    EXPECT_EQ(m.image.byte(500 + 4), 0);
    for (int r = 1; r < 10; ++r)
        EXPECT_EQ(m.image.byte(500 + 15 * r + 4), 8);
    EXPECT_EQ(m.image.byte(500 + 3), 0);
    EXPECT_EQ(m.image.byte(500 + 5), 0);

    ImageModel w = modelWithBases(1000);
    // Puts the percent at the top of 16 bits without touching its image word. The step must hold
    // it there instead of wrapping to 0, while the row below moves from 100 to 101.
    w.percentInjMaps[0][15 * 2 + 14] = 65535;
    ColumnTool(w, 2, 0, 14, Step::Up);
    EXPECT_EQ(w.percentInjMaps[0][15 * 2 + 14], 65535);
    EXPECT_EQ(w.percentInjMaps[0][15 * 3 + 14], 101);
    EXPECT_EQ(w.percentInjMaps[0][15 * 3 + 13], 100);
    EXPECT_EQ(w.image.word(field::wInj2AMap + 14), 1000); // uncoupled
    ImageModel bad = w;
    // Column 15 is one past the grid and page 8 takes no column step, so neither call may alter
    // the image.
    ColumnTool(bad, 2, 0, 15, Step::Up);
    ColumnTool(bad, 8, 0, 1, Step::Up);
    EXPECT_EQ(bad.image, w.image);
}

TEST(PositionTables, AllOrLiveColumnWithinZeroTo144)
{
    ParamImage img;
    for (int c = 0; c < 15; ++c) {
        img.setByte(kPositionABytes + c, static_cast<uint8_t>(c == 0 ? 0 : 144));
        img.setByte(kPositionBBytes + c, 50);
    }
    StepPositions(img, kPositionABytes, true, 0, Step::Up);
    EXPECT_EQ(img.byte(kPositionABytes), 1);
    EXPECT_EQ(img.byte(kPositionABytes + 14), 144);
    StepPositions(img, kPositionBBytes, false, 6, Step::Down);
    EXPECT_EQ(img.byte(kPositionBBytes + 6), 49);
    EXPECT_EQ(img.byte(kPositionBBytes + 5), 50);
    const ParamImage before = img;
    StepPositions(img, kPositionBBytes, false, 20, Step::Down); // no live column
    EXPECT_EQ(img, before);
}

TEST(TpsCalibration, BytesFromTheLiveVoltage)
{
    // The byte is the voltage in mV divided by 10, remainder dropped: 1234 gives 123. 2500 is the
    // highest input accepted, and 250 is already too low.
    EXPECT_EQ(Tps0Byte(1234), std::optional<uint8_t>(123));
    EXPECT_EQ(Tps0Byte(300), std::optional<uint8_t>(30));
    EXPECT_EQ(Tps0Byte(2500), std::optional<uint8_t>(250));
    EXPECT_EQ(Tps0Byte(250), std::nullopt);
    EXPECT_EQ(Tps0Byte(2501), std::nullopt);
    // Counts from 2500 mV in steps of 10: (4321 - 2500) / 10 = 182. Below 2500 the result would be
    // negative; 4950 is refused although 245 would fit in a byte.
    EXPECT_EQ(Tps100Byte(4321), std::optional<uint8_t>(182));
    EXPECT_EQ(Tps100Byte(2500), std::optional<uint8_t>(0));
    EXPECT_EQ(Tps100Byte(4900), std::optional<uint8_t>(240));
    EXPECT_EQ(Tps100Byte(4950), std::nullopt);
    EXPECT_EQ(Tps100Byte(2499), std::nullopt);
}

TEST(ServoUnits, PercentAndBack)
{
    // Percent is raw * 2 / 5 and the way back percent * 5 / 2, both cut to whole numbers: 255
    // gives 102 and returns as 255, but 1 gives 0 and does not come back.
    struct Case {
        uint8_t raw, percent, back;
    } cases[] = {{100, 40, 100}, {250, 100, 250}, {0, 0, 0}, {255, 102, 255}, {1, 0, 0}};
    for (const Case& c : cases) {
        ParamImage img;
        img.setByte(2300 + 149, c.raw);
        ServoMapToPercent(img, 2300);
        EXPECT_EQ(img.byte(2449), c.percent) << int(c.raw);
        ServoMapFromPercent(img, 2300);
        EXPECT_EQ(img.byte(2449), c.back) << int(c.raw);
        EXPECT_EQ(img.byte(2450), 0);
    }
    ParamImage img; // a percent file value past the grid saturates instead of wrapping
    img.setByte(2315, 103);
    img.setByte(2316, 200);
    ServoMapFromPercent(img, 2300);
    // 103 * 5 / 2 = 257 and 200 * 5 / 2 = 500; cut to eight bits they would become 1 and 244.
    EXPECT_EQ(img.byte(2315), 255);
    EXPECT_EQ(img.byte(2316), 255);
    // The first row of either servo map never becomes a target above 249: 100 % is 249 there.
    for (int map : {2300, 2450}) {
        ParamImage first;
        // Offsets 0 and 14 are the ends of the first row, where 250 is lowered to 249; offset 15
        // opens the second row and keeps 250.
        first.setByte(map, 100);
        first.setByte(map + 14, 103);
        first.setByte(map + 15, 100);
        ServoMapFromPercent(first, map);
        EXPECT_EQ(first.byte(map), 249) << map;
        EXPECT_EQ(first.byte(map + 14), 249) << map;
        EXPECT_EQ(first.byte(map + 15), 250) << map;
    }
}

TEST(IdleWords, StepAndUnitSwitch)
{
    // A step is made in full or not at all. Down needs a word above 10, so 11 becomes 1 but 10
    // stays; up needs the sum to fit the maximum. The maximum plays no part on the way down: 120
    // becomes 110 under a maximum of 100.
    struct Case {
        uint16_t before;
        Step s;
        uint16_t max, after;
    } cases[] = {{10, Step::Down, 65535, 10},
                 {11, Step::Down, 65535, 1},
                 {500, Step::Down, 65535, 490},
                 {0, Step::Down, 65535, 0},
                 {500, Step::Up, 65535, 510},
                 {65525, Step::Up, 65535, 65535},
                 {65526, Step::Up, 65535, 65526},
                 // the idle mode's maximum: a step past it leaves the word
                 {90, Step::Up, 100, 100},
                 {91, Step::Up, 100, 91},
                 {100, Step::Up, 100, 100},
                 {4995, Step::Up, 5000, 4995},
                 {120, Step::Down, 100, 110}};
    for (const Case& c : cases) {
        ParamImage img;
        for (int k = 0; k < 9; ++k)
            img.setWord(field::wIdleTargets + k, c.before);
        StepIdleWords(img, 10, c.max, c.s);
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ(img.word(field::wIdleTargets + k), c.after) << c.before;
        EXPECT_EQ(img.word(field::wIdleTargets + 9), 0);
    }
    ParamImage img;
    // One percent is 50 units: 2049 / 50 = 40, and 40 * 50 = 2000, so switching units and back
    // loses the remainder.
    img.setWord(field::wIdleTargets, 2049);
    img.setWord(field::wIdleTargets + 8, 1311);
    IdleWordsToPercent(img);
    EXPECT_EQ(img.word(field::wIdleTargets), 40);
    IdleWordsFromPercent(img);
    EXPECT_EQ(img.word(field::wIdleTargets), 2000);
    EXPECT_EQ(img.word(field::wIdleTargets + 8), 1300); // 1311 / 50 = 26, back 1300
    img.setWord(field::wIdleTargets + 1, 1311);
    IdleWordsFromPercent(img);
    // Here 1311 is taken as a percent: 1311 * 50 = 65550 does not fit in 16 bits and is held at
    // the top instead of wrapping to 14.
    EXPECT_EQ(img.word(field::wIdleTargets + 1), 65535);
}

TEST(MapToolCell, CoupledLiveCellStepsTheSameCellOfEachChannel)
{
    ImageModel m = modelWithBases(1000);
    m.coupledMode = 1;
    m.image.setWord(field::wInj4AMap + 15 * 2 + 5, 1500); // Inj-4A edited in the image: 150 %
    // Each channel moves by one percent of its own base: 1000 goes to 990, while the edited word
    // counts as 150 percent, drops to 149 and becomes 1490. Page 2 uses throttle row 2 and ignores
    // pressure row 9.
    EXPECT_TRUE(MapTool(m, 2, 0, false, ToolLive{4000, 5, 2, 9}, Step::Down));
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(m.image.word(kInjMapWord[k] + 15 * 2 + 5), k == 3 ? 1490 : 990) << k;
        EXPECT_EQ(m.image.word(kInjMapWord[k] + 15 * 2 + 6), 1000) << k;
    }
    EXPECT_EQ(m.image.word(field::wInjIapMap + 15 * 2 + 5), 1000);
}
