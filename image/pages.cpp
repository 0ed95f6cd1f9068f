/*
 * Folds a plan's list of changes into the net change for one control. Since at() appends a new op
 * on every call, a control may occur several times, so find scans the whole list while touches
 * stops at the first match.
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
        // A plain bool has no unset state, so a later op that leaves it false cannot withdraw it.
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

} // namespace korvane
