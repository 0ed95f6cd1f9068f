#include <gtest/gtest.h>

#include "image/defaults.h"
#include "image/engine_consts.h"
#include "image/inj_defaults.h"
#include "image/map_pages.h"
#include "image/percent_maps.h"
#include "pages_test_view.h"

using namespace korvane;
using korvane::pagetest::FakeView;

namespace {

ImageModel bikeModel(uint8_t code = 11)
{
    ImageModel m;
    m.image.setByte(field::bBikeCode, code);
    SetDefaultParameters(m);
    SetModelEngineType(m);
    RebuildBaseInjMaps(m);
    return m;
}

void typeCell(FakeView& v, int i, int value) { v.type(paramUpDown(kGridPair + i), std::to_string(value)); }

} // namespace

TEST(PagesMaps, PercentFormulas)
{
    struct Case {
        uint16_t word, base, percent, back;
    };
    const Case cases[] = {
        {345, 200, 173, 346},                                // 172.5 % rounds up
        {65535, 100, 65535, 65535},                          // the largest word over the smallest base
        {100, 100, 100, 100},       {1049, 10000, 10, 1000}, // 10.49 % rounds down
        {1050, 10000, 11, 1100},                             // 10.5 % rounds up
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PercentFromWord(c.word, c.base, 0), c.percent) << c.word << "/" << c.base;
        EXPECT_EQ(WordFromPercent(c.percent, c.base), c.back) << c.word << "/" << c.base;
    }
    EXPECT_EQ(WordFromPercent(32000, 65535), 65535); // far above a word: the ceiling
}

TEST(PagesMaps, OffsetsAndGridLimitsPerPage)
{
    struct Case {
        int page, axis, map, max, step;
    };
    const Case cases[] = {
        {1, 365, 500, 60, 1},     {2, 380, 325, 32000, 1},   {3, 395, 475, 32000, 1},
        {4, 410, 625, 32000, 1},  {5, 425, 775, 32000, 1},   {6, 440, 1850, 100, 1},
        {7, 455, 1000, 32000, 1}, {11, 485, 2450, 5000, 20}, {12, 470, 2300, 5000, 20},
    };
    ParamImage img; // servo maps raw (bytes 62, 63 clear)
    for (const Case& c : cases) {
        PageState s;
        SetMapOffsets(c.page, s);
        EXPECT_EQ(s.axisOffset, c.axis) << c.page;
        EXPECT_EQ(s.mapOffset, c.map) << c.page;
        EXPECT_EQ(MapGridLimits(c.page, img).max, c.max) << c.page;
        EXPECT_EQ(MapGridLimits(c.page, img).step, c.step) << c.page;
    }
    img.setByte(field::bIntakeServoPercent, 1);
    EXPECT_EQ(MapGridLimits(11, img).max, 100);
    EXPECT_EQ(MapGridLimits(11, img).step, 1);
    PageState s;
    SetMapOffsets(1, s);
    SetMapOffsets(9, s); // not a map page: the offsets stay
    EXPECT_EQ(s.axisOffset, 365);
}

