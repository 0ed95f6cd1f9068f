#pragma once
#include <cstdint>
#include <span>

#include "image/image_model.h"

namespace korvane {

// One straight-line step on unsigned operands, measured from the lower of the two y values so
// the result is the exact value rounded down for rising and falling lines alike.
uint16_t InterpolateLinear(uint16_t x1, uint16_t x2, uint16_t x, uint16_t y1, uint16_t y2);

struct InterpTriple {
    uint16_t low, high, target;
};
// Two RPM steps along the lower (z00, z01) and upper (z10, z11) load rows, then one load step.
uint16_t InterpolateBilinear(InterpTriple rpm, InterpTriple load, uint16_t z00, uint16_t z01, uint16_t z10,
                             uint16_t z11);

// Chooses the bike's default injection tables (and the RPM axes they were drawn over).
void SelectDefaultMapExt(ImageModel& m);
void SelectDefaultMapInt(ImageModel& m);
void SelectDefaultMapIap(ImageModel& m); // also WideDefaultTables, from the table chosen
void SelectDefaultMaps(ImageModel& m);

struct ResamplePass {
    const InjTable* table;
    int destination;                     // base map index 0..4
    int axisByte;                        // first image byte of the target RPM axis
    std::span<const uint16_t> sourceRpm; // at least W points
    std::span<const uint16_t, 10> sourceLoad;
    std::span<const uint16_t, 10> targetLoad;
};
void ResampleDefaultMap(ImageModel& m, const ResamplePass& pass);
// Rebuilds all five base maps from the selected tables onto the RPM axes the image holds now.
void ResampleDefaultInjMaps(ImageModel& m);

// After the image was replaced wholesale (Read, file open, undo, start-up): selects the tables of
// the image's bike and resamples them onto its axes, so the base in force belongs to the image.
void RebuildBaseInjMaps(ImageModel& m);

} // namespace korvane
