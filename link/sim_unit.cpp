#include "link/sim_unit.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <numbers>
#include <sstream>

#include "image/defaults.h"
#include "image/validation.h"

namespace korvane {

// The image is built once, on the first call, and every call returns a copy, so a unit that writes
// to its memory leaves the defaults of the next one untouched. The limits check runs last, on the
// filled image.
ParamImage SimDefaultMemory()
{
    static const ParamImage memory = [] {
        ImageModel m;
        m.image.setByte(0, 11);
        m.activePageOnly = 0;
        SetDefaultParameters(m);
        uint8_t language = 0, port = 1, autoPort = 0;
        CheckParamLimits(m, language, port, autoPort);
        return m.image;
    }();
    return memory;
}

SimUnit::SimUnit() : memory(SimDefaultMemory()) { SetDefaultId(); }

// Clears the whole block first, so every byte not set below is zero. The protocol version stored
// here is also copied into byte 150 of monitor frames, so both places always tell the same version
// unless a script overrides it.
void SimUnit::SetDefaultId()
{
    id.fill(0);
    id[0] = 'K';
    id[1] = 'O';
    id[2] = 'R';
    id[3] = 7;
    id[4] = 5;
    id[5] = 32; // March
    id[6] = 7;
    id[7] = 9;
    id[8] = 5;
    id[kIdReadPermission] = 1;
    id[kIdProtocolVersion] = kProgramVersion;
}

namespace {

// The words of a fault script, and the actions that take a number after them.
struct ActionWord {
    SimAction action;
    const char* word;
    bool needsArg;
};
constexpr ActionWord kActionWords[] = {
    {SimAction::Drop, "drop", false},
    {SimAction::BadCheck, "badcheck", false},
    {SimAction::WrongCommand, "wrongcmd", false},
    {SimAction::Alter, "alter", true},
    {SimAction::Store, "store", true},
    {SimAction::Late, "late", true},
    {SimAction::Duplicate, "duplicate", false},
    {SimAction::Split, "split", true},
    {SimAction::Double, "double", false},
    {SimAction::Garbage, "garbage", false},
    {SimAction::Hangup, "hangup", true},
};

} // namespace

const char* SimActionName(SimAction a)
{
    for (const ActionWord& w : kActionWords)
        if (w.action == a)
            return w.word;
    return "?";
}

bool SimUnit::LoadFaultScript(const std::string& text, std::string* error)
{
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    std::vector<SimRule> parsed;
    auto fail = [&](const std::string& why) {
        if (error)
            *error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(lines, line)) {
        ++lineNo;
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::string match, action;
        long count = 0;
        if (!(words >> match))
            continue;
        if (!(words >> count) || count < 0)
            return fail("expected a count of 0 or more");
        if (!(words >> action))
            return fail("expected an action");
        SimRule r;
        if (match == "any")
            r.match = SimMatch::Any;
        else if (match == "monitor")
            r.match = SimMatch::Monitor;
        else if (match == "read")
            r.match = SimMatch::Read;
        else if (match == "write")
            r.match = SimMatch::Write;
        else {
            char* end = nullptr;
            const unsigned long v = std::strtoul(match.c_str(), &end, 0);
            if (match.empty() || *end != '\0' || v > 0xFF)
                return fail("unknown request '" + match + "'");
            r.match = SimMatch::Exact;
            r.command = static_cast<uint8_t>(v);
        }
        r.forever = count == 0;
        r.remaining = static_cast<int>(count);
        const auto* known = std::find_if(std::begin(kActionWords), std::end(kActionWords),
                                         [&](const ActionWord& w) { return action == w.word; });
        if (known == std::end(kActionWords))
            return fail("unknown action '" + action + "'");
        r.action = known->action;
        const bool needsArg = known->needsArg;
        if (needsArg) {
            long arg = -1;
            if (!(words >> arg) || arg < 0)
                return fail("action '" + action + "' needs a number");
            if ((r.action == SimAction::Alter || r.action == SimAction::Store) && arg >= kFrameData)
                return fail(action + " takes a data byte 0..149");
            r.arg = static_cast<int>(arg);
        }
        std::string extra;
        if (words >> extra)
            return fail("unexpected '" + extra + "'");
        parsed.push_back(r);
    }
    rules.insert(rules.end(), parsed.begin(), parsed.end());
    return true;
}

// ---- frame script ----------------------------------------------------------------------

bool SimUnit::LoadFrameScript(const std::string& text, std::string* error)
{
    // Each "frame" line opens a new frame and the lines after it fill that one. As with the fault
    // script, everything is parsed into local lists first, so an error leaves the current script
    // and its position as they were; a good load replaces the script instead of adding to it.
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    std::vector<SimScriptFrame> parsed;
    std::vector<bool> badCheck;
    auto fail = [&](const std::string& why) {
        if (error)
            *error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    // Accepts a word only if all of it is a number within lo..hi, and writes *out only then. A
    // bare "0x" is too short to count as hexadecimal and fails at the x.
    auto number = [](const std::string& word, long lo, long hi, long* out) {
        if (word.empty())
            return false;
        // Decimal, or hexadecimal after 0x; a leading zero is no octal.
        const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
        char* end = nullptr;
        // strtol reports overflow only through errno and never resets it, so an old error would
        // otherwise reject a good number.
        errno = 0;
        const long v = std::strtol(word.c_str(), &end, hex ? 16 : 10);
        if (*end != '\0' || errno != 0 || v < lo || v > hi)
            return false;
        *out = v;
        return true;
    };
    while (std::getline(lines, line)) {
        ++lineNo;
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::string key;
        if (!(words >> key))
            continue;
        std::vector<std::string> args;
        for (std::string w; words >> w;)
            args.push_back(w);
        if (key == "frame") {
            if (!args.empty())
                return fail("'frame' takes nothing after it");
            SimScriptFrame f;
            f.frame[0] = kMonitorReply;
            // Preset from the unit's id at load time; a later "version" or "byte" line of the same
            // frame can still replace it.
            f.frame[150] = id[kIdProtocolVersion];
            parsed.push_back(f);
            badCheck.push_back(false);
            continue;
        }
        if (parsed.empty())
            return fail("'" + key + "' before the first 'frame'");
        UnitFrame& f = parsed.back().frame;
        long a = 0, v = 0;
        if (key == "byte") {
            if (args.size() < 2 || !number(args[0], 1, 150, &a))
                return fail("byte takes a position 1..150 and one or more values");
            // args counts the position too, so the last byte written is a + args.size() - 2. "byte
            // 149 1 2" gives 149 + 3 - 1 = 151 and passes, filling bytes 149 and 150; a third
            // value would land on the check byte and is refused.
            if (a + static_cast<long>(args.size()) - 1 > 151)
                return fail("the values run past byte 150");
            for (size_t k = 1; k < args.size(); ++k) {
                if (!number(args[k], 0, 255, &v))
                    return fail("'" + args[k] + "' is not a byte value 0..255");
                f[static_cast<size_t>(a) + k - 1] = static_cast<uint8_t>(v);
            }
        } else if (key == "word") {
            if (args.size() != 2 || !number(args[0], 1, 74, &a))
                return fail("word takes a word number 1..74 and a value");
            if (!number(args[1], 0, 65535, &v))
                return fail("'" + args[1] + "' is not a word value 0..65535");
            // Words lie low byte first at bytes 2a and 2a + 1. "word 24 12000" is 0x2EE0, so byte
            // 48 gets 0xE0 and byte 49 gets 0x2E. Word 0 is not allowed because it would cover the
            // reply command in byte 0.
            f[static_cast<size_t>(2 * a)] = static_cast<uint8_t>(v & 0xFF);
            f[static_cast<size_t>(2 * a + 1)] = static_cast<uint8_t>(v >> 8);
        } else if (key == "version") {
            if (args.size() != 1 || !number(args[0], 0, 255, &v))
                return fail("version takes a number 0..255");
            f[150] = static_cast<uint8_t>(v);
        } else if (key == "badcheck") {
            if (!args.empty())
                return fail("'badcheck' takes nothing after it");
            // Only noted here, because further lines may still change the frame and the check byte
            // is made after the last of them.
            badCheck.back() = true;
        } else if (key == "repeat") {
            if (args.size() != 1 || !number(args[0], 1, 1000000, &v))
                return fail("repeat takes a count of 1 or more");
            parsed.back().repeat = static_cast<int>(v);
        } else {
            return fail("unknown line '" + key + "'");
        }
    }
    if (parsed.empty()) {
        lineNo = std::max(lineNo, 1);
        return fail("no frame");
    }
    // Sealing waits until all contents are final. The bad check bit is flipped after it, as
    // sealing would restore a good check byte.
    for (size_t i = 0; i < parsed.size(); ++i) {
        SealFrame(parsed[i].frame);
        if (badCheck[i])
            parsed[i].frame[151] ^= 0x01;
    }
    frameScript = std::move(parsed);
    scriptPos_ = 0;
    scriptUsed_ = 0;
    return true;
}

// ---- the live engine -------------------------------------------------------------------

namespace {

// One point of the riding cycle; values between points are interpolated, the gear, clutch and
// launch are those of the later point of a stretch.
struct CyclePoint {
    double t; // s
    int rpm;
    int throttle; // %
    int gear;
    int speed; // km/h
    bool clutch;
    bool launch;
};

// Rpm per km/h in each gear (index 0 unused).
constexpr int kGearRatio[7] = {0, 150, 110, 88, 74, 64, 58};
// Gear sensor voltage in neutral and each gear.
constexpr int kGearSensorMv[7] = {4700, 900, 1550, 2200, 2850, 3500, 4150};

// Start, idle, a blip to the limiter, a run up through four gears, a cruise, overrun, back to
// idle. The run from kLoopFrom on repeats.
constexpr CyclePoint kCycle[] = {
    {0.0, 0, 0, 0, 0, false, false},          {1.0, 0, 0, 0, 0, false, false},
    {1.5, 300, 0, 0, 0, false, false},        {2.5, 1800, 0, 0, 0, false, false},
    {5.0, 1200, 0, 0, 0, false, false},       {12.0, 1200, 0, 0, 0, false, false},
    {12.6, 12400, 100, 0, 0, false, false},   {12.9, 12600, 100, 0, 0, false, false},
    {13.5, 12600, 100, 0, 0, false, false},   {13.8, 12400, 0, 0, 0, false, false},
    {14.8, 1200, 0, 0, 0, false, false},      {18.0, 1200, 0, 0, 0, true, false},
    {19.0, 2400, 25, 1, 0, true, true},       {20.0, 3000, 60, 1, 20, false, false},
    {23.0, 9600, 85, 1, 64, false, false},    {23.3, 7040, 0, 2, 64, true, false},
    {26.5, 10450, 85, 2, 95, false, false},   {26.8, 8360, 0, 3, 95, true, false},
    {30.5, 11000, 90, 3, 125, false, false},  {30.8, 9250, 0, 4, 125, true, false},
    {36.0, 11800, 100, 4, 159, false, false}, {36.3, 10180, 0, 5, 159, true, false},
    {38.0, 7680, 30, 5, 120, false, false},   {48.0, 7680, 30, 5, 120, false, false},
    {50.0, 4480, 0, 5, 70, false, false},     {53.0, 1600, 0, 5, 25, false, false},
    {54.0, 1200, 0, 0, 12, true, false},      {57.0, 1200, 0, 0, 0, false, false},
    {60.0, 1200, 0, 0, 0, false, false},
};
// The points at 5 s and 60 s hold the same rpm, throttle, gear and speed, so the jump back is not
// visible. Keep them equal, and keep both constants in step with the table, when changing the
// cycle.
constexpr double kLoopFrom = 5.0;
constexpr double kCycleEnd = 60.0;
constexpr double kStartedAt = 1.5; // the engine fires

// Scrambles the bits so that neighbouring inputs give unrelated outputs. The multiplications rely
// on unsigned overflow wrapping round.
uint32_t Mix(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Smooth noise in -1..1 for one channel, new points every 0.1 s.
double Noise(uint32_t seed, uint32_t channel, double t)
{
    // The value depends only on seed, channel and time, so no state is kept between calls. At t =
    // 1.23 steps is 12.3, and the result is 0.7 of point 12 plus 0.3 of point 13. Callers divide t
    // to slow a channel down: t / 50 gives a new point every 5 s.
    const double steps = std::max(0.0, t) * 10.0;
    const auto k = static_cast<uint32_t>(steps);
    auto at = [&](uint32_t i) {
        // The low 16 bits, 0..65535, are scaled to -1..1.
        return static_cast<double>(Mix(seed * 0x9E3779B9U ^ Mix(channel * 0x85EBCA6BU ^ i)) & 0xFFFF) / 32767.5 - 1.0;
    };
    const double f = steps - k;
    return at(k) * (1.0 - f) + at(k + 1) * f;
}

double Lerp(double a, double b, double f) { return a + (b - a) * f; }

// Clamps before narrowing, so a value too large for int cannot wrap.
int Clamp(long long v, long long lo, long long hi) { return static_cast<int>(std::clamp(v, lo, hi)); }

// Coolant: warms from 22 C to 95 C, then the fan holds it between 88 C and 95 C.
double CoolantAt(double t, bool* fan)
{
    constexpr double tau = 40.0, from = 22.0, to = 100.0, hot = 95.0, cool = 88.0;
    // Solves the warming curve for the moment it reaches 95 C: 40 * ln(78 / 5), about 110 s. The
    // curve heads for 100 C, since one heading for 95 C would never arrive.
    const double reach = -tau * std::log(1.0 - (hot - from) / (to - from));
    *fan = false;
    if (t < reach)
        return from + (to - from) * (1.0 - std::exp(-t / tau));
    // From then on a 60 s saw: 20 s falling with the fan on, 40 s rising with it off. Ten seconds
    // into the fall gives 91.5 C.
    const double p = std::fmod(t - reach, 60.0);
    if (p < 20.0) {
        *fan = true;
        return Lerp(hot, cool, p / 20.0);
    }
    return Lerp(cool, hot, (p - 20.0) / 40.0);
}

} // namespace

// Works out the whole engine state from the time alone, so it can be asked for any moment in any
// order. Interpolated cycle values come first; pressures, temperatures and voltages are derived
// from them.
SimEngine SimUnit::EngineAt(double t) const
{
    t = std::max(0.0, t);
    // Maps time past the end back into the repeating part: t = 70 gives 5 + 10 = 15 s.
    const double c = t < kCycleEnd ? t : kLoopFrom + std::fmod(t - kCycleEnd, kCycleEnd - kLoopFrom);
    size_t i = 1;
    // Finds the first point later than c. For c = 19.5 that is the 20.0 point, so rpm is halfway
    // from 2400 to 3000, that is 2700, while gear 1 and the released clutch come from the later
    // point. The bound keeps i on the last entry.
    while (i + 1 < std::size(kCycle) && kCycle[i].t <= c)
        ++i;
    const CyclePoint& a = kCycle[i - 1];
    const CyclePoint& b = kCycle[i];
    const double f = std::clamp((c - a.t) / (b.t - a.t), 0.0, 1.0);

    SimEngine e;
    const double rpm = Lerp(a.rpm, b.rpm, f);
    const double tp = Lerp(a.throttle, b.throttle, f);
    const bool running = rpm > 0;
    e.gear = b.gear;
    e.clutch = b.clutch;
    e.launch = b.launch;
    // Tests the cycle time, which never falls below 5 s after the first pass, so the engine cranks
    // only once.
    e.cranking = running && c < 2.0;
    const double wobble = running ? (20.0 + rpm / 200.0) * Noise(seed, 1, t) : 0.0;
    // The limiters hold the engine below 12650 rpm: ignition first, then injection, then retard.
    e.rpm = Clamp(std::lround(rpm + wobble), 0, 12650);
    // The limiters look at the smooth rpm, not at e.rpm, so the noise cannot make their bits
    // flicker around a threshold.
    e.ignLimiter = rpm >= 12400;
    e.jetLimiter = rpm >= 12500;
    e.retardLimiter = rpm >= 12580;
    e.throttle = Clamp(std::lround(tp * 10.0 + (tp > 0 ? 5.0 * Noise(seed, 2, t) : 0.0)), 0, 1000);
    e.speed = Clamp(std::lround(Lerp(a.speed, b.speed, f)), 0, 300);
    // The slope is the same over a whole stretch; point times must strictly rise or this divides
    // by zero. From 12.0 s to 12.6 s the throttle opens by 100 %, which is 166.7 % per second and
    // gives 333, in tenths of a percent.
    const double slope = (b.throttle - a.throttle) / (b.t - a.t); // % per second
    e.accelPercent10 = slope > 0 ? Clamp(std::lround(slope * 2.0), 0, 400) : 0;

    e.ap = Clamp(std::lround(1013.0 + 3.0 * Noise(seed, 3, t / 50.0)), 900, 1100);
    if (!running) {
        e.iap = e.ap / 10;
    } else {
        // Intake pressure starts at the closed-throttle value, which falls with rpm, and climbs
        // exponentially towards ambient as the throttle opens; higher rpm needs more throttle for
        // the same pressure. At 7680 rpm, 30 % and 101.3 ambient it comes to about 90 before
        // noise. ap is in tenths of the unit of iap, hence the division by 10.
        const double closed = 34.0 - rpm / 1000.0;
        const double k = 1.0 / (6.0 + rpm / 800.0);
        e.iap = Clamp(std::lround(closed + (e.ap / 10.0 - closed) * (1.0 - std::exp(-tp * k)) + Noise(seed, 4, t)), 15,
                      e.ap / 10);
    }
    // Temperatures use t and not the cycle time c, so the engine stays warm when the cycle
    // repeats.
    e.coolant = Clamp(std::lround(CoolantAt(t, &e.fan)), -20, 150);
    e.air = Clamp(std::lround(24.0 + std::min(t / 30.0, 8.0) + 0.4 * Noise(seed, 5, t / 20.0)), -20, 80);

    // The lambda cases are tried in order: stopped, wide open (high voltage), overrun (low
    // voltage), and otherwise a swing between 100 and 800 mV every 1.3 s.
    const bool overrun = tp < 0.5 && rpm > 2000 && e.gear > 0;
    if (!running)
        e.lambdaMv = 450;
    else if (tp > 70)
        e.lambdaMv = Clamp(std::lround(880 + 20 * Noise(seed, 6, t)), 0, 1100);
    else if (overrun)
        e.lambdaMv = Clamp(std::lround(80 + 20 * Noise(seed, 6, t)), 0, 1100);
    else
        e.lambdaMv = Clamp(std::lround(450 + 350 * std::sin(2.0 * std::numbers::pi * t / 1.3 + seed % 7)), 0, 1100);

    if (!running)
        e.batteryMv = 12500;
    else if (e.cranking && rpm < 1000)
        e.batteryMv = 10400;
    else
        e.batteryMv = Clamp(std::lround(13000 + std::min(rpm, 4000.0) * 0.3 + 50 * Noise(seed, 7, t)), 0, 20000);
    // Tenths of a second since firing, counted on t so that it goes on through repeats and then
    // stays at 65535. The clamp gives 0 while the engine already turns before 1.5 s.
    e.sinceStart = running ? Clamp(std::lround((t - kStartedAt) * 10.0), 0, 65535) : 0;
    return e;
}

// Returns how many steps of the running save are left, or 0 when none is running.
int SimUnit::SaveCountdown(double nowUs) const
{
    // A negative start means no save has begun yet.
    if (saveStartUs_ < 0 || nowUs < saveStartUs_)
        return 0;
    const long long total = std::llround(kSimSaveUs);
    const long long left = total - std::llround(nowUs - saveStartUs_);
    // Rounds up, so a fresh save shows all steps and the last microsecond still shows 1; 0
    // therefore means finished, which Answer relies on.
    return left <= 0 ? 0 : Clamp((left * kSimSaveSteps + total - 1) / total, 0, kSimSaveSteps);
}

UnitFrame SimUnit::EngineFrame(double nowUs, bool liveTuning) const
{
    const double t = (nowUs - engineStartUs) / 1e6;
    const SimEngine e = EngineAt(t);
    const bool running = e.rpm > 0;
    const bool idle = e.throttle < 10 && e.gear == 0;
    const int tp = e.throttle / 10; // whole percent

    UnitFrame f{};
    auto word = [&f](int k, long long v) {
        const auto w = static_cast<uint16_t>(std::clamp<long long>(v, 0, 65535));
        f[static_cast<size_t>(2 * k)] = static_cast<uint8_t>(w & 0xFF);
        f[static_cast<size_t>(2 * k + 1)] = static_cast<uint8_t>(w >> 8);
    };
    auto byte = [&f](int n, long long v) {
        f[static_cast<size_t>(n)] = static_cast<uint8_t>(std::clamp<long long>(v, 0, 255));
    };
    f[0] = kMonitorReply;

    // Inputs: an "in" bit is active when clear, an "out" bit when set.
    uint8_t inputs = 0x55;
    if (e.clutch)
        inputs &= static_cast<uint8_t>(~0x40);
    if (e.launch)
        inputs = static_cast<uint8_t>((inputs & ~0x10) | 0x20);
    f[1] = inputs;

    uint8_t outputs = 0x01 | 0x02 | 0x40 | 0x80; // tacho output, both servos in order
    if (e.ignLimiter)
        outputs |= 0x04;
    if (e.jetLimiter)
        outputs |= 0x08;
    if (e.retardLimiter)
        outputs |= 0x10;
    f[2] = outputs;

    uint8_t state = 0;
    if (tp >= 95 && e.gear >= 3)
        state |= 0x02; // N2O enabled
    if (e.cranking && e.rpm < 600)
        state |= 0x08; // base advance while cranking
    if (e.fan)
        state |= 0x10;
    if (running)
        state |= 0x20 | 0x40; // both pick-ups
    f[3] = state;
    f[4] = (e.throttle == 0 && e.rpm < 2000) ? 0x10 : 0x00; // intake servo at idle

    const bool overrun = e.throttle < 5 && e.rpm > 2000 && e.gear > 0;
    const int coldPercent10 = e.coolant < 70 ? (70 - e.coolant) * 4 : 0;
    const int startPercent10 = running && e.sinceStart < 200 ? (200 - e.sinceStart) * 3 / 2 : 0;
    for (int c = 0; c < 4; ++c) {
        int adv = 0;
        if (running && !e.cranking)
            adv = Clamp(std::lround(8.0 + std::min(e.rpm, 12000) / 500.0 - (e.iap - 30) / 8.0 + Noise(seed, 10 + c, t)),
                        5, 40);
        else if (running)
            adv = 10;
        byte(10 + c, adv);
        int injA = 0, injB = 0;
        if (running && !overrun) {
            const double base = 8.0 + e.iap * 0.55;
            const double corr = 1.0 + (coldPercent10 + startPercent10) / 1000.0;
            injA = static_cast<int>(std::lround(base * corr + 0.6 * Noise(seed, 20 + c, t)));
            injB = tp > 50 ? (tp - 50) * 4 / 5 : 0;
        }
        byte(14 + c, injA);
        byte(18 + c, injB);
    }
    byte(23, e.coolant + 100);
    byte(24, e.air + 100);
    byte(25, e.gear);
    byte(26, tp <= 5 ? 0 : tp >= 25 ? 100 : (tp - 5) * 5);
    byte(27, e.rpm >= 11800 ? 2 : e.rpm >= 11000 ? 1 : 0);

    int tune = 2; // tuning is off
    if (liveTuning) {
        const int share = f[26];
        if (!running)
            tune = 0;
        else if (e.accelPercent10 > 0)
            tune = 3;
        else if (e.rpm < 2000)
            tune = 7;
        else if (e.rpm > 11000)
            tune = 8;
        else if (share > 0 && share < 100)
            tune = 4;
        else if (e.lambdaMv > 600)
            tune = 12;
        else if (e.lambdaMv < 300)
            tune = 11;
        else
            tune = 13;
    }
    byte(28, tune);

    word(24, e.rpm);
    word(25, e.ap * 4 + 50); // ambient pressure sensor, mV
    word(26, e.ap);
    word(27, 200 + e.iap * 45);     // intake pressure sensor, mV
    word(28, 500 + e.throttle * 4); // throttle sensor, mV
    word(29, e.lambdaMv);
    word(30, 4500 - (e.coolant + 20) * 30); // coolant sensor (falls as it warms), mV
    word(31, 4500 - (e.air + 20) * 30);
    word(32, e.batteryMv);
    const double exhaustOpen = std::clamp((e.rpm - 3000) / 7000.0, 0.0, 1.0);
    const double intakeOpen = e.throttle / 1000.0;
    word(33, std::lround(600 + exhaustOpen * 3400)); // exhaust servo: wanted, actual
    word(34, std::lround(570 + exhaustOpen * 3400));
    word(35, std::lround(700 + intakeOpen * 3300)); // intake servo: wanted, actual
    word(36, std::lround(680 + intakeOpen * 3300));
    word(37, 2500); // potentiometer in the middle
    word(38, programmingCount);
    word(39, framesServed_);
    word(40, e.rpm / 10);
    word(47, e.sinceStart);
    word(48, std::lround(exhaustOpen * 90));
    word(49, std::lround(intakeOpen * 90));
    word(50, coldPercent10);
    word(51, e.air < 25 ? (25 - e.air) * 2 : 0);
    word(52, e.ap < 1013 ? 1013 - e.ap : 0);
    word(53, startPercent10);
    word(54, 1000 + (14000 - e.batteryMv) / 10);            // us + 1000
    word(55, 1000 + (e.coolant < 60 ? 60 - e.coolant : 0)); // 0.1 degree + 100 degrees
    word(56, 1000);
    word(57, 0);
    word(58, e.speed);
    word(59, kGearSensorMv[std::clamp(e.gear, 0, 6)] + std::lround(8 * Noise(seed, 30, t)));
    word(60, e.gear > 0 && e.speed > 0 ? e.rpm * 10 / e.speed : 0);
    for (int g = 1; g <= 6; ++g)
        word(60 + g, kGearRatio[g] * 10);
    // The idle control pulls the advance by up to 3 degrees towards 1200 rpm.
    word(67, idle && running && !e.cranking ? 1000 + std::clamp((1200 - e.rpm) / 4, -30, 30) : 1000);
    word(68, e.iap);
    word(69, e.throttle);
    word(70, e.accelPercent10);
    word(74, SaveCountdown(nowUs));
    f[150] = id[kIdProtocolVersion];
    SealFrame(f);
    return f;
}

// Counts the frame before building it, because EngineFrame reports the count in word 39. A loaded
// script takes the place of the engine, and liveTuning then has no effect.
UnitFrame SimUnit::MonitorReply(double nowUs, bool liveTuning)
{
    ++framesServed_;
    if (frameScript.empty())
        return EngineFrame(nowUs, liveTuning);
    const SimScriptFrame& s = frameScript[scriptPos_];
    const UnitFrame f = s.frame;
    // The last scripted frame is never left. Frame A with repeat 2 followed by frame B is served
    // as A, A, B, B, B and so on.
    if (++scriptUsed_ >= s.repeat && scriptPos_ + 1 < frameScript.size()) {
        ++scriptPos_;
        scriptUsed_ = 0;
    }
    return f;
}

std::vector<uint8_t> SimUnit::Answer(const UnitFrame& rq, double nowUs, const std::vector<int>& storeFaults,
                                     bool* answered)
{
    *answered = false;
    UnitFrame reply{};
    const uint8_t cmd = rq[0];
    const int block = cmd & 63;
    if (cmd == kMonitorRequest) {
        // Sealed already, or deliberately not (a scripted bad check byte).
        reply = MonitorReply(nowUs, rq[1] == 1);
        *answered = true;
        return {reply.begin(), reply.end()};
    } else if ((cmd & 0xC0) == kReadBlock || (cmd & 0xC0) == kWriteBlock) {
        if (block > kBlockCount)
            return {};
        reply[0] = static_cast<uint8_t>(cmd | kReplyBit);
        const bool write = (cmd & 0xC0) == kWriteBlock;
        if (block == 0) {
            std::memcpy(reply.data() + 1, id.data(), kFrameData);
        } else {
            if (write) {
                std::memcpy(memory.block(block), rq.data() + 1, kFrameData);
                // A unit that keeps other bytes than it was sent; its echo shows what it kept.
                for (int at : storeFaults) {
                    memory.block(block)[at] ^= 0x01;
                    ++played[SimActionName(SimAction::Store)];
                }
                // Each written block (re)starts the save; a save that begins counts as one more
                // programming.
                if (SaveCountdown(nowUs) == 0)
                    ++programmingCount;
                saveStartUs_ = nowUs;
            }
            std::memcpy(reply.data() + 1, memory.block(block), kFrameData);
        }
    } else {
        return {};
    }
    SealFrame(reply);
    *answered = true;
    return {reply.begin(), reply.end()};
}

static bool Matches(const SimRule& r, uint8_t cmd)
{
    switch (r.match) {
    case SimMatch::Any: return true;
    case SimMatch::Monitor: return cmd == kMonitorRequest;
    case SimMatch::Read: return (cmd & 0xC0) == kReadBlock;
    // The monitor request is kept out, so a "write" rule does not hit monitor traffic.
    case SimMatch::Write: return (cmd & 0xC0) == kWriteBlock && cmd != kMonitorRequest;
    case SimMatch::Exact: return cmd == r.command;
    }
    return false;
}

SimReply SimUnit::OnRequest(const UnitFrame& request, double nowUs)
{
    log.push_back({nowUs, request});
    SimReply out;
    if (silent || !FrameIsGood(request.data()))
        return out;

    // Faults of this request, each rule used once.
    std::vector<SimRule> active;
    for (auto& r : rules) {
        if ((r.forever || r.remaining > 0) && Matches(r, request[0])) {
            active.push_back(r);
            if (!r.forever)
                --r.remaining;
        }
    }
    auto has = [&](SimAction a) {
        for (const auto& r : active)
            if (r.action == a)
                return &r;
        return static_cast<const SimRule*>(nullptr);
    };

    // Only what changes the unit's answer or memory counts as played.
    auto count = [&](auto&& acts) {
        for (const auto& r : active)
            if (acts(r.action))
                ++played[SimActionName(r.action)];
    };
    if (const SimRule* h = has(SimAction::Hangup)) {
        count([](SimAction a) { return a == SimAction::Hangup; });
        out.hangupMs = h->arg;
        return out;
    }
    std::vector<int> storeFaults;
    for (const auto& r : active)
        if (r.action == SimAction::Store)
            storeFaults.push_back(r.arg);
    bool answered = false;
    std::vector<uint8_t> reply = Answer(request, nowUs, storeFaults, &answered);
    if (!answered)
        return out;
    if (has(SimAction::Drop)) {
        count([](SimAction a) { return a == SimAction::Drop; });
        return out;
    }
    count([](SimAction a) { return a != SimAction::Store && a != SimAction::Drop; });
    if ((request[0] & 0xBF) == 0) { // the identification block goes out
        if (id[kIdProtocolVersion] != kProgramVersion)
            ++played["version"];
        if (request[0] == kReadBlock && id[kIdReadPermission] != 1)
            ++played["read-lock"];
    }

    for (const auto& r : active) {
        if (r.action == SimAction::Alter) {
            reply[static_cast<size_t>(1 + r.arg)] ^= 0x01;
            reply[151] = FrameCheckByte(reply.data());
        } else if (r.action == SimAction::WrongCommand) {
            reply[0] ^= 0x01;
            reply[151] = FrameCheckByte(reply.data());
        }
    }
    if (has(SimAction::BadCheck))
        reply[151] ^= 0x01;

    double delay = 0;
    if (const SimRule* l = has(SimAction::Late))
        delay += l->arg * 1000.0;
    if (has(SimAction::Garbage)) {
        out.chunks.push_back({delay, {0x55}});
        delay = 0;
    }
    if (const SimRule* s = has(SimAction::Split)) {
        out.chunks.push_back({delay, {reply.begin(), reply.end() - 1}});
        out.chunks.push_back({s->arg * 1000.0, {reply.back()}});
    } else {
        out.chunks.push_back({delay, reply});
    }
    if (has(SimAction::Duplicate))
        out.chunks.push_back({0, reply});
    if (has(SimAction::Double)) {
        const UnitFrame mon = MonitorReply(nowUs, false);
        out.chunks.push_back({0, {mon.begin(), mon.end()}});
    }
    return out;
}

// ---- line model ------------------------------------------------------------------------

namespace {
constexpr double kFrameUs = kFrameSize * kByteUs; // 26.4 ms
constexpr double kResyncGapUs = 20000;            // a pause this long ends a broken frame
} // namespace

// Cuts the byte stream into requests of one frame each. A partial frame is thrown away when the
// next byte comes after too long a pause, so that byte starts a new frame instead of completing a
// broken one.
void SimLine::Input(const uint8_t* bytes, int count, double nowUs)
{
    for (int i = 0; i < count; ++i) {
        if (!partial_.empty() && nowUs - lastByteUs_ > kResyncGapUs)
            partial_.clear();
        if (partial_.empty())
            firstByteUs_ = nowUs;
        lastByteUs_ = nowUs;
        partial_.push_back(bytes[i]);
        if (static_cast<int>(partial_.size()) == kFrameSize) {
            Pending p;
            // The bytes of one call all arrive at nowUs, so the request is held until a real line
            // would have carried the whole frame.
            p.dueUs = firstByteUs_ + kFrameUs;
            std::memcpy(p.frame.data(), partial_.data(), kFrameSize);
            requests_.push_back(p);
            partial_.clear();
        }
    }
}

void SimLine::Process(double nowUs)
{
    while (!requests_.empty() && requests_.front().dueUs <= nowUs) {
        const Pending p = requests_.front();
        requests_.pop_front();
        SimReply r = unit_.OnRequest(p.frame, p.dueUs);
        if (r.hangupMs > 0) {
            hangupUntilUs = p.dueUs + r.hangupMs * 1000.0;
            out_.clear();
            continue;
        }
        double t = std::max(p.dueUs + turnaroundUs, lineFreeUs_);
        const size_t first = out_.size();
        for (const auto& c : r.chunks) {
            t += c.delayUs;
            for (uint8_t b : c.bytes) {
                t += kByteUs;
                out_.push_back({t, b});
            }
        }
        if (!r.chunks.empty())
            lineFreeUs_ = t;
        HoldInAdapter(first);
    }
}

void SimLine::HoldInAdapter(size_t first)
{
    if (adapterHoldUs <= 0)
        return;
    const size_t piece = static_cast<size_t>(std::max(1, adapterPieceBytes));
    size_t start = first;
    while (start < out_.size()) {
        size_t end = start + 1;
        while (end < out_.size() && end - start < piece && out_[end].atUs - out_[end - 1].atUs < adapterHoldUs)
            ++end;
        const double handedOn = out_[end - 1].atUs + adapterHoldUs;
        for (size_t i = start; i < end; ++i)
            out_[i].atUs = handedOn;
        start = end;
    }
}

std::vector<uint8_t> SimLine::Output(double nowUs)
{
    Process(nowUs);
    std::vector<uint8_t> ready;
    while (!out_.empty() && out_.front().atUs <= nowUs) {
        ready.push_back(out_.front().byte);
        out_.pop_front();
    }
    return ready;
}

// Clears the line only; the unit keeps its memory, rules, script position and log.
void SimLine::Reset()
{
    partial_.clear();
    requests_.clear();
    out_.clear();
    lineFreeUs_ = 0;
    hangupUntilUs = 0;
}

// Gives the time of the next request or reply byte, or the largest double when nothing is pending.
// Looking at the fronts is enough, as both queues are in time order.
double SimLine::NextEventUs() const
{
    double next = std::numeric_limits<double>::max();
    if (!requests_.empty())
        next = requests_.front().dueUs;
    if (!out_.empty())
        next = std::min(next, out_.front().atUs);
    return next;
}

// ---- the simulated line as a port ------------------------------------------------------

bool SimLinePort::open(int n)
{
    // A hung-up line cannot be opened until it is back.
    open_ = (onlyPort_ == 0 || n == onlyPort_) && now_ >= line_.hangupUntilUs;
    return open_;
}

// Returns -1 for a closed or hung-up port, otherwise the number of bytes ready. This is where
// bytes move from the line into rx_, so read() alone sees none that came due since the last call.
int SimLinePort::waiting()
{
    if (!open_ || now_ < line_.hangupUntilUs)
        return -1;
    for (uint8_t b : line_.Output(now_))
        rx_.push_back(b);
    return static_cast<int>(rx_.size());
}

int SimLinePort::read(uint8_t* dst, int max)
{
    int n = 0;
    for (; n < max && !rx_.empty(); ++n) {
        dst[n] = rx_.front();
        rx_.pop_front();
    }
    return n;
}

// Stamps all bytes with the current time; SimLine accounts for the time they need on the wire.
bool SimLinePort::write(const uint8_t* src, int count, int)
{
    line_.Input(src, count, now_);
    return true;
}

// Drops what has been received. Bytes still under way in SimLine stay and arrive later.
void SimLinePort::purge(bool input, bool)
{
    if (input)
        rx_.clear();
}

} // namespace korvane
