/*
 * Checks how a monitor frame becomes captions, colours, gauge values and kept live values. A
 * FrameBuilder fills the bytes and closes the frame with its check byte; the fixture's parse hands
 * it to ParseMonitorFrame along with the parameter image, texts, inputs and the previous
 * LiveState. The parser returns a new view and a new state and leaves the previous one alone, so a
 * test that needs history passes the live part of one result into the next call. A view field
 * without a value means that the display keeps what it shows.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "link/monitor.h"

using namespace korvane;
using enum MonLabel;

namespace {

// Supplies the words that the parser joins into captions. Spaces at either end belong to the text:
// "Blocking " followed by " - " gives two spaces, and the expected captions in the tests repeat
// them.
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
        // Byte 0 is the frame code and byte 150 the unit's program version, here the one the PC
        // side expects. The coolant and air bytes carry the temperature plus 100, and a coolant
        // byte left at 0 would be taken as a sensor error, so both need a value.
        b[0] = 0xB0;
        b[150] = 73;
        b[23] = 180; // 80 C
        b[24] = 125; // 25 C
    }
    FrameBuilder& byte(int n, uint8_t v)
    {
        b[static_cast<size_t>(n)] = v;
        return *this;
    }
    // Words go low byte first, and k counts words, not bytes: word(24, v) fills bytes 48 and 49
    // and has nothing to do with byte(24, v).
    FrameBuilder& word(int k, uint16_t v)
    {
        b[static_cast<size_t>(2 * k)] = static_cast<uint8_t>(v & 0xFF);
        b[static_cast<size_t>(2 * k + 1)] = static_cast<uint8_t>(v >> 8);
        return *this;
    }
    // Works on a copy, so a builder can be changed and sealed again. The check byte is the XOR of
    // the bytes before it, started at 0xFF, which makes the XOR over the full frame 0xFF.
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
    // Byte 256 of the image holds the number of ignition channels. With four, the labels of
    // cylinders 1 to 4 are visible; tests that want fewer overwrite it.
    MonitorFrameTest() { image.setByte(256, 4); }

    // For frames that must be accepted. A refusal is recorded as a failure here and an empty
    // result is returned, so the caller's later checks run without touching a missing value. The
    // image and inputs are read at the time of the call, so a test has to set them first.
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
    // Turning over one bit of the check byte spoils a frame that is otherwise good.
    badCheck[151] ^= 0x01;
    // Sealed after the change, so the check byte fits and the frame code is the only ground for
    // refusal.
    auto wrongCode = FrameBuilder().byte(0, 0xC0).sealed();
    const auto good = FrameBuilder().sealed();

    EXPECT_FALSE(ParseMonitorFrame(badCheck, image, texts, inputs, previous));
    EXPECT_FALSE(ParseMonitorFrame(wrongCode, image, texts, inputs, previous));
    // A frame is 152 bytes long. One byte too few, or none, is refused even though the bytes that
    // are there are right.
    EXPECT_FALSE(ParseMonitorFrame(std::span(good).first(151), image, texts, inputs, previous));
    EXPECT_FALSE(ParseMonitorFrame({}, image, texts, inputs, previous));
    EXPECT_EQ(previous.LiveRpm, 4321);
}

TEST_F(MonitorFrameTest, FlagLabelsWithAllBitsClearAndAllSet)
{
    // activeWhenSet gives the polarity: false means that a clear bit is shown as YES. The colour
    // belongs to the YES state; NO is clBtnFace for the labels in this table.
    struct Row {
        MonLabel label;
        const char* text;
        bool activeWhenSet;
        LiveColor color;
    };
    const Row rows[] = {
        {LabelMonFallIn, "Fall sensor", false, LiveColor::clFuchsia},
        {LabelMonFallOut, "Fall sensor", true, LiveColor::clRed},
        {LabelMonBlock2In, "Blocking ", false, LiveColor::clAqua},
        {LabelMonBlock2Out, "Blocking ", true, LiveColor::clRed},
        {LabelMonStartLimiterIn, "Start limiter", false, LiveColor::clFuchsia},
        {LabelMonStartLimiterOut, "Start limiter", true, LiveColor::clFuchsia},
        {LabelMonClutchIn, "Clutch master", false, LiveColor::clLime},
        {LabelMonClutchOut, "Clutch master", true, LiveColor::clRed},
        {LabelMonRpmLambdaIn, "Tacho/Lambda", false, LiveColor::clAqua},
        {LabelMonIgnLimiter, "Limiter by ignition", true, LiveColor::clFuchsia},
        {LabelMonJetLimiter, "Limiter by injection", true, LiveColor::clFuchsia},
        {LabelMonRetardLimiter, "Limiter by retard", true, LiveColor::clFuchsia},
        {LabelN2oEnable, "N2O ", true, LiveColor::clLime}, // the literal "N2O  - " before YES/NO
        {LabelClazeniMon, "Cooling", true, LiveColor::clWhite},
    };
    // The labels whose second word is not YES/NO: caption when clear, when set, colour when clear.
    struct Pair {
        MonLabel label;
        const char* clear;
        const char* set;
        LiveColor clearColor, setColor;
    };
    const Pair pairs[] = {
        {LabelMonRpmLambdaOut, "Tacho/Lambda - Lambda", "Tacho/Lambda - Tacho", LiveColor::clAqua,
         LiveColor::clBtnFace},
        {LabelSnimacCkps, "Pick-up (CKPS) -  no signal", "Pick-up (CKPS) -  is running", LiveColor::clBtnFace,
         LiveColor::clLime},
        {LabelSnimacCmps, "Pick-up (CMPS) -  no signal", "Pick-up (CMPS) -  is running", LiveColor::clBtnFace,
         LiveColor::clLime},
    };
    for (const uint8_t bits : {uint8_t(0x00), uint8_t(0xFF)}) {
        const auto v = parse(FrameBuilder().byte(1, bits).byte(2, bits).byte(3, bits)).view;
        for (const Row& r : rows) {
            // Equal means active. With the bits clear, a label whose activeWhenSet is false shows
            // YES and one whose activeWhenSet is true shows NO; with the bits set it is the other
            // way round.
            const bool active = (bits != 0) == r.activeWhenSet;
            SCOPED_TRACE(std::string(MonLabelName(r.label)) + " bits=" + std::to_string(bits));
            EXPECT_EQ(v[r.label].caption, std::string(r.text) + " - " + (active ? "YES" : "NO"));
            EXPECT_EQ(v[r.label].color, active ? r.color : LiveColor::clBtnFace);
        }
        for (const Pair& p : pairs) {
            SCOPED_TRACE(std::string(MonLabelName(p.label)) + " bits=" + std::to_string(bits));
            EXPECT_EQ(v[p.label].caption, bits ? p.set : p.clear);
            EXPECT_EQ(v[p.label].color, bits ? p.setColor : p.clearColor);
        }
        // Servo states: red while the unit reports the servo bit clear.
        EXPECT_EQ(v[LabelMonServoExhaust].color, bits ? LiveColor::clBtnFace : LiveColor::clRed);
        EXPECT_EQ(v[LabelMonServoIntake].color, bits ? LiveColor::clBtnFace : LiveColor::clRed);
        EXPECT_EQ(v[LabelEeDataErr].visible, bits != 0);
    }
}

// One bit at a time in bytes 1 to 3, against a frame with all three bytes 0: each bit changes
// what it drives and nothing else, so two swapped bits cannot pass.
TEST_F(MonitorFrameTest, EachFlagBitDrivesItsOwnDisplayAndStateOnly)
{
    // A field without a value means no difference from the all-zero frame, so a row names just
    // what its bit alters.
    struct Change {
        MonLabel label;
        std::optional<std::string> caption;
        std::optional<LiveColor> color;
        std::optional<bool> visible;
    };
    using C = LiveColor;
    auto cap = [](MonLabel l, const char* c, C colour) { return Change{l, c, colour, std::nullopt}; };
    struct Bit {
        int byte;
        int bit;
        std::vector<Change> changes;
        std::function<void(LiveState&)> state; // the kept values the bit sets
    };
    const auto noState = [](LiveState&) {};
    // Byte 2 bit 5 and byte 3 bit 2 have empty rows, which holds them to having no effect. Kept
    // flags store the masked bit and not 1, such as 0x04 for the ignition limiter, so these exact
    // values count when the states are compared.
    const Bit bits[] = {
        {1, 0, {cap(LabelMonFallIn, "Fall sensor - NO", C::clBtnFace)}, noState},
        {1, 1, {cap(LabelMonFallOut, "Fall sensor - YES", C::clRed)}, noState},
        {1, 2, {cap(LabelMonBlock2In, "Blocking  - NO", C::clBtnFace)}, noState},
        {1, 3, {cap(LabelMonBlock2Out, "Blocking  - YES", C::clRed)}, noState},
        {1, 4, {cap(LabelMonStartLimiterIn, "Start limiter - NO", C::clBtnFace)}, noState},
        {1, 5, {cap(LabelMonStartLimiterOut, "Start limiter - YES", C::clFuchsia)}, noState},
        {1, 6, {cap(LabelMonClutchIn, "Clutch master - NO", C::clBtnFace)}, noState},
        {1, 7, {cap(LabelMonClutchOut, "Clutch master - YES", C::clRed)}, noState},
        {2, 0, {cap(LabelMonRpmLambdaIn, "Tacho/Lambda - NO", C::clBtnFace)}, noState},
        {2, 1, {cap(LabelMonRpmLambdaOut, "Tacho/Lambda - Tacho", C::clBtnFace)}, noState},
        // One limiter turns the engine speed fuchsia.
        {2,
         2,
         {cap(LabelMonIgnLimiter, "Limiter by ignition - YES", C::clFuchsia), {LabelRpm, {}, C::clFuchsia, {}}},
         [](LiveState& s) { s.IgnLimiterActive = 0x04; }},
        {2,
         3,
         {cap(LabelMonJetLimiter, "Limiter by injection - YES", C::clFuchsia), {LabelRpm, {}, C::clFuchsia, {}}},
         [](LiveState& s) { s.JetLimiterActive = 0x08; }},
        {2,
         4,
         {cap(LabelMonRetardLimiter, "Limiter by retard - YES", C::clFuchsia), {LabelRpm, {}, C::clFuchsia, {}}},
         [](LiveState& s) { s.RetardLimiterActive = 0x10; }},
        {2, 5, {}, noState},
        {2, 6, {{LabelMonServoExhaust, {}, C::clBtnFace, {}}}, noState},
        {2, 7, {{LabelMonServoIntake, {}, C::clBtnFace, {}}}, noState},
        // No map marks: with a throttle share of 0 the pressure map was in use.
        {3,
         0,
         {},
         [](LiveState& s) {
             s.JetMapMarkOff = 0x01;
             s.IapMapInUse = 0;
         }},
        {3, 1, {cap(LabelN2oEnable, "N2O  - YES", C::clLime)}, noState},
        {3, 2, {}, noState},
        {3,
         3,
         {{LabelMon_Ign1, "Advance 1= BASE", {}, {}},
          {LabelMon_Ign2, "Advance 2= BASE", {}, {}},
          {LabelMon_Ign3, "Advance 3= BASE", {}, {}},
          {LabelMon_Ign4, "Advance 4= BASE", {}, {}},
          {LabelMon_Ign, "Advance = BASE", {}, {}}},
         [](LiveState& s) { s.AdvanceIsBase = 0x08; }},
        {3, 4, {cap(LabelClazeniMon, "Cooling - YES", C::clWhite)}, noState},
        {3, 5, {cap(LabelSnimacCkps, "Pick-up (CKPS) -  is running", C::clLime)}, noState},
        {3, 6, {cap(LabelSnimacCmps, "Pick-up (CMPS) -  is running", C::clLime)}, noState},
        {3, 7, {{LabelEeDataErr, {}, {}, true}}, noState},
    };

    // The reference for every row. Its hidden data error and plain engine speed colour are
    // asserted first, because the rows for those displays are built on them.
    const MonitorResult zero = parse(FrameBuilder());
    ASSERT_EQ(zero.view[LabelEeDataErr].visible, false);
    ASSERT_EQ(zero.view[LabelRpm].color, C::clBtnFace);
    for (const Bit& b : bits) {
        SCOPED_TRACE("byte " + std::to_string(b.byte) + " bit " + std::to_string(b.bit));
        const MonitorResult r = parse(FrameBuilder().byte(b.byte, static_cast<uint8_t>(1u << b.bit)));
        // Runs through every label, including those the row does not name, so a bit that also
        // moves a foreign label is caught.
        for (int i = 0; i < kMonLabelCount; ++i) {
            const auto label = static_cast<MonLabel>(i);
            SCOPED_TRACE(MonLabelName(label));
            LabelUpdate want = zero.view[label];
            for (const Change& c : b.changes) {
                if (c.label != label)
                    continue;
                if (c.caption) {
                    // Guards the table itself: an entry equal to the reference would pass even if
                    // the bit did nothing.
                    EXPECT_NE(want.caption, c.caption) << "the bit must change the caption";
                    want.caption = c.caption;
                }
                if (c.color) {
                    EXPECT_NE(want.color, c.color) << "the bit must change the colour";
                    want.color = c.color;
                }
                if (c.visible) {
                    EXPECT_NE(want.visible, c.visible) << "the bit must change the visibility";
                    want.visible = c.visible;
                }
            }
            EXPECT_EQ(r.view[label].caption, want.caption);
            EXPECT_EQ(r.view[label].color, want.color);
            EXPECT_EQ(r.view[label].visible, want.visible);
        }
        // No flag bit may move a gauge or change its colour, so the gauges are compared straight
        // with the reference.
        for (int g = 0; g < kMonGaugeCount; ++g) {
            EXPECT_EQ(r.view.gauges[static_cast<size_t>(g)].progress,
                      zero.view.gauges[static_cast<size_t>(g)].progress);
            EXPECT_EQ(r.view.gauges[static_cast<size_t>(g)].foreColor,
                      zero.view.gauges[static_cast<size_t>(g)].foreColor);
        }
        // b.state writes the expected kept values over the reference state; comparing the whole
        // state then also finds a field that moved without being listed.
        LiveState want = zero.live;
        b.state(want);
        EXPECT_TRUE(r.live == want);
    }
}

TEST_F(MonitorFrameTest, StateFlagLabelsAndKeptFlags)
{
    // byte 2: tacho, ignition and retard limiters, exhaust servo ok; byte 3: N2O, cooling, CKPS,
    // data error; byte 4: TP and AP sensor errors.
    inputs.gasChecked = false;
    // Byte 2 has bits 1, 2, 4 and 6 set, and byte 3 bits 1, 3, 4, 5 and 7. Set and clear bits lie
    // side by side, so reading a neighbour by mistake gives a wrong caption.
    const auto r = parse(FrameBuilder().byte(2, 0b0101'0110).byte(3, 0b1011'1010).byte(4, 0b0000'0101));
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
    // With gasChecked false the label is hidden, yet its caption and colour are still filled in.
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
    // Byte 3 is 0 this time, so N2O turns to NO and the data error disappears, while gasChecked
    // brings the N2O label into view.
    const auto v2 = parse(FrameBuilder().byte(2, 0xFF)).view;
    EXPECT_EQ(v2[LabelN2oEnable].visible, true);
    EXPECT_EQ(v2[LabelN2oEnable].caption, "N2O  - NO");
    EXPECT_EQ(v2[LabelMonRpmLambdaIn].color, LiveColor::clBtnFace);
    EXPECT_EQ(v2[LabelEeDataErr].visible, false);
}

TEST_F(MonitorFrameTest, AdvanceLabelsFollowTheChannelCount)
{
    image.setByte(256, 2);
    // Two channels make the mean (10 + 14) / 2 = 12. The 99s belong to hidden channels; counting
    // them would give 222 / 4 = 55.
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
    // (1 + 2 + 2 + 2) / 4 is 1.75 and is cut to 1, not rounded to 2.
    v = parse(FrameBuilder().byte(10, 1).byte(11, 2).byte(12, 2).byte(13, 2)).view;
    EXPECT_EQ(v[LabelMon_Ign].caption, "Advance =  1 °");
    EXPECT_EQ(v[LabelMon_Ign4].caption, "Advance 4=  2 °");

    // More than four channels count as four; none shows cylinder 1 and its byte.
    image.setByte(256, 9);
    // A count of 9 is held to 4, so the mean is 100 / 4 = 25. Bytes 10 to 13 are the four
    // advances; byte 14 already belongs to the injection times.
    v = parse(FrameBuilder().byte(10, 20).byte(11, 20).byte(12, 30).byte(13, 30)).view;
    EXPECT_EQ(v[LabelMon_Ign].caption, "Advance = 25 °");
    EXPECT_EQ(v[LabelMon_Ign4].visible, true);
    image.setByte(256, 0);
    // A count of 0 would otherwise divide by zero. It is treated as one channel, so the mean is
    // byte 10 alone, and the 40 in byte 11 is left out.
    v = parse(FrameBuilder().byte(10, 17).byte(11, 40)).view;
    EXPECT_EQ(v[LabelMon_Ign].caption, "Advance = 17 °");
    EXPECT_EQ(v[LabelMon_Ign2].visible, false);

    image.setByte(256, 2);
    // The base bit in byte 3 takes the place of the numbers: the 10 in byte 10 appears in none of
    // the captions.
    v = parse(FrameBuilder().byte(3, 0x08).byte(10, 10)).view;
    EXPECT_EQ(v[LabelMon_Ign1].caption, "Advance 1= BASE");
    EXPECT_EQ(v[LabelMon_Ign2].caption, "Advance 2= BASE");
    EXPECT_EQ(v[LabelMon_Ign].caption, "Advance = BASE");
}

TEST_F(MonitorFrameTest, InjectionMeansUseAllFourBytesOfTheBank)
{
    image.setByte(256, 2);
    // Bytes 14 to 17 are 1A to 4A and bytes 18 to 21 are 1B to 4B, in units of 100 us. The mean
    // divides by four although two channels are set: (20 + 20 + 0 + 0) / 4 = 10 gives 1000 us, and
    // (7 + 0 + 0 + 5) / 4 = 3 gives 300 us.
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
    // Duty is engine speed * injection byte / 12000. The previous speed gives 6000 * 250 / 12000 =
    // 125, whereas the frame's own 3000 would give 62. The caption shows the full 125; the gauge
    // stops at 100 and turns yellow.
    const auto first = parse(FrameBuilder().byte(19, 250).word(24, 3000), previous);
    EXPECT_EQ(first.view[LabelMaxInjProcent].caption, "Max injection = 125 [%]");
    EXPECT_EQ(first.view[MonGauge::CGaugeDuty].foreColor, LiveColor::clYellow);
    EXPECT_EQ(first.view[MonGauge::CGaugeDuty].progress, 100);
    EXPECT_EQ(first.live.LiveRpm, 3000);

    // The returned state carries 3000 into this call, so the duty is 50 although this frame
    // reports speed 0. The injection byte now comes from bank A, where before it came from bank B,
    // so both banks are shown to count.
    const auto second = parse(FrameBuilder().byte(14, 200).word(24, 0), first.live);
    EXPECT_EQ(second.view[LabelMaxInjProcent].caption, "Max injection = 50 [%]"); // 3000 * 200 / 12000
    EXPECT_EQ(second.view[MonGauge::CGaugeDuty].foreColor, LiveColor::clBlue);
    EXPECT_EQ(second.view[MonGauge::CGaugeDuty].progress, 50);
}

TEST_F(MonitorFrameTest, MapInUseFlagsFromTheThrottleShare)
{
    struct Case {
        uint8_t share;
        uint8_t byte3;
        bool tps;
        bool iap;
        const char* caption;
    };
    // Above 0 the throttle map counts as in use, below 100 the pressure map does, and in between
    // both do. Bit 0 of byte 3 clears both marks whatever the share, but leaves the percentage in
    // the caption.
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
    struct Case {
        uint8_t light;
        bool choke;
        const char* caption;
        LiveColor color;
    };
    // 0 is NO and 2 is YES; the other values tried, 1 and 200, give Twinkle. chokeModel swaps the
    // name in front of the state and does not affect how the byte is read.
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

    // Byte 25 is the gear and byte 28 the tuning code. Codes 0, 5 and 13 each give a message,
    // while 14 and 255 leave the caption without a value, so the label keeps its last message.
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
    // 72 differs from the expected 73, so the label turns red and names both numbers, the PC side
    // first.
    const auto v72 = parse(FrameBuilder().byte(150, 72)).view;
    EXPECT_EQ(v72[LabelVersion].color, LiveColor::clRed);
    EXPECT_EQ(v72[LabelVersion].caption, "Unmatched version of PC and Ignition programs!  PC-73, IGN-72");
    EXPECT_FALSE(v72[LabelVersion].visible.has_value()); // the link supervision decides

    // A matching unit turns the label white and puts back its stored caption over a mismatch.
    inputs.versionCaption = "Version - 73";
    const auto v73 = parse(FrameBuilder().byte(150, 73)).view;
    EXPECT_EQ(v73[LabelVersion].color, LiveColor::clWhite);
    EXPECT_EQ(v73[LabelVersion].caption, "Version - 73");
}

TEST_F(MonitorFrameTest, KeptLiveValues)
{
    LiveState previous; // stale until the first frame
    EXPECT_TRUE(previous.LiveStale);
    // The values differ from one another, so a field read from the wrong place shows up. They are
    // kept as sent: the coolant byte 150 still includes its offset of 100, and throttle 345 is in
    // tenths of a percent. Word 74 lies in bytes 148 and 149, just before the version byte.
    const auto r = parse(FrameBuilder()
                             .byte(23, 150)
                             .byte(24, 90)
                             .word(24, 7250)
                             .word(26, 1013)
                             .word(28, 812)
                             .word(29, 455)
                             .word(47, 123)
                             .word(59, 2345)
                             .word(60, 678)
                             .word(68, 97)
                             .word(69, 345)
                             .word(74, 5782),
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
    // One accepted frame is enough to end the stale state, even when the state passed in was
    // declared stale.
    EXPECT_FALSE(parse(FrameBuilder(), lost).live.LiveStale);
}

TEST_F(MonitorFrameTest, MeasuredCaptionsWithAndWithoutRawVoltages)
{
    // AP and throttle arrive in tenths, so 1013 reads 101.3 kPa and 345 reads 34.5 %, while IAP
    // comes in whole kPa. Words 25, 27, 28, 30 and 31 hold the sensor voltages that are added when
    // extMonitor is on.
    const FrameBuilder fb = FrameBuilder()
                                .byte(23, 150)
                                .byte(24, 125)
                                .word(25, 4012)
                                .word(26, 1013)
                                .word(27, 2100)
                                .word(28, 1200)
                                .word(30, 1500)
                                .word(31, 2600)
                                .word(68, 95)
                                .word(69, 345);
    struct Case {
        MonLabel label;
        const char* plain;
        const char* ext;
    };
    // Captions are compared character for character. Spacing and brackets differ between labels
    // and between the plain and extended forms, so a common format for them would fail here.
    const Case cases[] = {
        {LabelTlak, "AP = 101.3 kPa", "AP = 101.3 kPa= 4012 mV"},
        {LabelPodtlak, "IAP = 95 [kPa]", "IA P= 95 [kPa] = 2100 [mV]"},
        {LabelTpsMon, "TP = 34.5 %", "TP = 34.5 %=1200 mV"},
        {LabelVoda, "Coolant= 50 °C", "Coolant = 50 °C= 1500 mV"},
        {LabelVzduch, "AT = 25 °C", "AT = 25 °C= 2600 mV"},
    };
    for (const bool ext : {false, true}) {
        inputs.extMonitor = ext;
        const auto v = parse(fb).view;
        for (const Case& c : cases) {
            SCOPED_TRACE(MonLabelName(c.label));
            EXPECT_EQ(v[c.label].caption, ext ? c.ext : c.plain);
            EXPECT_EQ(v[c.label].color, LiveColor::clBtnFace);
        }
        // The gauge takes whole percents: 345 / 10 = 34, the remainder dropped.
        EXPECT_EQ(v[MonGauge::CGaugeTps].progress, 34);
        EXPECT_EQ(v[MonGauge::CGaugeVoda].progress, 50);
        EXPECT_EQ(v[MonGauge::CGaugeVoda].foreColor, LiveColor::clAqua);
    }
}

TEST_F(MonitorFrameTest, SensorErrorsAreShownButValuesKept)
{
    // byte 4: TP, IAP and AP errors; coolant and air bytes 0.
    const FrameBuilder fb = FrameBuilder()
                                .byte(4, 0x07)
                                .byte(23, 0)
                                .byte(24, 0)
                                .word(26, 990)
                                .word(27, 80)
                                .word(28, 4900)
                                .word(30, 40)
                                .word(31, 30)
                                .word(68, 101)
                                .word(69, 1000);
    struct Case {
        MonLabel label;
        const char* plain;
        const char* ext;
    };
    // The sensors share the red colour but not the text. Throttle, IAP and coolant print "error";
    // AP goes on showing its reading, and air temperature shows 50 °C in place of the missing
    // value. Throttle adds its voltage in both modes. Word 25 is not filled in, hence the 0 mV
    // after AP.
    const Case cases[] = {
        {LabelTlak, "AP = 99.0 kPa", "AP = 99.0 kPa= 0 mV"},
        {LabelPodtlak, "IAP = error", "IAP = error = 80 [mV]"},
        {LabelTpsMon, "TP = error = 4900 mV", "TP = error = 4900 mV"},
        {LabelVoda, "Coolant = error", "Coolant = error = 40 mV"},
        {LabelVzduch, "AT = 50 °C", "AT = 50 °C= 30 mV"},
    };
    for (const bool ext : {false, true}) {
        inputs.extMonitor = ext;
        const auto r = parse(fb);
        for (const Case& c : cases) {
            SCOPED_TRACE(MonLabelName(c.label));
            EXPECT_EQ(r.view[c.label].caption, ext ? c.ext : c.plain);
            EXPECT_EQ(r.view[c.label].color, LiveColor::clRed);
        }
        // The throttle gauge falls to 0 although the frame says 1000, which would fill it. A
        // coolant byte of 0 is replaced by 180, meaning 80 °C, in both the gauge and the kept
        // state. The air byte is kept as 0, and throttle and pressures are kept as sent, so a
        // reader of LiveState must look at the error flags too.
        EXPECT_EQ(r.view[MonGauge::CGaugeTps].progress, 0);
        EXPECT_EQ(r.view[MonGauge::CGaugeVoda].foreColor, LiveColor::clRed);
        EXPECT_EQ(r.view[MonGauge::CGaugeVoda].progress, 80);
        EXPECT_EQ(r.live.LiveCoolantTemp, 180);
        EXPECT_EQ(r.live.LiveAirTemp, 0);
        EXPECT_EQ(r.live.LiveTp, 1000);
        EXPECT_EQ(r.live.LiveTpMv, 4900);
        EXPECT_EQ(r.live.LiveIap, 101);
        EXPECT_EQ(r.live.LiveAp, 990);
    }
}

TEST_F(MonitorFrameTest, CoolantWarmthColours)
{
    struct Case {
        uint8_t byte23;
        LiveColor label;
        LiveColor gauge;
        int progress;
    };
    // Yellow begins at byte 200, which is 100 °C; 199 still has the normal colours. The gauge is
    // held between 0 and 100: byte 250 means 150 °C and shows 100, byte 60 means -40 °C and shows
    // 0.
    const Case cases[] = {
        {199, LiveColor::clBtnFace, LiveColor::clAqua, 99},
        {200, LiveColor::clYellow, LiveColor::clYellow, 100},
        {250, LiveColor::clYellow, LiveColor::clYellow, 100},
        {60, LiveColor::clBtnFace, LiveColor::clAqua, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.byte23));
        const auto v = parse(FrameBuilder().byte(23, c.byte23)).view;
        EXPECT_EQ(v[LabelVoda].color, c.label);
        EXPECT_EQ(v[MonGauge::CGaugeVoda].foreColor, c.gauge);
        EXPECT_EQ(v[MonGauge::CGaugeVoda].progress, c.progress);
    }
    // The caption is not held to the gauge's range: 60 - 100 = -40 is printed with its sign.
    EXPECT_EQ(parse(FrameBuilder().byte(23, 60)).view[LabelVoda].caption, "Coolant= -40 °C");
}

TEST_F(MonitorFrameTest, BatteryVoltageBands)
{
    struct Case {
        uint16_t mv;
        LiveColor color;
        const char* caption;
    };
    // Pairs 1 mV apart pin down the limits: red up to 7000, yellow up to 11000, normal up to
    // 14998, yellow up to 17998, red from 17999. The colour follows the millivolts and not the
    // rounded caption: 14998 and 14999 both read 15.0 V but differ in colour.
    const Case cases[] = {
        {7000, LiveColor::clRed, "U =  7.0 V"},      {7001, LiveColor::clYellow, "U =  7.0 V"},
        {11000, LiveColor::clYellow, "U = 11.0 V"},  {11001, LiveColor::clBtnFace, "U = 11.0 V"},
        {14998, LiveColor::clBtnFace, "U = 15.0 V"}, {14999, LiveColor::clYellow, "U = 15.0 V"},
        {17998, LiveColor::clYellow, "U = 18.0 V"},  {17999, LiveColor::clRed, "U = 18.0 V"},
        {12340, LiveColor::clBtnFace, "U = 12.3 V"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mv);
        const auto v = parse(FrameBuilder().word(32, c.mv)).view;
        EXPECT_EQ(v[LabelNapeti].color, c.color);
        EXPECT_EQ(v[LabelNapeti].caption, c.caption);
    }
}

TEST_F(MonitorFrameTest, LambdaGauge)
{
    // Progress is (mV - 400) / 6, held between 0 and 100: 700 gives 50 and 1000 gives 100. At 0
    // and 399 the difference is negative and must end at 0; as an unsigned number it would fill
    // the gauge. The caption shows the voltage unchanged.
    const std::pair<uint16_t, int> cases[] = {{0, 0},      {399, 0},    {400, 0},    {700, 50},
                                              {1000, 100}, {1001, 100}, {65535, 100}};
    for (const auto& [mv, progress] : cases) {
        const auto v = parse(FrameBuilder().word(29, mv)).view;
        EXPECT_EQ(v[MonGauge::CGaugeLambda].progress, progress) << mv;
        EXPECT_EQ(v[LabelLambda].caption, "LAMBDA = " + std::to_string(mv) + " mV");
    }
}

TEST_F(MonitorFrameTest, EngineSpeedColourAndGauge)
{
    struct Case {
        uint8_t byte2;
        LiveColor color;
    };
    // The colour depends on how many of the limiter bits 2, 3 and 4 are set: none is plain, one or
    // two are fuchsia, all three are red. 0x0C and 0x18 are two different pairs, 0x1C is the full
    // set.
    const Case cases[] = {
        {0x00, LiveColor::clBtnFace}, {0x04, LiveColor::clFuchsia}, {0x0C, LiveColor::clFuchsia},
        {0x18, LiveColor::clFuchsia}, {0x1C, LiveColor::clRed},
    };
    // Byte 29 of the image is the top of the speed gauge in hundreds: 120 means 12000, so 6000
    // stands at 50 percent. A speed beyond the top, such as 20000, stays at 100.
    image.setByte(29, 120);
    for (const Case& c : cases) {
        const auto v = parse(FrameBuilder().byte(2, c.byte2).word(24, 6000)).view;
        EXPECT_EQ(v[LabelRpm].color, c.color) << int(c.byte2);
        EXPECT_EQ(v[LabelRpm].caption, "RPM = 6000 ");
        EXPECT_EQ(v[MonGauge::CGaugeRpm].progress, 50);
    }
    EXPECT_EQ(parse(FrameBuilder().word(24, 20000)).view[MonGauge::CGaugeRpm].progress, 100);
    image.setByte(29, 0);
    // A top of 0 leaves nothing to divide by, so progress gets no value and the gauge stays where
    // it is.
    EXPECT_FALSE(parse(FrameBuilder().word(24, 6000)).view[MonGauge::CGaugeRpm].progress.has_value());
}

TEST_F(MonitorFrameTest, ServoCorrectionAndRatioCaptions)
{
    FrameBuilder fb;
    // Words 33 and 34 are the exhaust servo, 35 and 36 the intake servo. Corrections are coded in
    // two ways: words 50 to 53, 57 and 70 are plain tenths of a percent, so 1000 is 100.0 %, while
    // words 54, 55, 56 and 67 count from 1000 as zero so that they can go negative.
    fb.word(33, 1100)
        .word(34, 1200)
        .word(35, 2100)
        .word(36, 2200)
        .word(37, 2500)
        .word(38, 17)
        .word(48, 360)
        .word(49, 72)
        .word(50, 1000)
        .word(51, 955)
        .word(52, 1012)
        .word(53, 1500)
        .word(54, 990)
        .word(55, 950)
        .word(56, 1025)
        .word(57, 3)
        .word(58, 123)
        .word(59, 2345)
        .word(60, 678)
        .word(61, 95)
        .word(66, 1234)
        .word(67, 1000)
        .word(70, 12);
    // Words 39 to 46 receive 1 to 8, so a test label that reads its neighbour's word shows the
    // wrong number.
    for (int k = 0; k < 8; ++k)
        fb.word(39 + k, static_cast<uint16_t>(k + 1));
    auto v = parse(fb).view;
    // Worked from the words above: 950 - 1000 = -50 tenths gives -5.0 °, and 1025 - 1000 = 25
    // tenths gives 2.5 °. The U correction has no decimal place: 990 - 1000 = -10 us. Short values
    // are padded on the left, so 95 becomes " 9.5 ". Words 61 and 66 are the first and last of the
    // six automatic ratios.
    const std::pair<MonLabel, const char*> cases[] = {
        {LabelMonServoIntake, "Intake servo = 2100 / 2200 mV"},
        {LabelMonServoExhaust, "Exhaust servo  = 1100 / 1200 mV"},
        {LabelMonPotenc, "Potentiometer = 2500 mV"},
        {LabelPocetProgramovani, "Number of Programing = 17"},
        {LabelTest1, "Test1= 1"},
        {LabelTest3, "Test3= 3 "},
        {LabelTest4, "Test4=4"},
        {LabelTest8, "Test8= 8"},
        {LabelMon_PolohaA, "Position A = 360 °"},
        {LabelMon_PolohaB, "Position B = 72 °"},
        {LabelKorVodaJet, "TW correction = 100.0 %"},
        {LabelKorVzduch, "AT correction = 95.5 %"},
        {LabelKorTlak, "AP correction = 101.2 %"},
        {LabelKorSytic, "Starting corr. = 150.0 %"},
        {LabelKorNapeti, "U correction = -10 us"},
        {LabelKorVodaIgn, "TW correction = -5.0 °"},
        {LabelKorPotencIgn, "Potent. correction =  2.5 °"},
        {LabelKorPotencJet, "Potent. correction =  0.3 %"},
        {LabelMonSpeed, "Speed = 123 [km/h]"},
        {LabelMonGearNapeti, "Gear voltage = 2345 mV"},
        {LabelMonPomerRpmSpeed, "Rpm/Speed = 67.8 "},
        {LabelMonPomerRpmSpeedAuto1, " 9.5 "},
        {LabelMonPomerRpmSpeedAuto6, "123.4 "},
        {LabelIdleKorAdv, "Idle correction =  0.0 °"},
        {LabelKorAccJet, "Acc. corr =  1.2 %"},
    };
    for (const auto& [label, caption] : cases)
        EXPECT_EQ(v[label].caption, caption) << MonLabelName(label);

    // Alters the same builder and seals it anew, so the other words stay as they were. Bit 4 of
    // byte 4 puts Idle in place of the second voltage, 2200, and leaves the first one standing.
    v = parse(fb.byte(4, 0x10)).view; // intake servo in idle
    EXPECT_EQ(v[LabelMonServoIntake].caption, "Intake servo = 2100 mV/ Idle ");
}
