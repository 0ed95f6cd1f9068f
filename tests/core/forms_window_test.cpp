// The main window's structure as data: page order, the map editor's derived places, shortcuts,
// bindings against the handler table, start values and the About window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "forms/build_stamp.h"
#include "forms/layout.h"

using namespace korvane::forms;

namespace {

// The finished layout, with the code-built rows added and the start values applied. It is shared
// and const; tests that need the state before those steps call StoredMainLayout and work on their
// own copy.
const Layout& window()
{
    static const Layout l = MainWindowLayout();
    return l;
}

} // namespace

// Counts the sheets in the rows first and then goes through pageSheets, so that the rows and the
// index table must agree on which sheet is page n.
TEST(FormsPages, NineteenSheetsStandInPageOrderWithTheirCaptions)
{
    const Layout& l = window();
    // Ten sheets are stored under fixed names. A null entry is a sheet that is added later; its
    // name is left open and just its page number and caption are checked.
    const char* stored[19] = {
        "TabSheet_Bike",  nullptr,         nullptr,           nullptr,           nullptr,
        nullptr,          nullptr,         nullptr,           "TabSheet_Poloha", "TabSheet_Korekce",
        "TabSheet_Cidla", nullptr,         nullptr,           "TabSheet_Idle",   "TabSheet_Gas",
        "TabSheet_Race",  "TabSheet_Gear", "TabSheet_Ladeni", "TabSheet_Monitor"};
    const char* captions[19] = {"Bike",    "Advance", "Inj-1A",  "Inj-2A", "Inj-3A",       "Inj-4A",        "Inj-B",
                                "Inj-IAP", "Poloha",  "Korekce", "Čidla",  "Intake Servo", "Exhaust Servo", "Volnoběh",
                                "N2O",     "Race",    "Gear",    "Ladění", "Monitor"};
    // Nineteen different page numbers with 0 as the smallest and 18 as the largest leave no room
    // for a gap or a double. The set drops equal numbers, so a double would lower its size.
    std::set<int> indices;
    int sheets = 0;
    for (const Row& r : l.rows)
        if (r.cls == ControlClass::TabSheet) {
            ++sheets;
            EXPECT_EQ(r.parent, "PageControl1");
            indices.insert(r.pageIndex);
        }
    EXPECT_EQ(sheets, 19);
    EXPECT_EQ(indices.size(), 19u);
    EXPECT_EQ(*indices.begin(), 0);
    EXPECT_EQ(*indices.rbegin(), 18);
    for (int n = 0; n < 19; ++n) {
        SCOPED_TRACE(n);
        // pageSheets leads from a page number to the name of its sheet, and the row holds the
        // number again. Both have to be changed together.
        const Row& s = l.at(l.pageSheets[n]);
        EXPECT_EQ(s.pageIndex, n);
        EXPECT_EQ(s.caption, captions[n]);
        if (stored[n]) {
            EXPECT_EQ(s.name, stored[n]);
        }
    }
    // The active page is held by name, so it stays the same sheet when the pages are renumbered.
    EXPECT_EQ(l.at("PageControl1").activePage, "TabSheet_Cidla");
    // One MapEditor exists in the layout, and it starts out on the sheet of page 1.
    EXPECT_EQ(l.at("MapEditor").parent, l.pageSheets[1]);
    EXPECT_TRUE(l.at("MapEditor").alignClient);
}

// Shows that page numbers in the stored layout are not the final ones. Code that needs the real
// page order has to run after CreateUni.
TEST(FormsPages, StoredOrderDiffersAndOnlyTheBuilderFixesIt)
{
    // Before CreateUni the stored sheets count 0..9 in their stored order, so the race sheet is
    // fifth; afterwards it is page 15.
    Layout l = StoredMainLayout();
    // Pages count from zero, so 4 is the fifth sheet.
    EXPECT_EQ(l.at("TabSheet_Race").pageIndex, 4);
    EXPECT_EQ(l.at("TabSheet_Idle").pageIndex, 6);
    CreateUni(l);
    EXPECT_EQ(l.at("TabSheet_Race").pageIndex, 15);
    EXPECT_EQ(l.at("TabSheet_Idle").pageIndex, 13);
    EXPECT_EQ(l.at("TabSheet_Cidla").pageIndex, 10);
}

// Both controls are placed from the width of PageControl1 and not at fixed coordinates, which a
// second layout with a smaller width proves.
TEST(FormsMapEditor, ToolsAndAllBoxFollowThePageControlWidth)
{
    const Layout& l = window();
    EXPECT_EQ(l.at("ToolsSpinButton").left, 900);
    EXPECT_EQ(l.at("ToolsSpinButton").top, 378);
    EXPECT_EQ(l.at("CheckBoxAll_Uni").left, 940);
    EXPECT_EQ(l.at("CheckBoxAll_Uni").top, 385);

    Layout narrow = StoredMainLayout();
    // The width has to be set before CreateUni, because that is where the places are worked out.
    // From 800 the button stands 96 pixels in, at 704, and the box 56 pixels in, at 744.
    narrow.at("PageControl1").width = 800;
    CreateUni(narrow);
    EXPECT_EQ(narrow.at("ToolsSpinButton").left, 704);
    EXPECT_EQ(narrow.at("CheckBoxAll_Uni").left, 744);
    // The extra edits follow the same moving base: the first one stands one column step to the
    // right of it, at 806.
    EXPECT_EQ(narrow.at(narrow.paramEdits[175]).left, 744 + 62);
}

// Goes through the map editor's controls outside the grid: its labels, the bevel, the servo mode
// group, the check boxes and the spin buttons.
TEST(FormsMapEditor, ExtraLabelsBevelAndServoControls)
{
    const Layout& l = window();
    // The first five of the six labels start without text, 50 pixels apart from 50 to 250. The
    // sixth, index 5, is the channel label with its own place and font.
    for (int j = 0; j < 5; ++j) {
        const Row& r = l.at(l.mapExtraLabels[j]);
        EXPECT_EQ(r.left, 50 * (j + 1));
        EXPECT_EQ(r.top, 387);
        EXPECT_EQ(r.caption, "");
    }
    const Row& channel = l.at(l.mapExtraLabels[5]);
    EXPECT_EQ(channel.caption, "  1->2->3  ");
    EXPECT_EQ(channel.left, 10);
    EXPECT_EQ(channel.top, 383);
    EXPECT_EQ(channel.colour, Colour::Yellow);
    EXPECT_EQ(channel.font.pixelHeight, 19);

    const Row& bevel = l.at("MapBevel");
    EXPECT_EQ(bevel.left, 56);
    EXPECT_EQ(bevel.top, 47);
    // The bevel has to reach the end of the last column's up-down: the edit starts at 56 + 868 =
    // 924, is 40 wide, and 16 more for the up-down gives 980.
    EXPECT_EQ(bevel.left + bevel.width, 56 + 62 * 14 + 40 + 16);

    const Row& servo = l.at("RadioGroupServoMode");
    EXPECT_EQ(servo.left, 192); // 200 stored: moved left as it grew, to end before extra 0 at 370
    EXPECT_EQ(servo.top, 372);
    EXPECT_EQ(servo.columns, 3);
    // -1 means that no item is selected at the start.
    EXPECT_EQ(servo.itemIndex, -1);
    EXPECT_EQ(servo.items, (std::vector<std::string>{"R + T", "RPM", "TPS"}));
    EXPECT_FALSE(servo.tabStop);

    // Parent and top are the same for all boxes and are therefore checked as constants in the
    // loop, not kept here.
    struct Box {
        const char* name;
        int left;
        const char* caption;
        const char* handler;
    };
    // CheckBoxTps_Uni and CheckBoxServoEnable have the same left and top on purpose: they are
    // among the places of which one control is shown at a time.
    const Box boxes[] = {
        {"CheckBoxAll_Uni", 940, "All", "CheckBoxMouseUp"},
        {"CheckBoxTps_Uni", 20, "TPS", "CheckBoxTps_UniMouseUp"},
        {"CheckBoxZobrMs_Uni", 740, "Ms", "CheckBoxTps_UniMouseUp"},
        {"CheckBoxServoEnable", 20, "Servo enable", "CheckBoxServoEnableMouseUp"},
        {"CheckBoxProcenta", 127, "Procent", "CheckBoxProcentaMouseUp"}, // moved for the wider servo box
        {"CheckBoxStepMotor", 520, "Step motor", "CheckBoxMouseUp"},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.name);
        const Row& r = l.at(b.name);
        EXPECT_EQ(r.parent, "MapEditor");
        EXPECT_EQ(r.left, b.left);
        EXPECT_EQ(r.top, 385);
        EXPECT_EQ(r.caption, b.caption);
        EXPECT_FALSE(r.tabStop);
        ASSERT_NE(r.binding(Event::OnMouseUp), nullptr);
        EXPECT_EQ(r.binding(Event::OnMouseUp)->handler, b.handler);
    }
    for (int c = 0; c < 15; ++c) {
        const Row& s = l.at(l.columnSpinButtons[c]);
        // One spin button stands below each column, 15 pixels in from the edit's left: 71 for
        // column 0 and 939 for column 14. The last grid row ends at 323 + 21 = 344, so top 350
        // leaves 6 pixels free.
        EXPECT_EQ(s.left, 71 + 62 * c);
        EXPECT_EQ(s.top, 350);
        EXPECT_EQ(s.binding(Event::OnDownClick)->handler, "CSpinButtonDownClick_Uni");
        EXPECT_EQ(s.binding(Event::OnUpClick)->handler, "CSpinButtonUpClick_Uni");
    }
    // The button runs the same two handlers as the menu items with F4 and F5, down for minus and
    // up for plus. A change to either handler affects both ways in.
    EXPECT_EQ(l.at("ToolsSpinButton").binding(Event::OnDownClick)->handler, "MenuToolsMinusClick");
    EXPECT_EQ(l.at("ToolsSpinButton").binding(Event::OnUpClick)->handler, "MenuToolsPlusClick");
}

