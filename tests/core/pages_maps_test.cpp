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
        {345, 200, 173, 346},       // 172.5 % rounds up
        {65535, 100, 65535, 65535}, // the largest word over the smallest base
        {100, 100, 100, 100},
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
        {1, 365, 500, 60, 1},    {2, 380, 325, 32000, 1},  {3, 395, 475, 32000, 1},
        {4, 410, 625, 32000, 1}, {5, 425, 775, 32000, 1},  {6, 440, 1850, 100, 1},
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
            m.image.setWord(kInjMapWord[static_cast<size_t>(map)] + i, m.baseInjMaps[static_cast<size_t>(map)][static_cast<size_t>(i)]);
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
    EXPECT_EQ(view.at(paramUpDown(kGridPair)).max, 5000);
    typeCell(view, 0, 5000);
    typeCell(view, 1, 4990);
    view.at("CheckBoxProcenta").checked = true;
    StoreMapPage(11, m, s, view);
    EXPECT_EQ(m.image.byte(field::bIntakeServoMap), 250);
    EXPECT_EQ(m.image.byte(field::bIntakeServoMap + 1), 249);
    EXPECT_EQ(m.image.byte(field::bIntakeServoPercent), 1);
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

// Storing the page shown gives each cell rounded to the nearest whole percent of its base.
TEST(PagesMaps, ShownMapStoresRoundedToWholePercent)
{
    ImageModel m = bikeModel();
    const uint16_t base = m.baseInjMaps[4][5];
    const uint16_t word = static_cast<uint16_t>(base + base / 200 + 1); // just over 100.5 %
    m.image.setWord(field::wInjIapMap + 5, word);
    PageState s;
    FakeView view = FakeView::FromLayout();
    ShowMapPage(7, m, s, view);
    EXPECT_EQ(view.at(paramUpDown(kGridPair + 5)).position, 101);
    StoreMapPage(7, m, s, view);
    EXPECT_EQ(m.image.word(field::wInjIapMap + 5), (101 * base + 50) / 100);
}
