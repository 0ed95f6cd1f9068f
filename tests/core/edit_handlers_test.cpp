/*
 * Calls edit handlers directly on an ImageModel and checks the bytes and words they leave behind.
 * A test writes the mode bytes that steer the handler, calls it and reads the image back. Where
 * cells must stay untouched, a copy taken before the call is the reference. The bike-change test
 * also relies on the base maps in the model, which must belong to the old bike until the handler
 * runs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "image/defaults.h"
#include "image/edit_handlers.h"
#include "image/inj_defaults.h"
#include "image/percent_maps.h"

using namespace korvane;

TEST(EditIdleMode, PositionsConvertBetweenRawAndPercentOnlyWithTheServoInPercent)
{
    // Leaving mode 1 multiplies by 50 and entering it divides: 40 x 50 = 2000, while 2049 / 50
    // loses its remainder and gives 40. 1311 x 50 = 65550 exceeds a word, so 65535 is expected.
    struct Case {
        uint8_t percentFlag, from, to;
        uint16_t before, after;
    } cases[] = {
        {1, 1, 0, 40, 2000},    // leaving percent mode
        {1, 0, 1, 2000, 40},    // entering it
        {1, 0, 1, 2049, 40},    // integer division
        {1, 1, 1, 40, 40},      // x 50 then / 50
        {1, 1, 0, 1311, 65535}, // does not fit a word
        {1, 0, 2, 777, 777},    {0, 1, 0, 40, 40}, {0, 0, 1, 2000, 2000},
    };
    for (const Case& c : cases) {
        ImageModel m;
        m.image.setByte(field::bIntakeServoPercent, c.percentFlag);
        m.image.setByte(field::bIdleMode, c.from);
        for (int k = 0; k < 9; ++k)
            m.image.setWord(field::wIdleTargets + k, c.before);
        ChangeIdleMode(m, c.to);
        EXPECT_EQ(m.image.byte(field::bIdleMode), c.to);
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ(m.image.word(field::wIdleTargets + k), c.after)
                << int(c.percentFlag) << " " << int(c.from) << "->" << int(c.to) << " word " << k;
    }
}

TEST(EditGearLearn, StoresTheLiveValueOfTheGearSystem)
{
    LiveState live;
    live.LiveStale = false;
    live.LiveGearSensorMv = 3210;
    live.LiveRpmSpeedRatio = 777;
    struct Case {
        uint8_t system;
        int gear;
        bool acts;
        int word; // -1: nothing stored
        uint16_t value;
    } cases[] = {
        {0, 3, true, 73, 3210}, {0, 0, true, 70, 3210}, {0, 6, true, 76, 3210},
        {1, 2, true, 82, 777},  {1, 6, true, 86, 777},  {1, 0, false, -1, 0}, // word 80 is the speed-pulse setting
        {2, 3, true, -1, 0},    {3, 1, true, -1, 0},
    };
    for (const Case& c : cases) {
        ImageModel m;
        m.image.setByte(field::bGearSystem, c.system);
        const ParamImage before = m.image;
        EXPECT_EQ(LearnGearValue(m, c.gear, live), c.acts) << int(c.system) << " " << c.gear;
        // Comparing whole images also catches a write to the wrong gear. System 0 stores at word
        // 70 + gear, system 1 at 80 + gear; systems 2 and 3 return true yet store nothing.
        ParamImage expected = before;
        if (c.word >= 0)
            expected.setWord(c.word, c.value);
        EXPECT_EQ(m.image, expected) << int(c.system) << " " << c.gear;
    }
    // Values of a lost link never reach the image.
    live.LiveStale = true;
    ImageModel m;
    const ParamImage before = m.image;
    EXPECT_FALSE(LearnGearValue(m, 3, live));
    EXPECT_EQ(m.image, before);
}

TEST(EditInjectionMode, CoupledAndSameCopyOnlyTheInj1AAxisIntoInj2A)
{
    for (uint8_t mode : {0, 1, 2}) {
        ImageModel m;
        // The 60 bytes run from 10 to 69 without a repeat, so a copy from the wrong axis shows. In
        // modes 1 and 2 byte 395 must go from 25 to 10, the value of byte 380.
        for (int i = 0; i < 60; ++i)
            m.image.setByte(380 + i, static_cast<uint8_t>(10 + i)); // four distinct axes
        const ParamImage before = m.image;
        SetInjectionMode(m, mode);
        EXPECT_EQ(m.image.byte(47), mode);
        EXPECT_EQ(m.coupledMode, mode == 1 ? 1 : 0);
        EXPECT_EQ(m.sameMode, mode == 2 ? 1 : 0);
        for (int i = 0; i < 15; ++i) {
            EXPECT_EQ(m.image.byte(380 + i), before.byte(380 + i));
            EXPECT_EQ(m.image.byte(395 + i), mode == 0 ? before.byte(395 + i) : before.byte(380 + i)) << i;
            EXPECT_EQ(m.image.byte(410 + i), before.byte(410 + i)); // Inj-3A
            EXPECT_EQ(m.image.byte(425 + i), before.byte(425 + i)); // Inj-4A
        }
    }
}

TEST(EditBikeChange, InjectionMapsKeepTheirPercentagesOverTheNewBase)
{
    ImageModel m;
    m.image.setByte(field::bBikeCode, 11);
    SetDefaultParameters(m);
    RebuildBaseInjMaps(m);
    // Inj-1A at 120 % of its base, Inj-IAP at 80 %.
    InjMap p120, p80;
    p120.fill(120);
    p80.fill(80);
    // ApplyPercentMap gets the image but not the model, so these percentages exist only as words
    // relative to the current base maps. FollowNewBike therefore has to work them out from the old
    // base before it replaces it.
    ApplyPercentMap(p120, m.baseInjMaps[0], m.image, kInjMapWord[0]);
    ApplyPercentMap(p80, m.baseInjMaps[4], m.image, kInjMapWord[4]);
    const InjMap oldBase = m.baseInjMaps[0];

    m.image.setByte(field::bBikeCode, 53);
    FollowNewBike(m);
    ASSERT_NE(m.baseInjMaps[0], oldBase) << "the fixture needs bikes with different base tables";
    // word = (percent x base + 50) / 100, at most 65535
    const auto word = [](int percent, int base) { return std::min(65535, (percent * base + 50) / 100); };
    for (int k = 0; k < field::kMapCells; ++k) {
        EXPECT_EQ(m.image.word(kInjMapWord[0] + k), word(120, m.baseInjMaps[0][static_cast<size_t>(k)])) << k;
        EXPECT_EQ(m.image.word(kInjMapWord[4] + k), word(80, m.baseInjMaps[4][static_cast<size_t>(k)])) << k;
    }
}
