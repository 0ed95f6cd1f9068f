// The components FormCreate builds in code: the map sheets with the shared map editor, the rows of
// like values on the row pages, the temperature label columns and the port menu items. They are
// laid down as rows too, named after the tables the window addresses them through.
#include <optional>

#include "forms/layout.h"
#include "forms/layout_parts.h"

namespace korvane::forms {

namespace {

using detail::kEditHeight;
using detail::kUpDownWidth;

// One code-built edit and up-down pair, entry k of ParamEdits and ParamUpDowns. The edit is laid
// down first, then the up-down at its right edge.
void codePair(Layout& l, int k, const std::string& parent, int left, int top, int width, int min, int max, int inc,
              std::optional<int> pos = std::nullopt, bool thousands = true)
{
    // k must lie in 0..340: both tables hold 341 entries and operator[] does not check the index.
    // The same k used twice would add a second row of the same name, which a lookup by name never
    // reaches.
    const std::string edit = indexedName("ParamEdits", k);
    const std::string upDown = indexedName("ParamUpDowns", k);
    l.add(ControlClass::Edit, edit, parent)
        .at(left, top)
        .size(width, kEditHeight)
        .bind(Event::OnClick, "EditOnClick")
        .bind(Event::OnKeyPress, "FormKeyPress");
    Row& u = l.add(ControlClass::UpDown, upDown, parent)
                 .at(left + width, top)
                 .size(kUpDownWidth, kEditHeight)
                 .bind(Event::OnClick, "UpDownClick");
    u.min = min;
    u.max = max;
    u.increment = inc;
    u.position = pos;
    u.thousands = thousands;
    u.associate = edit;
    l.paramEdits[static_cast<size_t>(k)] = edit;
    l.paramUpDowns[static_cast<size_t>(k)] = upDown;
}

// Adds the row only. A caller that wants the button in an index table, as with ColumnSpinButtons,
// stores the name itself.
Row& spinButton(Layout& l, const std::string& name, const std::string& parent, int left, int top, int w, int h,
                const std::string& down, const std::string& up)
{
    return l.add(ControlClass::CSpinButton, name, parent)
        .at(left, top)
        .size(w, h)
        .bind(Event::OnDownClick, down)
        .bind(Event::OnUpClick, up);
}

// The parent is fixed, so MapEditor has to be laid down first. The handler hangs on OnMouseUp; in
// the VCL, OnClick would also fire when code changes the check mark.
Row& codeCheck(Layout& l, const std::string& name, int left, int top, int width, const std::string& caption,
               const std::string& handler)
{
    return l.add(ControlClass::CheckBox, name, "MapEditor")
        .at(left, top)
        .size(width, 17)
        .text(caption)
        .noTab()
        .bind(Event::OnMouseUp, handler);
}

constexpr int kDefaultCheckWidth = 97; // a new check box's width

// Entry i stands for -10 + 15 * i degrees, so entry 8 is 110. Leading blanks bring each text to
// six characters.
const char* const kTempCaptions[9] = {"-10 °C", "  5 °C", " 20 °C", " 35 °C", " 50 °C",
                                      " 65 °C", " 80 °C", " 95 °C", "110 °C"};

} // namespace

// Needs the stored rows first: PageControl1 and the TabSheet_ names are looked up with at(), which
// throws when one is missing. Of ParamEdits and ParamUpDowns it fills 0..14 for the column heads,
// 15..24 for the row heads, 25..174 for the grid and 175..180 for the extra fields.
void CreateUni(Layout& l)
{
    const int codeBuilt[9] = {1, 2, 3, 4, 5, 6, 7, 11, 12};
    for (int n : codeBuilt) {
        const std::string name = indexedName("PageSheets", n);
        Row& r = l.add(ControlClass::TabSheet, name, "PageControl1");
        r.pageIndex = n;
        l.pageSheets[static_cast<size_t>(n)] = name;
    }
    // Indexed by page number, with null for the stored sheets, which keep their own captions. A
    // page added to codeBuilt needs a text here, because a std::string must not be assigned a null
    // pointer.
    const char* captions[19] = {nullptr,   "Advance", "Inj-1A", "Inj-2A", "Inj-3A",       "Inj-4A",       "Inj-B",
                                "Inj-IAP", nullptr,   nullptr,  nullptr,  "Intake Servo", "Exhaust Servo"};
    for (int n : codeBuilt)
        l.at(l.pageSheets[static_cast<size_t>(n)]).caption = captions[n];
    // These ten numbers and the nine in codeBuilt must together cover 0..18 once each; a gap would
    // leave an empty name, and the loop below would fail to find its row.
    const std::pair<int, const char*> stored[] = {
        {0, "TabSheet_Bike"},    {10, "TabSheet_Cidla"},   {8, "TabSheet_Poloha"}, {9, "TabSheet_Korekce"},
        {13, "TabSheet_Idle"},   {14, "TabSheet_Gas"},     {15, "TabSheet_Race"},  {16, "TabSheet_Gear"},
        {17, "TabSheet_Ladeni"}, {18, "TabSheet_Monitor"},
    };
    for (const auto& [n, name] : stored)
        l.pageSheets[static_cast<size_t>(n)] = name;
    // Gives the stored sheets their page numbers too. The order of pages comes from pageIndex, not
    // from the order in which the rows were created.
    for (int n = 0; n < 19; ++n)
        l.at(l.pageSheets[static_cast<size_t>(n)]).pageIndex = n;

    const std::string ed = "MapEditor";
    Row& editor = l.add(ControlClass::GroupBox, ed, l.pageSheets[1]);
    editor.alignClient = true;

    l.add(ControlClass::Label, "LabelRpmAxis", ed).at(13, 16).text("RPM");
    l.add(ControlClass::Label, "LabelLoadAxis", ed).at(7, 37).text("TPS");
    const char* rowTexts[10] = {"0%", "2%", "5%", "10%", "20%", "30%", "40%", "60%", "80%", "100%"};
    for (int r = 0; r < 10; ++r) {
        const std::string name = indexedName("RowCaptions", r);
        // Each further digit moves the caption 6 pixels left, so the percent signs roughly line
        // up: "5%" starts at 16, "80%" at 10 and "100%" at 4.
        const int left = r <= 2 ? 16 : (r <= 8 ? 10 : 4);
        l.add(ControlClass::Label, name, ed).at(left, 56 + 30 * r).text(rowTexts[r]);
        l.rowCaptions[static_cast<size_t>(r)] = name;
    }

    for (int c = 0; c < 15; ++c)
        codePair(l, c, ed, 56 + 62 * c, 21, 40, 300, 25000, 100);

    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 15; ++c) {
            // The grid is numbered row by row behind the 25 axis fields. Row 2, column 3 is entry
            // 25 + 30 + 3 = 58 at (242, 113); its value label is entry 33, since that table starts
            // at 0.
            const int left = 56 + 62 * c;
            const int top = 53 + 30 * r;
            // The grid's Max and Increment depend on the page; they are set when a map page shows.
            codePair(l, 25 + 15 * r + c, ed, left, top, 40, 0, 100, 1);
            const std::string name = indexedName("GridValueLabels", 15 * r + c);
            l.add(ControlClass::Label, name, ed).at(left + 5, top + 5).size(40, kAuto).text("11.92");
            l.gridValueLabels[static_cast<size_t>(15 * r + c)] = name;
        }

