// The language texts' own edge cases, as the window shows them.
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <gtest/gtest.h>

#include "app/formhlav.h"
#include "lang/language.h"
#include "platform/vcl.h"

using namespace korvane;

// Checks the main window's texts in English, German, French and Czech by reading them back from
// the live widgets. The tests build a hidden form, switch language by clicking its menu item or
// rebuild the texts directly, and then compare captions, tabs, hints and radio items with literal
// expected strings. Seen turns a component name and a kind of text into the string to compare. The
// chosen language lives in the global LanguageIndex, which outlasts a window, so the fixture sets
// it to English before and after a test. Model values that decide a text have to be in place
// before the language change or rebuild that reads them.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

std::unique_ptr<TFormHlav> CreateMainWindow(std::vector<std::string> args = {"korvane"})
{
    // The command line has to be set before the form is created, because the form picks its
    // starting language from it while it is being built.
    TFormHlav::SetCommandLine(std::move(args));
    return std::unique_ptr<TFormHlav>(vcl::CreateForm<TFormHlav>());
}

// The language constant doubles as the index into kLanguageMenuItems, so both must keep the same
// order. Going through Click runs the window's own handler instead of setting LanguageIndex behind
// its back.
void Choose(TFormHlav& w, int lang) { w.Get<vcl::TMenuItem>(kLanguageMenuItems[lang])->Click(); }

enum class Shown { Title, Caption, Tab, Menu, Tooltip, Status, Item1, Item2 };

// The text as the user meets it: widget text, tab, menu entry, tooltip, status line, radio item.
QString Seen(TFormHlav& w, const char* name, Shown what)
{
    // Title cases pass a null name, so they have to return before the component lookup.
    if (what == Shown::Title)
        return w.windowTitle();
    vcl::TObject* o = w.Find<vcl::TObject>(QString::fromUtf8(name));
    // A missing component is recorded as a failure here because the returned empty string would
    // match the cases that expect "", such as the French LabelGasD. The failure is not fatal, so
    // the remaining cases still run.
    if (o == nullptr) {
        ADD_FAILURE() << "no component " << name;
        return {};
    }
    switch (what) {
    // The component is cast across to the Qt widget class it also derives from. Whatever is
    // neither a label nor a button is taken for a group box, which is how the radio groups give
    // their title, so a Caption case must name one of these three kinds.
    case Shown::Caption:
        if (auto* l = dynamic_cast<QLabel*>(o))
            return l->text();
        if (auto* b = dynamic_cast<QAbstractButton*>(o))
            return b->text();
        return dynamic_cast<QGroupBox*>(o)->title();
    case Shown::Tab: {
        // The sheet's page index serves as the tab bar's index, so the text comes from the tab as
        // drawn and not from the sheet's own caption.
        auto* sheet = dynamic_cast<vcl::TTabSheet*>(o);
        return w.PageControl1->TabBar()->tabText(sheet->PageIndex());
    }
    case Shown::Menu: return dynamic_cast<vcl::TMenuItem*>(o)->Action()->text();
    case Shown::Tooltip: return dynamic_cast<vcl::TControl*>(o)->Widget()->toolTip();
    case Shown::Status:
        // Clearing the hint keeps the previous case's status text from passing for this one. The
        // German ButtonRead and MenuRead cases follow each other and expect the same sentence, so
        // the second would pass even if hovering did nothing.
        vcl::Application()->SetHint({});
        // A menu entry announces its hint through its action's hover signal, while a control's
        // hint is looked up from its widget.
        if (auto* item = dynamic_cast<vcl::TMenuItem*>(o))
            item->Action()->hover();
        else
            vcl::Application()->HintFromWidget(dynamic_cast<vcl::TControl*>(o)->Widget());
        return w.StatusBar1->SimpleText();
    // Buttons count from 0, so Item1 is the second radio button and Item2 the third.
    case Shown::Item1: return dynamic_cast<vcl::TRadioGroup*>(o)->Button(1)->text();
    case Shown::Item2: return dynamic_cast<vcl::TRadioGroup*>(o)->Button(2)->text();
    default: return {};
    }
}

struct LanguageWindowTest : ::testing::Test {
    // Declared before scope, which holds its address: members are destroyed in reverse order, so
    // the message service is released while boxes still exists.
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scope{&boxes};
    void SetUp() override { LanguageIndex = LanguageEnglish; }
    void TearDown() override { LanguageIndex = LanguageEnglish; }
};

} // namespace

