// The link in the window without a unit: the commands, the status on the labels and gauge, and
// the port menu. In the tests no port can be opened, so the link stays lost throughout.
#include <QTest>
#include <gtest/gtest.h>

#include "app/formhlav.h"
#include "lang/language.h"
#include "platform/vcl.h"

#include "main_window_fixture.h"

using korvane::ModeIdle;
using korvane::ModeProgram;
using korvane::ModeRead;
using korvane::ModeVerify;

namespace {

// The layout's timer is stopped: it is ours to drive here, tick by tick.
class LinkWindow : public ui_test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        hlaseni = w->Get<vcl::TLabel>("LabelHlaseni");
        spojeni = w->Get<vcl::TLabel>("LabelSpojeni");
        version = w->Get<vcl::TLabel>("LabelVersion");
        com = w->Get<vcl::TLabel>("LabelCom");
        gauge = w->CGaugeProgram;
    }
    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            w->Timer1Timer(w->Timer1);
    }
    int CheckedItem() const
    {
        int found = -1;
        for (int i = 0; i < 21; ++i)
            if (w->ComMenuItems[static_cast<size_t>(i)]->Checked()) {
                EXPECT_EQ(found, -1) << "only one port item is checked";
                found = i;
            }
        return found;
    }

    vcl::TLabel *hlaseni, *spojeni, *version, *com;
    vcl::TCGauge* gauge;
};

} // namespace

TEST_F(LinkWindow, ButtonsMenuItemsAndFunctionKeysStartTheirTransfer)
{
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));

    struct Start {
        const char* what;
        std::function<void()> press;
        uint16_t mode;
        uint8_t command;
        const char* caption;
        bool validates; // Verify and Program store and validate the page first; Read does not
    };
    auto click = [&](const char* name) { return [=, this] { w->Get<vcl::TButton>(name)->click(); }; };
    auto menu = [&](const char* name) { return [=, this] { w->Get<vcl::TMenuItem>(name)->Click(); }; };
    auto key = [&](Qt::Key k) { return [=, this] { QTest::keyClick(w.get(), k); }; };
    const Start starts[] = {
        {"ButtonRead", click("ButtonRead"), ModeRead, 0x40, "Read:", false},
        {"MenuRead", menu("MenuRead"), ModeRead, 0x40, "Read:", false},
        {"F7", key(Qt::Key_F7), ModeRead, 0x40, "Read:", false},
        {"ButtonVerify", click("ButtonVerify"), ModeVerify, 0x41, "Verify:", true},
        {"MenuVerify", menu("MenuVerify"), ModeVerify, 0x41, "Verify:", true},
        {"F8", key(Qt::Key_F8), ModeVerify, 0x41, "Verify:", true},
        {"ButtonProgram", click("ButtonProgram"), ModeProgram, 0x00, "Program device:", true},
        {"MenuProgram", menu("MenuProgram"), ModeProgram, 0x00, "Program device:", true},
        {"F9", key(Qt::Key_F9), ModeProgram, 0x00, "Program device:", true},
    };
    auto* file2 = w->Get<vcl::TLabel>("LabelFile2");
    for (const Start& s : starts) {
        SCOPED_TRACE(s.what);
        w->Link->TransferMode = ModeIdle;
        w->Link->CurrentCommand = 0x33;
        w->Link->BlockToProgram.fill(0);
        w->Link->VerifyAfterProgram = 0;
        w->Link->ProgramDone = 1;
        // A port number validation puts back to COM1 shows whether the image was validated.
        w->Link->AutoPortIndex = 20;
        file2->SetCaption("/tmp/last.ign");
        hlaseni->SetVisible(false);
        gauge->SetVisible(false);
        gauge->SetProgress(7);

        s.press();

        EXPECT_EQ(w->Link->TransferMode, s.mode);
        EXPECT_EQ(w->Link->CurrentCommand, s.command);
        EXPECT_EQ(w->Link->SendAttempts, 0);
        EXPECT_EQ(w->Link->ProgramDone, 0);
        EXPECT_EQ(w->Link->AutoPortIndex, s.validates ? 0 : 20);
        // Only a Read forgets the file the image came from.
        EXPECT_EQ(file2->Caption(), s.mode == ModeRead ? QString() : QString("/tmp/last.ign"));
        // The start shows at once, not at the next tick.
        EXPECT_EQ(hlaseni->Caption(), s.caption);
        EXPECT_EQ(hlaseni->Color(), vcl::clBtnFace);
        EXPECT_TRUE(hlaseni->Visible());
        EXPECT_TRUE(gauge->Visible());
        EXPECT_EQ(gauge->Progress(), 0);
        if (s.mode == ModeProgram) {
            EXPECT_EQ(w->Link->VerifyAfterProgram, 1);
            for (uint8_t flag : w->Link->BlockToProgram)
                EXPECT_EQ(flag, 1);
        }
    }
}

