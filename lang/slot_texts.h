#pragma once
#include <array>
#include <cstdint>
#include "lang/language.h"
#include "lang/text_slots.h"

namespace korvane {

// Who writes a slot.
enum class SlotFiller : std::uint8_t {
    Build,    // the text pass, from the row's four versions
    Composed, // the text pass, from pieces (help-file message, cylinder correction, tacho/lambda)
    Apply,    // the caption pass, together with the caption that shares its texts
    Unused,   // never written, stays empty
};

struct SlotTextRow {
    TextSlot slot;
    SlotFiller filler;
    // Build/Apply: the text. Composed: the first piece (28 its prefix, 53 its word; 61 has none).
    TextVariants text;
    std::uint8_t sameAsEnglish; // kSameDe | kSameFr | kSameCz: languages that show the English text
    bool ownWording;            // some non-English versions are this program's own wording
};

// One row per slot, in slot order (checked at compile time in slot_texts.cpp).
extern const std::array<SlotTextRow, TextSlotCount> kSlotTexts;

// The message that the help document could not be opened: prefix + help file name + " !".
inline constexpr const char* kHelpOpenErrorEnd = " !";

// The damaged-file message where no section is to blame (a file too large to be one); slot
// TextFileDamaged holds the form with the section and the line.
inline constexpr TextVariants kTextFileDamagedWhole{"Damaged *.ign file!", "Beschädigte *.ign-Datei!",
                                                    "Fichier *.ign endommagé !", "Poškozený soubor *.ign!"};

} // namespace korvane
