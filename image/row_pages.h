#pragma once
// The row pages as data: each row binds a control (or a run of like controls) to an image field.
// One generic show and one generic store walk the tables.
#include <cstdint>
#include <span>
#include <string_view>

#include "image/pages.h"

namespace korvane {

enum class BindKind : uint8_t {
    Byte,  // up-down; shown as stored * scale + offset
    Word,  // up-down; shown as stored * scale + offset
    Check, // check box: ticked exactly when the byte is not 0, stored as 1 or 0
    Radio, // radio group: the item index
};

struct RowBinding {
    std::string_view control; // "ParamUpDowns" for the code-built pairs
    int first = -1;           // ParamUpDowns index, or the number after a stored name; -1 none
    BindKind kind = BindKind::Byte;
    int position = 0; // byte index, or word index for Word
    int scale = 1;
    int offset = 0;
    int count = 1;
    int stride = 1;        // in bytes or words
    bool showOnly = false; // its handler stores it
    bool direct = false;   // the show sets the up-down's position without the setter

    Ctl control_at(int i) const;
    int element(int i) const { return position + i * stride; }
};

std::span<const RowBinding> RowPageBindings(int page); // empty for the map pages and page 18
std::span<const RowBinding> AccelCorrBindings();       // shown and stored on every page

// The value a control shows for the image, and the image value a control position stores
// (truncating toward zero, then kept to 0..255 for a byte and 0..65535 for a word).
int ShownValue(const RowBinding& b, const ParamImage& img, int i);
int StoredValue(const RowBinding& b, int position);

ControlKind KindOf(const RowBinding& b);
// The show notes each control in `shown`; the store writes only the controls that changed since.
void ShowRows(std::span<const RowBinding> rows, const ParamImage& img, ControlView& view,
              ShownControls* shown = nullptr);
void StoreRows(std::span<const RowBinding> rows, ParamImage& img, ControlView& view,
               const ShownControls* shown = nullptr);

// The three setters by name, for the callers that show one field.
void ShowWordParam(ControlView& view, const Ctl& upDown, const ParamImage& img, int word);
void ShowByteParam(ControlView& view, const Ctl& upDown, const ParamImage& img, int byte);
// k * byte + d, computed in 32 bits.
void ShowScaledByteParam(ControlView& view, const Ctl& upDown, const ParamImage& img, int byte, int k, int d);

// SetIdleStep with its ranges given to the nine idle-position up-downs.
void SetIdleStep(ImageModel& m, ControlView& view);

// What the bike page reports back after a show.
struct BikeShowResult {
    bool wrongBike = false;
};

// `shown` keeps the controls and the note as the show left them; the store writes the note only
// when the memo now differs from it (without a record, always).
BikeShowResult ShowBikePage(const ParamImage& img, const UnitIdTexts& unitId, ControlView& view,
                            ShownControls* shown = nullptr);
void StoreBikePage(ParamImage& img, ControlView& view, const ShownControls* shown = nullptr);

// The nine idle-position up-downs take IdleStep and IdleStepMax (after SetIdleStep).
ControlPlan IdleStepPlan(const ImageModel& m);

// Page 13: SetIdleStep and its ranges first, then the values.
void ShowIdlePage(ImageModel& m, ControlView& view, ShownControls* shown = nullptr);

// The per-page writers and readers of the row pages other than 0 and 13, by their tables.
void StorePolohaPage(ParamImage& img, ControlView& view);
void ShowPolohaPage(const ParamImage& img, ControlView& view);
void StoreKorekcePage(ParamImage& img, ControlView& view);
void ShowKorekcePage(const ParamImage& img, ControlView& view);
void StoreCidlaPage(ParamImage& img, ControlView& view);
void ShowCidlaPage(const ParamImage& img, ControlView& view);
void StoreIdlePage(ParamImage& img, ControlView& view);
void StoreGasPage(ParamImage& img, ControlView& view);
void ShowGasPage(const ParamImage& img, ControlView& view);
void StoreRacePage(ParamImage& img, ControlView& view);
void ShowRacePage(const ParamImage& img, ControlView& view);
void StoreGearPage(ParamImage& img, ControlView& view);
void ShowGearPage(const ParamImage& img, ControlView& view);
void StoreLadeniPage(ParamImage& img, ControlView& view);
void ShowLadeniPage(const ParamImage& img, ControlView& view);

// Any row page by number (0..17 without the map pages); others do nothing. The show starts
// `shown` afresh.
void ShowRowPage(int page, ImageModel& m, const UnitIdTexts& unitId, ControlView& view, BikeShowResult* bike = nullptr,
                 ShownControls* shown = nullptr);
void StoreRowPage(int page, ImageModel& m, ControlView& view, const ShownControls* shown = nullptr);

} // namespace korvane
