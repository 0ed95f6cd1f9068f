#pragma once
// What the pages need of the window's controls, as a small interface, and the plans that say what
// a layout or refresh pass changes. Core code moves values and decides; the window side
// implements the view over the real controls and copies plans onto them.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "image/image_model.h"
#include "link/unit_frame.h" // UnitIdTexts: on the pages as UTF-8, converted from the unit's bytes

namespace korvane {

constexpr int kPageCount = 19;
constexpr int kMonitorPage = 18;

// A control by its name, or by table name and index for the code-built ones
// (ParamUpDowns 12 is "ParamUpDowns[12]").
struct Ctl {
    std::string name{};
    int index = -1;
    std::string key() const { return index < 0 ? name : name + "[" + std::to_string(index) + "]"; }
    bool operator==(const Ctl&) const = default;
};
inline Ctl ctl(std::string name, int index = -1) { return Ctl{std::move(name), index}; }
inline Ctl paramUpDown(int k) { return Ctl{"ParamUpDowns", k}; }
inline Ctl paramEdit(int k) { return Ctl{"ParamEdits", k}; }

// The colours the pages give.
enum class Colour : uint8_t { BtnFace, Window, Red, Lime, Yellow, Aqua };

// One control's changes; an empty field leaves that property as it is.
struct ControlOp {
    Ctl target{};
    std::optional<bool> visible{};
    std::optional<bool> enabled{};
    std::optional<bool> checked{};    // check boxes and menu items
    std::optional<bool> tabVisible{}; // tab sheets
    std::optional<int> left{}, top{}, width{};
    std::optional<int> min{}, max{}, increment{}; // up-downs
    std::optional<std::string> caption{};         // UTF-8
    std::optional<Colour> colour{};
    bool followEdit = false; // up-down: Left := its edit's Left + Width, after the edit has moved
};

struct ControlPlan {
    std::vector<ControlOp> ops;
    ControlOp& at(const Ctl& c)
    {
        ops.push_back(ControlOp{.target = c});
        return ops.back();
    }
    ControlOp& at(std::string name, int index = -1) { return at(Ctl{std::move(name), index}); }
    // Everything the plan sets on one control, later changes over earlier ones.
    ControlOp find(const Ctl& c) const;
    ControlOp find(std::string name, int index = -1) const { return find(Ctl{std::move(name), index}); }
    bool touches(const Ctl& c) const;
};

// The controls as the pages see them. Setting a value in code never runs an event handler.
class ControlView {
public:
    virtual ~ControlView() = default;
    // Up-down (named by the up-down; its edit goes with it). Reading takes a typed number within
    // Min..Max, else the previous position.
    virtual int Position(const Ctl& upDown) = 0;
    // The setter of every shown number: nothing happens when the position already equals v,
    // lies within Min..Max and the edit shows it; else the position is set (clamped) and the
    // edit rewritten.
    virtual void ShowValue(const Ctl& upDown, int v) = 0;
    // Sets the position unconditionally (clamped), the edit following; plainText writes the
    // decimal text without digit grouping.
    virtual void SetPosition(const Ctl& upDown, int v, bool plainText = false) = 0;
    virtual bool Checked(const Ctl& box) = 0;
    virtual void SetChecked(const Ctl& box, bool v) = 0;
    virtual int ItemIndex(const Ctl& group) = 0;
    // Sets the item (the group clamps it to its items) and disables and re-enables the group.
    virtual void ShowItemIndex(const Ctl& group, int index) = 0;
    virtual int ComboIndex(const Ctl& combo) = 0;
    virtual void SetComboIndex(const Ctl& combo, int index) = 0;
    // The note as stored bytes (code page, CR LF), and back.
    virtual std::string MemoBytes(const Ctl& memo) = 0;
    virtual void SetMemoBytes(const Ctl& memo, const std::string& bytes) = 0;
    virtual void Apply(const ControlOp& op) = 0;
    // Moves the shared map editor onto the sheet of a map page.
    virtual void PlaceMapEditor(int page) = 0;
    void Apply(const ControlPlan& plan)
    {
        for (const ControlOp& op : plan.ops)
            Apply(op);
    }
};

// What a show left in the bound controls of the active page, read back from each control once
// the show is over. A store writes a control only when it now reads otherwise, so a value the
// control cannot hold (out of its range, not a whole percent, a flag other than 0 or 1) stays in
// the image until the user changes the control; a number typed and not yet committed still
// reads as a change. A control no show has noted counts as changed.
enum class ControlKind : uint8_t { UpDown, Check, Radio };
int ReadControl(ControlView& view, const Ctl& c, ControlKind kind);

class ShownControls {
public:
    void clear()
    {
        entries_.clear();
        memo.reset();
    }
    void note(ControlView& view, const Ctl& c, ControlKind kind);
    // Every noted control read again, at the end of the show.
    void reread(ControlView& view);
    bool changed(const Ctl& c, int now) const;
    std::optional<std::string> memo; // the note as the memo holds it after the show

private:
    struct Entry {
        Ctl control;
        ControlKind kind;
        int value;
    };
    std::map<std::string, Entry> entries_;
};

// Without a record every control counts as changed.
inline bool ControlChanged(const ShownControls* shown, const Ctl& c, int now)
{
    return !shown || shown->changed(c, now);
}

// Page state the main window keeps beside the image.
struct PageState {
    uint16_t axisOffset = 365;
    uint16_t mapOffset = 500;
    int16_t gridMax = 60;
    uint8_t gridStep = 1;
    uint8_t msDisplay = 0;
    uint8_t advanceLimitFlag = 0;
    std::array<uint8_t, kPageCount> wholeMapFlags{};
    ShownControls shown; // the active page's controls as its last show left them
};

constexpr bool isMapPage(int page) { return (page >= 1 && page <= 7) || page == 11 || page == 12; }

} // namespace korvane
