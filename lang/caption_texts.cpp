/*
 * Holds the wording of the user interface as constant tables, with texts listed in the order
 * English, German, French, Czech. The tables sit in an unnamed namespace and leave through the
 * read-only spans at the end, so code elsewhere sees rows and not arrays. Rows find their
 * component by its name as a string, which the compiler can't check against the form. A caption
 * may be put together from a shared word and an untranslated tail, and a few rows point to a radio
 * group's item texts or to a second text for the choke case. Further tables record which
 * components keep what they have.
 */
#include "lang/caption_texts.h"
#include <array>
#include "lang/shared_texts.h"

namespace korvane {
// clang-format off

namespace {

// Goes into the field after the same-language flags; rows without this mark pass a plain false
// there. It is independent of those flags: LabelIgnLimiter gives texts in four languages and still
// carries it, while TabSheet_Bike has no French text and does not.
constexpr bool OWN = true; // the German, French or Czech versions of this row are our own wording
// Goes with a row whose French entry is null, such as GroupBoxBike. When a French text is added to
// such a row, the flag has to go as well, or row and flag contradict each other. The flag speaks
// of a text not given, not of equal wording: LabelIdleHyster repeats the English words for German
// and French and passes 0.
constexpr std::uint8_t fr = kSameFr;
// Both bits together, for a row with neither a German nor a French text. CheckBoxFallEnable uses
// it: English and Czech are written out and the two entries between them are null.
constexpr std::uint8_t de_fr = kSameDe | kSameFr;
// For rows that give one text and stop, such as "Rpm" or "N2O 1 [%]". The English entry is the
// first one, so a single string in the braces always lands there.
constexpr std::uint8_t all = kSameAll;

// ---- main menu ------------------------------------------------------------------------------

constexpr MenuCaptionRow kMenuRows[] = {
    {"MenuFile", {"&File", "&Datei", "&Fichier", "&Soubor"}, nullptr},
    {"MenuNew", {"&New", "&Neu", "&Nouveau", "&Nový"}, nullptr},
    {"MenuNewActPage", {"New for actual page", "Neu für aktual Seite", nullptr, "&Nový pro aktuální záložku"}, nullptr},
    {"MenuOpen", {"&Open", "&Öffnen", "&Ouvrir", "&Otevřít"}, nullptr},
    {"MenuOpenExeDir", {"Open from exe dir", "&Öffnen aue exe dir", nullptr, "&Otevřít z exe dir"}, nullptr},
    {"MenuOpenActPage", {"Open for actual page", "Öffnen für aktual Seite", nullptr, "&Otevřít pro aktuální záložku"}, nullptr},
    {"MenuSave", {"&Save", "&Speichern", "&Mèmoriser", "&Uložit"}, nullptr},
    {"MenuSaveExeDir", {"Save to exe dir", "Speichern in exe dir", nullptr, "Uložit do exe dir"}, nullptr},
    {"MenuPrint", {"&Print", "&Drucken", "&Imprimer", "&Tisk"}, nullptr},
    {"MenuExit", {"E&xit", "&Beenden", "&Sortir", "&Konec"}, nullptr},
    {"MenuCom", {"&Com", "&COM-Anschluß", "&Connection com", "&Port"}, nullptr},
    {"MenuDevice", {"&Ignition", "&Zündung", "&Allumage", "&Zapalování"}, nullptr},
    {"MenuRead", {"&Read", "&Lesen", "&Lire", "Čí&st"}, "ButtonRead"},
    {"MenuVerify", {"&Verify", "&Vergleichen", "&Verifier", "&Verifikace"}, "ButtonVerify"},
    {"MenuProgram", {"&Program", "&Programmieren", "&Programer", "&Programovat"}, "ButtonProgram"},
    {"Menu_Jet123Normal", {"Separate", "Getrennt", "Séparé", "Oddělený"}, nullptr},
    {"Menu_Jet123Coupled", {"Coupled", "Gekoppelt", "couplé", "Spřažený"}, nullptr},
    {"Menu_Jet123Mode", {"Jet 1234", "Einspritzung 1234", "inject 1234", "Vstřik 1234"}, nullptr},
    {"MenuTools", {"Tools", "Werkzeuge", "Outillage", "Pomůcky"}, nullptr},
    {"MenuLanguage", {"&Language", "&Sprache", "&Langue", "&Jazyk"}, nullptr},
    {"MenuEnglish", {"&English", "&Englisch", "&Englais", "&Anglicky"}, nullptr},
    {"MenuGerman", {"&German", "&Deutsch", "&Allemand", "&Německy"}, nullptr},
    {"MenuFrench", {"&French", "&Französisch", "&Francais", "Francouzky"}, nullptr},
    {"MenuCzech", {"&Czech", "&Tschechisch", "&Tchèque", "Če&sky"}, nullptr},
    {"MenuHelp", {"&Help", "&Hilfe", "&Aide", "Nápověda"}, nullptr},
    {"MenuContens", {"&Contents...", "&Inhalt...", "&Contenu", "Obsah"}, nullptr},
    {"MenuAbout", {"&About...", "&Über Programm...", "&Information", "&O programu..."}, nullptr},
};
// The array takes its length from its rows, so a row lost or doubled in an edit stops the build
// here; change the number together with the table. The check counts rows and does not see a
// misspelt name. In the texts an ampersand marks the access key of the following letter, so
// "E&xit" answers to x. Two items in one menu that mark the same letter compete for it, which is
// worth checking in each language when a text changes.
static_assert(std::size(kMenuRows) == 27);

// Kept apart from the main menu rows and published as a span of its own, so these two items can be
// handled separately and do not count towards the 27 above. The French entries repeat the English
// words in full, where main menu rows without a French text, such as MenuNewActPage, hold null.
constexpr MenuCaptionRow kUndoMenuRows[] = {
    {"MenuZpet", {"Undo", "Zurück", "Undo", "Zpet"}, nullptr},
    {"MenuZnovu", {"Redo", "Wieder", "Redo", "Znovu"}, nullptr},
};

// ---- hints ----------------------------------------------------------------------------------

constexpr HintRow kHintRows[] = {
    {{"LabelVerze1", nullptr}, {"Version of program in ignition", "Version des Programms der Zündung",
                                "Variantes de courbe d´avance", "Verze programu v zapalování"}},
    {{"LabelVerze2", nullptr}, {"Date of program in ignition", "Datum des Programms der Zündung",
                                "Date de programation de la courbe d´avance", "Datum zhotovení programu v zapalování"}},
    {{"LabelVerze3", nullptr}, {"Time of program in ignition", "Programmierzeitpunkt der Zündung",
                                "Temp de programation de la courbe d´avance", "Čas zhotovení programu v zapalování"}},
    {{"SpeedButton5", "MenuOpen"}, {"Open file with parametrs", "Kenndatendatei öffnen",
                                    "Ouvrir fichier avec paramètres", "Otevření souboru s parametry"}},
    {{"SpeedButton6", "MenuNew"}, {"Set default parametrs", "Neue Kenndatendaten erstellen",
                                   "Reprogramation des paramètres initial Dórigine", "Nastavení výchozích parametrů"}},
    {{"SpeedButton7", "MenuSave"}, {"Save parametrs to file", "Kenndaten in Datei speichern",
                                    "Sauvegarder les paramètres", "Uložení parametrů do souboru"}},
    {{"SpeedButtonPrint", "MenuPrint"}, {"Print parametrs", "Druck der Kenndaten", "Imprimer paramètres",
                                         "Tisk parametrů"}},
    {{"ButtonProgram", "MenuProgram"}, {"Programing  set parametrs to ignition",
                                        "Programmieren der Kenndaten auf die Zündbox",
                                        "Programer les paramètres dans ECU",
                                        "Programování nastavených parametrů do zapalování"}},
    {{"ButtonVerify", "MenuVerify"}, {"Compare set parametrs  with parametrs of ignition",
                                      "Vergleich der Kenndaten mit Zündboxkenndaten", "Comparer les paramètres de ECU",
                                      "Ověření zda  nastavené parametry souhlasí s parametry naprogramovanými do zapalování"}},
    {{"ButtonRead", "MenuRead"}, {"Reading parametrs from ignition", "Kenndaten aus Zündung lesen",
                                  "Lire paramètres ECU", "Čtení parametrů ze zapalování"}},
    {{"MenuExit", nullptr}, {"End of program", "Programm beenden", "Sortir du programme", "Ukončení programu"}},
    // The only hint with a short and a long part.
    {{"MenuLanguage", nullptr}, {"Language|Set English or German or French", "Sprache", "Sélection de la lange",
                                 "Nastavení jazyka na angličtinu, češtinu nebo němčinu"}},
    {{"CheckBoxProgHned", nullptr}, {"Programing at once after change", "Programmmierung gleich nach der Änderung",
                                     "Programation instantanée des modifications", "Programování ihned po změně"}},
    {{"GroupBoxActivation", nullptr}, {"Checked items means activation by closing to ground",
                                       "Gezeichnete Punkt bedeutet Aktivierung durch Schaltverbindung zu Grund",
                                       "Les points marqués sont activ avec le contacte de masse",
                                       "Zaškrtnutí znamená aktivaci připojením na zem"}},
    {{"MenuCom", nullptr}, {"Set number of com", "Com-Anschluß festlegen", "installer nombre de com",
                            "Nastavení čísla serivého portu (Com) "}},
};

// ---- radio groups ---------------------------------------------------------------------------

constexpr TextVariants kPolohaModeCaption{"Position of:", "Lage für:", "Position pour", "Poloha zadána pro:"};
// The item array has four slots and this group fills three, so the number 3 before the list is
// what tells a reader where to stop. The fourth slot is an empty initializer and holds no text to
// show. Adding an item means filling that slot and raising the count to 4; doing one without the
// other either hides the new text or exposes the empty slot.
constexpr RadioGroupTexts kRadioPolohaA{
    "RadioGroupPolohaA", kPolohaModeCaption, true, 3,
    {{"Beginning", "Beginn", "Commencement", "Počátek"}, {"Centre", "Mitte", "centre", "Střed"},
     {"End", "Ende", "Fin", "Konec"}, {}}};
// Takes its three items from group A by index, so both groups offer the same choices and a changed
// wording in A reaches B by itself. This needs A to be defined first and to stay constexpr, since
// its elements are read at compile time. The caption is shared in the same way through
// kPolohaModeCaption; the component name is what differs.
constexpr RadioGroupTexts kRadioPolohaB{"RadioGroupPolohaB", kPolohaModeCaption, true, 3,
                                        {kRadioPolohaA.items[0], kRadioPolohaA.items[1], kRadioPolohaA.items[2], {}}};
// Shared by two groups that place it differently: it is the first item of the idle group and the
// last item of the gear group. A new wording therefore shows in both, and the place of this text
// in one list says nothing about its place in the other.
constexpr TextVariants kItemNo{"No", "Keine ", nullptr, "Není"};
// All four slots are in use, so the count is 4 and there is no room for a fifth item without a
// larger array in the type. Items are matched to buttons by position alone: swapping two rows
// moves the texts but not what the buttons stand for. The caption is written once here and read
// again by the RadioGroupIdleMode row of the page table, so edit it here.
constexpr RadioGroupTexts kRadioIdleMode{
    "RadioGroupIdleMode", {"Idle control", "Freilaufregulation", nullptr, "Regulace volnoběhu"}, false, 4,
    {kItemNo,
     {"Intake servo", "Ansaugservo", nullptr, "Sací servo "},
     {"Step motor without potentiometer", "Schrittmotor ohne Potentiometer", nullptr, "Krokový motor bez potenciometru"},
     {"Step motor set TPS min", "Schrittmotor adjust TPS min", nullptr, "Krokový motor nastavuje TPS min "}}};
// Laid out like the idle group, with four items and the caption read back by its row in the page
// table. Here the shared "No" item stands at index 3 and not at index 0, so code that tests for it
// must not assume one index for both groups.
constexpr RadioGroupTexts kRadioGearSystem{
    "RadioGroupGearSystem", {"Determining of gear", "Freilaufregulation", nullptr, "Určení ryclostního stupně"}, false, 4,
    {{"Voltage", "Spannung", nullptr, "Napětí"},
     {"Ration Rpm Speed", " ", nullptr, "Poměr RPM rychlost"},
     {"Automat (Ratio Rpm Speed)", "", nullptr, "Automaticky z poměru RPM - rychlost"},
     kItemNo}};

// ---- page captions --------------------------------------------------------------------------

constexpr TextVariants kAll{"All", "Alles", "Tout", "Vše"};
// A bare word that four sensor labels complete with a tail. With " 1 [kPa]" the English label
// reads "Pressure 1 [kPa]" and the Czech one "Tlak 1 [kPa]". The tail brings its own leading
// space, so the word must not end in one. Since the French entry is null here, the rows that use
// the word carry the French flag; a French text added here means clearing it in those four rows.
constexpr TextVariants kPressure{"Pressure", "Luftdruck", nullptr, "Tlak"};
// Used like the pressure word, by the four voltage labels of the two pressure sensors. The tail "
// 2 [mV]" gives "Spannung 2 [mV]" in German. The number and the unit stay outside the translated
// part, so they can't drift apart between languages.
constexpr TextVariants kVoltage{"Voltage", "Spannung", nullptr, "Napětí"};
// Stem for six map tabs, which add " 1" to " 4", " B" or " IAP"; the third injection tab thus
// reads "Inj. 3" in English and "Vstřik 3" in Czech. The full stop belongs to the English and
// German abbreviations, so it is part of the stem and not of the tail.
constexpr TextVariants kInj{"Inj.", "Einsp.", nullptr, "Vstřik"};
// Shared by the delay labels of the N2O group and of the retard group. Unlike the pressure and
// voltage words it already contains its unit, so the rows add no tail; a unit given there too
// would appear twice.
constexpr TextVariants kDelay{"Delay [ms]", "Verspätung [ms]", "", "Zpoždění [ms]"};
// The counterpart of the delay text for the same two groups, used by LabelGasT and LabelRetardT.
// Its unit is again part of the text, so a change of unit has to be made in each language.
constexpr TextVariants kBuildUp{"Build up Time [ms]", "Anlauf [ms]", "", "Náběh [ms]"};
// One text for the tab and for the group box on it. The other languages are left out, and both
// rows say so with the flag for all languages.
constexpr TextVariants kN2o{"N2O"};
// Second text for LabelIdleStepPerioda, whose normal caption is "Step motor period [ms]". The
// field beside that label then holds a different quantity in a different unit, [0.1%/2rpm] instead
// of [ms], so the two texts must not be merged. The page row stores the address of this object,
// which works in a constexpr table because the object has static storage; a local or temporary
// would not compile there.
constexpr TextVariants kStepPeriodChoke{"Idle regulation [0.1%/2rpm]", "Freilaufregulationg[0.1%/2rpm]", nullptr,
                                        "Regulace volnoběhu [0.1%/2rpm]"};

// Short names keep the rows below readable as columns. This one is used by the page table and by
// both tables of kept components, so it has to stay above them.
constexpr TextTarget CAP = TextTarget::Caption;
// Marks rows whose text goes on the tab of a page and not on a component lying on it. The map
// pages are named by index, as in "PageSheets[1]", and the gaps in the indexes are deliberate
// parts of the names, not row numbers.
constexpr TextTarget TAB = TextTarget::TabCaption;
// The phase most page rows share. Seven idle labels, the gear tab, the monitor input box and two
// of the radio groups name a different phase, so a row's place in the table does not tell when it
// is due. The two position groups are the radio groups that stay in this phase, so a new radio
// group needs a deliberate choice.
constexpr CaptionPhase PG = CaptionPhase::Pages;

// Fields go by position: component, target, texts, tail, language flags, own-wording mark, phase.
// Up to four more may follow: a shared text slot, a choke text, a choke slot and the radio group's
// texts, with -1 or nullptr for none. To reach a later field the earlier ones must be written out,
// as in the radio group rows. LabelVoda2 and LabelVoda3 show the same word, but only the second
// names the slot TextCoolant. The choke text comes in two forms: LabelIdleStepPerioda points to
// its own texts, LabelIdleHyster names a slot.
constexpr PageCaptionRow kPageRows[] = {
    // Bike page
    {"TabSheet_Bike", TAB, {"Bike", "Mottorad", nullptr, "Motocykl"}, "", fr, false, PG},
    {"GroupBoxBike", CAP, {"Motorbike Type", "Motorradtyp", nullptr, "Typ motocyklu"}, "", fr, OWN, PG},
    {"LabelMemo", CAP, {"Memo sheet:", "Notizblatt:", nullptr, "Poznámka uložená v zapalování:"}, "", fr, OWN, PG},
    {"CheckBoxFallEnable", CAP, {"Fall sensor enable", nullptr, nullptr, "Pádový senzor povolen"}, "", de_fr, OWN, PG},
    {"CheckBoxBlokEnable", CAP, {"Blocking enable", "Blockierung zulassen", nullptr, "Blokování povoleno"}, "", fr, OWN, PG},
    {"GroupBoxOmez", CAP, {"Limiters", "Begrenzer", nullptr, "Omezovače"}, "", fr, OWN, PG},
    {"LabelStartLimiter", CAP, kTextStartLimiterWord, " [rpm]", 0, false, PG},
    {"CheckBoxAktStartLimiter", CAP, kTextStartLimiterWord, "", 0, false, PG},
    {"LabelIgnLimiter", CAP, {"Ignition Limiter [rpm]", "Zündbegrenzer [rpm]", "Limitateur allumage [rpm]",
                              "Omezovač zapalováním [rpm]"}, "", 0, OWN, PG},
    {"LabelRetardLimiterRpm", CAP, {"Retard Limiter [rpm]", "Spätzündungsbegrenzer [rpm]", nullptr,
                                    "Omezovač zpožděním zápalu [rpm]"}, "", fr, OWN, PG},
    {"LabelRetardLimiterAdv", CAP, {"Retard [°/100rpm]", "Spätzündung [°/100rpm]", nullptr,
                                    "Zpoždění zápalu [°/100rpm]"}, "", fr, OWN, PG},
    {"LabelJetLimiter", CAP, {"Injection Limiter [rpm]", "Einspritzbegrenzer [rpm]", "Limitateur injection [rpm]",
                              "Omezovač vstřikem [rpm]"}, "", 0, OWN, PG},
    {"GroupBoxActivation", CAP, {"Activation by Switch on", "Aktivierung durch Einschalten", "Activation par contact",
                                 "Aktivace sepnutím"}, "", 0, OWN, PG},
    {"CheckBoxAktFall", CAP, kTextFallSensorWord, "", fr, false, PG, TextFallSensor},
    {"LabelRpmPulsu", CAP, {"Pulses per revolution", "Impulse pro Umdrehung", nullptr, "Pulzů na otáčku"}, "", fr, OWN, PG},
    {"LabelRpmKorekce", CAP, {"Correction", "Korrektion", nullptr, "Korekce"}, "", fr, OWN, PG},
    {"GroupBoxIntakePort", CAP, {"Intake ports", "Ansaugkanäle", nullptr, "Sací kanály"}, "", fr, OWN, PG},
    {"LabelIntakePortRpm", CAP, {"Rpm"}, "", all, false, PG},
    {"LabelFile1", CAP, {"File:", "Datei:", "Fichier:", "Soubor:"}, "", 0, OWN, PG},
    {"GroupBoxChlazeni", CAP, kTextCoolingWord, "", fr, false, PG, TextCooling},
    // Position page
    {"TabSheet_Poloha", TAB, kTextPositionWord, "", 0, false, PG, TextPosition},
    {"CheckBoxAll_PolohaA", CAP, kAll, "", 0, false, PG},
    {"CheckBoxAll_PolohaB", CAP, kAll, "", 0, false, PG},
    {"GroupBoxPolohaA", CAP, {"Position of Injection A", "Lage der Einspritzung A", "Position de l´injection A",
                              "Poloha vstřiku A"}, "", 0, OWN, PG},
    {"GroupBoxPolohaB", CAP, {"Position of Injection B", "Lage der Einspritzung B", "Position de l´injection B",
                              "Poloha vstřiku B"}, "", 0, OWN, PG},
    {"RadioGroupPolohaA", CAP, kPolohaModeCaption, "", 0, false, PG, -1, nullptr, -1, &kRadioPolohaA},
    {"RadioGroupPolohaB", CAP, kPolohaModeCaption, "", 0, false, PG, -1, nullptr, -1, &kRadioPolohaB},
    // Corrections page
    {"TabSheet_Korekce", TAB, {"Corrections", "Korrektionen", nullptr, "Korekce"}, "", fr, false, PG},
    {"GroupBoxAccK", CAP, {"Acceleration correction jet", "Akzeleration Korrektion von Einspritz", nullptr,
                           "Akcelerační korekce vstřiku"}, "", fr, false, PG},
    {"LabelAccKPlus", CAP, {"Sensitivity + [%/100%]", "Empfindlichkeit + [%/100%]", nullptr, "Vlivnost + [%/100%]"},
     "", fr, OWN, PG},
    {"LabelAccKMinus", CAP, {"Sensitivity - [%/100%]", "Empfindlichkeit - [%/100%]", nullptr, "Vlivnost - [%/100%]"},
     "", fr, OWN, PG},
    {"LabelAccT0", CAP, {"Time constant by TPS 0% [10ms]", "Zeitkonstante bei TPS 0% [10ms]", nullptr,
                         "Časová konstanta při TPS 0% [10ms]"}, "", fr, OWN, PG},
    {"LabelAccT100", CAP, {"Time constant TPS 100% [10ms]", "Zeitkonstante bei TPS 100% [10ms]", nullptr,
                           "Časová konstanta při TPS 100% [10ms]"}, "", fr, OWN, PG},
    {"GroupBoxAkcel", CAP, {"Acceleration Injection", "Akzelerationseinspritzung", "Injection d´accélération",
                            "Akcelerační přístřik"}, "", 0, OWN, PG},
    {"LabelAkcelPrah", CAP, {"Threshold [%/s]", "Schwelle [%/s]", "Seuil [%/s]", "Práh [%/s]"}, "", 0, OWN, PG},
    {"LabelAkcelJet", CAP, {"Size [us]", "Größe [us]", "Valeur", "Velikost [us]"}, "", 0, false, PG},
    {"GroupBoxKorVodaVzduch", CAP, {"Temperature Corrections of injection [%]",
                                    "Temperaturkorrektionen der Einspritzung [%]",
                                    "Corrections de température d´injection [%]", "Teplotní korekce vstřiku [%]"},
     "", 0, OWN, PG},
    {"GroupBoxIgnVoda", CAP, {"Temperature Corrections of advance [°]", "Temperaturkorrektionen der Vorzündung [°]",
                              "Corrections de température d´avance [°]", "Teplotní korekce předstihu [°]"},
     "", 0, OWN, PG},
    {"GroupBoxStartJet", CAP, {"Start Injection", "Starteinspritzung", "Injection de départ", "Startovní přístřik"},
     "", 0, OWN, PG},
    {"LabelVoda2", CAP, kTextCoolantWord, "", 0, false, PG},
    {"LabelVoda3", CAP, kTextCoolantWord, "", 0, false, PG, TextCoolant},
    {"LabelVzduch2", CAP, {"Inlet Air", "Ansaugluft", "Air d´admission", "Nasávaný vzduch"}, "", 0, OWN, PG},
    {"GroupBoxSytic", CAP, {"Starting Corrections [%]", "Startkorrektionen [%]", "Corrections de départ [%]",
                            "Korekce po startu [%]"}, "", 0, OWN, PG},
    {"LabelSyticCas", CAP, {"Time [s]", "Zeit [s]", "Temps [s]", "Čas [s]"}, "", 0, OWN, PG},
    {"LabelSyticKorekce", CAP, {"Corrections for -10°C [%]", "Korrektionen für -10°C [%]", "Corrections pour -10°C [%]",
                                "Korekce pro -10°C [%]"}, "", 0, OWN, PG},
    // Sensor page
    {"TabSheet_Cidla", TAB, {"Sensors", "Senzoren", nullptr, "Čidla"}, "", fr, false, PG},
    {"GroupApsSensor", CAP, {"Pressure sensor - AP", "Luftdrucksensor - AP", nullptr, "Čidlo tlaku - AP"}, "", fr, OWN, PG},
    {"GroupIapsSensor", CAP, {"Intake pressure sensor - IAP", "Ansaugdrucksensor - IAP", nullptr,
                              "Čidlo sacího tlaku - IAP"}, "", fr, OWN, PG},
    {"LabelApsTlak1", CAP, kPressure, " 1 [kPa]", fr, false, PG},
    {"LabelIapsTlak1", CAP, kPressure, " 1 [kPa]", fr, false, PG},
    {"LabelApsTlak2", CAP, kPressure, " 2 [kPa]", fr, false, PG},
    {"LabelIapsTlak2", CAP, kPressure, " 2 [kPa]", fr, false, PG},
    {"LabelApsNapeti1", CAP, kVoltage, " 1 [mV]", fr, false, PG},
    {"LabelIapsNapeti1", CAP, kVoltage, " 1 [mV]", fr, false, PG},
    {"LabelApsNapeti2", CAP, kVoltage, " 2 [mV]", fr, false, PG},
    {"LabelIapsNapeti2", CAP, kVoltage, " 2 [mV]", fr, false, PG},
    // Map pages, built in code
    {"PageSheets[1]", TAB, kTextAdvanceWord, "", 0, false, PG},
    {"PageSheets[2]", TAB, kInj, " 1", fr, false, PG},
    {"PageSheets[3]", TAB, kInj, " 2", fr, false, PG},
    {"PageSheets[4]", TAB, kInj, " 3", fr, false, PG},
    {"PageSheets[5]", TAB, kInj, " 4", fr, false, PG},
    {"PageSheets[6]", TAB, kInj, " B", fr, false, PG},
    {"PageSheets[7]", TAB, kInj, " IAP", fr, false, PG},
    {"PageSheets[11]", TAB, {"Intake servo", "Ansaugservo", nullptr, "Sací servo "}, "", fr, false, PG},
    {"PageSheets[12]", TAB, {"Exhaust servo ", "Abblaseservo", nullptr, "Výfukové servo "}, "", fr, false, PG},
    {"CheckBoxServoEnable", CAP, {"Servo Enable", "Servo zulassen", "Servo Axessible", "Servo povoleno"}, "", 0, false, PG},
    {"CheckBoxAll_Uni", CAP, kAll, "", 0, false, PG},
    // Idle page
    {"TabSheet_Idle", TAB, kTextIdleWord, "", fr, false, PG, TextIdle},
    {"LabelIdleStepPuls", CAP, {"Step motor excitation[us]", "Schrittmotor Erregung [us]", nullptr,
                                "Buzení krokového motoru [us]"}, "", fr, OWN, CaptionPhase::IdleLabels},
    {"LabelIdleStepPerioda", CAP, {"Step motor period [ms]", "Step Motor Periode [ms]", nullptr,
                                   "Perioda krokového motoru [ms]"}, "", fr, false, CaptionPhase::IdleLabels, -1,
     &kStepPeriodChoke},
    {"LabelIdleAdvNaRpm", CAP, {"Advance control[°/1000rpm]", "Vorzündungregelung [°/1000rpm]", nullptr,
                                "Regulace předstihu [°/1000rpm]"}, "", fr, OWN, CaptionPhase::IdleLabels},
    {"LabelIdleAdvNaCas", CAP, {"Regulace advance [°/10s]", "Vorzündungregelung [°/10s]", nullptr,
                                "Regulace předstihu [°/10s]"}, "", fr, false, CaptionPhase::IdleLabels},
    {"LabelIdleMaxAdv", CAP, {"Maximal advance [°]", "Maximale Vorzündung [°]", nullptr, "Maximální předstih [°]"},
     "", fr, OWN, CaptionPhase::IdleLabels},
    // German and French happen to equal the English text here; the choke text is the desired-RPM slot.
    {"LabelIdleHyster", CAP, {"Hysteresis [rpm]", "Hysteresis [rpm]", "Hysteresis [rpm]", "Hystereze [rpm]"},
     "", 0, false, CaptionPhase::IdleLabels, -1, nullptr, TextDesiredRpm},
    {"LabelIdleRpmMez", CAP, {"Control Range [rpm]", "Regelbereich [rpm]", nullptr, "Rozsah regulace [rpm]"},
     "", fr, OWN, CaptionPhase::IdleLabels},
    {"RadioGroupIdleMode", CAP, kRadioIdleMode.caption, "", fr, false, CaptionPhase::RadioGroups, -1, nullptr, -1,
     &kRadioIdleMode},
    // N2O page
    {"TabSheet_Gas", TAB, kN2o, "", all, false, PG},
    {"GroupBoxGas", CAP, kN2o, "", all, false, PG},
    {"CheckBoxGas", CAP, {"N2O Enabled", "N2O zulassen", "N2O activé", "N2O povoleno"}, "", 0, OWN, PG},
    {"LabelGas1", CAP, {"N2O 1 [%]"}, "", all, false, PG},
    {"LabelGas2", CAP, {"N2O 2 [%]"}, "", all, false, PG},
    {"LabelGasD", CAP, kDelay, "", 0, false, PG},
    {"LabelRetardD", CAP, kDelay, "", 0, false, PG},
    {"LabelGasT", CAP, kBuildUp, "", 0, false, PG},
    {"LabelRetardT", CAP, kBuildUp, "", 0, false, PG},
    {"GroupBoxRetard", CAP, {"Retard", "Spätzündung", nullptr, "Zpoždění zápalu"}, "", fr, OWN, PG},
    {"LabelRetard1", CAP, {"Retard 1 [°]", "Spätzündung 1 [°]", nullptr, "Zpoždění zápalu 1 [°]"}, "", fr, OWN, PG},
    {"LabelRetard2", CAP, {"Retard 2 [°]", "Spätzündung 2 [°]", nullptr, "Zpoždění zápalu 2 [°]"}, "", fr, OWN, PG},
    // Race page
    {"LabelPilotLight", CAP, kTextShiftLightWord, " [rpm]", 0, false, PG, TextShiftLight},
    {"LabelClutchTime", CAP, {"Clutch master time [ms]", "Kupplungsschalter Zeit [ms]", nullptr,
                              "Čas Clutch master [ms]"}, "", fr, OWN, PG},
    {"LabelClutchPause", CAP, {"Clutch master pause [ms]", "Kupplungsschalter Pause [ms]", nullptr,
                               "Pauza Clutch master [ms]"}, "", fr, OWN, PG},
    {"GroupBoxDisplay", CAP, {"Display on Bike", "Anzeige am Motorrad", nullptr, "Displej na motocyklu"}, "", fr, OWN, PG},
    {"CheckBoxTempDisplay", CAP, {"Temperature instead of speed", "Temperatur statt Geschwindigkeit", nullptr,
                                  "Teplota místo rychlosti"}, "", fr, OWN, PG},
    // Gear, tuning and monitor pages
    {"TabSheet_Gear", TAB, {"Gear", "Gang", nullptr, "Řazení"}, "", fr, false, CaptionPhase::GearTab},
    {"RadioGroupGearSystem", CAP, kRadioGearSystem.caption, "", fr, false, CaptionPhase::RadioGroups, -1, nullptr, -1,
     &kRadioGearSystem},
    {"TabSheet_Ladeni", TAB, {"Tuning", "Einstellung", nullptr, "Ladění"}, "", fr, false, PG},
    {"CheckBoxExtMonitor", CAP, {"Detailed representation", "Ausführliche Darstellung", "Représentation détaillée",
                                 "Podrobné zobrazení"}, "", 0, OWN, PG},
    {"GroupBoxMonInput", CAP, {"Input to ground", "Eingänge an Masse", nullptr, "Vstupy na zem"}, "", fr, OWN,
     CaptionPhase::MonitorInputs},
    // Outside the pages
    {"CheckBoxZakazCteni", CAP, {"No Reading", "Lesen Verboten", "Pas axessible", "Zákaz čtení"}, "", 0, false, PG},
    {"CheckBoxProgHned", CAP, {"Programming after change", "Programmierung nach Änderung",
                               "Sovegarde après modification", "Programování po změně"}, "", 0, false, PG},
    {"LabelEeDataErr", CAP, {"Programmed data error!", "Abgelegte Daten Fehler!", nullptr,
                             "Chyba naprogramovaných dat!"}, "", fr, false, PG},
};
// Guards the table against a row dropped or pasted twice, as the menu check does. A row moved to
// the kept captions further down lowers this number by one and raises the count there by one, so
// both checks change together. One row lost and another doubled would still add up to 101.
static_assert(std::size(kPageRows) == 101, "the caption table has one row per component");

// ---- monitor placeholders -------------------------------------------------------------------

constexpr PlaceholderRow kMonitorPlaceholderRows[] = {
    {"LabelMon_Ign", TextAdvance, "= --- [°]"},
    {"LabelPocetProgramovani", TextProgrammingCount, "---"},
    {"LabelMonBlock2Out", TextBlocking, " - ---"},
    {"LabelMonStartLimiterOut", TextStartLimiter, " - ---"},
    {"LabelMonIgnLimiter", TextLimiterIgnition, " - ---"},
    {"LabelMonJetLimiter", TextLimiterInjection, " - ---"},
    {"LabelMonRetardLimiter", TextLimiterRetard, " - ---"},
    {"LabelSnimacCkps", TextPickupCkps, " - ---"},
    {"LabelSnimacCmps", TextPickupCmps, " - ---"},
    {"LabelMon_Jet_A", TextInjectionTime, " A = --- us"},
    {"LabelMon_Jet_B", TextInjectionTime, " B = --- us"},
    {"LabelMon_Jet_1A", TextInjectionTime, " 1A = --- us"},
    {"LabelMon_Jet_2A", TextInjectionTime, " 2A = --- us"},
    {"LabelMon_Jet_3A", TextInjectionTime, " 3A = --- us"},
    {"LabelMon_Jet_4A", TextInjectionTime, " 4A = --- us"},
    {"LabelMon_Jet_1B", TextInjectionTime, " 1B = --- us"},
    {"LabelMon_Jet_2B", TextInjectionTime, " 2B = --- us"},
    {"LabelMon_Jet_3B", TextInjectionTime, " 3B = --- us"},
    {"LabelMon_Jet_4B", TextInjectionTime, " 4B = --- us"},
    {"LabelMaxInjProcent", TextMaxInjection, " = --- %"},
    {"LabelMonServoIntake", TextIntakeServo, " = ---/--- mV"},
    {"LabelMonServoExhaust", TextExhaustServo, " = ---/--- mV"},
    {"LabelMonPotenc", TextPotentiometer, " = --- mV"},
    {"LabelGear", TextGear, " = --- "},
    {"LabelMonSpeed", TextSpeed, " = --- [km/h]"},
};

// Same scheme as the monitor rows: the text of a slot, then a tail in which dashes stand where a
// reading goes. Both rows use TextPosition, the slot also named by the TabSheet_Poloha row, so the
// word on the tab and the word in these labels come from one place. They form their own table, so
// the position page can be treated without the monitor page.
constexpr PlaceholderRow kPositionPlaceholderRows[] = {
    {"LabelMon_PolohaA", TextPosition, " A = ---"},
    {"LabelMon_PolohaB", TextPosition, " B = ---"},
};

// ---- what the pass leaves alone -------------------------------------------------------------

constexpr TextTarget MC = TextTarget::MenuCaption;
// The key is the component together with the target, not the name alone. Menu_Jet123Normal gets
// its caption from the menu table while its check mark is listed here, and Menu_Jet123Stejny
// appears twice, once for each target. The last field is the text that stays, or null where no
// fixed text is given, as for check marks. Port items count from 0 but their captions from 1:
// ComMenuItems[9] reads "Com 10", and index 20, after "Com 20", is "Com Auto".
constexpr KeptTarget kUntouchedRows[] = {
    {"N1", MC, "-"},
    {"N2", MC, "-"},
    {"N3", MC, "-"},
    {"N4", MC, "-"},
    {"Menu_Jet123Stejny", MC, "1=2=3=4"},
    {"MenuToolsMinus", MC, "Minus "},
    {"MenuToolsPlus", MC, "Plus"},
    {"MenuServis", MC, "Servis"},
    {"MenuSaveAllNew", MC, "Save All New"},
    {"MenuCompareAll", MC, "Compare All New"},
    {"OpenOldMaps", MC, "Open old maps"},
    {"MenuServisUlozProcenta", MC, "Uloz Map %"},
    // The port items built in code.
    {"ComMenuItems[0]", MC, "Com 1"}, {"ComMenuItems[1]", MC, "Com 2"}, {"ComMenuItems[2]", MC, "Com 3"},
    {"ComMenuItems[3]", MC, "Com 4"}, {"ComMenuItems[4]", MC, "Com 5"}, {"ComMenuItems[5]", MC, "Com 6"},
    {"ComMenuItems[6]", MC, "Com 7"}, {"ComMenuItems[7]", MC, "Com 8"}, {"ComMenuItems[8]", MC, "Com 9"},
    {"ComMenuItems[9]", MC, "Com 10"}, {"ComMenuItems[10]", MC, "Com 11"}, {"ComMenuItems[11]", MC, "Com 12"},
    {"ComMenuItems[12]", MC, "Com 13"}, {"ComMenuItems[13]", MC, "Com 14"}, {"ComMenuItems[14]", MC, "Com 15"},
    {"ComMenuItems[15]", MC, "Com 16"}, {"ComMenuItems[16]", MC, "Com 17"}, {"ComMenuItems[17]", MC, "Com 18"},
    {"ComMenuItems[18]", MC, "Com 19"}, {"ComMenuItems[19]", MC, "Com 20"}, {"ComMenuItems[20]", MC, "Com Auto"},
    // The injection-mode check marks belong to the page refresh.
    {"Menu_Jet123Normal", TextTarget::MenuChecked, nullptr},
    {"Menu_Jet123Coupled", TextTarget::MenuChecked, nullptr},
    {"Menu_Jet123Stejny", TextTarget::MenuChecked, nullptr},
    // Stored hints that read the same in every language.
    {"MenuEnglish", TextTarget::Hint, "|Set Englich menu"},
    {"MenuHelp", TextTarget::Hint, "Not available jet"},
    // Written by the idle page's refresh.
    {"CheckBoxIdleSmerReg", CAP, nullptr},
};

// Components that show one caption whatever the language, with null where the text is not
// recorded. The strings follow the stored captions exactly, including mixed [mv] and [mV] and
// trailing blanks as in "0-1 ", so tidying one here makes it differ from the form. No name here
// also occurs in the page table; a component that gains translations has to move there, not be
// copied. Watch for near twins: LabelVoda20 is kept, while LabelVoda2 is translated.
constexpr KeptTarget kKeptCaptionRows[] = {
    // Outside the pages
    {"Label13", CAP, nullptr},
    {"Label9", CAP, nullptr},
    // Bike page
    {"CheckBoxAktRpm", CAP, "Tacho/Lambda"},
    {"CheckBoxAktClutch", CAP, "Clutch master"},
    {"LabelChlazeni", CAP, "[°C]"},
    {"GroupBoxRpm", CAP, "RPM"},
    // Position page
    {"LabelPolohaA_1", CAP, "RPM"},
    {"LabelPolohaA_2", CAP, "[°]"},
    {"LabelPolohaB_1", CAP, "RPM"},
    {"LabelPolohaB_2", CAP, "[°]"},
    // Corrections page
    {"LabelSyticCas0", CAP, "0"},
    {"LabelSyticKorekce4", CAP, "100"},
    {"LabelVoda20", CAP, "20 °C"},
    {"LabelVoda80", CAP, "80 °C"},
    {"LabelVoda110", CAP, "110 °C"},
    {"LabelVoda50", CAP, "50 °C"},
    {"LabelVoda_10", CAP, "-10 °C"},
    {"LabelStartJet", CAP, "[ms]"},
    {"Label4", CAP, "20 °C"},
    {"Label5", CAP, "80 °C"},
    {"Label6", CAP, "110 °C"},
    {"Label7", CAP, "50 °C"},
    {"Label8", CAP, "-10 °C"},
    // Sensor page
    {"GroupBoxCidloTVodaVzduch", CAP, "Characteristic of temperature sensors [mV]"},
    {"Label37", CAP, "Water"},
    {"Label38", CAP, "Air"},
    {"GroupBoxSetTps", CAP, "TPS"},
    {"LabelTps0", CAP, "0%  [mV]"},
    {"LabelTps100", CAP, "100%  [mv]"},
    {"ButtonTps0", CAP, "<- TPS 0 %"},
    {"ButtonTps100", CAP, "<- TPS 100 %"},
    {"GroupBoxPotenc", CAP, "Potenciometr"},
    {"LabelPotencRozsah", CAP, "Range -,+ [%, °]"},
    {"RadioGroupPotencMode", CAP, "Control of"},
    // Race page
    {"TabSheet_Race", TAB, "Race"},
    {"LabelClutchMinRpm", CAP, "Min Clutch RPM"},
    {"LabelClutchJet", CAP, "Clutch Jet [%]"},
    {"LabelClutchAdv", CAP, "Clutch advance [°]"},
    {"GroupBoxClutch", CAP, "Setting per gear"},
    {"LabelRaceGear1", CAP, "0-1 "},
    {"LabelRaceGear2", CAP, "2"},
    {"LabelRaceGear3", CAP, "3"},
    {"LabelRaceGear4", CAP, "4"},
    {"LabelRaceGear5", CAP, "5"},
    {"LabelRaceGear6", CAP, "6"},
    {"RadioGroupClutchMode", CAP, "Clutch mode"},
    // Gear page
    {"LabelPocetGear", CAP, "Number of gear"},
    {"GroupBoxNapetiProGear", CAP, "Setting voltage of Gears"},
    {"LabelGear0", CAP, "0 [mV]"},
    {"LabelGear1", CAP, "1 [mv]"},
    {"LabelGear2", CAP, "2 [mV]"},
    {"LabelGear3", CAP, "3 [mv]"},
    {"LabelGear4", CAP, "4 [mV]"},
    {"LabelGear5", CAP, "5 [mv]"},
    {"LabelGear6", CAP, "6 [mv]"},
    {"GroupBoxRpmSpeedProGear", CAP, "Ratio Rpm / Speed"},
    {"LabelPomerRpmSpeed0", CAP, "Rpm/Speed x 10"},
    {"LabelPomerRpmSpeed1", CAP, "1 "},
    {"LabelPomerRpmSpeed2", CAP, "2"},
    {"LabelPomerRpmSpeed3", CAP, "3"},
    {"LabelPomerRpmSpeed4", CAP, "4"},
    {"LabelPomerRpmSpeed5", CAP, "5"},
    {"LabelPomerRpmSpeed6", CAP, "6"},
    {"GroupBoxGearKor", CAP, "Correction per gear"},
    {"LabelGearKor1", CAP, "0-1 "},
    {"LabelGearKor2", CAP, "2"},
    {"LabelGearKor3", CAP, "3"},
    {"LabelGearKor4", CAP, "4"},
    {"LabelGearKor5", CAP, "5"},
    {"LabelGearKor6", CAP, "6"},
    {"Label24", CAP, "Advance [°]"},
    {"Label25", CAP, "Injection [%]"},
    {"ButtonGear0", CAP, "<- Gear 0"},
    {"ButtonGear1", CAP, "<- Gear 1"},
    {"ButtonGear2", CAP, "<- Gear 2"},
    {"ButtonGear3", CAP, "<- Gear 3"},
    {"ButtonGear4", CAP, "<- Gear 4"},
    {"ButtonGear5", CAP, "<- Gear 5"},
    {"ButtonGear6", CAP, "<- Gear 6"},
    {"GroupBoxMonAutoGear", CAP, "Automat from ratio rpm speed "},
    {"Label51", CAP, "Rpm/Speed"},
    {"LabelMonGearAuto1", CAP, "1 "},
    {"LabelMonGearAuto2", CAP, "2"},
    {"LabelMonGearAuto3", CAP, "3"},
    {"LabelMonGearAuto4", CAP, "4"},
    {"LabelMonGearAuto5", CAP, "5"},
    {"LabelMonGearAuto6", CAP, "6"},
    {"LabelGearAutoTime", CAP, "Min Time [s]"},
    {"LabelGearAutoRpm", CAP, "Min Rpm"},
    {"LabelGearAutoTps", CAP, "Min TPS [%]"},
    {"LabelGearAutoBand", CAP, "Band [0.1%]"},
    {"GroupBoxPulsuProSpeed", CAP, "Setting of speed speedometer"},
    // Idle page
    {"LabelIdleTpsMez", CAP, "Regul range TPSx10 [%]              "},
    {"LabelIdleStart", CAP, "Start [ms]"},
    {"GroupBoxIdleAdvPoz", CAP, "Idle Adv RPM desired"},
    {"GroupBoxIdleAdv", CAP, "Advance control of Idle"},
    {"CheckBoxIdleAdvOn", CAP, "On"},
    // N2O page
    {"LabelGasJetKor1", CAP, "Korekce Jet 1 [%]"},
    {"LabelGasJetKor2", CAP, "Korekce Jet 2 [%]"},
    // Tuning page
    {"LabelLadeni", CAP, "Caution - For experienced user only!"},
    {"CheckBoxLadeniPovoleno", CAP, "Tuning on"},
    {"GroupBoxLadeni", CAP, "GroupBoxLadeni"},
    {"LabelLadeniHyster", CAP, "Hysteresis"},
    {"LabelLadeniRpm", CAP, "Rpm tolerance"},
    {"LabelLadeniTps", CAP, "Tps, Iap tolerance"},
    {"LabelLadeniCas", CAP, "Step time [ms]"},
    {"LabelLadeniLambda", CAP, "Lambda"},
    {"LabelLadeniKanal", CAP, "Kanal"},
    {"LabelLadeniKrok", CAP, "Step [%]"},
    {"LabelMaxAcc", CAP, "Max Acc Kor [%]"},
    {"RadioGroupLadeniMode", CAP, "Tunning mode"},
    {"CheckBoxLadeniPolarita", CAP, "Polarita"},
    // Monitor page
    {"TabSheet_Monitor", TAB, "Monitor"},
    {"GroupBox1", CAP, "Vstřik"},
    {"GroupBox4", CAP, "Předstih"},
};

// Changes with each row added to or taken from the kept captions. The menu, page and kept caption
// tables have such a check; the hint, placeholder and untouched tables do not, so a row lost from
// those goes unnoticed by the compiler.
static_assert(std::size(kKeptCaptionRows) == 115, "the layout components that keep their stored caption");

// Radio groups for which no item texts exist in these tables; the four groups with texts are the
// two position groups, the idle mode and the gear system. A group should be in one set or the
// other. Three of the five also have their caption among the kept captions, while
// RadioGroupSpeedMode and RadioGroupServoMode are named here alone.
constexpr const char* kKeptRadioGroupNames[] = {"RadioGroupPotencMode", "RadioGroupClutchMode", "RadioGroupSpeedMode",
                                                "RadioGroupLadeniMode", "RadioGroupServoMode"};

} // namespace

// A span is a pointer and a length and owns nothing; it stays valid because the arrays live as
// long as the program. The length comes from the array, 27 here, so no count needs to be kept in
// step. The values are constant expressions, so the spans are ready before any dynamic
// initialization runs. A const at namespace scope is private to its source file unless an extern
// declaration comes first, which is why the include of the header matters.
const std::span<const MenuCaptionRow> kMenuCaptions{kMenuRows};
const std::span<const MenuCaptionRow> kUndoMenuCaptions{kUndoMenuRows};
// A hint row names one or two components that share its text: SpeedButton5 and MenuOpen show the
// same hint, while MenuExit stands alone with null in second place. Code walking the rows has to
// expect that null.
const std::span<const HintRow> kHints{kHintRows};
// Rows of different phases are mixed in this one span, so a reader that wants a single phase has
// to filter by the phase field and can't cut out a range.
const std::span<const PageCaptionRow> kPageCaptions{kPageRows};
// Ten of these rows build on the one slot TextInjectionTime and differ just in the tail, such as "
// 1A = --- us", so a change to that slot's text shows in ten labels.
const std::span<const PlaceholderRow> kMonitorPlaceholders{kMonitorPlaceholderRows};
const std::span<const PlaceholderRow> kPositionPlaceholders{kPositionPlaceholderRows};
// Lists exceptions by component and target. A name found here can still have a row in the menu
// table, as MenuEnglish and MenuHelp do for their captions, so a lookup by name alone would leave
// out too much.
const std::span<const KeptTarget> kUntouchedTargets{kUntouchedRows};
const std::span<const KeptTarget> kKeptCaptions{kKeptCaptionRows};
// Names only, with neither texts nor a target. The pointers refer to string literals, so compare
// the contents and not the addresses.
const std::span<const char* const> kKeptRadioGroups{kKeptRadioGroupNames};

// clang-format on
} // namespace korvane
