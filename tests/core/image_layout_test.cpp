/*
 * Checks the byte layout of the parameter image and the conversions between shown and stored
 * values. Words, blocks, fields and the memo are views of the same bytes, so the tests write
 * through one view and read through another. Many stored forms are coarser or narrower than the
 * shown value, so storing and showing again can return a smaller number or a wrapped one.
 */
#include <gtest/gtest.h>

#include <string>

#include "image/param_image.h"

using namespace korvane;

TEST(ImageLayout, WordsAreLittleEndianPairs)
{
    ParamImage img;
    // 4660 is 0x1234. Word n is bytes 2n and 2n + 1, so word 70 puts 0x34 at byte 140 and 0x12 at
    // 141.
    img.setWord(field::wGearVoltages, 4660);
    EXPECT_EQ(img.byte(140), 0x34);
    EXPECT_EQ(img.byte(141), 0x12);
    img.setByte(2848, 0xCD);
    img.setByte(2849, 0xAB);
    EXPECT_EQ(img.word(1424), 0xABCD);
}

TEST(ImageLayout, BlocksAreFixedSlicesOf150Bytes)
{
    ParamImage img;
    // Cut to 8 bits, n * 7 gives neighbouring bytes different values, so a slice that is off by
    // one byte is noticed. Byte 149 holds 1043 - 1024 = 19.
    for (int n = 0; n < kImageSize; ++n)
        img.setByte(n, static_cast<uint8_t>(n * 7));
    // Blocks count from 1 and block k starts at byte 150 * (k - 1): 2849 / 150 is 18, plus 1 is
    // block 19.
    EXPECT_EQ(blockOfByte(0), 1);
    EXPECT_EQ(blockOfByte(149), 1);
    EXPECT_EQ(blockOfByte(150), 2);
    EXPECT_EQ(blockOfByte(2849), 19);
    const ParamBlock b19 = paramBlock(img, 19);
    EXPECT_EQ(b19[0], img.byte(2700)); // block 19 is exactly the note
    EXPECT_EQ(b19[149], img.byte(2849));
    ParamBlock zero{};
    setParamBlock(img, 2, zero);
    EXPECT_EQ(img.byte(149), static_cast<uint8_t>(149 * 7));
    EXPECT_EQ(img.byte(150), 0);
    EXPECT_EQ(img.byte(299), 0);
    EXPECT_EQ(img.byte(300), static_cast<uint8_t>(300 * 7));

    // block 0 is the unit's identification, not part of the image; 20 and beyond don't exist
    const ParamImage before = img;
    ParamBlock ones;
    ones.fill(1);
    for (int k : {0, 20, 63, -1}) {
        EXPECT_EQ(paramBlock(img, k), ParamBlock{}) << k;
        setParamBlock(img, k, ones);
        EXPECT_EQ(img, before) << k;
    }
}

TEST(ImageLayout, ScaledOffsetAndTpsConversions)
{
    EXPECT_EQ(storeTps100(4500), 200);
    EXPECT_EQ(showTps100(200), 4500);
    EXPECT_EQ(storeTps100(2500), 0);
    // (2490 - 2500) / 10 is -1, which becomes 255 in a byte and would be shown as 5050.
    EXPECT_EQ(storeTps100(2490), 255); // below 2500 wraps in 8 bits
    EXPECT_EQ(storePlus100(-60), 40);
    EXPECT_EQ(showMinus100(40), -60);
    EXPECT_EQ(storeMinus100(350), 250);
    EXPECT_EQ(showPlus100(250), 350);
    EXPECT_EQ(storeScaled(950, 100), 9); // truncated, not rounded
    EXPECT_EQ(showScaled(9, 100), 900);
    EXPECT_EQ(storeScaled(4990, 250), 19);
}

TEST(ImageLayout, UnusedBytesAreTheListedGaps)
{
    int count = 0;
    for (int n = 0; n < kImageSize; ++n)
        count += isUnusedByte(n) ? 1 : 0;
    EXPECT_EQ(count, 63);
    // These bytes lie at the edges of gaps and the next list holds their used neighbours, so a gap
    // that is one byte too long or too short fails.
    for (int n : {39, 79, 139, 186, 190, 248, 251, 275, 283, 304, 2607, 2626, 2651, 2662, 2699})
        EXPECT_TRUE(isUnusedByte(n)) << n;
    for (int n : {38, 40, 185, 191, 247, 252, 274, 284, 303, 305, 2606, 2608, 2650, 2661, 2700})
        EXPECT_FALSE(isUnusedByte(n)) << n;
}

