#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace korvane {

// The named colours the live display and the live marks use.
enum class LiveColor : uint8_t { clBtnFace, clWindow, clRed, clFuchsia, clAqua, clLime, clYellow, clWhite, clBlue };

// The monitor labels of the main window and its tabs, by component name.
// clang-format off
#define KORVANE_MONITOR_LABELS(X)                                                                   \
    X(LabelMonFallIn) X(LabelMonFallOut) X(LabelMonBlock2In) X(LabelMonBlock2Out)                   \
    X(LabelMonStartLimiterIn) X(LabelMonStartLimiterOut) X(LabelMonClutchIn) X(LabelMonClutchOut)   \
    X(LabelMonRpmLambdaIn) X(LabelMonRpmLambdaOut) X(LabelMonIgnLimiter) X(LabelMonJetLimiter)      \
    X(LabelMonRetardLimiter) X(LabelN2oEnable) X(LabelClazeniMon) X(LabelMonServoExhaust)          \
    X(LabelMonServoIntake) X(LabelSnimacCkps) X(LabelSnimacCmps) X(LabelEeDataErr) X(LabelVersion) \
    X(LabelMon_Ign1) X(LabelMon_Ign2) X(LabelMon_Ign3) X(LabelMon_Ign4) X(LabelMon_Ign)            \
    X(LabelMon_Jet_1A) X(LabelMon_Jet_2A) X(LabelMon_Jet_3A) X(LabelMon_Jet_4A)                    \
    X(LabelMon_Jet_1B) X(LabelMon_Jet_2B) X(LabelMon_Jet_3B) X(LabelMon_Jet_4B)                    \
    X(LabelMon_Jet_A) X(LabelMon_Jet_B) X(LabelMaxInjProcent) X(LabelGear) X(LabelDleTpsProcent)   \
    X(LabelMonPilotLight) X(LabelLadeniMsg) X(LabelRpm) X(LabelTlak) X(LabelPodtlak)               \
    X(LabelTpsMon) X(LabelLambda) X(LabelVoda) X(LabelVzduch) X(LabelNapeti) X(LabelMonPotenc)     \
    X(LabelPocetProgramovani) X(LabelTest1) X(LabelTest2) X(LabelTest3) X(LabelTest4)              \
    X(LabelTest5) X(LabelTest6) X(LabelTest7) X(LabelTest8) X(LabelMon_PolohaA)                    \
    X(LabelMon_PolohaB) X(LabelKorVodaJet) X(LabelKorVzduch) X(LabelKorTlak) X(LabelKorSytic)      \
    X(LabelKorNapeti) X(LabelKorVodaIgn) X(LabelKorPotencIgn) X(LabelKorPotencJet)                 \
    X(LabelMonSpeed) X(LabelMonGearNapeti) X(LabelMonPomerRpmSpeed)                                \
    X(LabelMonPomerRpmSpeedAuto1) X(LabelMonPomerRpmSpeedAuto2) X(LabelMonPomerRpmSpeedAuto3)      \
    X(LabelMonPomerRpmSpeedAuto4) X(LabelMonPomerRpmSpeedAuto5) X(LabelMonPomerRpmSpeedAuto6)      \
    X(LabelIdleKorAdv) X(LabelKorAccJet)
// clang-format on

enum class MonLabel : int {
#define KORVANE_ENUM_ITEM(name) name,
    KORVANE_MONITOR_LABELS(KORVANE_ENUM_ITEM)
#undef KORVANE_ENUM_ITEM
        Count
};
constexpr int kMonLabelCount = static_cast<int>(MonLabel::Count);

// The component name of a label, for the window that looks its control up.
const char* MonLabelName(MonLabel label);

enum class MonGauge : int { CGaugeRpm, CGaugeTps, CGaugeLambda, CGaugeVoda, CGaugeDuty, Count };
constexpr int kMonGaugeCount = static_cast<int>(MonGauge::Count);
const char* MonGaugeName(MonGauge gauge);

// The monitor gauges keep the stored range 0..100; progress is given within it.
constexpr int kMonGaugeMin = 0;
constexpr int kMonGaugeMax = 100;

// What one frame does to a label; an empty field leaves that property as it is.
struct LabelUpdate {
    std::optional<std::string> caption;
    std::optional<LiveColor> color;
    std::optional<bool> visible;
};

struct GaugeUpdate {
    std::optional<int> progress; // already within kMonGaugeMin..kMonGaugeMax
    std::optional<LiveColor> foreColor;
};

// The display part of one accepted monitor frame. The window applies it and touches a control
// only where the new value differs from what it shows.
struct MonitorView {
    std::array<LabelUpdate, kMonLabelCount> labels{};
    std::array<GaugeUpdate, kMonGaugeCount> gauges{};

    LabelUpdate& operator[](MonLabel l) { return labels[static_cast<size_t>(l)]; }
    const LabelUpdate& operator[](MonLabel l) const { return labels[static_cast<size_t>(l)]; }
    GaugeUpdate& operator[](MonGauge g) { return gauges[static_cast<size_t>(g)]; }
    const GaugeUpdate& operator[](MonGauge g) const { return gauges[static_cast<size_t>(g)]; }
};

} // namespace korvane
