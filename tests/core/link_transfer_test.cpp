#include <gtest/gtest.h>

#include <deque>

#include "link/sim_unit.h"
#include "link/unit_link.h"
#include "link_test_texts.h"

using namespace korvane;

namespace {

class LinkTransfer : public ::testing::Test {
protected:
    LinkTransfer() : line(unit), port(line, now, 2), link(image, port, texts)
    {
        FillEnglish(texts);
        for (int i = 0; i < kImageSize; ++i)
            unit.memory.setByte(i, static_cast<uint8_t>((i * 31 + 7) & 0x7F));
        link.hooks.checkParamLimits = [this] {
            ++validations;
            if (clampByte >= 0 && image.byte(clampByte) > 100)
                image.setByte(clampByte, 100);
        };
        link.hooks.showActivePage = [this] { ++shows; };
        link.hooks.storePageToImage = [this] { ++stores; };
        link.OpenComPort();
        link.TicksSinceSend = 5; // the first request goes at the next tick
    }

    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            now += 55000;
            ++ticks;
            link.Timer1Timer();
        }
    }
    // Ticks until the transfer is over; returns how many ticks it took.
    int RunTransfer(int limit = 2000)
    {
        const int start = ticks;
        while (link.TransferMode != ModeIdle && ticks - start < limit)
            Tick();
        return ticks - start;
    }
    // Block requests the unit saw, monitor requests left out.
    std::vector<UnitFrame> Requests() const
    {
        std::vector<UnitFrame> out;
        for (const auto& e : unit.log)
            if (e.frame[0] != kMonitorRequest)
                out.push_back(e.frame);
        return out;
    }
    int CountRequests(uint8_t command) const
    {
        int n = 0;
        for (const auto& f : Requests())
            n += f[0] == command;
        return n;
    }
    void Script(const std::string& text)
    {
        std::string error;
        ASSERT_TRUE(unit.LoadFaultScript(text, &error)) << error;
    }

    SimUnit unit;
    SimLine line;
    double now = 0;
    SimLinePort port;
    ParamImage image;
    TextTable texts;
    UnitLink link;
    int ticks = 0;
    int validations = 0, shows = 0, stores = 0;
    int clampByte = -1;
};

} // namespace

