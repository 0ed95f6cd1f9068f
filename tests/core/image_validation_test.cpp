#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "image/validation.h"

using namespace korvane;

namespace {

struct Settings {
    uint8_t language = 0, comPort = 1, autoPort = 0;
};

// The pass corrects the image and the settings in place; the returned marks report only what it
// leaves alone.
SensorVoltageMarks validate(ImageModel& m, Settings& s)
{
    return CheckParamLimits(m, s.language, s.comPort, s.autoPort);
}

// setup spoils a tidy model before the pass and check looks at it afterwards, so each case states
// only its own values.
struct Case {
    std::string name;
    std::function<void(ImageModel&, Settings&)> setup;
    std::function<void(const ImageModel&, const Settings&)> check;
};

// Writes just as many bytes as the list holds, so a short list changes the first points of an axis
// and leaves the rest tidy.
void setAxis(ParamImage& img, int first, std::vector<int> v)
{
    for (size_t i = 0; i < v.size(); ++i)
        img.setByte(first + static_cast<int>(i), static_cast<uint8_t>(v[i]));
}

// A tidy starting image: ordered axes and curves, so a case only sees its own correction.
ImageModel tidy()
{
    ImageModel m;
    ParamImage& img = m.image;
    // Bike 11 and engine type 12 trigger none of the special rules for bikes 32, 33 and 38 or
    // types 7 and 22; cases that need those set the code themselves.
    img.setByte(field::bBikeCode, 11);
    img.setByte(field::bEngineType, 12);
    img.setByte(field::bChannelCount, 4);
    // Points 10, 20 up to 150 rise strictly and lie inside the limits of each axis, so the pass
    // leaves them as they are.
    for (int axis : {365, 380, 395, 410, 425, 440, 455, 470, 485, 305, 335})
        for (int i = 0; i < 15; ++i)
            img.setByte(axis + i, static_cast<uint8_t>(10 + 10 * i));
    for (int r = 0; r < 10; ++r)
        img.setWord(field::wIapAxis + r, static_cast<uint16_t>(30 + 10 * r));
    // Sensor curves must fall, the opposite of the axes: 4000, 3600 down to 800.
    for (int i = 0; i < 9; ++i) {
        img.setWord(field::wWaterTempSensor + i, static_cast<uint16_t>(4000 - 400 * i));
        img.setWord(field::wAirTempSensor + i, static_cast<uint16_t>(4000 - 400 * i));
    }
    for (int i = 0; i < 4; ++i)
        img.setByte(field::bStartTimes + i, static_cast<uint8_t>(5 * (i + 1)));
    img.setByte(field::bN2oGasBuildUp, 30);
    img.setByte(field::bN2oRetardBuildUp, 30);
    img.setByte(field::bTuningChannel, 1);
    // The periods are nonzero because an excitation time is cut down to its period.
    img.setByte(field::bIdlePeriod, 6);
    img.setByte(field::bServoStepPeriod, 8);
    // Words 1 and 3 of each curve must differ, or the pass marks the sensor voltages as equal.
    img.setWord(field::wApsCurve + 1, 2000);
    img.setWord(field::wApsCurve + 3, 4000);
    img.setWord(field::wIapsCurve + 1, 2000);
    img.setWord(field::wIapsCurve + 3, 4000);
    return m;
}

std::vector<int> bytesAt(const ParamImage& img, int first, int n)
{
    std::vector<int> v;
    for (int i = 0; i < n; ++i)
        v.push_back(img.byte(first + i));
    return v;
}

} // namespace

