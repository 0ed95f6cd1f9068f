// The stored contents of the row pages beyond their edit pairs: the captions that stay as
// stored, the check boxes, the orders the pages are read in, and the fonts and colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/layout.h"

using namespace korvane::forms;

namespace {

// The static local is built on the first call and then shared by the tests of this file. It is
// const, so no test can change what a later one sees, and the returned reference stays valid until
// the program ends.
const Layout& window()
{
    static const Layout l = MainWindowLayout();
    return l;
}

// The value lies far outside the coordinates in the table below, so it cannot be mistaken for a
// stored place. An entry that uses it still has its class, parent, caption and tab stop checked;
// just that coordinate is skipped.
constexpr int kOpen = -1000; // a place the layout leaves to us

} // namespace

// A table of expected rows is compared with the layout by component name. The order of the table
// carries no meaning here; the vertical order of components is the business of the next test.
TEST(FormsPageContents, StoredComponentsHaveTheirClassParentCaptionAndPlace)
{
    const Layout& l = window();
    // Left and top can be left open independently: LabelKorAccJet fixes its left edge at 552 but
    // not its top, while LabelVoda20 fixes its top at 97 but not its left edge.
    struct Stored {
        const char* name;
        ControlClass cls;
        const char* parent;
        const char* caption;
        int left, top;
        bool tabStop;
    };
    using C = ControlClass;
    // Captions are compared character for character, so the trailing blanks in "Block enable " and
    // "0-1 ", the double blank in "measured  voltage" and the mixed "[mV]" and "[mv]" are part of
    // the expected text and must not be tidied. The fixed tops follow the rows they label:
    // LabelVoda_10 to LabelVoda110 step by 38 from 59 to 211, and Label8 to Label6 step by 39 from
    // 69 to 225. A change of row pitch in the layout therefore has to be carried into these
    // numbers as well.
    const Stored stored[] = {
        // bike page
        {"CheckBoxFallEnable", C::CheckBox, "TabSheet_Bike", "Fall disable", kOpen, kOpen, true},
        {"CheckBoxBlokEnable", C::CheckBox, "TabSheet_Bike", "Block enable ", kOpen, kOpen, true},
        {"CheckBoxAktFall", C::CheckBox, "GroupBoxActivation", "Fall sensor", kOpen, kOpen, true},
        {"CheckBoxAktClutch", C::CheckBox, "GroupBoxActivation", "Clutch master", kOpen, kOpen, true},
        {"CheckBoxAktRpm", C::CheckBox, "GroupBoxActivation", "Tacho/Lambda", kOpen, kOpen, false},
        {"CheckBoxAktStartLimiter", C::CheckBox, "GroupBoxActivation", "Start limiter [rpm]", kOpen, kOpen, true},
        {"LabelChlazeni", C::Label, "GroupBoxChlazeni", "[°C]", kOpen, kOpen, true},
        {"LabelMemo", C::Label, "TabSheet_Bike", "Poznámka uložená v zapalování:", kOpen, kOpen, true},
        {"LabelPocetProgramovani", C::Label, "TabSheet_Bike", "Number of Programing: -----", kOpen, kOpen, true},
        {"LabelFile1", C::Label, "TabSheet_Bike", "File:", kOpen, kOpen, true},
        {"LabelFile2", C::Label, "TabSheet_Bike", "----------", kOpen, kOpen, true},
        // corrections page
        {"LabelSyticCas", C::Label, "GroupBoxSytic", "Čas [s]", kOpen, kOpen, true},
        {"LabelSyticKorekce", C::Label, "GroupBoxSytic", "Korekce [%]", kOpen, kOpen, true},
        {"LabelSyticCas0", C::Label, "GroupBoxSytic", "0", kOpen, kOpen, true},
        {"LabelSyticKorekce4", C::Label, "GroupBoxSytic", "100", kOpen, kOpen, true},
        {"LabelVoda_10", C::Label, "GroupBoxKorVodaVzduch", "-10 °C", kOpen, 59, true},
        {"LabelVoda20", C::Label, "GroupBoxKorVodaVzduch", "20 °C", kOpen, 97, true},
        {"LabelVoda50", C::Label, "GroupBoxKorVodaVzduch", "50 °C", kOpen, 135, true},
        {"LabelVoda80", C::Label, "GroupBoxKorVodaVzduch", "80 °C", kOpen, 173, true},
        {"LabelVoda110", C::Label, "GroupBoxKorVodaVzduch", "110 °C", kOpen, 211, true},
        {"Label8", C::Label, "GroupBoxIgnVoda", "-10 °C", kOpen, 69, true},
        {"Label4", C::Label, "GroupBoxIgnVoda", "20 °C", kOpen, 108, true},
        {"Label7", C::Label, "GroupBoxIgnVoda", "50 °C", kOpen, 147, true},
        {"Label5", C::Label, "GroupBoxIgnVoda", "80 °C", kOpen, 186, true},
        {"Label6", C::Label, "GroupBoxIgnVoda", "110 °C", kOpen, 225, true},
        {"LabelStartJet", C::Label, "GroupBoxStartJet", "[ms]", kOpen, kOpen, true},
        {"LabelKorSytic", C::Label, "TabSheet_Korekce", "Starting corr.= -- [%]", 552, 11, true},
        {"LabelKorAccJet", C::Label, "TabSheet_Korekce", "ACC corr = -- [%]", 552, kOpen, true},
        {"LabelKorVodaIgn", C::Label, "TabSheet_Korekce", "TW correction= -- [°]", 771, 294, true},
        {"LabelIdleKorAdv", C::Label, "TabSheet_Korekce", "Idle correction= -- [°]", 771, 342, true},
        // sensors page
        {"ButtonTps0", C::Button, "GroupBoxSetTps", "<- TPS 0 %", kOpen, kOpen, false},
        {"ButtonTps100", C::Button, "GroupBoxSetTps", "<- TPS 100 %", kOpen, kOpen, false},
        // idle page
        {"CheckBoxIdleAdvOn", C::CheckBox, "GroupBoxIdleAdv", "On", kOpen, kOpen, true},
        // race page
        {"LabelPilotLight", C::Label, "GroupBoxClutch", "Pilot light [rpm]", 24, 28, true},
        {"LabelClutchTime", C::Label, "GroupBoxClutch", "Clutch master time [ms]", 246, 28, true},
        {"LabelClutchPause", C::Label, "GroupBoxClutch", "Clutch master pause [ms]", 388, 28, true},
        {"LabelRaceGear1", C::Label, "GroupBoxClutch", "0-1 ", 495, 69, true},
        {"LabelRaceGear6", C::Label, "GroupBoxClutch", "6", 495, 264, true},
        {"CheckBoxTempDisplay", C::CheckBox, "GroupBoxDisplay", "Temperature instead of speed", kOpen, kOpen, true},
        // gear page
        {"LabelPocetGear", C::Label, "TabSheet_Gear", "Number of gear", kOpen, kOpen, true},
        {"LabelGear0", C::Label, "GroupBoxNapetiProGear", "0 [mV]", 89, 30, true},
        {"LabelGear1", C::Label, "GroupBoxNapetiProGear", "1 [mv]", 89, 69, true},
        {"LabelGear6", C::Label, "GroupBoxNapetiProGear", "6 [mv]", 89, 264, true},
        {"LabelMonGearNapeti", C::Label, "GroupBoxNapetiProGear", "measured  voltage -- [mV]", kOpen, kOpen, true},
        {"LabelPomerRpmSpeed0", C::Label, "GroupBoxRpmSpeedProGear", "Rpm/Speed x 10", kOpen, kOpen, true},
        {"LabelPomerRpmSpeed1", C::Label, "GroupBoxRpmSpeedProGear", "1 ", 117, 69, true},
        {"LabelPomerRpmSpeed6", C::Label, "GroupBoxRpmSpeedProGear", "6", 117, 264, true},
        {"Label51", C::Label, "GroupBoxMonAutoGear", "Rpm/Speed", kOpen, kOpen, true},
        {"LabelMonGearAuto1", C::Label, "GroupBoxMonAutoGear", "1 ", kOpen, kOpen, true},
        {"LabelMonGearAuto6", C::Label, "GroupBoxMonAutoGear", "6", kOpen, kOpen, true},
        {"Label24", C::Label, "GroupBoxGearKor", "Advance [°]", 13, kOpen, true},
        {"Label25", C::Label, "GroupBoxGearKor", "Injection [%]", 89, kOpen, true},
        {"LabelGearKor1", C::Label, "GroupBoxGearKor", "0-1 ", 169, kOpen, true},
        {"LabelGearKor6", C::Label, "GroupBoxGearKor", "6", 169, kOpen, true},
        // tuning page
        {"CheckBoxLadeniPolarita", C::CheckBox, "GroupBoxLadeni", "Polarita", kOpen, kOpen, true},
        {"LabelMaxAcc", C::Label, "GroupBoxLadeni", "Max Acc Kor [%]", kOpen, kOpen, true},
        // monitor page
        {"LabelMon_Jet_1A", C::Label, "GroupBox1", "Inj. Time 1A = --- [us]", kOpen, 25, true},
        {"LabelMon_Jet_4B", C::Label, "GroupBox1", "Inj. Time 4B = --- [us]", kOpen, 253, true},
        {"LabelDleTpsProcent", C::Label, "GroupBox1", "From Tps= ---[%]", kOpen, kOpen, true},
        {"LabelMonRpmLambdaIn", C::Label, "GroupBoxMonInput", "Rpm Lambda switch:--", kOpen, kOpen, true},
        {"LabelMonPotenc", C::Label, "TabSheet_Monitor", "Potentiometer= ---", 352, kOpen, true},
        {"LabelMonRpmLambdaOut", C::Label, "TabSheet_Monitor", "Tacho/Lambda= ---", 352, kOpen, true},
        {"LabelMon_Ign4", C::Label, "GroupBox4", "Advance 4= --- [°]", kOpen, kOpen, true},
        {"LabelCom", C::Label, "TabSheet_Monitor", "COM = --", 704, kOpen, true},
        {"CheckBoxExtMonitor", C::CheckBox, "TabSheet_Monitor", "Extended Monitor", 705, 361, false},
    };
    for (const Stored& s : stored) {
        // The trace adds the component name to any failure below, as the checks themselves show
        // just the two values.
        SCOPED_TRACE(s.name);
        const Row* r = l.find(s.name);
        // A missing component ends the whole test, because the pointer is used right after.
        // Entries further down the table are then not reached in that run.
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->cls, s.cls);
        EXPECT_EQ(r->parent, s.parent);
        EXPECT_EQ(r->caption, s.caption);
        // Without this guard an open entry would be compared with -1000 and fail.
        if (s.left != kOpen) {
            EXPECT_EQ(r->left, s.left);
        }
        if (s.top != kOpen) {
            EXPECT_EQ(r->top, s.top);
        }
        // The flag is checked for labels too, which the table lists as true. The entries with
        // false are CheckBoxAktRpm, the two TPS buttons and CheckBoxExtMonitor.
        EXPECT_EQ(r->tabStop, s.tabStop);
    }
}