TEST_F(LinkTransfer, ReadThenAutomaticVerify)
{
    const ParamImage before = image;
    link.MenuReadClick();
    EXPECT_EQ(stores, 0); // a Read does not store the page first

    std::vector<std::string> captions;
    int blocksSeen = 0;
    while (link.TransferMode != ModeIdle && ticks < 200) {
        Tick();
        if (captions.empty() || captions.back() != link.status.statusCaption)
            captions.push_back(link.status.statusCaption);
        if (link.TransferMode == ModeRead && link.CurrentBlock > 0 && link.CurrentBlock < 19) {
            EXPECT_EQ(image, before) << "the image changes only when the Read is whole";
        }
        blocksSeen = std::max(blocksSeen, static_cast<int>(link.CurrentBlock));
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Read:", "Verify:", "Verify: OK"}));
    EXPECT_EQ(image, unit.memory);
    EXPECT_EQ(validations, 1);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(link.status.gaugeProgress, kGaugeMax);
    EXPECT_TRUE(link.status.statusVisible);
    EXPECT_EQ(link.unitId.name, "KOR07");

    // 20 read requests with zeros, then 19 verify requests carrying the image; with a quick
    // unit each exchange takes one tick.
    const auto rq = Requests();
    ASSERT_EQ(rq.size(), 39u);
    for (int n = 0; n <= 19; ++n) {
        EXPECT_EQ(rq[static_cast<size_t>(n)][0], 0x40 + n);
        EXPECT_EQ(rq[static_cast<size_t>(n)][75], 0);
    }
    for (int n = 1; n <= 19; ++n) {
        const UnitFrame& f = rq[static_cast<size_t>(19 + n)];
        EXPECT_EQ(f[0], 0x40 + n);
        EXPECT_EQ(f[75], unit.memory.byte((n - 1) * 150 + 74));
    }
    EXPECT_EQ(ticks, 40); // the first send, then one tick per exchange
}

TEST_F(LinkTransfer, ClampedValueFailsTheAutomaticVerify)
{
    // Block 1 is the first request of the Verify, block 3 one sent on from a good reply:
    // either way the block goes out five times in the Verify.
    const ParamImage memory = unit.memory;
    for (int byte : {10, 300}) {
        const uint8_t command = static_cast<uint8_t>(0x40 + byte / 150 + 1);
        unit.memory = memory;
        unit.log.clear();
        clampByte = byte;
        unit.memory.setByte(byte, 180);
        link.TicksSinceSend = 5;
        link.MenuReadClick();
        RunTransfer();
        EXPECT_EQ(link.status.statusCaption, "Verify error!") << byte;
        EXPECT_EQ(link.status.statusColour, StatusColour::Red) << byte;
        EXPECT_TRUE(link.status.statusVisible) << byte;
        EXPECT_EQ(image.byte(byte), 100) << byte;
        EXPECT_EQ(CountRequests(command), 1 + 5) << byte; // once in the Read, five in the Verify
        EXPECT_EQ(CountRequests(static_cast<uint8_t>(command + 1)), 1) << byte;
    }
}

TEST_F(LinkTransfer, ReadPermissionZero)
{
    unit.id[9] = 0;
    const ParamImage before = image;
    link.MenuReadClick();
    RunTransfer();
    EXPECT_EQ(link.status.statusCaption, "No reading!");
    EXPECT_EQ(link.status.statusColour, StatusColour::Red);
    EXPECT_EQ(image, before);
    EXPECT_EQ(validations, 1); // the image as it was, validated and shown
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(Requests().size(), 1u);

    // Verify and Program still work.
    link.MenuProgramClick();
    RunTransfer();
    EXPECT_EQ(link.status.statusCaption, "Program device: OK");
    EXPECT_EQ(unit.memory, image);
    link.MenuVerifyClick();
    RunTransfer();
    EXPECT_EQ(link.status.statusCaption, "Verify: OK");
}

TEST_F(LinkTransfer, ReadLockByteIsNotVerifiedButIsEchoChecked)
{
    image = unit.memory;
    image.setByte(1, 0);
    unit.memory.setByte(1, 1);
    link.MenuVerifyClick();
    EXPECT_EQ(stores, 1);
    RunTransfer();
    EXPECT_EQ(link.status.statusCaption, "Verify: OK");

    // A unit that echoes another byte 1 fails the Program.
    Script("0x01 0 alter 1");
    link.MenuProgramClick();
    RunTransfer();
    EXPECT_EQ(link.status.statusCaption, "Program error!");
    EXPECT_EQ(CountRequests(0x01), 5);
    EXPECT_EQ(CountRequests(0x02), 0);
    // The failed block stays flagged; the identification block is done.
    EXPECT_EQ(link.BlockToProgram[0], 0);
    EXPECT_EQ(link.BlockToProgram[1], 1);
    EXPECT_EQ(link.VerifyAfterProgram, 1);

    // Once the unit echoes well, the next Program (as the undo ring starts it) writes the
    // failed block again and still ends with its Verify.
    unit.rules.clear();
    unit.log.clear();
    link.StartProgramming();
    RunTransfer();
    EXPECT_EQ(Requests().front()[0], 0x01);
    EXPECT_EQ(link.status.statusCaption, "Program device: OK");
    EXPECT_EQ(link.VerifyAfterProgram, 0);
    EXPECT_EQ(unit.memory, image);
}

TEST_F(LinkTransfer, ProtocolVersionMismatch)
{
    link.MenuReadClick();
    RunTransfer();
    ASSERT_TRUE(link.identityConfirmed);
    image = ParamImage{};
    unit.id[10] = 72; // another unit on the same line
    for (bool program : {false, true}) {
        const ParamImage memory = unit.memory;
        unit.log.clear();
        validations = shows = 0;
        if (program)
            link.MenuProgramClick();
        else
            link.MenuReadClick();
        while (link.TransferMode != ModeIdle)
            Tick();
        // The image as it stands is validated and shown (a Program also did so at its start).
        EXPECT_EQ(validations, program ? 2 : 1);
        EXPECT_EQ(shows, program ? 2 : 1);
        // The transfer is over when the window gets the message.
        EXPECT_EQ(link.TakeMessages(),
                  std::vector<std::string>{"Unmatched version of PC and Ignition programs!  PC-73, IGN-72"});
        EXPECT_EQ(link.StatusCountdown, 0);
        EXPECT_FALSE(link.status.statusVisible);
        EXPECT_FALSE(link.status.gaugeVisible);
        EXPECT_FALSE(link.identityConfirmed);
        EXPECT_EQ(Requests().size(), 1u);
        EXPECT_EQ(unit.memory, memory);
        EXPECT_NE(image, unit.memory);
        // Ticks go on while the box is open: monitor polling only.
        for (int i = 0; i < 12; ++i)
            Tick();
        EXPECT_EQ(Requests().size(), 1u);
    }
}

TEST_F(LinkTransfer, FailedReadLeavesTheImageAsItWas)
{
    Script("0x45 0 drop");
    const ParamImage before = image;
    link.MenuReadClick();
    RunTransfer();
    EXPECT_EQ(link.status.statusCaption, "Read error!");
    EXPECT_EQ(image, before);
    EXPECT_EQ(validations, 0);
    EXPECT_EQ(shows, 0);
    EXPECT_EQ(CountRequests(0x45), 5);
}

TEST_F(LinkTransfer, ProgramWithVerifyEndsOnProgramDeviceOk)
{
    for (int i = 0; i < kImageSize; ++i)
        image.setByte(i, static_cast<uint8_t>(i % 97));
    link.MenuProgramClick();
    EXPECT_EQ(stores, 1);
    EXPECT_EQ(link.status.statusCaption, "Program device:");
    bool sawVerify = false;
    while (link.TransferMode != ModeIdle && ticks < 300) {
        Tick();
        sawVerify |= link.status.statusCaption == "Verify:";
    }
    EXPECT_TRUE(sawVerify);
    // Validated and shown by the command, and again when the identification block arrives.
    EXPECT_EQ(validations, 2);
    EXPECT_EQ(shows, 2);
    // The idle part of the very tick in which the Verify completed.
    EXPECT_EQ(link.status.statusCaption, "Program device: OK");
    EXPECT_EQ(link.status.gaugeProgress, kGaugeMax);
    EXPECT_EQ(unit.memory, image);
    EXPECT_TRUE(link.identityConfirmed);
    const auto rq = Requests();
    ASSERT_EQ(rq.size(), 39u);
    EXPECT_EQ(rq[0][0], 0x00);
    EXPECT_EQ(rq[19][0], 0x13);
    EXPECT_EQ(rq[20][0], 0x41);

    Tick(198);
    EXPECT_EQ(link.status.statusCaption, "Program device: OK");
    EXPECT_TRUE(link.status.statusVisible);
    Tick();
    EXPECT_FALSE(link.status.statusVisible);
    EXPECT_EQ(link.ProgramDone, 0);
}

TEST_F(LinkTransfer, ProgramOfOneFlaggedBlock)
{
    image = unit.memory;
    image.setByte(700, static_cast<uint8_t>(image.byte(700) + 1));
    link.BlockToProgram[5] = 1;
    link.StartProgramming();
    EXPECT_EQ(link.status.gaugeProgress, 5);
    RunTransfer();
    EXPECT_EQ(link.status.statusCaption, "Program device: OK");
    const auto rq = Requests();
    ASSERT_EQ(rq.size(), 1u);
    EXPECT_EQ(rq[0][0], 0x05);
    EXPECT_EQ(unit.memory, image);

    // A flag is set by any non-zero value.
    image.setByte(1100, static_cast<uint8_t>(image.byte(1100) + 1));
    link.BlockToProgram[8] = 0xFF;
    link.StartProgramming();
    EXPECT_EQ(link.status.gaugeProgress, 8);
    RunTransfer();
    EXPECT_EQ(link.status.statusCaption, "Program device: OK");
    EXPECT_EQ(unit.memory, image);
    EXPECT_EQ(link.BlockToProgram[8], 0);

    // Nothing flagged: nothing changes, not even the status.
    link.status.statusCaption = "x";
    link.StartProgramming();
    EXPECT_EQ(link.TransferMode, ModeIdle);
    EXPECT_EQ(link.status.statusCaption, "x");
}

TEST_F(LinkTransfer, VerifyDuringAReadAbandonsItAndIgnoresTheLateReply)
{
    image = unit.memory;
    Script("0x40 1 late 100");
    link.MenuReadClick();
    Tick(); // ReadBlock 0 goes out; its reply comes late
    link.MenuVerifyClick();
    RunTransfer();
    EXPECT_EQ(link.status.statusCaption, "Verify: OK");
    EXPECT_EQ(link.UnitIdCopy, (std::array<uint8_t, kFrameData>{})); // the Read reply was ignored
    EXPECT_EQ(CountRequests(0x40), 1);
}

TEST_F(LinkTransfer, LineFaultsAreRiddenOutByRetries)
{
    struct Case {
        const char* script;
        int identRequests;
    };
    const Case cases[] = {
        {"0x40 1 drop", 2},      {"0x40 1 badcheck", 2}, {"0x40 1 wrongcmd", 2},
        {"0x40 1 garbage", 2},   {"0x40 1 split 30", 1},                     // 151 bytes wait for the last one
        {"0x40 1 late 200", 1},                                              // still inside the reply window
        {"0x40 1 duplicate", 1}, {"0x40 1 double", 1},   {"read 4 drop", 5}, // the fifth transmission is the last
    };
    for (const Case& c : cases) {
        unit.rules.clear();
        unit.log.clear();
        Script(c.script);
        link.TicksSinceSend = 5;
        link.MenuReadClick();
        RunTransfer();
        EXPECT_EQ(link.status.statusCaption, "Verify: OK") << c.script;
        EXPECT_EQ(CountRequests(0x40), c.identRequests) << c.script;
        EXPECT_EQ(image, unit.memory) << c.script;
        for (int i = 0; i < 20; ++i)
            Tick(); // let stray bytes drain
    }
}

TEST_F(LinkTransfer, HungUpLineComesBackThroughTheSupervision)
{
    link.TicksSinceGoodFrame = 0;
    Script("monitor 1 hangup 2500");
    for (int i = 0; i < 120 && !link.status.noLinkVisible; ++i)
        Tick();
    ASSERT_TRUE(link.status.noLinkVisible);
    for (int i = 0; i < 120 && link.status.noLinkVisible; ++i)
        Tick();
    EXPECT_FALSE(link.status.noLinkVisible);
    EXPECT_TRUE(port.isOpen());
}

TEST_F(LinkTransfer, VerifyThatFailsAfterProgramKeepsTheVerifyForTheNextProgram)
{
    image = unit.memory;
    image.setByte(700, static_cast<uint8_t>(image.byte(700) ^ 0x10));
    Script("0x45 0 alter 3"); // the unit reads block 5 back wrong
    link.MenuProgramClick();
    RunTransfer();
    EXPECT_EQ(link.status.statusCaption, "Verify error!");
    EXPECT_EQ(link.VerifyAfterProgram, 1);
    EXPECT_EQ(link.ProgramDone, 0);
    Tick();
    EXPECT_EQ(link.status.statusCaption, "Verify error!"); // not replaced by the idle tick

    // An edit of block 5 then programmed at once: block 5 alone, followed by the Verify.
    unit.rules.clear();
    unit.log.clear();
    image.setByte(701, static_cast<uint8_t>(image.byte(701) + 1));
    link.BlockToProgram[5] = 1;
    link.StartProgramming();
    RunTransfer();
    const auto rq = Requests();
    ASSERT_EQ(rq.size(), 1u + 19u);
    EXPECT_EQ(rq[0][0], 0x05);
    EXPECT_EQ(rq[1][0], 0x41);
    EXPECT_EQ(link.status.statusCaption, "Program device: OK");
    EXPECT_EQ(link.VerifyAfterProgram, 0);
}

TEST_F(LinkTransfer, FinalStatusShowsEvenWhenTheStartStatusHasHidden)
{
    enum Start { Verify, ProgramBlock5, Read };
    struct Case {
        const char* what;
        Start start;
        const char* script; // unit faults, empty for none
        bool refuseReading;
        const char* caption;
        StatusColour colour;
    };
    const Case cases[] = {
        {"verify passes", Verify, "", false, "Verify: OK", StatusColour::BtnFace},
        {"program passes", ProgramBlock5, "", false, "Program device: OK", StatusColour::BtnFace},
        {"reading refused", Read, "", true, "No reading!", StatusColour::Red},
        {"verify differs", Verify, "0x42 0 alter 9", false, "Verify error!", StatusColour::Red},
        {"echo differs", ProgramBlock5, "0x05 0 alter 3", false, "Program error!", StatusColour::Red},
    };
    for (const Case& c : cases) {
        unit.rules.clear();
        if (*c.script)
            Script(c.script);
        unit.id[9] = c.refuseReading ? 0 : 1;
        image = unit.memory;
        link.VerifyAfterProgram = 0;
        link.TicksSinceSend = 5;
        switch (c.start) {
        case Verify: link.MenuVerifyClick(); break;
        case ProgramBlock5:
            link.BlockToProgram[5] = 1;
            link.StartProgramming();
            break;
        case Read: link.MenuReadClick(); break;
        }
        link.StatusCountdown = 1; // the start status times out at the first tick
        Tick();
        ASSERT_FALSE(link.status.statusVisible) << c.what;
        RunTransfer();
        EXPECT_EQ(link.status.statusCaption, c.caption) << c.what;
        EXPECT_EQ(link.status.statusColour, c.colour) << c.what;
        EXPECT_TRUE(link.status.statusVisible) << c.what;
        EXPECT_TRUE(link.status.gaugeVisible) << c.what;
        EXPECT_EQ(link.StatusCountdown, 199) << c.what; // 200, less the step of the same tick
        Tick(20);
    }
}

TEST_F(LinkTransfer, FollowOnVerifyShowsItsStatusAgain)
{
    link.MenuReadClick();
    link.StatusCountdown = 1;
    Tick();
    ASSERT_FALSE(link.status.statusVisible);
    while (link.TransferMode == ModeRead && ticks < 100)
        Tick();
    ASSERT_EQ(link.TransferMode, ModeVerify);
    EXPECT_EQ(link.status.statusCaption, "Verify:");
    EXPECT_TRUE(link.status.statusVisible);
    EXPECT_EQ(link.status.gaugeProgress, 0);
    EXPECT_EQ(link.StatusCountdown, 199);
}

TEST_F(LinkTransfer, AFailureAfterACompletedProgramIsNotReportedAsProgrammed)
{
    enum Start { Read, Verify, Program };
    struct Case {
        const char* what;
        Start start;
        const char* script;
        const char* caption;
    };
    const Case cases[] = {
        {"read", Read, "read 0 drop", "Read error!"},
        {"verify", Verify, "0x41 0 alter 5", "Verify error!"},
        {"program", Program, "0x05 0 alter 5", "Program error!"},
    };
    for (const Case& c : cases) {
        unit.rules.clear();
        image = unit.memory;
        image.setByte(700, static_cast<uint8_t>(image.byte(700) ^ 1));
        link.VerifyAfterProgram = 0;
        link.BlockToProgram[5] = 1;
        link.TicksSinceSend = 5;
        link.StartProgramming();
        RunTransfer();
        ASSERT_EQ(link.status.statusCaption, "Program device: OK") << c.what;

        Script(c.script);
        image.setByte(700, static_cast<uint8_t>(image.byte(700) ^ 2));
        link.TicksSinceSend = 5;
        switch (c.start) {
        case Read: link.MenuReadClick(); break;
        case Verify: link.MenuVerifyClick(); break;
        case Program:
            link.BlockToProgram[5] = 1;
            link.StartProgramming();
            break;
        }
        RunTransfer();
        Tick(6); // idle ticks after the failure
        EXPECT_EQ(link.status.statusCaption, c.caption) << c.what;
        EXPECT_EQ(link.status.statusColour, StatusColour::Red) << c.what;
    }
}

TEST_F(LinkTransfer, SavingAfterAProgramReturnsToProgramDeviceOk)
{
    image = unit.memory;
    image.setByte(700, static_cast<uint8_t>(image.byte(700) ^ 1));
    link.BlockToProgram[5] = 1;
    link.StartProgramming();
    RunTransfer();
    ASSERT_EQ(link.status.statusCaption, "Program device: OK");

    link.UnitSaveCountdown = 2891; // half way
    Tick();
    EXPECT_EQ(link.status.statusCaption, "Saving:");
    EXPECT_EQ(link.status.gaugeProgress, 10); // (5782 - 2891) * 20 / 5782
    link.UnitSaveCountdown = 0;
    Tick();
    EXPECT_EQ(link.status.statusCaption, "Program device: OK");
    EXPECT_EQ(link.status.gaugeProgress, kGaugeMax);
    EXPECT_EQ(link.status.statusColour, StatusColour::BtnFace);
}

TEST(SimUnitScript, MalformedRulesAreRefusedWithTheirLine)
{
    const char* bad[] = {
        "read",              // no count
        "read -1 drop",      // negative count
        "read 1",            // no action
        "read 1 explode",    // unknown action
        "sideways 1 drop",   // unknown request
        "0x140 1 drop",      // not a byte
        "read 1 alter",      // missing byte
        "read 1 alter 150",  // beyond the data
        "read 1 late x",     // not a number
        "read 1 drop extra", // trailing word
    };
    for (const char* line : bad) {
        SimUnit unit;
        std::string error;
        EXPECT_FALSE(unit.LoadFaultScript(std::string("# comment\n\n") + line + "\n", &error)) << line;
        EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << line << " -> " << error;
        EXPECT_TRUE(unit.rules.empty()) << line;
    }
    SimUnit unit;
    std::string error;
    EXPECT_TRUE(unit.LoadFaultScript("any 0 late 5  # every reply\nmonitor 2 drop\n0x45 1 alter 0\n", &error)) << error;
    EXPECT_EQ(unit.rules.size(), 3u);
}

TEST(SimUnitLine, PacedLikeA57600BaudLine)
{
    SimUnit unit;
    SimLine line(unit);
    line.turnaroundUs = 1000;
    const UnitFrame rq = BuildMonitorRequest(false, ParamImage{});
    const double byteUs = 1e7 / 57600;    // start bit, 8 data bits, stop bit
    const double received = 152 * byteUs; // 26.4 ms after the first byte
    const double lastByte = received + 1000 + 152 * byteUs;

    line.Input(rq.data(), 100, 0);
    line.Input(rq.data() + 100, 52, 5000); // the rest of the frame a little later
    EXPECT_TRUE(line.Output(received - 1).empty());
    EXPECT_TRUE(unit.log.empty());
    EXPECT_EQ(line.Output(received + 1000 + 10 * byteUs + 1).size(), 10u);
    EXPECT_EQ(unit.log.size(), 1u);
    EXPECT_NEAR(unit.log[0].timeUs, 26388.9, 0.1);
    EXPECT_EQ(line.Output(lastByte - 1).size(), 141u);
    const auto last = line.Output(lastByte + 1);
    ASSERT_EQ(last.size(), 1u);

    // A broken frame followed by a pause is forgotten, so the next whole frame is read right.
    line.Input(rq.data(), 40, 100000);
    line.Input(rq.data(), 152, 200000);
    line.Output(400000);
    ASSERT_EQ(unit.log.size(), 2u);
    EXPECT_EQ(unit.log[1].frame, rq);
}

TEST(SimUnitLine, BehindAUsbAdapterEachPieceOfAReplyWaitsForTheLatencyTimer)
{
    SimUnit unit;
    SimLine line(unit);
    line.turnaroundUs = 1000;
    line.adapterHoldUs = 16000;
    const UnitFrame rq = BuildMonitorRequest(false, ParamImage{});
    const double byteUs = 1e7 / 57600;
    const double firstOnLine = 152 * byteUs + 1000; // the reply starts leaving then
    auto lastOfPiece = [&](int bytes) { return firstOnLine + bytes * byteUs; };

    line.Input(rq.data(), 152, 0);
    // Pieces of 62, 62 and 28 bytes, each handed on 16 ms after its last byte came off the line.
    EXPECT_TRUE(line.Output(lastOfPiece(62) + 16000 - 1).empty());
    EXPECT_EQ(line.Output(lastOfPiece(62) + 16000 + 1).size(), 62u);
    EXPECT_TRUE(line.Output(lastOfPiece(124) + 16000 - 1).empty());
    EXPECT_EQ(line.Output(lastOfPiece(124) + 16000 + 1).size(), 62u);
    EXPECT_TRUE(line.Output(lastOfPiece(152) + 16000 - 1).empty());
    EXPECT_EQ(line.Output(lastOfPiece(152) + 16000 + 1).size(), 28u);
    // Whole only 69.8 ms after the request: past the next 55 ms tick.
    EXPECT_GT(lastOfPiece(152) + 16000, 55000);
}

// An edit made while a Verify runs, after its block was compared, is not in the unit: the Verify
// must not end in OK, whether it runs alone, after a Read or after a Program.
TEST_F(LinkTransfer, AnEditDuringAVerifyIsJudgedWhenTheLastBlockArrives)
{
    enum Start { Verify, Read, Program };
    enum Edit { CompareBlock, ReadLock, EditedAndPutBack };
    struct Case {
        const char* what;
        Start start;
        Edit edit;
        bool ok;
    };
    const Case cases[] = {
        {"verify alone", Verify, CompareBlock, false},
        {"verify after a read", Read, CompareBlock, false},
        {"verify after a program", Program, CompareBlock, false},
        {"read lock edited", Verify, ReadLock, true},
        {"edited and put back", Program, EditedAndPutBack, true},
    };
    const ParamImage memory = unit.memory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unit.memory = memory;
        image = memory;
        if (c.start != Verify)
            image.setByte(1000, static_cast<uint8_t>(image.byte(1000) ^ 0x20)); // something to move
        link.VerifyAfterProgram = 0;
        link.BlockToProgram.fill(0);
        link.TicksSinceSend = 5;
        switch (c.start) {
        case Verify: link.MenuVerifyClick(); break;
        case Read: link.MenuReadClick(); break;
        case Program: link.MenuProgramClick(); break;
        }
        while (!(link.TransferMode == ModeVerify && (link.CurrentCommand & 63) >= 6) && ticks < 100000)
            Tick();
        ASSERT_EQ(link.TransferMode, ModeVerify);
        unit.log.clear();
        const auto flags = link.BlockToProgram;
        const uint8_t verifyAfter = link.VerifyAfterProgram;
        const int at = c.edit == ReadLock ? 1 : 300; // blocks 1 and 3, both compared already
        const uint8_t was = image.byte(at);
        image.setByte(at, static_cast<uint8_t>(was ^ 0x01));
        if (c.edit == EditedAndPutBack) {
            Tick();
            image.setByte(at, was);
        }
        RunTransfer();
        Tick(6); // the idle ticks after it
        if (c.ok) {
            EXPECT_EQ(link.status.statusCaption, c.start == Program ? "Program device: OK" : "Verify: OK");
            continue;
        }
        EXPECT_EQ(link.status.statusCaption, "Verify error!");
        EXPECT_EQ(link.status.statusColour, StatusColour::Red);
        EXPECT_EQ(link.TransferMode, ModeIdle);
        EXPECT_EQ(link.ProgramDone, 0);
        // The Verify asked for each remaining block once, as it always does, and touched no flag.
        const auto rq = Requests();
        ASSERT_EQ(rq.size(), 19u - 6u + 1u);
        for (size_t i = 0; i < rq.size(); ++i)
            EXPECT_EQ(rq[i][0], 0x46 + i);
        EXPECT_EQ(link.BlockToProgram, flags);
        EXPECT_EQ(link.VerifyAfterProgram, verifyAfter);
    }
}

