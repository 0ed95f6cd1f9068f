// The program killed while it saves a parameter file through the File menu and then closes its
// window, which writes the INI and the state file: at each call that changes a file, and at
// random moments. Every file under its real name is always its old version or its new one,
// whole; what a killed write leaves beside it is its own temporary file, which the next run
// removes.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "files/param_file.h"
#include "files/settings.h"
#include "image/defaults.h"
#include "image/validation.h"

#ifdef KORVANE_KILL_SHIM

using namespace korvane;

namespace {

const QString kParamName = QStringLiteral("bike.ign");
const QString kIniName = QStringLiteral("Korvane_2007_v73ini");
const QString kStateName = QStringLiteral("_Korvane_2007_v73ini");

struct Files {
    QByteArray param, ini, state;
    bool operator==(const Files&) const = default;
};

// One file call the preloaded counter saw, as "<number> <microseconds> <call> <path>".
struct Call {
    long us = 0;
    QString call, path;
};

struct ProbeRun {
    bool killed = false;
    int exitCode = 0;
    QByteArray errors;
    std::vector<Call> calls;
};

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void Put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The settings folder and the folder of the saved file, below one root that the counter watches.
class Sandbox {
public:
    QString Root() const { return root_.path(); }
    QString Config() const { return root_.filePath("config"); }
    QString Settings() const { return root_.filePath("config/korvane"); }
    QString Maps() const { return root_.filePath("maps"); }
    QString Param() const { return Maps() + "/" + kParamName; }
    QString Ini() const { return Settings() + "/" + kIniName; }
    QString State() const { return Settings() + "/" + kStateName; }

    void Reset(const Files& f) const
    {
        QDir(Settings()).removeRecursively();
        QDir(Maps()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Settings()));
        ASSERT_TRUE(QDir().mkpath(Maps()));
        Put(Param(), f.param);
        Put(Ini(), f.ini);
        Put(State(), f.state);
    }
    Files Read() const { return {Bytes(Param()), Bytes(Ini()), Bytes(State())}; }

    // Names beside the three files; each must be a temporary file of its neighbour.
    QStringList Others() const
    {
        QStringList out;
        const auto filters = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        for (const QString& n : QDir(Maps()).entryList(filters))
            if (n != kParamName)
                out << "maps/" + n;
        for (const QString& n : QDir(Settings()).entryList(filters))
            if (n != kIniName && n != kStateName)
                out << "config/korvane/" + n;
        return out;
    }

    ProbeRun Probe(long killAt, long killAfterUs = 0) const
    {
        QFile::remove(log_.filePath("calls"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", Config());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        for (int n = 1; n <= 21; ++n)
            env.insert(QString("KORVANE_COM%1").arg(n), "/nonexistent/korvane-test-port");
        env.insert("KORVANE_PROBE_SAVE_AS", Param());
        env.insert("LD_PRELOAD", KORVANE_KILL_SHIM);
        env.insert("KORVANE_KILL_ROOT", Root());
        env.insert("KORVANE_KILL_LOG", log_.filePath("calls"));
        env.insert("KORVANE_KILL_AT", QString::number(killAt));
        env.insert("KORVANE_KILL_AFTER_US", QString::number(killAfterUs));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(KORVANE_SAVE_CLOSE_PROBE), {});
        ProbeRun run;
        if (!program.waitForFinished(30000)) {
            program.kill();
            program.waitForFinished();
            run.errors = "the probe did not finish";
        }
        run.killed = program.exitStatus() == QProcess::CrashExit;
        run.exitCode = program.exitCode();
        run.errors += program.readAllStandardError();
        for (const QByteArray& line : Bytes(log_.filePath("calls")).split('\n')) {
            const QList<QByteArray> w = line.split(' ');
            if (w.size() >= 4)
                run.calls.push_back({w[1].toLong(), QString::fromUtf8(w[2]),
                                     QString::fromUtf8(line.mid(w[0].size() + w[1].size() + w[2].size() + 3))});
        }
        return run;
    }

private:
    QTemporaryDir root_;
    QTemporaryDir log_;
};

ImageModel Bike11(const char* note)
{
    ImageModel m;
    m.image.setByte(field::bBikeCode, 11);
    SetDefaultParameters(m);
    uint8_t language = 0, com = 1, autoPort = 0;
    CheckParamLimits(m, language, com, autoPort);
    for (size_t i = 0; note[i]; ++i)
        m.image.setByte(field::bMemoNotes + static_cast<int>(i), static_cast<uint8_t>(note[i]));
    return m;
}

// What the files hold before each run: the bike page active, another file last saved.
Files OldFiles()
{
    Files f;
    f.param = QByteArray::fromStdString(WriteTextParamFile(Bike11("old file").image, {}));
    f.ini = "[BASIC]\r\nPageControl1->ActivePageIndex=0\r\nFile=old.ign\r\nIniDir=/home/tuner/old.ign\r\n";
    f.state = QByteArray::fromStdString(FormatStateFile({Bike11("old state").image, {}}));
    return f;
}

bool IsTemporaryOf(const QString& other)
{
    static const QRegularExpression pattern(
        "^(maps/\\.bike\\.ign|config/korvane/\\._?Korvane_2007_v73ini)\\.tmp[A-Za-z0-9]{6}$");
    return pattern.match(other).hasMatch();
}

// Each file is its old or its new version; anything else beside them is a temporary file.
void ExpectOldOrNew(const Sandbox& box, const Files& old, const Files& now, const std::string& where)
{
    const Files got = box.Read();
    EXPECT_TRUE(got.param == old.param || got.param == now.param) << where << ": the saved file is half written";
    EXPECT_TRUE(got.ini == old.ini || got.ini == now.ini) << where << ": the INI file is half written\n"
                                                          << got.ini.toStdString();
    EXPECT_TRUE(got.state == old.state || got.state == now.state) << where << ": the state file is half written";
    for (const QString& o : box.Others())
        EXPECT_TRUE(IsTemporaryOf(o)) << where << " left " << o.toStdString();
}

// The run of the probe that nothing interrupts: the new versions of the three files, and the calls.
struct Baseline {
    Files now;
    std::vector<Call> calls;
};

Baseline CleanRun(const Sandbox& box, const Files& old)
{
    Baseline b;
    box.Reset(old);
    const ProbeRun run = box.Probe(0);
    EXPECT_FALSE(run.killed);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(run.errors.contains("message on saving") || run.errors.contains("the probe"))
        << "the save and close ran with a message: " << run.errors.toStdString();
    b.now = box.Read();
    b.calls = run.calls;
    return b;
}

// After a killed run, a run to the end replaces all three and clears what the killed one left.
void ExpectNextRunClearsUp(const Sandbox& box, const Files& now, const std::string& where)
{
    const ProbeRun run = box.Probe(0);
    EXPECT_FALSE(run.killed) << where;
    EXPECT_EQ(box.Read(), now) << where << ": the next run did not write the files whole";
    EXPECT_EQ(box.Others().join(' ').toStdString(), "") << where << ": the next run left temporary files";
}

} // namespace