// Each key is checked as the number held in the row. The low part is the key code, 16384 is added
// for Ctrl and 32768 for Alt: Ctrl+N is 16384 + 78 = 16462, and Ctrl+Alt+Z is 16384 + 32768 + 90 =
// 49242.
TEST(FormsMenu, ShortcutsAreTheStoredCodesOnTheirItemsAndHandlers)
{
    const Layout& l = window();
    struct Key {
        const char* item;
        int code;
        // The readable form of the code. It goes into the trace of a failure and is not compared
        // with the row.
        const char* text;
        const char* handler;
    };
    const Key keys[] = {
        {"MenuNew", 16462, "Ctrl+N", "MenuNewClick"},
        {"MenuOpen", 114, "F3", "MenuOpenClick"},
        {"MenuSave", 113, "F2", "MenuSaveClick"},
        {"MenuPrint", 16464, "Ctrl+P", "SpeedButtonPrintClick"},
        {"MenuRead", 118, "F7", "MenuReadClick"},
        {"MenuVerify", 119, "F8", "MenuVerifyClick"},
        {"MenuProgram", 120, "F9", "MenuProgramClick"},
        {"MenuToolsMinus", 115, "F4", "MenuToolsMinusClick"},
        {"MenuToolsPlus", 116, "F5", "MenuToolsPlusClick"},
        {"MenuZpet", 16474, "Ctrl+Z", "SpeedButtonZpetClick"},
        {"MenuZnovu", 49242, "Ctrl+Alt+Z", "SpeedButtonZnovuClick"},
        {"MenuContens", 112, "F1", "MenuContensClick"},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(std::string(k.item) + " " + k.text);
        const Row& r = l.at(k.item);
        EXPECT_EQ(r.shortCut, k.code);
        ASSERT_NE(r.binding(Event::OnClick), nullptr);
        EXPECT_EQ(r.binding(Event::OnClick)->handler, k.handler);
    }
    // Each comparison adds 0 or 1, so this counts the rows that have a key. A total of 12 means
    // that no row outside the table has one.
    int withKeys = 0;
    for (const Row& r : l.rows)
        withKeys += r.shortCut != 0;
    EXPECT_EQ(withKeys, 12);
}

// The order of the rows is the order in the menu, so collecting the names in one pass gives both
// lists as the user sees them.
TEST(FormsMenu, MenuOrderAndCheckMarks)
{
    const Layout& l = window();
    std::vector<std::string> top, tools;
    for (const Row& r : l.rows) {
        if (r.parent == "MainMenu1")
            top.push_back(r.name);
        if (r.parent == "MenuTools")
            tools.push_back(r.name);
    }
    EXPECT_EQ(top, (std::vector<std::string>{"MenuFile", "MenuCom", "MenuDevice", "Menu_Jet123Mode", "MenuTools",
                                             "MenuLanguage", "MenuHelp", "MenuServis"}));
    EXPECT_EQ(tools, (std::vector<std::string>{"MenuToolsMinus", "MenuToolsPlus", "MenuZpet", "MenuZnovu"}));
    // Two items start with a check mark, one for the jet mode and one for the language, and
    // English is the language marked.
    EXPECT_TRUE(l.at("Menu_Jet123Normal").checked);
    EXPECT_TRUE(l.at("MenuEnglish").checked);
    EXPECT_FALSE(l.at("MenuCzech").checked);
    EXPECT_EQ(l.at("MenuFrench").caption, "&Français");
    EXPECT_EQ(l.at("MenuAbout").binding(Event::OnClick)->handler, "MenuAboutClick");
}

// Checks in both directions: a handler name in a row must be in the table, and a name in the table
// must be bound somewhere. Adding or removing a handler therefore means changing both places.
TEST(FormsBindings, EveryHandlerOfABindingIsInTheTableAndEveryTableNameIsUsed)
{
    const Layout& l = window();
    const std::vector<std::string>& names = MainHandlerNames();
    // binary_search gives meaningful results just for a sorted range, so an unsorted table ends
    // the test here.
    ASSERT_TRUE(std::is_sorted(names.begin(), names.end()));
    // Filled by the first loop and read by the second, which is why the two cannot be swapped.
    std::set<std::string> used;
    for (const Row& r : l.rows)
        for (const Binding& b : r.bindings) {
            EXPECT_TRUE(std::binary_search(names.begin(), names.end(), b.handler)) << r.name << " " << b.handler;
            used.insert(b.handler);
        }
    for (const std::string& n : names)
        EXPECT_TRUE(used.count(n)) << n << " is bound nowhere";

    const Layout about = AboutLayout();
    std::set<std::string> aboutUsed;
    for (const Row& r : about.rows)
        for (const Binding& b : r.bindings)
            aboutUsed.insert(b.handler);
    // Compared as sets, so neither the order nor a handler bound twice matters. begin and end come
    // from separate calls, which needs AboutHandlerNames to return a reference to one and the same
    // container.
    EXPECT_EQ(aboutUsed, std::set<std::string>(AboutHandlerNames().begin(), AboutHandlerNames().end()));
}