// Programming at once after each edit: an edit during the run flags its block again (the undo
// ring does so) and may start the run over; every echo is judged against the image as it stands,
// so the run ends in OK only once the unit holds every edit.
TEST_F(LinkTransfer, EditsDuringAProgramAtOnceRunAreWrittenBeforeItsOk)
{
    image = unit.memory;
    link.VerifyAfterProgram = 0;
    ParamImage shown = image;
    auto edit = [&](int at, bool startAgain) {
        image.setByte(at, static_cast<uint8_t>(image.byte(at) + 1));
        for (int b = 1; b <= kBlockCount; ++b)
            if (!std::equal(image.block(b), image.block(b) + kFrameData, shown.block(b)))
                link.BlockToProgram[static_cast<size_t>(b)] = 1;
        shown = image;
        if (startAgain)
            link.StartProgramming();
    };
    edit(700, true); // block 5
    Tick();          // its write is on the line
    ASSERT_EQ(link.TxFrame[0], 0x05);
    edit(2000, false); // block 14, not flagged before
    std::vector<std::string> captions;
    int stage = 0;
    while (link.TransferMode != ModeIdle && ticks < 200) {
        Tick();
        captions.push_back(link.status.statusCaption);
        if (stage == 0 && link.TxFrame[0] == 0x0E) {
            edit(2001, false); // block 14 again while its echo is under way
            edit(702, false);  // block 5 again, echoed already
            stage = 1;
        } else if (stage == 1 && link.TxFrame[0] == 0x05) {
            edit(150, true); // block 2, with the run started over
            stage = 2;
        }
    }
    ASSERT_EQ(stage, 2);
    EXPECT_EQ(link.status.statusCaption, "Program device: OK");
    EXPECT_EQ(unit.memory, image);
    EXPECT_GE(CountRequests(0x05), 2);
    EXPECT_GE(CountRequests(0x02), 1);
    EXPECT_GE(CountRequests(0x0E), 2);
    // No OK before the last of them was echoed.
    EXPECT_EQ(std::count(captions.begin(), captions.end(), "Program device: OK"), 1);
    for (uint8_t flag : link.BlockToProgram)
        EXPECT_EQ(flag, 0);
}