TEST(KilledSaveAndClose, AtEachFileCallEveryFileIsOldOrNewWhole)
{
    Sandbox box;
    const Files old = OldFiles();
    const Baseline base = CleanRun(box, old);
    ASSERT_FALSE(HasFailure());
    // The run changed all three, and wrote them whole.
    ASSERT_NE(base.now.param, old.param);
    ASSERT_NE(base.now.ini, old.ini);
    ASSERT_NE(base.now.state, old.state);
    ImageModel saved = Bike11("");
    ASSERT_EQ(ReadTextParamFile(base.now.param.toStdString(), saved), ParamFileRead::Applied);
    const std::optional<StateFileData> state = ParseStateFile(base.now.state.toStdString());
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->image, saved.image) << "the close keeps the image that was saved";
    EXPECT_TRUE(base.now.ini.contains(("IniDir=" + box.Param()).toUtf8()));
    EXPECT_EQ(box.Others().join(' ').toStdString(), "");
    // The counter sees the writes of each of the three files.
    for (const QString& name : {kParamName, kIniName, kStateName}) {
        int seen = 0;
        for (const Call& c : base.calls)
            seen += QFileInfo(c.path).fileName().contains(name) ? 1 : 0;
        EXPECT_GT(seen, 0) << name.toStdString();
    }

    const long n = static_cast<long>(base.calls.size());
    int leftTemporary = 0;
    for (long k = 1; k <= n; ++k) {
        const Call& at = base.calls[static_cast<size_t>(k - 1)];
        const std::string where = "killed before call " + std::to_string(k) + " (" + at.call.toStdString() + " " +
                                  at.path.toStdString() + ")";
        box.Reset(old);
        const ProbeRun run = box.Probe(k);
        ASSERT_TRUE(run.killed) << where << ": the run ended before it";
        ASSERT_EQ(static_cast<long>(run.calls.size()), k) << where << ": the calls differ from run to run";
        for (long i = 0; i < k; ++i)
            ASSERT_EQ(run.calls[static_cast<size_t>(i)].call, base.calls[static_cast<size_t>(i)].call) << where;
        ExpectOldOrNew(box, old, base.now, where);
        if (!box.Others().isEmpty()) {
            ++leftTemporary;
            ExpectNextRunClearsUp(box, base.now, where);
        }
        if (HasFailure())
            break;
    }
    EXPECT_GT(leftTemporary, 0) << "no kill landed inside a write";
}

TEST(KilledSaveAndClose, AtRandomMomentsEveryFileIsOldOrNewWhole)
{
    Sandbox box;
    const Files old = OldFiles();
    const Baseline base = CleanRun(box, old);
    ASSERT_FALSE(HasFailure());
    ASSERT_FALSE(base.calls.empty());
    // The moments are spread from the first counted call to a little after the last.
    const long span = base.calls.back().us + 200;
    uint32_t lcg = 20070315u;
    int killed = 0;
    for (int i = 0; i < 24; ++i) {
        lcg = lcg * 1103515245u + 12345u;
        const long us = 1 + static_cast<long>((lcg >> 8) % static_cast<uint32_t>(span));
        const std::string where = "killed " + std::to_string(us) + " us after the first call";
        box.Reset(old);
        const ProbeRun run = box.Probe(0, us);
        killed += run.killed ? 1 : 0;
        ExpectOldOrNew(box, old, base.now, where);
        if (!box.Others().isEmpty())
            ExpectNextRunClearsUp(box, base.now, where);
        if (HasFailure())
            break;
    }
    EXPECT_GT(killed, 0);
}

#else

TEST(KilledSaveAndClose, NeedsTheNormalBuild)
{
    GTEST_SKIP() << "the file-call counter is preloaded, which the sanitizer build does not allow";
}

#endif