// Check boxes outside the map editor follow one rule and are tested in a loop; controls with
// handlers of their own are listed in a table.
TEST(FormsBindings, StoredControlsBoundByRuleAndByTable)
{
    const Layout& l = window();
    int checks = 0;
    for (const Row& r : l.rows)
        if (r.cls == ControlClass::CheckBox && r.parent != "MapEditor") {
            ++checks;
            ASSERT_NE(r.binding(Event::OnMouseUp), nullptr) << r.name;
            EXPECT_EQ(r.binding(Event::OnMouseUp)->handler, "CheckBoxMouseUp") << r.name;
            // Two of the boxes take key presses as well. Comparing the two truth values also fails
            // when some other box gains such a binding.
            const bool keys = r.name == "CheckBoxTempDisplay" || r.name == "CheckBoxGas";
            EXPECT_EQ(r.binding(Event::OnKeyPress) != nullptr, keys) << r.name;
        }
    // Keeps the rule from passing on fewer boxes than there are. The boxes of the map editor are
    // not in this count.
    EXPECT_EQ(checks, 17);
    // This box has an OnClick handler in addition to the OnMouseUp one that the rule demands.
    EXPECT_EQ(l.at("CheckBoxZakazCteni").binding(Event::OnClick)->handler, "CheckBoxZakazCteniClick");

    // The full list of bindings for each named control. Where one control has two events, both are
    // given, because the loop compares the number too.
    const std::map<std::string, std::map<Event, std::string>> table = {
        {"FormHlav", {{Event::OnCreate, "FormCreate"}, {Event::OnClose, "FormClose"}}},
        {"PageControl1", {{Event::OnChange, "PageControl1Change"}}},
        {"ComboBoxBike", {{Event::OnChange, "ComboBoxBikeChange"}, {Event::OnKeyPress, "FormKeyPress"}}},
        {"RadioGroupPolohaA", {{Event::OnClick, "RadioGroupPolohaAClick"}}},
        {"RadioGroupPolohaB", {{Event::OnClick, "RadioGroupPolohaBClick"}}},
        {"RadioGroupPotencMode", {{Event::OnClick, "RadioGroupPotencModeClick"}}},
        {"RadioGroupClutchMode", {{Event::OnClick, "RadioGroupClutchModeClick"}}},
        {"RadioGroupGearSystem", {{Event::OnClick, "RadioGroupGearSystemClick"}}},
        {"RadioGroupSpeedMode", {{Event::OnClick, "RadioGroupSpeedModeClick"}}},
        {"RadioGroupIdleMode", {{Event::OnClick, "RadioGroupIdleModeClick"}}},
        {"RadioGroupLadeniMode", {{Event::OnClick, "RadioGroupLadeniModeClick"}}},
        {"CSpinButtonPolohaA",
         {{Event::OnDownClick, "ButtonMinusClick_PolohaA"}, {Event::OnUpClick, "ButtonPlusClick_PolohaA"}}},
        {"CSpinButtonPolohaB",
         {{Event::OnDownClick, "ButtonMinusClick_PolohaB"}, {Event::OnUpClick, "ButtonPlusClick_PolohaB"}}},
        {"ButtonTps0", {{Event::OnClick, "ButtonTps0Click"}}},
        {"ButtonTps100", {{Event::OnClick, "ButtonTps100Click"}}},
        {"ButtonGear0", {{Event::OnClick, "ButtonGear0Click"}}},
        {"ButtonGear6", {{Event::OnClick, "ButtonGear6Click"}}},
        {"Timer1", {{Event::OnTimer, "Timer1Timer"}}},
        {"SpeedButton6", {{Event::OnClick, "MenuNewClick"}}},
        {"SpeedButton5", {{Event::OnClick, "MenuOpenClick"}}},
        {"SpeedButton7", {{Event::OnClick, "MenuSaveClick"}}},
        {"SpeedButtonPrint", {{Event::OnClick, "SpeedButtonPrintClick"}}},
        {"SpeedButtonZpet", {{Event::OnClick, "SpeedButtonZpetClick"}}},
        {"SpeedButtonZnovu", {{Event::OnClick, "SpeedButtonZnovuClick"}}},
        {"ButtonRead", {{Event::OnClick, "MenuReadClick"}}},
        {"ButtonVerify", {{Event::OnClick, "MenuVerifyClick"}}},
        {"ButtonProgram", {{Event::OnClick, "MenuProgramClick"}}},
    };
    for (const auto& [name, events] : table) {
        const Row& r = l.at(name);
        // The equal count makes the table exact: a further binding on a listed control fails here,
        // although the inner loop looks just for the expected ones.
        EXPECT_EQ(r.bindings.size(), events.size()) << name;
        for (const auto& [event, handler] : events) {
            ASSERT_NE(r.binding(event), nullptr) << name << " " << eventName(event);
            EXPECT_EQ(r.binding(event)->handler, handler) << name;
        }
    }
    // Labels, group boxes, sheets, gauges, the image, the memo and the status bar have none.
    for (const Row& r : l.rows)
        switch (r.cls) {
        // The listed classes share one check. Classes that may have bindings go to default and are
        // left alone.
        case ControlClass::Label:
        case ControlClass::GroupBox:
        case ControlClass::TabSheet:
        case ControlClass::CGauge:
        case ControlClass::Image:
        case ControlClass::Memo:
        case ControlClass::StatusBar:
        case ControlClass::Bevel: EXPECT_TRUE(r.bindings.empty()) << r.name; break;
        default: break;
        }
}

// Names serve as keys throughout: parent, associate, find and the index tables all refer to rows
// by name, so a double name would make such a reference unclear.
TEST(FormsStructure, NamesAreUniqueAndEveryParentComesFirst)
{
    const Layout& l = window();
    std::set<std::string> seen;
    for (const Row& r : l.rows) {
        // insert reports false in second when the name was there already.
        EXPECT_TRUE(seen.insert(r.name).second) << "duplicate " << r.name;
        // A form is the one class without a parent. Any other row must name a parent that stands
        // earlier in the list, so that the rows can be created from front to back.
        if (r.cls == ControlClass::Form)
            EXPECT_TRUE(r.parent.empty());
        else
            EXPECT_TRUE(seen.count(r.parent)) << r.name << " comes before its parent " << r.parent;
    }
    // Each index table names rows of the class it promises.
    auto check = [&](const auto& table, ControlClass cls) {
        // The tables hold plain names, so a wrong entry is noticed just by looking the row up. The
        // parameter is generic, which lets tables of different lengths go through the same code.
        for (const std::string& n : table) {
            const Row* r = l.find(n);
            ASSERT_NE(r, nullptr) << n;
            EXPECT_EQ(r->cls, cls) << n;
        }
    };
    check(l.paramEdits, ControlClass::Edit);
    check(l.paramUpDowns, ControlClass::UpDown);
    check(l.pageSheets, ControlClass::TabSheet);
    check(l.gridValueLabels, ControlClass::Label);
    check(l.columnSpinButtons, ControlClass::CSpinButton);
    check(l.rowCaptions, ControlClass::Label);
    check(l.mapExtraLabels, ControlClass::Label);
    check(l.sensorTempLabels, ControlClass::Label);
    check(l.idleServoTempLabels, ControlClass::Label);
    check(l.idleAdvTempLabels, ControlClass::Label);
    check(l.comMenuItems, ControlClass::MenuItem);
    // at throws for an unknown name where find returns null. The cast shows that the result is
    // dropped on purpose.
    EXPECT_THROW((void)l.at("NoSuchControl"), std::out_of_range);
}

// Compares each pair of sized rows with the same parent once. Moving or widening a control, for a
// longer text in some language for example, can make this test fail.
TEST(FormsStructure, ExplicitlySizedSiblingsDoNotOverlap)
{
    // Controls that carry a size and share a parent must not cover each other, except the places
    // the map editor shares on purpose (one of each is shown at a time) and the one-pixel seams the
    // stored layout leaves between neighbouring group boxes.
    const Layout& l = window();
    // Rows without a size of their own have no known right or bottom edge, so they cannot take
    // part.
    auto sized = [](const Row& r) { return hasOwnSize(r); };
    // Places count from the corner of the parent, so just rows with the same parent can be
    // compared. The pointers stay valid because the shared layout lives to the end of the program
    // and does not change.
    std::map<std::string, std::vector<const Row*>> byParent;
    for (const Row& r : l.rows)
        if (sized(r) && r.parent != "MapEditor")
            byParent[r.parent].push_back(&r);
    for (const auto& [parent, kids] : byParent)
        for (size_t i = 0; i < kids.size(); ++i)
            for (size_t j = i + 1; j < kids.size(); ++j) {
                const Row& a = *kids[i];
                const Row& b = *kids[j];
                // The width shared by the two rectangles; it is zero when they touch and negative
                // when there is a gap. dy is the same for the height, and the two overlap just
                // when both are above zero.
                const int dx = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
                const int dy = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
                // Group boxes may share a strip one pixel thick. GroupBoxActivation ends at 48 +
                // 133 = 181 and GroupBoxOmez starts at 180, so dy is 1 and the pair counts as a
                // seam. Two pixels, or a row of another class, would fail.
                const bool seam =
                    a.cls == ControlClass::GroupBox && b.cls == ControlClass::GroupBox && (dx == 1 || dy == 1);
                EXPECT_FALSE(dx > 0 && dy > 0 && !seam) << parent << ": " << a.name << " / " << b.name;
            }
}

// Compares three states: the layout as stored, the finished one from window(), and the stored one
// after ApplyStartValues with its flag set.
TEST(FormsStartValues, FormCreateChangesTheStoredValues)
{
    // A copy of its own and not const, because ApplyStartValues changes it further down. The
    // stored values have to be read before that.
    Layout stored = StoredMainLayout();
    EXPECT_EQ(stored.at("Memo1").maxLength, 199);
    EXPECT_EQ(stored.at("CGaugeProgram").maxValue, 11);
    EXPECT_TRUE(stored.at("CGaugeProgram").visible);
    EXPECT_TRUE(stored.at("CGaugeProgram").showText);

    const Layout& l = window();
    EXPECT_EQ(l.at("Memo1").maxLength, 149);
    // The gauge maximum goes from 11 as stored to 20, so code that runs after the start must count
    // up to 20.
    EXPECT_EQ(l.at("CGaugeProgram").maxValue, 20);
    for (const char* name :
         {"LabelHlaseni", "CGaugeProgram", "LabelEeDataErr", "MenuServis", "LabelTest1", "LabelTest8"})
        EXPECT_FALSE(l.at(name).visible) << name;
    EXPECT_TRUE(l.at("LabelSpojeni").visible);
    EXPECT_FALSE(l.at("LabelVersion").visible);
    // The version label has the same place as the connection label. One is visible and the other
    // hidden at the start, and showing both would draw them over each other.
    EXPECT_EQ(l.at("LabelVersion").left, l.at("LabelSpojeni").left);
    EXPECT_EQ(l.at("LabelVersion").top, l.at("LabelSpojeni").top);
    EXPECT_FALSE(l.at("RadioGroupPolohaA").tabStop);
    EXPECT_FALSE(l.at("RadioGroupPolohaB").tabStop);

    // With true the service menu and the test labels are shown, while in the finished layout both
    // are hidden. LabelHlaseni stays hidden either way.
    ApplyStartValues(stored, true);
    EXPECT_TRUE(stored.at("MenuServis").visible);
    EXPECT_TRUE(stored.at("LabelTest5").visible);
    EXPECT_FALSE(stored.at("LabelHlaseni").visible);
}

