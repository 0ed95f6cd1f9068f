/*
 * Turns one raw monitor frame into a new LiveState and a set of label and gauge updates, without
 * touching the window itself. ParseMonitorFrame rejects a bad frame first, then wraps the bytes in
 * a Frame and lets a Decoder read them step by step. The Decoder writes values into its own copy
 * of the previous state, and texts, colours and progress into a view; both are returned together.
 * The steps share that copy, so their order matters: the flags are decoded first because later
 * steps choose texts, colours and maps from them.
 */
#include "link/monitor.h"

#include <algorithm>
#include <string>

#include "link/monitor_format.h"

namespace korvane {

namespace {

// Each item of the label list becomes its own name as a string, so the array index is its position
// in the list. MonitorUi looks controls up by these strings, so renaming an item changes which
// control it drives.
const char* const kLabelNames[] = {
#define KORVANE_NAME_ITEM(name) #name,
    KORVANE_MONITOR_LABELS(KORVANE_NAME_ITEM)
#undef KORVANE_NAME_ITEM
};
static_assert(sizeof kLabelNames / sizeof kLabelNames[0] == kMonLabelCount);

// Written by hand in the order of the MonGauge values; the check below compares only the count, so
// a reordering must be made in both places.
const char* const kGaugeNames[] = {"CGaugeRpm", "CGaugeTps", "CGaugeLambda", "CGaugeVoda", "CGaugeDuty"};
static_assert(sizeof kGaugeNames / sizeof kGaugeNames[0] == kMonGaugeCount);

MonLabel plus(MonLabel base, int k) { return static_cast<MonLabel>(static_cast<int>(base) + k); }

// plus() walks these runs of labels; they must stay contiguous in the label list.
constexpr bool contiguous(MonLabel first, MonLabel last, int count)
{
    return static_cast<int>(last) - static_cast<int>(first) == count - 1;
}
static_assert(contiguous(MonLabel::LabelMon_Ign1, MonLabel::LabelMon_Ign4, 4));
static_assert(contiguous(MonLabel::LabelMon_Jet_1A, MonLabel::LabelMon_Jet_4A, 4));
static_assert(contiguous(MonLabel::LabelMon_Jet_1B, MonLabel::LabelMon_Jet_4B, 4));
static_assert(contiguous(MonLabel::LabelTest1, MonLabel::LabelTest8, 8));
static_assert(contiguous(MonLabel::LabelMonPomerRpmSpeedAuto1, MonLabel::LabelMonPomerRpmSpeedAuto6, 6));

int clampGauge(long long v) { return static_cast<int>(std::clamp<long long>(v, kMonGaugeMin, kMonGaugeMax)); }

// Reads the accepted frame; every index is checked against the frame's length.
class Frame {
public:
    explicit Frame(std::span<const uint8_t> f) : f_(f) {}
    uint8_t byte(int n) const
    {
        // An index outside the frame reads as 0 instead of touching memory beyond it.
        return (n >= 0 && static_cast<size_t>(n) < f_.size()) ? f_[static_cast<size_t>(n)] : 0;
    }
    // k counts 16-bit words, not bytes, and the low byte comes first: word(24) joins bytes 48 and
    // 49, so 0x10 and 0x27 give 0x2710, which is 10000. byte(24) is unrelated to word(24).
    uint16_t word(int k) const { return static_cast<uint16_t>(byte(2 * k) | (byte(2 * k + 1) << 8)); }
    bool bit(int n, int b) const { return (byte(n) >> b) & 1; }
    // Leaves the bit in its place, so bit 4 gives 16 and not 1; test the result for non-zero and
    // do not compare it with 1.
    uint8_t masked(int n, int b) const { return static_cast<uint8_t>(byte(n) & (1u << b)); }

private:
    std::span<const uint8_t> f_;
};

bool acceptable(std::span<const uint8_t> frame)
{
    // The size test must stand first: it keeps frame[0] from being read in an empty span, and
    // FrameIsGood gets a bare pointer with no length. A longer buffer passes here and is cut to
    // size by ParseMonitorFrame.
    if (frame.size() < static_cast<size_t>(kMonitorFrameSize) || frame[0] != kMonitorReply)
        return false;
    return FrameIsGood(frame.data());
}

class Decoder {
public:
    // live_ starts as a copy of prev while prev_ still refers to the old state, so a step can read
    // the last frame's value beside the new one. The arguments are held by reference and must
    // outlive the Decoder.
    Decoder(const Frame& f, const ParamImage& image, const TextTable& t, const MonitorInputs& in, const LiveState& prev)
        : f_(f), image_(image), t_(t), in_(in), prev_(prev), live_(prev)
    {}

