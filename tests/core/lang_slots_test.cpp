/*
 * Checks the text table that BuildLanguageTexts fills for a language and a channel count, and the
 * constant rows of slot and caption texts. Some tests build a table through Built and compare
 * finished slots with literal strings. Others walk kSlotTexts and kPageCaptions directly and
 * compare the texts that ChooseText picks for two languages or two rows. Language numbers 0 to 3
 * stand for English, German, French and Czech, and index the expected arrays in that order.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include "lang/caption_texts.h"
#include "lang/language_plan.h"
#include "lang/slot_texts.h"

namespace korvane {
namespace {

// The parameter order differs from the order in the braces below, where noLink comes before
// channels. Built(lang) alone means four channels, no link and choke 0.
TextTable Built(std::uint8_t language, std::uint8_t channels = 4, bool noLink = true, std::uint8_t choke = 0)
{
    return BuildLanguageTexts({language, noLink, channels, choke}).table;
}

TEST(LanguageSlots, EmptyUntilFirstBuild)
{
    const TextTable fresh;
    for (int s = 0; s < TextSlotCount; ++s)
        EXPECT_EQ(fresh.at(s), "") << s;
    // One step outside either end must give an empty text too, because readers compute slot
    // numbers by adding offsets.
    EXPECT_EQ(fresh.at(-1), "");
    EXPECT_EQ(fresh.at(TextSlotCount), "");
}

TEST(LanguageSlots, HelpFileMessageNamesTheDocumentOfItsLanguage)
{
    const char* expected[] = {
        "Error by opening file korvane_2007_en.pdf !",
        "Fehler beim öffnen der Datei korvane_2007_de.pdf !",
        "Erreur à l´ouvertur du Fichier korvane_2007_fr.pdf !",
        "Chyba při otevírání souboru korvane_2007_cz.pdf !",
    };
    for (std::uint8_t lang = 0; lang < 4; ++lang)
        EXPECT_EQ(Built(lang)[TextHelpOpenError], expected[lang]);
}

TEST(LanguageSlots, CylinderCorrectionByLanguageAndChannelCount)
{
    // French keeps the English wording here, so entries 0 and 2 are equal.
    const char* word[] = {"Correction for cylinder", "Korrektion für Zylinder", "Correction for cylinder",
                          "Korekce pro válec"};
    // The suffix lists the cylinders up to the channel count, but 0 and counts above 4 give the
    // full list: 3 gives " 1,2,3", while 0 and 5 both give " 1,2,3,4".
    const char* suffix[] = {" 1,2,3,4", " 1", " 1,2", " 1,2,3", " 1,2,3,4", " 1,2,3,4"}; // counts 0..5
    for (std::uint8_t lang = 0; lang < 4; ++lang)
        for (std::uint8_t channels = 0; channels <= 5; ++channels)
            EXPECT_EQ(Built(lang, channels)[TextCylinderCorrection], std::string(word[lang]) + suffix[channels])
                << "language " << int(lang) << ", channels " << int(channels);
    // The largest value the byte can hold falls back to four cylinders as well.
    EXPECT_EQ(Built(0, 255)[TextCylinderCorrection], "Correction for cylinder 1,2,3,4");
}

TEST(LanguageSlots, TachoLambdaIsTheSameInEveryLanguage)
{
    for (std::uint8_t lang = 0; lang < 4; ++lang)
        EXPECT_EQ(Built(lang)[TextTachoLambda], "Tacho/Lambda");
}

TEST(LanguageSlots, GivenTexts)
{
    // A nullptr text means the language is not checked for that slot, while "" is a real
    // expectation. TextSpeed is thus compared in English and Czech only, but German
    // TextTuneLoadHigh must be empty.
    struct Case {
        TextSlot slot;
        const char* texts[4];
    };
    // Comparison is exact, including punctuation and trailing blanks: the English TextPrintDate
    // must end in two blanks. Changing the wording of a listed slot means changing it here too.
    const Case cases[] = {
        {TextHelpFile, {"korvane_2007_en.pdf", "korvane_2007_de.pdf", "korvane_2007_fr.pdf", "korvane_2007_cz.pdf"}},
        {TextRead, {"Read:", "Lesen:", "Lire", "Čtení:"}},
        {TextPrintDate,
         {"Date and time of printing:  ", "Zeitpunkt des Ausdruckes   ",
          "Date et heur de l´imprimé:   ", "Datum a čas tisku:  "}},
        {TextWrongBikeProgram,
         {"This version of program Korvane_Brisko.exe is not for required bike!",
          "Diese Version des Programs Korvane_Brisko.exe ist nicht für angeforderte Motorrad!",
          "This version of program Korvane_Brisko.exe is not for required bike!",
          "Tato verze programu Korvane_Brisko.exe není pro požadovanou motorku!"}},
        {TextVersionMismatch,
         {"Unmatched version of PC and Ignition programs!",
          "Programm der Zündung ist nicht kompatibel mit dem Programm am PC!",
          "Programme du boitier d´alumage non compatible avec programme PC!",
          "Neshodné verze proramu v PC a v zapalování!"}},
        {TextComOpenError,
         {"Com opening error!", "Falscher COM-Anschlußes!", "Erreur connections PC!",
          "Chyba při otevírání portu Com!"}},
        {TextProgramError, {"Program error!", "Programmierfehler!", "Erreur de programmation!", "Chyba programování"}},
        {TextSpeed, {"Speed", nullptr, nullptr, "Rychlost"}},
        {TextTuneAccelTooBig,
         {"Accelarition to big", "Akceleration ist ", "Accelarition to big", "Akcelerace je příliš velká"}},
        {TextTuneLoadHigh, {"TPS or IAP high", "", "TPS or IAP high", "velké TPS nebo IAP za posledním bodem"}},
        {TextTuneOff, {"Tunning is off", "Tunning is off", "Tunning is off", "Ladění vypnuto"}},
        // Filled with the captions that share them.
        {TextPosition, {"Position", "Lage", "Positon", "Poloha"}},
        {TextShiftLight, {"Gear Shift Light", "Schaltblitz", "Retard à l´allumage", "Kontrolka řazení"}},
        {TextChoke, {"Choke", "Startvergaser", "Choke", "Sytič"}},
        {TextFallSensor, {"Fall sensor", "Fallsensor", "Fall sensor", "Pádový senzor"}},
        {TextCooling, {"Cooling", "Kühlung", "Cooling", "Chlazení"}},
        {TextCoolant, {"Coolant", "Kühlflüssigkeit", "Températur moteur", "Teplota vody"}},
        {TextIdle, {"Idle", "Freilauf", "Idle", "Volnoběh"}},
        {TextPrintNoPrinter, {"No default printer.", nullptr, nullptr, nullptr}},
        {TextPrintNotStarted, {"The printer %1 could not be started.", nullptr, nullptr, nullptr}},
    };
    for (std::uint8_t lang = 0; lang < 4; ++lang) {
        const TextTable table = Built(lang);
        for (const Case& c : cases) {
            // Skipping comes before the comparison because a string must not be compared with a
            // null pointer.
            if (c.texts[lang] == nullptr)
                continue;
            EXPECT_EQ(table[c.slot], c.texts[lang]) << "slot " << c.slot << " language " << int(lang);
        }
    }
}

TEST(LanguageSlots, EveryUsedSlotIsFilledInEveryLanguage)
{
    // The list works in both directions: a slot named here must stay empty, and one not named here
    // must have a text. A slot that gets its first text has to leave this list.
    const TextSlot unused[] = {TextUnused18, TextUnused19, TextUnused20, TextUnused33, TextUnused42, TextUnused68};
    for (std::uint8_t lang = 0; lang < 4; ++lang) {
        const TextTable table = Built(lang);
        for (int s = 0; s < TextSlotCount; ++s) {
            const bool isUnused = std::find(std::begin(unused), std::end(unused), s) != std::end(unused);
            // German slot 84 is the one text that is meant to be empty.
            if (isUnused || (lang == LanguageGerman && s == TextTuneLoadHigh)) {
                EXPECT_EQ(table.at(s), "") << "slot " << s;
            } else {
                EXPECT_NE(table.at(s), "") << "slot " << s << " language " << int(lang);
            }
        }
    }
}

// Readers pick neighbours by number; the built table must hold the right texts there.
TEST(LanguageSlots, NeighboursReadByArithmetic)
{
    // These offsets fix the order of the slots. Inserting a slot between TextYes and its
    // neighbour, for example, would make a reader of TextYes + 1 show something other than "NEIN".
    const TextTable de = Built(LanguageGerman);
    EXPECT_EQ(de.at(TextYes), "JA");
    EXPECT_EQ(de.at(TextYes + 1), "NEIN");
    EXPECT_EQ(de.at(TextIsRunning + 1), " kein Signal");
    EXPECT_EQ(de.at(TextShiftLight + 1), "Startvergaser");
    EXPECT_EQ(de.at(TextTacho + 1), "Lambda");
    const TextTable cz = Built(LanguageCzech);
    // Offset 2 lands on the text that GivenTexts expects for TextTuneOff. Offset 13, "OK", is the
    // last tuning message, so 14 must yield no slot.
    EXPECT_EQ(cz.at(TextTuneRpmZero + 2), "Ladění vypnuto");
    EXPECT_EQ(cz.at(TextTuneRpmZero + 12), "ubírání");
    EXPECT_EQ(cz.at(TextTuneRpmZero + 13), "OK");
    EXPECT_FALSE(TuningMessageSlot(14)); // no tuning text past OK
    EXPECT_EQ(cz.at(TextSlotCount), ""); // past the table: nothing
}

// The rows carry the "same as English in" column of their tables next to their texts. A language outside the
// column must have a text of its own (or a given one that happens to match), so a forgotten
// translation shows here.
TEST(LanguageSlots, SameAsEnglishColumnMatchesTheTexts)
{
    for (const SlotTextRow& row : kSlotTexts) {
        // Unused rows have no text to compare. The tacho row is left out because its text is
        // checked on its own in TachoLambdaIsTheSameInEveryLanguage.
        if (row.filler == SlotFiller::Unused || row.slot == TextTachoLambda)
            continue;
        // Holding the English text as std::string makes the == below compare characters; two plain
        // pointers would compare addresses.
        const std::string en = ChooseText(row.text, 0);
        for (std::uint8_t lang = 1; lang < 4; ++lang) {
            // Bit n of the mask belongs to language n, and bit 0 is not looked at. A mask of 4
            // marks French only: 4 >> 2 is 1, while 4 >> 1 and 4 >> 3 have a zero low bit. A set
            // bit with a differing text fails just like a clear bit with an equal one.
            const bool same = (row.sameAsEnglish >> lang) & 1u;
            EXPECT_EQ(ChooseText(row.text, lang) == en, same) << "slot " << row.slot << " language " << int(lang);
        }
    }
    for (const PageCaptionRow& row : kPageCaptions) {
        if (std::string(row.component) == "LabelIdleHyster")
            continue; // given de/fr equal the English text
        const std::string en = ChooseText(row.text, 0);
        for (std::uint8_t lang = 1; lang < 4; ++lang) {
            const bool same = (row.sameAsEnglish >> lang) & 1u;
            EXPECT_EQ(ChooseText(row.text, lang) == en, same) << row.component << " language " << int(lang);
        }
    }
}

// The monitor appends its values to a slot ("%s = %d", " - YES"), laid out for the English text's
// spacing; a translation of our own must not add or drop a blank at either end.
TEST(LanguageSlots, OwnWordingKeepsTheEnglishSpacing)
{
    // Gives a pair, blank in front and blank at the end, so " - YES" becomes {true, false}. The
    // empty() tests must come first, as front() and back() are undefined on an empty string.
    // Blanks are not counted: one or two at an end look the same.
    auto edges = [](const std::string& s) {
        return std::pair{!s.empty() && s.front() == ' ', !s.empty() && s.back() == ' '};
    };
    for (const SlotTextRow& row : kSlotTexts) {
        if (!row.ownWording)
            continue;
        const std::string en = ChooseText(row.text, LanguageEnglish);
        for (std::uint8_t lang = 1; lang < 4; ++lang)
            EXPECT_EQ(edges(ChooseText(row.text, lang)), edges(en))
                << "slot " << row.slot << " language " << int(lang) << ": \"" << ChooseText(row.text, lang) << '"';
    }
}

TEST(LanguageSlots, SharedSlotsUseTheCaptionTexts)
{
    int shared = 0;
    for (const PageCaptionRow& row : kPageCaptions) {
        // A negative sharedSlot means the caption feeds no slot. It must be skipped before the
        // cast below, which would turn -1 into a huge index.
        if (row.sharedSlot < 0)
            continue;
        ++shared;
        // The slot number is used directly as row index, so kSlotTexts has to stay in slot order.
        const SlotTextRow& slot = kSlotTexts[static_cast<std::size_t>(row.sharedSlot)];
        EXPECT_EQ(slot.filler, SlotFiller::Apply) << row.component;
        for (std::uint8_t lang = 0; lang < 4; ++lang)
            EXPECT_STREQ(ChooseText(row.text, lang), ChooseText(slot.text, lang)) << row.component;
    }
    // Without this count the test would also pass if no caption were marked as shared.
    EXPECT_EQ(shared, 6); // the seventh, choke, follows the shift light
}

} // namespace
} // namespace korvane
