/*
 * Builds the texts for two jobs over whole sets of bike files: a report comparing an old set with
 * a new one, and the default parameter file of each bike code found in the model table. Both jobs
 * form their paths with the same helper, so the report looks for new files under the paths the
 * default sets are given. Input comes through the caller's read function, and the default sets are
 * returned as pairs of path and text.
 */
#include "files/batch.h"

#include <algorithm>

#include "image/bike_models.h"
#include "image/defaults.h"
#include "image/validation.h"

namespace korvane {

std::vector<std::string> SplitTextLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // A final line break opens no extra line: "a\r\nb" and "a\r\nb\r\n" both give "a" and "b", and
    // empty text gives no lines.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!last && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        start = last ? text.size() : end + 1;
    }
    return lines;
}

std::string BlankEqualCharacters(const std::string& oldLine, const std::string& newLine)
{
    // Starting from the old line keeps its tail when the new one is shorter: "abc" against "ab"
    // gives two blanks and "c".
    std::string out = oldLine;
    const size_t common = std::min(oldLine.size(), newLine.size());
    for (size_t i = 0; i < common; ++i)
        if (oldLine[i] == newLine[i])
            out[i] = ' ';
    return out;
}

std::string BikeSetFile(const char* folder, const std::string& name)
{
    return std::string(folder) + "/" + name + ".ign";
}

std::string CompareAllReport(const std::vector<std::string>& names,
                             const std::function<std::optional<std::string>(const std::string& path)>& readFile)
{
    std::string report;
    auto line = [&report](const std::string& s) { report += s + "\r\n"; };
    for (const std::string& name : names) {
        line(std::string(54, '-') + "   " + name);
        const auto oldText = readFile(BikeSetFile(kOldSetFolder, name));
        if (!oldText) {
            line("!!!!!!!!!soubor \"old\" se nepodarilo otevrit ");
            continue;
        }
        const auto newText = readFile(BikeSetFile(kNewSetFolder, name));
        if (!newText) {
            line("!!!!!!!!!!!soubor \"akt\" se nepodarilo otevrit !!!!!!!!!!!!!!!!");
            continue;
        }
        const std::vector<std::string> oldLines = SplitTextLines(*oldText);
        const std::vector<std::string> newLines = SplitTextLines(*newText);
        // Lines are paired by number, and pairing ends with the shorter file.
        const size_t common = std::min(oldLines.size(), newLines.size());
        for (size_t n = 0; n < common; ++n) {
            if (oldLines[n] == newLines[n])
                continue;
            line("....line:" + std::to_string(n + 1));
            line(BlankEqualCharacters(oldLines[n], newLines[n]));
            line(newLines[n]);
        }
    }
    return report;
}

std::vector<DefaultSetFile> DefaultSetFiles(const ImageModel& live, const ParamFileVersions& versions,
                                            uint8_t languageIndex, uint8_t comPortChoice, uint8_t autoPortIndex)
{
    ImageModel work = live;
    // Each file is the bike's whole set, whatever a page-only New or Open left behind; the
    // defaults run as from the bike page.
    work.activePageOnly = 0;
    work.currentPage = 0;
    std::vector<DefaultSetFile> files;
    for (int c = 0; c < kBikeModelCount; ++c) {
        const auto entry = std::find_if(BikeModelTable.begin(), BikeModelTable.end(),
                                        [c](const BikeModelEntry& e) { return e.code == c; });
        if (entry == BikeModelTable.end())
            continue; // a code without a model has no name to save under
        // The code goes in before the defaults run, as it is what sets this round apart from the
        // last; the limits are then applied before the text is made.
        work.image.setByte(field::bBikeCode, static_cast<uint8_t>(c));
        SetDefaultParameters(work);
        CheckParamLimits(work, languageIndex, comPortChoice, autoPortIndex);
        files.push_back(
            {BikeSetFile(kNewSetFolder, std::string(entry->text)), WriteTextParamFile(work.image, versions)});
    }
    return files;
}

} // namespace korvane
