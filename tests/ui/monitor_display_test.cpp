// Monitor frames shown on the window's real labels and gauges.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "monitor_window.h"

using namespace monitor_test;

namespace {

// One expected label state for ExpectLooks. The name is the component name used for the lookup, so
// it has to match the form exactly.
struct LabelLook {
    const char* name;
    QString caption;
    vcl::TColor color;
};

// Compares caption and colour of each listed label, but not its visibility. The text in what goes
// into the failure message, so one test can check several frames and still tell which one failed.
void ExpectLooks(TFormHlav& w, const std::vector<LabelLook>& looks, const char* what)
{
    for (const LabelLook& l : looks) {
        vcl::TLabel* label = Label(w, l.name);
        // Label has already recorded a failure for a missing control. Skipping it here avoids a
        // null dereference and lets the remaining labels be checked.
        if (!label)
            continue;
        EXPECT_EQ(label->Caption(), l.caption) << what << ": " << l.name;
        EXPECT_EQ(label->Color(), l.color) << what << ": " << l.name;
    }
}

// Every monitor label's caption, colour and visibility, and every gauge's state.
struct Snapshot {
    std::vector<QString> captions;
    std::vector<int> colors;
    std::vector<bool> visible;
    // Two entries per gauge, progress and then fore colour, so a change in either makes two
    // snapshots unequal.
    std::vector<int> gauges;
    bool operator==(const Snapshot&) const = default;
};

// Reads the controls themselves rather than the decoded frame, so a comparison of two snapshots
// shows what really changed on the window.
Snapshot Take(TFormHlav& w)
{
    Snapshot s;
    for (int i = 0; i < korvane::kMonLabelCount; ++i) {
        auto* l = w.Get<vcl::TLabel>(korvane::MonLabelName(static_cast<korvane::MonLabel>(i)));
        // A missing control is skipped without a failure here;
        // EveryMonitorLabelAndGaugeOfTheViewExists is the test that reports it by name.
        if (!l)
            continue;
        s.captions.push_back(l->Caption());
        s.colors.push_back(l->Color());
        s.visible.push_back(l->Visible());
    }
    for (int i = 0; i < korvane::kMonGaugeCount; ++i) {
        auto* g = w.Get<vcl::TCGauge>(korvane::MonGaugeName(static_cast<korvane::MonGauge>(i)));
        if (!g)
            continue;
        s.gauges.push_back(g->Progress());
        s.gauges.push_back(g->ForeColor());
    }
    return s;
}

// Decodes a frame against the window's current inputs and live values without applying the view.
// Tests can then call ApplyView themselves and check the count it returns, which Feed does not
// pass on. The result is empty when there is no decoded frame, so callers assert it before use.
std::optional<korvane::MonitorResult> Decode(TFormHlav& w, const korvane::UnitFrame& f)
{
    return korvane::ParseMonitorFrame(f, w.Model.image, w.TextTable, w.Monitor->Inputs(), w.Live);
}

} // namespace

TEST(MonitorDisplay, EveryMonitorLabelAndGaugeOfTheViewExists)
{
    auto w = CreateWindow();
    for (int i = 0; i < korvane::kMonLabelCount; ++i)
        EXPECT_NE(w->Get<vcl::TLabel>(korvane::MonLabelName(static_cast<korvane::MonLabel>(i))), nullptr)
            << korvane::MonLabelName(static_cast<korvane::MonLabel>(i));
    for (int i = 0; i < korvane::kMonGaugeCount; ++i)
        EXPECT_NE(w->Get<vcl::TCGauge>(korvane::MonGaugeName(static_cast<korvane::MonGauge>(i))), nullptr)
            << korvane::MonGaugeName(static_cast<korvane::MonGauge>(i));
}

