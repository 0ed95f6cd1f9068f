// The undo ring on the window: the four controls, the page a step was recorded on, and the
// programming of changed blocks at once.
#include <gtest/gtest.h>

#include "app/formhlav.h"
#include "image/bike_models.h"
#include "lang/language.h"
#include "link/unit_frame.h"
#include "platform/vcl.h"

#include "main_window_fixture.h"

namespace {

// Apart from the bike test, the tests change the image directly, commit with AfterParamEdit and
// then read the controls, the model and the fields of w->Link. A test that needs a second transfer
// sets TransferMode back to ModeIdle itself, since a started one stays in ModeProgram.
class UndoWindow : public ui_test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        IdleLink();
    }
    // A change validation keeps: a note character.
    void EditNote(int i, char c)
    {
        // Bytes from 2700 lie in the last block of 150: 2700 / 150 = 18, and image blocks count
        // from 1 because block 0 is the identification, so every note edit here concerns block 19.
        w->Model.image.setByte(2700 + i, static_cast<uint8_t>(c));
        w->AfterParamEdit();
    }
    // Compared whole, so a button that disagrees with its menu item fails the test.
    struct Controls {
        bool undo, undoItem, redo, redoItem;
        bool operator==(const Controls&) const = default;
    };
    Controls State() const
    {
        return {w->Get<vcl::TSpeedButton>("SpeedButtonZpet")->Enabled(), w->Get<vcl::TMenuItem>("MenuZpet")->Enabled(),
                w->Get<vcl::TSpeedButton>("SpeedButtonZnovu")->Enabled(),
                w->Get<vcl::TMenuItem>("MenuZnovu")->Enabled()};
    }
    // Calls the handler directly instead of clicking, so it also runs while the button is
    // disabled, as redo is at the end of the ring.
    void Press(const char* name) { w->Get<vcl::TSpeedButton>(name)->OnClick(nullptr); }
};

} // namespace

TEST_F(UndoWindow, ButtonsAndMenuItemsFollowTheRing)
{
    EXPECT_EQ(State(), (Controls{false, false, false, false}));
    EditNote(0, 'A');
    EXPECT_EQ(State(), (Controls{true, true, false, false}));
    // Only one step was recorded, so a single undo reaches the start of the ring: undo goes off
    // and redo comes on.
    w->Get<vcl::TMenuItem>("MenuZpet")->Click();
    EXPECT_EQ(w->Model.image.byte(2700), 0);
    EXPECT_EQ(State(), (Controls{false, false, true, true}));
    w->Get<vcl::TMenuItem>("MenuZnovu")->Click();
    EXPECT_EQ(w->Model.image.byte(2700), 'A');
    EXPECT_EQ(State(), (Controls{true, true, false, false}));
    // Pressing at the end of the ring changes nothing.
    const korvane::ParamImage now = w->Model.image;
    Press("SpeedButtonZnovu");
    EXPECT_EQ(w->Model.image, now);
}

TEST_F(UndoWindow, UndoShowsThePageTheStateWasRecordedOn)
{
    OpenPage(1);
    EditNote(0, 'A');
    OpenPage(6);
    EditNote(1, 'B');
    // The state before the B edit was recorded on page 1, so undo goes there and not to page 6,
    // where the undone edit was made.
    Press("SpeedButtonZpet");
    EXPECT_EQ(w->Model.image.byte(2700), 'A');
    EXPECT_EQ(w->Model.image.byte(2701), 0);
    EXPECT_EQ(w->Model.currentPage, 1);
    EXPECT_EQ(w->PageControl1->ActivePageIndex(), 1);
}

