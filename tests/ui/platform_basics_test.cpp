// Flags, hints, colours, the registry, labels, edits and the exception display of the control
// layer.
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

#include "platform/vcl.h"
#include "qt_test_waits.h"

using namespace vcl;

namespace {

// Drives the controls of the platform layer through their setters and through simulated Qt events,
// then compares what the layer reports with what the Qt widget beneath it holds or paints. Tests
// on the fixture get a fresh 400 by 300 form and show it only when they need mouse, focus or an
// exposed window. Hints and focus may settle after the event that causes them, so those checks
// wait instead of comparing at once. Handlers set on the application object outlast the form and
// must be cleared by the test that set them. The exception tests install a scripted message
// service, whose list of boxes then tells what the user would have seen.
class Basics : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before the form is made, so the form and all its controls are built under the
        // layer's style and font.
        SetupApplication(*qApp);
        form = std::make_unique<TForm>();
        form->SetClientSize(400, 300);
    }
    void ShowForm()
    {
        form->Show();
        form->activateWindow();
        // A failed ASSERT leaves only this helper, not the test that called it; the test body goes
        // on after the call.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Owns the form for one test. Controls made with new beneath it are left for the form to
    // delete, unless a test deletes them itself.
    std::unique_ptr<TForm> form;
};

// Renders the widget by itself, so other windows on the screen do not matter. The point is in the
// widget's own coordinates and matches the image's pixels only at a device pixel ratio of 1.
QColor pixelAt(QWidget* w, QPoint p) { return w->grab().toImage().pixelColor(p); }

} // namespace

TEST(Application, SetupGivesFusionAndTheElevenPixelFont)
{
    SetupApplication(*qApp);
    EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
    EXPECT_EQ(QApplication::font().pixelSize(), 11);
    // The expected family depends on the machine: with the Tahoma file present it must be used,
    // without it the fallback must be. The test therefore passes on both kinds of machine.
    const QString expected = QFile::exists(kTahomaRegular) ? "Tahoma" : "Liberation Sans";
    EXPECT_EQ(UiFontFamily(), expected);

    TLabel label;
    for (int h : {11, 13, 16, 19}) {
        // The height goes in negative and comes out as a positive pixel size, so -13 must give 13
        // px.
        label.SetFont({-h, true, clRed});
        EXPECT_EQ(label.font().pixelSize(), h);
        EXPECT_TRUE(label.font().bold());
        EXPECT_EQ(label.font().family(), expected);
        EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }
}

// A label follows its parent's font until it is given one of its own. Both labels have the same
// caption, so a difference between them can come only from the font.
TEST_F(Basics, ControlsWithoutAFontOfTheirOwnShowTheirParents)
{
    auto* group = new TGroupBox(form.get());
    auto* inherits = new TLabel(group);
    inherits->SetCaption("Kill switch:--");
    auto* own = new TLabel(group);
    own->SetCaption("Kill switch:--");
    // Setting a font on the control itself ends the inheriting, which is why the group's later
    // change must leave this label at 16.
    own->SetFont({16, false, clWindowText});
    EXPECT_EQ(inherits->Font().Height, 11);
    // Taken while the label still shows the 11 px font; after the group's change there would be
    // nothing to compare with.
    const int before = inherits->Height();

    group->SetFont({-13, true, clRed});
    EXPECT_TRUE(inherits->ParentFont());
    // The group was given -13, yet the font reads back with height 13: the sign is dropped when a
    // font is stored.
    EXPECT_EQ(inherits->Font(), (TFont{13, true, clRed}));
    EXPECT_EQ(inherits->font().pixelSize(), 13);
    EXPECT_GT(inherits->Height(), before); // resized to the new font
    EXPECT_EQ(own->Font(), (TFont{16, false, clWindowText}));
    EXPECT_EQ(own->font().pixelSize(), 16);
}

