/*
 * Chooses a bike's default injection tables and resamples them onto the RPM axes the image holds,
 * which gives the base maps that percent values are measured against. Selection leaves table
 * pointers and the width flag in the model and resampling reads them back, so selection has to run
 * first. A change to the bike code or to an injection RPM axis makes the base maps stale until
 * both steps run again.
 */
#include "image/inj_defaults.h"

#include "image/defaults.h"

namespace korvane {

uint16_t InterpolateLinear(uint16_t x1, uint16_t x2, uint16_t x, uint16_t y1, uint16_t y2)
{
    // Targets outside the segment take the nearer end value, with no extrapolation. A segment with
    // x1 equal to x2 also returns in one of these two tests, so dx is not zero below.
    if (x <= x1)
        return y1;
    if (x >= x2)
        return y2;
    if (y1 == y2)
        return y1;
    // 64-bit: a product of two 16-bit distances does not fit a signed 32-bit value
    const int64_t dx = static_cast<int64_t>(x2) - x1;
    // With x 0 to 10, y falling from 10 to 5 and a target of 3, this gives 5 + 5 * 7 / 10 = 8, the
    // exact 8.5 rounded down. Measuring down from y1 would give 9.
    if (y1 > y2)
        return static_cast<uint16_t>(y2 + static_cast<int64_t>(y1 - y2) * (x2 - x) / dx);
    return static_cast<uint16_t>(y1 + static_cast<int64_t>(y2 - y1) * (x - x1) / dx);
}

uint16_t InterpolateBilinear(InterpTriple rpm, InterpTriple load, uint16_t z00, uint16_t z01, uint16_t z10,
                             uint16_t z11)
{
    const uint16_t a = InterpolateLinear(rpm.low, rpm.high, rpm.target, z00, z01);
    const uint16_t b = InterpolateLinear(rpm.low, rpm.high, rpm.target, z10, z11);
    return InterpolateLinear(load.low, load.high, load.target, a, b);
}

void SelectDefaultMapExt(ImageModel& m)
{
    const int code = m.image.byte(field::bBikeCode);
    // Resampling reads this axis for code 53 alone; other bikes use the fixed source points.
    m.tables.injRpmAxis = code == 53 ? &defaults::kInjRpmAxis53 : m.tables.advanceRpmAxis;
    m.tables.injExt = defaults::injExt(code);
}

void SelectDefaultMapInt(ImageModel& m) { m.tables.injInt = defaults::injInt(m.image.byte(field::bBikeCode)); }

void SelectDefaultMapIap(ImageModel& m)
{
    const int code = m.image.byte(field::bBikeCode);
    m.tables.iapRpmAxis = code == 53 ? &defaults::kIapRpmAxis53 : m.tables.advanceRpmAxis;
    m.tables.injIap = defaults::injIap(code);
    // The flag sets how many columns resampling expects of the injection tables, so it must follow
    // the choice of the IAP table.
    m.wideDefaultTables = m.tables.injIap->width() == 15 ? 1 : 0;
}

void SelectDefaultMaps(ImageModel& m)
{
    SelectDefaultMapExt(m);
    SelectDefaultMapInt(m);
    SelectDefaultMapIap(m);
}

void ResampleDefaultMap(ImageModel& m, const ResamplePass& p)
{
    const int w = m.wideDefaultTables ? 15 : 10;
    // The tables of one bike share their width, and the flag is taken from them; a table of
    // another width is never read past its end.
    if (p.table == nullptr || p.table->width() != w || static_cast<int>(p.sourceRpm.size()) < w)
        return;
    InjMap& dest = m.baseInjMaps[static_cast<size_t>(p.destination)];
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 15; ++c) {
            // Axis bytes count hundreds of RPM: 85 stands for 8500.
            const auto x = static_cast<uint16_t>(m.image.byte(p.axisByte + c) * 100);
            const uint16_t y = p.targetLoad[static_cast<size_t>(r)];
            // j becomes the upper end of the bracket and stops at the last column, so j - 1 and j
            // both stay inside the table. With points 1000, 2000, 3000 and a target of 2000 it
            // ends at 2, and the result is the value at 2000.
            int j = 1;
            while (j < w - 1 && p.sourceRpm[static_cast<size_t>(j)] <= x)
                ++j;
            int i = 1;
            while (i < 9 && p.sourceLoad[static_cast<size_t>(i)] <= y)
                ++i;
            auto corner = [&](int row, int col) {
                const int v = 10 * p.table->at(row, col);
                return static_cast<uint16_t>(v > 65535 ? 65535 : v);
            };
            const InterpTriple rpm{p.sourceRpm[static_cast<size_t>(j - 1)], p.sourceRpm[static_cast<size_t>(j)], x};
            const InterpTriple load{p.sourceLoad[static_cast<size_t>(i - 1)], p.sourceLoad[static_cast<size_t>(i)], y};
            uint16_t v =
                InterpolateBilinear(rpm, load, corner(i - 1, j - 1), corner(i - 1, j), corner(i, j - 1), corner(i, j));
            // The floor keeps a resampled base cell from being zero or tiny.
            if (v < 100)
                v = 100;
            dest[static_cast<size_t>(r * 15 + c)] = v;
        }
    }
}

void ResampleDefaultInjMaps(ImageModel& m)
{
    const bool wide = m.wideDefaultTables != 0;
    const bool code53 = m.image.byte(field::bBikeCode) == 53;
    std::span<const uint16_t> rpm =
        wide ? std::span<const uint16_t>(kSourceRpmPointsWide) : std::span<const uint16_t>(kSourceRpmPoints);
    if (code53)
        rpm = *m.tables.injRpmAxis;
    const std::span<const uint16_t, 10> tps(kTpsLoadPoints);
    ResampleDefaultMap(m, {m.tables.injExt, 0, field::bRpmAxisInj1A, rpm, tps, tps});
    ResampleDefaultMap(m, {m.tables.injInt, 1, field::bRpmAxisInj2A, rpm, tps, tps});
    // Same source table as the map before, but over its own RPM axis, so the two bases can differ.
    ResampleDefaultMap(m, {m.tables.injInt, 2, field::bRpmAxisInj3A, rpm, tps, tps});
    ResampleDefaultMap(m, {m.tables.injExt, 3, field::bRpmAxisInj4A, rpm, tps, tps});
    if (code53)
        rpm = *m.tables.iapRpmAxis;
    const std::span<const uint16_t, 10> iapSource(wide ? kIapLoadPoints : kIapLoadPointsNarrow);
    // the target rows are always the fixed pressure points, whatever the image's row axis holds
    ResampleDefaultMap(
        m, {m.tables.injIap, 4, field::bRpmAxisInjIap, rpm, iapSource, std::span<const uint16_t, 10>(kIapLoadPoints)});
}

void RebuildBaseInjMaps(ImageModel& m)
{
    // Goes first because the table selection copies the advance RPM axis pointer.
    SelectAdvanceDefaults(m);
    SelectDefaultMaps(m);
    ResampleDefaultInjMaps(m);
}

} // namespace korvane
