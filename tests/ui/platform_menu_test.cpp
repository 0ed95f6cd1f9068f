// Main menu, shortcuts over edits, menu hints and the form itself.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

#include "platform/vcl.h"
#include "qt_test_waits.h"

using namespace vcl;

namespace {

// Fixture with a form that holds an edit, a memo and a Tools menu with two shortcut items, Undo
// and &Read. Every item made by Item() appends its caption to clicked, so a test learns from that
// list which handlers ran, how often and in which order. The raw pointers are created with the
// form as their owner; the fixture itself deletes only the form.
class MenuForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetupApplication(*qApp);
        form = std::make_unique<TForm>();
        menu = new TMainMenu(form.get());
        tools = Item("Tools");
        menu->Items()->Add(tools);
        undo = Item("Undo", QKeySequence(Qt::CTRL | Qt::Key_Z));
        read = Item("&Read", QKeySequence(Qt::Key_F7));
        tools->Add(undo);
        tools->Add(read);
        form->SetMenu(menu);
        form->SetClientSize(400, 300);
        edit = new TEdit(form.get());
        edit->SetBounds(10, 10, 80, 21);
        memo = new TMemo(form.get());
        memo->SetBounds(10, 50, 200, 100);
    }
    // The item belongs to the form but is in no menu until the caller adds it. Its handler reads
    // the caption from the sender at click time, so clicked holds the caption exactly as set, with
    // the ampersand of "&Read" and the trailing blank of "Minus ".
    TMenuItem* Item(const QString& caption, const QKeySequence& key = {})
    {
        auto* i = new TMenuItem(form.get());
        i->SetCaption(caption);
        i->SetShortCut(key);
        i->OnClick = [this](TObject* s) { clicked.push_back(static_cast<TMenuItem*>(s)->Caption()); };
        return i;
    }
    // Key presses and shortcuts depend on the active window, hence the wait. A failed ASSERT here
    // leaves only this helper; the calling test goes on and records the failure.
    void ShowForm()
    {
        form->Show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    std::unique_ptr<TForm> form;
    TMainMenu* menu;
    TMenuItem *tools, *undo, *read;
    TEdit* edit;
    TMemo* memo;
    QStringList clicked;
};

} // namespace

TEST_F(MenuForm, ShortcutsWinOverAFocusedEditOrMemo)
{
    // Differs from Undo's shortcut only by Alt, so the test also shows that the two are not mixed
    // up.
    auto* redo = Item("Redo", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z));
    auto* minus = Item("Minus ", QKeySequence(Qt::Key_F4));
    tools->Add(redo);
    tools->Add(minus);
    auto* combo = new TComboBox(form.get());
    combo->SetBounds(10, 160, 100, 21);
    combo->SetItems({"Aprilia RSV 1000", "Ducati 999"});
    auto* check = new TCheckBox(form.get());
    check->SetBounds(10, 190, 100, 17);
    ShowForm();

    // Each key is sent to each focused control, and item is the one caption that must be recorded
    // for it.
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* item;
    } keys[] = {
        {Qt::Key_Z, Qt::ControlModifier, "Undo"},
        {Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier, "Redo"},
        {Qt::Key_F7, Qt::NoModifier, "&Read"},
        {Qt::Key_F4, Qt::NoModifier, "Minus "}, // a combo box's own drop-down key
    };
    const std::vector<std::pair<TControl*, QWidget*>> targets = {
        {edit, edit}, {memo, memo}, {combo, combo}, {check, check}};
    for (const auto& [target, widget] : targets) {
        TControl* const control = target; // a copy the wait macro's lambda can capture (clang 14)
        // Both texts are reset in every pass, so the "c" typed in an earlier pass cannot leak into
        // this one.
        edit->SetText("ab");
        memo->SetText("xy");
        control->SetFocus();
        ASSERT_EVENTUALLY(control->Focused());
        // Typed text first, so that an own undo would have something to undo.
        if (control == edit || control == memo)
            QTest::keyClicks(widget, "c");
        for (const Key& k : keys) {
            // Emptied before each key, so that comparing with a one-element list proves that one
            // handler ran, and ran once.
            clicked.clear();
            QTest::keyClick(widget, k.key, k.mods);
            EXPECT_EQ(clicked, QStringList{k.item}) << typeid(*control).name() << " " << k.item;
        }
        // The "c" must survive Ctrl+Z: had the edit run its own undo beside the menu item, "abc"
        // would be back at "ab".
        EXPECT_EQ(edit->Text(), QString(control == edit ? "abc" : "ab"));
        EXPECT_EQ(memo->Text(), QString(control == memo ? "cxy" : "xy")); // typed at the start
        // Nothing was selected and no list is open, so F4 reached the menu item and not the combo
        // box.
        EXPECT_EQ(combo->ItemIndex(), -1);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }

    // Without an enabled menu item for the key, the edit keeps its own undo.
    clicked.clear();
    // From here Ctrl+Z has no enabled taker in the menu. One undo must take back both typed
    // letters, "ab" to "", and no handler may run.
    undo->SetEnabled(false);
    edit->SetText("");
    edit->SetFocus();
    ASSERT_EVENTUALLY(edit->Focused());
    QTest::keyClicks(edit, "ab");
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(clicked.isEmpty());
    EXPECT_EQ(edit->Text(), "");
}

