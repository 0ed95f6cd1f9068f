#pragma once
#include <array>
#include <cstdint>
#include <span>

namespace korvane {

// A default injection table: 10 load rows by W RPM columns (W is 10 or 15), row-major, in 10 us.
// Only tables of exactly those two shapes can be made, so W always matches the data.
struct InjTable {
    std::span<const uint16_t> cells;
    constexpr InjTable(const std::array<uint16_t, 100>& narrow) : cells(narrow) {}
    constexpr InjTable(const std::array<uint16_t, 150>& wide) : cells(wide) {}
    constexpr int width() const { return static_cast<int>(cells.size() / 10); }
    constexpr uint16_t at(int row, int col) const { return cells[static_cast<size_t>(row * width() + col)]; }
};

// A servo record: hysteresis (mV), 15 RPM points, and either one row of 15 map values or a full
// 10 x 15 map. The values are percent when `percent` is set, else raw positions.
struct ServoRecord {
    uint16_t hysteresis;
    std::array<uint16_t, 15> rpm;
    bool percent;
    std::span<const uint16_t> map;
    constexpr ServoRecord(uint16_t hyst, const std::array<uint16_t, 15>& points, bool pct,
                          const std::array<uint16_t, 15>& row)
        : hysteresis(hyst), rpm(points), percent(pct), map(row)
    {}
    constexpr ServoRecord(uint16_t hyst, const std::array<uint16_t, 15>& points, bool pct,
                          const std::array<uint16_t, 150>& full)
        : hysteresis(hyst), rpm(points), percent(pct), map(full)
    {}
    constexpr bool fullMap() const { return map.size() == 150; }
};

// A default advance table: one row of 15 values used for all ten rows, or a full 10 x 15 map.
struct AdvanceTable {
    std::span<const uint16_t> cells;
    constexpr AdvanceTable() = default; // no row: the previous choice stays
    constexpr AdvanceTable(const std::array<uint16_t, 15>& row) : cells(row) {}
    constexpr AdvanceTable(const std::array<uint16_t, 150>& full) : cells(full) {}
    constexpr bool empty() const { return cells.empty(); }
    constexpr bool full() const { return cells.size() == 150; }
    // cell k (row-major) of the advance map this table fills
    constexpr uint16_t cell(int k) const { return cells[static_cast<size_t>(full() ? k : k % 15)]; }
};

// The bike's constant default tables as the selectors last chose them. Every pointer refers to
// static data, so a copy of this block is as good as the original.
struct DefaultTablePtrs {
    const std::array<uint16_t, 7>* gearVoltages;
    const std::array<uint16_t, 8>* idleRecord;
    const std::array<uint16_t, 9>* idleServoPositions;
    const std::array<uint16_t, 4>* idleAdvanceRecord;
    const std::array<uint16_t, 9>* idleAdvances;
    const std::array<uint16_t, 4>* apsCurve;
    const std::array<uint16_t, 4>* iapsCurve;
    const std::array<uint16_t, 15>* advanceRpmAxis;
    const std::array<uint16_t, 15>* mapBRpmAxis;
    const std::array<uint16_t, 150>* mapB;
    const std::array<uint16_t, 15>* polohaRpmAxis;
    AdvanceTable advanceTable;
    const std::array<uint16_t, 32>* polohaTable;
    const std::array<uint16_t, 10>* corrections;
    const ServoRecord* intakeServo;
    const ServoRecord* exhaustServo;
    const std::array<uint16_t, 3>* tpsAndRpm;
    const std::array<uint16_t, 5>* miscBytes;
    const InjTable* injExt;
    const InjTable* injInt;
    const InjTable* injIap;
    const std::array<uint16_t, 15>* injRpmAxis;
    const std::array<uint16_t, 15>* iapRpmAxis;
};

// The selection of bike code 11, which the program holds before any default set has run.
DefaultTablePtrs initialDefaultTablePtrs();

// Fixed point tables of the injection defaults.
inline constexpr std::array<uint16_t, 10> kTpsLoadPoints{0, 20, 50, 100, 200, 300, 400, 600, 800, 1000};
inline constexpr std::array<uint16_t, 10> kIapLoadPoints{300, 500, 600, 700, 750, 800, 850, 900, 950, 1000};
inline constexpr std::array<uint16_t, 10> kIapLoadPointsNarrow{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
inline constexpr std::array<uint16_t, 10> kSourceRpmPoints{1000, 2000,  3000,  4000,  6000,
                                                           8000, 10000, 12000, 14000, 16000};
inline constexpr std::array<uint16_t, 15> kSourceRpmPointsWide{1000, 2000,  3000,  4000,  5000,  6000,  7000, 8000,
                                                               9000, 10000, 11000, 12000, 13000, 14000, 16000};

// Per-bike lookups used by the selectors. A null result (or an empty span) means the bike code
// has no row and the previous choice stays.
namespace defaults {
const std::array<uint16_t, 15>* advanceRpmAxis(int code);
AdvanceTable advanceTable(int code);                   // empty: the previous choice stays
const std::array<uint16_t, 15>* mapBRpmAxis(int code); // null: the advance axis
const std::array<uint16_t, 150>* mapB(int code);
const std::array<uint16_t, 15>* polohaRpmAxis(int code); // null: the advance axis
const std::array<uint16_t, 32>* polohaTable(int code);
const std::array<uint16_t, 10>* corrections(int code);
const std::array<uint16_t, 3>* tpsAndRpm(int code);
const std::array<uint16_t, 5>* miscBytes(int code);
const ServoRecord* intakeServo(int code);
const ServoRecord* exhaustServo(int code);
const std::array<uint16_t, 7>* gearVoltages(int code);
const std::array<uint16_t, 8>* idleRecord(int code);
const std::array<uint16_t, 9>* idleServoPositions(int code);
const std::array<uint16_t, 4>* idleAdvanceRecord(int code);
const std::array<uint16_t, 9>* idleAdvances(int code);
const std::array<uint16_t, 4>* apsCurve(int code);
const std::array<uint16_t, 4>* iapsCurve(int code);
const InjTable* injExt(int code);
const InjTable* injInt(int code);
const InjTable* injIap(int code);
extern const std::array<uint16_t, 15> kInjRpmAxis53;
extern const std::array<uint16_t, 15> kIapRpmAxis53;

// Sensor curves (mV at -10, 5, 20, ... 110 degrees C) and the converter counts of curves A and B.
extern const std::array<uint16_t, 9> kCommonTempCurve;
extern const std::array<uint16_t, 9> kWaterCurve50;
extern const std::array<uint16_t, 9> kAirCurve50;
extern const std::array<uint16_t, 5> kConverterCountsA;
extern const std::array<uint16_t, 5> kConverterCountsB;
} // namespace defaults

} // namespace korvane
