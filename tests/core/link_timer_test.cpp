/*
 * Drives the link's timer by hand and checks on which tick it sends, resends, gives up, declares
 * the link lost and re-opens a port. The fixture joins a UnitLink to a FakePort that holds the
 * bytes waiting to be read and notes writes with the current tick number. Tests often set the
 * link's counters directly to start just before the event they are after, push reply frames and
 * then tick. Because one tick both reads and counts, a frame must be in the port before the tick
 * that is to handle it.
 */
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "link/unit_link.h"
#include "link_test_texts.h"

using namespace korvane;

namespace {

// A port whose line the test fills by hand and whose writes it records by tick.
class FakePort : public UnitPort {
public:
    std::set<int> present{2};
    std::vector<int> opens; // every port number tried
    int opened = 0;         // the open one, 0 = none
    std::deque<uint8_t> rx;
    bool queryFails = false;
    bool writeCutOff = false;
    bool hungUp = false; // the line went away; the device is still held
    int closes = 0;      // releases of a held device
    int outputPurges = 0;
    int lastReadMax = 0;
    struct Write {
        int tick;
        UnitFrame frame;
    };
    std::vector<Write> writes;
    // Points at the fixture's tick counter; while it is null, writes are noted as tick 0.
    int* tick = nullptr;

    bool open(int n) override
    {
        // Noted before the check, so failed attempts count as well.
        opens.push_back(n);
        if (!present.count(n))
            return false;
        opened = n;
        return true;
    }
    void close() override
    {
        // Goes by the held device and not by isOpen, so releasing a hung-up line still counts,
        // while a second close adds nothing.
        closes += opened != 0 ? 1 : 0;
        opened = 0;
        hungUp = false;
    }
    // After a hang-up the port reports closed though opened keeps its number, so a lost line
    // differs from a released one.
    bool isOpen() const override { return opened != 0 && !hungUp; }
    int waiting() override { return queryFails ? -1 : static_cast<int>(rx.size()); }
    int read(uint8_t* dst, int max) override
    {
        lastReadMax = max;
        int n = 0;
        while (n < max && !rx.empty()) {
            dst[n++] = rx.front();
            rx.pop_front();
        }
        return n;
    }
    bool write(const uint8_t* src, int count, int) override
    {
        // A cut-off write leaves no entry, so the log holds whole frames.
        if (writeCutOff)
            return false;
        Write w{tick ? *tick : 0, {}};
        std::copy(src, src + count, w.frame.begin());
        writes.push_back(w);
        return true;
    }
    void purge(bool, bool output) override { outputPurges += output ? 1 : 0; }

    void Push(const UnitFrame& f) { rx.insert(rx.end(), f.begin(), f.end()); }
};

UnitFrame Reply(uint8_t command, uint8_t fill = 0)
{
    UnitFrame f{};
    f[0] = command;
    for (int i = 1; i <= 150; ++i)
        f[static_cast<size_t>(i)] = fill;
    // Sealing comes last, since the check byte 151 depends on the bytes filled before it.
    SealFrame(f);
    return f;
}

UnitFrame IdReply(uint8_t command, uint8_t version = 73, uint8_t permission = 1)
{
    UnitFrame f{};
    f[0] = command;
    // The payload starts at byte 1, so offsets 9 and 10 land in frame bytes 10 and 11.
    f[1 + 9] = permission;
    f[1 + 10] = version;
    SealFrame(f);
    return f;
}

class LinkTimer : public ::testing::Test {
protected:
    LinkTimer() : link(image, port, texts)
    {
        FillEnglish(texts);
        port.tick = &ticks;
    }
    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            // Counted before the timer runs, so the first tick is 1 and a write made in it is
            // noted as such.
            ++ticks;
            link.Timer1Timer();
        }
    }
    std::vector<int> WriteTicks(uint8_t command) const
    {
        std::vector<int> out;
        for (const auto& w : port.writes)
            if (w.frame[0] == command)
                out.push_back(w.tick);
        return out;
    }

    ParamImage image;
    TextTable texts;
    FakePort port;
    UnitLink link;
    int ticks = 0;
};

} // namespace

