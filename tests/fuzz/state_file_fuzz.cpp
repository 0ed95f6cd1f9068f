// The state file reader: what it accepts must survive being written and read again unchanged
// (its flags are taken as read; the start validates them), and the start's validation of the
// image it holds must settle in one pass.
#include "files/settings.h"
#include "image/engine_consts.h"
#include "image/inj_defaults.h"
#include "tests/fuzz/fuzz_checks.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<StateFileData> d = ParseStateFile(fuzz::AsText(data, size));
    if (!d)
        return 0;
    const std::optional<StateFileData> again = ParseStateFile(FormatStateFile(*d));
    FUZZ_CHECK(again.has_value(), "a state file the program wrote was refused");
    FUZZ_CHECK(again->image == d->image && again->wholeMapFlags == d->wholeMapFlags,
               "a written state file read back as other values");

    // What the start does with an accepted file: the image over the default set, its bike's
    // engine and tables, then the validation.
    ImageModel m = fuzz::StartModel(11, false, 0);
    m.image = d->image;
    SetModelEngineType(m);
    SelectDefaultMaps(m);
    fuzz::CheckValidationSettles(m);
    return 0;
}
