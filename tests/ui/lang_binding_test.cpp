// The language menu against the window: every target of the text tables is a component of the
// window and shows the chosen version; what the tables leave alone keeps its text; nothing but
// texts changes.
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

#include "app/formhlav.h"
#include "forms/layout.h"
#include "lang/caption_texts.h"
#include "lang/language.h"
#include "lang/language_ui.h"
#include "lang/slot_texts.h"
#include "platform/vcl.h"

using namespace korvane;

// Lets GoogleTest print a QString as readable text when a comparison fails. It stands outside the
// unnamed namespace because GoogleTest finds PrintTo through the namespace of the argument's type.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Sets the command line before the form is created. No message service is installed here, so each
// test puts its own in scope first and keeps it for as long as the window lives.
std::unique_ptr<TFormHlav> CreateMainWindow()
{
    TFormHlav::SetCommandLine({"korvane"});
    return std::unique_ptr<TFormHlav>(vcl::CreateForm<TFormHlav>());
}

QString U(const char* utf8) { return QString::fromUtf8(utf8); }
// Picks one language's text out of a table entry and decodes it as UTF-8, giving the value the
// checks expect.
QString Chosen(const TextVariants& t, int lang) { return U(ChooseText(t, static_cast<std::uint8_t>(lang))); }

// The component a table names: it must exist under exactly that name.
vcl::TObject* Named(TFormHlav& w, const char* name)
{
    vcl::TObject* o = w.Find<vcl::TObject>(U(name));
    EXPECT_NE(o, nullptr) << name;
    if (o != nullptr) {
        // The lookup may accept a name that differs in spelling, so the component's own name is
        // compared as well.
        EXPECT_EQ(o->Name(), U(name)) << "found under another spelling";
    }
    return o;
}

// What the user sees of a caption: the Qt widget's own text or title.
QString WidgetText(vcl::TObject* o)
{
    if (auto* l = dynamic_cast<QLabel*>(o))
        return l->text();
    if (auto* b = dynamic_cast<QAbstractButton*>(o))
        return b->text();
    if (auto* g = dynamic_cast<QGroupBox*>(o))
        return g->title();
    // Records the failure and returns an empty text, so the caller goes on to its other checks.
    ADD_FAILURE() << "no caption widget: " << o->Name().toStdString();
    return {};
}

void ExpectCaption(TFormHlav& w, const char* name, const QString& text)
{
    // A missing component has already been reported by Named, so it is only skipped here.
    if (vcl::TObject* o = Named(w, name)) {
        EXPECT_EQ(WidgetText(o), text) << name;
    }
}

void ExpectTab(TFormHlav& w, const char* name, const QString& text)
{
    auto* sheet = dynamic_cast<vcl::TTabSheet*>(Named(w, name));
    ASSERT_NE(sheet, nullptr) << name;
    EXPECT_EQ(sheet->Caption(), text) << name;
    // The sheet's property and the tab the user sees are separate texts. The page index serves as
    // the tab's index, which needs every sheet to have its tab.
    EXPECT_EQ(w.PageControl1->TabBar()->tabText(sheet->PageIndex()), text) << name;
}

void ExpectMenu(TFormHlav& w, const char* name, const QString& text)
{
    auto* item = dynamic_cast<vcl::TMenuItem*>(Named(w, name));
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(item->Caption(), text) << name;
    // The Qt action is checked beside the property, as it is what the menu draws.
    EXPECT_EQ(item->Action()->text(), text) << name;
}

// The hint as stored, as tooltip (its short part, where the control shows hints) and as the
// status line while the pointer is on the control or the item (its long part).
void ExpectHint(TFormHlav& w, const char* name, const QString& hint)
{
    vcl::TObject* o = Named(w, name);
    ASSERT_NE(o, nullptr);
    // Cleared first, so a status line left from the previous target cannot pass for this one.
    vcl::Application()->SetHint({});
    if (auto* item = dynamic_cast<vcl::TMenuItem*>(o)) {
        EXPECT_EQ(item->Hint(), hint) << name;
        // Sends the same signal as the pointer passing over the menu item, without opening the
        // menu.
        item->Action()->hover();
    } else {
        auto* c = dynamic_cast<vcl::TControl*>(o);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->Hint(), hint) << name;
        // A control with ShowHint off must have no tooltip at all, yet the status line below still
        // has to show its long part.
        EXPECT_EQ(c->Widget()->toolTip(), c->ShowHint() ? vcl::GetShortHint(hint) : QString()) << name;
        vcl::Application()->HintFromWidget(c->Widget());
    }
    EXPECT_EQ(w.StatusBar1->SimpleText(), vcl::GetLongHint(hint)) << name;
}

