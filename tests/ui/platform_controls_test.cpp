// Check boxes, radio groups, combo boxes, memos, gauges, spin buttons, page controls, timers
// and speed buttons: events only from the user, values kept within their limits.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

#include "platform/vcl.h"
#include "qt_test_waits.h"

using namespace vcl;

namespace {

// Sets controls from code and then acts as the user with simulated mouse, key, wheel, clipboard
// and input-method events, counting the handler calls in between. Setters must leave those counts
// alone, while a real change by the user moves them. Limits are tried through tables of cases run
// on one control, so the order of rows and any reset between them matter. Repeats and timers need
// a running event loop, so those tests wait for a count and then check that it stops. The fixture
// gives each test its own form of 600 by 450 and an empty log.
class Controls : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetupApplication(*qApp);
        form = std::make_unique<TForm>();
        form->SetClientSize(600, 450);
    }
    void ShowForm()
    {
        form->Show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    std::unique_ptr<TForm> form;
    // Handlers append to it as they fire, so one comparison checks the number, the order and the
    // state seen by each. Tests clear it between steps.
    std::vector<std::string> log;
};

} // namespace

TEST_F(Controls, CheckBoxFiresOnUserToggleOnlyThenMouseUp)
{
    auto* box = new TCheckBox(form.get());
    box->SetBounds(10, 10, 150, 17);
    box->SetCaption("Fall disable");
    box->OnClick = [&](TObject* s) {
        // Records the state as the handler sees it: the toggle has already happened, so the first
        // click on an empty box logs "click:1". A "?" would betray a wrong sender.
        log.push_back(std::string("click:") + (box->Checked() ? "1" : "0") + (s == box ? "" : "?"));
    };
    box->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) {
        log.push_back(std::string("up:") + (box->Checked() ? "1" : "0"));
    };
    std::vector<int> keys;
    box->OnKeyPress = [&](TObject*, char& k) { keys.push_back(k); };
    ShowForm();

    box->SetChecked(true);
    box->SetChecked(false);
    // Two changes made in code, there and back, must have fired nothing.
    EXPECT_TRUE(log.empty());

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(log, (std::vector<std::string>{"click:1", "up:1"}));
    log.clear();
    // Beside the short caption is still the check box.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 3, 8));
    EXPECT_EQ(log, (std::vector<std::string>{"click:0", "up:0"}));
    log.clear();
    // Pressed on it, released elsewhere: no toggle, but the release is reported.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(6, 8));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(300, 8));
    EXPECT_EQ(log, (std::vector<std::string>{"up:0"}));
    log.clear();
    box->SetFocus();
    ASSERT_EVENTUALLY(box->Focused());
    QTest::keyClick(box, Qt::Key_Space);
    // The space bar toggles without any mouse, so no "up" entry follows.
    EXPECT_EQ(log, (std::vector<std::string>{"click:1"}));
    QTest::keyClick(box, Qt::Key_Return);
    // The space reaches the key handler as well as toggling the box, and Return arrives as 13.
    EXPECT_EQ(keys, (std::vector<int>{' ', 13}));
}

