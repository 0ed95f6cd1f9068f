#include "files/param_file.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "image/defaults.h"

namespace korvane {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr int kMemoStart = 2700;
constexpr int kMemoMax = 149;
constexpr int kMemoEnd = 2849; // always zero: the note's terminator
constexpr int kAnyPage = -1;   // taken only when the whole file is opened

// clang-format off
enum class Kind {
    Byte,       // byte pos · arg; read back / arg
    BytePlus,   // byte pos + 100
    ByteMinus,  // signed byte pos - 100
    Tps,        // (byte pos + 250) · 10, millivolts
    Word,       // word pos
    Flag5,      // "    1"
    Flag6,      // "    1 "
    Flag7,      // "     1 "
    ByteMap,    // 150 bytes from pos
    WordMap,    // 150 words from pos
    ServoMap,   // 150 bytes from pos, · 20 unless percent byte arg is set
    Cont,       // line break and indent
    Break,      // bare line break
};
// clang-format on

struct Item {
    Kind kind;
    int pos = 0;
    int arg = 1;
};

struct Section {
    std::string_view keyword;
    std::string_view heading; // the keyword as written, with its padding
    int page;
    bool separateMapsOnly; // on a page-only open, skipped in coupled injection mode
    std::vector<Item> items;
};

// Section body builder: ranges are inclusive and written in rising order.
struct Body {
    std::vector<Item> items;
    Body& bytes(int from, int to, int mul = 1)
    {
        for (int n = from; n <= to; ++n)
            items.push_back({Kind::Byte, n, mul});
        return *this;
    }
    Body& byte(int n, int mul = 1) { return bytes(n, n, mul); }
    Body& words(int from, int to)
    {
        for (int k = from; k <= to; ++k)
            items.push_back({Kind::Word, k});
        return *this;
    }
    Body& word(int k) { return words(k, k); }
    Body& plus(int from, int to)
    {
        for (int n = from; n <= to; ++n)
            items.push_back({Kind::BytePlus, n});
        return *this;
    }
    Body& minus(int from, int to)
    {
        for (int n = from; n <= to; ++n)
            items.push_back({Kind::ByteMinus, n});
        return *this;
    }
    Body& add(Kind k, int pos = 0, int arg = 1)
    {
        items.push_back({k, pos, arg});
        return *this;
    }
    Body& c() { return add(Kind::Cont); }
    Body& n() { return add(Kind::Break); }
};

std::string padded(std::string_view kw, size_t width)
{
    std::string s(kw);
    if (s.size() < width)
        s.append(width - s.size(), ' ');
    return s;
}

const std::vector<Section>& sections()
{
    // clang-format off
    static const std::vector<Section> table = [] {
        std::vector<Section> t;
        auto sec = [&](std::string_view kw, int page, Body b, bool star = false) {
            t.push_back({kw, {}, page, star, std::move(b.items)});
        };
        sec("BIKE", kAnyPage, Body().byte(0).c());
        sec("APS_IAPS", 10, Body().words(3, 6).c().words(7, 10));
        sec("WATER_TEMP_SENSOR", 10, Body().c().words(97, 105));
        sec("AIR_TEMP_SENSOR", 10, Body().c().words(106, 114));
        sec("INPUTS", 0, Body().bytes(22, 27));
        sec("LIMITER", 0, Body().bytes(28, 31, 100).byte(32));
        sec("TPS", 10, Body().byte(33, 10).add(Kind::Tps, 34));
        sec("POTENTIOMETER", 10, Body().bytes(75, 76));
        sec("COOLING", 0, Body().byte(35));
        sec("RPM", 0, Body().byte(36).minus(37, 37));
        sec("INTAKE_PORT", 0, Body().byte(38, 100).n());
        sec("ADVANCE_MISC", 1, Body().byte(40).minus(41, 44).bytes(45, 46));
        sec("RPM_ADV", 1, Body().bytes(365, 379, 100));
        sec("ADVANCE", 1, Body().add(Kind::ByteMap, 500));
        sec("JET1_MISC", 2, Body().byte(47).bytes(48, 49).bytes(50, 51, 100));
        sec("RPM_JET_1A", 2, Body().bytes(380, 394, 100));
        sec("JET_1A", 2, Body().add(Kind::WordMap, 325));
        sec("RPM_JET_2A", 3, Body().bytes(395, 409, 100), true);
        sec("JET_2A", 3, Body().add(Kind::WordMap, 475), true);
        sec("RPM_JET_3A", 4, Body().bytes(410, 424, 100), true);
        sec("JET_3A", 4, Body().add(Kind::WordMap, 625), true);
        sec("RPM_JET_4A", 5, Body().bytes(425, 439, 100), true);
        sec("JET_4A", 5, Body().add(Kind::WordMap, 775), true);
        sec("RPM_JET_B", 6, Body().bytes(440, 454, 100));
        sec("JET_B", 6, Body().add(Kind::ByteMap, 1850));
        sec("IAP_MISC", 7, Body().bytes(52, 55));
        sec("IAP_IAP", 7, Body().words(142, 151));
        sec("RPM_IAP", 7, Body().bytes(455, 469, 100));
        sec("IAP", 7, Body().add(Kind::WordMap, 1000));
        sec("POSITION_A", 8, Body().byte(56).c().bytes(305, 319, 100).c().bytes(320, 334, 5).n());
        sec("POSITION_B", 8, Body().byte(57).c().bytes(335, 349, 100).c().bytes(350, 364, 5).n());
        sec("SERVO_IN", 11,
            Body().add(Kind::Flag5, 59).add(Kind::Flag7, 63).byte(61, 5).byte(65)
                .add(Kind::Flag6, 66).byte(77).byte(78, 250));
        sec("RPM_SERVO_IN", 11, Body().bytes(485, 499, 100));
        sec("SERVO_IN_VALUE", 11, Body().c().add(Kind::ServoMap, 2450, 63).n());
        sec("SERVO_EX", 12,
            Body().add(Kind::Flag5, 58).add(Kind::Flag7, 62).byte(60, 5).byte(64));
        sec("RPM_SERVO_EX", 12, Body().bytes(470, 484, 100));
        sec("SERVO_EX_VALUE", 12, Body().c().add(Kind::ServoMap, 2300, 62));
        sec("IDLE", 13,
            Body().byte(2600).byte(2601, 100).byte(2602).c().byte(2603).byte(2604, 250)
                .byte(2605).byte(2606, 10).c().word(1320).c().words(1304, 1312).c()
                .bytes(2627, 2630).c().bytes(2631, 2639, 50).c().c());
        sec("CHOKE", 9, Body().bytes(67, 70).c().plus(71, 74));
        sec("START_INJ", 9, Body().byte(92).c());
        sec("INJ_CORR", 9, Body().bytes(80, 84).c().bytes(85, 89));
        sec("ACCEL", 9, Body().byte(90, 10).byte(91, 50).n());
        sec("ACC_CORR", 9, Body().words(1321, 1324));
        sec("ADVANCE_CORR", 9, Body().bytes(93, 97).c());
        sec("N2O", 14,
            Body().add(Kind::Flag6, 98).c().bytes(99, 100).byte(102, 100).byte(101, 100)
                .plus(158, 159).c().bytes(103, 104).byte(106, 100).byte(105, 100));
        sec("SPEED_PULSES", 16, Body().byte(138).word(80).c());
        sec("GEAR", 16, Body().bytes(136, 137).c().words(70, 76).c().words(81, 86));
        sec("GEAR_AUTO", 16, Body().byte(154).byte(155, 100).bytes(156, 157));
        sec("GEAR_CORR", 16, Body().minus(174, 179).c().bytes(180, 185));
        sec("PILOT_LIGHT", 15, Body().bytes(108, 113, 100).c().bytes(114, 119, 100));
        sec("CLUTCH", 15,
            Body().byte(120).byte(133, 100).bytes(134, 135).c().bytes(121, 126, 5).c()
                .bytes(127, 132, 10).n());
        sec("DISPLAY", 15, Body().add(Kind::Flag5, 107).n());
        sec("TUNING", 17,
            Body().byte(2650).byte(2655, 10).byte(2656).word(1326).byte(2654, 10).byte(2659)
                .byte(2657, 10).byte(2658).bytes(2660, 2661).c());
        sec("NO_READING", kAnyPage, Body().add(Kind::Flag5, 1).n());
        // clang-format on
        for (auto& s : t) {
            if (s.keyword == "WATER_TEMP_SENSOR" || s.keyword == "SERVO_IN_VALUE" || s.keyword == "SERVO_EX_VALUE")
                s.heading = s.keyword;
            else if (s.keyword == "AIR_TEMP_SENSOR")
                s.heading = "AIR_TEMP_SENSOR    ";
            else if (s.keyword == "POTENTIOMETER")
                s.heading = "POTENTIOMETER      ";
        }
        return t;
    }();
    return table;
}

constexpr std::string_view kMemoKeyword = "MEMO";
constexpr std::string_view kVersionsKeyword = "VERSIONS";

// ---- writing

void value(std::string& out, long v)
{
    // Five columns are enough for the largest values the table yields, 65535 for a word and 255 ·
    // 250 = 63750 for a scaled byte. The blank at the end keeps neighbouring numbers apart when
    // all five columns are filled.
    char buf[24];
    std::snprintf(buf, sizeof buf, "%5ld ", v);
    out += buf;
}

void cont(std::string& out)
{
    out += kCrLf;
    out.append(13, ' ');
}

// A stamp stays on its line, whatever bytes the unit sent: the reader passes over whole lines.
std::string oneLine(std::string text)
{
    for (char& ch : text)
        if (ch == '\r' || ch == '\n')
            ch = ' ';
    return text;
}

int servoFactor(const ParamImage& img, int percentByte) { return img.byte(percentByte) != 0 ? 1 : 20; }

void writeItem(std::string& out, const ParamImage& img, const Item& it)
{
    switch (it.kind) {
    case Kind::Byte: value(out, long(img.byte(it.pos)) * it.arg); break;
    case Kind::BytePlus: value(out, long(img.byte(it.pos)) + 100); break;
    case Kind::ByteMinus: value(out, long(img.byte(it.pos)) - 100); break;
    case Kind::Tps: value(out, (long(img.byte(it.pos)) + 250) * 10); break;
    case Kind::Word: value(out, img.word(it.pos)); break;
    case Kind::Flag5: out += img.byte(it.pos) ? "    1" : "    0"; break;
    case Kind::Flag6: out += img.byte(it.pos) ? "    1 " : "    0 "; break;
    case Kind::Flag7: out += img.byte(it.pos) ? "     1 " : "     0 "; break;
    case Kind::ByteMap:
    case Kind::WordMap:
    case Kind::ServoMap:
        for (int i = 0; i < field::kMapCells; ++i) {
            long v = 0;
            if (it.kind == Kind::WordMap)
                v = img.word(it.pos + i);
            else if (it.kind == Kind::ByteMap)
                v = img.byte(it.pos + i);
            else
                v = long(img.byte(it.pos + i)) * servoFactor(img, it.arg);
            value(out, v);
            if ((i + 1) % 15 == 0)
                cont(out);
        }
        break;
    case Kind::Cont: cont(out); break;
    case Kind::Break: out += kCrLf; break;
    }
}

// ---- reading

bool isBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

struct Cursor {
    std::string_view s;
    size_t pos = 0;
    size_t failedAt = 0; // where the last token began, or the end of the text when none was left

