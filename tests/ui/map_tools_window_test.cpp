// The map tools on the real window, each through its control's own event.
#include <gtest/gtest.h>

#include "app/formhlav.h"
#include "image/map_tools.h"
#include "lang/language.h"
#include "platform/vcl.h"

#include "main_window_fixture.h"

namespace {

namespace field = korvane::field;

// Drives the parameter-map tools on the created window and checks the image, and in most tests the
// undo ring, afterwards. A test opens a page, writes known values into the image and calls Settle,
// which shows them and makes them the start of the ring, so what can be undone later came from the
// tool. Live engine data is written straight into the window's fields; with the timer stopped it
// stays until the test changes it. UndoSteps really undoes, so image checks come before it.
class MapToolsWindow : public ui_test::MainWindowTest {
protected:
    void Live(uint16_t rpm, uint16_t column, uint16_t tpsRow, uint16_t iapRow, bool stale = false)
    {
        w->Live.LiveStale = stale;
        w->Live.LiveRpm = rpm;
        w->LivePositions.LiveColumn = column;
        w->LivePositions.LiveTpsRow = tpsRow;
        w->LivePositions.LiveIapRow = iapRow;
    }
    void Menu(const char* item) { w->Get<vcl::TMenuItem>(item)->Click(); }
    // Calls the stored handler directly with the button itself as sender, so no mouse event or
    // auto-repeat is involved.
    void Spin(vcl::TCSpinButton* b, bool up) { (up ? b->OnUpClick : b->OnDownClick)(b); }
    void Press(const char* button)
    {
        auto* b = w->Get<vcl::TButton>(button);
        b->OnClick(b);
    }
};

} // namespace

