#pragma once
// Puts a language plan onto the window's controls.
#include "lang/language_plan.h"

namespace vcl {
class TForm;
}

namespace korvane {

// Writes the plan's assignments in order onto the components of `form`, found by name (the
// window title onto the form itself, named by its own name). Only texts, hints, item texts and
// the language check marks change: no check state, selected item or image, and no handler runs.
// A target that names no component, or a component of a kind the write does not fit, is a fault
// of the tables or the layout: std::logic_error, never skipped.
void ApplyLanguagePlan(vcl::TForm& form, const LanguagePlan& plan);

} // namespace korvane
