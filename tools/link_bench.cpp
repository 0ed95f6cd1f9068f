// Runs a full Read + Verify and a full Program + Verify against korvane-sim on a pseudo-terminal
// with real line pacing, and prints how long each took against the line's lower bound: on a
// plain port and behind a USB adapter switched to low latency (it holds each piece of a reply
// 1 ms), each with the unit's turnaround swept from 0 to 3 ms, then behind an adapter that holds
// each piece for its default latency timer (16 ms). An exchange fits in one 55 ms tick only while
// the request (26.4 ms), the turnaround, the reply (26.4 ms) and the adapter's hold stay under a
// tick; past that it takes two. Usage: korvane-link-bench [turnaround-ms] (only that turnaround).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "lang/text_table.h"
#include "link/unit_link.h"
#include "tools/pty_port.h"
#include "tools/sim_process.h"

using namespace korvane;

namespace {

struct BenchCase {
    const char* what;
    int adapterHoldMs; // 0 = a plain port
};

// One case against a fresh simulated unit; false when it did not run or a transfer failed.
bool RunCase(const BenchCase& c, int turnaroundMs)
{
    char dir[] = "/tmp/korvane-bench.XXXXXX";
    if (!mkdtemp(dir))
        return false;
    const std::string ports = dir;
    const std::string memPath = ports + "/memory.bin";
    ParamImage unitMemory;
    for (int i = 0; i < kImageSize; ++i)
        unitMemory.setByte(i, static_cast<uint8_t>((i * 13 + 5) & 0x7F));
    std::ofstream(memPath, std::ios::binary).write(reinterpret_cast<const char*>(unitMemory.bytes.data()), kImageSize);
    auto cleanUp = [&] {
        unlink(memPath.c_str());
        rmdir(dir);
    };

    SimProcess sim;
    if (!sim.Start(ExecutableDir() + "/korvane-sim",
                   {"--ports", ports, "--com", "2", "--turnaround", std::to_string(turnaroundMs), "--adapter-hold",
                    std::to_string(c.adapterHoldMs), "--memory", memPath})) {
        std::fprintf(stderr, "korvane-link-bench: korvane-sim did not start\n");
        cleanUp();
        return false;
    }
    setenv("KORVANE_PORTS", ports.c_str(), 1);

    ParamImage image;
    TextTable texts;
    texts.set(TextVerify, "Verify:");
    texts.set(TextProgramDevice, "Program device:");
    PtyPort port;
    UnitLink link(image, port, texts);
    link.FormCreate();
    if (!port.isOpen()) {
        std::fprintf(stderr, "korvane-link-bench: COM2 did not open\n");
        sim.Stop();
        cleanUp();
        return false;
    }

    const double frameMs = 152 * 10 * 1000.0 / 57600.0; // 26.4 ms each way
    const double bound = 39 * 2 * frameMs;
    auto run = [&](const char* what, auto start) {
        link.TicksSinceSend = 5; // the first request leaves at the next tick
        const auto t0 = std::chrono::steady_clock::now();
        start();
        const int ticks = RunTicks(
            link, [&] { return link.TransferMode == ModeIdle; }, 2000);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf("  %-16s %-20s %4d ticks (%.2f an exchange) %8.1f ms  line bound %.1f ms  ratio %.3f\n", what,
                    link.status.statusCaption.c_str(), ticks, ticks / 39.0, ms, bound, ms / bound);
        return link.status.statusCaption;
    };
    std::printf("%s, turnaround %d ms\n", c.what, turnaroundMs);
    const std::string r = run("Read + Verify", [&] { link.MenuReadClick(); });
    for (int i = 0; i < kImageSize; ++i)
        image.setByte(i, static_cast<uint8_t>(image.byte(i) ^ 0x01));
    const std::string p = run("Program + Verify", [&] { link.MenuProgramClick(); });
    link.FormClose();
    sim.Stop();
    cleanUp();
    return r == "Verify: OK" && p == "Program device: OK";
}

} // namespace

int main(int argc, char** argv)
{
    const bool one = argc > 1;
    const int only = one ? std::atoi(argv[1]) : 0;
    std::printf("39 exchanges of 2 x %.1f ms each; a tick is 55 ms\n", 152 * 10 * 1000.0 / 57600.0);
    const BenchCase swept[] = {
        {"plain port", 0},
        {"USB adapter in low latency, 1 ms latency timer", 1},
    };
    bool ok = true;
    for (const BenchCase& c : swept)
        for (int turnaround = 0; turnaround <= 3; ++turnaround)
            if (!one || turnaround == only)
                ok = RunCase(c, turnaround) && ok;
    ok = RunCase({"USB adapter, 16 ms latency timer (pieces of 62 bytes)", 16}, one ? only : 1) && ok;
    return ok ? 0 : 1;
}