TEST_F(Controls, RadioGroupItemsAndClampedIndex)
{
    auto* g = new TRadioGroup(form.get());
    g->SetBounds(5, 19, 218, 145);
    g->SetCaption("Control of");
    int clicks = 0;
    g->OnClick = [&](TObject*) { ++clicks; };
    EXPECT_EQ(g->ItemIndex(), -1);
    g->SetItemIndex(0);
    EXPECT_EQ(g->ItemIndex(), -1); // no items yet

    // CR LF and a bare LF are mixed on purpose: both end an item, and no stray CR may stay in the
    // texts.
    g->SetItemsText("No\r\nInjection\nAdvance\nStart Limiter");
    EXPECT_EQ(g->Items(), (QStringList{"No", "Injection", "Advance", "Start Limiter"}));
    struct Case {
        // With four items, anything past the end becomes 3 and anything below -1 becomes -1. The
        // row with -1 follows a chosen item, so it also shows that a choice can be taken back.
        int set, expected;
    } cases[] = {{2, 2}, {7, 3}, {4, 3}, {-1, -1}, {-5, -1}, {0, 0}};
    for (const Case& c : cases) {
        g->SetItemIndex(c.set);
        EXPECT_EQ(g->ItemIndex(), c.expected) << c.set;
        // The buttons must agree with the index: exactly one is checked, or none at -1.
        for (int i = 0; i < g->ItemCount(); ++i)
            EXPECT_EQ(g->Button(i)->isChecked(), i == c.expected) << c.set;
    }

    // New texts, same index, nothing fired.
    g->SetItemIndex(2);
    g->SetItems({"Nein", "Einspritzung", "Zündung", "Startbegrenzer"});
    EXPECT_EQ(g->ItemIndex(), 2);
    g->SetItem(2, "Avance");
    EXPECT_EQ(g->ItemIndex(), 2);
    EXPECT_EQ(g->Button(2)->text(), "Avance");
    g->SetItems({"A", "B"});
    // Two items are left, so the old index 2 is pulled down to the last one, 1.
    EXPECT_EQ(g->ItemIndex(), 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Controls, RadioGroupReportsOnlyAnotherItemPickedByTheUser)
{
    auto* g = new TRadioGroup(form.get());
    g->SetBounds(10, 111, 273, 58);
    g->SetColumns(3);
    g->SetItemsText("Počátek\nStřed\nKonec");
    g->SetItemIndex(1);
    int clicks = 0;
    g->OnClick = [&](TObject* s) { clicks += s == g ? 1 : 100; };
    ShowForm();

    // Three columns in one row.
    EXPECT_EQ(g->Button(0)->y(), g->Button(2)->y());
    EXPECT_LT(g->Button(0)->x(), g->Button(1)->x());
    EXPECT_LT(g->Button(1)->x(), g->Button(2)->x());

    // Six pixels in and halfway down lies on the round indicator, whatever the height of the item.
    auto onIndicator = [&](int i) { return QPoint(6, g->Button(i)->height() / 2); };
    QTest::mouseClick(g->Button(1), Qt::LeftButton, {}, onIndicator(1));
    EXPECT_EQ(clicks, 0); // the item already chosen
    QTest::mouseClick(g->Button(2), Qt::LeftButton, {}, onIndicator(2));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(g->ItemIndex(), 2);
    // Moves the choice away in code, which must not count, so that the next click is again a
    // change.
    g->SetItemIndex(0);
    EXPECT_EQ(clicks, 1);
    // Anywhere on an item's place picks it, not only on its circle and text.
    QTest::mouseClick(g->Button(1), Qt::LeftButton, {}, QPoint(g->Button(1)->width() - 3, g->Button(1)->height() / 2));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(g->ItemIndex(), 1);
}

TEST_F(Controls, RadioGroupIsOneTabStopOnItsChosenItem)
{
    // Created before the group, with the other edit after it: Tab follows this order.
    auto* before = new TEdit(form.get());
    auto* g = new TRadioGroup(form.get());
    g->SetBounds(10, 40, 300, 100);
    g->SetItemsText("Voltage\nRation Rpm Speed\nNone");
    auto* after = new TEdit(form.get());
    after->SetTop(200);
    int clicks = 0;
    g->OnClick = [&](TObject*) { ++clicks; };
    ShowForm();

    struct Case {
        int itemIndex;
        bool tabStop;
        // With a chosen item Tab lands on it, with none on the first item, and without a tab stop
        // it passes the whole group.
        QWidget* expected; // where Tab from the edit before lands
    } cases[] = {
        {2, true, g->Button(2)},
        {-1, true, g->Button(0)},
        {1, false, after},
    };
    for (const Case& c : cases) {
        g->SetItemIndex(c.itemIndex);
        g->SetTabStop(c.tabStop);
        before->SetFocus();
        ASSERT_EVENTUALLY(before->Focused());
        QTest::keyClick(before, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), c.expected) << c.itemIndex << c.tabStop;
        before->SetFocus();
        // The same journey by the form's own method, which must agree with the Tab key.
        EXPECT_TRUE(form->SelectNext(before));
        EXPECT_EQ(QApplication::focusWidget(), c.expected) << c.itemIndex << c.tabStop;
        if (c.expected != after) {
            // One more Tab leaves the group.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), after) << c.itemIndex;
        }
    }
    // Landing on the first item of a group without a choice gives it focus but does not choose it,
    // so nothing has been reported.
    EXPECT_EQ(clicks, 0);
    // Arrow keys move to another item: the user's choice.
    g->SetTabStop(true);
    g->SetItemIndex(0);
    g->Button(0)->setFocus();
    QTest::keyClick(g->Button(0), Qt::Key_Down);
    EXPECT_EQ(g->ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, ComboBoxReportsOnlyAUsersChoiceOfAnotherItem)
{
    auto* c = new TComboBox(form.get());
    c->SetBounds(10, 10, 217, 21);
    c->SetItems({"Aprilia RSV 1000", "Ducati 999", "-------------"});
    EXPECT_EQ(c->ItemIndex(), -1);
    int changes = 0;
    c->OnChange = [&](TObject*) { ++changes; };
    std::vector<int> keys;
    c->OnKeyPress = [&](TObject*, char& k) { keys.push_back(k); };
    ShowForm();

    c->SetItemIndex(1);
    // Unlike the radio group, an index past the end is not clamped to the last item; it clears the
    // choice.
    c->SetItemIndex(7);
    EXPECT_EQ(c->ItemIndex(), -1);
    c->SetItemIndex(0);
    EXPECT_EQ(changes, 0);

    c->SetFocus();
    ASSERT_EVENTUALLY(c->hasFocus());
    QTest::keyClick(c, Qt::Key_Down);
    EXPECT_EQ(c->ItemIndex(), 1);
    EXPECT_EQ(changes, 1);
    QTest::keyClick(c, Qt::Key_Return);
    // The Down key before it is no character and is not reported here; Return is.
    EXPECT_EQ(keys, (std::vector<int>{13}));

    // One wheel notch downwards. An item still follows the current one, so an unchanged index
    // means that the wheel was ignored, not that the list had ended.
    QWheelEvent wheel(QPointF(5, 5), c->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(c, &wheel);
    EXPECT_EQ(c->ItemIndex(), 1);
    EXPECT_EQ(changes, 1);
}

TEST_F(Controls, MemoLimitCountsStoredBytesWithLineBreaksAsTwo)
{
    auto* m = new TMemo(form.get());
    m->SetBounds(8, 120, 257, 217);
    m->SetMaxLength(10);
    ShowForm();
    m->SetFocus();
    ASSERT_EVENTUALLY(m->Focused());

    // A line break needs two free places: after 8 letters it fits exactly, 8 + 2 = 10, and after 9
    // it is refused whole.
    struct Case {
        const char* start;
        int key; // typed at the end
        const char* result;
    } cases[] = {
        {"abcdefghi", Qt::Key_J, "abcdefghij"},     {"abcdefghij", Qt::Key_K, "abcdefghij"},
        {"abcdefgh", Qt::Key_Return, "abcdefgh\n"}, {"abcdefghi", Qt::Key_Return, "abcdefghi"},
        {"abcd\nefgh", Qt::Key_X, "abcd\nefgh"}, // 4 + 2 + 4 = 10 already
    };
    for (const Case& c : cases) {
        m->SetText(c.start);
        // Typing goes in at the cursor, so it has to stand behind the text just set.
        m->moveCursor(QTextCursor::End);
        QTest::keyClick(m, Qt::Key(c.key));
        EXPECT_EQ(m->Text(), QString(c.result)) << c.start;
    }

    // Pasting cuts what does not fit; the CR LF counts two.
    m->SetText("abc");
    m->moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText("12345\r\n678");
    m->paste();
    // 3 letters, 5 digits and the break as 2 make 10, so the digits after the break are dropped.
    EXPECT_EQ(m->Text(), "abc12345\n");
    // Replacing a selection makes room.
    m->SetText("abcdefghij");
    m->selectAll();
    QApplication::clipboard()->setText("0123456789XYZ");
    m->paste();
    // The selected 10 letters go first, which frees the whole limit for the first 10 of the 13
    // pasted characters.
    EXPECT_EQ(m->Text(), "0123456789");

    // Text committed by an input method is cut like typed text.
    m->SetText("abcdefg");
    m->moveCursor(QTextCursor::End);
    QInputMethodEvent composed;
    composed.setCommitString("čřžý");
    QApplication::sendEvent(m, &composed);
    // Seven letters leave three places. Each accented letter counts one here, so three of the four
    // are kept.
    EXPECT_EQ(m->Text(), "abcdefgčřž");

    // Text set in code is not cut.
    m->SetText("a text longer than ten");
    EXPECT_EQ(m->Text(), "a text longer than ten");
}

TEST_F(Controls, MemoTextComesBackAsItWasSetOrTyped)
{
    auto* m = new TMemo(form.get());
    ShowForm();
    // CR LF and a lone CR both come back as a single LF, and a final line break is not lost.
    struct Case {
        QString set;
        QString text;
    } cases[] = {
        {QString("Note") + QChar(0x00A0) + "A", QString("Note") + QChar(0x00A0) + "A"}, // no-break space kept
        {"line 1\r\nline 2\r\n", "line 1\nline 2\n"},
        {"a\rb", "a\nb"},
        {"", ""},
    };
    for (const Case& c : cases) {
        m->SetText(c.set);
        EXPECT_EQ(m->Text(), c.text) << c.set.toStdString();
    }
    // Shift+Enter breaks the line like Enter.
    m->SetText("ab");
    m->SetFocus();
    ASSERT_EVENTUALLY(m->Focused());
    m->moveCursor(QTextCursor::End);
    // Qt's text editor puts a line separator here instead of a new paragraph, and it too must read
    // back as LF.
    QTest::keyClick(m, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(m, "c");
    EXPECT_EQ(m->Text(), "ab\nc");
}

TEST_F(Controls, MemoCountsWithThePluggedByteLength)
{
    auto* m = new TMemo(form.get());
    m->SetMaxLength(6);
    int calls = 0;
    // Two bytes for everything that is not ASCII, as a multi-byte store would count.
    m->SetByteLength([&](const QString& t) {
        ++calls;
        int n = 0;
        for (QChar ch : t)
            n += ch.unicode() < 128 ? 1 : 2;
        return n;
    });
    // The line break counts two, although this function would give a bare LF only one: 1 + 1 + 2 +
    // 2 = 6.
    EXPECT_EQ(m->StoredLength("ab\nč"), 1 + 1 + 2 + 2);
    m->SetText("ab");
    m->moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText("ččč");
    m->paste();
    // "ab" takes 2 of the 6 and each pasted letter 2 more, so two fit and the third would make 8.
    EXPECT_EQ(m->Text(), "abčč");
    EXPECT_GT(calls, 0);
}

TEST_F(Controls, GaugeKeepsProgressWithinItsRangeAndShowsPercent)
{
    TCGauge g(nullptr);
    struct Case {
        int min, max, set, progress;
        const char* text;
    } cases[] = {
        {0, 100, 50, 50, "50%"}, {0, 20, 25, 20, "100%"}, {0, 20, -3, 0, "0%"}, {0, 20, 5, 5, "25%"},
        {0, 11, 4, 4, "36%"},    {10, 30, 20, 20, "50%"}, {0, 0, 5, 0, "0%"},
    };
    for (const Case& c : cases) {
        // The range is first opened wide, so that limits left by the row before cannot clamp the
        // new ones while they are set one after the other.
        g.SetMinValue(-1000);
        g.SetMaxValue(1000);
        g.SetMinValue(c.min);
        g.SetMaxValue(c.max);
        g.SetProgress(c.set);
        EXPECT_EQ(g.Progress(), c.progress) << c.set;
        // The percentage is the share of the range, cut to a whole number: 4 of 11 is 36.4 and
        // shows 36%, and 20 within 10 to 30 shows 50%. An empty range shows 0%.
        EXPECT_EQ(g.Text(), QString(c.text)) << c.set;
    }
    g.SetMinValue(0);
    g.SetMaxValue(100);
    g.SetProgress(80);
    // The limits stay in force after the progress is set, not just at the moment of setting it.
    g.SetMaxValue(20); // a lower maximum pulls the progress down
    EXPECT_EQ(g.Progress(), 20);
    g.SetMaxValue(-5); // never below the minimum
    EXPECT_EQ(g.MaxValue(), 0);
    EXPECT_EQ(g.Progress(), 0);
    g.SetShowText(false);
    EXPECT_EQ(g.Text(), QString());
    g.SetForeColor(clFuchsia);
    g.SetBackColor(clBtnFace);
    EXPECT_EQ(g.ForeColor(), clFuchsia);
    EXPECT_EQ(g.BackColor(), clBtnFace);
}

TEST_F(Controls, SpinButtonHalvesClickAndRepeatWhileHeld)
{
    auto* s = new TCSpinButton(form.get());
    s->SetBounds(408, 128, 20, 25);
    int up = 0, down = 0;
    s->OnUpClick = [&](TObject* sender) { up += sender == s ? 1 : 100; };
    s->OnDownClick = [&](TObject*) { ++down; };
    auto* typedInto = new TEdit(form.get());
    ShowForm();
    typedInto->SetFocus();
    ASSERT_EVENTUALLY(typedInto->Focused());

    // The button is 25 high, so y = 3 lies in the upper half and y = 22 in the lower.
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(10, 3));
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(10, 22));
    EXPECT_EQ(up, 1);
    EXPECT_EQ(down, 1);
    EXPECT_TRUE(typedInto->Focused()); // not a tab stop: the click takes no focus

    QTest::mousePress(s, Qt::LeftButton, {}, QPoint(10, 22));
    EXPECT_EQ(down, 1); // the first click comes with the repeats or the release
    EXPECT_TRUE(s->Repeater().Timer().isActive());
    EXPECT_EQ(s->Repeater().Timer().interval(), kRepeatFirstMs);
    // Three clicks need the long first wait and at least one short one, so the interval must have
    // changed by then.
    EXPECT_EVENTUALLY(down >= 3);
    EXPECT_EQ(s->Repeater().Timer().interval(), kRepeatNextMs);
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(10, 22));
    // Read after the release, so any click that the release itself brings is already in it and
    // only later repeats would show.
    const int afterRelease = down;
    EXPECT_FALSE(s->Repeater().Timer().isActive());
    // Long enough for three more repeats, had the timer been left running.
    QTest::qWait(3 * kRepeatNextMs);
    EXPECT_EQ(down, afterRelease);
    EXPECT_EQ(up, 1);
    EXPECT_EQ(kRepeatFirstMs, 400);
    EXPECT_EQ(kRepeatNextMs, 100);
}