// A check mark is plain state: several items can carry it, and choosing an item does not change
// it. Item and QAction are both looked at, because they must agree.
TEST_F(MenuForm, ChecksArePlainAndStayAsTheProgramSetsThem)
{
    auto* normal = Item("Normal");
    auto* coupled = Item("Coupled");
    tools->Add(normal);
    tools->Add(coupled);
    normal->SetChecked(true);
    coupled->SetChecked(true); // not exclusive: both stay checked
    EXPECT_TRUE(normal->Checked());
    EXPECT_TRUE(coupled->Action()->isChecked());
    EXPECT_TRUE(normal->Action()->isChecked());

    // A checkable QAction toggles itself when triggered. The fixture's handler only records the
    // click, so the mark must still be there afterwards, in the item and in its action.
    normal->Click(); // as if chosen: the handler decides about the mark
    EXPECT_EQ(clicked, QStringList{"Normal"});
    EXPECT_TRUE(normal->Checked());
    EXPECT_TRUE(normal->Action()->isChecked());
    coupled->SetChecked(false);
    EXPECT_FALSE(coupled->Action()->isChecked());
    // An item once checked shows no empty box after its mark is taken off.
    EXPECT_FALSE(coupled->Action()->isCheckable());
    EXPECT_TRUE(normal->Action()->isCheckable());
}

TEST_F(MenuForm, ItemsSeparatorsInsertAndVisibility)
{
    // A caption of a single dash turns the item into a separator.
    auto* line = Item("-");
    auto* first = Item("Com 1");
    tools->Add(line);
    tools->Insert(0, first);
    // The index 99 lies past the end. Four items are there by now, so the new one is appended as
    // the fifth: Com 1, Undo, &Read, the line, Com Auto.
    tools->Insert(99, Item("Com Auto"));
    ASSERT_EQ(tools->Count(), 5);
    EXPECT_EQ(tools->Items(0), first);
    EXPECT_TRUE(line->Action()->isSeparator());
    // The Qt menu must list the actions in the same order as the items, including the one inserted
    // at the front.
    const QList<QAction*> shown = tools->SubMenu()->actions();
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown[0], first->Action());
    EXPECT_EQ(shown[1], undo->Action());
    EXPECT_EQ(shown[4]->text(), "Com Auto");
    // value(0) gives null on an empty list instead of failing hard, so a missing menu shows as a
    // failed comparison.
    EXPECT_EQ(form->MenuBar()->actions().value(0), tools->Action());

    read->SetVisible(false);
    read->SetEnabled(false);
    EXPECT_FALSE(read->Visible());
    EXPECT_FALSE(read->Enabled());
    ShowForm();
    edit->SetFocus();
    QTest::keyClick(edit, Qt::Key_F7); // a disabled item's shortcut does nothing
    EXPECT_TRUE(clicked.isEmpty());
}