// Feeds byte 1 with all bits clear and then all set, so each of the eight labels is seen in both
// states. The In labels read YES on a clear bit, the Out labels on a set one.
TEST(MonitorDisplay, FlagBytesSetCaptionsAndColours)
{
    auto w = CreateWindow();
    Feed(*w, Frame().byte(1, 0x00).sealed());
    ExpectLooks(*w,
                {{"LabelMonFallIn", "Fall sensor - YES", vcl::clFuchsia},
                 {"LabelMonFallOut", "Fall sensor - NO", vcl::clBtnFace},
                 {"LabelMonBlock2In", "Blocking  - YES", vcl::clAqua},
                 {"LabelMonBlock2Out", "Blocking  - NO", vcl::clBtnFace},
                 {"LabelMonStartLimiterIn", "Start limiter - YES", vcl::clFuchsia},
                 {"LabelMonStartLimiterOut", "Start limiter - NO", vcl::clBtnFace},
                 {"LabelMonClutchIn", "Clutch master - YES", vcl::clLime},
                 {"LabelMonClutchOut", "Clutch master - NO", vcl::clBtnFace}},
                "byte 1 = 0x00");
    Feed(*w, Frame().byte(1, 0xFF).sealed());
    ExpectLooks(*w,
                {{"LabelMonFallIn", "Fall sensor - NO", vcl::clBtnFace},
                 {"LabelMonFallOut", "Fall sensor - YES", vcl::clRed},
                 {"LabelMonBlock2In", "Blocking  - NO", vcl::clBtnFace},
                 {"LabelMonBlock2Out", "Blocking  - YES", vcl::clRed},
                 {"LabelMonStartLimiterIn", "Start limiter - NO", vcl::clBtnFace},
                 {"LabelMonStartLimiterOut", "Start limiter - YES", vcl::clFuchsia},
                 {"LabelMonClutchIn", "Clutch master - NO", vcl::clBtnFace},
                 {"LabelMonClutchOut", "Clutch master - YES", vcl::clRed}},
                "byte 1 = 0xFF");

    // Two limiters make the RPM label fuchsia, all three red; the data-error label shows with
    // its bit; the N2O label follows the N2O box.
    Feed(*w, Frame().byte(2, 0x0C).byte(3, 0x80).sealed());
    // 0x0C sets bits 2 and 3, two limiters; 0x1C below adds bit 4 for the third and turns the
    // label red.
    EXPECT_EQ(Label(*w, "LabelRpm")->Color(), vcl::clFuchsia);
    EXPECT_TRUE(Label(*w, "LabelEeDataErr")->Visible());
    EXPECT_FALSE(Label(*w, "LabelN2oEnable")->Visible());
    // The box is ticked before the next frame, whose byte 3 of 0x02 supplies the YES. In the frame
    // before, the box was still clear and the label stayed hidden.
    w->Get<vcl::TCheckBox>("CheckBoxGas")->SetChecked(true);
    Feed(*w, Frame().byte(2, 0x1C).byte(3, 0x02).sealed());
    EXPECT_EQ(Label(*w, "LabelRpm")->Color(), vcl::clRed);
    EXPECT_FALSE(Label(*w, "LabelEeDataErr")->Visible());
    EXPECT_TRUE(Label(*w, "LabelN2oEnable")->Visible());
    EXPECT_EQ(Label(*w, "LabelN2oEnable")->Caption(), "N2O  - YES");
    EXPECT_EQ(Label(*w, "LabelN2oEnable")->Color(), vcl::clLime);
}