TEST_F(Controls, SpinButtonStopsRepeatingWhenItsClickOpensAModalBox)
{
    auto* s = new TCSpinButton(form.get());
    s->SetBounds(408, 128, 20, 25);
    int down = 0;
    s->OnDownClick = [&](TObject*) {
        // Only the first click opens a box; a further one would just be counted, and the test
        // would then see more than 1.
        if (++down > 1)
            return;
        // With no service installed the message comes up as a real modal window, which the timer
        // below can find and close.
        TScopedMessageService qtBoxes(nullptr);
        // Has to be scheduled before the message, because that call returns only once the box is
        // closed. The box stays for three repeat periods, time enough for a repeat that was not
        // stopped.
        QTimer::singleShot(3 * kRepeatNextMs, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
        ShowMessage("Programming error");
    };
    ShowForm();
    QTest::mousePress(s, Qt::LeftButton, {}, QPoint(10, 22));
    EXPECT_EVENTUALLY(down >= 1);
    QTest::qWait(3 * kRepeatNextMs);
    // The release the box took would not click again either.
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(10, 22));
    EXPECT_EQ(down, 1);
    EXPECT_FALSE(s->Repeater().Timer().isActive());
}

// The narrow tabs keep the window's style: the tab bar draws as the rest of the window does,
// whatever style the desktop would choose.
TEST_F(Controls, TabsDrawInTheApplicationsStyle)
{
    const QString before = QApplication::style()->name();
    // Changes the style of the whole application, so the old name is kept above and that style is
    // put back before the checks.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    auto* pc = new TPageControl(form.get());
    auto* proxy = qobject_cast<QProxyStyle*>(pc->TabBar()->style());
    ASSERT_TRUE(proxy);
    // Read while the Windows style is still in force; after the restore it could name another
    // style.
    const QString tabs = proxy->baseStyle()->name();
    QApplication::setStyle(QStyleFactory::create(before));
    EXPECT_EQ(tabs.toLower().toStdString(), "windows");
    // Qt's metric covers the space on both sides of the text together, hence twice the padding.
    EXPECT_EQ(proxy->pixelMetric(QStyle::PM_TabBarTabHSpace), 2 * TPageControl::kTabPadding);
}

