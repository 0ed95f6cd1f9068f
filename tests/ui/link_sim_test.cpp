// The window against korvane-sim, a process of its own on a pseudo-terminal with real line
// pacing, driven by the window's own 55 ms timer through the event loop.
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "app/formhlav.h"
#include "image/defaults.h"
#include "image/inj_defaults.h"
#include "image/validation.h"
#include "lang/language.h"
#include "platform/vcl.h"
#include "tools/sim_process.h"

using namespace korvane;

namespace {

// Runs the event loop until `done` holds or the time is up. QTest::qWaitFor sleeps 10 ms between
// its rounds, which would hold up the window's timer and cost the link its one-tick exchanges.
bool RunUntil(const std::function<bool()>& done, int timeoutMs)
{
    QEventLoop loop;
    QTimer check;
    check.setTimerType(Qt::PreciseTimer);
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    check.start(2);
    if (!done())
        loop.exec();
    return done();
}

// The validated default set of a bike with the base maps that belong to it.
ImageModel DefaultModel(uint8_t bike)
{
    ImageModel m;
    m.image.setByte(0, bike);
    SetDefaultParameters(m);
    uint8_t language = 0, com = 1, autoPort = 0;
    CheckParamLimits(m, language, com, autoPort);
    RebuildBaseInjMaps(m);
    return m;
}

class LinkSim : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/korvane-window-e2e.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        LanguageIndex = 0;
    }
    // The tests' setup points every port at nothing; this one reaches the simulated unit.
    void RouteToSim(int com)
    {
        routed = "KORVANE_COM" + QByteArray::number(com);
        savedRoute = qgetenv(routed.constData());
        qputenv(routed.constData(), QByteArray::fromStdString(dir + "/COM" + std::to_string(com)));
    }
    void TearDown() override
    {
        w.reset();
        // The window's hint handler would outlive it.
        vcl::Application()->OnHint = nullptr;
        sim.Stop();
        if (!routed.isEmpty())
            qputenv(routed.constData(), savedRoute);
        unlink((dir + "/log.txt").c_str());
        unlink((dir + "/faults.txt").c_str());
        rmdir(dir.c_str());
    }
    void StartSimAndWindow(std::vector<std::string> extra = {}, int com = 2)
    {
        RouteToSim(com);
        std::vector<std::string> options{"--ports",      dir, "--com", std::to_string(com),
                                         "--turnaround", "1", "--log", dir + "/log.txt"};
        options.insert(options.end(), extra.begin(), extra.end());
        ASSERT_TRUE(sim.Start(ExecutableDir() + "/../korvane-sim", options))
            << "korvane-sim must be built next to the tests";
        TFormHlav::SetCommandLine({"korvane"});
        w.reset(vcl::CreateForm<TFormHlav>());
        hlaseni = w->Get<vcl::TLabel>("LabelHlaseni");
        spojeni = w->Get<vcl::TLabel>("LabelSpojeni");
        version = w->Get<vcl::TLabel>("LabelVersion");
        ASSERT_EQ(w->Port->isOpen(), com == 2) << "the window starts on COM2";
    }
    // Lets the window's timer run until the link is idle again.
    bool RunTransfer(int timeoutMs = 20000)
    {
        return RunUntil([&] { return w->Link->TransferMode == ModeIdle; }, timeoutMs);
    }
    // As a file open would leave it: the image in force and shown on the page, which Verify
    // and Program store back before they send.
    void SetImage(const ImageModel& m)
    {
        w->Model.image = m.image;
        w->Model.baseInjMaps = m.baseInjMaps;
        w->ShowActivePage();
    }

    std::string dir;
    QByteArray routed, savedRoute;
    SimProcess sim;
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scope{&boxes};
    std::unique_ptr<TFormHlav> w;
    vcl::TLabel *hlaseni = nullptr, *spojeni = nullptr, *version = nullptr;
};

} // namespace

