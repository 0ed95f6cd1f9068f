/*
 * Defines the table that gives each text slot its wording in English, German, French and Czech, in
 * that column order, along with who writes the slot and which languages fall back to English. The
 * rows are plain constants, and the passes named by each row's filler turn them into the texts on
 * show. A row's position is its slot number: the check below the table compares the two at compile
 * time and stops the build on a mismatch. The header's extern declaration has to come first,
 * because a constexpr array would otherwise be private to this source file.
 */
#include "lang/slot_texts.h"
#include "lang/shared_texts.h"

namespace korvane {
// clang-format off

namespace {
// A row with this filler carries complete wording, spaces included: "Blocking " ends with a space
// and " is running" begins with one because a value or a name is joined there. Placeholders are
// part of the wording too, so all four versions of TextFileDamaged have %s before %d, and those of
// TextPrintNotStarted have %1. Where a column written out here is nullptr, the row's mask has the
// matching kSame bit; TextHysteresisMv, for instance, has two nullptr columns and kSameDe |
// kSameFr. Replacing a nullptr with a translation means clearing its bit as well.
constexpr SlotFiller B = SlotFiller::Build;
// Used by slots 28, 53 and 61, whose rows do not hold the finished text. For slot 28 the English
// prefix, a file name such as x.pdf and kHelpOpenErrorEnd give "Error by opening file x.pdf !", so
// the prefix must keep its trailing space in every language.
constexpr SlotFiller C = SlotFiller::Composed;
// These rows take their versions from the kText...Word constants instead of spelling them out, so
// the slot and the caption that shares the word cannot drift apart. Changing such a word means
// changing the shared constant, which also changes its other users. A shared constant does not by
// itself imply this filler: TextAdvance and TextStartLimiter use one too, yet are Build rows.
constexpr SlotFiller A = SlotFiller::Apply;
// Marks rows that exist only to hold their number: 18, 19, 20, 33, 42 and 68. Deleting one would
// move every later row down by one; without row 18, TextComOpenError would stand at 20 instead of
// 21. Numbers matter beyond this table, since tuning code k is looked up as slot 74 + k: code 3
// gives slot 77, TextTuneAccelTooBig.
constexpr SlotFiller U = SlotFiller::Unused;
// Goes into the last field, ownWording. The flag covers the whole row and does not say which
// language is meant; the note above TextSpeed spells that out for its row. It is independent of
// the fallback mask: TextClutchMaster sets both, and there only the German version can be our own,
// as French and Czech show the English text.
constexpr bool OWN = true; // the German, French or Czech versions of this row are our own wording
// Shared by all the Unused rows. Every column is filled, so none of them is nullptr, and the
// kSameAll in those rows makes no difference to the result because the four versions are the same.
constexpr TextVariants kEmpty{"", "", "", ""};
} // namespace

// nullptr in a version column: that language shows the English text.
constexpr std::array<SlotTextRow, TextSlotCount> kSlotTexts = {{
    {TextHelpFile, B, {"korvane_2007_en.pdf", "korvane_2007_de.pdf", "korvane_2007_fr.pdf", "korvane_2007_cz.pdf"}, 0, false},
    {TextProgramError, B, {"Program error!", "Programmierfehler!", "Erreur de programmation!", "Chyba programování"}, 0, false},
    {TextVerifyError, B, {"Verify error!", "Vergleichsfehler", "Verifier erreur!", "Chyba verifikace!"}, 0, false},
    {TextReadError, B, {"Read error!", "Lesefehler", "Lire erreur!", "Chyba čtení!"}, 0, false},
    {TextProgramDevice, B, {"Program device:", "Programmieren:", "Programmer:", "Programování:"}, 0, false},
    {TextVersionMismatch, B, {"Unmatched version of PC and Ignition programs!",
                              "Programm der Zündung ist nicht kompatibel mit dem Programm am PC!",
                              "Programme du boitier d´alumage non compatible avec programme PC!",
                              "Neshodné verze proramu v PC a v zapalování!"}, 0, false},
    {TextVerify, B, {"Verify:", "Vergleichen:", "Vérifier:", "Verifikace:"}, 0, false},
    {TextRead, B, {"Read:", "Lesen:", "Lire", "Čtení:"}, 0, false},
    {TextAdvance, B, kTextAdvanceWord, 0, OWN},
    {TextProgrammingCount, B, {"Number of Programing = ", "Anzahl der Programmierungen = ",
                               "Nombre de programmations = ", "Počet programování = "}, 0, OWN},
    {TextBlocking, B, {"Blocking ", "Blockierung ", "Blocage ", "Blokování "}, 0, OWN},
    {TextStartLimiter, B, kTextStartLimiterWord, 0, OWN},
    {TextLimiterIgnition, B, {"Limiter by ignition", "Begrenzer durch Zündung", nullptr, "Omezovač zapalováním"}, kSameFr, OWN},
    {TextLimiterInjection, B, {"Limiter by injection", "Begrenzer durch Einspritzung", nullptr, "Omezovač vstřikem"}, kSameFr, OWN},
    {TextLimiterRetard, B, {"Limiter by retard", "Begrenzer durch Spätzündung", nullptr, "Omezovač zpožděním zápalu"}, kSameFr, OWN},
    {TextYes, B, {"YES", "JA", "Oui", "ANO"}, 0, false},
    {TextNo, B, {"NO", "NEIN", "Non", "NE"}, 0, false},
    {TextTwinkle, B, {"Twinkle", "Blinken", nullptr, "Blikání"}, kSameFr, OWN},
    {TextUnused18, U, kEmpty, kSameAll, false},
    {TextUnused19, U, kEmpty, kSameAll, false},
    {TextUnused20, U, kEmpty, kSameAll, false},
    {TextComOpenError, B, {"Com opening error!", "Falscher COM-Anschlußes!", "Erreur connections PC!",
                           "Chyba při otevírání portu Com!"}, 0, false},
    {TextFileOpenError, B, {"Open file error!", "Fehler beim öffnen der Datei!", "Erreur ouvertur fichier!",
                            "Chyba při otevírání souboru!"}, 0, false},
    {TextAskDefaults, B, {"Do you want default setting?", "Wollen Sie Standardeinstellungen öffnen?",
                          "Voulez vous la programation de base?", "Chcete nastavit základní hodnoty?"}, 0, false},
    {TextAskDefaultsPage, B, {"Do you want default setting for this page?",
                              "Wollen Sie Standardeinstellungen für diese Seite öffnen?",
                              "Voulez vous la programation de base pour page?",
                              "Chcete nastavit základní hodnoty pro tuto záložku?"}, 0, false},
    {TextFileVersionMismatch, B, {"Unmatched version of *.ign file!", "Datendatei *.ign ist nicht kompatiebel!",
                                  "Programme du fichier non compatible avec programme PC!",
                                  "Neshodná verze souboru *.ign!"}, 0, false},
    {TextNoReading, B, {"No reading!", "Lesen verboten!", "Pas axessible!", "Zákaz čtení!"}, 0, false},
    {TextPrintDate, B, {"Date and time of printing:  ", "Zeitpunkt des Ausdruckes   ", "Date et heur de l´imprimé:   ",
                        "Datum a čas tisku:  "}, 0, false},
    {TextHelpOpenError, C, {"Error by opening file ", "Fehler beim öffnen der Datei ", "Erreur à l´ouvertur du Fichier ",
                            "Chyba při otevírání souboru "}, 0, false},
    {TextPickupCkps, B, {"Pick-up (CKPS)", "Geber (CKPS)", "Capteur (CKPS)", "Snímač (CKPS)"}, 0, OWN},
    {TextPickupCmps, B, {"Pick-up (CMPS)", "Geber (CMPS)", "Capteur (CMPS)", "Snímač (CMPS)"}, 0, OWN},
    {TextIsRunning, B, {" is running", " läuft", " fonctionne", " pracuje"}, 0, false},
    {TextNoSignal, B, {" no signal", " kein Signal", " pas de signal", " bez signálu"}, 0, false},
    {TextUnused33, U, kEmpty, kSameAll, false},
    {TextWrongBikeProgram, B, {"This version of program Korvane_Brisko.exe is not for required bike!",
                               "Diese Version des Programs Korvane_Brisko.exe ist nicht für angeforderte Motorrad!",
                               nullptr,
                               "Tato verze programu Korvane_Brisko.exe není pro požadovanou motorku!"}, kSameFr, false},
    {TextBaseAdvance, B, {"Base advance [°]", "Grundvorzündung [°]", "Avance de base [°]", "Základní předstih [°]"}, 0, OWN},
    {TextSaving, B, {"Saving:", "Speicherung:", "Mémorisation", "Ukládání:"}, 0, false},
    {TextInjectionTime, B, {"Injection time", "Einspritzzeit", "Temps d´injection", "Doba vstřiku"}, 0, OWN},
    {TextMaxInjection, B, {"Max injection", "Max. Einspritzung", nullptr, "Max. vstřik"}, kSameFr, OWN},
    {TextPosition, A, kTextPositionWord, 0, false},
    // The servo words of the map tabs, spaced like the English text: the monitor appends " = ...".
    {TextExhaustServo, B, {"Exhaust servo ", "Abblaseservo ", nullptr, "Výfukové servo "}, kSameFr, OWN},
    {TextIntakeServo, B, {"Intake servo", "Ansaugservo", nullptr, "Sací servo"}, kSameFr, OWN},
    {TextUnused42, U, kEmpty, kSameAll, false},
    {TextPotentiometer, B, {"Potentiometer", nullptr, nullptr, "Potenciometr"}, kSameDe | kSameFr, OWN},
    {TextFallSensor, A, kTextFallSensorWord, kSameFr, false},
    {TextCooling, A, kTextCoolingWord, kSameFr, false},
    {TextGear, B, {"Gear", "Gang", nullptr, "Rychlostní stupeň"}, kSameFr, OWN},
    // Czech "Rychlost" is given; German and French are ours.
    {TextSpeed, B, {"Speed", "Geschwindigkeit", "Vitesse", "Rychlost"}, 0, OWN},
    {TextShiftLight, A, kTextShiftLightWord, 0, false},
    {TextChoke, A, kTextChokeWord, kSameFr, false},
    {TextIapToTp, B, {"IAP -> TP "}, kSameAll, false},
    {TextHysteresisMv, B, {"Hysteresis [mV]", nullptr, nullptr, "Hystereze [mV]"}, kSameDe | kSameFr, OWN},
    {TextLobeWidth, B, {"Width of Lobe [°]", "Nockenbreite [°]", nullptr, "Šířka vačky [°]"}, kSameFr, OWN},
    {TextCylinderCorrection, C, {"Correction for cylinder", "Korrektion für Zylinder", nullptr, "Korekce pro válec"}, kSameFr, false},
    {TextTpsMin, B, {"TPS min"}, kSameAll, false},
    {TextTpsMax, B, {"TPS max"}, kSameAll, false},
    {TextRpmMin, B, {"RPM min"}, kSameAll, false},
    {TextRpmMax, B, {"RPM max"}, kSameAll, false},
    {TextClutchMaster, B, {"Clutch master", "Kupplungsschalter", nullptr, nullptr}, kSameFr | kSameCz, OWN},
    {TextTacho, B, {"Tacho"}, kSameAll, false},
    {TextLambda, B, {"Lambda"}, kSameAll, false},
    {TextTachoLambda, C, {""}, kSameAll, false},
    {TextJetByTps, B, {"Jet according TPS", "Einspritzung nach TPS", nullptr, "Vstřik podle TPS"}, kSameFr, OWN},
    {TextPeriodMs, B, {"Period [ms]", "Periode [ms]", "Période [ms]", "Perioda [ms]"}, 0, OWN},
    {TextExcitationUs, B, {"Excitation [us]", "Erregung [us]", nullptr, "Buzení [us]"}, kSameFr, OWN},
    {TextCoolant, A, kTextCoolantWord, 0, false},
    {TextServoMustBeOn, B, {"Intake servo must be enabled", nullptr, nullptr, "Sací servo musí být povoleno"}, kSameDe | kSameFr, OWN},
    {TextServoMustBeOff, B, {"Intake servo must be disabled", nullptr, nullptr, "Sací servo musí být zakázáno"}, kSameDe | kSameFr, OWN},
    {TextUnused68, U, kEmpty, kSameAll, false},
    {TextIdle, A, kTextIdleWord, kSameFr, false},
    {TextDesiredRpm, B, {"Desired RPM", "Soll-Drehzahl", nullptr, "Požadované otáčky"}, kSameFr, OWN},
    {TextServoStartPos, B, {"Start position of intake servo", "Startposition des Ansaugservos", nullptr,
                            "Startovací poloha sacího serva"}, kSameFr, OWN},
    {TextTpsMinServoSteps, B, {"TPS min [in steps of servo]", "TPS min [in Servoschritten]", nullptr,
                               "TPS min [v krocích serva]"}, kSameFr, OWN},
    {TextMinPosition, B, {"Min position [%]", "Min. Position [%]", nullptr, "Min. poloha [%]"}, kSameFr, OWN},
    {TextTuneRpmZero, B, {"rpm=0", "rpm=0", nullptr, "rpm=0"}, kSameAll, false},
    {TextTuneNoTpsIap, B, {"no TPS no IAP", "kein TPS kein IAP", nullptr, "není TPS není IAP"}, kSameFr, false},
    {TextTuneOff, B, {"Tunning is off", nullptr, nullptr, "Ladění vypnuto"}, kSameDe | kSameFr, false},
    {TextTuneAccelTooBig, B, {"Accelarition to big", "Akceleration ist ", nullptr, "Akcelerace je příliš velká"}, kSameFr, false},
    {TextTuneFromBothMaps, B, {"Jet from TPS and IAP map", nullptr, nullptr, "Vstřik z mapy TPS i IAP"}, kSameDe | kSameFr, false},
    {TextTuneNotInPoint, B, {"It is not in point", nullptr, nullptr, "Není v bodě"}, kSameDe | kSameFr, false},
    {TextTuneLambdaError, B, {"lambda error", nullptr, nullptr, "Chybná hodnota lambda napětí"}, kSameDe | kSameFr, false},
    {TextTuneRpmLow, B, {"RPM low", nullptr, nullptr, "Nízké otáčky (před prvním bodem)"}, kSameDe | kSameFr, false},
    {TextTuneRpmHigh, B, {"RPM high", nullptr, nullptr, "Velké otáčky (za posledním bodem)"}, kSameDe | kSameFr, false},
    {TextTuneLoadLow, B, {"TPS or IAP low", nullptr, nullptr, "malé TPS nebo IAP - před prvním bodem"}, kSameDe | kSameFr, false},
    // German is an empty text here, not the English one.
    {TextTuneLoadHigh, B, {"TPS or IAP high", "", nullptr, "velké TPS nebo IAP za posledním bodem"}, kSameFr, false},
    {TextTuneIncrease, B, {"increase", nullptr, nullptr, "přidávání"}, kSameDe | kSameFr, false},
    {TextTuneDecrease, B, {"decrease", nullptr, nullptr, "ubírání"}, kSameDe | kSameFr, false},
    {TextTuneOk, B, {"OK", "OK", nullptr, "OK"}, kSameAll, false},
    // Ours: a parameter file with the right key that does not read cleanly (kTextFileDamagedWhole
    // is the form without a section).
    {TextFileDamaged, B, {"Damaged *.ign file: %s, line %d", "Beschädigte *.ign-Datei: %s, Zeile %d",
                          "Fichier *.ign endommagé : %s, ligne %d", "Poškozený soubor *.ign: %s, řádek %d"}, 0, OWN},
    {TextPrintNoPrinter, B, {"No default printer.", "Kein Standarddrucker.", "Pas d'imprimante par défaut.",
                             "Není nastavena výchozí tiskárna."}, 0, OWN},
    {TextPrintNotStarted, B, {"The printer %1 could not be started.", "Der Drucker %1 konnte nicht gestartet werden.",
                              "L'imprimante %1 n'a pas pu être démarrée.", "Tiskárnu %1 nelze spustit."}, 0, OWN},
}};

namespace {
// Compares each row's slot with its index. It has to be constexpr to be usable in the
// static_assert, and it has to stand below the table because it reads the table's values during
// compilation, which the header's extern declaration alone would not allow.
constexpr bool RowsInSlotOrder()
{
    // The first mismatch decides. If the rows of TextVerify (6) and TextRead (7) were swapped,
    // index 6 would find slot 7 and the result would be false. A row forgotten in the middle shows
    // up at the index where the next row has moved up.
    for (std::size_t i = 0; i < kSlotTexts.size(); ++i)
        if (static_cast<std::size_t>(kSlotTexts[i].slot) != i) return false;
    // Reached only when index i held slot i throughout, which also means that no slot is missing
    // and none appears twice.
    return true;
}
// The array length is TextSlotCount, so surplus rows do not compile, but too few would: the
// elements left over are zero-initialised and carry slot number 0. This check catches them, since
// 0 does not match an index near the end. A new slot therefore needs its enum value and its row
// added together, at the same position.
static_assert(RowsInSlotOrder(), "each row of the slot table stands at its slot number");
} // namespace

// clang-format on
} // namespace korvane
