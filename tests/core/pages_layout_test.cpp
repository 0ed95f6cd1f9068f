/*
 * Checks the control plans that the map page layout builds from a parameter image. Tests set bytes
 * or words in a ParamImage, run it through layout() or MapPageLayout, then look controls up in the
 * returned plan and compare visibility, place, range, caption and colour. Since the plan is built
 * from the image passed in, a byte changed later shows only in the next layout call. The idle step
 * test goes through RefreshPage instead. Each test builds its own images, so the tests can run in
 * any order.
 */
#include <gtest/gtest.h>

#include "image/map_layout.h"
#include "image/map_pages.h"
#include "image/page_refresh.h"

using namespace korvane;

namespace {

// Builds the inputs for one MapPageLayout call from a fresh PageState, so nothing carries over
// between calls. A negative activePage means the page laid out is also the active one. The text
// table holds two texts; a test that checks other captions has to fill its own table.
MapLayoutPlan layout(const ParamImage& img, int page, bool ms = false, int activePage = -1)
{
    MapLayoutInputs in;
    in.page = page;
    in.activePageIndex = activePage < 0 ? page : activePage;
    in.msChecked = ms;
    TextTable t;
    t.set(TextBaseAdvance, "Base advance [°]");
    t.set(TextCylinderCorrection, "Cyl");
    return MapPageLayout(img, t, in, PageState{});
}

// A control whose plan entry leaves visibility unset counts as shown. An expected false therefore
// needs an explicit hide in the plan, while an expected true also passes when the plan says
// nothing about visibility.
bool vis(const ControlPlan& p, const Ctl& c) { return p.find(c).visible.value_or(true); }

} // namespace