    // flagLabels must precede advance, singleBytes and words, which read AdvanceIsBase,
    // JetMapMarkOff and the limiter and sensor error flags from live_. words must also follow
    // singleBytes, which stores the intake pressure and the temperatures it prints.
    MonitorResult run()
    {
        // Only an accepted frame gets this far, so it ends the stale state left by the start or a
        // lost link.
        live_.LiveStale = false;
        flagLabels();
        version();
        advance();
        injection();
        singleBytes();
        words();
        return {live_, view_};
    }

private:
    // What a step does not set stays empty in the view, and ApplyView then leaves that property of
    // the control as it is.
    LabelUpdate& L(MonLabel l) { return view_[l]; }
    const std::string& yesNo(bool active) const { return active ? t_[TextYes] : t_[TextNo]; }

    void flag(MonLabel l, TextSlot text, bool active, LiveColor activeColor)
    {
        L(l).caption = t_[text] + " - " + yesNo(active);
        L(l).color = active ? activeColor : LiveColor::clBtnFace;
    }

    void flagLabels()
    {
        using enum MonLabel;
        const LiveColor face = LiveColor::clBtnFace;
        // The In bits are active when clear and the Out bits when set, hence the negation on every
        // second line. A byte 1 of 0x55 has bits 0, 2, 4 and 6 set and the others clear, so all
        // eight labels say no.
        flag(LabelMonFallIn, TextFallSensor, !f_.bit(1, 0), LiveColor::clFuchsia);
        flag(LabelMonFallOut, TextFallSensor, f_.bit(1, 1), LiveColor::clRed);
        flag(LabelMonBlock2In, TextBlocking, !f_.bit(1, 2), LiveColor::clAqua);
        flag(LabelMonBlock2Out, TextBlocking, f_.bit(1, 3), LiveColor::clRed);
        flag(LabelMonStartLimiterIn, TextStartLimiter, !f_.bit(1, 4), LiveColor::clFuchsia);
        flag(LabelMonStartLimiterOut, TextStartLimiter, f_.bit(1, 5), LiveColor::clFuchsia);
        flag(LabelMonClutchIn, TextClutchMaster, !f_.bit(1, 6), LiveColor::clLime);
        flag(LabelMonClutchOut, TextClutchMaster, f_.bit(1, 7), LiveColor::clRed);

        flag(LabelMonRpmLambdaIn, TextTachoLambda, !f_.bit(2, 0), LiveColor::clAqua);
        const bool tacho = f_.bit(2, 1);
        L(LabelMonRpmLambdaOut).caption = t_[TextTachoLambda] + " - " + (tacho ? t_[TextTacho] : t_[TextLambda]);
        L(LabelMonRpmLambdaOut).color = tacho ? face : LiveColor::clAqua;
        live_.IgnLimiterActive = f_.masked(2, 2);
        live_.JetLimiterActive = f_.masked(2, 3);
        live_.RetardLimiterActive = f_.masked(2, 4);
        flag(LabelMonIgnLimiter, TextLimiterIgnition, live_.IgnLimiterActive, LiveColor::clFuchsia);
        flag(LabelMonJetLimiter, TextLimiterInjection, live_.JetLimiterActive, LiveColor::clFuchsia);
        flag(LabelMonRetardLimiter, TextLimiterRetard, live_.RetardLimiterActive, LiveColor::clFuchsia);
        L(LabelMonServoExhaust).color = f_.bit(2, 6) ? face : LiveColor::clRed;
        L(LabelMonServoIntake).color = f_.bit(2, 7) ? face : LiveColor::clRed;

        live_.JetMapMarkOff = f_.masked(3, 0);
        live_.AdvanceIsBase = f_.masked(3, 3);
        const bool n2o = f_.bit(3, 1);
        L(LabelN2oEnable).caption = "N2O  - " + yesNo(n2o);
        L(LabelN2oEnable).color = n2o ? LiveColor::clLime : face;
        L(LabelN2oEnable).visible = in_.gasChecked;
        flag(LabelClazeniMon, TextCooling, f_.bit(3, 4), LiveColor::clWhite);
        const bool ckps = f_.bit(3, 5), cmps = f_.bit(3, 6);
        L(LabelSnimacCkps).caption = t_[TextPickupCkps] + " - " + (ckps ? t_[TextIsRunning] : t_[TextNoSignal]);
        L(LabelSnimacCkps).color = ckps ? LiveColor::clLime : face;
        L(LabelSnimacCmps).caption = t_[TextPickupCmps] + " - " + (cmps ? t_[TextIsRunning] : t_[TextNoSignal]);
        L(LabelSnimacCmps).color = cmps ? LiveColor::clLime : face;
        L(LabelEeDataErr).visible = f_.bit(3, 7);

        live_.TpSensorError = f_.masked(4, 0);
        live_.IapSensorError = f_.masked(4, 1);
        live_.ApSensorError = f_.masked(4, 2);
    }

