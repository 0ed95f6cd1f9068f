#pragma once
#include <cstdint>

#include "image/image_model.h"

namespace korvane {

// What the window marks after validation: the two voltages of a pressure sensor curve are equal.
struct SensorVoltageMarks {
    bool apsVoltagesEqual = false;  // EditApsNapeti1/2 red
    bool iapsVoltagesEqual = false; // EditIapsNapeti1/2 red
};

// Brings the image into the ranges and orders the unit and the pages rely on; never refuses,
// never reports. Also clamps the three settings that live outside the image.
SensorVoltageMarks CheckParamLimits(ImageModel& m, uint8_t& languageIndex, uint8_t& comPortChoice,
                                    uint8_t& autoPortIndex);

} // namespace korvane
