#pragma once
// The main window's layout with a language's texts written over the stored ones, as the window
// shows it after its text pass at start.
#include "forms/layout.h"
#include "lang/language_plan.h"

namespace forms_test {

inline korvane::forms::Layout WithLanguage(korvane::forms::Layout l, std::uint8_t language)
{
    korvane::LanguageInputs in;
    in.languageIndex = language;
    in.noLinkLabelShown = true;
    const korvane::LanguagePlan plan = korvane::BuildLanguageTexts(in);
    for (const korvane::LanguageAssignment& a : plan.assignments) {
        korvane::forms::Row* r = l.find(a.component);
        if (!r)
            continue; // the caller's tests name every component the pass writes
        switch (a.what) {
        case korvane::TextTarget::WindowCaption:
        case korvane::TextTarget::Caption:
        case korvane::TextTarget::TabCaption:
        case korvane::TextTarget::MenuCaption: r->caption = a.text; break;
        case korvane::TextTarget::Hint: r->hint = a.text; break;
        case korvane::TextTarget::RadioItems: r->items = a.items; break;
        case korvane::TextTarget::RadioItem:
            if (a.item >= 0 && a.item < static_cast<int>(r->items.size()))
                r->items[static_cast<size_t>(a.item)] = a.text;
            break;
        case korvane::TextTarget::MenuChecked: r->checked = a.checked; break;
        }
    }
    return l;
}

} // namespace forms_test
