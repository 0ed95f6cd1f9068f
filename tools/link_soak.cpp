// Soak of the link against korvane-sim on a pseudo-terminal: each round the unit plays a random
// fault script and the program runs a Read, Verify, Program or a Program of the flagged blocks on
// the real 55 ms tick. After each transfer the image must be the unit's validated image or
// unchanged, an OK must mean the unit holds exactly the image (ReadLock aside), a programming that
// got through all its blocks must have left the unit holding the image, and no tick may take
// longer than a tick. Faults are counted as the unit reports it played them.
// Usage: korvane-link-soak [--minutes N] [--seed S]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "image/bike_models.h"
#include "image/defaults.h"
#include "image/validation.h"
#include "lang/text_table.h"
#include "link/unit_link.h"
#include "tools/pty_port.h"
#include "tools/sim_process.h"

using namespace korvane;
using Clock = std::chrono::steady_clock;

namespace {

bool SameButLock(const ParamImage& a, const ParamImage& b)
{
    for (int i = 0; i < kImageSize; ++i)
        if (i != field::bReadLock && a.byte(i) != b.byte(i))
            return false;
    return true;
}

void Validate(ImageModel& m)
{
    uint8_t language = 0, com = 1, autoPort = 0;
    CheckParamLimits(m, language, com, autoPort);
}

void WriteRaw(const std::string& path, const ParamImage& img)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(img.bytes.data()), kImageSize);
}

bool ReadRaw(const std::string& path, ParamImage& img)
{
    std::ifstream in(path, std::ios::binary);
    const std::string s{std::istreambuf_iterator<char>(in), {}};
    if (s.size() != static_cast<size_t>(kImageSize))
        return false;
    std::memcpy(img.bytes.data(), s.data(), kImageSize);
    return true;
}

// The faults the simulator reports it played ("<action> <count>" a line).
void AddPlayed(const std::string& path, std::map<std::string, long>& into)
{
    std::ifstream in(path);
    std::string action;
    long n = 0;
    while (in >> action >> n)
        into[action] += n;
}

} // namespace