// Reads the finished layout, so visible flags and the gauge maximum are left to other tests, which
// look at them before and after the start values.
TEST(FormsStoredWindow, WindowMonitorAreaAndDialogs)
{
    const Layout& l = window();
    const Row& form = l.at("FormHlav");
    EXPECT_EQ(form.caption, "Programming of Korvane_Brisko");
    EXPECT_EQ(form.width, 1056);
    EXPECT_EQ(form.height, 939);
    EXPECT_EQ(form.colour, Colour::BtnFace);
    EXPECT_EQ(form.font.pixelHeight, 11);

    // Place, text and font of one label. px is compared with the font's pixelHeight, which is not
    // a size in points.
    struct Mon {
        const char* name;
        int left, top;
        const char* caption;
        int px;
        bool bold;
    };
    const Mon mons[] = {
        {"LabelRpm", 12, 486, "RPM = ---", 19, true},
        {"LabelTpsMon", 12, 532, "TP= --- [%]", 19, true},
        {"LabelVoda", 12, 642, "TW= --- [°C]", 16, false},
        {"LabelEeDataErr", 13, 713, "Programmed data error", 19, true},
        {"LabelPodtlak", 260, 538, "IAP= --- [kPa] ", 16, false},
        {"LabelMonServoExhaust", 752, 598, "Exhaust servo = ----", 16, false},
        {"LabelHlaseni", 752, 652, "Programming:", 13, true},
        {"LabelSpojeni", 468, 8, "No Connection", 19, true},
        {"LabelTest8", 864, 755, "Test8 = ---", 16, false},
    };
    for (const Mon& m : mons) {
        SCOPED_TRACE(m.name);
        const Row& r = l.at(m.name);
        EXPECT_EQ(r.parent, "FormHlav");
        EXPECT_EQ(r.left, m.left);
        EXPECT_EQ(r.top, m.top);
        EXPECT_EQ(r.caption, m.caption);
        EXPECT_EQ(r.font.pixelHeight, m.px);
        EXPECT_EQ(r.font.bold, m.bold);
    }
    EXPECT_EQ(l.at("LabelSpojeni").colour, Colour::Red);
    EXPECT_EQ(l.at("LabelHlaseni").font.colour, Colour::Black);
    EXPECT_EQ(l.at("CGaugeRpm").foreColour, Colour::Fuchsia);
    EXPECT_FALSE(l.at("CGaugeRpm").showText);
    EXPECT_EQ(l.at("CheckBoxProgHned").hint, "pokus");
    EXPECT_FALSE(l.at("CheckBoxProgHned").tabStop);

    const Row& open = l.at("OpenDialog1");
    // A filter is a chain of description and mask, split by bars. The open dialog offers two
    // choices and the save dialog one.
    EXPECT_EQ(open.filter, "Ignition Parametrs(*.ign)|*.ign|All Files (*.*)|*.*");
    EXPECT_EQ(open.defaultExt, "ign");
    // The caption is a single blank, not an empty text.
    EXPECT_EQ(open.caption, " ");
    const Row& save = l.at("SaveDialog1");
    EXPECT_EQ(save.filter, "Ignition Parametrs(*.ign)|*.ign");
    // Saving over an existing file has to be confirmed by the user.
    EXPECT_TRUE(save.overwritePrompt);
    EXPECT_EQ(l.at("Timer1").interval, 55);
    // The list has 55 entries and ends with a line of dashes. 42 of them show at once, so the
    // opened list has to scroll.
    EXPECT_EQ(l.at("ComboBoxBike").items.size(), 55u);
    EXPECT_EQ(l.at("ComboBoxBike").items.back(), "-------------");
    EXPECT_EQ(l.at("ComboBoxBike").dropDownCount, 42);
}

// Compares the monitor area field by field, in contrast to the shorter check on the finished
// window. A label moved on purpose has to be changed in this table too.
TEST(FormsStoredWindow, EveryMonitorAreaComponentAsStored)
{
    // Before FormCreate, so the stored visibility and gauge maximum show.
    const Layout l = StoredMainLayout();
    const Row& form = l.at("FormHlav");
    EXPECT_EQ(form.left, 355);
    EXPECT_EQ(form.top, 88);
    EXPECT_EQ(form.font.family, "MS Sans Serif");
    EXPECT_EQ(form.font.pixelHeight, 11);
    EXPECT_FALSE(form.font.bold);
    EXPECT_EQ(form.font.colour, Colour::WindowText);
    EXPECT_EQ(form.picture, Picture::Icon);

    // Marks a width or height that the layout leaves open. In the table below, the labels have it
    // for both sides, while gauges, check boxes and the image give real sizes.
    constexpr int A = kAuto;
    // Stands for a colour that the row does not set. The three colour columns are the background,
    // the foreground and the font, in that order.
    constexpr Colour D = Colour::Default;
    struct Comp {
        const char* name;
        ControlClass cls;
        int left, top, width, height;
        const char* caption; // nullptr: none
        int px;
        bool bold;
        Colour colour, fore, fontColour;
        // The visible flag as stored. LabelHlaseni and the eight test labels are hidden here
        // already, while CGaugeProgram is still shown and is hidden later by the start values.
        bool visible;
    };
    const ControlClass L = ControlClass::Label, G = ControlClass::CGauge, C = ControlClass::CheckBox;
    const Comp comps[] = {
        {"LabelRpm", L, 12, 486, A, A, "RPM = ---", 19, true, D, D, D, true},
        {"CGaugeRpm", G, 13, 509, 220, 15, nullptr, 11, false, D, Colour::Fuchsia, D, true},
        {"LabelTpsMon", L, 12, 532, A, A, "TP= --- [%]", 19, true, D, D, D, true},
        {"CGaugeTps", G, 13, 555, 220, 15, nullptr, 11, false, D, Colour::Background, D, true},
        {"LabelLambda", L, 12, 578, A, A, "LAMBDA= --- [mV]", 16, false, D, D, D, true},
        {"CGaugeLambda", G, 13, 601, 220, 15, nullptr, 11, false, Colour::BtnFace, D, D, true},
        {"LabelVoda", L, 12, 642, A, A, "TW= --- [°C]", 16, false, D, D, D, true},
        {"CGaugeVoda", G, 12, 664, 220, 15, nullptr, 11, false, Colour::BtnFace, Colour::Aqua, D, true},
        {"LabelEeDataErr", L, 13, 713, A, A, "Programmed data error", 19, true, Colour::Red, D, D, true},
        {"LabelVzduch", L, 260, 494, A, A, "AT= --- [°]", 16, false, D, D, D, true},
        {"LabelTlak", L, 260, 516, A, A, "AP= --- [kPa]", 16, false, D, D, D, true},
        {"LabelPodtlak", L, 260, 538, A, A, "IAP= --- [kPa] ", 16, false, D, D, D, true},
        {"LabelNapeti", L, 260, 560, A, A, "U = ---[V]", 16, false, D, D, D, true},
        {"LabelMon_Ign", L, 260, 582, A, A, "Advance= --- [°]", 16, false, D, D, D, true},
        {"LabelMaxInjProcent", L, 260, 605, A, A, "Max Inj.= -- [%]", 16, false, D, D, D, true},
        {"CGaugeDuty", G, 260, 627, 213, 15, nullptr, 11, false, D, Colour::Blue, D, true},
        {"LabelMon_Jet_A", L, 260, 649, A, A, "Inj. Time A = --- [us]", 16, false, D, D, D, true},
        {"LabelMon_Jet_B", L, 260, 672, A, A, "Inj. Time B = --- [us]", 16, false, D, D, D, true},
        {"LabelSnimacCkps", L, 504, 490, A, A, "Pickup - --- ", 16, false, D, D, D, true},
        {"LabelSnimacCmps", L, 504, 517, A, A, "Pickup - --- ", 16, false, D, D, D, true},
        {"LabelMonFallOut", L, 506, 545, A, A, "Fall sensor: --", 16, false, D, D, D, true},
        {"LabelMonBlock2Out", L, 506, 572, A, A, "Blocking: --", 16, false, D, D, D, true},
        {"LabelMonSpeed", L, 506, 600, A, A, "Speed = -- [km/h]", 16, false, D, D, D, true},
        {"CheckBoxProgHned", C, 752, 490, 220, 16, "Program. po změně", 11, false, D, D, D, true},
        {"CheckBoxZakazCteni", C, 752, 517, 220, 17, "Zákaz čtení", 11, false, D, D, D, true},
        {"LabelGear", L, 752, 544, A, A, "Gear= ---", 16, false, D, D, D, true},
        {"LabelMonServoIntake", L, 752, 571, A, A, "Intake servo = ---", 16, false, D, D, D, true},
        {"LabelMonServoExhaust", L, 752, 598, A, A, "Exhaust servo = ----", 16, false, D, D, D, true},
        {"LabelClazeniMon", L, 752, 625, A, A, "Chlazení:--", 16, false, D, D, D, true},
        {"LabelHlaseni", L, 752, 652, A, A, "Programming:", 13, true, D, D, Colour::Black, false},
        {"CGaugeProgram", G, 752, 679, 220, 15, nullptr, 11, false, D, Colour::Aqua, D, true},
        {"LabelSpojeni", L, 468, 8, A, A, "No Connection", 19, true, Colour::Red, D, D, true},
        {"ImageLogo2", ControlClass::Image, 794, 8, 200, 44, nullptr, 11, false, D, D, D, true},
        {"LabelTest1", L, 16, 755, A, A, "Test1 = ---", 16, false, D, D, D, false},
        {"LabelTest2", L, 137, 755, A, A, "Test2 = ---", 16, false, D, D, D, false},
        {"LabelTest3", L, 258, 755, A, A, "Test3 = ---", 16, false, D, D, D, false},
        {"LabelTest4", L, 379, 755, A, A, "Test4 = ---", 16, false, D, D, D, false},
        {"LabelTest5", L, 500, 755, A, A, "Test5 = ---", 16, false, D, D, D, false},
        {"LabelTest6", L, 621, 755, A, A, "Test6 = ---", 16, false, D, D, D, false},
        {"LabelTest7", L, 742, 755, A, A, "Test7 = ---", 16, false, D, D, D, false},
        {"LabelTest8", L, 864, 755, A, A, "Test8 = ---", 16, false, D, D, D, false},
    };
    for (const Comp& c : comps) {
        SCOPED_TRACE(c.name);
        const Row& r = l.at(c.name);
        EXPECT_EQ(r.cls, c.cls);
        EXPECT_EQ(r.parent, "FormHlav");
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.top, c.top);
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.height, c.height);
        // A row without a caption holds an empty text. The null of the table has to be turned into
        // "" first, because a null pointer must not reach the string comparison.
        EXPECT_EQ(r.caption, c.caption ? c.caption : "");
        EXPECT_EQ(r.font.pixelHeight, c.px);
        EXPECT_EQ(r.font.bold, c.bold);
        EXPECT_EQ(r.colour, c.colour);
        EXPECT_EQ(r.foreColour, c.fore);
        EXPECT_EQ(r.font.colour, c.fontColour);
        EXPECT_EQ(r.visible, c.visible);
        // The other gauges run from 0 to 100 and show no text. Without this check a changed
        // maximum would pass, as the table has no column for it.
        if (c.cls == G) {
            // Only the transfer gauge shows its percentage; its stored maximum is 11.
            const bool program = std::string(c.name) == "CGaugeProgram";
            EXPECT_EQ(r.showText, program);
            EXPECT_EQ(r.maxValue, program ? 11 : 100);
        }
        // The check boxes of this area are left out of the tab order.
        if (c.cls == C) {
            EXPECT_FALSE(r.tabStop);
        }
    }
    EXPECT_EQ(l.at("CheckBoxProgHned").hint, "pokus");
    EXPECT_TRUE(l.at("CheckBoxProgHned").showHint);
    EXPECT_TRUE(l.at("CheckBoxZakazCteni").hint.empty());
    EXPECT_TRUE(l.at("ImageLogo2").transparent);
    EXPECT_EQ(l.at("ImageLogo2").picture, Picture::Logo);
    const Row& status = l.at("StatusBar1");
    EXPECT_TRUE(status.alignBottom);
    EXPECT_EQ(status.width, 1056);
    EXPECT_EQ(status.height, 18);
    // The bar has to end at the form's height: its top is 921 and 18 more gives 939. Changing the
    // form's height means moving this row as well.
    EXPECT_EQ(status.top + status.height, 939);
}