// Display mode and what it shows: the grid cell (0,0), (9,0) and (0,5), the axis up-down and
// spin button, a row caption and the tools.
TEST(PagesLayout, DisplayModesAndWhatTheyShow)
{
    // The first block is what goes into the image and inputs, mode is the expected display mode,
    // and the flags follow in the order in which the loop below checks them.
    struct Case {
        int page;
        int tpsRows, ms, injMode, servoOn, servoMode;
        int mode;
        bool edit00, enabled00, upDown00, label00, edit90, edit05, axisUpDown, spin, rowCaption, tools;
    };
    // The cells tell the modes apart. Mode 5 hides (0,0) and (0,5) but shows (9,0), so one row is
    // left; mode 6 shows (0,0) and (9,0) but hides (0,5), so one column is left. Mode 2 keeps the
    // edits but disables them and hides their up-downs. Modes 3 and 4 put labels in place of the
    // edits, and 4 also drops the axis up-downs and the tools. Mode 0 shows none of the listed
    // controls.
    const Case cases[] = {
        {1, 1, 0, 0, 0, 0, 1, true, true, true, false, true, true, true, true, true, true},
        {1, 0, 0, 0, 0, 0, 5, false, true, false, false, true, false, true, false, false, true},
        {2, 0, 1, 0, 0, 0, 3, false, true, true, true, false, false, true, true, true, true},
        {2, 0, 0, 1, 0, 0, 1, true, true, true, false, true, true, true, true, true, true},
        {3, 0, 0, 1, 0, 0, 2, true, false, false, false, true, true, false, false, true, false},
        {4, 0, 1, 1, 0, 0, 4, false, true, false, true, false, false, false, false, true, false},
        {5, 0, 1, 0, 0, 0, 3, false, true, true, true, false, false, true, true, true, true},
        {6, 0, 1, 0, 0, 0, 1, true, true, true, false, true, true, true, true, true, true},
        {7, 0, 0, 0, 0, 0, 1, true, true, true, false, true, true, true, true, false, true},
        {11, 0, 0, 0, 0, 0, 0, false, true, false, false, false, false, false, false, false, false},
        {11, 0, 0, 0, 1, 1, 5, false, true, false, false, true, false, true, false, false, true},
        {11, 0, 0, 0, 1, 2, 6, true, true, true, false, true, false, false, false, true, true},
        {12, 0, 0, 0, 1, 0, 1, true, true, true, false, true, true, true, true, true, true},
        // A mode byte above 2 with the servo on counts as TPS only; with it off nothing shows.
        {12, 0, 0, 0, 1, 7, 6, true, true, true, false, true, false, false, false, true, true},
        {12, 0, 0, 0, 0, 7, 0, false, true, false, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // A new image per case keeps the servo and mode bytes of one row out of the next.
        ParamImage img;
        img.setByte(field::bAdvanceTpsRows, static_cast<uint8_t>(c.tpsRows));
        img.setByte(field::bInjectionMode, static_cast<uint8_t>(c.injMode));
        img.setByte(field::bChannelCount, 4);
        // Page 11 reads the intake servo bytes and page 12 the exhaust ones. The other pages also
        // take the exhaust branch, but their rows hold 0 for both servo values.
        img.setByte(c.page == 11 ? field::bIntakeServoEnable : field::bExhaustServoEnable,
                    static_cast<uint8_t>(c.servoOn));
        img.setByte(c.page == 11 ? field::bIntakeServoMode : field::bExhaustServoMode,
                    static_cast<uint8_t>(c.servoMode));
        const MapLayoutPlan r = layout(img, c.page, c.ms != 0);
        const ControlPlan& p = r.plan;
        SCOPED_TRACE("page " + std::to_string(c.page) + " mode " + std::to_string(c.mode));
        EXPECT_EQ(r.displayMode, c.mode);
        EXPECT_EQ(vis(p, paramEdit(kGridPair)), c.edit00);
        // As with visibility, an enabled state the plan leaves unset counts as enabled, so hidden
        // cells can still expect true here.
        EXPECT_EQ(p.find(paramEdit(kGridPair)).enabled.value_or(true), c.enabled00);
        EXPECT_EQ(vis(p, paramUpDown(kGridPair)), c.upDown00);
        EXPECT_EQ(vis(p, Ctl{"GridValueLabels", 0}), c.label00);
        // Cells are numbered row by row with 15 columns, so 9 * 15 + 0 = 135 is the first cell of
        // row nine, and 5 in the next check is column five of row zero.
        EXPECT_EQ(vis(p, paramEdit(kGridPair + 135)), c.edit90);
        EXPECT_EQ(vis(p, paramEdit(kGridPair + 5)), c.edit05);
        EXPECT_EQ(vis(p, paramUpDown(kAxisPair)), c.axisUpDown);
        EXPECT_EQ(vis(p, Ctl{"ColumnSpinButtons", 0}), c.spin);
        EXPECT_EQ(vis(p, Ctl{"RowCaptions", 0}), c.rowCaption);
        EXPECT_EQ(vis(p, Ctl{"ToolsSpinButton"}), c.tools);
        EXPECT_EQ(vis(p, Ctl{"CheckBoxAll_Uni"}), c.tools);
        // The bevel is expected in every mode but 0, where the page has no map to frame.
        EXPECT_EQ(vis(p, Ctl{"MapBevel"}), c.mode != 0);
    }
}

TEST(PagesLayout, RowNineMovesUpInTheOneRowModeAndBack)
{
    ParamImage img;
    // The untouched image has the TPS rows byte clear, which gives page 1 the one-row mode 5.
    const MapLayoutPlan one = layout(img, 1);
    EXPECT_EQ(one.plan.find(paramEdit(kGridPair + 135)).top, 53);
    EXPECT_EQ(one.plan.find(Ctl{"GridValueLabels", 135}).top, 58);
    EXPECT_FALSE(vis(one.plan, Ctl{"LabelLoadAxis"}));
    img.setByte(field::bAdvanceTpsRows, 1);
    // 140 is 135 + 5, another cell of row nine. With the TPS rows on, the row is back at 323,
    // which is 270 below its one-row place.
    EXPECT_EQ(layout(img, 1).plan.find(paramUpDown(kGridPair + 140)).top, 323);
}

TEST(PagesLayout, IapViewShowsTheRowAxisInKpa)
{
    ParamImage img;
    const ControlPlan p = layout(img, 7).plan;
    // Page 7 swaps the fixed row captions for editable row axis fields. Page 6 below does the
    // reverse and keeps the row edits hidden.
    EXPECT_TRUE(vis(p, paramUpDown(kRowPair + 4)));
    EXPECT_FALSE(vis(p, Ctl{"RowCaptions", 4}));
    EXPECT_EQ(p.find(Ctl{"LabelLoadAxis"}).caption, "IAP [kPa]");
    const ControlPlan q = layout(img, 6).plan;
    EXPECT_FALSE(vis(q, paramEdit(kRowPair)));
    EXPECT_EQ(q.find(Ctl{"LabelLoadAxis"}).caption, "TPS");
}

TEST(PagesLayout, MillisecondTextsWithADecimalPoint)
{
    // The word is split into thousands and a remainder padded to three digits, so 7 gives "0.007 "
    // and not "0.7 ". The trailing space is part of the text.
    EXPECT_EQ(MsText(2500), "2.500 ");
    EXPECT_EQ(MsText(65535), "65.535 ");
    EXPECT_EQ(MsText(7), "0.007 ");
    ParamImage img;
    img.setWord(field::wInj2AMap + 9, 2500);
    const ControlPlan p = layout(img, 3, true).plan;
    EXPECT_EQ(p.find(Ctl{"GridValueLabels", 9}).caption, "2.500 ");
    // Page 6 ignores the millisecond box, so its cell labels get no caption at all, which differs
    // from an empty one.
    EXPECT_FALSE(layout(img, 6, true).plan.find(Ctl{"GridValueLabels", 9}).caption.has_value());
}

TEST(PagesLayout, ChannelCaption)
{
    // Indexed by channel count. Only 2 and 3 have texts of their own; 0, 1 and 5 give the same
    // text as 4.
    const char* const separate[] = {"  1 -> 2, 3, 4  ", "  1 -> 2, 3, 4  ", "  1 -> 2  ",
                                    "  1 -> 2, 3  ",    "  1 -> 2, 3, 4  ", "  1 -> 2, 3, 4  "};
    const char* const same[] = {"  1 = 2 = 3 = 4  ", "  1 = 2 = 3 = 4  ", "  1 = 2  ",
                                "  1 = 2 = 3  ",     "  1 = 2 = 3 = 4  ", "  1 = 2 = 3 = 4  "};
    for (int n = 0; n <= 5; ++n) {
        EXPECT_EQ(ChannelCaption(n, false), separate[n]) << n;
        EXPECT_EQ(ChannelCaption(n, true), same[n]) << n;
    }
    ParamImage img;
    img.setByte(field::bChannelCount, 1);
    img.setByte(field::bInjectionMode, 2);
    const ControlPlan p = layout(img, 2).plan;
    EXPECT_FALSE(vis(p, Ctl{"MapExtraLabels", 5})); // one channel: no caption even in Same mode
    // The colour is set even though the label is hidden, so visibility and colour have to be
    // checked apart.
    EXPECT_EQ(p.find(Ctl{"MapExtraLabels", 5}).colour, Colour::Aqua);
    img.setByte(field::bChannelCount, 3);
    img.setByte(field::bInjectionMode, 1);
    const ControlPlan q = layout(img, 4).plan;
    EXPECT_TRUE(vis(q, Ctl{"MapExtraLabels", 5}));
    EXPECT_EQ(q.find(Ctl{"MapExtraLabels", 5}).colour, Colour::Yellow);
    // In Coupled mode page 4 hides the millisecond box, though the channel caption shows.
    EXPECT_FALSE(vis(q, Ctl{"CheckBoxZobrMs_Uni"}));
}

// The extras of the advance page stand in a chain from the "TPS" box; channel fields follow the
// channel count and the lobe width the engine.
TEST(PagesLayout, AdvanceExtrasChain)
{
    // Two channels show field 176 and hide 177; engine type 7 shows field 180, which type 8 hides
    // at the end of the test.
    ParamImage img;
    img.setByte(field::bChannelCount, 2);
    img.setByte(field::bEngineType, 7);
    const MapLayoutPlan r = layout(img, 1);
    const ControlPlan& p = r.plan;
    EXPECT_EQ(r.advanceLimitFlag, 1);
    EXPECT_EQ(p.find(paramEdit(179)).left, 90);
    EXPECT_EQ(p.find(Ctl{"MapExtraLabels", 0}).left, 145);
    EXPECT_EQ(p.find(Ctl{"MapExtraLabels", 0}).caption, "Base advance [°]");
    // The four channel fields stand 55 apart, and the next label follows at the same distance: 430
    // + 55 = 485.
    const int lefts[] = {265, 320, 375, 430};
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(p.find(paramEdit(kExtraPair + j)).left, lefts[j]) << j;
        EXPECT_EQ(p.find(paramEdit(kExtraPair + j)).width, 30);
        EXPECT_EQ(p.find(paramUpDown(kExtraPair + j)).min, -15);
        EXPECT_EQ(p.find(paramUpDown(kExtraPair + j)).max, 15);
        EXPECT_TRUE(p.find(paramUpDown(kExtraPair + j)).followEdit);
    }
    EXPECT_TRUE(vis(p, paramEdit(176)));
    EXPECT_FALSE(vis(p, paramUpDown(177)));
    EXPECT_EQ(p.find(Ctl{"MapExtraLabels", 1}).left, 485);
    EXPECT_EQ(p.find(paramEdit(180)).left, 635);
    EXPECT_EQ(p.find(Ctl{"MapExtraLabels", 2}).left, 685);
    EXPECT_TRUE(vis(p, paramEdit(180)));
    EXPECT_FALSE(vis(p, Ctl{"CheckBoxZobrMs_Uni"}));
    img.setByte(field::bEngineType, 8);
    EXPECT_FALSE(vis(layout(img, 1).plan, paramEdit(180)));
}

