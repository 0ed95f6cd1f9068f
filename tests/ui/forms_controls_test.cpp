// The main window's layout built onto a plain form with a recording handler table: shortcuts
// from any page and focus, limits that act, pictures, the About window, the handlers still
// unbound.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "forms/layout.h"
#include "forms/layout_builder_ui.h"
#include "platform/vcl.h"

using namespace korvane::forms;

namespace {

// The main layout on a plain form with an empty handler table, so a test sees only what the
// builder does and what it registers itself. The form comes last among the members: it is built on
// the other two and destroyed before them.
struct BuiltWindow {
    Layout layout = MainWindowLayout();
    HandlerTable handlers;
    std::unique_ptr<vcl::TForm> form = std::make_unique<vcl::TForm>();

    BuiltWindow() { BuildLayout(*form, layout, handlers); }
    // The form keeps ownership of what is returned, so the pointer is good only while the
    // BuiltWindow lives. Tests check it for null where a missing control would crash them.
    template <class T> T* get(const std::string& name) const { return form->Find<T>(QString::fromStdString(name)); }
    vcl::TPageControl* pages() const { return get<vcl::TPageControl>("PageControl1"); }
};

} // namespace

TEST(FormsControls, ShortcutsReachTheirHandlersFromAnyPageAndFocus)
{
    BuiltWindow w;
    // A multiset keeps repeats, so a shortcut that fires its handler twice is counted as 2 and
    // fails.
    std::multiset<std::string> fired;
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* handler;
    };
    // Ctrl+Z and Ctrl+Alt+Z differ only by a modifier, so both are tried. A focused Qt text field
    // normally takes Ctrl+Z for its own undo, and the table shows that the window's command wins.
    const Key keys[] = {
        {Qt::Key_N, Qt::ControlModifier, "MenuNewClick"},
        {Qt::Key_F3, Qt::NoModifier, "MenuOpenClick"},
        {Qt::Key_F2, Qt::NoModifier, "MenuSaveClick"},
        {Qt::Key_P, Qt::ControlModifier, "SpeedButtonPrintClick"},
        {Qt::Key_F7, Qt::NoModifier, "MenuReadClick"},
        {Qt::Key_F8, Qt::NoModifier, "MenuVerifyClick"},
        {Qt::Key_F9, Qt::NoModifier, "MenuProgramClick"},
        {Qt::Key_F4, Qt::NoModifier, "MenuToolsMinusClick"},
        {Qt::Key_F5, Qt::NoModifier, "MenuToolsPlusClick"},
        {Qt::Key_Z, Qt::ControlModifier, "SpeedButtonZpetClick"},
        {Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier, "SpeedButtonZnovuClick"},
        {Qt::Key_F1, Qt::NoModifier, "MenuContensClick"},
    };
    for (const Key& k : keys) {
        const std::string n = k.handler;
        // The name is captured by value because n ends with each pass of the loop, while the
        // handler lives on in the table.
        w.handlers.SetNotify(n, [&fired, n](vcl::TObject*) { fired.insert(n); });
    }
    w.form->Show();
    w.form->activateWindow();
    // Shortcuts and focus work only in the active window, so the test stops here if activation
    // does not come.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    // Stored edits of two pages, a code-built row edit, a map editor cell and the memo.
    const struct {
        int page;
        std::string control;
    } places[] = {{0, "EditChlazeni"}, {10, "EditTps0"}, {16, "ParamEdits[281]"}, {1, "ParamEdits[77]"}, {0, "Memo1"}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.control);
        // The sheet must be in front first, as a control on a hidden page cannot take the focus.
        w.pages()->SetActivePageIndex(p.page);
        auto* c = w.get<vcl::TControl>(p.control);
        ASSERT_NE(c, nullptr);
        c->SetFocus();
        QApplication::processEvents();
        ASSERT_TRUE(c->Focused());
        for (const Key& k : keys) {
            fired.clear();
            // Sent to the widget that really holds the focus, as typed keys would be, not to the
            // control looked up above.
            QTest::keyClick(QApplication::focusWidget(), k.key, k.mods);
            // The two checks together mean that the right handler ran once and no other ran at
            // all.
            EXPECT_EQ(fired.count(k.handler), 1u) << k.handler;
            EXPECT_EQ(fired.size(), 1u) << k.handler;
        }
    }
}

