#include "forms/build_stamp.h"

namespace korvane::forms {

// Both come from this one file, so date and time always belong to the same build.
std::string BuildDateText() { return __DATE__; }
std::string BuildTimeText() { return __TIME__; }

} // namespace korvane::forms