    void skipBlanks()
    {
        while (pos < s.size() && isBlank(s[pos]))
            ++pos;
    }
    std::optional<std::string_view> token()
    {
        skipBlanks();
        failedAt = pos;
        if (pos >= s.size())
            return std::nullopt;
        const size_t start = pos;
        while (pos < s.size() && !isBlank(s[pos]))
            ++pos;
        return s.substr(start, pos - start);
    }
};

// A decimal number with an optional sign; anything else is not a number. Magnitudes past what
// any field holds are capped, so they stay out of range instead of wrapping into it.
std::optional<long long> parseNumber(std::string_view t)
{
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        negative = t[i++] == '-';
    if (i >= t.size())
        return std::nullopt;
    long long v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            return std::nullopt;
        if (v < 1'000'000'000)
            v = v * 10 + (t[i] - '0');
    }
    return negative ? -v : v;
}

// One number stored as a byte: (v + offset) / divisor must land in 0..255.
bool readByte(Cursor& c, ImageModel& m, int n, int divisor, int offset, int max = 255)
{
    const auto t = c.token();
    if (!t)
        return false;
    const auto v = parseNumber(*t);
    if (!v)
        return false;
    const long long r = *v + offset;
    if (r < 0 || r / divisor > max)
        return false;
    m.image.setByte(n, static_cast<uint8_t>(r / divisor));
    return true;
}

bool readWord(Cursor& c, ImageModel& m, int k)
{
    const auto t = c.token();
    if (!t)
        return false;
    const auto v = parseNumber(*t);
    if (!v || *v < 0 || *v > 0xFFFF)
        return false;
    m.image.setWord(k, static_cast<uint16_t>(*v));
    return true;
}

bool readItem(Cursor& c, ImageModel& m, const Item& it)
{
    switch (it.kind) {
    case Kind::Byte: return readByte(c, m, it.pos, it.arg, 0);
    case Kind::BytePlus: return readByte(c, m, it.pos, 1, -100);
    case Kind::ByteMinus: return readByte(c, m, it.pos, 1, 100);
    case Kind::Tps: return readByte(c, m, it.pos, 10, -2500);
    case Kind::Word: return readWord(c, m, it.pos);
    case Kind::Flag5:
    case Kind::Flag6:
    // The writer knows only 0 and 1; any other number would reach the unit as a flag the
    // next saved file no longer shows.
    case Kind::Flag7: return readByte(c, m, it.pos, 1, 0, 1);
    case Kind::ByteMap:
        for (int i = 0; i < field::kMapCells; ++i)
            if (!readByte(c, m, it.pos + i, 1, 0))
                return false;
        return true;
    case Kind::WordMap:
        for (int i = 0; i < field::kMapCells; ++i)
            if (!readWord(c, m, it.pos + i))
                return false;
        return true;
    case Kind::ServoMap:
        // the factor comes from the percent flag as the file has set it so far
        for (int i = 0; i < field::kMapCells; ++i)
            if (!readByte(c, m, it.pos + i, servoFactor(m.image, it.arg), 0))
                return false;
        return true;
    case Kind::Cont:
    case Kind::Break: return true;
    }
    return false;
}

// The note: taken byte for byte after the blanks that follow the keyword, up to and including a
// zero byte or 149 bytes; the end of the file stands for a zero.
void readMemo(Cursor& c, ImageModel& m)
{
    c.skipBlanks();
    for (int i = 0; i < kMemoMax; ++i) {
        if (c.pos >= c.s.size()) {
            m.image.setByte(kMemoStart + i, 0);
            break;
        }
        const auto b = static_cast<uint8_t>(c.s[c.pos++]);
        m.image.setByte(kMemoStart + i, b);
        if (b == 0)
            break;
    }
    m.image.setByte(kMemoEnd, 0);
}

// Where the line after the one holding `pos` begins. A line ends at LF, CR LF or a lone CR.
size_t nextLine(std::string_view s, size_t pos)
{
    const size_t end = s.find_first_of("\r\n", pos);
    if (end == std::string_view::npos)
        return s.size();
    return end + (s[end] == '\r' && end + 1 < s.size() && s[end + 1] == '\n' ? 2 : 1);
}

// The line (from 1) of the text at `pos`; at the end of the file, that of its last text.
int lineAt(std::string_view s, size_t pos)
{
    if (pos >= s.size()) {
        pos = s.size();
        while (pos > 0 && isBlank(s[pos - 1]))
            --pos;
        if (pos > 0)
            --pos;
    }
    int line = 1;
    for (size_t at = nextLine(s, 0); at <= pos && at < s.size(); at = nextLine(s, at))
        ++line;
    return line;
}

bool firstWordIs(std::string_view s, size_t line, std::string_view word)
{
    while (line < s.size() && (s[line] == ' ' || s[line] == '\t'))
        ++line;
    const size_t after = line + word.size();
    return s.substr(line, word.size()) == word && (after >= s.size() || isBlank(s[after]));
}

// VERSIONS is no keyword; the two lines the writer puts after it, the unit's stamp ("HEX ...")
// and the program's ("EXE ..."), are passed over so that a unit name holding a keyword never
// starts a section. Reading goes on after them.
void skipVersionLines(Cursor& c)
{
    size_t at = c.pos;
    while (at < c.s.size() && (c.s[at] == ' ' || c.s[at] == '\t'))
        ++at;
    if (at < c.s.size() && c.s[at] != '\r' && c.s[at] != '\n')
        return; // words after it on its line
    at = nextLine(c.s, at);
    if (!firstWordIs(c.s, at, "HEX"))
        return;
    at = nextLine(c.s, at);
    if (firstWordIs(c.s, at, "EXE"))
        at = nextLine(c.s, at);
    c.pos = at;
}

bool findKey(Cursor& c)
{
    std::optional<std::string_view> t = c.token();
    while (t) {
        if (*t != kParamFileKey) {
            t = c.token();
            continue;
        }
        t = c.token();
        if (!t)
            return false;
        const auto v = parseNumber(*t);
        if (v && *v == kProgramVersion)
            return true;
        if (v)
            t = c.token(); // a number after the key: the key's version, not ours
    }
    return false;
}

bool passes(const ImageModel& m, int page, bool separateMapsOnly)
{
    if (m.activePageOnly == 0)
        return true;
    if (page == kAnyPage || page != m.currentPage)
        return false;
    return !separateMapsOnly || m.image.byte(field::bInjectionMode) != 1;
}

} // namespace