// Coupled mode: raising an Inj-1A cell raises the same cell of the other three channels by the
// same points, each stopping at 1000 %; moving an Inj-1A axis point moves theirs, stopping at 255.
TEST(PagesMaps, CoupledShiftsOfCellsAndAxes)
{
    ImageModel m = bikeModel();
    m.image.setByte(field::bInjectionMode, 1);
    m.coupledMode = 1;
    for (int map = 0; map < 4; ++map)
        for (int i = 0; i < field::kMapCells; ++i)
            m.image.setWord(kInjMapWord[static_cast<size_t>(map)] + i,
                            m.baseInjMaps[static_cast<size_t>(map)][static_cast<size_t>(i)]);
    // Channel 3 cell 0 at 995 %.
    m.image.setWord(field::wInj3AMap, WordFromPercent(995, m.baseInjMaps[2][0]));

    PageState s;
    FakeView view = FakeView::FromLayout();
    ShowMapPage(2, m, s, view);
    EXPECT_EQ(view.mapEditorPage, 2);
    EXPECT_EQ(view.at(paramUpDown(kGridPair)).position, 100);
    typeCell(view, 0, 110);
    StoreMapPage(2, m, s, view);
    EXPECT_EQ(PercentFromWord(m.image.word(field::wInj1AMap), m.baseInjMaps[0][0], 0), 110);
    EXPECT_EQ(PercentFromWord(m.image.word(field::wInj2AMap), m.baseInjMaps[1][0], 0), 110);
    EXPECT_EQ(PercentFromWord(m.image.word(field::wInj4AMap), m.baseInjMaps[3][0], 0), 110);
    EXPECT_EQ(PercentFromWord(m.image.word(field::wInj3AMap), m.baseInjMaps[2][0], 0), 1000);
    // Untouched cells keep their percent.
    EXPECT_EQ(PercentFromWord(m.image.word(field::wInj2AMap + 1), m.baseInjMaps[1][1], 0), 100);

    // Axis point 3 from 40 to 45 on all channels; channel 4 stands at 253.
    const int c = 3;
    for (int axis : {380, 395, 410})
        m.image.setByte(axis + c, 40);
    m.image.setByte(425 + c, 253);
    ShowMapPage(2, m, s, view);
    view.type(paramUpDown(kAxisPair + c), "4500");
    StoreMapPage(2, m, s, view);
    EXPECT_EQ(m.image.byte(380 + c), 45);
    EXPECT_EQ(m.image.byte(395 + c), 45);
    EXPECT_EQ(m.image.byte(410 + c), 45);
    EXPECT_EQ(m.image.byte(425 + c), 255);
}

// The cells a store of page 2 writes in Coupled mode: the edited Inj-1A cell and its linked cells
// of Inj-2A to Inj-4A, and, after an axis point moved, the cells whose base moved, with the
// percent they had. Every other cell keeps its word, also one that is no whole percent.
TEST(PagesMaps, CoupledStoreWritesOnlyEditedLinkedAndMovedCells)
{
    ImageModel m = bikeModel();
    m.image.setByte(field::bInjectionMode, 1);
    m.coupledMode = 1;
    // Words a whole percent cannot give: base + 1 over bases far above 100.
    for (int map = 0; map < 4; ++map)
        for (int i = 0; i < field::kMapCells; ++i)
            m.image.setWord(
                kInjMapWord[static_cast<size_t>(map)] + i,
                static_cast<uint16_t>(m.baseInjMaps[static_cast<size_t>(map)][static_cast<size_t>(i)] * 3 / 2 + 1));
    PageState s;
    FakeView view = FakeView::FromLayout();
    ShowMapPage(2, m, s, view);
    const ParamImage shown = m.image;
    StoreMapPage(2, m, s, view);
    EXPECT_EQ(m.image, shown);

    // Cell 40 of Inj-1A up by 10 points: cell 40 of every channel is written, nothing else.
    const int cell = 40;
    InjMapSet percentBefore;
    for (int map = 0; map < 4; ++map)
        ComputeMapPercent(m.image, kInjMapWord[static_cast<size_t>(map)], m.baseInjMaps[static_cast<size_t>(map)],
                          percentBefore[static_cast<size_t>(map)]);
    typeCell(view, cell, view.at(paramUpDown(kGridPair + cell)).position + 10);
    StoreMapPage(2, m, s, view);
    for (int map = 0; map < 4; ++map) {
        const auto k = static_cast<size_t>(map);
        const int first = kInjMapWord[k];
        EXPECT_EQ(m.image.word(first + cell), WordFromPercent(percentBefore[k][cell] + 10, m.baseInjMaps[k][cell]))
            << map;
        for (int i = 0; i < field::kMapCells; ++i)
            if (i != cell)
                ASSERT_EQ(m.image.word(first + i), shown.word(first + i)) << "map " << map << " cell " << i;
    }

    // Axis point 6 of Inj-1A up by 2: every channel's axis follows, and exactly the cells whose
    // base moved are written, keeping their percent.
    ShowMapPage(2, m, s, view);
    const ParamImage before = m.image;
    const InjMapSet baseBefore = m.baseInjMaps;
    for (int map = 0; map < 4; ++map)
        ComputeMapPercent(m.image, kInjMapWord[static_cast<size_t>(map)], m.baseInjMaps[static_cast<size_t>(map)],
                          percentBefore[static_cast<size_t>(map)]);
    view.type(paramUpDown(kAxisPair + 6), std::to_string((m.image.byte(field::bRpmAxisInj1A + 6) + 2) * 100));
    StoreMapPage(2, m, s, view);
    int moved = 0;
    for (int map = 0; map < 4; ++map) {
        const auto k = static_cast<size_t>(map);
        EXPECT_EQ(m.image.byte(kInjAxisByte[k] + 6), before.byte(kInjAxisByte[k] + 6) + 2) << map;
        for (int i = 0; i < field::kMapCells; ++i) {
            const auto j = static_cast<size_t>(i);
            const int word = kInjMapWord[k] + i;
            if (m.baseInjMaps[k][j] == baseBefore[k][j]) {
                ASSERT_EQ(m.image.word(word), before.word(word)) << "map " << map << " cell " << i;
            } else {
                ++moved;
                ASSERT_EQ(m.image.word(word), WordFromPercent(percentBefore[k][j], m.baseInjMaps[k][j]))
                    << "map " << map << " cell " << i;
            }
        }
    }
    EXPECT_GT(moved, 0);
}