TEST(MonitorDisplay, CylinderLabelsFollowTheChannelCountAndHiddenOnesKeepTheirCaption)
{
    auto w = CreateWindow();
    // Image byte 256 is the channel count. Four channels come first so that label 3 gets a caption
    // that can later be seen to survive.
    w->Model.image.setByte(256, 4);
    Feed(*w, Frame().byte(10, 10).byte(11, 14).byte(12, 30).byte(13, 40).sealed());
    EXPECT_EQ(Label(*w, "LabelMon_Ign3")->Caption(), "Advance 3= 30 °");
    EXPECT_TRUE(Label(*w, "LabelMon_Ign3")->Visible());

    w->Model.image.setByte(256, 2);
    // The 99s belong to channels that are now switched off. The mean advance must ignore them: (10
    // + 14) / 2 = 12. Had label 3 been rewritten while hidden, it would read 99 instead of 30.
    Feed(*w, Frame().byte(10, 10).byte(11, 14).byte(12, 99).byte(13, 99).byte(14, 20).byte(15, 20).sealed());
    EXPECT_EQ(Label(*w, "LabelMon_Ign1")->Caption(), "Advance 1= 10 °");
    EXPECT_EQ(Label(*w, "LabelMon_Ign2")->Caption(), "Advance 2= 14 °");
    EXPECT_TRUE(Label(*w, "LabelMon_Ign2")->Visible());
    EXPECT_EQ(Label(*w, "LabelMon_Ign")->Caption(), "Advance = 12 °");
    EXPECT_FALSE(Label(*w, "LabelMon_Ign3")->Visible());
    EXPECT_FALSE(Label(*w, "LabelMon_Ign4")->Visible());
    EXPECT_EQ(Label(*w, "LabelMon_Ign3")->Caption(), "Advance 3= 30 °"); // kept while hidden
    // The bank mean always divides by four.
    EXPECT_EQ(Label(*w, "LabelMon_Jet_A")->Caption(), "Injection time A = 1000 us");
    // Injection bytes count in steps of 100 us, so 20 is 2000 us. The bank mean above is (20 + 20
    // + 0 + 0) / 4 = 10 steps, or 1000 us, even with two channels.
    EXPECT_EQ(Label(*w, "LabelMon_Jet_2A")->Caption(), "Injection time 2A = 2000 us");
    EXPECT_FALSE(Label(*w, "LabelMon_Jet_3A")->Visible());
}

// The duty is worked out from LiveRpm before the frame's own RPM replaces it, so feeding the same
// frame twice gives two different results.
TEST(MonitorDisplay, DutyUsesTheRpmOfThePreviousFrame)
{
    auto w = CreateWindow();
    auto* duty = w->Get<vcl::TCGauge>("CGaugeDuty");
    w->Live.LiveRpm = 6000;
    // Byte 14 of 250 is 25000 us. Two revolutions at 6000 RPM take 20000 us, which gives 125 %; at
    // the frame's own 1200 RPM they take 100000 us, which gives 25 %.
    const korvane::UnitFrame f = Frame().byte(14, 250).word(24, 1200).sealed();
    Feed(*w, f);
    EXPECT_EQ(Label(*w, "LabelMaxInjProcent")->Caption(), "Max injection = 125 [%]");
    EXPECT_EQ(duty->ForeColor(), vcl::clYellow);
    EXPECT_EQ(duty->Progress(), 100); // the gauge stops at its end
    EXPECT_EQ(w->Live.LiveRpm, 1200);
    Feed(*w, f);
    EXPECT_EQ(Label(*w, "LabelMaxInjProcent")->Caption(), "Max injection = 25 [%]");
    EXPECT_EQ(duty->ForeColor(), vcl::clBlue);
    EXPECT_EQ(duty->Progress(), 25);
}