TEST_F(Controls, PageIndexOrdersTabsAndHiddenTabsNeverRenumber)
{
    auto* pc = new TPageControl(form.get());
    pc->SetBounds(4, 42, 580, 400);
    auto* bike = new TTabSheet(pc);
    bike->SetCaption("Bike");
    auto* idle = new TTabSheet(pc);
    idle->SetCaption("Volnoběh");
    auto* inj = new TTabSheet(pc);
    inj->SetCaption("Inj-2A");
    auto* mon = new TTabSheet(pc);
    mon->SetCaption("Monitor");
    int changes = 0;
    pc->OnChange = [&](TObject* s) { changes += s == pc ? 1 : 100; };

    // Moves this page from 2 to 1, which pushes the page before it to 2. The next call then asks
    // for the place that page already has.
    inj->SetPageIndex(1);
    idle->SetPageIndex(2);
    mon->SetPageIndex(9); // outside the pages: ignored
    EXPECT_EQ(bike->PageIndex(), 0);
    EXPECT_EQ(inj->PageIndex(), 1);
    EXPECT_EQ(idle->PageIndex(), 2);
    EXPECT_EQ(mon->PageIndex(), 3);
    // The tab bar and the page list are kept in the same order, so one index must mean the same
    // page in both.
    for (int i = 0; i < pc->PageCount(); ++i)
        EXPECT_EQ(pc->TabBar()->tabText(i), pc->Pages(i)->Caption());

    pc->SetActivePageIndex(2);
    EXPECT_EQ(pc->ActivePage(), idle);
    inj->SetTabVisible(false);
    // Hiding a tab before the active page does not shift the numbers: the active page stays 2.
    EXPECT_EQ(pc->ActivePageIndex(), 2);
    EXPECT_EQ(idle->PageIndex(), 2);
    EXPECT_EQ(pc->Pages(3), mon);
    // A page whose tab is hidden can still be the active one.
    pc->SetActivePageIndex(1);
    EXPECT_EQ(pc->ActivePage(), inj);
    EXPECT_EQ(pc->ActivePageIndex(), 1);
    // An index of -1 is valid and leaves no page active.
    pc->SetActivePageIndex(-1);
    EXPECT_EQ(pc->ActivePage(), nullptr);
    pc->SetActivePageIndex(0);
    inj->SetTabVisible(true);
    EXPECT_EQ(changes, 0); // nothing done in code fires
}

