#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include "lang/text_slots.h"

namespace korvane {

// The interface language for the whole program: 0 English, 1 German, 2 French, 3 Czech.
// Read by the About window and the idle page as well, so it is not a window member.
extern std::uint8_t LanguageIndex;

enum Language : std::uint8_t { LanguageEnglish = 0, LanguageGerman = 1, LanguageFrench = 2, LanguageCzech = 3 };
inline constexpr int kLanguageCount = 4;

// The four versions of one text, in the order English, German, French, Czech.
// nullptr: this language has no text of its own and shows the English one.
// "": the text is empty in this language (it stays empty).
struct TextVariants {
    const char* en = "";
    const char* de = nullptr;
    const char* fr = nullptr;
    const char* cz = nullptr;
};

// Languages (bits 1 German, 2 French, 3 Czech) whose text is the English one. Kept beside the
// rows that have such a column, so a reader can check a row without looking up the texts.
inline constexpr std::uint8_t kSameDe = 1u << LanguageGerman;
inline constexpr std::uint8_t kSameFr = 1u << LanguageFrench;
inline constexpr std::uint8_t kSameCz = 1u << LanguageCzech;
inline constexpr std::uint8_t kSameAll = kSameDe | kSameFr | kSameCz;

// The one rule by which every run-time text is chosen: the version of `languageIndex`; a missing
// version gives the English text, an empty version stays empty, and an index above 3 gives
// English. Never returns nullptr.
const char* ChooseText(const TextVariants& text, std::uint8_t languageIndex);
inline const char* ChooseText(const char* en, const char* de, const char* fr, const char* cz,
                              std::uint8_t languageIndex)
{
    return ChooseText(TextVariants{en, de, fr, cz}, languageIndex);
}

// The language word of the command line: only the first argument counts, compared whole and with
// case against "ENGLISH", "FRENCH", "DEUTSCH" and "CESKY". No match (or no argument) gives none, and
// the language from the settings stays.
std::optional<std::uint8_t> LanguageFromWord(std::string_view word);
// argv as main() receives it: argv[0] is the program, argv[1] the word; argv[2] on is never read.
std::optional<std::uint8_t> LanguageFromCommandLine(int argc, const char* const* argv);

// The menu items of the four languages, by LanguageIndex. Their handlers set the index, rebuild the
// texts and show the active page again.
inline constexpr const char* kLanguageMenuItems[kLanguageCount] = {"MenuEnglish", "MenuGerman", "MenuFrench",
                                                                   "MenuCzech"};

// The slot of the unit's tuning message with code k (slots 74 + k). Codes of 14 and more have no
// text; the caller then leaves its label as it is.
std::optional<TextSlot> TuningMessageSlot(int code);

} // namespace korvane