    for (int c = 0; c < 15; ++c) {
        const std::string name = indexedName("ColumnSpinButtons", c);
        spinButton(l, name, ed, 71 + 62 * c, 350, 17, 23, "CSpinButtonDownClick_Uni", "CSpinButtonUpClick_Uni");
        l.columnSpinButtons[static_cast<size_t>(c)] = name;
    }

    // Counted back from the right edge, so PageControl1 must have a real width by now, not kAuto.
    // "All" then starts 56 pixels before that edge and, being 52 wide, ends 4 before it.
    const int toolsLeft = l.at("PageControl1").width - 96;
    const int toolsTop = 378;
    spinButton(l, "ToolsSpinButton", ed, toolsLeft, toolsTop, 20, 25, "MenuToolsMinusClick", "MenuToolsPlusClick");
    const int allLeft = toolsLeft + 40;
    const int allTop = toolsTop + 7;
    codeCheck(l, "CheckBoxAll_Uni", allLeft, allTop, 52, "All", "CheckBoxMouseUp"); // "Alles" whole
    codeCheck(l, "CheckBoxTps_Uni", 20, allTop, 50, "TPS", "CheckBoxTps_UniMouseUp");

    // Two column widths apart: the fields start 62, 186, 310 and so on up to 682 pixels right of
    // allLeft.
    for (int j = 0; j < 6; ++j)
        codePair(l, 175 + j, ed, allLeft + 62 * (2 * j + 1), allTop - 2, 30, 0, 100, 1);