TEST_F(Controls, PageControlChangeFiresOnlyForTheUsersTab)
{
    auto* pc = new TPageControl(form.get());
    pc->SetBounds(4, 4, 580, 400);
    std::vector<TTabSheet*> sheets;
    for (const char* cap : {"Bike", "Advance", "Inj-1A"}) {
        sheets.push_back(new TTabSheet(pc));
        sheets.back()->SetCaption(cap);
    }
    auto* edit = new TEdit(sheets[2]);
    edit->Hide();
    int changes = 0;
    std::vector<int> seen;
    pc->OnChange = [&](TObject*) {
        ++changes;
        // Reads the index inside the handler, which shows that the new page is already active when
        // the change is reported.
        seen.push_back(pc->ActivePageIndex());
    };
    ShowForm();
    EXPECT_FALSE(edit->Visible());

    sheets[1]->SetTabVisible(false);
    // Measured after the tab before it was hidden, since that moves the remaining tabs. The index
    // stays 2 all the same.
    const QRect tab2 = pc->TabBar()->tabRect(2);
    QTest::mouseClick(pc->TabBar(), Qt::LeftButton, {}, tab2.center());
    EXPECT_EQ(seen, (std::vector<int>{2}));
    QTest::mouseClick(pc->TabBar(), Qt::LeftButton, {}, tab2.center());
    EXPECT_EQ(changes, 1); // the tab already active
    EXPECT_TRUE(sheets[2]->isVisible());
    EXPECT_FALSE(edit->Visible());
    // The page is in front now, so the edit's own flag is all that still kept it from view.
    edit->Show();
    EXPECT_TRUE(edit->isVisible());
    QTest::mouseClick(pc->TabBar(), Qt::LeftButton, {}, pc->TabBar()->tabRect(0).center());
    EXPECT_EQ(seen, (std::vector<int>{2, 0}));
    EXPECT_FALSE(edit->isVisible()); // its page is not shown
    EXPECT_TRUE(edit->Visible());    // its own flag is

    // Keys on the tab bar are the user's choice too; a hidden tab is skipped.
    pc->TabBar()->setFocus();
    QTest::keyClick(pc->TabBar(), Qt::Key_Right);
    EXPECT_EQ(seen, (std::vector<int>{2, 0, 2}));
}

