#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

constexpr int kImageSize = 2850;
constexpr int kBlockSize = 150;
constexpr int kBlockCount = 19;     // image blocks 1..19; the unit's block 0 is its identification
constexpr int kProgramVersion = 73; // program, unit and parameter file must share it

// The unit's parameter memory as the program holds it. Words are little-endian and are always
// assembled from their two bytes, never read through a cast pointer.
struct ParamImage {
    std::array<uint8_t, kImageSize> bytes{};

    uint8_t byte(int n) const { return bytes[static_cast<size_t>(n)]; }
    void setByte(int n, uint8_t v) { bytes[static_cast<size_t>(n)] = v; }

    uint16_t word(int k) const
    {
        return static_cast<uint16_t>(bytes[static_cast<size_t>(2 * k)] | (bytes[static_cast<size_t>(2 * k + 1)] << 8));
    }
    void setWord(int k, uint16_t v)
    {
        bytes[static_cast<size_t>(2 * k)] = static_cast<uint8_t>(v & 0xFF);
        bytes[static_cast<size_t>(2 * k + 1)] = static_cast<uint8_t>(v >> 8);
    }

    // Block k (1..19) is bytes (k-1)*150 .. k*150-1.
    uint8_t* block(int k) { return bytes.data() + (k - 1) * kBlockSize; }
    const uint8_t* block(int k) const { return bytes.data() + (k - 1) * kBlockSize; }

    bool operator==(const ParamImage&) const = default;
};

using ParamBlock = std::array<uint8_t, kBlockSize>;

constexpr int blockOfByte(int n) { return n / kBlockSize + 1; }

// Block k of the image, k = 1..19; any other k reads as zeros and writes nothing.
ParamBlock paramBlock(const ParamImage& img, int k);
void setParamBlock(ParamImage& img, int k, const ParamBlock& b);

