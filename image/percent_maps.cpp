/*
 * Converts the injection maps between absolute words in the image and whole percentages of base
 * maps, in both directions. RefreshPercentMaps reads the image and updates the percentages;
 * ApplyAllPercentMaps does the reverse and overwrites the image words. Rounding loses detail: over
 * base 1000, word 1004 becomes 100 percent, which writes back 1000.
 */
#include "image/percent_maps.h"

namespace korvane {

uint16_t PercentFromWord(uint16_t word, uint16_t base, uint16_t previous)
{
    if (base == 0)
        return previous;
    const int64_t p = (static_cast<int64_t>(word) * 1000 / base + 5) / 10;
    return static_cast<uint16_t>(p > 65535 ? 65535 : p);
}

uint16_t WordFromPercent(uint16_t percent, uint16_t base)
{
    // The product can exceed a signed 32-bit integer (65535 x 65535), hence 64 bits; adding 50
    // rounds halves up, so 50 percent of 3 gives 200 / 100 = 2.
    const int64_t w = (static_cast<int64_t>(percent) * base + 50) / 100;
    return static_cast<uint16_t>(w > 65535 ? 65535 : w);
}

void ApplyPercentMap(const InjMap& percent, const InjMap& base, ParamImage& img, int firstWord)
{
    for (int i = 0; i < field::kMapCells; ++i)
        img.setWord(firstWord + i, WordFromPercent(percent[static_cast<size_t>(i)], base[static_cast<size_t>(i)]));
}

void ComputeMapPercent(const ParamImage& img, int firstWord, const InjMap& base, InjMap& percent)
{
    for (int i = 0; i < field::kMapCells; ++i) {
        const auto k = static_cast<size_t>(i);
        percent[k] = PercentFromWord(img.word(firstWord + i), base[k], percent[k]);
    }
}

void RefreshPercentMaps(ImageModel& m)
{
    for (int map = 0; map < kInjMapCount; ++map)
        ComputeMapPercent(m.image, kInjMapWord[static_cast<size_t>(map)], m.baseInjMaps[static_cast<size_t>(map)],
                          m.percentInjMaps[static_cast<size_t>(map)]);
}

void ApplyAllPercentMaps(ImageModel& m)
{
    for (int map = 0; map < kInjMapCount; ++map)
        ApplyPercentMap(m.percentInjMaps[static_cast<size_t>(map)], m.baseInjMaps[static_cast<size_t>(map)], m.image,
                        kInjMapWord[static_cast<size_t>(map)]);
}

} // namespace korvane
