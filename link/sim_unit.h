#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "image/param_image.h"
#include "link/unit_frame.h"

namespace korvane {

// A stand-in for the control unit: its parameter memory, identification block, answers and a
// script of faults. The line model below paces it like a 57600-baud 8N1 line; the korvane-sim
// tool puts both on a pseudo-terminal, tests drive them directly with a virtual clock.

enum class SimMatch { Any, Monitor, Read, Write, Exact };
enum class SimAction { Drop, BadCheck, WrongCommand, Alter, Late, Duplicate, Split, Double, Garbage, Hangup };

struct SimRule {
    SimMatch match = SimMatch::Any;
    uint8_t command = 0;      // for Exact
    int remaining = 1;        // requests still affected; 0 = every matching request
    bool forever = false;
    SimAction action = SimAction::Drop;
    int arg = 0;              // Alter: data byte 0..149; Late/Split/Hangup: milliseconds
};

// One chunk of output: bytes that start to leave `delayUs` after the previous chunk ended.
struct SimChunk {
    double delayUs = 0;
    std::vector<uint8_t> bytes;
};

struct SimReply {
    std::vector<SimChunk> chunks;
    int hangupMs = 0;         // > 0: the line hangs up for this long instead of answering
};

struct SimLogEntry {
    double timeUs = 0;        // when the request counted as received
    UnitFrame frame{};
};

class SimUnit {
public:
    SimUnit();

    ParamImage memory{};
    std::array<uint8_t, kFrameData> id{};
    bool silent = false;
    std::vector<SimRule> rules;
    std::vector<SimLogEntry> log;

    // Type "KOR", version 7, 5 Mar 2007 09:05, reading allowed, protocol 73, no name.
    void SetDefaultId();
    // Reads a fault script: one rule a line, "<match> <count> <action> [arg]"; '#' starts a
    // comment. match: any, monitor, read, write or a command byte (0x45); count 0 = always.
    bool LoadFaultScript(const std::string& text, std::string* error);

    // A whole request has arrived; the answer, if any.
    SimReply OnRequest(const UnitFrame& request, double nowUs);

    // The live data the unit reports: an engine at idle, warm, nothing saving.
    UnitFrame MonitorReply() const;

private:
    std::vector<uint8_t> Answer(const UnitFrame& request, bool* answered);
};

constexpr double kByteUs = 10.0 * 1e6 / 57600.0; // 173.6 us: start, 8 data bits, stop

// Paces bytes in both directions. Times are microseconds on any clock the host chooses.
class SimLine {
public:
    explicit SimLine(SimUnit& unit) : unit_(unit) {}

    double turnaroundUs = 1000;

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

    SimUnit& unit_;
    std::vector<uint8_t> partial_;
    double firstByteUs_ = 0;
    double lastByteUs_ = 0;
    struct Pending { double dueUs; UnitFrame frame; };
    std::deque<Pending> requests_;
    struct Timed { double atUs; uint8_t byte; };
    std::deque<Timed> out_;
    double lineFreeUs_ = 0;
};

} // namespace korvane