TEST_F(LanguageWindowTest, TextsAsTheUserSeesThem)
{
    struct Case {
        int lang;
        const char* component;
        Shown what;
        const char* text;
    } cases[] = {
        {LanguageEnglish, nullptr, Shown::Title, "Programming of Korvane_2007 unit"},
        {LanguageGerman, nullptr, Shown::Title, "Programmierung der Korvane_2007 Zündbox"},
        {LanguageFrench, nullptr, Shown::Title, "Programation de Korvane_2007 unité"},
        {LanguageCzech, nullptr, Shown::Title, "Programování jednotky Korvane_2007"},
        // The transfer buttons take their menu item's text and hint, accelerator included.
        {LanguageCzech, "MenuRead", Shown::Menu, "Čí&st"},
        {LanguageCzech, "ButtonRead", Shown::Caption, "Čí&st"},
        {LanguageGerman, "ButtonRead", Shown::Caption, "&Lesen"},
        {LanguageGerman, "ButtonRead", Shown::Status, "Kenndaten aus Zündung lesen"},
        {LanguageGerman, "MenuRead", Shown::Status, "Kenndaten aus Zündung lesen"},
        {LanguageEnglish, "ButtonVerify", Shown::Caption, "&Verify"},
        {LanguageFrench, "MenuOpenExeDir", Shown::Menu, "Open from exe dir"},
        // Only the English language hint has two parts.
        {LanguageEnglish, "MenuLanguage", Shown::Status, "Set English or German or French"},
        {LanguageGerman, "MenuLanguage", Shown::Status, "Sprache"},
        {LanguageEnglish, "CheckBoxProgHned", Shown::Status, "Programing at once after change"},
        {LanguageCzech, "MenuHelp", Shown::Status, "Not available jet"},
        {LanguageFrench, "LabelGasD", Shown::Caption, ""},
        {LanguageFrench, "LabelRetardD", Shown::Caption, ""},
        {LanguageFrench, "LabelGasT", Shown::Caption, ""},
        {LanguageFrench, "LabelRetardT", Shown::Caption, ""},
        {LanguageGerman, "LabelGasD", Shown::Caption, "Verspätung [ms]"},
        {LanguageCzech, "LabelRetardT", Shown::Caption, "Náběh [ms]"},
        {LanguageGerman, "RadioGroupGearSystem", Shown::Caption, "Freilaufregulation"},
        {LanguageGerman, "RadioGroupIdleMode", Shown::Caption, "Freilaufregulation"},
        {LanguageGerman, "RadioGroupGearSystem", Shown::Item1, " "},
        {LanguageGerman, "RadioGroupGearSystem", Shown::Item2, ""},
        {LanguageCzech, "RadioGroupIdleMode", Shown::Item1, "Sací servo "},
        {LanguageEnglish, "PageSheets[2]", Shown::Tab, "Inj. 1"},
        {LanguageEnglish, "PageSheets[6]", Shown::Tab, "Inj. B"},
        {LanguageEnglish, "PageSheets[7]", Shown::Tab, "Inj. IAP"},
        {LanguageGerman, "PageSheets[5]", Shown::Tab, "Einsp. 4"},
        {LanguageCzech, "PageSheets[12]", Shown::Tab, "Výfukové servo "},
        {LanguageGerman, "TabSheet_Race", Shown::Tab, "Race"},
        {LanguageCzech, "TabSheet_Monitor", Shown::Tab, "Monitor"},
        {LanguageEnglish, "GroupBox1", Shown::Caption, "Vstřik"},
        {LanguageEnglish, "GroupBox4", Shown::Caption, "Předstih"},
        {LanguageEnglish, "LabelIdleAdvNaCas", Shown::Caption, "Regulace advance [°/10s]"},
        {LanguageEnglish, "LabelPilotLight", Shown::Caption, "Gear Shift Light [rpm]"},
        {LanguageFrench, "CheckBoxZakazCteni", Shown::Caption, "Pas axessible"},
        // No link: the monitor placeholders in the chosen language.
        {LanguageCzech, "LabelMonSpeed", Shown::Caption, "Rychlost = --- [km/h]"},
        {LanguageEnglish, "LabelMon_Ign", Shown::Caption, "Advance= --- [°]"},
    };
    // One window serves all the rows, so each text also has to replace what an earlier language
    // left behind, not just appear in a fresh form.
    auto w = CreateMainWindow();
    for (const Case& c : cases) {
        Choose(*w, c.lang);
        EXPECT_EQ(Seen(*w, c.component, c.what), QString::fromUtf8(c.text))
            << (c.component ? c.component : "title") << " in language " << c.lang;
    }
    // The tooltip is the short part, where the control shows hints at all.
    Choose(*w, LanguageGerman);
    auto* button = w->Get<vcl::TButton>("ButtonRead");
    // The expectation follows ShowHint, so the check holds for either setting: the hint text when
    // hints are on, an empty tooltip when they are off.
    EXPECT_EQ(Seen(*w, "ButtonRead", Shown::Tooltip),
              button->ShowHint() ? QString::fromUtf8("Kenndaten aus Zündung lesen") : QString());
}