// The lowest row with ink in a label's own drawing: the row above its baseline for a caption
// without descenders.
int LowestInk(TLabel* l)
{
    // Without an alpha channel two pixels of the same colour compare equal as plain numbers.
    const QImage img = l->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The top right corner stands for the background, so the caption must leave that pixel free of
    // ink.
    const QRgb background = img.pixel(img.width() - 1, 0);
    // Goes from the bottom up, so the first pixel that differs lies in the lowest inked row. Rows
    // count from 0; callers add 1 to get the distance from the label's top.
    for (int y = img.height() - 1; y >= 0; --y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != background)
                return y;
    // A label without ink gives -1, which no real row can equal.
    return -1;
}

TEST_F(Basics, LabelsKeepRoomForAccentsAboveTheirTextAndOneBaselinePerFont)
{
    SetupApplication(*qApp);
    if (UiFontFamily() != "Tahoma")
        GTEST_SKIP() << "the accents are measured in the program's font, Tahoma (Debian package fonts-wine)";
    // The pixels that Č Ř Š Ž É Ú rise above the ascent, by font height.
    const struct {
        int height;
        int room;
    } cases[] = {{11, 2}, {13, 3}, {16, 4}, {19, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        auto* accented = new TLabel(form.get());
        auto* plain = new TLabel(form.get());
        // Width and height of 0 are only placeholders: the label sizes itself to its caption and
        // font, and the test reads the resulting height.
        accented->SetBounds(10, 40, 0, 0);
        plain->SetBounds(200, 40, 0, 0);
        accented->SetFont({-c.height, false, clWindowText});
        plain->SetFont({-c.height, false, clWindowText});
        accented->SetCaption(QString::fromUtf8("ŘŽÉ Hx")); // no round bottoms: ink ends at the baseline
        plain->SetCaption("Hx");
        const QFontMetrics fm(accented->font());
        EXPECT_EQ(AccentRoom(accented->font()), c.room);
        EXPECT_EQ(accented->Top(), 40);
        // The room is added on top of the font's own line height, so a 13 px label is 3 pixels
        // higher than the font metrics say.
        EXPECT_EQ(accented->Height(), fm.height() + c.room);
        // A caption without accents gets the same room; otherwise two labels with the same Top
        // would have their text on different lines.
        EXPECT_EQ(plain->Height(), accented->Height());
        ShowForm();
        // The baseline lies the room lower than the font's ascent, the same with and without
        // accents; at the window's 11 px font that is 11 px below Top.
        EXPECT_EQ(LowestInk(accented) + 1, fm.ascent() + c.room);
        EXPECT_EQ(LowestInk(plain), LowestInk(accented));
        // Together with the 2 pixels of room this also fixes the font's ascent at 9, since 9 + 2 =
        // 11.
        if (c.height == 11)
            EXPECT_EQ(LowestInk(plain) + 1, 11);

        // With the room switched off, both the height and the baseline move up by the same amount,
        // back to the bare font metrics.
        plain->SetAccentRoom(false);
        EXPECT_EQ(plain->Height(), fm.height());
        EXPECT_EQ(LowestInk(plain) + 1, fm.ascent());
        // Both labels go before the next height is tried, so no round leaves controls on the
        // shared form.
        delete accented;
        delete plain;
    }
}

// The first bar divides the hint and later bars belong to the long part, so "a|b|c" gives "a" and
// "b|c". Without a bar the whole text serves as both parts. Spaces beside the bar are kept.
TEST(Hints, SplitIntoShortAndLongPart)
{
    struct Case {
        const char* hint;
        const char* shortPart;
        const char* longPart;
    } cases[] = {
        {"New|Set default parametrs", "New", "Set default parametrs"},
        {"Not available jet", "Not available jet", "Not available jet"},
        {"|Set Englich menu", "", "Set Englich menu"},
        {"Activation by closing |Checked items", "Activation by closing ", "Checked items"},
        {"a|b|c", "a", "b|c"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetShortHint(QString::fromUtf8(c.hint)), QString::fromUtf8(c.shortPart)) << c.hint;
        EXPECT_EQ(GetLongHint(QString::fromUtf8(c.hint)), QString::fromUtf8(c.longPart)) << c.hint;
    }
}

TEST_F(Basics, TooltipShowsTheShortPartOnlyWhereHintsAreOn)
{
    // A leading bar makes the short part empty, so "|Set Englich menu" shows no tooltip even with
    // hints on. A hint without a bar shows whole.
    struct Case {
        const char* hint;
        bool showHint;
        const char* tooltip;
    } cases[] = {
        {"Open|Open file with parametrs", true, "Open"},
        {"Open|Open file with parametrs", false, ""},
        {"|Set Englich menu", true, ""},
        {"pokus", true, "pokus"},
    };
    for (const Case& c : cases) {
        // Lives for one round only and leaves the form when it is destroyed, so the form never
        // deletes it a second time.
        TButton b(form.get());
        b.SetHint(QString::fromUtf8(c.hint));
        // Set after the hint on purpose: switching the flag must itself bring the tooltip up to
        // date.
        b.SetShowHint(c.showHint);
        EXPECT_EQ(b.toolTip(), QString::fromUtf8(c.tooltip)) << c.hint << " " << c.showHint;
    }
}

TEST_F(Basics, StatusHintFollowsTheControlUnderTheMouse)
{
    auto* box = new TGroupBox(form.get());
    box->SetBounds(0, 0, 200, 200);
    box->SetHint("Activation by closing |Checked items means activation by closing");
    auto* inner = new TCheckBox(box);
    inner->SetBounds(10, 30, 100, 17);
    auto* own = new TButton(form.get());
    own->SetBounds(250, 10, 80, 25);
    own->SetHint("Read|Reading parametrs from ignition");
    auto* plain = new TButton(form.get());
    plain->SetBounds(250, 100, 80, 25);
    ShowForm();

    int changes = 0;
    // Counts the notices of a changed hint. The counter is a local captured by reference, so the
    // handler must be gone before the test returns.
    Application()->OnHint = [&](TObject*) { ++changes; };
    QTest::mouseMove(own, QPoint(5, 5));
    EXPECT_EVENTUALLY_EQ(Application()->Hint(), QString("Reading parametrs from ignition"));
    // A control without a hint shows its parent's.
    QTest::mouseMove(inner, QPoint(5, 5));
    EXPECT_EVENTUALLY_EQ(Application()->Hint(), QString("Checked items means activation by closing"));
    QTest::mouseMove(plain, QPoint(5, 5));
    EXPECT_EVENTUALLY_EQ(Application()->Hint(), QString());
    // The hint passed through three different texts, so at least three notices must have come. The
    // lower bound leaves room for more on the way.
    EXPECT_GE(changes, 3);
    // Off a control onto the bare window or its parent: the hint of what lies there.
    QTest::mouseMove(own, QPoint(5, 5));
    EXPECT_EVENTUALLY_EQ(Application()->Hint(), QString("Reading parametrs from ignition"));
    // The point (390, 290) lies beyond the box, which ends at 200, and below both buttons, so only
    // the bare form is under the mouse.
    QTest::mouseMove(form->Container(), QPoint(390, 290));
    EXPECT_EVENTUALLY_EQ(Application()->Hint(), QString());
    QTest::mouseMove(inner, QPoint(5, 5));
    EXPECT_EVENTUALLY_EQ(Application()->Hint(), QString("Checked items means activation by closing"));
    QTest::mouseMove(own, QPoint(5, 5));
    EXPECT_EVENTUALLY_EQ(Application()->Hint(), QString("Reading parametrs from ignition"));
    // The check box covers 10 to 110 across and 30 to 47 down, so (150, 150) hits the group box
    // itself and its own hint applies.
    QTest::mouseMove(box, QPoint(150, 150));
    EXPECT_EVENTUALLY_EQ(Application()->Hint(), QString("Checked items means activation by closing"));
    // The application object outlives this test, while the counter the handler refers to does not.
    Application()->OnHint = nullptr;
}

// Each control has flags of its own, which must read back as set whatever the state of its window,
// page or parent. Qt's isVisible answers a different question, as the last check shows.
TEST_F(Basics, VisibleAndEnabledReadBackAsSetBeforeShowAndOnHiddenPages)
{
    auto* pages = new TPageControl(form.get());
    pages->SetBounds(0, 0, 400, 300);
    auto* shown = new TTabSheet(pages);
    auto* hidden = new TTabSheet(pages);
    pages->SetActivePage(shown);
    // Everything under test sits on the page that is never made active, so Qt itself reports these
    // widgets as not visible even once the form is up.
    auto* group = new TGroupBox(hidden);

    std::vector<TControl*> controls = {
        new TLabel(group),      new TEdit(group),        new TUpDown(group),      new TCheckBox(group),
        new TRadioGroup(group), new TComboBox(group),    new TMemo(group),        new TCGauge(group),
        new TButton(group),     new TSpeedButton(group), new TCSpinButton(group), new TImage(group),
        new TBevel(group),      new TGroupBox(group),    new TPageControl(group), new TStatusBar(group),
    };
    // The first round runs before the window exists on screen and the second after it, with the
    // same controls. Each round puts every flag back, so the second starts from the same state.
    for (bool shownYet : {false, true}) {
        if (shownYet)
            ShowForm();
        for (TControl* c : controls) {
            SCOPED_TRACE(typeid(*c).name());
            EXPECT_TRUE(c->Visible());
            EXPECT_TRUE(c->Enabled());
            c->Hide();
            c->SetEnabled(false);
            EXPECT_FALSE(c->Visible());
            EXPECT_FALSE(c->Enabled());
            c->Show();
            c->SetEnabled(true);
        }
        // A hidden or disabled parent does not change its children's own flags.
        group->Hide();
        group->SetEnabled(false);
        for (TControl* c : controls) {
            EXPECT_TRUE(c->Visible());
            EXPECT_TRUE(c->Enabled());
        }
        group->Show();
        group->SetEnabled(true);
    }
    EXPECT_FALSE(controls[1]->Widget()->isVisible()); // really on a page not shown
}

TEST_F(Basics, ColourIsRememberedAndPainted)
{
    auto* edit = new TEdit(form.get());
    edit->SetBounds(10, 10, 60, 21);
    auto* label = new TLabel(form.get());
    // The label keeps the size it works out from its caption; only the position is meant here.
    label->SetBounds(10, 50, 0, 0);
    label->SetCaption("No Connection");
    auto* check = new TCheckBox(form.get());
    check->SetBounds(10, 90, 120, 17);
    EXPECT_EQ(edit->Color(), clWindow);
    EXPECT_EQ(label->Color(), clBtnFace);

    edit->SetColor(clLime);
    edit->SetEnabled(false); // stays visible on a disabled edit
    label->SetColor(clRed);
    check->SetColor(clYellow);
    ShowForm();
    EXPECT_EQ(edit->Color(), clLime);
    // The edit has no text, so its centre shows the bare background.
    EXPECT_EQ(pixelAt(edit, QPoint(edit->width() / 2, edit->height() / 2)), QColor(0, 255, 0));
    EXPECT_EQ(label->Color(), clRed);
    // The lower left corner lies away from the strokes of the letters and shows the label's own
    // background.
    EXPECT_EQ(pixelAt(label, QPoint(0, label->height() - 1)), QColor(255, 0, 0));
    // A point near the right edge shows that the colour fills the whole width of the check box,
    // not just the part around its indicator.
    EXPECT_EQ(pixelAt(check, QPoint(check->width() - 2, 1)), QColor(255, 255, 0));
}

TEST(Registry, FindsComponentsByNameWhateverTheCase)
{
    // Declared first, so it is destroyed last and still exists while the registered controls go.
    TComponentRegistry reg;
    // On the heap, so that the test can destroy it while the registry is still in use.
    auto* edit = new TEdit;
    edit->SetName("EditChlazeni");
    TUpDown upDown;
    upDown.SetName("UpDownChlazeni");
    reg.Add(edit);
    reg.Add(&upDown);
    EXPECT_EQ(reg.Get<TEdit>("EditChlazeni"), edit);
    EXPECT_EQ(reg.Get<TEdit>("editchlazeni"), edit);
    // The name matches but the class does not: the typed lookup gives null instead of a pointer of
    // the wrong type.
    EXPECT_EQ(reg.Get<TUpDown>("EditChlazeni"), nullptr); // wrong class
    EXPECT_EQ(reg.Find("EditMissing"), nullptr);

    TEdit twin;
    twin.SetName("EDITCHLAZENI");
    // Names differing only in case count as the same name, so this is a duplicate and is refused.
    // A second entry would make lookups ambiguous.
    EXPECT_THROW(reg.Add(&twin), std::logic_error);
    TEdit nameless;
    EXPECT_THROW(reg.Add(&nameless), std::logic_error);

    delete edit; // a destroyed control leaves the registry
    EXPECT_EQ(reg.Find("EditChlazeni"), nullptr);
    // Only the up-down is left. The two refused controls were never counted, and the deleted edit
    // took its entry with it.
    EXPECT_EQ(reg.Count(), 1);
}

TEST(Registry, FormMayDieWithRegisteredChildren)
{
    // A plain pointer, so the form's destruction happens inside the test with the label still
    // registered.
    auto* form = new TForm;
    auto* label = new TLabel(form);
    label->SetName("LabelHlaseni");
    form->Components().Add(label);
    EXPECT_EQ(form->Find<TLabel>("LabelHlaseni"), label);
    delete form; // the children go after the registry; nothing may touch it then
}

TEST_F(Basics, LabelShowsPlainTextAndSizesToItKeepingItsPlace)
{
    auto* label = new TLabel(form.get());
    // The place is set before any caption, so every later resize has a position it could disturb.
    label->SetLeft(12);
    label->SetTop(486);
    // The tags must be shown as typed; as rich text they would vanish and change the measured
    // width.
    label->SetCaption("<b>RPM</b> = ---");
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    const int shortWidth = label->Width();
    label->SetCaption("<b>RPM</b> = --- and a much longer text");
    EXPECT_GT(label->Width(), shortWidth);
    label->SetFontHeight(-19);
    // Stated as more than 18, which means at least 19 pixels, the height just set.
    EXPECT_GT(label->Height(), 19 - 1);
    EXPECT_EQ(label->Left(), 12);
    EXPECT_EQ(label->Top(), 486);
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
}

TEST_F(Basics, LabelTakesTheMouseOnlyWithAClickHandlerOrHint)
{
    auto* button = new TButton(form.get());
    button->SetBounds(10, 10, 100, 30);
    int buttonClicks = 0;
    button->OnClick = [&](TObject*) { ++buttonClicks; };
    // Created after the button, over it, but painted and hit beneath it.
    auto* over = new TLabel(form.get());
    over->SetCaption("a long caption over the button");
    over->SetLeft(10);
    over->SetTop(10);
    auto* free = new TLabel(form.get());
    free->SetCaption("OK");
    free->SetLeft(200);
    free->SetTop(200);
    int labelClicks = 0;
    ShowForm();

    // Through the window, so the widget under the point gets it.
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, QPoint(15, 15));
    EXPECT_EQ(buttonClicks, 1);
    // With a handler it takes clicks, but only where no other control lies above it.
    int overClicks = 0;
    over->OnClick = [&](TObject*) { ++overClicks; };
    // The button ends at x = 110, so the click at 122 must meet the label alone. This guards
    // against a font so narrow that the caption would not reach there.
    ASSERT_GT(over->Left() + over->Width(), 125);
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, QPoint(15, 15));
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, QPoint(122, 15));
    EXPECT_EQ(buttonClicks, 2);
    EXPECT_EQ(overClicks, 1);

    EXPECT_TRUE(free->testAttribute(Qt::WA_TransparentForMouseEvents));
    // A wrong sender adds 100, so a total of 1 proves both a single click and the right sender.
    free->OnClick = [&](TObject* s) { labelClicks += s == free ? 1 : 100; };
    EXPECT_FALSE(free->testAttribute(Qt::WA_TransparentForMouseEvents));
    QTest::mouseClick(free, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(labelClicks, 1);

    free->OnClick = nullptr;
    // The handler was cleared just before, so the hint alone has to keep the label open to the
    // mouse.
    free->SetHint("Version|Version of program in ignition");
    EXPECT_FALSE(free->testAttribute(Qt::WA_TransparentForMouseEvents));

    // A handler copied from another label makes this one take the mouse, and only this one.
    auto* copy = new TLabel(form.get());
    copy->SetCaption("OK");
    const TLabel* source = over;
    // Copied through a pointer to const, so the source can only be read. Clearing the source's
    // handler afterwards must close that label and leave the copy as it is.
    copy->OnClick = source->OnClick;
    EXPECT_FALSE(copy->testAttribute(Qt::WA_TransparentForMouseEvents));
    over->OnClick = nullptr;
    EXPECT_TRUE(over->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(copy->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(Basics, EditClickAndKeyPress)
{
    auto* edit = new TEdit(form.get());
    edit->SetBounds(10, 10, 60, 21);
    int clicks = 0;
    std::vector<int> keys;
    edit->OnClick = [&](TObject* s) { clicks += s == edit ? 1 : 100; };
    // The key comes by reference, and setting it to 0 swallows it before the edit inserts it.
    edit->OnKeyPress = [&](TObject*, char& key) {
        keys.push_back(key);
        if (key == 13 || key == 'x')
            key = 0; // eaten
    };
    ShowForm();

    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1);
    // Pressed inside, released outside: no click.
    QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(5, 5));
    // The edit is 60 wide, so x = 200 is well outside it.
    QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(200, 5));
    EXPECT_EQ(clicks, 1);

    edit->SetFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClicks(edit, "ax7");
    // The handler sees all five keys, both Enter keys as 13. The 'x' is reported but swallowed, so
    // only "a7" reaches the text.
    EXPECT_EQ(keys, (std::vector<int>{13, 13, 'a', 'x', '7'}));
    EXPECT_EQ(edit->Text(), "a7");
}