// Field positions. A "b" name is a byte index, a "w" name a word index; widths and scales
// sit beside them where the field is not a plain byte.
// clang-format off
namespace field {
constexpr int bBikeCode = 0;
constexpr int bReadLock = 1;
constexpr int bEngineType = 2;
constexpr int bModelConsts = 3;            // 3 bytes
constexpr int wApsCurve = 3;               // 4 words: kPa1, mV1, kPa2, mV2
constexpr int wIapsCurve = 7;              // 4 words
constexpr int bInputFlags = 22;            // 6 flags, 22..27
constexpr int bFallSensorEnable = 22;
constexpr int bBlockingEnable = 23;
constexpr int bFallSensorToGround = 24;    // 24..27: the input is active when closed to ground
constexpr int bClutchToGround = 25;
constexpr int bStartLimiterToGround = 26;
constexpr int bTachoToGround = 27;         // tacho / lambda
constexpr int bLimiters = 28;              // 28..31 in rpm/100, 32 degrees per 100 rpm
constexpr int bStartLimiter = 28;
constexpr int bIgnitionLimiter = 29;
constexpr int bInjectionLimiter = 30;
constexpr int bRetardLimiter = 31;
constexpr int bRetardLimiterRetard = 32;
constexpr int bTps0 = 33;                  // mV / 10
constexpr int bTps100 = 34;                // mV / 10 - 250, 8-bit
constexpr int bCoolingLightTemp = 35;
constexpr int bRpmPulses = 36;
constexpr int bRpmCorrection = 37;         // stored + 100
constexpr int bIntakePortRpm = 38;         // rpm / 100
constexpr int bAdvanceTpsRows = 40;
constexpr int bAdvanceCylinderCorr = 41;   // 4 bytes, stored + 100
constexpr int bBaseAdvance = 45;
constexpr int bLobeWidth = 46;
constexpr int bInjectionMode = 47;         // 0 separate, 1 coupled, 2 same map
constexpr int bIapTransition = 48;         // 48 TPS min, 49 TPS max, 50 RPM min, 51 RPM max
constexpr int bIapTpsMin = 48;
constexpr int bIapTpsMax = 49;
constexpr int bIapRpmMin = 50;             // rpm / 100
constexpr int bIapRpmMax = 51;             // rpm / 100
constexpr int bIapCylinderCorr = 52;       // 4 bytes
constexpr int bPolohaModeA = 56;
constexpr int bPolohaModeB = 57;
constexpr int bExhaustServoEnable = 58;
constexpr int bIntakeServoEnable = 59;
constexpr int bExhaustServoHyst = 60;      // mV / 5
constexpr int bIntakeServoHyst = 61;       // mV / 5
constexpr int bExhaustServoPercent = 62;
constexpr int bIntakeServoPercent = 63;
constexpr int bExhaustServoMode = 64;      // 0 map, 1 RPM only, 2 TPS only
constexpr int bIntakeServoMode = 65;
constexpr int bStepMotor = 66;
constexpr int bStartTimes = 67;            // 4 bytes, seconds, rising
constexpr int bStartCorr = 71;             // 4 bytes, stored - 100 (%)
constexpr int bPotentiometerMode = 75;
constexpr int bPotentiometerRange = 76;
constexpr int bServoStepPeriod = 77;       // ms
constexpr int bServoStepExcitation = 78;   // us / 250
constexpr int bInjTempCorrWater = 80;      // 5 bytes
constexpr int bInjTempCorrAir = 85;        // 5 bytes
constexpr int bAccelThreshold = 90;        // %/s / 10
constexpr int bAccelSize = 91;             // us / 50
constexpr int bStartJet = 92;
constexpr int bAdvanceTempCorr = 93;       // 5 bytes, stored + 100
constexpr int bN2oEnable = 98;
constexpr int bN2oGas1 = 99;
constexpr int bN2oGas2 = 100;
constexpr int bN2oGasBuildUp = 101;
constexpr int bN2oGasDelay = 102;
constexpr int bN2oRetard1 = 103;
constexpr int bN2oRetard2 = 104;
constexpr int bN2oRetardBuildUp = 105;
constexpr int bN2oRetardDelay = 106;
constexpr int bTempDisplay = 107;
constexpr int bPilotRow1 = 108;            // 6 bytes, rpm / 100
constexpr int bPilotRow2 = 114;            // 6 bytes, rpm / 100
constexpr int bClutchMode = 120;
constexpr int bClutchTime = 121;           // 6 bytes, ms / 5
constexpr int bClutchPause = 127;          // 6 bytes, ms / 10
constexpr int bClutchMinRpm = 133;
constexpr int bClutchInjection = 134;
constexpr int bClutchAdvance = 135;
constexpr int bGearSystem = 136;
constexpr int bGearCount = 137;
constexpr int bSpeedInput = 138;
constexpr int wGearVoltages = 70;          // 7 words
constexpr int bAutoGearTime = 154;
constexpr int bAutoGearRpm = 155;
constexpr int bAutoGearTps = 156;
constexpr int bAutoGearBand = 157;
constexpr int bN2oInjCorr = 158;           // 2 bytes, stored - 100 (%)
constexpr int wSpeedPulses = 80;
constexpr int wGearRatios = 81;            // 6 words
constexpr int bGearAdvanceCorr = 174;      // 6 bytes, stored + 100
constexpr int bGearInjCorr = 180;          // 6 bytes
constexpr int bEngineConsts191 = 191;      // 3 bytes
constexpr int wWaterTempSensor = 97;       // 9 words, falling
constexpr int wAirTempSensor = 106;        // 9 words, falling
constexpr int wModelCurve = 115;           // 9 words
constexpr int bMaxRpm = 252;               // rpm / 100
constexpr int bEngineConsts253 = 253;      // 3 bytes
constexpr int bChannelCount = 256;
constexpr int bChannelMap = 257;           // 4 bytes
constexpr int bEngineTypeConsts = 261;     // 14 bytes
constexpr int bLobeWidthCopy = 267;
constexpr int wIapAxis = 142;              // 10 words, kPa, strictly rising
constexpr int bPolohaRpmA = 305;           // 15 bytes, rpm / 100
constexpr int bPolohaA = 320;              // 15 bytes, degrees / 5
constexpr int bPolohaRpmB = 335;
constexpr int bPolohaB = 350;
constexpr int bRpmAxisAdvance = 365;       // every RPM axis: 15 bytes, rpm / 100
constexpr int bRpmAxisInj1A = 380;
constexpr int bRpmAxisInj2A = 395;
constexpr int bRpmAxisInj3A = 410;
constexpr int bRpmAxisInj4A = 425;
constexpr int bRpmAxisInjB = 440;
constexpr int bRpmAxisInjIap = 455;
constexpr int bRpmAxisExhaustServo = 470;
constexpr int bRpmAxisIntakeServo = 485;
constexpr int bAdvanceMap = 500;           // 10 x 15 bytes
constexpr int wInj1AMap = 325;             // 10 x 15 words each
constexpr int wInj2AMap = 475;
constexpr int wInj3AMap = 625;
constexpr int wInj4AMap = 775;
constexpr int bInjBMap = 1850;             // 10 x 15 bytes
constexpr int wInjIapMap = 1000;
constexpr int bExhaustServoMap = 2300;     // 10 x 15 bytes
constexpr int bIntakeServoMap = 2450;
constexpr int bIdleMode = 2600;
constexpr int bIdleRange = 2601;           // rpm / 100
constexpr int bIdleTpsRange = 2602;
constexpr int bIdleInverted = 2603;
constexpr int bIdleExcitation = 2604;      // us / 250
constexpr int bIdlePeriod = 2605;
constexpr int bIdleHysteresis = 2606;      // rpm / 10
constexpr int wIdleTargets = 1304;         // 9 words
constexpr int bIdleAdvanceOn = 2627;
constexpr int bIdleAdvanceByRpm = 2628;
constexpr int bIdleAdvanceByTime = 2629;
constexpr int bIdleAdvanceMax = 2630;
constexpr int bIdleAdvanceRpm = 2631;      // 9 bytes, rpm / 50
constexpr int wIdleStart = 1320;
constexpr int wAccelCorr = 1321;           // 4 words
constexpr int bTuningMode = 2650;
constexpr int wLambdaTarget = 1326;
constexpr int bTuningHysteresis = 2654;
constexpr int bTuningRpmTol = 2655;
constexpr int bTuningLoadTol = 2656;
constexpr int bTuningStepTime = 2657;
constexpr int bTuningStep = 2658;
constexpr int bTuningPolarity = 2659;
constexpr int bTuningChannel = 2660;
constexpr int bTuningMaxAccel = 2661;
constexpr int bMemoNotes = 2700;           // 150 bytes: up to 149 characters and a zero
constexpr int kMemoLength = 150;
constexpr int kMemoMaxChars = 149;

constexpr int kAxisPoints = 15;
constexpr int kMapRows = 10;
constexpr int kMapCells = 150;
} // namespace field
// clang-format on