TEST_F(LanguageWindowTest, StartUpBuildsTheLanguageOfTheCommandLineBeforeTheFirstShow)
{
    // The first argument stands for the program name; the language word comes second.
    auto w = CreateMainWindow({"korvane", "CESKY"});
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Programování jednotky Korvane_2007"));
    EXPECT_EQ(w->PageSheets[2]->Caption(), QString::fromUtf8("Vstřik 1"));
    EXPECT_TRUE(w->Get<vcl::TMenuItem>("MenuCzech")->Checked());
    // English is the index the fixture set, so a check mark left over from it would show up here.
    EXPECT_FALSE(w->Get<vcl::TMenuItem>("MenuEnglish")->Checked());
    EXPECT_EQ(w->TextTable[TextReadError], "Chyba čtení!");
    EXPECT_EQ(w->Get<vcl::TLabel>("LabelMon_PolohaA")->Caption(), QString::fromUtf8("Poloha A = ---"));
}

TEST_F(LanguageWindowTest, SelectionKeepsItsPlaceAndItemsStayClickable)
{
    auto w = CreateMainWindow();
    auto* poloha = w->Get<vcl::TRadioGroup>("RadioGroupPolohaA");
    // Byte 56 and the item index both get 2 before the language changes, so image and window agree
    // on the position.
    w->Model.image.setByte(56, 2);
    poloha->SetItemIndex(2);
    Choose(*w, LanguageGerman);
    EXPECT_EQ(poloha->ItemIndex(), 2);
    EXPECT_TRUE(poloha->Button(2)->isChecked());
    EXPECT_EQ(poloha->Button(2)->text(), "Ende");
    // Still three items: new texts have to replace the old ones, not be added after them.
    EXPECT_EQ(poloha->ItemCount(), 3);

    // The blank and the empty German item still select their position.
    auto* gear = w->Get<vcl::TRadioGroup>("RadioGroupGearSystem");
    // Starting from 0 makes both clicks real changes, to 1 and then to 2.
    gear->SetItemIndex(0);
    gear->Button(1)->click();
    EXPECT_EQ(gear->ItemIndex(), 1);
    gear->Button(2)->click();
    EXPECT_EQ(gear->ItemIndex(), 2);
    // Index 2 had an empty text in German; the switch must bring its Czech text back without
    // moving the selection.
    Choose(*w, LanguageCzech);
    EXPECT_EQ(gear->ItemIndex(), 2);
    EXPECT_EQ(gear->Button(2)->text(), QString::fromUtf8("Automaticky z poměru RPM - rychlost"));
}

TEST_F(LanguageWindowTest, PositionPlaceholdersCarryTheNewLanguagesWord)
{
    auto w = CreateMainWindow();
    // Going through Czech first means the German rebuild meets "Poloha A = ---" and not the
    // English caption, so the replacement can't depend on which language was shown before.
    Choose(*w, LanguageCzech);
    Choose(*w, LanguageGerman);
    EXPECT_EQ(w->Get<vcl::TLabel>("LabelMon_PolohaA")->Caption(), "Lage A = ---");
    EXPECT_EQ(w->Get<vcl::TLabel>("LabelMon_PolohaB")->Caption(), "Lage B = ---");
}

