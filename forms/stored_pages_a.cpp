// The stored contents of the ten row pages. Where the layout fixes no place, labels stand left of
// their edits and rows keep the pitch of their neighbours.
#include "forms/layout.h"
#include "forms/layout_parts.h"

namespace korvane::forms::detail {
// clang-format off

namespace {

// The list is a function-local static, so it is built on the first call and later calls return the
// same object by reference. The blanks inside an entry belong to the stored text, so tidying them
// changes the items themselves.
const std::vector<std::string>& bikeItems()
{
    static const std::vector<std::string> items = {
        "Aprilia RSV MILLE                98-",
        "Aprilia RSV MILLE                04-",
        "Aprilia SXV 450",
        "Ducati 996",
        "Ducati 999",
        "HD V-rod",
        "Honda CBR 125 PCE",
        "Honda CBR 600 F               01-02",
        "Honda CBR 600 RR            03-04",
        "Honda CBR 600 RR            05-06",
        "Honda CBR 600 RR            07",
        "Honda CBR 900 RR            00-03",
        "Honda CBR 1000 RR          04-07",
        "Honda CBR 1100 XX               ",
        "Honda CRF 250 PCE",
        "Honda VFR 800                   ",
        "Honda VTR 1000 SP-1       01-02",
        "Kawasaki  ZX 6R PCE         02",
        "Kawasaki  ZX6RR               03 ",
        "Kawasaki  ZX6RR               04-06",
        "Kawasaki  ZX6RR               07",
        "Kawasaki  ZX10 R               04-05 ",
        "Kawasaki  ZX10 R               06- ",
        "Kawasaki  ZX12 R               00-01",
        "Kawasaki  ZX12 R               02-",
        "MZ 125 PCE",
        "Peugeot",
        "Suzuki DL-1000",
        "Suzuki GSX-R600               01-03",
        "Suzuki GSX-R600               04-05",
        "Suzuki GSX-R600               06-07",
        "Suzuki GSX-R750               00-03",
        "Suzuki GSX-R750               04-05",
        "Suzuki GSX-R750               06-07",
        "Suzuki GSX-R1000             01-02",
        "Suzuki GSX-R1000             03-04",
        "Suzuki GSX-R1000             05-06",
        "Suzuki GSX-1300               99-01",
        "Suzuki GSX-1300               02-",
        "Suzuki GSX-1400               ",
        "Suzuki SV 650 S               ",
        "Suzuki SV 1000 S               ",
        "Suzuki TL 1000 R               98-",
        "Suzuki TL 1000 S               ",
        "Triumph Daytona 675       06-07",
        "Triumph Speed Triple 1050    06",
        "Yamaha FZS-600 Fazer          ",
        "Yamaha FZS-1000 Fazer          ",
        "Yamaha XT 660          ",
        "Yamaha YZF-R1                 02-03",
        "Yamaha YZF-R1                 04-06",
        "Yamaha YZF-R1                 07-",
        "Yamaha YZF-R6                 03-07",
        "Yamaha YZF-R6R               06-07",
        "-------------"
    };
    return items;
}

} // namespace

// Rows go in from the outside inwards: the sheet, then a box, then the controls that name that box
// as parent. Parents are linked by name string, so a renamed box must be renamed in its children
// too; that is why the box names used more than once are held in local strings.
void addBikePage(Builder& b)
{
    const std::string s = "TabSheet_Bike";
    b.sheet(s, "Bike");
    b.group(s, "GroupBoxBike", 5, 4, 259, 77, "Typ motocyklu");
    // The combo box is added straight to the layout because it needs two event handlers, its own
    // font and an item list on top of its place and size. It hangs on GroupBoxBike, so 16, 30
    // counts from that box and not from the sheet.
    Row& combo = b.l.add(ControlClass::ComboBox, "ComboBoxBike", "GroupBoxBike")
                     .at(16, 30)
                     .size(217, 21)
                     .bind(Event::OnChange, "ComboBoxBikeChange")
                     .bind(Event::OnKeyPress, "FormKeyPress");
    combo.font.family = "Tahoma";
    combo.items = bikeItems();
    // The list has 55 entries, more than the 42 rows the opened list may show, so the last ones
    // are reached by scrolling.
    combo.dropDownCount = 42;

    b.label(s, "LabelMemo", 8, 102, "Poznámka uložená v zapalování:");
    Row& memo = b.l.add(ControlClass::Memo, "Memo1", s).at(8, 120).size(257, 217).text("Memo1").withFont(13);
    // The note can be typed up to 199 characters long. The text Memo1 set above is just the stored
    // starting content.
    memo.maxLength = 199;
    // In a hint the part before the bar is the short pop-up text and the part after it is the long
    // one. This label and the next two share Top 344 and form one line for date, time and version,
    // with sample values as captions.
    b.label(s, "LabelVerze2", 8, 344, "25.02.2002").hinted("Date|Date of program in ignition");
    b.label(s, "LabelVerze3", 80, 344, "16:21").hinted("Time|Time of program in ignition");
    b.label(s, "LabelVerze1", 130, 344, "Jet01").hinted("Version|Version of program in ignition");
    b.label(s, "LabelPocetProgramovani", 8, 362, "Number of Programing: -----");
    b.label(s, "LabelFile1", 8, 380, "File:");
    b.label(s, "LabelFile2", 60, 380, "----------");

    // These two boxes sit on the sheet itself, above the activation group: the second ends at 26 +
    // 17 = 43 and the group starts at 48, so there is no room for a third at the same pitch.
    b.check(s, "CheckBoxFallEnable", 437, 6, 200, 17, "Fall disable");
    b.check(s, "CheckBoxBlokEnable", 437, 26, 200, 17, "Block enable ");

    const std::string act = "GroupBoxActivation";
    b.group(s, act, 429, 48, 259, 133, "Activation by closing")
        .hinted("Activation by closing |Checked items means activation by closing");
    // The four checks keep a pitch of 26, from 22 to 100. The last one ends at 117, inside the
    // group's height of 133.
    b.check(act, "CheckBoxAktFall", 12, 22, 235, 17, "Fall sensor");
    b.check(act, "CheckBoxAktClutch", 12, 48, 235, 17, "Clutch master");
    b.check(act, "CheckBoxAktRpm", 12, 74, 235, 17, "Tacho/Lambda").noTab();
    b.check(act, "CheckBoxAktStartLimiter", 12, 100, 235, 17, "Start limiter [rpm]");

    const std::string omez = "GroupBoxOmez";
    b.group(s, omez, 429, 180, 260, 209, "GroupBoxOmez");
    // After the caption the numbers are label left, edit left, top and edit width, then lowest
    // value, highest value, step and starting value. The three limiters start at 25000, their
    // upper bound, so a fresh form limits as late as the field allows. Rows follow at a pitch of
    // 36.
    b.named(omez, "EditStartLimiter", "Start Limiter 1 [rpm]              ", 10, 184, 24, 42, 900, 25000, 100, 25000);
    b.named(omez, "EditIgnLimiter", "Limiter  ignition [rpm]", 10, 184, 60, 42, 900, 25000, 100, 25000);
    b.named(omez, "EditJetLimiter", "Limiter  jet [rpm]", 10, 184, 96, 42, 900, 25000, 100, 25000);
    b.named(omez, "EditRetardLimiterRpm", "Limiter retard [rpm]", 10, 184, 132, 42, 900, 25000, 100, 25000, false);
    // This row counts in degrees per 100 rpm, so it has its own range of 1 to 250 with step 1, and
    // it starts at the upper bound like the rpm rows above.
    b.named(omez, "EditRetardLimiterAdv", "Retard [[°/100rpm]", 10, 184, 168, 42, 1, 250, 1, 250, false);

    const std::string chl = "GroupBoxChlazeni";
    b.group(s, chl, 693, 48, 284, 77, "Temperature Warning Light");
    // The edit takes 42 from Left 16 and its up-down follows, so the unit label at 82 leaves 24
    // for the up-down and the gap. The label repeats the edit's Top of 32 and adds kLabelDrop, so
    // both calls change together when the row moves.
    b.pair(chl, "EditChlazeni", 16, 32, 42, 0, 150, 1, 0);
    b.label(chl, "LabelChlazeni", 82, 32 + kLabelDrop, "[°C]");

    const std::string rpm = "GroupBoxRpm";
    b.group(s, rpm, 693, 180, 284, 99, "RPM");
    b.named(rpm, "EditRpmPulsu", "Pulses", 16, 208, 28, 42, 0, 6, 1, 1);
    // The correction is signed, from -60 to 60, and starts at 0, so this field has to accept a
    // minus sign, unlike the pulse count above it.
    b.named(rpm, "EditRpmKorekce", "Correction", 16, 208, 62, 42, -60, 60, 1, 0);

    const std::string port = "GroupBoxIntakePort";
    b.group(s, port, 693, 296, 284, 90, "Servo 3");
    // In contrast to the limiters, this threshold starts at 900, the lower bound of its range.
    b.named(port, "EditIntakePortRpm", "Servo 3 Rpm", 16, 208, 36, 42, 900, 25000, 100, 900);
}

void addPositionPage(Builder& b)
{
    const std::string s = "TabSheet_Poloha";
    b.sheet(s, "Poloha");
    struct Box {
        const char* letter;
        int top;
        int height;
        int radioTop;
        int spinLeft;
    };
    const Box boxes[] = {{"A", 0, 177, 111, 408}, {"B", 211, 166, 103, 400}};
    for (const Box& x : boxes) {
        const std::string L = x.letter;
        const std::string g = "GroupBoxPoloha" + L;
        b.group(s, g, 1, x.top, 968, x.height, "Poloha " + L);
        b.label(g, "LabelPoloha" + L + "_1", 10, 37, "RPM");
        b.label(g, "LabelPoloha" + L + "_2", 10, 72, "[°]");
        // Wider than stored (273 and 40) so that French "Commencement" and German "Alles" show
        // whole; the spin button at 400 still stands clear of the group.
        b.radio(g, "RadioGroupPoloha" + L, 10, x.radioTop, 330, 58, "Poloha zadána pro:",
                {"Počátek", "Střed", "Konec"}, 1, 3);
        b.check(g, "CheckBoxAll_Poloha" + L, 450, 129, 56, 17, "All").noTab();
        Row& spin = b.l.add(ControlClass::CSpinButton, "CSpinButtonPoloha" + L, g)
                        .at(x.spinLeft, 128)
                        .size(20, 25)
                        .bind(Event::OnDownClick, "ButtonMinusClick_Poloha" + L)
                        .bind(Event::OnUpClick, "ButtonPlusClick_Poloha" + L);
        spin.picture = Picture::ArrowUp;
        spin.downPicture = Picture::ArrowDown;
    }
}

void addCorrectionPage(Builder& b)
{
    const std::string s = "TabSheet_Korekce";
    b.sheet(s, "Korekce");

    // After-start correction: five points of time and correction; the first time and the last
    // correction are fixed and shown as labels.
    const std::string sy = "GroupBoxSytic";
    b.group(s, sy, 5, 4, 247, 208, "Korekce po startu");
    // The correction column's title is long in every language, so it starts over the gap
    // between the two columns.
    b.label(sy, "LabelSyticCas", 14, 22, "Čas [s]");
    b.label(sy, "LabelSyticKorekce", 84, 22, "Korekce [%]");
    const int casPos[5] = {0, 5, 10, 15, 20};
    const int korPos[5] = {300, 250, 200, 150, 100};
    for (int r = 0; r < 5; ++r) {
        const int y = 48 + 31 * r;
        if (r == 0)
            b.label(sy, "LabelSyticCas0", 34, y + kLabelDrop, "0");
        else
            b.pair(sy, "EditSyticCas" + std::to_string(r), 20, y, 42, 0, 250, 1, casPos[r]);
        if (r == 4)
            b.label(sy, "LabelSyticKorekce4", 140, y + kLabelDrop, "100");
        else
            b.pair(sy, "EditSyticKorekce" + std::to_string(r), 130, y, 42, 100, 350, 1, korPos[r]);
    }

    const std::string vv = "GroupBoxKorVodaVzduch";
    b.group(s, vv, 258, 3, 271, 250, "Teplotní korekce vstřiku");
    // The coolant title starts left of its column (stored Left 85): the French "Températur
    // moteur" would otherwise run into the air column's title at 165. At 66 every language's
    // title still reaches over its edits, which start at 85.
    b.label(vv, "LabelVoda2", 66, 25, "Voda");
    b.label(vv, "LabelVzduch2", 165, 25, "Vzduch");
    const char* vodaNames[5] = {"LabelVoda_10", "LabelVoda20", "LabelVoda50", "LabelVoda80", "LabelVoda110"};
    const char* temps[5] = {"-10 °C", "20 °C", "50 °C", "80 °C", "110 °C"};
    for (int i = 0; i < 5; ++i)
        b.label(vv, vodaNames[i], 20, 59 + 38 * i, temps[i]);

    const std::string iv = "GroupBoxIgnVoda";
    b.group(s, iv, 758, 4, 226, 269, "Teplotní korekce zápalu");
    b.label(iv, "LabelVoda3", 85, 32, "Voda");
    const char* ignNames[5] = {"Label8", "Label4", "Label7", "Label5", "Label6"};
    const int ignTops[5] = {69, 108, 147, 186, 225};
    for (int i = 0; i < 5; ++i)
        b.label(iv, ignNames[i], 20, ignTops[i], temps[i]);

    const std::string sj = "GroupBoxStartJet";
    b.group(s, sj, 3, 214, 247, 70, "Startovní přístřik");
    b.pair(sj, "EditStartJet", 20, 30, 42, 0, 50, 1, 0);
    b.label(sj, "LabelStartJet", 86, 30 + kLabelDrop, "[ms]");

    const std::string ak = "GroupBoxAkcel";
    b.group(s, ak, 3, 290, 247, 107, "Akcelerační přístřik");
    b.named(ak, "EditAkcelPrah", "Práh [%/s]", 12, 170, 30, 42, 10, 2500, 10, 100);
    b.named(ak, "EditAkcelJet", "Velikost[us]", 12, 170, 66, 42, 0, 7500, 50, 90);

    const std::string acc = "GroupBoxAccK";
    b.group(s, acc, 258, 254, 271, 155, "Akcelerace");
    b.named(acc, "EditAccKPlus", "Vlivnost + [%/100%]", 8, 210, 22, 42, 0, 30000, 1, 0);
    b.named(acc, "EditAccKMinus", "Vlivnost - [%/100%]", 8, 210, 54, 42, 0, 30000, 1, 0);
    b.named(acc, "EditAccT0", "Tk pro 1000rpm TPS 0% [10ms]", 8, 210, 86, 42, 10, 30000, 10, 5000);
    b.named(acc, "EditAccT100", "Tk pro 1000rpm TPS 100% [10ms]", 8, 210, 118, 42, 10, 30000, 10, 1000);

    const char* live[7][2] = {
        {"LabelKorSytic", "Starting corr.= -- [%]"},
        {"LabelKorNapeti", "U correction= -- [us]"},
        {"LabelKorVodaJet", "TW correction= -- [%]"},
        {"LabelKorVzduch", "AT correction= -- [%]"},
        {"LabelKorTlak", "AP correction= -- [%]"},
        {"LabelKorPotencJet", "Jet corr potentiometer= -- [%]"},
        {"LabelKorAccJet", "ACC corr = -- [%]"},
    };
    for (int i = 0; i < 7; ++i)
        b.label(s, live[i][0], 552, 11 + 24 * i, live[i][1]);
    b.label(s, "LabelKorVodaIgn", 771, 294, "TW correction= -- [°]");
    b.label(s, "LabelKorPotencIgn", 771, 318, "Adv corr potentiometer= -- [°]");
    b.label(s, "LabelIdleKorAdv", 771, 342, "Idle correction= -- [°]");
}

// This is the page the window opens on: the page control's activePage refers to the sheet by the
// name given here, so the two strings must stay equal.
void addSensorPage(Builder& b)
{
    const std::string s = "TabSheet_Cidla";
    b.sheet(s, "Čidla");

    const std::string tps = "GroupBoxSetTps";
    b.group(s, tps, 5, 4, 284, 99, "TPS");
    // The closed-throttle range of 0 to 2500 mV and the full-throttle range of 2500 to 5000 mV
    // meet at 2500. Within these limits the 0 % voltage cannot be set above the 100 % voltage;
    // widening either range gives that up.
    b.pair(tps, "EditTps0", 84, 28, 42, 0, 2500, 10, 300);
    b.label(tps, "LabelTps0", 10, 28 + kLabelDrop, "0%  [mV]");
    // The button is 25 high and starts 2 above its edit, which centres it on the row. The second
    // button keeps the same offset, 60 against 62.
    b.button(tps, "ButtonTps0", 150, 26, 80, 25, "<- TPS 0 %", "ButtonTps0Click");
    b.pair(tps, "EditTps100", 84, 62, 42, 2500, 5000, 10, 2500);
    b.label(tps, "LabelTps100", 10, 62 + kLabelDrop, "100%  [mv]");
    b.button(tps, "ButtonTps100", 150, 60, 80, 25, "<- TPS 100 %", "ButtonTps100Click");

    struct Sensor {
        const char* group;
        const char* caption;
        int top;
        const char* prefix;
    };
    // The prefix goes into the edit names: Aps gives EditApsTlak1, EditApsNapeti1 and so on, and
    // Iaps the same set for the second box. The limits and starting values in the loop hold for
    // both sensors.
    const Sensor sensors[] = {{"GroupApsSensor", "AP sensor", 104, "Aps"}, {"GroupIapsSensor", "IAP sensor", 256, "Iaps"}};
    for (const Sensor& x : sensors) {
        const std::string g = x.group;
        const std::string p = std::string("Edit") + x.prefix;
        b.group(s, g, 5, x.top, 284, 153, x.caption);
        // The four edits describe two points of the sensor's characteristic, a pressure and its
        // voltage. The starting values pair 10 kPa with 500 mV and 100 kPa with 4500 mV.
        b.named(g, p + "Tlak1", "Pressure 1 [kPa]", 10, 210, 22, 42, 0, 1000, 1, 10);
        b.named(g, p + "Napeti1", "Voltage 1 [mV]", 10, 210, 54, 42, 0, 25000, 1, 500);
        b.named(g, p + "Tlak2", "Pressure 2  [kPa]", 10, 210, 86, 42, 0, 1000, 1, 100);
        b.named(g, p + "Napeti2", "Voltage 2 [mV]", 10, 210, 118, 42, 0, 25000, 1, 4500, false);
    }

    const std::string tv = "GroupBoxCidloTVodaVzduch";
    b.group(s, tv, 295, 4, 247, 405, "Characteristic of temperature sensors [mV]");
    b.label(tv, "Label37", 85, 32, "Water");
    b.label(tv, "Label38", 165, 32, "Air");

    const std::string pot = "GroupBoxPotenc";
    b.group(s, pot, 551, 4, 247, 219, "Potenciometr");
    b.radio(pot, "RadioGroupPotencMode", 5, 19, 218, 145, "Control of", {"No", "Injection", "Advance", "Start Limiter"}, 0);
    // One magnitude serves both directions, so a value of 20 stands for -20 to +20. Its unit is
    // percent or degrees, as the caption shows, and the starting 0 leaves no range at all.
    b.named(pot, "EditPotencRozsah", "Range -,+ [%, °]", 10, 160, 180, 30, 0, 60, 1, 0);
}

// clang-format on
} // namespace korvane::forms::detail
