/*
 * Sets a few bytes of an ImageModel, asks RefreshPage for the plan of one page and compares the
 * plan with the visibility, captions, ticks and enabled states expected for those bytes. The plan
 * is only a description: most tests read it directly, while the race page test also runs
 * ApplyRefresh to see it reach the model and a FakeView. The last test goes through ShowActivePage
 * instead and checks which tab indexes become the model's current page. Models are built inside
 * each test, so no test depends on another.
 */
#include <gtest/gtest.h>

#include "image/page_refresh.h"
#include "pages_test_view.h"

using namespace korvane;
using korvane::pagetest::FakeView;

namespace {

// Every call starts from an empty PageState and takes the model as const, so nothing carries over
// between two refreshes and repeated calls on one model can be made in any order.
RefreshPlan refresh(const ImageModel& m, int page, bool tuningOn = false, uint8_t language = 0)
{
    RefreshInputs in;
    in.page = page;
    // The refreshed page is also the active tab, so a rule keyed on either index sees the same
    // number.
    in.activePageIndex = page;
    in.tuningOnChecked = tuningOn;
    in.languageIndex = language;
    TextTable t;
    t.set(TextServoMustBeOn, "Intake servo must be enabled");
    t.set(TextServoMustBeOff, "Intake servo must be disabled");
    // Stored without a unit: the idle test expects " [%]" or " [mV]" after it, so the refresh
    // appends the unit. The minimum position text already carries its own.
    t.set(TextServoStartPos, "Start position of intake servo");
    t.set(TextMinPosition, "Min position [%]");
    t.set(TextDesiredRpm, "Desired RPM");
    t.set(TextTpsMinServoSteps, "TPS min [in steps of servo]");
    return RefreshPage(m, t, in, PageState{});
}

// A control the plan leaves alone counts as visible. An expected false therefore proves that the
// plan hides the control, but an expected true also passes for an untouched one; use touches() or
// compare the optional itself where that difference matters.
bool vis(const RefreshPlan& r, const Ctl& c) { return r.plan.find(c).visible.value_or(true); }
bool vis(const RefreshPlan& r, const std::string& n, int i = -1) { return vis(r, Ctl{n, i}); }

} // namespace

TEST(PagesRefresh, GearPageBySystemAndCount)
{
    // Crosses gear systems 0 to 3 with counts on both sides of the gear 3 and gear 6 limits, so a
    // row hidden by the count can be told from one hidden by the system.
    for (int s = 0; s <= 3; ++s)
        for (int n : {1, 3, 6}) {
            ImageModel m;
            m.image.setByte(field::bGearSystem, static_cast<uint8_t>(s));
            m.image.setByte(field::bGearCount, static_cast<uint8_t>(n));
            const RefreshPlan r = refresh(m, 16);
            SCOPED_TRACE("system " + std::to_string(s) + " gears " + std::to_string(n));
            const bool learn = s == 0 || s == 1;
            EXPECT_EQ(vis(r, "LabelGear3"), n >= 3);
            EXPECT_EQ(vis(r, "LabelGear6"), n >= 6);
            EXPECT_EQ(vis(r, "ButtonGear0"), learn);
            // Needs both conditions: with system 2 and 6 gears the row label is shown but the
            // button stays hidden.
            EXPECT_EQ(vis(r, "ButtonGear3"), n >= 3 && learn);
            EXPECT_EQ(vis(r, "LabelGearKor1"), s != 3);
            EXPECT_EQ(vis(r, "LabelGearKor2"), n >= 2 && s != 3);
            // Field numbers run on by gear within a block. Voltage of gear g is 274 + g, so gear 3
            // is 277; ratio is 280 + g and injection correction 286 + g, giving 286 and 292 for
            // gear 6.
            EXPECT_EQ(vis(r, paramUpDown(277)), n >= 3 && s != 3); // voltage of gear 3
            EXPECT_EQ(vis(r, paramEdit(286)), n >= 6 && s != 3);   // ratio of gear 6
            EXPECT_EQ(vis(r, paramUpDown(292)), n >= 6 && s != 3); // injection correction of gear 6
            EXPECT_EQ(vis(r, "EditPocetGear"), s != 3);
            EXPECT_EQ(vis(r, "GroupBoxNapetiProGear"), s == 0);
            EXPECT_EQ(vis(r, "GroupBoxRpmSpeedProGear"), s == 1);
            EXPECT_EQ(vis(r, "GroupBoxMonAutoGear"), s == 2);
            EXPECT_EQ(vis(r, "LabelMonPomerRpmSpeed"), s == 1 || s == 2);
            // Gear 0 and 1 rows are never touched.
            EXPECT_FALSE(r.plan.touches(Ctl{"LabelGear1"}));
            // By the same numbering this is the voltage of gear 1, whose visibility must not be
            // planned even when system 3 hides the higher gears.
            EXPECT_FALSE(r.plan.touches(paramUpDown(275)));
        }
}

