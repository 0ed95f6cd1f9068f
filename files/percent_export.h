#pragma once
#include <string>

#include "image/image_model.h"

namespace korvane {

// The five injection maps as percentages of the default tables, each after its RPM axis, in
// keyword sections without a key line (an export for service work; the Open commands refuse it).
// The percent maps are taken as they stand.
std::string WritePercentMapSections(const ImageModel& m);

// The export of the image as it stands: the percent maps are first brought up to date from the
// image words on a copy, so an Open, a Read or an undo since their last computation counts.
std::string CurrentPercentMapSections(const ImageModel& m);

} // namespace korvane
