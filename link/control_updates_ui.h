#pragma once
// Setters that touch a control only when what it shows differs from the wanted value. The link
// and the live display run every 55 ms over dozens of controls; writing unchanged values would
// repaint them all each tick. Each returns whether it changed the control; a null control is
// skipped.
#include <QString>
#include <algorithm>

#include "platform/vcl.h"

namespace korvane {

inline bool SetCaptionIfChanged(vcl::TLabel* label, const QString& caption)
{
    if (!label || label->Caption() == caption)
        return false;
    label->SetCaption(caption);
    return true;
}

inline bool SetColorIfChanged(vcl::TControl* control, vcl::TColor colour)
{
    if (!control || control->Color() == colour)
        return false;
    control->SetColor(colour);
    return true;
}

// Compares the control's own flag, not whether Qt shows it (a hidden page's labels keep theirs).
inline bool SetVisibleIfChanged(vcl::TControl* control, bool visible)
{
    if (!control || control->Visible() == visible)
        return false;
    control->SetVisible(visible);
    return true;
}

// The gauge keeps its progress within its range, so the value is compared as it would be kept.
inline bool SetProgressIfChanged(vcl::TCGauge* gauge, int progress)
{
    if (!gauge)
        return false;
    const int kept = std::clamp(progress, gauge->MinValue(), std::max(gauge->MinValue(), gauge->MaxValue()));
    if (gauge->Progress() == kept)
        return false;
    gauge->SetProgress(kept);
    return true;
}

inline bool SetForeColorIfChanged(vcl::TCGauge* gauge, vcl::TColor colour)
{
    if (!gauge || gauge->ForeColor() == colour)
        return false;
    gauge->SetForeColor(colour);
    return true;
}

inline bool SetCheckedIfChanged(vcl::TMenuItem* item, bool checked)
{
    if (!item || item->Checked() == checked)
        return false;
    item->SetChecked(checked);
    return true;
}

} // namespace korvane