// Bikes without the temperature display: byte 107 is cleared and the box unticked and disabled,
// so a later store cannot write the 1 back.
TEST(PagesRefresh, RacePage)
{
    ImageModel m;
    m.image.setByte(field::bBikeCode, 11);
    m.image.setByte(field::bTempDisplay, 1);
    m.image.setByte(field::bGearSystem, 0);
    m.image.setByte(field::bGearCount, 4);
    FakeView view;
    // Ticked beforehand, so the unticked state checked below can only come from applying the plan.
    view.at("CheckBoxTempDisplay").checked = true;
    PageState s;
    RefreshPlan r = refresh(m, 15);
    // Until this call the image byte is still 1, because the refresh cannot change the model; the
    // clearing travels inside the plan.
    ApplyRefresh(r, m, s, view);
    EXPECT_EQ(m.image.byte(field::bTempDisplay), 0);
    EXPECT_FALSE(view.at("CheckBoxTempDisplay").checked);
    EXPECT_EQ(r.plan.find(Ctl{"CheckBoxTempDisplay"}).enabled, false);
    EXPECT_TRUE(vis(r, "LabelRaceGear4"));
    EXPECT_FALSE(vis(r, "LabelRaceGear5"));
    // The pilot light fields start at 299 for gear 1, so gear 4 is 302; the clutch pauses start at
    // 317, so gear 5 is 321. With a gear count of 4 the first is shown and the second hidden.
    EXPECT_TRUE(vis(r, paramUpDown(302))); // gear 4 pilot light
    EXPECT_FALSE(vis(r, paramEdit(321)));  // gear 5 clutch pause

    // The same display byte with another bike code: the box must now be enabled. This second plan
    // is never applied, so only its contents are checked.
    m.image.setByte(field::bBikeCode, 17);
    m.image.setByte(field::bTempDisplay, 1);
    m.image.setByte(field::bGearSystem, 3);
    r = refresh(m, 15);
    EXPECT_FALSE(r.tempDisplayByte);
    EXPECT_EQ(r.plan.find(Ctl{"CheckBoxTempDisplay"}).enabled, true);
    EXPECT_FALSE(r.plan.find(Ctl{"CheckBoxTempDisplay"}).checked);
    EXPECT_FALSE(vis(r, "LabelRaceGear1"));
    EXPECT_FALSE(vis(r, paramUpDown(300)));
    EXPECT_FALSE(r.plan.touches(paramUpDown(299))); // gear 1 fields stay
}