TEST(Validation, CasesTable)
{
    using V = std::vector<int>;
    const std::vector<Case> cases = {
        {"advance axis of zeros rises from 3", [](ImageModel& m, Settings&) { setAxis(m.image, 365, V(15, 0)); },
         [](const ImageModel& m, const Settings&) {
             EXPECT_EQ(bytesAt(m.image, 365, 15), (V{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
         }},
        {"advance axis of 255s ends at 250", [](ImageModel& m, Settings&) { setAxis(m.image, 365, V(15, 255)); },
         [](const ImageModel& m, const Settings&) {
             EXPECT_EQ(bytesAt(m.image, 365, 15),
                       (V{236, 237, 238, 239, 240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250}));
         }},
        {"servo axes start at point index",
         [](ImageModel& m, Settings&) {
             setAxis(m.image, 485, V(15, 0));
             setAxis(m.image, 470, V(15, 0));
         },
         [](const ImageModel& m, const Settings&) {
             EXPECT_EQ(bytesAt(m.image, 485, 3), (V{0, 1, 2}));
             EXPECT_EQ(bytesAt(m.image, 470, 3), (V{0, 1, 2}));
         }},
        {"Inj-3A axis has no range, only order",
         [](ImageModel& m, Settings&) {
             setAxis(m.image, 410, {10, 5, 5, 20});
             setAxis(m.image, 425, {1});
         },
         [](const ImageModel& m, const Settings&) {
             EXPECT_EQ(bytesAt(m.image, 410, 4), (V{10, 11, 12, 20}));
             EXPECT_EQ(m.image.byte(425), 1);
         }},
        {"Inj-4A point after 255 stays at 255",
         [](ImageModel& m, Settings&) {
             setAxis(m.image, 425 + 12, {255, 3, 0});
         },
         [](const ImageModel& m, const Settings&) {
             EXPECT_EQ(bytesAt(m.image, 437, 3), (V{255, 255, 255}));
         }},
        {"position axis and values",
         [](ImageModel& m, Settings&) {
             setAxis(m.image, 305, V(15, 0));
             m.image.setByte(320, 145);
             m.image.setByte(364, 255);
             m.image.setByte(321, 144);
         },
         [](const ImageModel& m, const Settings&) {
             EXPECT_EQ(m.image.byte(305), 3);
             EXPECT_EQ(m.image.byte(320), 144);
             EXPECT_EQ(m.image.byte(321), 144);
             EXPECT_EQ(m.image.byte(364), 144);
         }},
        {"servo first row above 249 becomes 1, other rows stay",
         [](ImageModel& m, Settings&) {
             m.image.setByte(2450, 250);
             m.image.setByte(2451, 249);
             m.image.setByte(2300 + 14, 255);
             m.image.setByte(2450 + 15, 250);
         },
         [](const ImageModel& m, const Settings&) {
             EXPECT_EQ(m.image.byte(2450), 1);
             EXPECT_EQ(m.image.byte(2451), 249);
             EXPECT_EQ(m.image.byte(2314), 1);
             EXPECT_EQ(m.image.byte(2465), 250);
         }},
        {"IapAxis rises strictly and saturates",
         [](ImageModel& m, Settings&) {
             m.image.setWord(142, 30);
             m.image.setWord(143, 30);
             m.image.setWord(144, 20);
             m.image.setWord(149, 65535);
             m.image.setWord(150, 0);
         },
         [](const ImageModel& m, const Settings&) {
             EXPECT_EQ(m.image.word(143), 31);
             EXPECT_EQ(m.image.word(144), 32);
             EXPECT_EQ(m.image.word(150), 65535);
             EXPECT_EQ(m.image.word(151), 65535);
         }},
        {"maps capped",
         [](ImageModel& m, Settings&) {
             m.image.setByte(500, 61);
             m.image.setWord(325, 60001);
             m.image.setWord(1000 + 149, 65535);
             m.image.setWord(775, 60000);
             m.image.setByte(1850, 101);
         },
         [](const ImageModel& m, const Settings&) {
             EXPECT_EQ(m.image.byte(500), 60);
             EXPECT_EQ(m.image.word(325), 60000);
             EXPECT_EQ(m.image.word(1149), 60000);
             EXPECT_EQ(m.image.word(775), 60000);
             EXPECT_EQ(m.image.byte(1850), 100);
         }},
        {"bike 32 caps advance at base + lobe",
         [](ImageModel& m, Settings&) {
             m.image.setByte(0, 32);
             m.image.setByte(45, 30);
             m.image.setByte(46, 10);
             m.image.setByte(500, 50);
             m.image.setByte(649, 40);
         },
         [](const ImageModel& m, const Settings&) {
             EXPECT_EQ(m.image.byte(500), 40);
             EXPECT_EQ(m.image.byte(649), 40);
         }},
        {"bike 44 keeps advance up to 60",
         [](ImageModel& m, Settings&) {
             m.image.setByte(0, 44);
             m.image.setByte(45, 30);
             m.image.setByte(46, 10);
             m.image.setByte(500, 50);
         },
         [](const ImageModel& m, const Settings&) { EXPECT_EQ(m.image.byte(500), 50); }},
        {"bike 33 caps with the base advance already limited to 40",
         [](ImageModel& m, Settings&) {
             m.image.setByte(0, 33);
             m.image.setByte(45, 50);
             m.image.setByte(46, 5);
             m.image.setByte(500, 60);
         },
         [](const ImageModel& m, const Settings&) {
             EXPECT_EQ(m.image.byte(45), 40);
             EXPECT_EQ(m.image.byte(500), 45);
         }},
        {"TPS calibration and start jet",
         [](ImageModel& m, Settings&) {
             m.image.setByte(33, 251);
             m.image.setByte(34, 255);
             m.image.setByte(92, 51);
         },
         [](const ImageModel& m, const Settings&) {
             EXPECT_EQ(m.image.byte(33), 250);
             EXPECT_EQ(m.image.byte(34), 250);
             EXPECT_EQ(m.image.byte(92), 50);
         }},
        {"start correction times range and rise, corrections capped",
         [](ImageModel& m, Settings&) {
             setAxis(m.image, 67, {0, 0, 0, 255});
             setAxis(m.image, 71, {251, 250, 0, 255});
         },
         [](const ImageModel& m, const Settings&) {
             EXPECT_EQ(bytesAt(m.image, 67, 4), (V{0, 1, 2, 250}));
             EXPECT_EQ(bytesAt(m.image, 71, 4), (V{250, 250, 0, 250}));
         }},
        {"start times: a late low point is raised above its predecessor",
         [](ImageModel& m, Settings&) {
             setAxis(m.image, 67, {247, 248, 249, 3});
         },
         [](const ImageModel& m, const Settings&) {
             EXPECT_EQ(bytesAt(m.image, 67, 4), (V{247, 248, 249, 250}));
         }},
        {"second pilot-light row never below the first",
         [](ImageModel& m, Settings&) {
             setAxis(m.image, 108, {120, 120, 120, 120, 120, 120});
             setAxis(m.image, 114, {100, 125, 119, 0, 120, 255});
         },
         [](const ImageModel& m, const Settings&) {
             EXPECT_EQ(bytesAt(m.image, 114, 6), (V{120, 125, 120, 120, 120, 255}));
         }},
        {"N2O limits and orders",
         [](ImageModel& m, Settings&) {
             setAxis(m.image, 99, {101, 50, 0, 201, 26, 10, 0, 201});
             m.image.setByte(158, 30);
             m.image.setByte(159, 20);
         },
         [](const ImageModel& m, const Settings&) {
             EXPECT_EQ(bytesAt(m.image, 99, 8), (V{100, 100, 1, 200, 25, 25, 1, 200}));
             EXPECT_EQ(m.image.byte(159), 30);
         }},
        {"N2O build-up times above 200",
         [](ImageModel& m, Settings&) {
             m.image.setByte(101, 255);
             m.image.setByte(105, 201);
             m.image.setByte(99, 40);
             m.image.setByte(100, 30);
         },
         [](const ImageModel& m, const Settings&) {
             EXPECT_EQ(m.image.byte(101), 200);
             EXPECT_EQ(m.image.byte(105), 200);
             EXPECT_EQ(m.image.byte(100), 40);
         }},
        {"settings out of range",
         [](ImageModel&, Settings& s) {
             s.language = 7;
             s.comPort = 25;
             s.autoPort = 20;
         },
         [](const ImageModel&, const Settings& s) {
             EXPECT_EQ(s.language, 0);
             EXPECT_EQ(s.comPort, 0);
             EXPECT_EQ(s.autoPort, 0);
         }},
        {"settings at their limits stay",
         [](ImageModel&, Settings& s) {
             s.language = 3;
             s.comPort = 20;
             s.autoPort = 19;
         },
         [](const ImageModel&, const Settings& s) {
             EXPECT_EQ(s.language, 3);
             EXPECT_EQ(s.comPort, 20);
             EXPECT_EQ(s.autoPort, 19);
         }},
        {"base advance and IAP transition",
         [](ImageModel& m, Settings&) {
             setAxis(m.image, 45, {41});
             setAxis(m.image, 48, {102, 50, 30, 20});
         },
         [](const ImageModel& m, const Settings&) {
             EXPECT_EQ(m.image.byte(45), 40);
             EXPECT_EQ(bytesAt(m.image, 48, 4), (V{101, 101, 30, 30}));
         }},
        {"water curve falls strictly",
         [](ImageModel& m, Settings&) {
             m.image.setWord(97, 4000);
             m.image.setWord(98, 4000);
             m.image.setWord(99, 3000);
         },
         [](const ImageModel& m, const Settings&) {
             EXPECT_EQ(m.image.word(98), 3999);
             EXPECT_EQ(m.image.word(99), 3000);
         }},
        {"air curve point after 0 stays at 0",
         [](ImageModel& m, Settings&) {
             m.image.setWord(106 + 6, 0);
             m.image.setWord(106 + 7, 5);
         },
         [](const ImageModel& m, const Settings&) {
             EXPECT_EQ(m.image.word(113), 0);
             EXPECT_EQ(m.image.word(114), 0);
         }},
        {"servo step excitation never above period",
         [](ImageModel& m, Settings&) {
             setAxis(m.image, 77, {8, 9});
         },
         [](const ImageModel& m, const Settings&) { EXPECT_EQ(m.image.byte(78), 8); }},
        {"idle excitation capped by period, even with a stale choke flag",
         [](ImageModel& m, Settings&) {
             m.chokeModel = 1;
             setAxis(m.image, 2604, {9, 6});
         },
         [](const ImageModel& m, const Settings&) { EXPECT_EQ(m.image.byte(2604), 6); }},
        {"bike 38 keeps its idle excitation, even with a stale choke flag",
         [](ImageModel& m, Settings&) {
             m.chokeModel = 0;
             m.image.setByte(0, 38);
             setAxis(m.image, 2604, {9, 6});
         },
         [](const ImageModel& m, const Settings&) { EXPECT_EQ(m.image.byte(2604), 9); }},
        {"engine type 22 copies lobe width",
         [](ImageModel& m, Settings&) {
             m.image.setByte(2, 22);
             m.image.setByte(46, 60);
         },
         [](const ImageModel& m, const Settings&) { EXPECT_EQ(m.image.byte(267), 60); }},
        {"other engine types leave byte 267",
         [](ImageModel& m, Settings&) {
             m.image.setByte(46, 60);
             m.image.setByte(267, 45);
         },
         [](const ImageModel& m, const Settings&) { EXPECT_EQ(m.image.byte(267), 45); }},
        {"tuning channel limited by channel count",
         [](ImageModel& m, Settings&) {
             m.image.setByte(256, 2);
             m.image.setByte(2660, 3);
             m.coupledMode = 1; // stale: byte 47 says separate maps
         },
         [](const ImageModel& m, const Settings&) { EXPECT_EQ(m.image.byte(2660), 2); }},
        {"tuning channel 1 in coupled mode",
         [](ImageModel& m, Settings&) {
             m.image.setByte(47, 1);
             m.image.setByte(2660, 3);
         },
         [](const ImageModel& m, const Settings&) { EXPECT_EQ(m.image.byte(2660), 1); }},
        {"tuning channel 1 in same-map mode",
         [](ImageModel& m, Settings&) {
             m.image.setByte(47, 2);
             m.image.setByte(2660, 4);
         },
         [](const ImageModel& m, const Settings&) { EXPECT_EQ(m.image.byte(2660), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageModel m = tidy();
        Settings s;
        c.setup(m, s);
        validate(m, s);
        c.check(m, s);
    }
}

TEST(Validation, EqualSensorVoltagesAreMarkedAndLeaveTheImage)
{
    ImageModel m = tidy();
    Settings s;
    // A first pass settles the image, so that the comparison at the end can only fail because of
    // the equal voltages.
    validate(m, s);
    m.image.setWord(field::wApsCurve + 1, 3000);
    m.image.setWord(field::wApsCurve + 3, 3000);
    // Equal voltages offer no obvious right value, so the expected outcome is a mark for one curve
    // and an image left byte for byte as it was.
    const ParamImage before = m.image;
    const SensorVoltageMarks marks = validate(m, s);
    EXPECT_TRUE(marks.apsVoltagesEqual);
    EXPECT_FALSE(marks.iapsVoltagesEqual);
    EXPECT_EQ(m.image, before);
}

namespace {

// The invariants a validated image keeps, written out independently of the pass.
void expectInvariants(const ImageModel& m, const Settings& s, int seed)
{
    const ParamImage& img = m.image;
    SCOPED_TRACE(seed);
    struct R {
        int first, lowOff;
    };
    for (R a : {R{365, 3}, R{380, 3}, R{440, 3}, R{395, 3}, R{455, 3}, R{485, 0}, R{470, 0}, R{305, 3}, R{335, 3}})
        for (int i = 0; i < 15; ++i) {
            ASSERT_GE(img.byte(a.first + i), i + a.lowOff);
            ASSERT_LE(img.byte(a.first + i), i + 236);
            if (i > 0)
                ASSERT_GT(img.byte(a.first + i), img.byte(a.first + i - 1));
        }
    for (int axis : {410, 425})
        for (int i = 1; i < 15; ++i)
            ASSERT_TRUE(img.byte(axis + i) > img.byte(axis + i - 1) || img.byte(axis + i) == 255);
    for (int k = 1; k < 10; ++k)
        ASSERT_TRUE(img.word(142 + k) > img.word(141 + k) || img.word(142 + k) == 65535);
    for (int i = 0; i < 15; ++i) {
        ASSERT_LE(img.byte(2450 + i), 249);
        ASSERT_LE(img.byte(2300 + i), 249);
        ASSERT_LE(img.byte(320 + i), 144);
        ASSERT_LE(img.byte(350 + i), 144);
    }
    const int bike = img.byte(0);
    for (int k = 0; k < 150; ++k) {
        ASSERT_LE(img.byte(500 + k), 60);
        if (bike == 32 || bike == 33)
            ASSERT_LE(img.byte(500 + k), img.byte(45) + img.byte(46));
        for (int w : {325, 475, 625, 775, 1000})
            ASSERT_LE(img.word(w + k), 60000);
        ASSERT_LE(img.byte(1850 + k), 100);
    }
    ASSERT_LE(img.byte(33), 250);
    ASSERT_LE(img.byte(34), 250);
    ASSERT_LE(img.byte(92), 50);
    for (int i = 0; i < 4; ++i) {
        ASSERT_GE(img.byte(67 + i), i);
        ASSERT_LE(img.byte(67 + i), i + 247);
        ASSERT_LE(img.byte(71 + i), 250);
        if (i > 0)
            ASSERT_GT(img.byte(67 + i), img.byte(66 + i));
    }
    for (int j = 0; j < 6; ++j)
        ASSERT_GE(img.byte(114 + j), img.byte(108 + j));
    ASSERT_LE(img.byte(99), 100);
    ASSERT_LE(img.byte(100), 100);
    ASSERT_GE(img.byte(100), img.byte(99));
    ASSERT_GE(img.byte(101), 1);
    ASSERT_LE(img.byte(101), 200);
    ASSERT_LE(img.byte(102), 200);
    ASSERT_LE(img.byte(103), 25);
    ASSERT_LE(img.byte(104), 25);
    ASSERT_GE(img.byte(104), img.byte(103));
    ASSERT_GE(img.byte(105), 1);
    ASSERT_LE(img.byte(105), 200);
    ASSERT_LE(img.byte(106), 200);
    ASSERT_GE(img.byte(159), img.byte(158));
    ASSERT_LE(s.language, 3);
    ASSERT_LE(s.comPort, 20);
    ASSERT_LE(s.autoPort, 19);
    ASSERT_LE(img.byte(45), 40);
    ASSERT_LE(img.byte(48), 101);
    ASSERT_GE(img.byte(49), img.byte(48));
    ASSERT_GE(img.byte(51), img.byte(50));
    for (int w : {97, 106})
        for (int i = 1; i < 9; ++i)
            ASSERT_TRUE(img.word(w + i) < img.word(w + i - 1) || img.word(w + i) == 0);
    ASSERT_LE(img.byte(78), img.byte(77));
    if (bike != 38)
        ASSERT_LE(img.byte(2604), img.byte(2605));
    if (img.byte(2) == 7 || img.byte(2) == 22)
        ASSERT_EQ(img.byte(267), img.byte(46));
    const int mode = img.byte(47);
    ASSERT_LE(img.byte(2660), (mode == 1 || mode == 2) ? 1 : img.byte(256));
}

} // namespace

// Raw random bytes break nearly every rule at once, which the single cases cannot do, so this test
// catches corrections that undo one another.
TEST(Validation, RandomImagesHoldEveryInvariantAndASecondPassChangesNothing)
{
    for (int seed = 0; seed < 300; ++seed) {
        // The generator gives the same sequence for the same seed, so a reported seed reproduces
        // its image exactly.
        std::mt19937 rng(static_cast<unsigned>(seed));
        ImageModel m;
        for (auto& b : m.image.bytes)
            b = static_cast<uint8_t>(rng());
        // Seed 3 gives bike 33 and seed 6 gives bike 32; purely random codes would hit these two
        // only about twice in 256 images.
        if (seed % 3 == 0) // plenty of the bikes whose advance is capped, and types 7/22
            m.image.setByte(0, static_cast<uint8_t>(32 + seed % 2));
        // Seed 5 gives type 7 and seed 10 type 22, so both copy byte 46 to byte 267 in some runs.
        if (seed % 5 == 0)
            m.image.setByte(2, seed % 2 ? 7 : 22);
        m.chokeModel = static_cast<uint8_t>(rng() & 1);
        // Braces evaluate their values from left to right, so the three draws reach the same
        // members on every compiler.
        Settings s{static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng())};
        // Taken before the pass, since unused bytes must keep whatever they held and not be
        // cleared.
        const ParamImage raw = m.image;
        validate(m, s);
        expectInvariants(m, s, seed);
        // Both ends of a range are included, so a gap of one byte has first equal to last.
        for (const ByteRange& r : kUnusedBytes)
            for (int n = r.first; n <= r.last; ++n)
                ASSERT_EQ(m.image.byte(n), raw.byte(n)) << n;
        // A rule that spoils the result of an earlier one would show up as a difference after the
        // second pass, even if each limit held on its own.
        const ImageModel once = m;
        const Settings sOnce = s;
        validate(m, s);
        ASSERT_EQ(m.image, once.image) << seed;
        ASSERT_EQ(s.language, sOnce.language);
        ASSERT_EQ(s.comPort, sOnce.comPort);
        ASSERT_EQ(s.autoPort, sOnce.autoPort);
    }
}