TEST(FormsControls, HandlersNotYetConnectedAreListedByKind)
{
    BuiltWindow w;
    // Nothing registered: every handler the bindings name is listed, but for the form's own
    // creation and close, which the form class runs itself.
    std::vector<std::string> all = MainHandlerNames();
    std::erase(all, "FormCreate");
    std::erase(all, "FormClose");
    // Compares whole vectors, so the order of the names counts as well as their presence.
    EXPECT_EQ(w.handlers.UnboundIn(w.layout), all);
    // A handler registered under the wrong kind never fires, so it stays listed.
    w.handlers.SetNotify("UpDownClick", [](vcl::TObject*) {});
    // Asks the table again on each call, so it follows registrations made in between. Counting to
    // exactly 1 also fails a name that is listed twice.
    auto listed = [&](const char* n) {
        const std::vector<std::string> u = w.handlers.UnboundIn(w.layout);
        return std::count(u.begin(), u.end(), n) == 1;
    };
    EXPECT_TRUE(listed("UpDownClick"));
    int steps = 0;
    // Same name, but now with the signature that the up-down's event needs, so the binding counts
    // as connected.
    w.handlers.SetUpDown("UpDownClick", [&](vcl::TObject* s, vcl::TUDBtnType b) {
        EXPECT_EQ(s->Name(), "UpDownChlazeni");
        EXPECT_EQ(b, vcl::btNext);
        ++steps;
    });
    EXPECT_FALSE(listed("UpDownClick"));
    // A step made from code reaches the handler just as a click on the arrow does.
    w.get<vcl::TUpDown>("UpDownChlazeni")->Step(vcl::btNext);
    EXPECT_EQ(steps, 1);
}

TEST(FormsControls, UpDownsStepWithinTheirStoredLimits)
{
    BuiltWindow w;
    // The expected stored position and limits of one up-down, and how far one step moves it.
    struct Case {
        const char* upDown;
        int start, min, max, step;
    };
    // From the stored position one step up, then all the way up, then all the way down.
    const Case cases[] = {
        {"UpDownRpmKorekce", 0, -60, 60, 1},    {"UpDownPocetGear", 3, 1, 6, 1},
        {"UpDownTps100", 2500, 2500, 5000, 10}, {"UpDownIdleStepPuls", 250, 250, 25000, 250},
        {"UpDownMaxAcc", 100, 0, 255, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upDown);
        auto* u = w.get<vcl::TUpDown>(c.upDown);
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->Position(), c.start);
        u->Step(vcl::btNext);
        // One step up, held at the maximum: 2500 goes to 2510 for UpDownTps100.
        EXPECT_EQ(u->Position(), std::min(c.max, c.start + c.step));
        // Two steps more than the whole range needs, so the last ones push against the limit. For
        // -60 to 60 by 1 that is 120 + 2 = 122, and for 250 to 25000 by 250 it is 99 + 2 = 101.
        const int all = (c.max - c.min) / c.step + 2;
        for (int i = 0; i < all; ++i)
            u->Step(vcl::btNext);
        EXPECT_EQ(u->Position(), c.max);
        for (int i = 0; i < all; ++i)
            u->Step(vcl::btPrev);
        // The same number of steps covers the way down, since it starts from the maximum reached
        // above.
        EXPECT_EQ(u->Position(), c.min);
    }
    // Row up-downs write 1000 ungrouped; the grid's group thousands.
    auto* row = w.get<vcl::TUpDown>(w.layout.paramUpDowns[15]);
    row->SetPosition(1000);
    // The number is read from the paired edit, so this also shows that setting a position writes
    // its text.
    EXPECT_EQ(row->Associate()->Text(), "1000");
    auto* cell = w.get<vcl::TUpDown>(w.layout.paramUpDowns[77]);
    // Raised first, so that the limit cannot cut the 1000 down before its grouping is checked.
    cell->SetMax(25000);
    cell->SetPosition(1000);
    // The separator is asked for rather than written out, so the check holds under any regional
    // setting.
    EXPECT_EQ(cell->Associate()->Text(), "1" + vcl::ThousandSeparator() + "000");
    // The gear and correction advance columns step from -20 to 20.
    auto* adv = w.get<vcl::TUpDown>(w.layout.paramUpDowns[293]);
    adv->SetPosition(-100);
    // A position out of range is brought to the nearest limit, here from -100 to -20, not refused.
    EXPECT_EQ(adv->Position(), -20);
}

