// The page handlers on the real window: each through the control's own event, so a binding that
// reached the wrong handler shows up too.
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/formhlav.h"
#include "image/bike_models.h"
#include "image/inj_defaults.h"
#include "image/percent_maps.h"
#include "lang/language.h"
#include "platform/vcl.h"

#include "main_window_fixture.h"

namespace {

// Drives the controls of the real window one at a time and compares the parameter image, the undo
// ring and the link's program flags with their state before. Many tests open a page, call
// UndoInit() so that steps count from the image as it then stands, put a control into its new
// state and fire its event by hand. UndoSteps() takes the steps back while it counts them. Checks
// of an edited value therefore have to stand before that call, and checks placed after it see the
// restored image, mode and page.
class EditWindow : public ui_test::MainWindowTest {
protected:
    void Click(const char* item) { w->Get<vcl::TMenuItem>(item)->Click(); }
    // Fires only the release. The caller sets the tick with SetChecked first, because the handler
    // works from the state the box already has.
    void MouseUp(vcl::TCheckBox* box) { box->OnMouseUp(box, vcl::TMouseButton::mbLeft, {}, 1, 1); }
};

} // namespace

TEST_F(EditWindow, EnterInAnEditMovesOnAndCommitsTheValue)
{
    // A widget has the keyboard focus only while its window is active, so the window is shown and
    // waited for before any focus check.
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    OpenPage(1);
    vcl::TUpDown* ud = nullptr;
    for (size_t k = 0; k < w->ParamUpDowns.size() && !ud; ++k) {
        vcl::TUpDown* u = w->ParamUpDowns[k];
        // Null entries are skipped, and Max above Min guarantees that a second value exists to
        // type. Without that the typed number could equal the old one and the image would rightly
        // stay the same.
        if (u && u->Associate() && u->Associate()->isVisible() && u->Associate()->isEnabled() && u->Max() > u->Min())
            ud = u;
    }
    ASSERT_NE(ud, nullptr);
    vcl::TEdit* edit = ud->Associate();
    const int pos = ud->Position();
    const int step = std::max(1, ud->Increment());
    // One increment up, or down when that would pass the maximum: at position 100 with maximum 100
    // and increment 5 the typed value is 95. It has to stay in range, since Position() is expected
    // to match it exactly.
    const int typed = pos + step <= ud->Max() ? pos + step : pos - step;
    const korvane::ParamImage before = img();

    edit->setFocus();
    // Focus may arrive only after the event loop has run, so this polls instead of checking once.
    QTRY_VERIFY(edit->hasFocus());
    edit->setText(QString::number(typed));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(ud->Position(), typed);
    EXPECT_NE(img(), before);
    EXPECT_TRUE(w->Undo.CanUndo());

    // Any other key is the edit's own.
    QTest::keyClick(w->focusWidget(), Qt::Key_A);
    // Return made one step and the letter must not add a second. Counting also takes the step
    // back, which is why the next line finds the starting image again.
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_EQ(img(), before);
}

TEST_F(EditWindow, SameMapModeFromAChannelPageGoesToInj1AInOneUndoStep)
{
    // The mode is held both in the image and in the model, so both are put to the uncoupled state
    // before the switch.
    img().setByte(korvane::field::bInjectionMode, 0);
    w->Model.coupledMode = 0;
    w->AfterParamEdit();
    // The first 14 points become one higher than those of Inj-1A and the last stays equal, so a
    // switch that failed to copy the axis would leave a difference at point 0.
    for (int i = 0; i < 15; ++i) // an Inj-2A axis of its own
        img().setByte(395 + i, static_cast<uint8_t>(img().byte(380 + i) + (i == 14 ? 0 : 1)));
    w->AfterParamEdit();
    OpenPage(4);
    ASSERT_EQ(w->Model.currentPage, 4);
    // The edits above are steps too. Starting the ring here leaves the menu click as the only one
    // that can be counted.
    w->UndoInit(); // count the steps from here

    Click("Menu_Jet123Stejny");
    EXPECT_EQ(img().byte(47), 2);
    EXPECT_EQ(w->Model.sameMode, 1);
    // The open page 4 is among the tabs this mode hides, so the window has to move to page 2, in
    // the model as well as in the page control.
    EXPECT_EQ(w->Model.currentPage, 2);
    EXPECT_EQ(w->PageControl1->ActivePageIndex(), 2);
    for (int p = 3; p <= 5; ++p)
        EXPECT_FALSE(w->PageSheets[static_cast<size_t>(p)]->TabVisible()) << p;
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(img().byte(395 + i), img().byte(380 + i)) << i;
    // Mode byte, axis copy and page change must make one step together. The call undoes it, and
    // the checks below look at the state it brought back.
    EXPECT_EQ(UndoSteps(), 1);

    // The undo goes back to the channel page the old state was recorded on, with its tab back.
    EXPECT_EQ(img().byte(47), 0);
    EXPECT_EQ(w->Model.sameMode, 0);
    EXPECT_EQ(w->Model.currentPage, 4);
    EXPECT_EQ(w->PageControl1->ActivePageIndex(), 4);
    EXPECT_TRUE(w->PageSheets[4]->TabVisible());
    // Point 0 was set apart from Inj-1A at the start, so a difference here proves that the undo
    // restored the separate axis and not just the mode.
    EXPECT_NE(img().byte(395), img().byte(380));
}