// A percent page whose RPM axis point the user moves: each cell whose base moved keeps the percent
// it showed, over its new base; every other cell keeps its word, also one that is no whole percent.
TEST(PagesMaps, AnAxisEditRewritesExactlyTheCellsWhoseBaseMoved)
{
    struct Page {
        int page, axis, words, map;
    };
    for (const Page& p : {Page{2, 380, 325, 0}, Page{3, 395, 475, 1}, Page{4, 410, 625, 2}, Page{5, 425, 775, 3},
                          Page{7, 455, 1000, 4}}) {
        SCOPED_TRACE("page " + std::to_string(p.page));
        ImageModel m = bikeModel();
        const auto mk = static_cast<size_t>(p.map);
        for (int i = 0; i < field::kMapCells; ++i)
            m.image.setWord(p.words + i, static_cast<uint16_t>(m.baseInjMaps[mk][static_cast<size_t>(i)] * 3 / 2 + 1));
        PageState s;
        FakeView view = FakeView::FromLayout();
        ShowMapPage(p.page, m, s, view);
        const ParamImage before = m.image;
        const InjMap baseBefore = m.baseInjMaps[mk];
        view.type(paramUpDown(kAxisPair + 6), std::to_string((before.byte(p.axis + 6) + 2) * 100));
        StoreMapPage(p.page, m, s, view);
        EXPECT_EQ(m.image.byte(p.axis + 6), before.byte(p.axis + 6) + 2);
        int moved = 0;
        for (int i = 0; i < field::kMapCells; ++i) {
            const auto k = static_cast<size_t>(i);
            const long word = before.word(p.words + i), was = baseBefore[k], now = m.baseInjMaps[mk][k];
            if (now == was) {
                ASSERT_EQ(m.image.word(p.words + i), word) << "cell " << i;
                continue;
            }
            ++moved;
            const long percent = (word * 1000 / was + 5) / 10;
            ASSERT_EQ(m.image.word(p.words + i), std::min(65535L, (percent * now + 50) / 100)) << "cell " << i;
        }
        EXPECT_GT(moved, 0);
    }
}

