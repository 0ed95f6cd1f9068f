#include "image/validation.h"

#include <algorithm>

namespace korvane {
namespace {

struct AxisRange {
    int first;
    int minOffset; // lowest value at point i is i + minOffset
};

constexpr AxisRange kAxisRanges[] = {
    {field::bRpmAxisAdvance, 3},      {field::bRpmAxisInj1A, 3},  {field::bRpmAxisInjB, 3},
    {field::bRpmAxisInj2A, 3},        {field::bRpmAxisInjIap, 3}, {field::bRpmAxisIntakeServo, 0},
    {field::bRpmAxisExhaustServo, 0}, {field::bPolohaRpmA, 3},    {field::bPolohaRpmB, 3},
};

constexpr int kOrderedAxes[] = {
    field::bRpmAxisAdvance,      field::bRpmAxisInj1A, field::bRpmAxisInjB,   field::bRpmAxisInj2A,
    field::bRpmAxisInj3A,        field::bRpmAxisInj4A, field::bRpmAxisInjIap, field::bRpmAxisIntakeServo,
    field::bRpmAxisExhaustServo, field::bPolohaRpmA,   field::bPolohaRpmB,
};

void capByte(ParamImage& img, int n, int cap)
{
    if (img.byte(n) > cap)
        img.setByte(n, static_cast<uint8_t>(cap));
}

void raiseByte(ParamImage& img, int n, int floor)
{
    if (img.byte(n) < floor)
        img.setByte(n, static_cast<uint8_t>(floor));
}

} // namespace

SensorVoltageMarks CheckParamLimits(ImageModel& m, uint8_t& languageIndex, uint8_t& comPortChoice,
                                    uint8_t& autoPortIndex)
{
    ParamImage& img = m.image;

    // 1. axis ranges, servo first rows, position values
    for (int i = 0; i < 15; ++i) {
        for (const AxisRange& a : kAxisRanges) {
            raiseByte(img, a.first + i, i + a.minOffset);
            capByte(img, a.first + i, i + 236);
        }
        if (img.byte(field::bIntakeServoMap + i) > 249)
            img.setByte(field::bIntakeServoMap + i, 1);
        if (img.byte(field::bExhaustServoMap + i) > 249)
            img.setByte(field::bExhaustServoMap + i, 1);
        capByte(img, field::bPolohaA + i, 144);
        capByte(img, field::bPolohaB + i, 144);
    }
    // 2. IapAxis strictly rising; a word after 65535 cannot rise and stays at 65535
    for (int k = field::wIapAxis + 1; k < field::wIapAxis + 10; ++k) {
        const uint16_t prev = img.word(k - 1);
        if (img.word(k) <= prev)
            img.setWord(k, prev == 65535 ? 65535 : static_cast<uint16_t>(prev + 1));
    }
    // 3. axis order; a point after 255 (possible on the unranged Inj-3A/4A axes) stays at 255
    for (int i = 1; i < 15; ++i)
        for (int axis : kOrderedAxes) {
            const uint8_t prev = img.byte(axis + i - 1);
            if (img.byte(axis + i) <= prev)
                img.setByte(axis + i, prev == 255 ? 255 : static_cast<uint8_t>(prev + 1));
        }
    // 4.-5. maps. For bikes 32 and 33 the advance cap uses the base advance as step 10 leaves
    // it, so a validated image never exceeds the limit and one pass is final.
    const int bike = img.byte(field::bBikeCode);
    const bool advanceLimit = bike == 32 || bike == 33;
    const int advanceCap = std::min<int>(img.byte(field::bBaseAdvance), 40) + img.byte(field::bLobeWidth);
    for (int k = 0; k < field::kMapCells; ++k) {
        capByte(img, field::bAdvanceMap + k, 60);
        for (int w : kInjMapWord)
            if (img.word(w + k) > 60000)
                img.setWord(w + k, 60000);
        capByte(img, field::bInjBMap + k, 100);
        if (advanceLimit)
            capByte(img, field::bAdvanceMap + k, advanceCap);
    }
    // 6.
    capByte(img, field::bTps0, 250);
    capByte(img, field::bTps100, 250);
    capByte(img, field::bStartJet, 50);
    // 7. start correction
    for (int i = 0; i < 4; ++i) {
        raiseByte(img, field::bStartTimes + i, i);
        capByte(img, field::bStartTimes + i, i + 247);
        capByte(img, field::bStartCorr + i, 250);
    }
    for (int i = 1; i < 4; ++i) {
        const uint8_t prev = img.byte(field::bStartTimes + i - 1);
        if (img.byte(field::bStartTimes + i) <= prev)
            img.setByte(field::bStartTimes + i, static_cast<uint8_t>(prev + 1));
    }
    // 8. second pilot-light row never below the first
    for (int j = 0; j < 6; ++j)
        raiseByte(img, field::bPilotRow2 + j, img.byte(field::bPilotRow1 + j));
    // 9. N2O
    capByte(img, field::bN2oGas1, 100);
    capByte(img, field::bN2oGas2, 100);
    raiseByte(img, field::bN2oGas2, img.byte(field::bN2oGas1));
    raiseByte(img, field::bN2oGasBuildUp, 1);
    capByte(img, field::bN2oGasDelay, 200);
    capByte(img, field::bN2oGasBuildUp, 200);
    capByte(img, field::bN2oRetard1, 25);
    capByte(img, field::bN2oRetard2, 25);
    raiseByte(img, field::bN2oRetard2, img.byte(field::bN2oRetard1));
    capByte(img, field::bN2oRetardDelay, 200);
    raiseByte(img, field::bN2oRetardBuildUp, 1);
    capByte(img, field::bN2oRetardBuildUp, 200);
    raiseByte(img, field::bN2oInjCorr + 1, img.byte(field::bN2oInjCorr));
    // 10. settings and the Inj-1A page extras
    if (languageIndex > 3)
        languageIndex = 0;
    if (comPortChoice >= 21)
        comPortChoice = 0;
    if (autoPortIndex >= 20)
        autoPortIndex = 0;
    capByte(img, field::bBaseAdvance, 40);
    capByte(img, field::bIapTransition, 101);
    raiseByte(img, field::bIapTransition + 1, img.byte(field::bIapTransition));
    raiseByte(img, field::bIapTransition + 3, img.byte(field::bIapTransition + 2));
    // 11. sensor voltage marks (the image is not touched)
    SensorVoltageMarks marks;
    marks.apsVoltagesEqual = img.word(field::wApsCurve + 1) == img.word(field::wApsCurve + 3);
    marks.iapsVoltagesEqual = img.word(field::wIapsCurve + 1) == img.word(field::wIapsCurve + 3);
    // 12. temperature curves strictly falling; a point after 0 cannot fall and stays at 0
    for (int base : {field::wWaterTempSensor, field::wAirTempSensor})
        for (int i = 1; i < 9; ++i) {
            const uint16_t prev = img.word(base + i - 1);
            if (img.word(base + i) >= prev)
                img.setWord(base + i, prev == 0 ? 0 : static_cast<uint16_t>(prev - 1));
        }
    // 13.
    capByte(img, field::bServoStepExcitation, img.byte(field::bServoStepPeriod));
    // 14. the choke model (bike 38) uses byte 2605 as a gain; decided from the image itself
    if (bike != 38)
        capByte(img, field::bIdleExcitation, img.byte(field::bIdlePeriod));
    // 15.
    const int engineType = img.byte(field::bEngineType);
    if (engineType == 7 || engineType == 22)
        img.setByte(field::bLobeWidthCopy, img.byte(field::bLobeWidth));
    // 16. tuning channel; the injection mode is read from the image, not from flags that may be stale
    const int mode = img.byte(field::bInjectionMode);
    const int limit = (mode == 1 || mode == 2) ? 1 : img.byte(field::bChannelCount);
    capByte(img, field::bTuningChannel, limit);
    return marks;
}

} // namespace korvane