TEST_F(EditWindow, ReadLockBoxColoursItselfAndItsReleaseCommitsBlockOne)
{
    auto* box = w->Get<vcl::TCheckBox>("CheckBoxZakazCteni");
    // Cleared once and not per pass, so the second pass also shows that no further block was added
    // to the flags.
    w->Link->BlockToProgram.fill(0);
    for (bool on : {true, false}) {
        box->SetChecked(on);
        // Click and release do separate work: the byte and the colour are expected right after the
        // click, while the block flag is checked after the release.
        box->OnClick(box);
        EXPECT_EQ(img().byte(korvane::field::bReadLock), on ? 1 : 0);
        EXPECT_EQ(box->Color(), on ? vcl::clRed : vcl::clBtnFace);
        MouseUp(box);
        std::array<uint8_t, 20> flags{};
        flags[1] = 1;
        EXPECT_EQ(w->Link->BlockToProgram, flags) << on;
    }
    // Two releases make two steps. A click that committed as well would raise the count.
    EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(EditWindow, GearButtonsLearnOnlyFromAFreshFrameAndGearZeroNotInRatioMode)
{
    OpenPage(16);
    // The two live values differ, so a button that learned from the wrong source for its gear
    // system would store a visibly wrong number.
    w->Live.LiveGearSensorMv = 2345;
    w->Live.LiveRpmSpeedRatio = 1234;
    struct Case {
        const char* what;
        uint8_t system;
        bool stale;
        const char* button;
        int word; // -1: nothing stored, no step
        uint16_t value;
    } cases[] = {
        {"voltage, gear 3", 0, false, "ButtonGear3", 73, 2345},
        {"ratio, gear 0", 1, false, "ButtonGear0", -1, 0},
        {"ratio, gear 2", 1, false, "ButtonGear2", 82, 1234},
        {"stale link", 0, true, "ButtonGear3", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        img().setByte(korvane::field::bGearSystem, c.system);
        w->AfterParamEdit();
        // Called after the gear system has been committed, so that switching the system is not
        // taken for a step of the button.
        w->UndoInit();
        w->Live.LiveStale = c.stale;
        const korvane::ParamImage before = img();
        auto* b = w->Get<vcl::TButton>(c.button);
        b->OnClick(b);
        // The whole image is compared, not just the target word: a button that stored the right
        // value but touched another byte fails as well.
        korvane::ParamImage expected = before;
        if (c.word >= 0)
            expected.setWord(c.word, c.value);
        EXPECT_EQ(img(), expected);
        EXPECT_EQ(w->Undo.CanUndo(), c.word >= 0);
    }
}

TEST_F(EditWindow, IdleModeSwitchConvertsThePositionsAndRecordsNoStepOfItsOwn)
{
    OpenPage(13);
    img().setByte(korvane::field::bIntakeServoPercent, 1);
    img().setByte(korvane::field::bIdleMode, 1);
    // The nine targets convert by a factor of 50: 40 becomes 2000 in mode 0, and 2000 becomes 40
    // again in mode 1.
    for (int k = 0; k < 9; ++k)
        img().setWord(korvane::field::wIdleTargets + k, 40);
    w->UndoInit();
    auto* g = w->Get<vcl::TRadioGroup>("RadioGroupIdleMode");
    g->SetItemIndex(0);
    g->OnClick(g);
    EXPECT_EQ(img().byte(korvane::field::bIdleMode), 0);
    EXPECT_EQ(img().word(korvane::field::wIdleTargets), 2000);
    // The image has changed, yet nothing may be recorded: the switch alone must not become an undo
    // step.
    EXPECT_FALSE(w->Undo.CanUndo());
    g->SetItemIndex(1);
    g->OnClick(g);
    EXPECT_EQ(img().word(korvane::field::wIdleTargets + 8), 40);
}

TEST_F(EditWindow, NewAsksAndOnlyYesWritesTheDefaultsAsOneUndoStep)
{
    // Each row names the menu item, the page it is used on, the answer given and the question
    // expected. In the coupled row the page's defaults are refused before anything is asked, so
    // its queued answer has no effect.
    struct Case {
        const char* what;
        const char* item;
        int page;
        uint8_t injectionMode;
        vcl::TModalResult answer;
        const char* question; // nullptr: no question at all
        bool applies;
    } cases[] = {
        {"New, No", "MenuNew", 0, 0, vcl::mrNo, "Do you want default setting?", false},
        {"New, Cancel", "MenuNew", 0, 0, vcl::mrCancel, "Do you want default setting?", false},
        {"New, Yes", "MenuNew", 0, 0, vcl::mrYes, "Do you want default setting?", true},
        {"page, Yes", "MenuNewActPage", 1, 0, vcl::mrYes, "Do you want default setting for this page?", true},
        {"page 3 coupled", "MenuNewActPage", 3, 1, vcl::mrYes, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        img().setByte(korvane::field::bInjectionMode, c.injectionMode);
        w->AfterParamEdit();
        OpenPage(c.page);
        // Values the defaults put back: the first advance RPM point and the cooling light.
        img().setByte(365, 20);
        img().setByte(35, 90);
        img().setByte(1, 1);
        w->AfterParamEdit();
        // The altered values are committed first and the ring restarted after them, so one undo
        // leads back to these values and not to the image before the setup.
        w->UndoInit();
        const korvane::ParamImage before = img();
        boxes.boxes.clear();
        boxes.answers = {c.answer};
        Click(c.item);
        if (c.question) {
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].text.toStdString(), c.question);
        } else {
            EXPECT_TRUE(boxes.boxes.empty());
        }
        if (!c.applies) {
            EXPECT_EQ(img(), before);
            EXPECT_FALSE(w->Undo.CanUndo());
            continue;
        }
        // The page command on page 1 resets that page's axis and the read lock but leaves the bike
        // page's byte 35 at 90 and the injection mode as it was.
        const bool whole = std::string(c.item) == "MenuNew";
        EXPECT_EQ(img().byte(1), 0);                 // ReadLock always cleared
        EXPECT_EQ(img().byte(365), 10);              // bike 11's advance axis: 1000 RPM
        EXPECT_EQ(img().byte(35), whole ? 100 : 90); // bike page only in the whole set
        EXPECT_EQ(img().byte(47), whole ? 1 : c.injectionMode);
        EXPECT_EQ(UndoSteps(), 1);
        EXPECT_EQ(img(), before);
    }
}

TEST_F(EditWindow, BikeChangeAnsweredNoKeepsThePagesAndRescalesTheMaps)
{
    OpenPage(0);
    img().setByte(35, 90); // a bike-page setting the defaults would reset
    w->AfterParamEdit();
    // Inj-1A at 120 % of bike 11's base.
    korvane::InjMap p120;
    p120.fill(120);
    // Gives each cell 120 % of its base, for instance 1200 for a base of 1000, so the percentage
    // to be kept is known in advance.
    korvane::ApplyPercentMap(p120, w->Model.baseInjMaps[0], img(), korvane::kInjMapWord[0]);
    w->AfterParamEdit();
    w->UndoInit();

    auto* bike = w->Get<vcl::TComboBox>("ComboBoxBike");
    int item53 = -1;
    for (int i = 0; i < korvane::kBikeModelCount; ++i)
        if (korvane::BikeModelTable[static_cast<size_t>(i)].code == 53)
            item53 = i;
    // Setting index -1 would clear the combo's selection instead of choosing a bike, so a missing
    // code has to stop the test here.
    ASSERT_GE(item53, 0);
    boxes.boxes.clear(); // the port's failure at start
    boxes.answers = {vcl::mrNo};
    bike->setCurrentIndex(item53);
    bike->OnChange(bike);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text.toStdString(), "Do you want default setting?");
    EXPECT_EQ(img().byte(0), 53);
    EXPECT_EQ(img().byte(35), 90);
    // The maps follow bike 53's base at the same percentage (where validation leaves them).
    korvane::ImageModel fresh;
    // The base maps are rebuilt in a separate model from the resulting image, so the expected
    // values do not depend on the window having refreshed its own.
    fresh.image = img();
    korvane::RebuildBaseInjMaps(fresh);
    int same = 0;
    // Adding 50 before the division rounds to the nearest: a base of 1234 gives 148080, then
    // 148130 / 100 = 1481. The cap is the largest value a word can hold.
    for (int k = 0; k < korvane::field::kMapCells; ++k)
        same += img().word(korvane::kInjMapWord[0] + k) ==
                std::min(65535, (120 * fresh.baseInjMaps[0][static_cast<size_t>(k)] + 50) / 100);
    EXPECT_EQ(same, korvane::field::kMapCells);
    EXPECT_TRUE(w->Undo.CanUndo());
}