TEST_F(LinkSim, ReadWithItsVerifyAndProgramWithItsVerifyThroughTheWindowsTimer)
{
    StartSimAndWindow();
    EXPECT_TRUE(boxes.boxes.empty()) << "the port opened";
    // The unit holds the validated default set of bike 11; the window starts from another bike,
    // so the Read has something to change.
    const ImageModel unit = DefaultModel(11);
    const ImageModel other = DefaultModel(5);
    ASSERT_NE(unit.image, other.image);
    ASSERT_NE(unit.baseInjMaps, other.baseInjMaps);
    SetImage(other);
    // Idle polling finds the unit: its monitor reply is a good frame.
    ASSERT_TRUE(RunUntil([&] { return w->Link->TicksSinceGoodFrame < 6; }, 5000));

    w->Get<vcl::TButton>("ButtonRead")->click();
    EXPECT_EQ(hlaseni->Caption(), "Read:");
    ASSERT_TRUE(RunTransfer());
    EXPECT_EQ(hlaseni->Caption(), "Verify: OK");
    EXPECT_EQ(hlaseni->Color(), vcl::clBtnFace);
    EXPECT_TRUE(hlaseni->Visible());
    EXPECT_EQ(w->CGaugeProgram->Progress(), 20);
    EXPECT_EQ(w->Model.image, unit.image);
    // The base maps follow the bike that the Read brought.
    EXPECT_EQ(w->Model.baseInjMaps, unit.baseInjMaps);
    EXPECT_FALSE(spojeni->Visible());
    EXPECT_TRUE(version->Visible());

    SetImage(other);
    w->Get<vcl::TMenuItem>("MenuProgram")->Click();
    EXPECT_EQ(hlaseni->Caption(), "Program device:");
    ASSERT_TRUE(RunTransfer());
    // The tick in which the Verify completes already says what the whole command did.
    EXPECT_EQ(hlaseni->Caption(), "Program device: OK");
    EXPECT_TRUE(hlaseni->Visible());
    EXPECT_EQ(w->Link->VerifyAfterProgram, 0);
    for (uint8_t flag : w->Link->BlockToProgram)
        EXPECT_EQ(flag, 0);
    EXPECT_TRUE(boxes.boxes.empty());

    w->Close();
    sim.Stop();

    // What the window sent, as the unit saw it.
    std::vector<UnitFrame> blocks;
    int monitors = 0;
    for (const UnitFrame& f : ReadSimLog(dir + "/log.txt")) {
        ASSERT_TRUE(FrameIsGood(f.data()));
        if (f[0] == kMonitorRequest) {
            // Idle polling without live tuning: 0x30, 150 zeros, check byte 0xCF.
            ++monitors;
            EXPECT_TRUE(std::all_of(f.begin() + 1, f.begin() + 151, [](uint8_t b) { return b == 0; }));
            EXPECT_EQ(f[151], 0xCF);
            continue;
        }
        if (blocks.empty() || blocks.back() != f) // a resend on a loaded machine is allowed
            blocks.push_back(f);
    }
    EXPECT_GT(monitors, 0);
    ASSERT_EQ(blocks.size(), 78u);
    auto zeros = [](const UnitFrame& f) {
        return std::all_of(f.begin() + 1, f.begin() + 151, [](uint8_t b) { return b == 0; });
    };
    auto carries = [](const UnitFrame& f, const ParamImage& img, int n) {
        return std::equal(f.begin() + 1, f.begin() + 151, img.block(n));
    };
    for (int n = 0; n <= 19; ++n) {
        EXPECT_EQ(blocks[static_cast<size_t>(n)][0], 0x40 + n);
        EXPECT_TRUE(zeros(blocks[static_cast<size_t>(n)])) << "read request " << n;
    }
    for (int n = 1; n <= 19; ++n) {
        const UnitFrame& f = blocks[static_cast<size_t>(19 + n)];
        EXPECT_EQ(f[0], 0x40 + n);
        EXPECT_TRUE(carries(f, unit.image, n)) << "verify after read " << n;
    }
    EXPECT_EQ(blocks[39][0], 0x00);
    EXPECT_TRUE(zeros(blocks[39]));
    for (int n = 1; n <= 19; ++n) {
        const UnitFrame& f = blocks[static_cast<size_t>(39 + n)];
        EXPECT_EQ(f[0], n);
        EXPECT_TRUE(carries(f, other.image, n)) << "write " << n;
    }
    for (int n = 1; n <= 19; ++n) {
        const UnitFrame& f = blocks[static_cast<size_t>(58 + n)];
        EXPECT_EQ(f[0], 0x40 + n);
        EXPECT_TRUE(carries(f, other.image, n)) << "verify after program " << n;
    }
}

