#include "forms/build_stamp.h"

#include "build_stamp_value.h"

namespace korvane::forms {

// Both come from one header written by each build, so date and time belong to the same build.
std::string BuildDateText() { return KORVANE_BUILD_DATE; }
std::string BuildTimeText() { return KORVANE_BUILD_TIME; }

} // namespace korvane::forms
