#pragma once
// Which controls of the active page are shown, from the image and the modes, as a plan; and the
// two dispatchers that move the active page between the controls and the image.
#include <cstdint>
#include <optional>

#include "image/map_layout.h"
#include "image/pages.h"
#include "lang/text_table.h"

namespace korvane {

struct RefreshInputs {
    int page = 0;                 // CurrentPage
    int activePageIndex = 0;      // PageControl1's
    bool msChecked = false;       // CheckBoxZobrMs_Uni
    bool tuningOnChecked = false; // CheckBoxLadeniPovoleno
    uint8_t languageIndex = 0;
    MapLayoutInputs map; // page, activePageIndex and msChecked are filled in from above
};

struct RefreshPlan {
    ControlPlan plan;
    std::optional<MapLayoutPlan> map;                      // the map layout on map pages (its plan comes first)
    std::optional<uint8_t> tempDisplayByte;                // the race page's write of byte 107
    std::optional<std::pair<uint16_t, uint16_t>> idleStep; // IdleStep, IdleStepMax
    uint8_t sameMode = 0;
    uint8_t coupledMode = 0;
};

// Only the page of in.page is decided, then the common part (injection-mode check marks, the
// channel tabs, the pick-up labels, the "for the active page" menu items).
RefreshPlan RefreshPage(const ImageModel& m, const TextTable& texts, const RefreshInputs& in, const PageState& state);
// Copies the plan's mode fields and its image write into the model and page state and the
// controls onto the view.
void ApplyRefresh(const RefreshPlan& r, ImageModel& m, PageState& s, ControlView& view);

// The "direction" caption of the idle page in a language.
std::string IdleDirectionCaption(int idleMode, uint8_t languageIndex);

struct ShowContext {
    int activePageIndex = 0;
    UnitIdTexts unitId;
    const TextTable* texts = nullptr;
    uint8_t languageIndex = 0;
    MapLayoutInputs map;
};

struct ShowOutcome {
    bool wrongBike = false; // page 0 shows a code that has no item
};

// The active tab becomes CurrentPage (an index outside 0..18 is ignored), the page and the
// acceleration correction are shown, the page refreshed, and the read-lock box shown.
ShowOutcome ShowActivePage(ImageModel& m, PageState& s, ControlView& view, const ShowContext& ctx);
// Stores the controls of CurrentPage that the user changed since the last show, then the
// acceleration correction likewise.
void StorePageToImage(ImageModel& m, PageState& s, ControlView& view);
// The refresh alone, reading the two check boxes it depends on from the view.
void RefreshActivePage(ImageModel& m, PageState& s, ControlView& view, const ShowContext& ctx);

} // namespace korvane
