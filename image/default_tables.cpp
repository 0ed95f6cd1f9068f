// Constant per-bike default tables and the bike-code groups that share them. Where no value was
// handed down, the values are this program's starting points: plausible engineering values,
// consistent within bikes that share an engine, and inside the limits validation enforces.
#include "image/default_tables.h"

#include <initializer_list>

namespace korvane {
// clang-format off
namespace {

#include "image/default_tables_gen.inc"

// A linear scan over a handful of codes; an empty list gives false. The lookup helper,
// advanceTable and injGroup rest on it.
bool among(int code, std::initializer_list<int> codes)
{
    for (int c : codes)
        if (c == code)
            return true;
    return false;
}

// Pairs one static table with the bike codes that use it. An initializer_list doesn't own its
// elements, so a Row is good only while the pick call it is written in runs. What pick returns is
// the value pointer, which refers to static data and outlives the call.
template <class T>
struct Row {
    const T* value;
    std::initializer_list<int> codes;
};

// Rows are tried in order and the first list holding the code wins, so a code entered in two rows
// silently gets the earlier one. A code in no row gets the fallback. Where the fallback is null,
// the caller must test for it.
template <class T>
const T* pick(int code, std::initializer_list<Row<T>> rows, const T* fallback)
{
    for (const Row<T>& r : rows)
        if (among(code, r.codes))
            return r.value;
    return fallback;
}

using Axis = std::array<uint16_t, 15>;

// ---- RPM axes (rpm). Code 11's and code 53's are handed down; the others are ours.
constexpr Axis kAxis11{1000, 2000, 3000, 4000, 6000, 7000, 8000, 9000, 10000, 11000, 12000, 13000, 14000, 15000, 16000};
// Axis points are multiples of 100 because the page writers store them as rpm / 100 in one byte:
// 500 becomes 5 and 14000 becomes 140. A point of 25600 or more would not fit.
constexpr Axis kAxis53{500, 1100, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 11000, 12000, 13000, 14000};
// Serves both the Inj-B map and the position table of code 53. It differs from that bike's advance
// axis at the low end, where 1000 replaces 500 and 1100, and by the extra point at 5500.
constexpr Axis kAxisMapB53{1000, 2000, 3000, 4000, 5000, 5500, 6000, 7000, 8000, 9000, 10000, 11000, 12000, 13000, 14000};
// our starting points: the big twins and singles of codes 8, 36, 45 (and 42), and the cruisers
constexpr Axis kAxisTwin{800, 1200, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 11000, 12000, 13000, 14000};
// Steps of 500 rpm run from 1000 to 5000, which puts ten of the fifteen points at or below 5000
// rpm.
constexpr Axis kAxisCruiser{800, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 6000, 7000, 8000, 9000, 11000};

// ---- One-row advance tables (degrees). Code 11's is handed down.
constexpr std::array<uint16_t, 15> kAdv11{16, 30, 38, 35, 39, 40, 40, 40, 39, 39, 39, 37, 34, 34, 34};
// our starting points
constexpr std::array<uint16_t, 15> kAdv5{14, 26, 34, 36, 38, 38, 38, 37, 37, 36, 36, 35, 34, 34, 34};
// Entry i belongs to point i of the bike's advance axis. The cruiser code list is the same in
// advanceRpmAxis and advanceTable, so 12 degrees goes with 800 rpm and 30 with 2500. Moving a code
// in one list alone would shift its curve along the rpm scale.
constexpr std::array<uint16_t, 15> kAdvCruiser{12, 14, 20, 26, 30, 32, 34, 35, 35, 35, 34, 34, 33, 33, 33};
// In spite of the name, the codes that take this row (1, 13, 30 and so on) run on kAxis11, not on
// kAxisTwin. Its first value therefore applies at 1000 rpm, not 800.
constexpr std::array<uint16_t, 15> kAdvTwin{14, 24, 32, 35, 37, 38, 38, 38, 37, 37, 36, 35, 35, 34, 34};
// Read against kAxis11, the peak of 41 degrees covers 7000 to 9000 rpm.
constexpr std::array<uint16_t, 15> kAdvFour{15, 28, 36, 36, 40, 41, 41, 41, 40, 40, 40, 39, 38, 37, 37};
constexpr std::array<uint16_t, 15> kAdvSport{14, 27, 36, 37, 41, 42, 42, 42, 42, 41, 41, 40, 39, 38, 38};
// The fall from 36 to 35 degrees at the fourth point, 4000 rpm on kAxis11, is part of the curve;
// kAdv11 dips at the same place.
constexpr std::array<uint16_t, 15> kAdv7{15, 28, 36, 35, 40, 41, 41, 41, 41, 40, 40, 39, 38, 37, 37};
constexpr std::array<uint16_t, 15> kAdv9{12, 22, 30, 34, 36, 37, 37, 37, 36, 36, 35, 35, 34, 34, 34};

// ---- Position tables: mode A, mode B, 15 position A and 15 position B values (degrees).
constexpr std::array<uint16_t, 32> kPoloha11{
    1, 1,
    371, 322, 244, 244, 220, 218, 215, 228, 240, 245, 250, 245, 240, 240, 240,
    371, 322, 244, 244, 220, 218, 215, 228, 240, 245, 250, 245, 240, 240, 240};
// our starting points
constexpr std::array<uint16_t, 32> kPolohaCruiser{
    1, 1,
    400, 380, 350, 320, 300, 290, 280, 280, 280, 285, 290, 300, 310, 320, 330,
    400, 380, 350, 320, 300, 290, 280, 280, 280, 285, 290, 300, 310, 320, 330};
// Entries 2 to 16 are position A and 17 to 31 position B. The page writer stores value / 5 in a
// byte, so multiples of 5 survive exactly (360 becomes 72) and anything else is rounded down.
constexpr std::array<uint16_t, 32> kPolohaFour{
    1, 1,
    360, 330, 260, 250, 230, 225, 220, 230, 240, 245, 250, 250, 245, 245, 245,
    360, 330, 260, 250, 230, 225, 220, 230, 240, 245, 250, 250, 245, 245, 245};
// The first two entries go to the mode bytes unscaled; this table sets both to 2.
constexpr std::array<uint16_t, 32> kPolohaSport{
    2, 2,
    380, 340, 300, 280, 270, 265, 260, 270, 280, 290, 300, 310, 320, 330, 340,
    380, 340, 300, 280, 270, 265, 260, 270, 280, 290, 300, 310, 320, 330, 340};
// Both mode bytes are 0 here, while the position values are still filled in and written.
constexpr std::array<uint16_t, 32> kPolohaTwin{
    0, 0,
    420, 400, 360, 330, 300, 290, 280, 280, 290, 300, 310, 320, 330, 340, 350,
    420, 400, 360, 330, 300, 290, 280, 280, 290, 300, 310, 320, 330, 340, 350};
// Goes with kAxisMapB53, the axis polohaRpmAxis gives for code 53, so 430 applies at 1000 rpm and
// 300 at 5000 and again at 8000.
constexpr std::array<uint16_t, 32> kPoloha53{
    1, 1,
    430, 410, 380, 350, 320, 300, 290, 290, 290, 300, 310, 320, 330, 340, 350,
    430, 410, 380, 350, 320, 300, 290, 290, 290, 300, 310, 320, 330, 340, 350};

// ---- Inj-B maps: most bikes run none.
constexpr std::array<uint16_t, 150> kMapBNone{};

// ---- TPS mV at 0 %, TPS mV at 100 %, start limiter rpm. Codes 0, 11, 53 are handed down.
constexpr std::array<uint16_t, 3> kTps0{650, 4030, 8000};
// The three entries are scaled differently on writing. The 0 % voltage is divided by 10 (1100
// becomes 110), the limiter by 100 (10000 becomes 100), and the 100 % voltage goes through
// storeTps100, since even 4300 / 10 is too big for a byte.
constexpr std::array<uint16_t, 3> kTps11{1100, 4300, 10000};
constexpr std::array<uint16_t, 3> kTps53{590, 4120, 7000};
// our starting points
constexpr std::array<uint16_t, 3> kTpsTwin1{600, 4300, 8000};
constexpr std::array<uint16_t, 3> kTpsFour{500, 4500, 9000};
constexpr std::array<uint16_t, 3> kTps5{600, 4400, 8000};
constexpr std::array<uint16_t, 3> kTps7{640, 4250, 9000};
constexpr std::array<uint16_t, 3> kTps8{600, 4200, 9000};
// The fallback of tpsAndRpm, used by codes up to 53 that have no row there, such as 12, 26 and 50.
constexpr std::array<uint16_t, 3> kTpsStreet{1000, 4200, 9000};
constexpr std::array<uint16_t, 3> kTpsCruiser{700, 4100, 7000};
constexpr std::array<uint16_t, 3> kTpsSport{650, 4400, 10000};

// ---- Bytes 45, 92, 36, 24, 23. Codes 0, 11, 53 are handed down.
constexpr std::array<uint16_t, 5> kMisc0{5, 10, 2, 1, 0};
// Slot order matters, because the writers index by position: 0 is the base advance, 1 the start
// jet, 2 the rpm pulses, 3 the fall sensor polarity and 4 the blocking switch. This row is also
// the fallback for codes up to 53 without a row.
constexpr std::array<uint16_t, 5> kMisc11{10, 10, 1, 1, 0};
constexpr std::array<uint16_t, 5> kMisc53{5, 50, 1, 0, 0};
// our starting points
constexpr std::array<uint16_t, 5> kMiscSport{10, 15, 1, 1, 0};

// ---- Servo records. The one-row raw record shared by 26 codes (both servos) is handed down.
constexpr std::array<uint16_t, 15> kServoRowShared{2000, 2100, 2200, 2300, 2400, 2450, 2500, 2550,
                                                   2600, 2650, 2700, 2750, 2800, 2850, 2900};
// The same fifteen points as kAxis11, kept as a separate constant so that a change to the advance
// axis leaves the servo axis alone.
constexpr Axis kServoAxisShared{1000, 2000, 3000, 4000, 6000, 7000, 8000, 9000, 10000, 11000, 12000, 13000, 14000, 15000, 16000};
// The record copies its axis but holds just a span onto the map row, so the row must have static
// storage. With raw positions the writer divides by 20: 2000 becomes 100 and 2900 becomes 145. The
// hysteresis of 400 is stored as 400 / 5 = 80.
constexpr ServoRecord kServoShared{400, kServoAxisShared, false, kServoRowShared};
// our starting points
constexpr Axis kServoAxisSport{2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 11000, 12000, 13000, 14000, 15000, 16000};
// Steps of 500 rpm up to 4000, then 1000 up to 12000.
constexpr Axis kServoAxisTwin{1000, 1500, 2000, 2500, 3000, 3500, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 11000, 12000};
// Raw positions must stay at or below 5119 to fit a byte after the division by 20. The highest
// here, 4800, becomes 240.
constexpr std::array<uint16_t, 15> kServoRowSport{1500, 1500, 1600, 1800, 2200, 2600, 3000, 3400, 3800, 4200, 4500, 4700, 4800, 4800, 4800};
constexpr std::array<uint16_t, 15> kServoRowSingle{1800, 1900, 2000, 2200, 2400, 2600, 2800, 3000, 3200, 3400, 3600, 3800, 4000, 4000, 4000};
constexpr std::array<uint16_t, 15> kServoRowTwin{1600, 1700, 1800, 2000, 2200, 2400, 2600, 3000, 3400, 3800, 4200, 4400, 4600, 4600, 4600};
// Percent values are written without scaling. The row works only in a record whose percent flag is
// set; with the flag clear, 100 would be divided by 20 and stored as 5.
constexpr std::array<uint16_t, 15> kServoRowPct8{10, 10, 15, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100, 100, 100};
constexpr std::array<uint16_t, 15> kServoRowPct19{5, 10, 15, 20, 25, 35, 45, 55, 65, 75, 85, 95, 100, 100, 100};
constexpr std::array<uint16_t, 15> kServoRowPct51{10, 15, 20, 25, 30, 40, 50, 60, 70, 80, 90, 100, 100, 100, 100};
constexpr ServoRecord kIntakeSport{300, kServoAxisSport, false, kServoRowSport};
constexpr ServoRecord kIntakeSingle{400, kServoAxisTwin, false, kServoRowSingle};
constexpr ServoRecord kIntakeTwin{400, kServoAxisTwin, false, kServoRowTwin};
// The length of the array passed in, 15 or 150, picks the constructor. That length is also what
// fullMap() tests later, so no separate flag has to be kept in step with the data.
constexpr ServoRecord kIntakeFull7{300, kServoAxisShared, true, kServoFull7};
constexpr ServoRecord kIntakeFull8{300, kServoAxisTwin, true, kServoFull8};
constexpr ServoRecord kIntakeFull51{300, kServoAxisSport, true, kServoFull51};
// The percent flag is clear, unlike in the records for 7, 8 and 51, so this map's cells are raw
// positions and get divided by 20.
constexpr ServoRecord kIntakeFull34{400, kServoAxisSport, false, kServoFull34};
constexpr ServoRecord kIntakeFull50{400, kServoAxisTwin, false, kServoFull50};
constexpr ServoRecord kExhaustSport{300, kServoAxisSport, false, kServoRowSport};
constexpr ServoRecord kExhaustTwin{400, kServoAxisTwin, false, kServoRowTwin};
constexpr ServoRecord kExhaustPct8{300, kServoAxisTwin, true, kServoRowPct8};
constexpr ServoRecord kExhaustPct19{300, kServoAxisShared, true, kServoRowPct19};
constexpr ServoRecord kExhaustPct51{300, kServoAxisSport, true, kServoRowPct51};

// ---- Small tables handed down in full.
constexpr std::array<uint16_t, 7> kGear8{4623, 3851, 3592, 3128, 3015, 2360, 1969};
// The order within a gear table is not fixed: this one starts high, drops to 879 and then climbs,
// while kGear8 falls throughout. Code that reads these must go by index and not assume a sorted
// row.
constexpr std::array<uint16_t, 7> kGear45{4877, 879, 1564, 2204, 2922, 3572, 4252};
constexpr std::array<uint16_t, 7> kGear48{4428, 3450, 2952, 2468, 1979, 1485, 987};
constexpr std::array<uint16_t, 7> kGear53{2400, 2600, 4200, 4300, 4400, 4500, 4600};
constexpr std::array<uint16_t, 7> kGearOthers{5000, 1797, 2260, 2998, 3662, 4360, 4687};

// In all six curves slots 0 and 2 hold 55 and 105; the curves differ in slots 1 and 3. They are
// written as words, unscaled.
constexpr std::array<uint16_t, 4> kPressure1{55, 2247, 105, 4744};
constexpr std::array<uint16_t, 4> kPressure2{55, 1643, 105, 3005};
constexpr std::array<uint16_t, 4> kPressure7{55, 2162, 105, 4160};
constexpr std::array<uint16_t, 4> kPressure24{55, 2108, 105, 5124};
// Used for code 43 in apsCurve alone; iapsCurve gives that bike kPressureOthers instead.
constexpr std::array<uint16_t, 4> kAmbient43{55, 1556, 105, 4116};
constexpr std::array<uint16_t, 4> kPressureOthers{55, 2305, 105, 3756};

// Slot order is mode, range, TPS range, inversion, excitation, period, hysteresis and start rpm.
// Four slots are scaled or widened on writing: the range 1500 / 100 = 15, the excitation 1500 /
// 250 = 6, the hysteresis 200 / 10 = 20, and the start value 2000 goes into a word.
constexpr std::array<uint16_t, 8> kIdle7{1, 1500, 40, 0, 1500, 7, 200, 2000};
constexpr std::array<uint16_t, 8> kIdle34{1, 2000, 5, 0, 1500, 6, 100, 2000};
constexpr std::array<uint16_t, 8> kIdle38{0, 3000, 40, 1, 1500, 2, 1600, 2000};
constexpr std::array<uint16_t, 8> kIdle45{3, 5000, 40, 1, 1500, 20, 200, 2000};
// Mode 2 takes the last branch of SetIdleStep, a step of 10 up to 12000. The excitation of 25000
// is stored as 25000 / 250 = 100.
constexpr std::array<uint16_t, 8> kIdle46{2, 2000, 3, 1, 25000, 100, 100, 2000};
constexpr std::array<uint16_t, 8> kIdle50{1, 1500, 40, 0, 1500, 6, 200, 2000};
constexpr std::array<uint16_t, 8> kIdle53{3, 5000, 12, 1, 1500, 6, 200, 2000};
constexpr std::array<uint16_t, 8> kIdleOthers{0, 1500, 40, 1, 1500, 6, 200, 2000};

// The unit of a position row depends on the bike's idle mode and intake servo. Code 7 has mode 1
// and a percent servo map, so these are on the scale of 0 to 100 that SetIdleStep sets up.
constexpr std::array<uint16_t, 9> kIdlePos7{95, 95, 90, 80, 70, 40, 40, 40, 40};
constexpr std::array<uint16_t, 9> kIdlePos8{40, 40, 40, 45, 50, 50, 60, 60, 60};
// Code 34 also has mode 1, but its intake record is raw, so the scale is 0 to 5000 in steps of 5.
// Changing the percent flag of kIntakeFull34 would put these values out of range.
constexpr std::array<uint16_t, 9> kIdlePos34{760, 760, 760, 760, 760, 760, 700, 700, 700};
constexpr std::array<uint16_t, 9> kIdlePos38{45, 42, 40, 37, 33, 30, 30, 30, 30};
// Mode 3 of kIdle45 allows up to 30000 in steps of 1, so these positions need not be multiples of
// 5 or 10.
constexpr std::array<uint16_t, 9> kIdlePos45{475, 475, 470, 440, 400, 390, 390, 390, 390};
// Mode 1 with a raw intake record: the limit is 5000 and the step 5, and each value here is a
// multiple of 5.
constexpr std::array<uint16_t, 9> kIdlePos50{4780, 4780, 4600, 4300, 3300, 2420, 1960, 1960, 1960};
constexpr std::array<uint16_t, 9> kIdlePos53{550, 550, 520, 510, 500, 490, 400, 400, 400};
constexpr std::array<uint16_t, 9> kIdlePosOthers{1800, 1800, 1800, 1550, 1400, 1200, 1200, 1200, 1200};

constexpr std::array<uint16_t, 4> kIdleAdvRec7{0, 1, 10, 25};
constexpr std::array<uint16_t, 4> kIdleAdvRec53{1, 25, 3, 24};
constexpr std::array<uint16_t, 4> kIdleAdvRecOthers{0, 13, 3, 22};
// Stored as value / 50 in a byte: 1800 becomes 36 and 1550 becomes 31. A value that is no multiple
// of 50 would be rounded down. The numbers equal kIdlePosOthers, but the two tables have separate
// uses and can change apart.
constexpr std::array<uint16_t, 9> kIdleAdv7{1800, 1800, 1800, 1550, 1400, 1200, 1200, 1200, 1200};
constexpr std::array<uint16_t, 9> kIdleAdv53{1800, 1800, 1750, 1500, 1500, 1500, 1300, 1300, 1300};
constexpr std::array<uint16_t, 9> kIdleAdvOthers{1800, 1800, 1750, 1600, 1550, 1550, 1550, 1550, 1450};

// Slots 0 to 4 are the coolant points and 5 to 9 the air points, in percent. Every row has 100 in
// slots 3 and 7, the points where fuelling is left unchanged. Values are stored in a byte without
// scaling, so 255 is the ceiling.
constexpr std::array<uint16_t, 10> kCorr0{150, 138, 111, 100, 92, 121, 110, 100, 92, 84};
constexpr std::array<uint16_t, 10> kCorr1{113, 109, 105, 100, 97, 109, 105, 100, 100, 100};
constexpr std::array<uint16_t, 10> kCorr2{136, 125, 111, 100, 99, 119, 109, 100, 100, 100};
constexpr std::array<uint16_t, 10> kCorr4{160, 139, 126, 100, 100, 121, 105, 100, 98, 98};
constexpr std::array<uint16_t, 10> kCorr5{139, 110, 104, 100, 99, 121, 110, 100, 97, 97};
constexpr std::array<uint16_t, 10> kCorr6{112, 107, 103, 100, 97, 106, 103, 100, 100, 100};
constexpr std::array<uint16_t, 10> kCorr7{134, 118, 110, 100, 100, 111, 107, 100, 95, 95};
constexpr std::array<uint16_t, 10> kCorr8{125, 114, 107, 100, 98, 113, 107, 100, 97, 93};
constexpr std::array<uint16_t, 10> kCorr12{117, 111, 104, 100, 99, 110, 105, 100, 100, 100};
constexpr std::array<uint16_t, 10> kCorr16{125, 107, 100, 100, 100, 105, 102, 100, 100, 100};
constexpr std::array<uint16_t, 10> kCorr17{115, 107, 104, 100, 96, 105, 101, 100, 90, 85};
constexpr std::array<uint16_t, 10> kCorr18{124, 120, 109, 100, 98, 115, 109, 100, 98, 93};

// ---- Injection tables (values in default_tables_gen.inc).
#define KORVANE_GROUP(n) \
    constexpr InjTable kExt##n{kInjExtG##n}; \
    constexpr InjTable kInt##n{kInjIntG##n};
// Each use defines two tables: number 1 makes kExt1 from kInjExtG1 and kInt1 from kInjIntG1.
// InjTable accepts arrays of exactly 100 or 150 cells, so data of another size stops the build
// here. The intake-pressure list further down leaves out 21 and 22, which injIap handles by bike
// code.
KORVANE_GROUP(1) KORVANE_GROUP(2) KORVANE_GROUP(3) KORVANE_GROUP(4) KORVANE_GROUP(5) KORVANE_GROUP(6)
KORVANE_GROUP(7) KORVANE_GROUP(8) KORVANE_GROUP(9) KORVANE_GROUP(10) KORVANE_GROUP(11) KORVANE_GROUP(12)
KORVANE_GROUP(13) KORVANE_GROUP(14) KORVANE_GROUP(15) KORVANE_GROUP(16) KORVANE_GROUP(17) KORVANE_GROUP(18)
KORVANE_GROUP(19) KORVANE_GROUP(20) KORVANE_GROUP(21) KORVANE_GROUP(22) KORVANE_GROUP(23) KORVANE_GROUP(24)
#undef KORVANE_GROUP
#define KORVANE_IAP(n) constexpr InjTable kIap##n{kInjIapG##n};
KORVANE_IAP(1) KORVANE_IAP(2) KORVANE_IAP(3) KORVANE_IAP(4) KORVANE_IAP(5) KORVANE_IAP(6)
KORVANE_IAP(7) KORVANE_IAP(8) KORVANE_IAP(9) KORVANE_IAP(10) KORVANE_IAP(11) KORVANE_IAP(12)
KORVANE_IAP(13) KORVANE_IAP(14) KORVANE_IAP(15) KORVANE_IAP(16) KORVANE_IAP(17) KORVANE_IAP(18)
KORVANE_IAP(19) KORVANE_IAP(20) KORVANE_IAP(23) KORVANE_IAP(24)
#undef KORVANE_IAP
constexpr InjTable kIap34{kInjIapC34};
// Codes 34 and 47 share injection group 21, yet each has its own intake-pressure table, named
// after the code and not the group.
constexpr InjTable kIap47{kInjIapC47};

// The injection group of a bike code (1..24); every code above 53 falls into group 24.
int injGroup(int code)
{
    // The position in this array is the group number less one: code 28 is found at index 3 and so
    // belongs to group 4. Each code from 0 to 53 stands in exactly one list. Inserting a list
    // anywhere but at the end would renumber the groups after it and pair them with the wrong
    // tables.
    static const std::initializer_list<int> groups[24] = {
        {0, 42, 43}, {1}, {2}, {3, 21, 28, 46}, {4, 22, 31}, {5}, {6, 11, 20, 32, 33, 41, 44, 49},
        {7, 19, 48}, {8, 36, 45}, {9, 10}, {12, 23}, {13, 14, 38}, {15, 29, 50}, {16}, {17},
        {18, 35}, {24}, {25, 37, 40, 52}, {27, 51}, {30}, {34, 47}, {39}, {53}, {26}};
    for (int g = 0; g < 24; ++g)
        if (among(code, groups[g]))
            return g + 1;
    // Keeps the result within 1 to 24 for any input, which the callers need because they index a
    // 24-entry array with result - 1 and do no check of their own.
    return 24;
}

} // namespace

namespace defaults {

// A const object at namespace scope is normally private to its source file. The extern declaration
// in the header is what makes this one visible elsewhere, so the two must stay in the same
// namespace with the same type.
const std::array<uint16_t, 15> kInjRpmAxis53{1500, 2000, 3000, 4000, 5000, 5500, 6000, 6500, 7000, 7500, 8000, 8500, 9000, 9500, 10000};
const std::array<uint16_t, 15> kIapRpmAxis53{1100, 1600, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 11000, 12000, 13000, 14000};
const std::array<uint16_t, 9> kCommonTempCurve{4049, 3401, 2713, 2037, 1420, 981, 642, 443, 299};
const std::array<uint16_t, 9> kWaterCurve50{4100, 3501, 2913, 2050, 1191, 753, 511, 406, 266};
// The first five points equal the common curve; after that it falls by just 1 mV a point, which
// keeps the curve strictly falling.
const std::array<uint16_t, 9> kAirCurve50{4049, 3401, 2713, 2037, 1420, 1419, 1418, 1417, 1416};
// Five converter counts that ConverterCurve expands to a nine-point curve in millivolts; they are
// not millivolts themselves.
const std::array<uint16_t, 5> kConverterCountsA{838, 648, 300, 164, 122};
const std::array<uint16_t, 5> kConverterCountsB{841, 521, 243, 112, 57};

// Codes 8, 36, 45 and 42 share the twin axis; the cruisers share theirs; code 53 has its own.
const std::array<uint16_t, 15>* advanceRpmAxis(int code)
{
    // Without this test an unknown code would reach the fallback and get kAxis11. Null tells
    // SelectAdvanceDefaults to leave the current axis in place.
    if (code > 53)
        return nullptr;
    // Codes up to 53 outside these lists run on code 11's axis, for example 5 and 17.
    return pick<Axis>(code, {{&kAxis53, {53}}, {&kAxisTwin, {8, 36, 45, 42}},
                             {&kAxisCruiser, {0, 24, 43, 16, 25, 37, 40, 52}}},
                      &kAxis11);
}

// Full maps for 8, 26, 34, 36, 39, 45, 47, 53; code 42 runs code 5's one-row table.
AdvanceTable advanceTable(int code)
{
    // The table is held by value: an AdvanceTable is a small span that can refer to 15 or 150
    // cells, so one row type covers both shapes. That is why pick, which returns a pointer, is not
    // used.
    struct R { AdvanceTable t; std::initializer_list<int> codes; };
    // Every code from 0 to 53 appears once. Code 42 takes code 5's row but runs on the twin axis,
    // so the leading 14 degrees applies at 800 rpm for 42 and at 1000 rpm for 5.
    const R rows[] = {
        {kAdvFull8, {8, 36}}, {kAdvFull45, {45}}, {kAdvFull26, {26}}, {kAdvFull34, {34, 47}},
        {kAdvFull39, {39}}, {kAdvFull53, {53}},
        {kAdv11, {6, 11, 20, 32, 33, 41, 44, 12, 23}},
        {kAdv5, {5, 42}},
        {kAdvCruiser, {0, 24, 43, 16, 25, 37, 40, 52}},
        {kAdvTwin, {1, 30, 13, 14, 15, 29, 38, 49, 50}},
        {kAdvFour, {2, 3, 21, 28, 46, 4, 22, 31}},
        {kAdvSport, {17, 27, 51, 18, 35}},
        {kAdv7, {7, 19, 48}},
        {kAdv9, {9, 10}},
    };
    for (const R& r : rows)
        if (among(code, r.codes))
            return r.t;
    // Reached for codes above 53. The empty span makes SelectAdvanceDefaults keep the table it
    // had.
    return {};
}

const std::array<uint16_t, 15>* mapBRpmAxis(int code) { return code == 53 ? &kAxisMapB53 : nullptr; }
const std::array<uint16_t, 15>* polohaRpmAxis(int code) { return code == 53 ? &kAxisMapB53 : nullptr; }

const std::array<uint16_t, 150>* mapB(int code)
{
    // Has no null result: codes above 53 also get the all-zero map, so the caller can assign it
    // without a test.
    return pick<std::array<uint16_t, 150>>(code, {{&kMapB45, {45, 53}}}, &kMapBNone);
}

const std::array<uint16_t, 32>* polohaTable(int code)
{
    if (code > 53)
        return nullptr;
    // Bikes such as 1, 26 and 34 are not listed and get code 11's table. Code 42 is grouped with
    // the sport bikes here, though its advance row is code 5's.
    return pick<std::array<uint16_t, 32>>(code,
                                          {{&kPoloha53, {53}},
                                           {&kPolohaCruiser, {0, 24, 43, 16, 25, 37, 40, 52}},
                                           {&kPolohaFour, {2, 3, 21, 28, 46, 4, 22, 31, 5}},
                                           {&kPolohaSport, {17, 27, 51, 18, 35, 42, 7, 19, 48}},
                                           {&kPolohaTwin, {8, 9, 10, 36, 45}}},
                                          &kPoloha11);
}

const std::array<uint16_t, 10>* corrections(int code)
{
    // The null fallback does the work of the range test in the neighbouring lookups, as codes 0 to
    // 53 are all listed. A new code left out of these rows would quietly keep the corrections of
    // the bike chosen before it.
    return pick<std::array<uint16_t, 10>>(code,
                                          {{&kCorr0, {0, 24, 43}},
                                           {&kCorr1, {1, 13, 14, 15, 26, 29, 30, 34, 38, 39, 47, 49, 50}},
                                           {&kCorr2, {2, 3, 21, 28, 46}},
                                           {&kCorr4, {4, 22, 31}},
                                           {&kCorr5, {5}},
                                           {&kCorr6, {6, 11, 20, 32, 33, 41, 44}},
                                           {&kCorr7, {7, 19, 48}},
                                           {&kCorr8, {8, 9, 10, 36, 45, 53}},
                                           {&kCorr12, {12, 23}},
                                           {&kCorr16, {16, 25, 37, 40, 52}},
                                           {&kCorr17, {17, 27, 51}},
                                           {&kCorr18, {18, 35, 42}}},
                                          nullptr);
}

const std::array<uint16_t, 3>* tpsAndRpm(int code)
{
    if (code > 53)
        return nullptr;
    return pick<std::array<uint16_t, 3>>(code,
                                         {{&kTps0, {0, 24, 43}},
                                          {&kTps11, {6, 11, 20, 32, 33, 41, 44}},
                                          {&kTps53, {53}},
                                          {&kTpsTwin1, {1, 30}},
                                          {&kTpsFour, {2, 3, 4, 21, 22, 28, 31, 46}},
                                          {&kTps5, {5}},
                                          {&kTps7, {7, 19, 48}},
                                          {&kTps8, {8, 9, 10, 36, 45}},
                                          {&kTpsCruiser, {16, 25, 37, 40, 52}},
                                          {&kTpsSport, {17, 27, 51, 18, 35, 42}}},
                                         &kTpsStreet);
}

const std::array<uint16_t, 5>* miscBytes(int code)
{
    if (code > 53)
        return nullptr;
    return pick<std::array<uint16_t, 5>>(code,
                                         {{&kMisc0, {0, 24, 43, 16, 25, 37, 40, 52}},
                                          {&kMisc53, {53}},
                                          {&kMiscSport, {7, 19, 48, 8, 9, 10, 36, 45, 17, 27, 51, 18, 35, 42}}},
                                         &kMisc11);
}

const ServoRecord* intakeServo(int code)
{
    // Always gives a record, which SelectIntakeServoDefaults relies on when it reads through the
    // pointer at once. The 26 codes up to 53 that fall through to the shared record are the same
    // ones as in exhaustServo.
    return pick<ServoRecord>(code,
                             {{&kIntakeFull7, {7, 19, 26, 48, 49}},
                              {&kIntakeFull8, {8, 36}},
                              {&kIntakeFull51, {51}},
                              {&kIntakeFull34, {34, 47}},
                              {&kIntakeFull50, {50, 52}},
                              {&kIntakeSport, {17, 18, 27, 35, 42}},
                              {&kIntakeSingle, {32, 33, 44}},
                              {&kIntakeTwin, {29, 37, 38, 39, 40, 43, 45, 53}}},
                             &kServoShared);
}

const ServoRecord* exhaustServo(int code)
{
    // Each record here has a single row, so fullMap() is false for every exhaust servo. The unit
    // can differ from the intake side: code 7 has a percent intake map and a raw exhaust row.
    return pick<ServoRecord>(code,
                             {{&kExhaustPct8, {8, 36}},
                              {&kExhaustPct19, {19, 48}},
                              {&kExhaustPct51, {51}},
                              {&kExhaustSport, {7, 17, 18, 27, 35, 42, 34, 47, 26, 49}},
                              {&kExhaustTwin, {29, 32, 33, 37, 38, 39, 40, 43, 44, 45, 50, 52, 53}}},
                             &kServoShared);
}

const std::array<uint16_t, 7>* gearVoltages(int code)
{
    return pick<std::array<uint16_t, 7>>(
        code, {{&kGear8, {8, 36}}, {&kGear45, {45}}, {&kGear48, {48}}, {&kGear53, {53}}}, &kGearOthers);
}

const std::array<uint16_t, 8>* idleRecord(int code)
{
    // Codes 8 and 36 share code 7's record but have their own rows in idleServoPositions. The mode
    // chosen here sets the unit of those positions, so a code moved between rows needs both
    // lookups checked.
    return pick<std::array<uint16_t, 8>>(code,
                                         {{&kIdle7, {7, 8, 19, 26, 36, 48, 49}},
                                          {&kIdle34, {34, 47}},
                                          {&kIdle38, {38}},
                                          {&kIdle45, {45}},
                                          {&kIdle46, {46}},
                                          {&kIdle50, {50, 52}},
                                          {&kIdle53, {53}}},
                                         &kIdleOthers);
}

const std::array<uint16_t, 9>* idleServoPositions(int code)
{
    return pick<std::array<uint16_t, 9>>(code,
                                         {{&kIdlePos7, {7, 19, 26, 48, 49}},
                                          {&kIdlePos8, {8, 36}},
                                          {&kIdlePos34, {34, 47}},
                                          {&kIdlePos38, {38}},
                                          {&kIdlePos45, {45}},
                                          {&kIdlePos50, {50, 52}},
                                          {&kIdlePos53, {53}}},
                                         &kIdlePosOthers);
}

const std::array<uint16_t, 4>* idleAdvanceRecord(int code)
{
    // The code lists match those of idleAdvances, so a bike gets its record and its rpm row from
    // the same family.
    return pick<std::array<uint16_t, 4>>(
        code, {{&kIdleAdvRec7, {7, 8, 19, 26, 36, 48, 49}}, {&kIdleAdvRec53, {53}}}, &kIdleAdvRecOthers);
}

const std::array<uint16_t, 9>* idleAdvances(int code)
{
    return pick<std::array<uint16_t, 9>>(
        code, {{&kIdleAdv7, {7, 8, 19, 26, 36, 48, 49}}, {&kIdleAdv53, {53}}}, &kIdleAdvOthers);
}

const std::array<uint16_t, 4>* apsCurve(int code)
{
    return pick<std::array<uint16_t, 4>>(code,
                                         {{&kPressure1, {1, 30}},
                                          {&kPressure2, {2, 3, 4, 5, 21, 22, 28, 31, 46}},
                                          {&kPressure7, {7, 8, 17, 18, 19, 27, 36, 45, 48, 50, 52, 53}},
                                          {&kPressure24, {24}},
                                          {&kAmbient43, {43}}},
                                         &kPressureOthers);
}

const std::array<uint16_t, 4>* iapsCurve(int code)
{
    // Code 43 is the one bike whose two pressure sensors differ; any other code gets the same
    // curve for both.
    return code == 43 ? &kPressureOthers : apsCurve(code);
}

const InjTable* injExt(int code)
{
    static const InjTable* t[24] = {&kExt1, &kExt2, &kExt3, &kExt4, &kExt5, &kExt6, &kExt7, &kExt8,
                                    &kExt9, &kExt10, &kExt11, &kExt12, &kExt13, &kExt14, &kExt15, &kExt16,
                                    &kExt17, &kExt18, &kExt19, &kExt20, &kExt21, &kExt22, &kExt23, &kExt24};
    // Code 11, for example, is in group 7 and gets t[6], which is kExt7.
    return t[injGroup(code) - 1];
}

const InjTable* injInt(int code)
{
    static const InjTable* t[24] = {&kInt1, &kInt2, &kInt3, &kInt4, &kInt5, &kInt6, &kInt7, &kInt8,
                                    &kInt9, &kInt10, &kInt11, &kInt12, &kInt13, &kInt14, &kInt15, &kInt16,
                                    &kInt17, &kInt18, &kInt19, &kInt20, &kInt21, &kInt22, &kInt23, &kInt24};
    return t[injGroup(code) - 1];
}

// The intake-pressure tables follow the injection groups, except that codes 34 and 47 have one
// each and code 39 takes group 24's.
const InjTable* injIap(int code)
{
    // These tests must come before the group lookup. Codes 34 and 47 are both in group 21, whose
    // entry in the array below is null.
    if (code == 34)
        return &kIap34;
    if (code == 47)
        return &kIap47;
    // Code 39 is alone in group 22, the other null entry.
    if (code == 39)
        return &kIap24;
    // The two nulls are unreachable while groups 21 and 22 hold just codes 34, 47 and 39. Another
    // code added to either group needs its own branch above, or its lookup returns null.
    static const InjTable* t[24] = {&kIap1, &kIap2, &kIap3, &kIap4, &kIap5, &kIap6, &kIap7, &kIap8,
                                    &kIap9, &kIap10, &kIap11, &kIap12, &kIap13, &kIap14, &kIap15, &kIap16,
                                    &kIap17, &kIap18, &kIap19, &kIap20, nullptr, nullptr, &kIap23, &kIap24};
    return t[injGroup(code) - 1];
}

} // namespace defaults

// Fills every pointer, so the selectors that keep the previous choice for an unknown code have
// something valid to keep, even on their first run.
DefaultTablePtrs initialDefaultTablePtrs()
{
    using namespace defaults;
    // Code 11 has a result in each lookup called below, so none of these assignments stores null
    // or an empty advance table.
    const int c = 11;
    DefaultTablePtrs p{};
    p.gearVoltages = gearVoltages(c);
    p.idleRecord = idleRecord(c);
    p.idleServoPositions = idleServoPositions(c);
    p.idleAdvanceRecord = idleAdvanceRecord(c);
    p.idleAdvances = idleAdvances(c);
    p.apsCurve = apsCurve(c);
    p.iapsCurve = iapsCurve(c);
    p.advanceRpmAxis = advanceRpmAxis(c);
    // mapBRpmAxis and polohaRpmAxis give null for code 11, meaning the advance axis, so that axis
    // is assigned directly. This needs advanceRpmAxis to be set first.
    p.mapBRpmAxis = p.advanceRpmAxis;
    p.mapB = mapB(c);
    p.polohaRpmAxis = p.advanceRpmAxis;
    p.advanceTable = advanceTable(c);
    p.polohaTable = polohaTable(c);
    p.corrections = corrections(c);
    p.intakeServo = intakeServo(c);
    p.exhaustServo = exhaustServo(c);
    p.tpsAndRpm = tpsAndRpm(c);
    p.miscBytes = miscBytes(c);
    p.injExt = injExt(c);
    p.injInt = injInt(c);
    p.injIap = injIap(c);
    // The two injection axes also start as code 11's advance axis, 1000 to 16000 rpm.
    p.injRpmAxis = p.advanceRpmAxis;
    p.iapRpmAxis = p.advanceRpmAxis;
    return p;
}

// clang-format on
} // namespace korvane