TEST_F(EditWindow, RadioGroupsAndTheServoBoxWriteTheirByteAndCommit)
{
    // Pages 11 and 12 share the servo group and the enable box, so the same control must write a
    // different byte depending on the open page: 65 or 64 for the mode, 59 or 58 for the enable.
    struct Case {
        const char* group; // nullptr: the map editor's servo enable box
        int page;
        int byte;
    } cases[] = {
        {"RadioGroupPolohaA", 8, 56},
        {"RadioGroupPolohaB", 8, 57},
        {"RadioGroupGearSystem", 16, 136},
        {"RadioGroupClutchMode", 15, 120},
        {"RadioGroupSpeedMode", 16, 138},
        {"RadioGroupPotencMode", 10, 75},
        {"RadioGroupLadeniMode", 17, 2650},
        {"RadioGroupServoMode", 11, 65},
        {"RadioGroupServoMode", 12, 64},
        {nullptr, 11, 59},
        {nullptr, 12, 58},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group ? c.group : "CheckBoxServoEnable") + " page " + std::to_string(c.page));
        OpenPage(c.page);
        w->UndoInit();
        // Picks the opposite of the current state, so the control makes a real change whatever the
        // image holds.
        const uint8_t want = img().byte(c.byte) == 0 ? 1 : 0;
        if (c.group) {
            auto* g = w->Get<vcl::TRadioGroup>(c.group);
            g->SetItemIndex(want);
            g->OnClick(g);
        } else {
            auto* box = w->Get<vcl::TCheckBox>("CheckBoxServoEnable");
            box->SetChecked(want != 0);
            MouseUp(box);
        }
        EXPECT_EQ(img().byte(c.byte), want);
        EXPECT_EQ(UndoSteps(), 1);
        EXPECT_NE(img().byte(c.byte), want);
        if (c.page >= 11) { // hidden only while the servo page rebuilt
            EXPECT_TRUE(w->MapEditor->Visible());
        }
    }
}