// Reads the stored layout, so hints and captions are the English ones of the table and no start
// value has been applied.
TEST(FormsStoredWindow, ToolBarButtonsHintsAndGlyphs)
{
    const Layout l = StoredMainLayout();
    const Row& bar = l.at("GroupBoxToolBar");
    EXPECT_EQ(bar.cls, ControlClass::GroupBox);
    EXPECT_EQ(bar.parent, "FormHlav");
    EXPECT_EQ(bar.caption, "");
    // Four numbers compared as one vector, so that a failure prints all of them at once. The
    // negative top puts the upper edge of the box above the form's client area.
    EXPECT_EQ(std::vector<int>({bar.left, bar.top, bar.width, bar.height}), std::vector<int>({3, -4, 461, 46}));

    const ControlClass S = ControlClass::SpeedButton, B = ControlClass::Button;
    struct Tool {
        const char* name;
        ControlClass cls;
        int left, width, height;
        const char* caption;
        const char* handler;
        // Text before the bar is the short hint and text after it the long one. Double blanks and
        // odd spellings belong to the stored text and are compared as they stand.
        const char* hint; // "": none stored
        Picture glyph;
    };
    const Tool tools[] = {
        {"SpeedButton6", S, 12, 24, 23, "", "MenuNewClick", "New|Set default parametrs", Picture::GlyphNew},
        {"SpeedButton5", S, 48, 24, 23, "", "MenuOpenClick", "Open|Open file with parametrs", Picture::GlyphOpen},
        {"SpeedButton7", S, 84, 24, 23, "", "MenuSaveClick", "Save|Save parametrs to file", Picture::GlyphSave},
        {"SpeedButtonPrint", S, 120, 24, 23, "", "SpeedButtonPrintClick", "Print|Print parametrs", Picture::GlyphPrint},
        {"SpeedButtonZpet", S, 156, 23, 22, "", "SpeedButtonZpetClick", "", Picture::GlyphUndo},
        {"SpeedButtonZnovu", S, 192, 23, 22, "", "SpeedButtonZnovuClick", "", Picture::GlyphRedo},
        {"ButtonRead", B, 224, 57, 23, "&Read", "MenuReadClick", "Read|Reading parametrs from ignition", Picture::None},
        {"ButtonVerify", B, 290, 65, 23, "Verify", "MenuVerifyClick",
         "Verify|Compare set parametrs  with parametrs of ignition", Picture::None},
        {"ButtonProgram", B, 364, 85, 23, "Program", "MenuProgramClick", // 81 stored: German needs 85
         "Programing|Programing  set parametrs to ignition", Picture::None},
    };
    // Starts below any valid place, so the first button passes whatever its row.
    int previous = -1;
    for (const Tool& t : tools) {
        SCOPED_TRACE(t.name);
        const Row& r = l.at(t.name);
        EXPECT_EQ(r.cls, t.cls);
        EXPECT_EQ(r.parent, "GroupBoxToolBar");
        EXPECT_EQ(r.left, t.left);
        EXPECT_EQ(r.top, 13);
        EXPECT_EQ(r.width, t.width);
        EXPECT_EQ(r.height, t.height);
        EXPECT_EQ(r.caption, t.caption);
        EXPECT_EQ(r.hint, t.hint);
        // Hints are switched on exactly for the buttons that have one. The undo and redo buttons
        // have an empty hint, so for them the flag must be off.
        EXPECT_EQ(r.showHint, *t.hint != '\0');
        EXPECT_EQ(r.picture, t.glyph);
        // The next line reads bindings[0], so the size check has to be fatal. It also rules out a
        // second event on a button.
        ASSERT_EQ(r.bindings.size(), 1u);
        EXPECT_EQ(r.bindings[0], (Binding{Event::OnClick, t.handler}));
        if (t.cls == B) {
            EXPECT_FALSE(r.tabStop);
        }
        // Left to right is also their creation order.
        EXPECT_GT(l.indexOf(t.name), previous);
        previous = l.indexOf(t.name);
    }
}

