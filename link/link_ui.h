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
    vcl::TLabel* hlaseni = nullptr; // LabelHlaseni
    vcl::TCGauge* gauge = nullptr;  // CGaugeProgram
    vcl::TLabel* spojeni = nullptr; // LabelSpojeni
    vcl::TLabel* version = nullptr; // LabelVersion
    vcl::TLabel* com = nullptr;     // LabelCom
    std::array<vcl::TMenuItem*, kComMenuItems> comItems{};
};

// Copies the link's status onto the controls, each only where it differs.
// LabelHlaseni and CGaugeProgram are shared with the print date, which an unchanged link status
// must not overwrite: they are written when the link's status for them changed since it was
// last applied, and all put back to the link's status when it shows a status anew or its display
// time runs out (`statusEvent`), whatever else changed them meanwhile. The no-connection and version
// labels, LabelCom and the port items follow the link's status on every call, like any other
// control: the print layout hides LabelSpojeni for the printout, and the next tick must show it
// again.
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
};

} // namespace korvane