TEST_F(LinkTimer, FirstRequestGoesAtTheEndOfTheRunningWindow)
{
    struct Case {
        uint16_t ticksSinceSend;
        int firstSendTick;
    };
    // A request leaves on the sixth tick after the last send, which here is tick 6 minus the
    // starting count: 5 gives 1, 0 gives 6 and 3 gives 3. Six ticks are too few for a repeat even
    // in the first case, where it would come on tick 7.
    for (const Case c : {Case{5, 1}, Case{0, 6}, Case{3, 3}}) {
        port.writes.clear();
        ticks = 0;
        link.OpenComPort();
        link.TicksSinceSend = c.ticksSinceSend;
        link.MenuReadClick();
        Tick(6);
        EXPECT_EQ(WriteTicks(0x40), std::vector<int>{c.firstSendTick}) << c.ticksSinceSend;
        EXPECT_TRUE(WriteTicks(0x30).empty()); // no monitor request while a transfer runs
    }
}

TEST_F(LinkTimer, SilentUnitFailsTheReadAfterFiveTransmissions)
{
    link.OpenComPort();
    link.TicksSinceSend = 0;
    link.MenuReadClick();
    EXPECT_EQ(link.status.statusCaption, "Read:");
    EXPECT_TRUE(link.status.statusVisible);
    EXPECT_TRUE(link.status.gaugeVisible);

    Tick(35);
    // Five sends, six ticks apart. The link waits one more window after the last of them before it
    // gives up on tick 36.
    EXPECT_EQ(WriteTicks(0x40), (std::vector<int>{6, 12, 18, 24, 30}));
    EXPECT_EQ(link.TransferMode, ModeRead);
    EXPECT_EQ(link.status.statusCaption, "Read:");

    Tick(); // 36: the sixth window end
    EXPECT_EQ(link.TransferMode, ModeIdle);
    EXPECT_EQ(link.status.statusCaption, "Read error!");
    EXPECT_EQ(link.status.statusColour, StatusColour::Red);
    EXPECT_EQ(link.StatusCountdown, 199); // set to 200 and counted down in the same tick
    EXPECT_EQ(WriteTicks(0x40).size(), 5u);

    // 199 less 198 leaves 1 on tick 234. The next tick brings 0 and hides the status, while the
    // caption stays.
    Tick(198); // 234
    EXPECT_TRUE(link.status.statusVisible);
    Tick(); // 235
    EXPECT_FALSE(link.status.statusVisible);
    EXPECT_FALSE(link.status.gaugeVisible);
    EXPECT_EQ(link.status.statusCaption, "Read error!");

    // The next start is no error.
    link.MenuVerifyClick();
    EXPECT_EQ(link.status.statusCaption, "Verify:");
    EXPECT_EQ(link.status.statusColour, StatusColour::BtnFace);
}

TEST_F(LinkTimer, FinalStatusIsShownEvenAfterTheStartStatusTimedOut)
{
    link.OpenComPort();
    link.TicksSinceSend = 0;
    link.MenuReadClick();
    link.StatusCountdown = 1; // as if the transfer had outlasted its countdown
    Tick();
    ASSERT_FALSE(link.status.statusVisible);
    // This reaches tick 36 in all, when the fifth transmission's window ends: the error must bring
    // back the hidden status and gauge.
    Tick(35);
    EXPECT_EQ(link.status.statusCaption, "Read error!");
    EXPECT_TRUE(link.status.statusVisible);
    EXPECT_TRUE(link.status.gaugeVisible);
}

