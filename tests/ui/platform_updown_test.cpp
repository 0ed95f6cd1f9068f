// The edit with its up-down: parsing, clamping, rendering and stepping.
#include <QApplication>
#include <QLocale>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "platform/vcl.h"
#include "qt_test_waits.h"

using namespace vcl;

namespace {

// Fixture with an edit and its associated up-down. Each click is recorded together with the text
// the edit had at that moment, which lets a test prove that the text was updated before the
// handler ran.
class UpDownPair : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetupApplication(*qApp);
        form = std::make_unique<TForm>();
        form->SetClientSize(300, 200);
        edit = new TEdit(form.get());
        edit->SetBounds(20, 30, 40, 21);
        upDown = new TUpDown(form.get());
        upDown->SetAssociate(edit);
        upDown->OnClick = [this](TObject* s, TUDBtnType b) { clicks.push_back({s, b, edit->Text()}); };
    }
    // The position comes last because setting it clamps to the range in force: with -60 to 60
    // already set, -100 becomes -60. Setting it also writes the text into the edit.
    void Range(int min, int max, int inc, int pos)
    {
        upDown->SetMin(min);
        upDown->SetMax(max);
        upDown->SetIncrement(inc);
        upDown->SetPosition(pos);
    }
    void ShowForm()
    {
        form->Show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Aims 3 pixels inside the upper or lower edge, so the hit stays on the wanted arrow whatever
    // the height.
    void ClickArrow(bool up)
    {
        const QPoint p(upDown->width() / 2, up ? 3 : upDown->height() - 3);
        QTest::mouseClick(upDown, Qt::LeftButton, {}, p);
    }
    // One call of the handler: who sent it, which arrow, and the edit's text as the handler found
    // it.
    struct Click {
        TObject* sender;
        TUDBtnType button;
        QString textSeen;
    };
    std::unique_ptr<TForm> form;
    TEdit* edit;
    TUpDown* upDown;
    std::vector<Click> clicks;
};

// A function and not a constant, since the separator follows the locale in force when it is asked
// for.
QString sep() { return ThousandSeparator(); }

} // namespace

// Associating puts the up-down against the right edge of the edit, at 243 + 26 = 269, and on the
// same top. The width of 15 set before must survive it.
TEST(UpDown, DefaultsAndPlaceBesideTheEdit)
{
    SetupApplication(*qApp);
    TForm form;
    TUpDown u(&form);
    EXPECT_EQ(u.Min(), 0);
    EXPECT_EQ(u.Max(), 100);
    EXPECT_EQ(u.Increment(), 1);
    EXPECT_TRUE(u.Thousands());
    EXPECT_EQ(u.Width(), 16);
    EXPECT_EQ(u.Height(), 21);

    TEdit e(&form);
    e.SetBounds(243, 32, 26, 21);
    u.SetWidth(15);
    u.SetAssociate(&e);
    EXPECT_EQ(u.Left(), 243 + 26);
    EXPECT_EQ(u.Top(), 32);
    EXPECT_EQ(u.Width(), 15);
    EXPECT_EQ(e.Width(), 26); // the edit keeps its width
}

// Position() is worked out from the edit's current text. Text that is no number in the range
// leaves the last position, so 5 in the table means that the text was refused.
TEST_F(UpDownPair, PositionParsesTheEditText)
{
    // -61 and 25001 in the table each lie one outside this range, while -60 and 25000 are still
    // accepted.
    Range(-60, 25000, 1, 5);
    const QString s = sep();
    // Blanks around the number, a plus sign and leading zeros are accepted. After a separator
    // exactly three digits must follow, and at most three may stand before the first one: "1,00",
    // "1,0000" and "1234,567" are all refused where the separator is a comma.
    struct Case {
        QString text;
        int position;
    } cases[] = {
        {"12", 12},
        {"  12 ", 12},
        {"+7", 7},
        {"-60", -60},
        {"007", 7},
        {"25000", 25000},
        {"1" + s + "000", 1000},
        {QString("1") + QChar(0x00A0) + "000", 1000},
        {"1 000", 1000},
        {"12" + s + "345", 12345},
        {" -1 000", 5}, // below Min after all: -1000
        // Anything else keeps the previous position.
        {"abc", 5},
        {"", 5},
        {"   ", 5},
        {"-61", 5},
        {"25001", 5},
        {"12.5", 5},
        {"1" + s + "00", 5},
        {"1" + s + "0000", 5},
        {"1234" + s + "567", 5},
        {s + "100", 5},
        {"0x10", 5},
        {"12a", 5},
        {"- 5", 5},
        {"99999999999999999999", 5},
    };
    for (const Case& c : cases) {
        // Must come before SetText: setting the position writes "5" into the edit and would
        // overwrite the text under test.
        upDown->SetPosition(5);
        edit->SetText(c.text);
        EXPECT_EQ(upDown->Position(), c.position) << c.text.toStdString();
        EXPECT_EQ(edit->Text(), c.text); // reading never rewrites the text
    }
    // Neither setting the position nor reading it counts as a click.
    EXPECT_TRUE(clicks.empty());
}