// Same-map mode: after a store of page 2 the four injection maps and their axes are identical.
TEST(PagesMaps, SameModeCopiesInj1AToTheChannels)
{
    ImageModel m = bikeModel();
    m.image.setByte(field::bInjectionMode, 2);
    m.sameMode = 1;
    PageState s;
    FakeView view = FakeView::FromLayout();
    ShowMapPage(2, m, s, view);
    typeCell(view, 17, 140);
    view.type(paramUpDown(kAxisPair + 5), "6100");
    StoreMapPage(2, m, s, view);
    for (int map = 1; map < 4; ++map) {
        for (int i = 0; i < field::kMapCells; ++i)
            ASSERT_EQ(m.image.word(kInjMapWord[static_cast<size_t>(map)] + i), m.image.word(field::wInj1AMap + i));
        for (int c = 0; c < field::kAxisPoints; ++c)
            ASSERT_EQ(m.image.byte(kInjAxisByte[static_cast<size_t>(map)] + c), m.image.byte(field::bRpmAxisInj1A + c));
    }
    EXPECT_EQ(m.image.byte(field::bRpmAxisInj4A + 5), 61);
}

// The store brings the base maps onto the new axes before the percentages are applied, so a map
// keeps its percent of the base when its axis moves.
TEST(PagesMaps, StoreResamplesTheBaseOntoTheNewAxis)
{
    ImageModel m = bikeModel();
    PageState s;
    FakeView view = FakeView::FromLayout();
    ShowMapPage(3, m, s, view);
    const int before = view.at(paramUpDown(kGridPair + 7)).position;
    view.type(paramUpDown(kAxisPair + 7), std::to_string((m.image.byte(field::bRpmAxisInj2A + 7) + 2) * 100));
    StoreMapPage(3, m, s, view);
    ImageModel fresh = m;
    RebuildBaseInjMaps(fresh);
    EXPECT_EQ(m.baseInjMaps, fresh.baseInjMaps);
    EXPECT_EQ(PercentFromWord(m.image.word(field::wInj2AMap + 7), m.baseInjMaps[1][7], 0), before);
}

// A raw servo map (percent flag clear) steps by 20 and stores the field / 20; the divisor comes
// from the flag as the image held it before this store ticks the box.
TEST(PagesMaps, RawServoGridAndTheDivisorBeforeTheBoxes)
{
    ImageModel m = bikeModel();
    m.image.setByte(field::bIntakeServoPercent, 0);
    PageState s;
    FakeView view = FakeView::FromLayout();
    ShowMapPage(11, m, s, view);
    EXPECT_EQ(view.at(paramUpDown(kGridPair)).increment, 20);
    // The first row stops at 249 x 20: the unit takes a first-row target above 249 for 1.
    EXPECT_EQ(view.at(paramUpDown(kGridPair)).max, 4980);
    EXPECT_EQ(view.at(paramUpDown(kGridPair + 14)).max, 4980);
    EXPECT_EQ(view.at(paramUpDown(kGridPair + 15)).max, 5000);
    typeCell(view, 15, 5000);
    typeCell(view, 1, 4980);
    view.at("CheckBoxProcenta").checked = true;
    StoreMapPage(11, m, s, view);
    EXPECT_EQ(m.image.byte(field::bIntakeServoMap + 15), 250);
    EXPECT_EQ(m.image.byte(field::bIntakeServoMap + 1), 249);
    EXPECT_EQ(m.image.byte(field::bIntakeServoPercent), 1);

    // The next store divides by 1 (the flag as the image now holds it), whatever the last show
    // left in the page state.
    s.gridStep = 20;
    typeCell(view, 0, 100);
    StoreMapPage(11, m, s, view);
    EXPECT_EQ(m.image.byte(field::bIntakeServoMap), 100);
}

TEST(PagesMaps, BikeWithoutStepMotorClearsItOnTheIntakeServoPage)
{
    ImageModel m = bikeModel(47);
    m.image.setByte(field::bStepMotor, 1);
    PageState s;
    FakeView view = FakeView::FromLayout();
    view.at("CheckBoxStepMotor").checked = true;
    ShowMapPage(11, m, s, view);
    EXPECT_EQ(m.image.byte(field::bStepMotor), 0);
    EXPECT_FALSE(view.at("CheckBoxStepMotor").checked);
}

