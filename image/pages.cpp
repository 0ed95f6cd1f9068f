/*
 * Merges a plan's operations per control and keeps the control readings that later values are
 * compared with. ReadControl reduces each kind of control to one int, so note, reread and changed
 * share a single comparison. Reread refreshes only controls already noted.
 */
#include "image/pages.h"

namespace korvane {

namespace {
template <class T> void over(std::optional<T>& into, const std::optional<T>& from)
{
    if (from)
        into = from;
}
} // namespace

ControlOp ControlPlan::find(const Ctl& c) const
{
    ControlOp r{.target = c};
    for (const ControlOp& op : ops) {
        if (!(op.target == c))
            continue;
        // Merged field by field: left 10, then width 50, then left 20 gives left 20 and width 50.
        over(r.visible, op.visible);
        over(r.enabled, op.enabled);
        over(r.checked, op.checked);
        over(r.tabVisible, op.tabVisible);
        over(r.left, op.left);
        over(r.top, op.top);
        over(r.width, op.width);
        over(r.min, op.min);
        over(r.max, op.max);
        over(r.increment, op.increment);
        over(r.caption, op.caption);
        over(r.colour, op.colour);
        // A plain bool has no unset state, so a later op cannot withdraw the request.
        r.followEdit = r.followEdit || op.followEdit;
    }
    return r;
}

bool ControlPlan::touches(const Ctl& c) const
{
    for (const ControlOp& op : ops)
        if (op.target == c)
            return true;
    return false;
}

int ReadControl(ControlView& view, const Ctl& c, ControlKind kind)
{
    switch (kind) {
    case ControlKind::Check: return view.Checked(c) ? 1 : 0;
    case ControlKind::Radio: return view.ItemIndex(c);
    case ControlKind::UpDown: break;
    }
    return view.Position(c);
}

void ShownControls::note(ControlView& view, const Ctl& c, ControlKind kind)
{
    // Noting the same key again replaces its kind and value.
    entries_.insert_or_assign(c.key(), Entry{c, kind, ReadControl(view, c, kind)});
}

void ShownControls::reread(ControlView& view)
{
    for (auto& [key, e] : entries_)
        e.value = ReadControl(view, e.control, e.kind);
}

bool ShownControls::changed(const Ctl& c, int now) const
{
    const auto it = entries_.find(c.key());
    // The end test must come first, as a missing key has no entry to read.
    return it == entries_.end() || it->second.value != now;
}

} // namespace korvane