// The pilot-light placeholder by choke, link and language; with a link the monitor labels keep
// what the monitor last wrote.
TEST_F(LanguageWindowTest, PilotLightPlaceholderByChokeLinkAndLanguage)
{
    struct Case {
        bool choke;
        bool link;
        int lang;
        const char* pilot;
    } cases[] = {
        {false, false, LanguageEnglish, "Gear Shift Light - ---"},
        {true, false, LanguageEnglish, "Choke - ---"},
        {false, false, LanguageGerman, "Schaltblitz - ---"},
        {true, false, LanguageGerman, "Startvergaser - ---"},
        {false, false, LanguageFrench, "Retard à l´allumage - ---"},
        {true, false, LanguageFrench, "Choke - ---"},
        {true, false, LanguageCzech, "Sytič - ---"},
        {false, true, LanguageGerman, "live"},
        {true, true, LanguageCzech, "live"},
    };
    auto w = CreateMainWindow();
    auto* spojeni = w->Get<vcl::TLabel>("LabelSpojeni");
    const char* monitor[] = {"LabelMonPilotLight", "LabelMonFallOut", "LabelClazeniMon", "LabelMonSpeed",
                             "LabelMon_PolohaA"};
    for (const Case& c : cases) {
        w->Model.chokeModel = c.choke ? 1 : 0;
        // The visibility of LabelSpojeni is how the window is told whether there is a link:
        // visible means none.
        spojeni->SetVisible(!c.link);
        // "live" stands in for a monitor reading and is written afresh for each row, so a
        // placeholder from the row before can't be mistaken for this row's result.
        for (const char* name : monitor)
            w->Get<vcl::TLabel>(name)->SetCaption("live");
        Choose(*w, c.lang);
        EXPECT_EQ(w->Get<vcl::TLabel>("LabelMonPilotLight")->Caption(), QString::fromUtf8(c.pilot))
            << c.choke << c.link << c.lang;
        // Without a link only the pilot-light label is compared; with one, all five labels must
        // still read "live".
        if (c.link) {
            for (const char* name : monitor)
                EXPECT_EQ(w->Get<vcl::TLabel>(name)->Caption(), "live") << name;
        }
    }
    spojeni->SetVisible(true);
}

TEST_F(LanguageWindowTest, IdleLabelsFollowTheChokeAtEachRebuild)
{
    auto w = CreateMainWindow();
    auto* hyster = w->Get<vcl::TLabel>("LabelIdleHyster");
    auto* period = w->Get<vcl::TLabel>("LabelIdleStepPerioda");
    w->Model.chokeModel = 1;
    // Setting chokeModel alone changes no caption, so the rebuild is called directly, with the
    // language left at English. Going from 1 back to 0 shows that the captions also return.
    w->BuildLanguageTexts();
    EXPECT_EQ(hyster->Caption(), "Desired RPM");
    EXPECT_EQ(period->Caption(), "Idle regulation [0.1%/2rpm]");
    // This label keeps its wording with the choke set, unlike LabelMonPilotLight, whose
    // placeholder becomes "Choke - ---".
    EXPECT_EQ(w->Get<vcl::TLabel>("LabelPilotLight")->Caption(), "Gear Shift Light [rpm]");
    w->Model.chokeModel = 0;
    w->BuildLanguageTexts();
    EXPECT_EQ(hyster->Caption(), "Hysteresis [rpm]");
    EXPECT_EQ(period->Caption(), "Step motor period [ms]");
}

// The page refresh writes some captions from the slots, so the handlers show the page only after
// the texts are rebuilt: the advance page's correction label reads the chosen language at once.
TEST_F(LanguageWindowTest, PageCaptionsFromTheSlotsFollowTheLanguageAtOnce)
{
    auto w = CreateMainWindow();
    w->Model.image.setByte(256, 2); // two channels
    w->PageControl1->SetActivePageIndex(1);
    // The image byte was written directly, so the page has to be shown once to pick up the two
    // channels before the languages change.
    w->ShowActivePage();
    struct Case {
        int lang;
        const char* caption;
    } cases[] = {
        {LanguageGerman, "Korrektion für Zylinder 1,2"},
        {LanguageFrench, "Correction for cylinder 1,2"},
        {LanguageCzech, "Korekce pro válec 1,2"},
        {LanguageEnglish, "Correction for cylinder 1,2"},
    };
    for (const Case& c : cases) {
        // No ShowActivePage follows here, so the menu handler must refresh the page itself. If it
        // did so before rebuilding the texts, the German row would still read "Correction for
        // cylinder 1,2".
        Choose(*w, c.lang);
        // Fatal on null, since the next lines dereference the label.
        ASSERT_NE(w->MapExtraLabels[1], nullptr);
        EXPECT_EQ(w->MapExtraLabels[1]->Caption(), QString::fromUtf8(c.caption)) << c.lang;
        EXPECT_TRUE(w->MapExtraLabels[1]->Visible());
    }
}
