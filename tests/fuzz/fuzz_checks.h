#pragma once
// Invariants the fuzz drivers hold every reader to. A broken invariant aborts with a message, so
// libFuzzer keeps the input as a crash and the regression inputs in tests/fuzz/regressions replay it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "image/image_model.h"
#include "image/validation.h"

namespace korvane::fuzz {

[[noreturn]] inline void Fail(const char* what)
{
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

#define FUZZ_CHECK(cond, what)                                                                                         \
    do {                                                                                                               \
        if (!(cond))                                                                                                   \
            ::korvane::fuzz::Fail(what);                                                                               \
    } while (0)

inline std::string_view AsText(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Everything of the model the readers may touch. The table pointers are left out: they follow
// the bike code in the image.
inline bool SameModel(const ImageModel& a, const ImageModel& b)
{
    return a.image == b.image && a.baseInjMaps == b.baseInjMaps && a.percentInjMaps == b.percentInjMaps &&
           a.fullAdvanceDefaults == b.fullAdvanceDefaults && a.wideDefaultTables == b.wideDefaultTables &&
           a.chokeModel == b.chokeModel && a.idleStep == b.idleStep && a.idleStepMax == b.idleStepMax &&
           a.sameMode == b.sameMode && a.coupledMode == b.coupledMode && a.activePageOnly == b.activePageOnly &&
           a.currentPage == b.currentPage;
}

// What the window does after an accepted file: validate once. A second pass must find nothing
// left to correct, or the image shown and sent would depend on how often it was validated.
inline void CheckValidationSettles(ImageModel& m)
{
    uint8_t language = 0, com = 1, autoPort = 0;
    CheckParamLimits(m, language, com, autoPort);
    const ImageModel once = m;
    const uint8_t l1 = language, c1 = com, a1 = autoPort;
    CheckParamLimits(m, language, com, autoPort);
    FUZZ_CHECK(SameModel(m, once), "a second CheckParamLimits changed the model");
    FUZZ_CHECK(language == l1 && com == c1 && autoPort == a1, "a second CheckParamLimits changed a setting");
}

// A model as the window holds it before opening a file: a validated default set, the whole image
// or only the active page taken from a file.
ImageModel StartModel(uint8_t bikeCode, bool activePageOnly, uint8_t page);

// True when the text is well-formed UTF-8 without a zero byte.
bool IsCleanUtf8(std::string_view s);

} // namespace korvane::fuzz
