/*
 * Carries decoded monitor data from the link into the window. InstallMonitorUi hangs three
 * functions on the link: one decodes an arriving frame, stores the new state in the form and
 * updates labels and gauges, one recomputes the live marks on a tick from that stored state, and
 * one marks the state stale when the link is lost. Many controls are found by name and cached, and
 * properties are set only where they differ.
 */
#include "link/monitor_ui.h"

#include <span>

#include "app/formhlav.h"
#include "link/control_updates_ui.h"

namespace korvane {

namespace {

vcl::TColor ToTColor(LiveColor c)
{
    switch (c) {
    case LiveColor::clBtnFace: return vcl::clBtnFace;
    case LiveColor::clWindow: return vcl::clWindow;
    case LiveColor::clRed: return vcl::clRed;
    case LiveColor::clFuchsia: return vcl::clFuchsia;
    case LiveColor::clAqua: return vcl::clAqua;
    case LiveColor::clLime: return vcl::clLime;
    case LiveColor::clYellow: return vcl::clYellow;
    case LiveColor::clWhite: return vcl::clWhite;
    case LiveColor::clBlue: return vcl::clBlue;
    }
    return vcl::clBtnFace;
}

bool SetColour(vcl::TControl* c, LiveColor colour) { return SetColorIfChanged(c, ToTColor(colour)); }

// Named controls of the marks: component name stem, and the index range the layout has.
struct NamedFamily {
    MarkTarget target;
    const char* stem;
    int first;
    int last;
    // When set, the index is appended to the stem; otherwise the stem is the full name.
    // LabelSyticKorekce4 takes only index 4, which its stem already contains.
    bool numbered;
};

constexpr NamedFamily kNamedFamilies[] = {
    {MarkTarget::LabelSyticCas0, "LabelSyticCas0", 0, 0, false},
    {MarkTarget::LabelSyticKorekce4, "LabelSyticKorekce4", 4, 4, false},
    {MarkTarget::EditSyticKorekce, "EditSyticKorekce", 0, 3, true},
    {MarkTarget::EditSyticCas, "EditSyticCas", 1, 4, true},
    {MarkTarget::EditIdleRpmMez, "EditIdleRpmMez", 0, 0, false},
    {MarkTarget::LabelIdleRpmMez, "LabelIdleRpmMez", 0, 0, false},
    {MarkTarget::EditIdleTpsMez, "EditIdleTpsMez", 0, 0, false},
    {MarkTarget::LabelIdleTpsMez, "LabelIdleTpsMez", 0, 0, false},
    {MarkTarget::LabelRaceGear, "LabelRaceGear", 1, 6, true},
    {MarkTarget::LabelGear, "LabelGear", 0, 6, true},
    {MarkTarget::LabelPomerRpmSpeed, "LabelPomerRpmSpeed", 1, 6, true},
    {MarkTarget::LabelMonPomerRpmSpeedAuto, "LabelMonPomerRpmSpeedAuto", 1, 6, true},
    {MarkTarget::LabelMonGearAuto, "LabelMonGearAuto", 1, 6, true},
    {MarkTarget::LabelGearKor, "LabelGearKor", 1, 6, true},
};

// An index outside the array gives a null pointer, so the elements must be pointers.
template <class A> auto At(const A& array, int index) -> typename A::value_type
{
    return index >= 0 && static_cast<size_t>(index) < array.size() ? array[static_cast<size_t>(index)] : nullptr;
}

} // namespace

MonitorUi::MonitorUi(TFormHlav& form) : form_(form) {}

vcl::TLabel* MonitorUi::Label(MonLabel l)
{
    // A reference to the cache slot, so the assignment below fills it. A control that is not found
    // leaves the slot null and is looked up again on the next call. l indexes the array directly
    // and must be a real list item.
    vcl::TLabel*& p = labels_[static_cast<size_t>(l)];
    if (!p)
        p = form_.Get<vcl::TLabel>(MonLabelName(l));
    return p;
}

vcl::TCGauge* MonitorUi::Gauge(MonGauge g)
{
    vcl::TCGauge*& p = gauges_[static_cast<size_t>(g)];
    if (!p)
        p = form_.Get<vcl::TCGauge>(MonGaugeName(g));
    return p;
}

// A check box that does not exist counts as not checked.
bool MonitorUi::Checked(const char* name) const
{
    const auto* box = form_.Get<vcl::TCheckBox>(name);
    return box && box->Checked();
}

vcl::TControl* MonitorUi::MarkControl(MarkTarget target, int index)
{
    switch (target) {
    case MarkTarget::ParamEdit: return At(form_.ParamEdits, index);
    case MarkTarget::RowCaption: return At(form_.RowCaptions, index);
    case MarkTarget::GridValueLabel: return At(form_.GridValueLabels, index);
    case MarkTarget::IdleServoTempLabel:
    case MarkTarget::IdleAdvTempLabel: {
        const auto& names = target == MarkTarget::IdleServoTempLabel ? form_.Layout.idleServoTempLabels
                                                                     : form_.Layout.idleAdvTempLabels;
        // An empty name in the layout means that this index has no control.
        if (index < 0 || static_cast<size_t>(index) >= names.size() || names[static_cast<size_t>(index)].empty())
            return nullptr;
        return form_.Find<vcl::TControl>(QString::fromStdString(names[static_cast<size_t>(index)]));
    }
    default: break;
    }

    // Only controls that passed the range check and were found are stored under this key, so a hit
    // needs no further test.
    const auto key = std::make_pair(static_cast<int>(target), index);
    if (auto it = marked_.find(key); it != marked_.end())
        return it->second;
    for (const NamedFamily& f : kNamedFamilies) {
        if (f.target != target)
            continue;
        if (index < f.first || index > f.last)
            return nullptr;
        QString name = QString::fromLatin1(f.stem);
        if (f.numbered)
            name += QString::number(index);
        vcl::TControl* c = form_.Find<vcl::TControl>(name);
        if (c) // a row built later is looked up again
            marked_[key] = c;
        return c;
    }
    return nullptr;
}

// Counts changed properties, not controls: a label with a new caption and a new colour adds 2.
// Fields the view leaves empty are not touched, and a control missing from the window is skipped.
int MonitorUi::ApplyView(const MonitorView& view)
{
    int changed = 0;
    for (int i = 0; i < kMonLabelCount; ++i) {
        const LabelUpdate& u = view.labels[static_cast<size_t>(i)];
        vcl::TLabel* label = Label(static_cast<MonLabel>(i));
        if (!label)
            continue;
        if (u.caption && SetCaptionIfChanged(label, QString::fromStdString(*u.caption)))
            ++changed;
        if (u.color && SetColour(label, *u.color))
            ++changed;
        if (u.visible && SetVisibleIfChanged(label, *u.visible))
            ++changed;
    }
    for (int i = 0; i < kMonGaugeCount; ++i) {
        const GaugeUpdate& u = view.gauges[static_cast<size_t>(i)];
        vcl::TCGauge* gauge = Gauge(static_cast<MonGauge>(i));
        if (!gauge)
            continue;
        if (u.progress && SetProgressIfChanged(gauge, *u.progress))
            ++changed;
        if (u.foreColor && SetForeColorIfChanged(gauge, ToTColor(*u.foreColor)))
            ++changed;
    }
    return changed;
}

int MonitorUi::ApplyMarks(const LiveMarks& marks)
{
    int changed = 0;
    for (const MarkColor& m : marks.colors)
        if (SetColour(MarkControl(m.target, m.index), m.color))
            ++changed;
    // An empty entry leaves that button's font weight alone; the index is also the number in the
    // button's name.
    for (int g = 0; g < static_cast<int>(marks.gearButtonBold.size()); ++g) {
        const auto& bold = marks.gearButtonBold[static_cast<size_t>(g)];
        if (!bold)
            continue;
        auto* button = form_.Find<vcl::TControl>(QStringLiteral("ButtonGear%1").arg(g));
        // Compared first so that a tick without a change does not set the font again.
        if (button && button->Font().Bold != *bold) {
            button->SetFontBold(*bold);
            ++changed;
        }
    }
    if (marks.gearButton0Lime) {
        auto* button = form_.Get<vcl::TControl>("ButtonGear0");
        if (button && button->Font().Color != vcl::clLime) {
            button->SetFontColor(vcl::clLime);
            ++changed;
        }
    }
    return changed;
}

MarkPageState MonitorUi::PageState()
{
    // Where the page's map lies and how its cells show, as the last page show set them.
    MarkPageState s;
    // OnTick reads these values afresh on each call, so the marks follow a page change.
    s.CurrentPage = form_.Model.currentPage;
    s.AxisOffset = form_.Pages.axisOffset;
    s.MsDisplay = form_.Pages.msDisplay;
    return s;
}

MonitorInputs MonitorUi::Inputs() const
{
    MonitorInputs in;
    in.gasChecked = Checked("CheckBoxGas");
    in.extMonitor = Checked("CheckBoxExtMonitor");
    in.chokeModel = form_.Model.chokeModel != 0;
    if (const auto* row = form_.Layout.find("LabelVersion"))
        in.versionCaption = row->caption;
    return in;
}

// The pointer carries no length, so the caller must pass at least kMonitorFrameSize bytes.
void MonitorUi::OnMonitorFrame(const uint8_t* frame)
{
    if (!frame)
        return;
    const auto result = ParseMonitorFrame(std::span<const uint8_t>(frame, kMonitorFrameSize), form_.Model.image,
                                          form_.TextTable, Inputs(), form_.Live);
    if (!result)
        return;
    // Replaced only after decoding, which reads form_.Live as the previous state. A rejected frame
    // has already returned, so state, link and labels keep their old values.
    form_.Live = result->live;
    form_.Link->UnitSaveCountdown = form_.Live.UnitSaveCountdown;
    ApplyView(result->view);
}

void MonitorUi::OnTick()
{
    // The positions found on the last tick go in and the new ones come out, so they must be stored
    // for the next call.
    const LiveMarks marks = UpdateLiveMarks(form_.Model.image, PageState(), form_.Live, form_.LivePositions);
    form_.LivePositions = marks.positions;
    ApplyMarks(marks);
}

std::unique_ptr<MonitorUi> InstallMonitorUi(TFormHlav& form)
{
    auto ui = std::make_unique<MonitorUi>(form);
    MonitorUi* p = ui.get();
    // The hooks hold the bare pointer and do not own the object. The caller must keep the returned
    // unique_ptr, and the form, alive as long as the link can call them; moving the unique_ptr is
    // fine because the object stays at its address.
    form.Link->hooks.parseMonitorFrame = [p](const uint8_t* frame) { p->OnMonitorFrame(frame); };
    form.Link->hooks.updateLiveMarks = [p] { p->OnTick(); };
    // The values of a lost link stay for the marks, but nothing may act on them.
    form.Link->hooks.linkLost = [&form] { DeclareLiveStale(form.Live); };
    return ui;
}

} // namespace korvane
