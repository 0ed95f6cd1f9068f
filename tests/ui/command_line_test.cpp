// The program run as a user starts it, with the command line of each case: the language word is
// argument 1 as the program received it, before the application object takes off options of its
// own ("-style", "-platform"), and the close writes the chosen language to the settings.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const char* const kIniName = "Korvane_2007_v73ini";

// The "Language" value of the settings file, or -1 when there is none.
int IniLanguage(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QByteArray t = line.trimmed();
        if (t.startsWith("Language="))
            return t.mid(9).toInt();
    }
    return -1;
}

} // namespace

TEST(CommandLine, LanguageWordIsTheFirstArgumentTheProgramReceives)
{
    struct Case {
        QStringList args;
        int iniLanguage; // written before the start; -1: no settings file
        int expected;
    } cases[] = {
        {{"DEUTSCH"}, -1, 1},
        {{"CESKY", "-style", "fusion"}, 1, 3},
        // Qt's option is argument 1: no language word, the settings' language stays.
        {{"-style", "fusion", "DEUTSCH"}, -1, 0},
        {{"-style", "fusion", "CESKY"}, 2, 2},
        {{"-platform", "offscreen", "FRENCH"}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QTemporaryDir config;
        ASSERT_TRUE(config.isValid());
        const QString folder = config.path() + "/korvane";
        const QString ini = folder + "/" + kIniName;
        if (c.iniLanguage >= 0) {
            ASSERT_TRUE(QDir().mkpath(folder));
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[BASIC]\r\nLanguage=" + QByteArray::number(c.iniLanguage) + "\r\n");
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", config.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        for (int n = 1; n <= 21; ++n)
            env.insert(QString("KORVANE_COM%1").arg(n), "/nonexistent/korvane-test-port");
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(KORVANE_LANGUAGE_PROBE), c.args);
        ASSERT_TRUE(program.waitForFinished(30000)) << program.errorString().toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        EXPECT_TRUE(out.contains(QString("language %1\n").arg(c.expected))) << out.toStdString();
        EXPECT_EQ(IniLanguage(ini), c.expected);
    }
}