// The extras take their page's ranges before their values: after the advance page (extras at
// -15..15) the Inj-1A page shows and stores RPM min/max 2000/3000 unchanged.
TEST(PagesMaps, ExtrasAreRangedBeforeTheyAreShown)
{
    ImageModel m = bikeModel();
    m.image.setByte(50, 20);
    m.image.setByte(51, 30);
    m.image.setByte(48, 7);
    PageState s;
    FakeView view = FakeView::FromLayout();
    ShowMapPage(1, m, s, view);
    view.Apply(ExtraRangesPlan(1)); // as the advance page's layout leaves them
    ShowMapPage(2, m, s, view);
    EXPECT_EQ(view.at(paramUpDown(kExtraPair + 2)).position, 2000);
    StoreMapPage(2, m, s, view);
    EXPECT_EQ(m.image.byte(50), 20);
    EXPECT_EQ(m.image.byte(51), 30);
    EXPECT_EQ(m.image.byte(48), 7);
}

// The row axis is stored on every map page, also while hidden; the "TPS" box only on page 1; the
// "All" box per page.
TEST(PagesMaps, RowAxisTpsBoxAndAllFlag)
{
    ImageModel m = bikeModel();
    m.image.setByte(field::bAdvanceTpsRows, 1);
    PageState s;
    FakeView view = FakeView::FromLayout();
    ShowMapPage(6, m, s, view);
    view.type(paramUpDown(kRowPair), "77");
    view.at("CheckBoxTps_Uni").checked = false;
    view.at("CheckBoxAll_Uni").checked = true;
    StoreMapPage(6, m, s, view);
    EXPECT_EQ(m.image.word(field::wIapAxis), 77);
    EXPECT_EQ(m.image.byte(field::bAdvanceTpsRows), 1);
    EXPECT_EQ(s.wholeMapFlags[6], 1);
    EXPECT_EQ(s.wholeMapFlags[1], 0);

    ShowMapPage(1, m, s, view);
    EXPECT_FALSE(view.at("CheckBoxAll_Uni").checked);
    view.at("CheckBoxTps_Uni").checked = false;
    StoreMapPage(1, m, s, view);
    EXPECT_EQ(m.image.byte(field::bAdvanceTpsRows), 0);
}

// The percent grid is always written, even where the position already holds the value.
TEST(PagesMaps, PercentGridIsAlwaysWritten)
{
    ImageModel m = bikeModel();
    m.image.setWord(field::wInj1AMap, 65535);
    PageState s;
    FakeView view = FakeView::FromLayout();
    ShowMapPage(2, m, s, view);
    const int cellSets = view.at(paramUpDown(kGridPair + 3)).setCount;
    const int axisSets = view.at(paramUpDown(kAxisPair + 3)).setCount;
    ShowMapPage(2, m, s, view);
    EXPECT_EQ(view.at(paramUpDown(kGridPair + 3)).setCount, cellSets + 1);
    EXPECT_EQ(view.at(paramUpDown(kAxisPair + 3)).setCount, axisSets);
    const int base = m.baseInjMaps[0][0];
    EXPECT_EQ(view.at(paramUpDown(kGridPair)).position, (65535L * 1000 / base + 5) / 10);
}

