// The state file reader: what it accepts must survive being written and read again unchanged.
#include "files/settings.h"
#include "tests/fuzz/fuzz_checks.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<StateFileData> d = ParseStateFile(fuzz::AsText(data, size));
    if (!d)
        return 0;
    for (uint8_t f : d->wholeMapFlags)
        FUZZ_CHECK(f <= 1, "an accepted state file holds a flag other than 0 or 1");
    const std::optional<StateFileData> again = ParseStateFile(FormatStateFile(*d));
    FUZZ_CHECK(again.has_value(), "a state file the program wrote was refused");
    FUZZ_CHECK(again->image == d->image && again->wholeMapFlags == d->wholeMapFlags,
               "a written state file read back as other values");
    return 0;
}