// The rows show how a code is built. From 16462 for Ctrl+N to 16474 for Ctrl+Z is 12, the distance
// of the letters; Alt adds 32768, so Ctrl+Alt+Z is 49242. The function keys run on from 112 for
// F1, and 0 means no shortcut, an empty sequence.
TEST(MenuShortCut, StoredCodesBecomeKeys)
{
    struct Case {
        int code;
        QKeySequence key;
    } cases[] = {
        {16462, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {114, QKeySequence(Qt::Key_F3)},
        {113, QKeySequence(Qt::Key_F2)},
        {16464, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {118, QKeySequence(Qt::Key_F7)},
        {120, QKeySequence(Qt::Key_F9)},
        {16474, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {49242, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z)},
        {112, QKeySequence(Qt::Key_F1)},
        {0, QKeySequence()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortCutFromCode(c.code), c.key) << c.code;
}

// A hint with a bar has a short and a long part, and the part after the bar goes to the
// application hint. The hint of Tools has no bar and is used whole.
TEST_F(MenuForm, HighlightedItemPutsItsLongHintIntoTheApplicationHint)
{
    tools->SetHint("Not available jet");
    read->SetHint("Read|Reading parametrs from ignition");
    undo->SetHint("Undo|Undo the last change");
    ShowForm();
    // Opened with the mouse: the menu's own hint, then the hint of each item under the mouse.
    const QRect title = form->MenuBar()->actionGeometry(tools->Action());
    // The geometry is in the menu bar's own coordinates, which is also what the mouse calls
    // expect.
    QTest::mouseMove(form->MenuBar(), title.center());
    QTest::mouseClick(form->MenuBar(), Qt::LeftButton, {}, title.center());
    ASSERT_EVENTUALLY(QApplication::activePopupWidget() == tools->SubMenu());
    EXPECT_EVENTUALLY_EQ(Application()->Hint(), QString("Not available jet"));
    QMenu* popup = tools->SubMenu();
    QTest::mouseMove(popup, popup->actionGeometry(read->Action()).center());
    EXPECT_EVENTUALLY_EQ(Application()->Hint(), QString("Reading parametrs from ignition"));
    QTest::mouseMove(popup, popup->actionGeometry(undo->Action()).center());
    EXPECT_EVENTUALLY_EQ(Application()->Hint(), QString("Undo the last change"));
    // One Escape for the popup and one for the menu bar, so that the test does not end with a menu
    // still open.
    QTest::keyClick(popup, Qt::Key_Escape);
    QTest::keyClick(form->MenuBar(), Qt::Key_Escape);
}

// The client size leaves the menu bar out: the form is 939 pixels plus the bar high, and the
// container starts right below the bar. The status bar sits at the bottom in client coordinates,
// 939 - 18 = 921. The client height must be the same before and after the form is shown.
TEST_F(MenuForm, ClientAreaLiesBelowTheMenuBarAndHoldsTheStatusBar)
{
    form->SetClientSize(1056, 939);
    auto* status = new TStatusBar(form.get());
    status->SetHeight(18);
    status->SetSimpleText("Reading parametrs from ignition");
    EXPECT_EQ(form->ClientWidth(), 1056);
    EXPECT_EQ(form->ClientHeight(), 939);
    EXPECT_GT(form->MenuBarHeight(), 0);
    EXPECT_EQ(form->height(), 939 + form->MenuBarHeight());
    EXPECT_EQ(status->Top(), 939 - 18);
    EXPECT_EQ(status->Width(), 1056);
    ShowForm();
    EXPECT_EQ(form->ClientHeight(), 939);
    EXPECT_EQ(form->Container()->mapTo(form.get(), QPoint(0, 0)).y(), form->MenuBarHeight());
    EXPECT_EQ(status->SimpleText(), "Reading parametrs from ignition");
}

namespace {
// Counts the create and close events. OnCreate is assigned in the constructor, so it can only be
// counted if the event fires after the constructor has run.
class CountingForm : public TForm {
public:
    CountingForm()
    {
        OnCreate = [this](TObject*) { ++creates; };
        OnClose = [this](TObject*, TCloseAction& a) {
            ++closes;
            if (keepOpen)
                a = caNone;
        };
    }
    int creates = 0;
    int closes = 0;
    bool keepOpen = false;
};
} // namespace

// Showing the form must not fire the create event again. Each Close asks the handler, so closes
// goes up even when caNone keeps the form visible.
TEST(Form, CreateRunsOnceAfterTheConstructorAndCloseAsksTheHandler)
{
    SetupApplication(*qApp);
    std::unique_ptr<CountingForm> f(CreateForm<CountingForm>());
    EXPECT_EQ(f->creates, 1);
    EXPECT_FALSE(f->Visible());
    f->Show();
    EXPECT_EQ(f->creates, 1);
    EXPECT_TRUE(f->Visible());
    f->keepOpen = true;
    f->Close();
    EXPECT_EQ(f->closes, 1);
    EXPECT_TRUE(f->Visible());
    f->keepOpen = false;
    f->Close();
    EXPECT_EQ(f->closes, 2);
    EXPECT_FALSE(f->Visible());
}

TEST(Form, ShowModalReturnsTheResultThatClosedIt)
{
    SetupApplication(*qApp);
    TForm about;
    about.SetCaption("About");
    auto* ok = new TLabel(&about);
    ok->SetCaption("OK");
    ok->OnClick = [&](TObject*) { about.SetModalResult(mrOk); };
    // ShowModal does not return until the form is closed, so the click is queued beforehand and
    // runs inside the modal loop.
    QTimer::singleShot(0, [&] { QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(2, 2)); });
    EXPECT_EQ(about.ShowModal(), mrOk);
    EXPECT_FALSE(about.isVisible());

    // Closing without setting a result counts as cancel; the mrOk of the first round must not
    // linger.
    QTimer::singleShot(0, [&] { about.Close(); });
    EXPECT_EQ(about.ShowModal(), mrCancel);
}