TEST(PagesRefresh, IdlePageByModeServoPercentAndChoke)
{
    struct Case {
        // These are raw byte values, not flags: servoOn 2 in mode 3 gives no error, whereas 1
        // does.
        int mode, servoOn, percent, choke;
        bool err;
        // Null where no error is expected; the caption is then not compared.
        const char* errText;
        const char* group;
        bool radio, positions, stepPuls, period, start, rpmLimit, hyster;
    };
    // Mode 1 wants the servo on, modes 2 and 3 complain when it is 1. The two mode 1 rows also
    // switch the percent byte, which turns the unit from [%] to [mV]. The last row repeats mode 0
    // with a choke model of 1: the mode choice disappears, while positions, period, rpm limit and
    // hysteresis appear.
    const Case cases[] = {
        {0, 0, 0, 0, false, nullptr, "Min position [%]", true, false, false, false, false, false, false},
        {1, 0, 1, 0, true, "Intake servo must be enabled", "Start position of intake servo [%]", true, true, false,
         false, false, false, false},
        {1, 1, 0, 0, false, nullptr, "Start position of intake servo [mV]", true, true, false, false, false, false,
         false},
        {2, 1, 0, 0, true, "Intake servo must be disabled", "Desired RPM", true, true, true, true, true, true, true},
        {3, 1, 0, 0, true, "Intake servo must be disabled", "TPS min [in steps of servo]", true, true, true, true,
         false, false, false},
        {3, 2, 0, 0, false, nullptr, "TPS min [in steps of servo]", true, true, true, true, false, false, false},
        {0, 0, 0, 1, false, nullptr, "Min position [%]", false, true, false, true, false, true, true},
    };
    for (const Case& c : cases) {
        ImageModel m;
        m.image.setByte(field::bIdleMode, static_cast<uint8_t>(c.mode));
        m.image.setByte(field::bIntakeServoEnable, static_cast<uint8_t>(c.servoOn));
        m.image.setByte(field::bIntakeServoPercent, static_cast<uint8_t>(c.percent));
        m.chokeModel = static_cast<uint8_t>(c.choke);
        const RefreshPlan r = refresh(m, 13);
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " servo " + std::to_string(c.servoOn));
        const ControlOp err = r.plan.find(Ctl{"LabelIdleModeErr"});
        // Compared as an optional, so the plan must state the label's visibility in both
        // directions; leaving it unset fails even where no error is expected.
        EXPECT_EQ(err.visible, c.err);
        if (c.errText) {
            EXPECT_EQ(err.caption, c.errText);
        }
        EXPECT_EQ(r.plan.find(Ctl{"GroupBoxIdleServoPoz"}).caption, c.group);
        EXPECT_EQ(vis(r, "RadioGroupIdleMode"), c.radio);
        EXPECT_EQ(vis(r, "GroupBoxIdleServoPoz"), c.positions);
        EXPECT_EQ(vis(r, "UpDownIdleStepPuls"), c.stepPuls);
        EXPECT_EQ(vis(r, "LabelIdleStepPerioda"), c.period);
        EXPECT_EQ(vis(r, "EditIdleStart"), c.start);
        EXPECT_EQ(vis(r, "UpDownIdleRpmMez"), c.rpmLimit);
        EXPECT_EQ(vis(r, "EditIdleHyster"), c.hyster);
        // No row sets the advance byte, so this group must stay hidden in every mode; the model
        // after the loop sets it to 1 for the opposite case.
        EXPECT_FALSE(vis(r, "GroupBoxIdleAdvPoz"));
    }
    ImageModel m;
    m.image.setByte(field::bIdleAdvanceOn, 1);
    EXPECT_TRUE(vis(refresh(m, 13), "EditIdleMaxAdv"));
    EXPECT_TRUE(vis(refresh(m, 13), "LabelIdleTpsMez"));
    EXPECT_EQ(refresh(m, 13, false, 3).plan.find(Ctl{"CheckBoxIdleSmerReg"}).caption, "Opačný směr regulace");
    m.image.setByte(field::bIdleMode, 1);
    // Same model and mode as the next check, with only the language index changed. These captions
    // are not among the six texts the helper loads.
    EXPECT_EQ(refresh(m, 13, false, 1).plan.find(Ctl{"CheckBoxIdleSmerReg"}).caption, "Min-Max (Minimum abhacken)");
    EXPECT_EQ(refresh(m, 13, false, 2).plan.find(Ctl{"CheckBoxIdleSmerReg"}).caption, "Min-Max (Minimum check)");
}

TEST(PagesRefresh, TuningAndRowPages)
{
    ImageModel m;
    m.image.setByte(field::bChannelCount, 4);
    m.coupledMode = 1;
    RefreshPlan r = refresh(m, 17, true);
    EXPECT_FALSE(vis(r, "UpDownLadeniKanal"));
    EXPECT_FALSE(r.plan.touches(Ctl{"EditLadeniKanal"})); // its edit stays shown
    EXPECT_TRUE(vis(r, "GroupBoxLadeni"));
    EXPECT_TRUE(vis(r, "LabelLadeniRpm"));
    // Three inputs change before the next refresh: coupling goes off, the tuning mode becomes 1
    // and the tuning tick is dropped. The channel up-down returns while the tuning box and its TPS
    // edit hide.
    m.coupledMode = 0;
    m.image.setByte(field::bTuningMode, 1);
    r = refresh(m, 17, false);
    EXPECT_TRUE(vis(r, "UpDownLadeniKanal"));
    EXPECT_FALSE(vis(r, "GroupBoxLadeni"));
    EXPECT_FALSE(vis(r, "EditLadeniTps"));

    // The one-byte rules of the bike, sensor and N2O pages, both ways.
    struct Case {
        int page, byte, value;
        const char* control;
        bool shown;
    };
    // Values sit next to each rule's limit: bike code 47 against 46, potentiometer mode 0 against
    // 1 and 2. N2O enable 5 shows that a value other than 1 also counts as on.
    const Case cases[] = {
        {0, field::bBikeCode, 47, "GroupBoxIntakePort", true},
        {0, field::bBikeCode, 46, "GroupBoxIntakePort", false},
        {10, field::bPotentiometerMode, 0, "LabelPotencRozsah", false},
        {10, field::bPotentiometerMode, 2, "UpDownPotencRozsah", true},
        {10, field::bPotentiometerMode, 1, "EditPotencRozsah", true},
        {14, field::bN2oEnable, 0, "GroupBoxGas", false},
        {14, field::bN2oEnable, 0, "GroupBoxRetard", false},
        {14, field::bN2oEnable, 1, "GroupBoxGas", true},
        {14, field::bN2oEnable, 5, "GroupBoxRetard", true},
    };
    for (const Case& c : cases) {
        // A new model per row keeps one row's byte from influencing the next.
        ImageModel one;
        one.image.setByte(c.byte, static_cast<uint8_t>(c.value));
        const ControlOp op = refresh(one, c.page).plan.find(Ctl{c.control});
        EXPECT_EQ(op.visible, c.shown) << c.control << " at " << c.value;
    }
}

