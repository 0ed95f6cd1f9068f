#pragma once
#include <array>
#include <optional>
#include <string>

#include "link/unit_link.h"

namespace vcl {
class TLabel;
class TCGauge;
class TMenuItem;
} // namespace vcl

namespace korvane {

// The window's controls that show the link. Null entries are skipped (LabelCom lives on a page
// that not every layout has).
struct LinkControls {
    vcl::TLabel* hlaseni = nullptr;   // LabelHlaseni
    vcl::TCGauge* gauge = nullptr;    // CGaugeProgram
    vcl::TLabel* spojeni = nullptr;   // LabelSpojeni
    vcl::TLabel* version = nullptr;   // LabelVersion
    vcl::TLabel* com = nullptr;       // LabelCom
    std::array<vcl::TMenuItem*, kComMenuItems> comItems{};
};

// Copies the link's status onto the controls. A control is touched only when its part of the
// status changed since it was last applied: the tick runs every 55 ms, and the status label is
// shared with the print date, which an unchanged link status must not overwrite. When the link
// shows a status anew or its display time runs out (`statusEvent`), the label and the gauge are
// written whole, whatever else changed them meanwhile.
class LinkStatusView {
public:
    explicit LinkStatusView(const LinkControls& controls) : c_(controls) {}

    // Everything the link shows.
    void Apply(const LinkStatus& s, bool statusEvent = false);
    // Only the port's part: LabelCom and the port menu's check marks.
    void ApplyPort(const LinkStatus& s);

private:
    LinkControls c_;
    std::optional<std::string> caption_;
    std::optional<StatusColour> colour_;
    std::optional<bool> hlaseniVisible_;
    std::optional<int> progress_;
    std::optional<bool> gaugeVisible_;
    std::optional<bool> spojeniVisible_;
    std::optional<bool> versionVisible_;
    std::optional<std::string> comCaption_;
    std::optional<std::array<bool, kComMenuItems>> comChecked_;
};

} // namespace korvane