TEST_F(Basics, SelectNextFollowsCreationOrderAndSkipsNonTabStops)
{
    // The first tab stop. The only other one is created last, so every control that must be
    // skipped lies between the two in creation order.
    auto* a = new TEdit(form.get());
    auto* noStop = new TEdit(form.get());
    noStop->SetTabStop(false);
    noStop->SetTop(30);
    auto* hidden = new TEdit(form.get());
    hidden->Hide();
    auto* disabled = new TCheckBox(form.get());
    disabled->SetEnabled(false);
    // Controls that Tab never reaches: those without TabStop, and those that never take focus.
    std::vector<TControl*> skipped = {
        new TCheckBox(form.get()), new TButton(form.get()),      new TComboBox(form.get()),
        new TMemo(form.get()),     new TPageControl(form.get()), new TCSpinButton(form.get()),
    };
    for (TControl* c : skipped)
        c->SetTabStop(false);
    for (TControl* c :
         std::initializer_list<TControl*>{new TLabel(form.get()), new TGroupBox(form.get()), new TImage(form.get()),
                                          new TBevel(form.get()), new TUpDown(form.get()), new TSpeedButton(form.get()),
                                          new TCGauge(form.get()), new TStatusBar(form.get())}) {
        // Asking for a tab stop on these controls must have no effect on where focus goes.
        c->SetTabStop(true);
        skipped.push_back(c);
    }
    auto* b = new TComboBox(form.get());
    ShowForm();

    a->SetFocus();
    ASSERT_EVENTUALLY(a->Focused());
    EXPECT_TRUE(form->SelectNext(a));
    // A combo box may hand focus to a child widget, so either counts as having arrived.
    ASSERT_EVENTUALLY(b->hasFocus() || b->isAncestorOf(QApplication::focusWidget()));
    // The second argument turns the direction round: back from the last stop to the first, over
    // the same skipped controls.
    EXPECT_TRUE(form->SelectNext(b, false));
    ASSERT_EVENTUALLY(a->Focused());
    // The Tab key agrees.
    QTest::keyClick(a, Qt::Key_Tab);
    ASSERT_EVENTUALLY(b->hasFocus());
    // Not a tab stop, but a click still focuses it.
    QTest::mouseClick(noStop, Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_EVENTUALLY(noStop->Focused());
    for (TControl* c : skipped)
        EXPECT_FALSE(c->Focused()) << typeid(*c).name();
}

TEST_F(Basics, ExceptionInAHandlerIsShownAndTheProgramGoesOn)
{
    TScriptedMessages answers;
    // Declared after the script it points to, so it is taken out of service before the script is
    // destroyed.
    TScopedMessageService scope(&answers);
    auto* button = new TButton(form.get());
    button->SetBounds(10, 10, 80, 25);
    int runs = 0;
    button->OnClick = [&](TObject*) {
        ++runs;
        throw std::runtime_error("Range check error");
    };
    ShowForm();
    QTest::mouseClick(button, Qt::LeftButton);
    // The second click shows that the first exception left the button and the event dispatch
    // working.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(answers.boxes.size(), 2u);
    EXPECT_EQ(answers.boxes[0].kind, TScriptedMessages::Err);
    EXPECT_EQ(answers.boxes[0].text, "Range check error");
}

namespace {
// Throws from its own event handling, outside any control's event.
class Thrower : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("Access violation at address 0");
        // A thrown int carries no message of its own, so it needs a different path from the
        // standard exception above.
        if (e->type() == QEvent::User + 1)
            throw 42;
        return QObject::event(e);
    }
};
} // namespace

