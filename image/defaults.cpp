/*
 * Fills a parameter image with the default values of the bike code it holds, either for the whole
 * image or for the current page. Work runs in two stages: the selectors turn the bike code into
 * table pointers in m.tables, then one function per page scales those tables to the stored units
 * and writes them to the image. SetDefaultParameters drives both stages and finishes by rebuilding
 * the injection maps from their percentages. The order matters, because some steps read what
 * earlier ones left in m.tables or in the image. For a code without a row, several selectors leave
 * the earlier choice in place.
 */
#include "image/defaults.h"

#include <initializer_list>

#include "image/engine_consts.h"
#include "image/inj_defaults.h"
#include "image/percent_maps.h"

namespace korvane {
namespace {

// The same helper exists in default_tables.cpp; both are in unnamed namespaces, so they don't
// clash when linked.
bool among(int code, std::initializer_list<int> codes)
{
    for (int c : codes)
        if (c == code)
            return true;
    return false;
}

// Keeps the low eight bits, so anything outside 0 to 255 wraps instead of being clamped: 260
// becomes 4. Callers scale values into range first.
uint8_t lo(int v) { return static_cast<uint8_t>(v & 0xFF); }

// The code is a byte, so 54 to 255 can occur here and the selectors have to cope with them.
int code(const ImageModel& m) { return m.image.byte(field::bBikeCode); }

// Writes a servo record into its hysteresis byte, RPM axis and map; d divides raw positions.
void writeServo(ParamImage& img, const ServoRecord& rec, int hystByte, int axisByte, int mapByte, bool fullMode,
                bool percentFlag)
{
    // Raw positions are stored in units of 20, so 2000 becomes 100, while percent values are
    // stored as they are. The flag must describe the same record that is being written.
    const int d = percentFlag ? 1 : 20;
    img.setByte(hystByte, lo(rec.hysteresis / 5));
    for (int i = 0; i < 15; ++i)
        img.setByte(axisByte + i, lo(rec.rpm[static_cast<size_t>(i)] / 100));
    for (int k = 0; k < field::kMapCells; ++k) {
        // a one-row record fills every row; a full map is copied cell by cell
        const size_t src = (fullMode && rec.fullMap()) ? static_cast<size_t>(k) : static_cast<size_t>(k % 15);
        // A one-row record holds 15 cells, so even with fullMode set the index has to wrap at 15;
        // cell 17 reads entry 2. Using k directly would read past the end of the span.
        img.setByte(mapByte + k, lo(rec.map[src] / d));
    }
}

} // namespace

// Axis and table are looked up separately, and each keeps its former value when the code has none.
// SelectPolohaDefaults and SelectMapBDefaults read the axis set here, so this has to run before
// them.
void SelectAdvanceDefaults(ImageModel& m)
{
    const int c = code(m);
    if (const auto* axis = defaults::advanceRpmAxis(c))
        m.tables.advanceRpmAxis = axis;
    const AdvanceTable table = defaults::advanceTable(c);
    if (!table.empty())
        m.tables.advanceTable = table;
    // Taken from the table now in force, not from the lookup result, so the flag stays right when
    // an unknown code leaves the old table in place.
    m.fullAdvanceDefaults = m.tables.advanceTable.full() ? 1 : 0;
}

// For a code above 53 the lookup gives null and the earlier table stays, so the pointer is valid
// for the page writers either way.
void SelectTpsAndRpmDefaults(ImageModel& m)
{
    if (const auto* t = defaults::tpsAndRpm(code(m)))
        m.tables.tpsAndRpm = t;
}

void SelectMiscByteDefaults(ImageModel& m)
{
    if (const auto* t = defaults::miscBytes(code(m)))
        m.tables.miscBytes = t;
}

void SelectCorrectionDefaults(ImageModel& m)
{
    if (const auto* t = defaults::corrections(code(m)))
        m.tables.corrections = t;
}

void SelectPolohaDefaults(ImageModel& m)
{
    const int c = code(m);
    const auto* t = defaults::polohaTable(c);
    if (t == nullptr)
        return; // no row: table and axis stay as last chosen
    m.tables.polohaTable = t;
    const auto* axis = defaults::polohaRpmAxis(c);
    // Falls back to the axis in m.tables and not to a fresh lookup, so it follows whatever
    // SelectAdvanceDefaults last settled on, including a kept one.
    m.tables.polohaRpmAxis = axis ? axis : m.tables.advanceRpmAxis;
}

void SelectMapBDefaults(ImageModel& m)
{
    const int c = code(m);
    // Assigned without a null test because mapB has a fallback for every code. An unknown code
    // therefore gets the all-zero map, while its axis follows the advance axis.
    m.tables.mapB = defaults::mapB(c);
    const auto* axis = defaults::mapBRpmAxis(c);
    m.tables.mapBRpmAxis = axis ? axis : m.tables.advanceRpmAxis;
}

// All four lookups have a non-null fallback, so an unknown code takes the common idle tables and
// not the previous bike's.
void SelectIdleDefaults(ImageModel& m)
{
    const int c = code(m);
    m.tables.idleRecord = defaults::idleRecord(c);
    m.tables.idleServoPositions = defaults::idleServoPositions(c);
    m.tables.idleAdvanceRecord = defaults::idleAdvanceRecord(c);
    m.tables.idleAdvances = defaults::idleAdvances(c);
}

void SelectGearVoltageDefaults(ImageModel& m) { m.tables.gearVoltages = defaults::gearVoltages(code(m)); }

void SelectIntakeServoDefaults(ImageModel& m)
{
    m.tables.intakeServo = defaults::intakeServo(code(m));
    // Mode 0 means a full 10 x 15 map and 1 a single row. The byte is written here so that it
    // matches the record just chosen; intakeServoPageDefaults reads it back.
    m.image.setByte(field::bIntakeServoMode, m.tables.intakeServo->fullMap() ? 0 : 1);
}

void SelectExhaustServoDefaults(ImageModel& m)
{
    m.tables.exhaustServo = defaults::exhaustServo(code(m));
    // The exhaust records are all single rows, so with the present tables this writes 1.
    m.image.setByte(field::bExhaustServoMode, m.tables.exhaustServo->fullMap() ? 0 : 1);
}

void SelectPressureSensorCurves(ImageModel& m)
{
    m.tables.apsCurve = defaults::apsCurve(code(m));
    m.tables.iapsCurve = defaults::iapsCurve(code(m));
}

// Maps 0 to 1023 counts onto 0 to 5000 mV, rounding down: 838 gives 4190000 / 1023 = 4095.
int AdcToMillivolt(uint16_t counts) { return static_cast<int>(static_cast<int64_t>(counts) * 5000 / 1023); }

// The five counts land in the even slots and each odd slot is the mean of its neighbours, so the
// even slots must be filled first. For curve A, 838 and 648 counts give 4095 and 3167 mV, and slot
// 1 becomes (4095 + 3167) / 2 = 3631.
std::array<uint16_t, 9> ConverterCurve(const std::array<uint16_t, 5>& counts)
{
    std::array<uint16_t, 9> out{};
    for (size_t i = 0; i < 5; ++i)
        out[2 * i] = static_cast<uint16_t>(AdcToMillivolt(counts[i]));
    for (size_t i = 1; i < 9; i += 2)
        out[i] = static_cast<uint16_t>((out[i - 1] + out[i + 1]) / 2);
    return out;
}

// Derives the editing step and upper limit of the idle positions from the image. It has to run
// again whenever the idle mode or the intake servo's percent flag changes. By default code 7 gets
// 1 and 100, code 34 gets 5 and 5000, code 45 gets 1 and 30000, and code 46 gets 10 and 12000.
void SetIdleStep(ImageModel& m)
{
    const int mode = m.image.byte(field::bIdleMode);
    // The servo map counts as percent only with its flag exactly 1, as the map page reads it.
    if (mode == 0 || (mode == 1 && m.image.byte(field::bIntakeServoPercent) == 1)) {
        m.idleStep = 1;
        m.idleStepMax = 100;
    } else if (mode == 1) {
        m.idleStep = 5;
        m.idleStepMax = 5000;
    } else if (mode == 3) {
        m.idleStep = 1;
        m.idleStepMax = 30000;
    } else {
        m.idleStep = 10;
        m.idleStepMax = 12000;
    }
}

namespace {

// One function per page block of the default set; each writes only the fields of its page.

void bikePageDefaults(ImageModel& m)
{
    // The tables must already have been selected, since this block reads miscBytes and tpsAndRpm
    // through their pointers.
    ParamImage& img = m.image;
    const auto& misc = *m.tables.miscBytes;
    img.setByte(field::bFallSensorEnable, 1);
    img.setByte(field::bBlockingEnable, lo(misc[4]));
    img.setByte(field::bFallSensorToGround, lo(misc[3]));
    img.setByte(field::bClutchToGround, 1);
    img.setByte(field::bStartLimiterToGround, 1);
    img.setByte(field::bTachoToGround, 1);
    img.setByte(field::bCoolingLightTemp, 100);
    img.setByte(field::bRpmPulses, lo(misc[2]));
    img.setByte(field::bRpmCorrection, 100);
    img.setByte(field::bIntakePortRpm, 90);
    // Stored in hundreds of rpm: 8000 becomes 80.
    img.setByte(field::bStartLimiter, lo((*m.tables.tpsAndRpm)[2] / 100));
    // The ignition limiter is the model's maximum RPM, which the engine defaults write.
    SetEngineDefaults(m);
    // Copies a byte that SetEngineDefaults has just written, so the call above must stay ahead of
    // it.
    img.setByte(field::bIgnitionLimiter, img.byte(field::bMaxRpm));
    // Both of the other limiters sit 3 counts above the ignition limiter: 140 gives 143. They are
    // read back from the image, so the ignition limiter has to be written first.
    img.setByte(field::bInjectionLimiter, lo(img.byte(field::bIgnitionLimiter) + 3));
    img.setByte(field::bRetardLimiter, lo(img.byte(field::bIgnitionLimiter) + 3));
    img.setByte(field::bRetardLimiterRetard, 20);
    for (int i = 0; i < field::kMemoLength; ++i)
        img.setByte(field::bMemoNotes + i, 0);
}

void advancePageDefaults(ImageModel& m)
{
    ParamImage& img = m.image;
    const int c = code(m);
    const DefaultTablePtrs& t = m.tables;
    for (int i = 0; i < field::kAxisPoints; ++i)
        img.setByte(field::bRpmAxisAdvance + i, lo((*t.advanceRpmAxis)[static_cast<size_t>(i)] / 100));
    // cell(k) repeats a one-row table down all ten rows and copies a full map as it is, so one
    // loop serves both shapes.
    for (int k = 0; k < field::kMapCells; ++k)
        img.setByte(field::bAdvanceMap + k, lo(t.advanceTable.cell(k)));
    img.setByte(field::bAdvanceTpsRows, 1);
    for (int i = 0; i < 4; ++i)
        img.setByte(field::bAdvanceCylinderCorr + i, 100);
    img.setByte(field::bBaseAdvance, lo((*t.miscBytes)[0]));
    // Just codes 33 and 44 differ from 50.
    img.setByte(field::bLobeWidth, c == 33 ? 40 : c == 44 ? 60 : 50);
}

// An injection map's RPM axis, and the map at 100 % of its base (map 0..3 = Inj-1A..Inj-4A).
void injAxisDefaults(ImageModel& m, int map)
{
    // kInjAxisByte gives the first axis byte of the chosen map; all four maps take the same source
    // axis.
    for (int i = 0; i < field::kAxisPoints; ++i)
        m.image.setByte(kInjAxisByte[static_cast<size_t>(map)] + i,
                        lo((*m.tables.injRpmAxis)[static_cast<size_t>(i)] / 100));
    // Only the percentages are reset here. The map cells themselves change when
    // ApplyAllPercentMaps runs at the end of SetDefaultParameters, which at 100 % makes them
    // follow the base.
    m.percentInjMaps[static_cast<size_t>(map)].fill(100);
}

void inj1APageDefaults(ImageModel& m)
{
    ParamImage& img = m.image;
    const int c = code(m);
    injAxisDefaults(m, 0);
    const bool c47 = c == 47, c53 = c == 53;
    // Code 47 gets a TPS window of 5 to 7 and code 53 one of 3 to 5; other bikes get 2 to 5. In
    // the rpm window below, code 53 alone differs, with 30 to 40 in place of 20 to 30.
    img.setByte(field::bIapTpsMin, c47 ? 5 : c53 ? 3 : 2);
    img.setByte(field::bIapTpsMax, c47 ? 7 : 5);
    img.setByte(field::bIapRpmMin, c53 ? 30 : 20);
    img.setByte(field::bIapRpmMax, c53 ? 40 : 30);
}

void injBPageDefaults(ImageModel& m)
{
    ParamImage& img = m.image;
    const DefaultTablePtrs& t = m.tables;
    for (int i = 0; i < field::kAxisPoints; ++i)
        img.setByte(field::bRpmAxisInjB + i, lo((*t.mapBRpmAxis)[static_cast<size_t>(i)] / 100));
    for (int k = 0; k < field::kMapCells; ++k)
        img.setByte(field::bInjBMap + k, lo((*t.mapB)[static_cast<size_t>(k)]));
}

void injIapPageDefaults(ImageModel& m)
{
    ParamImage& img = m.image;
    // The load points of kIapLoadPoints divided by 10, so 750 there is 75 here. A change to one
    // list has to be made in the other.
    static constexpr uint16_t kIapAxis[10] = {30, 50, 60, 70, 75, 80, 85, 90, 95, 100};
    for (int r = 0; r < field::kMapRows; ++r)
        img.setWord(field::wIapAxis + r, kIapAxis[r]);
    for (int i = 0; i < field::kAxisPoints; ++i)
        img.setByte(field::bRpmAxisInjIap + i, lo((*m.tables.iapRpmAxis)[static_cast<size_t>(i)] / 100));
    // Slot 4 is the intake-pressure map; slots 0 to 3 belong to Inj-1A to Inj-4A.
    m.percentInjMaps[4].fill(100);
    for (int i = 0; i < 4; ++i)
        img.setByte(field::bIapCylinderCorr + i, 100);
}

void polohaPageDefaults(ImageModel& m)
{
    ParamImage& img = m.image;
    const DefaultTablePtrs& t = m.tables;
    const auto& pol = *t.polohaTable;
    for (int i = 0; i < field::kAxisPoints; ++i) {
        // Positions A and B have separate axes in the image but get the same default points.
        const auto rpm = lo((*t.polohaRpmAxis)[static_cast<size_t>(i)] / 100);
        img.setByte(field::bPolohaRpmA + i, rpm);
        img.setByte(field::bPolohaRpmB + i, rpm);
        // Offsets 2 and 17 skip the two mode entries and the position A block. Division by 5
        // rounds down, so code 11's first value, 371, is stored as 74.
        img.setByte(field::bPolohaA + i, lo(pol[static_cast<size_t>(2 + i)] / 5));
        img.setByte(field::bPolohaB + i, lo(pol[static_cast<size_t>(17 + i)] / 5));
    }
    img.setByte(field::bPolohaModeA, lo(pol[0]));
    img.setByte(field::bPolohaModeB, lo(pol[1]));
}

void correctionPageDefaults(ImageModel& m)
{
    ParamImage& img = m.image;
    const int c = code(m);
    const DefaultTablePtrs& t = m.tables;
    static constexpr uint8_t kTimes[4] = {5, 10, 15, 20};
    static constexpr uint8_t kCorr53[4] = {50, 20, 15, 10};
    static constexpr uint8_t kCorr[4] = {150, 50, 30, 10};
    for (int i = 0; i < 4; ++i) {
        img.setByte(field::bStartTimes + i, kTimes[i]);
        img.setByte(field::bStartCorr + i, c == 53 ? kCorr53[i] : kCorr[i]);
    }
    struct Accel {
        uint8_t a, b;
        std::initializer_list<int> codes;
    };
    // The search stops at the first match, and a bike in no row keeps the pair 30 and 84 set
    // below. Code 34 is listed with code 7 while 47 has its own row, although the two share tables
    // elsewhere.
    const Accel accel[] = {{20, 36, {7, 19, 26, 34, 48, 49}},
                           {20, 34, {8, 36}},
                           {30, 30, {45}},
                           {20, 78, {46}},
                           {20, 30, {47}},
                           {22, 40, {50}},
                           {15, 50, {53}}};
    uint8_t a = 30, b = 84;
    for (const Accel& r : accel)
        if (among(c, r.codes)) {
            a = r.a;
            b = r.b;
            break;
        }
    img.setByte(field::bAccelThreshold, a);
    img.setByte(field::bAccelSize, b);
    // the table holds the coolant points, then the air points
    for (int i = 0; i < 5; ++i) {
        // Slot i is a coolant point and slot 5 + i the matching air point, so one pass fills both
        // corrections.
        img.setByte(field::bInjTempCorrWater + i, lo((*t.corrections)[static_cast<size_t>(i)]));
        img.setByte(field::bInjTempCorrAir + i, lo((*t.corrections)[static_cast<size_t>(5 + i)]));
    }
    static constexpr uint8_t kAdvanceTempCorr[5] = {110, 110, 100, 100, 95};
    for (int i = 0; i < 5; ++i)
        img.setByte(field::bAdvanceTempCorr + i, kAdvanceTempCorr[i]);
    img.setByte(field::bStartJet, lo((*t.miscBytes)[1]));
}

void sensorPageDefaults(ImageModel& m)
{
    ParamImage& img = m.image;
    const DefaultTablePtrs& t = m.tables;
    // Must come before the loop, which reads the two curve pointers it sets.
    SelectPressureSensorCurves(m);
    for (int i = 0; i < 4; ++i) {
        img.setWord(field::wApsCurve + i, (*t.apsCurve)[static_cast<size_t>(i)]);
        img.setWord(field::wIapsCurve + i, (*t.iapsCurve)[static_cast<size_t>(i)]);
    }
    // The 0 % voltage is stored in units of 10 mV: 650 becomes 65. The 100 % voltage would
    // overflow a byte that way (4030 / 10 = 403), so storeTps100 encodes it.
    img.setByte(field::bTps0, lo((*t.tpsAndRpm)[0] / 10));
    img.setByte(field::bTps100, storeTps100((*t.tpsAndRpm)[1]));
    img.setByte(field::bPotentiometerMode, 0);
    img.setByte(field::bPotentiometerRange, 20);
}

void intakeServoPageDefaults(ImageModel& m)
{
    ParamImage& img = m.image;
    const int c = code(m);
    // Sets both the record and the servo mode byte, so it has to run before the record is read and
    // before the mode is passed to writeServo.
    SelectIntakeServoDefaults(m);
    const ServoRecord& rec = *m.tables.intakeServo;
    // Enabling is separate from having a map: code 53 has its own intake record, which is written
    // in full, but the servo is left off.
    img.setByte(field::bIntakeServoEnable,
                among(c, {7, 8, 11, 12, 13, 14, 17, 19, 20, 23, 26, 27, 34, 36, 41, 47, 48, 49, 50, 51, 52}) ? 1 : 0);
    img.setByte(field::bIntakeServoPercent, rec.percent ? 1 : 0);
    img.setByte(field::bStepMotor, among(c, {7, 19, 26, 36, 45, 48, 49, 53}) ? 1 : 0);
    img.setByte(field::bServoStepPeriod, 8);
    img.setByte(field::bServoStepExcitation, 6);
    // Mode and percent are read back from the image, so both bytes must be written before this
    // call or the map would be scaled by the old flag.
    writeServo(img, rec, field::bIntakeServoHyst, field::bRpmAxisIntakeServo, field::bIntakeServoMap,
               img.byte(field::bIntakeServoMode) == 0, img.byte(field::bIntakeServoPercent) == 1);
}

void exhaustServoPageDefaults(ImageModel& m)
{
    ParamImage& img = m.image;
    const int c = code(m);
    SelectExhaustServoDefaults(m);
    // Bound after the selector has run; taking the reference earlier would write the previous
    // bike's record.
    const ServoRecord& rec = *m.tables.exhaustServo;
    img.setByte(field::bExhaustServoEnable,
                among(c, {4, 7, 8, 13, 14, 17, 19, 21, 26, 27, 34, 36, 42, 45, 47, 48, 49, 51}) ? 1 : 0);
    img.setByte(field::bExhaustServoPercent, rec.percent ? 1 : 0);
    writeServo(img, rec, field::bExhaustServoHyst, field::bRpmAxisExhaustServo, field::bExhaustServoMap,
               img.byte(field::bExhaustServoMode) == 0, img.byte(field::bExhaustServoPercent) == 1);
}

// The idle block also resets the speed input and pulses of the gear page; the gear block leaves them.
void idlePageDefaults(ImageModel& m)
{
    ParamImage& img = m.image;
    const int c = code(m);
    const DefaultTablePtrs& t = m.tables;
    const auto& idle = *t.idleRecord;
    img.setByte(field::bIdleMode, lo(idle[0]));
    // The slots have different stored units, so each has its own divisor: range 1500 / 100 = 15,
    // excitation 1500 / 250 = 6, hysteresis 200 / 10 = 20.
    img.setByte(field::bIdleRange, lo(idle[1] / 100));
    img.setByte(field::bIdleTpsRange, lo(idle[2]));
    img.setByte(field::bIdleInverted, lo(idle[3]));
    img.setByte(field::bIdleExcitation, lo(idle[4] / 250));
    img.setByte(field::bIdlePeriod, lo(idle[5]));
    img.setByte(field::bIdleHysteresis, lo(idle[6] / 10));
    img.setWord(field::wIdleStart, idle[7]);
    // Needs the idle mode written above and the intake servo's percent flag. In a whole-image call
    // the intake block has already set that flag; when just the idle page is reset, the flag
    // already in the image counts.
    SetIdleStep(m);
    // Words, because positions go up to 4780 for code 50.
    for (int i = 0; i < 9; ++i)
        img.setWord(field::wIdleTargets + i, (*t.idleServoPositions)[static_cast<size_t>(i)]);
    for (int i = 0; i < 4; ++i)
        img.setByte(field::bIdleAdvanceOn + i, lo((*t.idleAdvanceRecord)[static_cast<size_t>(i)]));
    // Stored in units of 50 rpm: 1800 becomes 36.
    for (int i = 0; i < 9; ++i)
        img.setByte(field::bIdleAdvanceRpm + i, lo((*t.idleAdvances)[static_cast<size_t>(i)] / 50));
    img.setByte(field::bSpeedInput, 0);
    img.setWord(field::wSpeedPulses, among(c, {8, 36})        ? 125
                                     : among(c, {17, 27, 51}) ? 970
                                     : among(c, {34, 47})     ? 869
                                     : c == 48                ? 286
                                                              : 1000);
}

void n2oPageDefaults(ImageModel& m)
{
    ParamImage& img = m.image;
    img.setByte(field::bN2oEnable, 0);
    img.setByte(field::bN2oGas1, 20);
    img.setByte(field::bN2oGas2, 60);
    img.setByte(field::bN2oGasBuildUp, 30);
    img.setByte(field::bN2oGasDelay, 20);
    img.setByte(field::bN2oRetard1, 0);
    img.setByte(field::bN2oRetard2, 0);
    img.setByte(field::bN2oRetardBuildUp, 30);
    img.setByte(field::bN2oRetardDelay, 20);
    img.setByte(field::bN2oInjCorr, 0);
    img.setByte(field::bN2oInjCorr + 1, 0);
}

// The pilot lights follow the ignition limiter the image holds now: in a whole-image call the
// bike block has just set it.
void racePageDefaults(ImageModel& m)
{
    ParamImage& img = m.image;
    for (int i = 0; i < 6; ++i) {
        // All six columns start alike: a limiter of 140 gives 120 in the first row and 125 in the
        // second.
        const uint8_t pilot = lo(img.byte(field::bIgnitionLimiter) - 20);
        img.setByte(field::bPilotRow1 + i, pilot);
        img.setByte(field::bPilotRow2 + i, lo(pilot + 5));
        img.setByte(field::bClutchTime + i, 20);
        img.setByte(field::bClutchPause + i, 50);
    }
    img.setByte(field::bClutchMode, 0);
    img.setByte(field::bClutchMinRpm, 20);
    img.setByte(field::bClutchInjection, 50);
    img.setByte(field::bClutchAdvance, 0);
    img.setByte(field::bTempDisplay, 0);
}

void gearPageDefaults(ImageModel& m)
{
    ParamImage& img = m.image;
    const int c = code(m);
    // The listed codes get system 0 and the rest, unknown codes included, get 3.
    img.setByte(field::bGearSystem, among(c, {8, 11, 12, 13, 14, 15, 20, 23, 26, 29, 36, 41, 45, 48, 49, 53}) ? 0 : 3);
    for (int i = 0; i < 7; ++i)
        img.setWord(field::wGearVoltages + i, (*m.tables.gearVoltages)[static_cast<size_t>(i)]);
    img.setByte(field::bGearCount, 6);
    // The ratios follow 2000 / gear number, rounded down, so third gear is 2000 / 3 = 666. They
    // are the same for every bike.
    static constexpr uint16_t kRatios[6] = {2000, 1000, 666, 500, 400, 333};
    for (int i = 0; i < 6; ++i)
        img.setWord(field::wGearRatios + i, kRatios[i]);
    img.setByte(field::bAutoGearTime, 3);
    img.setByte(field::bAutoGearRpm, 15);
    img.setByte(field::bAutoGearTps, 20);
    img.setByte(field::bAutoGearBand, 40);
    for (int i = 0; i < 6; ++i) {
        img.setByte(field::bGearAdvanceCorr + i, 100);
        img.setByte(field::bGearInjCorr + i, 100);
    }
}

// The tuning mode (bTuningMode) keeps what it holds.
void tuningPageDefaults(ImageModel& m)
{
    ParamImage& img = m.image;
    // A word, as 800 does not fit in a byte.
    img.setWord(field::wLambdaTarget, 800);
    img.setByte(field::bTuningHysteresis, 5);
    img.setByte(field::bTuningRpmTol, 10);
    img.setByte(field::bTuningLoadTol, 1);
    img.setByte(field::bTuningStepTime, 10);
    img.setByte(field::bTuningStep, 1);
    img.setByte(field::bTuningPolarity, 1);
    img.setByte(field::bTuningChannel, 1);
    img.setByte(field::bTuningMaxAccel, 10);
}

} // namespace

// Every call runs the selectors, the unconditional writes and the map rebuild; the page blocks run
// for all pages or just for the current one. So a single-page reset also touches the read lock,
// the acceleration words and the temperature curves.
void SetDefaultParameters(ImageModel& m)
{
    ParamImage& img = m.image;
    const int c = code(m);
    const bool whole = m.activePageOnly == 0;
    // True for every page in a whole-image call, otherwise for the current page alone.
    auto block = [&](int page) { return whole || m.currentPage == page; };

    // The base in force must belong to this image before the percentages are taken from it.
    RebuildBaseInjMaps(m);
    RefreshPercentMaps(m);
    // Must precede the position and Inj-B selectors below, which fall back to the advance axis it
    // leaves in m.tables.
    SelectAdvanceDefaults(m);
    SelectDefaultMaps(m);
    SetModelEngineType(m);
    SetEngineDefaults(m);
    SetModelCurveDefaults(m);
    SetEngineTypeDefaults(m);
    SelectTpsAndRpmDefaults(m);
    SelectMiscByteDefaults(m);
    SelectCorrectionDefaults(m);
    SelectPolohaDefaults(m);
    SelectMapBDefaults(m);
    SelectIdleDefaults(m);
    SelectGearVoltageDefaults(m);

    // every call (the injection mode only for the whole image)
    img.setByte(field::bReadLock, 0);
    // A page reset leaves the injection mode alone, and the check on the channel pages below
    // depends on it: in mode 1 those pages keep their axes and percentages.
    if (whole)
        img.setByte(field::bInjectionMode, (c == 50 || c == 53) ? 2 : 1);
    img.setWord(field::wAccelCorr + 0, c == 53 ? 150 : 0);
    img.setWord(field::wAccelCorr + 1, c == 53 ? 150 : 0);
    img.setWord(field::wAccelCorr + 2, 50);
    img.setWord(field::wAccelCorr + 3, 60);

    if (block(0))
        bikePageDefaults(m);
    if (block(1))
        advancePageDefaults(m);
    if (block(2))
        inj1APageDefaults(m);
    // A coupled channel map follows Inj-1A, so on its own page it keeps what it has.
    for (int page = 3; page <= 5; ++page)
        if (whole || (m.currentPage == page && img.byte(field::bInjectionMode) != 1))
            injAxisDefaults(m, page - 2);
    if (block(6))
        injBPageDefaults(m);
    if (block(7))
        injIapPageDefaults(m);
    if (block(8))
        polohaPageDefaults(m);
    if (block(9))
        correctionPageDefaults(m);
    if (block(10))
        sensorPageDefaults(m);
    { // the temperature sensor curves, on every call
        // Kept as named locals because the references below may bind to them; they have to live
        // until the loop has copied the points.
        const std::array<uint16_t, 9> curveA = ConverterCurve(defaults::kConverterCountsA);
        const std::array<uint16_t, 9> curveB = ConverterCurve(defaults::kConverterCountsB);
        const bool a = c == 1 || c == 30;
        // Codes 28 and 46 have curve B for coolant only; their air sensor uses the common curve.
        // Codes 1 and 30 use curve A for both.
        const std::array<uint16_t, 9>& water = a                      ? curveA
                                               : (c == 28 || c == 46) ? curveB
                                               : c == 50              ? defaults::kWaterCurve50
                                                                      : defaults::kCommonTempCurve;
        const std::array<uint16_t, 9>& air = a ? curveA : c == 50 ? defaults::kAirCurve50 : defaults::kCommonTempCurve;
        for (int i = 0; i < 9; ++i) {
            img.setWord(field::wWaterTempSensor + i, water[static_cast<size_t>(i)]);
            img.setWord(field::wAirTempSensor + i, air[static_cast<size_t>(i)]);
        }
    }
    if (block(11))
        intakeServoPageDefaults(m);
    if (block(12))
        exhaustServoPageDefaults(m);
    // Has to follow the intake servo block, because SetIdleStep reads the percent flag that block
    // writes.
    if (block(13))
        idlePageDefaults(m);
    if (block(14))
        n2oPageDefaults(m);
    // Has to follow the bike block, since the pilot lights are worked out from the ignition
    // limiter.
    if (block(15))
        racePageDefaults(m);
    if (block(16))
        gearPageDefaults(m);
    if (block(17))
        tuningPageDefaults(m);
    // the monitor page has no block

    // every call: the base maps follow the new axes, the maps follow their percentages
    ResampleDefaultInjMaps(m);
    // Comes last so that it multiplies the percentages reset above with base maps already
    // resampled to the new axes. Run earlier, the cells would still reflect the old axes.
    ApplyAllPercentMaps(m);
}

} // namespace korvane
