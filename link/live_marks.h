#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "image/param_image.h"
#include "link/monitor.h"
#include "link/monitor_view.h"

namespace korvane {

constexpr uint16_t kNoRow = 20; // LiveTpsRow / LiveIapRow while the sensor reports an error

// The live positions kept between ticks for the map tools and position buttons.
struct LivePositions {
    uint16_t LiveColumn = 0;
    uint16_t LiveTpsRow = 0;
    uint16_t LiveIapRow = 0;
    uint16_t LivePositionColumnA = 0;
    uint16_t LivePositionColumnB = 0;

    bool operator==(const LivePositions&) const = default;
};

// What the marks need of the map page state.
struct MarkPageState {
    int CurrentPage = 0;
    uint16_t AxisOffset = 0; // image byte index of the active map's 15-point RPM axis
    bool MsDisplay = false;  // the ms value labels stand over the grid
};

// Servo map mode of a servo page (11 intake, 12 exhaust) read from the image as the layout uses
// it: a mode byte above 2 counts as 2, so a marked cell never lies in a hidden column.
int EffectiveServoMode(const ParamImage& image, int page);

// Control families the marks colour; `index` is the control's index within its family.
enum class MarkTarget : uint8_t {
    ParamEdit,          // ParamEdits index
    RowCaption,         // RowCaptions 0..9
    GridValueLabel,     // GridValueLabels 15 r + c
    IdleServoTempLabel, // IdleServoTempLabels 0..8
    IdleAdvTempLabel,   // IdleAdvTempLabels 0..8
    LabelSyticCas0,
    LabelSyticKorekce4,
    EditSyticKorekce, // EditSyticKorekce0..3 by index
    EditSyticCas,     // EditSyticCas1..4 by index (1..4)
    EditIdleRpmMez,
    LabelIdleRpmMez,
    EditIdleTpsMez,
    LabelIdleTpsMez,
    LabelRaceGear,             // LabelRaceGear1..6 by index
    LabelGear,                 // LabelGear0..6 by index
    LabelPomerRpmSpeed,        // LabelPomerRpmSpeed1..6 by index
    LabelMonPomerRpmSpeedAuto, // 1..6
    LabelMonGearAuto,          // 1..6
    LabelGearKor,              // 1..6
};

struct MarkColor {
    MarkTarget target;
    int index;
    LiveColor color;
    bool operator==(const MarkColor&) const = default;
};

// The result of one tick's mark search: every control of the active page that the marks own,
// with its colour (marked or its normal colour), the fonts of the gear learn buttons, and the
// live positions to keep.
struct LiveMarks {
    std::vector<MarkColor> colors;
    // ButtonGear0..6: bold or no style; set on the gear page only.
    std::array<std::optional<bool>, 7> gearButtonBold{};
    bool gearButton0Lime = false; // ButtonGear0.Font.Color := clLime
    LivePositions positions;

    // The colour given to one control, if this tick sets it.
    std::optional<LiveColor> colorOf(MarkTarget target, int index) const;
};

// Nearest point of a rising axis; a value exactly half way takes the upper point.
int NearestRpmPoint(const ParamImage& image, int axisOffset, uint16_t rpm);
int NearestTpsRow(uint16_t liveTp);
int NearestIapRow(const ParamImage& image, uint16_t liveIap);

// The mark search of one tick for the active page.
LiveMarks UpdateLiveMarks(const ParamImage& image, const MarkPageState& page, const LiveState& live,
                          const LivePositions& previous);

} // namespace korvane
