#pragma once
// The bike combo box: 54 items, each with its bike code, and item 54, a dashed line with no code.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace korvane {

struct BikeModelEntry {
    uint8_t code;
    std::string_view text; // the item text, blanks as the item list holds them
};

constexpr int kBikeModelCount = 54;
constexpr int kNoBikeItem = 54;
inline constexpr std::string_view kNoBikeItemText = "-------------";

extern const std::array<BikeModelEntry, kBikeModelCount> BikeModelTable;

// Item 0..53 gives its code; item 54, no selection or anything else keeps the code.
uint8_t StoreBikeCode(int itemIndex, uint8_t currentCode);

struct BikeSelection {
    int item;
    bool wrongBike; // a code without an item: the "not for required bike" message is due
};
BikeSelection ShowBikeSelection(uint8_t code);

} // namespace korvane
