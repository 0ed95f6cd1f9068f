#pragma once
#include <cstdint>
#include <optional>

#include "image/image_model.h"

namespace korvane {

enum class Step : int8_t { Down = -1, Up = 1 };

constexpr int kPositionABytes = 320; // 15 position-A values
constexpr int kPositionBBytes = 350; // 15 position-B values
constexpr uint8_t kPositionMax = 144;

// The highest value a byte-map cell at image byte `n` may be given: 249 for the first row of
// the two servo maps, else 255.
constexpr uint8_t kServoFirstRowMax = 249;
uint8_t ByteCellMax(int n);
// The ceiling of a step of the tools: ByteCellMax, and 100 in a servo map held in percent (its
// percent flag 1), where a cell already above stays and may only step down.
constexpr uint8_t kServoPercentMax = 100;
uint8_t StepCellMax(const ParamImage& img, int n);

// Columns a..b (all ten rows) of the byte map at image byte `offset` step by one, a cell at
// its floor (0) or ceiling (StepCellMax) staying. Columns outside 0..14 are ignored.
void StepMapColumnsByte(ParamImage& img, int offset, int a, int b, Step s);
// The same on a 150-cell word map (floor 0, ceiling 65535).
void StepMapColumnsWord(InjMap& map, int a, int b, Step s);

// What the minus/plus tools read of the live link.
struct ToolLive {
    uint16_t rpm = 0;
    uint16_t column = 0;
    uint16_t tpsRow = 0;
    uint16_t iapRow = 0;
};

// The minus/plus tool on the map of `page` (1..7, 11, 12; page 8 is the position buttons'
// business). `mapOffset` is the byte map's first image byte. Returns false when the tool ends
// without a commit (engine stopped, no live cell, a map that follows Inj-1A).
bool MapTool(ImageModel& m, int page, int mapOffset, bool wholeMap, const ToolLive& live, Step s);
// One column of the map of `page` steps (the map editor's column spin buttons).
void ColumnTool(ImageModel& m, int page, int mapOffset, int column, Step s);

// Position table at image byte `first`: all 15 values or only the one at `column` (a column
// outside 0..14 steps nothing); floor 0, ceiling 144.
void StepPositions(ParamImage& img, int first, bool all, uint16_t column, Step s);

// TPS 0 % and 100 % calibration bytes from a live throttle voltage; nothing outside the
// accepted ranges.
std::optional<uint8_t> Tps0Byte(uint16_t mv);
std::optional<uint8_t> Tps100Byte(uint16_t mv);

// A servo map of 150 bytes between raw (byte = raw / 20) and percent units. Back to raw, a
// percent above 102 saturates at 255, and the first row at 249 (100 % there is 249).
void ServoMapToPercent(ParamImage& img, int offset);
void ServoMapFromPercent(ParamImage& img, int offset);
// The idle words follow a unit switch of the intake servo map: /50 to percent, x50 back
// (saturated at 65535).
void IdleWordsToPercent(ParamImage& img);
void IdleWordsFromPercent(ParamImage& img);

// The nine idle words down by `step` where greater than it, or up by `step` where the result
// stays within `max` (the idle mode's IdleStepMax).
void StepIdleWords(ParamImage& img, uint16_t step, uint16_t max, Step s);

} // namespace korvane