std::string WriteTextParamFile(const ParamImage& img, const ParamFileVersions& versions)
{
    std::string out;
    char first[32];
    std::snprintf(first, sizeof first, "%s   %3u ", kParamFileKey.data(), unsigned(kProgramVersion));
    out += first;
    out += kCrLf;
    for (const Section& s : sections()) {
        out += kCrLf;
        out += s.heading.empty() ? padded(s.keyword, 13) : std::string(s.heading);
        for (const Item& it : s.items)
            writeItem(out, img, it);
    }
    out += kCrLf;
    out += "VERSIONS";
    out += kCrLf;
    out +=
        "HEX  " + oneLine(versions.unitDate) + "  " + oneLine(versions.unitTime) + "   " + oneLine(versions.unitName);
    out += kCrLf;
    out += "EXE  " + oneLine(versions.buildDate) + "   " + oneLine(versions.buildTime);
    out += kCrLf;
    out += kCrLf;
    out += padded(kMemoKeyword, 13);
    out += kCrLf;
    for (int i = kMemoStart; i < kMemoStart + kMemoMax && img.byte(i) != 0; ++i)
        out += static_cast<char>(img.byte(i));
    return out;
}

ParamFileRead ReadTextParamFile(std::string_view bytes, ImageModel& m, ParamFileFault* fault)
{
    if (fault)
        *fault = {};
    if (bytes.size() > kMaxParamFileBytes)
        return ParamFileRead::Malformed;
    Cursor c{bytes};
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        c.pos = 3; // a byte-order mark some editors add
    if (!findKey(c))
        return ParamFileRead::KeyNotFound;

    ImageModel work = m;
    while (const auto t = c.token()) {
        if (*t == kMemoKeyword) {
            // The note is the file's last section: whatever it holds or follows it never
            // counts as a keyword.
            if (passes(work, 0, false))
                readMemo(c, work);
            break;
        }
        if (*t == kVersionsKeyword) {
            skipVersionLines(c);
            continue;
        }
        for (const Section& s : sections()) {
            if (*t != s.keyword)
                continue;
            // A section of another page is not read: its numbers are passed over as words.
            if (!passes(work, s.page, s.separateMapsOnly))
                break;
            for (const Item& it : s.items) {
                if (!readItem(c, work, it)) {
                    if (fault)
                        *fault = {std::string(s.keyword), lineAt(bytes, c.failedAt)};
                    return ParamFileRead::Malformed;
                }
            }
            if (s.keyword == "BIKE")
                SetDefaultParameters(work);
            break;
        }
    }
    m = std::move(work);
    return ParamFileRead::Applied;
}

} // namespace korvane
