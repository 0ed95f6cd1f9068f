// The window against the texts the program must show, typed out here in the four languages
// rather than taken from the language tables: after each choice in the language menu, every
// fixed caption, hint, menu caption, item list and text slot reads as below. Where a language
// has a wording of this program's own, the entry is kOwn: it must show something other than the
// English text; kSame: it shows the English text.
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/formhlav.h"
#include "lang/language.h"
#include "platform/vcl.h"

namespace {
// clang-format off

const char* const kSame = "\x01same";
const char* const kOwn = "\x01own";

struct Slot {
    int slot;
    const char* en;
    const char* de;
    const char* fr;
    const char* cz;
};

struct Texts {
    const char* target;
    const char* en;
    const char* de;
    const char* fr;
    const char* cz;
};

// Slots 28, 53 and 61 are composed; they are checked on their own below.
const Slot kSlots[] = {
    {0, "korvane_2007_en.pdf", "korvane_2007_de.pdf", "korvane_2007_fr.pdf", "korvane_2007_cz.pdf"}, // TextHelpFile
    {1, "Program error!", "Programmierfehler!", "Erreur de programmation!", "Chyba programování"}, // TextProgramError
    {2, "Verify error!", "Vergleichsfehler", "Verifier erreur!", "Chyba verifikace!"}, // TextVerifyError
    {3, "Read error!", "Lesefehler", "Lire erreur!", "Chyba čtení!"}, // TextReadError
    {4, "Program device:", "Programmieren:", "Programmer:", "Programování:"}, // TextProgramDevice
    {5, "Unmatched version of PC and Ignition programs!", "Programm der Zündung ist nicht kompatibel mit dem Programm am PC!", "Programme du boitier d´alumage non compatible avec programme PC!", "Neshodné verze proramu v PC a v zapalování!"}, // TextVersionMismatch
    {6, "Verify:", "Vergleichen:", "Vérifier:", "Verifikace:"}, // TextVerify
    {7, "Read:", "Lesen:", "Lire", "Čtení:"}, // TextRead
    {8, "Advance", kOwn, kOwn, kOwn}, // TextAdvance
    {9, "Number of Programing = ", kOwn, kOwn, kOwn}, // TextProgrammingCount
    {10, "Blocking ", kOwn, kOwn, kOwn}, // TextBlocking
    {11, "Start limiter", kOwn, kOwn, kOwn}, // TextStartLimiter
    {12, "Limiter by ignition", kOwn, kSame, kOwn}, // TextLimiterIgnition
    {13, "Limiter by injection", kOwn, kSame, kOwn}, // TextLimiterInjection
    {14, "Limiter by retard", kOwn, kSame, kOwn}, // TextLimiterRetard
    {15, "YES", "JA", "Oui", "ANO"}, // TextYes
    {16, "NO", "NEIN", "Non", "NE"}, // TextNo
    {17, "Twinkle", kOwn, kSame, kOwn}, // TextTwinkle
    {18, "", "", "", ""}, // not used
    {19, "", "", "", ""}, // not used
    {20, "", "", "", ""}, // not used
    {21, "Com opening error!", "Falscher COM-Anschlußes!", "Erreur connections PC!", "Chyba při otevírání portu Com!"}, // TextComOpenError
    {22, "Open file error!", "Fehler beim öffnen der Datei!", "Erreur ouvertur fichier!", "Chyba při otevírání souboru!"}, // TextFileOpenError
    {23, "Do you want default setting?", "Wollen Sie Standardeinstellungen öffnen?", "Voulez vous la programation de base?", "Chcete nastavit základní hodnoty?"}, // TextAskDefaults
    {24, "Do you want default setting for this page?", "Wollen Sie Standardeinstellungen für diese Seite öffnen?", "Voulez vous la programation de base pour page?", "Chcete nastavit základní hodnoty pro tuto záložku?"}, // TextAskDefaultsPage
    {25, "Unmatched version of *.ign file!", "Datendatei *.ign ist nicht kompatiebel!", "Programme du fichier non compatible avec programme PC!", "Neshodná verze souboru *.ign!"}, // TextFileVersionMismatch
    {26, "No reading!", "Lesen verboten!", "Pas axessible!", "Zákaz čtení!"}, // TextNoReading
    {27, "Date and time of printing:  ", "Zeitpunkt des Ausdruckes   ", "Date et heur de l´imprimé:   ", "Datum a čas tisku:  "}, // TextPrintDate
    {29, "Pick-up (CKPS)", kOwn, kOwn, kOwn}, // TextPickupCkps
    {30, "Pick-up (CMPS)", kOwn, kOwn, kOwn}, // TextPickupCmps
    {31, " is running", " läuft", " fonctionne", " pracuje"}, // TextIsRunning
    {32, " no signal", " kein Signal", " pas de signal", " bez signálu"}, // TextNoSignal
    {33, "", "", "", ""}, // not used
    {34, "This version of program Korvane_Brisko.exe is not for required bike!", "Diese Version des Programs Korvane_Brisko.exe ist nicht für angeforderte Motorrad!", kSame, "Tato verze programu Korvane_Brisko.exe není pro požadovanou motorku!"}, // TextWrongBikeProgram
    {35, "Base advance [°]", kOwn, kOwn, kOwn}, // TextBaseAdvance
    {36, "Saving:", "Speicherung:", "Mémorisation", "Ukládání:"}, // TextSaving
    {37, "Injection time", kOwn, kOwn, kOwn}, // TextInjectionTime
    {38, "Max injection", kOwn, kSame, kOwn}, // TextMaxInjection
    {39, "Position", "Lage", "Positon", "Poloha"}, // TextPosition
    {40, "Exhaust servo ", kOwn, kSame, kOwn}, // TextExhaustServo
    {41, "Intake servo", kOwn, kSame, kOwn}, // TextIntakeServo
    {42, "", "", "", ""}, // not used
    {43, "Potentiometer", kSame, kSame, kOwn}, // TextPotentiometer
    {44, "Fall sensor", "Fallsensor", "Fall sensor", "Pádový senzor"}, // TextFallSensor
    {45, "Cooling", "Kühlung", "Cooling", "Chlazení"}, // TextCooling
    {46, "Gear", kOwn, kSame, kOwn}, // TextGear
    {47, "Speed", kOwn, kOwn, kOwn}, // TextSpeed
    {48, "Gear Shift Light", "Schaltblitz", "Retard à l´allumage", "Kontrolka řazení"}, // TextShiftLight
    {49, "Choke", "Startvergaser", kSame, "Sytič"}, // TextChoke
    {50, "IAP -> TP ", kSame, kSame, kSame}, // TextIapToTp
    {51, "Hysteresis [mV]", kSame, kSame, kOwn}, // TextHysteresisMv
    {52, "Width of Lobe [°]", kOwn, kSame, kOwn}, // TextLobeWidth
    {54, "TPS min", kSame, kSame, kSame}, // TextTpsMin
    {55, "TPS max", kSame, kSame, kSame}, // TextTpsMax
    {56, "RPM min", kSame, kSame, kSame}, // TextRpmMin
    {57, "RPM max", kSame, kSame, kSame}, // TextRpmMax
    {58, "Clutch master", kOwn, kSame, kSame}, // TextClutchMaster
    {59, "Tacho", kSame, kSame, kSame}, // TextTacho
    {60, "Lambda", kSame, kSame, kSame}, // TextLambda
    {62, "Jet according TPS", kOwn, kSame, kOwn}, // TextJetByTps
    {63, "Period [ms]", kOwn, kOwn, kOwn}, // TextPeriodMs
    {64, "Excitation [us]", kOwn, kSame, kOwn}, // TextExcitationUs
    {65, "Coolant", "Kühlflüssigkeit", "Températur moteur", "Teplota vody"}, // TextCoolant
    {66, "Intake servo must be enabled", kSame, kSame, kOwn}, // TextServoMustBeOn
    {67, "Intake servo must be disabled", kSame, kSame, kOwn}, // TextServoMustBeOff
    {68, "", "", "", ""}, // not used
    {69, "Idle", "Freilauf", kSame, "Volnoběh"}, // TextIdle
    {70, "Desired RPM", kOwn, kSame, kOwn}, // TextDesiredRpm
    {71, "Start position of intake servo", kOwn, kSame, kOwn}, // TextServoStartPos
    {72, "TPS min [in steps of servo]", kOwn, kSame, kOwn}, // TextTpsMinServoSteps
    {73, "Min position [%]", kOwn, kSame, kOwn}, // TextMinPosition
    {74, "rpm=0", "rpm=0", kSame, "rpm=0"}, // TextTuneRpmZero
    {75, "no TPS no IAP", "kein TPS kein IAP", kSame, "není TPS není IAP"}, // TextTuneNoTpsIap
    {76, "Tunning is off", kSame, kSame, "Ladění vypnuto"}, // TextTuneOff
    {77, "Accelarition to big", "Akceleration ist ", kSame, "Akcelerace je příliš velká"}, // TextTuneAccelTooBig
    {78, "Jet from TPS and IAP map", kSame, kSame, "Vstřik z mapy TPS i IAP"}, // TextTuneFromBothMaps
    {79, "It is not in point", kSame, kSame, "Není v bodě"}, // TextTuneNotInPoint
    {80, "lambda error", kSame, kSame, "Chybná hodnota lambda napětí"}, // TextTuneLambdaError
    {81, "RPM low", kSame, kSame, "Nízké otáčky (před prvním bodem)"}, // TextTuneRpmLow
    {82, "RPM high", kSame, kSame, "Velké otáčky (za posledním bodem)"}, // TextTuneRpmHigh
    {83, "TPS or IAP low", kSame, kSame, "malé TPS nebo IAP - před prvním bodem"}, // TextTuneLoadLow
    {84, "TPS or IAP high", "", kSame, "velké TPS nebo IAP za posledním bodem"}, // TextTuneLoadHigh
    {85, "increase", kSame, kSame, "přidávání"}, // TextTuneIncrease
    {86, "decrease", kSame, kSame, "ubírání"}, // TextTuneDecrease
    {87, "OK", "OK", kSame, "OK"}, // TextTuneOk
};

const Texts kMenuCaptions[] = {
    {"MenuFile", "&File", "&Datei", "&Fichier", "&Soubor"},
    {"MenuNew", "&New", "&Neu", "&Nouveau", "&Nový"},
    {"MenuNewActPage", "New for actual page", "Neu für aktual Seite", kSame, "&Nový pro aktuální záložku"},
    {"MenuOpen", "&Open", "&Öffnen", "&Ouvrir", "&Otevřít"},
    {"MenuOpenExeDir", "Open from exe dir", "&Öffnen aue exe dir", kSame, "&Otevřít z exe dir"},
    {"MenuOpenActPage", "Open for actual page", "Öffnen für aktual Seite", kSame, "&Otevřít pro aktuální záložku"},
    {"MenuSave", "&Save", "&Speichern", "&Mèmoriser", "&Uložit"},
    {"MenuSaveExeDir", "Save to exe dir", "Speichern in exe dir", kSame, "Uložit do exe dir"},
    {"MenuPrint", "&Print", "&Drucken", "&Imprimer", "&Tisk"},
    {"MenuExit", "E&xit", "&Beenden", "&Sortir", "&Konec"},
    {"MenuCom", "&Com", "&COM-Anschluß", "&Connection com", "&Port"},
    {"MenuDevice", "&Ignition", "&Zündung", "&Allumage", "&Zapalování"},
    {"MenuRead", "&Read", "&Lesen", "&Lire", "Čí&st"},
    {"ButtonRead", "&Read", "&Lesen", "&Lire", "Čí&st"},
    {"MenuVerify", "&Verify", "&Vergleichen", "&Verifier", "&Verifikace"},
    {"ButtonVerify", "&Verify", "&Vergleichen", "&Verifier", "&Verifikace"},
    {"MenuProgram", "&Program", "&Programmieren", "&Programer", "&Programovat"},
    {"ButtonProgram", "&Program", "&Programmieren", "&Programer", "&Programovat"},
    {"Menu_Jet123Normal", "Separate", "Getrennt", "Séparé", "Oddělený"},
    {"Menu_Jet123Coupled", "Coupled", "Gekoppelt", "couplé", "Spřažený"},
    {"Menu_Jet123Mode", "Jet 1234", "Einspritzung 1234", "inject 1234", "Vstřik 1234"},
    {"MenuTools", "Tools", "Werkzeuge", "Outillage", "Pomůcky"},
    {"MenuLanguage", "&Language", "&Sprache", "&Langue", "&Jazyk"},
    {"MenuEnglish", "&English", "&Englisch", "&Englais", "&Anglicky"},
    {"MenuGerman", "&German", "&Deutsch", "&Allemand", "&Německy"},
    {"MenuFrench", "&French", "&Französisch", "&Francais", "Francouzky"},
    {"MenuCzech", "&Czech", "&Tschechisch", "&Tchèque", "Če&sky"},
    {"MenuHelp", "&Help", "&Hilfe", "&Aide", "Nápověda"},
    {"MenuContens", "&Contents...", "&Inhalt...", "&Contenu", "Obsah"},
    {"MenuAbout", "&About...", "&Über Programm...", "&Information", "&O programu..."},
    {"MenuZpet", "Undo", "Zurück", "Undo", "Zpet"},
    {"MenuZnovu", "Redo", "Wieder", "Redo", "Znovu"},
};

// Hints are stored whole; MenuLanguage's English hint has a short and a long part.
const Texts kHints[] = {
    {"LabelVerze1", "Version of program in ignition", "Version des Programms der Zündung", "Variantes de courbe d´avance", "Verze programu v zapalování"},
    {"LabelVerze2", "Date of program in ignition", "Datum des Programms der Zündung", "Date de programation de la courbe d´avance", "Datum zhotovení programu v zapalování"},
    {"LabelVerze3", "Time of program in ignition", "Programmierzeitpunkt der Zündung", "Temp de programation de la courbe d´avance", "Čas zhotovení programu v zapalování"},
    {"SpeedButton5", "Open file with parametrs", "Kenndatendatei öffnen", "Ouvrir fichier avec paramètres", "Otevření souboru s parametry"},
    {"MenuOpen", "Open file with parametrs", "Kenndatendatei öffnen", "Ouvrir fichier avec paramètres", "Otevření souboru s parametry"},
    {"SpeedButton6", "Set default parametrs", "Neue Kenndatendaten erstellen", "Reprogramation des paramètres initial Dórigine", "Nastavení výchozích parametrů"},
    {"MenuNew", "Set default parametrs", "Neue Kenndatendaten erstellen", "Reprogramation des paramètres initial Dórigine", "Nastavení výchozích parametrů"},
    {"SpeedButton7", "Save parametrs to file", "Kenndaten in Datei speichern", "Sauvegarder les paramètres", "Uložení parametrů do souboru"},
    {"MenuSave", "Save parametrs to file", "Kenndaten in Datei speichern", "Sauvegarder les paramètres", "Uložení parametrů do souboru"},
    {"SpeedButtonPrint", "Print parametrs", "Druck der Kenndaten", "Imprimer paramètres", "Tisk parametrů"},
    {"MenuPrint", "Print parametrs", "Druck der Kenndaten", "Imprimer paramètres", "Tisk parametrů"},
    {"ButtonProgram", "Programing  set parametrs to ignition", "Programmieren der Kenndaten auf die Zündbox", "Programer les paramètres dans ECU", "Programování nastavených parametrů do zapalování"},
    {"MenuProgram", "Programing  set parametrs to ignition", "Programmieren der Kenndaten auf die Zündbox", "Programer les paramètres dans ECU", "Programování nastavených parametrů do zapalování"},
    {"ButtonVerify", "Compare set parametrs  with parametrs of ignition", "Vergleich der Kenndaten mit Zündboxkenndaten", "Comparer les paramètres de ECU", "Ověření zda  nastavené parametry souhlasí s parametry naprogramovanými do zapalování"},
    {"MenuVerify", "Compare set parametrs  with parametrs of ignition", "Vergleich der Kenndaten mit Zündboxkenndaten", "Comparer les paramètres de ECU", "Ověření zda  nastavené parametry souhlasí s parametry naprogramovanými do zapalování"},
    {"ButtonRead", "Reading parametrs from ignition", "Kenndaten aus Zündung lesen", "Lire paramètres ECU", "Čtení parametrů ze zapalování"},
    {"MenuRead", "Reading parametrs from ignition", "Kenndaten aus Zündung lesen", "Lire paramètres ECU", "Čtení parametrů ze zapalování"},
    {"MenuExit", "End of program", "Programm beenden", "Sortir du programme", "Ukončení programu"},
    {"MenuLanguage", "Language|Set English or German or French", "Sprache", "Sélection de la lange", "Nastavení jazyka na angličtinu, češtinu nebo němčinu"},
    {"CheckBoxProgHned", "Programing at once after change", "Programmmierung gleich nach der Änderung", "Programation instantanée des modifications", "Programování ihned po změně"},
    {"GroupBoxActivation", "Checked items means activation by closing to ground", "Gezeichnete Punkt bedeutet Aktivierung durch Schaltverbindung zu Grund", "Les points marqués sont activ avec le contacte de masse", "Zaškrtnutí znamená aktivaci připojením na zem"},
    {"MenuCom", "Set number of com", "Com-Anschluß festlegen", "installer nombre de com", "Nastavení čísla serivého portu (Com) "},
    // Stored hints the language pass leaves alone.
    {"MenuEnglish", "|Set Englich menu", kSame, kSame, kSame},
    {"MenuHelp", "Not available jet", kSame, kSame, kSame},
};

// Captions of the pages' controls; "PageSheets[k]" is the code-built sheet of page k.
const Texts kCaptions[] = {
    {"TabSheet_Bike", "Bike", "Mottorad", kSame, "Motocykl"},
    {"GroupBoxBike", "Motorbike Type", kOwn, kSame, kOwn},
    {"LabelMemo", "Memo sheet:", kOwn, kSame, kOwn},
    {"CheckBoxFallEnable", "Fall sensor enable", kSame, kSame, kOwn},
    {"CheckBoxBlokEnable", "Blocking enable", kOwn, kSame, kOwn},
    {"GroupBoxOmez", "Limiters", kOwn, kSame, kOwn},
    {"LabelStartLimiter", "Start limiter [rpm]", "Startbegrenzer [rpm]", "Limitateur départ [rpm]", "Startovací omezovač [rpm]"},
    {"CheckBoxAktStartLimiter", "Start limiter", "Startbegrenzer", "Limitateur départ", "Startovací omezovač"},
    {"LabelIgnLimiter", "Ignition Limiter [rpm]", kOwn, kOwn, kOwn},
    {"LabelRetardLimiterRpm", "Retard Limiter [rpm]", kOwn, kSame, kOwn},
    {"LabelRetardLimiterAdv", "Retard [°/100rpm]", kOwn, kSame, kOwn},
    {"LabelJetLimiter", "Injection Limiter [rpm]", kOwn, kOwn, kOwn},
    {"GroupBoxActivation", "Activation by Switch on", kOwn, kOwn, kOwn},
    {"CheckBoxAktFall", "Fall sensor", "Fallsensor", "Fall sensor", "Pádový senzor"},
    {"LabelRpmPulsu", "Pulses per revolution", kOwn, kSame, kOwn},
    {"LabelRpmKorekce", "Correction", kOwn, kSame, kOwn},
    {"GroupBoxIntakePort", "Intake ports", kOwn, kSame, kOwn},
    {"LabelIntakePortRpm", "Rpm", kSame, kSame, kSame},
    {"LabelFile1", "File:", kOwn, kOwn, kOwn},
    {"GroupBoxChlazeni", "Cooling", "Kühlung", "Cooling", "Chlazení"},
    {"TabSheet_Poloha", "Position", "Lage", "Positon", "Poloha"},
    {"CheckBoxAll_PolohaA", "All", "Alles", "Tout", "Vše"},
    {"CheckBoxAll_PolohaB", "All", "Alles", "Tout", "Vše"},
    {"GroupBoxPolohaA", "Position of Injection A", kOwn, kOwn, kOwn},
    {"GroupBoxPolohaB", "Position of Injection B", kOwn, kOwn, kOwn},
    {"TabSheet_Korekce", "Corrections", "Korrektionen", kSame, "Korekce"},
    {"GroupBoxAccK", "Acceleration correction jet", "Akzeleration Korrektion von Einspritz", kSame, "Akcelerační korekce vstřiku"},
    {"LabelAccKPlus", "Sensitivity + [%/100%]", kOwn, kSame, kOwn},
    {"LabelAccKMinus", "Sensitivity - [%/100%]", kOwn, kSame, kOwn},
    {"LabelAccT0", "Time constant by TPS 0% [10ms]", kOwn, kSame, kOwn},
    {"LabelAccT100", "Time constant TPS 100% [10ms]", kOwn, kSame, kOwn},
    {"GroupBoxAkcel", "Acceleration Injection", kOwn, kOwn, kOwn},
    {"LabelAkcelPrah", "Threshold [%/s]", kOwn, kOwn, kOwn},
    {"LabelAkcelJet", "Size [us]", "Größe [us]", "Valeur", "Velikost [us]"},
    {"GroupBoxKorVodaVzduch", "Temperature Corrections of injection [%]", kOwn, kOwn, kOwn},
    {"GroupBoxIgnVoda", "Temperature Corrections of advance [°]", kOwn, kOwn, kOwn},
    {"GroupBoxStartJet", "Start Injection", kOwn, kOwn, kOwn},
    {"LabelVoda2", "Coolant", "Kühlflüssigkeit", "Températur moteur", "Teplota vody"},
    {"LabelVoda3", "Coolant", "Kühlflüssigkeit", "Températur moteur", "Teplota vody"},
    {"LabelVzduch2", "Inlet Air", kOwn, kOwn, kOwn},
    {"GroupBoxSytic", "Starting Corrections [%]", kOwn, kOwn, kOwn},
    {"LabelSyticCas", "Time [s]", kOwn, kOwn, kOwn},
    {"LabelSyticKorekce", "Corrections for -10°C [%]", kOwn, kOwn, kOwn},
    {"TabSheet_Cidla", "Sensors", "Senzoren", kSame, "Čidla"},
    {"GroupApsSensor", "Pressure sensor - AP", kOwn, kSame, kOwn},
    {"GroupIapsSensor", "Intake pressure sensor - IAP", kOwn, kSame, kOwn},
    {"LabelApsTlak1", "Pressure 1 [kPa]", "Luftdruck 1 [kPa]", kSame, "Tlak 1 [kPa]"},
    {"LabelIapsTlak1", "Pressure 1 [kPa]", "Luftdruck 1 [kPa]", kSame, "Tlak 1 [kPa]"},
    {"LabelApsTlak2", "Pressure 2 [kPa]", "Luftdruck 2 [kPa]", kSame, "Tlak 2 [kPa]"},
    {"LabelIapsTlak2", "Pressure 2 [kPa]", "Luftdruck 2 [kPa]", kSame, "Tlak 2 [kPa]"},
    {"LabelApsNapeti1", "Voltage 1 [mV]", "Spannung 1 [mV]", kSame, "Napětí 1 [mV]"},
    {"LabelIapsNapeti1", "Voltage 1 [mV]", "Spannung 1 [mV]", kSame, "Napětí 1 [mV]"},
    {"LabelApsNapeti2", "Voltage 2 [mV]", "Spannung 2 [mV]", kSame, "Napětí 2 [mV]"},
    {"LabelIapsNapeti2", "Voltage 2 [mV]", "Spannung 2 [mV]", kSame, "Napětí 2 [mV]"},
    {"CheckBoxServoEnable", "Servo Enable", "Servo zulassen", "Servo Axessible", "Servo povoleno"},
    {"CheckBoxAll_Uni", "All", "Alles", "Tout", "Vše"},
    {"TabSheet_Idle", "Idle", "Freilauf", kSame, "Volnoběh"},
    {"LabelIdleStepPuls", "Step motor excitation[us]", kOwn, kSame, kOwn},
    {"LabelIdleAdvNaRpm", "Advance control[°/1000rpm]", kOwn, kSame, kOwn},
    {"LabelIdleAdvNaCas", "Regulace advance [°/10s]", "Vorzündungregelung [°/10s]", kSame, "Regulace předstihu [°/10s]"},
    {"LabelIdleMaxAdv", "Maximal advance [°]", kOwn, kSame, kOwn},
    {"LabelIdleRpmMez", "Control Range [rpm]", kOwn, kSame, kOwn},
    {"TabSheet_Gas", "N2O", kSame, kSame, kSame},
    {"GroupBoxGas", "N2O", kSame, kSame, kSame},
    {"CheckBoxGas", "N2O Enabled", kOwn, kOwn, kOwn},
    {"LabelGas1", "N2O 1 [%]", kSame, kSame, kSame},
    {"LabelGas2", "N2O 2 [%]", kSame, kSame, kSame},
    {"LabelGasD", "Delay [ms]", "Verspätung [ms]", "", "Zpoždění [ms]"},
    {"LabelRetardD", "Delay [ms]", "Verspätung [ms]", "", "Zpoždění [ms]"},
    {"LabelGasT", "Build up Time [ms]", "Anlauf [ms]", "", "Náběh [ms]"},
    {"LabelRetardT", "Build up Time [ms]", "Anlauf [ms]", "", "Náběh [ms]"},
    {"GroupBoxRetard", "Retard", kOwn, kSame, kOwn},
    {"LabelRetard1", "Retard 1 [°]", kOwn, kSame, kOwn},
    {"LabelRetard2", "Retard 2 [°]", kOwn, kSame, kOwn},
    {"LabelClutchTime", "Clutch master time [ms]", kOwn, kSame, kOwn},
    {"LabelClutchPause", "Clutch master pause [ms]", kOwn, kSame, kOwn},
    {"GroupBoxDisplay", "Display on Bike", kOwn, kSame, kOwn},
    {"CheckBoxTempDisplay", "Temperature instead of speed", kOwn, kSame, kOwn},
    {"TabSheet_Gear", "Gear", "Gang", kSame, "Řazení"},
    {"TabSheet_Ladeni", "Tuning", "Einstellung", kSame, "Ladění"},
    {"CheckBoxExtMonitor", "Detailed representation", kOwn, kOwn, kOwn},
    {"GroupBoxMonInput", "Input to ground", kOwn, kSame, kOwn},
    {"CheckBoxZakazCteni", "No Reading", "Lesen Verboten", "Pas axessible", "Zákaz čtení"},
    {"CheckBoxProgHned", "Programming after change", "Programmierung nach Änderung", "Sovegarde après modification", "Programování po změně"},
    {"LabelEeDataErr", "Programmed data error!", "Abgelegte Daten Fehler!", kSame, "Chyba naprogramovaných dat!"},
    {"PageSheets[1]", "Advance", "Vorzündung", "Avance", "Předstih"},
    {"PageSheets[2]", "Inj. 1", "Einsp. 1", kSame, "Vstřik 1"},
    {"PageSheets[3]", "Inj. 2", "Einsp. 2", kSame, "Vstřik 2"},
    {"PageSheets[4]", "Inj. 3", "Einsp. 3", kSame, "Vstřik 3"},
    {"PageSheets[5]", "Inj. 4", "Einsp. 4", kSame, "Vstřik 4"},
    {"PageSheets[6]", "Inj. B", "Einsp. B", kSame, "Vstřik B"},
    {"PageSheets[7]", "Inj. IAP", "Einsp. IAP", kSame, "Vstřik IAP"},
    {"PageSheets[11]", "Intake servo", "Ansaugservo", kSame, "Sací servo "},
    {"PageSheets[12]", "Exhaust servo ", "Abblaseservo", kSame, "Výfukové servo "},
    {"LabelPilotLight", "Gear Shift Light [rpm]", "Schaltblitz [rpm]", "Retard à l´allumage [rpm]",
     "Kontrolka řazení [rpm]"},
    // Bike 11 has no choke: the step-motor texts.
    {"LabelIdleStepPerioda", "Step motor period [ms]", "Step Motor Periode [ms]", kSame, "Perioda krokového motoru [ms]"},
    {"LabelIdleHyster", "Hysteresis [rpm]", "Hysteresis [rpm]", "Hysteresis [rpm]", "Hystereze [rpm]"},
    {"LabelSpojeni", "No connection with PC", "Keine Verbindung zum PC", "Pas de connection acec pc", "Není spojení s PC"},
    // No language writes these two, and they have no caption of their own.
    {"Label13", "", kSame, kSame, kSame},
    {"Label9", "", kSame, kSame, kSame},
};

const Texts kRadioCaptions[] = {
    {"RadioGroupPolohaA", "Position of:", "Lage für:", "Position pour", "Poloha zadána pro:"},
    {"RadioGroupPolohaB", "Position of:", "Lage für:", "Position pour", "Poloha zadána pro:"},
    {"RadioGroupIdleMode", "Idle control", "Freilaufregulation", kSame, "Regulace volnoběhu"},
    {"RadioGroupGearSystem", "Determining of gear", "Freilaufregulation", kSame, "Určení ryclostního stupně"},
};

struct Items {
    const char* group;
    Texts items[4]; // target unused; a null English text ends the list
};

const Items kRadioItems[] = {
    {"RadioGroupPolohaA",
     {{"", "Beginning", "Beginn", "Commencement", "Počátek"},
      {"", "Centre", "Mitte", "centre", "Střed"},
      {"", "End", "Ende", "Fin", "Konec"},
      {"", nullptr, nullptr, nullptr, nullptr}}},
    {"RadioGroupPolohaB",
     {{"", "Beginning", "Beginn", "Commencement", "Počátek"},
      {"", "Centre", "Mitte", "centre", "Střed"},
      {"", "End", "Ende", "Fin", "Konec"},
      {"", nullptr, nullptr, nullptr, nullptr}}},
    {"RadioGroupIdleMode",
     {{"", "No", "Keine ", kSame, "Není"},
      {"", "Intake servo", "Ansaugservo", kSame, "Sací servo "},
      {"", "Step motor without potentiometer", "Schrittmotor ohne Potentiometer", kSame,
       "Krokový motor bez potenciometru"},
      {"", "Step motor set TPS min", "Schrittmotor adjust TPS min", kSame, "Krokový motor nastavuje TPS min "}}},
    {"RadioGroupGearSystem",
     {{"", "Voltage", "Spannung", kSame, "Napětí"},
      {"", "Ration Rpm Speed", " ", kSame, "Poměr RPM rychlost"},
      {"", "Automat (Ratio Rpm Speed)", "", kSame, "Automaticky z poměru RPM - rychlost"},
      {"", "No", "Keine ", kSame, "Není"}}},
};

// Monitor labels while there is no link: the slot's text and a fixed tail.
struct Placeholder {
    const char* label;
    int slot;
    const char* tail;
};
const Placeholder kPlaceholders[] = {
    {"LabelMon_Ign", 8, "= --- [°]"},
    {"LabelPocetProgramovani", 9, "---"},
    {"LabelMonBlock2Out", 10, " - ---"},
    {"LabelMonStartLimiterOut", 11, " - ---"},
    {"LabelMonIgnLimiter", 12, " - ---"},
    {"LabelMonJetLimiter", 13, " - ---"},
    {"LabelMonRetardLimiter", 14, " - ---"},
    {"LabelSnimacCkps", 29, " - ---"},
    {"LabelSnimacCmps", 30, " - ---"},
    {"LabelMon_Jet_A", 37, " A = --- us"},
    {"LabelMon_Jet_B", 37, " B = --- us"},
    {"LabelMon_Jet_1A", 37, " 1A = --- us"},
    {"LabelMon_Jet_2A", 37, " 2A = --- us"},
    {"LabelMon_Jet_3A", 37, " 3A = --- us"},
    {"LabelMon_Jet_4A", 37, " 4A = --- us"},
    {"LabelMon_Jet_1B", 37, " 1B = --- us"},
    {"LabelMon_Jet_2B", 37, " 2B = --- us"},
    {"LabelMon_Jet_3B", 37, " 3B = --- us"},
    {"LabelMon_Jet_4B", 37, " 4B = --- us"},
    {"LabelMaxInjProcent", 38, " = --- %"},
    {"LabelMonServoIntake", 41, " = ---/--- mV"},
    {"LabelMonServoExhaust", 40, " = ---/--- mV"},
    {"LabelMonPotenc", 43, " = --- mV"},
    {"LabelGear", 46, " = --- "},
    {"LabelMonSpeed", 47, " = --- [km/h]"},
    {"LabelMon_PolohaA", 39, " A = ---"},
    {"LabelMon_PolohaB", 39, " B = ---"},
    {"LabelMonPilotLight", 48, " - ---"},
    {"LabelMonFallOut", 44, " - ---"},
    {"LabelClazeniMon", 45, " - ---"},
};

const char* const kLanguageItems[] = {"MenuEnglish", "MenuGerman", "MenuFrench", "MenuCzech"};

QString U(const char* s) { return QString::fromUtf8(s); }

// Checks one shown text against the four versions; faults are collected, not thrown.
class Checker {
public:
    explicit Checker(int lang) : lang_(lang) {}
    void Expect(const std::string& what, const QString& shown, const char* en, const char* de, const char* fr,
                const char* cz)
    {
        const char* want = lang_ == 0 ? en : lang_ == 1 ? de : lang_ == 2 ? fr : cz;
        if (want == kOwn) {
            if (shown == U(en) || shown.isEmpty())
                Fault(what, shown, "a wording of its own, not \"" + std::string(en) + "\"");
            return;
        }
        const QString expected = U(want == kSame ? en : want);
        if (shown != expected) {
            std::string wanted = "\"";
            wanted += expected.toStdString();
            wanted += '"';
            Fault(what, shown, wanted);
        }
    }
    void Expect(const std::string& what, const QString& shown, const Texts& t)
    {
        Expect(what, shown, t.en, t.de, t.fr, t.cz);
    }
    void Fault(const std::string& what, const QString& shown, const std::string& wanted)
    {
        faults.push_back(what + " shows \"" + shown.toStdString() + "\", wanted " + wanted);
    }
    std::vector<std::string> faults;

private:
    int lang_;
};

vcl::TObject* Target(TFormHlav& w, const std::string& name)
{
    if (name.rfind("PageSheets[", 0) == 0)
        return w.PageSheets[static_cast<size_t>(std::stoi(name.substr(11)))];
    return w.Find<vcl::TObject>(QString::fromStdString(name));
}

// What the user sees of a caption: the widget's own text, a tab's text in the tab row.
QString Shown(TFormHlav& w, vcl::TObject* o)
{
    if (auto* sheet = dynamic_cast<vcl::TTabSheet*>(o)) {
        for (int i = 0; i < w.PageControl1->PageCount(); ++i)
            if (w.PageControl1->Pages(i) == sheet) {
                const QString tab = w.PageControl1->TabBar()->tabText(i);
                return tab == sheet->Caption() ? tab : "tab \"" + tab + "\", sheet \"" + sheet->Caption() + "\"";
            }
        return "sheet not in the page control";
    }
    if (auto* m = dynamic_cast<vcl::TMenuItem*>(o))
        return m->Action()->text() == m->Caption() ? m->Caption() : "action \"" + m->Action()->text() + "\"";
    if (auto* l = dynamic_cast<QLabel*>(o))
        return l->text();
    if (auto* b = dynamic_cast<QAbstractButton*>(o))
        return b->text();
    if (auto* g = dynamic_cast<QGroupBox*>(o))
        return g->title();
    return "no caption";
}

QString HintOf(vcl::TObject* o)
{
    if (auto* m = dynamic_cast<vcl::TMenuItem*>(o))
        return m->Hint();
    if (auto* c = dynamic_cast<vcl::TControl*>(o))
        return c->Hint();
    return "no hint";
}

QString CylinderSuffix(int channels)
{
    switch (channels) {
    case 1: return " 1";
    case 2: return " 1,2";
    case 3: return " 1,2,3";
    default: return " 1,2,3,4";
    }
}

std::string Joined(const std::vector<std::string>& faults)
{
    std::string out;
    for (const std::string& f : faults)
        out += "\n  " + f;
    return out;
}

void CheckLanguage(TFormHlav& w, int lang, Checker& c)
{
    c.Expect("window caption", w.Caption(), "Programming of Korvane_2007 unit", "Programmierung der Korvane_2007 Zündbox",
             "Programation de Korvane_2007 unité", "Programování jednotky Korvane_2007");
    for (int i = 0; i < 4; ++i) {
        auto* item = w.Get<vcl::TMenuItem>(kLanguageItems[i]);
        if (item->Checked() != (i == lang) || item->Action()->isChecked() != (i == lang))
            c.Fault(kLanguageItems[i], item->Checked() ? "checked" : "clear", i == lang ? "checked" : "clear");
    }
    for (const Slot& s : kSlots)
        c.Expect("slot " + std::to_string(s.slot), U(w.TextTable.at(s.slot).c_str()), s.en, s.de, s.fr, s.cz);
    const char* help[] = {"korvane_2007_en.pdf", "korvane_2007_de.pdf", "korvane_2007_fr.pdf", "korvane_2007_cz.pdf"};
    const char* helpError[] = {"Error by opening file ", "Fehler beim öffnen der Datei ",
                               "Erreur à l´ouvertur du Fichier ", "Chyba při otevírání souboru "};
    c.Expect("slot 28", U(w.TextTable.at(28).c_str()), (std::string(helpError[0]) + help[0] + " !").c_str(),
             (std::string(helpError[1]) + help[1] + " !").c_str(), (std::string(helpError[2]) + help[2] + " !").c_str(),
             (std::string(helpError[3]) + help[3] + " !").c_str());
    const std::string suffix = CylinderSuffix(w.Model.image.byte(256)).toStdString();
    c.Expect("slot 53", U(w.TextTable.at(53).c_str()), ("Correction for cylinder" + suffix).c_str(),
             ("Korrektion für Zylinder" + suffix).c_str(), ("Correction for cylinder" + suffix).c_str(),
             ("Korekce pro válec" + suffix).c_str());
    c.Expect("slot 61", U(w.TextTable.at(61).c_str()), "Tacho/Lambda", kSame, kSame, kSame);

    for (const Texts& t : kMenuCaptions) {
        vcl::TObject* o = Target(w, t.target);
        if (!o) {
            c.Fault(t.target, "nothing", "a component of that name");
            continue;
        }
        c.Expect(t.target, Shown(w, o), t);
    }
    for (const Texts& t : kCaptions) {
        vcl::TObject* o = Target(w, t.target);
        if (!o) {
            c.Fault(t.target, "nothing", "a component of that name");
            continue;
        }
        c.Expect(t.target, Shown(w, o), t);
    }
    for (const Texts& t : kHints) {
        vcl::TObject* o = Target(w, t.target);
        if (!o) {
            c.Fault(t.target, "nothing", "a component of that name");
            continue;
        }
        c.Expect(std::string(t.target) + " hint", HintOf(o), t);
    }
    for (const Texts& t : kRadioCaptions)
        c.Expect(t.target, w.Get<vcl::TRadioGroup>(t.target)->Caption(), t);
    for (const Items& g : kRadioItems) {
        auto* group = w.Get<vcl::TRadioGroup>(g.group);
        const QStringList shown = group->Items();
        const int want = g.items[3].en ? 4 : 3;
        if (shown.size() != want) {
            c.Fault(g.group, QString::number(shown.size()) + " items", std::to_string(want) + " items");
            continue;
        }
        for (int k = 0; k < want; ++k) {
            const std::string what = std::string(g.group) + " item " + std::to_string(k);
            c.Expect(what, shown[k], g.items[k]);
            c.Expect(what + " button", group->Button(k)->text(), g.items[k]);
        }
    }
    for (const Placeholder& p : kPlaceholders) {
        auto* l = w.Get<vcl::TLabel>(p.label);
        const std::string want = w.TextTable.at(p.slot) + p.tail;
        c.Expect(p.label, l->Caption(), want.c_str(), kSame, kSame, kSame);
    }
}

// clang-format on
} // namespace