TEST_F(LinkSim, VersionMismatchBoxOpensAfterTheTickWithTheTransferOver)
{
    StartSimAndWindow({"--version", "72"});
    const ParamImage before = w->Model.image;
    bool checkedWhileOpen = false;
    boxes.whileOpen = [&](const vcl::TScriptedMessages::Box&) {
        // Ticks go on while the box is open; with the transfer over they only poll the monitor.
        EXPECT_EQ(w->Link->TransferMode, ModeIdle);
        EXPECT_FALSE(hlaseni->Visible());
        EXPECT_FALSE(w->CGaugeProgram->Visible());
        for (int i = 0; i < 8; ++i)
            w->Timer1Timer(w->Timer1);
        EXPECT_EQ(w->Link->TransferMode, ModeIdle);
        EXPECT_FALSE(hlaseni->Visible());
        checkedWhileOpen = true;
    };

    w->Get<vcl::TMenuItem>("MenuRead")->Click();
    ASSERT_TRUE(RunUntil([&] { return !boxes.boxes.empty(); }, 10000));
    QTest::qWait(200); // no second box follows
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Unmatched version of PC and Ignition programs!  PC-73, IGN-72");
    EXPECT_TRUE(checkedWhileOpen);
    EXPECT_EQ(w->Model.image, before);
    EXPECT_FALSE(w->Link->identityConfirmed);

    // Program asks for the identification block first and writes nothing to such a unit.
    boxes.whileOpen = nullptr;
    w->Get<vcl::TButton>("ButtonProgram")->click();
    ASSERT_TRUE(RunUntil([&] { return boxes.boxes.size() == 2; }, 10000));
    EXPECT_EQ(w->Link->TransferMode, ModeIdle);
    w->Close();
    sim.Stop();
    for (const UnitFrame& f : ReadSimLog(dir + "/log.txt"))
        EXPECT_TRUE(f[0] == kMonitorRequest || f[0] == 0x40 || f[0] == 0x00) << int(f[0]);
}

TEST_F(LinkSim, HangUpShowsNoConnectionUntilTheSupervisionsReopenFindsTheUnitAgain)
{
    std::ofstream(dir + "/faults.txt") << "monitor 2 drop\nmonitor 1 hangup 1500\n";
    StartSimAndWindow({"--faults", dir + "/faults.txt"});
    ASSERT_TRUE(RunUntil([&] { return spojeni->Visible(); }, 8000));
    EXPECT_FALSE(version->Visible());
    // The line returns on a new terminal; a silent re-open finds it and the monitor replies resume.
    ASSERT_TRUE(RunUntil([&] { return !spojeni->Visible(); }, 10000));
    EXPECT_TRUE(version->Visible());
    EXPECT_TRUE(boxes.boxes.empty());

    w->Get<vcl::TMenuItem>("MenuRead")->Click();
    ASSERT_TRUE(RunTransfer());
    EXPECT_EQ(hlaseni->Caption(), "Verify: OK");
}

TEST_F(LinkSim, ComAutoSearchesThePortsUntilItFindsTheUnit)
{
    StartSimAndWindow({}, 7);
    ASSERT_EQ(boxes.boxes.size(), 1u); // COM2, chosen at start, is not there
    w->Link->AutoPortIndex = 0;
    w->ComMenuItems[20]->Click();
    EXPECT_EQ(boxes.boxes.size(), 1u) << "Com Auto reports no failed port";
    EXPECT_EQ(w->Get<vcl::TLabel>("LabelCom")->Caption(), "COM= COM1");

    // The port that opens is kept while its monitor replies count as good frames.
    ASSERT_TRUE(RunUntil([&] { return version->Visible() && w->Link->TicksSinceGoodFrame < 6; }, 10000));
    EXPECT_EQ(w->Get<vcl::TLabel>("LabelCom")->Caption(), "COM= COM7");
    EXPECT_EQ(w->Link->AutoPortIndex, 6);
    EXPECT_TRUE(w->ComMenuItems[20]->Checked());
    w->Get<vcl::TButton>("ButtonRead")->click();
    ASSERT_TRUE(RunTransfer());
    EXPECT_EQ(hlaseni->Caption(), "Verify: OK");
}

