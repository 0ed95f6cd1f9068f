#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace korvane {

// One argument of a monitor caption format.
struct FormatArg {
    enum Kind { Int, Real, Text };
    Kind kind;
    long long i = 0;
    double d = 0.0;
    std::string_view s;

    FormatArg(int v) : kind(Int), i(v) {}
    FormatArg(unsigned v) : kind(Int), i(v) {}
    FormatArg(long v) : kind(Int), i(v) {}
    FormatArg(long long v) : kind(Int), i(v) {}
    FormatArg(double v) : kind(Real), d(v) {}
    FormatArg(std::string_view v) : kind(Text), s(v) {}
    FormatArg(const std::string& v) : kind(Text), s(v) {}
    FormatArg(const char* v) : kind(Text), s(v) {}
};

// printf-style formatting of the program's own constant caption formats, independent of the
// locale. Supports %d %i %u %f %s with the flags '-' and '0', a width and a precision. "%%" gives
// one percent sign; a '%' that begins no conversion (at the end, or as in "[%]") prints itself.
// A conversion without an argument left prints as written. Texts from the text table must only
// ever be passed as %s arguments, never as `fmt`.
std::string FormatText(std::string_view fmt, std::initializer_list<FormatArg> args);

} // namespace korvane
