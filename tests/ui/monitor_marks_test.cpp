// The live operating-point marks on the window's real controls, each tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor_window.h"

using namespace monitor_test;

namespace {

void Tick(TFormHlav& w)
{
    ASSERT_TRUE(w.Link->hooks.updateLiveMarks);
    w.Link->hooks.updateLiveMarks();
}

vcl::TColor EditColor(TFormHlav& w, int index)
{
    vcl::TEdit* e = w.ParamEdits[static_cast<size_t>(index)];
    EXPECT_NE(e, nullptr) << "ParamEdits " << index;
    return e ? e->Color() : vcl::clBackground;
}

vcl::TColor NamedColor(TFormHlav& w, const std::string& name)
{
    auto* c = w.Find<vcl::TControl>(QString::fromStdString(name));
    EXPECT_NE(c, nullptr) << name;
    return c ? c->Color() : vcl::clBackground;
}

// Sets an RPM axis of 1000, 2000, ... 15000 at an image byte.
void SetAxis(TFormHlav& w, int at)
{
    for (int i = 0; i < 15; ++i)
        w.Model.image.setByte(at + i, static_cast<uint8_t>(10 * (i + 1)));
}

int Cell(int row, int column) { return 25 + 15 * row + column; }

} // namespace

TEST(MonitorMarks, MapPageMarksColumnRowAndCellAndClearsThemWhenTheEngineMoves)
{
    auto w = CreateWindow();
    SetAxis(*w, 380);
    w->PageControl1->SetActivePageIndex(2);
    w->Model.currentPage = 2;
    w->ShowActivePage();
    w->Live.LiveRpm = 1500; // half way between the first two points: the upper one
    w->Live.LiveTp = 35;    // 3.5 %: row 2 (5 %)
    w->Live.TpsMapInUse = 1;
    w->Live.IapMapInUse = 0;
    Tick(*w);
    EXPECT_EQ(w->LivePositions.LiveColumn, 1);
    EXPECT_EQ(w->LivePositions.LiveTpsRow, 2);
    EXPECT_EQ(EditColor(*w, 1), vcl::clLime);
    EXPECT_EQ(EditColor(*w, 0), vcl::clWindow);
    EXPECT_EQ(w->RowCaptions[2]->Color(), vcl::clLime);
    EXPECT_EQ(w->RowCaptions[1]->Color(), vcl::clBtnFace);
    EXPECT_EQ(EditColor(*w, Cell(2, 1)), vcl::clLime);
    // The value labels stand beneath the grid only with the ms display.
    EXPECT_NE(w->GridValueLabels[15 * 2 + 1]->Color(), vcl::clLime);

    // Nothing moved: nothing is recoloured.
    EXPECT_EQ(w->Monitor->ApplyMarks(
                  korvane::UpdateLiveMarks(w->Model.image, w->Monitor->PageState(), w->Live, w->LivePositions)),
              0);

    // Both maps in use blend: yellow; one RPM lower is column 0, and the old marks go.
    w->Get<vcl::TCheckBox>("CheckBoxZobrMs_Uni")->SetChecked(true);
    w->RefreshPage();
    w->Live.IapMapInUse = 1;
    w->Live.LiveRpm = 1499;
    Tick(*w);
    EXPECT_EQ(EditColor(*w, 1), vcl::clWindow);
    EXPECT_EQ(EditColor(*w, 0), vcl::clLime);
    EXPECT_EQ(EditColor(*w, Cell(2, 1)), vcl::clWindow);
    EXPECT_EQ(EditColor(*w, Cell(2, 0)), vcl::clYellow);
    EXPECT_EQ(w->GridValueLabels[15 * 2 + 0]->Color(), vcl::clYellow);
    EXPECT_EQ(w->GridValueLabels[15 * 2 + 1]->Color(), vcl::clBtnFace);

    // A throttle sensor error marks no throttle row and no cell.
    w->Live.TpSensorError = 1;
    Tick(*w);
    EXPECT_EQ(w->LivePositions.LiveTpsRow, korvane::kNoRow);
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(w->RowCaptions[static_cast<size_t>(r)]->Color(), vcl::clBtnFace) << r;
    EXPECT_EQ(EditColor(*w, Cell(2, 0)), vcl::clWindow);
    EXPECT_EQ(EditColor(*w, 0), vcl::clLime); // the column header still marks
}

TEST(MonitorMarks, EachMapPageReadsItsOwnRpmAxis)
{
    struct Case {
        int page;
        int axis;
    } cases[] = {{1, 365}, {2, 380}, {3, 395}, {4, 410}, {5, 425}, {6, 440}, {7, 455}, {11, 485}, {12, 470}};
    auto w = CreateWindow();
    auto show = [&](int page) {
        w->PageControl1->SetActivePageIndex(page);
        w->Model.currentPage = static_cast<uint8_t>(page);
        w->ShowActivePage();
    };
    for (const Case& c : cases) {
        show(c.page);
        EXPECT_EQ(w->Monitor->PageState().AxisOffset, c.axis) << c.page;
    }
    // A page without a map keeps the last map's axis.
    show(9);
    EXPECT_EQ(w->Monitor->PageState().AxisOffset, 470);

    // The marks use it: on the exhaust servo page the axis at 470 decides the column.
    w->Model.currentPage = 12;
    for (int i = 0; i < 15; ++i)
        w->Model.image.setByte(470 + i, static_cast<uint8_t>(100 + i));
    w->Model.image.setByte(64, 0);
    w->Live.LiveRpm = 10400;
    Tick(*w);
    EXPECT_EQ(w->LivePositions.LiveColumn, 4);
    EXPECT_EQ(EditColor(*w, 4), vcl::clLime);
}

