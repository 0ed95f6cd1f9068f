#pragma once
#include <cstdint>

#include "image/image_model.h"

namespace korvane {

// Whole percent of a base cell, halves rounded up. A base of 0 has no percentage: the previous
// one is returned unchanged.
uint16_t PercentFromWord(uint16_t word, uint16_t base, uint16_t previous);
// The image word for a percentage of a base cell, at most 65535.
uint16_t WordFromPercent(uint16_t percent, uint16_t base);

// The image map (from image word firstWord) := percent x base, cell by cell.
void ApplyPercentMap(const InjMap& percent, const InjMap& base, ParamImage& img, int firstWord);
// percent := the image map in percent of base (cells over a base of 0 keep their percentage).
void ComputeMapPercent(const ParamImage& img, int firstWord, const InjMap& base, InjMap& percent);

// Brings all five percent maps up to date from the image words with the base maps in force.
void RefreshPercentMaps(ImageModel& m);
// Rewrites all five injection maps of the image from their percent maps and base maps.
void ApplyAllPercentMaps(ImageModel& m);

} // namespace korvane
