/*
 * Works out what the map editor shows for a page and returns it as a plan, without changing the
 * image or a control. The page, the image and the millisecond box give a display mode; the mode
 * decides the state of the axis, the grid cells, the row captions and the tools. A case for each
 * kind of page then places the extra boxes and labels, and the servo controls are settled last.
 * Control numbers follow the grid row by row, 15 to a row, in step with the map words in the
 * image.
 */
#include "image/map_layout.h"

#include <algorithm>

#include "image/map_pages.h"

namespace korvane {

namespace {

// Shows or hides an edit box together with its up-down. Where the two differ, as in the read-only
// grid, they are set one by one instead.
void pair(ControlPlan& p, int k, bool visible)
{
    p.at(paramEdit(k)).visible = visible;
    p.at(paramUpDown(k)).visible = visible;
}

// State of the controls that share one grid cell. An empty editEnabled is passed to the plan as
// empty, so a hidden box gets no enabled state from here.
struct Cell {
    bool editVisible;
    std::optional<bool> editEnabled;
    bool upDownVisible;
    bool labelVisible;
};

// Modes 1 and 2 show edit boxes and modes 3 and 4 show labels; the second of each pair is
// read-only and so has no up-downs. Mode 5 is the editable grid cut down to its last row, mode 6
// to its first column, and any other mode hides the cell.
Cell cellFor(int mode, int r, int c)
{
    switch (mode) {
    case 1: return {true, true, true, false};
    case 2: return {true, false, false, false};
    case 3: return {false, std::nullopt, true, true};
    case 4: return {false, std::nullopt, false, true};
    case 5:
        if (r != 9)
            return {false, std::nullopt, false, false};
        return {true, true, true, false};
    case 6:
        if (c != 0)
            return {false, std::nullopt, false, false};
        return {true, true, true, false};
    default: return {false, std::nullopt, false, false};
    }
}

} // namespace

int ServoDisplayMode(const ParamImage& img, int page)
{
    int enable = 0, mode = 0;
    if (page == 11) {
        enable = img.byte(field::bIntakeServoEnable);
        mode = img.byte(field::bIntakeServoMode);
    } else if (page == 12) {
        enable = img.byte(field::bExhaustServoEnable);
        mode = img.byte(field::bExhaustServoMode);
    } else {
        return -1;
    }
    // The cap at 2 also keeps the result inside the three-entry table in MapDisplayMode.
    return enable == 0 ? -1 : std::min(mode, 2);
}

// Picks the mode that cellFor and the layout work from. Pages without a case get 0, which hides
// the grid.
int MapDisplayMode(int page, const ParamImage& img, bool msDisplay)
{
    const bool coupled = img.byte(field::bInjectionMode) == 1;
    switch (page) {
    // With the TPS rows switched off the advance map shrinks to one row.
    case 1: return img.byte(field::bAdvanceTpsRows) != 0 ? 1 : 5;
    case 2:
    case 7: return msDisplay ? 3 : 1;
    case 3:
    case 4:
    case 5:
        // In coupled injection mode these pages become read-only, in either unit. Pages 2 and 7
        // stay editable.
        if (msDisplay)
            return coupled ? 4 : 3;
        return coupled ? 2 : 1;
    case 6: return 1;
    case 11:
    case 12: {
        // Indexed by servo mode: 0 gives the whole grid, 1 the single row, 2 the single column. A
        // mode byte of 7 counts as 2 and so gives 6, while a disabled servo gives 0.
        static constexpr int kByServoMode[] = {1, 5, 6};
        const int m = ServoDisplayMode(img, page);
        return m < 0 ? 0 : kByServoMode[m];
    }
    default: return 0;
    }
}

std::string MsText(uint16_t us)
{
    std::string frac = std::to_string(us % 1000);
    frac.insert(0, 3 - frac.size(), '0');
    std::string s = std::to_string(us / 1000) + "." + frac;
    if (s.size() < 5)
        s.insert(0, 5 - s.size(), ' ');
    return s + " ";
}

// The equals sign marks channels with the same map, the arrow channels that follow the first. A
// count of 1 also lands in the default text, but the pages that show this caption hide it for one
// channel.
std::string ChannelCaption(int channelCount, bool same)
{
    switch (channelCount) {
    case 2: return same ? "  1 = 2  " : "  1 -> 2  ";
    case 3: return same ? "  1 = 2 = 3  " : "  1 -> 2, 3  ";
    default: return same ? "  1 = 2 = 3 = 4  " : "  1 -> 2, 3, 4  ";
    }
}

// Builds the whole plan for one page. Controls shared between pages are given a state even when
// hidden, because they may still be showing what the previous page needed.
MapLayoutPlan MapPageLayout(const ParamImage& img, const TextTable& texts, const MapLayoutInputs& in,
                            const PageState& previous)
{
    MapLayoutPlan out;
    ControlPlan& p = out.plan;
    const int page = in.page;
    const int engine = img.byte(field::bEngineType);
    // These are the two types whose constants take the lobe width in SetEngineTypeDefaults; page 1
    // shows the box for it only then.
    out.advanceLimitFlag = (engine == 7 || engine == 22) ? 1 : 0;
    out.sameMode = img.byte(field::bInjectionMode) == 2 ? 1 : 0;
    out.coupledMode = img.byte(field::bInjectionMode) == 1 ? 1 : 0;
    // Decided by the active tab and not by in.page, so the caller has to pass a matching pair.
    const bool iapView = in.activePageIndex == 7;
    out.msDisplay = in.msChecked ? 1 : 0;
    // Starts from the previous offsets, so anything SetMapOffsets leaves alone carries over.
    PageState offsets = previous;
    SetMapOffsets(page, offsets);
    out.axisOffset = offsets.axisOffset;
    out.mapOffset = offsets.mapOffset;

    const int mode = MapDisplayMode(page, img, in.msChecked);
    out.displayMode = mode;

    // Column axis.
    {
        // Mode 6 has a single column and needs no RPM axis. Up-downs are left out of the read-only
        // modes 2 and 4, and the column spin buttons also out of mode 5, where a column is one
        // cell.
        const bool edit = mode != 0 && mode != 6;
        const bool upDown = mode == 1 || mode == 3 || mode == 5;
        const bool spin = mode == 1 || mode == 3;
        for (int c = 0; c < field::kAxisPoints; ++c) {
            p.at(paramEdit(kAxisPair + c)).visible = edit;
            p.at(paramUpDown(kAxisPair + c)).visible = upDown;
            p.at("ColumnSpinButtons", c).visible = spin;
        }
        p.at("LabelRpmAxis").visible = edit;
    }

    // Grid.
    for (int r = 0; r < field::kMapRows; ++r)
        for (int c = 0; c < field::kAxisPoints; ++c) {
            const int i = 15 * r + c;
            const Cell cell = cellFor(mode, r, c);
            ControlOp& e = p.at(paramEdit(kGridPair + i));
            e.visible = cell.editVisible;
            e.enabled = cell.editEnabled;
            p.at(paramUpDown(kGridPair + i)).visible = cell.upDownVisible;
            p.at("GridValueLabels", i).visible = cell.labelVisible;
        }

    // Milliseconds in the value labels.
    if (in.msChecked && PercentMapOf(page) >= 0)
        for (int i = 0; i < field::kMapCells; ++i)
            p.at("GridValueLabels", i).caption = MsText(img.word(out.mapOffset + i));

    // Row 9 stands at row 0's height in the one-row mode.
    {
        // Set in all modes, so that leaving mode 5 puts the row back. With the default tops the
        // boxes stand at 53 in mode 5 and at 323 otherwise, their labels 5 lower.
        const int top = (mode == 5 ? in.rowCaption0Top : in.rowCaption9Top) - 3;
        for (int c = 0; c < field::kAxisPoints; ++c) {
            const int i = 15 * 9 + c;
            p.at(paramEdit(kGridPair + i)).top = top;
            p.at(paramUpDown(kGridPair + i)).top = top;
            p.at("GridValueLabels", i).top = top + 5;
        }
    }

    // Row axis and captions.
    for (int r = 0; r < field::kMapRows; ++r)
        pair(p, kRowPair + r, iapView);
    p.at("LabelLoadAxis").caption = iapView ? "IAP [kPa]" : "TPS";
    {
        // The IAP view replaces the fixed row captions with the editable row boxes set above. The
        // single row of mode 5 needs neither captions nor an axis title.
        const bool rowsShown = mode != 0 && mode != 5;
        for (int r = 0; r < field::kMapRows; ++r)
            p.at("RowCaptions", r).visible = rowsShown && !iapView;
        p.at("LabelLoadAxis").visible = rowsShown;
    }

    // Tools.
    {
        // The tools appear only in modes where some cell can be changed.
        const bool tools = mode == 1 || mode == 3 || mode == 5 || mode == 6;
        p.at("ToolsSpinButton").visible = tools;
        p.at("CheckBoxAll_Uni").visible = tools;
        p.at("CheckBoxTps_Uni").visible = page == 1;
    }

    // Channel caption.
    const int channels = img.byte(field::bChannelCount);
    {
        // Text and colour are set for any page; whether the label shows is left to the page cases
        // below.
        ControlOp& cap = p.at("MapExtraLabels", 5);
        cap.caption = ChannelCaption(channels, out.sameMode != 0);
        cap.colour = out.sameMode ? Colour::Aqua : Colour::Yellow;
    }
    p.at("MapBevel").visible = mode != 0;

    // Per-page extras.
    auto extra = [&](int j) -> ControlOp& { return p.at(paramEdit(kExtraPair + j)); };
    auto showExtra = [&](int j, bool v) { pair(p, kExtraPair + j, v); };
    auto label = [&](int j) -> ControlOp& { return p.at("MapExtraLabels", j); };
    const bool sameOrCoupled = out.sameMode || out.coupledMode;
    switch (page) {
    case 1: {
        p.at("CheckBoxZobrMs_Uni").visible = false;
        // Positions run rightwards from the TPS box. With its default left of 20, box 4 stands at
        // 90, label 0 at 145, the channel boxes at 265, 320, 375 and 430, label 1 at 485, box 5 at
        // 635 and label 2 at 685.
        const int e4 = in.tpsBoxLeft + 70;
        showExtra(4, true);
        extra(4).left = e4;
        const int l0 = e4 + 55;
        label(0).visible = true;
        label(0).caption = texts[TextBaseAdvance];
        label(0).left = l0;
        for (int j = 0; j < 4; ++j) {
            // One correction box per channel: a count of 3 shows boxes 0 to 2. Box 0 stays
            // whatever the count says.
            showExtra(j, j == 0 || channels >= j + 1);
            extra(j).left = l0 + 120 + 55 * j;
            extra(j).width = 30;
        }
        const int l1 = l0 + 120 + 55 * 3 + 55;
        label(1).visible = true;
        label(1).caption = texts[TextCylinderCorrection];
        label(1).left = l1;
        showExtra(5, out.advanceLimitFlag != 0);
        extra(5).left = l1 + 150;
        label(2).visible = out.advanceLimitFlag != 0;
        label(2).caption = texts[TextLobeWidth];
        label(2).left = l1 + 150 + 50;
        label(3).visible = false;
        label(4).visible = false;
        label(5).visible = false;
        break;
    }
    case 2: {
        p.at("CheckBoxZobrMs_Uni").visible = true;
        static constexpr TextSlot kCaps[] = {TextIapToTp, TextTpsMin, TextTpsMax, TextRpmMin, TextRpmMax};
        for (int j = 0; j < 5; ++j) {
            label(j).visible = true;
            label(j).caption = texts[kCaps[j]];
        }
        label(5).visible = sameOrCoupled && channels != 1;
        for (int j = 0; j < 6; ++j)
            showExtra(j, j < 4);
        // x moves on with each assignment, so the order of these lines is the order on screen.
        // Labels land at 180, 305, 415, 535 and 655, boxes at 250, 360, 470 and 590; the fifth
        // label has no box of this group after it.
        int x = 180;
        label(0).left = x;
        extra(0).left = x += 70;
        label(1).left = x += 55;
        extra(1).left = x += 55;
        label(2).left = x += 55;
        extra(2).left = x += 55;
        label(3).left = x += 65;
        extra(3).left = x += 55;
        label(4).left = x += 65;
        static constexpr int kWidths[] = {30, 30, 40, 40};
        for (int j = 0; j < 4; ++j)
            extra(j).width = kWidths[j];
        break;
    }
    case 3:
    case 4:
    case 5:
        // Hiding the box does not clear it: a checked box still selects millisecond labels in
        // coupled mode.
        p.at("CheckBoxZobrMs_Uni").visible = !out.coupledMode;
        for (int j = 0; j < 5; ++j)
            label(j).visible = false;
        for (int j = 0; j < 6; ++j)
            showExtra(j, false);
        label(5).visible = sameOrCoupled && channels != 1;
        break;
    case 6:
        p.at("CheckBoxZobrMs_Uni").visible = false;
        for (int j = 0; j < 6; ++j) {
            label(j).visible = false;
            showExtra(j, false);
        }
        break;
    case 7: {
        p.at("CheckBoxZobrMs_Uni").visible = true;
        for (int j = 0; j < 6; ++j)
            label(j).visible = j == 1;
        label(1).caption = texts[TextCylinderCorrection];
        // The same rule as on page 1, with wider boxes 65 apart: 200, 265, 330 and 395, and the
        // label after them at 460.
        for (int j = 0; j < 4; ++j) {
            showExtra(j, j == 0 || channels >= j + 1);
            extra(j).left = 200 + 65 * j;
            extra(j).width = 40;
        }
        showExtra(4, false);
        showExtra(5, false);
        const int l1 = 200 + 65 * 3 + 65;
        label(1).left = l1;
        extra(5).left = l1 + 150;
        label(2).left = l1 + 150 + 50;
        break;
    }
    case 11:
    case 12: {
        p.at("CheckBoxZobrMs_Uni").visible = false;
        label(0).visible = false;
        label(2).visible = false;
        label(5).visible = false;
        showExtra(0, mode != 0);
        label(1).visible = mode != 0;
        label(1).caption = texts[TextHysteresisMv];
        // Pages 11 and 12 share this case, but the step motor boxes and labels belong to page 11
        // alone.
        const bool stepMotor = page == 11 && img.byte(field::bStepMotor) != 0;
        showExtra(2, stepMotor);
        showExtra(3, stepMotor);
        label(3).visible = stepMotor;
        label(3).caption = texts[TextPeriodMs];
        label(4).visible = stepMotor;
        label(4).caption = texts[TextExcitationUs];
        showExtra(1, false);
        showExtra(4, false);
        showExtra(5, false);
        extra(0).left = 370;
        label(1).left = 430;
        extra(2).left = 620;
        label(3).left = 670;
        extra(3).left = 750;
        label(4).left = 815;
        extra(0).width = 35;
        extra(2).width = 25;
        extra(3).width = 40;
        // Bike code 47 can see this box on page 11 but not change it.
        p.at("CheckBoxStepMotor").enabled = img.byte(field::bBikeCode) != 47;
        break;
    }
    default: break;
    }
    for (const ControlOp& r : ExtraRangesPlan(page).ops)
        p.ops.push_back(r);
    // The page cases move and resize only the edit boxes, so the up-downs must be told to go along
    // or they would stay at their old places.
    for (int j = 0; j < 6; ++j)
        p.at(paramUpDown(kExtraPair + j)).followEdit = true;

    // Servo controls.
    const bool servoPage = page == 11 || page == 12;
    // Stays visible while the servo is disabled, since it is the control that turns the servo on
    // again; the other servo controls disappear with the map.
    p.at("CheckBoxServoEnable").visible = servoPage;
    p.at("CheckBoxProcenta").visible = servoPage && mode != 0;
    p.at("RadioGroupServoMode").visible = servoPage && mode != 0;
    p.at("CheckBoxStepMotor").visible = page == 11 && mode != 0;
    return out;
}

} // namespace korvane
