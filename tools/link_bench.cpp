// Runs a full Read + Verify and a full Program + Verify against korvane-sim on a pseudo-terminal
// with real line pacing, and prints how long each took against the line's lower bound: first on
// a plain port, then behind a USB adapter that holds each piece of a reply for its latency timer
// (16 ms, a common default), and behind one switched to low latency (1 ms).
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
    std::ofstream(memPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(unitMemory.bytes.data()), kImageSize);
    auto cleanUp = [&] {
        unlink(memPath.c_str());
        rmdir(dir);
    };

    SimProcess sim;
    if (!sim.Start(ExecutableDir() + "/korvane-sim",
                   {"--ports", ports, "--com", "2", "--turnaround", std::to_string(turnaroundMs),
                    "--adapter-hold", std::to_string(c.adapterHoldMs), "--memory", memPath})) {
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
        const int ticks = RunTicks(link, [&] { return link.TransferMode == ModeIdle; }, 2000);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf("  %-16s %-20s %4d ticks %8.1f ms  line bound %.1f ms  ratio %.3f\n", what,
                    link.status.hlaseniCaption.c_str(), ticks, ms, bound, ms / bound);
        return link.status.hlaseniCaption;
    };
    std::printf("%s\n", c.what);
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
    const int turnaroundMs = argc > 1 ? std::atoi(argv[1]) : 1;
    std::printf("turnaround %d ms, 39 exchanges of 2 x %.1f ms each\n", turnaroundMs,
                152 * 10 * 1000.0 / 57600.0);
    const BenchCase cases[] = {
        {"plain port", 0},
        {"USB adapter, 16 ms latency timer (pieces of 62 bytes)", 16},
        {"USB adapter in low latency, 1 ms latency timer", 1},
    };
    bool ok = true;
    for (const BenchCase& c : cases)
        ok = RunCase(c, turnaroundMs) && ok;
    return ok ? 0 : 1;
}
