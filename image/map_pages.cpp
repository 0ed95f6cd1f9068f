/*
 * Moves a map page between the image and the editor controls: ShowMapPage fills the controls and
 * StoreMapPage writes the user's changes back. PageState links the two, holding the page's
 * offsets, the grid step and a snapshot of the values shown. Storing compares against that
 * snapshot, so an untouched control does not by itself overwrite an image value it could not show.
 * Injection maps are edited in percent of a base that depends on the RPM axes, so both directions
 * rebuild the base, and storing also rescales cells whose base moved. Same and coupled mode carry
 * Inj-1A edits on to the three channel maps.
 */
#include "image/map_pages.h"
#include "image/map_tools.h"

#include <algorithm>

#include "image/inj_defaults.h"
#include "image/percent_maps.h"

namespace korvane {

namespace {

using K = BindKind;
constexpr std::string_view kPairs = "ParamUpDowns";

// The four corrections take positions 41 to 44 on extra pairs 0 to 3. Pairs 4 and 5 must match the
// places advanceExtras gives to base advance and lobe width.
constexpr RowBinding kAdvanceExtras[] = {
    {.control = kPairs, .first = kExtraPair, .position = 41, .offset = -100, .count = 4},
    {.control = kPairs, .first = kExtraPair + 4, .position = 45},
    {.control = kPairs, .first = kExtraPair + 5, .position = 46},
};
constexpr RowBinding kInj1AExtras[] = {
    {.control = kPairs, .first = kExtraPair, .position = 48, .count = 2},
    {.control = kPairs, .first = kExtraPair + 2, .position = 50, .scale = 100, .count = 2},
};
constexpr RowBinding kIapExtras[] = {
    {.control = kPairs, .first = kExtraPair, .position = 52, .count = 4},
};
// Pairs 0, 2 and 3 are the ones servoExtras shows for this page, and scale 250 equals the
// increment set in ExtraRangesPlan.
constexpr RowBinding kIntakeServoExtras[] = {
    {.control = kPairs, .first = kExtraPair, .position = 61, .scale = 5},
    {.control = "CheckBoxServoEnable", .kind = K::Check, .position = 59},
    {.control = "RadioGroupServoMode", .kind = K::Radio, .position = 65},
    {.control = "CheckBoxStepMotor", .kind = K::Check, .position = 66},
    {.control = kPairs, .first = kExtraPair + 2, .position = 77},
    {.control = kPairs, .first = kExtraPair + 3, .position = 78, .scale = 250},
};
constexpr RowBinding kExhaustServoExtras[] = {
    {.control = kPairs, .first = kExtraPair, .position = 60, .scale = 5},
    {.control = "CheckBoxServoEnable", .kind = K::Check, .position = 58},
    {.control = "RadioGroupServoMode", .kind = K::Radio, .position = 64},
};

void range(ControlPlan& p, int extra, int min, int max, int inc)
{
    ControlOp& op = p.at(paramUpDown(kExtraPair + extra));
    op.min = min;
    op.max = max;
    op.increment = inc;
}

// The servo map's percent flag: the grid reads the map as percent only when the byte is 1, so
// the box shows exactly that; another value shows clear and stays until the user ticks the box.
int percentFlagByte(int page)
{
    // Pages without a percent box give -1, which callers must test before using the result as an
    // index.
    return page == 11 ? field::bIntakeServoPercent : page == 12 ? field::bExhaustServoPercent : -1;
}

// Limits instead of wrapping: 260 becomes 255 and -3 becomes 0.
uint8_t toByte(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

void copyInj1AToChannels(ImageModel& m)
{
    // Maps 1 to 3 are Inj-2A to Inj-4A; the IAP map at index 4 is not linked. Percents are
    // computed anew for each map instead of being copied, because equal words over different bases
    // are different percents.
    for (int map = 1; map <= 3; ++map) {
        for (int i = 0; i < field::kMapCells; ++i)
            m.image.setWord(kInjMapWord[static_cast<size_t>(map)] + i, m.image.word(field::wInj1AMap + i));
        ComputeMapPercent(m.image, kInjMapWord[static_cast<size_t>(map)], m.baseInjMaps[static_cast<size_t>(map)],
                          m.percentInjMaps[static_cast<size_t>(map)]);
    }
}

} // namespace

void SetMapOffsets(int page, PageState& s)
{
    struct Place {
        int page, axis, map;
    };
    static constexpr Place kPlaces[] = {
        {1, 365, 500},  {2, 380, 325},  {3, 395, 475},   {4, 410, 625},   {5, 425, 775},
        {6, 440, 1850}, {7, 455, 1000}, {11, 485, 2450}, {12, 470, 2300},
    };
    // A page that is not in the table leaves both offsets as they were. The map place counts words
    // for pages 2 to 5 and 7 and bytes for the others, so the page decides how it may be read.
    for (const Place& p : kPlaces)
        if (p.page == page) {
            s.axisOffset = static_cast<uint16_t>(p.axis);
            s.mapOffset = static_cast<uint16_t>(p.map);
        }
}

GridLimits MapGridLimits(int page, const ParamImage& img)
{
    switch (page) {
    case 1: return {60, 1};
    case 6: return {100, 1};
    // Raw servo cells show in steps of 20, so the limit of 5000 is byte 250. In percent the byte
    // shows as it is.
    case 11: return img.byte(field::bIntakeServoPercent) == 1 ? GridLimits{100, 1} : GridLimits{5000, 20};
    case 12: return img.byte(field::bExhaustServoPercent) == 1 ? GridLimits{100, 1} : GridLimits{5000, 20};
    default: return {32000, 1};
    }
}

int PercentMapOf(int page)
{
    // Pages 2 to 5 give maps 0 to 3. A result of -1 tells callers that the page's cells are plain
    // bytes.
    if (page >= 2 && page <= 5)
        return page - 2;
    return page == 7 ? 4 : -1;
}

ControlPlan ExtraRangesPlan(int page)
{
    ControlPlan p;
    switch (page) {
    case 1:
        for (int j = 0; j < 4; ++j)
            range(p, j, -15, 15, 1);
        break;
    case 2:
        range(p, 0, 0, 101, 1);
        range(p, 1, 0, 101, 1);
        range(p, 2, 0, 25000, 100);
        range(p, 3, 0, 25000, 100);
        break;
    case 7:
        // Bytes 52..55 are stored unscaled: a single byte's range.
        for (int j = 0; j < 4; ++j)
            range(p, j, 0, 255, 1);
        break;
    case 11:
    case 12:
        range(p, 0, 0, 1000, 5);
        // Set for page 12 too, though pairs 2 and 3 are bound and shown on page 11 alone.
        range(p, 2, 1, 100, 1);
        range(p, 3, 250, 25000, 250);
        break;
    default: break;
    }
    return p;
}

std::span<const RowBinding> MapExtraBindings(int page)
{
    switch (page) {
    case 1: return kAdvanceExtras;
    case 2: return kInj1AExtras;
    case 7: return kIapExtras;
    case 11: return kIntakeServoExtras;
    case 12: return kExhaustServoExtras;
    default: return {};
    }
}

// A cell of 990 shifted by 20 stops at 1000, one of 5 shifted by -10 stops at 0, and one of 1200
// shifted by 5 stays at 1200.
int ClampLinkedPercent(int old, int shift)
{
    // A cell already above the limit is never pulled down by a shift up.
    return std::clamp(old + shift, 0, std::max(old, 1000));
}

// Reads the map offset, maximum and step from the page state, so these must already be set for the
// page.
ControlPlan GridRangesPlan(const PageState& s)
{
    ControlPlan ranges;
    for (int i = 0; i < field::kMapCells; ++i) {
        ControlOp& op = ranges.at(paramUpDown(kGridPair + i));
        op.max = s.gridMax;
        // The first servo row in raw units stops at 249 x 20; in percent 100 still converts to 249.
        if (s.gridStep > 1 && ByteCellMax(s.mapOffset + i) < 255)
            op.max = std::min<int>(s.gridMax, ByteCellMax(s.mapOffset + i) * s.gridStep);
        op.increment = s.gridStep;
    }
    return ranges;
}

void ShowMapPercentGrid(ImageModel& m, const PageState& s, ControlView& view, int firstWord, int map)
{
    // New limits go in before the positions, since those of another page may still be in force.
    view.Apply(GridRangesPlan(s));
    // Always set, not through the setter; the percent array keeps the unclamped value.
    InjMap& percent = m.percentInjMaps[static_cast<size_t>(map)];
    const InjMap& base = m.baseInjMaps[static_cast<size_t>(map)];
    for (int i = 0; i < field::kMapCells; ++i) {
        const auto k = static_cast<size_t>(i);
        // The percent kept here is what StoreInj1APage later measures a coupled shift from.
        percent[k] = PercentFromWord(m.image.word(firstWord + i), base[k], percent[k]);
        view.SetPosition(paramUpDown(kGridPair + i), percent[k], true);
    }
}

// Showing a page also changes the model: it rebuilds the base maps, and in same mode it copies the
// Inj-1A axis and cells to the channel maps.
void ShowMapPage(int page, ImageModel& m, PageState& s, ControlView& view)
{
    ParamImage& img = m.image;
    ShownControls& shown = s.shown;
    // The old snapshot goes first; a control is then noted once its new value has been set, so
    // that storing compares with what the control really holds.
    shown.clear();
    view.PlaceMapEditor(page);
    SetMapOffsets(page, s);
    // The axes are copied before the resampling below, because the channel maps' bases are drawn
    // over them.
    if (m.sameMode)
        for (int c = 0; c < field::kAxisPoints; ++c) {
            const uint8_t v = img.byte(field::bRpmAxisInj1A + c);
            img.setByte(field::bRpmAxisInj2A + c, v);
            img.setByte(field::bRpmAxisInj3A + c, v);
            img.setByte(field::bRpmAxisInj4A + c, v);
        }
    for (int c = 0; c < field::kAxisPoints; ++c) {
        view.ShowValue(paramUpDown(kAxisPair + c), img.byte(s.axisOffset + c) * 100);
        shown.note(view, paramUpDown(kAxisPair + c), ControlKind::UpDown);
    }
    SelectDefaultMaps(m);
    ResampleDefaultInjMaps(m);
    for (int r = 0; r < field::kMapRows; ++r) {
        view.ShowValue(paramUpDown(kRowPair + r), img.word(field::wIapAxis + r));
        shown.note(view, paramUpDown(kRowPair + r), ControlKind::UpDown);
    }
    // Has to wait for the new bases, from which the copy computes its percents.
    if (m.sameMode)
        copyInj1AToChannels(m);

    const GridLimits g = MapGridLimits(page, img);
    s.gridMax = g.max;
    s.gridStep = g.step;
    const int map = PercentMapOf(page);
    if (map < 0) {
        view.Apply(GridRangesPlan(s));
        // A servo byte of 30 in raw units shows as 600; with a step of 1 the byte shows unchanged.
        for (int i = 0; i < field::kMapCells; ++i)
            view.ShowValue(paramUpDown(kGridPair + i), img.byte(s.mapOffset + i) * g.step);
    } else {
        ShowMapPercentGrid(m, s, view, s.mapOffset, map);
    }
    for (int i = 0; i < field::kMapCells; ++i)
        shown.note(view, paramUpDown(kGridPair + i), ControlKind::UpDown);

    view.SetChecked(ctl("CheckBoxTps_Uni"), img.byte(field::bAdvanceTpsRows) != 0);
    shown.note(view, ctl("CheckBoxTps_Uni"), ControlKind::Check);
    view.Apply(ExtraRangesPlan(page));
    // Cleared before the rows are shown, so that the step-motor box already reflects it.
    if (page == 11 && img.byte(field::bBikeCode) == 47)
        img.setByte(field::bStepMotor, 0);
    ShowRows(MapExtraBindings(page), img, view, &shown);
    if (const int flag = percentFlagByte(page); flag >= 0) {
        view.SetChecked(ctl("CheckBoxProcenta"), img.byte(flag) == 1);
        shown.note(view, ctl("CheckBoxProcenta"), ControlKind::Check);
    }
    // This flag lives in the page state and not in the image, so it needs no snapshot.
    view.SetChecked(ctl("CheckBoxAll_Uni"), s.wholeMapFlags[static_cast<size_t>(page)] != 0);
}

void StoreInj1APage(ImageModel& m, ControlView& view, const ShownControls* shown, const InjMapSet* baseBefore)
{
    InjMapSet& pm = m.percentInjMaps;
    const InjMapSet& base = m.baseInjMaps;
    // A cell is written when the user changed it or when the store moved its base (its axis
    // changed); a coupled channel's cell also when its Inj-1A cell changed. Others keep their
    // words.
    auto moved = [&](size_t map, size_t k) { return baseBefore && (*baseBefore)[map][k] != base[map][k]; };
    // Uncoupled, the loop below writes Inj-1A alone; coupled, it writes the three channel maps as
    // well.
    const size_t channels = m.coupledMode ? 4 : 1;
    for (int i = 0; i < field::kMapCells; ++i) {
        const auto k = static_cast<size_t>(i);
        const Ctl cell = paramUpDown(kGridPair + i);
        const int n = view.Position(cell);
        const bool edited = ControlChanged(shown, cell, n);
        if (edited) {
            // The old percent must be read before it is replaced, as the channels move by the
            // difference in percentage points. Raising Inj-1A from 100 to 110 takes a channel cell
            // from 95 to 105.
            const int o = pm[0][k];
            if (m.coupledMode && n != o)
                for (size_t map = 1; map <= 3; ++map)
                    pm[map][k] = static_cast<uint16_t>(ClampLinkedPercent(pm[map][k], n - o));
            pm[0][k] = static_cast<uint16_t>(std::clamp(n, 0, 65535));
        } else if (moved(0, k)) {
            // Measuring the old word against the old base recovers the cell's percent, which is
            // then applied to the new base. A word of 5000 over a base of 5000 is 100 percent and
            // becomes 6000 when the base rises to 6000.
            pm[0][k] = PercentFromWord(m.image.word(field::wInj1AMap + i), (*baseBefore)[0][k], pm[0][k]);
        }
        for (size_t map = 0; map < channels; ++map)
            if (edited || moved(map, k))
                m.image.setWord(kInjMapWord[map] + i, WordFromPercent(pm[map][k], base[map][k]));
    }
    // Comes last so that the channels receive the Inj-1A words just written.
    if (m.sameMode)
        copyInj1AToChannels(m);
}

void StoreMapPage(int page, ImageModel& m, PageState& s, ControlView& view)
{
    ParamImage& img = m.image;
    const ShownControls& shown = s.shown;
    SetMapOffsets(page, s);
    // The divisor comes from the flags as the image holds them before this store.
    s.gridStep = MapGridLimits(page, img).step;

    // Brings the channel percents up to date while words and bases still belong together. After
    // the axes change and the bases are rebuilt, the same words would give wrong percents.
    if (page == 2 && m.coupledMode)
        for (int map = 1; map <= 3; ++map)
            ComputeMapPercent(img, kInjMapWord[static_cast<size_t>(map)], m.baseInjMaps[static_cast<size_t>(map)],
                              m.percentInjMaps[static_cast<size_t>(map)]);

    for (int c = 0; c < field::kAxisPoints; ++c) {
        // A point the user left stays as the image holds it, also one the up-down cannot show
        // (a servo point of 0 to 2).
        const Ctl point = paramUpDown(kAxisPair + c);
        const int p = view.Position(point);
        // The division drops what is below 100 RPM, so 8550 is stored as 85.
        const int n = ControlChanged(&shown, point, p) ? std::clamp(p / 100, 0, 255) : img.byte(s.axisOffset + c);
        if (page == 2) {
            // Read before Inj-1A is written, because coupled axes shift by the difference: a
            // change from 50 to 52 moves a channel point from 48 to 50.
            const int o = img.byte(field::bRpmAxisInj1A + c);
            if (m.coupledMode && n != o)
                for (int axis : {field::bRpmAxisInj2A, field::bRpmAxisInj3A, field::bRpmAxisInj4A})
                    img.setByte(axis + c, toByte(img.byte(axis + c) + n - o));
            img.setByte(field::bRpmAxisInj1A + c, static_cast<uint8_t>(n));
            if (m.sameMode)
                for (int axis : {field::bRpmAxisInj2A, field::bRpmAxisInj3A, field::bRpmAxisInj4A})
                    img.setByte(axis + c, static_cast<uint8_t>(n));
        } else {
            img.setByte(s.axisOffset + c, static_cast<uint8_t>(n));
        }
    }
    // This copy has to be taken before the rebuild; comparing it with the new bases shows which
    // cells moved.
    const InjMapSet baseBefore = m.baseInjMaps;
    SelectDefaultMaps(m);
    ResampleDefaultInjMaps(m);

    // Likewise a pressure point above the up-down's maximum.
    for (int r = 0; r < field::kMapRows; ++r) {
        const Ctl point = paramUpDown(kRowPair + r);
        const int p = view.Position(point);
        if (ControlChanged(&shown, point, p))
            img.setWord(field::wIapAxis + r, static_cast<uint16_t>(std::clamp(p, 0, 65535)));
    }

    const int map = PercentMapOf(page);
    if (page == 2) {
        // Inj-1A has its own store because its edits can reach the channel maps.
        StoreInj1APage(m, view, &shown, &baseBefore);
    } else if (map >= 0) {
        // As on page 2: edited cells take their new percent, cells whose base moved keep theirs,
        // the others keep their words.
        const auto mk = static_cast<size_t>(map);
        InjMap& percent = m.percentInjMaps[mk];
        const InjMap& base = m.baseInjMaps[mk];
        for (int i = 0; i < field::kMapCells; ++i) {
            const auto k = static_cast<size_t>(i);
            const Ctl cell = paramUpDown(kGridPair + i);
            const int p = view.Position(cell);
            if (ControlChanged(&shown, cell, p))
                percent[k] = static_cast<uint16_t>(std::clamp(p, 0, 65535));
            else if (base[k] != baseBefore[mk][k])
                percent[k] = PercentFromWord(img.word(s.mapOffset + i), baseBefore[mk][k], percent[k]);
            else
                continue;
            // Reached by edited and moved cells alike, and uses the new base for both.
            img.setWord(s.mapOffset + i, WordFromPercent(percent[k], base[k]));
        }
    } else {
        for (int i = 0; i < field::kMapCells; ++i) {
            const Ctl cell = paramUpDown(kGridPair + i);
            const int p = view.Position(cell);
            // Dividing by the step undoes the scaling of the display: 600 in raw servo units goes
            // back to 30.
            if (ControlChanged(&shown, cell, p))
                img.setByte(s.mapOffset + i, toByte(p / s.gridStep));
        }
    }

    const Ctl tps = ctl("CheckBoxTps_Uni");
    // The box is shared by the map pages, so the page test keeps other pages from writing the
    // advance setting.
    if (page == 1 && ControlChanged(&shown, tps, view.Checked(tps) ? 1 : 0))
        img.setByte(field::bAdvanceTpsRows, view.Checked(tps) ? 1 : 0);
    StoreRows(MapExtraBindings(page), img, view, &shown);
    const Ctl percentBox = ctl("CheckBoxProcenta");
    // Written after the grid, whose positions were still in the units of the old flag. Changing
    // the flag does not convert the bytes of untouched cells.
    if (const int flag = percentFlagByte(page);
        flag >= 0 && ControlChanged(&shown, percentBox, view.Checked(percentBox) ? 1 : 0))
        img.setByte(flag, view.Checked(percentBox) ? 1 : 0);
    s.wholeMapFlags[static_cast<size_t>(page)] = view.Checked(ctl("CheckBoxAll_Uni")) ? 1 : 0;
}

} // namespace korvane