// A value outside the range is moved to the nearer end: 151 becomes 150, and 0 becomes 900 when
// the minimum is 900. The text shows the clamped value, grouped from 1000 upwards unless Thousands
// is off, with the minus sign in front of the first group.
TEST_F(UpDownPair, SettingPositionClampsAndRenders)
{
    const QString s = sep();
    struct Case {
        int min, max;
        bool thousands;
        int set;
        int position;
        QString text;
    } cases[] = {
        {0, 150, true, 40, 40, "40"},
        {0, 150, true, 151, 150, "150"},
        {-60, 60, true, -100, -60, "-60"},
        {900, 25000, true, 0, 900, "900"},
        {900, 25000, true, 25000, 25000, "25" + s + "000"},
        {900, 25000, false, 25000, 25000, "25000"},
        {0, 30000, true, 999, 999, "999"},
        {0, 30000, true, 1000, 1000, "1" + s + "000"},
        {0, 32000, true, 30000, 30000, "30" + s + "000"},
        {-30000, 0, true, -1500, -1500, "-1" + s + "500"},
    };
    for (const Case& c : cases) {
        // Set before Range, whose last step renders the text.
        upDown->SetThousands(c.thousands);
        Range(c.min, c.max, 1, c.set);
        EXPECT_EQ(upDown->Position(), c.position) << c.set;
        EXPECT_EQ(edit->Text(), c.text) << c.set;
    }
    EXPECT_TRUE(clicks.empty()); // setting in code fires nothing
}

TEST_F(UpDownPair, GroupsAndParsesWithTheSeparatorOfTheUsersLocale)
{
    // The default locale is shared by the whole process, so it is copied here and put back by the
    // destructor of restore, however the test is left.
    const QLocale saved;
    struct Restore {
        QLocale l;
        ~Restore() { QLocale::setDefault(l); }
    } restore{saved};
    // The no-break space, which the Czech rows expect between the groups.
    const QString nbsp(QChar(0x00A0));
    // A separator that is right in one locale is refused in another. "1,000" is no grouped number
    // in German and "2.500" none in Czech, so both keep 5. "12.5" is refused in German although
    // the dot is the separator there, because only one digit follows it.
    struct Case {
        QLocale::Language language;
        QLocale::Territory territory;
        QString rendered25000; // as the up-down writes 25000
        QString typed;
        int position; // read back after typing; 5 = kept
    } cases[] = {
        {QLocale::German, QLocale::Germany, "25.000", "1.000", 1000},
        {QLocale::German, QLocale::Germany, "25.000", "1 000", 1000},
        {QLocale::German, QLocale::Germany, "25.000", "1,000", 5},
        {QLocale::German, QLocale::Germany, "25.000", "12.5", 5},
        {QLocale::Czech, QLocale::CzechRepublic, "25" + nbsp + "000", "2" + nbsp + "500", 2500},
        {QLocale::Czech, QLocale::CzechRepublic, "25" + nbsp + "000", "2.500", 5},
        {QLocale::English, QLocale::UnitedStates, "25,000", "2,500", 2500},
    };
    for (const Case& c : cases) {
        // Has to precede Range, which renders 25000 with the separator of the moment.
        QLocale::setDefault(QLocale(c.language, c.territory));
        Range(0, 30000, 1, 25000);
        EXPECT_EQ(edit->Text(), c.rendered25000) << c.typed.toStdString();
        upDown->SetPosition(5);
        edit->SetText(c.typed);
        EXPECT_EQ(upDown->Position(), c.position) << c.typed.toStdString();
    }
}

// Clamping happens when a position is set, not when the range changes: 50 stays although the range
// ends up as -5 to 10. UpdateText writes that kept 50 back as well.
TEST_F(UpDownPair, ChangingTheRangeMovesNeitherPositionNorText)
{
    Range(0, 100, 1, 50);
    upDown->SetMax(10);
    upDown->SetMin(-5);
    upDown->SetIncrement(7);
    EXPECT_EQ(edit->Text(), "50");
    EXPECT_EQ(upDown->Position(), 50);
    // Re-rendering writes the kept position back over typed text.
    edit->SetText("abc");
    upDown->UpdateText();
    EXPECT_EQ(edit->Text(), "50");
}