TEST(LanguageTexts, EachLanguageShowsTheTextsItMustShow)
{
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scope(&boxes);
    TFormHlav::SetCommandLine({"korvane"});
    korvane::LanguageIndex = 0;
    std::unique_ptr<TFormHlav> w(vcl::CreateForm<TFormHlav>());
    ASSERT_TRUE(w->Get<vcl::TLabel>("LabelSpojeni")->Visible()); // no link: the placeholders show
    ASSERT_EQ(w->Model.chokeModel, 0);

    {
        SCOPED_TRACE("at start");
        Checker c(0);
        CheckLanguage(*w, 0, c);
        EXPECT_TRUE(c.faults.empty()) << Joined(c.faults);
    }
    for (int lang : {1, 2, 3, 0}) {
        SCOPED_TRACE(kLanguageItems[lang]);
        w->Get<vcl::TMenuItem>(kLanguageItems[lang])->Click();
        ASSERT_EQ(korvane::LanguageIndex, lang);
        Checker c(lang);
        CheckLanguage(*w, lang, c);
        EXPECT_TRUE(c.faults.empty()) << Joined(c.faults);
    }
}

// Our own German wording for the five inputs of the monitor page.
TEST(LanguageTexts, GermanMonitorInputsAreSeveral)
{
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scope(&boxes);
    TFormHlav::SetCommandLine({"korvane", "DEUTSCH"});
    std::unique_ptr<TFormHlav> w(vcl::CreateForm<TFormHlav>());
    EXPECT_EQ(w->Get<vcl::TGroupBox>("GroupBoxMonInput")->Caption().toStdString(), "Eingänge an Masse");
    korvane::LanguageIndex = 0;
}

