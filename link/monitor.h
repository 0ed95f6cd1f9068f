#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "image/param_image.h"
#include "lang/text_table.h"
#include "link/monitor_view.h"
#include "link/unit_frame.h"

namespace korvane {

constexpr int kMonitorFrameSize = kFrameSize;

// Live values and flags kept from the last accepted monitor frame; other parts of the program
// read them (marks, map tools, calibration and gear learn buttons, saving progress). Flags hold
// the masked bit: non-zero means set.
struct LiveState {
    uint16_t LiveRpm = 0;
    uint16_t LiveLambdaMv = 0;
    uint16_t LiveAp = 0;
    uint16_t LiveTp = 0;
    uint16_t LiveIap = 0;
    uint16_t LiveTpMv = 0;
    uint16_t LiveGearSensorMv = 0;
    uint16_t LiveRpmSpeedRatio = 0;
    uint16_t LiveStartTime = 0;
    uint16_t UnitSaveCountdown = 0;
    uint16_t LiveCoolantTemp = 0; // degrees C + 100; 180 after a sensor error
    uint16_t LiveAirTemp = 0;     // degrees C + 100; 0 on a sensor error
    uint8_t LiveGear = 0;
    uint8_t JetByTpsPercent = 0;
    uint8_t TpsMapInUse = 0;
    uint8_t IapMapInUse = 0;
    uint8_t JetMapMarkOff = 0;
    uint8_t AdvanceIsBase = 0;
    uint8_t IgnLimiterActive = 0;
    uint8_t JetLimiterActive = 0;
    uint8_t RetardLimiterActive = 0;
    uint8_t TpSensorError = 0;
    uint8_t IapSensorError = 0;
    uint8_t ApSensorError = 0;
    // Set from the start until the first monitor frame and from a declared link loss until the
    // next one: the values above are then the last of a lost link and must not drive edits.
    bool LiveStale = true;

    bool operator==(const LiveState&) const = default;
};

// Window state the decoder reads besides the image.
struct MonitorInputs {
    bool gasChecked = false; // CheckBoxGas
    bool extMonitor = false; // CheckBoxExtMonitor: raw sensor voltages in the captions
    bool chokeModel = false; // ChokeModel
    // LabelVersion's stored caption: a matching unit puts it back over a mismatch text that an
    // earlier unit of another version left.
    std::string versionCaption;
};

struct MonitorResult {
    LiveState live;
    MonitorView view;
};

// Decodes one monitor frame. Returns nothing when the frame is not a whole, good monitor frame
// (short, wrong first byte, bad check byte): then no value and no label may change. On success
// the caller resets its good-frame tick counter and applies the view.
std::optional<MonitorResult> ParseMonitorFrame(std::span<const uint8_t> frame, const ParamImage& image,
                                               const TextTable& texts, const MonitorInputs& inputs,
                                               const LiveState& previous);

// The link supervision calls this when it declares the link lost.
inline void DeclareLiveStale(LiveState& live) { live.LiveStale = true; }

} // namespace korvane