TEST(FormsControls, MapEditorFillsWhicheverSheetItIsMovedOnto)
{
    BuiltWindow w;
    w.form->Show();
    auto* editor = w.get<vcl::TGroupBox>("MapEditor");
    // Three of the map pages, taken in turn with the same editor, so each move also takes it away
    // from the sheet before.
    for (int page : {1, 6, 12}) {
        editor->SetParent(w.pages()->Pages(page));
        w.pages()->SetActivePageIndex(page);
        // The new size is settled by layout events, so they must run before the sizes are
        // compared.
        QApplication::processEvents();
        EXPECT_EQ(editor->Widget()->size(), w.pages()->Pages(page)->Container()->size()) << page;
    }
    // Its tools stand inside it, so they can be reached on every map page.
    auto* tools = w.get<vcl::TCSpinButton>("ToolsSpinButton");
    // The right and bottom edges of the tools must lie within the editor, or part of them would be
    // cut off.
    EXPECT_LE(tools->Left() + tools->Width(), editor->Width());
    EXPECT_LE(tools->Top() + tools->Height(), editor->Height());
}

TEST(FormsControls, DialogsFromTheirStoredSettings)
{
    BuiltWindow w;
    auto* open = w.get<vcl::TOpenDialog>("OpenDialog1");
    ASSERT_NE(open, nullptr);
    // "All Files" matches every file here too, names without a dot included.
    EXPECT_EQ(vcl::QtNameFilters(open->Filter()),
              (QStringList{"Ignition Parametrs(*.ign) (*.ign)", "All Files (*.*) (*)"}));
    EXPECT_EQ(open->DefaultExt(), "ign");
    // One blank, not an empty name, so a test for emptiness alone would take it for a file name.
    EXPECT_EQ(open->FileName(), " ");
    auto* save = w.get<vcl::TSaveDialog>("SaveDialog1");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(vcl::QtNameFilters(save->Filter()), QStringList{"Ignition Parametrs(*.ign) (*.ign)"});
    // Choosing an existing file to save over must ask first.
    EXPECT_TRUE(save->OverwritePrompt());
}

TEST(FormsControls, PicturesDecodeAtTheirSizes)
{
    BuiltWindow w;
    // A picture that did not decode would have no size, so comparing sizes also proves the
    // decoding.
    EXPECT_EQ(w.get<vcl::TImage>("ImageLogo2")->Picture().size(), QSize(200, 44));
    for (const char* b :
         {"SpeedButton6", "SpeedButton5", "SpeedButton7", "SpeedButtonPrint", "SpeedButtonZpet", "SpeedButtonZnovu"})
        EXPECT_EQ(w.get<vcl::TSpeedButton>(b)->Glyph().size(), QSize(32, 16)) << b;
    EXPECT_FALSE(w.form->windowIcon().isNull());
    // An icon can hold several sizes, so the test looks for this one among them.
    EXPECT_TRUE(w.form->windowIcon().availableSizes().contains(QSize(32, 32)));
}

