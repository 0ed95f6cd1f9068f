#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "image/image_model.h"

namespace korvane {

// Imports the maps of an older map file (and the map sections of a current parameter file) into
// `m`, using m.activePageOnly and m.currentPage as the page filter. Always succeeds: any text is
// importable. Presets and the recomputation of the five injection maps happen whatever the file
// holds. Callers pass a copy and commit it once the call returns, so the live image never holds
// a half-imported state.
void ReadOldMapsText(std::string_view text, ImageModel& m);

inline constexpr std::size_t kMaxOldMapsFileBytes = 64u * 1024u;

// The same on a file: false (and `m` untouched) when the file cannot be read or is larger than
// kMaxOldMapsFileBytes.
bool ReadOldMapsFile(const std::string& path, ImageModel& m);

} // namespace korvane