void ExpectRadioItems(TFormHlav& w, const RadioGroupTexts& radio, int lang)
{
    auto* g = dynamic_cast<vcl::TRadioGroup*>(Named(w, radio.component));
    ASSERT_NE(g, nullptr) << radio.component;
    // A table that writes the whole list also sets the number of items. Otherwise it replaces
    // items in a group of four and the number must stay at four.
    ASSERT_EQ(g->ItemCount(), radio.wholeList ? radio.itemCount : 4) << radio.component;
    for (int k = 0; k < radio.itemCount; ++k) {
        EXPECT_EQ(g->Items()[k], Chosen(radio.items[k], lang)) << radio.component << " " << k;
        // The stored item and the radio button's text are compared separately, so a list changed
        // without redrawing its buttons is caught.
        EXPECT_EQ(g->Button(k)->text(), Chosen(radio.items[k], lang)) << radio.component << " " << k;
    }
}

// Walks every table of the language pass (bike 11: no choke) and checks the window shows `lang`.
void ExpectLanguageShown(TFormHlav& w, int lang)
{
    SCOPED_TRACE("language " + std::to_string(lang));
    for (int i = 0; i < kLanguageCount; ++i) {
        auto* item = w.Get<vcl::TMenuItem>(kLanguageMenuItems[i]);
        EXPECT_EQ(item->Checked(), i == lang) << kLanguageMenuItems[i];
        EXPECT_EQ(item->Action()->isChecked(), i == lang) << kLanguageMenuItems[i];
        // The style draws a box beside any checkable item: only the chosen one may be.
        EXPECT_EQ(item->Action()->isCheckable(), i == lang) << kLanguageMenuItems[i];
    }
    EXPECT_EQ(w.windowTitle(),
              Chosen(kWindowCaptionPrefix, lang) + U(kProductName) + Chosen(kWindowCaptionSuffix, lang));
    ExpectCaption(w, kNoLinkLabelName, Chosen(kNoLinkCaption, lang));

    for (auto rows : {kMenuCaptions, kUndoMenuCaptions})
        for (const MenuCaptionRow& row : rows) {
            ExpectMenu(w, row.component, Chosen(row.text, lang));
            if (row.button != nullptr)
                ExpectCaption(w, row.button, Chosen(row.text, lang));
        }
    for (const HintRow& row : kHints)
        for (const char* target : row.targets)
            if (target != nullptr)
                ExpectHint(w, target, Chosen(row.text, lang));
    for (const PageCaptionRow& row : kPageCaptions) {
        const QString text = Chosen(row.text, lang) + U(row.suffix);
        if (row.what == TextTarget::TabCaption)
            ExpectTab(w, row.component, text);
        else
            ExpectCaption(w, row.component, text);
        if (row.radio != nullptr)
            ExpectRadioItems(w, *row.radio, lang);
        if (row.sharedSlot >= 0) {
            EXPECT_EQ(U(w.TextTable[static_cast<TextSlot>(row.sharedSlot)].c_str()), Chosen(row.text, lang))
                << row.component;
        }
    }

    for (const SlotTextRow& row : kSlotTexts)
        if (row.filler == SlotFiller::Build) {
            EXPECT_EQ(U(w.TextTable[row.slot].c_str()), Chosen(row.text, lang)) << "slot " << row.slot;
        }
    // No link in the tests: every placeholder is the current slot text with its suffix.
    ASSERT_TRUE(w.Get<vcl::TLabel>(kNoLinkLabelName)->Visible());
    for (auto rows : {kMonitorPlaceholders, kPositionPlaceholders})
        for (const PlaceholderRow& row : rows)
            ExpectCaption(w, row.component, U(w.TextTable[row.slot].c_str()) + U(row.suffix));
    ExpectCaption(w, kPilotLightPlaceholderName, U(w.TextTable[TextShiftLight].c_str()) + U(kPlaceholderDash));
    ExpectCaption(w, kFallPlaceholderName, U(w.TextTable[TextFallSensor].c_str()) + U(kPlaceholderDash));
    ExpectCaption(w, kCoolingPlaceholderName, U(w.TextTable[TextCooling].c_str()) + U(kPlaceholderDash));
}