    void version()
    {
        const int v = f_.byte(150);
        LabelUpdate& l = L(MonLabel::LabelVersion);
        if (v != kProgramVersion) {
            l.color = LiveColor::clRed;
            // The table text is joined on outside FormatText, so a percent sign in it cannot be
            // taken for a conversion.
            l.caption = t_[TextVersionMismatch] + FormatText("  PC-%d, IGN-%d", {kProgramVersion, v});
        } else {
            l.color = LiveColor::clWhite;
            l.caption = in_.versionCaption;
        }
    }

    // Channels shown: more than four counts as four; 0 shows only cylinder 1.
    int channels() const { return std::min<int>(image_.byte(256), 4); }

    void advance()
    {
        using enum MonLabel;
        const int n = channels();
        const bool base = live_.AdvanceIsBase;
        const std::string& name = t_[TextAdvance];
        static const char* const kFormats[] = {"%s 1= %2d °", "%s 2= %2d °", "%s 3= %2d °", "%s 4= %2d °"};
        static const char* const kBase[] = {"%s 1= BASE", "%s 2= BASE", "%s 3= BASE", "%s 4= BASE"};
        int sum = 0;
        for (int k = 0; k < 4; ++k) {
            LabelUpdate& l = L(plus(LabelMon_Ign1, k));
            // Cylinder 1 is shown whatever the count, so a count of 0 still leaves one label, and
            // its visibility is not touched.
            const bool shown = k == 0 || n >= k + 1;
            if (k > 0)
                l.visible = shown;
            if (!shown)
                continue; // a hidden label keeps its caption
            const int deg = f_.byte(10 + k);
            sum += deg;
            l.caption = base ? FormatText(kBase[k], {name}) : FormatText(kFormats[k], {name, deg});
        }
        // A count of 0 would divide by zero, so the first cylinder's value stands in. Otherwise
        // the mean is cut to whole degrees: with n = 2, values of 20 and 25 give 45 / 2 = 22.
        const int mean = n == 0 ? f_.byte(10) : sum / n;
        L(LabelMon_Ign).caption = base ? FormatText("%s = BASE", {name}) : FormatText("%s = %2d °", {name, mean});
    }

    void injection()
    {
        using enum MonLabel;
        const int n = channels();
        const std::string& name = t_[TextInjectionTime];
        static const char* const kA[] = {"%s 1A = %d us", "%s 2A = %d us", "%s 3A = %d us", "%s 4A = %d us"};
        static const char* const kB[] = {"%s 1B = %d us", "%s 2B = %d us", "%s 3B = %d us", "%s 4B = %d us"};
        int sumA = 0, sumB = 0, largest = 0;
        for (int k = 0; k < 4; ++k) {
            // One count is 100 us, so a byte of 35 is shown as 3500 us. Captions are written for
            // all four cylinders, also for those the channel count hides, so a label is current
            // when it reappears.
            const int a = f_.byte(14 + k), b = f_.byte(18 + k);
            sumA += a;
            sumB += b;
            largest = std::max({largest, a, b});
            L(plus(LabelMon_Jet_1A, k)).caption = FormatText(kA[k], {name, a * 100});
            L(plus(LabelMon_Jet_1B, k)).caption = FormatText(kB[k], {name, b * 100});
            if (k > 0) {
                L(plus(LabelMon_Jet_1A, k)).visible = n >= k + 1;
                L(plus(LabelMon_Jet_1B, k)).visible = n >= k + 1;
            }
        }
        // Multiplying before dividing keeps the quarters: a sum of 41 gives 4100 / 4 = 1025 us,
        // whereas 41 / 4 * 100 would give 1000.
        L(LabelMon_Jet_A).caption = FormatText("%s A = %d us", {name, sumA * 100 / 4});
        L(LabelMon_Jet_B).caption = FormatText("%s B = %d us", {name, sumB * 100 / 4});

        // Duty over two revolutions, from the engine speed of the previous frame.
        const long long duty = static_cast<long long>(prev_.LiveRpm) * largest / 12000;
        // Two revolutions take 120000 / rpm ms and one count is 0.1 ms, which reduces to rpm *
        // count / 12000 in percent. At 6000 rpm and a largest count of 100, 10 ms out of 20 ms
        // gives 600000 / 12000 = 50. The label shows the figure unclamped, also above 100.
        L(LabelMaxInjProcent).caption = FormatText("%s = %d [%]", {t_[TextMaxInjection], duty});
        view_[MonGauge::CGaugeDuty].foreColor = duty > 100 ? LiveColor::clYellow : LiveColor::clBlue;
        view_[MonGauge::CGaugeDuty].progress = clampGauge(duty);
    }

