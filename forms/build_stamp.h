#pragma once
// When the program was built, in the compiler's own form: "Mmm dd yyyy" (a one-digit day padded
// with a blank) and "hh:mm:ss". One stamp for the whole program; a reproducible build fixes it
// through SOURCE_DATE_EPOCH.
#include <string>

namespace korvane::forms {

std::string BuildDateText();
std::string BuildTimeText();

} // namespace korvane::forms