int main(int argc, char** argv)
{
    double minutes = 10;
    unsigned seed = static_cast<unsigned>(std::time(nullptr));
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--minutes"))
            minutes = std::atof(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--seed"))
            seed = static_cast<unsigned>(std::atol(argv[i + 1]));
    }
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };

    char dirTemplate[] = "/tmp/korvane-soak.XXXXXX";
    if (!mkdtemp(dirTemplate))
        return 1;
    const std::string dir = dirTemplate;
    const std::string memPath = dir + "/memory.bin", dumpPath = dir + "/dump.bin", faultPath = dir + "/faults.txt",
                      playedPath = dir + "/played.txt";
    setenv("KORVANE_PORTS", dir.c_str(), 1);
    unsetenv("KORVANE_COM2");

    TextTable texts;
    texts.set(TextRead, "Read:");
    texts.set(TextVerify, "Verify:");
    texts.set(TextProgramDevice, "Program device:");
    texts.set(TextReadError, "Read error!");
    texts.set(TextVerifyError, "Verify error!");
    texts.set(TextProgramError, "Program error!");
    texts.set(TextNoReading, "No reading!");
    texts.set(TextVersionMismatch, "Unmatched version");
    const std::string verifyOk = texts[TextVerify] + " OK";
    const std::string programOk = texts[TextProgramDevice] + " OK";

    // The program's image, validated as the window holds it, and the unit's memory.
    ImageModel model;
    model.image.setByte(field::bBikeCode, 11);
    SetDefaultParameters(model);
    Validate(model);
    ParamImage unitMemory = model.image;

    static const char* kActions[] = {"drop",      "badcheck", "wrongcmd", "alter",   "store", "late",
                                     "duplicate", "split",    "double",   "garbage", "hangup"};
    constexpr int kActionCount = sizeof kActions / sizeof kActions[0];
    static const char* kMatches[] = {"any", "monitor", "read", "write"};
    std::map<std::string, long> faults;
    std::map<std::string, long> outcomes;
    long transfers = 0, failures = 0, ticksRun = 0, slowTicks = 0, rulesScheduled = 0;
    double slowestMs = 0;
    const auto end = Clock::now() + std::chrono::duration<double, std::ratio<60>>(minutes);

    while (Clock::now() < end) {
        // What the user does this round: a Read, a Verify, a Program or (as the undo ring starts
        // it, without a Verify) a Program of the flagged blocks: those in which the image differs
        // from the unit, and one more. Before a Program the image is edited.
        const int what = pick(4);
        const bool programs = what >= 2;
        const int writtenBlock = 1 + pick(kBlockCount);

        // The unit of this round.
        std::string script;
        const int rules = pick(4);
        for (int r = 0; r < rules; ++r) {
            const char* action = kActions[pick(kActionCount)];
            std::string match = kMatches[pick(4)];
            if (pick(4) == 0) {
                char cmd[8];
                std::snprintf(cmd, sizeof cmd, "0x%02X", (pick(2) ? 0x40 : 0x00) + pick(20));
                match = cmd;
            }
            std::string arg;
            // An altered echo: altering what a Read gets would make the unit report another
            // memory than it holds, which no link can tell (the Verify after it fails).
            // A stored-bytes fault: the unit keeps other bytes than it was sent for a block and
            // echoes what it kept; only writing the block again repairs it.
            if (!std::strcmp(action, "alter") || !std::strcmp(action, "store")) {
                match = pick(2) ? "write" : "0x0" + std::to_string(1 + pick(9));
                arg = std::to_string(pick(150));
            } else if (!std::strcmp(action, "late"))
                arg = std::to_string(5 + pick(300));
            else if (!std::strcmp(action, "split"))
                arg = std::to_string(1 + pick(80));
            else if (!std::strcmp(action, "hangup"))
                arg = std::to_string(100 + pick(1500));
            script += match + " " + std::to_string(1 + pick(3)) + " " + action + " " + arg + "\n";
            ++rulesScheduled;
        }
        if (programs && pick(3) == 0) { // often a block this Program writes is kept wrong once
            char rule[40];
            std::snprintf(rule, sizeof rule, "0x%02X 1 store %d\n", writtenBlock, pick(150));
            script += rule;
            ++rulesScheduled;
        }
        std::ofstream(faultPath, std::ios::trunc) << script;
        std::vector<std::string> options{
            "--ports", dir,      "--com",  "2",        "--memory", memPath,  "--faults",
            faultPath, "--dump", dumpPath, "--played", playedPath, "--seed", std::to_string(rng() % 100000)};
        if (pick(12) == 0)
            options.insert(options.end(), {"--version", "72"});
        else if (pick(12) == 0)
            options.insert(options.end(), {"--read-permission", "0"});
        WriteRaw(memPath, unitMemory);
        std::remove(dumpPath.c_str());
        std::remove(playedPath.c_str());
        SimProcess sim;
        if (!sim.Start(ExecutableDir() + "/korvane-sim", options)) {
            std::fprintf(stderr, "korvane-link-soak: korvane-sim did not start\n");
            return 1;
        }

        PtyPort port;
        UnitLink link(model.image, port, texts);
        link.hooks.checkParamLimits = [&] { Validate(model); };
        link.FormCreate();
        link.TicksSinceSend = 5;

        if (programs) {
            for (int k = 0; k < 3; ++k)
                model.image.setByte(40 + pick(2600), static_cast<uint8_t>(pick(256)));
            Validate(model);
        }
        const ParamImage before = model.image;
        const ParamImage unitBefore = unitMemory;
        const char* name = what == 0 ? "Read" : what == 1 ? "Verify" : what == 2 ? "Program" : "Program flagged";
        if (what == 0) {
            link.MenuReadClick();
        } else if (what == 1) {
            link.MenuVerifyClick();
        } else if (what == 2) {
            link.MenuProgramClick();
        } else {
            for (int b = 1; b <= kBlockCount; ++b)
                if (!std::equal(model.image.block(b), model.image.block(b) + kFrameData, unitBefore.block(b)))
                    link.BlockToProgram[static_cast<size_t>(b)] = 1;
            link.BlockToProgram[static_cast<size_t>(writtenBlock)] = 1;
            link.StartProgramming();
        }

        bool sawVerifyOk = false, sawProgramOk = false, programmed = false;
        std::string message;
        int after = 0;
        timespec next{};
        clock_gettime(CLOCK_MONOTONIC, &next);
        for (int t = 0; t < 4000 && after < 4; ++t) {
            next.tv_nsec += 55'000'000;
            if (next.tv_nsec >= 1'000'000'000) {
                next.tv_nsec -= 1'000'000'000;
                next.tv_sec += 1;
            }
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
            const auto t0 = Clock::now();
            link.Timer1Timer();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            ++ticksRun;
            slowestMs = std::max(slowestMs, ms);
            if (ms > 55.0)
                ++slowTicks;
            for (const std::string& m : link.TakeMessages())
                message = m.substr(0, m.find("  PC-"));
            sawVerifyOk |= link.status.statusCaption == verifyOk;
            sawProgramOk |= link.status.statusCaption == programOk;
            programmed |= link.ProgramDone != 0; // every flagged block was echoed as sent
            if (link.TransferMode == ModeIdle)
                ++after; // a few idle ticks: the Program's OK shows on the tick after its Verify
        }
        link.FormClose();
        sim.Stop();
        ++transfers;
        AddPlayed(playedPath, faults);

        ParamImage unitAfter;
        bool ok = ReadRaw(dumpPath, unitAfter);
        std::string problem = ok ? "" : "the unit's memory could not be read back";
        const std::string caption = link.status.statusCaption;
        if (ok && !programs && !(unitAfter == unitBefore))
            problem = "a Read or Verify changed the unit";
        if (ok && programmed && !(unitAfter == model.image))
            problem = "a programming got through while the unit holds another image";
        if (ok && (what != 0) && !(model.image == before))
            problem = "a Verify or Program changed the image";
        if (ok && what == 0 && !(model.image == before)) {
            ImageModel expect = model;
            expect.image = unitBefore;
            Validate(expect);
            if (!(model.image == expect.image))
                problem = "a Read left an image that is not the unit's validated image";
        }
        if (ok && (sawVerifyOk || sawProgramOk) && !SameButLock(unitAfter, model.image))
            problem = "OK reported while the unit holds another image";
        if (link.TransferMode != ModeIdle)
            problem = "the transfer never ended";
        const std::string result = std::string(name) + " -> " +
                                   (sawProgramOk       ? programOk
                                    : sawVerifyOk      ? verifyOk
                                    : !message.empty() ? message
                                                       : caption);
        ++outcomes[result];
        if (!problem.empty()) {
            ++failures;
            std::printf("FAILURE in transfer %ld (%s): %s\n  faults: %s\n", transfers, name, problem.c_str(),
                        script.c_str());
        }
        if (ok)
            unitMemory = unitAfter;
        std::fflush(stdout);
    }

    std::printf("soak: seed %u, %.1f minutes\n", seed, minutes);
    std::printf("transfers run: %ld, ticks: %ld, ticks over 55 ms: %ld (slowest %.2f ms)\n", transfers, ticksRun,
                slowTicks, slowestMs);
    std::printf("fault rules scheduled: %ld\nfaults played:", rulesScheduled);
    long total = 0;
    for (const auto& [k, n] : faults) {
        std::printf(" %s %ld,", k.c_str(), n);
        total += n;
    }
    std::printf(" in all %ld\noutcomes:\n", total);
    for (const auto& [k, n] : outcomes)
        std::printf("  %-40s %ld\n", k.c_str(), n);
    std::printf("failures found: %ld\n", failures + slowTicks);
    std::remove(memPath.c_str());
    std::remove(dumpPath.c_str());
    std::remove(faultPath.c_str());
    std::remove(playedPath.c_str());
    rmdir(dir.c_str());
    return failures + slowTicks == 0 ? 0 : 1;
}