// For every block a unit that echoes it altered: neither the Program command (with its Verify)
// nor a Program of the flagged blocks (without one) may say OK.
TEST_F(LinkTransfer, AnAlteredEchoOfAnyBlockKeepsTheProgramFromItsOk)
{
    for (int n = 0; n <= kBlockCount; ++n) {
        for (bool command : {true, false}) {
            SCOPED_TRACE(testing::Message() << "block " << n << (command ? ", Program command" : ", flagged blocks"));
            unit.rules.clear();
            unit.log.clear();
            // Block 0 is the identification block: its protocol version comes back as 72.
            const int alter = n == 0 ? 10 : n == 1 ? 1 : (n * 37) % kFrameData;
            Script("0x" + std::string(n < 16 ? "0" : "") +
                   [&] {
                       char hex[4];
                       std::snprintf(hex, sizeof hex, "%X", n);
                       return std::string(hex);
                   }() +
                   " 0 alter " + std::to_string(alter));
            image = unit.memory;
            link.TicksSinceSend = 5;
            if (command) {
                link.MenuProgramClick();
            } else {
                link.VerifyAfterProgram = 0;
                link.BlockToProgram.fill(1);
                link.StartProgramming();
            }
            bool sawOk = false;
            for (int t = 0; t < 400 && (link.TransferMode != ModeIdle || t < 300); ++t) {
                Tick();
                sawOk |= link.status.statusCaption.find(" OK") != std::string::npos;
            }
            EXPECT_FALSE(sawOk);
            const auto messages = link.TakeMessages();
            if (n == 0) {
                EXPECT_EQ(messages.size(), 1u);
            } else {
                EXPECT_EQ(link.status.statusCaption, "Program error!");
                EXPECT_EQ(CountRequests(static_cast<uint8_t>(n)), 5);
                EXPECT_NE(link.BlockToProgram[static_cast<size_t>(n)], 0);
            }
            link.BlockToProgram.fill(0);
            link.VerifyAfterProgram = 0;
        }
    }
}