TEST(MonitorMarks, RowPagesMarkTheirNamedControls)
{
    auto w = CreateWindow();
    struct Look {
        std::string name; // a component name, or "#n" for ParamEdits n
        vcl::TColor color;
    };
    auto check = [&](const std::vector<Look>& looks, const char* what) {
        for (const Look& l : looks) {
            const vcl::TColor got =
                l.name[0] == '#' ? EditColor(*w, std::stoi(l.name.substr(1))) : NamedColor(*w, l.name);
            EXPECT_EQ(got, l.color) << what << ": " << l.name;
        }
    };

    // Corrections: a coolant sensor error (stored 180) is the 80 degree row; the after-start
    // time 2.5 s with points 5, 10, 20, 30 s is still row 0.
    w->Model.currentPage = 9;
    w->Live.LiveCoolantTemp = 180;
    w->Live.LiveAirTemp = 0;
    w->Live.LiveStartTime = 25;
    for (int k = 0; k < 4; ++k)
        w->Model.image.setByte(67 + k, static_cast<uint8_t>(k == 0 ? 5 : 10 * k));
    Tick(*w);
    check({{"#244", vcl::clLime},
           {"#254", vcl::clLime},
           {"#243", vcl::clWindow},
           {"#248", vcl::clLime},
           {"LabelSyticCas0", vcl::clLime},
           {"EditSyticKorekce0", vcl::clLime},
           {"EditSyticCas4", vcl::clWindow},
           {"LabelSyticKorekce4", vcl::clBtnFace}},
          "corrections");
    w->Live.LiveStartTime = 300;
    Tick(*w);
    check({{"LabelSyticCas0", vcl::clBtnFace},
           {"EditSyticKorekce0", vcl::clWindow},
           {"EditSyticCas4", vcl::clLime},
           {"LabelSyticKorekce4", vcl::clLime}},
          "corrections after 30 s");

    // Idle: 80 degrees is row 6; the RPM and throttle ranges by image bytes 2601, 2602.
    w->Model.currentPage = 13;
    w->Model.image.setByte(2601, 20);
    w->Model.image.setByte(2602, 30);
    w->Live.LiveRpm = 1500;
    w->Live.LiveTp = 40;
    Tick(*w);
    check({{w->Layout.idleServoTempLabels[6], vcl::clLime},
           {w->Layout.idleAdvTempLabels[6], vcl::clLime},
           {w->Layout.idleServoTempLabels[5], vcl::clBtnFace},
           {"#329", vcl::clLime},
           {"#338", vcl::clLime},
           {"EditIdleRpmMez", vcl::clLime},
           {"LabelIdleRpmMez", vcl::clLime},
           {"EditIdleTpsMez", vcl::clWindow},
           {"LabelIdleTpsMez", vcl::clBtnFace}},
          "idle");

    // Race: the clutch columns of gear 2 and its label.
    w->Model.currentPage = 15;
    w->Live.LiveGear = 2;
    Tick(*w);
    check({{"#300", vcl::clLime},
           {"#306", vcl::clLime},
           {"#312", vcl::clLime},
           {"#318", vcl::clLime},
           {"#299", vcl::clWindow},
           {"LabelRaceGear2", vcl::clLime},
           {"LabelRaceGear1", vcl::clBtnFace}},
          "race");

    // Gear page, voltage system: rows, corrections and the learn button's font.
    w->Model.currentPage = 16;
    w->Model.image.setByte(136, 0);
    w->Live.LiveGear = 3;
    Tick(*w);
    check({{"#277", vcl::clLime},
           {"LabelGear3", vcl::clLime},
           {"LabelGear2", vcl::clBtnFace},
           {"#289", vcl::clLime},
           {"#295", vcl::clLime},
           {"LabelGearKor3", vcl::clLime},
           {"LabelPomerRpmSpeed3", vcl::clBtnFace}},
          "gear, voltage");
    auto* button3 = w->Get<vcl::TControl>("ButtonGear3");
    auto* button0 = w->Get<vcl::TControl>("ButtonGear0");
    ASSERT_TRUE(button3 && button0);
    EXPECT_TRUE(button3->Font().Bold);
    EXPECT_FALSE(button0->Font().Bold);
    EXPECT_EQ(button0->Font().Color, vcl::clLime);

    // Learned ratios: only their labels mark; the button of gear 3 goes back to plain.
    w->Model.image.setByte(136, 2);
    w->Live.LiveGear = 4;
    Tick(*w);
    check({{"LabelMonPomerRpmSpeedAuto4", vcl::clLime},
           {"LabelMonGearAuto4", vcl::clLime},
           {"LabelGear4", vcl::clBtnFace},
           {"#278", vcl::clWindow},
           {"LabelGear3", vcl::clBtnFace},
           {"LabelGearKor4", vcl::clLime}},
          "gear, learned");
    EXPECT_FALSE(button3->Font().Bold);
    EXPECT_FALSE(w->Get<vcl::TControl>("ButtonGear4")->Font().Bold);
}