TEST_F(LinkWindow, UnansweredReadEndsRedAndTheLabelHidesWithTheCountdown)
{
    hlaseni->SetColor(vcl::clRed); // left from an earlier error
    w->Link->TicksSinceSend = 5;
    w->MenuReadClick(w->Get<vcl::TButton>("ButtonRead"));
    EXPECT_EQ(hlaseni->Color(), vcl::clBtnFace);

    // Sent at ticks 1, 7, 13, 19 and 25; the window after the fifth ends at tick 31.
    Tick(30);
    EXPECT_EQ(hlaseni->Caption(), "Read:");
    EXPECT_EQ(w->Link->SendAttempts, 5);
    Tick();
    EXPECT_EQ(hlaseni->Caption(), "Read error!");
    EXPECT_EQ(hlaseni->Color(), vcl::clRed);
    EXPECT_TRUE(hlaseni->Visible());
    EXPECT_TRUE(gauge->Visible());
    EXPECT_EQ(gauge->Progress(), 0); // the error leaves the gauge where the Read left it
    EXPECT_EQ(w->Link->TransferMode, ModeIdle);

    // 200 set and one counted off in the failing tick: hidden 199 ticks later.
    Tick(198);
    EXPECT_TRUE(hlaseni->Visible());
    EXPECT_TRUE(gauge->Visible());
    Tick();
    EXPECT_FALSE(hlaseni->Visible());
    EXPECT_FALSE(gauge->Visible());

    // The supervision re-opened the port several times meanwhile, never with a message: the
    // only box is the one of the creation.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Com opening error!");
}

TEST_F(LinkWindow, NoConnectionLabelFromTheSeventhTickAndTheVersionLabelOtherwise)
{
    for (int tick = 1; tick <= 6; ++tick) {
        Tick();
        EXPECT_FALSE(spojeni->Visible()) << tick;
        EXPECT_TRUE(version->Visible()) << tick;
    }
    Tick();
    EXPECT_TRUE(spojeni->Visible());
    EXPECT_FALSE(version->Visible());

    // While printing, the version label stands in its place.
    w->Printing = 1;
    Tick();
    EXPECT_FALSE(spojeni->Visible());
    EXPECT_TRUE(version->Visible());
    w->Printing = 0;
    Tick();
    EXPECT_TRUE(spojeni->Visible());
    EXPECT_FALSE(version->Visible());
}

TEST_F(LinkWindow, TicksLeaveTheStatusLabelAloneWhileTheLinkStatusStands)
{
    Tick(3);
    // What printing puts there stays until the link has something new to say.
    hlaseni->SetCaption("21.12.2026 09:00");
    hlaseni->SetColor(vcl::clWhite);
    hlaseni->SetVisible(true);
    w->Link->StatusCountdown = 20; // the print date takes the link's display time
    Tick(19);
    EXPECT_EQ(hlaseni->Caption(), "21.12.2026 09:00");
    EXPECT_EQ(hlaseni->Color(), vcl::clWhite);
    EXPECT_TRUE(hlaseni->Visible());
    // When that time runs out the label goes, although the link's own status was hidden all along.
    Tick();
    EXPECT_FALSE(hlaseni->Visible());
    hlaseni->SetVisible(true);
    hlaseni->SetCaption("21.12.2026 09:00");
    Tick(5);
    EXPECT_TRUE(hlaseni->Visible());

    w->MenuVerifyClick(w->Get<vcl::TButton>("ButtonVerify"));
    EXPECT_EQ(hlaseni->Caption(), "Verify:");
    EXPECT_EQ(hlaseni->Color(), vcl::clBtnFace);
}