TEST(PagesLayout, ExtraRangesOfTheOtherPages)
{
    ParamImage img;
    img.setByte(field::bChannelCount, 1);
    const ControlPlan p7 = layout(img, 7).plan;
    EXPECT_EQ(p7.find(paramUpDown(kExtraPair)).max, 255); // bytes 52..55 hold one byte each
    // A hidden field still gets its place: with one channel this one is at 265 and not visible.
    EXPECT_EQ(p7.find(paramEdit(kExtraPair + 1)).left, 265);
    EXPECT_FALSE(vis(p7, paramEdit(kExtraPair + 1)));
    EXPECT_TRUE(vis(p7, paramEdit(kExtraPair)));
    const ControlPlan p2 = layout(img, 2).plan;
    EXPECT_EQ(p2.find(paramUpDown(kExtraPair + 1)).max, 101);
    EXPECT_EQ(p2.find(paramUpDown(kExtraPair + 3)).max, 25000);
    // The step equals one unit of the stored byte: 3000 stands for byte value 30, and the maximum
    // 25000 for 250.
    EXPECT_EQ(p2.find(paramUpDown(kExtraPair + 3)).increment, 100);
    EXPECT_EQ(p2.find(paramEdit(kExtraPair + 3)).left, 590);
    EXPECT_EQ(p2.find(Ctl{"MapExtraLabels", 4}).left, 655);
}

