/*
 * Puts a link status on the window's controls through up to two comparisons. Fields of the shared
 * status label and gauge are first compared with the status applied last, so an unchanged status
 * leaves another writer's text alone; the setters then compare with the control itself. The
 * remaining fields go straight to the setters.
 */
#include "link/link_ui.h"

#include <QString>

#include "link/control_updates_ui.h"
#include "platform/vcl.h"

namespace korvane {

namespace {
// True (and remembered) when the link's `now` differs from what was last applied, or nothing was.
template <class T> bool Changed(std::optional<T>& last, const T& now)
{
    if (last && *last == now)
        return false;
    last = now;
    return true;
}
} // namespace

void LinkStatusView::Apply(const LinkStatus& s, bool statusEvent)
{
    // With the remembered values dropped, Changed answers true for all five fields below, so each
    // is compared with its control again.
    if (statusEvent) {
        caption_.reset();
        colour_.reset();
        hlaseniVisible_.reset();
        progress_.reset();
        gaugeVisible_.reset();
    }
    if (Changed(caption_, s.statusCaption))
        SetCaptionIfChanged(c_.hlaseni, QString::fromStdString(s.statusCaption));
    if (Changed(colour_, s.statusColour))
        SetColorIfChanged(c_.hlaseni, s.statusColour == StatusColour::Red ? vcl::clRed : vcl::clBtnFace);
    if (Changed(hlaseniVisible_, s.statusVisible))
        SetVisibleIfChanged(c_.hlaseni, s.statusVisible);
    if (Changed(progress_, s.gaugeProgress))
        SetProgressIfChanged(c_.gauge, s.gaugeProgress);
    if (Changed(gaugeVisible_, s.gaugeVisible))
        SetVisibleIfChanged(c_.gauge, s.gaugeVisible);
    SetVisibleIfChanged(c_.spojeni, s.noLinkVisible);
    SetVisibleIfChanged(c_.version, s.versionVisible);
    ApplyPort(s);
}

void LinkStatusView::ApplyPort(const LinkStatus& s)
{
    SetCaptionIfChanged(c_.com, QString::fromStdString(s.comCaption));
    for (size_t i = 0; i < c_.comItems.size(); ++i)
        SetCheckedIfChanged(c_.comItems[i], s.comChecked[i]);
}

} // namespace korvane
