#pragma once
#include <array>
#include <cstdint>

#include "image/image_model.h"

namespace korvane {

// Selectors: each points its members of the table block at the bike's rows (bike code = image
// byte 0). A code without a row keeps the previous choice where a selector has no catch-all.
void SelectAdvanceDefaults(ImageModel& m); // also FullAdvanceDefaults, from the table chosen
void SelectTpsAndRpmDefaults(ImageModel& m);
void SelectMiscByteDefaults(ImageModel& m);
void SelectCorrectionDefaults(ImageModel& m);
void SelectPolohaDefaults(ImageModel& m);
void SelectMapBDefaults(ImageModel& m);
void SelectIdleDefaults(ImageModel& m);
void SelectGearVoltageDefaults(ImageModel& m);
void SelectIntakeServoDefaults(ImageModel& m);  // also image byte 65, from the record chosen
void SelectExhaustServoDefaults(ImageModel& m); // also image byte 64
void SelectPressureSensorCurves(ImageModel& m);

// Converter counts 0..1023 to millivolts 0..5000, rounded down.
int AdcToMillivolt(uint16_t counts);
// Nine-point temperature curve from five converter counts at -10, 20, 50, 80, 110 degrees C;
// the points between are the halved sums of their neighbours.
std::array<uint16_t, 9> ConverterCurve(const std::array<uint16_t, 5>& counts);

// Step and maximum of the nine idle-position values, from the idle mode (byte 2600) and the
// intake servo percent flag (byte 63).
void SetIdleStep(ImageModel& m);

// Writes the default set of the image's bike: the whole image, or with activePageOnly only the
// fields of currentPage plus the steps every call runs.
void SetDefaultParameters(ImageModel& m);

} // namespace korvane