TEST(ExceptionDisplay, AnExceptionAtTheEventDispatchIsShownAndSwallowed)
{
    TScriptedMessages answers;
    TScopedMessageService scope(&answers);
    Thrower t;
    QEvent first(QEvent::User);
    QEvent second(QEvent::Type(QEvent::User + 1));
    // False stands for an event not handled; the exception itself must not come through the call.
    EXPECT_FALSE(NotifyGuarded(&t, &first));
    EXPECT_FALSE(NotifyGuarded(&t, &second));
    QEvent fine(QEvent::Type(QEvent::User + 2));
    NotifyGuarded(&t, &fine); // dispatch goes on as before
    ASSERT_EQ(answers.boxes.size(), 2u);
    EXPECT_EQ(answers.boxes[0].kind, TScriptedMessages::Err);
    EXPECT_EQ(answers.boxes[0].text, "Access violation at address 0");
    // With no message in the thrown value, only some text is required, not a certain wording.
    EXPECT_FALSE(answers.boxes[1].text.isEmpty());

    // The application object itself guards what it delivers, sent or posted.
    ASSERT_NE(dynamic_cast<TQtApplication*>(qApp), nullptr);
    // Emptied so that the count of 2 below covers just the sent and the posted event.
    answers.boxes.clear();
    QEvent sent(QEvent::User);
    EXPECT_NO_THROW(QCoreApplication::sendEvent(&t, &sent));
    // A posted event belongs to Qt, which deletes it after delivery, so it has to come from the
    // heap. The throw happens later, inside processEvents.
    QCoreApplication::postEvent(&t, new QEvent(QEvent::User));
    EXPECT_NO_THROW(QCoreApplication::processEvents());
    ASSERT_EQ(answers.boxes.size(), 2u);
    EXPECT_EQ(answers.boxes[1].text, "Access violation at address 0");
}