// For every block a unit whose memory differs from the image in that block alone.
TEST_F(LinkTransfer, AVerifyOfAUnitThatDiffersInAnyOneBlockIsNoOk)
{
    const ParamImage memory = unit.memory;
    image = memory;
    for (int n = 1; n <= kBlockCount; ++n) {
        SCOPED_TRACE(testing::Message() << "block " << n);
        unit.memory = memory;
        unit.log.clear();
        const int at = (n - 1) * kFrameData + (n * 37) % kFrameData;
        unit.memory.setByte(at, static_cast<uint8_t>(unit.memory.byte(at) ^ 0x40));
        link.TicksSinceSend = 5;
        link.MenuVerifyClick();
        bool sawOk = false;
        while (link.TransferMode != ModeIdle && ticks < 1000000) {
            Tick();
            sawOk |= link.status.statusCaption == "Verify: OK";
        }
        EXPECT_FALSE(sawOk);
        EXPECT_EQ(link.status.statusCaption, "Verify error!");
        EXPECT_EQ(CountRequests(static_cast<uint8_t>(0x40 + n)), 5);
        EXPECT_EQ(Requests().size(), static_cast<size_t>(n - 1 + 5));
    }
}

// For every block, asked for twice because the unit's first reply to it comes back altered: the
// Verify keeps the reply it judged equal and ends in OK; an edit of that block made once the last
// block is asked for is not in the unit, so the same Verify ends in a Verify error.
TEST_F(LinkTransfer, EveryBlockIsJudgedAgainAtTheLastOneAlsoWhenItWasAskedForTwice)
{
    image = unit.memory;
    for (int n = 1; n <= kBlockCount; ++n) {
        for (bool edit : {false, true}) {
            SCOPED_TRACE(testing::Message() << "block " << n << (edit ? ", edited" : ""));
            unit.rules.clear();
            unit.log.clear();
            char rule[32];
            std::snprintf(rule, sizeof rule, "0x%02X 1 alter %d", 0x40 + n, (n * 53) % kFrameData);
            Script(rule);
            link.TicksSinceSend = 5;
            link.MenuVerifyClick();
            while (!(link.TransferMode == ModeVerify && (link.CurrentCommand & 63) == kBlockCount) && ticks < 100000)
                Tick();
            const int at = (n - 1) * kFrameData + (n * 29 + 7) % kFrameData;
            const uint8_t was = image.byte(at);
            if (edit)
                image.setByte(at, static_cast<uint8_t>(was ^ 0x04));
            RunTransfer();
            Tick(6);
            // Block 19 edited before its reply is judged differs on every transmission.
            EXPECT_EQ(CountRequests(static_cast<uint8_t>(0x40 + n)), edit && n == kBlockCount ? 5 : 2);
            EXPECT_EQ(link.status.statusCaption, edit ? "Verify error!" : "Verify: OK");
            image.setByte(at, was);
        }
    }
}

