/*
 * Checks that the layout table turns into the right controls, first on a plain form and then on
 * the complete main window. The first test walks the table row by row and compares each control
 * with its row. The others build a new window through BuiltWindow, so they share no state, and
 * look at page and menu order, event delivery, the drawing of each page and handlers left
 * unconnected.
 */
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "app/formhlav.h"
#include "forms/layout.h"
#include "platform/vcl.h"

using namespace korvane::forms;

namespace {
// Creates the window with message boxes answered by script, so that a box raised during creation
// does not wait for a user. The script and its scope are local, so they cover the creation only
// and not what a test does with the window later. The caller owns the result.
std::unique_ptr<TFormHlav> BuiltWindow()
{
    TFormHlav::SetCommandLine({"korvane"});
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scope(&boxes);
    return std::unique_ptr<TFormHlav>(vcl::CreateForm<TFormHlav>());
}

} // namespace

TEST(LayoutBuilder, EveryRowBecomesAControlOfItsClassUnderItsName)
{
    // The bare layout on a plain form, so nothing but the builder has touched the controls.
    const Layout l = MainWindowLayout();
    // Declared before the form and so destroyed after it, which keeps the table alive as long as
    // the controls bound to it.
    HandlerTable handlers;
    auto w = std::make_unique<vcl::TForm>();
    BuildLayout(*w, l, handlers);
    for (const Row& r : l.rows) {
        // This row describes the window itself, not a control to be found on it.
        if (r.cls == ControlClass::Form)
            continue;
        vcl::TObject* o = w->Find<vcl::TObject>(QString::fromStdString(r.name));
        ASSERT_NE(o, nullptr) << r.name;
        // Stays false when the cast in a case yields null, so a control of the wrong class fails
        // under its row's name.
        bool ok = false;
        switch (r.cls) {
        case ControlClass::Label: ok = dynamic_cast<vcl::TLabel*>(o); break;
        case ControlClass::Edit: ok = dynamic_cast<vcl::TEdit*>(o); break;
        case ControlClass::UpDown: {
            auto* u = dynamic_cast<vcl::TUpDown*>(o);
            // The null check comes first and guards the rest. A row without an associate leaves
            // the pairing unchecked.
            ok = u && u->Min() == r.min && u->Max() == r.max && u->Increment() == r.increment &&
                 u->Thousands() == r.thousands &&
                 (r.associate.empty() || u->Associate() == w->Find<vcl::TEdit>(QString::fromStdString(r.associate)));
            // Read only after the checks above held, as u may be null otherwise. Rows without a
            // stored position are not compared.
            if (ok && r.position)
                ok = u->Position() == *r.position;
            break;
        }
        case ControlClass::CheckBox: ok = dynamic_cast<vcl::TCheckBox*>(o); break;
        case ControlClass::RadioGroup: {
            auto* g = dynamic_cast<vcl::TRadioGroup*>(o);
            ok = g && g->ItemCount() == static_cast<int>(r.items.size()) && g->Columns() == r.columns;
            break;
        }
        case ControlClass::TabSheet: {
            auto* s = dynamic_cast<vcl::TTabSheet*>(o);
            // A negative index means that the row fixes no page position, so only the class is
            // checked.
            ok = s && (r.pageIndex < 0 || s->PageIndex() == r.pageIndex);
            break;
        }
        case ControlClass::MenuItem: {
            auto* m = dynamic_cast<vcl::TMenuItem*>(o);
            ok = m && m->Caption() == QString::fromStdString(r.caption) && m->Visible() == r.visible;
            break;
        }
        // For the remaining classes it is enough that an object exists under the name.
        default: ok = true; break;
        }
        EXPECT_TRUE(ok) << r.name;
        // Menu items and other objects that are not controls give null here and have no place to
        // compare. Sheets are left out because their page control positions them.
        if (auto* c = dynamic_cast<vcl::TControl*>(o); c && r.cls != ControlClass::TabSheet) {
            EXPECT_EQ(c->Left(), r.left) << r.name;
            EXPECT_EQ(c->Top(), r.top) << r.name;
            EXPECT_EQ(c->TabStop(), r.tabStop) << r.name;
        }
    }
}