// Reads each line of the table into its parts and compares them with the row of that name. At the
// end the names are compared once more as a list, which catches rows that the table lacks.
TEST(FormsMenu, EveryItemInMenuOrderWithCaptionKeyHandlerAndHint)
{
    // In the stored layout MenuCom has no items below it. The 21 port items are in the finished
    // layout, so this test would fail on that one.
    const Layout l = StoredMainLayout();
    EXPECT_EQ(l.at("MainMenu1").cls, ControlClass::MainMenu);
    // The main menu as its layout table reads, one item a line in menu order. A leading "." marks
    // an item of the last top-level menu; then the stored caption in quotes, and where the item
    // has them its shortcut, its OnClick handler, "checked" and its stored hint.
    const char* const menu[] = {
        R"(MenuFile "&File")",
        R"(. MenuNew "&New" Ctrl+N MenuNewClick hint "New|Set default parametrs")",
        R"(. MenuNewActPage "New for actual page" MenuNewActPageClick)",
        R"(. N3 "-")",
        R"(. MenuOpen "&Open" F3 MenuOpenClick hint "Open|Open file with parametrs")",
        R"(. MenuOpenExeDir "Open from exe dir" MenuOpenExeDirClick)",
        R"(. MenuOpenActPage "Open for actual page" MenuOpenActPageClick)",
        R"(. N1 "-")",
        R"(. MenuSave "&Save" F2 MenuSaveClick hint "Save|Save parametrs to file")",
        R"(. MenuSaveExeDir "Save to exe dir" MenuSaveExeDirClick)",
        R"(. N2 "-")",
        R"(. MenuPrint "&Print" Ctrl+P SpeedButtonPrintClick hint "Print|Print parametrs")",
        R"(. N4 "-")",
        R"(. MenuExit "E&xit" MenuExitClick hint "Exit|End of program")",
        R"(MenuCom "&Com" hint "Com|Set number of com ")",
        R"(MenuDevice "&Device")",
        R"(. MenuRead "&Read" F7 MenuReadClick hint "Read|Reading parametrs from ignition")",
        R"(. MenuVerify "&Verify" F8 MenuVerifyClick hint "Verify|Compare set parametrs  with parametrs of ignition")",
        R"(. MenuProgram "&Program" F9 MenuProgramClick hint "Programing|Programing  set parametrs to ignition")",
        R"(Menu_Jet123Mode "Jet 14-23")",
        R"(. Menu_Jet123Normal "Normal" Menu_Jet123NormalClick checked)",
        R"(. Menu_Jet123Coupled "Coupled" Menu_Jet123CoupledClick)",
        R"(. Menu_Jet123Stejny "1=2=3=4" Menu_Jet123StejnyClick)",
        R"(MenuTools "Tools")",
        R"(. MenuToolsMinus "Minus " F4 MenuToolsMinusClick)",
        R"(. MenuToolsPlus "Plus" F5 MenuToolsPlusClick)",
        R"(. MenuZpet "Undo" Ctrl+Z SpeedButtonZpetClick)",
        R"(. MenuZnovu "Redo" Ctrl+Alt+Z SpeedButtonZnovuClick)",
        R"(MenuLanguage "&Language" hint "Language|Set English or Czech")",
        R"(. MenuEnglish "&English" MenuEnglishClick checked hint "|Set Englich menu")",
        R"(. MenuGerman "&German" MenuGermanClick)",
        R"(. MenuFrench "&Français" MenuFrenchClick)",
        R"(. MenuCzech "&Czech" MenuCzechClick)",
        R"(MenuHelp "&Help" hint "Not available jet")",
        R"(. MenuContens "&Contens" F1 MenuContensClick)",
        R"(. MenuAbout "&About..." MenuAboutClick)",
        R"(MenuServis "Servis")",
        R"(. MenuSaveAllNew "Save All New" MenuSaveAllNewClick)",
        R"(. MenuCompareAll "Compare All New" MenuCompareAllClick)",
        R"(. OpenOldMaps "Open old maps" OpenOldMapsClick)",
        R"(. MenuServisUlozProcenta "Uloz Map %" MenuServisUlozProcentaClick)",
    };
    // The stored TShortCut codes of the shortcuts the table names.
    const std::map<std::string, int> codes = {
        {"Ctrl+N", 16462}, {"F3", 114}, {"F2", 113}, {"Ctrl+P", 16464}, {"F7", 118},           {"F8", 119},
        {"F9", 120},       {"F4", 115}, {"F5", 116}, {"Ctrl+Z", 16474}, {"Ctrl+Alt+Z", 49242}, {"F1", 112},
    };
    std::vector<std::string> expectedOrder, storedOrder;
    // Keeps its value from one line to the next, so a line with a leading dot finds its parent
    // here. The table must therefore start with a top-level item.
    std::string topMenu;
    for (const char* line : menu) {
        SCOPED_TRACE(line);
        std::istringstream in(line);
        std::string name, caption, handler, hint, word;
        int shortCut = 0;
        bool checked = false;
        in >> name;
        // The first word is either the dot or the name itself; after a dot the name is the second
        // word. The line for MenuNew gives child true and MenuFile as its parent.
        const bool child = name == ".";
        if (child)
            in >> name;
        else
            topMenu = name;
        in >> std::quoted(caption);
        // The words after the caption are told apart by what they are. For MenuNew, "Ctrl+N" gives
        // 16462, "MenuNewClick" becomes the handler, and "hint" reads the quoted text after it as
        // one piece, blanks included.
        while (in >> word) {
            if (word == "checked")
                checked = true;
            else if (word == "hint")
                in >> std::quoted(hint);
            else if (codes.count(word))
                shortCut = codes.at(word);
            else
                handler = word;
        }
        // The loop ends by running out of words, which sets the fail state on each line. bad
        // reports real stream errors alone and is thus the right question here.
        ASSERT_FALSE(in.bad());
        expectedOrder.push_back(name);
        const Row& r = l.at(name);
        EXPECT_EQ(r.cls, ControlClass::MenuItem);
        EXPECT_EQ(r.parent, child ? topMenu : "MainMenu1");
        EXPECT_EQ(r.caption, caption);
        // A line without a key leaves 0, which is also what a row without a shortcut holds.
        EXPECT_EQ(r.shortCut, shortCut);
        EXPECT_EQ(r.hint, hint);
        EXPECT_EQ(r.checked, checked);
        EXPECT_TRUE(r.visible);
        // No handler in the line means that the row must have no binding at all, as for the
        // separators and most of the top-level items.
        if (!handler.empty()) {
            ASSERT_EQ(r.bindings.size(), 1u);
            EXPECT_EQ(r.bindings[0], (Binding{Event::OnClick, handler}));
        } else {
            EXPECT_TRUE(r.bindings.empty());
        }
    }
    // No stored item beyond these, and within each menu they stand in this order.
    for (const Row& r : l.rows)
        if (r.cls == ControlClass::MenuItem)
            storedOrder.push_back(r.name);
    // One comparison covers both rules: an extra row makes the lists differ in length, and a moved
    // row makes them differ in order.
    EXPECT_EQ(storedOrder, expectedOrder);
}

// Items, selection and columns belong together: a removed item can leave the selection pointing
// past the end, and a longer text may need a wider group.
TEST(FormsStoredPages, RadioGroupsCarryTheirItems)
{
    const Layout& l = window();
    struct Radio {
        const char* name;
        std::vector<std::string> items;
        // The selection counts from zero, so 1 in the first two groups selects "Střed", the second
        // of three items. The other groups start with their first item.
        int itemIndex, columns;
    };
    const Radio radios[] = {
        {"RadioGroupPolohaA", {"Počátek", "Střed", "Konec"}, 1, 3},
        {"RadioGroupPolohaB", {"Počátek", "Střed", "Konec"}, 1, 3},
        {"RadioGroupPotencMode", {"No", "Injection", "Advance", "Start Limiter"}, 0, 1},
        {"RadioGroupIdleMode",
         {"No", "Intake servo", "Step motor without potentiometer", "Step motor make TPS min"},
         0,
         1},
        {"RadioGroupClutchMode", {"No ignition", "Retard"}, 0, 1},
        {"RadioGroupGearSystem", {"Voltage", "Ration Rpm Speed", "Automat (Ratio Rpm Speed)", "No"}, 0, 1},
        {"RadioGroupSpeedMode", {"Pulse over 1s for 100 km/hod", "Distance for pulse [mm]"}, 0, 1},
        {"RadioGroupLadeniMode", {"Points", "All"}, 0, 1},
    };
    for (const Radio& r : radios) {
        SCOPED_TRACE(r.name);
        const Row& row = l.at(r.name);
        // The whole list is compared, order included, since other code refers to an item by its
        // index.
        EXPECT_EQ(row.items, r.items);
        EXPECT_EQ(row.itemIndex, r.itemIndex);
        EXPECT_EQ(row.columns, r.columns);
    }
}