    void singleBytes()
    {
        using enum MonLabel;
        live_.LiveIap = f_.word(68);
        const uint8_t coolant = f_.byte(23);
        // A raw 0 marks a sensor error. It is replaced by 180, which stands for 80 degrees, so
        // readers of LiveState get a plausible temperature; words() goes back to the raw byte to
        // recognise the error.
        live_.LiveCoolantTemp = coolant == 0 ? 180 : coolant;
        live_.LiveAirTemp = f_.byte(24);
        live_.LiveGear = f_.byte(25);
        L(LabelGear).caption = FormatText("%s = %d ", {t_[TextGear], live_.LiveGear});

        live_.JetByTpsPercent = f_.byte(26);
        // A share of 0 leaves only the IAP map in use, 100 only the TPS map, and a value between,
        // such as 40, marks both. JetMapMarkOff switches both off.
        live_.TpsMapInUse = !live_.JetMapMarkOff && live_.JetByTpsPercent != 0;
        live_.IapMapInUse = !live_.JetMapMarkOff && live_.JetByTpsPercent < 100;
        L(LabelDleTpsProcent).caption = FormatText("%s = %2d %", {t_[TextJetByTps], live_.JetByTpsPercent});

        const uint8_t light = f_.byte(27);
        const std::string& state = light == 0 ? t_[TextNo] : light == 2 ? t_[TextYes] : t_[TextTwinkle];
        L(LabelMonPilotLight).caption = (in_.chokeModel ? t_[TextChoke] : t_[TextShiftLight]) + " - " + state;
        L(LabelMonPilotLight).color = light != 0 ? LiveColor::clFuchsia : LiveColor::clBtnFace;

        const uint8_t tune = f_.byte(28);
        // The fourteen tune texts must follow one another in the text table from TextTuneRpmZero
        // on. A value above 13 has no text and leaves the caption as it was.
        if (tune <= 13)
            L(LabelLadeniMsg).caption = t_.at(TextTuneRpmZero + tune);
    }