// A word that is no whole percent of its base shows rounded and stays as it is through a store
// without an edit; a cell the user changes takes its percent of the base, its neighbours keep
// their words.
TEST(PagesMaps, UneditedCellsKeepWordsThatAreNoWholePercent)
{
    ImageModel m = bikeModel();
    const uint16_t base = m.baseInjMaps[4][5];
    const uint16_t word = static_cast<uint16_t>(base + base / 200 + 1); // just over 100.5 %
    m.image.setWord(field::wInjIapMap + 5, word);
    m.image.setWord(field::wInjIapMap + 6, word);
    PageState s;
    FakeView view = FakeView::FromLayout();
    ShowMapPage(7, m, s, view);
    EXPECT_EQ(view.at(paramUpDown(kGridPair + 5)).position, 101);
    const ParamImage before = m.image;
    StoreMapPage(7, m, s, view);
    EXPECT_EQ(m.image, before);
    // Typing the value shown is no change; another value is.
    typeCell(view, 6, view.at(paramUpDown(kGridPair + 6)).position);
    typeCell(view, 5, 102);
    StoreMapPage(7, m, s, view);
    EXPECT_EQ(m.image.word(field::wInjIapMap + 5), (102 * base + 50) / 100);
    EXPECT_EQ(m.image.word(field::wInjIapMap + 6), word);
}

// Each page's extras and servo boxes: the image value as the field shows it, and a changed field
// back into its byte.
TEST(PagesMaps, ExtrasShowAndStoreByTheirScales)
{
    struct Case {
        int page;
        int extra; // MapExtras index
        int byte;
        uint8_t value;
        int shown;
        int typed;
        uint8_t stored;
    };
    const Case cases[] = {
        {1, 0, 41, 95, -5, 12, 112},      {1, 3, 44, 110, 10, -15, 85},     {1, 4, 45, 12, 12, 20, 20},
        {1, 5, 46, 30, 30, 44, 44},       {2, 0, 48, 7, 7, 101, 101},       {2, 1, 49, 90, 90, 0, 0},
        {2, 2, 50, 20, 2000, 2550, 25},   {2, 3, 51, 30, 3000, 25000, 250}, {7, 0, 52, 200, 200, 255, 255},
        {7, 3, 55, 17, 17, 3, 3},         {11, 0, 61, 20, 100, 1000, 200},  {11, 2, 77, 50, 50, 1, 1},
        {11, 3, 78, 4, 1000, 25000, 100}, {12, 0, 60, 30, 150, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + " byte " + std::to_string(c.byte));
        ImageModel m = bikeModel();
        m.image.setByte(c.byte, c.value);
        PageState s;
        FakeView view = FakeView::FromLayout();
        ShowMapPage(c.page, m, s, view);
        EXPECT_EQ(view.at(paramUpDown(kExtraPair + c.extra)).position, c.shown);
        view.type(paramUpDown(kExtraPair + c.extra), std::to_string(c.typed));
        StoreMapPage(c.page, m, s, view);
        EXPECT_EQ(m.image.byte(c.byte), c.stored);
    }

    struct Box {
        int page;
        const char* control;
        int byte;
    };
    const Box boxes[] = {
        {11, "CheckBoxServoEnable", 59}, {11, "CheckBoxProcenta", 63}, {11, "CheckBoxStepMotor", 66},
        {12, "CheckBoxServoEnable", 58}, {12, "CheckBoxProcenta", 62},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(std::string(b.control) + " page " + std::to_string(b.page));
        ImageModel m = bikeModel();
        m.image.setByte(b.byte, 1);
        PageState s;
        FakeView view = FakeView::FromLayout();
        ShowMapPage(b.page, m, s, view);
        EXPECT_TRUE(view.at(b.control).checked);
        view.at(b.control).checked = false;
        StoreMapPage(b.page, m, s, view);
        EXPECT_EQ(m.image.byte(b.byte), 0);
    }
    // The servo map mode of each servo page, its group disabled and enabled again by the show.
    for (const auto& [page, byte] : {std::pair{11, 65}, std::pair{12, 64}}) {
        ImageModel m = bikeModel();
        m.image.setByte(byte, 1);
        PageState s;
        FakeView view = FakeView::FromLayout();
        ShowMapPage(page, m, s, view);
        EXPECT_EQ(view.at("RadioGroupServoMode").itemIndex, 1) << page;
        EXPECT_TRUE(view.at("RadioGroupServoMode").reenabled) << page;
        view.at("RadioGroupServoMode").itemIndex = 2;
        StoreMapPage(page, m, s, view);
        EXPECT_EQ(m.image.byte(byte), 2) << page;
    }
}

