#include "link/link_ui.h"

#include <QString>

#include "platform/vcl.h"

namespace korvane {

namespace {
// True (and remembered) when `now` differs from what was last applied, or nothing was yet.
template <class T>
bool Changed(std::optional<T>& last, const T& now)
{
    if (last && *last == now)
        return false;
    last = now;
    return true;
}
} // namespace

void LinkStatusView::Apply(const LinkStatus& s, bool statusEvent)
{
    if (statusEvent) {
        caption_.reset();
        colour_.reset();
        hlaseniVisible_.reset();
        progress_.reset();
        gaugeVisible_.reset();
    }
    if (c_.hlaseni) {
        if (Changed(caption_, s.hlaseniCaption))
            c_.hlaseni->SetCaption(QString::fromStdString(s.hlaseniCaption));
        if (Changed(colour_, s.hlaseniColour))
            c_.hlaseni->SetColor(s.hlaseniColour == StatusColour::Red ? vcl::clRed : vcl::clBtnFace);
        if (Changed(hlaseniVisible_, s.hlaseniVisible))
            c_.hlaseni->SetVisible(s.hlaseniVisible);
    }
    if (c_.gauge) {
        if (Changed(progress_, s.gaugeProgress))
            c_.gauge->SetProgress(s.gaugeProgress);
        if (Changed(gaugeVisible_, s.gaugeVisible))
            c_.gauge->SetVisible(s.gaugeVisible);
    }
    if (c_.spojeni && Changed(spojeniVisible_, s.spojeniVisible))
        c_.spojeni->SetVisible(s.spojeniVisible);
    if (c_.version && Changed(versionVisible_, s.versionVisible))
        c_.version->SetVisible(s.versionVisible);
    ApplyPort(s);
}

void LinkStatusView::ApplyPort(const LinkStatus& s)
{
    if (c_.com && Changed(comCaption_, s.comCaption))
        c_.com->SetCaption(QString::fromStdString(s.comCaption));
    if (Changed(comChecked_, s.comChecked)) {
        for (size_t i = 0; i < c_.comItems.size(); ++i)
            if (c_.comItems[i])
                c_.comItems[i]->SetChecked(s.comChecked[i]);
    }
}

} // namespace korvane