// A sample of fixed places from the pages. The texts are the stored ones, in Czech or English as
// they come, before any language has been applied.
TEST(FormsStoredPages, ComponentsStandWhereTheLayoutPlacesThem)
{
    const Layout& l = window();
    struct Placed {
        const char* name;
        const char* caption;          // nullptr: not checked here
        int left, top, width, height; // -1: not given
    };
    const Placed placed[] = {
        {"GroupBoxActivation", "Activation by closing", 429, 48, 259, 133},
        {"GroupBoxOmez", "GroupBoxOmez", 429, 180, 260, 209},
        {"GroupBoxChlazeni", "Temperature Warning Light", 693, 48, 284, 77},
        {"GroupBoxRpm", "RPM", 693, 180, 284, 99},
        {"GroupBoxIntakePort", "Servo 3", 693, 296, 284, 90},
        {"GroupBoxPolohaB", "Poloha B", 1, 211, 968, 166},
        {"LabelPolohaA_2", "[°]", 10, 72, -1, -1},
        {"RadioGroupPolohaA", nullptr, 10, 111, -1, -1},
        {"RadioGroupPolohaB", nullptr, 10, 103, -1, -1},
        {"CheckBoxAll_PolohaB", "All", 450, 129, 56, 17}, // 40 stored: "Alles" needs more
        {"CSpinButtonPolohaA", nullptr, 408, 128, -1, -1},
        {"CSpinButtonPolohaB", nullptr, 400, 128, -1, -1},
        {"GroupBoxSytic", "Korekce po startu", 5, 4, 247, 208},
        {"GroupBoxKorVodaVzduch", "Teplotní korekce vstřiku", 258, 3, 271, 250},
        {"LabelVzduch2", "Vzduch", 165, 25, -1, -1},
        {"GroupBoxIgnVoda", "Teplotní korekce zápalu", 758, 4, 226, 269},
        {"LabelVoda3", "Voda", 85, 32, -1, -1},
        {"GroupBoxStartJet", "Startovní přístřik", 3, 214, 247, 70},
        {"GroupBoxAkcel", "Akcelerační přístřik", 3, 290, 247, 107},
        {"GroupBoxAccK", "Akcelerace", 258, 254, 271, 155},
        {"GroupBoxSetTps", "TPS", 5, 4, 284, 99},
        {"GroupApsSensor", "AP sensor", 5, 104, 284, 153},
        {"GroupIapsSensor", "IAP sensor", 5, 256, 284, 153},
        {"GroupBoxCidloTVodaVzduch", "Characteristic of temperature sensors [mV]", 295, 4, 247, 405},
        {"Label37", "Water", 85, 32, -1, -1},
        {"Label38", "Air", 165, 32, -1, -1},
        {"GroupBoxPotenc", "Potenciometr", 551, 4, 247, 219},
        {"RadioGroupPotencMode", "Control of", 5, 19, 218, 145},
        {"RadioGroupIdleMode", "Type of Idle Control", 3, 0, 253, 145},
        {"CheckBoxIdleSmerReg", "Inverze direction of regulation", 8, 168, -1, -1},
        {"GroupBoxIdleServoPoz", "Idle Servo RPM desired", 262, 3, 187, 365},
        {"GroupBoxIdleAdvPoz", "Idle Adv RPM desired", 786, 3, 191, 367},
        {"GroupBoxIdleAdv", "Advance control of Idle", 468, 3, 295, 210},
        {"LabelIdleModeErr", "Intake servo must be enabled with step out", 263, 383, -1, -1},
        {"CheckBoxGas", "N2O enable", 16, 13, -1, -1},
        {"GroupBoxGas", "Gas", 13, 46, 427, 200},
        {"GroupBoxRetard", "Retard", 469, 46, 268, 200},
        {"RadioGroupClutchMode", "Clutch mode", 7, 6, 218, 89},
        {"GroupBoxClutch", "Setting per gear", 231, 6, 556, 299},
        {"GroupBoxDisplay", "Display on Bike", 5, 348, 284, 61},
        {"RadioGroupGearSystem", "determining of gear", 4, 0, 218, 90},
        {"GroupBoxNapetiProGear", "Setting voltage of Gears", 5, 92, 172, 317},
        {"GroupBoxRpmSpeedProGear", "Ratio Rpm / Speed", 184, 92, 161, 293},
        {"GroupBoxMonAutoGear", "Automat from ratio rpm speed ", 438, 0, 176, 391},
        {"GroupBoxGearKor", "Correction per gear", 621, 92, 203, 317},
        {"GroupBoxPulsuProSpeed", "Setting of speed speedometer", 621, 0, 324, 89},
        {"LabelMonPomerRpmSpeed", "Rpm/Speed=", 334, 392, -1, -1},
        {"LabelLadeni", "Caution - For experienced user only!", 24, 24, -1, -1},
        {"CheckBoxLadeniPovoleno", "Tuning on", 40, 64, -1, -1},
        {"LabelLadeniMsg", "Max Acc Kor [%]", 529, 51, -1, -1},
        {"GroupBoxLadeni", "GroupBoxLadeni", 3, 96, 604, 313},
        {"RadioGroupLadeniMode", "Tunning mode", 14, 22, 218, 89},
        {"GroupBox1", "Vstřik", 5, 3, 316, 381},
        {"GroupBoxMonInput", "Vstupy", 333, 3, 257, 222},
        {"GroupBox4", "Předstih", 685, 3, 259, 197},
        {"CheckBoxExtMonitor", "Extended Monitor", 705, 361, -1, -1},
        {"GroupBoxBike", "Typ motocyklu", 5, 4, 259, 77},
        {"Memo1", "Memo1", 8, 120, 257, 217},
        {"GroupBoxPolohaA", "Poloha A", 1, 0, 968, 177},
        {"LabelPolohaA_1", "RPM", 10, 37, -1, -1},
        {"CheckBoxAll_PolohaA", "All", 450, 129, 56, 17},
        {"LabelVoda2", "Voda", 66, 25, -1, -1}, // 85 stored: clear of the air title in French
        {"RadioGroupSpeedMode", "", 87, 13, 234, 71},
        {"EditPocetGear", nullptr, 243, 32, 26, -1},
    };
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.name);
        const Row& r = l.at(p.name);
        // Null skips the comparison, while "" is a real expectation: RadioGroupSpeedMode must have
        // an empty caption.
        if (p.caption) {
            EXPECT_EQ(r.caption, p.caption);
        }
        EXPECT_EQ(r.left, p.left);
        EXPECT_EQ(r.top, p.top);
        // Left and top are compared for each entry, but a negative width or height is passed over.
        // For EditPocetGear the width is checked and the height is not.
        if (p.width >= 0) {
            EXPECT_EQ(r.width, p.width);
        }
        if (p.height >= 0) {
            EXPECT_EQ(r.height, p.height);
        }
    }
    for (int k = 0; k <= 6; ++k) {
        // The seven buttons have names and captions that end in the gear number, from ButtonGear0
        // with "<- Gear 0" to ButtonGear6 with "<- Gear 6", and all stand in one column.
        const Row& b = l.at("ButtonGear" + std::to_string(k));
        EXPECT_EQ(b.caption, "<- Gear " + std::to_string(k));
        EXPECT_EQ(b.left, 352);
        EXPECT_FALSE(b.tabStop);
    }
    EXPECT_EQ(l.at("ButtonGear6").top, 351);
    EXPECT_EQ(l.at("RadioGroupPolohaA").width, 330); // 273 stored: three columns of "Commencement"
    EXPECT_EQ(l.at("RadioGroupPolohaB").height, 58);
}

