/*
 * Works out what the shared map editor shows for a page and returns it as a plan of control
 * settings, without touching a control itself. MapPageLayout picks one display mode from the
 * image, the page and the millisecond box, then hands it to the helpers for axes, grid, captions
 * and tools. A page-specific step then places the extra fields, whose edit, up-down and label
 * indexes are reused with other meanings from page to page. Because the controls are shared, a
 * page also has to hide what another page may have left visible.
 */
#include "image/map_layout.h"

#include <algorithm>

#include "image/map_pages.h"

namespace korvane {

namespace {

// What each display mode shows. Every question stands on its own, also where two of them answer
// alike for some modes, so that one can change without the other.
constexpr bool showsAxisEdits(MapDisplayMode m) { return m != MapHidden && m != MapTpsColumn; }
// The read-only and milliseconds-only modes are missing here although their axis edits show: a
// coupled channel's axis is shifted along with the Inj-1A axis.
constexpr bool showsAxisUpDowns(MapDisplayMode m) { return m == MapEditable || m == MapMsUpDowns || m == MapRpmRow; }
constexpr bool showsColumnSpinButtons(MapDisplayMode m) { return m == MapEditable || m == MapMsUpDowns; }
constexpr bool showsTools(MapDisplayMode m) // the tools spin button and "All"
{
    return m == MapEditable || m == MapMsUpDowns || m == MapRpmRow || m == MapTpsColumn;
}
constexpr bool showsRowCaptions(MapDisplayMode m) { return m != MapHidden && m != MapRpmRow; }
constexpr bool liftsRow9(MapDisplayMode m) { return m == MapRpmRow; }

// An edit and its up-down share one index, so they are shown and hidden together.
void pair(ControlPlan& p, int k, bool visible)
{
    p.at(paramEdit(k)).visible = visible;
    p.at(paramUpDown(k)).visible = visible;
}

// How one grid cell appears. An empty editEnabled leaves the enabled state out of the plan, which
// is used where the edit is hidden anyway.
struct Cell {
    bool editVisible;
    std::optional<bool> editEnabled;
    bool upDownVisible;
    bool labelVisible;
};

Cell cellFor(MapDisplayMode mode, int r, int c)
{
    constexpr Cell kHidden{false, std::nullopt, false, false};
    constexpr Cell kEditable{true, true, true, false};
    switch (mode) {
    case MapEditable: return kEditable;
    case MapReadOnly: return {true, false, false, false};
    // In both millisecond modes the value label takes the edit's place; they differ in whether the
    // up-downs remain.
    case MapMsUpDowns: return {false, std::nullopt, true, true};
    case MapMsOnly: return {false, std::nullopt, false, true};
    // Row 9 is cells 135 to 149 of the grid; the other rows are hidden.
    case MapRpmRow: return r == 9 ? kEditable : kHidden;
    // Column 0 is cells 0, 15, 30 and so on up to 135.
    case MapTpsColumn: return c == 0 ? kEditable : kHidden;
    case MapHidden: break;
    }
    return kHidden;
}

void layoutColumnAxis(ControlPlan& p, MapDisplayMode mode)
{
    for (int c = 0; c < field::kAxisPoints; ++c) {
        p.at(paramEdit(kAxisPair + c)).visible = showsAxisEdits(mode);
        p.at(paramUpDown(kAxisPair + c)).visible = showsAxisUpDowns(mode);
        p.at("ColumnSpinButtons", c).visible = showsColumnSpinButtons(mode);
    }
    p.at("LabelRpmAxis").visible = showsAxisEdits(mode);
}

void layoutGrid(ControlPlan& p, MapDisplayMode mode)
{
    for (int r = 0; r < field::kMapRows; ++r)
        for (int c = 0; c < field::kAxisPoints; ++c) {
            // Cells are numbered row by row, so row 2, column 3 is cell 33. The image maps use the
            // same order.
            const int i = 15 * r + c;
            const Cell cell = cellFor(mode, r, c);
            ControlOp& e = p.at(paramEdit(kGridPair + i));
            e.visible = cell.editVisible;
            e.enabled = cell.editEnabled;
            p.at(paramUpDown(kGridPair + i)).visible = cell.upDownVisible;
            p.at("GridValueLabels", i).visible = cell.labelVisible;
        }
}

// The value labels of a word map show its microseconds as milliseconds.
void msTexts(ControlPlan& p, const ParamImage& img, int mapOffset)
{
    // Reads words, so mapOffset must be the place of a word map; the caller checks this through
    // PercentMapOf.
    for (int i = 0; i < field::kMapCells; ++i)
        p.at("GridValueLabels", i).caption = MsText(img.word(mapOffset + i));
}

// Row 9 stands at row 0's height in the one-row mode and at its own in every other.
void placeRow9(ControlPlan& p, MapDisplayMode mode, const MapLayoutInputs& in)
{
    // With the default caption tops of 56 and 326, the row's edits go to 53 in the one-row mode
    // and to 323 otherwise, and its labels sit 5 pixels lower. Setting the normal height too
    // brings the row back after a page that lifted it.
    const int top = (liftsRow9(mode) ? in.rowCaption0Top : in.rowCaption9Top) - 3;
    for (int c = 0; c < field::kAxisPoints; ++c) {
        const int i = 15 * 9 + c;
        p.at(paramEdit(kGridPair + i)).top = top;
        p.at(paramUpDown(kGridPair + i)).top = top;
        p.at("GridValueLabels", i).top = top + 5;
    }
}

// The IAP axis in kPa shows only in the IAP view, where it takes the place of the row captions.
void layoutRowAxis(ControlPlan& p, MapDisplayMode mode, bool iapView)
{
    // Depends on the active tab and not on the display mode, because these pairs belong to the IAP
    // view alone.
    for (int r = 0; r < field::kMapRows; ++r)
        pair(p, kRowPair + r, iapView);
    p.at("LabelLoadAxis").caption = iapView ? "IAP [kPa]" : "TPS";
    for (int r = 0; r < field::kMapRows; ++r)
        p.at("RowCaptions", r).visible = showsRowCaptions(mode) && !iapView;
    // Unlike the captions, this label stays in the IAP view, where its text names the pressure
    // axis.
    p.at("LabelLoadAxis").visible = showsRowCaptions(mode);
}

void layoutTools(ControlPlan& p, MapDisplayMode mode, int page)
{
    p.at("ToolsSpinButton").visible = showsTools(mode);
    p.at("CheckBoxAll_Uni").visible = showsTools(mode);
    // The TPS box switches the advance map between one row and the full grid, so it belongs to
    // page 1.
    p.at("CheckBoxTps_Uni").visible = page == 1;
}

// The per-page extras: edit and up-down pairs 175..180 (extra 0..5) with MapExtraLabels 0..5,
// element 5 being the channel caption. Positions are pixels within the map editor.
ControlOp& extra(ControlPlan& p, int j) { return p.at(paramEdit(kExtraPair + j)); }
void showExtra(ControlPlan& p, int j, bool v) { pair(p, kExtraPair + j, v); }
ControlOp& extraLabel(ControlPlan& p, int j) { return p.at("MapExtraLabels", j); }

// Base advance, the per-channel advance corrections and, where the advance limit applies, the
// lobe width.
void advanceExtras(ControlPlan& p, const TextTable& texts, const MapLayoutInputs& in, int channels, bool advanceLimit)
{
    p.at("CheckBoxZobrMs_Uni").visible = false;
    // Everything is placed from the TPS box to the right. With its default left of 20, the base
    // advance edit is at 90, its label at 145, the four corrections at 265, 320, 375 and 430, and
    // the correction label at 485.
    const int e4 = in.tpsBoxLeft + 70;
    showExtra(p, 4, true);
    extra(p, 4).left = e4;
    const int l0 = e4 + 55;
    extraLabel(p, 0).visible = true;
    extraLabel(p, 0).caption = texts[TextBaseAdvance];
    extraLabel(p, 0).left = l0;
    for (int j = 0; j < 4; ++j) {
        // The first correction shows whatever the channel count; with 2 channels, fields 0 and 1
        // are visible.
        showExtra(p, j, j == 0 || channels >= j + 1);
        extra(p, j).left = l0 + 120 + 55 * j;
        extra(p, j).width = 30;
    }
    const int l1 = l0 + 120 + 55 * 3 + 55;
    extraLabel(p, 1).visible = true;
    extraLabel(p, 1).caption = texts[TextCylinderCorrection];
    extraLabel(p, 1).left = l1;
    // The lobe width pair and its label show together, but their positions are set either way.
    showExtra(p, 5, advanceLimit);
    extra(p, 5).left = l1 + 150;
    extraLabel(p, 2).visible = advanceLimit;
    extraLabel(p, 2).caption = texts[TextLobeWidth];
    extraLabel(p, 2).left = l1 + 150 + 50;
    extraLabel(p, 3).visible = false;
    extraLabel(p, 4).visible = false;
    extraLabel(p, 5).visible = false;
}

// The transition from the intake-pressure map to the TPS maps.
void inj1AExtras(ControlPlan& p, const TextTable& texts, bool channelCaption)
{
    p.at("CheckBoxZobrMs_Uni").visible = true;
    static constexpr TextSlot kCaps[] = {TextIapToTp, TextTpsMin, TextTpsMax, TextRpmMin, TextRpmMax};
    for (int j = 0; j < 5; ++j) {
        extraLabel(p, j).visible = true;
        extraLabel(p, j).caption = texts[kCaps[j]];
    }
    extraLabel(p, 5).visible = channelCaption;
    // Pairs 0 to 3 serve this page; 4 and 5 belong to the advance page and are hidden.
    for (int j = 0; j < 6; ++j)
        showExtra(p, j, j < 4);
    // x runs from left to right and each assignment also advances it, so the order of these lines
    // matters. It takes the values 180, 250, 305, 360, 415, 470, 535, 590 and 655, with a new item
    // shifting those after it.
    int x = 180;
    extraLabel(p, 0).left = x;
    extra(p, 0).left = x += 70;
    extraLabel(p, 1).left = x += 55;
    extra(p, 1).left = x += 55;
    extraLabel(p, 2).left = x += 55;
    extra(p, 2).left = x += 55;
    extraLabel(p, 3).left = x += 65;
    extra(p, 3).left = x += 55;
    extraLabel(p, 4).left = x += 65;
    static constexpr int kWidths[] = {30, 30, 40, 40};
    for (int j = 0; j < 4; ++j)
        extra(p, j).width = kWidths[j];
}

// Inj-2A..Inj-4A: no extras, only the channel caption.
void channelMapExtras(ControlPlan& p, bool coupled, bool channelCaption)
{
    // Hiding the box for coupled maps does not cancel its setting: while it is ticked,
    // ChooseMapDisplayMode still picks the milliseconds-only mode for them.
    p.at("CheckBoxZobrMs_Uni").visible = !coupled;
    for (int j = 0; j < 5; ++j)
        extraLabel(p, j).visible = false;
    for (int j = 0; j < 6; ++j)
        showExtra(p, j, false);
    extraLabel(p, 5).visible = channelCaption;
}

// Hides the channel caption as well, since this map is not one of the linked channel maps.
void injBExtras(ControlPlan& p)
{
    p.at("CheckBoxZobrMs_Uni").visible = false;
    for (int j = 0; j < 6; ++j) {
        extraLabel(p, j).visible = false;
        showExtra(p, j, false);
    }
}

// The per-channel corrections of the intake-pressure map.
void iapExtras(ControlPlan& p, const TextTable& texts, int channels)
{
    p.at("CheckBoxZobrMs_Uni").visible = true;
    for (int j = 0; j < 6; ++j)
        extraLabel(p, j).visible = j == 1;
    extraLabel(p, 1).caption = texts[TextCylinderCorrection];
    for (int j = 0; j < 4; ++j) {
        // Same rule as for the advance corrections: field 0 stays, the others need their channel.
        showExtra(p, j, j == 0 || channels >= j + 1);
        extra(p, j).left = 200 + 65 * j;
        extra(p, j).width = 40;
    }
    showExtra(p, 4, false);
    showExtra(p, 5, false);
    // Comes to 460, one step of 65 past the fourth correction field.
    const int l1 = 200 + 65 * 3 + 65;
    extraLabel(p, 1).left = l1;
    extra(p, 5).left = l1 + 150;
    extraLabel(p, 2).left = l1 + 150 + 50;
}

// The hysteresis while the servo is on, and the step-motor timing of the intake servo.
void servoExtras(ControlPlan& p, const TextTable& texts, const ParamImage& img, int page, MapDisplayMode mode)
{
    // On a servo page, the hidden mode means that the servo is disabled.
    const bool servoOn = mode != MapHidden;
    p.at("CheckBoxZobrMs_Uni").visible = false;
    extraLabel(p, 0).visible = false;
    extraLabel(p, 2).visible = false;
    extraLabel(p, 5).visible = false;
    showExtra(p, 0, servoOn);
    extraLabel(p, 1).visible = servoOn;
    extraLabel(p, 1).caption = texts[TextHysteresisMv];
    // The step-motor fields need page 11 as well as the byte, so a set byte does not bring them up
    // on page 12.
    const bool stepMotor = page == 11 && img.byte(field::bStepMotor) != 0;
    showExtra(p, 2, stepMotor);
    showExtra(p, 3, stepMotor);
    extraLabel(p, 3).visible = stepMotor;
    extraLabel(p, 3).caption = texts[TextPeriodMs];
    extraLabel(p, 4).visible = stepMotor;
    extraLabel(p, 4).caption = texts[TextExcitationUs];
    showExtra(p, 1, false);
    showExtra(p, 4, false);
    showExtra(p, 5, false);
    extra(p, 0).left = 370;
    extraLabel(p, 1).left = 430;
    extra(p, 2).left = 620;
    extraLabel(p, 3).left = 670;
    extra(p, 3).left = 750;
    extraLabel(p, 4).left = 815;
    extra(p, 0).width = 35;
    extra(p, 2).width = 25;
    extra(p, 3).width = 40;
    // For bike code 47 the box is locked, and ShowMapPage clears the step-motor byte when page 11
    // is shown.
    p.at("CheckBoxStepMotor").enabled = img.byte(field::bBikeCode) != 47;
}

// The servo page's own controls; on the other map pages all four are hidden.
void layoutServoControls(ControlPlan& p, int page, MapDisplayMode mode)
{
    const bool servoPage = page == 11 || page == 12;
    const bool servoOn = mode != MapHidden;
    // Stays visible while the servo is off, otherwise there would be no way to switch it on from
    // this page.
    p.at("CheckBoxServoEnable").visible = servoPage;
    p.at("CheckBoxProcenta").visible = servoPage && servoOn;
    p.at("RadioGroupServoMode").visible = servoPage && servoOn;
    p.at("CheckBoxStepMotor").visible = page == 11 && servoOn;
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
    // The cap at 2 also keeps the result inside the three-entry mode table in
    // ChooseMapDisplayMode.
    return enable == 0 ? -1 : std::min(mode, 2);
}

MapDisplayMode ChooseMapDisplayMode(int page, const ParamImage& img, bool msDisplay)
{
    // Coupling matters to pages 3 to 5 alone; Inj-1A on page 2 stays editable because its changes
    // drive the others.
    const bool coupled = img.byte(field::bInjectionMode) == 1;
    switch (page) {
    // Without the TPS rows the advance map shrinks to row 9.
    case 1: return img.byte(field::bAdvanceTpsRows) != 0 ? MapEditable : MapRpmRow;
    case 2:
    case 7: return msDisplay ? MapMsUpDowns : MapEditable;
    case 3:
    case 4:
    case 5:
        if (msDisplay)
            return coupled ? MapMsOnly : MapMsUpDowns;
        return coupled ? MapReadOnly : MapEditable;
    case 6: return MapEditable;
    case 11:
    case 12: {
        static constexpr MapDisplayMode kByServoMode[] = {MapEditable, MapRpmRow, MapTpsColumn};
        const int m = ServoDisplayMode(img, page);
        // The test for a negative mode must come before the table is indexed, as a disabled servo
        // gives -1.
        return m < 0 ? MapHidden : kByServoMode[m];
    }
    default: return MapHidden;
    }
}

std::string MsText(uint16_t us)
{
    std::string frac = std::to_string(us % 1000);
    // The fraction needs its leading zeros: 1005 us splits into 1 and 5 and must read "1.005 ",
    // not "1.5 ".
    frac.insert(0, 3 - frac.size(), '0');
    std::string s = std::to_string(us / 1000) + "." + frac;
    if (s.size() < 5)
        s.insert(0, 5 - s.size(), ' ');
    return s + " ";
}

std::string ChannelCaption(int channelCount, bool same)
{
    switch (channelCount) {
    case 2: return same ? "  1 = 2  " : "  1 -> 2  ";
    case 3: return same ? "  1 = 2 = 3  " : "  1 -> 2, 3  ";
    // Also reached by counts other than 2, 3 and 4. MapPageLayout keeps the caption hidden for a
    // single channel, so this text does not appear there.
    default: return same ? "  1 = 2 = 3 = 4  " : "  1 -> 2, 3, 4  ";
    }
}

MapLayoutPlan MapPageLayout(const ParamImage& img, const TextTable& texts, const MapLayoutInputs& in,
                            const PageState& previous)
{
    MapLayoutPlan out;
    ControlPlan& p = out.plan;
    const int page = in.page;
    const int engine = img.byte(field::bEngineType);
    out.advanceLimitFlag = (engine == 7 || engine == 22) ? 1 : 0;
    // The injection mode byte is 2 for same and 1 for coupled, so the two flags are never set
    // together.
    out.sameMode = img.byte(field::bInjectionMode) == 2 ? 1 : 0;
    out.coupledMode = img.byte(field::bInjectionMode) == 1 ? 1 : 0;
    // The view follows the active tab index, while the display mode and the extras follow the page
    // number.
    const bool iapView = in.activePageIndex == 7;
    out.msDisplay = in.msChecked ? 1 : 0;
    // Starts from the caller's state because SetMapOffsets changes nothing for a page it has no
    // entry for; such a page keeps the previous offsets. Working on a copy leaves the caller's
    // state alone.
    PageState offsets = previous;
    SetMapOffsets(page, offsets);
    out.axisOffset = offsets.axisOffset;
    out.mapOffset = offsets.mapOffset;

    const MapDisplayMode mode = ChooseMapDisplayMode(page, img, in.msChecked);
    out.displayMode = mode;

    layoutColumnAxis(p, mode);
    layoutGrid(p, mode);
    // The injection maps that have a percent form are stored as words in microseconds. The other
    // maps are bytes, and MsText would make no sense of them.
    if (in.msChecked && PercentMapOf(page) >= 0)
        msTexts(p, img, out.mapOffset);
    placeRow9(p, mode, in);
    layoutRowAxis(p, mode, iapView);
    layoutTools(p, mode, page);

    const int channels = img.byte(field::bChannelCount);
    {
        // Text and colour are set for every page, and the page-specific step below decides whether
        // the caption shows.
        ControlOp& cap = extraLabel(p, 5);
        cap.caption = ChannelCaption(channels, out.sameMode != 0);
        cap.colour = out.sameMode ? Colour::Aqua : Colour::Yellow;
    }
    p.at("MapBevel").visible = mode != MapHidden;

    // A single channel has nothing to be linked with, so the caption is left out even in same or
    // coupled mode.
    const bool channelCaption = (out.sameMode || out.coupledMode) && channels != 1;
    switch (page) {
    case 1: advanceExtras(p, texts, in, channels, out.advanceLimitFlag != 0); break;
    case 2: inj1AExtras(p, texts, channelCaption); break;
    case 3:
    case 4:
    case 5: channelMapExtras(p, out.coupledMode != 0, channelCaption); break;
    case 6: injBExtras(p); break;
    case 7: iapExtras(p, texts, channels); break;
    case 11:
    case 12: servoExtras(p, texts, img, page, mode); break;
    default: break;
    }
    // The limits come from the same function ShowMapPage uses, so layout and page filling cannot
    // disagree on them.
    for (const ControlOp& r : ExtraRangesPlan(page).ops)
        p.ops.push_back(r);
    // The extra edits move from page to page, and their up-downs have to move with them.
    for (int j = 0; j < 6; ++j)
        p.at(paramUpDown(kExtraPair + j)).followEdit = true;

    layoutServoControls(p, page, mode);
    return out;
}

} // namespace korvane