TEST(FormsControls, AboutLayoutShowsItsPictureAndItsOkLabelCloses)
{
    HandlerTable handlers;
    int closes = 0;
    // Here the button's handler name is bound to a label, so the sender must be LabelExit.
    handlers.SetNotify("Button1Click", [&](vcl::TObject* s) {
        EXPECT_EQ(s->Name(), "LabelExit");
        ++closes;
    });
    vcl::TForm form;
    // A second layout with its own form and table, built by the same function as the main window.
    const Layout about = AboutLayout();
    BuildLayout(form, about, handlers);
    EXPECT_EQ(form.Caption(), "Selv Power");
    EXPECT_EQ(form.Find<vcl::TImage>("Image1")->Picture().size(), QSize(534, 550));
    auto* ok = form.Find<vcl::TLabel>("LabelExit");
    ASSERT_NE(ok, nullptr);
    form.Show();
    QApplication::processEvents();
    // A real mouse click at the middle of the label, which is why the form is shown and its events
    // are run first.
    QTest::mouseClick(ok, Qt::LeftButton);
    // Only the call is counted. The handler registered here does not close the form, so it can
    // still be drawn below.
    EXPECT_EQ(closes, 1);
    const QString dir = QStringLiteral(KORVANE_BUILD_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(form.grab().toImage().save(dir + QStringLiteral("/about-layout.png")));
}

TEST(FormsControls, MenuBarReadsAsStoredWithThePortItemsInTheComMenu)
{
    BuiltWindow w;
    auto* menu = w.get<vcl::TMainMenu>("MainMenu1");
    ASSERT_NE(menu, nullptr);
    // Reads one menu level in order, lines included; a submenu appears only by the caption of its
    // parent.
    auto captions = [](const vcl::TMenuItem* parent) {
        QStringList c;
        for (int i = 0; i < parent->Count(); ++i)
            c << parent->Items(i)->Caption();
        return c;
    };
    const vcl::TMenuItem* root = menu->Items();
    EXPECT_EQ(captions(root),
              (QStringList{"&File", "&Com", "&Device", "Jet 14-23", "Tools", "&Language", "&Help", "Servis"}));
    const vcl::TMenuItem* file = root->Items(0);
    EXPECT_EQ(captions(file),
              (QStringList{"&New", "New for actual page", "-", "&Open", "Open from exe dir", "Open for actual page",
                           "-", "&Save", "Save to exe dir", "-", "&Print", "-", "E&xit"}));
    // The dashes are drawn as lines, not as items one could choose.
    for (int i : {2, 6, 9, 11}) {
        // The item's own flag and the Qt action behind it are checked apart, since the action
        // decides what is drawn and can be chosen.
        EXPECT_TRUE(file->Items(i)->IsLine()) << i;
        EXPECT_TRUE(file->Items(i)->Action()->isSeparator()) << i;
    }
    // An ordinary item for contrast, so marking every action as a separator would fail.
    EXPECT_FALSE(file->Items(0)->Action()->isSeparator());

    QStringList ports;
    // Numbered from 1 to 20 and followed by the automatic entry, 21 in all and in this order.
    for (int i = 1; i <= 20; ++i)
        ports << QStringLiteral("Com %1").arg(i);
    ports << QStringLiteral("Com Auto");
    EXPECT_EQ(captions(root->Items(1)), ports);
    EXPECT_EQ(captions(root->Items(2)), (QStringList{"&Read", "&Verify", "&Program"}));
    EXPECT_EQ(captions(root->Items(3)), (QStringList{"Normal", "Coupled", "1=2=3=4"}));
    EXPECT_EQ(captions(root->Items(4)), (QStringList{"Minus ", "Plus", "Undo", "Redo"}));
    EXPECT_EQ(captions(root->Items(5)), (QStringList{"&English", "&German", "&Français", "&Czech"}));
    EXPECT_EQ(captions(root->Items(6)), (QStringList{"&Contens", "&About..."}));
    EXPECT_EQ(captions(root->Items(7)),
              (QStringList{"Save All New", "Compare All New", "Open old maps", "Uloz Map %"}));
    // The first entries, Normal and English, carry the check mark at the start.
    EXPECT_TRUE(root->Items(3)->Items(0)->Checked());
    EXPECT_TRUE(root->Items(5)->Items(0)->Checked());
    // Service mode is off at start.
    EXPECT_FALSE(root->Items(7)->Visible());
    EXPECT_EQ(root->Items(6)->Hint(), "Not available jet");
}

TEST(FormsControls, MonitorAreaFontsColoursAndTheTimer)
{
    BuiltWindow w;
    // The font expected of one label: its height, weight and colour.
    struct Text {
        const char* name;
        int height;
        bool bold;
        vcl::TColor fontColour;
    };
    const Text texts[] = {
        {"LabelRpm", 19, true, vcl::clWindowText},     {"LabelTpsMon", 19, true, vcl::clWindowText},
        {"LabelLambda", 16, false, vcl::clWindowText}, {"LabelEeDataErr", 19, true, vcl::clWindowText},
        {"LabelSpojeni", 19, true, vcl::clWindowText}, {"LabelHlaseni", 13, true, vcl::clBlack},
        {"LabelTest3", 16, false, vcl::clWindowText},  {"LabelMonSpeed", 16, false, vcl::clWindowText},
    };
    for (const Text& t : texts) {
        SCOPED_TRACE(t.name);
        auto* l = w.get<vcl::TLabel>(t.name);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->Font().Height, t.height);
        EXPECT_EQ(l->Font().Bold, t.bold);
        EXPECT_EQ(l->Font().Color, t.fontColour);
    }
    // The red is the label's background; the font colour of these two was checked above as the
    // normal window text.
    EXPECT_EQ(w.get<vcl::TLabel>("LabelSpojeni")->Color(), vcl::clRed);
    EXPECT_EQ(w.get<vcl::TLabel>("LabelEeDataErr")->Color(), vcl::clRed);
    // A label without a font of its own takes the window's.
    EXPECT_TRUE(w.get<vcl::TLabel>("Label13")->ParentFont());

    // The bar colour expected of one gauge, and whether it writes its value as text.
    struct Gauge {
        const char* name;
        vcl::TColor fore;
        bool text;
    };
    const Gauge gauges[] = {
        {"CGaugeRpm", vcl::clFuchsia, false}, {"CGaugeTps", vcl::clBackground, false},
        {"CGaugeVoda", vcl::clAqua, false},   {"CGaugeDuty", vcl::clBlue, false},
        {"CGaugeProgram", vcl::clAqua, true},
    };
    for (const Gauge& g : gauges) {
        SCOPED_TRACE(g.name);
        auto* c = w.get<vcl::TCGauge>(g.name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->ForeColor(), g.fore);
        EXPECT_EQ(c->ShowText(), g.text);
    }
    EXPECT_EQ(w.get<vcl::TCGauge>("CGaugeLambda")->BackColor(), vcl::clBtnFace);
    EXPECT_EQ(w.get<vcl::TCGauge>("CGaugeVoda")->BackColor(), vcl::clBtnFace);
    EXPECT_EQ(w.get<vcl::TCGauge>("CGaugeProgram")->MaxValue(), 20);

    auto* timer = w.get<vcl::TTimer>("Timer1");
    ASSERT_NE(timer, nullptr);
    // In milliseconds, so the timer ticks about 18 times a second (1000 / 55).
    EXPECT_EQ(timer->Interval(), 55);
    // It runs as soon as the layout is built, without a call to start it.
    EXPECT_TRUE(timer->Enabled());
}

