/*
 * Keeps whole-image snapshots in a fixed ring and moves a current index between the oldest and the
 * newest. Init must come first, so that Commit has a real image to compare with. StepBack and
 * StepForward only move the index; Restore then copies that slot into the image.
 */
#include "image/undo_ring.h"

namespace korvane {

void UndoRing::Init(const ParamImage& img, uint8_t page)
{
    oldest_ = current_ = newest_ = 0;
    changed_ = 0;
    Save(img, page);
}

void UndoRing::Save(const ParamImage& img, uint8_t page)
{
    slots_[current_].image = img;
    slots_[current_].page = page;
}

bool UndoRing::Commit(const ParamImage& img, uint8_t page, BlockFlags& flags)
{
    changed_ = 0;
    const ParamImage& last = slots_[current_].image;
    for (int i = 0; i < kImageSize; ++i) {
        if (img.byte(i) != last.byte(i)) {
            changed_ = 1;
            flags[static_cast<size_t>(blockOfByte(i))] = 1;
        }
    }
    if (!changed_)
        return false;
    current_ = Next(current_);
    // Ending the steps at the new slot drops whatever could still be redone.
    newest_ = current_;
    // With all 200 slots in use, moving from 199 to 0 makes the oldest 1.
    if (oldest_ == current_)
        oldest_ = Next(oldest_); // the earliest step is overwritten
    Save(img, page);
    return true;
}

bool UndoRing::StepBack()
{
    if (!CanUndo())
        return false;
    current_ = Prev(current_);
    return true;
}

bool UndoRing::StepForward()
{
    if (!CanRedo())
        return false;
    current_ = Next(current_);
    return true;
}

bool UndoRing::Restore(ParamImage& img, BlockFlags& flags) const
{
    bool changed = false;
    const ParamImage& slot = slots_[current_].image;
    for (int i = 0; i < kImageSize; ++i) {
        if (slot.byte(i) != img.byte(i)) {
            img.setByte(i, slot.byte(i));
            changed = true;
            flags[static_cast<size_t>(blockOfByte(i))] = 1;
        }
    }
    return changed;
}

} // namespace korvane
