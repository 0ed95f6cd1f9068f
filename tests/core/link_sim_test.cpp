// The simulated unit: its default memory, its live engine frames and its frame script, read back
// through the program's own link and monitor decoder.
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "image/defaults.h"
#include "image/validation.h"
#include "lang/language_plan.h"
#include "link/monitor.h"
#include "link/sim_unit.h"
#include "link/unit_link.h"

using namespace korvane;

namespace {

// Builds the texts through the language pass itself, so the captions compared below are those of
// language 0 and not a list kept for the tests.
TextTable English()
{
    LanguageInputs in;
    in.languageIndex = 0;
    return BuildLanguageTexts(in).table;
}

UnitFrame MonitorRequest(bool liveTuning = false) { return BuildMonitorRequest(liveTuning, ParamImage{}); }

// Block 0 is the identification request and 1 to 19 carry the image; the block number is added to
// the command kWriteBlock.
UnitFrame WriteRequest(int block, const ParamImage& image)
{
    return BuildBlockRequest(static_cast<uint8_t>(kWriteBlock + block), false, image);
}

// The frame the unit sends back for one request, whole.
UnitFrame Reply(SimUnit& unit, const UnitFrame& request, double nowUs)
{
    const SimReply r = unit.OnRequest(request, nowUs);
    UnitFrame f{};
    // The whole frame is expected in the first chunk. A fatal assertion cannot be used in a
    // function that returns a value, so the failure is recorded, an all-zero frame is returned and
    // the test carries on.
    if (r.chunks.empty() || r.chunks[0].bytes.size() != static_cast<size_t>(kFrameSize)) {
        ADD_FAILURE() << "no whole reply";
        return f;
    }
    std::copy(r.chunks[0].bytes.begin(), r.chunks[0].bytes.end(), f.begin());
    return f;
}

// Each call decodes against a fresh default memory, so nothing passes from one call to the next
// except through previous, which starts as an empty LiveState when left out.
std::optional<MonitorResult> Decode(const UnitFrame& f, const TextTable& texts, const LiveState& previous = {})
{
    ParamImage image = SimDefaultMemory();
    return ParseMonitorFrame(f, image, texts, MonitorInputs{}, previous);
}

ParamImage ValidatedBike11()
{
    // Rebuilds the default memory from its steps, the bike number first, then the defaults, then
    // the limits, so that the unit's memory is compared with a result made apart from it.
    ImageModel m;
    m.image.setByte(0, 11);
    m.activePageOnly = 0;
    SetDefaultParameters(m);
    uint8_t language = 0, port = 1, autoPort = 0;
    CheckParamLimits(m, language, port, autoPort);
    return m.image;
}

} // namespace

TEST(SimUnitMemory, StartsFromTheValidatedDefaultsOfBike11)
{
    SimUnit unit;
    const ParamImage expected = ValidatedBike11();
    EXPECT_EQ(unit.memory.byte(0), 11);
    EXPECT_EQ(unit.memory, expected);

    // Validating it again changes nothing, so a Read's own validation leaves the Verify equal.
    ImageModel again;
    again.image = unit.memory;
    uint8_t language = 0, port = 1, autoPort = 0;
    CheckParamLimits(again, language, port, autoPort);
    EXPECT_EQ(again.image, expected);
}

// The program's link with real validation and the monitor decoder against the default unit.
class SimLink : public ::testing::Test {
protected:
    SimLink() : line(unit), port(line, now), link(model.image, port, texts)
    {
        link.hooks.checkParamLimits = [this] {
            uint8_t language = 0, com = 1, autoPort = 0;
            CheckParamLimits(model, language, com, autoPort);
        };
        link.hooks.parseMonitorFrame = [this](const uint8_t* frame) {
            if (auto r = ParseMonitorFrame(std::span<const uint8_t>(frame, kFrameSize), model.image, texts,
                                           MonitorInputs{}, live)) {
                live = r->live;
                // The link takes the saving progress from its own field, so the decoded countdown
                // must be copied over; without it the Saving: status would not appear. A frame
                // that fails to decode leaves the live state and the frame count as they were.
                link.UnitSaveCountdown = live.UnitSaveCountdown;
                ++frames;
            }
        };
        link.OpenComPort();
        // Five of the six ticks between requests count as passed, so the first tick sends.
        link.TicksSinceSend = 5;
    }
    void Tick()
    {
        // Time is in microseconds, 55 ms a tick. Moving the clock first lets the tick see what has
        // come due by then. Six ticks make 330 ms, the spacing the engine tests below use between
        // requests.
        now += 55000;
        link.Timer1Timer();
    }
    void RunTransfer()
    {
        for (int i = 0; i < 400 && link.TransferMode != ModeIdle; ++i)
            Tick();
    }