    for (int j = 0; j < 6; ++j) {
        const std::string name = indexedName("MapExtraLabels", j);
        l.add(ControlClass::Label, name, ed).at(50 * (j + 1), allTop - 2);
        l.mapExtraLabels[static_cast<size_t>(j)] = name;
    }
    // Entry 5 stays 4 pixels higher than these five. Its font is 19 pixels high against their 11,
    // so half the difference of 8 brings the middles of the texts level.
    for (int j = 0; j < 5; ++j)
        l.at(l.mapExtraLabels[static_cast<size_t>(j)]).top = allTop + 2;
    Row& channel = l.at(l.mapExtraLabels[5]);
    channel.caption = "  1->2->3  ";
    channel.left = 10;
    channel.colour = Colour::Yellow;
    channel.font.pixelHeight = 19; // 14 points

    {
        // Spans the first grid row, from the edit of column 0 to the right edge of the up-down of
        // column 14, so the grid must be complete. Both references are still in use after the add
        // below; they hold because rows is a deque.
        const Row& first = l.at(l.paramEdits[25]);
        const Row& last = l.at(l.paramUpDowns[25 + 14]);
        Row& bevel = l.add(ControlClass::Bevel, "MapBevel", ed)
                         .at(first.left, first.top - 6)
                         .size(last.left + last.width - first.left, 2);
        (void)bevel;
    }

    codeCheck(l, "CheckBoxZobrMs_Uni", 740, allTop, 50, "Ms", "CheckBoxTps_UniMouseUp");
    // The servo check box is wider than a new one (97) for "Servo Axessible" and "Servo
    // povoleno"; "Procent" moves right by as much and ends before the mode group.
    codeCheck(l, "CheckBoxServoEnable", 20, allTop, 104, "Servo enable", "CheckBoxServoEnableMouseUp");
    // The servo check box ends at 20 + 104 = 124, this one runs from 127 to 191, and the mode
    // group begins at 192. Widening one of them means moving its neighbours.
    codeCheck(l, "CheckBoxProcenta", 127, allTop, 64, "Procent", "CheckBoxProcentaMouseUp");
    {
        // The top follows the column spin buttons: 350 + 22 = 372.
        const int top = l.at(l.columnSpinButtons[0]).top + 22;
        // Stored 150 wide at 200: each of its three columns then holds "R + T" only in part at
        // this program's font. 176 wide from 192 it ends before the hysteresis field at 370.
        Row& r = l.add(ControlClass::RadioGroup, "RadioGroupServoMode", ed)
                     .at(192, top)
                     .size(176, 35)
                     .noTab()
                     .bind(Event::OnClick, "RadioGroupServoModeClick");
        r.columns = 3;
        r.items = {"R + T", "RPM", "TPS"};
        r.itemIndex = -1;
    }
    codeCheck(l, "CheckBoxStepMotor", 520, allTop, kDefaultCheckWidth, "Step motor", "CheckBoxMouseUp");

