#include "image/engine_consts.h"

#include <initializer_list>

namespace korvane {
// clang-format off
namespace {

bool among(int code, std::initializer_list<int> codes)
{
    for (int c : codes)
        if (c == code)
            return true;
    return false;
}

// The list does not own its numbers: it refers to an array that lives as long as the braces
// written in the call. A row is therefore good for use inside byCode but must not be stored for
// later.
struct CodeValue {
    int value;
    std::initializer_list<int> codes;
};

// Value of the first row listing the code, else the fallback.
int byCode(int code, std::initializer_list<CodeValue> rows, int fallback)
{
    // Rows are tried from the top, so a code entered twice would take the value of the upper row.
    for (const CodeValue& r : rows)
        if (among(code, r.codes))
            return r.value;
    return fallback;
}

constexpr int kKeep = -1; // a table cell that leaves its byte as it was
constexpr int kLobe = -2; // a table cell that takes LobeWidth (byte 46)

// The row number is the engine type and the column is the offset from bEngineTypeConsts, so rows
// can't be reordered, and a new type goes at the end together with a higher limit in
// SetEngineTypeDefaults. Cells are int so that the negative markers stay apart from real values; 0
// is a real value and does get written.
constexpr int kEngineTypeConsts[26][14] = {
    {5, 10, kKeep, kKeep, 4, 1, 60, 6, 0, 12, 5, 10, kKeep, kKeep},
    {2, 36, kKeep, kKeep, 14, 5, 12, 28, 2, 20, 1, 13, kKeep, kKeep},
    {22, 40, kKeep, kKeep, 12, 4, 15, 23, 2, 16, 7, 13, kKeep, kKeep},
    {15, 33, kKeep, kKeep, 11, 4, 15, 22, 2, 16, 12, 5, kKeep, kKeep},
    {14, 20, 8, 2, 6, 2, 30, 12, 0, 24, 14, 20, 8, 2},
    {5, 14, kKeep, kKeep, 6, 2, 30, 12, 0, 24, 5, 14, kKeep, kKeep},
    {14, 5, 20, 11, 6, 2, 30, 12, 0, 24, 5, 14, 20, 11},
    {3, kKeep, kKeep, kKeep, 2, 1, kLobe, 2, 0, 24, 14, 20, 8, 2},
    {7, 11, 3, 15, 4, 2, 45, 8, 0, 16, 7, 11, 3, 15},
    {29, 41, 18, 6, 12, 4, 15, 23, 1, 24, 15, 21, 9, 3},
    {29, 41, 19, 7, 12, 4, 15, 22, 2, 16, 10, 14, 6, 2},
    {7, kKeep, kKeep, kKeep, 11, 4, 15, 23, 1, 24, 3, 15, kKeep, kKeep},
    {10, 14, 6, 2, 4, 2, 45, 8, 0, 16, 10, 14, 6, 2},
    {3, 6, kKeep, kKeep, 2, 1, 90, 4, 0, 8, 3, 6, kKeep, kKeep},
    {28, 40, 18, 6, 12, 4, 15, 22, 2, 16, 10, 14, 6, 2},
    {12, 28, kKeep, kKeep, 12, 4, 15, 22, 2, 16, 4, 10, kKeep, kKeep},
    {18, 34, kKeep, kKeep, 12, 4, 15, 22, 2, 16, 6, 12, kKeep, kKeep},
    {8, 12, 4, 0, 4, 2, 45, 8, 0, 16, 8, 12, 4, 0},
    {5, 7, 3, 1, 2, 1, 90, 4, 0, 8, 5, 7, 3, 1},
    {2, 6, kKeep, kKeep, 4, 2, 45, 4, 0, 8, 5, 7, 3, 1},
    {6, kKeep, kKeep, kKeep, 6, 2, 30, 11, 1, 12, 3, 9, kKeep, kKeep},
    {30, 58, kKeep, kKeep, 17, 6, 10, 34, 2, 24, 10, 19, kKeep, kKeep},
    {3, kKeep, kKeep, kKeep, 2, 1, kLobe, 2, 0, 24, 14, 20, 8, 2},
    {34, 20, 4, kKeep, 12, 4, 15, 22, 2, 16, 12, 7, 1, kKeep},
    {16, 3, 12, 7, 4, 2, 45, 9, 0, 16, 15, 3, 11, 7},
    {4, 7, kKeep, kKeep, 2, 1, 90, 4, 0, 8, 4, 7, kKeep, kKeep},
};

} // namespace

uint8_t ChokeModelOf(int bikeCode) { return bikeCode == 38 ? 1 : 0; }

void SetModelEngineType(ImageModel& m)
{
    ParamImage& img = m.image;
    const int code = img.byte(field::bBikeCode);
    m.chokeModel = ChokeModelOf(code);
    img.setByte(4, among(code, {0, 25, 37, 40, 50, 52}) ? 30 : 19);
    img.setByte(3, static_cast<uint8_t>(byCode(code,
                                               {{35, {17, 27, 51}},
                                                {50, {18, 34, 35, 42, 47}},
                                                {60, {32, 33, 44}},
                                                {65, {1, 2, 4, 7, 8, 9, 10, 19, 22, 30, 31, 36, 45, 48, 53}},
                                                {70, {3, 5, 21, 24, 28, 46}},
                                                {75, {0, 16, 25, 37, 40, 43, 52}},
                                                {85, {6, 11, 12, 13, 14, 15, 20, 23, 26, 29, 38, 39, 41, 49, 50}}},
                                               70)));
    img.setByte(5, among(code, {26, 34, 47, 48, 49, 50, 51, 52}) ? 1 : 0);
    const int type = byCode(code,
                            {{0, {0}},           {1, {39}},         {2, {1, 30}},
                             {3, {24}},          {4, {2, 3, 4, 21, 22, 28, 46}},
                             {5, {5}},           {6, {31}},         {7, {32, 33}},
                             {8, {6}},           {9, {7, 19, 29}},  {10, {8, 36}},
                             {11, {38}},         {12, {9, 11, 12, 13, 15}},
                             {13, {16, 25}},     {14, {14, 20, 23, 26, 34, 41, 47, 48, 49, 51}},
                             {15, {40}},         {16, {37}},        {17, {10, 17, 27}},
                             {18, {18}},         {19, {35}},        {20, {42}},
                             {21, {43}},         {22, {44}},        {23, {45, 53}},
                             {24, {50}},         {25, {52}}},
                            -1);
    if (type >= 0) // a code without a row leaves the engine type as it was
        img.setByte(field::bEngineType, static_cast<uint8_t>(type));
}

// Mixes two keys: most bytes follow the bike code, while byte 253 and the channel layout follow
// the engine type already in the image.
void SetEngineDefaults(ImageModel& m)
{
    ParamImage& img = m.image;
    const int code = img.byte(field::bBikeCode);
    const int type = img.byte(field::bEngineType);
    img.setByte(255, code == 16 ? 1 : 0);
    img.setByte(254, among(code, {0, 1, 6, 7, 8, 9, 10, 19, 30, 36, 43, 45, 48, 53}) ? 50 : 25);
    img.setByte(253, among(type, {0, 7, 13, 18, 19, 22}) ? 4 : 11);
    // Codes 0 to 53 are all listed, some of them with 150 itself, so the fallback serves only
    // codes above 53.
    img.setByte(field::bMaxRpm,
                static_cast<uint8_t>(byCode(code,
                                            {{95, {52}},
                                             {100, {24, 53}},
                                             {105, {16, 25, 37}},
                                             {108, {1, 30}},
                                             {109, {15, 29, 50}},
                                             {110, {0, 5, 9, 10, 40}},
                                             {115, {39, 43}},
                                             {120, {4, 13, 14, 22, 31, 38, 51}},
                                             {124, {21}},
                                             {127, {8, 36}},
                                             {130, {26, 35}},
                                             {135, {45}},
                                             {136, {12, 23}},
                                             {138, {17}},
                                             {140, {2, 6, 7, 11, 19, 20, 32, 44, 47, 49}},
                                             {143, {27}},
                                             {150, {3, 18, 28, 33, 42}},
                                             {152, {48}},
                                             {154, {41}},
                                             {155, {46}},
                                             {158, {34}}},
                                            150)));
    // Unlisted codes are ordinary here: 0 is the regular value for many bikes, for example codes 0
    // to 10.
    img.setByte(191, static_cast<uint8_t>(byCode(code,
                                                 {{1, {11, 12, 13, 14, 15, 16, 20, 23, 26, 29, 41, 49, 50, 52}},
                                                  {3, {17, 18, 27, 34, 35, 42, 47, 51}},
                                                  {2, {25}},
                                                  {4, {48}}},
                                                 0)));
    // Code 52 has no row of its own: it takes 55, 103, the pair of the bikes it shares its model
    // curve and corrections with (16, 25, 37, 40). Codes above 53 keep the previous bike's pair.
    struct Pair { int b192, b193; std::initializer_list<int> codes; };
    // Both values of a row belong together and are written together. Code 48, for example, puts 48
    // in byte 192 and 107 in byte 193.
    const Pair pairs[] = {
        {61, 104, {0, 43}},
        {55, 103, {1, 12, 13, 14, 15, 16, 23, 24, 25, 26, 29, 30, 34, 37, 38, 39, 40, 47, 49, 50, 52}},
        {59, 104, {2, 3, 4, 21, 22, 28, 31, 46}},
        {58, 104, {5}},
        {56, 104, {6, 11, 20, 32, 33, 41, 44}},
        {48, 107, {7, 19, 48}},
        {60, 105, {8, 9, 10, 36, 45, 53}},
        {59, 105, {17, 27, 51}},
        {63, 105, {18, 35, 42}},
    };
    for (const Pair& p : pairs)
        if (among(code, p.codes)) {
            img.setByte(192, static_cast<uint8_t>(p.b192));
            img.setByte(193, static_cast<uint8_t>(p.b193));
            break;
        }
    // Starts from four channels, which also serves types not named below. In each case the map
    // entry i equals i modulo the count, so no entry points at a channel beyond the count: two
    // channels give 0, 1, 0, 1 and three give 0, 1, 2, 0. Keep count and map in step when adding a
    // type.
    int count = 4;
    std::array<uint8_t, 4> map{0, 1, 2, 3};
    if (among(type, {7, 11, 22})) {
        count = 1;
        map = {0, 0, 0, 0};
    } else if (among(type, {0, 1, 2, 3, 5, 13, 15, 16, 19, 21, 25})) {
        count = 2;
        map = {0, 1, 0, 1};
    } else if (type == 23) {
        count = 3;
        map = {0, 1, 2, 0};
    }
    img.setByte(field::bChannelCount, static_cast<uint8_t>(count));
    for (int i = 0; i < 4; ++i)
        img.setByte(field::bChannelMap + i, map[static_cast<size_t>(i)]);
}

// Reads only the bike code, so it does not depend on the engine type having been set. Unlike the
// byte pairs 192 and 193, the nine words are written for any code, listed or not.
void SetModelCurveDefaults(ImageModel& m)
{
    // The points are 16-bit because many exceed a byte, up to 379. In each curve the seventh point
    // is 100 and the values do not rise from left to right.
    struct Row { std::array<uint16_t, 9> v; std::initializer_list<int> codes; };
    static const Row rows[] = {
        {{270, 207, 179, 151, 132, 115, 100, 90, 81}, {0, 24, 43}},
        {{194, 166, 149, 136, 126, 114, 100, 95, 91}, {1, 30}},
        {{227, 188, 155, 130, 112, 100, 100, 93, 84}, {2, 3, 21, 28, 46}},
        {{379, 269, 190, 150, 127, 114, 100, 91, 86}, {4, 31}},
        {{249, 208, 164, 143, 122, 112, 100, 88, 80}, {5}},
        {{193, 168, 149, 131, 119, 109, 100, 94, 86}, {6, 11, 20, 32, 33, 41, 44}},
        {{226, 186, 156, 140, 123, 113, 100, 92, 87}, {7, 19, 48}},
        {{248, 195, 175, 150, 133, 118, 100, 95, 88}, {8, 9, 10, 36, 45, 53}},
        {{234, 184, 154, 137, 125, 115, 100, 91, 86}, {16, 25, 37, 40, 52}},
        {{225, 190, 160, 140, 125, 115, 100, 90, 80}, {17, 27, 51}},
        {{230, 185, 160, 140, 125, 110, 100, 90, 90}, {18, 35, 42}},
        {{379, 269, 190, 150, 127, 114, 100, 92, 86}, {22}},
    };
    // The curve for codes without a row, such as 12, and for codes above 53.
    static const std::array<uint16_t, 9> others{220, 165, 148, 135, 125, 113, 100, 94, 82};
    const int code = m.image.byte(field::bBikeCode);
    // Points at one of the static curves instead of copying it; their static storage keeps the
    // pointer good after the loop.
    const std::array<uint16_t, 9>* v = &others;
    for (const Row& r : rows)
        if (among(code, r.codes)) {
            v = &r.v;
            break;
        }
    for (int i = 0; i < 9; ++i)
        m.image.setWord(field::wModelCurve + i, (*v)[static_cast<size_t>(i)]);
}

// Copies one table row into the image, cell by cell. Type 7 writes 3 to the first byte, leaves the
// next three alone, then writes 2 and 1, and fills the seventh from the lobe width.
void SetEngineTypeDefaults(ImageModel& m)
{
    const int type = m.image.byte(field::bEngineType);
    // The table ends at row 25, so this test also guards the index below.
    if (type > 25) // no row for this type: the bytes stay as they are
        return;
    for (int i = 0; i < 14; ++i) {
        const int v = kEngineTypeConsts[type][i];
        // Must come before the write: cast to a byte, the marker -1 would be stored as 255.
        if (v == kKeep)
            continue;
        // The lobe width is copied as it stands now, so it has to be in the image before this
        // runs, and a later change to it needs another run to reach this byte. Only the rows for
        // types 7 and 22 use it.
        m.image.setByte(field::bEngineTypeConsts + i,
                        v == kLobe ? m.image.byte(field::bLobeWidth) : static_cast<uint8_t>(v));
    }
}

// clang-format on
} // namespace korvane
