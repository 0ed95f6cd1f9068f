#include <QCoreApplication>
#include <gtest/gtest.h>

#include "image/pages_ui.h"
#include "platform/vcl.h"

using namespace korvane;

namespace {

// A small window: one edit and up-down pair, a check box, a label, a radio group, a menu item and
// a page control with nine sheets, each registered by the name the pages use.
struct SmallForm {
    vcl::TForm form;
    vcl::TEdit* edit;
    vcl::TUpDown* upDown;
    vcl::TCheckBox* box;
    vcl::TLabel* label;
    vcl::TRadioGroup* group;
    vcl::TMenuItem* item;
    vcl::TPageControl* pages;
    int changes = 0;

    template <class T> T* add(T* c, const QString& name)
    {
        c->SetName(name);
        form.Components().Add(c);
        return c;
    }

    SmallForm()
    {
        vcl::TControl* root = &form;
        pages = add(new vcl::TPageControl(root), "PageControl1");
        pages->OnChange = [this](vcl::TObject*) { ++changes; };
        for (int n = 0; n < 9; ++n) {
            auto* s = add(new vcl::TTabSheet(pages), QString("PageSheets[%1]").arg(n));
            s->SetCaption(QString::number(n));
        }
        edit = add(new vcl::TEdit(root), "ParamEdits[3]");
        upDown = add(new vcl::TUpDown(root), "ParamUpDowns[3]");
        upDown->SetAssociate(edit);
        box = add(new vcl::TCheckBox(root), "CheckBoxTempDisplay");
        label = add(new vcl::TLabel(root), "MapExtraLabels[5]");
        group = add(new vcl::TRadioGroup(root), "RadioGroupClutchMode");
        group->SetItems({"a", "b", "c"});
        item = add(new vcl::TMenuItem(&form), "Menu_Jet123Stejny");
    }
};

} // namespace

// The setter: an equal position leaves the edit as the user typed it, unless the text does not
// stand for the position; a value of 1000 and more ends in the up-down's own rendering.
TEST(PagesView, SetterTouchesTheEditOnlyWhenItMustAndRendersFromThePosition)
{
    SmallForm f;
    FormView view(f.form, sys::CodePageConverter(sys::CodePage::Windows1252));
    const Ctl c = paramUpDown(3);
    view.ShowValue(c, 50);
    EXPECT_EQ(f.edit->Text(), "50");

    f.edit->SetText(" 50");
    view.ShowValue(c, 50);
    EXPECT_EQ(f.edit->Text(), " 50"); // a valid text of the same value stays

    for (const char* typed : {"abc", "500", ""}) {
        f.edit->SetText(typed);
        view.ShowValue(c, 50);
        EXPECT_EQ(f.edit->Text(), "50") << typed;
    }

    // A Max lowered below the equal position: clamped, not left as it was.
    f.upDown->SetMax(20);
    view.ShowValue(c, 50);
    EXPECT_EQ(f.upDown->Position(), 20);
    EXPECT_EQ(f.edit->Text(), "20");

    f.upDown->SetMin(1000);
    f.upDown->SetMax(25000);
    view.ShowValue(c, 1000);
    EXPECT_EQ(f.upDown->Position(), 1000);
    EXPECT_EQ(f.edit->Text(), f.upDown->FormatValue(1000));
    EXPECT_NE(f.edit->Text(), "1000"); // grouped like every other thousand
    view.ShowValue(c, 30000);          // clamped to Max, the edit following
    EXPECT_EQ(f.upDown->Position(), 25000);
    EXPECT_EQ(f.edit->Text(), f.upDown->FormatValue(25000));

    view.SetPosition(c, 1500, true); // the percent grid writes plain decimal text
    EXPECT_EQ(f.edit->Text(), "1500");
    EXPECT_TRUE(view.Missing().empty());
}

TEST(PagesView, EditShowsPositionIgnoresGroupsAndBlanksOnly)
{
    EXPECT_TRUE(EditShowsPosition("1" + vcl::ThousandSeparator() + "500", 1500));
    EXPECT_TRUE(EditShowsPosition("-60", -60));
    EXPECT_FALSE(EditShowsPosition("1.5", 1));
    EXPECT_FALSE(EditShowsPosition("", 0));
    EXPECT_FALSE(EditShowsPosition("15x", 15));
}