TEST(PagesRefresh, ChannelTabsMenuMarksAndActivePageMenus)
{
    ImageModel m;
    m.image.setByte(field::bChannelCount, 4);
    m.image.setByte(field::bInjectionMode, 2);
    RefreshPlan r = refresh(m, 2);
    // Injection mode 2 hides these tabs although the image has four channels, so the mode
    // outweighs the count.
    for (int n = 3; n <= 5; ++n)
        EXPECT_EQ(r.plan.find(Ctl{"PageSheets", n}).tabVisible, false) << n;
    EXPECT_EQ(r.plan.find(Ctl{"Menu_Jet123Stejny"}).checked, true);
    EXPECT_EQ(r.plan.find(Ctl{"Menu_Jet123Normal"}).checked, false);

    m.image.setByte(field::bInjectionMode, 0);
    m.image.setByte(field::bChannelCount, 2);
    r = refresh(m, 2);
    // With two channels in mode 0, tab 3 is the last of the channel tabs shown and tab 4 is
    // already hidden.
    EXPECT_EQ(r.plan.find(Ctl{"PageSheets", 3}).tabVisible, true);
    EXPECT_EQ(r.plan.find(Ctl{"PageSheets", 4}).tabVisible, false);
    EXPECT_EQ(r.plan.find(Ctl{"Menu_Jet123Normal"}).checked, true);

    // Disabled exactly on pages 2..5 in Coupled mode, re-evaluated on every page.
    m.image.setByte(field::bInjectionMode, 1);
    // Includes the neighbours of both limits, 1 and 2 as well as 5 and 6, so a range that is off
    // by one fails.
    for (int page : {0, 1, 2, 3, 5, 6, 8, 13}) {
        const bool expected = !(page >= 2 && page <= 5);
        EXPECT_EQ(refresh(m, page).plan.find(Ctl{"MenuNewActPage"}).enabled, expected) << page;
        EXPECT_EQ(refresh(m, page).plan.find(Ctl{"MenuOpenActPage"}).enabled, expected) << page;
    }
}

TEST(PagesRefresh, PickUpLabelsByEngineType)
{
    struct Case {
        int engine;
        bool ckps, cmps;
    };
    // Types 1, 23 and 7 keep only the CKPS label, type 2 only the CMPS label; types 5 and 0 hide
    // neither.
    const Case cases[] = {{1, true, false}, {23, true, false}, {7, true, false},
                          {2, false, true}, {5, true, true},   {0, true, true}};
    for (const Case& c : cases) {
        ImageModel m;
        m.image.setByte(field::bEngineType, static_cast<uint8_t>(c.engine));
        const RefreshPlan r = refresh(m, 8);
        EXPECT_EQ(vis(r, "LabelSnimacCkps"), c.ckps) << c.engine;
        EXPECT_EQ(vis(r, "LabelSnimacCmps"), c.cmps) << c.engine;
    }
}

// The active tab index is taken only within 0..18; the read lock shows on every page.
TEST(PagesRefresh, ShowActivePageTakesOnlyValidPagesAndShowsTheReadLock)
{
    ImageModel m;
    m.image.setByte(field::bReadLock, 1);
    // A starting page that is neither limit, so a rejected index that was clamped to 0 or 18 would
    // show up as a change.
    m.currentPage = 9;
    PageState s;
    FakeView view = FakeView::FromLayout();
    ShowContext ctx;
    ctx.activePageIndex = 25;
    ShowActivePage(m, s, view, ctx);
    EXPECT_EQ(m.currentPage, 9);
    ctx.activePageIndex = -1;
    ShowActivePage(m, s, view, ctx);
    EXPECT_EQ(m.currentPage, 9);
    EXPECT_TRUE(view.at("CheckBoxZakazCteni").checked);
    EXPECT_EQ(view.at("CheckBoxZakazCteni").applied.colour, Colour::Red);
    ctx.activePageIndex = 18;
    // The view still holds the tick and the red from the earlier calls, so the next show has to
    // reset both rather than merely leave them unset.
    m.image.setByte(field::bReadLock, 0);
    ShowActivePage(m, s, view, ctx);
    EXPECT_EQ(m.currentPage, 18);
    EXPECT_FALSE(view.at("CheckBoxZakazCteni").checked);
    EXPECT_EQ(view.at("CheckBoxZakazCteni").applied.colour, Colour::BtnFace);
}