// The show puts the base maps of the image's bike onto the axes the image holds now, so a map
// whose axis or bike changed since the last show is shown in percent of the right base.
TEST(PagesMaps, ShowUsesTheBaseOfTheCurrentAxesAndBike)
{
    ImageModel m = bikeModel(11);
    m.image.setByte(field::bBikeCode, 17);
    for (int c = 0; c < field::kAxisPoints; ++c)
        m.image.setByte(field::bRpmAxisInj2A + c, static_cast<uint8_t>(m.image.byte(field::bRpmAxisInj2A + c) + 3));
    ImageModel expected = m;
    RebuildBaseInjMaps(expected);
    ASSERT_NE(expected.baseInjMaps[1], m.baseInjMaps[1]);

    PageState s;
    FakeView view = FakeView::FromLayout();
    ShowMapPage(3, m, s, view);
    EXPECT_EQ(m.baseInjMaps, expected.baseInjMaps);
    for (int i : {0, 37, 149})
        EXPECT_EQ(
            view.at(paramUpDown(kGridPair + i)).position,
            PercentFromWord(m.image.word(field::wInj2AMap + i), expected.baseInjMaps[1][static_cast<size_t>(i)], 0))
            << i;
}

// In same-map mode showing page 2 already makes the channels follow Inj-1A: axes and words copied,
// their percent maps taken from the copies.
TEST(PagesMaps, SameModeShowCopiesInj1A)
{
    ImageModel m = bikeModel();
    m.image.setByte(field::bInjectionMode, 2);
    m.sameMode = 1;
    m.image.setByte(field::bRpmAxisInj3A + 4, static_cast<uint8_t>(m.image.byte(field::bRpmAxisInj1A + 4) + 1));
    m.image.setWord(field::wInj4AMap + 20, 9);
    PageState s;
    FakeView view = FakeView::FromLayout();
    ShowMapPage(2, m, s, view);
    for (int map = 1; map < 4; ++map) {
        const auto k = static_cast<size_t>(map);
        for (int c = 0; c < field::kAxisPoints; ++c)
            ASSERT_EQ(m.image.byte(kInjAxisByte[k] + c), m.image.byte(field::bRpmAxisInj1A + c)) << map;
        for (int i = 0; i < field::kMapCells; ++i) {
            const auto j = static_cast<size_t>(i);
            ASSERT_EQ(m.image.word(kInjMapWord[k] + i), m.image.word(field::wInj1AMap + i)) << map;
            ASSERT_EQ(m.percentInjMaps[k][j], PercentFromWord(m.image.word(kInjMapWord[k] + i), m.baseInjMaps[k][j], 0))
                << map;
        }
    }
}

// A percent flag other than 0 or 1 (from a file; nothing limits it) means a raw map to the grid:
// the box agrees and shows it clear; a store leaves the map and the flag as they are.
TEST(PagesMaps, PercentFlagOutsideZeroOneReadsAsRaw)
{
    for (const auto& [page, flag, map] : {std::tuple{11, 63, 2450}, std::tuple{12, 62, 2300}}) {
        SCOPED_TRACE(page);
        ImageModel m = bikeModel();
        m.image.setByte(flag, 2);
        m.image.setByte(map + 7, 100);
        PageState s;
        FakeView view = FakeView::FromLayout();
        view.at("CheckBoxProcenta").checked = true;
        ShowMapPage(page, m, s, view);
        EXPECT_EQ(view.at(paramUpDown(kGridPair + 7)).position, 2000);
        EXPECT_FALSE(view.at("CheckBoxProcenta").checked);
        StoreMapPage(page, m, s, view);
        EXPECT_EQ(m.image.byte(map + 7), 100);
        EXPECT_EQ(m.image.byte(flag), 2);
    }
}
