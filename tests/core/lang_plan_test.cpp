#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>
#include "lang/caption_texts.h"
#include "lang/language_plan.h"

namespace korvane {
namespace {

using T = TextTarget;

// What Find returns. With no match the count is 0, the index -1 and the pointer null, so callers
// check the count before they follow the pointer.
struct Found {
    int count = 0;
    int index = -1; // position of the first match in the plan
    // Points into the plan that was searched, so that plan must outlive this result; the tests
    // keep it in a local variable for that reason.
    const LanguageAssignment* a = nullptr;
};

// Scans the whole plan and counts every assignment whose component, kind and item all agree. It
// does not stop at the first match, so a target written twice shows up as a count of 2. Item -1
// stands for the component as a whole, 0 and up for a single radio item.
Found Find(const LanguagePlan& plan, const std::string& component, TextTarget what, int item = -1)
{
    Found f;
    for (std::size_t i = 0; i < plan.assignments.size(); ++i) {
        const LanguageAssignment& a = plan.assignments[i];
        if (a.component == component && a.what == what && a.item == item) {
            // The old count is tested before it goes up, so only the first match, at count 0,
            // stores its position and address.
            if (f.count++ == 0) {
                f.index = static_cast<int>(i);
                f.a = &a;
            }
        }
    }
    return f;
}

std::string Text(const LanguagePlan& plan, const std::string& component, TextTarget what, int item = -1)
{
    const Found f = Find(plan, component, what, item);
    if (f.count == 1)
        return f.a->text;
    std::string note = std::to_string(f.count);
    note += " writes";
    return note;
}

// Builds a plan with the usual defaults: no link, so that the placeholders are part of it, no
// choke, and four channels.
LanguagePlan Plan(std::uint8_t lang, bool noLink = true, std::uint8_t choke = 0, std::uint8_t channels = 4)
{
    // The braces follow the field order of LanguageInputs, with channels before choke, while the
    // parameters above have choke first. Both are the same integer type, so the compiler would not
    // notice a swap.
    return BuildLanguageTexts({lang, noLink, channels, choke});
}

std::vector<LanguageInputs> AllInputs()
{
    std::vector<LanguageInputs> all;
    for (std::uint8_t lang : {0, 1, 2, 3, 4, 200})
        for (bool noLink : {false, true})
            for (std::uint8_t choke : {0, 1, 38})
                for (std::uint8_t channels : {0, 1, 4})
                    all.push_back({lang, noLink, channels, choke});
    return all;
}

TEST(LanguagePlan, EdgeCases)
{
    struct Case {
        std::uint8_t lang;
        bool noLink;
        std::uint8_t choke;
        const char* component;
        TextTarget what;
        // -1 for a write to the whole component, 0 to 3 for one item of a radio group.
        int item;
        const char* expected;
    };
    // Expected texts are compared character by character, so a trailing blank as in "Keine "
    // counts. The choke rows come in pairs: in English, LabelMonPilotLight reads "Choke - ---"
    // with choke 1 and "Gear Shift Light - ---" with choke 0, while LabelPilotLight keeps its
    // shift light text even with choke 38.
    const Case cases[] = {
        // Window title per language; Czech has no third piece.
        {0, true, 0, "FormHlav", T::WindowCaption, -1, "Programming of Korvane_2007 unit"},
        {1, true, 0, "FormHlav", T::WindowCaption, -1, "Programmierung der Korvane_2007 Zündbox"},
        {2, true, 0, "FormHlav", T::WindowCaption, -1, "Programation de Korvane_2007 unité"},
        {3, true, 0, "FormHlav", T::WindowCaption, -1, "Programování jednotky Korvane_2007"},
        // Transfer buttons follow their menu items, accelerator included; hints too.
        {3, true, 0, "MenuRead", T::MenuCaption, -1, "Čí&st"},
        {3, true, 0, "ButtonRead", T::Caption, -1, "Čí&st"},
        {1, true, 0, "ButtonRead", T::Caption, -1, "&Lesen"},
        {1, true, 0, "ButtonRead", T::Hint, -1, "Kenndaten aus Zündung lesen"},
        {1, true, 0, "MenuRead", T::Hint, -1, "Kenndaten aus Zündung lesen"},
        {0, true, 0, "ButtonVerify", T::Caption, -1, "&Verify"},
        {0, true, 0, "ButtonProgram", T::Hint, -1, "Programing  set parametrs to ignition"},
        {3, true, 0, "MenuCom", T::Hint, -1, "Nastavení čísla serivého portu (Com) "},
        // French keeps the English captions of four file items.
        {2, true, 0, "MenuNewActPage", T::MenuCaption, -1, "New for actual page"},
        {2, true, 0, "MenuOpenExeDir", T::MenuCaption, -1, "Open from exe dir"},
        {2, true, 0, "MenuOpenActPage", T::MenuCaption, -1, "Open for actual page"},
        {2, true, 0, "MenuSaveExeDir", T::MenuCaption, -1, "Save to exe dir"},
        {1, true, 0, "MenuZpet", T::MenuCaption, -1, "Zurück"},
        // Only the English language hint has a short and a long part.
        {0, true, 0, "MenuLanguage", T::Hint, -1, "Language|Set English or German or French"},
        {1, true, 0, "MenuLanguage", T::Hint, -1, "Sprache"},
        {1, true, 0, "LabelSpojeni", T::Caption, -1, "Keine Verbindung zum PC"},
        // Map tabs: word + suffix.
        {0, true, 0, "PageSheets[2]", T::TabCaption, -1, "Inj. 1"},
        {0, true, 0, "PageSheets[7]", T::TabCaption, -1, "Inj. IAP"},
        {1, true, 0, "PageSheets[6]", T::TabCaption, -1, "Einsp. B"},
        {3, true, 0, "PageSheets[5]", T::TabCaption, -1, "Vstřik 4"},
        {2, true, 0, "PageSheets[3]", T::TabCaption, -1, "Inj. 2"},
        {3, true, 0, "PageSheets[12]", T::TabCaption, -1, "Výfukové servo "},
        {3, true, 0, "TabSheet_Cidla", T::TabCaption, -1, "Čidla"},
        {2, true, 0, "TabSheet_Poloha", T::TabCaption, -1, "Positon"},
        // French N2O delay and build-up labels are empty; German and Czech have texts.
        {2, true, 0, "LabelGasD", T::Caption, -1, ""},
        {2, true, 0, "LabelRetardD", T::Caption, -1, ""},
        {2, true, 0, "LabelGasT", T::Caption, -1, ""},
        {2, true, 0, "LabelRetardT", T::Caption, -1, ""},
        {1, true, 0, "LabelGasD", T::Caption, -1, "Verspätung [ms]"},
        {3, true, 0, "LabelRetardT", T::Caption, -1, "Náběh [ms]"},
        // German gear system: a blank and an empty item, and the idle caption twice.
        {1, true, 0, "RadioGroupGearSystem", T::RadioItem, 1, " "},
        {1, true, 0, "RadioGroupGearSystem", T::RadioItem, 2, ""},
        {1, true, 0, "RadioGroupGearSystem", T::RadioItem, 3, "Keine "},
        {1, true, 0, "RadioGroupGearSystem", T::Caption, -1, "Freilaufregulation"},
        {1, true, 0, "RadioGroupIdleMode", T::Caption, -1, "Freilaufregulation"},
        {3, true, 0, "RadioGroupIdleMode", T::RadioItem, 3, "Krokový motor nastavuje TPS min "},
        {0, true, 0, "RadioGroupGearSystem", T::Caption, -1, "Determining of gear"},
        // Two-piece captions keep their suffix in every language.
        {1, true, 0, "LabelStartLimiter", T::Caption, -1, "Startbegrenzer [rpm]"},
        {3, true, 0, "LabelIapsTlak2", T::Caption, -1, "Tlak 2 [kPa]"},
        {2, true, 0, "LabelApsNapeti1", T::Caption, -1, "Voltage 1 [mV]"},
        {2, true, 0, "LabelPilotLight", T::Caption, -1, "Retard à l´allumage [rpm]"},
        {0, true, 38, "LabelPilotLight", T::Caption, -1, "Gear Shift Light [rpm]"}, // no choke choice here
        {0, true, 0, "LabelIdleAdvNaCas", T::Caption, -1, "Regulace advance [°/10s]"},
        {1, true, 0, "CheckBoxAktFall", T::Caption, -1, "Fallsensor"},
        {3, true, 0, "LabelVoda2", T::Caption, -1, "Teplota vody"},
        // The two idle labels chosen by ChokeModel (tested as non-zero, whatever its value).
        {0, true, 1, "LabelIdleHyster", T::Caption, -1, "Desired RPM"},
        {0, true, 255, "LabelIdleStepPerioda", T::Caption, -1, "Idle regulation [0.1%/2rpm]"},
        {0, true, 0, "LabelIdleHyster", T::Caption, -1, "Hysteresis [rpm]"},
        {0, true, 0, "LabelIdleStepPerioda", T::Caption, -1, "Step motor period [ms]"},
        {1, true, 38, "LabelIdleStepPerioda", T::Caption, -1, "Freilaufregulationg[0.1%/2rpm]"},
        {1, true, 0, "LabelIdleHyster", T::Caption, -1, "Hysteresis [rpm]"},
        {3, true, 0, "LabelIdleHyster", T::Caption, -1, "Hystereze [rpm]"},
        // Placeholders without a link, in the chosen language.
        {1, true, 0, "LabelMon_PolohaA", T::Caption, -1, "Lage A = ---"},
        {1, true, 0, "LabelMon_PolohaB", T::Caption, -1, "Lage B = ---"},
        {3, true, 0, "LabelMonSpeed", T::Caption, -1, "Rychlost = --- [km/h]"},
        {0, true, 0, "LabelMon_Ign", T::Caption, -1, "Advance= --- [°]"},
        {0, true, 0, "LabelPocetProgramovani", T::Caption, -1, "Number of Programing = ---"},
        {0, true, 0, "LabelMon_Jet_3B", T::Caption, -1, "Injection time 3B = --- us"},
        {0, true, 0, "LabelMonServoExhaust", T::Caption, -1, "Exhaust servo  = ---/--- mV"},
        {0, true, 1, "LabelMonPilotLight", T::Caption, -1, "Choke - ---"},
        {0, true, 0, "LabelMonPilotLight", T::Caption, -1, "Gear Shift Light - ---"},
        {1, true, 38, "LabelMonPilotLight", T::Caption, -1, "Startvergaser - ---"},
        {2, true, 0, "LabelMonPilotLight", T::Caption, -1, "Retard à l´allumage - ---"},
        {3, true, 0, "LabelMonFallOut", T::Caption, -1, "Pádový senzor - ---"},
        {1, true, 0, "LabelClazeniMon", T::Caption, -1, "Kühlung - ---"},
    };
    for (const Case& c : cases) {
        // Each row gets a plan of its own, because language and choke change from row to row. The
        // channel count stays at the default of 4.
        const LanguagePlan plan = Plan(c.lang, c.noLink, c.choke);
        EXPECT_EQ(Text(plan, c.component, c.what, c.item), c.expected)
            << c.component << " language " << int(c.lang) << " choke " << int(c.choke);
    }
}

// Texts that look like slips but are the program's own: doubled letters and blanks, trailing
// blanks, missing accelerators. A tidy-up must not "correct" them.
TEST(LanguagePlan, TextsKeepTheirOddCharacters)
{
    struct Case {
        std::uint8_t lang;
        const char* component;
        TextTarget what;
        int item;
        const char* expected;
    };
    const Case cases[] = {
        {3, "ButtonVerify", T::Hint, -1,
         "Ověření zda  nastavené parametry souhlasí s parametry naprogramovanými do zapalování"},
        {0, "MenuVerify", T::Hint, -1, "Compare set parametrs  with parametrs of ignition"},
        {1, "CheckBoxProgHned", T::Hint, -1, "Programmmierung gleich nach der Änderung"},
        {2, "MenuNew", T::Hint, -1, "Reprogramation des paramètres initial Dórigine"},
        {2, "LabelVerze3", T::Hint, -1, "Temp de programation de la courbe d´avance"},
        {2, "MenuSave", T::MenuCaption, -1, "&Mèmoriser"},
        {2, "Menu_Jet123Coupled", T::MenuCaption, -1, "couplé"},
        {3, "MenuFrench", T::MenuCaption, -1, "Francouzky"},
        {3, "MenuHelp", T::MenuCaption, -1, "Nápověda"},
        {1, "MenuOpenExeDir", T::MenuCaption, -1, "&Öffnen aue exe dir"},
        {2, "LabelSpojeni", T::Caption, -1, "Pas de connection acec pc"},
        {1, "TabSheet_Bike", T::TabCaption, -1, "Mottorad"},
        {0, "PageSheets[12]", T::TabCaption, -1, "Exhaust servo "},
        {1, "PageSheets[12]", T::TabCaption, -1, "Abblaseservo"},
        {3, "PageSheets[11]", T::TabCaption, -1, "Sací servo "},
        {3, "RadioGroupIdleMode", T::RadioItem, 1, "Sací servo "},
        {3, "RadioGroupGearSystem", T::Caption, -1, "Určení ryclostního stupně"},
        {2, "CheckBoxServoEnable", T::Caption, -1, "Servo Axessible"},
        {2, "CheckBoxProgHned", T::Caption, -1, "Sovegarde après modification"},
        {2, "LabelAkcelJet", T::Caption, -1, "Valeur"},
    };
    for (const Case& c : cases) {
        // Only the language varies here; link, choke and channels keep the defaults of Plan.
        const LanguagePlan plan = Plan(c.lang);
        EXPECT_EQ(Text(plan, c.component, c.what, c.item), c.expected) << c.component << " language " << int(c.lang);
    }
}

TEST(LanguagePlan, PositionItemsReplacedInPlace)
{
    const std::vector<std::vector<std::string>> expected = {{"Beginning", "Centre", "End"},
                                                            {"Beginn", "Mitte", "Ende"},
                                                            {"Commencement", "centre", "Fin"},
                                                            {"Počátek", "Střed", "Konec"}};
    for (std::uint8_t lang = 0; lang < 4; ++lang) {
        const LanguagePlan plan = Plan(lang);
        for (const char* group : {"RadioGroupPolohaA", "RadioGroupPolohaB"}) {
            const Found f = Find(plan, group, T::RadioItems);
            ASSERT_EQ(f.count, 1) << group;
            // Same count and positions: item 2 ("End") stays the selected one when it was.
            EXPECT_EQ(f.a->items, expected[lang]) << group;
        }
        EXPECT_EQ(Find(plan, "RadioGroupIdleMode", T::RadioItem, 4).count, 0); // never an item added
    }
}

// All four language items get an explicit mark, true or false, so the mark of the language chosen
// before is cleared along with setting the new one.
TEST(LanguagePlan, ExactlyOneLanguageChecked)
{
    for (std::uint8_t lang : {0, 1, 2, 3, 7}) {
        const LanguagePlan plan = Plan(lang);
        const std::uint8_t effective = lang < 4 ? lang : 0; // an index out of range builds English
        for (int i = 0; i < 4; ++i) {
            // The position in kLanguageMenuItems is the language index. For index 7 the effective
            // language is 0, so item 0 must be marked and items 1 to 3 must be written as not
            // marked.
            const Found f = Find(plan, kLanguageMenuItems[i], T::MenuChecked);
            ASSERT_EQ(f.count, 1);
            EXPECT_EQ(f.a->checked, i == effective) << kLanguageMenuItems[i] << " for index " << int(lang);
        }
    }
}

TEST(LanguagePlan, OutOfRangeIndexBuildsEnglish)
{
    const LanguagePlan english = Plan(0), seven = Plan(7);
    ASSERT_EQ(english.assignments.size(), seven.assignments.size());
    for (std::size_t i = 0; i < english.assignments.size(); ++i) {
        EXPECT_EQ(english.assignments[i].component, seven.assignments[i].component);
        EXPECT_EQ(english.assignments[i].text, seven.assignments[i].text) << english.assignments[i].component;
        EXPECT_EQ(english.assignments[i].items, seven.assignments[i].items);
    }
    for (int s = 0; s < TextSlotCount; ++s)
        EXPECT_EQ(english.table.at(s), seven.table.at(s)) << s;
}

TEST(LanguagePlan, EveryTargetWrittenOncePerKind)
{
    for (const LanguageInputs& in : AllInputs()) {
        const LanguagePlan plan = BuildLanguageTexts(in);
        std::map<std::tuple<std::string, TextTarget, int>, int> seen;
        for (const LanguageAssignment& a : plan.assignments)
            ++seen[{a.component, a.what, a.item}];
        for (const auto& [key, n] : seen)
            EXPECT_EQ(n, 1) << std::get<0>(key);
    }
}

TEST(LanguagePlan, EveryNamedTargetIsWritten)
{
    const LanguagePlan plan = Plan(LanguageCzech, true, 0);
    for (const PageCaptionRow& row : kPageCaptions)
        EXPECT_EQ(Find(plan, row.component, row.what).count, 1) << row.component;
    for (const MenuCaptionRow& row : kMenuCaptions) {
        EXPECT_EQ(Find(plan, row.component, T::MenuCaption).count, 1) << row.component;
        if (row.button) {
            EXPECT_EQ(Find(plan, row.button, T::Caption).count, 1) << row.button;
        }
    }
    for (const char* undo : {"MenuZpet", "MenuZnovu"})
        EXPECT_EQ(Find(plan, undo, T::MenuCaption).count, 1);
    int hints = 0;
    for (const LanguageAssignment& a : plan.assignments)
        hints += a.what == T::Hint;
    EXPECT_EQ(hints, 22); // 15 hint texts, seven of them on a button and a menu item
    int menuCaptions = 0;
    for (const LanguageAssignment& a : plan.assignments)
        menuCaptions += a.what == T::MenuCaption;
    EXPECT_EQ(menuCaptions, 29);
    for (const char* group : {"RadioGroupIdleMode", "RadioGroupGearSystem"})
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Find(plan, group, T::RadioItem, k).count, 1) << group << k;
}

TEST(LanguagePlan, LeavesAloneWhatOthersOwn)
{
    EXPECT_EQ(kKeptCaptions.size(), 115u);
    std::set<std::string> keptNames;
    for (const KeptTarget& k : kKeptCaptions)
        EXPECT_TRUE(keptNames.insert(k.component).second) << k.component;
    for (const LanguageInputs& in : AllInputs()) {
        const LanguagePlan plan = BuildLanguageTexts(in);
        std::set<std::pair<std::string, TextTarget>> written;
        std::set<std::string> names;
        for (const LanguageAssignment& a : plan.assignments) {
            written.insert({a.component, a.what});
            names.insert(a.component);
        }
        for (const KeptTarget& k : kUntouchedTargets)
            EXPECT_EQ(written.count({k.component, k.what}), 0u) << k.component;
        // The kept components get nothing at all: no caption, no hint, no items.
        for (const KeptTarget& k : kKeptCaptions)
            EXPECT_EQ(names.count(k.component), 0u) << k.component;
        for (const char* group : kKeptRadioGroups)
            EXPECT_EQ(names.count(group), 0u) << group;
        // Only the language items carry check marks from this pass.
        for (const LanguageAssignment& a : plan.assignments) {
            if (a.what != T::MenuChecked)
                continue;
            EXPECT_TRUE(a.component == "MenuEnglish" || a.component == "MenuGerman" || a.component == "MenuFrench" ||
                        a.component == "MenuCzech")
                << a.component;
        }
    }
}

TEST(LanguagePlan, PlaceholdersOnlyWithoutLink)
{
    std::vector<std::string> placeholders;
    for (const PlaceholderRow& r : kMonitorPlaceholders)
        placeholders.push_back(r.component);
    for (const PlaceholderRow& r : kPositionPlaceholders)
        placeholders.push_back(r.component);
    placeholders.insert(placeholders.end(), {"LabelMonPilotLight", "LabelMonFallOut", "LabelClazeniMon"});
    EXPECT_EQ(placeholders.size(), 30u);
    for (std::uint8_t lang = 0; lang < 4; ++lang) {
        const LanguagePlan linked = Plan(lang, false, 38), unlinked = Plan(lang, true, 38);
        for (const std::string& label : placeholders) {
            EXPECT_EQ(Find(linked, label, T::Caption).count, 0) << label;
            EXPECT_EQ(Find(unlinked, label, T::Caption).count, 1) << label;
        }
        // The slots are built either way: the live display reads them.
        for (int s = 0; s < TextSlotCount; ++s)
            EXPECT_EQ(linked.table.at(s), unlinked.table.at(s)) << s;
        EXPECT_EQ(linked.assignments.size() + placeholders.size(), unlinked.assignments.size());
    }
}

TEST(LanguagePlan, Order)
{
    const LanguagePlan plan = Plan(LanguageGerman, true, 0);
    const auto& as = plan.assignments;
    auto at = [&](const char* name, TextTarget what, int item = -1) { return Find(plan, name, what, item).index; };

    // Monitor placeholders come before the caption pass, which opens with the check marks.
    EXPECT_LT(at("LabelMonSpeed", T::Caption), at("MenuEnglish", T::MenuChecked));
    EXPECT_LT(at("MenuCzech", T::MenuChecked), at("FormHlav", T::WindowCaption));
    EXPECT_LT(at("FormHlav", T::WindowCaption), at("LabelSpojeni", T::Caption));
    EXPECT_LT(at("LabelSpojeni", T::Caption), at("MenuFile", T::MenuCaption));
    // Each transfer button right after its menu item.
    for (auto [menu, button] :
         {std::pair{"MenuRead", "ButtonRead"}, {"MenuVerify", "ButtonVerify"}, {"MenuProgram", "ButtonProgram"}})
        EXPECT_EQ(at(menu, T::MenuCaption) + 1, at(button, T::Caption)) << button;
    // Menus, then page captions, then hints, then the late group.
    EXPECT_LT(at("MenuAbout", T::MenuCaption), at("TabSheet_Bike", T::TabCaption));
    EXPECT_LT(at("LabelEeDataErr", T::Caption), at("LabelVerze1", T::Hint));
    EXPECT_LT(at("MenuCom", T::Hint), at("GroupBoxMonInput", T::Caption));
    EXPECT_LT(at("GroupBoxMonInput", T::Caption), at("MenuZpet", T::MenuCaption));
    EXPECT_LT(at("MenuZnovu", T::MenuCaption), at("TabSheet_Gear", T::TabCaption));
    EXPECT_LT(at("TabSheet_Gear", T::TabCaption), at("LabelIdleHyster", T::Caption));
    EXPECT_LT(at("LabelIdleHyster", T::Caption), at("RadioGroupIdleMode", T::Caption));
    EXPECT_LT(at("RadioGroupIdleMode", T::RadioItem, 3), at("RadioGroupGearSystem", T::Caption));
    // A hint shared by a toolbar button and a menu item: the button first.
    EXPECT_LT(at("SpeedButton5", T::Hint), at("MenuOpen", T::Hint));
    // Radio items right after their group's caption.
    EXPECT_EQ(at("RadioGroupPolohaA", T::Caption) + 1, at("RadioGroupPolohaA", T::RadioItems));
    // Placeholders of the shared slots right after the caption that sets their slot.
    EXPECT_EQ(at("CheckBoxAktFall", T::Caption) + 1, at("LabelMonFallOut", T::Caption));
    EXPECT_EQ(at("GroupBoxChlazeni", T::Caption) + 1, at("LabelClazeniMon", T::Caption));
    EXPECT_EQ(at("LabelPilotLight", T::Caption) + 1, at("LabelMonPilotLight", T::Caption));
    // The two position placeholders are last.
    ASSERT_GE(as.size(), 2u);
    EXPECT_EQ(as[as.size() - 2].component, "LabelMon_PolohaA");
    EXPECT_EQ(as[as.size() - 1].component, "LabelMon_PolohaB");
}

} // namespace
} // namespace korvane
