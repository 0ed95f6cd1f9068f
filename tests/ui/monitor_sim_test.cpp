// The window's live display against the simulated unit, on a virtual clock.
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "link/sim_unit.h"
#include "monitor_window.h"

using namespace monitor_test;

namespace {

class LinePort : public korvane::UnitPort {
public:
    LinePort(korvane::SimLine& line, const double& now) : line_(line), now_(now) {}
    bool open(int) override { return open_ = true; }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    int waiting() override
    {
        for (uint8_t b : line_.Output(now_))
            rx_.push_back(b);
        return static_cast<int>(rx_.size());
    }
    int read(uint8_t* dst, int max) override
    {
        int n = 0;
        for (; n < max && !rx_.empty(); ++n) {
            dst[n] = rx_.front();
            rx_.pop_front();
        }
        return n;
    }
    bool write(const uint8_t* src, int count, int) override
    {
        line_.Input(src, count, now_);
        return true;
    }
    void purge(bool input, bool) override
    {
        if (input)
            rx_.clear();
    }

private:
    korvane::SimLine& line_;
    const double& now_;
    bool open_ = false;
    std::deque<uint8_t> rx_;
};

class MonitorSim : public ::testing::Test {
protected:
    MonitorSim() : line(unit), port(line, now), w(CreateWindow())
    {
        // The window's link, on the simulated line instead of a serial port.
        w->Link = std::make_unique<korvane::UnitLink>(w->Model.image, port, w->TextTable);
        w->Monitor = korvane::InstallMonitorUi(*w);
        w->Link->OpenComPort();
    }
    void Tick()
    {
        now += 55000;
        w->Timer1Timer(nullptr);
    }

    korvane::SimUnit unit;
    korvane::SimLine line;
    double now = 0;
    LinePort port;
    std::unique_ptr<TFormHlav> w;
};

} // namespace

TEST_F(MonitorSim, LabelsFollowTheRunningEngineAndTheLinkLossIsShown)
{
    vcl::TLabel* rpm = Label(*w, "LabelRpm");
    vcl::TLabel* lambda = Label(*w, "LabelLambda");
    ASSERT_TRUE(rpm && lambda);
    std::set<QString> rpmCaptions, lambdaCaptions;
    for (int i = 0; i < 200; ++i) { // 11 s
        Tick();
        if (!w->Live.LiveStale) {
            rpmCaptions.insert(rpm->Caption());
            lambdaCaptions.insert(lambda->Caption());
            EXPECT_EQ(rpm->Caption(), QStringLiteral("RPM = %1 ").arg(w->Live.LiveRpm));
        }
    }
    EXPECT_FALSE(w->Live.LiveStale);
    EXPECT_GE(rpmCaptions.size(), 5u);
    EXPECT_GE(lambdaCaptions.size(), 5u);
    EXPECT_GT(w->Live.LiveRpm, 0);
    EXPECT_EQ(Label(*w, "LabelVersion")->Caption(), "Version - 73");

    // The unit falls silent: the link is declared lost, the values go stale but stay shown.
    unit.silent = true;
    const QString last = rpm->Caption();
    for (int i = 0; i < 40; ++i)
        Tick();
    EXPECT_TRUE(w->Link->status.spojeniVisible);
    EXPECT_TRUE(w->Live.LiveStale);
    EXPECT_EQ(rpm->Caption(), last);

    // It answers again (the link re-opens the port every 30 ticks): fresh values, link shown.
    unit.silent = false;
    for (int i = 0; i < 40 && w->Live.LiveStale; ++i)
        Tick();
    EXPECT_FALSE(w->Live.LiveStale);
    Tick();
    EXPECT_FALSE(w->Link->status.spojeniVisible);
}

TEST_F(MonitorSim, AScriptedVersion72IsReportedThenClearedByAMatchingUnit)
{
    Frame old;
    old.byte(150, 72).byte(25, 4);
    Frame good;
    good.byte(25, 5);
    unit.frameScript = {{old.sealed(), 2}, {good.sealed(), 1}};
    vcl::TLabel* version = Label(*w, "LabelVersion");
    ASSERT_TRUE(version);
    for (int i = 0; i < 14 && w->Live.LiveGear != 4; ++i)
        Tick();
    ASSERT_EQ(w->Live.LiveGear, 4);
    EXPECT_TRUE(version->Caption().endsWith("PC-73, IGN-72")) << version->Caption().toStdString();
    EXPECT_EQ(version->Color(), vcl::clRed);
    for (int i = 0; i < 30 && w->Live.LiveGear != 5; ++i)
        Tick();
    ASSERT_EQ(w->Live.LiveGear, 5);
    EXPECT_EQ(Label(*w, "LabelGear")->Caption(), "Gear = 5 ");
    EXPECT_EQ(version->Caption(), "Version - 73");
    EXPECT_EQ(version->Color(), vcl::clWhite);
}