TEST_F(LinkTimer, MonitorRequestEverySixIdleTicks)
{
    link.OpenComPort();
    // Any mode other than Program, Verify and Read is idle.
    for (uint16_t mode : {uint16_t{ModeIdle}, uint16_t{7}}) {
        port.writes.clear();
        ticks = 0;
        link.TicksSinceSend = 0;
        link.TransferMode = mode;
        // A block command left from an earlier transfer must not go out while idle.
        link.CurrentCommand = 0x45;
        link.liveTuning = false;
        Tick(19);
        EXPECT_EQ(WriteTicks(0x30), (std::vector<int>{6, 12, 18})) << mode;
        EXPECT_EQ(port.writes.size(), 3u) << mode;
        // With a zero payload the check byte is the complement of the command: 0x30 gives 0xCF, as
        // 0x40 gives 0xBF further down.
        EXPECT_EQ(port.writes[0].frame[151], 0xCF) << mode;
        EXPECT_EQ(link.status.statusCaption, "") << mode;
    }

    // With live tuning on the idle request carries the tuning settings.
    image.setByte(2650, 9);
    link.liveTuning = true;
    port.writes.clear();
    // The last request left on tick 18, so these ticks, 20 to 25, hold one send, on tick 24. Image
    // byte 2650 travels in frame byte 2, behind the tuning flag in byte 1.
    Tick(6);
    ASSERT_EQ(port.writes.size(), 1u);
    EXPECT_EQ(port.writes[0].frame[1], 1);
    EXPECT_EQ(port.writes[0].frame[2], 9);
    EXPECT_TRUE(FrameIsGood(port.writes[0].frame.data()));
}

TEST_F(LinkTimer, RequestBeyondBlock19IsNeverAnswered)
{
    // A block number above 19 is no image block: a reply to it is dropped like any stranger.
    link.OpenComPort();
    struct Case {
        uint16_t mode;
        uint8_t command;
    };
    // 0x54 is read or verify block 20 (0x40 + 20) and 0x14 is write block 20. A reply carries the
    // request's command with the top bit flipped, 0xD4 for 0x54, so these replies match in their
    // code and fail on the block number.
    for (const Case c : {Case{ModeRead, 0x54}, Case{ModeVerify, 0x54}, Case{ModeProgram, 0x14}, Case{ModeRead, 0x7F}}) {
        const ParamImage before = image;
        link.TransferMode = c.mode;
        link.CurrentCommand = c.command;
        link.TicksSinceGoodFrame = 10;
        port.Push(Reply(static_cast<uint8_t>(c.command ^ 0x80), 0x33));
        Tick();
        // 11 and not 1 shows that the frame did not count as good.
        EXPECT_EQ(link.TicksSinceGoodFrame, 11) << int(c.command);
        EXPECT_EQ(link.TransferMode, c.mode) << int(c.command);
        EXPECT_EQ(link.CurrentCommand, c.command) << int(c.command);
        EXPECT_EQ(image, before) << int(c.command);
    }
}

TEST_F(LinkTimer, StartUpWithoutAUnit)
{
    port.present.clear();
    link.ReopenSilently = 1; // start-up always reports a port that cannot be opened
    link.FormCreate();
    EXPECT_EQ(link.TakeMessages(), std::vector<std::string>{"Com opening error!"});
    EXPECT_EQ(link.status.comCaption, "COM= COM2");
    EXPECT_TRUE(link.status.comChecked[1]);

    Tick(6);
    EXPECT_FALSE(link.status.noLinkVisible);
    EXPECT_TRUE(link.status.versionVisible);
    Tick(); // 7
    EXPECT_TRUE(link.status.noLinkVisible);
    EXPECT_FALSE(link.status.versionVisible);

    // Lost from tick 7: the 30th lost tick (36) re-opens, silently.
    Tick(28);
    EXPECT_EQ(port.opens.size(), 1u);
    Tick();
    EXPECT_EQ(port.opens, (std::vector<int>{2, 2}));
    EXPECT_TRUE(link.TakeMessages().empty());
    // The count starts again after a re-open, so the next one comes 30 lost ticks later, on tick
    // 66.
    Tick(30);
    EXPECT_EQ(port.opens.size(), 3u);
    EXPECT_EQ(link.AutoPortIndex, 2); // advances also with a fixed port
    EXPECT_TRUE(link.TakeMessages().empty());

    // The menu speaks again after the silent re-opens.
    link.MenuCom1Click(1);
    EXPECT_EQ(link.TakeMessages(), std::vector<std::string>{"Com opening error!"});
}

