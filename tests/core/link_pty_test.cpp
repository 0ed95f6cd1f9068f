// End to end: the link against korvane-sim as a process of its own on a pseudo-terminal.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <sys/wait.h>

#include "image/validation.h"
#include "link/monitor.h"
#include "link/sim_unit.h"
#include "link/unit_link.h"
#include "tools/pty_port.h"
#include "tools/sim_process.h"

using namespace korvane;

namespace {

// Gives a test its own temporary folder for the unit's memory file, log, scripts and port links.
// SetUp writes the memory, StartSim launches the unit, and TearDown stops it and clears the
// folder.
class LinkPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/korvane-e2e.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // The sequence repeats after 128 bytes while a block has 150, so neighbouring blocks
        // differ and a swapped block would show: byte 0 is 3, byte 150 is 1653 & 0x7F = 117. The
        // mask keeps the values at or below 127.
        for (int i = 0; i < kImageSize; ++i)
            memory.setByte(i, static_cast<uint8_t>((i * 11 + 3) & 0x7F));
        std::ofstream(dir + "/memory.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(memory.bytes.data()), kImageSize);
        texts.set(TextVerify, "Verify:");
        texts.set(TextProgramDevice, "Program device:");
        texts.set(TextRead, "Read:");
    }
    void TearDown() override
    {
        // The unit goes first, because rmdir removes only an empty folder and the running unit has
        // its port links there. A file that a new test writes must join the list; unlinking an
        // absent one just fails.
        sim.Stop();
        for (const char* f : {"/memory.bin", "/log.txt", "/faults.txt", "/frames.txt", "/short.bin", "/err.txt"})
            unlink((dir + f).c_str());
        rmdir(dir.c_str());
    }
    void StartSim(std::vector<std::string> extra = {}, bool ownMemory = true)
    {
        std::vector<std::string> options{"--ports", dir, "--com", "2", "--turnaround", "1", "--log", dir + "/log.txt"};
        if (ownMemory) {
            options.push_back("--memory");
            options.push_back(dir + "/memory.bin");
        }
        options.insert(options.end(), extra.begin(), extra.end());
        ASSERT_TRUE(sim.Start(ExecutableDir() + "/../korvane-sim", options))
            << "korvane-sim must be built next to the tests";
        // Must run before a test opens its PtyPort, which finds the terminal through this folder.
        // The last argument overwrites the value left by an earlier test in the same process.
        setenv("KORVANE_PORTS", dir.c_str(), 1);
    }
    std::string Run(UnitLink& link, int limit = 400)
    {
        // Ticks until the transfer is idle again or the limit is spent. A transfer that hangs is
        // caught by the caller, since the caption then still lacks its final text.
        RunTicks(
            link, [&] { return link.TransferMode == ModeIdle; }, limit);
        return link.status.statusCaption;
    }

    std::string dir;
    ParamImage memory;
    TextTable texts;
    SimProcess sim;
};

} // namespace