TEST_F(MapToolsWindow, MinusOnTheLiveAdvanceCellStepsOneByteThenStopsAtZero)
{
    OpenPage(1);
    // Cell of column 7, row 3 in the map that starts at byte 500 with 15 columns per row: 500 + 15
    // * 3 + 7 = 552. Starting at 1, the first minus reaches 0 and the second has nothing left to
    // take.
    img().setByte(552, 1);
    Settle();
    Live(3000, 7, 3, 0);
    korvane::ParamImage expected = img();
    expected.setByte(552, 0);
    Menu("MenuToolsMinus");
    EXPECT_EQ(img(), expected);
    Menu("MenuToolsMinus");
    EXPECT_EQ(img(), expected);
    // The minus at zero must not record a step of its own.
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(MapToolsWindow, SingleCellToolsNeedALiveRunningEngineAndAKnownRow)
{
    // Each case spoils one condition and keeps the others good. Row 20 stands for a row not found;
    // page 1 is tried without its TPS row and page 7 without its IAP row, while the other row
    // stays valid at 3.
    struct Case {
        const char* what;
        int page;
        uint16_t rpm, tpsRow, iapRow;
        bool stale;
    } cases[] = {
        {"engine stopped", 1, 0, 3, 3, false},         {"TPS row missing", 1, 3000, 20, 3, false},
        {"IAP row missing", 7, 3000, 3, 20, false},    {"lost link", 1, 3000, 3, 3, true},
        {"lost link, injection", 2, 3000, 3, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenPage(c.page);
        Settle();
        Live(c.rpm, 7, c.tpsRow, c.iapRow, c.stale);
        const korvane::ParamImage before = img();
        Spin(w->Get<vcl::TCSpinButton>("ToolsSpinButton"), true);
        Menu("MenuToolsMinus");
        EXPECT_EQ(img(), before);
        // A step up followed by a step down would leave the image equal, so the empty undo ring is
        // what shows that neither tool acted.
        EXPECT_FALSE(w->Undo.CanUndo());
    }
}

TEST_F(MapToolsWindow, CoupledChannelPageIgnoresTheToolsAndInj1ACarriesThemAll)
{
    Menu("Menu_Jet123Coupled");
    ASSERT_EQ(w->Model.coupledMode, 1);
    OpenPage(4);
    Settle();
    Live(3000, 7, 3, 3);
    const korvane::ParamImage before = img();
    Menu("MenuToolsMinus");
    EXPECT_EQ(img(), before);
    EXPECT_FALSE(w->Undo.CanUndo());

    OpenPage(2);
    w->Get<vcl::TCheckBox>("CheckBoxAll_Uni")->SetChecked(true);
    w->StorePageToImage();
    Settle();
    // Copied before the step, because the tool changes the model's percentages in place.
    const auto percent = w->Model.percentInjMaps;
    Menu("MenuToolsPlus");
    for (int k = 0; k < 4; ++k)
        for (int cell : {0, 82, 149}) {
            // The step is made on the percentage, and the image word is worked out again from the
            // base map, rounded to nearest: 101 % of 1250 is (126250 + 50) / 100 = 1263. Cells 0,
            // 82 and 149 sample the start, inside and end of each map.
            const uint16_t p = static_cast<uint16_t>(percent[k][cell] + 1);
            const uint16_t base = w->Model.baseInjMaps[k][cell];
            EXPECT_EQ(w->Model.percentInjMaps[k][cell], p) << k;
            EXPECT_EQ(img().word(korvane::kInjMapWord[k] + cell), (p * base + 50) / 100) << k;
        }
    // All four maps change in a single undo step.
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(MapToolsWindow, PositionPageStepsBothTablesAsTwoUndoSteps)
{
    OpenPage(8);
    for (int c = 0; c < 15; ++c) {
        img().setByte(korvane::kPositionABytes + c, 60);
        img().setByte(korvane::kPositionBBytes + c, 70);
    }
    Settle();
    // Table A steps as a whole and table B only at its live column, so one menu command shows both
    // ways of working.
    w->Get<vcl::TCheckBox>("CheckBoxAll_PolohaA")->SetChecked(true);
    w->Get<vcl::TCheckBox>("CheckBoxAll_PolohaB")->SetChecked(false);
    w->Live.LiveStale = false;
    w->LivePositions.LivePositionColumnB = 4;
    korvane::ParamImage expected = img();
    for (int c = 0; c < 15; ++c)
        expected.setByte(korvane::kPositionABytes + c, 59);
    expected.setByte(korvane::kPositionBBytes + 4, 69);
    Menu("MenuToolsMinus");
    EXPECT_EQ(img(), expected);
    // Each table records its own step. Undoing both also puts the tables back to 60 and 70, which
    // the values below build on.
    EXPECT_EQ(UndoSteps(), 2);

    // Without live data the single value is the one at the column last found.
    Settle();
    w->Live.LiveStale = true;
    Spin(w->Get<vcl::TCSpinButton>("CSpinButtonPolohaB"), true);
    EXPECT_EQ(img().byte(korvane::kPositionBBytes + 4), 71);
    EXPECT_EQ(img().byte(korvane::kPositionBBytes + 5), 70);
    EXPECT_EQ(UndoSteps(), 1);
    Spin(w->Get<vcl::TCSpinButton>("CSpinButtonPolohaA"), true);
    EXPECT_EQ(img().byte(korvane::kPositionABytes + 14), 61);
}

TEST_F(MapToolsWindow, TpsCalibrationTakesTheLiveVoltageWithinItsRange)
{
    OpenPage(9);
    // 1234 mV is stored as 123, in tens of millivolts with the remainder dropped. 4321 mV gives
    // 432, too large for a byte, and is stored as 182, which is 250 less. 250 mV and 4950 mV are
    // refused, as is a good voltage from a stale link.
    struct Case {
        const char* button;
        uint16_t mv;
        bool stale;
        int byte; // -1: nothing changes
        uint8_t value;
    } cases[] = {
        {"ButtonTps0", 1234, false, 33, 123}, {"ButtonTps100", 4321, false, 34, 182}, {"ButtonTps0", 250, false, -1, 0},
        {"ButtonTps100", 4950, false, -1, 0}, {"ButtonTps0", 1234, true, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mv);
        // Put back for each case, to values that differ from both expected results, so an accepted
        // voltage always shows as a change.
        img().setByte(field::bTps0, 50);
        img().setByte(field::bTps100, 200);
        Settle();
        w->Live.LiveStale = c.stale;
        w->Live.LiveTpMv = c.mv;
        korvane::ParamImage expected = img();
        if (c.byte >= 0)
            expected.setByte(c.byte, c.value);
        Press(c.button);
        EXPECT_EQ(img(), expected);
        EXPECT_EQ(w->Undo.CanUndo(), c.byte >= 0);
    }
}

TEST_F(MapToolsWindow, ProcentSwitchConvertsTheIntakeServoMapAndIdleWords)
{
    img().setByte(field::bIntakeServoPercent, 0);
    img().setByte(field::bIdleMode, 1);
    for (int k = 0; k < 9; ++k)
        img().setWord(field::wIdleTargets + k, 2000);
    for (int i = 0; i < 150; ++i)
        img().setByte(2450 + i, 100);
    OpenPage(11); // the intake servo map, image bytes 2450..2599
    Settle();
    auto* box = w->Get<vcl::TCheckBox>("CheckBoxProcenta");
    // The conversion hangs on the mouse release, so the tests set the box first and then call the
    // handler themselves.
    auto release = [&] { box->OnMouseUp(box, vcl::TMouseButton::mbLeft, {}, 1, 1); };
    box->SetChecked(true);
    release();
    EXPECT_EQ(img().byte(field::bIntakeServoPercent), 1);
    // Map bytes go from 100 to 40 and idle words from 2000 to 40, a division by 2.5 and by 50.
    // These values divide evenly, so the way back restores them exactly.
    EXPECT_EQ(img().byte(2450), 40);
    EXPECT_EQ(img().byte(2599), 40);
    EXPECT_EQ(img().word(field::wIdleTargets), 40);
    // Converting again would turn 40 into 16.
    release(); // no change of state: no second conversion
    EXPECT_EQ(img().byte(2450), 40);
    box->SetChecked(false);
    release();
    EXPECT_EQ(img().byte(field::bIntakeServoPercent), 0);
    EXPECT_EQ(img().byte(2450), 100);
    EXPECT_EQ(img().word(field::wIdleTargets + 8), 2000);
    EXPECT_TRUE(w->MapEditor->isVisibleTo(w.get()));
}

TEST_F(MapToolsWindow, ColumnAndIdleSpinButtons)
{
    OpenPage(1);
    // Column 4 of all ten rows, bytes 504, 519 and so on to 639. The column button needs no live
    // position, and the ten changes make one undo step.
    for (int r = 0; r < 10; ++r)
        img().setByte(500 + 15 * r + 4, 10);
    Settle();
    korvane::ParamImage expected = img();
    for (int r = 0; r < 10; ++r)
        expected.setByte(500 + 15 * r + 4, 11);
    Spin(w->ColumnSpinButtons[4], true);
    EXPECT_EQ(img(), expected);
    EXPECT_EQ(UndoSteps(), 1);

    OpenPage(13);
    img().setByte(field::bIntakeServoPercent, 0);
    img().setByte(field::bIdleMode, 0);
    // With a step of 10, the word 10 would reach zero and is left alone, 11 goes down to 1 and 500
    // to 490. The words on either side of the limit are judged one by one, not as a group.
    const uint16_t words[9] = {10, 11, 500, 500, 500, 500, 500, 500, 500};
    for (int k = 0; k < 9; ++k)
        img().setWord(field::wIdleTargets + k, words[k]);
    Settle();
    w->Model.idleStep = 10;
    Spin(w->Get<vcl::TCSpinButton>("IdleSpinButton"), false);
    EXPECT_EQ(img().word(field::wIdleTargets), 10);
    EXPECT_EQ(img().word(field::wIdleTargets + 1), 1);
    EXPECT_EQ(img().word(field::wIdleTargets + 2), 490);
}

TEST_F(MapToolsWindow, MinusWritesItsRunTimeToTheServiceLabelAndPlusDoesNot)
{
    auto* label = w->Get<vcl::TLabel>("LabelTest1");
    ASSERT_NE(label, nullptr); // a label of the stored layout
    OpenPage(1);
    w->Get<vcl::TCheckBox>("CheckBoxAll_Uni")->SetChecked(true);
    w->StorePageToImage();
    Settle();
    // The placeholder has a space before the equals sign, so it cannot pass for the "Test1= " that
    // the minus tool writes.
    label->SetCaption("Test1 = ---");
    Menu("MenuToolsPlus");
    EXPECT_EQ(label->Caption(), "Test1 = ---");
    Menu("MenuToolsMinus");
    const QString text = label->Caption();
    ASSERT_TRUE(text.startsWith("Test1= ")) << text.toStdString();
    bool number = false;
    // Skips the seven characters of "Test1= ". The time itself varies from run to run, so only a
    // whole number within 16 bits is asked for.
    const int ms = text.mid(7).toInt(&number);
    EXPECT_TRUE(number);
    EXPECT_GE(ms, 0);
    EXPECT_LE(ms, 65535);
}