TEST_F(LinkTimer, LiveMarksComeLastInEveryTick)
{
    link.OpenComPort();
    // The link is lost on the tick that begins with this count at 24. The first tick ends at 24,
    // and the second shows the loss.
    link.TicksSinceGoodFrame = 23;
    std::vector<bool> lostSeen;
    link.hooks.updateLiveMarks = [&] { lostSeen.push_back(link.status.noLinkVisible); };
    Tick(2); // the second tick declares the link lost before the marks are drawn
    EXPECT_EQ(lostSeen, (std::vector<bool>{false, true}));
}

TEST_F(LinkTimer, PrintingShowsTheVersionLabelInsteadOfTheLostLink)
{
    link.TicksSinceGoodFrame = 24;
    link.printing = true;
    Tick();
    EXPECT_FALSE(link.status.noLinkVisible);
    EXPECT_TRUE(link.status.versionVisible);
}

TEST_F(LinkTimer, ReopenCountCarriesOverWhenTheLinkComesBack)
{
    link.OpenComPort();
    link.TicksSinceGoodFrame = 24;
    Tick(17);
    ASSERT_EQ(link.ReopenTicks, 17);
    port.Push(Reply(0xB0));
    Tick();
    EXPECT_FALSE(link.status.noLinkVisible);
    EXPECT_EQ(link.TicksSinceGoodFrame, 1);
    Tick(23); // TicksSinceGoodFrame back at 24
    const size_t opensBefore = port.opens.size();
    // The good frame did not clear the 17 lost ticks, so 13 more make the 30 needed: twelve do
    // nothing, the next one re-opens.
    Tick(12);
    EXPECT_EQ(port.opens.size(), opensBefore);
    Tick(); // the 13th lost tick
    EXPECT_EQ(port.opens.size(), opensBefore + 1);
}

TEST_F(LinkTimer, ComAutoWithoutPortsTriesOnePortATick)
{
    port.present.clear();
    link.ComPortChoice = kComAuto;
    link.FormCreate();
    EXPECT_TRUE(link.TakeMessages().empty());
    // A failed automatic open sets the count far past the limit of 30, so the next lost tick tries
    // the following port without waiting.
    EXPECT_EQ(link.ReopenTicks, 200);
    Tick(6);
    EXPECT_EQ(port.opens, std::vector<int>{1});
    // Ticks 7 to 28 are lost ones and make 22 attempts: ports 2 to 21, then round to 1 and 2.
    Tick(22);
    std::vector<int> expected{1};
    for (int n = 2; n <= 21; ++n)
        expected.push_back(n);
    expected.push_back(1);
    expected.push_back(2);
    EXPECT_EQ(port.opens, expected);
    EXPECT_TRUE(link.TakeMessages().empty());
}