TEST_F(LinkPty, ReadVerifyAndProgramVerifyOverThePseudoTerminal)
{
    StartSim();
    ParamImage image;
    PtyPort port;
    UnitLink link(image, port, texts);
    link.FormCreate();
    ASSERT_TRUE(port.isOpen());

    link.MenuReadClick();
    // A Read goes straight on to a Verify of what it read, so its success is reported with the
    // Verify text.
    ASSERT_EQ(Run(link), "Verify: OK");
    EXPECT_EQ(image, memory);
    EXPECT_EQ(link.unitId.name, "KOR07");

    ParamImage programmed = image;
    // Adds one to 21 or 22 bytes of each block, so the new image differs from the unit's old
    // memory in every block and the checks below can tell the two apart. No byte wraps, as the
    // pattern ends at 127.
    for (int i = 0; i < kImageSize; i += 7)
        programmed.setByte(i, static_cast<uint8_t>(programmed.byte(i) + 1));
    image = programmed;
    link.MenuProgramClick();
    ASSERT_EQ(Run(link), "Program device: OK");
    link.FormClose();
    sim.Stop();

    // What the program sent, as the unit saw it.
    std::vector<UnitFrame> blocks;
    for (const UnitFrame& f : ReadSimLog(dir + "/log.txt")) {
        EXPECT_TRUE(FrameIsGood(f.data()));
        if (f[0] == kMonitorRequest)
            continue;
        // Dropping an equal neighbour loses no real request, because successive blocks differ in
        // their command byte.
        if (blocks.empty() || blocks.back() != f) // a resend on a loaded machine is allowed
            blocks.push_back(f);
    }
    // The sum of 20 read requests, 19 verifies, 1 identification write, 19 block writes and 19
    // verifies. They sit at indexes 0-19, 20-38, 39, 40-58 and 59-77.
    ASSERT_EQ(blocks.size(), 78u);
    auto zeros = [](const UnitFrame& f) {
        for (int i = 1; i <= 150; ++i)
            if (f[static_cast<size_t>(i)] != 0)
                return false;
        return true;
    };
    auto carries = [](const UnitFrame& f, const ParamImage& img, int n) {
        return std::equal(f.begin() + 1, f.begin() + 151, img.block(n));
    };
    for (int n = 0; n <= 19; ++n) {
        const UnitFrame& f = blocks[static_cast<size_t>(n)];
        EXPECT_EQ(f[0], 0x40 + n);
        EXPECT_TRUE(zeros(f)) << "read request " << n;
    }
    for (int n = 1; n <= 19; ++n) {
        const UnitFrame& f = blocks[static_cast<size_t>(19 + n)];
        EXPECT_EQ(f[0], 0x40 + n);
        EXPECT_TRUE(carries(f, memory, n)) << "verify request " << n;
    }
    // Command 0 opens the programming with an empty payload; the image follows in blocks 1 to 19.
    EXPECT_EQ(blocks[39][0], 0x00);
    EXPECT_TRUE(zeros(blocks[39]));
    for (int n = 1; n <= 19; ++n) {
        const UnitFrame& f = blocks[static_cast<size_t>(39 + n)];
        EXPECT_EQ(f[0], n);
        EXPECT_TRUE(carries(f, programmed, n)) << "write request " << n;
    }
    for (int n = 1; n <= 19; ++n) {
        const UnitFrame& f = blocks[static_cast<size_t>(58 + n)];
        EXPECT_EQ(f[0], 0x40 + n);
        EXPECT_TRUE(carries(f, programmed, n)) << "verify request " << n;
    }
}

TEST_F(LinkPty, HangUpIsAnsweredByTheSupervisionsReopen)
{
    std::ofstream(dir + "/faults.txt") << "monitor 1 hangup 2000\n";
    StartSim({"--faults", dir + "/faults.txt"});
    ParamImage image;
    PtyPort port;
    UnitLink link(image, port, texts);
    link.FormCreate();
    ASSERT_TRUE(port.isOpen());
    // Starts the loss count afresh, so that missing replies, not a count left from the opening,
    // bring up the no-link sign.
    link.TicksSinceGoodFrame = 0;

    RunTicks(
        link, [&] { return link.status.noLinkVisible; }, 100);
    ASSERT_TRUE(link.status.noLinkVisible);
    // The line comes back on a new terminal; the re-open finds it and monitor replies resume.
    RunTicks(
        link, [&] { return !link.status.noLinkVisible; }, 200);
    EXPECT_FALSE(link.status.noLinkVisible);

    // One short of the six-tick send window, so the first read request leaves on the next tick.
    link.TicksSinceSend = 5;
    link.MenuReadClick();
    EXPECT_EQ(Run(link), "Verify: OK");
    EXPECT_EQ(image, memory);
}

