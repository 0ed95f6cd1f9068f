// The keyword parameter reader on arbitrary bytes, the way Open hands it a file.
#include "files/param_file.h"
#include "image/bike_models.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/fuzz/fuzz_input.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes = fuzz::AsText(data, size);
    // The model the file meets comes from the bytes' hash, so seeds stay plain files.
    const uint32_t h = fuzz::Hash(bytes);
    const uint8_t bike = BikeModelTable[h % kBikeModelCount].code;
    ImageModel m = fuzz::StartModel(bike, (h >> 8) % 4 == 0, static_cast<uint8_t>(h >> 16));
    const ImageModel before = m;

    if (ReadTextParamFile(bytes, m) != ParamFileRead::Applied) {
        FUZZ_CHECK(fuzz::SameModel(m, before), "a refused parameter file changed the model");
        return 0;
    }
    fuzz::CheckValidationSettles(m);

    // What we save of a validated image opens, once validated, as an image that saves to the same
    // file. (Flags are saved as 0 or 1 whatever byte a file gave them, so the image itself may
    // differ in them; the saved file may not.)
    const std::string saved = WriteTextParamFile(m.image, {});
    ImageModel back = fuzz::StartModel(bike, false, 0);
    FUZZ_CHECK(ReadTextParamFile(saved, back) == ParamFileRead::Applied, "a file the program wrote was refused");
    fuzz::CheckValidationSettles(back);
    FUZZ_CHECK(WriteTextParamFile(back.image, {}) == saved, "a saved parameter file opened as another set");
    return 0;
}
