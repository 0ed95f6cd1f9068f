/*
 * Builds the model a fuzz driver starts from and judges the UTF-8 a reader hands back.
 */
#include "tests/fuzz/fuzz_checks.h"

#include "image/defaults.h"
#include "image/pages.h"

namespace korvane::fuzz {

ImageModel StartModel(uint8_t bikeCode, bool activePageOnly, uint8_t page)
{
    ImageModel m;
    m.image.setByte(field::bBikeCode, bikeCode);
    SetDefaultParameters(m);
    // CheckParamLimits may change these settings too, but the model does not hold them, so they
    // are dropped.
    uint8_t language = 0, com = 1, autoPort = 0;
    CheckParamLimits(m, language, com, autoPort);
    m.activePageOnly = activePageOnly ? 1 : 0;
    // The remainder turns any input byte into a valid page index.
    m.currentPage = static_cast<uint8_t>(page % kPageCount);
    return m;
}

bool IsCleanUtf8(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == 0)
            return false;
        const int more = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        // C0 and C1 could only begin overlong forms of ASCII. The last test catches a cut
        // sequence: E2 82 alone needs index 2 in a text of size 2.
        if (more < 0 || (more == 1 && c < 0xC2) || i + static_cast<size_t>(more) >= s.size())
            return false;
        for (int k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0xC0) != 0x80)
                return false;
        i += static_cast<size_t>(more) + 1;
    }
    return true;
}

} // namespace korvane::fuzz
