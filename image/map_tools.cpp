/*
 * Steps and converts cells of the parameter image in place. Byte maps, position tables and idle
 * words change directly in the image, while an injection map is stepped in its percent array and
 * then passed with its base map to ApplyPercentMap for the image words. Steps on maps and
 * positions share one bounded increment, so a value stops at its limit and does not wrap. In
 * coupled mode a step on page 2 also runs over the maps of pages 3 to 5.
 */
#include "image/map_tools.h"

#include <algorithm>

#include "image/percent_maps.h"

namespace korvane {
namespace {

constexpr int kRows = 10;
constexpr int kCols = 15;

// Returns false when the value stays. The limit is tested before the change, so 65535 does not
// wrap to 0, and with >= a value already above the ceiling is held on Up yet can still come Down.
template <class V> bool stepValue(V& v, V ceiling, Step s)
{
    if (s == Step::Down) {
        if (v == 0)
            return false;
        --v;
    } else {
        if (v >= ceiling)
            return false;
        ++v;
    }
    return true;
}

bool stepByte(ParamImage& img, int n, Step s)
{
    uint8_t v = img.byte(n);
    if (!stepValue<uint8_t>(v, StepCellMax(img, n), s))
        return false;
    img.setByte(n, v);
    return true;
}

// Injection map index (0..4) of a percent page, or -1.
int injMapOfPage(int page)
{
    switch (page) {
    case 2: return 0;
    case 3: return 1;
    case 4: return 2;
    case 5: return 3;
    case 7: return 4;
    default: return -1;
    }
}

bool isByteMapPage(int page) { return page == 1 || page == 6 || page == 11 || page == 12; }

void applyMap(ImageModel& m, int k) { ApplyPercentMap(m.percentInjMaps[k], m.baseInjMaps[k], m.image, kInjMapWord[k]); }

void refreshMap(ImageModel& m, int k)
{
    ComputeMapPercent(m.image, kInjMapWord[k], m.baseInjMaps[k], m.percentInjMaps[k]);
}

// The maps a step on `page` touches: Inj-1A carries the other channels along in coupled mode.
int mapsFollowing(const ImageModel& m, int page) { return (page == 2 && m.coupledMode) ? 4 : 1; }

} // namespace

uint8_t ByteCellMax(int n)
{
    // The unit reads a first-row servo target above 249 as a command of its own; validation
    // turns such a cell into 1, so no tool may step or convert one there.
    const bool servoFirstRow = (n >= field::bExhaustServoMap && n < field::bExhaustServoMap + kCols) ||
                               (n >= field::bIntakeServoMap && n < field::bIntakeServoMap + kCols);
    return servoFirstRow ? kServoFirstRowMax : 255;
}

uint8_t StepCellMax(const ParamImage& img, int n)
{
    // A servo map in percent: its grid stops at 100, so a step never takes a cell past it.
    const bool exhaust = n >= field::bExhaustServoMap && n < field::bExhaustServoMap + field::kMapCells;
    const bool intake = n >= field::bIntakeServoMap && n < field::bIntakeServoMap + field::kMapCells;
    if ((exhaust && img.byte(field::bExhaustServoPercent) == 1) ||
        (intake && img.byte(field::bIntakeServoPercent) == 1))
        return std::min<uint8_t>(kServoPercentMax, ByteCellMax(n));
    return ByteCellMax(n);
}

void StepMapColumnsByte(ParamImage& img, int offset, int a, int b, Step s)
{
    // Cells lie row by row, 15 to a row, so column 2 is the bytes at offset + 2, + 17 and so on to
    // + 137.
    for (int c = std::max(a, 0); c <= std::min(b, kCols - 1); ++c)
        for (int r = 0; r < kRows; ++r)
            stepByte(img, offset + kCols * r + c, s);
}

void StepMapColumnsWord(InjMap& map, int a, int b, Step s)
{
    for (int c = std::max(a, 0); c <= std::min(b, kCols - 1); ++c)
        for (int r = 0; r < kRows; ++r)
            stepValue<uint16_t>(map[static_cast<size_t>(kCols * r + c)], 65535, s);
}

bool MapTool(ImageModel& m, int page, int mapOffset, bool wholeMap, const ToolLive& live, Step s)
{
    const int k = injMapOfPage(page);
    if (!isByteMapPage(page) && k < 0)
        return true; // nothing steps, the commit still runs
    // These maps follow page 2 while coupled, so the tool does not step them on their own.
    if (page >= 3 && page <= 5 && m.coupledMode)
        return false;
    if (wholeMap) {
        if (isByteMapPage(page)) {
            StepMapColumnsByte(m.image, mapOffset, 0, kCols - 1, s);
            return true;
        }
        for (int i = 0; i < mapsFollowing(m, page); ++i) {
            const int map = k + i;
            // A follower's percentages are recomputed first, or the step would start from whatever
            // its array last held. The page's own array is stepped as it stands.
            if (i > 0)
                refreshMap(m, map);
            StepMapColumnsWord(m.percentInjMaps[map], 0, kCols - 1, s);
            applyMap(m, map);
        }
        return true;
    }
    const uint16_t row = page == 7 ? live.iapRow : live.tpsRow;
    // Only the single-cell step needs a live position; the whole-map step has already returned and
    // works at zero rpm too. Row 3, column 4 gives cell 15 * 3 + 4 = 49.
    if (live.rpm == 0 || row >= kRows || live.column >= kCols)
        return false;
    const int cell = kCols * row + live.column;
    if (isByteMapPage(page)) {
        stepByte(m.image, mapOffset + cell, s);
        return true;
    }
    for (int i = 0; i < mapsFollowing(m, page); ++i) {
        const int map = k + i;
        if (i > 0)
            refreshMap(m, map);
        // Each map steps its own percentage, so one at 0 stays while the others go down, and a map
        // whose cell did not move is not applied again.
        if (stepValue<uint16_t>(m.percentInjMaps[map][static_cast<size_t>(cell)], 65535, s))
            applyMap(m, map);
    }
    return true;
}

void ColumnTool(ImageModel& m, int page, int mapOffset, int column, Step s)
{
    if (column < 0 || column >= kCols)
        return;
    if (isByteMapPage(page)) {
        StepMapColumnsByte(m.image, mapOffset, column, column, s);
        return;
    }
    const int k = injMapOfPage(page);
    if (k < 0)
        return;
    for (int i = 0; i < mapsFollowing(m, page); ++i) {
        const int map = k + i;
        if (i > 0)
            refreshMap(m, map);
        StepMapColumnsWord(m.percentInjMaps[map], column, column, s);
        applyMap(m, map);
    }
}

void StepPositions(ParamImage& img, int first, bool all, uint16_t column, Step s)
{
    for (int c = 0; c < kCols; ++c) {
        if (!all && c != column)
            continue;
        uint8_t v = img.byte(first + c);
        if (stepValue<uint8_t>(v, kPositionMax, s))
            img.setByte(first + c, v);
    }
}

std::optional<uint8_t> Tps0Byte(uint16_t mv)
{
    if (mv < 300 || mv > 2500)
        return std::nullopt;
    // The last digit is dropped: 1239 mV gives 123. The accepted range keeps the result within
    // 30..250.
    return static_cast<uint8_t>(mv / 10);
}

std::optional<uint8_t> Tps100Byte(uint16_t mv)
{
    if (mv < 2500 || mv > 4900)
        return std::nullopt;
    // 2500 mV gives 0 and 4900 mV gives 240; without subtracting 250 the upper voltages would not
    // fit a byte.
    return static_cast<uint8_t>(mv / 10 - 250);
}

void ServoMapToPercent(ParamImage& img, int offset)
{
    // The + 1 makes up for the halves lost on the way back to raw: 51 % becomes 127, and 128 * 2 /
    // 5 is 51 again, where 127 * 2 / 5 would give 50. A first-row 249 reads as 100. Running this
    // twice would scale the map twice.
    for (int i = 0; i < field::kMapCells; ++i)
        img.setByte(offset + i, static_cast<uint8_t>((img.byte(offset + i) + 1) * 2 / 5));
}

void ServoMapFromPercent(ParamImage& img, int offset)
{
    for (int i = 0; i < field::kMapCells; ++i)
        img.setByte(offset + i,
                    static_cast<uint8_t>(std::min(img.byte(offset + i) * 5 / 2, int(ByteCellMax(offset + i)))));
}

void IdleWordsToPercent(ParamImage& img)
{
    // The remainder is lost: 1249 becomes 24, which converts back to 1200.
    for (int i = 0; i < 9; ++i)
        img.setWord(field::wIdleTargets + i, static_cast<uint16_t>(img.word(field::wIdleTargets + i) / 50));
}

void IdleWordsFromPercent(ParamImage& img)
{
    for (int i = 0; i < 9; ++i) {
        const int w = img.word(field::wIdleTargets + i) * 50;
        img.setWord(field::wIdleTargets + i, static_cast<uint16_t>(std::min(w, 65535)));
    }
}

void StepIdleWords(ParamImage& img, uint16_t step, uint16_t max, Step s)
{
    for (int i = 0; i < 9; ++i) {
        const int k = field::wIdleTargets + i;
        const int v = img.word(k);
        // Down is strict, so a word never reaches 0: with a step of 50, 50 stays and 51 becomes 1.
        // Up may land exactly on max.
        if (s == Step::Down && v > step)
            img.setWord(k, static_cast<uint16_t>(v - step));
        else if (s == Step::Up && v + step <= max)
            img.setWord(k, static_cast<uint16_t>(v + step));
    }
}

} // namespace korvane
