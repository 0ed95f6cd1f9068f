/*
 * Works out which controls of the active page light up for the current live readings.
 * UpdateLiveMarks picks one routine by page number; that routine finds the nearest table points
 * and appends a colour for each control it owns, marked or normal, so marks from an earlier tick
 * are cleared as well. Nothing is drawn here: the caller gets a list of colours plus the live
 * positions, which start as a copy of the previous ones. Pages without a routine return an empty
 * list and unchanged positions.
 */
#include "link/live_marks.h"

#include <algorithm>

namespace korvane {

namespace {

constexpr LiveColor kMarked = LiveColor::clLime;
constexpr LiveColor kEdit = LiveColor::clWindow;
constexpr LiveColor kLabel = LiveColor::clBtnFace;

// The throttle breakpoints of the map rows, in percent.
constexpr int kTpsRows[10] = {0, 2, 5, 10, 20, 30, 40, 60, 80, 100};

constexpr int kGridRows = 10;
constexpr int kGridColumns = 15;
// ParamEdits 0 to 14 are the RPM axis, 15 to 24 the IAP rows, and the 150 grid cells follow, so
// row 3, column 4 is cell 49 and ParamEdit 74.
constexpr int kGridFirstEdit = 25;

bool isRow(int row) { return row >= 0 && row < kGridRows; }

class Painter {
public:
    explicit Painter(LiveMarks& m) : m_(m) {}
    void edit(MarkTarget t, int index, bool marked) { m_.colors.push_back({t, index, marked ? kMarked : kEdit}); }
    void label(MarkTarget t, int index, bool marked) { m_.colors.push_back({t, index, marked ? kMarked : kLabel}); }
    void paramEdit(int index, bool marked) { edit(MarkTarget::ParamEdit, index, marked); }

private:
    LiveMarks& m_;
};

void markMap(const ParamImage& image, const MarkPageState& page, const LiveState& live, LiveMarks& out)
{
    Painter p(out);
    const int pageNo = page.CurrentPage;
    int column = NearestRpmPoint(image, page.AxisOffset, live.LiveRpm);
    int tpsRow = live.TpSensorError ? kNoRow : NearestTpsRow(live.LiveTp);
    const int iapRow = live.IapSensorError ? kNoRow : NearestIapRow(image, live.LiveIap);

    // At zero RPM the axis point stays unmarked, except on the servo pages 11 and 12.
    for (int c = 0; c < kGridColumns; ++c)
        p.paramEdit(c, c == column && (live.LiveRpm != 0 || pageNo >= 11));
    // Has to run before the switch, which may replace tpsRow: the captions show the measured
    // throttle row even when the map uses row 9.
    for (int r = 0; r < kGridRows; ++r)
        p.label(MarkTarget::RowCaption, r, r == tpsRow);
    for (int r = 0; r < kGridRows; ++r)
        p.paramEdit(15 + r, r == iapRow);

    // Only a real row is ever marked: the "no row" of a sensor error marks no cell.
    std::optional<LiveColor> cell;
    int cellRow = tpsRow;
    switch (pageNo) {
    case 1:
        if (image.byte(40) == 0)
            tpsRow = 9; // advance by RPM only: row 9 is the row in use
        cellRow = tpsRow;
        if (live.LiveRpm != 0)
            cell = kMarked;
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
        // Yellow tells that the TPS and IAP maps are both in use; lime means this one alone.
        if (live.LiveRpm != 0 && live.TpsMapInUse)
            cell = live.IapMapInUse ? LiveColor::clYellow : kMarked;
        break;
    case 7:
        cellRow = iapRow;
        if (live.LiveRpm != 0 && live.IapMapInUse)
            cell = live.TpsMapInUse ? LiveColor::clYellow : kMarked;
        break;
    case 11:
    case 12: {
        // Mode 1 uses only row 9 and mode 2 only column 0; mode 0 keeps both measured indexes. Row
        // 9 also replaces kNoRow, so a throttle sensor error still leaves a marked cell in mode 1.
        const int mode = EffectiveServoMode(image, pageNo);
        if (mode == 1)
            tpsRow = 9;
        else if (mode == 2)
            column = 0;
        cellRow = tpsRow;
        cell = kMarked;
        break;
    }
    default: break;
    }

    std::array<LiveColor, kGridRows * kGridColumns> cells;
    cells.fill(kEdit);
    // Without the row test, kNoRow (20) would give index 300 or more in an array of 150.
    if (cell && isRow(cellRow))
        cells[static_cast<size_t>(kGridColumns * cellRow + column)] = *cell;
    for (int i = 0; i < kGridRows * kGridColumns; ++i)
        out.colors.push_back({MarkTarget::ParamEdit, kGridFirstEdit + i, cells[static_cast<size_t>(i)]});
    if (page.MsDisplay)
        for (int i = 0; i < kGridRows * kGridColumns; ++i) {
            const LiveColor c = cells[static_cast<size_t>(i)];
            out.colors.push_back({MarkTarget::GridValueLabel, i, c == kEdit ? kLabel : c});
        }

    // Stores the row and column after the switch has adjusted them, so the map tools get the cell
    // in use; a row can be kNoRow here.
    out.positions.LiveColumn = static_cast<uint16_t>(column);
    out.positions.LiveTpsRow = static_cast<uint16_t>(tpsRow);
    out.positions.LiveIapRow = static_cast<uint16_t>(iapRow);
}

void markPosition(const ParamImage& image, const LiveState& live, LiveMarks& out)
{
    Painter p(out);
    const int a = NearestRpmPoint(image, 305, live.LiveRpm);
    const int b = NearestRpmPoint(image, 335, live.LiveRpm);
    for (int i = 0; i < 15; ++i) {
        p.paramEdit(181 + i, i == a);
        p.paramEdit(196 + i, i == a);
        p.paramEdit(211 + i, i == b);
        p.paramEdit(226 + i, i == b);
    }
    out.positions.LivePositionColumnA = static_cast<uint16_t>(a);
    out.positions.LivePositionColumnB = static_cast<uint16_t>(b);
}

// Row of the five correction temperatures (-10, 20, 50, 80, 110 C); 5 = none.
int correctionRow(uint16_t temp, int rowWhenZero)
{
    // Zero counts as no reading, and the caller names the row to show instead: 3 (80 C) for
    // coolant, 2 (50 C) for air.
    if (temp == 0)
        return rowWhenZero;
    // The reading is degrees plus 100 and the limits lie midway between rows: 20 C reads 120,
    // which is not below 105 but is below 135, giving row 1.
    for (int i = 0; i < 5; ++i)
        if (temp < 105 + 30 * i)
            return i;
    return 5;
}

int afterStartRow(const ParamImage& image, uint16_t startTime)
{
    // Both sides are doubled to avoid halves. With byte 67 = 4 and byte 68 = 8, start times up to
    // 20 give row 0, 21 to 59 row 1, and 60 moves on to row 2.
    const long t2 = 2L * startTime;
    if (t2 <= 10L * image.byte(67))
        return 0;
    for (int k = 1; k <= 3; ++k)
        if ((image.byte(66 + k) + image.byte(67 + k)) * 10L > t2)
            return k;
    return 4;
}

void markCorrections(const ParamImage& image, const LiveState& live, LiveMarks& out)
{
    Painter p(out);
    const int coolant = correctionRow(live.LiveCoolantTemp, 3);
    const int air = correctionRow(live.LiveAirTemp, 2);
    for (int i = 0; i < 5; ++i) {
        p.paramEdit(241 + i, i == coolant);
        p.paramEdit(251 + i, i == coolant);
        p.paramEdit(246 + i, i == air);
    }
    const int row = afterStartRow(image, live.LiveStartTime);
    p.label(MarkTarget::LabelSyticCas0, 0, row == 0);
    p.edit(MarkTarget::EditSyticKorekce, 0, row == 0);
    for (int k = 1; k <= 3; ++k) {
        p.edit(MarkTarget::EditSyticCas, k, row == k);
        p.edit(MarkTarget::EditSyticKorekce, k, row == k);
    }
    p.edit(MarkTarget::EditSyticCas, 4, row == 4);
    p.label(MarkTarget::LabelSyticKorekce4, 4, row == 4);
}

void markIdle(const ParamImage& image, const LiveState& live, LiveMarks& out)
{
    Painter p(out);
    int row = 7; // no reading yet
    if (live.LiveCoolantTemp != 0) {
        // Row 9 matches none of the nine entries, so a reading of 217 or more marks nothing.
        row = 9;
        for (int i = 0; i < 9; ++i)
            if (live.LiveCoolantTemp < 97 + 15 * i) {
                row = i;
                break;
            }
    }
    for (int i = 0; i < 9; ++i) {
        p.label(MarkTarget::IdleServoTempLabel, i, i == row);
        p.label(MarkTarget::IdleAdvTempLabel, i, i == row);
        p.paramEdit(323 + i, i == row);
        p.paramEdit(332 + i, i == row);
    }
    const bool rpmInRange = live.LiveRpm != 0 && live.LiveRpm <= image.byte(2601) * 100;
    p.edit(MarkTarget::EditIdleRpmMez, 0, rpmInRange);
    p.label(MarkTarget::LabelIdleRpmMez, 0, rpmInRange);
    const bool tpsInRange = live.LiveTp < image.byte(2602);
    p.edit(MarkTarget::EditIdleTpsMez, 0, tpsInRange);
    p.label(MarkTarget::LabelIdleTpsMez, 0, tpsInRange);
}

void markRace(const LiveState& live, LiveMarks& out)
{
    Painter p(out);
    for (int g = 1; g <= 6; ++g) {
        const bool on = g == live.LiveGear;
        p.paramEdit(298 + g, on);
        p.paramEdit(304 + g, on);
        p.paramEdit(310 + g, on);
        p.paramEdit(316 + g, on);
        p.label(MarkTarget::LabelRaceGear, g, on);
    }
}

void markGear(const ParamImage& image, const LiveState& live, LiveMarks& out)
{
    Painter p(out);
    // Selects the group that shows the gear: 0 the fields from 274, 1 those from 281, 2 the
    // monitor labels. The correction fields at the end ignore it. Gear 3 with value 1 marks
    // ParamEdits 283, 289 and 295.
    const int s = image.byte(136);
    const int gear = live.LiveGear;
    for (int i = 0; i <= 6; ++i) {
        p.paramEdit(274 + i, i == gear && s == 0);
        p.label(MarkTarget::LabelGear, i, i == gear && s == 0);
    }
    for (int g = 1; g <= 6; ++g) {
        p.paramEdit(280 + g, g == gear && s == 1);
        p.label(MarkTarget::LabelPomerRpmSpeed, g, g == gear && s == 1);
    }
    out.gearButtonBold[0] = gear == 0 && s == 0;
    for (int g = 1; g <= 6; ++g)
        out.gearButtonBold[static_cast<size_t>(g)] = g == gear && (s == 0 || s == 1);
    out.gearButton0Lime = true;
    for (int g = 1; g <= 6; ++g) {
        p.label(MarkTarget::LabelMonPomerRpmSpeedAuto, g, g == gear && s == 2);
        p.label(MarkTarget::LabelMonGearAuto, g, g == gear && s == 2);
    }
    for (int g = 1; g <= 6; ++g) {
        p.paramEdit(286 + g, g == gear);
        p.paramEdit(292 + g, g == gear);
        p.label(MarkTarget::LabelGearKor, g, g == gear);
    }
}

} // namespace

std::optional<LiveColor> LiveMarks::colorOf(MarkTarget target, int index) const
{
    for (const MarkColor& c : colors)
        if (c.target == target && c.index == index)
            return c.color;
    return std::nullopt;
}

int EffectiveServoMode(const ParamImage& image, int page)
{
    const int mode = page == 11 ? image.byte(65) : page == 12 ? image.byte(64) : 0;
    return std::min(mode, 2);
}

int NearestRpmPoint(const ParamImage& image, int axisOffset, uint16_t rpm)
{
    // Keeps all 15 axis bytes inside the image; an offset that does not fit answers point 0.
    if (axisOffset < 0 || axisOffset + 15 > kImageSize)
        return 0;
    // Axis bytes are in hundreds of RPM. Between points 10 and 20, 1499 gives 3000 > 2998 and
    // stays at the lower one; 1500 gives 3000 > 3000, which fails, and moves on.
    for (int i = 0; i < 14; ++i)
        if ((image.byte(axisOffset + i) + image.byte(axisOffset + i + 1)) * 100L > 2L * rpm)
            return i;
    return 14;
}

int NearestTpsRow(uint16_t liveTp)
{
    // The reading is in tenths of a percent, so dividing by 5 gives twice the percentage to
    // compare with the sum of two breakpoints: 34 gives 6 < 7, row 1 (2 %); 35 gives 7 and row 2
    // (5 %).
    for (int i = 0; i < 9; ++i)
        if (liveTp / 5 < kTpsRows[i] + kTpsRows[i + 1])
            return i;
    return 9;
}

int NearestIapRow(const ParamImage& image, uint16_t liveIap)
{
    for (int i = 0; i < 9; ++i)
        if (static_cast<long>(image.word(142 + i)) + image.word(143 + i) > 2L * liveIap)
            return i;
    return 9;
}

LiveMarks UpdateLiveMarks(const ParamImage& image, const MarkPageState& page, const LiveState& live,
                          const LivePositions& previous)
{
    LiveMarks out;
    // Each page updates only its own positions; page 8, for example, sets columns A and B and must
    // leave the map's column and rows as they were.
    out.positions = previous;
    switch (page.CurrentPage) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 11:
    case 12: markMap(image, page, live, out); break;
    case 8: markPosition(image, live, out); break;
    case 9: markCorrections(image, live, out); break;
    case 13: markIdle(image, live, out); break;
    case 15: markRace(live, out); break;
    case 16: markGear(image, live, out); break;
    default: break;
    }
    return out;
}

} // namespace korvane