TEST(FormsControls, EnterInEveryStoredEditAndClicksButIntoTheFourSilentOnes)
{
    BuiltWindow w;
    std::string keyFrom, clickFrom;
    char keySeen = 0;
    // The key comes by reference, so a handler could change it; this one only records the sender
    // and the character.
    w.handlers.SetKeyPress("FormKeyPress", [&](vcl::TObject* s, char& k) {
        keyFrom = s->Name().toStdString();
        keySeen = k;
    });
    w.handlers.SetNotify("EditOnClick", [&](vcl::TObject* s) { clickFrom = s->Name().toStdString(); });
    // Edits that pass Enter on like the others but whose click must not reach EditOnClick.
    const std::set<std::string> silent = {"EditRetardLimiterRpm", "EditRetardLimiterAdv", "EditApsNapeti2",
                                          "EditIapsNapeti2"};
    w.form->Show();
    int stored = 0, silentSeen = 0;
    for (const Row& r : w.layout.rows) {
        // Searching from position 0 tests for a prefix. It leaves out the edits built in code,
        // such as ParamEdits[77], and keeps the stored ones.
        if (r.cls != ControlClass::Edit || r.name.rfind("Param", 0) == 0)
            continue;
        SCOPED_TRACE(r.name);
        ++stored;
        // Bring the edit's sheet to the front, so it can be clicked like a user would.
        std::string sheet = r.parent;
        // Climbs from parent to parent, through group boxes for example, until it meets a sheet.
        // It ends only because every stored edit lies on one.
        while (w.layout.at(sheet).cls != ControlClass::TabSheet)
            sheet = w.layout.at(sheet).parent;
        w.pages()->SetActivePageIndex(w.layout.at(sheet).pageIndex);
        QApplication::processEvents();
        auto* e = w.get<vcl::TEdit>(r.name);
        ASSERT_NE(e, nullptr);
        // Cleared before each key and click, so an event that did not arrive cannot pass on what
        // the last one left.
        keyFrom.clear();
        keySeen = 0;
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(keyFrom, r.name);
        // Enter must arrive as a carriage return, which is what the handler sees as the character.
        EXPECT_EQ(keySeen, '\r');
        clickFrom.clear();
        // A point near the top left corner, inside even a small edit.
        QTest::mouseClick(e, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        if (silent.count(r.name)) {
            ++silentSeen;
            EXPECT_EQ(clickFrom, "");
        } else {
            EXPECT_EQ(clickFrom, r.name);
        }
    }
    // Guards the loop itself: if the filter skipped too many rows, the checks inside would pass
    // without having run.
    EXPECT_EQ(stored, 71);
    // All four names must be met, so a renamed silent edit does not go unnoticed.
    EXPECT_EQ(silentSeen, 4);
}