TEST_F(LinkWindow, PortMenuChecksTheChoiceWhetherOrNotThePortOpens)
{
    // The creation opened COM2 and could not.
    EXPECT_EQ(CheckedItem(), 1);
    EXPECT_EQ(com->Caption(), "COM= COM2");
    ASSERT_EQ(boxes.boxes.size(), 1u);

    // Let the supervision re-open silently once, so the menu has to report again by itself.
    Tick(7 + 30);
    EXPECT_EQ(w->Link->ReopenSilently, 1);
    EXPECT_EQ(boxes.boxes.size(), 1u);

    w->Link->AutoPortIndex = 4;
    struct Choice {
        int item;
        const char* caption;
        bool box;
    } choices[] = {
        {2, "COM= COM3", true},
        {19, "COM= COM20", true},
        {20, "COM= COM5", false}, // Com Auto: the port it stands at, silently
        {0, "COM= COM1", true},
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.item);
        const size_t before = boxes.boxes.size();
        w->ComMenuItems[static_cast<size_t>(c.item)]->Click();
        EXPECT_EQ(w->Link->ComPortChoice, c.item);
        EXPECT_EQ(CheckedItem(), c.item);
        EXPECT_EQ(com->Caption(), c.caption);
        ASSERT_EQ(boxes.boxes.size(), before + (c.box ? 1 : 0));
        if (c.box) {
            EXPECT_EQ(boxes.boxes.back().text, "Com opening error!");
        }
    }

    // A sender that is no port item keeps the choice but still re-opens it.
    const size_t before = boxes.boxes.size();
    w->MenuCom1Click(w->Get<vcl::TMenuItem>("MenuRead"));
    EXPECT_EQ(w->Link->ComPortChoice, 0);
    EXPECT_EQ(CheckedItem(), 0);
    EXPECT_EQ(boxes.boxes.size(), before + 1);
}

TEST_F(LinkWindow, EachTickPutsTheConnectionAndVersionLabelsBackWhereTheLinkSaysTheyBelong)
{
    // The print layout hides the no-connection label for the printout; anything may have
    // changed either label between two ticks. The next tick decides, whatever came before.
    struct Case {
        const char* what;
        bool lost;
        bool spojeniBefore;
        bool versionBefore;
    } cases[] = {
        {"lost link, label hidden by the print layout", true, false, false},
        {"lost link, both labels shown", true, true, true},
        {"link up, no-connection label shown", false, true, false},
        {"link up, both hidden", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tick(7); // lost from the 7th tick without a unit
        ASSERT_TRUE(spojeni->Visible());
        w->Link->TicksSinceGoodFrame = c.lost ? 24 : 0;
        spojeni->SetVisible(c.spojeniBefore);
        version->SetVisible(c.versionBefore);
        Tick();
        EXPECT_EQ(spojeni->Visible(), c.lost);
        EXPECT_EQ(version->Visible(), !c.lost);
        w->Link->TicksSinceGoodFrame = 24;
    }
}

TEST_F(LinkWindow, ShortcutsReachTheirCommandsWithTheFocusInAnEdit)
{
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));

    // A page edit of the active page, and the note on the bike page.
    vcl::TEdit* edit = nullptr;
    for (vcl::TEdit* e : w->ParamEdits)
        if (e && e->isVisible() && e->isEnabled()) {
            edit = e;
            break;
        }
    ASSERT_NE(edit, nullptr);
    struct Focus {
        const char* what;
        QWidget* widget;
        std::function<void()> before;
    } focuses[] = {
        {"page edit", edit, [] {}},
        {"note", w->Memo1, [this] { w->PageControl1->SetActivePageIndex(0); }},
    };

    // The transfers through their real handlers.
    struct Transfer {
        Qt::Key key;
        uint16_t mode;
    } transfers[] = {{Qt::Key_F7, ModeRead}, {Qt::Key_F8, ModeVerify}, {Qt::Key_F9, ModeProgram}};
    // Every other stored shortcut reaches its item; the handlers are swapped for a recorder so
    // no dialog opens here.
    struct Other {
        const char* item;
        QKeySequence key;
    } others[] = {
        {"MenuNew", QKeySequence(Qt::CTRL | Qt::Key_N)},  {"MenuOpen", QKeySequence(Qt::Key_F3)},
        {"MenuSave", QKeySequence(Qt::Key_F2)},           {"MenuPrint", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"MenuToolsMinus", QKeySequence(Qt::Key_F4)},     {"MenuToolsPlus", QKeySequence(Qt::Key_F5)},
        {"MenuZpet", QKeySequence(Qt::CTRL | Qt::Key_Z)}, {"MenuZnovu", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z)},
        {"MenuContens", QKeySequence(Qt::Key_F1)},
    };
    for (const Focus& f : focuses) {
        SCOPED_TRACE(f.what);
        f.before();
        f.widget->setFocus();
        QTRY_VERIFY(f.widget->hasFocus());
        for (const Transfer& t : transfers) {
            w->Link->TransferMode = ModeIdle;
            QTest::keyClick(f.widget, t.key);
            EXPECT_EQ(w->Link->TransferMode, t.mode) << QKeySequence(t.key).toString().toStdString();
            QTRY_VERIFY(f.widget->hasFocus());
        }
        for (const Other& o : others) {
            auto* item = w->Get<vcl::TMenuItem>(o.item);
            ASSERT_NE(item, nullptr) << o.item;
            const auto stored = item->OnClick;
            int clicks = 0;
            item->OnClick = [&clicks](vcl::TObject*) { ++clicks; };
            // Undo and redo start disabled with an empty ring; only the shortcut is checked here.
            const bool enabled = item->Enabled();
            item->SetEnabled(true);
            const QKeyCombination k = o.key[0];
            QTest::keyClick(f.widget, k.key(), k.keyboardModifiers());
            item->SetEnabled(enabled);
            item->OnClick = stored;
            EXPECT_EQ(clicks, 1) << o.item;
        }
    }
    w->Link->TransferMode = ModeIdle;
}

