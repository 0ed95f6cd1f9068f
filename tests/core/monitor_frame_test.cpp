#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "link/monitor.h"

using namespace korvane;
using enum MonLabel;

namespace {

TextTable englishTexts()
{
    TextTable t;
    const std::pair<TextSlot, const char*> texts[] = {
        {TextVersionMismatch, "Unmatched version of PC and Ignition programs!"},
        {TextAdvance, "Advance"},
        {TextProgrammingCount, "Number of Programing = "},
        {TextBlocking, "Blocking "},
        {TextStartLimiter, "Start limiter"},
        {TextLimiterIgnition, "Limiter by ignition"},
        {TextLimiterInjection, "Limiter by injection"},
        {TextLimiterRetard, "Limiter by retard"},
        {TextYes, "YES"},
        {TextNo, "NO"},
        {TextTwinkle, "Twinkle"},
        {TextPickupCkps, "Pick-up (CKPS)"},
        {TextPickupCmps, "Pick-up (CMPS)"},
        {TextIsRunning, " is running"},
        {TextNoSignal, " no signal"},
        {TextInjectionTime, "Injection time"},
        {TextMaxInjection, "Max injection"},
        {TextPosition, "Position"},
        {TextExhaustServo, "Exhaust servo "},
        {TextIntakeServo, "Intake servo"},
        {TextPotentiometer, "Potentiometer"},
        {TextFallSensor, "Fall sensor"},
        {TextCooling, "Cooling"},
        {TextGear, "Gear"},
        {TextSpeed, "Speed"},
        {TextShiftLight, "Gear Shift Light"},
        {TextChoke, "Choke"},
        {TextClutchMaster, "Clutch master"},
        {TextTacho, "Tacho"},
        {TextLambda, "Lambda"},
        {TextTachoLambda, "Tacho/Lambda"},
        {TextJetByTps, "Jet according TPS"},
        {TextCoolant, "Coolant"},
        {TextIdle, "Idle"},
        {TextTuneRpmZero, "rpm=0"},
        {TextTuneNotInPoint, "It is not in point"},
        {TextTuneOk, "OK"},
    };
    for (const auto& [slot, text] : texts)
        t.set(slot, text);
    return t;
}

// A good monitor frame of a matching unit, all sensors reading, that tests change field by field.
struct FrameBuilder {
    std::array<uint8_t, kMonitorFrameSize> b{};
    FrameBuilder()
    {
        b[0] = 0xB0;
        b[150] = 73;
        b[23] = 180; // 80 C
        b[24] = 125; // 25 C
    }
    FrameBuilder& byte(int n, uint8_t v) { b[static_cast<size_t>(n)] = v; return *this; }
    FrameBuilder& word(int k, uint16_t v)
    {
        b[static_cast<size_t>(2 * k)] = static_cast<uint8_t>(v & 0xFF);
        b[static_cast<size_t>(2 * k + 1)] = static_cast<uint8_t>(v >> 8);
        return *this;
    }
    std::array<uint8_t, kMonitorFrameSize> sealed() const
    {
        auto f = b;
        uint8_t x = 0xFF;
        for (int i = 0; i < kMonitorFrameSize - 1; ++i)
            x ^= f[static_cast<size_t>(i)];
        f[kMonitorFrameSize - 1] = x;
        return f;
    }
};

class MonitorFrameTest : public ::testing::Test {
protected:
    MonitorFrameTest() { image.setByte(256, 4); }

    MonitorResult parse(const FrameBuilder& fb, const LiveState& previous = {})
    {
        const auto frame = fb.sealed();
        auto r = ParseMonitorFrame(frame, image, texts, inputs, previous);
        EXPECT_TRUE(r.has_value());
        return r.value_or(MonitorResult{});
    }

    TextTable texts = englishTexts();
    ParamImage image;
    MonitorInputs inputs;
};

} // namespace