TEST_F(LinkPty, DefaultMemoryReadsAndVerifiesAndScriptedFramesArrive)
{
    std::ofstream(dir + "/frames.txt") << "frame\nword 24 1111\nrepeat 2\n"
                                          "frame\nword 24 2222\nbadcheck\nrepeat 2\n"
                                          "frame\nword 24 3333\nversion 72\n";
    StartSim({"--frames", dir + "/frames.txt"}, false);
    ImageModel model;
    PtyPort port;
    UnitLink link(model.image, port, texts);
    link.hooks.checkParamLimits = [&] {
        uint8_t language = 0, com = 1, autoPort = 0;
        CheckParamLimits(model, language, com, autoPort);
    };
    LiveState live;
    std::vector<uint16_t> rpms;
    std::vector<int> versions;
    link.hooks.parseMonitorFrame = [&](const uint8_t* frame) {
        const auto r =
            ParseMonitorFrame(std::span<const uint8_t>(frame, kFrameSize), model.image, texts, MonitorInputs{}, live);
        ASSERT_TRUE(r) << "only good frames are handed over";
        live = r->live;
        // The unit repeats its frames, so a value is noted when the rpm changes. Both lists grow
        // together, which keeps a version at the index of its rpm.
        if (rpms.empty() || rpms.back() != live.LiveRpm) {
            rpms.push_back(live.LiveRpm);
            versions.push_back(frame[150]);
        }
    };
    link.FormCreate();
    ASSERT_TRUE(port.isOpen());

    RunTicks(
        link, [&] { return !rpms.empty() && rpms.back() == 3333; }, 120);
    // 2222 is absent because its check byte is wrong and the link drops such a frame before the
    // hook. The first frame carries the unit's own version 73, the last one its scripted 72.
    EXPECT_EQ(rpms, (std::vector<uint16_t>{1111, 3333}));
    EXPECT_EQ(versions, (std::vector<int>{73, 72}));

    link.TicksSinceSend = 5;
    link.MenuReadClick();
    EXPECT_EQ(Run(link), "Verify: OK");
    EXPECT_EQ(model.image, SimDefaultMemory());
    EXPECT_EQ(model.image.byte(0), 11);
    link.FormClose();
}

TEST_F(LinkPty, BadStartFilesAreRefusedWithAClearMessage)
{
    std::ofstream(dir + "/short.bin", std::ios::binary) << std::string(100, '\x01');
    std::ofstream(dir + "/frames.txt") << "word 24 1\n";
    const struct {
        std::string option, expected;
    } cases[] = {
        {"--memory " + dir + "/short.bin", "holds 100 bytes; a parameter memory is exactly 2850 bytes"},
        {"--memory " + dir + "/missing.bin", "cannot read the parameter memory"},
        {"--memory " + dir, "cannot read the parameter memory"},
        {"--frames " + dir + "/frames.txt", "frames.txt: line 1: 'word' before the first 'frame'"},
    };
    for (const auto& c : cases) {
        // A unit that started after all would wait for ever: the time limit ends it.
        const std::string cmd = "timeout 10 " + ExecutableDir() + "/../korvane-sim --ports " + dir + " " + c.option +
                                " >/dev/null 2>" + dir + "/err.txt";
        const int st = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(st)) << c.option;
        // The timeout command returns 124 when it has to stop the unit, so a unit that kept
        // running cannot pass for the expected status 2.
        EXPECT_EQ(WEXITSTATUS(st), 2) << c.option;
        std::ifstream in(dir + "/err.txt");
        const std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(err.find(c.expected), std::string::npos) << c.option << " -> " << err;
    }
}

// The shell command ends with 3 if COM2 exists in the folder and with the failure status of test
// otherwise, so one code proves both that the link was there and that the exit code is passed on.
// The word none is printed just when the variable is unset; an empty value would show up as a
// difference.
TEST_F(LinkPty, RunStartsTheProgramWithThePortsFolderAndEndsWithIt)
{
    // A port named in the environment would win over the folder: the unit's program must not see it.
    const std::string cmd = "KORVANE_COM2=/dev/null timeout 10 " + ExecutableDir() + "/../korvane-sim --ports " + dir +
                            " --run sh -c 'echo \"$KORVANE_PORTS ${KORVANE_COM2-none}\"; test -e " + dir +
                            "/COM2 && exit 3' >" + dir + "/err.txt 2>&1";
    const int st = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 3) << "the program's exit code, with COM2 linked while it ran";
    std::ifstream in(dir + "/err.txt");
    std::string line, ports, com2;
    while (std::getline(in, line))
        if (line.rfind("ready ", 0) != 0) // the unit's own line may come before or after
            std::istringstream(line) >> ports >> com2;
    EXPECT_EQ(ports, dir);
    EXPECT_EQ(com2, "none");
    EXPECT_NE(access((dir + "/COM2").c_str(), F_OK), 0) << "the links go when the unit ends";
}