    // Members are built in this order whatever the initialiser list says: unit before line, line
    // and now before port, and texts, model and port before link. Moving one below its user would
    // hand over an object not yet constructed.
    TextTable texts = English();
    SimUnit unit;
    SimLine line;
    double now = 0;
    SimLinePort port;
    ImageModel model;
    UnitLink link;
    LiveState live;
    int frames = 0;
};

TEST_F(SimLink, ReadOfTheDefaultMemoryVerifiesThenAProgramShowsTheUnitSaving)
{
    link.MenuReadClick();
    RunTransfer();
    EXPECT_EQ(link.status.statusCaption, "Verify: OK");
    EXPECT_EQ(model.image, ValidatedBike11());

    link.MenuProgramClick();
    RunTransfer();
    // The tick that completes the Verify turns its status into the programming's done text.
    ASSERT_EQ(link.status.statusCaption, "Program device: OK");
    ASSERT_EQ(link.VerifyAfterProgram, 0);
    const double programmedAt = now;

    // Idle ticks: the unit reports its save running down, then the idle tick's done text returns.
    std::vector<uint16_t> countdowns; // each new value the unit reports, from the first save step
    bool sawSaving = false;
    // Four seconds outlast the three-second save, so the countdown is seen to reach 0 and the
    // final text to return.
    while (now - programmedAt < 4e6) {
        Tick();
        const uint16_t c = live.UnitSaveCountdown;
        // Leading zeros are skipped until the save is first reported. Afterwards a value is kept
        // when it differs from the one before, so the closing 0 is kept too.
        if (countdowns.empty() ? c > 0 : countdowns.back() != c)
            countdowns.push_back(c);
        sawSaving |= link.status.statusCaption == "Saving:";
    }
    EXPECT_TRUE(sawSaving);
    // Requests come about 0.33 s apart, and a three-second save loses some 636 of its 5782 in that
    // time, so about nine values are likely; three is a loose floor.
    ASSERT_GE(countdowns.size(), 3u);
    EXPECT_LE(countdowns[0], 5782);
    for (size_t i = 1; i < countdowns.size(); ++i)
        EXPECT_LT(countdowns[i], countdowns[i - 1]);
    EXPECT_EQ(countdowns.back(), 0);
    EXPECT_EQ(link.status.statusCaption, "Program device: OK");
    EXPECT_GT(frames, 5);
}

