#pragma once
// The image side of the page handlers that compute something of their own: the idle mode
// switch, the gear learn buttons, the injection mode menu and the bike change's rebuild.
#include <cstdint>

#include "image/image_model.h"
#include "link/monitor.h"

namespace korvane {

// Byte 2600 := newMode and the idle step that goes with it; with the intake servo in percent
// (byte 63) the nine idle positions leave mode 1 times 50 and enter it divided by 50. A product
// above the word's range is stored as 65535.
void ChangeIdleMode(ImageModel& m, uint8_t newMode);

// Stores the live value of gear n (0..6) for the image's gear system: the sensor voltage for
// "Voltage" (0), the RPM/speed ratio for "Ration Rpm Speed" (1), nothing for the others.
// Returns false when the button must do nothing at all: the live values are stale, or gear 0
// under system 1, whose word is the speed-pulse setting.
bool LearnGearValue(ImageModel& m, int gear, const LiveState& live);

// The injection mode of the "Jet 14-23" menu (0 Normal, 1 Coupled, 2 all the same): byte 47,
// the window's coupled/same flags, and for 1 and 2 the Inj-2A RPM axis as a copy of the Inj-1A
// axis.
void SetInjectionMode(ImageModel& m, uint8_t mode);

// After a bike change: the injection maps keep their percentages over the new bike's base tables,
// and the bytes derived from the model follow it. The percent maps are brought up to date against
// the base still in force first.
void FollowNewBike(ImageModel& m);

} // namespace korvane
