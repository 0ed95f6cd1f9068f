#pragma once
#include <string>

#include "image/image_model.h"

namespace korvane {

// The five injection maps as percentages of the default tables, each after its RPM axis, in
// keyword sections without a key line (an export for service work; the Open commands refuse it).
// The percent maps are taken as they stand.
std::string WritePercentMapSections(const ImageModel& m);

// Writes the export to `path` in one piece (a failed write leaves any old file as it was).
bool SavePercentMapFile(const std::string& path, const ImageModel& m, std::string* error = nullptr);

} // namespace korvane