TEST_F(UndoWindow, ProgramAtOnceSendsTheChangedBlocksIdentifyingTheUnitFirst)
{
    w->Get<vcl::TCheckBox>("CheckBoxProgHned")->SetChecked(true);
    struct Case {
        const char* what;
        bool identified;
        int firstBlock;
    } cases[] = {{"unit not identified", false, 0}, {"unit identified", true, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The link is set back by hand for each case, as the case before leaves ModeProgram and
        // its block flags behind.
        w->Link->identityConfirmed = c.identified;
        w->Link->BlockToProgram.fill(0);
        w->Link->TransferMode = korvane::ModeIdle;
        // Each case writes its own byte, since a second X in the same place would be no change and
        // would start nothing.
        EditNote(c.identified ? 2 : 3, 'X');
        EXPECT_EQ(w->Link->TransferMode, korvane::ModeProgram);
        // The lowest flagged block goes out first: block 0 while the unit must still be
        // identified, otherwise block 19 itself.
        EXPECT_EQ(w->Link->CurrentCommand, korvane::kWriteBlock | c.firstBlock);
        std::array<uint8_t, 20> flagged{};
        flagged[0] = c.identified ? 0 : 1;
        flagged[19] = 1;
        EXPECT_EQ(w->Link->BlockToProgram, flagged);
        EXPECT_TRUE(w->Get<vcl::TLabel>("LabelHlaseni")->Visible()); // the status is shown
    }

    // A commit without a difference starts nothing; an undo that changes the image does.
    w->Link->identityConfirmed = true;
    w->Link->BlockToProgram.fill(0);
    w->Link->TransferMode = korvane::ModeIdle;
    w->AfterParamEdit();
    EXPECT_EQ(w->Link->TransferMode, korvane::ModeIdle);
    EXPECT_EQ(w->Link->BlockToProgram, (std::array<uint8_t, 20>{}));
    // This takes back the X at byte 2702, the last committed edit, so block 19 differs once more.
    Press("SpeedButtonZpet");
    EXPECT_EQ(w->Link->TransferMode, korvane::ModeProgram);
    EXPECT_EQ(w->Link->CurrentCommand, korvane::kWriteBlock | 19);

    // Without the option the blocks are only flagged.
    w->Get<vcl::TCheckBox>("CheckBoxProgHned")->SetChecked(false);
    w->Link->BlockToProgram.fill(0);
    w->Link->TransferMode = korvane::ModeIdle;
    EditNote(5, 'Y');
    EXPECT_EQ(w->Link->TransferMode, korvane::ModeIdle);
    EXPECT_EQ(w->Link->BlockToProgram[19], 1);
}

TEST_F(UndoWindow, UndoOfABikeChangeBringsBackTheBaseMapsOfTheOldBike)
{
    OpenPage(0);
    w->UndoInit(); // the start of the ring on the bike page
    const korvane::InjMapSet base11 = w->Model.baseInjMaps;
    auto* bike = w->Get<vcl::TComboBox>("ComboBoxBike");
    int item = 0;
    // The combo box index is the row in BikeModelTable, so the row is looked up by its bike code
    // instead of being written as a number.
    while (korvane::BikeModelTable[static_cast<size_t>(item)].code != 53)
        ++item;
    boxes.answers = {vcl::mrNo};
    bike->setCurrentIndex(item);
    bike->OnChange(bike);
    // Both must have changed before the undo; with equal base maps the comparison after it would
    // prove nothing.
    ASSERT_EQ(w->Model.image.byte(0), 53);
    ASSERT_NE(w->Model.baseInjMaps, base11);

    Press("SpeedButtonZpet");
    EXPECT_EQ(w->Model.image.byte(0), 11);
    // The base maps are held beside the image, not in it, so restoring the image bytes alone would
    // leave those of bike 53.
    EXPECT_EQ(w->Model.baseInjMaps, base11);
    EXPECT_EQ(bike->ItemIndex(), korvane::ShowBikeSelection(11).item);
}

TEST_F(UndoWindow, ProgrammingAtOnceLeavesTheFollowOnVerifyAsItWas)
{
    w->Get<vcl::TCheckBox>("CheckBoxProgHned")->SetChecked(true);
    w->Link->identityConfirmed = true;
    for (uint8_t verify : {0, 1}) {
        SCOPED_TRACE(int(verify));
        w->Link->VerifyAfterProgram = verify;
        w->Link->BlockToProgram.fill(0);
        w->Link->TransferMode = korvane::ModeIdle;
        EditNote(verify, verify ? 'V' : 'N');
        EXPECT_EQ(w->Link->TransferMode, korvane::ModeProgram);
        EXPECT_EQ(w->Link->VerifyAfterProgram, verify);
        // Back to idle, so that the undo has to start a transfer of its own.
        w->Link->TransferMode = korvane::ModeIdle;
        Press("SpeedButtonZpet");
        EXPECT_EQ(w->Link->TransferMode, korvane::ModeProgram);
        EXPECT_EQ(w->Link->VerifyAfterProgram, verify);
    }
}

TEST_F(UndoWindow, AnEditOfByte700ProgramsBlockFiveAloneAndSoDoItsUndoAndRedo)
{
    w->Get<vcl::TCheckBox>("CheckBoxProgHned")->SetChecked(true);
    w->Link->identityConfirmed = true;
    w->Link->VerifyAfterProgram = 0;
    // 700 / 150 = 4 with 100 over, so the byte lies in the fifth image block. The edit below flips
    // its lowest bit, which is a change whatever value the defaults hold.
    std::array<uint8_t, 20> block5{};
    block5[5] = 1;
    // Image byte 700 is the low byte of word 350, a cell of the Inj-1A map.
    w->Model.image.setByte(700, static_cast<uint8_t>(w->Model.image.byte(700) ^ 0x01));
    w->AfterParamEdit();
    EXPECT_EQ(w->Link->TransferMode, korvane::ModeProgram);
    EXPECT_EQ(w->Link->CurrentCommand, korvane::kWriteBlock | 5);
    EXPECT_EQ(w->Link->BlockToProgram, block5);
    EXPECT_EQ(w->Link->VerifyAfterProgram, 0);

    // Undo and then redo each flip the same bit again, so each must flag block 5 and no other.
    for (const char* button : {"SpeedButtonZpet", "SpeedButtonZnovu"}) {
        SCOPED_TRACE(button);
        w->Link->BlockToProgram.fill(0);
        w->Link->TransferMode = korvane::ModeIdle;
        Press(button);
        EXPECT_EQ(w->Link->TransferMode, korvane::ModeProgram);
        EXPECT_EQ(w->Link->CurrentCommand, korvane::kWriteBlock | 5);
        EXPECT_EQ(w->Link->BlockToProgram, block5);
        EXPECT_TRUE(w->Get<vcl::TLabel>("LabelHlaseni")->Visible());
    }
}