// Every field of the image as data: first byte, number of elements, element width in bytes,
// and how a page shows a stored value s (s * scale + offset). Servo map cells are shown with a
// scale of 1 or 20 by their percent flag (bytes 62, 63); the table gives 1.
struct FieldDef {
    std::string_view name;
    int position;
    int count;
    int width; // 1 byte or 2 (a little-endian word)
    int scale;
    int offset;
    int bytes() const { return count * width; }
};

// clang-format off
inline constexpr FieldDef kFields[] = {
    {"BikeCode", 0, 1, 1, 1, 0},            {"ReadLock", 1, 1, 1, 1, 0},
    {"EngineType", 2, 1, 1, 1, 0},          {"ModelConsts", 3, 3, 1, 1, 0},
    {"ApsCurve", 6, 4, 2, 1, 0},            {"IapsCurve", 14, 4, 2, 1, 0},
    {"InputFlags", 22, 6, 1, 1, 0},         {"Limiters", 28, 4, 1, 100, 0},
    {"LimiterRetard", 32, 1, 1, 1, 0},      {"Tps0", 33, 1, 1, 10, 0},
    {"Tps100", 34, 1, 1, 10, 2500},         {"CoolingLightTemp", 35, 1, 1, 1, 0},
    {"RpmPulses", 36, 1, 1, 1, 0},          {"RpmCorrection", 37, 1, 1, 1, -100},
    {"IntakePortRpm", 38, 1, 1, 100, 0},    {"AdvanceTpsRows", 40, 1, 1, 1, 0},
    {"AdvanceCylinderCorr", 41, 4, 1, 1, -100}, {"BaseAdvance", 45, 1, 1, 1, 0},
    {"LobeWidth", 46, 1, 1, 1, 0},          {"InjectionMode", 47, 1, 1, 1, 0},
    {"IapTransitionTps", 48, 2, 1, 1, 0},   {"IapTransitionRpm", 50, 2, 1, 100, 0},
    {"IapCylinderCorr", 52, 4, 1, 1, 0},    {"PolohaModes", 56, 2, 1, 1, 0},
    {"ServoEnable", 58, 2, 1, 1, 0},        {"ServoHysteresis", 60, 2, 1, 5, 0},
    {"ServoPercent", 62, 2, 1, 1, 0},       {"ServoMode", 64, 2, 1, 1, 0},
    {"StepMotor", 66, 1, 1, 1, 0},          {"StartTimes", 67, 4, 1, 1, 0},
    {"StartCorrection", 71, 4, 1, 1, 100},  {"PotentiometerMode", 75, 1, 1, 1, 0},
    {"PotentiometerRange", 76, 1, 1, 1, 0}, {"ServoStepPeriod", 77, 1, 1, 1, 0},
    {"ServoStepExcitation", 78, 1, 1, 250, 0}, {"InjTempCorrWater", 80, 5, 1, 1, 0},
    {"InjTempCorrAir", 85, 5, 1, 1, 0},     {"AccelThreshold", 90, 1, 1, 10, 0},
    {"AccelSize", 91, 1, 1, 50, 0},         {"StartJet", 92, 1, 1, 1, 0},
    {"AdvanceTempCorr", 93, 5, 1, 1, -100}, {"N2oEnable", 98, 1, 1, 1, 0},
    {"N2oGas", 99, 2, 1, 1, 0},             {"N2oGasTimes", 101, 2, 1, 100, 0},
    {"N2oRetard", 103, 2, 1, 1, 0},         {"N2oRetardTimes", 105, 2, 1, 100, 0},
    {"TempDisplay", 107, 1, 1, 1, 0},       {"PilotRow1", 108, 6, 1, 100, 0},
    {"PilotRow2", 114, 6, 1, 100, 0},       {"ClutchMode", 120, 1, 1, 1, 0},
    {"ClutchTime", 121, 6, 1, 5, 0},        {"ClutchPause", 127, 6, 1, 10, 0},
    {"ClutchMinRpm", 133, 1, 1, 100, 0},    {"ClutchInjection", 134, 1, 1, 1, 0},
    {"ClutchAdvance", 135, 1, 1, 1, 0},     {"GearSystem", 136, 1, 1, 1, 0},
    {"GearCount", 137, 1, 1, 1, 0},         {"SpeedInput", 138, 1, 1, 1, 0},
    {"GearVoltages", 140, 7, 2, 1, 0},      {"AutoGearTime", 154, 1, 1, 1, 0},
    {"AutoGearRpm", 155, 1, 1, 100, 0},     {"AutoGearTps", 156, 1, 1, 1, 0},
    {"AutoGearBand", 157, 1, 1, 1, 0},      {"N2oInjCorrection", 158, 2, 1, 1, 100},
    {"SpeedPulses", 160, 1, 2, 1, 0},       {"GearRatios", 162, 6, 2, 1, 0},
    {"GearAdvanceCorr", 174, 6, 1, 1, -100}, {"GearInjCorr", 180, 6, 1, 1, 0},
    {"BikeConsts", 191, 3, 1, 1, 0},        {"WaterTempSensor", 194, 9, 2, 1, 0},
    {"AirTempSensor", 212, 9, 2, 1, 0},     {"ModelCurve", 230, 9, 2, 1, 0},
    {"MaxRpm", 252, 1, 1, 100, 0},          {"EngineConsts", 253, 3, 1, 1, 0},
    {"ChannelCount", 256, 1, 1, 1, 0},      {"ChannelMap", 257, 4, 1, 1, 0},
    {"EngineTypeConsts", 261, 14, 1, 1, 0}, {"IapAxis", 284, 10, 2, 1, 0},
    {"PolohaRpmA", 305, 15, 1, 100, 0},     {"PolohaA", 320, 15, 1, 5, 0},
    {"PolohaRpmB", 335, 15, 1, 100, 0},     {"PolohaB", 350, 15, 1, 5, 0},
    {"RpmAxes", 365, 135, 1, 100, 0},       {"AdvanceMap", 500, 150, 1, 1, 0},
    {"Inj1AMap", 650, 150, 2, 1, 0},        {"Inj2AMap", 950, 150, 2, 1, 0},
    {"Inj3AMap", 1250, 150, 2, 1, 0},       {"Inj4AMap", 1550, 150, 2, 1, 0},
    {"InjBMap", 1850, 150, 1, 1, 0},        {"InjIapMap", 2000, 150, 2, 1, 0},
    {"ExhaustServoMap", 2300, 150, 1, 1, 0}, {"IntakeServoMap", 2450, 150, 1, 1, 0},
    {"IdleMode", 2600, 1, 1, 1, 0},         {"IdleRange", 2601, 1, 1, 100, 0},
    {"IdleTpsRange", 2602, 1, 1, 1, 0},     {"IdleInverted", 2603, 1, 1, 1, 0},
    {"IdleExcitation", 2604, 1, 1, 250, 0}, {"IdlePeriod", 2605, 1, 1, 1, 0},
    {"IdleHysteresis", 2606, 1, 1, 10, 0},  {"IdleTargets", 2608, 9, 2, 1, 0},
    {"IdleAdvanceOn", 2627, 1, 1, 1, 0},    {"IdleAdvanceByRpm", 2628, 1, 1, 1, 0},
    {"IdleAdvanceByTime", 2629, 1, 1, 1, 0}, {"IdleAdvanceMax", 2630, 1, 1, 1, 0},
    {"IdleAdvanceRpm", 2631, 9, 1, 50, 0},  {"IdleStart", 2640, 1, 2, 1, 0},
    {"AccelCorr", 2642, 4, 2, 1, 0},        {"TuningMode", 2650, 1, 1, 1, 0},
    {"LambdaTarget", 2652, 1, 2, 1, 0},     {"TuningHysteresis", 2654, 1, 1, 10, 0},
    {"TuningRpmTolerance", 2655, 1, 1, 10, 0}, {"TuningLoadTolerance", 2656, 1, 1, 1, 0},
    {"TuningStepTime", 2657, 1, 1, 10, 0},  {"TuningStep", 2658, 1, 1, 1, 0},
    {"TuningPolarity", 2659, 1, 1, 1, 0},   {"TuningChannel", 2660, 1, 1, 1, 0},
    {"TuningMaxAccel", 2661, 1, 1, 1, 0},   {"MemoNotes", 2700, 150, 1, 1, 0},
};
// clang-format on

