#pragma once
#include "lang/language.h"

// Texts that one slot shares with a caption: the slot and the caption are set from the same four
// versions, so they cannot disagree.
namespace korvane {

inline constexpr TextVariants kTextPositionWord{"Position", "Lage", "Positon", "Poloha"};
inline constexpr TextVariants kTextShiftLightWord{"Gear Shift Light", "Schaltblitz", "Retard à l´allumage",
                                                  "Kontrolka řazení"};
inline constexpr TextVariants kTextChokeWord{"Choke", "Startvergaser", nullptr, "Sytič"};
inline constexpr TextVariants kTextFallSensorWord{"Fall sensor", "Fallsensor", "Fall sensor", "Pádový senzor"};
inline constexpr TextVariants kTextCoolingWord{"Cooling", "Kühlung", "Cooling", "Chlazení"};
inline constexpr TextVariants kTextCoolantWord{"Coolant", "Kühlflüssigkeit", "Températur moteur", "Teplota vody"};
inline constexpr TextVariants kTextIdleWord{"Idle", "Freilauf", nullptr, "Volnoběh"};

// Caption words that some slots reuse for the same thing.
inline constexpr TextVariants kTextAdvanceWord{"Advance", "Vorzündung", "Avance", "Předstih"};
inline constexpr TextVariants kTextStartLimiterWord{"Start limiter", "Startbegrenzer", "Limitateur départ",
                                                    "Startovací omezovač"};

} // namespace korvane