// A step starts from the typed value if it is valid, otherwise from the last position, and is then
// clamped: 24900 + 250 = 25150 becomes 25000. The handler runs once per click even when the value
// cannot move, as at 60 with a maximum of 60.
TEST_F(UpDownPair, ArrowsStepFromTheTypedValueClampAndThenFire)
{
    ShowForm();
    const QString s = sep();
    struct Case {
        int min, max, inc, start;
        QString typed; // empty: leave the rendered start
        bool up;
        int after;
        QString text;
    } cases[] = {
        {-60, 60, 1, 59, "", true, 60, "60"},
        {-60, 60, 1, 60, "", true, 60, "60"},     // no wrap at the top
        {-60, 60, 1, -60, "", false, -60, "-60"}, // nor at the bottom
        {1, 6, 1, 3, "", false, 2, "2"},
        {2500, 5000, 10, 2500, "", true, 2510, "2" + s + "510"},
        {250, 25000, 250, 24900, "", true, 25000, "25" + s + "000"},
        {0, 100, 1, 10, "30", true, 31, "31"},  // steps from the typed value
        {0, 100, 1, 10, "abc", true, 11, "11"}, // text that is no number: from the position
        {0, 100, 1, 10, "500", false, 9, "9"},  // out of range: from the position
    };
    for (const Case& c : cases) {
        clicks.clear();
        Range(c.min, c.max, c.inc, c.start);
        // Typed after Range, because Range renders the start value over whatever the edit held.
        if (!c.typed.isEmpty())
            edit->SetText(c.typed);
        ClickArrow(c.up);
        EXPECT_EQ(upDown->Position(), c.after) << c.start;
        EXPECT_EQ(edit->Text(), c.text) << c.start;
        // Fatal, since the lines below read clicks[0].
        ASSERT_EQ(clicks.size(), 1u) << c.start;
        EXPECT_EQ(clicks[0].sender, upDown);
        EXPECT_EQ(clicks[0].button, c.up ? btNext : btPrev);
        EXPECT_EQ(clicks[0].textSeen, c.text); // the handler sees the new text
    }
}

// Up and Down act like the arrows: with an increment of 5 the text goes 50, 55, 50, 45, and each
// key fires the handler once. Page keys, the wheel and modified keys leave both the value and the
// handler alone.
TEST_F(UpDownPair, UpAndDownKeysInTheEditStepButNotPagesOrWheel)
{
    ShowForm();
    Range(0, 100, 5, 50);
    edit->SetFocus();
    ASSERT_EVENTUALLY(edit->Focused());
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->Text(), "55");
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->Text(), "45");
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_EQ(clicks[0].button, btNext);
    EXPECT_EQ(clicks[2].button, btPrev);

    // The keypad's arrows without Num Lock are the same keys.
    QTest::keyClick(edit, Qt::Key_Up, Qt::KeypadModifier);
    EXPECT_EQ(edit->Text(), "50");
    QTest::keyClick(edit, Qt::Key_Down, Qt::KeypadModifier);
    EXPECT_EQ(edit->Text(), "45");
    EXPECT_EQ(clicks.size(), 5u);
    // With a modifier the edit keeps the key.
    QTest::keyClick(edit, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(edit->Text(), "45");

    clicks.clear();
    QTest::keyClick(edit, Qt::Key_PageUp);
    QTest::keyClick(edit, Qt::Key_PageDown);
    // An angle of 120 is one notch upwards. The event is sent to each of the two widgets directly,
    // so neither may react to it.
    QWheelEvent wheel(QPointF(5, 5), edit->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(upDown, &wheel);
    QApplication::sendEvent(edit, &wheel);
    EXPECT_EQ(edit->Text(), "45");
    EXPECT_TRUE(clicks.empty());

    // The edit itself stays enabled, but its keys must no longer step once the up-down is
    // disabled.
    upDown->SetEnabled(false);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->Text(), "45");
    EXPECT_TRUE(clicks.empty());
}