TEST_F(EditWindow, ArrowsAndClickingIntoAnotherFieldCommitWhatWasTyped)
{
    // isVisible() is false for every child until the window is shown, and the search below would
    // then find no field.
    w->show();
    OpenPage(1);
    std::vector<vcl::TUpDown*> uds;
    for (vcl::TUpDown* u : w->ParamUpDowns)
        if (u && u->Associate() && u->Associate()->isVisible() && u->Associate()->OnClick && u->Max() > u->Min())
            uds.push_back(u);
    ASSERT_GE(uds.size(), 2u);
    // Same rule as for a typed value: one increment up, or down at the top of the range, so the
    // result differs from the position.
    auto next = [](vcl::TUpDown* u) {
        const int step = std::max(1, u->Increment());
        return u->Position() + step <= u->Max() ? u->Position() + step : u->Position() - step;
    };
    const korvane::ParamImage start = img();

    // Typed into the first field, then a click into the second one.
    const int typed = next(uds[0]);
    uds[0]->Associate()->setText(QString::number(typed));
    // Typing alone must leave the image as it is. The commit comes with the click into the other
    // field.
    ASSERT_EQ(img(), start);
    uds[1]->Associate()->OnClick(uds[1]->Associate());
    EXPECT_NE(img(), start);
    EXPECT_EQ(uds[0]->Position(), typed);

    // An arrow of the second one.
    const korvane::ParamImage typedIn = img();
    // At the maximum an up arrow would change nothing, so the down arrow is used there.
    const int up = uds[1]->Position() + 1 <= uds[1]->Max() ? 1 : 0;
    uds[1]->Step(up ? vcl::btNext : vcl::btPrev);
    EXPECT_NE(img(), typedIn);
    // One step for the typed value and one for the arrow. Taking back both leads to the image from
    // before the typing.
    EXPECT_EQ(UndoSteps(), 2);
    EXPECT_EQ(img(), start);
}

