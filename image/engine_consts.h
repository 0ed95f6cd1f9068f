#pragma once
#include "image/image_model.h"

namespace korvane {

// Engine-derived bytes of the image, all from the bike code (byte 0). SetModelEngineType must run
// first after the bike code changed: the others read the engine type it leaves in byte 2.
void SetModelEngineType(ImageModel& m); // ChokeModel, bytes 3..5, EngineType
// ChokeModel of a bike code alone, for an image that already holds its derived bytes.
uint8_t ChokeModelOf(int bikeCode);
void SetEngineDefaults(ImageModel& m);     // bytes 191..193, 252..255, ChannelCount, ChannelMap
void SetModelCurveDefaults(ImageModel& m); // words 115..123
void SetEngineTypeDefaults(ImageModel& m); // bytes 261..274

} // namespace korvane
