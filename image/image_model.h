#pragma once
#include <array>
#include <cstdint>

#include "image/default_tables.h"
#include "image/param_image.h"

namespace korvane {

constexpr int kInjMapCount = 5; // Inj-1A, Inj-2A, Inj-3A, Inj-4A, Inj-IAP
using InjMap = std::array<uint16_t, field::kMapCells>;
using InjMapSet = std::array<InjMap, kInjMapCount>;

// First image word of each injection map, in map order.
inline constexpr std::array<int, kInjMapCount> kInjMapWord{field::wInj1AMap, field::wInj2AMap, field::wInj3AMap,
                                                           field::wInj4AMap, field::wInjIapMap};
// First image byte of each injection map's RPM axis, in map order.
inline constexpr std::array<int, kInjMapCount> kInjAxisByte{
    field::bRpmAxisInj1A, field::bRpmAxisInj2A, field::bRpmAxisInj3A, field::bRpmAxisInj4A, field::bRpmAxisInjIap};

// The image with everything the program keeps beside it to edit and default it. A plain value:
// copies are independent (the file reader and the batch tools work on copies).
struct ImageModel {
    ParamImage image;
    InjMapSet baseInjMaps{};    // bike's default tables resampled onto the image's RPM axes (us)
    InjMapSet percentInjMaps{}; // the maps in whole percent of the base
    DefaultTablePtrs tables = initialDefaultTablePtrs();
    uint8_t fullAdvanceDefaults = 0;
    uint8_t wideDefaultTables = 0;
    uint8_t chokeModel = 0;
    uint16_t idleStep = 1;
    uint16_t idleStepMax = 100;
    uint8_t sameMode = 0;
    uint8_t coupledMode = 0;
    uint8_t activePageOnly = 0;
    uint8_t currentPage = 0;
};

} // namespace korvane