TEST(PagesLayout, ServoPageControls)
{
    ParamImage img;
    img.setByte(field::bBikeCode, 47);
    img.setByte(field::bIntakeServoEnable, 0);
    ControlPlan p = layout(img, 11).plan;
    // The enable box stays visible with the servo off, as it is the control that turns the servo
    // on; the percent box and the mode group go away.
    EXPECT_TRUE(vis(p, Ctl{"CheckBoxServoEnable"}));
    EXPECT_FALSE(vis(p, Ctl{"CheckBoxProcenta"}));
    EXPECT_FALSE(vis(p, Ctl{"RadioGroupServoMode"}));
    // Here bike code 47 and a servo that is off give a disabled step-motor box. The last test in
    // the file has the servo on and no bike code, and expects it enabled.
    EXPECT_EQ(p.find(Ctl{"CheckBoxStepMotor"}).enabled, false);
    img.setByte(field::bIntakeServoEnable, 1);
    img.setByte(field::bStepMotor, 1);
    p = layout(img, 11).plan;
    EXPECT_TRUE(vis(p, Ctl{"CheckBoxStepMotor"}));
    EXPECT_TRUE(vis(p, paramEdit(kExtraPair + 3)));
    EXPECT_EQ(p.find(paramUpDown(kExtraPair + 3)).min, 250);
    // The step-motor byte is still 1, yet page 12 shows neither the box nor the field, because
    // they belong to the intake servo page.
    const ControlPlan q = layout(img, 12).plan;
    EXPECT_FALSE(vis(q, Ctl{"CheckBoxStepMotor"}));
    EXPECT_FALSE(vis(q, paramEdit(kExtraPair + 3)));
    EXPECT_FALSE(vis(layout(img, 1).plan, Ctl{"CheckBoxServoEnable"}));
}

