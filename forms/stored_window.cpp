// The main window's stored layout outside the pages: the window, tool bar, monitor area, status
// line, menu, dialogs and timer.
#include "forms/layout.h"
#include "forms/layout_parts.h"

namespace korvane::forms {
namespace detail {

namespace {
// The parent name for controls that stand directly on the window. Being a std::string at namespace
// scope, it is initialised at program start, so the layout must not be built from the initialiser
// of a global object in another source file.
const std::string kForm = "FormHlav";
}

void addToolBarAndMonitor(Builder& b)
{
    Layout& l = b.l;
    Row& bar = b.group(kForm, "GroupBoxToolBar", 3, -4, 461, 46, "");
    (void)bar;
    struct Speed {
        const char* name;
        int left;
        Picture glyph;
        const char* handler;
        const char* hint;
    };
    const Speed speeds[] = {
        {"SpeedButton6", 12, Picture::GlyphNew, "MenuNewClick", "New|Set default parametrs"},
        {"SpeedButton5", 48, Picture::GlyphOpen, "MenuOpenClick", "Open|Open file with parametrs"},
        {"SpeedButton7", 84, Picture::GlyphSave, "MenuSaveClick", "Save|Save parametrs to file"},
        {"SpeedButtonPrint", 120, Picture::GlyphPrint, "SpeedButtonPrintClick", "Print|Print parametrs"},
        {"SpeedButtonZpet", 156, Picture::GlyphUndo, "SpeedButtonZpetClick", ""},
        {"SpeedButtonZnovu", 192, Picture::GlyphRedo, "SpeedButtonZnovuClick", ""},
    };
    for (const Speed& s : speeds) {
        const bool undoRedo = s.glyph == Picture::GlyphUndo || s.glyph == Picture::GlyphRedo;
        Row& r = l.add(ControlClass::SpeedButton, s.name, "GroupBoxToolBar")
                     .at(s.left, 13)
                     .size(undoRedo ? 23 : 24, undoRedo ? 22 : 23)
                     .bind(Event::OnClick, s.handler);
        r.picture = s.glyph;
        if (*s.hint)
            r.hinted(s.hint);
    }
    b.button("GroupBoxToolBar", "ButtonRead", 224, 13, 57, 23, "&Read", "MenuReadClick")
        .hinted("Read|Reading parametrs from ignition");
    b.button("GroupBoxToolBar", "ButtonVerify", 290, 13, 65, 23, "Verify", "MenuVerifyClick")
        .hinted("Verify|Compare set parametrs  with parametrs of ignition");
    // 4 pixels wider than stored, for the German "&Programmieren".
    b.button("GroupBoxToolBar", "ButtonProgram", 364, 13, 85, 23, "Program", "MenuProgramClick")
        .hinted("Programing|Programing  set parametrs to ignition");

    // The no-connection label and the unit's version label share one place; the link
    // supervision shows exactly one of them.
    b.label(kForm, "LabelSpojeni", 468, 8, "No Connection").withFont(19, true).colourIs(Colour::Red);
    b.label(kForm, "LabelVersion", 468, 8, "Version - 73").hidden();
    Row& logo = l.add(ControlClass::Image, "ImageLogo2", kForm).at(794, 8).size(200, 44);
    logo.transparent = true;
    logo.picture = Picture::Logo;
}

void addMonitorArea(Builder& b)
{
    Layout& l = b.l;
    auto gauge = [&](const char* name, int x, int y, int w, Colour fore, Colour back) -> Row& {
        Row& g = l.add(ControlClass::CGauge, name, kForm).at(x, y).size(w, 15);
        g.foreColour = fore;
        g.colour = back;
        g.showText = false;
        return g;
    };
    // These two stand 23 px above their gauges: with the room for accents they would reach into
    // them. No language writes their captions, and they hold no accent.
    b.label(kForm, "LabelRpm", 12, 486, "RPM = ---").withFont(19, true).noAccentRoom();
    gauge("CGaugeRpm", 13, 509, 220, Colour::Fuchsia, Colour::Default);
    b.label(kForm, "LabelTpsMon", 12, 532, "TP= --- [%]").withFont(19, true).noAccentRoom();
    gauge("CGaugeTps", 13, 555, 220, Colour::Background, Colour::Default);
    b.label(kForm, "LabelLambda", 12, 578, "LAMBDA= --- [mV]").withFont(16);
    gauge("CGaugeLambda", 13, 601, 220, Colour::Default, Colour::BtnFace);
    b.label(kForm, "LabelVoda", 12, 642, "TW= --- [°C]").withFont(16);
    gauge("CGaugeVoda", 12, 664, 220, Colour::Aqua, Colour::BtnFace);
    b.label(kForm, "LabelEeDataErr", 13, 713, "Programmed data error").withFont(19, true).colourIs(Colour::Red);

    b.label(kForm, "LabelVzduch", 260, 494, "AT= --- [°]").withFont(16);
    b.label(kForm, "LabelTlak", 260, 516, "AP= --- [kPa]").withFont(16);
    b.label(kForm, "LabelPodtlak", 260, 538, "IAP= --- [kPa] ").withFont(16);
    b.label(kForm, "LabelNapeti", 260, 560, "U = ---[V]").withFont(16);
    b.label(kForm, "LabelMon_Ign", 260, 582, "Advance= --- [°]").withFont(16);
    b.label(kForm, "LabelMaxInjProcent", 260, 605, "Max Inj.= -- [%]").withFont(16);
    gauge("CGaugeDuty", 260, 627, 213, Colour::Blue, Colour::Default);
    b.label(kForm, "LabelMon_Jet_A", 260, 649, "Inj. Time A = --- [us]").withFont(16);
    b.label(kForm, "LabelMon_Jet_B", 260, 672, "Inj. Time B = --- [us]").withFont(16);

    b.label(kForm, "LabelSnimacCkps", 504, 490, "Pickup - --- ").withFont(16);
    b.label(kForm, "LabelSnimacCmps", 504, 517, "Pickup - --- ").withFont(16);
    b.label(kForm, "LabelMonFallOut", 506, 545, "Fall sensor: --").withFont(16);
    b.label(kForm, "LabelMonBlock2Out", 506, 572, "Blocking: --").withFont(16);
    b.label(kForm, "LabelMonSpeed", 506, 600, "Speed = -- [km/h]").withFont(16);

    b.check(kForm, "CheckBoxProgHned", 752, 490, 220, 16, "Program. po změně").hinted("pokus").noTab();
    b.check(kForm, "CheckBoxZakazCteni", 752, 517, 220, 17, "Zákaz čtení")
        .noTab()
        .bind(Event::OnClick, "CheckBoxZakazCteniClick");
    b.label(kForm, "LabelGear", 752, 544, "Gear= ---").withFont(16);
    b.label(kForm, "LabelMonServoIntake", 752, 571, "Intake servo = ---").withFont(16);
    b.label(kForm, "LabelMonServoExhaust", 752, 598, "Exhaust servo = ----").withFont(16);
    b.label(kForm, "LabelClazeniMon", 752, 625, "Chlazení:--").withFont(16);
    b.label(kForm, "LabelHlaseni", 752, 652, "Programming:").withFont(13, true, Colour::Black).hidden();
    Row& progress = gauge("CGaugeProgram", 752, 679, 220, Colour::Aqua, Colour::Default);
    progress.showText = true;
    progress.maxValue = 11;

    const int testLefts[8] = {16, 137, 258, 379, 500, 621, 742, 864};
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i + 1);
        b.label(kForm, "LabelTest" + n, testLefts[i], 755, "Test" + n + " = ---").withFont(16).hidden();
    }
    // Two labels no page holds and no language writes: their captions are empty, so that no
    // placeholder word shows right of the tab row.
    b.label(kForm, "Label13", 1004, 60, "");
    b.label(kForm, "Label9", 1004, 80, "");

