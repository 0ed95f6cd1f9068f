/*
 * Checks which editor controls UpdateLiveMarks highlights for the current engine readings, page by
 * page, and how the three nearest-breakpoint searches round. The page tests share one fixture,
 * which fills a parameter image with known axes and sets one running-engine state; a test changes
 * a few bytes or readings, calls run() for a page, and compares the highlighted controls as a set.
 * run() also checks that whatever is not highlighted carries its resting colour. Changes to the
 * image and live state last until the end of a test, so loops set or restore the readings they
 * depend on.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "link/live_marks.h"

using namespace korvane;
using T = MarkTarget;

namespace {

using Mark = std::tuple<MarkTarget, int, LiveColor>;
// The two highlight colours. Lime is the usual one; the grid cell turns Yellow when the throttle
// map and the pressure map are in use together.
constexpr LiveColor Lime = LiveColor::clLime;
constexpr LiveColor Yellow = LiveColor::clYellow;

// Every control that this tick colours as marked; all others must have their normal colour.
std::set<Mark> marked(const LiveMarks& m)
{
    // A set drops order and exact repeats, so the tests don't depend on the sequence of m.colors.
    // A control reported in both Lime and Yellow would still show up as two entries and fail an
    // exact comparison.
    std::set<Mark> out;
    for (const MarkColor& c : m.colors)
        if (c.color == Lime || c.color == Yellow)
            out.insert({c.target, c.index, c.color});
    return out;
}

// Unmarked edits go back to clWindow, unmarked labels to clBtnFace.
void expectNormalColours(const LiveMarks& m)
{
    for (const MarkColor& c : m.colors) {
        if (c.color == Lime || c.color == Yellow)
            continue;
        // These five targets count as edits; any other target is checked as a label. A new edit
        // target has to be added here, or its clWindow would be compared with clBtnFace.
        const bool edit = c.target == T::ParamEdit || c.target == T::EditSyticKorekce || c.target == T::EditSyticCas ||
                          c.target == T::EditIdleRpmMez || c.target == T::EditIdleTpsMez;
        // The failure text gives target and index, since one call goes through the colours of a
        // whole page.
        EXPECT_EQ(c.color, edit ? LiveColor::clWindow : LiveColor::clBtnFace) << int(c.target) << "/" << c.index;
    }
}

// ParamEdit index of a map cell. Indices 0 to 14 are the column headers and 15 to 24 the row
// headers, so the 10 by 15 grid starts at 25: cell(5, 2) = 25 + 75 + 2 = 102, and the last one,
// cell(9, 14), is 174.
int cell(int r, int c) { return 25 + 15 * r + c; }

class LiveMarksTest : public ::testing::Test {
protected:
    // Sets up readings whose nearest breakpoints are all different (column 2, throttle row 5,
    // pressure row 4), so a mix-up of row and column or of the two row kinds changes the expected
    // indices.
    LiveMarksTest()
    {
        // Axis bytes count hundreds of rpm: i = 2 stores 30, which is 3000 rpm. The outer run
        // covers the nine map axes from 365 to 485; the bytes at 305 and 335 have different steps,
        // 1000 and 500 rpm, so the two can be told apart.
        for (int i = 0; i < 15; ++i) {
            for (int axis = 365; axis <= 485; axis += 15)
                image.setByte(axis + i, static_cast<uint8_t>(10 * (i + 1))); // 1000 .. 15000 rpm
            image.setByte(305 + i, static_cast<uint8_t>(10 * (i + 1)));
            image.setByte(335 + i, static_cast<uint8_t>(20 + 5 * i)); // 2000 .. 9000 rpm
        }
        for (int r = 0; r < 10; ++r)
            image.setWord(142 + r, static_cast<uint16_t>(20 + 10 * r)); // 20 .. 110 kPa
        // Byte 40 chooses the layout of the advance page: 1 for throttle rows, 0 for a single row
        // by RPM.
        image.setByte(40, 1);
        live.LiveStale = false;
        live.LiveRpm = 3000; // column 2 on the 1000-step axes
        live.LiveTp = 345;   // 34.5 %: row 5 (30 %)
        live.LiveIap = 64;   // row 4 (60 kPa)
        live.TpsMapInUse = 1;
        live.IapMapInUse = 0;
    }

    // Selects the page and its RPM axis, then computes the marks. pageNo must be 0 to 18 because
    // it indexes the table below. The result is not stored back into previous, so successive calls
    // in a test start from the same old positions.
    LiveMarks run(int pageNo)
    {
        page.CurrentPage = pageNo;
        // Image offset of the RPM axis for each page, 0 where the table has none. Pages 11 and 12
        // are not in ascending order: 11 uses 485 and 12 uses 470.
        static const int axes[19] = {0, 365, 380, 395, 410, 425, 440, 455, 0, 0, 0, 485, 470, 0, 0, 0, 0, 0, 0};
        page.AxisOffset = static_cast<uint16_t>(axes[pageNo]);
        const LiveMarks m = UpdateLiveMarks(image, page, live, previous);
        expectNormalColours(m);
        return m;
    }

    ParamImage image;
    MarkPageState page;
    LiveState live;
    // 7 differs from every position the default readings lead to, so a 7 in the result shows a
    // value carried over and not computed again.
    LivePositions previous{7, 7, 7, 7, 7};
};

} // namespace

TEST(LiveMarkSearch, NearestBreakpoints)
{
    ParamImage image;
    for (int i = 0; i < 15; ++i)
        image.setByte(365 + i, static_cast<uint8_t>(10 * (i + 1)));
    for (int r = 0; r < 10; ++r)
        image.setWord(142 + r, static_cast<uint16_t>(20 + 10 * r));

    // A value halfway between two breakpoints goes to the upper one: 1500 lies midway between 1000
    // and 2000 and gives column 1. Values beyond either end stay on the first or last column.
    const std::pair<uint16_t, int> rpm[] = {{0, 0},      {1499, 0},   {1500, 1},  {2499, 1},
                                            {14499, 13}, {14500, 14}, {65535, 14}};
    for (const auto& [v, col] : rpm)
        EXPECT_EQ(NearestRpmPoint(image, 365, v), col) << v;
    // The axis is 15 bytes long, so a start at kImageSize - 14 would need one byte past the end.
    // The search then answers column 0.
    EXPECT_EQ(NearestRpmPoint(image, kImageSize - 14, 1000), 0); // an axis that does not fit reads nothing

    // Values are tenths of a percent. The throttle search takes no image, so unlike the other two
    // it doesn't depend on the axis bytes set above.
    const std::pair<uint16_t, int> tps[] = {{0, 0}, {34, 1}, {35, 2}, {345, 5}, {899, 8}, {900, 9}, {1000, 9}};
    for (const auto& [v, row] : tps)
        EXPECT_EQ(NearestTpsRow(v), row) << v;

    // The rows are 20 to 110 kPa in steps of 10, and midpoints go up here too: 25 gives row 1 and
    // 105 gives row 9.
    const std::pair<uint16_t, int> iap[] = {{0, 0}, {24, 0}, {25, 1}, {64, 4}, {105, 9}, {500, 9}};
    for (const auto& [v, row] : iap)
        EXPECT_EQ(NearestIapRow(image, v), row) << v;
}

TEST_F(LiveMarksTest, AdvancePageWithAndWithoutThrottleRows)
{
    auto m = run(1);
    EXPECT_EQ(marked(m), (std::set<Mark>{{T::ParamEdit, 2, Lime},
                                         {T::RowCaption, 5, Lime},
                                         {T::ParamEdit, 15 + 4, Lime},
                                         {T::ParamEdit, cell(5, 2), Lime}}));
    // The order is column, throttle row, pressure row, position column A, position column B. This
    // page doesn't compute the last two, so they keep the 7 from previous.
    EXPECT_EQ(m.positions, (LivePositions{2, 5, 4, 7, 7}));

    image.setByte(40, 0); // advance by RPM only: the cell lies in row 9, the header keeps row 5
    m = run(1);
    EXPECT_EQ(marked(m), (std::set<Mark>{{T::ParamEdit, 2, Lime},
                                         {T::RowCaption, 5, Lime},
                                         {T::ParamEdit, 15 + 4, Lime},
                                         {T::ParamEdit, cell(9, 2), Lime}}));
    // The stored row is that of the marked cell, not that of the row header, which is still on 5.
    EXPECT_EQ(m.positions.LiveTpsRow, 9);

    // A stopped engine marks neither the column header nor the cell, with or without throttle rows.
    live.LiveRpm = 0;
    for (const uint8_t tpsRows : {uint8_t(0), uint8_t(1)}) {
        image.setByte(40, tpsRows);
        EXPECT_EQ(marked(run(1)), (std::set<Mark>{{T::RowCaption, 5, Lime}, {T::ParamEdit, 15 + 4, Lime}}));
    }
    live.LiveRpm = 3000;
    image.setByte(40, 0);

    // A throttle sensor error marks no throttle row, but the RPM-only row 9 still is the row in use.
    live.TpSensorError = 1;
    m = run(1);
    EXPECT_EQ(marked(m), (std::set<Mark>{
                             {T::ParamEdit, 2, Lime}, {T::ParamEdit, 15 + 4, Lime}, {T::ParamEdit, cell(9, 2), Lime}}));
    image.setByte(40, 1);
    m = run(1);
    EXPECT_EQ(marked(m), (std::set<Mark>{{T::ParamEdit, 2, Lime}, {T::ParamEdit, 15 + 4, Lime}}));
    // With throttle rows a sensor error leaves no row at all, so the position becomes kNoRow
    // instead of keeping the old 7.
    EXPECT_EQ(m.positions.LiveTpsRow, kNoRow);
}

TEST_F(LiveMarksTest, ThrottleInjectionPages)
{
    struct Case {
        uint8_t tps, iap;
        uint16_t rpm;
        bool cell;
        LiveColor color;
    };
    const Case cases[] = {
        {1, 0, 3000, true, Lime},  {1, 1, 3000, true, Yellow}, // blended with the pressure map
        {0, 1, 3000, false, Lime},                             // the throttle map is not in use
        {0, 0, 3000, false, Lime},                             // map marking off: headers only
        {1, 1, 0, false, Lime},                                // stopped engine: no column, no cell
    };
    for (const int pageNo : {2, 3, 4, 5, 6}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "page " << pageNo << " tps " << int(c.tps) << " iap " << int(c.iap) << " rpm " << c.rpm);
            live.TpsMapInUse = c.tps;
            live.IapMapInUse = c.iap;
            live.LiveRpm = c.rpm;
            // The row headers depend only on the sensors, so they are expected in every case. The
            // column header needs a running engine, and the cell also needs the throttle map in
            // use.
            std::set<Mark> expected{{T::RowCaption, 5, Lime}, {T::ParamEdit, 15 + 4, Lime}};
            if (c.rpm != 0)
                expected.insert({T::ParamEdit, 2, Lime});
            if (c.cell)
                expected.insert({T::ParamEdit, cell(5, 2), c.color});
            EXPECT_EQ(marked(run(pageNo)), expected);
        }
    }
}

TEST_F(LiveMarksTest, PressurePage)
{
    live.IapMapInUse = 1;
    live.TpsMapInUse = 0;
    EXPECT_EQ(marked(run(7)), (std::set<Mark>{{T::ParamEdit, 2, Lime},
                                              {T::RowCaption, 5, Lime},
                                              {T::ParamEdit, 15 + 4, Lime},
                                              {T::ParamEdit, cell(4, 2), Lime}}));
    // With both maps in use the pressure cell is Yellow, as the throttle cell is on pages 2 to 6.
    live.TpsMapInUse = 1;
    EXPECT_TRUE(marked(run(7)).contains({T::ParamEdit, cell(4, 2), Yellow}));
    live.IapMapInUse = 0;
    EXPECT_FALSE(marked(run(7)).contains({T::ParamEdit, cell(4, 2), Yellow}));

    live.IapMapInUse = 1;
    live.LiveRpm = 0; // stopped engine: the row headers only
    EXPECT_EQ(marked(run(7)), (std::set<Mark>{{T::RowCaption, 5, Lime}, {T::ParamEdit, 15 + 4, Lime}}));
}

TEST_F(LiveMarksTest, SensorErrorsNeverIndexPastTheGrid)
{
    live.TpSensorError = 1;
    live.IapSensorError = 1;
    live.IapMapInUse = 1;
    for (const int pageNo : {2, 3, 4, 5, 6, 7, 11, 12}) {
        SCOPED_TRACE(pageNo);
        const LiveMarks m = run(pageNo);
        // Both maps are in use and the engine runs, yet only the RPM column header is left:
        // without a row there is neither a row header nor a cell.
        EXPECT_EQ(marked(m), (std::set<Mark>{{T::ParamEdit, 2, Lime}}));
        EXPECT_EQ(m.positions.LiveTpsRow, kNoRow);
        EXPECT_EQ(m.positions.LiveIapRow, kNoRow);
        for (const MarkColor& c : m.colors) {
            if (c.target == T::ParamEdit) {
                // 174 is cell(9, 14). An index worked out from kNoRow as if it were a real row
                // could land on parameters that belong to other pages.
                EXPECT_LE(c.index, 174); // grid and axes of the map editor only
            }
        }
    }
}

TEST_F(LiveMarksTest, ServoPages)
{
    // Each servo page reads its own mode byte: 65 for the intake map, 64 for the exhaust map.
    const std::pair<int, int> pages[] = {{11, 65}, {12, 64}};
    for (const auto& [pageNo, pageModeByte] : pages) {
        SCOPED_TRACE(pageNo);
        const int modeByte = pageModeByte; // a copy the lambda below can capture (clang 14)
        const int otherByte = modeByte == 65 ? 64 : 65;
        // Gives the two servo pages different modes each time. For mode 0 the other byte holds 1,
        // so reading the wrong byte would mark row 9 instead of cell(5, 2).
        const auto setMode = [&](uint8_t mode) {
            image.setByte(modeByte, mode);
            image.setByte(otherByte, mode == 1 ? 2 : 1); // the other page's mode must not leak in
        };
        setMode(0);
        EXPECT_TRUE(marked(run(pageNo)).contains({T::ParamEdit, cell(5, 2), Lime}));

        setMode(1); // one RPM row
        auto m = run(pageNo);
        EXPECT_TRUE(marked(m).contains({T::ParamEdit, cell(9, 2), Lime}));
        EXPECT_TRUE(marked(m).contains({T::RowCaption, 5, Lime}));
        EXPECT_EQ(m.positions.LiveTpsRow, 9);

        setMode(2); // one throttle column: the cell lies in column 0, the header stays
        m = run(pageNo);
        EXPECT_EQ(marked(m), (std::set<Mark>{{T::ParamEdit, 2, Lime},
                                             {T::RowCaption, 5, Lime},
                                             {T::ParamEdit, 15 + 4, Lime},
                                             {T::ParamEdit, cell(5, 0), Lime}}));
        // The stored column follows the cell, so it is 0 here although the marked header is column
        // 2.
        EXPECT_EQ(m.positions.LiveColumn, 0);

        setMode(7); // counts as 2
        EXPECT_TRUE(marked(run(pageNo)).contains({T::ParamEdit, cell(5, 0), Lime}));

        // A stopped engine still marks column 0 and the cell on the servo maps.
        setMode(0);
        // At 0 rpm the nearest column is 0, and the servo pages use it; pages 1 to 7 drop the
        // column when the engine is stopped.
        live.LiveRpm = 0;
        m = run(pageNo);
        EXPECT_TRUE(marked(m).contains({T::ParamEdit, 0, Lime}));
        EXPECT_TRUE(marked(m).contains({T::ParamEdit, cell(5, 0), Lime}));
        // The next page in the loop uses the same fixture object, so the running engine has to be
        // put back.
        live.LiveRpm = 3000;

        // With a throttle sensor error only the RPM-row mode has a row to mark.
        live.TpSensorError = 1;
        setMode(1);
        EXPECT_TRUE(marked(run(pageNo)).contains({T::ParamEdit, cell(9, 2), Lime}));
        setMode(2);
        EXPECT_FALSE(marked(run(pageNo)).contains({T::ParamEdit, cell(5, 0), Lime}));
        live.TpSensorError = 0;
    }
}

TEST_F(LiveMarksTest, MillisecondLabelsFollowTheirCells)
{
    live.IapMapInUse = 1;
    page.MsDisplay = true;
    const LiveMarks m = run(2);
    // Label indices start at the grid itself, without the 25 header fields: row 5, column 2 is
    // label 77 but ParamEdit 102. The last label is 149.
    EXPECT_EQ(m.colorOf(T::GridValueLabel, 15 * 5 + 2), Yellow);
    EXPECT_EQ(m.colorOf(T::GridValueLabel, 0), LiveColor::clBtnFace);
    EXPECT_EQ(m.colorOf(T::GridValueLabel, 149), LiveColor::clBtnFace);

    page.MsDisplay = false;
    // With the display off the labels are absent from m.colors, so colorOf returns an empty
    // optional and not a normal colour.
    EXPECT_FALSE(run(2).colorOf(T::GridValueLabel, 15 * 5 + 2).has_value());
}

TEST_F(LiveMarksTest, PositionPage)
{
    live.LiveRpm = 3000; // A: column 2 (1000 steps); B: 2000 + 500 i -> column 2 (3000 rpm)
    // The page has four rows of 15 fields, starting at 181, 196, 211 and 226. At 3000 rpm both
    // axes give column 2; the 4300 rpm case below separates them.
    auto m = run(8);
    EXPECT_EQ(marked(m), (std::set<Mark>{{T::ParamEdit, 181 + 2, Lime},
                                         {T::ParamEdit, 196 + 2, Lime},
                                         {T::ParamEdit, 211 + 2, Lime},
                                         {T::ParamEdit, 226 + 2, Lime}}));
    EXPECT_EQ(m.positions, (LivePositions{7, 7, 7, 2, 2}));

    live.LiveRpm = 4300; // A: column 3 (4000); B: 4250 is the midpoint of 4000/4500 -> column 5
    m = run(8);
    EXPECT_EQ(m.positions.LivePositionColumnA, 3);
    EXPECT_EQ(m.positions.LivePositionColumnB, 5);

    // Zero is below the first breakpoint of both axes, so column 0 is marked in all four rows.
    live.LiveRpm = 0; // no RPM test here
    EXPECT_EQ(marked(run(8)), (std::set<Mark>{{T::ParamEdit, 181, Lime},
                                              {T::ParamEdit, 196, Lime},
                                              {T::ParamEdit, 211, Lime},
                                              {T::ParamEdit, 226, Lime}}));
}

TEST_F(LiveMarksTest, CorrectionTemperatureRows)
{
    struct Case {
        uint16_t coolant;
        int row;
    };
    // Each pair of neighbouring readings sits on a row limit, such as 104 and 105. A reading of 0
    // gives row 3 and not the lowest row, and -1 means no row, since i never equals it.
    const Case cases[] = {{0, 3}, {104, 0}, {105, 1}, {180, 3}, {224, 4}, {225, -1}, {255, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coolant);
        live.LiveCoolantTemp = c.coolant;
        live.LiveAirTemp = 0; // air error or no reading: row 2
        const auto s = marked(run(9));
        // Fields 241 to 245 and 251 to 255 follow the coolant row, while 246 to 250 follow the air
        // row.
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(s.contains({T::ParamEdit, 241 + i, Lime}), i == c.row);
            EXPECT_EQ(s.contains({T::ParamEdit, 251 + i, Lime}), i == c.row);
            EXPECT_EQ(s.contains({T::ParamEdit, 246 + i, Lime}), i == 2);
        }
    }
}

TEST_F(LiveMarksTest, AfterStartTimeRow)
{
    const uint8_t times[] = {5, 10, 20, 30};
    for (int i = 0; i < 4; ++i)
        image.setByte(67 + i, times[i]);
    live.LiveCoolantTemp = 180;
    live.LiveAirTemp = 125;
    // LiveStartTime is in tenths of the stored unit, so the rows stand at 0, 50, 100, 200 and 300.
    // The limits are the midpoints: 75, 150 and 250 go to the upper row, but 25 still belongs to
    // row 0.
    const std::pair<uint16_t, int> cases[] = {{0, 0},   {25, 0},  {26, 1},  {74, 1},  {75, 2},
                                              {149, 2}, {150, 3}, {249, 3}, {250, 4}, {9999, 4}};
    for (const auto& [t, row] : cases) {
        SCOPED_TRACE(t);
        live.LiveStartTime = t;
        std::set<Mark> s;
        // Page 9 also marks the temperature rows, which are ParamEdit fields, so these are
        // filtered out to leave the time row.
        for (const Mark& mk : marked(run(9)))
            if (std::get<0>(mk) != T::ParamEdit)
                s.insert(mk);
        std::set<Mark> expected;
        // The end rows pair a label with an edit: row 0 has a label for its time and row 4 a label
        // for its correction. The rows between have edits for both.
        if (row == 0)
            expected = {{T::LabelSyticCas0, 0, Lime}, {T::EditSyticKorekce, 0, Lime}};
        else if (row == 4)
            expected = {{T::EditSyticCas, 4, Lime}, {T::LabelSyticKorekce4, 4, Lime}};
        else
            expected = {{T::EditSyticCas, row, Lime}, {T::EditSyticKorekce, row, Lime}};
        EXPECT_EQ(s, expected);
    }
}

TEST_F(LiveMarksTest, IdlePage)
{
    image.setByte(2601, 15); // regulation up to 1500 rpm
    image.setByte(2602, 30); // below 3.0 % throttle
    struct Case {
        uint16_t coolant;
        int row;
    };
    // Coolant 0 gives row 7, neither the first row nor none, and above 216 no row is marked. The
    // temperature rows are marked even though the engine is stopped.
    const Case cases[] = {{0, 7}, {96, 0}, {97, 1}, {180, 6}, {216, 8}, {217, -1}};
    live.LiveRpm = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coolant);
        live.LiveCoolantTemp = c.coolant;
        const auto s = marked(run(13));
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(s.contains({T::IdleServoTempLabel, i, Lime}), i == c.row);
            EXPECT_EQ(s.contains({T::IdleAdvTempLabel, i, Lime}), i == c.row);
            EXPECT_EQ(s.contains({T::ParamEdit, 323 + i, Lime}), i == c.row);
            EXPECT_EQ(s.contains({T::ParamEdit, 332 + i, Lime}), i == c.row);
        }
        EXPECT_FALSE(s.contains({T::EditIdleRpmMez, 0, Lime})); // stopped engine
    }

    // The RPM limit is inclusive and the throttle limit is not: 15 stands for 1500 rpm, which is
    // still marked, while a throttle of 30 is not. Any RPM above 0 counts as running, even 1.
    const std::tuple<uint16_t, uint16_t, bool, bool> limits[] = {
        {1500, 29, true, true}, {1501, 30, false, false}, {1, 0, true, true}};
    for (const auto& [rpm, tp, rpmMarked, tpsMarked] : limits) {
        live.LiveRpm = rpm;
        live.LiveTp = tp;
        const auto s = marked(run(13));
        EXPECT_EQ(s.contains({T::EditIdleRpmMez, 0, Lime}), rpmMarked) << rpm;
        EXPECT_EQ(s.contains({T::LabelIdleRpmMez, 0, Lime}), rpmMarked) << rpm;
        EXPECT_EQ(s.contains({T::EditIdleTpsMez, 0, Lime}), tpsMarked) << tp;
        EXPECT_EQ(s.contains({T::LabelIdleTpsMez, 0, Lime}), tpsMarked) << tp;
    }
}

TEST_F(LiveMarksTest, RacePageGearRows)
{
    live.LiveGear = 3;
    // Gears 1 to 6 fill four blocks of six fields, the first at 298 + gear, so gear 3 gives 301,
    // 307, 313 and 319.
    EXPECT_EQ(marked(run(15)), (std::set<Mark>{{T::ParamEdit, 301, Lime},
                                               {T::ParamEdit, 307, Lime},
                                               {T::ParamEdit, 313, Lime},
                                               {T::ParamEdit, 319, Lime},
                                               {T::LabelRaceGear, 3, Lime}}));
    // A gear outside 1 to 6 must mark nothing: 298 + 7 would be 305, the field of gear 1 in the
    // next block.
    for (const uint8_t gear : {uint8_t(0), uint8_t(7), uint8_t(255)}) {
        live.LiveGear = gear;
        EXPECT_TRUE(marked(run(15)).empty()) << int(gear);
    }
}

TEST_F(LiveMarksTest, GearPageBySystem)
{
    struct Case {
        uint8_t system;
        uint8_t gear;
        std::set<Mark> extra;
        int boldButton;
    };
    // System 0 marks 274 + gear and accepts gear 0. System 1 marks 280 + gear from gear 1 up, as
    // 280 itself is gear 6 of system 0. System 2 marks labels only, and system 3 adds nothing of
    // its own.
    const Case cases[] = {
        {0, 0, {{T::ParamEdit, 274, Lime}, {T::LabelGear, 0, Lime}}, 0},
        {0, 4, {{T::ParamEdit, 278, Lime}, {T::LabelGear, 4, Lime}}, 4},
        {1, 2, {{T::ParamEdit, 282, Lime}, {T::LabelPomerRpmSpeed, 2, Lime}}, 2},
        {1, 0, {}, -1},
        {2, 5, {{T::LabelMonPomerRpmSpeedAuto, 5, Lime}, {T::LabelMonGearAuto, 5, Lime}}, -1},
        {3, 6, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "system " << int(c.system) << " gear " << int(c.gear));
        image.setByte(136, c.system);
        live.LiveGear = c.gear;
        const LiveMarks m = run(16);
        std::set<Mark> expected = c.extra;
        if (c.gear >= 1 && c.gear <= 6) { // the gear corrections, whatever the system
            expected.insert({T::ParamEdit, 286 + c.gear, Lime});
            expected.insert({T::ParamEdit, 292 + c.gear, Lime});
            expected.insert({T::LabelGearKor, c.gear, Lime});
        }
        EXPECT_EQ(marked(m), expected);
        // The entries are optional, and an empty one equals neither true nor false, so each of the
        // seven buttons must be given a state here. A boldButton of -1 expects all of them to be
        // not bold.
        for (int b = 0; b <= 6; ++b)
            EXPECT_EQ(m.gearButtonBold[static_cast<size_t>(b)], b == c.boldButton) << b;
        EXPECT_TRUE(m.gearButton0Lime);
    }
}

TEST_F(LiveMarksTest, PagesWithoutMarksKeepThePositions)
{
    // Calls UpdateLiveMarks directly because 19 and -1 lie outside the axis table in run(). Such
    // page numbers give an empty result and hand back the previous positions.
    for (const int pageNo : {0, 10, 14, 17, 18, 19, -1}) {
        page.CurrentPage = pageNo;
        const LiveMarks m = UpdateLiveMarks(image, page, live, previous);
        EXPECT_TRUE(m.colors.empty()) << pageNo;
        EXPECT_FALSE(m.gearButtonBold[0].has_value());
        EXPECT_EQ(m.positions, previous);
    }
}