TEST(MonitorDisplay, SingleBytesVersionAndSensorErrors)
{
    auto w = CreateWindow();
    auto* voda = w->Get<vcl::TCGauge>("CGaugeVoda");
    auto* rpm = w->Get<vcl::TCGauge>("CGaugeRpm");
    w->Model.chokeModel = 0;

    w->Model.image.setByte(29, 100);
    // Coolant byte 23 of 0 counts as a sensor error, and version byte 150 of 72 differs from the
    // program's 73. Word 74 fills bytes 148 and 149, just below the version byte.
    Feed(*w, Frame().byte(23, 0).byte(27, 1).byte(28, 13).byte(150, 72).word(24, 5000).word(74, 5782).sealed());
    EXPECT_EQ(Label(*w, "LabelMonPilotLight")->Caption(), "Gear Shift Light - Twinkle");
    EXPECT_EQ(Label(*w, "LabelMonPilotLight")->Color(), vcl::clFuchsia);
    EXPECT_EQ(Label(*w, "LabelLadeniMsg")->Caption(), "OK");
    const QString mismatch = Label(*w, "LabelVersion")->Caption();
    EXPECT_TRUE(mismatch.startsWith("Unmatched version of PC and Ignition programs!")) << mismatch.toStdString();
    EXPECT_TRUE(mismatch.endsWith("PC-73, IGN-72")) << mismatch.toStdString();
    EXPECT_EQ(Label(*w, "LabelVersion")->Color(), vcl::clRed);
    EXPECT_EQ(Label(*w, "LabelVoda")->Caption(), "Coolant = error");
    EXPECT_EQ(Label(*w, "LabelVoda")->Color(), vcl::clRed);
    EXPECT_EQ(voda->ForeColor(), vcl::clRed);
    // On a sensor error the display falls back to 80 degrees, held in LiveCoolantTemp as 180
    // because stored temperatures carry an offset of 100.
    EXPECT_EQ(voda->Progress(), 80);
    EXPECT_EQ(w->Live.LiveCoolantTemp, 180);
    EXPECT_EQ(rpm->Progress(), 50);
    EXPECT_EQ(w->Link->UnitSaveCountdown, 5782); // the link's saving display reads it

    // A tuning code of 14 keeps the message; a matching unit puts the stored caption back; image byte 29
    // of 0 leaves the RPM gauge; a hot engine turns the coolant display yellow.
    w->Model.image.setByte(29, 0);
    // This frame relies on what the previous one left behind: the OK message, the mismatch caption
    // and the RPM gauge at 50. Coolant 205 is 105 degrees, so the gauge stops at 100.
    Feed(*w, Frame().byte(23, 205).byte(27, 2).byte(28, 14).word(24, 9000).sealed());
    EXPECT_EQ(Label(*w, "LabelMonPilotLight")->Caption(), "Gear Shift Light - YES");
    EXPECT_EQ(Label(*w, "LabelLadeniMsg")->Caption(), "OK");
    EXPECT_EQ(Label(*w, "LabelVersion")->Caption(), "Version - 73");
    EXPECT_EQ(Label(*w, "LabelVersion")->Color(), vcl::clWhite);
    EXPECT_EQ(Label(*w, "LabelVoda")->Color(), vcl::clYellow);
    EXPECT_EQ(voda->ForeColor(), vcl::clYellow);
    EXPECT_EQ(voda->Progress(), 100);
    // The RPM went from 5000 to 9000, so an unchanged 50 shows that the gauge was left alone.
    EXPECT_EQ(rpm->Progress(), 50);
    EXPECT_EQ(w->Link->UnitSaveCountdown, 0);

    // Battery thresholds reach the label colour.
    struct Case {
        // Battery voltage in millivolts, sent as word 32. 7000 and 7001 sit on either side of the
        // step from red to yellow; 11001 has the normal colour, and the two higher values are
        // yellow and red again.
        uint16_t mv;
        vcl::TColor color;
    } cases[] = {{7000, vcl::clRed},
                 {7001, vcl::clYellow},
                 {11001, vcl::clBtnFace},
                 {14999, vcl::clYellow},
                 {17999, vcl::clRed}};
    for (const Case& c : cases) {
        Feed(*w, Frame().word(32, c.mv).sealed());
        EXPECT_EQ(Label(*w, "LabelNapeti")->Color(), c.color) << c.mv;
    }
}

TEST(MonitorDisplay, AFrameWithABadCheckByteChangesNothing)
{
    auto w = CreateWindow();
    // Starts from values that differ from those of the bad frame, version included, so that
    // anything taken over from the bad frame would show in a comparison.
    Feed(*w, Frame().byte(1, 0x55).byte(10, 20).word(24, 3000).byte(150, 72).sealed());
    const Snapshot before = Take(*w);
    const korvane::LiveState live = w->Live;
    const uint16_t countdown = w->Link->UnitSaveCountdown;

    korvane::UnitFrame bad = Frame().byte(1, 0xAA).byte(10, 40).word(24, 8000).word(74, 100).sealed();
    // Flips one bit of the check byte after sealing, so the contents stay plausible and only the
    // check can reject the frame.
    bad[151] ^= 0x01;
    // Feed passes the frame to the parse hook even when the check fails; it merely leaves the tick
    // counter alone. The rejection tested here is therefore the display's own.
    Feed(*w, bad);
    EXPECT_TRUE(Take(*w) == before);
    EXPECT_EQ(w->Live, live);
    EXPECT_EQ(w->Link->UnitSaveCountdown, countdown);
}