    Row& status = l.add(ControlClass::StatusBar, "StatusBar1", kForm).at(0, 939 - 18).size(1056, 18);
    status.alignBottom = true;
}

// The menu is a flat table in which an entry names its parent. A parent stands before its
// children, and entries of one parent stand in the order in which they are to appear, so moving a
// line can move the menu item.
void addMenu(Builder& b)
{
    Layout& l = b.l;
    l.add(ControlClass::MainMenu, "MainMenu1", kForm);
    struct Item {
        const char* parent;
        const char* name;
        // A caption of a single dash makes a separator line. Separators still need a name of their
        // own, here N1 to N4, which do not follow their order in the menu.
        const char* caption;
        int shortCut;
        // Empty for separators and for entries that just open a submenu; the loop then binds
        // nothing.
        const char* handler;
        const char* hint;
        // Set for the choice in force at the start: Normal among the jet modes and English among
        // the languages. The other entries of those two groups start unchecked.
        bool checked;
    };
    const Item items[] = {
        {"MainMenu1", "MenuFile", "&File", 0, "", "", false},
        {"MenuFile", "MenuNew", "&New", 16462, "MenuNewClick", "New|Set default parametrs", false},
        {"MenuFile", "MenuNewActPage", "New for actual page", 0, "MenuNewActPageClick", "", false},
        {"MenuFile", "N3", "-", 0, "", "", false},
        {"MenuFile", "MenuOpen", "&Open", 114, "MenuOpenClick", "Open|Open file with parametrs", false},
        {"MenuFile", "MenuOpenExeDir", "Open from exe dir", 0, "MenuOpenExeDirClick", "", false},
        {"MenuFile", "MenuOpenActPage", "Open for actual page", 0, "MenuOpenActPageClick", "", false},
        {"MenuFile", "N1", "-", 0, "", "", false},
        {"MenuFile", "MenuSave", "&Save", 113, "MenuSaveClick", "Save|Save parametrs to file", false},
        {"MenuFile", "MenuSaveExeDir", "Save to exe dir", 0, "MenuSaveExeDirClick", "", false},
        {"MenuFile", "N2", "-", 0, "", "", false},
        {"MenuFile", "MenuPrint", "&Print", 16464, "SpeedButtonPrintClick", "Print|Print parametrs", false},
        {"MenuFile", "N4", "-", 0, "", "", false},
        {"MenuFile", "MenuExit", "E&xit", 0, "MenuExitClick", "Exit|End of program", false},
        {"MainMenu1", "MenuCom", "&Com", 0, "", "Com|Set number of com ", false},
        {"MainMenu1", "MenuDevice", "&Device", 0, "", "", false},
        {"MenuDevice", "MenuRead", "&Read", 118, "MenuReadClick", "Read|Reading parametrs from ignition", false},
        {"MenuDevice", "MenuVerify", "&Verify", 119, "MenuVerifyClick",
         "Verify|Compare set parametrs  with parametrs of ignition", false},
        {"MenuDevice", "MenuProgram", "&Program", 120, "MenuProgramClick",
         "Programing|Programing  set parametrs to ignition", false},
        {"MainMenu1", "Menu_Jet123Mode", "Jet 14-23", 0, "", "", false},
        {"Menu_Jet123Mode", "Menu_Jet123Normal", "Normal", 0, "Menu_Jet123NormalClick", "", true},
        {"Menu_Jet123Mode", "Menu_Jet123Coupled", "Coupled", 0, "Menu_Jet123CoupledClick", "", false},
        {"Menu_Jet123Mode", "Menu_Jet123Stejny", "1=2=3=4", 0, "Menu_Jet123StejnyClick", "", false},
        {"MainMenu1", "MenuTools", "Tools", 0, "", "", false},
        {"MenuTools", "MenuToolsMinus", "Minus ", 115, "MenuToolsMinusClick", "", false},
        {"MenuTools", "MenuToolsPlus", "Plus", 116, "MenuToolsPlusClick", "", false},
        {"MenuTools", "MenuZpet", "Undo", 16474, "SpeedButtonZpetClick", "", false},
        {"MenuTools", "MenuZnovu", "Redo", 49242, "SpeedButtonZnovuClick", "", false},
        {"MainMenu1", "MenuLanguage", "&Language", 0, "", "Language|Set English or Czech", false},
        {"MenuLanguage", "MenuEnglish", "&English", 0, "MenuEnglishClick", "|Set Englich menu", true},
        {"MenuLanguage", "MenuGerman", "&German", 0, "MenuGermanClick", "", false},
        {"MenuLanguage", "MenuFrench", "&Français", 0, "MenuFrenchClick", "", false},
        {"MenuLanguage", "MenuCzech", "&Czech", 0, "MenuCzechClick", "", false},
        {"MainMenu1", "MenuHelp", "&Help", 0, "", "Not available jet", false},
        {"MenuHelp", "MenuContens", "&Contens", 112, "MenuContensClick", "", false},
        {"MenuHelp", "MenuAbout", "&About...", 0, "MenuAboutClick", "", false},
        {"MainMenu1", "MenuServis", "Servis", 0, "", "", false},
        {"MenuServis", "MenuSaveAllNew", "Save All New", 0, "MenuSaveAllNewClick", "", false},
        {"MenuServis", "MenuCompareAll", "Compare All New", 0, "MenuCompareAllClick", "", false},
        {"MenuServis", "OpenOldMaps", "Open old maps", 0, "OpenOldMapsClick", "", false},
        {"MenuServis", "MenuServisUlozProcenta", "Uloz Map %", 0, "MenuServisUlozProcentaClick", "", false},
    };
    for (const Item& it : items) {
        // The caption is stored as given, including the ampersand before the access key. Shortcut
        // and check mark are copied for every entry, with 0 and false where the table sets none.
        Row& r = l.add(ControlClass::MenuItem, it.name, it.parent).text(it.caption);
        r.shortCut = it.shortCut;
        r.checked = it.checked;
        // The text is written to the hint field directly, unlike the tool bar, which goes through
        // hinted(). A hint starting with a bar, as for English, has an empty short part and a long
        // part only.
        if (*it.hint)
            r.hint = it.hint;
        if (*it.handler)
            r.bind(Event::OnClick, it.handler);
    }
}