// Order is tested instead of exact coordinates, so components may be moved as long as their
// sequence holds. Comparing neighbours is enough: if each stands above the next, the whole list is
// in order.
TEST(FormsPageContents, ListsReadTopToBottomAndSideBySideAsStored)
{
    const Layout& l = window();
    // Each list stands from top to bottom in its parent.
    const std::vector<std::vector<std::string>> columns = {
        {"CheckBoxFallEnable", "CheckBoxBlokEnable"},
        {"CheckBoxAktFall", "CheckBoxAktClutch", "CheckBoxAktRpm", "CheckBoxAktStartLimiter"},
        {"EditStartLimiter", "EditIgnLimiter", "EditJetLimiter", "EditRetardLimiterRpm", "EditRetardLimiterAdv"},
        {"EditRpmPulsu", "EditRpmKorekce"},
        {"LabelMemo", "Memo1", "LabelPocetProgramovani", "LabelFile1"},
        {"EditSyticCas1", "EditSyticCas2", "EditSyticCas3", "EditSyticCas4"},
        {"EditSyticKorekce0", "EditSyticKorekce1", "EditSyticKorekce2", "EditSyticKorekce3", "LabelSyticKorekce4"},
        {"EditAkcelPrah", "EditAkcelJet"},
        {"EditAccKPlus", "EditAccKMinus", "EditAccT0", "EditAccT100"},
        {"EditTps0", "EditTps100"},
        {"EditApsTlak1", "EditApsNapeti1", "EditApsTlak2", "EditApsNapeti2"},
        {"EditIapsTlak1", "EditIapsNapeti1", "EditIapsTlak2", "EditIapsNapeti2"},
        {"EditIdleStepPuls", "EditIdleStepPerioda", "EditIdleStart"},
        {"EditIdleAdvNaRpm", "EditIdleAdvNaCas", "EditIdleMaxAdv"},
        {"EditIdleRpmMez", "EditIdleTpsMez", "EditIdleHyster"},
        {"EditGas1", "EditGas2", "EditGasD", "EditGasT"},
        {"EditGasJetKor1", "EditGasJetKor2"},
        {"EditRetard1", "EditRetard2", "EditRetardD", "EditRetardT"},
        {"EditClutchMinRpm", "EditClutchJet", "EditClutchAdv"},
        {"EditGearAutoTime", "EditGearAutoRpm", "EditGearAutoTps", "EditGearAutoBand"},
        {"EditLadeniLambda", "EditLadeniHyster", "CheckBoxLadeniPolarita", "EditLadeniCas", "EditLadeniKrok",
         "EditLadeniKanal", "EditLadeniMaxAcc"},
        {"LabelKorSytic", "LabelKorNapeti", "LabelKorVodaJet", "LabelKorVzduch", "LabelKorTlak", "LabelKorPotencJet",
         "LabelKorAccJet"},
        {"LabelMonFallIn", "LabelMonBlock2In", "LabelMonStartLimiterIn", "LabelMonClutchIn", "LabelMonRpmLambdaIn"},
        {"LabelMonPotenc", "LabelMonStartLimiterOut", "LabelMonIgnLimiter", "LabelMonJetLimiter",
         "LabelMonRetardLimiter", "LabelMonRpmLambdaOut"},
        {"LabelN2oEnable", "LabelMonClutchOut", "LabelMonPilotLight", "LabelCom"},
    };
    for (const auto& column : columns) {
        // Starting at 1 gives each name a predecessor, so a list of four names makes three
        // comparisons. A list with a single name would check nothing.
        for (size_t i = 1; i < column.size(); ++i) {
            SCOPED_TRACE(column[i - 1] + " above " + column[i]);
            const Row& upper = l.at(column[i - 1]);
            const Row& lower = l.at(column[i]);
            // Tops can be compared only inside one parent, so a component moved to another box
            // must fail here, even if its number still happens to fit the order.
            EXPECT_EQ(upper.parent, lower.parent);
            // The comparison is strict: two components of a list on the same line fail.
            EXPECT_LT(upper.top, lower.top);
        }
    }
    // The firmware stamp reads date, time, name in one line; the ratios stand beside their gears.
    EXPECT_EQ(l.at("LabelVerze2").top, l.at("LabelVerze3").top);
    // Together with the line above this puts all three labels on one top. The number in a name
    // does not give the reading order, which is 2, 3, 1 from left to right.
    EXPECT_EQ(l.at("LabelVerze3").top, l.at("LabelVerze1").top);
    EXPECT_LT(l.at("LabelVerze2").left, l.at("LabelVerze3").left);
    EXPECT_LT(l.at("LabelVerze3").left, l.at("LabelVerze1").left);
    // Top plus height is the lower edge of the memo, so the stamp line has to start below it and
    // cannot cover its text.
    EXPECT_GT(l.at("LabelVerze2").top, l.at("Memo1").top + l.at("Memo1").height);
    EXPECT_LT(l.at("LabelFile1").left, l.at("LabelFile2").left);
    EXPECT_EQ(l.at("LabelFile1").top, l.at("LabelFile2").top);
    // The gas page's right column stands right of its left one.
    EXPECT_GT(l.at("EditGasJetKor1").left, l.at("EditGas1").left + l.at("EditGas1").width);
}