TEST(LayoutBuilder, SheetsFollowThePageOrderAndPortItemsLeadTheirMenu)
{
    auto w = BuiltWindow();
    vcl::TPageControl* pc = w->PageControl1;
    ASSERT_EQ(pc->PageCount(), 19);
    // Names by page index. A null marks a page whose name is not compared; these nine are the same
    // pages that hold the map editor in the screenshot test.
    const char* stored[19] = {
        "TabSheet_Bike",  nullptr,         nullptr,           nullptr,           nullptr,
        nullptr,          nullptr,         nullptr,           "TabSheet_Poloha", "TabSheet_Korekce",
        "TabSheet_Cidla", nullptr,         nullptr,           "TabSheet_Idle",   "TabSheet_Gas",
        "TabSheet_Race",  "TabSheet_Gear", "TabSheet_Ladeni", "TabSheet_Monitor"};
    for (int p = 0; p < 19; ++p) {
        EXPECT_EQ(pc->Pages(p), w->PageSheets[static_cast<size_t>(p)]) << p;
        if (stored[p]) {
            EXPECT_EQ(pc->Pages(p)->Name(), stored[p]) << p;
        }
    }
    auto* com = w->Get<vcl::TMenuItem>("MenuCom");
    // Index 0 is Com 1 and index 19 is Com 20; the last, index 20, is the automatic choice.
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(com->Items(i), w->ComMenuItems[static_cast<size_t>(i)]);
        EXPECT_EQ(com->Items(i)->Caption(), i < 20 ? QStringLiteral("Com %1").arg(i + 1) : QStringLiteral("Com Auto"));
    }
    EXPECT_EQ(w->Memo1->MaxLength(), 149);
    EXPECT_EQ(w->CGaugeProgram->MaxValue(), 20);
    EXPECT_FALSE(w->CGaugeProgram->Visible());
    EXPECT_FALSE(w->Get<vcl::TLabel>("LabelHlaseni")->Visible());
    EXPECT_FALSE(w->Get<vcl::TMenuItem>("MenuServis")->Visible());
}

TEST(LayoutBuilder, EventsReachTheHandlerTheirRowNamesEvenWhenRegisteredLater)
{
    auto w = BuiltWindow();
    int hits = 0;
    vcl::TObject* seen = nullptr;
    // Registered after the layout was built, so the menu item must look the name up when it is
    // clicked, not when it is bound.
    w->Handlers.SetNotify("MenuAboutClick", [&](vcl::TObject* s) {
        ++hits;
        seen = s;
    });
    auto* about = w->Get<vcl::TMenuItem>("MenuAbout");
    ASSERT_NE(about, nullptr);
    about->Click();
    EXPECT_EQ(hits, 1);
    // The handler gets the clicked item as its sender, not the form or the menu.
    EXPECT_EQ(seen, about);
}

TEST(LayoutBuilder, ScreenshotOfEveryPage)
{
    auto w = BuiltWindow();
    w->show();
    const QString dir = QStringLiteral(KORVANE_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    // Pages that share the one map editor, which moves to the sheet being shown.
    const std::set<int> mapPages = {1, 2, 3, 4, 5, 6, 7, 11, 12};
    for (int p = 0; p < 19; ++p) {
        w->PageControl1->SetActivePageIndex(p);
        // As a user's tab click does: the page change shows the page; until that handler is
        // connected, the page is shown as it would show it.
        if (w->Handlers.Has("PageControl1Change")) {
            w->Handlers.FireNotify("PageControl1Change", w->PageControl1);
        } else {
            w->Model.currentPage = static_cast<uint8_t>(p);
            w->ShowActivePage();
        }
        // Checked after the page change, since that is what gives the editor its new parent.
        if (mapPages.count(p)) {
            EXPECT_EQ(w->MapEditor->Parent(), w->PageSheets[static_cast<size_t>(p)]) << p;
        }
        // Lets pending layout and paint events run, so the picture shows the new page.
        QApplication::processEvents();
        const QImage shot = w->grab().toImage();
        // The page number is padded to two digits, as in page-03.png, so the files sort in page
        // order.
        EXPECT_TRUE(shot.save(QStringLiteral("%1/page-%2.png").arg(dir).arg(p, 2, 10, QLatin1Char('0')))) << p;
    }
}

TEST(LayoutBuilder, EveryHandlerTheLayoutNamesIsConnected)
{
    auto w = BuiltWindow();
    const std::vector<std::string> unbound = w->Handlers.UnboundIn(w->Layout);
    // Joined into one text, so a single failure names every unconnected handler.
    std::string list;
    for (const std::string& n : unbound)
        list += n + " ";
    // A binding whose handler the window never registered would do nothing when clicked.
    EXPECT_TRUE(unbound.empty()) << "handlers not connected: " << list;
}
