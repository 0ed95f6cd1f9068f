// Runs a full Read + Verify and a full Program + Verify against korvane-sim on a pseudo-terminal
// with real line pacing, and prints how long each took against the line's lower bound.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "lang/text_table.h"
#include "link/unit_link.h"
#include "tools/pty_port.h"
#include "tools/sim_process.h"

using namespace korvane;

int main(int argc, char** argv)
{
    const int turnaroundMs = argc > 1 ? std::atoi(argv[1]) : 1;
    char dir[] = "/tmp/korvane-bench.XXXXXX";
    if (!mkdtemp(dir))
        return 1;
    const std::string ports = dir;
    const std::string memPath = ports + "/memory.bin";
    ParamImage unitMemory;
    // Neighbouring bytes differ and the pattern repeats only after 128, so a misplaced block shows
    // up in the verify. The mask keeps values to 0..127: index 1 gives 18, index 10 gives 135 and
    // so 7.
    for (int i = 0; i < kImageSize; ++i)
        unitMemory.setByte(i, static_cast<uint8_t>((i * 13 + 5) & 0x7F));
    std::ofstream(memPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(unitMemory.bytes.data()), kImageSize);

    SimProcess sim;
    if (!sim.Start(ExecutableDir() + "/korvane-sim",
                   {"--ports", ports, "--com", "2", "--turnaround", std::to_string(turnaroundMs),
                    "--memory", memPath})) {
        std::fprintf(stderr, "korvane-link-bench: korvane-sim did not start\n");
        return 1;
    }
    // Must come before FormCreate, because PtyPort::open looks the folder up in the environment.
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
        return 1;
    }

    const double frameMs = 152 * 10 * 1000.0 / 57600.0; // 26.4 ms each way
    // 39 * 2 * 26.39 gives about 2058 ms. Turnaround and waiting for the next tick are not in it,
    // so the ratio shows their cost.
    const double bound = 39 * 2 * frameMs;
    auto run = [&](const char* what, auto start) {
        link.TicksSinceSend = 5; // the first request leaves at the next tick
        const auto t0 = std::chrono::steady_clock::now();
        start();
        // The limit of 2000 ticks ends a stuck transfer after 110 seconds.
        const int ticks = RunTicks(link, [&] { return link.TransferMode == ModeIdle; }, 2000);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf("%-16s %-20s %4d ticks %8.1f ms  line bound %.1f ms  ratio %.3f\n", what,
                    link.status.hlaseniCaption.c_str(), ticks, ms, bound, ms / bound);
        return link.status.hlaseniCaption;
    };
    std::printf("turnaround %d ms, 39 exchanges of 2 x %.1f ms each\n", turnaroundMs, frameMs);
    const std::string r = run("Read + Verify", [&] { link.MenuReadClick(); });
    // Changes every byte just read, so the programming has to alter the whole memory and old
    // contents cannot pass the verify.
    for (int i = 0; i < kImageSize; ++i)
        image.setByte(i, static_cast<uint8_t>(image.byte(i) ^ 0x01));
    const std::string p = run("Program + Verify", [&] { link.MenuProgramClick(); });
    link.FormClose();
    // Stop waits until the simulator has removed its link; only then, with the memory file deleted
    // too, is the folder empty enough for rmdir.
    sim.Stop();
    unlink(memPath.c_str());
    rmdir(dir);
    // Success depends on both verify results alone, not on the speed.
    return r == "Verify: OK" && p == "Program device: OK" ? 0 : 1;
}
