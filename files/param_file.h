#pragma once
// The keyword parameter file (*.ign): the program's own text storage of one parameter set.
#include <cstdint>
#include <string>
#include <string_view>

#include "image/image_model.h"

namespace korvane {

inline constexpr std::string_view kParamFileKey = "DOSTARIN_KEY";

// The texts of the information-only VERSIONS section, already in the file's 8-bit code page.
struct ParamFileVersions {
    std::string unitName; // LabelVerze1
    std::string unitDate; // LabelVerze2
    std::string unitTime; // LabelVerze3
    std::string buildDate;
    std::string buildTime;
};

// The whole file, CR LF line ends, from the image as it stands. A line break inside a stamp of
// VERSIONS is written as a blank, so the stamps keep to their two lines.
std::string WriteTextParamFile(const ParamImage& img, const ParamFileVersions& versions);

// A written file is about 13 KB; anything far larger is no parameter file, and reading it would
// hold up the window.
inline constexpr std::size_t kMaxParamFileBytes = 64u * 1024u;

enum class ParamFileRead {
    Applied,     // the model holds the file (all of it, or the active page's sections)
    KeyNotFound, // no key word followed by 73: nothing applied
    Malformed,   // a section broke off, held text where a number belongs or a number out of
                 // range, or the file is too large: nothing applied
};

// Where a malformed file failed: the keyword of the section and the line (from 1) of the text
// that could not be read, or of the file's last text when it broke off. No section (and line 0)
// when the file as a whole was refused.
struct ParamFileFault {
    std::string section;
    int line = 0;
};

// Reads a file's bytes into a copy of the model and assigns the copy to `m` only when every
// section taken read cleanly. With m.activePageOnly set, only the sections of m.currentPage are
// taken; the others are not read at all. Reading ends with the note. The line after VERSIONS is
// passed over when its first word is HEX (the unit's stamp), and then the next when its first
// word is EXE (the program's); a line ends at LF, CR LF or a lone CR. The caller validates and
// shows afterwards.
ParamFileRead ReadTextParamFile(std::string_view bytes, ImageModel& m, ParamFileFault* fault = nullptr);

} // namespace korvane