// The association places the up-down once and ties nothing else together: hiding, disabling or
// moving one partner leaves the other as it was.
TEST_F(UpDownPair, EditAndUpDownAreShownEnabledAndMovedApart)
{
    upDown->Hide();
    EXPECT_TRUE(edit->Visible());
    EXPECT_FALSE(upDown->Visible());
    edit->SetEnabled(false);
    EXPECT_TRUE(upDown->Enabled());
    const QPoint before(upDown->Left(), upDown->Top());
    edit->SetLeft(100);
    EXPECT_EQ(QPoint(upDown->Left(), upDown->Top()), before);
    upDown->SetTop(90);
    EXPECT_EQ(edit->Top(), 30);
}

// Each partner points to the other, so whichever is destroyed first has to be cleared from the
// survivor, or the next step or key press would use a dead object.
TEST_F(UpDownPair, EitherPartnerMayGoFirst)
{
    Range(0, 100, 1, 40);
    upDown->OnClick = nullptr; // the fixture's handler reads the edit
    delete edit;               // as a window does when it closes: the edit was created first
    EXPECT_EQ(upDown->Associate(), nullptr);
    // Without an edit the up-down keeps the number itself: 41, then 42 after the step.
    upDown->SetPosition(41);
    upDown->Step(btNext);
    EXPECT_EQ(upDown->Position(), 42);

    auto* other = new TEdit(form.get());
    // A newly associated edit receives the current position as its text at once.
    upDown->SetAssociate(other);
    EXPECT_EQ(other->Text(), "42");
    delete upDown;
    EXPECT_EQ(other->UpDown(), nullptr);
    QTest::keyClick(other, Qt::Key_Up); // no up-down left to step
    EXPECT_EQ(other->Text(), "42");
}

// The press itself makes the first step and the repeats follow until the release. The maximum of
// 1000 is far off, so no step is clamped and the position is exactly 10 plus the number of clicks.
TEST_F(UpDownPair, HeldArrowRepeatsAndFocusesTheEdit)
{
    ShowForm();
    Range(0, 1000, 1, 10);
    QTest::mousePress(upDown, Qt::LeftButton, {}, QPoint(upDown->width() / 2, 3));
    EXPECT_EQ(upDown->Position(), 11); // at once on the press
    EXPECT_TRUE(edit->Focused());
    EXPECT_EVENTUALLY(clicks.size() >= 3);
    QTest::mouseRelease(upDown, Qt::LeftButton, {}, QPoint(upDown->width() / 2, 3));
    const size_t held = clicks.size();
    // Waits three repeat intervals, so a timer that was still running would have added clicks.
    QTest::qWait(3 * kRepeatNextMs);
    EXPECT_EQ(clicks.size(), held);
    EXPECT_EQ(upDown->Position(), 10 + static_cast<int>(held));
}

// The handler of the first step takes the release away from the up-down. The repeat has to stop by
// itself, leaving one call and the position at 10 + 1 = 11.
TEST_F(UpDownPair, HeldArrowStopsWhenItCanNoLongerBeReleased)
{
    ShowForm();
    // What the first click's handler does, so that the release never reaches the up-down.
    struct Case {
        const char* name;
        std::function<void()> duringFirstClick;
    } cases[] = {
        {"opens a modal box",
         [] {
             TScopedMessageService qtBoxes(nullptr);
             // Queued before ShowMessage, which does not return until the box is closed. The box
             // stays open for the first delay and three repeats, long enough for a repeat that had
             // not stopped to show.
             QTimer::singleShot(kRepeatFirstMs + 3 * kRepeatNextMs, [] {
                 if (QWidget* box = QApplication::activeModalWidget())
                     box->close();
             });
             ShowMessage("This version of program Korvane_Brisko.exe is not for required bike!");
         }},
        {"hides the pair", [this] { upDown->Hide(); }},
        {"disables the up-down", [this] { upDown->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        Range(0, 1000, 1, 10);
        int calls = 0;
        upDown->OnClick = [&](TObject*, TUDBtnType) {
            // The case's action runs in the first call only; further calls are merely counted and
            // would fail the check below.
            if (++calls == 1)
                c.duringFirstClick();
        };
        QTest::mousePress(upDown, Qt::LeftButton, {}, QPoint(upDown->width() / 2, 3));
        QTest::qWait(kRepeatFirstMs + 3 * kRepeatNextMs);
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_EQ(upDown->Position(), 11) << c.name;
        EXPECT_FALSE(upDown->Repeater().Timer().isActive()) << c.name;
        // Brings the up-down back for the next case, so that it can take the release and then a
        // new press.
        upDown->Show();
        upDown->SetEnabled(true);
        QTest::mouseRelease(upDown, Qt::LeftButton, {}, QPoint(upDown->width() / 2, 3));
    }
}
