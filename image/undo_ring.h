#pragma once
// The undo/redo ring: every committed change of the image is one snapshot; the comparison that
// finds a change also flags the 150-byte blocks that must go to the unit.
#include <array>
#include <cstdint>
#include <vector>

#include "image/param_image.h"

namespace korvane {

struct UndoSnapshot {
    ParamImage image;
    uint8_t page = 0;
};

class UndoRing {
public:
    static constexpr uint16_t kSlots = 200;
    using BlockFlags = std::array<uint8_t, 20>;

    UndoRing() : slots_(kSlots) {} // all slots for the whole run: no allocation later

    // Starts over with the image as the only step.
    void Init(const ParamImage& img, uint8_t page);
    // Records a step when the image differs from the current one; every changed byte flags its
    // block. Returns whether it changed.
    bool Commit(const ParamImage& img, uint8_t page, BlockFlags& flags);
    // One step back or forward; false (nothing moved) at the end of the reachable steps.
    bool StepBack();
    bool StepForward();
    // Makes the image equal to the current slot, flagging the blocks it changes. Returns whether
    // any byte changed.
    bool Restore(ParamImage& img, BlockFlags& flags) const;

    bool CanUndo() const { return current_ != oldest_; }
    bool CanRedo() const { return current_ != newest_; }
    uint8_t CurrentPage() const { return slots_[current_].page; }
    uint16_t Oldest() const { return oldest_; }
    uint16_t Current() const { return current_; }
    uint16_t Newest() const { return newest_; }
    bool Changed() const { return changed_ != 0; }

private:
    static uint16_t Next(uint16_t i) { return static_cast<uint16_t>(i + 1 == kSlots ? 0 : i + 1); }
    static uint16_t Prev(uint16_t i) { return static_cast<uint16_t>(i == 0 ? kSlots - 1 : i - 1); }
    void Save(const ParamImage& img, uint8_t page);

    std::vector<UndoSnapshot> slots_;
    uint16_t oldest_ = 0;
    uint16_t current_ = 0;
    uint16_t newest_ = 0;
    uint8_t changed_ = 0;
};

} // namespace korvane
