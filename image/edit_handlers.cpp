/*
 * Carries out page actions whose effect reaches beyond one stored byte. A changed idle mode
 * rescales the nine idle words, a learned gear goes to the word its gear system uses, an injection
 * mode sets window flags and may copy an axis, and a new bike rebuilds the maps in a fixed order.
 */
#include "image/edit_handlers.h"

#include "image/defaults.h"
#include "image/engine_consts.h"
#include "image/inj_defaults.h"
#include "image/percent_maps.h"

namespace korvane {

void ChangeIdleMode(ImageModel& m, uint8_t newMode)
{
    ParamImage& img = m.image;
    const uint8_t oldMode = img.byte(field::bIdleMode);
    img.setByte(field::bIdleMode, newMode);
    SetIdleStep(m);
    const bool percent = img.byte(field::bIntakeServoPercent) != 0;
    for (int k = 0; k < 9; ++k) {
        const int w = field::wIdleTargets + k;
        // Leaving is handled before entering, so choosing mode 1 again turns 60 into 3000 and back
        // into 60; words above 1310 hit the cap and return as 1310.
        if (oldMode == 1 && percent) {
            const uint32_t raw = static_cast<uint32_t>(img.word(w)) * 50u;
            img.setWord(w, static_cast<uint16_t>(raw > 0xFFFFu ? 0xFFFFu : raw));
        }
        if (newMode == 1 && percent)
            img.setWord(w, static_cast<uint16_t>(img.word(w) / 50));
    }
}

bool LearnGearValue(ImageModel& m, int gear, const LiveState& live)
{
    if (live.LiveStale || gear < 0 || gear > 6)
        return false;
    const uint8_t system = m.image.byte(field::bGearSystem);
    if (gear == 0 && system == 1)
        return false;
    // Any other system stores nothing, yet the call still returns true.
    if (system == 0)
        m.image.setWord(field::wGearVoltages + gear, live.LiveGearSensorMv);
    else if (system == 1)
        m.image.setWord(field::wSpeedPulses + gear, live.LiveRpmSpeedRatio);
    return true;
}

void SetInjectionMode(ImageModel& m, uint8_t mode)
{
    m.image.setByte(field::bInjectionMode, mode);
    m.coupledMode = mode == 1 ? 1 : 0;
    m.sameMode = mode == 2 ? 1 : 0;
    if (mode == 1 || mode == 2)
        for (int i = 0; i < 15; ++i)
            m.image.setByte(field::bRpmAxisInj2A + i, m.image.byte(field::bRpmAxisInj1A + i));
}

void FollowNewBike(ImageModel& m)
{
    RefreshPercentMaps(m);
    SelectDefaultMaps(m);
    ResampleDefaultInjMaps(m);
    ApplyAllPercentMaps(m);
    SetModelEngineType(m);
    SetEngineDefaults(m);
    SetModelCurveDefaults(m);
    SetEngineTypeDefaults(m);
}

} // namespace korvane