TEST_F(MonitorFrameTest, RejectedFramesChangeNothing)
{
    LiveState previous;
    previous.LiveRpm = 4321;
    previous.LiveStale = false;

    auto badCheck = FrameBuilder().word(24, 9000).sealed();
    badCheck[151] ^= 0x01;
    auto wrongCode = FrameBuilder().byte(0, 0xC0).sealed();
    const auto good = FrameBuilder().sealed();

    EXPECT_FALSE(ParseMonitorFrame(badCheck, image, texts, inputs, previous));
    EXPECT_FALSE(ParseMonitorFrame(wrongCode, image, texts, inputs, previous));
    EXPECT_FALSE(ParseMonitorFrame(std::span(good).first(151), image, texts, inputs, previous));
    EXPECT_FALSE(ParseMonitorFrame({}, image, texts, inputs, previous));
    EXPECT_EQ(previous.LiveRpm, 4321);
}

TEST_F(MonitorFrameTest, InputFlagLabels)
{
    struct Row { MonLabel label; const char* text; bool activeWhenSet; LiveColor color; };
    const Row rows[] = {
        {LabelMonFallIn, "Fall sensor", false, LiveColor::clFuchsia},
        {LabelMonFallOut, "Fall sensor", true, LiveColor::clRed},
        {LabelMonBlock2In, "Blocking ", false, LiveColor::clAqua},
        {LabelMonBlock2Out, "Blocking ", true, LiveColor::clRed},
        {LabelMonStartLimiterIn, "Start limiter", false, LiveColor::clFuchsia},
        {LabelMonStartLimiterOut, "Start limiter", true, LiveColor::clFuchsia},
        {LabelMonClutchIn, "Clutch master", false, LiveColor::clLime},
        {LabelMonClutchOut, "Clutch master", true, LiveColor::clRed},
    };
    for (const uint8_t byte1 : {uint8_t(0x00), uint8_t(0xFF)}) {
        const auto v = parse(FrameBuilder().byte(1, byte1)).view;
        for (const Row& r : rows) {
            const bool active = (byte1 != 0) == r.activeWhenSet;
            SCOPED_TRACE(std::string(MonLabelName(r.label)) + " byte1=" + std::to_string(byte1));
            EXPECT_EQ(v[r.label].caption, std::string(r.text) + " - " + (active ? "YES" : "NO"));
            EXPECT_EQ(v[r.label].color, active ? r.color : LiveColor::clBtnFace);
        }
    }
}

