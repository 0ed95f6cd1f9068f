// The identification-block decoder on any 150 bytes from the unit.
#include <algorithm>
#include <array>

#include "link/unit_frame.h"
#include "tests/fuzz/fuzz_checks.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::array<uint8_t, kFrameData> id{};
    std::copy_n(data, std::min(size, id.size()), id.begin());
    const UnitIdTexts t = DecodeUnitIdBlock(id);
    for (const std::string* s : {&t.name, &t.date, &t.time})
        FUZZ_CHECK(s->find('\0') == std::string::npos, "a zero byte reached an identification text");
    FUZZ_CHECK(t.name.size() <= static_cast<size_t>(kIdNameLength), "the unit name is too long");
    FUZZ_CHECK(t.time.size() == 5 && t.time[2] == ':', "the unit time is not hh:mm");
    FUZZ_CHECK(t.date.size() >= 8 && t.date.size() <= 12, "the unit date has an odd length");
    return 0;
}