TEST_F(LinkSim, TuningOnReachesTheUnitAndItsTuningMessagesShow)
{
    StartSimAndWindow();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->PageControl1->SetActivePageIndex(17);
    auto* box = w->Get<vcl::TCheckBox>("CheckBoxLadeniPovoleno");
    auto* message = w->Get<vcl::TLabel>("LabelLadeniMsg");
    ASSERT_TRUE(box && message);
    ASSERT_TRUE(RunUntil([&] { return message->Caption() == "Tunning is off"; }, 5000));

    // Space on the focused box is a user's toggle, like a click.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    ASSERT_TRUE(box->Checked());
    const std::set<QString> tuningTexts = {
        "rpm=0", "Accelarition to big", "RPM low", "RPM high", "Jet from TPS and IAP map", "increase", "decrease",
        "OK"};
    EXPECT_TRUE(RunUntil([&] { return tuningTexts.count(message->Caption()) == 1; }, 5000))
        << message->Caption().toStdString();

    QTest::keyClick(box, Qt::Key_Space);
    ASSERT_FALSE(box->Checked());
    EXPECT_TRUE(RunUntil([&] { return message->Caption() == "Tunning is off"; }, 5000));
    w->Close();
    sim.Stop();

    // The unit saw zeros, then the tuning settings with byte 1 set, then zeros again.
    std::vector<int> runs; // byte 1 of each monitor request, repeats folded
    for (const UnitFrame& f : ReadSimLog(dir + "/log.txt")) {
        if (f[0] != kMonitorRequest)
            continue;
        ASSERT_TRUE(FrameIsGood(f.data()));
        ASSERT_TRUE(f[1] == 0 || f[1] == 1);
        if (f[1] == 1) {
            EXPECT_EQ(f[2], w->Model.image.byte(2650));
            EXPECT_EQ(f[3], 0);
            EXPECT_TRUE(std::equal(f.begin() + 4, f.begin() + 14, w->Model.image.bytes.begin() + 2652));
            EXPECT_TRUE(std::all_of(f.begin() + 14, f.begin() + 151, [](uint8_t b) { return b == 0; }));
        } else {
            EXPECT_TRUE(std::all_of(f.begin() + 1, f.begin() + 151, [](uint8_t b) { return b == 0; }));
        }
        if (runs.empty() || runs.back() != f[1])
            runs.push_back(f[1]);
    }
    EXPECT_EQ(runs, (std::vector<int>{0, 1, 0}));
}