TEST_F(MonitorFrameTest, StateFlagLabelsAndKeptFlags)
{
    // byte 2: tacho, ignition and retard limiters, exhaust servo ok; byte 3: N2O, cooling, CKPS,
    // data error; byte 4: TP and AP sensor errors.
    inputs.gasChecked = false;
    const auto r = parse(FrameBuilder()
                             .byte(2, 0b0101'0110)
                             .byte(3, 0b1011'1010)
                             .byte(4, 0b0000'0101));
    const auto& v = r.view;
    EXPECT_EQ(v[LabelMonRpmLambdaIn].caption, "Tacho/Lambda - YES");
    EXPECT_EQ(v[LabelMonRpmLambdaIn].color, LiveColor::clAqua);
    EXPECT_EQ(v[LabelMonRpmLambdaOut].caption, "Tacho/Lambda - Tacho");
    EXPECT_EQ(v[LabelMonRpmLambdaOut].color, LiveColor::clBtnFace);
    EXPECT_EQ(v[LabelMonIgnLimiter].caption, "Limiter by ignition - YES");
    EXPECT_EQ(v[LabelMonIgnLimiter].color, LiveColor::clFuchsia);
    EXPECT_EQ(v[LabelMonJetLimiter].caption, "Limiter by injection - NO");
    EXPECT_EQ(v[LabelMonJetLimiter].color, LiveColor::clBtnFace);
    EXPECT_EQ(v[LabelMonRetardLimiter].caption, "Limiter by retard - YES");
    EXPECT_EQ(v[LabelMonServoExhaust].color, LiveColor::clBtnFace);
    EXPECT_EQ(v[LabelMonServoIntake].color, LiveColor::clRed);
    EXPECT_EQ(v[LabelN2oEnable].caption, "N2O  - YES");
    EXPECT_EQ(v[LabelN2oEnable].color, LiveColor::clLime);
    EXPECT_EQ(v[LabelN2oEnable].visible, false);
    EXPECT_EQ(v[LabelClazeniMon].caption, "Cooling - YES");
    EXPECT_EQ(v[LabelClazeniMon].color, LiveColor::clWhite);
    EXPECT_EQ(v[LabelSnimacCkps].caption, "Pick-up (CKPS) -  is running");
    EXPECT_EQ(v[LabelSnimacCkps].color, LiveColor::clLime);
    EXPECT_EQ(v[LabelSnimacCmps].caption, "Pick-up (CMPS) -  no signal");
    EXPECT_EQ(v[LabelSnimacCmps].color, LiveColor::clBtnFace);
    EXPECT_EQ(v[LabelEeDataErr].visible, true);

    EXPECT_TRUE(r.live.IgnLimiterActive);
    EXPECT_FALSE(r.live.JetLimiterActive);
    EXPECT_TRUE(r.live.RetardLimiterActive);
    EXPECT_FALSE(r.live.JetMapMarkOff);
    EXPECT_TRUE(r.live.AdvanceIsBase);
    EXPECT_TRUE(r.live.TpSensorError);
    EXPECT_FALSE(r.live.IapSensorError);
    EXPECT_TRUE(r.live.ApSensorError);

    inputs.gasChecked = true;
    const auto v2 = parse(FrameBuilder().byte(2, 0xFF)).view;
    EXPECT_EQ(v2[LabelN2oEnable].visible, true);
    EXPECT_EQ(v2[LabelN2oEnable].caption, "N2O  - NO");
    EXPECT_EQ(v2[LabelMonRpmLambdaIn].color, LiveColor::clBtnFace);
    EXPECT_EQ(v2[LabelEeDataErr].visible, false);
}

TEST_F(MonitorFrameTest, AdvanceLabelsFollowTheChannelCount)
{
    image.setByte(256, 2);
    auto v = parse(FrameBuilder().byte(10, 10).byte(11, 14).byte(12, 99).byte(13, 99)).view;
    EXPECT_EQ(v[LabelMon_Ign1].caption, "Advance 1= 10 °");
    EXPECT_EQ(v[LabelMon_Ign2].caption, "Advance 2= 14 °");
    EXPECT_EQ(v[LabelMon_Ign2].visible, true);
    EXPECT_EQ(v[LabelMon_Ign3].visible, false);
    EXPECT_EQ(v[LabelMon_Ign4].visible, false);
    EXPECT_FALSE(v[LabelMon_Ign3].caption.has_value()); // a hidden label keeps its caption
    EXPECT_EQ(v[LabelMon_Ign].caption, "Advance = 12 °");

    // The mean is a whole number of degrees, padded to two places.
    image.setByte(256, 4);
    v = parse(FrameBuilder().byte(10, 1).byte(11, 2).byte(12, 2).byte(13, 2)).view;
    EXPECT_EQ(v[LabelMon_Ign].caption, "Advance =  1 °");
    EXPECT_EQ(v[LabelMon_Ign4].caption, "Advance 4=  2 °");

    // More than four channels count as four; none shows cylinder 1 and its byte.
    image.setByte(256, 9);
    v = parse(FrameBuilder().byte(10, 20).byte(11, 20).byte(12, 30).byte(13, 30)).view;
    EXPECT_EQ(v[LabelMon_Ign].caption, "Advance = 25 °");
    EXPECT_EQ(v[LabelMon_Ign4].visible, true);
    image.setByte(256, 0);
    v = parse(FrameBuilder().byte(10, 17).byte(11, 40)).view;
    EXPECT_EQ(v[LabelMon_Ign].caption, "Advance = 17 °");
    EXPECT_EQ(v[LabelMon_Ign2].visible, false);

    image.setByte(256, 2);
    v = parse(FrameBuilder().byte(3, 0x08).byte(10, 10)).view;
    EXPECT_EQ(v[LabelMon_Ign1].caption, "Advance 1= BASE");
    EXPECT_EQ(v[LabelMon_Ign2].caption, "Advance 2= BASE");
    EXPECT_EQ(v[LabelMon_Ign].caption, "Advance = BASE");
}

TEST_F(MonitorFrameTest, InjectionMeansUseAllFourBytesOfTheBank)
{
    image.setByte(256, 2);
    const auto v = parse(FrameBuilder().byte(14, 20).byte(15, 20).byte(18, 7).byte(21, 5)).view;
    EXPECT_EQ(v[LabelMon_Jet_1A].caption, "Injection time 1A = 2000 us");
    EXPECT_EQ(v[LabelMon_Jet_A].caption, "Injection time A = 1000 us");
    EXPECT_EQ(v[LabelMon_Jet_4B].caption, "Injection time 4B = 500 us"); // set though hidden
    EXPECT_EQ(v[LabelMon_Jet_4B].visible, false);
    EXPECT_EQ(v[LabelMon_Jet_2A].visible, true);
    EXPECT_EQ(v[LabelMon_Jet_B].caption, "Injection time B = 300 us");
}

TEST_F(MonitorFrameTest, DutyUsesTheEngineSpeedOfThePreviousFrame)
{
    LiveState previous;
    previous.LiveRpm = 6000;
    const auto first = parse(FrameBuilder().byte(19, 250).word(24, 3000), previous);
    EXPECT_EQ(first.view[LabelMaxInjProcent].caption, "Max injection = 125 [%]");
    EXPECT_EQ(first.view[MonGauge::CGaugeDuty].foreColor, LiveColor::clYellow);
    EXPECT_EQ(first.view[MonGauge::CGaugeDuty].progress, 100);
    EXPECT_EQ(first.live.LiveRpm, 3000);

    const auto second = parse(FrameBuilder().byte(14, 200).word(24, 0), first.live);
    EXPECT_EQ(second.view[LabelMaxInjProcent].caption, "Max injection = 50 [%]"); // 3000 * 200 / 12000
    EXPECT_EQ(second.view[MonGauge::CGaugeDuty].foreColor, LiveColor::clBlue);
    EXPECT_EQ(second.view[MonGauge::CGaugeDuty].progress, 50);
}

TEST_F(MonitorFrameTest, MapInUseFlagsFromTheThrottleShare)
{
    struct Case { uint8_t share; uint8_t byte3; bool tps; bool iap; const char* caption; };
    const Case cases[] = {
        {0, 0, false, true, "Jet according TPS =  0 %"},
        {100, 0, true, false, "Jet according TPS = 100 %"},
        {50, 0, true, true, "Jet according TPS = 50 %"},
        {50, 0x01, false, false, "Jet according TPS = 50 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.share));
        const auto r = parse(FrameBuilder().byte(26, c.share).byte(3, c.byte3));
        EXPECT_EQ(r.live.JetByTpsPercent, c.share);
        EXPECT_EQ(r.live.TpsMapInUse != 0, c.tps);
        EXPECT_EQ(r.live.IapMapInUse != 0, c.iap);
        EXPECT_EQ(r.view[LabelDleTpsProcent].caption, c.caption);
    }
}

TEST_F(MonitorFrameTest, ShiftLightGearAndTuningMessage)
{
    struct Case { uint8_t light; bool choke; const char* caption; LiveColor color; };
    const Case cases[] = {
        {0, false, "Gear Shift Light - NO", LiveColor::clBtnFace},
        {2, false, "Gear Shift Light - YES", LiveColor::clFuchsia},
        {1, false, "Gear Shift Light - Twinkle", LiveColor::clFuchsia},
        {200, true, "Choke - Twinkle", LiveColor::clFuchsia},
    };
    for (const Case& c : cases) {
        inputs.chokeModel = c.choke;
        const auto v = parse(FrameBuilder().byte(27, c.light)).view;
        EXPECT_EQ(v[LabelMonPilotLight].caption, c.caption);
        EXPECT_EQ(v[LabelMonPilotLight].color, c.color);
    }

    const auto r = parse(FrameBuilder().byte(25, 3).byte(28, 5));
    EXPECT_EQ(r.live.LiveGear, 3);
    EXPECT_EQ(r.view[LabelGear].caption, "Gear = 3 ");
    EXPECT_EQ(r.view[LabelLadeniMsg].caption, "It is not in point");
    EXPECT_EQ(parse(FrameBuilder().byte(28, 0)).view[LabelLadeniMsg].caption, "rpm=0");
    EXPECT_EQ(parse(FrameBuilder().byte(28, 13)).view[LabelLadeniMsg].caption, "OK");
    for (const uint8_t code : {uint8_t(14), uint8_t(255)})
        EXPECT_FALSE(parse(FrameBuilder().byte(28, code)).view[LabelLadeniMsg].caption.has_value());
}

TEST_F(MonitorFrameTest, VersionLabel)
{
    const auto v72 = parse(FrameBuilder().byte(150, 72)).view;
    EXPECT_EQ(v72[LabelVersion].color, LiveColor::clRed);
    EXPECT_EQ(v72[LabelVersion].caption, "Unmatched version of PC and Ignition programs!  PC-73, IGN-72");
    EXPECT_FALSE(v72[LabelVersion].visible.has_value()); // the link supervision decides

    const auto v73 = parse(FrameBuilder().byte(150, 73)).view;
    EXPECT_EQ(v73[LabelVersion].color, LiveColor::clWhite);
    EXPECT_EQ(v73[LabelVersion].caption, "");
}

TEST_F(MonitorFrameTest, KeptLiveValues)
{
    LiveState previous; // stale until the first frame
    EXPECT_TRUE(previous.LiveStale);
    const auto r = parse(FrameBuilder()
                             .byte(23, 150).byte(24, 90)
                             .word(24, 7250).word(26, 1013).word(28, 812).word(29, 455)
                             .word(47, 123).word(59, 2345).word(60, 678)
                             .word(68, 97).word(69, 345).word(74, 5782),
                         previous);
    const LiveState& l = r.live;
    EXPECT_FALSE(l.LiveStale);
    EXPECT_EQ(l.LiveRpm, 7250);
    EXPECT_EQ(l.LiveAp, 1013);
    EXPECT_EQ(l.LiveTpMv, 812);
    EXPECT_EQ(l.LiveLambdaMv, 455);
    EXPECT_EQ(l.LiveStartTime, 123);
    EXPECT_EQ(l.LiveGearSensorMv, 2345);
    EXPECT_EQ(l.LiveRpmSpeedRatio, 678);
    EXPECT_EQ(l.LiveIap, 97);
    EXPECT_EQ(l.LiveTp, 345);
    EXPECT_EQ(l.UnitSaveCountdown, 5782);
    EXPECT_EQ(l.LiveCoolantTemp, 150);
    EXPECT_EQ(l.LiveAirTemp, 90);

    LiveState lost = l;
    DeclareLiveStale(lost);
    EXPECT_TRUE(lost.LiveStale);
    EXPECT_EQ(lost.LiveRpm, 7250); // the last values stay for the marks
    EXPECT_FALSE(parse(FrameBuilder(), lost).live.LiveStale);
}