// A unit that keeps other bytes of a block than it was sent, and echoes what it kept: the echo
// differs from the image, so the block is written again, and the unit ends up holding the image.
TEST_F(LinkTransfer, AUnitThatKeepsOtherBytesOfABlockGetsItWrittenAgain)
{
    for (bool command : {true, false}) {
        SCOPED_TRACE(command ? "Program command" : "flagged blocks");
        unit.rules.clear();
        unit.log.clear();
        unit.played.clear();
        Script("0x05 1 store 17");
        image = unit.memory;
        image.setByte(700, static_cast<uint8_t>(image.byte(700) ^ 0x08));
        link.TicksSinceSend = 5;
        if (command) {
            link.MenuProgramClick();
        } else {
            link.VerifyAfterProgram = 0;
            link.BlockToProgram[5] = 1;
            link.StartProgramming();
        }
        RunTransfer();
        EXPECT_EQ(link.status.statusCaption, "Program device: OK");
        EXPECT_EQ(CountRequests(0x05), 2);
        EXPECT_EQ(unit.played["store"], 1);
        EXPECT_EQ(unit.memory, image);
    }

    // One that always keeps it wrong fails the Program, and the block stays flagged.
    unit.rules.clear();
    Script("0x05 0 store 17");
    image.setByte(701, static_cast<uint8_t>(image.byte(701) ^ 0x08));
    link.BlockToProgram[5] = 1;
    link.StartProgramming();
    RunTransfer();
    EXPECT_EQ(link.status.statusCaption, "Program error!");
    EXPECT_EQ(link.BlockToProgram[5], 1);
}

