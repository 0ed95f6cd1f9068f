#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/sys/serial_port.h"
#include "sys_temp_folder.h"

namespace korvane::sys {
namespace {

using namespace std::chrono_literals;

// A pseudo-terminal: the port opens the terminal side by its name, the test
// plays the unit on the other side. `observer` is a second handle on the
// terminal side to look at its settings.
class PtyPair : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[256] = {};
        ASSERT_EQ(::openpty(&unit_, &observer_, name, nullptr, nullptr), 0);
        path_ = name;
        ::fcntl(unit_, F_SETFL, ::fcntl(unit_, F_GETFL) | O_NONBLOCK);
    }
    void TearDown() override
    {
        port_.close();
        if (observer_ >= 0)
            ::close(observer_);
        hangUp();
    }
    void hangUp()
    {
        if (unit_ >= 0)
            ::close(unit_);
        unit_ = -1;
    }

    // What the unit side receives, until `count` bytes came or nothing more
    // arrives for `quiet`.
    std::vector<std::uint8_t> unitReceives(size_t count, std::chrono::milliseconds quiet = 1000ms)
    {
        std::vector<std::uint8_t> got;
        std::uint8_t buf[4096];
        while (got.size() < count) {
            pollfd p{unit_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(quiet.count())) <= 0)
                break;
            ssize_t n = ::read(unit_, buf, sizeof buf);
            if (n <= 0)
                break;
            got.insert(got.end(), buf, buf + n);
        }
        return got;
    }

    void unitSends(const std::vector<std::uint8_t>& bytes)
    {
        ASSERT_EQ(::write(unit_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Waits (bounded) until the port sees `count` waiting bytes.
    long waitFor(long count)
    {
        long n = -1;
        for (int i = 0; i < 1000; ++i) {
            n = port_.waitingBytes();
            if (n >= count || n < 0)
                break;
            std::this_thread::sleep_for(1ms);
        }
        return n;
    }

    int unit_ = -1;
    int observer_ = -1;
    std::string path_;
    SerialPort port_;
};

// 152 bytes that a cooked line would change or act on: line ends, the
// interrupt, suspend, end-of-file and erase keys, XON/XOFF, 0xFF (the
// parity marker) and every other value.
std::vector<std::uint8_t> frameOfAwkwardBytes(std::uint8_t seed)
{
    const std::uint8_t awkward[] = {0x0D, 0x0A, 0x03, 0x1A, 0x04, 0x7F, 0x11, 0x13, 0xFF, 0x00, 0x1C, 0x15, 0x08};
    std::vector<std::uint8_t> frame(152);
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = (i % 2 == 0) ? awkward[(i / 2) % std::size(awkward)] : static_cast<std::uint8_t>(i * 37 + seed);
    return frame;
}

TEST_F(PtyPair, AFrameTravelsUnchangedEachWay)
{
    ASSERT_TRUE(port_.open(path_)) << port_.Error();
    EXPECT_EQ(port_.state(), SerialPort::State::Open);

    auto out = frameOfAwkwardBytes(1);
    EXPECT_TRUE(port_.write(out.data(), out.size(), 1000ms)) << port_.Error();
    auto got = unitReceives(152);
    EXPECT_EQ(got, out) << "nothing dropped or translated";
    EXPECT_TRUE(unitReceives(1, 100ms).empty()) << "nothing added";

    auto in = frameOfAwkwardBytes(2);
    unitSends(in);
    ASSERT_EQ(waitFor(152), 152);
    got.assign(15000, 0);
    ASSERT_EQ(port_.read(got.data(), got.size()), 152);
    got.resize(152);
    EXPECT_EQ(got, in);
    EXPECT_EQ(port_.waitingBytes(), 0);
    EXPECT_EQ(port_.read(got.data(), got.size()), 0) << "an empty line reads nothing, without blocking";
}

TEST_F(PtyPair, ReadTakesAtMostTheAskedCount)
{
    ASSERT_TRUE(port_.open(path_));
    unitSends(frameOfAwkwardBytes(3));
    ASSERT_EQ(waitFor(152), 152);
    std::array<std::uint8_t, 100> buf{};
    EXPECT_EQ(port_.read(buf.data(), buf.size()), 100);
    EXPECT_EQ(port_.waitingBytes(), 52);
}

TEST_F(PtyPair, PurgeDropsWaitingInput)
{
    ASSERT_TRUE(port_.open(path_));
    unitSends({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ASSERT_EQ(waitFor(10), 10);
    EXPECT_TRUE(port_.purge());
    EXPECT_EQ(port_.waitingBytes(), 0);
}

TEST_F(PtyPair, LineIsRaw57600EightNoneOneWithoutFlowControl)
{
    ASSERT_TRUE(port_.open(path_));
    termios t{};
    ASSERT_EQ(::tcgetattr(observer_, &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), B57600);
    EXPECT_EQ(::cfgetispeed(&t), B57600);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_NE(t.c_cflag & CLOCAL, 0u);
    EXPECT_NE(t.c_cflag & CREAD, 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | PARMRK), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(t.c_cc[VMIN], 0);
    EXPECT_EQ(t.c_cc[VTIME], 0);
}

TEST_F(PtyPair, ExclusiveWhileOpenAndCloseRestoresTheLine)
{
    termios before{};
    ASSERT_EQ(::tcgetattr(observer_, &before), 0);
    before.c_lflag |= ICANON | ECHO;
    ::cfsetspeed(&before, B9600);
    ASSERT_EQ(::tcsetattr(observer_, TCSANOW, &before), 0);
    ASSERT_EQ(::tcgetattr(observer_, &before), 0);

    ASSERT_TRUE(port_.open(path_));
    int exclusive = 0;
    ASSERT_EQ(::ioctl(observer_, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 1);

    port_.close();
    EXPECT_EQ(port_.state(), SerialPort::State::Closed);
    ASSERT_EQ(::ioctl(observer_, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
    termios after{};
    ASSERT_EQ(::tcgetattr(observer_, &after), 0);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(::cfgetospeed(&after), B9600);

    EXPECT_TRUE(port_.open(path_)) << "the released line opens again";
}

TEST_F(PtyPair, AHangUpIsReportedOnceAndTheFailedPortStaysQuiet)
{
    ASSERT_TRUE(port_.open(path_));
    hangUp();

    EXPECT_EQ(port_.waitingBytes(), -1);
    EXPECT_EQ(port_.state(), SerialPort::State::Failed);
    EXPECT_FALSE(port_.Error().empty());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(port_.waitingBytes(), 0);
    std::uint8_t b[4];
    EXPECT_EQ(port_.read(b, sizeof b), 0);
    auto frame = frameOfAwkwardBytes(4);
    EXPECT_FALSE(port_.write(frame.data(), frame.size(), 100ms));

    port_.close();
    EXPECT_EQ(port_.state(), SerialPort::State::Closed);
    // The observer still holds the terminal, so its number cannot pass to a terminal that a test
    // running beside this one opens: the name must be gone, not taken over.
    EXPECT_FALSE(port_.open(path_)) << "the device is gone";
}

TEST_F(PtyPair, AWriteCutByTheDeadlineFailsAndThePortGoesOn)
{
    ASSERT_TRUE(port_.open(path_));
    // The unit reads nothing, so the queues fill up and the deadline cuts in.
    std::vector<std::uint8_t> flood(1 << 20, 0x55);
    EXPECT_FALSE(port_.write(flood.data(), flood.size(), 50ms));
    EXPECT_EQ(port_.state(), SerialPort::State::Open);
    EXPECT_FALSE(port_.Error().empty());

    while (!unitReceives(1 << 21, 100ms).empty()) {}
    auto frame = frameOfAwkwardBytes(5);
    EXPECT_TRUE(port_.write(frame.data(), frame.size(), 1000ms)) << port_.Error();
    EXPECT_EQ(unitReceives(152), frame);
}

TEST_F(PtyPair, APseudoTerminalHasNoLatencySettingAndWorksAsItIs)
{
    ASSERT_TRUE(port_.open(path_));
    EXPECT_EQ(port_.latency(), SerialPort::Latency::NotOffered);
    unitSends({1, 2, 3});
    EXPECT_EQ(waitFor(3), 3);
}

// A driver with a low-latency flag, as a USB adapter's driver has one.
struct FakeDriver {
    bool offered = true; // the driver has the setting
    bool accepts = true; // a change is taken
    bool on = false;     // the flag as the driver holds it
    int sets = 0;
};
FakeDriver g_fake;
const SerialPort::DriverCalls kFakeCalls{
    [](int, bool* on) {
        if (!g_fake.offered)
            return false;
        *on = g_fake.on;
        return true;
    },
    [](int, bool on) {
        ++g_fake.sets;
        if (!g_fake.offered)
            return false;
        if (g_fake.accepts)
            g_fake.on = on;
        return true; // a driver may say yes and keep its timer
    },
};

TEST_F(PtyPair, LowLatencyIsAskedAtOpenAndOnlyOurOwnRequestTakenBackAtClose)
{
    struct Case {
        const char* what;
        FakeDriver driver;
        SerialPort::Latency whileOpen;
        bool onWhileOpen;
        bool onAfterClose;
        int sets; // changes asked of the driver over open and close
    };
    const Case cases[] = {
        {"flag off: switched on, and off again at close",
         {true, true, false, 0},
         SerialPort::Latency::MadeLow,
         true,
         false,
         2},
        {"flag on already: left as found", {true, true, true, 0}, SerialPort::Latency::AlreadyLow, true, true, 0},
        {"driver keeps its timer: nothing to take back",
         {true, false, false, 0},
         SerialPort::Latency::NotOffered,
         false,
         false,
         1},
        {"no such setting: used as it is", {false, true, false, 0}, SerialPort::Latency::NotOffered, false, false, 0},
    };
    SerialPort::SetDriverCalls(&kFakeCalls);
    struct Restore {
        ~Restore() { SerialPort::SetDriverCalls(nullptr); }
    } restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_fake = c.driver;
        ASSERT_TRUE(port_.open(path_));
        EXPECT_EQ(port_.latency(), c.whileOpen);
        EXPECT_EQ(g_fake.on, c.onWhileOpen);
        port_.close();
        EXPECT_EQ(g_fake.on, c.onAfterClose);
        EXPECT_EQ(g_fake.sets, c.sets);
        EXPECT_EQ(port_.latency(), SerialPort::Latency::NotOffered);
    }
    // A port that opens twice takes back its request once, at the close that ends its use.
    g_fake = {};
    ASSERT_TRUE(port_.open(path_));
    ASSERT_TRUE(port_.open(path_));
    EXPECT_TRUE(g_fake.on);
    port_.close();
    port_.close();
    EXPECT_FALSE(g_fake.on);
    EXPECT_EQ(g_fake.sets, 4);
}

TEST(SerialPort, RefusesWhatIsNoSerialDevice)
{
    testing::TempFolder dir;
    testing::putFile(dir.file("regular"), "not a port");
    struct Case {
        std::string path, why;
    } cases[] = {
        {dir.file("missing"), "a missing device"},
        {"", "no name"},
        {dir.file("regular"), "a regular file"},
        {dir.path(), "a folder"},
        {"/dev/null", "a character device that is no terminal"},
    };
    for (const auto& c : cases) {
        SerialPort port;
        EXPECT_FALSE(port.open(c.path)) << c.why;
        EXPECT_EQ(port.state(), SerialPort::State::Closed) << c.why;
        EXPECT_FALSE(port.Error().empty()) << c.why;
        EXPECT_EQ(port.waitingBytes(), -1) << c.why;
        std::uint8_t b = 0;
        EXPECT_FALSE(port.write(&b, 1, 10ms)) << c.why;
    }
}

} // namespace
} // namespace korvane::sys
