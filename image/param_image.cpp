#include "image/param_image.h"

#include <algorithm>

namespace korvane {

// A block number outside 1..19 (say from a garbled echo) reads as zeros and writes nothing.
ParamBlock paramBlock(const ParamImage& img, int k)
{
    ParamBlock b{};
    if (k < 1 || k > kBlockCount)
        return b;
    // Block 2, for example, is bytes 150 to 299.
    std::copy_n(img.block(k), kBlockSize, b.begin());
    return b;
}

void setParamBlock(ParamImage& img, int k, const ParamBlock& b)
{
    if (k < 1 || k > kBlockCount)
        return;
    std::copy_n(b.begin(), kBlockSize, img.block(k));
}

const FieldDef* findField(std::string_view name)
{
    for (const FieldDef& f : kFields)
        if (f.name == name)
            return &f;
    // Names must match exactly; callers have to handle null.
    return nullptr;
}

bool isUnusedByte(int n)
{
    // Both ends belong to a range, so {39, 39} covers one byte.
    return std::any_of(kUnusedBytes.begin(), kUnusedBytes.end(),
                       [n](const ByteRange& r) { return n >= r.first && n <= r.last; });
}

void storeMemo(ParamImage& img, const std::string& text)
{
    size_t len = std::min(text.size(), static_cast<size_t>(field::kMemoMaxChars));
    // A line end is kept whole or dropped whole, never cut after its CR.
    if (len < text.size() && len > 0 && text[len - 1] == '\r' && text[len] == '\n')
        --len;
    for (size_t i = 0; i < len; ++i)
        img.setByte(field::bMemoNotes + static_cast<int>(i), static_cast<uint8_t>(text[i]));
    img.setByte(field::bMemoNotes + static_cast<int>(len), 0);
    img.setByte(field::bMemoNotes + field::kMemoMaxChars, 0);
}

std::string showMemo(const ParamImage& img)
{
    std::string s;
    // The count bounds the read even when no zero is stored.
    for (int i = 0; i < field::kMemoMaxChars; ++i) {
        const uint8_t c = img.byte(field::bMemoNotes + i);
        if (c == 0)
            break;
        s.push_back(static_cast<char>(c));
    }
    return s;
}

} // namespace korvane
