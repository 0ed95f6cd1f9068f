/*
 * Checks how a bike code turns into the engine bytes, curve words and chokeModel flag of an image.
 * The code first yields the engine type in byte 2; after that some bytes follow the code, while
 * others, such as the channel count and bytes 261 to 274, follow the type. The helper runs the
 * setters in that order on an image filled with a marker value, so an unwritten byte stays
 * recognisable. Tests of a single link set the type by hand and call one setter. Expected values
 * are written out as tables indexed by code or type.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "image/engine_consts.h"

using namespace korvane;

namespace {

// The order matters: SetModelEngineType writes byte 2 from the bike code, and SetEngineDefaults
// and SetEngineTypeDefaults read that type afterwards. Run earlier, they would take the fill
// value, 238, for a type. For code 45 the chain gives type 23 and from it three channels.
ImageModel derived(int code, uint8_t fill = 0xEE)
{
    ImageModel m;
    m.image.bytes.fill(fill);
    m.image.setByte(field::bBikeCode, static_cast<uint8_t>(code));
    m.image.setByte(field::bLobeWidth, 33);
    SetModelEngineType(m);
    SetEngineDefaults(m);
    SetModelCurveDefaults(m);
    SetEngineTypeDefaults(m);
    return m;
}

// One expected row: type is byte 2, bN is the byte at position N, channels is byte 256 and
// channelMap is bytes 257 to 260. Rows are initialised by position, so the member order must match
// the table columns.
struct EngineCase {
    int code;
    int type, b3, b4, b5, b191, b192, b193, b252, b253, b254, b255, channels;
    std::array<int, 4> channelMap;
};

} // namespace

TEST(EngineConsts, DerivedBytesPerBike)
{
    // Codes 45 and 53 share type 23 and its three channels but differ in byte 252, 135 against
    // 100, so that byte has to come from the code and not from the type.
    const EngineCase cases[] = {
        {11, 12, 85, 19, 0, 1, 56, 104, 140, 11, 25, 0, 4, {0, 1, 2, 3}},
        {32, 7, 60, 19, 0, 0, 56, 104, 140, 4, 25, 0, 1, {0, 0, 0, 0}},
        {45, 23, 65, 19, 0, 0, 60, 105, 135, 11, 50, 0, 3, {0, 1, 2, 0}},
        {53, 23, 65, 19, 0, 0, 60, 105, 100, 11, 50, 0, 3, {0, 1, 2, 0}},
        {16, 13, 75, 19, 0, 1, 55, 103, 105, 4, 25, 1, 2, {0, 1, 0, 1}},
        {0, 0, 75, 30, 0, 0, 61, 104, 110, 4, 50, 0, 2, {0, 1, 0, 1}},
        {48, 14, 65, 19, 1, 4, 48, 107, 152, 11, 50, 0, 4, {0, 1, 2, 3}},
        {52, 25, 75, 30, 1, 1, 55, 103, 95, 11, 25, 0, 2, {0, 1, 0, 1}}, // 192/193: our pair for 52
        {38, 11, 85, 19, 0, 0, 55, 103, 120, 11, 25, 0, 1, {0, 0, 0, 0}},
        {35, 19, 50, 19, 0, 3, 63, 105, 130, 4, 25, 0, 2, {0, 1, 0, 1}},
    };
    for (const EngineCase& c : cases) {
        const ImageModel m = derived(c.code);
        const ParamImage& img = m.image;
        SCOPED_TRACE(c.code);
        EXPECT_EQ(img.byte(2), c.type);
        EXPECT_EQ(img.byte(3), c.b3);
        EXPECT_EQ(img.byte(4), c.b4);
        EXPECT_EQ(img.byte(5), c.b5);
        EXPECT_EQ(img.byte(191), c.b191);
        EXPECT_EQ(img.byte(192), c.b192);
        EXPECT_EQ(img.byte(193), c.b193);
        EXPECT_EQ(img.byte(252), c.b252);
        EXPECT_EQ(img.byte(253), c.b253);
        EXPECT_EQ(img.byte(254), c.b254);
        EXPECT_EQ(img.byte(255), c.b255);
        EXPECT_EQ(img.byte(256), c.channels);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(img.byte(257 + i), c.channelMap[static_cast<size_t>(i)]);
        EXPECT_EQ(m.chokeModel, c.code == 38 ? 1 : 0);
    }
}

TEST(EngineConsts, EngineTypeRowsKeepDottedBytesAndTakeLobeWidth)
{
    // Bytes 261..274 by engine type; D leaves the byte as it was, L is LobeWidth (byte 46).
    constexpr int D = -1, L = -2;
    // The row index is the engine type and column i is byte 261 + i. Type 23 starts 34, 20, 4, D:
    // bytes 261 to 263 are written and byte 264 keeps its old content. Only types 7 and 22 hold L,
    // both in column 6, which is byte 267.
    const int rows[26][14] = {
        {5, 10, D, D, 4, 1, 60, 6, 0, 12, 5, 10, D, D},      {2, 36, D, D, 14, 5, 12, 28, 2, 20, 1, 13, D, D},
        {22, 40, D, D, 12, 4, 15, 23, 2, 16, 7, 13, D, D},   {15, 33, D, D, 11, 4, 15, 22, 2, 16, 12, 5, D, D},
        {14, 20, 8, 2, 6, 2, 30, 12, 0, 24, 14, 20, 8, 2},   {5, 14, D, D, 6, 2, 30, 12, 0, 24, 5, 14, D, D},
        {14, 5, 20, 11, 6, 2, 30, 12, 0, 24, 5, 14, 20, 11}, {3, D, D, D, 2, 1, L, 2, 0, 24, 14, 20, 8, 2},
        {7, 11, 3, 15, 4, 2, 45, 8, 0, 16, 7, 11, 3, 15},    {29, 41, 18, 6, 12, 4, 15, 23, 1, 24, 15, 21, 9, 3},
        {29, 41, 19, 7, 12, 4, 15, 22, 2, 16, 10, 14, 6, 2}, {7, D, D, D, 11, 4, 15, 23, 1, 24, 3, 15, D, D},
        {10, 14, 6, 2, 4, 2, 45, 8, 0, 16, 10, 14, 6, 2},    {3, 6, D, D, 2, 1, 90, 4, 0, 8, 3, 6, D, D},
        {28, 40, 18, 6, 12, 4, 15, 22, 2, 16, 10, 14, 6, 2}, {12, 28, D, D, 12, 4, 15, 22, 2, 16, 4, 10, D, D},
        {18, 34, D, D, 12, 4, 15, 22, 2, 16, 6, 12, D, D},   {8, 12, 4, 0, 4, 2, 45, 8, 0, 16, 8, 12, 4, 0},
        {5, 7, 3, 1, 2, 1, 90, 4, 0, 8, 5, 7, 3, 1},         {2, 6, D, D, 4, 2, 45, 4, 0, 8, 5, 7, 3, 1},
        {6, D, D, D, 6, 2, 30, 11, 1, 12, 3, 9, D, D},       {30, 58, D, D, 17, 6, 10, 34, 2, 24, 10, 19, D, D},
        {3, D, D, D, 2, 1, L, 2, 0, 24, 14, 20, 8, 2},       {34, 20, 4, D, 12, 4, 15, 22, 2, 16, 12, 7, 1, D},
        {16, 3, 12, 7, 4, 2, 45, 9, 0, 16, 15, 3, 11, 7},    {4, 7, D, D, 2, 1, 90, 4, 0, 8, 4, 7, D, D},
    };
    for (int type = 0; type < 26; ++type) {
        // A new model for each type; in a shared one, a byte skipped by D would still hold what
        // the previous type wrote.
        ImageModel m;
        m.image.bytes.fill(0xEE);
        m.image.setByte(field::bEngineType, static_cast<uint8_t>(type));
        m.image.setByte(field::bLobeWidth, 33);
        SetEngineTypeDefaults(m);
        for (int i = 0; i < 14; ++i) {
            // No row expects 238 (0xEE) as a real value, so a kept byte can't be confused with a
            // written one.
            const int want = rows[type][i] == D ? 0xEE : rows[type][i] == L ? 33 : rows[type][i];
            EXPECT_EQ(m.image.byte(261 + i), want) << "type " << type << " byte " << 261 + i;
        }
    }
    // Reached through the bike: bike 32 is type 7, bike 45 type 23.
    EXPECT_EQ(derived(32).image.byte(267), 33);
    EXPECT_EQ(derived(45).image.byte(264), 0xEE);
}

// The nine words from 115 on are bytes 230 to 247. Codes 22 and 31 differ in the eighth value
// alone, 92 against 91. Codes 39 and 70 both take the catch-all row; for 70 the engine type is
// still the fill value, so the curve doesn't need a valid type.
TEST(EngineConsts, ModelCurveRows)
{
    const std::vector<std::pair<int, std::array<int, 9>>> rows{
        {11, {193, 168, 149, 131, 119, 109, 100, 94, 86}}, {22, {379, 269, 190, 150, 127, 114, 100, 92, 86}},
        {31, {379, 269, 190, 150, 127, 114, 100, 91, 86}}, {39, {220, 165, 148, 135, 125, 113, 100, 94, 82}},
        {70, {220, 165, 148, 135, 125, 113, 100, 94, 82}},
    };
    for (const auto& [code, v] : rows) {
        const ImageModel m = derived(code);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(m.image.word(115 + i), v[static_cast<size_t>(i)]) << code << " " << i;
    }
}

TEST(EngineConsts, CodesAndTypesWithoutARowNeverReachOutOfRange)
{
    // a code above 53: the engine type and bytes 192/193 stay as they were, the rest takes the
    // catch-all rows
    ImageModel m = derived(11);
    // Starting from a finished bike 11 gives the bytes known earlier values. Byte 3 was 85 and
    // byte 252 was 140, so 70 and 150 prove that the catch-all rows were written, while 12, 56 and
    // 104 are what bike 11 left behind.
    m.image.setByte(field::bBikeCode, 60);
    SetModelEngineType(m);
    SetEngineDefaults(m);
    EXPECT_EQ(m.image.byte(2), 12);
    EXPECT_EQ(m.image.byte(3), 70);
    EXPECT_EQ(m.image.byte(252), 150);
    EXPECT_EQ(m.image.byte(192), 56);
    EXPECT_EQ(m.image.byte(193), 104);

    // an engine type above 25 (from outside): bytes 261..274 untouched, four channels
    ImageModel t;
    t.image.bytes.fill(0x5A);
    t.image.setByte(field::bBikeCode, 60);
    t.image.setByte(field::bEngineType, 200);
    // Code 60 has no type of its own, so the 200 in byte 2 survives this call and reaches the next
    // two setters. A code from 0 to 53 would overwrite it here and the out-of-range type would
    // never be tried.
    SetModelEngineType(t);
    SetEngineDefaults(t);
    SetEngineTypeDefaults(t);
    for (int i = 261; i <= 274; ++i)
        EXPECT_EQ(t.image.byte(i), 0x5A) << i;
    EXPECT_EQ(t.image.byte(256), 4);
    EXPECT_EQ(t.image.byte(253), 11);
}

// Every bike code 0..53, one column per derived byte, read off the model tables code by code.
TEST(EngineConsts, EveryBikeCodeTakesItsRow)
{
    // clang-format off
    const int type[54] = {0, 2, 4, 4, 4, 5, 8, 9, 10, 12, 17, 12, 12, 12, 14, 12, 13, 17, 18, 9,
                          14, 4, 4, 14, 3, 13, 14, 17, 4, 9, 2, 6, 7, 7, 14, 19, 10, 16, 11, 1,
                          15, 14, 20, 21, 22, 23, 4, 14, 14, 14, 24, 14, 25, 23};
    const int b3[54] = {75, 65, 65, 70, 65, 70, 85, 65, 65, 65, 65, 85, 85, 85, 85, 85, 75, 35, 50, 65,
                        85, 70, 65, 85, 70, 75, 85, 35, 70, 85, 65, 65, 60, 60, 50, 50, 65, 75, 85, 85,
                        75, 85, 50, 75, 60, 65, 70, 50, 65, 85, 85, 35, 75, 65};
    const int b4[54] = {30, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19,
                        19, 19, 19, 19, 19, 30, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 30, 19, 19,
                        30, 19, 19, 19, 19, 19, 19, 19, 19, 19, 30, 19, 30, 19};
    const int b5[54] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                        0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0,
                        0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0};
    const int b191[54] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 3, 3, 0,
                          1, 0, 0, 1, 0, 2, 1, 3, 0, 1, 0, 0, 0, 0, 3, 3, 0, 0, 0, 0,
                          0, 1, 3, 0, 0, 0, 0, 3, 4, 1, 1, 3, 1, 0};
    const int b252[54] = {110, 108, 140, 150, 120, 110, 140, 140, 127, 110, 110, 140, 136, 120, 120, 109, 105, 138, 150, 140,
                          140, 124, 120, 136, 100, 105, 130, 143, 150, 109, 108, 120, 140, 150, 158, 130, 127, 105, 120, 115,
                          110, 154, 150, 115, 140, 135, 155, 140, 152, 140, 109, 120, 95, 100};
    const int b254[54] = {50, 50, 25, 25, 25, 25, 50, 50, 50, 50, 50, 25, 25, 25, 25, 25, 25, 25, 25, 50,
                          25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 50, 25, 25, 25, 25, 25, 50, 25, 25, 25,
                          25, 25, 25, 50, 25, 50, 25, 25, 50, 25, 25, 25, 25, 50};
    // bytes 192, 193: a 61/104, b 55/103, c 59/104, d 58/104, e 56/104, f 48/107, g 60/105,
    // h 59/105, i 63/105; code 52 (no row of its own) takes b
    const char* pair = "abcccdefggge" "bbbbbhifec" "cbbbbhcbbc" "eebigbbbbe" "iaegcbfbbh" "bg";
    // model curve rows in table order A..L, M the catch-all
    const char* curve = "ABCCDEFGHHHFMMMMIJKGFCLMAIMJCMBDFFMKHIMMIFKAFHCMGMMJIH";
    // clang-format on
    const std::pair<int, int> pairs[] = {{61, 104}, {55, 103}, {59, 104}, {58, 104}, {56, 104},
                                         {48, 107}, {60, 105}, {59, 105}, {63, 105}};
    // The position of a row is its letter in the string above, A being 0 and M being 12. Inserting
    // a row in the middle would shift the meaning of the letters after it.
    const std::array<int, 9> curves[] = {
        {270, 207, 179, 151, 132, 115, 100, 90, 81}, {194, 166, 149, 136, 126, 114, 100, 95, 91},
        {227, 188, 155, 130, 112, 100, 100, 93, 84}, {379, 269, 190, 150, 127, 114, 100, 91, 86},
        {249, 208, 164, 143, 122, 112, 100, 88, 80}, {193, 168, 149, 131, 119, 109, 100, 94, 86},
        {226, 186, 156, 140, 123, 113, 100, 92, 87}, {248, 195, 175, 150, 133, 118, 100, 95, 88},
        {234, 184, 154, 137, 125, 115, 100, 91, 86}, {225, 190, 160, 140, 125, 115, 100, 90, 80},
        {230, 185, 160, 140, 125, 110, 100, 90, 90}, {379, 269, 190, 150, 127, 114, 100, 92, 86},
        {220, 165, 148, 135, 125, 113, 100, 94, 82}};
    // The loop indexes both strings up to 53, so a wrong length must end the test here. The int
    // arrays can't be checked this way: with too few entries the rest is silently zero.
    ASSERT_EQ(std::string(pair).size(), 54u);
    ASSERT_EQ(std::string(curve).size(), 54u);
    for (int c = 0; c < 54; ++c) {
        SCOPED_TRACE(c);
        const ImageModel m = derived(c);
        const ParamImage& img = m.image;
        EXPECT_EQ(img.byte(2), type[c]);
        EXPECT_EQ(img.byte(3), b3[c]);
        EXPECT_EQ(img.byte(4), b4[c]);
        EXPECT_EQ(img.byte(5), b5[c]);
        EXPECT_EQ(img.byte(191), b191[c]);
        // The letter minus 'a' is the index: code 45 has g, index 6, which is 60 and 105. Curve
        // letters count from 'A' in the same way; code 45 has H, index 7, the row that starts with
        // 248.
        EXPECT_EQ(img.byte(192), pairs[pair[c] - 'a'].first);
        EXPECT_EQ(img.byte(193), pairs[pair[c] - 'a'].second);
        EXPECT_EQ(img.byte(252), b252[c]);
        EXPECT_EQ(img.byte(254), b254[c]);
        EXPECT_EQ(img.byte(255), c == 16 ? 1 : 0);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(img.word(115 + i), curves[curve[c] - 'A'][static_cast<size_t>(i)]) << i;
        EXPECT_EQ(m.chokeModel, c == 38 ? 1 : 0);
    }
}

// Byte 253 and the channels follow the engine type alone, whatever bike the image names.
TEST(EngineConsts, EveryEngineTypeTakesItsChannels)
{
    // clang-format off
    const int b253[26] = {4, 11, 11, 11, 11, 11, 11, 4, 11, 11, 11, 11, 11, 4, 11, 11, 11, 11, 4, 4,
                          11, 11, 4, 11, 11, 11};
    // The count also picks the row in maps, whose empty row 0 just keeps index and count equal.
    // Each map repeats after count entries, so with three channels the fourth position returns to
    // 0.
    const int channels[26] = {2, 2, 2, 2, 4, 2, 4, 1, 4, 4, 4, 1, 4, 2, 4, 2, 2, 4, 4, 2,
                              4, 2, 1, 3, 4, 2};
    // clang-format on
    const std::array<int, 4> maps[5] = {{}, {0, 0, 0, 0}, {0, 1, 0, 1}, {0, 1, 2, 0}, {0, 1, 2, 3}};
    for (int t = 0; t < 26; ++t) {
        SCOPED_TRACE(t);
        ImageModel m;
        m.image.bytes.fill(0xEE);
        // Bike 11 would normally mean type 12, but SetModelEngineType isn't called, so byte 2
        // keeps t. A setter that went by the bike would give the same channels for every t.
        m.image.setByte(field::bBikeCode, 11);
        m.image.setByte(field::bEngineType, static_cast<uint8_t>(t));
        SetEngineDefaults(m);
        EXPECT_EQ(m.image.byte(253), b253[t]);
        EXPECT_EQ(m.image.byte(256), channels[t]);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(m.image.byte(257 + i), maps[channels[t]][static_cast<size_t>(i)]) << i;
    }
}