const FieldDef* findField(std::string_view name);

// A stored element as the page shows it, and a shown value as it is stored: divided by the
// scale toward zero, the offset taken off, kept to the element's width.
constexpr int showField(const FieldDef& f, int stored) { return stored * f.scale + f.offset; }
constexpr int storeField(const FieldDef& f, int shown)
{
    const int v = shown / f.scale - f.offset / f.scale;
    return f.width == 2 ? (v & 0xFFFF) : (v & 0xFF);
}

// Bytes no page shows, stores, validates or defaults; they travel unchanged with their blocks.
// clang-format off
struct ByteRange { int first; int last; };
inline constexpr std::array<ByteRange, 11> kUnusedBytes{{
    {39, 39}, {79, 79}, {139, 139}, {186, 190}, {248, 251}, {275, 283},
    {304, 304}, {2607, 2607}, {2626, 2626}, {2651, 2651}, {2662, 2699},
}};
// clang-format on
bool isUnusedByte(int n);

// Conversions between a shown value and its stored byte. Storing truncates toward zero and
// keeps the low 8 bits.
constexpr uint8_t storeScaled(int shown, int scale) { return static_cast<uint8_t>((shown / scale) & 0xFF); }
constexpr int showScaled(uint8_t stored, int scale) { return stored * scale; }
constexpr uint8_t storePlus100(int shown) { return static_cast<uint8_t>((shown + 100) & 0xFF); } // shown as s - 100
constexpr int showMinus100(uint8_t stored) { return stored - 100; }
constexpr uint8_t storeMinus100(int shown) { return static_cast<uint8_t>((shown - 100) & 0xFF); } // shown as s + 100
constexpr int showPlus100(uint8_t stored) { return stored + 100; }
// Throttle sensor voltage at 100 %: stored as mV / 10 - 250 in 8 bits, shown as s * 10 + 2500.
constexpr uint8_t storeTps100(int millivolt) { return static_cast<uint8_t>((millivolt / 10 - 250) & 0xFF); }
constexpr int showTps100(uint8_t stored) { return stored * 10 + 2500; }

// The note: at most 149 characters, then a zero; byte 2849 is always 0 after a store and the
// bytes after the written zero keep what they held. The text is 8-bit (code page) bytes.
void storeMemo(ParamImage& img, const std::string& text);
// Reads up to the first zero, never past byte 2848.
std::string showMemo(const ParamImage& img);

} // namespace korvane
