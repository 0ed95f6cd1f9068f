#pragma once
// The layout pass of the shared map editor: from the image, the page and the "Ms" box it decides
// the display mode and what each editor control shows, as a plan.
#include <cstdint>
#include <string>

#include "image/pages.h"
#include "lang/text_table.h"

namespace korvane {

// The servo map mode a servo page (11, 12) works with: -1 while its servo is disabled, else the
// mode byte, a value above 2 counting as 2 (TPS only), as the live marks count it, so that no
// shown or marked cell lies in a hidden column. Other pages: -1.
int ServoDisplayMode(const ParamImage& img, int page);

// The display modes of a map page, chosen anew in every layout pass; the numbers are the
// program's own.
enum MapDisplayMode : int {
    MapHidden = 0,    // nothing of the map (a servo map with its servo disabled)
    MapEditable = 1,  // full 10 x 15 map, editable
    MapReadOnly = 2,  // full map, cells shown read-only (a channel map following Inj-1A, coupled)
    MapMsUpDowns = 3, // cells as milliseconds in the value labels, up-downs kept
    MapMsOnly = 4,    // milliseconds only, no up-downs (a coupled channel map with the ms display)
    MapRpmRow = 5,    // one RPM row: only grid row 9, shown at the height of row 0
    MapTpsColumn = 6, // one TPS column: only grid column 0
};

// The display mode of a map page from the image and the "Ms" box; any other page: MapHidden.
MapDisplayMode ChooseMapDisplayMode(int page, const ParamImage& img, bool msDisplay);

// "%5.3f " of microseconds in milliseconds, with a decimal point whatever the locale.
std::string MsText(uint16_t microseconds);

// Channel caption text by ChannelCount (MapExtraLabels 5).
std::string ChannelCaption(int channelCount, bool sameMode);

struct MapLayoutInputs {
    int page = 1;            // CurrentPage
    int activePageIndex = 1; // PageControl1's, which decides the IAP view
    bool msChecked = false;  // CheckBoxZobrMs_Uni
    int rowCaption0Top = 56; // RowCaptions 0 and 9 as the editor holds them
    int rowCaption9Top = 326;
    int tpsBoxLeft = 20; // CheckBoxTps_Uni
};

struct MapLayoutPlan {
    ControlPlan plan;
    MapDisplayMode displayMode = MapHidden;
    uint8_t sameMode = 0;
    uint8_t coupledMode = 0;
    uint8_t msDisplay = 0;
    uint8_t advanceLimitFlag = 0;
    uint16_t axisOffset = 0;
    uint16_t mapOffset = 0;
};

MapLayoutPlan MapPageLayout(const ParamImage& img, const TextTable& texts, const MapLayoutInputs& in,
                            const PageState& previous);

} // namespace korvane