// Idle step and maximum of the nine idle positions by idle mode and the intake servo's percent
// flag, as the idle page's refresh gives them.
TEST(PagesLayout, IdleStepPerMode)
{
    struct Case {
        int mode, percent, step, max;
    };
    // Mode 1 is tested with both percent values: set, it gives step 1 up to 100; clear, step 5 up
    // to 5000. The unlisted mode 9 gets the same step and maximum as mode 2.
    const Case cases[] = {{0, 0, 1, 100},   {1, 1, 1, 100},    {1, 0, 5, 5000},
                          {3, 0, 1, 30000}, {2, 1, 10, 12000}, {9, 0, 10, 12000}};
    for (const Case& c : cases) {
        ImageModel m;
        m.image.setByte(field::bIdleMode, static_cast<uint8_t>(c.mode));
        m.image.setByte(field::bIntakeServoPercent, static_cast<uint8_t>(c.percent));
        RefreshInputs in;
        in.page = 13;
        in.activePageIndex = 13;
        const RefreshPlan r = RefreshPage(m, TextTable{}, in, PageState{});
        // Asserted, not just expected, because the next lines dereference the optional.
        ASSERT_TRUE(r.idleStep);
        EXPECT_EQ(r.idleStep->first, c.step) << c.mode;
        EXPECT_EQ(r.idleStep->second, c.max) << c.mode;
        // The nine positions are pairs 323 to 331. The step is checked on the last and the maximum
        // on the first, so a plan that stops short at either end is noticed.
        EXPECT_EQ(r.plan.find(paramUpDown(331)).increment, c.step);
        EXPECT_EQ(r.plan.find(paramUpDown(323)).max, c.max);
    }
}

