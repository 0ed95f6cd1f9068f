#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "link/live_marks.h"
#include "link/monitor.h"
#include "link/monitor_view.h"

class TFormHlav;
namespace vcl {
class TControl;
class TLabel;
class TCGauge;
} // namespace vcl

namespace korvane {

// The live display of the main window: copies each accepted monitor frame's view and each
// tick's live marks onto the controls. A control is touched only where what it shows differs
// from the new value, so a frame that repeats the last one changes nothing on screen.
class MonitorUi {
public:
    explicit MonitorUi(TFormHlav& form);

    // Hook of the link for a good monitor frame (152 bytes).
    void OnMonitorFrame(const uint8_t* frame);
    // Hook of the link at the end of every tick: the marks of the active page.
    void OnTick();

    // What the decoder reads of the window besides the image.
    MonitorInputs Inputs() const;

    // Each returns how many control properties it changed.
    int ApplyView(const MonitorView& view);
    int ApplyMarks(const LiveMarks& marks);

    // What the marks need of the map page. The RPM axis follows the active map page; a page
    // without a map keeps the last one.
    MarkPageState PageState();

private:
    vcl::TLabel* Label(MonLabel l);
    vcl::TCGauge* Gauge(MonGauge g);
    vcl::TControl* MarkControl(MarkTarget target, int index);
    bool Checked(const char* name) const;

    TFormHlav& form_;
    std::array<vcl::TLabel*, kMonLabelCount> labels_{};
    std::array<vcl::TCGauge*, kMonGaugeCount> gauges_{};
    std::map<std::pair<int, int>, vcl::TControl*> marked_;
};

// Creates the window's live display and gives the link its frame and tick hooks.
std::unique_ptr<MonitorUi> InstallMonitorUi(TFormHlav& form);

} // namespace korvane