TEST_F(LinkWindow, VerifyProgramAndCloseStoreThePageFirstAndReadDoesNot)
{
    // A note typed on the bike page reaches the image (bytes 2700 on, zero-ended) only when the
    // page is stored.
    struct Case {
        const char* what;
        std::function<void()> run;
        bool stores;
    } cases[] = {
        {"Read", [this] { w->MenuReadClick(w->Get<vcl::TButton>("ButtonRead")); }, false},
        {"Verify", [this] { w->MenuVerifyClick(w->Get<vcl::TButton>("ButtonVerify")); }, true},
        {"Program", [this] { w->MenuProgramClick(w->Get<vcl::TButton>("ButtonProgram")); }, true},
        {"close", [this] { w->Close(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w->PageControl1->SetActivePageIndex(0);
        w->Model.image.setByte(2700, 'x');
        w->Model.image.setByte(2703, 'y');
        w->ShowActivePage();
        w->Memo1->SetText("ABC");
        c.run();
        if (c.stores) {
            EXPECT_EQ(w->Model.image.byte(2700), 'A');
            EXPECT_EQ(w->Model.image.byte(2702), 'C');
            EXPECT_EQ(w->Model.image.byte(2703), 0);
        } else {
            EXPECT_EQ(w->Model.image.byte(2700), 'x');
            EXPECT_EQ(w->Model.image.byte(2703), 'y');
        }
    }
}

TEST_F(LinkWindow, BoxesOpenOneAtATimeWhileTicksGoOn)
{
    // Whatever raises a box while one is open waits for it to close; ticks run meanwhile.
    const size_t before = boxes.boxes.size();
    int open = 0, deepest = 0, ticksInside = 0;
    bool raisedAnother = false;
    boxes.whileOpen = [&](const vcl::TScriptedMessages::Box&) {
        deepest = std::max(deepest, ++open);
        Tick(3);
        ticksInside += 3;
        if (!raisedAnother) {
            raisedAnother = true;
            w->ComMenuItems[3]->Click();
            EXPECT_EQ(boxes.boxes.size(), before + 1) << "the second box waits";
        }
        --open;
    };
    w->ComMenuItems[2]->Click();
    ASSERT_EQ(boxes.boxes.size(), before + 2);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(ticksInside, 6);
    EXPECT_EQ(w->Link->ComPortChoice, 3);
    EXPECT_EQ(CheckedItem(), 3);
    EXPECT_EQ(com->Caption(), "COM= COM4");
    boxes.whileOpen = nullptr;
}