// Finds label and edit from one shared role, so the names must keep the same ending: Gas1 stands
// for LabelGas1 and EditGas1. Trailing blanks in a caption are part of the stored text.
TEST(FormsStoredPages, EveryNamedEditHasItsLabelBesideIt)
{
    const Layout& l = window();
    struct Named {
        const char* role; // the edit is Edit + role, its label Label + role
        const char* caption;
    };
    const Named named[] = {
        {"StartLimiter", "Start Limiter 1 [rpm]              "},
        {"IgnLimiter", "Limiter  ignition [rpm]"},
        {"JetLimiter", "Limiter  jet [rpm]"},
        {"RetardLimiterRpm", "Limiter retard [rpm]"},
        {"RetardLimiterAdv", "Retard [[°/100rpm]"},
        {"RpmPulsu", "Pulses"},
        {"RpmKorekce", "Correction"},
        {"IntakePortRpm", "Servo 3 Rpm"},
        {"AkcelPrah", "Práh [%/s]"},
        {"AkcelJet", "Velikost[us]"},
        {"AccKPlus", "Vlivnost + [%/100%]"},
        {"AccKMinus", "Vlivnost - [%/100%]"},
        {"AccT0", "Tk pro 1000rpm TPS 0% [10ms]"},
        {"AccT100", "Tk pro 1000rpm TPS 100% [10ms]"},
        {"IdleStepPuls", "Idle step pulse [us]"},
        {"IdleStepPerioda", "Idle step periode [ms]"},
        {"IdleStart", "Start [ms]"},
        {"IdleAdvNaRpm", "Regulace advance [°/1000rpm]              "},
        {"IdleAdvNaCas", "Regulace advance [°/10s]              "},
        {"IdleMaxAdv", "Max advance [°]              "},
        {"IdleRpmMez", "Regul. Range [rpm]              "},
        {"IdleTpsMez", "Regul range TPSx10 [%]              "},
        {"IdleHyster", "Hysteresis [rpm]              "},
        {"Gas1", "Gas 1 [%]"},
        {"Gas2", "Gas 2 [%]"},
        {"GasD", "Delay [ms]"},
        {"GasT", "Build up time [ms]"},
        {"GasJetKor1", "Korekce Jet 1 [%]"},
        {"GasJetKor2", "Korekce Jet 2 [%]"},
        {"Retard1", "Retard 1 [°]"},
        {"Retard2", "Retard 2 [°]"},
        {"RetardD", "Delay [ms]"},
        {"RetardT", "Build up time [ms]"},
        {"ClutchMinRpm", "Min Clutch RPM"},
        {"ClutchJet", "Clutch Jet [%]"},
        {"ClutchAdv", "Clutch advance [°]"},
        {"GearAutoTime", "Min Time [s]"},
        {"GearAutoRpm", "Min Rpm"},
        {"GearAutoTps", "Min TPS [%]"},
        {"GearAutoBand", "Band [0.1%]"},
        {"LadeniRpm", "Rpm tolerance"},
        {"LadeniTps", "Tps, Iap tolerance"},
        {"LadeniLambda", "Lambda"},
        {"LadeniHyster", "Hysteresis"},
        {"LadeniCas", "Step time [ms]"},
        {"LadeniKrok", "Step [%]"},
        {"LadeniKanal", "Kanal"},
        {"PotencRozsah", "Range -,+ [%, °]"},
        {"Tps0", "0%  [mV]"},
        {"Tps100", "100%  [mv]"},
    };
    for (const Named& n : named) {
        SCOPED_TRACE(n.role);
        const Row& label = l.at(std::string("Label") + n.role);
        const Row& edit = l.at(std::string("Edit") + n.role);
        EXPECT_EQ(label.cls, ControlClass::Label);
        EXPECT_EQ(label.caption, n.caption);
        // The places can be compared just because both have the same parent; otherwise they would
        // count from different corners.
        EXPECT_EQ(label.parent, edit.parent);
        // On the edit's line, beside it: left of it, or right of its up-down where the edit
        // stands at the left edge.
        EXPECT_GT(label.top, edit.top);
        // Together with the line above, the label must start inside the height of the edit. For an
        // edit at top 100 with height 21, tops from 101 to 120 pass.
        EXPECT_LT(label.top, edit.top + edit.height);
        // 16 is the width of the up-down, so a label on the right has to begin beyond the whole
        // pair and not just beyond the edit.
        EXPECT_TRUE(label.left < edit.left || label.left > edit.left + edit.width + 16);
    }
    // This label stands outside the table because there is no EditMaxAcc: the edit is called
    // EditLadeniMaxAcc, and the rule of one shared role does not fit.
    EXPECT_EQ(l.at("LabelMaxAcc").caption, "Max Acc Kor [%]");
}

// Covers the About window together with the functions that give its caption per language, its
// place on the screen and its version text.
TEST(FormsAbout, LayoutCaptionsAndCentring)
{
    const Layout a = AboutLayout();
    EXPECT_EQ(a.at("FormAbout").caption, "Selv Power");
    EXPECT_EQ(a.at("FormAbout").colour, Colour::White);
    EXPECT_EQ(a.at("LabelExit").caption, "OK");
    EXPECT_EQ(a.at("LabelExit").font.pixelHeight, 19);
    EXPECT_EQ(a.at("LabelExit").binding(Event::OnClick)->handler, "Button1Click");
    EXPECT_EQ(a.at("Image1").picture, Picture::About);

    // The index is the language: 0 English, 1 German, 2 French and 3 Czech.
    EXPECT_EQ(aboutCaption(0), "About Selv_Power_R");
    EXPECT_EQ(aboutCaption(1), "Über Programm Selv_Power_R");
    EXPECT_EQ(aboutCaption(2), "Information Selv_Power_R");
    EXPECT_EQ(aboutCaption(3), "O programu Selv_Power_R");
    // From 4 upwards there is no caption. The result is then empty, so a caller has to test it
    // before use.
    EXPECT_EQ(aboutCaption(4), std::nullopt);
    EXPECT_EQ(aboutCaption(255), std::nullopt);

    // Half the screen minus half the window: 640 - 273 = 367 and 512 - 313 = 199. On a screen
    // lower than the window the result is not held at zero, as the next case shows with 300 - 313
    // = -13.
    EXPECT_EQ(aboutCentre(1280, 1024, 547, 627), (Point{367, 199}));
    // Each half rounds on its own: 1001/2 - 547/2 = 500 - 273.
    EXPECT_EQ(aboutCentre(1001, 601, 547, 627), (Point{227, -13}));
    EXPECT_EQ(aboutVersionText(), "Version - 73");
}

// Goes through the whole window, and the row count at the end makes the list complete.
TEST(FormsAbout, EveryComponentAsStored)
{
    const Layout a = AboutLayout();
    const Row& form = a.at("FormAbout");
    EXPECT_EQ(form.cls, ControlClass::Form);
    EXPECT_EQ(std::vector<int>({form.left, form.top, form.width, form.height}), std::vector<int>({527, 100, 547, 627}));
    EXPECT_EQ(form.font.family, "MS Sans Serif");
    EXPECT_EQ(form.font.pixelHeight, 11);
    // Compared as a list, so the order counts too: OnCreate stands before OnActivate.
    EXPECT_EQ(form.bindings,
              (std::vector<Binding>{{Event::OnCreate, "FormCreate"}, {Event::OnActivate, "FormActivate"}}));

    const Row& image = a.at("Image1");
    EXPECT_EQ(image.parent, "FormAbout");
    EXPECT_EQ(std::vector<int>({image.left, image.top, image.width, image.height}), std::vector<int>({2, 2, 535, 552}));

    struct Text {
        const char* name;
        int left, top;
        const char* caption;
        int px;
    };
    const Text texts[] = {
        {"LabelDate", 16, 569, "LabelDate", 11},
        {"LabelTime", 168, 569, "LabelTime", 11},
        {"LabelRsKey", 296, 569, "Verze", 11},
        {"LabelExit", 480, 561, "OK", 19},
    };
    for (const Text& t : texts) {
        SCOPED_TRACE(t.name);
        const Row& r = a.at(t.name);
        EXPECT_EQ(r.cls, ControlClass::Label);
        EXPECT_EQ(r.parent, "FormAbout");
        EXPECT_EQ(r.left, t.left);
        EXPECT_EQ(r.top, t.top);
        EXPECT_EQ(r.caption, t.caption);
        EXPECT_EQ(r.font.pixelHeight, t.px);
        EXPECT_FALSE(r.font.bold);
        EXPECT_EQ(r.font.colour, Colour::Black);
        // Both sides are truth values: a label has no bindings exactly when it is not LabelExit,
        // the one that can be clicked.
        EXPECT_EQ(r.bindings.empty(), std::string(t.name) != "LabelExit");
    }
    // The form, the image and the four labels make six. A further row would pass the checks above
    // and fail here.
    EXPECT_EQ(a.rows.size(), 6u);
}

// Checks the form and not the value, which changes with each build: "Mmm dd yyyy" for the date and
// "hh:mm:ss" for the time.
TEST(FormsAbout, BuildStampInTheCompilersForm)
{
    const std::string date = BuildDateText();
    // The lines below read single characters up to index 10, so a shorter text has to end the test
    // here.
    ASSERT_EQ(date.size(), 11u) << date;
    const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const size_t m = months.find(date.substr(0, 3));
    // The months stand in one string, three letters each. A real month is found at a multiple of
    // 3, such as "Mar" at 6, while a chance match across two names, such as "anF" at 1, is turned
    // down.
    EXPECT_TRUE(m != std::string::npos && m % 3 == 0) << date;
    EXPECT_EQ(date[3], ' ');
    // A day below ten has a blank in front and not a zero, as in "Jan  5", so code that splits the
    // date at single blanks would go wrong.
    EXPECT_TRUE(date[4] == ' ' || (date[4] >= '1' && date[4] <= '3')) << date;
    // isdigit is defined for unsigned char values and end of file alone, so a char that may be
    // negative has to be cast first.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(date[5]))) << date;
    EXPECT_EQ(date[6], ' ');
    for (int i = 7; i < 11; ++i)
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(date[i]))) << date;

    const std::string time = BuildTimeText();
    // Fatal for the same reason as with the date: the positions 2 and 5 are read next, and substr
    // at 3 needs the text to be that long.
    ASSERT_EQ(time.size(), 8u) << time;
    EXPECT_EQ(time[2], ':');
    EXPECT_EQ(time[5], ':');
    // stoi throws when it finds no digits, which also fails the test, so this checks for a number
    // as well as for its upper limit.
    EXPECT_LE(std::stoi(time.substr(0, 2)), 23);
    EXPECT_LE(std::stoi(time.substr(3, 2)), 59);
}