// These rows have no place or size, since neither the dialogs nor the timer is drawn as a control
// on the window.
void addDialogsAndTimer(Builder& b)
{
    Layout& l = b.l;
    Row& open = l.add(ControlClass::OpenDialog, "OpenDialog1", kForm).text(" ");
    // A filter is a chain of pairs, a text and then its mask, parted by bars. The open dialog
    // offers two such pairs and the save dialog just the first, so a file of another kind can be
    // picked for opening but has no filter for saving.
    open.filter = "Ignition Parametrs(*.ign)|*.ign|All Files (*.*)|*.*";
    open.defaultExt = "ign";
    Row& save = l.add(ControlClass::SaveDialog, "SaveDialog1", kForm);
    save.filter = "Ignition Parametrs(*.ign)|*.ign";
    // Written without a dot, as the dialog expects. It is added when the user types a name without
    // an extension.
    save.defaultExt = "ign";
    // The dialog itself asks before an existing file is chosen for saving, so the question comes
    // before the save handler gets the name.
    save.overwritePrompt = true;
    Row& timer = l.add(ControlClass::Timer, "Timer1", kForm).bind(Event::OnTimer, "Timer1Timer");
    // In milliseconds, so the handler runs about 18 times a second at most; work in it that takes
    // longer than 55 ms delays the next tick.
    timer.interval = 55;
}

} // namespace detail