TEST_F(LinkTimer, ComAutoStaysThirtyLostTicksOnAPortThatOpens)
{
    port.present = {3};
    link.ComPortChoice = kComAuto;
    link.TicksSinceGoodFrame = 24;
    link.OpenComPort(); // COM1: absent
    Tick(2);            // COM2 absent, COM3 opens
    EXPECT_EQ(port.opens, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(port.opened, 3);
    // A port that opened gets 30 lost ticks to answer before the search moves on.
    Tick(29);
    EXPECT_EQ(port.opens.size(), 3u);
    Tick(); // the 30th lost tick on COM3 moves on
    EXPECT_EQ(port.opens.back(), 4);
    EXPECT_EQ(link.status.comCaption, "COM= COM4");
    EXPECT_TRUE(link.TakeMessages().empty());
}

TEST_F(LinkTimer, HungUpLineIsReleasedAtTheReopenAndAtClose)
{
    port.present.clear(); // the adapter was pulled: its name is gone as well
    port.opened = 2;
    port.hungUp = true;
    link.TicksSinceGoodFrame = 24;
    // One short of 30, so the next lost tick re-opens.
    link.ReopenTicks = 29;
    Tick();
    // The device must be released though isOpen is already false; a link that closed only open
    // ports would keep it held.
    EXPECT_EQ(port.closes, 1);
    EXPECT_EQ(port.opens, std::vector<int>{2});

    port.opened = 2;
    port.hungUp = true;
    link.FormClose();
    EXPECT_EQ(port.closes, 2);
}

TEST_F(LinkTimer, PortMenu)
{
    port.present = {7};
    // Menu items count from 0, so item 2 is COM3; item 20 is Com Auto.
    link.MenuCom1Click(2); // "Com 3", absent
    EXPECT_EQ(link.ComPortChoice, 2);
    EXPECT_EQ(link.status.comCaption, "COM= COM3");
    EXPECT_EQ(link.TakeMessages(), std::vector<std::string>{"Com opening error!"});
    for (int i = 0; i < kComMenuItems; ++i)
        EXPECT_EQ(link.status.comChecked[static_cast<size_t>(i)], i == 2) << i;

    link.AutoPortIndex = 6;
    link.MenuCom1Click(kComAuto); // Com Auto opens AutoPortIndex + 1
    EXPECT_EQ(port.opened, 7);
    EXPECT_EQ(link.status.comCaption, "COM= COM7");
    EXPECT_TRUE(link.status.comChecked[20]);

    link.AutoPortIndex = 0;
    link.MenuCom1Click(kComAuto); // Com Auto failing: no message
    EXPECT_TRUE(link.TakeMessages().empty());
    EXPECT_EQ(link.ReopenTicks, 200);

    link.MenuCom1Click(99); // no such item: the choice stays
    EXPECT_EQ(link.ComPortChoice, kComAuto);
}

TEST_F(LinkTimer, PollReadsOnlyWholeFramesAndHandlesTheFirst)
{
    link.OpenComPort();
    int monitorFrames = 0;
    link.hooks.parseMonitorFrame = [&](const uint8_t* f) { monitorFrames += f[0] == 0xB0; };
    link.TicksSinceGoodFrame = 20;

    const UnitFrame mon = Reply(0xB0);
    // One byte short of a 152-byte frame. The link must leave the bytes in the port until the last
    // one arrives.
    port.rx.insert(port.rx.end(), mon.begin(), mon.end() - 1); // 151 bytes
    Tick();
    EXPECT_EQ(port.rx.size(), 151u);
    EXPECT_EQ(monitorFrames, 0);
    port.rx.push_back(mon[151]);
    Tick();
    EXPECT_TRUE(port.rx.empty());
    EXPECT_EQ(monitorFrames, 1);
    EXPECT_EQ(link.TicksSinceGoodFrame, 1); // reset by the frame, counted by the same tick

    // Two frames waiting: both read, only the first handled.
    port.Push(mon);
    port.Push(mon);
    Tick();
    EXPECT_TRUE(port.rx.empty());
    EXPECT_EQ(monitorFrames, 2);

    // A bad check byte changes nothing.
    UnitFrame bad = mon;
    bad[151] ^= 1;
    link.TicksSinceGoodFrame = 10;
    port.Push(bad);
    Tick();
    EXPECT_EQ(monitorFrames, 2);
    EXPECT_EQ(link.TicksSinceGoodFrame, 11);

    // A flood is read at most 15000 bytes at a time.
    port.rx.assign(20000, 0x11);
    Tick();
    EXPECT_EQ(port.lastReadMax, 15000);
    EXPECT_EQ(port.rx.size(), 5000u);

    // A failing query reads nothing.
    port.rx.clear();
    port.Push(mon);
    port.queryFails = true;
    Tick();
    EXPECT_EQ(port.rx.size(), 152u);
}

TEST_F(LinkTimer, MonitorReplyIsHandedOverDuringATransfer)
{
    link.OpenComPort();
    int monitorFrames = 0;
    link.hooks.parseMonitorFrame = [&](const uint8_t*) { ++monitorFrames; };
    link.MenuReadClick();
    port.Push(Reply(0xB0));
    Tick();
    EXPECT_EQ(monitorFrames, 1);
    EXPECT_EQ(link.TransferMode, ModeRead);
}

TEST_F(LinkTimer, RepliesThatDoNotAnswerTheRequestAreDropped)
{
    link.OpenComPort();
    link.TicksSinceSend = 5;
    link.MenuReadClick();
    Tick(); // sends ReadBlock 0
    link.TicksSinceGoodFrame = 5;
    // 0xC1 answers block 1, 0x40 is the request's own code without the reply bit, and 0x80 answers
    // a write. The waiting command is 0x40, so its answer has to be 0xC0.
    for (const UnitFrame& f : {IdReply(0xC1), IdReply(0x40), IdReply(0x80)}) {
        port.Push(f);
        Tick();
    }
    UnitFrame badCheck = IdReply(0xC0);
    badCheck[151] ^= 0x80;
    port.Push(badCheck);
    Tick();
    EXPECT_EQ(link.CurrentCommand, 0x40);
    // Five plus one for each of the four ticks: none of the replies was taken as a good frame.
    EXPECT_EQ(link.TicksSinceGoodFrame, 9);
    EXPECT_FALSE(link.identityConfirmed);

    // Idle: even the right reply is ignored.
    link.TransferMode = ModeIdle;
    port.Push(IdReply(0xC0));
    Tick();
    EXPECT_EQ(link.TicksSinceGoodFrame, 10);
}

TEST_F(LinkTimer, WriteCutOffByTheDeadlineIsFlushedAndSentAgainWhole)
{
    link.OpenComPort();
    link.TicksSinceSend = 5;
    link.MenuReadClick();
    port.writeCutOff = true;
    Tick();
    EXPECT_EQ(port.outputPurges, 1);
    port.writeCutOff = false;
    // The cut-off attempt counts as a send, so the retry waits a full window and leaves on tick 7.
    // The purge before it keeps leftover output from running into the new frame.
    Tick(6);
    ASSERT_EQ(WriteTicks(0x40), std::vector<int>{7});
    EXPECT_EQ(port.writes[0].frame[151], 0xBF);
}

TEST_F(LinkTimer, IdentityConfirmedOnlyWhileTheLinkAndPortLast)
{
    link.OpenComPort();
    link.TicksSinceSend = 5;
    link.MenuReadClick();
    Tick();
    port.Push(IdReply(0xC0));
    Tick();
    EXPECT_TRUE(link.identityConfirmed);
    // The accepted identification moves the transfer on to block 1.
    EXPECT_EQ(link.CurrentCommand, 0x41);

    link.TicksSinceGoodFrame = 24; // the link is lost
    Tick();
    EXPECT_FALSE(link.identityConfirmed);

    // Set by hand, as the lost link has just cleared it, to show that choosing a port clears it by
    // itself.
    link.identityConfirmed = true;
    link.MenuCom1Click(1);
    EXPECT_FALSE(link.identityConfirmed);
}

TEST_F(LinkTimer, SavingProgressWhileIdle)
{
    link.OpenComPort();
    link.status.statusColour = StatusColour::Red; // as an earlier error left it
    link.UnitSaveCountdown = 5782 / 2 + 1;
    Tick();
    EXPECT_EQ(link.status.statusCaption, "Saving:");
    EXPECT_EQ(link.status.statusColour, StatusColour::BtnFace);
    EXPECT_EQ(link.status.gaugeProgress, 9); // (5782 - 2892) * 20 / 5782, truncated
    EXPECT_EQ(link.StatusCountdown, 199);
    EXPECT_FALSE(link.status.statusVisible); // visibility is left alone
    link.UnitSaveCountdown = 9000;           // beyond full scale: the gauge stays within its range
    Tick();
    // Without the lower bound the result would be (5782 - 9000) * 20 / 5782 = -11.
    EXPECT_EQ(link.status.gaugeProgress, 0);
}