// The unit counts a fault where it changed what the unit did, not where a rule was used up.
TEST(SimUnitFaults, CountedAsPlayedOnlyWhereTheyActed)
{
    SimUnit unit;
    std::string error;
    ASSERT_TRUE(unit.LoadFaultScript("any 3 store 3\nread 1 drop\nany 1 hangup 100\nany 1 alter 2\n", &error)) << error;
    const ParamImage image = unit.memory;
    auto request = [&](uint8_t cmd) { return unit.OnRequest(BuildBlockRequest(cmd, false, image), 0); };
    unit.OnRequest(BuildMonitorRequest(false, image), 0); // store: nothing to keep; hangup, alter
    EXPECT_EQ(unit.played["hangup"], 1);
    EXPECT_EQ(unit.played["alter"], 0);
    EXPECT_EQ(unit.played["store"], 0);
    request(0x00); // store: the identification block
    EXPECT_EQ(unit.played["store"], 0);
    EXPECT_EQ(request(0x04).chunks.size(), 1u); // store: block 4 kept wrong
    EXPECT_EQ(unit.played["store"], 1);
    EXPECT_NE(unit.memory, image);
    EXPECT_TRUE(request(0x41).chunks.empty()); // dropped
    EXPECT_EQ(unit.played["drop"], 1);

    // Identification blocks of another protocol version, and to a Read without permission.
    unit.id[kIdProtocolVersion] = 72;
    unit.id[kIdReadPermission] = 0;
    request(0x40);
    request(0x00);
    EXPECT_EQ(unit.played["version"], 2);
    EXPECT_EQ(unit.played["read-lock"], 1);
}