TEST(SimUnitEngine, LiveFramesDecodeToTheEngineTheyDescribe)
{
    const TextTable texts = English();
    SimUnit unit;
    LiveState live;
    std::set<int> rpms, gears;
    bool limiter = false, allLimiters = false, tpsOnly = false, iapOnly = false, both = false, fan = false;
    int firstCoolant = -1, lastCoolant = -1;
    // Steps at the rate of the link's idle requests, which makes 546 frames in the three minutes.
    for (double t = 0; t < 180.0; t += 0.33) {
        const double us = t * 1e6;
        const UnitFrame f = Reply(unit, MonitorRequest(), us);
        ASSERT_EQ(f[0], kMonitorReply) << t;
        ASSERT_TRUE(FrameIsGood(f.data())) << t;
        ASSERT_EQ(f[150], 73) << t;
        const auto r = Decode(f, texts, live);
        ASSERT_TRUE(r) << t;
        live = r->live;
        // EngineAt takes seconds whereas a request takes microseconds. Asking for the same instant
        // gives the values that the frame must decode to.
        const SimEngine e = unit.EngineAt(t);

        EXPECT_EQ(live.LiveRpm, e.rpm) << t;
        EXPECT_EQ(live.LiveTp, e.throttle) << t;
        EXPECT_EQ(live.LiveIap, e.iap) << t;
        EXPECT_EQ(live.LiveAp, e.ap) << t;
        EXPECT_EQ(live.LiveGear, e.gear) << t;
        EXPECT_EQ(live.LiveLambdaMv, e.lambdaMv) << t;
        // Temperatures travel with 100 added: 80 C arrives as 180.
        EXPECT_EQ(live.LiveCoolantTemp, e.coolant + 100) << t;
        EXPECT_EQ(live.LiveAirTemp, e.air + 100) << t;
        EXPECT_EQ(live.LiveStartTime, e.sinceStart) << t;
        EXPECT_EQ(live.UnitSaveCountdown, 0) << t;
        EXPECT_EQ(live.TpSensorError | live.IapSensorError | live.ApSensorError, 0) << t;
        EXPECT_EQ(r->view[MonLabel::LabelGear].caption, "Gear = " + std::to_string(e.gear) + " ");
        EXPECT_EQ(r->view[MonLabel::LabelLadeniMsg].caption, "Tunning is off") << t;
        // Skipped in neutral and at a standstill, where there is no speed to divide by. 6000 rpm
        // at speed 100 gives a ratio of 600.
        if (e.gear > 0 && e.speed > 0) {
            EXPECT_EQ(live.LiveRpmSpeedRatio, e.rpm * 10 / e.speed) << t;
        }

        // Physical ranges a tuner would believe.
        EXPECT_LE(live.LiveTp, 1000) << t;
        EXPECT_LE(live.LiveRpm, 13000) << t;
        EXPECT_LE(live.LiveGear, 6) << t;
        EXPECT_LE(live.LiveIap, live.LiveAp / 10) << t;
        EXPECT_GE(e.batteryMv, 10000) << t;
        EXPECT_LE(e.batteryMv, 14999) << t;

        rpms.insert(live.LiveRpm);
        gears.insert(live.LiveGear);
        // No single frame can show all these states, so the flags gather what was seen during the
        // run: a limiter on, three limiters together, either map alone, both maps at once, the fan
        // label lit.
        limiter |= live.IgnLimiterActive != 0;
        allLimiters |= live.IgnLimiterActive && live.JetLimiterActive && live.RetardLimiterActive;
        tpsOnly |= live.TpsMapInUse && !live.IapMapInUse;
        iapOnly |= !live.TpsMapInUse && live.IapMapInUse;
        both |= live.TpsMapInUse && live.IapMapInUse;
        fan |= r->view[MonLabel::LabelClazeniMon].color == LiveColor::clWhite;
        if (firstCoolant < 0)
            firstCoolant = e.coolant;
        lastCoolant = e.coolant;
    }
    // The engine moves: it starts stopped, idles, revs, runs up the gears, warms up and cools.
    EXPECT_TRUE(rpms.count(0));
    EXPECT_GT(rpms.size(), 100u);
    // The exact set also proves that the run does not touch sixth gear, which the range check
    // above would permit.
    EXPECT_EQ(gears, (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(limiter);
    EXPECT_TRUE(allLimiters);
    EXPECT_TRUE(tpsOnly);
    EXPECT_TRUE(iapOnly);
    EXPECT_TRUE(both);
    EXPECT_TRUE(fan);
    EXPECT_LT(firstCoolant, 30);
    EXPECT_GE(lastCoolant, 85);
}

TEST(SimUnitEngine, StoppedThenRunningPickUps)
{
    const TextTable texts = English();
    SimUnit unit;
    const auto stopped = Decode(Reply(unit, MonitorRequest(), 0.5e6), texts);
    const auto idling = Decode(Reply(unit, MonitorRequest(), 8e6), texts);
    ASSERT_TRUE(stopped && idling);
    EXPECT_EQ(stopped->live.LiveRpm, 0);
    EXPECT_EQ(stopped->view[MonLabel::LabelSnimacCkps].caption, "Pick-up (CKPS) -  no signal");
    EXPECT_GT(idling->live.LiveRpm, 1000);
    EXPECT_LT(idling->live.LiveRpm, 1500);
    EXPECT_EQ(idling->view[MonLabel::LabelSnimacCkps].caption, "Pick-up (CKPS) -  is running");
    EXPECT_EQ(idling->view[MonLabel::LabelSnimacCmps].color, LiveColor::clLime);
}

TEST(SimUnitEngine, SameSeedAndTimeGiveTheSameFrames)
{
    // a and b share the default seed and must agree frame by frame. c has another seed and needs
    // to differ in one frame at least, so single frames may still coincide.
    SimUnit a, b, c;
    c.seed = 2;
    bool differs = false;
    for (double t = 0; t < 30.0; t += 0.33) {
        const UnitFrame fa = Reply(a, MonitorRequest(), t * 1e6);
        EXPECT_EQ(fa, Reply(b, MonitorRequest(), t * 1e6)) << t;
        differs |= fa != Reply(c, MonitorRequest(), t * 1e6);
    }
    EXPECT_TRUE(differs);
}

TEST(SimUnitEngine, LiveTuningRequestGetsTuningMessages)
{
    const TextTable texts = English();
    SimUnit unit;
    std::set<std::string> messages;
    for (double t = 0; t < 60.0; t += 0.33) {
        const auto r = Decode(Reply(unit, MonitorRequest(true), t * 1e6), texts);
        ASSERT_TRUE(r);
        messages.insert(*r->view[MonLabel::LabelLadeniMsg].caption);
    }
    EXPECT_FALSE(messages.count("Tunning is off"));
    EXPECT_TRUE(messages.count("rpm=0"));
    EXPECT_TRUE(messages.count("RPM low"));
    EXPECT_GE(messages.size(), 5u);
}

TEST(SimUnitEngine, AProgrammingStartsASaveThatRunsDown)
{
    SimUnit unit;
    const ParamImage image = unit.memory;
    // The countdown is word 74 of the frame, low byte first: 5782 arrives as 0x96 in byte 148 and
    // 0x16 in byte 149. Asking for it is a real monitor request to the unit at that time.
    auto countdown = [&](double s) {
        const UnitFrame f = Reply(unit, MonitorRequest(), s * 1e6);
        return f[148] | f[149] << 8;
    };
    auto programmings = [&](double s) {
        const UnitFrame f = Reply(unit, MonitorRequest(), s * 1e6);
        return f[76] | f[77] << 8;
    };
    EXPECT_EQ(countdown(9.0), 0);
    // Taken before the writes, so that the test checks the step in the programming counter, bytes
    // 76 and 77, and not its start value.
    const int before = programmings(9.0);
    // The identification request of a Program writes nothing and starts no save.
    Reply(unit, WriteRequest(0, image), 9.5e6);
    EXPECT_EQ(countdown(9.6), 0);

    // The blocks go out 50 ms apart, the last at 10.9 s. The save is timed from that last block:
    // 5782 at 10.9 s, about 2891 at 12.4 s and 0 at 13.9 s.
    for (int n = 1; n <= 19; ++n)
        Reply(unit, WriteRequest(n, image), (10.0 + 0.05 * (n - 1)) * 1e6);
    const double last = 10.0 + 0.05 * 18;
    EXPECT_EQ(countdown(last), 5782);
    EXPECT_NEAR(countdown(last + 1.5), 5782 / 2, 2);
    EXPECT_GT(countdown(last + 2.99), 0);
    EXPECT_EQ(countdown(last + 3.0), 0);
    EXPECT_EQ(programmings(last + 4.0), before + 1);
}

TEST(SimUnitFrames, ScriptedFramesDecodeToTheirValuesAndFaults)
{
    const TextTable texts = English();
    SimUnit unit;
    std::string error;
    // A byte line addresses the frame byte itself, a word line the pair 2n and 2n + 1, so byte 24
    // and word 24 do not overlap: the word is bytes 48 and 49. A byte line with several values
    // fills successive bytes, here 10 to 13.
    ASSERT_TRUE(unit.LoadFrameScript("# a fixed engine, then the faults\n"
                                     "frame\n"
                                     "  byte 1 0x00\n"
                                     "  byte 24 0150          # decimal despite the zero: 50 C\n"
                                     "  byte 10 10 14 99 99   # advance of four cylinders\n"
                                     "  byte 23 0\n"
                                     "  byte 25 4\n"
                                     "  word 24 6000\n"
                                     "  word 32 7000\n"
                                     "  word 55 950\n"
                                     "  word 69 455\n"
                                     "  word 74 5782\n"
                                     "  repeat 2\n"
                                     "frame\n"
                                     "  word 24 3000\n"
                                     "  badcheck\n"
                                     "frame\n"
                                     "  word 24 4000\n"
                                     "  version 72\n",
                                     &error))
        << error;

    std::vector<UnitFrame> f;
    // The script yields four replies, 2 + 1 + 1, so the fifth request goes past its end.
    for (int i = 0; i < 5; ++i)
        f.push_back(Reply(unit, MonitorRequest(), i * 330e3));

    EXPECT_EQ(f[0], f[1]);
    const auto a = Decode(f[0], texts);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->live.LiveRpm, 6000);
    EXPECT_EQ(a->live.LiveTp, 455);
    EXPECT_EQ(a->live.LiveGear, 4);
    EXPECT_EQ(a->live.LiveCoolantTemp, 180); // the coolant sensor error stands for 80 C
    EXPECT_EQ(a->live.LiveAirTemp, 150);
    EXPECT_EQ(a->view[MonLabel::LabelVzduch].caption, "AT = 50 °C");
    EXPECT_EQ(a->live.UnitSaveCountdown, 5782);
    EXPECT_EQ(a->view[MonLabel::LabelMonFallIn].color, LiveColor::clFuchsia);
    EXPECT_EQ(a->view[MonLabel::LabelMonClutchIn].caption, "Clutch master - YES");
    EXPECT_EQ(a->view[MonLabel::LabelMon_Ign1].caption, "Advance 1= 10 °");
    EXPECT_EQ(a->view[MonLabel::LabelVoda].color, LiveColor::clRed);
    EXPECT_EQ(a->view[MonLabel::LabelNapeti].color, LiveColor::clRed);
    EXPECT_EQ(a->view[MonLabel::LabelKorVodaIgn].caption, "TW correction = -5.0 °");
    EXPECT_EQ(a->view[MonLabel::LabelVersion].color, LiveColor::clWhite);

    EXPECT_FALSE(FrameIsGood(f[2].data()));
    EXPECT_FALSE(Decode(f[2], texts));

    const auto v = Decode(f[3], texts);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->live.LiveRpm, 4000);
    EXPECT_EQ(v->view[MonLabel::LabelVersion].color, LiveColor::clRed);
    const std::string caption = *v->view[MonLabel::LabelVersion].caption;
    // The last 13 characters are exactly the two version numbers; the text before them is left out
    // of the comparison.
    EXPECT_EQ(caption.substr(caption.size() - 13), "PC-73, IGN-72");
    EXPECT_EQ(f[4], f[3]); // the last frame keeps answering
}

