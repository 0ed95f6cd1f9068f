/*
 * Turns the model's percentage maps into keyword sections of text, each map preceded by its axis.
 * One function formats the maps it is given; the other refreshes them on a copy and passes that
 * copy to the first, so the caller's model is never changed.
 */
#include "files/percent_export.h"

#include <cstdio>

#include "image/percent_maps.h"

namespace korvane {
namespace {

// The 13 blanks equal the padded keyword's width, so later rows line up under the first.
constexpr const char* kContinuation = "\r\n             ";

void value(std::string& out, unsigned v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%5u ", v);
    out += buf;
}

void keyword(std::string& out, const char* k)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "\r\n%-13s", k);
    out += buf;
}

} // namespace

std::string WritePercentMapSections(const ImageModel& m)
{
    static constexpr const char* kAxisKey[kInjMapCount] = {"RPM_JET_1A", "RPM_JET_2A", "RPM_JET_3A", "RPM_JET_4A",
                                                           "RPM_IAP"};
    static constexpr const char* kMapKey[kInjMapCount] = {"JET_1A", "JET_2A", "JET_3A", "JET_4A", "IAP"};
    std::string out;
    for (size_t map = 0; map < kInjMapCount; ++map) {
        keyword(out, kAxisKey[map]);
        // An axis byte counts hundreds: 25 is written as 2500, and 255 as 25500, which still fits
        // the five-digit column.
        for (int i = 0; i < field::kAxisPoints; ++i)
            value(out, m.image.byte(kInjAxisByte[map] + i) * 100u);
        keyword(out, kMapKey[map]);
        for (int i = 0; i < field::kMapCells; ++i) {
            value(out, m.percentInjMaps[map][static_cast<size_t>(i)]);
            // This also runs after the last row, so each map ends with a line of 13 blanks.
            if (i % field::kAxisPoints == field::kAxisPoints - 1)
                out += kContinuation;
        }
    }
    return out;
}

std::string CurrentPercentMapSections(const ImageModel& m)
{
    ImageModel current = m;
    RefreshPercentMaps(current);
    return WritePercentMapSections(current);
}

} // namespace korvane