// Puts the whole window together and returns it by value, so a caller gets a fresh layout on each
// call and may change it freely. The rows go in with parents first: the window, the page control,
// the pages, then the rest.
Layout StoredMainLayout()
{
    using namespace detail;
    Layout l;
    // The builder writes into l, which is what the function returns, so l has to be declared first
    // and outlive it.
    Builder b{l};
    // The empty string is the parent: this row is the root. Its name is the one the tool bar,
    // monitor area, menu and dialogs give as their parent, so it comes from the shared constant.
    Row& form = l.add(ControlClass::Form, kForm, "")
                    .at(355, 88)
                    .size(1056, 939)
                    .text("Programming of Korvane_Brisko")
                    .colourIs(Colour::BtnFace)
                    .bind(Event::OnCreate, "FormCreate")
                    .bind(Event::OnClose, "FormClose");
    // The window's own font; a control that needs another sets it on its row, as the bike list
    // does with Tahoma.
    form.font.family = "MS Sans Serif";
    form.font.colour = Colour::WindowText;
    form.picture = Picture::Icon;

    addToolBarAndMonitor(b);

    // Added before the pages it holds. It ends at 42 + 440 = 482, and the first readout of the
    // monitor area starts 4 below that.
    Row& pc = l.add(ControlClass::PageControl, "PageControl1", kForm)
                  .at(4, 42)
                  .size(996, 440)
                  .noTab()
                  .bind(Event::OnChange, "PageControl1Change");
    // At this point the sheet has no row yet, so the name cannot be resolved until the pages are
    // in. It must match the name in addSensorPage.
    pc.activePage = "TabSheet_Cidla";
    // The pages are added in this sequence, from the bike page to the monitor page; swapping two
    // calls swaps their rows in the layout.
    addBikePage(b);
    addPositionPage(b);
    addCorrectionPage(b);
    addSensorPage(b);
    addRacePage(b);
    addGearPage(b);
    addIdlePage(b);
    addGasPage(b);
    addTuningPage(b);
    addMonitorPage(b);

    addMonitorArea(b);
    addMenu(b);
    addDialogsAndTimer(b);
    return l;
}

} // namespace korvane::forms