// With a choke (bike 38) two idle labels and the pilot-light placeholder take the choke texts.
TEST(LanguageTexts, ChokeTextsInEachLanguage)
{
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scope(&boxes);
    TFormHlav::SetCommandLine({"korvane"});
    korvane::LanguageIndex = 0;
    std::unique_ptr<TFormHlav> w(vcl::CreateForm<TFormHlav>());
    w->Model.chokeModel = 1;
    for (int lang : {1, 2, 3, 0}) {
        SCOPED_TRACE(kLanguageItems[lang]);
        w->Get<vcl::TMenuItem>(kLanguageItems[lang])->Click();
        Checker c(lang);
        c.Expect("LabelIdleStepPerioda", w->Get<vcl::TLabel>("LabelIdleStepPerioda")->Caption(),
                 "Idle regulation [0.1%/2rpm]", "Freilaufregulationg[0.1%/2rpm]", kSame,
                 "Regulace volnoběhu [0.1%/2rpm]");
        // The desired-RPM slot's own text, whatever wording the language gives it.
        const std::string desired = w->TextTable.at(70);
        c.Expect("LabelIdleHyster", w->Get<vcl::TLabel>("LabelIdleHyster")->Caption(), desired.c_str(), kSame, kSame,
                 kSame);
        c.Expect("slot 70", U(desired.c_str()), "Desired RPM", kOwn, kSame, kOwn);
        const std::string choke = w->TextTable.at(49) + " - ---";
        c.Expect("LabelMonPilotLight", w->Get<vcl::TLabel>("LabelMonPilotLight")->Caption(), choke.c_str(), kSame,
                 kSame, kSame);
        c.Expect("slot 49", U(w->TextTable.at(49).c_str()), "Choke", "Startvergaser", kSame, "Sytič");
        EXPECT_TRUE(c.faults.empty()) << Joined(c.faults);
    }
}