// Every text of every component of the layout, with the window title and the text table.
std::map<std::string, QString> AllTexts(TFormHlav& w)
{
    std::map<std::string, QString> out;
    // The @ keeps these keys apart from the component names used for the rows below.
    out["@title"] = w.windowTitle();
    for (int s = 0; s < TextSlotCount; ++s)
        out["@slot" + std::to_string(s)] = QString::fromStdString(w.TextTable.at(s));
    for (const forms::Row& r : w.Layout.rows) {
        vcl::TObject* o = w.Find<vcl::TObject>(QString::fromStdString(r.name));
        if (o == nullptr)
            continue;
        if (auto* m = dynamic_cast<vcl::TMenuItem*>(o)) {
            // The check mark goes into the text, so choosing the same language twice must leave
            // the marks alone too.
            out[r.name] = m->Caption() + "|" + m->Hint() + (m->Checked() ? "|x" : "|");
            continue;
        }
        QString t;
        if (auto* s = dynamic_cast<vcl::TTabSheet*>(o))
            t = s->Caption();
        else if (dynamic_cast<QLabel*>(o) || dynamic_cast<QAbstractButton*>(o) || dynamic_cast<QGroupBox*>(o))
            t = WidgetText(o);
        // A radio group adds its items to its title, joined by line breaks, so a change in one
        // item changes the entry.
        if (auto* g = dynamic_cast<vcl::TRadioGroup*>(o))
            t += "|" + g->Items().join('\n');
        if (auto* c = dynamic_cast<vcl::TControl*>(o))
            t += "|" + c->Hint();
        out[r.name] = t;
    }
    return out;
}

// Check states, selections, positions and the active page: none of them is a text.
std::map<std::string, int> AllStates(TFormHlav& w)
{
    std::map<std::string, int> out;
    for (const forms::Row& r : w.Layout.rows) {
        vcl::TObject* o = w.Find<vcl::TObject>(QString::fromStdString(r.name));
        if (auto* c = dynamic_cast<vcl::TCheckBox*>(o))
            out[r.name] = c->Checked();
        else if (auto* g = dynamic_cast<vcl::TRadioGroup*>(o)) {
            // Stays -1 when no button is checked.
            int shown = -1;
            for (int k = 0; k < g->ItemCount(); ++k)
                if (g->Button(k)->isChecked())
                    shown = k;
            // Packs the index and the button really checked into one number, so a disagreement
            // shows up: index 2 with button 2 gives 202, index 2 with no button checked gives 199.
            out[r.name] = g->ItemIndex() * 100 + shown;
        } else if (auto* m = dynamic_cast<vcl::TMenuItem*>(o))
            out[r.name] = m->Checked();
        else if (auto* b = dynamic_cast<vcl::TComboBox*>(o))
            out[r.name] = b->ItemIndex();
        else if (auto* u = dynamic_cast<vcl::TUpDown*>(o))
            out[r.name] = u->Position();
        else if (auto* p = dynamic_cast<vcl::TPageControl*>(o))
            out[r.name] = p->ActivePageIndex();
    }
    // The marks of the language menu are meant to move with the choice, so they are taken out of
    // the comparison.
    for (const char* item : kLanguageMenuItems)
        out.erase(item);
    return out;
}

// Reads the one text or mark a table entry speaks of. The casts rely on each entry naming a
// component that fits its kind of target.
QString KeptText(TFormHlav& w, const KeptTarget& t)
{
    vcl::TObject* o = Named(w, t.component);
    if (o == nullptr)
        return {};
    switch (t.what) {
    case TextTarget::MenuCaption: return dynamic_cast<vcl::TMenuItem*>(o)->Caption();
    case TextTarget::MenuChecked: return dynamic_cast<vcl::TMenuItem*>(o)->Checked() ? "checked" : "clear";
    case TextTarget::Hint:
        // Menu items and controls each have a hint of their own, so the item is tried first.
        if (auto* m = dynamic_cast<vcl::TMenuItem*>(o))
            return m->Hint();
        return dynamic_cast<vcl::TControl*>(o)->Hint();
    case TextTarget::TabCaption: return dynamic_cast<vcl::TTabSheet*>(o)->Caption();
    default: return WidgetText(o);
    }
}

} // namespace