TEST(SimUnitFrames, ScriptFramesTakeTheUnitsVersionAndFaultRulesStillApply)
{
    SimUnit unit;
    // The script below has no version line, so byte 150 must come from the unit's identity.
    unit.id[kIdProtocolVersion] = 72;
    std::string error;
    ASSERT_TRUE(unit.LoadFrameScript("frame\nword 24 1500\n", &error)) << error;
    // The rule hits the first monitor reply, so the same scripted frame goes out once spoiled and
    // once whole.
    ASSERT_TRUE(unit.LoadFaultScript("monitor 1 badcheck\n", &error)) << error;
    const UnitFrame bad = Reply(unit, MonitorRequest(), 0);
    const UnitFrame good = Reply(unit, MonitorRequest(), 330e3);
    EXPECT_FALSE(FrameIsGood(bad.data()));
    EXPECT_TRUE(FrameIsGood(good.data()));
    EXPECT_EQ(good[150], 72);
    EXPECT_EQ(good[48] | good[49] << 8, 1500);
}

TEST(SimUnitFrames, MalformedScriptsAreRefusedWithTheirLineAndKeepTheOldScript)
{
    struct Case {
        const char* text;
        int line;
    } cases[] = {
        {"byte 1 0\n", 1},              // before any frame
        {"frame now\n", 1},             // trailing word
        {"frame\nbyte 0 1\n", 2},       // byte 0 is the reply code
        {"frame\nbyte 151 1\n", 2},     // the check byte
        {"frame\nbyte 149 1 2 3\n", 2}, // runs past byte 150
        {"frame\nbyte 5 256\n", 2},     // not a byte
        {"frame\nbyte 5\n", 2},         // no value
        {"frame\nword 75 1\n", 2},      // past the data
        {"frame\nword 0 1\n", 2},       // word 0 holds the reply code
        {"frame\nword 24 65536\n", 2},  // not a word
        {"frame\nword 24 x\n", 2},
        {"frame\nversion 300\n", 2},
        {"frame\nrepeat 0\n", 2},
        {"frame\nbadcheck twice\n", 2},
        {"frame\n\nexplode\n", 3},
        {"# nothing\n", 1}, // no frame at all
    };
    for (const Case& c : cases) {
        SimUnit unit;
        std::string error;
        // A good script is loaded first, so that a refusal can be seen to leave it in force: the
        // unit must go on answering with 777.
        ASSERT_TRUE(unit.LoadFrameScript("frame\nword 24 777\n", &error));
        EXPECT_FALSE(unit.LoadFrameScript(c.text, &error)) << c.text;
        EXPECT_EQ(error.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << c.text << " -> " << error;
        ASSERT_EQ(unit.frameScript.size(), 1u) << c.text;
        const UnitFrame f = Reply(unit, MonitorRequest(), 0);
        EXPECT_EQ(f[48] | f[49] << 8, 777) << c.text;
    }
}
