// The older-map reader on arbitrary text: it always imports, so what it leaves must validate to a
// settled image.
#include "files/old_maps.h"
#include "image/bike_models.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/fuzz/fuzz_input.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = fuzz::AsText(data, size);
    const uint32_t h = fuzz::Hash(text);
    const uint8_t bike = BikeModelTable[h % kBikeModelCount].code;
    ImageModel m = fuzz::StartModel(bike, (h >> 8) % 4 == 0, static_cast<uint8_t>(h >> 16));
    ImageModel copy = m;
    ReadOldMapsText(text, copy);
    fuzz::CheckValidationSettles(copy);
    return 0;
}
