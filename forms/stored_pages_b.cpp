// The stored contents of the race, gear, idle, N2O, tuning and monitor pages.
#include "forms/layout.h"
#include "forms/layout_parts.h"

namespace korvane::forms::detail {
// clang-format off

void addRacePage(Builder& b)
{
    const std::string s = "TabSheet_Race";
    b.sheet(s, "Race");
    b.radio(s, "RadioGroupClutchMode", 7, 6, 218, 89, "Clutch mode", {"No ignition", "Retard"}, 0);
    // The edits stand at Left 16, so their labels go to their right.
    const int labelX = 16 + 42 + kUpDownWidth + 6;
    // The three rows keep a pitch of 36, and their Left of 16 and width of 42 are also part of
    // labelX. Moving or widening the edits without changing labelX would put the up-downs over the
    // labels.
    b.pair(s, "EditClutchMinRpm", 16, 110, 42, 1000, 25000, 100, 1000);
    b.label(s, "LabelClutchMinRpm", labelX, 110 + kLabelDrop, "Min Clutch RPM");
    b.pair(s, "EditClutchJet", 16, 146, 42, 0, 100, 1, 100);
    b.label(s, "LabelClutchJet", labelX, 146 + kLabelDrop, "Clutch Jet [%]");
    b.pair(s, "EditClutchAdv", 16, 182, 42, 0, 60, 1, 60);
    b.label(s, "LabelClutchAdv", labelX, 182 + kLabelDrop, "Clutch advance [°]");

    const std::string cl = "GroupBoxClutch";
    b.group(s, cl, 231, 6, 556, 299, "Setting per gear");
    // The three headings mark the columns at 24, 246 and 388; the gear numbers stand to the right
    // of them at 495.
    b.label(cl, "LabelPilotLight", 24, 28, "Pilot light [rpm]");
    b.label(cl, "LabelClutchTime", 246, 28, "Clutch master time [ms]");
    b.label(cl, "LabelClutchPause", 388, 28, "Clutch master pause [ms]");
    // Six tops at an even pitch of 39, the same as 69 + 39 * (gear - 1) on the gear page.
    const int gearTops[6] = {69, 108, 147, 186, 225, 264};
    // Gears count from 1 while gearTops counts from 0, hence g - 1. The first row is captioned 0-1
    // because it stands for gear 0 as well as gear 1, so six rows cover seven gear positions.
    for (int g = 1; g <= 6; ++g)
        b.label(cl, "LabelRaceGear" + std::to_string(g), 495, gearTops[g - 1], g == 1 ? "0-1 " : std::to_string(g));

    b.group(s, "GroupBoxDisplay", 5, 348, 284, 61, "Display on Bike");
    b.check("GroupBoxDisplay", "CheckBoxTempDisplay", 12, 26, 260, 17, "Temperature instead of speed")
        .bind(Event::OnKeyPress, "FormKeyPress");
}

// The choice at the top left names the ways to find the gear, and the boxes hold the settings for
// them: voltages, fixed ratios and the automatic ratio. Boxes for correction per gear and speed
// pulses complete the page.
void addGearPage(Builder& b)
{
    const std::string s = "TabSheet_Gear";
    b.sheet(s, "Gear");
    b.radio(s, "RadioGroupGearSystem", 4, 0, 218, 90, "determining of gear",
            {"Voltage", "Ration Rpm Speed", "Automat (Ratio Rpm Speed)", "No"}, 0);
    // No room left of the gear-count edit: its label stands to its right.
    b.pair(s, "EditPocetGear", 243, 32, 26, 1, 6, 1, 3);
    // The label's Left is the edit's Left of 243 plus its width of 26, the up-down and a gap of 6.
    // The edit is narrower than the usual 42 because its range of 1 to 6 needs a single digit.
    b.label(s, "LabelPocetGear", 243 + 26 + kUpDownWidth + 6, 32 + kLabelDrop, "Number of gear");

    const std::string nap = "GroupBoxNapetiProGear";
    b.group(s, nap, 5, 92, 172, 317, "Setting voltage of Gears");
    // The digit in these captions is the gear and the bracket is the unit of the field beside it:
    // 3 [mv] means the voltage for gear 3 and not three millivolts.
    const char* gearMv[7] = {"0 [mV]", "1 [mv]", "2 [mV]", "3 [mv]", "4 [mV]", "5 [mv]", "6 [mv]"};
    // The count starts at 0, since gear 0 has a voltage of its own. The tops run from 30 to 264,
    // which leaves the measured voltage its place at 296.
    for (int k = 0; k <= 6; ++k)
        b.label(nap, "LabelGear" + std::to_string(k), 89, 30 + 39 * k, gearMv[k]);
    b.label(nap, "LabelMonGearNapeti", 8, 296, "measured  voltage -- [mV]");

    const std::string ratio = "GroupBoxRpmSpeedProGear";
    b.group(s, ratio, 184, 92, 161, 293, "Ratio Rpm / Speed");
    b.label(ratio, "LabelPomerRpmSpeed0", 20, 34, "Rpm/Speed x 10");
    // Both this box and the voltage box start at Top 92, and 69 + 39 * (k - 1) equals 30 + 39 * k,
    // so a gear stands at the same height in both. Gear 1 is at 69 in either box. Gear 0 gets no
    // ratio row.
    for (int k = 1; k <= 6; ++k)
        b.label(ratio, "LabelPomerRpmSpeed" + std::to_string(k), 117, 69 + 39 * (k - 1), k == 1 ? "1 " : std::to_string(k));

    // The tops are listed because their spacing alternates between 38 and 39 and no single step
    // gives them. They count from the sheet, while the gear labels count from their boxes: gear 0
    // is at 92 + 30 = 122 there and its button at 119.
    const int buttonTops[7] = {119, 157, 196, 235, 273, 312, 351};
    for (int k = 0; k <= 6; ++k) {
        const std::string n = std::to_string(k);
        // The number goes into the name, the caption and the handler, so gear 2 needs a handler
        // called ButtonGear2Click.
        Row& r = b.button(s, "ButtonGear" + n, 352, buttonTops[k], 75, 25, "<- Gear " + n, "ButtonGear" + n + "Click");
        // Buttons 0 and 1 get an explicit black; the others keep the colour the builder gives
        // them.
        if (k <= 1)
            r.font.colour = Colour::Black;
    }

    const std::string au = "GroupBoxMonAutoGear";
    b.group(s, au, 438, 0, 176, 391, "Automat from ratio rpm speed ");
    b.named(au, "EditGearAutoTime", "Min Time [s]", 10, 104, 24, 42, 1, 100, 1, 100);
    b.named(au, "EditGearAutoRpm", "Min Rpm", 10, 104, 56, 42, 300, 25000, 100, 1000);
    b.named(au, "EditGearAutoTps", "Min TPS [%]", 10, 104, 88, 42, 0, 100, 1, 100);
    // The unit is a tenth of a percent, so the starting value of 100, which is also the upper
    // bound, means a band of 10 %.
    b.named(au, "EditGearAutoBand", "Band [0.1%]", 10, 104, 120, 42, 1, 100, 1, 100);
    b.label(au, "Label51", 60, 160, "Rpm/Speed");
    // Starting texts for the six readouts. They follow 200 divided by the gear, cut after one
    // decimal: gear 3 gives 66.6.
    const char* ratios[6] = {"200.0", "100.0", "66.6", "50.0", "40.0", "33.3"};
    for (int k = 1; k <= 6; ++k) {
        const std::string n = std::to_string(k);
        const int y = 186 + 32 * (k - 1);
        // The gear number sits 2 lower than the ratio beside it, which has its own font size. Six
        // rows at a pitch of 32 put the last ratio at 346, inside the height of 391.
        b.label(au, "LabelMonGearAuto" + n, 24, y + 2, k == 1 ? "1 " : n);
        b.label(au, "LabelMonPomerRpmSpeedAuto" + n, 60, y, ratios[k - 1]).withFont(13);
    }

    const std::string kor = "GroupBoxGearKor";
    b.group(s, kor, 621, 92, 203, 317, "Correction per gear");
    b.label(kor, "Label24", 13, 40, "Advance [°]");
    b.label(kor, "Label25", 89, 40, "Injection [%]");
    // The same rows as in the ratio box, and this box starts at Top 92 too, so the gears line up
    // across the page. The first row again serves gears 0 and 1.
    for (int k = 1; k <= 6; ++k)
        b.label(kor, "LabelGearKor" + std::to_string(k), 169, 69 + 39 * (k - 1), k == 1 ? "0-1 " : std::to_string(k));

    const std::string ps = "GroupBoxPulsuProSpeed";
    b.group(s, ps, 621, 0, 324, 89, "Setting of speed speedometer");
    // What this number means depends on the mode chosen beside it. As pulses per second at 100
    // km/h, 3000 is about 27.8 m / 3000 = 9.3 mm for one pulse; as a distance it would be 3000 mm
    // for one pulse. Changing the mode without the number therefore changes the speed greatly.
    b.pair(ps, "EditPulsuProSpeed", 10, 38, 42, 1, 32000, 1, 3000);
    b.radio(ps, "RadioGroupSpeedMode", 87, 13, 234, 71, "",
            {"Pulse over 1s for 100 km/hod", "Distance for pulse [mm]"}, 0);

    b.label(s, "LabelMonPomerRpmSpeed", 334, 392, "Rpm/Speed=");
}

// The general idle settings are at the left, the advance control and its regulation ranges in the
// middle. The two boxes for desired rpm get just their frame and caption in this function.
void addIdlePage(Builder& b)
{
    const std::string s = "TabSheet_Idle";
    b.sheet(s, "Volnoběh");
    b.radio(s, "RadioGroupIdleMode", 3, 0, 253, 145, "Type of Idle Control",
            {"No", "Intake servo", "Step motor without potentiometer", "Step motor make TPS min"}, 0);
    b.check(s, "CheckBoxIdleSmerReg", 8, 168, 248, 17, "Inverze direction of regulation");
    // The smallest pulse of 250 us is also the starting value, so the pulse can be lengthened from
    // here but not shortened.
    b.named(s, "EditIdleStepPuls", "Idle step pulse [us]", 8, 194, 200, 42, 250, 25000, 250, 250);
    b.named(s, "EditIdleStepPerioda", "Idle step periode [ms]", 8, 194, 236, 42, 1, 250, 1, 100);
    b.named(s, "EditIdleStart", "Start [ms]", 8, 194, 272, 42, 0, 30000, 10, 100);

    b.group(s, "GroupBoxIdleServoPoz", 262, 3, 187, 365, "Idle Servo RPM desired");

    const std::string adv = "GroupBoxIdleAdv";
    b.group(s, adv, 468, 3, 295, 210, "Advance control of Idle");
    b.check(adv, "CheckBoxIdleAdvOn", 12, 22, 120, 17, "On");
    b.named(adv, "EditIdleAdvNaRpm", "Regulace advance [°/1000rpm]              ", 12, 228, 54, 42, 1, 100, 1, 100);
    b.named(adv, "EditIdleAdvNaCas", "Regulace advance [°/10s]              ", 12, 228, 90, 42, 0, 250, 1, 100);
    b.named(adv, "EditIdleMaxAdv", "Max advance [°]              ", 12, 228, 126, 42, 1, 100, 1, 100);

    // These three rows belong to the sheet and not to the advance box, so their places count from
    // the sheet. The box ends at 3 + 210 = 213 and the first row starts below it at 224.
    b.named(s, "EditIdleRpmMez", "Regul. Range [rpm]              ", 476, 696, 224, 42, 300, 20000, 100, 1000);
    // The value is ten times the percentage: the starting 20 means 2.0 % and the upper bound of
    // 100 means 10 %.
    b.named(s, "EditIdleTpsMez", "Regul range TPSx10 [%]              ", 476, 696, 260, 42, 1, 100, 1, 20);
    b.named(s, "EditIdleHyster", "Hysteresis [rpm]              ", 476, 696, 296, 42, 0, 2500, 10, 2500);

    b.group(s, "GroupBoxIdleAdvPoz", 786, 3, 191, 367, "Idle Adv RPM desired");
    // This warning is stored hidden and has to be made visible when it applies. It stands below
    // the servo box, which ends at 3 + 365 = 368.
    b.label(s, "LabelIdleModeErr", 263, 383, "Intake servo must be enabled with step out")
        .withFont(19, true)
        .colourIs(Colour::Red)
        .hidden();
}

// The gas and retard boxes share the same rows, at 28, 68, 108 and 148: two stages, a delay and a
// build-up time. Keep them in step so that a gas setting stays level with its retard counterpart.
void addGasPage(Builder& b)
{
    const std::string s = "TabSheet_Gas";
    b.sheet(s, "N2O");
    b.check(s, "CheckBoxGas", 16, 13, 150, 17, "N2O enable").bind(Event::OnKeyPress, "FormKeyPress");

    const std::string gas = "GroupBoxGas";
    b.group(s, gas, 13, 46, 427, 200, "Gas");
    b.named(gas, "EditGas1", "Gas 1 [%]", 12, 140, 28, 42, 0, 100, 1, 0);
    b.named(gas, "EditGas2", "Gas 2 [%]", 12, 140, 68, 42, 0, 100, 1, 0);
    // The times go up to 25500 ms in steps of 100, which is 255 steps. The retard box uses the
    // same limits and also starts with a delay of 100 and no build-up time.
    b.named(gas, "EditGasD", "Delay [ms]", 12, 140, 108, 42, 0, 25500, 100, 100);
    b.named(gas, "EditGasT", "Build up time [ms]", 12, 140, 148, 42, 0, 25500, 100, 0);
    // The second column of the gas box has labels at 222 and edits at 360. The range starts at 100
    // %, so a correction here can raise the injection but not lower it.
    b.named(gas, "EditGasJetKor1", "Korekce Jet 1 [%]", 222, 360, 28, 42, 100, 350, 1, 300);
    b.named(gas, "EditGasJetKor2", "Korekce Jet 2 [%]", 222, 360, 68, 42, 100, 350, 1, 250);

    const std::string ret = "GroupBoxRetard";
    b.group(s, ret, 469, 46, 268, 200, "Retard");
    // Both retard stages start at 0, so no retard is set until the user enters one.
    b.named(ret, "EditRetard1", "Retard 1 [°]", 12, 196, 28, 42, 0, 25, 1, 0);
    b.named(ret, "EditRetard2", "Retard 2 [°]", 12, 196, 68, 42, 0, 25, 1, 0);
    b.named(ret, "EditRetardD", "Delay [ms]", 12, 196, 108, 42, 0, 25500, 100, 100);
    b.named(ret, "EditRetardT", "Build up time [ms]", 12, 196, 148, 42, 0, 25500, 100, 0);
}

void addTuningPage(Builder& b)
{
    const std::string s = "TabSheet_Ladeni";
    b.sheet(s, "Ladění");
    b.label(s, "LabelLadeni", 24, 24, "Caution - For experienced user only!").withFont(19, false, Colour::Red);
    // The switch for tuning stands on the sheet above the box, so it is not a child of the box
    // whose settings it concerns.
    b.check(s, "CheckBoxLadeniPovoleno", 40, 64, 150, 17, "Tuning on");
    b.label(s, "LabelLadeniMsg", 529, 51, "Max Acc Kor [%]");

    const std::string g = "GroupBoxLadeni";
    b.group(s, g, 3, 96, 604, 313, "GroupBoxLadeni");
    b.radio(g, "RadioGroupLadeniMode", 14, 22, 218, 89, "Tunning mode", {"Points", "All"}, 0);
    // The box has two columns, with edits at 150 on the left and at 470 on the right. The left
    // rows continue below the mode group, which ends at 22 + 89 = 111.
    b.named(g, "EditLadeniRpm", "Rpm tolerance", 14, 150, 128, 42, 10, 2000, 10, 100);
    b.named(g, "EditLadeniTps", "Tps, Iap tolerance", 14, 150, 164, 42, 1, 20, 1, 2);
    b.named(g, "EditLadeniLambda", "Lambda", 300, 470, 22, 42, 100, 4900, 10, 800);
    b.named(g, "EditLadeniHyster", "Hysteresis", 300, 470, 54, 42, 10, 400, 10, 50);
    // The check box takes a place in the right column's rows, which otherwise follow at 22, 54,
    // 118, 150, 182 and 214. A row put at 86 to fill the pitch of 32 would cover it.
    b.check(g, "CheckBoxLadeniPolarita", 300, 90, 150, 17, "Polarita");
    b.named(g, "EditLadeniCas", "Step time [ms]", 300, 470, 118, 42, 10, 2500, 10, 100);
    // The step and the max acceleration correction are stored unscaled into single bytes, so
    // their limit is 255: a larger value would wrap.
    b.named(g, "EditLadeniKrok", "Step [%]", 300, 470, 150, 42, 1, 255, 1, 100);
    b.named(g, "EditLadeniKanal", "Kanal", 300, 470, 182, 42, 1, 4, 1, 1);
    // The label has a name that does not follow the edit's, so label and edit are added by
    // separate calls instead of by named(), which takes a single control name. The columns at 300
    // and 470 are repeated by hand.
    b.label(g, "LabelMaxAcc", 300, 214 + kLabelDrop, "Max Acc Kor [%]");
    b.pair(g, "EditLadeniMaxAcc", 470, 214, 42, 0, 255, 1, 100);
}

// Apart from the check box at the end, the page consists of readouts. Their captions carry dashes
// where a reading goes, and their names are what other code can find them by.
void addMonitorPage(Builder& b)
{
    const std::string s = "TabSheet_Monitor";
    b.sheet(s, "Monitor");

    const std::string inj = "GroupBox1";
    b.group(s, inj, 5, 3, 316, 381, "Vstřik");
    const char* jets[8] = {"1A", "2A", "3A", "4A", "1B", "2B", "3B", "4B"};
    // The + 3 before the division by 7 rounds to the nearest pixel: i = 1 gives 231 / 7 = 33 and
    // Top 58, where plain integer division would give 57. The last one, i = 7, gives 1599 / 7 =
    // 228 and Top 253.
    for (int i = 0; i < 8; ++i) {
        const std::string j = jets[i];
        // Tops 25 to 253 in eight even steps.
        b.label(inj, "LabelMon_Jet_" + j, 16, 25 + (228 * i + 3) / 7, "Inj. Time " + j + " = --- [us]").withFont(16);
    }
    b.label(inj, "LabelMon_PolohaA", 16, 286, "Position A= ---").withFont(16);
    b.label(inj, "LabelMon_PolohaB", 16, 318, "Position B= ---").withFont(16);
    b.label(inj, "LabelDleTpsProcent", 16, 350, "From Tps= ---[%]").withFont(16);

    const std::string in = "GroupBoxMonInput";
    b.group(s, in, 333, 3, 257, 222, "Vstupy").withFont(13);
    // The start limiter and the rpm/lambda signal appear here as inputs and again among the
    // outputs below. The endings In and Out keep the names apart, so a new signal shown in both
    // places needs two names.
    const char* inputs[5][2] = {
        {"LabelMonFallIn", "Kill switch:--"},
        {"LabelMonBlock2In", "Blocking switch:--"},
        {"LabelMonStartLimiterIn", "Start limiter:--"},
        {"LabelMonClutchIn", "Clutch master:--"},
        {"LabelMonRpmLambdaIn", "Rpm Lambda switch:--"},
    };
    for (int i = 0; i < 5; ++i)
        b.label(in, inputs[i][0], 16, 26 + 38 * i, inputs[i][1]).withFont(16);

    // These stand on the sheet under the input box, which ends at 3 + 222 = 225. They run from 236
    // to 376 at a pitch of 28, tighter than the 38 inside the box.
    const char* outputs[6][2] = {
        {"LabelMonPotenc", "Potentiometer= ---"},
        {"LabelMonStartLimiterOut", "Start Limiter:--"},
        {"LabelMonIgnLimiter", "Ign. Limiter:--"},
        {"LabelMonJetLimiter", "Jet. Limiter:--"},
        {"LabelMonRetardLimiter", "Retard Limiter:--"},
        {"LabelMonRpmLambdaOut", "Tacho/Lambda= ---"},
    };
    for (int i = 0; i < 6; ++i)
        b.label(s, outputs[i][0], 352, 236 + 28 * i, outputs[i][1]).withFont(16);

    const std::string adv = "GroupBox4";
    b.group(s, adv, 685, 3, 259, 197, "Předstih");
    // The loop counts from 1 because the number appears in both name and caption; i - 1 brings the
    // first top back to 28.
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        b.label(adv, "LabelMon_Ign" + n, 16, 28 + 40 * (i - 1), "Advance " + n + "= --- [°]").withFont(16);
    }

    // The four readouts continue below the advance box, which ends at 200, at a pitch of 32. The
    // check box at 361 is set apart from them.
    b.label(s, "LabelN2oEnable", 704, 214, "N2O= ---").withFont(16);
    b.label(s, "LabelMonClutchOut", 704, 246, "Clutch master - ---").withFont(16);
    b.label(s, "LabelMonPilotLight", 704, 278, "Pilot Light = --").withFont(16);
    b.label(s, "LabelCom", 704, 310, "COM = --").withFont(16);
    b.check(s, "CheckBoxExtMonitor", 705, 361, 150, 17, "Extended Monitor").noTab();
}

// clang-format on
} // namespace korvane::forms::detail
