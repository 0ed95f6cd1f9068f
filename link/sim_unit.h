#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "image/param_image.h"
#include "link/unit_frame.h"
#include "link/unit_port.h"

namespace korvane {

// A stand-in for the control unit: its parameter memory, identification block, answers and a
// script of faults. The line model below paces it like a 57600-baud 8N1 line; the korvane-sim
// tool puts both on a pseudo-terminal, tests drive them directly with a virtual clock.

enum class SimMatch { Any, Monitor, Read, Write, Exact };
enum class SimAction { Drop, BadCheck, WrongCommand, Alter, Store, Late, Duplicate, Split, Double, Garbage, Hangup };

// The word of an action in a fault script.
const char* SimActionName(SimAction a);

struct SimRule {
    SimMatch match = SimMatch::Any;
    uint8_t command = 0; // for Exact
    int remaining = 1;   // requests still affected; 0 = every matching request
    bool forever = false;
    SimAction action = SimAction::Drop;
    int arg = 0; // Alter/Store: data byte 0..149; Late/Split/Hangup: milliseconds
};

// One chunk of output: bytes that start to leave `delayUs` after the previous chunk ended.
struct SimChunk {
    double delayUs = 0;
    std::vector<uint8_t> bytes;
};

struct SimReply {
    std::vector<SimChunk> chunks;
    int hangupMs = 0; // > 0: the line hangs up for this long instead of answering
};

struct SimLogEntry {
    double timeUs = 0; // when the request counted as received
    UnitFrame frame{};
};

// One fixed monitor frame of a frame script and how many monitor requests it answers.
struct SimScriptFrame {
    UnitFrame frame{};
    int repeat = 1;
};

// The engine the unit reports, at one moment. Temperatures in degrees C, throttle in 0.1 %.
struct SimEngine {
    int rpm = 0;
    int throttle = 0; // 0.1 %
    int gear = 0;     // 0 = neutral
    int speed = 0;    // km/h
    int iap = 0;      // kPa
    int ap = 0;       // 0.1 kPa
    int coolant = 0;
    int air = 0;
    int lambdaMv = 0;
    int batteryMv = 0;
    int sinceStart = 0;     // 0.1 s since the engine started, 0 while stopped
    int accelPercent10 = 0; // throttle opening rate as an acceleration correction, 0.1 %
    bool clutch = false;    // clutch pulled
    bool launch = false;    // start limiter engaged
    bool fan = false;
    bool cranking = false;
    bool ignLimiter = false;
    bool jetLimiter = false;
    bool retardLimiter = false;
};

// Save steps of the unit: a save starts at this count and runs down to 0.
constexpr int kSimSaveSteps = 5782;
constexpr double kSimSaveUs = 3e6; // a save takes 3 s

// The validated default set of bike code 11, as the program itself makes it.
ParamImage SimDefaultMemory();

class SimUnit {
public:
    SimUnit();

    ParamImage memory{}; // starts as SimDefaultMemory()
    std::array<uint8_t, kFrameData> id{};
    bool silent = false;
    std::vector<SimRule> rules;
    std::vector<SimLogEntry> log;
    // Faults as the unit played them, by action word: a rule counts only where it changed what
    // the unit did (a store rule on a monitor request changes nothing). "version" counts
    // identification blocks sent with another protocol version, "read-lock" those sent to a
    // Read without the read permission.
    std::map<std::string, long> played;
    // The live engine: the same seed and times give the same frames.
    uint32_t seed = 1;
    double engineStartUs = 0; // the moment the run begins (engine still stopped for 1 s)
    int programmingCount = 12;
    // Fixed monitor frames that answer monitor requests in order instead of the engine; the last
    // one keeps answering.
    std::vector<SimScriptFrame> frameScript;

    // Type "KOR", version 7, 5 Mar 2007 09:05, reading allowed, protocol 73, no name.
    void SetDefaultId();
    // Reads a fault script: one rule a line, "<match> <count> <action> [arg]"; '#' starts a
    // comment. match: any, monitor, read, write or a command byte (0x45); count 0 = always.
    bool LoadFaultScript(const std::string& text, std::string* error);
    // Reads a frame script; on an error nothing is kept. See tools/README.md for the lines.
    bool LoadFrameScript(const std::string& text, std::string* error);

    // A whole request has arrived; the answer, if any.
    SimReply OnRequest(const UnitFrame& request, double nowUs);

    // The live data the unit reports at nowUs; liveTuning: the request asked for live tuning.
    UnitFrame MonitorReply(double nowUs, bool liveTuning = false);
    // The engine at t seconds after the run began.
    SimEngine EngineAt(double t) const;
    // Save steps left at nowUs (0 when no save runs).
    int SaveCountdown(double nowUs) const;

private:
    // storeFaults: data bytes the unit stores altered when the request writes a block 1..19.
    std::vector<uint8_t> Answer(const UnitFrame& request, double nowUs, const std::vector<int>& storeFaults,
                                bool* answered);
    UnitFrame EngineFrame(double nowUs, bool liveTuning) const;

    double saveStartUs_ = -1;
    size_t scriptPos_ = 0;
    int scriptUsed_ = 0;
    uint32_t framesServed_ = 0;
};

constexpr double kByteUs = 10.0 * 1e6 / 57600.0; // 173.6 us: start, 8 data bits, stop

// Paces bytes in both directions. Times are microseconds on any clock the host chooses.
class SimLine {
public:
    explicit SimLine(SimUnit& unit) : unit_(unit) {}

    double turnaroundUs = 1000;
    // A USB adapter between the line and the program: it hands the received bytes on in pieces
    // of up to adapterPieceBytes, each adapterHoldUs after its last byte came off the line (or
    // once the line has been quiet that long). 0 = a port that hands on every byte at once.
    double adapterHoldUs = 0;
    int adapterPieceBytes = 62;

    // Bytes written by the program arrive.
    void Input(const uint8_t* bytes, int count, double nowUs);
    // Advances to nowUs and returns the reply bytes that have fully arrived by then.
    std::vector<uint8_t> Output(double nowUs);
    // The next moment something happens (a request counts as received or a byte arrives);
    // a large value when nothing is pending.
    double NextEventUs() const;
    // Forgets everything in flight (the line was taken away).
    void Reset();
    // Set when a fault asked for a hang-up: the host takes the line away until this time.
    double hangupUntilUs = 0;

private:
    void Process(double nowUs);
    void HoldInAdapter(size_t first);

    SimUnit& unit_;
    std::vector<uint8_t> partial_;
    double firstByteUs_ = 0;
    double lastByteUs_ = 0;
    struct Pending {
        double dueUs;
        UnitFrame frame;
    };
    std::deque<Pending> requests_;
    struct Timed {
        double atUs;
        uint8_t byte;
    };
    std::deque<Timed> out_;
    double lineFreeUs_ = 0;
};

// The simulated line as the link's port, on a virtual clock the host advances: what a test or an
// in-process host plugs into the link instead of a serial port.
class SimLinePort : public UnitPort {
public:
    // onlyPort 0 opens as any COM number; otherwise only that one opens.
    SimLinePort(SimLine& line, const double& nowUs, int onlyPort = 0) : line_(line), now_(nowUs), onlyPort_(onlyPort) {}
    bool open(int n) override;
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    int waiting() override;
    int read(uint8_t* dst, int max) override;
    bool write(const uint8_t* src, int count, int) override;
    void purge(bool input, bool) override;

private:
    SimLine& line_;
    const double& now_;
    int onlyPort_;
    bool open_ = false;
    std::deque<uint8_t> rx_;
};

} // namespace korvane