// Which extras, extra labels and editor boxes each map page shows: four channels, an engine with
// the lobe width, Coupled mode, both servos on in map mode and the step motor set.
TEST(PagesLayout, ExtrasAndBoxesPerPage)
{
    // Each string has one digit per index, '1' for shown. Position j of boxes belongs to
    // boxNames[j], so the two orders must stay the same.
    struct Case {
        int page;
        bool servoOn;
        const char* extras; // MapExtras 0..5
        const char* labels; // MapExtraLabels 0..5
        const char* boxes;  // Ms, TPS, servo enable, percent, servo mode, step motor
    };
    const Case cases[] = {
        {1, true, "111111", "111000", "010000"},
        {2, true, "111100", "111111", "100000"},
        {3, true, "000000", "000001", "000000"},
        {5, true, "000000", "000001", "000000"},
        {6, true, "000000", "000000", "000000"},
        {7, true, "111100", "010000", "100000"},
        {11, true, "101100", "010110", "001111"},
        {12, true, "100000", "010000", "001110"},
        // Servo off: only the enable box of the servo controls; the step-motor fields follow
        // byte 66 alone.
        {11, false, "001100", "000110", "001000"},
        {12, false, "000000", "000000", "001000"},
    };
    const char* const boxNames[] = {"CheckBoxZobrMs_Uni", "CheckBoxTps_Uni",     "CheckBoxServoEnable",
                                    "CheckBoxProcenta",   "RadioGroupServoMode", "CheckBoxStepMotor"};
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + (c.servoOn ? " servo on" : " servo off"));
        ParamImage img;
        img.setByte(field::bChannelCount, 4);
        img.setByte(field::bEngineType, 22);
        img.setByte(field::bInjectionMode, 1);
        // Both servos are switched together, so one flag serves page 11 and page 12 alike.
        img.setByte(field::bIntakeServoEnable, c.servoOn ? 1 : 0);
        img.setByte(field::bExhaustServoEnable, c.servoOn ? 1 : 0);
        img.setByte(field::bStepMotor, 1);
        const ControlPlan p = layout(img, c.page).plan;
        // One loop can cover all three strings because each of them has six characters. An extra's
        // edit and up-down must always agree.
        for (int j = 0; j < 6; ++j) {
            EXPECT_EQ(vis(p, paramEdit(kExtraPair + j)), c.extras[j] == '1') << "extra " << j;
            EXPECT_EQ(vis(p, paramUpDown(kExtraPair + j)), c.extras[j] == '1') << "extra up-down " << j;
            EXPECT_EQ(vis(p, Ctl{"MapExtraLabels", j}), c.labels[j] == '1') << "label " << j;
            EXPECT_EQ(vis(p, Ctl{boxNames[j]}), c.boxes[j] == '1') << boxNames[j];
        }
    }
}

// The axis captions: the RPM caption goes with the axis edits, the load caption with the row
// captions, and one-row mode drops the load caption only.
TEST(PagesLayout, AxisCaptionsByDisplayMode)
{
    struct Case {
        int page, tpsRows, injMode, ms, servoMode;
        int mode;
        bool rpmLabel, loadLabel;
    };
    const Case cases[] = {
        {1, 1, 0, 0, 0, 1, true, true}, {1, 0, 0, 0, 0, 5, true, false}, {3, 0, 1, 0, 0, 2, true, true},
        {2, 0, 0, 1, 0, 3, true, true}, {4, 0, 1, 1, 0, 4, true, true},  {11, 0, 0, 0, 2, 6, false, true},
    };
    for (const Case& c : cases) {
        ParamImage img;
        img.setByte(field::bAdvanceTpsRows, static_cast<uint8_t>(c.tpsRows));
        img.setByte(field::bInjectionMode, static_cast<uint8_t>(c.injMode));
        // The intake servo is on for every row, but it matters just for page 11, where servo mode
        // 2 gives display mode 6.
        img.setByte(field::bIntakeServoEnable, 1);
        img.setByte(field::bIntakeServoMode, static_cast<uint8_t>(c.servoMode));
        const MapLayoutPlan r = layout(img, c.page, c.ms != 0);
        // A wrong mode ends the test here, since the caption checks below mean something only for
        // the expected mode.
        ASSERT_EQ(r.displayMode, c.mode) << c.page;
        EXPECT_EQ(vis(r.plan, Ctl{"LabelRpmAxis"}), c.rpmLabel) << c.mode;
        // Index 14 is the last of the 15 axis points.
        EXPECT_EQ(vis(r.plan, paramEdit(kAxisPair + 14)), c.rpmLabel) << c.mode;
        EXPECT_EQ(vis(r.plan, Ctl{"LabelLoadAxis"}), c.loadLabel) << c.mode;
    }
    // With the exhaust servo off, page 12 has display mode 0 and loses both captions.
    ParamImage off;
    const MapLayoutPlan r = layout(off, 12);
    ASSERT_EQ(r.displayMode, 0);
    EXPECT_FALSE(vis(r.plan, Ctl{"LabelRpmAxis"}));
    EXPECT_FALSE(vis(r.plan, Ctl{"LabelLoadAxis"}));
}