TEST(ImageLayout, MemoStoresAtMost149CharactersAndAZero)
{
    ParamImage img;
    for (int i = 2700; i < 2850; ++i)
        img.setByte(i, 'x');
    // A short memo writes its characters, a zero after them and a zero at 2849. The bytes between
    // keep old content, so a reader has to stop at the first zero.
    storeMemo(img, "abc");
    EXPECT_EQ(img.byte(2700), 'a');
    EXPECT_EQ(img.byte(2703), 0);
    EXPECT_EQ(img.byte(2704), 'x'); // after the zero: untouched
    EXPECT_EQ(img.byte(2849), 0);
    EXPECT_EQ(showMemo(img), "abc");

    storeMemo(img, std::string(200, 'y'));
    EXPECT_EQ(img.byte(2848), 'y');
    EXPECT_EQ(img.byte(2849), 0);
    EXPECT_EQ(showMemo(img), std::string(149, 'y'));
}

TEST(ImageLayout, MemoShowStopsAtByte2848WithoutAZero)
{
    ParamImage img;
    for (int i = 2700; i < 2850; ++i)
        img.setByte(i, 'z'); // an image from outside without a terminator
    EXPECT_EQ(showMemo(img).size(), 149u);
}

TEST(ImageLayout, FieldsAndUnusedBytesCoverTheImageExactlyOnce)
{
    // Counting owners finds both kinds of mistake: a byte claimed by two fields counts 2, and a
    // used byte that no field covers counts 0.
    std::array<int, kImageSize> owners{};
    for (const FieldDef& f : kFields) {
        EXPECT_EQ(f.position % f.width, 0) << f.name; // words start at even bytes
        for (int n = f.position; n < f.position + f.bytes(); ++n)
            ++owners[static_cast<size_t>(n)];
    }
    for (int n = 0; n < kImageSize; ++n)
        EXPECT_EQ(owners[static_cast<size_t>(n)], isUnusedByte(n) ? 0 : 1) << "byte " << n;
}

TEST(ImageLayout, FieldConversionsMatchTheStoredForms)
{
    struct C {
        const char* field;
        int shown;
        int stored;
        int shownAgain;
    };
    // shownAgain differs from shown where storing loses the remainder: 1600 / 250 is cut to 6 and
    // returns as 1500, and 723 / 5 is cut to 144 and returns as 720.
    const C cases[] = {
        {"Tps100", 4500, 200, 4500},
        {"Tps100", 2500, 0, 2500},
        {"Tps100", 2490, 255, 5050},
        {"RpmCorrection", -60, 40, -60},
        {"Limiters", 950, 9, 900},
        {"StartCorrection", 350, 250, 350},
        {"ServoStepExcitation", 1600, 6, 1500},
        {"GearVoltages", 4660, 4660, 4660},
        {"AdvanceCylinderCorr", 0, 100, 0},
        {"IdleAdvanceRpm", 1450, 29, 1450},
        {"ClutchTime", 12, 2, 10},
        {"ClutchPause", 95, 9, 90},
        {"AccelSize", 120, 2, 100},
        {"ServoHysteresis", 49, 9, 45},
        {"IdleHysteresis", 25, 2, 20},
        {"N2oGasTimes", 1999, 19, 1900},
        {"GearAdvanceCorr", -5, 95, -5},
        {"N2oInjCorrection", 100, 0, 100},
        {"PolohaA", 723, 144, 720},
        {"IapTransitionRpm", 2550, 25, 2500},
        {"IapTransitionTps", 101, 101, 101},
    };
    for (const C& c : cases) {
        const FieldDef* f = findField(c.field);
        // f is dereferenced next, so a null result must end the test.
        ASSERT_NE(f, nullptr) << c.field;
        EXPECT_EQ(storeField(*f, c.shown), c.stored) << c.field << " " << c.shown;
        EXPECT_EQ(showField(*f, c.stored), c.shownAgain) << c.field;
    }
    EXPECT_EQ(findField("Tps100")->position, field::bTps100);
    // Field positions count bytes while wIapAxis counts words, hence the factor 2.
    EXPECT_EQ(findField("IapAxis")->position, 2 * field::wIapAxis);
    EXPECT_EQ(findField("Nope"), nullptr);
}