    // Laid down last in spite of their low numbers 15..24, so in tab order they come after the
    // grid. Their tops use the grid's formula and must change with it. Thousands are off, so 1000
    // shows without a separator.
    for (int r = 0; r < 10; ++r)
        codePair(l, 15 + r, ed, 4, 53 + 30 * r, 30, 0, 1000, 1, std::nullopt, false);
}

// Works on the stored group boxes and fills entries 181..340 without a gap. Each block's first
// number is the previous block's plus its length, so lengthening one block shifts all that follow,
// along with any code that uses those numbers.
void CreateDalsi(Layout& l)
{
    // The edits hang on the stored labels, 3 pixels above each label's top, so moving a label in
    // the stored layout moves its whole row of fields.
    const int a1 = l.at("LabelPolohaA_1").top - 3;
    const int a2 = l.at("LabelPolohaA_2").top - 3;
    const int b1 = l.at("LabelPolohaB_1").top - 3;
    const int b2 = l.at("LabelPolohaB_2").top - 3;
    // One pass lays down both fields of column i in each group box, so the tab key goes down a
    // column before moving right. Separate loops would give the same numbers but another tab
    // order.
    for (int i = 0; i < 15; ++i) {
        const int left = 44 + 60 * i;
        codePair(l, 181 + i, "GroupBoxPolohaA", left, a1, 40, 300, 25000, 100);
        codePair(l, 196 + i, "GroupBoxPolohaA", left, a2, 40, 0, 720, 5);
        codePair(l, 211 + i, "GroupBoxPolohaB", left, b1, 40, 300, 25000, 100);
        codePair(l, 226 + i, "GroupBoxPolohaB", left, b2, 40, 0, 720, 5);
    }
    l.at("RadioGroupPolohaA").tabStop = false;
    l.at("RadioGroupPolohaB").tabStop = false;

    for (int i = 0; i < 5; ++i) {
        codePair(l, 241 + i, "GroupBoxKorVodaVzduch", 85, 53 + 38 * i, 40, 10, 250, 1);
        codePair(l, 246 + i, "GroupBoxKorVodaVzduch", 165, 53 + 38 * i, 40, 10, 250, 1);
    }
    for (int i = 0; i < 5; ++i)
        codePair(l, 251 + i, "GroupBoxIgnVoda", 85, 65 + 39 * i, 40, -20, 20, 1);

    for (int i = 0; i < 9; ++i) {
        const std::string name = indexedName("SensorTempLabels", i);
        l.add(ControlClass::Label, name, "GroupBoxCidloTVodaVzduch").at(34, 65 + 37 * i);
        l.sensorTempLabels[static_cast<size_t>(i)] = name;
        codePair(l, 256 + i, "GroupBoxCidloTVodaVzduch", 85, 65 + 37 * i, 40, 0, 5000, 1);
        codePair(l, 265 + i, "GroupBoxCidloTVodaVzduch", 165, 65 + 37 * i, 40, 0, 5000, 1);
    }
    // Must come before the two idle loops further down, which copy their captions from these
    // labels and would otherwise copy empty texts.
    for (int i = 0; i < 9; ++i)
        l.at(l.sensorTempLabels[static_cast<size_t>(i)]).caption = kTempCaptions[i];

    // All 21 items share one handler, which therefore has to find out for itself which item was
    // clicked.
    for (int i = 0; i < 21; ++i) {
        const std::string name = indexedName("ComMenuItems", i);
        l.add(ControlClass::MenuItem, name, "MenuCom")
            .text("Com " + std::to_string(i + 1))
            .bind(Event::OnClick, "MenuCom1Click");
        l.comMenuItems[static_cast<size_t>(i)] = name;
    }
    // Entry 20 was given "Com 21" by the loop; the numbered ports end at "Com 20".
    l.at(l.comMenuItems[20]).caption = "Com Auto";

    // Seven fields here against six in the next block, starting one step higher: 26 + 39 = 65, so
    // entry 275 has the same top as entry 281 in its own group box.
    for (int i = 0; i < 7; ++i)
        codePair(l, 274 + i, "GroupBoxNapetiProGear", 24, 26 + 39 * i, 40, 0, 5000, 1);
    for (int i = 0; i < 6; ++i)
        codePair(l, 281 + i, "GroupBoxRpmSpeedProGear", 24, 65 + 39 * i, 40, 1, 32000, 1);
    for (int i = 0; i < 6; ++i) {
        // The left column takes the higher numbers, 293..298, and the right column 287..292, so
        // position on the page does not follow the entry number.
        codePair(l, 293 + i, "GroupBoxGearKor", 24, 65 + 39 * i, 30, -20, 20, 1);
        // Stored unscaled into one byte each, so 255 is the limit: a larger value would wrap.
        codePair(l, 287 + i, "GroupBoxGearKor", 102, 65 + 39 * i, 30, 0, 255, 1);
    }
    // Each pass lays down one row of four, so the tab key runs across. Only the first two columns
    // get a start position, 15000; the other two stay unset.
    for (int i = 0; i < 6; ++i) {
        const int top = 65 + 39 * i;
        codePair(l, 299 + i, "GroupBoxClutch", 24, top, 42, 900, 25000, 100, 15000);
        codePair(l, 305 + i, "GroupBoxClutch", 114, top, 42, 900, 25000, 100, 15000);
        codePair(l, 311 + i, "GroupBoxClutch", 254, top, 42, 0, 1250, 5);
        codePair(l, 317 + i, "GroupBoxClutch", 394, top, 42, 0, 2500, 100);
    }

    for (int i = 0; i < 9; ++i) {
        const std::string name = indexedName("IdleServoTempLabels", i);
        l.add(ControlClass::Label, name, "GroupBoxIdleServoPoz")
            .at(24, 35 + 37 * i)
            .text(l.at(l.sensorTempLabels[static_cast<size_t>(i)]).caption);
        l.idleServoTempLabels[static_cast<size_t>(i)] = name;
        // The label's top less 4 puts the first field at 31 and the last, entry 331, at 327.
        codePair(l, 323 + i, "GroupBoxIdleServoPoz", 70, l.at(name).top - 4, 42, 0, 12000, 50, 1000);
    }
    {
        // Directly below the last idle row there is no room left inside the group box, so the
        // spin button stands right of that row, where it can be operated.
        const Row& lastEdit = l.at(l.paramEdits[331]);
        const Row& lastUpDown = l.at(l.paramUpDowns[331]);
        // The left edge comes to 70 + 42 + kUpDownWidth + 8 and the top to 327 - 1 = 326. Both
        // follow the last row if it moves.
        spinButton(l, "IdleSpinButton", "GroupBoxIdleServoPoz", lastUpDown.left + lastUpDown.width + 8,
                   lastEdit.top - 1, 17, 23, "CSpinButtonDownClick_Idle", "CSpinButtonUpClick_Idle");
    }
    for (int i = 0; i < 9; ++i) {
        const std::string name = indexedName("IdleAdvTempLabels", i);
        l.add(ControlClass::Label, name, "GroupBoxIdleAdvPoz")
            .at(24, 35 + 37 * i)
            .text(l.at(l.sensorTempLabels[static_cast<size_t>(i)]).caption);
        l.idleAdvTempLabels[static_cast<size_t>(i)] = name;
        // Ends at entry 332 + 8 = 340, the last one the tables hold. Any further pair needs larger
        // arrays in Layout.
        codePair(l, 332 + i, "GroupBoxIdleAdvPoz", 70, l.at(name).top - 4, 42, 0, 12000, 50, 1000);
    }
}

} // namespace korvane::forms