TEST(MonitorDisplay, OnlyWhatDiffersIsSet)
{
    auto w = CreateWindow();
    // Engine stopped, so the duty of the next frame stays the same.
    const Frame base = Frame().byte(1, 0x0F).byte(10, 12).byte(23, 180).byte(25, 2).word(29, 700);
    Feed(*w, base.sealed());

    auto again = Decode(*w, base.sealed());
    ASSERT_TRUE(again);
    // ApplyView returns how many control properties it had to set. The same frame has just been
    // shown, so nothing is left to set.
    EXPECT_EQ(w->Monitor->ApplyView(again->view), 0);

    // One byte more: one caption.
    auto gear = Decode(*w, Frame(base).byte(25, 3).sealed());
    ASSERT_TRUE(gear);
    // The frame is a copy of base with only the gear byte changed, so a higher count would mean
    // that an unrelated control was set again.
    EXPECT_EQ(w->Monitor->ApplyView(gear->view), 1);
    EXPECT_EQ(Label(*w, "LabelGear")->Caption(), "Gear = 3 ");

    // A control changed behind the display's back is put right by the next frame.
    Label(*w, "LabelMonFallIn")->SetColor(vcl::clWhite);
    w->Get<vcl::TCGauge>("CGaugeLambda")->SetProgress(3);
    // One label colour and one gauge position make two. The view is the one just applied, so
    // ApplyView has to compare with the controls' present state and not with the last view.
    EXPECT_EQ(w->Monitor->ApplyView(gear->view), 2);
    EXPECT_EQ(Label(*w, "LabelMonFallIn")->Color(), vcl::clBtnFace);
    EXPECT_EQ(w->Get<vcl::TCGauge>("CGaugeLambda")->Progress(), 50);
}

TEST(MonitorDisplay, LiveValuesAreStaleUntilAFrameAndAgainOnceTheLinkIsLost)
{
    auto w = CreateWindow();
    EXPECT_TRUE(w->Live.LiveStale);
    // Ticks alone must not make the values fresh, however many pass before the first frame.
    for (int i = 0; i < 40; ++i)
        w->Timer1Timer(nullptr);
    EXPECT_TRUE(w->Live.LiveStale);

    w->Model.currentPage = 16; // gear page: marks follow LiveGear
    // Feed also sets the link's count of ticks since a good frame back to 0, so the earlier 40
    // ticks do not count towards the loss tested below.
    Feed(*w, Frame().byte(25, 2).sealed());
    EXPECT_FALSE(w->Live.LiveStale);

    // The link counts 24 ticks without a good frame and declares the loss on the next one.
    for (int i = 0; i < 24; ++i)
        w->Timer1Timer(nullptr);
    EXPECT_FALSE(w->Live.LiveStale);
    EXPECT_FALSE(w->Link->status.noLinkVisible);
    // The 25th tick after the frame is the one that declares the loss, and it changes the link
    // status and the stale flag together.
    w->Timer1Timer(nullptr);
    EXPECT_TRUE(w->Link->status.noLinkVisible);
    EXPECT_TRUE(w->Live.LiveStale);
    // The marks keep showing the last values.
    EXPECT_EQ(w->Get<vcl::TLabel>("LabelGearKor2")->Color(), vcl::clLime);
    EXPECT_EQ(w->Live.LiveGear, 2);

    // One good frame is enough to make the values fresh again, without waiting for a tick.
    Feed(*w, Frame().byte(25, 2).sealed());
    EXPECT_FALSE(w->Live.LiveStale);
}