// The applier copies every kind of change onto its control; an unknown name is recorded, not fatal.
TEST(PagesView, ApplierCopiesThePlan)
{
    SmallForm f;
    FormView view(f.form, sys::CodePageConverter(sys::CodePage::Windows1252));
    ControlPlan p;
    ControlOp& e = p.at(paramEdit(3));
    e.left = 120;
    e.width = 40;
    e.enabled = false;
    ControlOp& u = p.at(paramUpDown(3));
    u.min = -15;
    u.max = 15;
    u.increment = 5;
    u.followEdit = true;
    u.visible = false;
    p.at("CheckBoxTempDisplay").checked = true;
    p.at("CheckBoxTempDisplay").enabled = false;
    p.at("MapExtraLabels", 5).caption = "  1 = 2  ";
    p.at("MapExtraLabels", 5).colour = Colour::Aqua;
    p.at("MapExtraLabels", 5).top = 77;
    p.at("Menu_Jet123Stejny").checked = true;
    p.at("PageSheets", 4).tabVisible = false;
    p.at("NoSuchControl").visible = false;
    view.Apply(p);

    EXPECT_EQ(f.edit->Left(), 120);
    EXPECT_EQ(f.edit->Width(), 40);
    EXPECT_FALSE(f.edit->Enabled());
    EXPECT_EQ(f.upDown->Min(), -15);
    EXPECT_EQ(f.upDown->Max(), 15);
    EXPECT_EQ(f.upDown->Increment(), 5);
    EXPECT_EQ(f.upDown->Left(), 160);
    EXPECT_FALSE(f.upDown->Visible());
    EXPECT_TRUE(f.edit->Visible()); // a pair's halves are shown and hidden apart
    EXPECT_TRUE(f.box->Checked());
    EXPECT_FALSE(f.box->Enabled());
    EXPECT_EQ(f.label->Caption(), "  1 = 2  ");
    EXPECT_EQ(f.label->Color(), vcl::clAqua);
    EXPECT_EQ(f.label->Top(), 77);
    EXPECT_TRUE(f.item->Checked());
    EXPECT_FALSE(f.pages->Pages(4)->TabVisible());
    EXPECT_EQ(view.Missing(), std::set<std::string>{"NoSuchControl"});

    // Radio groups clamp the shown index and are disabled and enabled again.
    view.ShowItemIndex(Ctl{"RadioGroupClutchMode"}, 9);
    EXPECT_EQ(f.group->ItemIndex(), 2);
    EXPECT_TRUE(f.group->Enabled());
}

// Hiding the active page's tab hands the place to the next page with a visible tab, without the
// change event.
TEST(PagesView, HidingTheActiveTabMovesToTheNextVisibleOne)
{
    SmallForm f;
    FormView view(f.form, sys::CodePageConverter(sys::CodePage::Windows1252));
    f.pages->SetActivePageIndex(3);
    ControlPlan p;
    for (int n = 3; n <= 5; ++n)
        p.at("PageSheets", n).tabVisible = false;
    view.Apply(p);
    EXPECT_EQ(f.pages->ActivePageIndex(), 6);
    EXPECT_EQ(f.changes, 0);
}

// A show that finds its tab hidden by its own refresh is followed, after the event, by one show
// of the page that took its place; a bike code without an item raises one box, after the event.
TEST(PagesView, AfterTheEventTheHiddenTabsPageAndTheWrongBikeBox)
{
    SmallForm f;
    ImageModel m;
    PageState s;
    TextTable t;
    t.set(TextWrongBikeProgram, "This version of program Korvane_Brisko.exe is not for required bike!");
    uint8_t language = 0;
    PagesUi ui(f.form, {&m, &s, &t, &language, nullptr});

    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scope(&boxes);

    m.image.setByte(field::bBikeCode, 60);
    m.image.setByte(field::bChannelCount, 4);
    f.pages->SetActivePageIndex(0);
    ui.ShowActivePage();
    ui.ShowActivePage();
    EXPECT_TRUE(boxes.boxes.empty()); // never from inside a show
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "This version of program Korvane_Brisko.exe is not for required bike!");
    EXPECT_EQ(m.image.byte(field::bBikeCode), 60);

    // Same mode hides the channel tabs while page 3 is shown.
    m.image.setByte(field::bBikeCode, 11);
    f.pages->SetActivePageIndex(3);
    ui.ShowActivePage();
    EXPECT_EQ(m.currentPage, 3);
    m.image.setByte(field::bInjectionMode, 2);
    ui.RefreshPage();
    EXPECT_EQ(f.pages->ActivePageIndex(), 6);
    EXPECT_EQ(m.currentPage, 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(m.currentPage, 6);
    EXPECT_EQ(f.changes, 0);
}

// With no page active nothing can be followed: the show keeps its page and no second show is
// queued behind it, event after event.
TEST(PagesView, NoActivePageQueuesNoFurtherShows)
{
    SmallForm f;
    ImageModel m;
    PageState s;
    TextTable t;
    t.set(TextWrongBikeProgram, "wrong bike");
    uint8_t language = 0;
    PagesUi ui(f.form, {&m, &s, &t, &language, nullptr});
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scope(&boxes);

    m.image.setByte(field::bBikeCode, 60); // every show of page 0 raises one box after its event
    f.pages->SetActivePage(nullptr);
    ASSERT_EQ(f.pages->ActivePageIndex(), -1);
    ui.ShowActivePage();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(m.currentPage, 0);
    EXPECT_EQ(boxes.boxes.size(), 1u);
}