TEST_F(Controls, TimerTicksPreciselyAndStops)
{
    TTimer t(form.get());
    EXPECT_TRUE(t.Enabled());
    EXPECT_EQ(t.Interval(), 1000);
    int ticks = 0;
    t.OnTimer = [&](TObject* s) { ticks += s == &t ? 1 : 100; };
    // Changes a timer that is already running. The new interval must take effect at once, or the
    // first tick would come only after a second.
    t.SetInterval(10);
    EXPECT_EQ(t.Timer().timerType(), Qt::PreciseTimer);
    EXPECT_EVENTUALLY(ticks >= 2);
    t.SetEnabled(false);
    // Taken after the stop; the wait that follows is four intervals long, so a timer still running
    // would raise the count.
    const int stopped = ticks;
    QTest::qWait(40);
    EXPECT_EQ(ticks, stopped);
}

TEST_F(Controls, SpeedButtonTakesNoFocusAndSplitsItsGlyph)
{
    // A glyph twice as wide as high holds two pictures side by side: the left one for the normal
    // state, the right one for the disabled state.
    QPixmap glyph(32, 16);
    glyph.fill(Qt::red);
    {
        // The painter lives in a scope of its own, so that it has finished with the pixmap before
        // the button takes it.
        QPainter p(&glyph);
        p.fillRect(16, 0, 16, 16, Qt::blue);
    }
    auto* b = new TSpeedButton(form.get());
    b->SetGlyph(glyph);
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    const QImage normal = b->icon().pixmap(QSize(16, 16), QIcon::Normal).toImage();
    const QImage disabled = b->icon().pixmap(QSize(16, 16), QIcon::Disabled).toImage();
    // The centre of each 16 by 16 picture tells which half it came from: red for the left, blue
    // for the right.
    EXPECT_EQ(normal.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(disabled.pixelColor(8, 8), QColor(Qt::blue));
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    ShowForm();
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}
