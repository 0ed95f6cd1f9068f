// The service-mode scanner: it finds the keyword only where the text holds it.
#include "files/settings.h"
#include "tests/fuzz/fuzz_checks.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = fuzz::AsText(data, size);
    const bool found = HasServiceModeKeyword(text, kServiceModeKeyword);
    if (text.find(kServiceModeKeyword) == std::string_view::npos)
        FUZZ_CHECK(!found, "service mode found in a text without the keyword");
    // The keyword alone on a line after the text is always a whole word.
    const std::string framed = std::string(text) + "\r\n" + kServiceModeKeyword + "\r\n";
    FUZZ_CHECK(HasServiceModeKeyword(framed, kServiceModeKeyword), "the keyword on a line of its own was missed");
    return 0;
}