TEST_F(EditWindow, ReleasingAPageCheckBoxStoresThePageAndCommits)
{
    for (const char* name : {"CheckBoxAktRpm", "CheckBoxBlokEnable", "CheckBoxIdleAdvOn"}) {
        SCOPED_TRACE(name);
        auto* box = w->Get<vcl::TCheckBox>(name);
        ASSERT_NE(box, nullptr);
        int page = -1;
        // Climbs from the box through its parents until one of them is a page sheet, and stops at
        // the first match. That page has to be open, because the release stores the page being
        // shown.
        for (QWidget* p = box->parentWidget(); p && page < 0; p = p->parentWidget())
            for (size_t i = 0; i < w->PageSheets.size(); ++i)
                if (w->PageSheets[i] == p)
                    page = static_cast<int>(i);
        ASSERT_GE(page, 0);
        OpenPage(page);
        w->UndoInit();
        const korvane::ParamImage before = img();
        box->SetChecked(!box->Checked());
        MouseUp(box);
        EXPECT_NE(img(), before);
        EXPECT_EQ(UndoSteps(), 1);
        EXPECT_EQ(img(), before);
    }
}

TEST_F(EditWindow, PickingTheDashedBikeItemChangesNothing)
{
    // A map word that a percentage round trip would move: 1234 over a base of 1000 is 123 %.
    korvane::InjMap base = w->Model.baseInjMaps[0];
    size_t cell = 0;
    while (cell < base.size() && base[cell] < 100)
        ++cell;
    ASSERT_LT(cell, base.size());
    // Over a base of 1000 this stores 1143, which is 114 % when rounded and would come back as
    // 1140. A handler that rescaled the maps for the dashed item would show up in the image
    // comparison.
    img().setWord(korvane::kInjMapWord[0] + static_cast<int>(cell),
                  static_cast<uint16_t>(base[cell] + base[cell] / 7 + 1));
    w->AfterParamEdit();
    w->UndoInit();
    const korvane::ParamImage before = img();
    auto* bike = w->Get<vcl::TComboBox>("ComboBoxBike");
    boxes.boxes.clear();
    bike->setCurrentIndex(korvane::kNoBikeItem);
    bike->OnChange(bike);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(img(), before);
    EXPECT_FALSE(w->Undo.CanUndo());
}

TEST_F(EditWindow, EachInjectionModeValidatesTheImageBeforeItsStep)
{
    // With programming at once switched on and the unit's identity confirmed, an edit can start a
    // transfer, which the last check of this test relies on.
    w->Get<vcl::TCheckBox>("CheckBoxProgHned")->SetChecked(true);
    w->Link->identityConfirmed = true;
    for (const char* item : {"Menu_Jet123Normal", "Menu_Jet123Coupled", "Menu_Jet123Stejny"}) {
        SCOPED_TRACE(item);
        // Written straight into the image without a commit, so the value is still out of range
        // when the menu item is clicked and the click itself has to bring it down to 144.
        img().setByte(320, 200); // a position value above its limit of 144 degrees / 5
        Click(item);
        EXPECT_EQ(img().byte(320), 144);
    }
    // Coupled and same-map modes tune one channel only: a channel above that is never sent.
    Click("Menu_Jet123Normal");
    img().setByte(korvane::field::bTuningChannel, 3);
    // The earlier clicks may have left a transfer running. Going back to idle ties the program
    // mode checked below to the same-map click.
    w->Link->TransferMode = korvane::ModeIdle;
    Click("Menu_Jet123Stejny");
    EXPECT_EQ(img().byte(korvane::field::bTuningChannel), 1);
    EXPECT_EQ(w->Link->TransferMode, korvane::ModeProgram);
}
