#include "files/old_maps.h"

#include <initializer_list>
#include <optional>
#include <string>

#include "image/inj_defaults.h"
#include "image/percent_maps.h"
#include "platform/sys/atomic_file.h"

namespace korvane {
namespace {

// Keyword text: tokens separated by blanks, tabs, CR and LF.
class TokenReader {
public:
    explicit TokenReader(std::string_view text) : text_(text) {}

    // The next token, or nothing at the end. A token is taken whole however long it is; it
    // then simply matches no keyword.
    std::optional<std::string_view> next()
    {
        skipBlanks();
        if (pos_ >= text_.size())
            return std::nullopt;
        const size_t start = pos_;
        while (pos_ < text_.size() && !isBlank(text_[pos_]))
            ++pos_;
        return text_.substr(start, pos_ - start);
    }

    // The next token as an unsigned 32-bit number (sign accepted, negatives and longer numbers
    // wrap modulo 2^32). A token that is not a number is left unread and nothing is returned,
    // so it is met again by the token loop.
    std::optional<uint32_t> number()
    {
        skipBlanks();
        size_t p = pos_;
        bool negative = false;
        if (p < text_.size() && (text_[p] == '+' || text_[p] == '-'))
            negative = text_[p++] == '-';
        const size_t digits = p;
        uint32_t v = 0;
        while (p < text_.size() && text_[p] >= '0' && text_[p] <= '9')
            v = v * 10u + static_cast<uint32_t>(text_[p++] - '0');
        if (p == digits || (p < text_.size() && !isBlank(text_[p])))
            return std::nullopt;
        pos_ = p;
        return negative ? 0u - v : v;
    }

private:
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    void skipBlanks()
    {
        while (pos_ < text_.size() && isBlank(text_[pos_]))
            ++pos_;
    }
    std::string_view text_;
    size_t pos_ = 0;
};

// Reads `count` numbers into consecutive bytes from `first`: low 8 bits of (low 16 bits + offset)
// / divisor. Stops at the first token that is not a number (the remaining fields keep their
// values). Returns false when it stopped early.
bool readBytes(TokenReader& in, ParamImage& img, int first, int count, int divisor = 1, int offset = 0)
{
    for (int i = 0; i < count; ++i) {
        const auto v = in.number();
        if (!v)
            return false;
        const int32_t x = (static_cast<int32_t>(*v & 0xFFFFu) + offset) / divisor;
        img.setByte(first + i, static_cast<uint8_t>(x & 0xFF));
    }
    return true;
}

bool readWords(TokenReader& in, ParamImage& img, int first, int count)
{
    for (int i = 0; i < count; ++i) {
        const auto v = in.number();
        if (!v)
            return false;
        img.setWord(first + i, static_cast<uint16_t>(*v & 0xFFFFu));
    }
    return true;
}

// An axis of the older format: each byte := v / 100, copied at once into the twin axis.
void readTwinAxis(TokenReader& in, ParamImage& img, int first, int twin)
{
    for (int i = 0; i < field::kAxisPoints; ++i) {
        if (!readBytes(in, img, first + i, 1, 100))
            return;
        img.setByte(twin + i, img.byte(first + i));
    }
}

// A percent map of the older format: cell := v mod 256, into every map given.
void readPercent(TokenReader& in, ImageModel& m, std::initializer_list<int> maps)
{
    for (int i = 0; i < field::kMapCells; ++i) {
        const auto v = in.number();
        if (!v)
            return;
        for (int map : maps)
            m.percentInjMaps[static_cast<size_t>(map)][static_cast<size_t>(i)] = static_cast<uint16_t>(*v & 0xFFu);
    }
}

struct Section {
    std::string_view keyword;
    int page;
    bool needsSeparateInjection; // also skipped on a single page when InjectionMode is 1
    void (*read)(TokenReader&, ImageModel&);
};

constexpr int kAxis = field::kAxisPoints;
constexpr int kCells = field::kMapCells;

const Section kSections[] = {
    // The older arrangement.
    {"RPM_IGN", 1, false, [](TokenReader& in, ImageModel& m) { readBytes(in, m.image, 365, kAxis, 100); }},
    {"IGN", 1, false, [](TokenReader& in, ImageModel& m) { readBytes(in, m.image, 500, kCells); }},
    {"RPM_JET_14A", 2, false, [](TokenReader& in, ImageModel& m) { readTwinAxis(in, m.image, 380, 425); }},
    {"JET_14A", 2, false,
     [](TokenReader& in, ImageModel& m) {
         readPercent(in, m, {0, 3});
     }},
    {"RPM_JET_23A", 3, true, [](TokenReader& in, ImageModel& m) { readTwinAxis(in, m.image, 395, 410); }},
    {"JET_23A", 3, true,
     [](TokenReader& in, ImageModel& m) {
         readPercent(in, m, {1, 2});
     }},
    {"RPM_JET_IAP", 7, false, [](TokenReader& in, ImageModel& m) { readBytes(in, m.image, 455, kAxis, 100); }},
    {"JET_IAP", 7, false, [](TokenReader& in, ImageModel& m) { readPercent(in, m, {4}); }},
    // The map sections of the current parameter file.
    {"ADVANCE_MISC", 1, false,
     [](TokenReader& in, ImageModel& m) {
         readBytes(in, m.image, 40, 1) && readBytes(in, m.image, 41, 4, 1, 100) && readBytes(in, m.image, 45, 2);
     }},
    {"RPM_ADV", 1, false, [](TokenReader& in, ImageModel& m) { readBytes(in, m.image, 365, kAxis, 100); }},
    {"ADVANCE", 1, false, [](TokenReader& in, ImageModel& m) { readBytes(in, m.image, 500, kCells); }},
    {"JET1_MISC", 2, false,
     [](TokenReader& in, ImageModel& m) { readBytes(in, m.image, 47, 3) && readBytes(in, m.image, 50, 2, 100); }},
    {"RPM_JET_1A", 2, false, [](TokenReader& in, ImageModel& m) { readBytes(in, m.image, 380, kAxis, 100); }},
    {"JET_1A", 2, false, [](TokenReader& in, ImageModel& m) { readWords(in, m.image, 325, kCells); }},
    {"RPM_JET_2A", 3, true, [](TokenReader& in, ImageModel& m) { readBytes(in, m.image, 395, kAxis, 100); }},
    {"JET_2A", 3, true, [](TokenReader& in, ImageModel& m) { readWords(in, m.image, 475, kCells); }},
    {"RPM_JET_3A", 4, true, [](TokenReader& in, ImageModel& m) { readBytes(in, m.image, 410, kAxis, 100); }},
    {"JET_3A", 4, true, [](TokenReader& in, ImageModel& m) { readWords(in, m.image, 625, kCells); }},
    {"RPM_JET_4A", 5, true, [](TokenReader& in, ImageModel& m) { readBytes(in, m.image, 425, kAxis, 100); }},
    {"JET_4A", 5, true, [](TokenReader& in, ImageModel& m) { readWords(in, m.image, 775, kCells); }},
    {"RPM_JET_B", 6, false, [](TokenReader& in, ImageModel& m) { readBytes(in, m.image, 440, kAxis, 100); }},
    {"JET_B", 6, false, [](TokenReader& in, ImageModel& m) { readBytes(in, m.image, 1850, kCells); }},
    {"IAP_MISC", 7, false, [](TokenReader& in, ImageModel& m) { readBytes(in, m.image, 52, 4); }},
    {"IAP_IAP", 7, false, [](TokenReader& in, ImageModel& m) { readWords(in, m.image, 142, 10); }},
    {"RPM_IAP", 7, false, [](TokenReader& in, ImageModel& m) { readBytes(in, m.image, 455, kAxis, 100); }},
    {"IAP", 7, false, [](TokenReader& in, ImageModel& m) { readWords(in, m.image, 1000, kCells); }},
    {"POSITION_A", 8, false,
     [](TokenReader& in, ImageModel& m) {
         readBytes(in, m.image, 56, 1) && readBytes(in, m.image, 305, kAxis, 100) &&
             readBytes(in, m.image, 320, kAxis, 5);
     }},
    {"POSITION_B", 8, false,
     [](TokenReader& in, ImageModel& m) {
         readBytes(in, m.image, 57, 1) && readBytes(in, m.image, 335, kAxis, 100) &&
             readBytes(in, m.image, 350, kAxis, 5);
     }},
};

bool passesPageFilter(const Section& s, const ImageModel& m)
{
    if (m.activePageOnly == 0)
        return true;
    if (m.currentPage != s.page)
        return false;
    return !s.needsSeparateInjection || m.image.byte(field::bInjectionMode) != 1;
}

} // namespace

void ReadOldMapsText(std::string_view text, ImageModel& m)
{
    RefreshPercentMaps(m);
    for (int i = 0; i < 4; ++i) {
        m.image.setByte(41 + i, 100); // channel advance corrections at their zero point
        m.image.setByte(field::bIapCylinderCorr + i, 100);
    }
    static constexpr uint16_t kIapPreset[10] = {30, 50, 60, 70, 75, 80, 85, 90, 95, 100};
    for (int i = 0; i < 10; ++i)
        m.image.setWord(field::wIapAxis + i, kIapPreset[i]);

    TokenReader in(text);
    while (const auto token = in.next()) {
        for (const Section& s : kSections) {
            if (s.keyword == *token) {
                if (passesPageFilter(s, m))
                    s.read(in, m);
                break;
            }
        }
    }

    ResampleDefaultInjMaps(m);
    ApplyAllPercentMaps(m);
}

bool ReadOldMapsFile(const std::string& path, ImageModel& m)
{
    // Map files are a few KB; a huge one would hold up the window and is refused as unreadable.
    const auto text = sys::readWholeFile(path, kMaxOldMapsFileBytes);
    if (!text)
        return false;
    ImageModel work = m;
    ReadOldMapsText(*text, work);
    m = work;
    return true;
}

} // namespace korvane
