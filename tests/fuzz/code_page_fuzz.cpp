// The code-page converter both ways, in both code pages.
#include "platform/sys/code_page.h"
#include "tests/fuzz/fuzz_checks.h"

using namespace korvane;
using sys::CodePage;
using sys::CodePageConverter;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view in = fuzz::AsText(data, size);
    for (CodePage cp : {CodePage::Windows1250, CodePage::Windows1252}) {
        const CodePageConverter c(cp);
        // Bytes from a file or the unit become clean text; a zero byte may pass as U+0000.
        const std::string text = c.toText(in);
        std::string noZero = text;
        std::erase(noZero, '\0');
        FUZZ_CHECK(fuzz::IsCleanUtf8(noZero), "code page bytes gave malformed UTF-8");
        // Text turned to bytes and back is stable after one pass.
        const std::string bytes = c.toBytes(text);
        FUZZ_CHECK(c.byteLength(text) == bytes.size(), "byteLength disagrees with toBytes");
        FUZZ_CHECK(c.toText(bytes) == text || text.find('\r') != std::string::npos,
                   "text without CR changed through the code page");
        // A lone CR before a line break merges into it on each pass, so CRs are left out here.
        auto noCr = [](std::string s) {
            std::erase(s, '\r');
            return s;
        };
        const std::string once = c.toText(c.toBytes(in));
        FUZZ_CHECK(noCr(c.toText(c.toBytes(once))) == noCr(once), "the code page round trip did not settle");
        FUZZ_CHECK(c.byteLength(in) == c.toBytes(in).size(), "byteLength disagrees on raw input");
    }
    return 0;
}
