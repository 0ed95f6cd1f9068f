/*
 * Converts between a bike's place in the combo box and the bike code stored for it, in both
 * directions. One table in display order serves both: StoreBikeCode indexes it to turn a chosen
 * item into a code, and ShowBikeSelection searches it to turn a code back into an item. Item
 * numbers and codes are unrelated, so one must not be used for the other.
 */
#include "image/bike_models.h"

namespace korvane {

// Row order is item order, and each code from 0 to 53 occurs once. Moving a row moves the bike in
// the list without changing its code: item 1 is code 43, while code 1 is item 3.
const std::array<BikeModelEntry, kBikeModelCount> BikeModelTable{{
    {0, "Aprilia RSV MILLE                98-"},
    {43, "Aprilia RSV MILLE                04-"},
    {39, "Aprilia SXV 450"},
    {1, "Ducati 996"},
    {30, "Ducati 999"},
    {24, "HD V-rod"},
    {33, "Honda CBR 125 PCE"},
    {2, "Honda CBR 600 F               01-02"},
    {3, "Honda CBR 600 RR            03-04"},
    {28, "Honda CBR 600 RR            05-06"},
    {46, "Honda CBR 600 RR            07"},
    {4, "Honda CBR 900 RR            00-03"},
    {21, "Honda CBR 1000 RR          04-07"},
    {22, "Honda CBR 1100 XX               "},
    {44, "Honda CRF 250 PCE"},
    {31, "Honda VFR 800                   "},
    {5, "Honda VTR 1000 SP-1       01-02"},
    {6, "Kawasaki  ZX 6R PCE         02"},
    {7, "Kawasaki  ZX6RR               03 "},
    {19, "Kawasaki  ZX6RR               04-06"},
    {48, "Kawasaki  ZX6RR               07"},
    {8, "Kawasaki  ZX10 R               04-05 "},
    {36, "Kawasaki  ZX10 R               06- "},
    {9, "Kawasaki  ZX12 R               00-01"},
    {10, "Kawasaki  ZX12 R               02-"},
    {32, "MZ 125 PCE"},
    {38, "Peugeot"},
    {52, "Suzuki DL-1000"},
    {11, "Suzuki GSX-R600               01-03"},
    {20, "Suzuki GSX-R600               04-05"},
    {41, "Suzuki GSX-R600               06-07"},
    {12, "Suzuki GSX-R750               00-03"},
    {23, "Suzuki GSX-R750               04-05"},
    {49, "Suzuki GSX-R750               06-07"},
    {13, "Suzuki GSX-R1000             01-02"},
    {14, "Suzuki GSX-R1000             03-04"},
    {26, "Suzuki GSX-R1000             05-06"},
    {15, "Suzuki GSX-1300               99-01"},
    {29, "Suzuki GSX-1300               02-"},
    {50, "Suzuki GSX-1400               "},
    {40, "Suzuki SV 650 S               "},
    {37, "Suzuki SV 1000 S               "},
    {16, "Suzuki TL 1000 R               98-"},
    {25, "Suzuki TL 1000 S               "},
    {45, "Triumph Daytona 675       06-07"},
    {53, "Triumph Speed Triple 1050    06"},
    {35, "Yamaha FZS-600 Fazer          "},
    {51, "Yamaha FZS-1000 Fazer          "},
    {42, "Yamaha XT 660          "},
    {17, "Yamaha YZF-R1                 02-03"},
    {27, "Yamaha YZF-R1                 04-06"},
    {47, "Yamaha YZF-R1                 07-"},
    {18, "Yamaha YZF-R6                 03-07"},
    {34, "Yamaha YZF-R6R               06-07"},
}};

uint8_t StoreBikeCode(int itemIndex, uint8_t currentCode)
{
    // Item 54 fails this test just as -1 does, so the index below stays inside the table.
    if (itemIndex < 0 || itemIndex >= kBikeModelCount)
        return currentCode;
    return BikeModelTable[static_cast<size_t>(itemIndex)].code;
}

BikeSelection ShowBikeSelection(uint8_t code)
{
    // The first match wins, so a repeated code would make its later row impossible to show.
    for (int i = 0; i < kBikeModelCount; ++i)
        if (BikeModelTable[static_cast<size_t>(i)].code == code)
            return {i, false};
    // Codes from 54 up end here. Passing the dashed item back to StoreBikeCode keeps such a code
    // instead of replacing it.
    return {kNoBikeItem, true};
}

} // namespace korvane
