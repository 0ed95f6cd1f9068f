#include "link/sim_unit.h"

#include <cstring>
#include <limits>
#include <sstream>

namespace korvane {

SimUnit::SimUnit() { SetDefaultId(); }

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
        if (match == "any") r.match = SimMatch::Any;
        else if (match == "monitor") r.match = SimMatch::Monitor;
        else if (match == "read") r.match = SimMatch::Read;
        else if (match == "write") r.match = SimMatch::Write;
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
        bool needsArg = false;
        if (action == "drop") r.action = SimAction::Drop;
        else if (action == "badcheck") r.action = SimAction::BadCheck;
        else if (action == "wrongcmd") r.action = SimAction::WrongCommand;
        else if (action == "alter") { r.action = SimAction::Alter; needsArg = true; }
        else if (action == "late") { r.action = SimAction::Late; needsArg = true; }
        else if (action == "duplicate") r.action = SimAction::Duplicate;
        else if (action == "split") { r.action = SimAction::Split; needsArg = true; }
        else if (action == "double") r.action = SimAction::Double;
        else if (action == "garbage") r.action = SimAction::Garbage;
        else if (action == "hangup") { r.action = SimAction::Hangup; needsArg = true; }
        else return fail("unknown action '" + action + "'");
        if (needsArg) {
            long arg = -1;
            if (!(words >> arg) || arg < 0)
                return fail("action '" + action + "' needs a number");
            if (r.action == SimAction::Alter && arg >= kFrameData)
                return fail("alter takes a data byte 0..149");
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

UnitFrame SimUnit::MonitorReply() const
{
    UnitFrame f{};
    auto word = [&f](int k, uint16_t v) {
        f[static_cast<size_t>(2 * k)] = static_cast<uint8_t>(v & 0xFF);
        f[static_cast<size_t>(2 * k + 1)] = static_cast<uint8_t>(v >> 8);
    };
    f[0] = kMonitorReply;
    f[1] = 0x55;          // inputs at rest
    f[3] = 0x60;          // both pick-ups running
    for (int c = 0; c < 4; ++c) {
        f[static_cast<size_t>(10 + c)] = 12; // advance, degrees
        f[static_cast<size_t>(14 + c)] = 25; // injection, 100 us units
    }
    f[23] = 180;          // coolant 80 C
    f[24] = 125;          // air 25 C
    f[26] = 100;          // injection from the throttle maps
    word(24, 1250);       // rpm
    word(26, 1013);       // ambient pressure, 0.1 kPa
    word(28, 480);        // throttle sensor mV
    word(32, 13800);      // battery mV
    word(68, 35);         // intake pressure kPa
    f[150] = id[kIdProtocolVersion];
    SealFrame(f);
    return f;
}

std::vector<uint8_t> SimUnit::Answer(const UnitFrame& rq, bool* answered)
{
    *answered = false;
    UnitFrame reply{};
    const uint8_t cmd = rq[0];
    const int block = cmd & 63;
    if (cmd == kMonitorRequest) {
        reply = MonitorReply();
    } else if ((cmd & 0xC0) == kReadBlock || (cmd & 0xC0) == kWriteBlock) {
        if (block > kBlockCount)
            return {};
        reply[0] = static_cast<uint8_t>(cmd | kReplyBit);
        const bool write = (cmd & 0xC0) == kWriteBlock;
        if (block == 0) {
            std::memcpy(reply.data() + 1, id.data(), kFrameData);
        } else {
            if (write)
                std::memcpy(memory.block(block), rq.data() + 1, kFrameData);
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

    if (const SimRule* h = has(SimAction::Hangup)) {
        out.hangupMs = h->arg;
        return out;
    }
    bool answered = false;
    std::vector<uint8_t> reply = Answer(request, &answered);
    if (!answered || has(SimAction::Drop))
        return out;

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
        const UnitFrame mon = MonitorReply();
        out.chunks.push_back({0, {mon.begin(), mon.end()}});
    }
    return out;
}

// ---- line model ------------------------------------------------------------------------

namespace {
constexpr double kFrameUs = kFrameSize * kByteUs; // 26.4 ms
constexpr double kResyncGapUs = 20000;            // a pause this long ends a broken frame
}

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
        for (const auto& c : r.chunks) {
            t += c.delayUs;
            for (uint8_t b : c.bytes) {
                t += kByteUs;
                out_.push_back({t, b});
            }
        }
        if (!r.chunks.empty())
            lineFreeUs_ = t;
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

void SimLine::Reset()
{
    partial_.clear();
    requests_.clear();
    out_.clear();
    lineFreeUs_ = 0;
    hangupUntilUs = 0;
}

double SimLine::NextEventUs() const
{
    double next = std::numeric_limits<double>::max();
    if (!requests_.empty())
        next = requests_.front().dueUs;
    if (!out_.empty())
        next = std::min(next, out_.front().atUs);
    return next;
}

} // namespace korvane
