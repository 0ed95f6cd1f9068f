#pragma once
// Text in the 8-bit code page of the unit, the parameter files and the image.
// The program holds text as UTF-8; where it crosses into those bytes it is
// Windows-1250 on Central European systems, else Windows-1252. Line breaks
// are "\n" in text and CR LF in bytes.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/sys/environment.h"

namespace korvane::sys {

enum class CodePage { Windows1250, Windows1252 };

// From the system locale: the first set one of LC_ALL, LC_CTYPE and LANG;
// languages cs, sk, pl, hu, sl and hr use Windows-1250, all others 1252.
CodePage codePageForLocale(const EnvLookup& env = processEnvironment());

class CodePageConverter {
public:
    explicit CodePageConverter(CodePage codePage) : codePage_(codePage) {}
    static CodePageConverter forSystemLocale(const EnvLookup& env = processEnvironment())
    {
        return CodePageConverter(codePageForLocale(env));
    }

    CodePage codePage() const { return codePage_; }

    // UTF-8 to code page bytes. A character the code page lacks, and every
    // byte of malformed UTF-8, becomes "?"; "\n" and "\r\n" become CR LF.
    std::string toBytes(std::string_view utf8) const;

    // Code page bytes to UTF-8. CR LF and a lone LF become "\n"; a byte the
    // code page leaves undefined becomes "?".
    std::string toText(std::string_view bytes) const;

    // The number of bytes toBytes gives (a line break counts two).
    std::size_t byteLength(std::string_view utf8) const;

private:
    CodePage codePage_;
};

} // namespace korvane::sys