    void words()
    {
        using enum MonLabel;
        const bool ext = in_.extMonitor;
        const LiveColor face = LiveColor::clBtnFace, red = LiveColor::clRed;

        // 1. engine speed
        live_.LiveRpm = f_.word(24);
        L(LabelRpm).caption = FormatText("RPM = %d ", {live_.LiveRpm});
        // The flags hold masked bits (4, 8 and 16), so each is compared with 0 before adding; the
        // plain sum would be 28 and not 3.
        const int limiters =
            (live_.IgnLimiterActive != 0) + (live_.JetLimiterActive != 0) + (live_.RetardLimiterActive != 0);
        L(LabelRpm).color = limiters == 0 ? face : limiters == 3 ? red : LiveColor::clFuchsia;
        // The scale comes from the parameter image. With a scale of 0 the gauge keeps its last
        // progress instead of dividing by zero; with 100, a speed of 8000 gives 80.
        if (const int scale = image_.byte(29); scale != 0)
            view_[MonGauge::CGaugeRpm].progress = clampGauge(live_.LiveRpm / scale);

        // 2. ambient pressure
        live_.LiveAp = f_.word(26);
        const double ap = f_.word(26) * 0.1;
        L(LabelTlak).caption =
            ext ? FormatText("AP = %4.1f kPa= %d mV", {ap, f_.word(25)}) : FormatText("AP = %4.1f kPa", {ap});
        L(LabelTlak).color = live_.ApSensorError ? red : face;

        // 3. intake pressure
        if (!live_.IapSensorError)
            L(LabelPodtlak).caption = ext ? FormatText("IA P= %d [kPa] = %d [mV]", {live_.LiveIap, f_.word(27)})
                                          : FormatText("IAP = %d [kPa]", {live_.LiveIap});
        else
            L(LabelPodtlak).caption =
                ext ? FormatText("IAP = error = %d [mV]", {f_.word(27)}) : std::string("IAP = error");
        L(LabelPodtlak).color = live_.IapSensorError ? red : face;

        // 4. throttle
        live_.LiveTp = f_.word(69);
        live_.LiveTpMv = f_.word(28);
        // Tenths of a percent: 457 is shown as 45.7, while the gauge gets 45 from the integer
        // division.
        const double tp = live_.LiveTp * 0.1;
        if (!live_.TpSensorError)
            L(LabelTpsMon).caption =
                ext ? FormatText("TP = %4.1f %%=%d mV", {tp, live_.LiveTpMv}) : FormatText("TP = %4.1f %%", {tp});
        else
            L(LabelTpsMon).caption = FormatText("TP = error = %d mV", {live_.LiveTpMv});
        L(LabelTpsMon).color = live_.TpSensorError ? red : face;
        view_[MonGauge::CGaugeTps].progress = live_.TpSensorError ? 0 : clampGauge(live_.LiveTp / 10);

        // 5. lambda
        live_.LiveLambdaMv = f_.word(29);
        L(LabelLambda).caption = FormatText("LAMBDA = %d mV", {live_.LiveLambdaMv});
        const int mv = live_.LiveLambdaMv;
        // Spreads 400 to 1000 mV over 0 to 100, 6 mV to a step: 700 mV gives 300 / 6 = 50.
        view_[MonGauge::CGaugeLambda].progress = mv < 400 ? 0 : mv > 1000 ? 100 : clampGauge((mv - 400) / 6);

        // 6. coolant (the stored value is 180 after a sensor error)
        const bool coolantError = f_.byte(23) == 0;
        const int t = static_cast<int>(live_.LiveCoolantTemp) - 100;
        if (!coolantError)
            L(LabelVoda).caption = ext ? FormatText("%s = %d °C= %d mV", {t_[TextCoolant], t, f_.word(30)})
                                       : FormatText("%s= %d °C", {t_[TextCoolant], t});
        else
            L(LabelVoda).caption = ext ? FormatText("%s = error = %d mV", {t_[TextCoolant], f_.word(30)})
                                       : FormatText("%s = error", {t_[TextCoolant]});
        // 200 stands for 100 degrees. An error is stored as 180 and so does not count as hot; both
        // colours below test the error first.
        const bool hot = live_.LiveCoolantTemp >= 200;
        L(LabelVoda).color = coolantError ? red : hot ? LiveColor::clYellow : face;
        view_[MonGauge::CGaugeVoda].foreColor = coolantError ? red : hot ? LiveColor::clYellow : LiveColor::clAqua;
        view_[MonGauge::CGaugeVoda].progress = clampGauge(t);

        // 7. air (an error keeps 0 stored and shows 50 degrees)
        const bool airError = live_.LiveAirTemp == 0;
        const int at = airError ? 50 : static_cast<int>(live_.LiveAirTemp) - 100;
        L(LabelVzduch).caption =
            ext ? FormatText("AT = %d °C= %d mV", {at, f_.word(31)}) : FormatText("AT = %d °C", {at});
        L(LabelVzduch).color = airError ? red : face;

        // 8. battery
        const int u = f_.word(32);
        L(LabelNapeti).caption = FormatText("U = %4.1f V", {u * 0.001});
        // Red must be tested first, because the yellow limits also cover the red range. 12600 mV
        // keeps the plain colour, 10500 is yellow and 6900 red; at the top, yellow starts at 14999
        // and red at 17999.
        L(LabelNapeti).color = (u < 7001 || u >= 17999) ? red : (u < 11001 || u >= 14999) ? LiveColor::clYellow : face;

        // 9.-12. servos, potentiometer, programming count
        if (f_.bit(4, 4))
            L(LabelMonServoIntake).caption =
                FormatText("%s = %d mV/ %s ", {t_[TextIntakeServo], f_.word(35), t_[TextIdle]});
        else
            L(LabelMonServoIntake).caption =
                FormatText("%s = %d / %d mV", {t_[TextIntakeServo], f_.word(35), f_.word(36)});
        L(LabelMonServoExhaust).caption =
            FormatText("%s = %d / %d mV", {t_[TextExhaustServo], f_.word(33), f_.word(34)});
        L(LabelMonPotenc).caption = FormatText("%s = %d mV", {t_[TextPotentiometer], f_.word(37)});
        L(LabelPocetProgramovani).caption = t_[TextProgrammingCount] + std::to_string(f_.word(38));

        // 13. test values
        static const char* const kTests[] = {"Test1= %d", "Test2= %d", "Test3= %d ", "Test4=%d",
                                             "Test5= %d", "Test6= %d", "Test7= %d",  "Test8= %d"};
        for (int k = 0; k < 8; ++k)
            L(plus(LabelTest1, k)).caption = FormatText(kTests[k], {f_.word(39 + k)});

        // 14.-15.
        live_.LiveStartTime = f_.word(47);
        L(LabelMon_PolohaA).caption = FormatText("%s A = %d °", {t_[TextPosition], f_.word(48)});
        L(LabelMon_PolohaB).caption = FormatText("%s B = %d °", {t_[TextPosition], f_.word(49)});

        // 16.-24. corrections
        L(LabelKorVodaJet).caption = FormatText("TW correction = %4.1f %", {f_.word(50) * 0.1});
        L(LabelKorVzduch).caption = FormatText("AT correction = %4.1f %", {f_.word(51) * 0.1});
        L(LabelKorTlak).caption = FormatText("AP correction = %4.1f %", {f_.word(52) * 0.1});
        L(LabelKorSytic).caption = FormatText("Starting corr. = %4.1f %", {f_.word(53) * 0.1});
        // Stored with 1000 added so that it can be negative: 850 is shown as -150 us.
        L(LabelKorNapeti).caption = FormatText("U correction = %d us", {static_cast<int>(f_.word(54)) - 1000});
        live_.UnitSaveCountdown = f_.word(74);
        // Tenths of a degree with 100 degrees added: 1050 gives 105.0 - 100 = 5.0, and 950 gives
        // -5.0.
        L(LabelKorVodaIgn).caption = FormatText("TW correction = %4.1f °", {f_.word(55) * 0.1 - 100});
        L(LabelKorPotencIgn).caption = FormatText("Potent. correction = %4.1f °", {f_.word(56) * 0.1 - 100});
        L(LabelKorPotencJet).caption = FormatText("Potent. correction = %4.1f %", {f_.word(57) * 0.1});

        // 25.-30. speed, gear sensor, ratios, idle and acceleration corrections
        L(LabelMonSpeed).caption = FormatText("%s = %d [km/h]", {t_[TextSpeed], f_.word(58)});
        live_.LiveGearSensorMv = f_.word(59);
        L(LabelMonGearNapeti).caption = "Gear voltage = " + std::to_string(live_.LiveGearSensorMv) + " mV";
        live_.LiveRpmSpeedRatio = f_.word(60);
        L(LabelMonPomerRpmSpeed).caption = FormatText("Rpm/Speed = %4.1f ", {live_.LiveRpmSpeedRatio * 0.1});
        for (int k = 0; k < 6; ++k)
            L(plus(LabelMonPomerRpmSpeedAuto1, k)).caption = FormatText("%4.1f ", {f_.word(61 + k) * 0.1});
        L(LabelIdleKorAdv).caption =
            FormatText("Idle correction = %4.1f °", {(static_cast<int>(f_.word(67)) - 1000) * 0.1});
        L(LabelKorAccJet).caption = FormatText("Acc. corr = %4.1f %", {f_.word(70) * 0.1});
    }

    const Frame& f_;
    const ParamImage& image_;
    const TextTable& t_;
    const MonitorInputs& in_;
    const LiveState& prev_;
    LiveState live_;
    MonitorView view_;
};

} // namespace

const char* MonLabelName(MonLabel label)
{
    const int i = static_cast<int>(label);
    return (i >= 0 && i < kMonLabelCount) ? kLabelNames[i] : "";
}

const char* MonGaugeName(MonGauge gauge)
{
    const int i = static_cast<int>(gauge);
    return (i >= 0 && i < kMonGaugeCount) ? kGaugeNames[i] : "";
}

std::optional<MonitorResult> ParseMonitorFrame(std::span<const uint8_t> frame, const ParamImage& image,
                                               const TextTable& texts, const MonitorInputs& inputs,
                                               const LiveState& previous)
{
    if (!acceptable(frame))
        return std::nullopt;
    // Cut to the frame size so that extra bytes of a longer buffer are not decoded. f is a named
    // object because the Decoder keeps a reference to it.
    const Frame f(frame.first(static_cast<size_t>(kMonitorFrameSize)));
    return Decoder(f, image, texts, inputs, previous).run();
}

} // namespace korvane
