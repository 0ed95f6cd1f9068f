#pragma once
// A stand-in for the window's controls: up-downs that clamp and parse like the real ones, check
// boxes, radio groups that clamp their index, and the last plan values per control.
#include <algorithm>
#include <charconv>
#include <map>
#include <string>

#include "forms/layout.h"
#include "image/pages.h"

namespace korvane::pagetest {

struct FakeControl {
    int position = 0;
    int min = -100000;
    int max = 100000;
    int increment = 1;
    std::string text = "0";
    bool checked = false;
    int itemIndex = -1;
    int itemCount = 100;
    bool reenabled = false; // the group was disabled and enabled again by a show
    int setCount = 0;       // how often the setter wrote the position
    ControlOp applied;      // every plan value this control received, merged
};

class FakeView : public ControlView {
public:
    std::map<std::string, FakeControl> controls;
    std::string memo;
    int comboIndex = -1;
    int mapEditorPage = -1;
    using ControlView::Apply;

    // Every up-down and radio group of the main window with its stored range, start position
    // and item count.
    static FakeView FromLayout()
    {
        FakeView v;
        const forms::Layout l = forms::MainWindowLayout();
        for (const forms::Row& r : l.rows) {
            if (r.cls == forms::ControlClass::UpDown) {
                FakeControl& f = v.controls[r.name];
                f.min = r.min;
                f.max = r.max;
                f.increment = r.increment;
                f.position = std::clamp(r.position.value_or(0), std::min(r.min, r.max), std::max(r.min, r.max));
                f.text = std::to_string(f.position);
            } else if (r.cls == forms::ControlClass::RadioGroup) {
                FakeControl& f = v.controls[r.name];
                f.itemCount = static_cast<int>(r.items.size());
                f.itemIndex = r.itemIndex;
            } else if (r.cls == forms::ControlClass::CheckBox) {
                v.controls[r.name].checked = r.checked;
            }
        }
        return v;
    }

    FakeControl& at(const Ctl& c) { return controls[c.key()]; }
    FakeControl& at(const std::string& name, int index = -1) { return at(Ctl{name, index}); }

    // What the user would type into an up-down's edit.
    void type(const Ctl& c, const std::string& text) { at(c).text = text; }

    int Position(const Ctl& c) override
    {
        FakeControl& f = at(c);
        int v = 0;
        const char* b = f.text.data();
        const auto r = std::from_chars(b, b + f.text.size(), v);
        if (r.ec == std::errc() && r.ptr == b + f.text.size() && v >= f.min && v <= f.max)
            f.position = v;
        return f.position;
    }
    void ShowValue(const Ctl& c, int v) override
    {
        FakeControl& f = at(c);
        const int p = Position(c);
        if (p == v && p >= f.min && p <= f.max && f.text == std::to_string(f.position))
            return;
        SetPosition(c, v, false);
    }
    void SetPosition(const Ctl& c, int v, bool) override
    {
        FakeControl& f = at(c);
        f.position = std::clamp(v, f.min, f.max);
        f.text = std::to_string(f.position);
        ++f.setCount;
    }
    bool Checked(const Ctl& c) override { return at(c).checked; }
    void SetChecked(const Ctl& c, bool v) override { at(c).checked = v; }
    int ItemIndex(const Ctl& c) override { return at(c).itemIndex; }
    void ShowItemIndex(const Ctl& c, int i) override
    {
        FakeControl& f = at(c);
        f.itemIndex = std::clamp(i, -1, f.itemCount - 1);
        f.reenabled = true;
    }
    int ComboIndex(const Ctl&) override { return comboIndex; }
    void SetComboIndex(const Ctl&, int i) override { comboIndex = i; }
    std::string MemoBytes(const Ctl&) override { return memo; }
    void SetMemoBytes(const Ctl&, const std::string& b) override { memo = b; }
    void PlaceMapEditor(int page) override { mapEditorPage = page; }
    void Apply(const ControlOp& op) override
    {
        FakeControl& f = at(op.target);
        if (op.min)
            f.min = *op.min;
        if (op.max)
            f.max = *op.max;
        if (op.increment)
            f.increment = *op.increment;
        if (op.checked)
            f.checked = *op.checked;
        f.applied.target = op.target;
        ControlPlan merged;
        merged.ops = {f.applied, op};
        f.applied = merged.find(op.target);
    }
};

} // namespace korvane::pagetest