// An edit while the status reads "Verify:" (the TPS 0 % up arrow on the sensor page) is not in the
// unit, so the Verify may not end in OK, nor the idle ticks after it say "Program device: OK":
// for a Verify of its own, the Verify after a Read and the one after a Program.
TEST_F(LinkSim, AnEditDuringAVerifyEndsItInAVerifyError)
{
    StartSimAndWindow();
    ASSERT_FALSE(w->Get<vcl::TCheckBox>("CheckBoxProgHned")->Checked());
    const ImageModel unit = DefaultModel(11);
    auto* tps0 = w->Get<vcl::TUpDown>("UpDownTps0");
    ASSERT_NE(tps0, nullptr);
    std::set<std::string> captions;
    auto watch = [&](const std::function<bool()>& done, int ms) {
        return RunUntil(
            [&] {
                captions.insert(hlaseni->Caption().toStdString());
                return done();
            },
            ms);
    };
    ASSERT_TRUE(RunUntil([&] { return w->Link->TicksSinceGoodFrame < 6; }, 5000));

    // Looking first: the unit holds the image, and the sensor page stored as it shows verifies.
    SetImage(unit);
    w->PageControl1->SetActivePageIndex(10);
    w->PageControl1Change(w->PageControl1);
    w->Get<vcl::TButton>("ButtonVerify")->click();
    ASSERT_TRUE(RunTransfer());
    ASSERT_EQ(hlaseni->Caption(), "Verify: OK");

    for (const char* start : {"ButtonVerify", "ButtonRead", "ButtonProgram"}) {
        SCOPED_TRACE(start);
        SetImage(unit);
        captions.clear();
        w->Get<vcl::TButton>(start)->click();
        ASSERT_TRUE(watch(
            [&] {
                return w->Link->TransferMode == ModeVerify && (w->Link->CurrentCommand & 63) >= 3 &&
                       hlaseni->Caption() == "Verify:";
            },
            20000));
        const uint8_t before = w->Model.image.byte(33);
        tps0->Step(vcl::btNext);
        ASSERT_NE(w->Model.image.byte(33), before) << "the arrow edits block 1, compared already";
        ASSERT_TRUE(watch([&] { return w->Link->TransferMode == ModeIdle; }, 20000));
        EXPECT_EQ(hlaseni->Caption(), "Verify error!");
        EXPECT_EQ(hlaseni->Color(), vcl::clRed);
        EXPECT_EQ(w->Link->ProgramDone, 0);
        // Idle ticks, where a programming's OK would appear, also once the unit's save is over.
        watch([&] { return w->Link->UnitSaveCountdown == 0; }, 8000);
        watch([] { return false; }, 700);
        EXPECT_EQ(captions.count("Verify: OK"), 0u);
        EXPECT_EQ(captions.count("Program device: OK"), 0u);
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

// Programming at once after each edit, with edits made while the run is under way: the run ends
// in OK only when the unit holds the last of them, as a Verify afterwards shows.
TEST_F(LinkSim, EditsDuringAProgramAtOnceRunAllReachTheUnit)
{
    StartSimAndWindow();
    ASSERT_TRUE(RunUntil([&] { return w->Link->TicksSinceGoodFrame < 6; }, 5000));
    SetImage(DefaultModel(11));
    w->PageControl1->SetActivePageIndex(10);
    w->PageControl1Change(w->PageControl1);
    w->Get<vcl::TCheckBox>("CheckBoxProgHned")->SetChecked(true);
    auto* tps0 = w->Get<vcl::TUpDown>("UpDownTps0");
    auto* water = w->ParamUpDowns[257]; // coolant sensor at 5 degrees, block 2
    ASSERT_TRUE(tps0 && water);
    auto click = [&](vcl::TUpDown* u) {
        const ParamImage before = w->Model.image;
        u->Step(u->Position() + u->Increment() <= u->Max() ? vcl::btNext : vcl::btPrev);
        ASSERT_NE(w->Model.image, before);
    };

    click(tps0);
    click(water);
    ASSERT_EQ(w->Link->TransferMode, ModeProgram);
    // Each block edited again while its own write is on the line and its echo under way: the run
    // starts over on that very block, and the echo that comes back is the old one.
    for (const auto& [u, block] : {std::pair{tps0, 1}, std::pair{water, 2}}) {
        const int n = block;
        ASSERT_TRUE(RunUntil([&] { return w->Link->CurrentCommand == n; }, 5000)) << n;
        click(u);
    }
    std::set<std::string> captions;
    ASSERT_TRUE(RunUntil(
        [&] {
            captions.insert(hlaseni->Caption().toStdString());
            return w->Link->TransferMode == ModeIdle;
        },
        20000));
    EXPECT_EQ(hlaseni->Caption(), "Program device: OK");
    EXPECT_EQ(captions.count("Program device: OK"), 1u);
    for (uint8_t flag : w->Link->BlockToProgram)
        EXPECT_EQ(flag, 0);

    w->Get<vcl::TCheckBox>("CheckBoxProgHned")->SetChecked(false);
    w->Get<vcl::TButton>("ButtonVerify")->click();
    ASSERT_TRUE(RunTransfer());
    EXPECT_EQ(hlaseni->Caption(), "Verify: OK");
    EXPECT_TRUE(boxes.boxes.empty());
}
