#include "lang/language.h"

namespace korvane {

std::uint8_t LanguageIndex = 0;

const char* ChooseText(const TextVariants& text, std::uint8_t languageIndex)
{
    const char* english = text.en ? text.en : "";
    const char* chosen = nullptr;
    switch (languageIndex) {
    case LanguageGerman: chosen = text.de; break;
    case LanguageFrench: chosen = text.fr; break;
    case LanguageCzech: chosen = text.cz; break;
    default: break; // English, and any index out of range
    }
    return chosen ? chosen : english;
}

std::optional<std::uint8_t> LanguageFromWord(std::string_view word)
{
    // Order of comparison as the command line has always been read; the words are distinct anyway.
    if (word == "ENGLISH")
        return LanguageEnglish;
    if (word == "FRENCH")
        return LanguageFrench;
    if (word == "DEUTSCH")
        return LanguageGerman;
    if (word == "CESKY")
        return LanguageCzech;
    return std::nullopt;
}

std::optional<std::uint8_t> LanguageFromCommandLine(int argc, const char* const* argv)
{
    if (argc < 2 || argv == nullptr || argv[1] == nullptr)
        return std::nullopt;
    return LanguageFromWord(argv[1]);
}

std::optional<TextSlot> TuningMessageSlot(int code)
{
    if (code < 0 || code > TextTuneOk - TextTuneRpmZero)
        return std::nullopt;
    return static_cast<TextSlot>(TextTuneRpmZero + code);
}

} // namespace korvane
