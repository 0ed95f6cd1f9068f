// The window's live display against the simulated unit, on a virtual clock.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <vector>

#include "link/sim_unit.h"
#include "monitor_window.h"

// After the simulated unit: Qt's "forever" would clash with its fault rules.
#include <QTest>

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
        sent.emplace_back(src, src + count);
        return true;
    }
    void purge(bool input, bool) override
    {
        if (input)
            rx_.clear();
    }

    std::vector<std::vector<uint8_t>> sent; // every write, as the program made it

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
        // The hooks are part of the link object, so the new link needs the monitor installed on it
        // before the port opens and ticks begin.
        w->Monitor = korvane::InstallMonitorUi(*w);
        w->Link->OpenComPort();
    }
    void Tick()
    {
        // The clock counts microseconds: 55000 is 55 ms, so 200 ticks make 11 s. It advances
        // first, so the timer handler works at the new time.
        now += 55000;
        w->Timer1Timer(nullptr);
    }

    // Declaration order matters: port binds to line and now, and w, whose link uses port, is
    // declared last so that it is destroyed first.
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
    EXPECT_TRUE(w->Link->status.noLinkVisible);
    EXPECT_TRUE(w->Live.LiveStale);
    EXPECT_EQ(rpm->Caption(), last);

    // It answers again (the link re-opens the port every 30 ticks): fresh values, link shown.
    unit.silent = false;
    for (int i = 0; i < 40 && w->Live.LiveStale; ++i)
        Tick();
    EXPECT_FALSE(w->Live.LiveStale);
    Tick();
    EXPECT_FALSE(w->Link->status.noLinkVisible);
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

TEST_F(MonitorSim, TuningOnSendsTheTuningSettingsAndShowsTheUnitsTuningMessages)
{
    // Tuning settings the unit is to see, valid for the tuning page: mode "all", lambda target
    // 450 mV, hysteresis, RPM, TPS/IAP tolerance, step time, step, polarity, channel 1, and the
    // maximal acceleration correction.
    const uint8_t settings[] = {1, 0, 0xC2, 0x01, 3, 4, 5, 6, 7, 1, 1, 10};
    for (int i = 0; i < 12; ++i)
        if (i != 1) // byte 2651 travels nowhere
            w->Model.image.setByte(2650 + i, settings[i]);
    w->Model.image.setByte(2651, 99);

    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->PageControl1->SetActivePageIndex(17);
    auto* box = w->Get<vcl::TCheckBox>("CheckBoxLadeniPovoleno");
    vcl::TLabel* message = Label(*w, "LabelLadeniMsg");
    ASSERT_TRUE(box && message);

    // The monitor requests that leave within n ticks.
    auto requests = [&](int n) {
        port.sent.clear();
        std::vector<std::vector<uint8_t>> out;
        for (int i = 0; i < n; ++i)
            Tick();
        for (const auto& f : port.sent)
            if (f.size() == 152 && f[0] == 0x30)
                out.push_back(f);
        return out;
    };
    auto zeros = [](const std::vector<uint8_t>& f) {
        for (int i = 1; i <= 150; ++i)
            if (f[static_cast<size_t>(i)] != 0)
                return false;
        return f[151] == 0xCF;
    };

    // Unchecked: zeros, and the unit reports tuning as off.
    for (const auto& f : requests(40))
        EXPECT_TRUE(zeros(f));
    EXPECT_EQ(message->Caption(), "Tunning is off");

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, 8));
    ASSERT_TRUE(box->Checked());
    const auto tuned = requests(12);
    ASSERT_FALSE(tuned.empty());
    std::vector<uint8_t> want(152, 0);
    want[0] = 0x30;
    want[1] = 1;
    want[2] = 1; // image byte 2650
    want[3] = 0;
    want[4] = 0xC2; // word 1326, low byte first, as stored
    want[5] = 0x01;
    const uint8_t rest[] = {3, 4, 5, 6, 7, 1, 1, 10}; // image bytes 2654..2661
    for (int i = 0; i < 8; ++i)
        want[static_cast<size_t>(6 + i)] = rest[i];
    uint8_t check = 0xFF;
    for (int i = 0; i < 151; ++i)
        check ^= want[static_cast<size_t>(i)];
    want[151] = check;
    for (const auto& f : tuned)
        EXPECT_EQ(f, want);

    // The unit answers with its tuning messages while the engine runs through its cycle.
    std::set<QString> messages;
    for (int i = 0; i < 400; ++i) {
        Tick();
        messages.insert(message->Caption());
    }
    EXPECT_EQ(messages.count("Tunning is off"), 0u);
    EXPECT_GE(messages.size(), 3u);
    const std::set<QString> tuningTexts = {
        "rpm=0", "Accelarition to big", "RPM low", "RPM high", "Jet from TPS and IAP map", "increase", "decrease",
        "OK"};
    for (const QString& m : messages)
        EXPECT_EQ(tuningTexts.count(m), 1u) << m.toStdString();

    // Unchecked again: zeros at the next request, and tuning is reported off.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, 8));
    ASSERT_FALSE(box->Checked());
    const auto plain = requests(12);
    ASSERT_FALSE(plain.empty());
    for (const auto& f : plain)
        EXPECT_TRUE(zeros(f));
    requests(12);
    EXPECT_EQ(message->Caption(), "Tunning is off");
}
