#pragma once
#include <array>
#include <string>
#include "lang/text_slots.h"

namespace korvane {

// The texts of the current language, UTF-8. Every slot is empty until the texts are first built.
class TextTable {
public:
    const std::string& operator[](TextSlot slot) const { return slots_[static_cast<size_t>(slot)]; }
    // Readers that pick a slot by arithmetic (tuning code k -> 74 + k) go through here; a number
    // outside the table answers an empty text instead of reading past it.
    const std::string& at(int slot) const
    {
        static const std::string empty;
        return (slot >= 0 && slot < TextSlotCount) ? slots_[static_cast<size_t>(slot)] : empty;
    }
    void set(TextSlot slot, std::string text) { slots_[static_cast<size_t>(slot)] = std::move(text); }

private:
    std::array<std::string, TextSlotCount> slots_{};
};

} // namespace korvane
