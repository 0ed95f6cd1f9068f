/*
 * Drives the undo ring with a parameter image and checks which states it keeps, which blocks it
 * flags and which page it remembers. A commit stores the image if it differs from the current
 * state. Going back or forward takes two calls: the step moves the position within the ring, then
 * Restore copies that state into the image and flags the blocks it changed.
 */
#include <gtest/gtest.h>

#include "image/undo_ring.h"

using namespace korvane;

namespace {

// The ring is initialised with the untouched image, so that state is where undo ends. The flags
// are shared by all calls and add up until a test clears them.
struct Ring {
    UndoRing ring;
    ParamImage img;
    UndoRing::BlockFlags flags{};
    Ring() { ring.Init(img, 0); }
    // One committed change: a counter in the note bytes.
    bool edit(int n, uint8_t page = 0)
    {
        // The number must differ from the current one, or the commit finds no change and returns
        // false.
        img.setWord(1400, static_cast<uint16_t>(n));
        return ring.Commit(img, page, flags);
    }
    int undoAll()
    {
        int steps = 0;
        // Without the Restore the position would move while the image kept its newest value.
        while (ring.StepBack()) {
            ring.Restore(img, flags);
            ++steps;
        }
        return steps;
    }
};

} // namespace

TEST(UndoRing, StartsEmptyAndACommitWithoutChangeAddsNothing)
{
    Ring r;
    EXPECT_FALSE(r.ring.CanUndo());
    EXPECT_FALSE(r.ring.CanRedo());
    // The page differs from the initial one but the image does not, and a new page alone is no
    // step.
    EXPECT_FALSE(r.ring.Commit(r.img, 3, r.flags));
    EXPECT_FALSE(r.ring.CanUndo());
    EXPECT_EQ(r.flags, UndoRing::BlockFlags{});
    EXPECT_FALSE(r.ring.StepBack());
    EXPECT_FALSE(r.ring.StepForward());

    EXPECT_TRUE(r.edit(1));
    EXPECT_TRUE(r.ring.CanUndo());
    EXPECT_FALSE(r.ring.CanRedo());
}

TEST(UndoRing, EachChangedByteFlagsItsBlockOnly)
{
    // A block covers 150 bytes and numbers start at 1, so the block is byte / 150 + 1: 149 gives
    // 1, 150 gives 2 and 2849 gives 19.
    struct Case {
        int byte;
        int block;
    } cases[] = {{0, 1}, {149, 1}, {150, 2}, {1500, 11}, {2849, 19}};
    for (const Case& c : cases) {
        // A fresh ring per case, because flags from the case before would still be set.
        Ring r;
        r.img.setByte(c.byte, 7);
        ASSERT_TRUE(r.ring.Commit(r.img, 0, r.flags)) << c.byte;
        UndoRing::BlockFlags expected{};
        expected[static_cast<size_t>(c.block)] = 1;
        EXPECT_EQ(r.flags, expected) << c.byte;
    }
    // Restoring flags the blocks it writes back, and flags stay set until cleared by the caller.
    Ring r;
    r.img.setByte(300, 1);
    r.img.setByte(2849, 1);
    r.ring.Commit(r.img, 0, r.flags);
    // The commit flagged the same two blocks. Cleared here, they can be set again by nothing but
    // the Restore.
    r.flags = {};
    ASSERT_TRUE(r.ring.StepBack());
    EXPECT_TRUE(r.ring.Restore(r.img, r.flags));
    EXPECT_EQ(r.img, ParamImage{});
    UndoRing::BlockFlags expected{};
    expected[3] = expected[19] = 1;
    EXPECT_EQ(r.flags, expected);
    EXPECT_FALSE(r.ring.Restore(r.img, r.flags)); // already equal
}

TEST(UndoRing, AFullRingKeeps199UndoStepsAndOverwritesTheOldest)
{
    Ring r;
    // With the starting state this makes 206 states. 199 steps and the current state leave room
    // for 200, so values 0 to 5 are overwritten and the oldest one left is 6.
    for (int n = 1; n <= 205; ++n)
        ASSERT_TRUE(r.edit(n));
    EXPECT_EQ(r.undoAll(), 199);
    EXPECT_FALSE(r.ring.CanUndo());
    EXPECT_FALSE(r.ring.StepBack()); // the 200th press does nothing
    EXPECT_EQ(r.img.word(1400), 205 - 199);
    // Redo walks all the way forward again, across the wrap.
    int redo = 0;
    while (r.ring.StepForward()) {
        r.ring.Restore(r.img, r.flags);
        ++redo;
    }
    EXPECT_EQ(redo, 199);
    EXPECT_EQ(r.img.word(1400), 205);
    EXPECT_FALSE(r.ring.CanRedo());
}

TEST(UndoRing, ACommitAfterUndoDropsTheUndoneSteps)
{
    Ring r;
    r.edit(1);
    r.edit(2);
    r.edit(3);
    ASSERT_TRUE(r.ring.StepBack());
    r.ring.Restore(r.img, r.flags);
    ASSERT_TRUE(r.ring.StepBack());
    r.ring.Restore(r.img, r.flags);
    EXPECT_EQ(r.img.word(1400), 1);
    EXPECT_TRUE(r.ring.CanRedo());

    // The position is at value 1, so the new state takes the place after it and nothing is left to
    // redo.
    r.edit(9);
    EXPECT_FALSE(r.ring.CanRedo());
    EXPECT_FALSE(r.ring.StepForward());
    EXPECT_EQ(r.undoAll(), 2); // 9 -> 1 -> start; 2 and 3 are gone
    EXPECT_EQ(r.img.word(1400), 0);
}

TEST(UndoRing, EachStepKeepsThePageItWasCommittedOn)
{
    Ring r;
    r.edit(1, 2);
    r.edit(2, 5);
    ASSERT_TRUE(r.ring.StepBack());
    // The page belongs to the state arrived at, not to the one just left: value 1 was committed on
    // page 2.
    EXPECT_EQ(r.ring.CurrentPage(), 2);
    r.ring.Restore(r.img, r.flags);
    EXPECT_EQ(r.img.word(1400), 1);
    ASSERT_TRUE(r.ring.StepForward());
    EXPECT_EQ(r.ring.CurrentPage(), 5);
}