// Styles are sampled on chosen components, except for the font height of the monitor labels, which
// is checked by walking the rows of the layout so that a label added later is caught too.
TEST(FormsPageContents, FontsColoursHintsAndVisibility)
{
    const Layout& l = window();
    struct Styled {
        const char* name;
        int px;
        bool bold;
    };
    // GroupBoxMonInput has a 13 pixel font while the labels inside it are expected at 16 further
    // down. The font of a box therefore says nothing about that of its labels, and both have to be
    // set.
    const Styled styled[] = {
        {"Memo1", 13, false},
        {"LabelIdleModeErr", 19, true},
        {"LabelLadeni", 19, false},
        {"GroupBoxMonInput", 13, false},
        {"LabelMonPomerRpmSpeedAuto1", 13, false},
        {"LabelMonPomerRpmSpeedAuto6", 13, false},
        {"ComboBoxBike", 11, false},
        {"EditChlazeni", 11, false},
        {"LabelMonPotenc", 16, false},
    };
    for (const Styled& s : styled) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(l.at(s.name).font.pixelHeight, s.px);
        EXPECT_EQ(l.at(s.name).font.bold, s.bold);
    }
    // Every live label of the monitor page is 16 pixels, the input box's too.
    int monitorLabels = 0;
    // The walk takes labels whose direct parent is the page or one of three named boxes. A label
    // in some further box on the page would be neither checked nor counted until its parent is
    // added to the condition.
    for (const Row& r : l.rows) {
        if (r.cls != ControlClass::Label)
            continue;
        if (r.parent == "TabSheet_Monitor" || r.parent == "GroupBox1" || r.parent == "GroupBox4" ||
            r.parent == "GroupBoxMonInput") {
            // The name is streamed into the message because no trace is set in this loop.
            EXPECT_EQ(r.font.pixelHeight, 16) << r.name;
            ++monitorLabels;
        }
    }
    // The sum is 30. It fails when a label is added, lost or moved to another parent, and it keeps
    // the loop from passing after finding nothing. The terms 5, 6 and 4 match the lengths of the
    // last three lists in the column test above, so those lists and this sum change together.
    EXPECT_EQ(monitorLabels, 8 + 3 + 5 + 6 + 4 + 4);

    // The texts are 200 divided by the gear number and cut, not rounded, to one decimal: 200 / 3 =
    // 66.66... gives "66.6", where rounding would give "66.7".
    const char* ratios[6] = {"200.0", "100.0", "66.6", "50.0", "40.0", "33.3"};
    // The names count from 1 and the array from 0, hence k - 1 in the lookup.
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(l.at("LabelMonPomerRpmSpeedAuto" + std::to_string(k)).caption, ratios[k - 1]);

    const Row& err = l.at("LabelIdleModeErr");
    // This is the colour of the row itself. For LabelLadeni below it is the font that is red, so
    // the two fields must not be exchanged.
    EXPECT_EQ(err.colour, Colour::Red);
    // The message is stored hidden, so a layout that is shown as it stands does not display it.
    EXPECT_FALSE(err.visible);
    EXPECT_EQ(l.at("LabelLadeni").font.colour, Colour::Red);
    EXPECT_EQ(l.at("ComboBoxBike").font.family, "Tahoma");
    EXPECT_EQ(l.at("ComboBoxBike").width, 217);
    EXPECT_EQ(l.at("ComboBoxBike").parent, "GroupBoxBike");
    EXPECT_EQ(l.at("ButtonGear0").font.colour, Colour::Black);
    EXPECT_EQ(l.at("ButtonGear1").font.colour, Colour::Black);
    // Black and Default are different values here: the first two gear buttons name black outright,
    // and this one keeps the default.
    EXPECT_EQ(l.at("ButtonGear2").font.colour, Colour::Default);
    EXPECT_EQ(l.at("Memo1").maxLength, 149);

    struct Hinted {
        const char* name;
        const char* hint;
    };
    // Each hint is compared whole, with the text on both sides of the bar and the blank that
    // stands before the bar in the last entry. Splitting or trimming it in the layout would fail
    // the check.
    const Hinted hinted[] = {
        {"LabelVerze2", "Date|Date of program in ignition"},
        {"LabelVerze3", "Time|Time of program in ignition"},
        {"LabelVerze1", "Version|Version of program in ignition"},
        {"GroupBoxActivation", "Activation by closing |Checked items means activation by closing"},
    };
    for (const Hinted& h : hinted) {
        SCOPED_TRACE(h.name);
        EXPECT_EQ(l.at(h.name).hint, h.hint);
    }
    // The flag is required for the three stamp labels; the group box in the table above has just
    // its hint text checked.
    for (const char* n : {"LabelVerze2", "LabelVerze3", "LabelVerze1"})
        EXPECT_TRUE(l.at(n).showHint) << n;
    EXPECT_EQ(l.at("LabelVerze2").caption, "25.02.2002");
    EXPECT_EQ(l.at("LabelVerze3").caption, "16:21");
    EXPECT_EQ(l.at("LabelVerze1").caption, "Jet01");
}
