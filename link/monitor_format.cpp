/*
 * Builds a caption in one pass over the format string. Plain characters are copied, and each
 * conversion takes the next argument, turns it into text, with intText or realText for numbers,
 * and hands it to pad for the width. Numbers go through std::to_chars, so the decimal sign does
 * not depend on the locale.
 */
#include "link/monitor_format.h"

#include <charconv>
#include <cstdlib>
#include <vector>

namespace korvane {

namespace {

void pad(std::string& out, std::string_view body, int width, bool left, bool zero)
{
    const int fill = width - static_cast<int>(body.size());
    // The width is a minimum: a longer body is not cut.
    if (fill <= 0) {
        out.append(body);
        return;
    }
    if (left) {
        out.append(body);
        out.append(static_cast<size_t>(fill), ' ');
    } else if (zero) {
        // Zeros go between the sign and the digits.
        size_t signLen = (!body.empty() && (body[0] == '-' || body[0] == '+')) ? 1 : 0;
        // For example, -5 with a width of 4 becomes -005.
        out.append(body.substr(0, signLen));
        out.append(static_cast<size_t>(fill), '0');
        out.append(body.substr(signLen));
    } else {
        out.append(static_cast<size_t>(fill), ' ');
        out.append(body);
    }
}

std::string intText(long long v)
{
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string realText(double v, int precision)
{
    // A very large double takes over 300 digits in fixed notation; when a long precision no longer
    // fits as well, the result is a question mark.
    char buf[512];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, precision);
    if (r.ec != std::errc())
        return "?";
    return std::string(buf, r.ptr);
}

} // namespace

std::string FormatText(std::string_view fmt, std::initializer_list<FormatArg> args)
{
    std::string out;
    auto next = args.begin();
    size_t i = 0;
    while (i < fmt.size()) {
        const char c = fmt[i];
        if (c != '%') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
            out.push_back('%');
            i += 2;
            continue;
        }
        // Try to read a conversion: flags, width, precision, type.
        size_t j = i + 1;
        // A plus sign or a blank is read over but has no effect.
        bool left = false, zero = false;
        while (j < fmt.size() && (fmt[j] == '-' || fmt[j] == '0' || fmt[j] == '+' || fmt[j] == ' ')) {
            left = left || fmt[j] == '-';
            zero = zero || fmt[j] == '0';
            ++j;
        }
        // Reading stops after four digits at most, so the number cannot overflow; a fifth is taken
        // for the type, and the percent sign then prints as itself.
        int width = 0;
        while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9' && width < 1000)
            width = width * 10 + (fmt[j++] - '0');
        // -1 means that no precision was given: 'f' then uses 6 digits and 's' keeps the whole
        // text.
        int precision = -1;
        if (j < fmt.size() && fmt[j] == '.') {
            ++j;
            precision = 0;
            while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9' && precision < 100)
                precision = precision * 10 + (fmt[j++] - '0');
        }
        const char type = j < fmt.size() ? fmt[j] : '\0';
        const bool known = type == 'd' || type == 'i' || type == 'u' || type == 'f' || type == 's';
        if (!known) {
            // Only the percent sign is consumed, so what the scan looked at is read again as plain
            // text, such as the bracket in "[%]".
            out.push_back('%'); // begins no conversion: printed as itself
            ++i;
            continue;
        }
        if (next == args.end()) {
            out.append(fmt.substr(i, j + 1 - i));
            i = j + 1;
            continue;
        }
        const FormatArg& a = *next++;
        std::string body;
        switch (type) {
        case 'd':
        case 'i':
        case 'u':
            // A real number passed to an integer conversion loses its fraction, so 2.9 prints as
            // 2.
            body = intText(a.kind == FormatArg::Real ? static_cast<long long>(a.d) : a.i);
            if (a.kind == FormatArg::Text)
                body = std::string(a.s);
            break;
        case 'f':
            body = realText(a.kind == FormatArg::Real ? a.d : static_cast<double>(a.i), precision < 0 ? 6 : precision);
            if (a.kind == FormatArg::Text)
                body = std::string(a.s);
            zero = zero && a.kind != FormatArg::Text;
            break;
        case 's':
            if (a.kind == FormatArg::Text) {
                body = std::string(precision >= 0 ? a.s.substr(0, static_cast<size_t>(precision)) : a.s);
            } else {
                body = a.kind == FormatArg::Real ? realText(a.d, 6) : intText(a.i);
            }
            zero = false;
            break;
        }
        pad(out, body, width, left, zero);
        i = j + 1;
    }
    return out;
}

} // namespace korvane