// Captions, places and ranges of the Inj-1A and servo extras.
TEST(PagesLayout, Inj1AAndServoExtrasPlacedAndCaptioned)
{
    TextTable t;
    // The first five slots are the page 2 labels in label order; the last three are the servo
    // page's. The loop gives each slot a different text, so a label that takes the wrong slot
    // fails.
    const TextSlot slots[] = {TextIapToTp, TextTpsMin,       TextTpsMax,   TextRpmMin,
                              TextRpmMax,  TextHysteresisMv, TextPeriodMs, TextExcitationUs};
    for (TextSlot s : slots)
        t.set(s, "slot " + std::to_string(static_cast<int>(s)));
    MapLayoutInputs in;
    in.page = in.activePageIndex = 2;
    const ControlPlan p2 = MapPageLayout(ParamImage{}, t, in, PageState{}).plan;
    const int lefts2[] = {180, 305, 415, 535, 655};
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(p2.find(Ctl{"MapExtraLabels", j}).caption, t[slots[j]]) << j;
        EXPECT_EQ(p2.find(Ctl{"MapExtraLabels", j}).left, lefts2[j]) << j;
    }
    // Labels and fields alternate along the line: label 180, field 250, label 305, field 360, and
    // so on to the field at 590 and the closing label at 655.
    const int extraLefts2[] = {250, 360, 470, 590}, widths2[] = {30, 30, 40, 40};
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(p2.find(paramEdit(kExtraPair + j)).left, extraLefts2[j]) << j;
        EXPECT_EQ(p2.find(paramEdit(kExtraPair + j)).width, widths2[j]) << j;
        EXPECT_EQ(p2.find(paramUpDown(kExtraPair + j)).min, 0) << j;
    }

    ParamImage img;
    img.setByte(field::bIntakeServoEnable, 1);
    img.setByte(field::bStepMotor, 1);
    in.page = in.activePageIndex = 11;
    const ControlPlan p = MapPageLayout(img, t, in, PageState{}).plan;
    struct Field {
        int extra, left, width, min, max, inc;
    };
    // The steps match the byte scales of the stored values. Extra 0 counts in fives, so 1000 is
    // byte 200; extra 3 counts in 250s, so its minimum 250 is byte 1 and its maximum 25000 is byte
    // 100.
    for (const Field& f :
         {Field{0, 370, 35, 0, 1000, 5}, Field{2, 620, 25, 1, 100, 1}, Field{3, 750, 40, 250, 25000, 250}}) {
        const ControlOp e = p.find(paramEdit(kExtraPair + f.extra));
        const ControlOp u = p.find(paramUpDown(kExtraPair + f.extra));
        EXPECT_EQ(e.left, f.left) << f.extra;
        EXPECT_EQ(e.width, f.width) << f.extra;
        EXPECT_EQ(u.min, f.min) << f.extra;
        EXPECT_EQ(u.max, f.max) << f.extra;
        EXPECT_EQ(u.increment, f.inc) << f.extra;
        EXPECT_TRUE(u.followEdit) << f.extra;
    }
    // Labels 1, 3 and 4 are the ones page 11 shows with the servo on and the step motor set, so
    // these three are checked for place and text.
    EXPECT_EQ(p.find(Ctl{"MapExtraLabels", 1}).left, 430);
    EXPECT_EQ(p.find(Ctl{"MapExtraLabels", 1}).caption, t[TextHysteresisMv]);
    EXPECT_EQ(p.find(Ctl{"MapExtraLabels", 3}).left, 670);
    EXPECT_EQ(p.find(Ctl{"MapExtraLabels", 3}).caption, t[TextPeriodMs]);
    EXPECT_EQ(p.find(Ctl{"MapExtraLabels", 4}).left, 815);
    EXPECT_EQ(p.find(Ctl{"MapExtraLabels", 4}).caption, t[TextExcitationUs]);
    EXPECT_EQ(p.find(Ctl{"CheckBoxStepMotor"}).enabled, true);
}
