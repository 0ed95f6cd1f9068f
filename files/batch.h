#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/param_file.h"
#include "image/image_model.h"

namespace korvane {

// The folders and the report of the batch tools, relative to the current folder.
inline constexpr const char* kNewSetFolder = "new_ign";
inline constexpr const char* kOldSetFolder = "new_ign_old";
inline constexpr const char* kCompareReport = "new_ign/compare_all_new.txt";

// A text file's lines without their line ends (LF or CR LF); a last line without a line end
// counts as a line.
std::vector<std::string> SplitTextLines(std::string_view text);

// The old line with every character equal to the new line's at the same place made a blank
// (over the shorter length; the rest of a longer old line stays).
std::string BlankEqualCharacters(const std::string& oldLine, const std::string& newLine);

// The whole compare report (lines ended by CR LF) for the bikes `names`, in order. `readFile`
// answers a file's content, or nothing when it cannot be read; it is asked for
// "new_ign_old/<name>.ign" and then "new_ign/<name>.ign".
std::string CompareAllReport(const std::vector<std::string>& names,
                             const std::function<std::optional<std::string>(const std::string& path)>& readFile);

// The path of one bike's file in a set folder; the name is kept as it is, blanks included.
std::string BikeSetFile(const char* folder, const std::string& name);

// One bike's file of the new default set: where it goes and what it holds.
struct DefaultSetFile {
    std::string path;    // "new_ign/<bike name>.ign"
    std::string content; // the keyword parameter file
};

// The 54 files of Save All New, in bike code order, each the whole validated default set of its
// bike. Works on a copy of `live`: the caller's image, page and default state stay as they are.
// The three settings outside the image are only read here.
std::vector<DefaultSetFile> DefaultSetFiles(const ImageModel& live, const ParamFileVersions& versions,
                                            uint8_t languageIndex, uint8_t comPortChoice, uint8_t autoPortIndex);

} // namespace korvane
