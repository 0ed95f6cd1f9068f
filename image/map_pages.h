#pragma once
// The nine map pages: where each page's axis and map lie, the grid limits, and the show and store
// of the shared map editor, with the percent grids and the coupled and same-map modes.
#include <span>

#include "image/pages.h"
#include "image/row_pages.h"

namespace korvane {

// Map editor pairs: 0..14 the RPM axis, 15..24 the row axis, 25 + 15 r + c the grid,
// 175..180 the six extras.
constexpr int kAxisPair = 0;
constexpr int kRowPair = 15;
constexpr int kGridPair = 25;
constexpr int kExtraPair = 175;

// Where the page's RPM axis (a byte index) and its map (byte or word index) lie; other pages
// leave both as they are.
void SetMapOffsets(int page, PageState& s);

struct GridLimits {
    int16_t max;
    uint8_t step;
};
// The grid up-downs' Max and Increment, also the divisor of a byte-map cell when stored.
GridLimits MapGridLimits(int page, const ParamImage& img);

// Index into BaseInjMaps/PercentInjMaps of a percent page (2..5, 7), else -1.
int PercentMapOf(int page);

// Ranges of the page's extra up-downs (only those the page uses). The show applies them before
// any value, so a value is never clamped to another page's range; the layout applies the same.
ControlPlan ExtraRangesPlan(int page);

// The extras and the editor's check boxes a page shows and stores (CheckBoxTps_Uni,
// CheckBoxAll_Uni and CheckBoxProcenta are handled by the show and store themselves).
std::span<const RowBinding> MapExtraBindings(int page);

// Max := GridMax and Increment := GridStep on the 150 grid up-downs.
ControlPlan GridRangesPlan(const PageState& s);

// Percent map `map` of the image words from `firstWord`, shown in the grid: each position set
// (the grid clamps it to GridMax) while the percent array keeps the exact value.
void ShowMapPercentGrid(ImageModel& m, const PageState& s, ControlView& view, int firstWord, int map);

void ShowMapPage(int page, ImageModel& m, PageState& s, ControlView& view);
void StoreMapPage(int page, ImageModel& m, PageState& s, ControlView& view);
// The grid of page 2 with the coupled and same-map rules: only the cells the user changed since
// `shown`, and those whose base moved from `baseBefore` (without a record, every cell).
void StoreInj1APage(ImageModel& m, ControlView& view, const ShownControls* shown = nullptr,
                    const InjMapSet* baseBefore = nullptr);

// A coupled shift of a percent cell, kept to 0..1000; a cell already above 1000 has its own
// value as ceiling.
int ClampLinkedPercent(int old, int shift);

} // namespace korvane