TEST(LanguageWindow, MenuShowsEveryTextOfTheChosenLanguageAndChangesNothingElse)
{
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scope(&boxes);
    LanguageIndex = LanguageEnglish;
    auto w = CreateMainWindow();
    ExpectLanguageShown(*w, LanguageEnglish);

    // Selections and check marks away from their stored values, on pages that are not shown.
    w->Model.image.setByte(56, 2);
    w->Get<vcl::TRadioGroup>("RadioGroupPolohaA")->SetItemIndex(2);
    w->Get<vcl::TRadioGroup>("RadioGroupGearSystem")->SetItemIndex(2);
    w->Get<vcl::TRadioGroup>("RadioGroupIdleMode")->SetItemIndex(3);
    w->Get<vcl::TCheckBox>("CheckBoxAll_PolohaB")->SetChecked(true);
    w->Get<vcl::TMenuItem>("Menu_Jet123Coupled")->SetChecked(true);

    std::map<std::string, QString> kept;
    for (auto list : {kKeptCaptions, kUntouchedTargets})
        for (const KeptTarget& t : list) {
            kept[t.component + std::to_string(int(t.what))] = KeptText(*w, t);
            if (t.stored != nullptr) {
                EXPECT_EQ(KeptText(*w, t), U(t.stored)) << t.component;
            }
        }
    std::map<std::string, QString> keptGroups;
    for (const char* name : kKeptRadioGroups) {
        auto* g = w->Get<vcl::TRadioGroup>(name);
        ASSERT_NE(g, nullptr) << name;
        keptGroups[name] = g->Caption() + "|" + g->Items().join('\n');
    }
    const auto states = AllStates(*w);
    const ParamImage image = w->Model.image;
    const auto blocks = w->Link->BlockToProgram;

    // Any handler but the language ones counts as a fault.
    int handlersRun = 0;
    const std::vector<std::string> own = {"MenuEnglishClick", "MenuGermanClick", "MenuFrenchClick", "MenuCzechClick"};
    for (const std::string& name : forms::MainHandlerNames()) {
        if (std::find(own.begin(), own.end(), name) != own.end())
            continue;
        w->Handlers.SetNotify(name, [&](vcl::TObject*) { ++handlersRun; });
        w->Handlers.SetKeyPress(name, [&](vcl::TObject*, char&) { ++handlersRun; });
        w->Handlers.SetMouse(name,
                             [&](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) { ++handlersRun; });
        w->Handlers.SetUpDown(name, [&](vcl::TObject*, vcl::TUDBtnType) { ++handlersRun; });
    }

    for (int lang : {LanguageGerman, LanguageFrench, LanguageCzech, LanguageEnglish, LanguageCzech}) {
        w->Get<vcl::TMenuItem>(kLanguageMenuItems[lang])->Click();
        EXPECT_EQ(LanguageIndex, lang);
        ExpectLanguageShown(*w, lang);
        // The same language again changes nothing.
        const auto once = AllTexts(*w);
        w->Get<vcl::TMenuItem>(kLanguageMenuItems[lang])->Click();
        EXPECT_EQ(AllTexts(*w), once) << "language " << lang;
    }

    for (auto list : {kKeptCaptions, kUntouchedTargets})
        for (const KeptTarget& t : list)
            EXPECT_EQ(KeptText(*w, t), kept[t.component + std::to_string(int(t.what))]) << t.component;
    for (const char* name : kKeptRadioGroups) {
        auto* g = w->Get<vcl::TRadioGroup>(name);
        EXPECT_EQ(g->Caption() + "|" + g->Items().join('\n'), keptGroups[name]) << name;
    }
    EXPECT_EQ(AllStates(*w), states);
    EXPECT_EQ(w->Model.image, image);
    EXPECT_EQ(w->Link->BlockToProgram, blocks); // no undo step, nothing queued for the unit
    EXPECT_EQ(handlersRun, 0);
    LanguageIndex = LanguageEnglish;
}

TEST(LanguageWindow, TargetThatIsNoFittingComponentIsAFault)
{
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scope(&boxes);
    LanguageIndex = LanguageEnglish;
    auto w = CreateMainWindow();
    struct Case {
        const char* component;
        TextTarget what;
        int item;
    } cases[] = {
        {"LabelNoSuchThing", TextTarget::Caption, -1},  // a name the layout does not have
        {"PageSheets[19]", TextTarget::TabCaption, -1}, // past the code-built sheets
        {"LabelMemo", TextTarget::TabCaption, -1},      // exists, but is no tab sheet
        {"LabelMemo", TextTarget::MenuCaption, -1},
        {"LabelMemo", TextTarget::RadioItems, -1},
        {"LabelMemo", TextTarget::WindowCaption, -1}, // the title belongs to the window only
        {"MenuFile", TextTarget::Caption, -1},
        {"Memo1", TextTarget::Caption, -1},                 // a control without a caption
        {"Timer1", TextTarget::Hint, -1},                   // no control, no hint
        {"RadioGroupGearSystem", TextTarget::RadioItem, 4}, // items are replaced, never added
        {"RadioGroupGearSystem", TextTarget::RadioItem, -1},
    };
    for (const Case& c : cases) {
        LanguagePlan plan;
        LanguageAssignment a;
        a.component = c.component;
        a.what = c.what;
        a.item = c.item;
        a.text = "x";
        plan.assignments.push_back(a);
        EXPECT_THROW(ApplyLanguagePlan(*w, plan), std::logic_error) << c.component << " " << int(c.what);
    }
    EXPECT_EQ(w->Get<vcl::TRadioGroup>("RadioGroupGearSystem")->ItemCount(), 4);
}
