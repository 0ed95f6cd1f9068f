// The boundaries of the rules that depend on the bike, the engine type and the injection mode,
// each on a validated default set: one validation brings the image to its final values, so a
// second one finds nothing left to correct.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "image/defaults.h"
#include "image/validation.h"

using namespace korvane;

namespace {

ImageModel DefaultSet(uint8_t bike)
{
    ImageModel m;
    m.image.setByte(field::bBikeCode, bike);
    SetDefaultParameters(m);
    uint8_t language = 0, com = 1, autoPort = 0;
    CheckParamLimits(m, language, com, autoPort);
    return m;
}

void Validate(ImageModel& m)
{
    uint8_t language = 0, com = 1, autoPort = 0;
    CheckParamLimits(m, language, com, autoPort);
}

int HighestAdvanceCell(const ParamImage& img)
{
    int high = 0;
    for (int k = 0; k < field::kMapCells; ++k)
        high = std::max<int>(high, img.byte(field::bAdvanceMap + k));
    return high;
}

} // namespace

TEST(ValidationSettles, OnePassIsFinalAtTheBoundariesOfBikeEngineAndMode)
{
    struct Case {
        std::string what;
        uint8_t bike;
        std::function<void(ParamImage&)> setup;
        std::function<void(const ParamImage&)> check; // after the first pass
    };
    auto advanceCase = [](uint8_t bike, uint8_t base) {
        return Case{"bike " + std::to_string(bike) + ", base advance " + std::to_string(base), bike,
                    [base](ParamImage& img) {
                        img.setByte(field::bBaseAdvance, base);
                        img.setByte(field::bLobeWidth, 12);
                        for (int k = 0; k < field::kMapCells; ++k)
                            img.setByte(field::bAdvanceMap + k, static_cast<uint8_t>(30 + k % 31));
                    },
                    [](const ParamImage& img) {
                        EXPECT_EQ(img.byte(field::bBaseAdvance), 40);
                        // Capped by the base advance of 40 it is left with, plus the lobe width.
                        EXPECT_EQ(HighestAdvanceCell(img), 52);
                    }};
    };
    auto excitationCase = [](uint8_t bike, int expected) {
        return Case{"bike " + std::to_string(bike) + ", excitation above the period", bike,
                    [](ParamImage& img) {
                        img.setByte(field::bIdleExcitation, 200);
                        img.setByte(field::bIdlePeriod, 12);
                    },
                    [expected](const ParamImage& img) {
                        EXPECT_EQ(img.byte(field::bIdleExcitation), expected);
                        EXPECT_EQ(img.byte(field::bIdlePeriod), 12);
                    }};
    };
    auto lobeCase = [](uint8_t bike, uint8_t engineType) {
        return Case{"engine type " + std::to_string(engineType), bike,
                    [engineType](ParamImage& img) {
                        ASSERT_EQ(img.byte(field::bEngineType), engineType);
                        img.setByte(field::bLobeWidth, 17);
                        img.setByte(field::bLobeWidthCopy, 3);
                    },
                    [](const ParamImage& img) { EXPECT_EQ(img.byte(field::bLobeWidthCopy), 17); }};
    };
    auto modeCase = [](uint8_t mode, int expected) {
        return Case{"injection mode " + std::to_string(mode), 11,
                    [mode](ParamImage& img) {
                        img.setByte(field::bInjectionMode, mode);
                        img.setByte(field::bChannelCount, 4);
                        img.setByte(field::bTuningChannel, 4);
                    },
                    [expected](const ParamImage& img) { EXPECT_EQ(img.byte(field::bTuningChannel), expected); }};
    };
    const std::vector<Case> cases = {
        advanceCase(32, 41),    advanceCase(32, 255),    advanceCase(33, 41),
        advanceCase(33, 255),   excitationCase(38, 200), // the choke model: byte 2605 is a gain, not a period
        excitationCase(11, 12), lobeCase(32, 7),         lobeCase(44, 22),
        modeCase(1, 1),         modeCase(2, 1),          modeCase(0, 4),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageModel m = DefaultSet(c.bike);
        c.setup(m.image);
        if (testing::Test::HasFatalFailure())
            return;
        Validate(m);
        c.check(m.image);
        const ParamImage once = m.image;
        Validate(m);
        EXPECT_EQ(m.image, once);
    }
}
