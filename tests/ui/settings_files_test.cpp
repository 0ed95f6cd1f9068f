#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "app/formhlav.h"
#include "files/settings.h"
#include "image/defaults.h"
#include "image/engine_consts.h"
#include "image/inj_defaults.h"
#include "image/validation.h"
#include "lang/language.h"
#include "platform/sys/folders.h"
#include "platform/vcl.h"

namespace {

// The page expected on a first start, and also when the ini names one out of range, such as 25.
constexpr int kSensorPage = 10;

// The settings folder of the test run, emptied of the three files before and after each test.
class SettingsFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("korvane");
        QDir().mkpath(folder_);
        Clear();
        korvane::LanguageIndex = 0;
    }
    void TearDown() override
    {
        Clear();
        korvane::LanguageIndex = 0;
    }
    void Clear()
    {
        for (const char* name : {"Korvane_2007_v73ini", "_Korvane_2007_v73ini", korvane::kServiceModeFileName,
                                 "Korvane_2007_v73ini.bad", "_Korvane_2007_v73ini.bad"}) {
            const QString p = Path(name);
            QFile::remove(p);
            QDir(p).removeRecursively();
        }
    }
    QString Path(const char* name) const { return QDir(folder_).filePath(QString::fromLatin1(name)); }
    void Put(const char* name, const QByteArray& bytes) const
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray Bytes(const char* name) const
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static std::unique_ptr<TFormHlav> Start(std::vector<std::string> args = {"korvane"})
    {
        TFormHlav::SetCommandLine(std::move(args));
        return std::unique_ptr<TFormHlav>(vcl::CreateForm<TFormHlav>());
    }
    // The default set of a bike, engine and tables derived and validated, as a fresh start has it.
    static korvane::ImageModel DefaultsOf(uint8_t bike)
    {
        korvane::ImageModel m;
        m.image.setByte(0, bike);
        korvane::SetDefaultParameters(m);
        korvane::SetModelEngineType(m);
        korvane::SelectDefaultMaps(m);
        uint8_t lang = 0, com = 1, autoPort = 0;
        korvane::CheckParamLimits(m, lang, com, autoPort);
        korvane::RebuildBaseInjMaps(m);
        return m;
    }

    QString folder_;
};

TEST_F(SettingsFiles, FirstStartUsesTheDefaultsOfBike11OnTheSensorPage)
{
    auto w = Start();
    EXPECT_EQ(w->ParamImage(), DefaultsOf(11).image);
    EXPECT_EQ(w->ParamImage().byte(0), 11);
    EXPECT_EQ(w->PageControl1->ActivePageIndex(), kSensorPage);
    EXPECT_EQ(w->Model.currentPage, kSensorPage);
    EXPECT_EQ(w->Link->ComPortChoice, 1);
    EXPECT_EQ(korvane::LanguageIndex, 0);
    EXPECT_EQ(w->CurrentFileName, QString());
    EXPECT_EQ(w->ServiceMode, 0);
    EXPECT_FALSE(w->Get<vcl::TMenuItem>("MenuServis")->Visible());
    for (uint8_t f : w->Pages.wholeMapFlags)
        EXPECT_EQ(f, 0);
}

TEST_F(SettingsFiles, CloseAndRestartKeepPortsPageBoxesFileNamesAndTheUnsavedNote)
{
    {
        auto w = Start();
        w->Link->ComPortChoice = 4; // COM5
        w->Link->AutoPortIndex = 2; // COM3
        korvane::LanguageIndex = 2;
        w->PageControl1->SetActivePageIndex(0);
        w->ShowActivePage();
        w->Memo1->SetText(QStringLiteral("left cylinder rich"));
        w->Get<vcl::TCheckBox>("CheckBoxExtMonitor")->SetChecked(true);
        w->Get<vcl::TCheckBox>("CheckBoxAll_PolohaB")->SetChecked(true);
        w->Get<vcl::TLabel>("LabelFile2")->SetCaption(QStringLiteral("čezeta Ω.ign"));
        w->CurrentFileName = QStringLiteral("/home/tuner/mapy/čezeta Ω.ign");
        w->Pages.wholeMapFlags[3] = 1;
        w->SetLeft(17);
        w->SetTop(23);
        w->SetWidth(1000);
        w->SetHeight(800);
        w->Close();
    }
    const QByteArray ini = Bytes("Korvane_2007_v73ini");
    EXPECT_TRUE(ini.contains("IniDir=/home/tuner/mapy/\xC4\x8D"
                             "ezeta \xCE\xA9.ign\r\n")); // UTF-8 bytes
    EXPECT_FALSE(ini.contains("ServiceWord"));
    EXPECT_TRUE(ini.contains("ComPort=5\r\n"));
    EXPECT_TRUE(ini.contains("ComPortAuto=3\r\n"));
    EXPECT_TRUE(ini.contains("PageControl1->ActivePageIndex=0\r\n"));
    korvane::LanguageIndex = 0;

    auto w = Start();
    EXPECT_EQ(w->Link->ComPortChoice, 4);
    EXPECT_EQ(w->Link->AutoPortIndex, 2);
    EXPECT_EQ(korvane::LanguageIndex, 2);
    EXPECT_EQ(w->PageControl1->ActivePageIndex(), 0);
    EXPECT_EQ(w->Model.currentPage, 0);
    EXPECT_EQ(w->Memo1->Text(), QStringLiteral("left cylinder rich"));
    EXPECT_EQ(korvane::showMemo(w->ParamImage()), "left cylinder rich");
    EXPECT_TRUE(w->Get<vcl::TCheckBox>("CheckBoxExtMonitor")->Checked());
    EXPECT_TRUE(w->Get<vcl::TCheckBox>("CheckBoxAll_PolohaB")->Checked());
    EXPECT_FALSE(w->Get<vcl::TCheckBox>("CheckBoxAll_PolohaA")->Checked());
    EXPECT_EQ(w->Get<vcl::TLabel>("LabelFile2")->Caption(), QStringLiteral("čezeta Ω.ign"));
    EXPECT_EQ(w->CurrentFileName, QStringLiteral("/home/tuner/mapy/čezeta Ω.ign"));
    EXPECT_EQ(w->Get<vcl::TOpenDialog>("OpenDialog1")->FileName(), QStringLiteral("/home/tuner/mapy/čezeta Ω.ign"));
    EXPECT_EQ(w->Get<vcl::TSaveDialog>("SaveDialog1")->FileName(), QStringLiteral("/home/tuner/mapy/čezeta Ω.ign"));
    EXPECT_EQ(w->Pages.wholeMapFlags[3], 1);
    EXPECT_EQ(w->Left(), 17);
    EXPECT_EQ(w->Top(), 23);
    EXPECT_EQ(w->Width(), 1000);
    EXPECT_EQ(w->Height(), 800);
}

TEST_F(SettingsFiles, TheHeightAnOlderBuildWroteForTheUntouchedWindowGivesTheLayoutsClientArea)
{
    // Older builds wrote 939 for a window never resized, and showed a client area 16 px short.
    Put("Korvane_2007_v73ini", "[BASIC]\r\nHeight=939\r\nWidth=1056\r\n");
    auto shown = [] {
        auto w = Start();
        w->show();
        QApplication::processEvents();
        return w;
    };
    int menuBar = 0;
    {
        auto w = shown();
        menuBar = w->MenuBarHeight();
        ASSERT_GT(menuBar, 0);
        EXPECT_EQ(w->ClientWidth(), 1056);
        EXPECT_EQ(w->ClientHeight(), 939);
        EXPECT_EQ(w->StatusBar1->Top(), 939 - 18);
        w->Close();
    }
    // The window's height is the client area with the menu bar on top; it comes back as it was.
    EXPECT_TRUE(Bytes("Korvane_2007_v73ini").contains("Height=" + QByteArray::number(939 + menuBar) + "\r\n"));
    {
        auto w = shown();
        EXPECT_EQ(w->ClientHeight(), 939);
        w->Close();
    }
    EXPECT_TRUE(Bytes("Korvane_2007_v73ini").contains("Height=" + QByteArray::number(939 + menuBar) + "\r\n"));
    // Any other height is the user's and is taken as it stands.
    Put("Korvane_2007_v73ini", "[BASIC]\r\nHeight=940\r\n");
    auto w = shown();
    EXPECT_EQ(w->Height(), 940);
    EXPECT_EQ(w->ClientHeight(), 940 - menuBar);
}

TEST_F(SettingsFiles, AStateFileOfAnotherBikeBringsItsEngineAndBaseMaps)
{
    korvane::StateFileData state;
    state.image = DefaultsOf(38).image;
    state.wholeMapFlags[5] = 1;
    Put("_Korvane_2007_v73ini", QByteArray::fromStdString(korvane::FormatStateFile(state)));

    auto w = Start();
    EXPECT_EQ(w->ParamImage().byte(0), 38);
    EXPECT_EQ(w->ParamImage(), state.image);
    // The choke model and the base maps are held beside the image, not in it. Comparing the image
    // alone would not show whether they had followed it from bike 11 to bike 38.
    EXPECT_EQ(w->Model.chokeModel, 1);
    EXPECT_EQ(w->Model.baseInjMaps, DefaultsOf(38).baseInjMaps);
    // Makes the line above meaningful: the two bikes really have different base maps.
    EXPECT_NE(w->Model.baseInjMaps, DefaultsOf(11).baseInjMaps);
    EXPECT_EQ(w->Pages.wholeMapFlags[5], 1);
}

TEST_F(SettingsFiles, TheLastImageIsTakenWhenAllOfItIsThereAndARefusedFileIsKept)
{
    const korvane::ImageModel bike11 = DefaultsOf(11);
    const korvane::ImageModel bike38 = DefaultsOf(38);
    korvane::StateFileData other;
    other.image = bike38.image;
    other.wholeMapFlags[5] = 1;
    const std::string whole = korvane::FormatStateFile(other);
    const size_t flagsLine = whole.rfind("\r\n") + 2;
    // Byte 1000 stands at the start of the 101st line, after ten empty lines.
    const size_t at1000 = 100 * 62 + 10 * 2;
    ASSERT_EQ(whole.substr(at1000 - 4, 4), "\r\n\r\n");
    auto withByte1000 = [&](const char* text) {
        return whole.substr(0, at1000) + text + " " + whole.substr(at1000 + 6);
    };
    std::string numbers2849 = whole.substr(0, flagsLine);
    numbers2849 = numbers2849.substr(0, numbers2849.rfind("   ", numbers2849.size() - 3) + 1);
    ASSERT_EQ(QString::fromStdString(numbers2849).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts).size(), 2849);
    struct Case {
        const char* what;
        std::string text;
        bool taken;
        int flag5;
        int flag7;
        int byte1000;
    };
    const int b1000 = bike38.image.byte(1000);
    const Case cases[] = {
        {"whole", whole, true, 1, 0, b1000},
        {"without the flags line", whole.substr(0, flagsLine), true, 0, 0, b1000},
        {"a flag of 2", whole.substr(0, flagsLine) + "0 0 0 0 0 1 0 2", true, 1, 2, b1000},
        {"one extra number", whole + " 7", true, 1, 0, b1000},
        {"300 at byte 1000", withByte1000("  300"), true, 1, 0, 44},
        {"2849 numbers", numbers2849, false, 0, 0, bike11.image.byte(1000)},
        {"a word at byte 1000", withByte1000("  abc"), false, 0, 0, bike11.image.byte(1000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        QFile::remove(Path("_Korvane_2007_v73ini.bad"));
        Put("_Korvane_2007_v73ini.bad", "an older refused file");
        Put("_Korvane_2007_v73ini", QByteArray::fromStdString(c.text));
        {
            auto w = Start();
            EXPECT_EQ(w->ParamImage().byte(0), c.taken ? 38 : 11);
            EXPECT_EQ(w->ParamImage().byte(1000), c.byte1000);
            EXPECT_EQ(w->Model.chokeModel, c.taken ? bike38.chokeModel : bike11.chokeModel);
            EXPECT_EQ(w->Model.baseInjMaps, c.taken ? bike38.baseInjMaps : bike11.baseInjMaps);
            EXPECT_EQ(w->Pages.wholeMapFlags[5], c.flag5);
            EXPECT_EQ(w->Pages.wholeMapFlags[7], c.flag7);
            w->Close();
        }
        // The refused file is kept, replacing the older one; the taken one is not copied.
        EXPECT_EQ(Bytes("_Korvane_2007_v73ini.bad"),
                  c.taken ? QByteArray("an older refused file") : QByteArray::fromStdString(c.text));
        // The close wrote a whole state file of this run.
        const auto written = korvane::ParseStateFile(Bytes("_Korvane_2007_v73ini").toStdString());
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(written->image.byte(0), c.taken ? 38 : 11);
    }
    QFile::remove(Path("_Korvane_2007_v73ini.bad"));
}

TEST_F(SettingsFiles, ARefusedStateFileThatCannotBeKeptAsideIsNotOverwritten)
{
    QDir().mkpath(Path("_Korvane_2007_v73ini.bad") + "/inside"); // a folder with something in it
    Put("_Korvane_2007_v73ini", "1 2 3");
    {
        auto w = Start();
        EXPECT_EQ(w->ParamImage().byte(0), 11);
        w->Close();
    }
    EXPECT_EQ(Bytes("_Korvane_2007_v73ini"), "1 2 3");
    QDir(Path("_Korvane_2007_v73ini.bad")).removeRecursively();
}

TEST_F(SettingsFiles, SettingsFilesAboveOneMebibyteAreKeptAsideAndWrittenAfresh)
{
    const QByteArray padding(1 << 20, ' ');
    Put("Korvane_2007_v73ini", "[BASIC]\r\nLanguage=2\r\n" + padding);
    korvane::StateFileData other;
    other.image = DefaultsOf(38).image;
    Put("_Korvane_2007_v73ini", QByteArray::fromStdString(korvane::FormatStateFile(other)) + padding);
    {
        auto w = Start();
        EXPECT_EQ(korvane::LanguageIndex, 0);
        EXPECT_EQ(w->ParamImage().byte(0), 11);
        w->Close();
    }
    EXPECT_TRUE(Bytes("Korvane_2007_v73ini.bad").startsWith("[BASIC]\r\nLanguage=2\r\n"));
    EXPECT_TRUE(Bytes("_Korvane_2007_v73ini.bad").endsWith(padding));
    const QByteArray ini = Bytes("Korvane_2007_v73ini");
    EXPECT_LT(ini.size(), 1000);
    EXPECT_TRUE(ini.contains("Language=0\r\n"));
    EXPECT_LT(Bytes("_Korvane_2007_v73ini").size(), 20000);
    QFile::remove(Path("Korvane_2007_v73ini.bad"));
    QFile::remove(Path("_Korvane_2007_v73ini.bad"));
}

TEST_F(SettingsFiles, TheCloseNeverWritesAnIniTheNextStartWouldRefuse)
{
    Put(korvane::kServiceModeFileName, "SERVIS_2");
    // 1 MiB with LF line ends, taken as read; with CR LF it would be twice that.
    QByteArray blankLines = "[BASIC]\nServiceWord=SERVIS_2\nLanguage=2\nTool=kept\n";
    blankLines += QByteArray((1 << 20) - blankLines.size(), '\n');
    Put("Korvane_2007_v73ini", blankLines);
    {
        auto w = Start();
        EXPECT_EQ(korvane::LanguageIndex, 2);
        EXPECT_EQ(w->ServiceMode, 1);
        w->Link->ComPortChoice = 6;
        w->Close();
    }
    // Kept aside, and written afresh with the settings and the service word.
    EXPECT_EQ(Bytes("Korvane_2007_v73ini.bad"), blankLines);
    const QByteArray fresh = Bytes("Korvane_2007_v73ini");
    EXPECT_LE(fresh.size(), 1 << 20);
    EXPECT_TRUE(fresh.startsWith("[BASIC]\r\nLeft="));
    EXPECT_TRUE(fresh.contains("\r\nLanguage=2\r\n"));
    EXPECT_TRUE(fresh.contains("\r\nComPort=7\r\n"));
    EXPECT_TRUE(fresh.endsWith("\r\nServiceWord=SERVIS_2\r\n"));
    EXPECT_FALSE(fresh.contains("Tool"));
    korvane::LanguageIndex = 0;
    {
        auto w = Start();
        EXPECT_EQ(korvane::LanguageIndex, 2);
        EXPECT_EQ(w->ServiceMode, 1);
        EXPECT_EQ(w->Link->ComPortChoice, 6);
    }

    // One long line of 1 MiB: the keys the close adds would push it over.
    QByteArray longLine = "[BASIC]\r\nLanguage=3\r\n;";
    longLine += QByteArray((1 << 20) - longLine.size() - 2, 'x') + "\r\n";
    Put("Korvane_2007_v73ini", longLine);
    {
        auto w = Start();
        EXPECT_EQ(korvane::LanguageIndex, 3);
        w->Close();
    }
    EXPECT_EQ(Bytes("Korvane_2007_v73ini.bad"), longLine);
    EXPECT_LE(Bytes("Korvane_2007_v73ini").size(), 1000);
    EXPECT_TRUE(Bytes("Korvane_2007_v73ini").contains("\r\nLanguage=3\r\n"));

    // Where no copy can be made, the INI stays as it was.
    QFile::remove(Path("Korvane_2007_v73ini.bad"));
    QDir().mkpath(Path("Korvane_2007_v73ini.bad") + "/inside");
    Put("Korvane_2007_v73ini", blankLines);
    {
        auto w = Start();
        w->Close();
    }
    EXPECT_EQ(Bytes("Korvane_2007_v73ini"), blankLines);
    korvane::LanguageIndex = 0;
}

TEST_F(SettingsFiles, ARefusedFileThatIsALinkStaysALink)
{
    // The user keeps both files in a synced folder and links them into the settings folder.
    QTemporaryDir synced;
    ASSERT_TRUE(synced.isValid());
    const QString stateTarget = synced.filePath("state"), iniTarget = synced.filePath("ini");
    auto putAt = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    auto bytesAt = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray oversized = "[BASIC]\r\nLanguage=2\r\n" + QByteArray(1 << 20, ' ');
    putAt(stateTarget, "1 2 3");
    putAt(iniTarget, oversized);
    ASSERT_TRUE(QFile::link(stateTarget, Path("_Korvane_2007_v73ini")));
    ASSERT_TRUE(QFile::link(iniTarget, Path("Korvane_2007_v73ini")));
    {
        auto w = Start();
        EXPECT_EQ(korvane::LanguageIndex, 0);
        EXPECT_EQ(w->ParamImage().byte(0), 11);
        w->Link->ComPortChoice = 6;
        w->Close();
    }
    // The refused contents lie beside the links as plain files; the close wrote through the links.
    for (const char* name : {"_Korvane_2007_v73ini", "Korvane_2007_v73ini"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(QFileInfo(Path(name)).isSymLink());
        const QFileInfo bad(Path(name) + ".bad");
        EXPECT_TRUE(bad.isFile());
        EXPECT_FALSE(bad.isSymLink());
    }
    EXPECT_EQ(Bytes("_Korvane_2007_v73ini.bad"), "1 2 3");
    EXPECT_EQ(Bytes("Korvane_2007_v73ini.bad"), oversized);
    EXPECT_TRUE(korvane::ParseStateFile(bytesAt(stateTarget).toStdString()).has_value());
    EXPECT_TRUE(bytesAt(iniTarget).contains("\r\nComPort=7\r\n"));
    EXPECT_LT(bytesAt(iniTarget).size(), 1000);

    // An INI that the close would make too large: the same, through the link.
    QByteArray blankLines = "[BASIC]\nLanguage=1\n";
    blankLines += QByteArray((1 << 20) - blankLines.size(), '\n');
    putAt(iniTarget, blankLines);
    {
        auto w = Start();
        EXPECT_EQ(korvane::LanguageIndex, 1);
        w->Close();
    }
    EXPECT_TRUE(QFileInfo(Path("Korvane_2007_v73ini")).isSymLink());
    EXPECT_EQ(Bytes("Korvane_2007_v73ini.bad"), blankLines);
    EXPECT_TRUE(bytesAt(iniTarget).contains("\r\nLanguage=1\r\n"));
    EXPECT_LT(bytesAt(iniTarget).size(), 1000);
    korvane::LanguageIndex = 0;
}

TEST_F(SettingsFiles, LanguageAndPageFromTheIniAreBroughtIntoRange)
{
    // Out of range the ports are corrected as soon as the settings are read.
    Put("Korvane_2007_v73ini", "[BASIC]\r\nComPort=40\r\nComPortAuto=21\r\n");
    {
        // The window is built and loaded by hand instead of through Start(), so that the ports can
        // be checked straight after LoadSettings().
        TFormHlav w;
        w.CreateUniAndDalsi();
        w.LoadSettings();
        EXPECT_EQ(w.Link->ComPortChoice, 0);
        EXPECT_EQ(w.Link->AutoPortIndex, 0);
    }
    Put("Korvane_2007_v73ini", "[BASIC]\r\nLanguage=258\r\nPageControl1->ActivePageIndex=25\r\n");
    {
        auto w = Start();
        // 258 comes out as 2, its remainder after 256, which is a valid language and is kept. The
        // 7 in the next file has no such way out and becomes 0.
        EXPECT_EQ(korvane::LanguageIndex, 2); // French
        EXPECT_EQ(w->PageControl1->ActivePageIndex(), kSensorPage);
    }
    Put("Korvane_2007_v73ini", "[BASIC]\r\nLanguage=7\r\nComPort=0\r\n");
    {
        auto w = Start();
        EXPECT_EQ(korvane::LanguageIndex, 0); // English
        EXPECT_EQ(w->Link->ComPortChoice, 0); // COM1
        w->Close();
    }
    // The close writes back the corrected values, not those found: language 7 has become 0, and
    // port 0 has become 1, the ini's number for COM1.
    const QByteArray ini = Bytes("Korvane_2007_v73ini");
    EXPECT_TRUE(ini.contains("Language=0\r\n"));
    EXPECT_TRUE(ini.contains("ComPort=1\r\n"));
}

TEST_F(SettingsFiles, AStateFileThatCantBeWrittenStillLetsTheIniBeWritten)
{
    QDir().mkpath(Path("_Korvane_2007_v73ini")); // a folder where the file should be
    {
        auto w = Start();
        // Choice 6 must appear in the ini as 7 although the state file cannot be written, so the
        // failure of one file may not end the saving of the other. The folder in the way is left
        // standing.
        w->Link->ComPortChoice = 6;
        w->Close();
    }
    EXPECT_TRUE(Bytes("Korvane_2007_v73ini").contains("ComPort=7\r\n"));
    EXPECT_TRUE(QFileInfo(Path("_Korvane_2007_v73ini")).isDir());
}

TEST_F(SettingsFiles, TheCloseCreatesAMissingSettingsFolder)
{
    // SetUp() created the folder, so its removal is asserted first; only then do the files found
    // below prove that the close made it again.
    ASSERT_TRUE(QDir(folder_).removeRecursively());
    {
        auto w = Start();
        w->Close();
    }
    EXPECT_TRUE(Bytes("Korvane_2007_v73ini").contains("[BASIC]"));
    EXPECT_TRUE(QFileInfo(Path("_Korvane_2007_v73ini")).isFile());
}

struct TwoScreens : vcl::ISystemService {
    QSize ScreenSize() override { return {1920, 1080}; }
    QList<QRect> ScreenRects() override { return {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)}; }
    QString ProgramFolder() override { return QStringLiteral("/opt/korvane"); }
};

TEST_F(SettingsFiles, AStoredPlaceOffEveryScreenIsBroughtBackAndNeverStored)
{
    TwoScreens screens;
    vcl::SetSystemService(&screens);
    Put("Korvane_2007_v73ini", "[BASIC]\r\nLeft=2500\r\nTop=300\r\n");
    {
        auto w = Start();
        EXPECT_EQ(w->Left(), 2500); // on the second monitor: kept
        EXPECT_EQ(w->Top(), 300);
        w->Close();
    }
    EXPECT_TRUE(Bytes("Korvane_2007_v73ini").contains("Left=2500\r\nTop=300\r\n"));

    // The second monitor is gone.
    vcl::SetSystemService(nullptr);
    struct OneScreen : TwoScreens {
        QList<QRect> ScreenRects() override { return {QRect(0, 0, 1920, 1080)}; }
    } one;
    vcl::SetSystemService(&one);
    QByteArray centred;
    {
        auto w = Start();
        // Centred on the one screen that is left.
        EXPECT_EQ(w->Left(), (1920 - 1056) / 2);
        EXPECT_EQ(w->Top(), (1080 - w->Height()) / 2);
        centred = "Left=" + QByteArray::number(w->Left()) + "\r\nTop=" + QByteArray::number(w->Top()) + "\r\n";
        // Moved off the screen during the run: the place written is the centred one.
        w->SetLeft(-900);
        w->SetTop(-200);
        w->Close();
    }
    EXPECT_TRUE(Bytes("Korvane_2007_v73ini").contains(centred));
    vcl::SetSystemService(nullptr);
}

TEST_F(SettingsFiles, AWindowFromALostScreenOrOfNoSizeComesBackWholeAndUsable)
{
    struct OneScreen : vcl::ISystemService {
        QRect rect;
        QSize ScreenSize() override { return rect.size(); }
        QList<QRect> ScreenRects() override { return {rect}; }
        QString ProgramFolder() override { return QStringLiteral("/opt/korvane"); }
    } screen;
    int layoutHeight = 0; // the layout's client area and the menu bar
    {
        auto w = Start();
        layoutHeight = w->Height();
        ASSERT_EQ(layoutHeight, 939 + w->MenuBarHeight());
    }
    struct Case {
        const char* what;
        QRect screen;
        QByteArray ini;
        int left, top, width, height; // a height of 0: the layout's
    };
    const Case cases[] = {
        {"from a lost screen", QRect(0, 0, 1280, 1024), "Left=5000\r\nTop=4000\r\nHeight=955\r\n", 112, 34, 1056, 955},
        {"on a screen lower than the window", QRect(0, 0, 1366, 768), "Left=5000\r\nTop=4000\r\nHeight=955\r\n", 155, 0,
         1056, 955},
        {"a primary screen away from 0,0", QRect(1280, 0, 1280, 1024), "Left=0\r\nTop=0\r\nHeight=955\r\n", 1280 + 112,
         34, 1056, 955},
        {"centred with the stored size", QRect(0, 0, 1280, 1024), "Left=-400\r\nTop=10\r\nWidth=500\r\nHeight=300\r\n",
         390, 362, 500, 300},
        {"a near miss", QRect(0, 0, 1280, 1024), "Left=400\r\nTop=-30\r\nHeight=955\r\n", 112, 34, 1056, 955},
        {"1 x 1", QRect(0, 0, 1920, 1080), "Left=10\r\nTop=20\r\nWidth=1\r\nHeight=1\r\n", 10, 20, 1056, 0},
        {"just too small", QRect(0, 0, 1920, 1080), "Left=10\r\nTop=20\r\nWidth=463\r\nHeight=63\r\n", 10, 20, 1056, 0},
        {"just large enough", QRect(0, 0, 1920, 1080), "Left=10\r\nTop=20\r\nWidth=464\r\nHeight=64\r\n", 10, 20, 464,
         64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screen.rect = c.screen;
        vcl::SetSystemService(&screen);
        const int height = c.height ? c.height : layoutHeight;
        Put("Korvane_2007_v73ini", "[BASIC]\r\n" + c.ini);
        {
            auto w = Start();
            EXPECT_EQ(w->Left(), c.left);
            EXPECT_EQ(w->Top(), c.top);
            EXPECT_EQ(w->Width(), c.width);
            EXPECT_EQ(w->Height(), height);
            w->Close();
        }
        const korvane::sys::IniDocument ini(Bytes("Korvane_2007_v73ini").toStdString());
        EXPECT_EQ(ini.ReadInteger("BASIC", "Left", -1), c.left);
        EXPECT_EQ(ini.ReadInteger("BASIC", "Top", -1), c.top);
        EXPECT_EQ(ini.ReadInteger("BASIC", "Width", -1), c.width);
        EXPECT_EQ(ini.ReadInteger("BASIC", "Height", -1), height);
        vcl::SetSystemService(nullptr);
    }
}

TEST_F(SettingsFiles, ANameWithALineBreakComesBackEmptyNotAsTheOlderName)
{
    Put("Korvane_2007_v73ini", "[BASIC]\r\nFile=older.ign\r\nIniDir=/home/tuner/older.ign\r\n");
    {
        auto w = Start();
        ASSERT_EQ(w->CurrentFileName, QStringLiteral("/home/tuner/older.ign"));
        w->Get<vcl::TLabel>("LabelFile2")->SetCaption(QStringLiteral("two\nlines.ign"));
        w->CurrentFileName = QStringLiteral("/home/tuner/two\nlines.ign");
        w->Close();
    }
    auto w = Start();
    EXPECT_EQ(w->CurrentFileName, QString());
    EXPECT_EQ(w->Get<vcl::TLabel>("LabelFile2")->Caption(), QString());
}

TEST_F(SettingsFiles, ANameAnOlderBuildStoredInTheCodePageStillNamesItsFile)
{
    // "ü" is 0xFC in both Windows code pages; stored in UTF-8 it is two bytes.
    Put("Korvane_2007_v73ini", "[BASIC]\r\nFile=M\xFCller.ign\r\nIniDir=/home/tuner/M\xFCller.ign\r\n");
    {
        auto w = Start();
        EXPECT_EQ(w->CurrentFileName, QStringLiteral("/home/tuner/Müller.ign"));
        EXPECT_EQ(w->Get<vcl::TLabel>("LabelFile2")->Caption(), QStringLiteral("Müller.ign"));
        w->Close();
    }
    EXPECT_TRUE(Bytes("Korvane_2007_v73ini").contains("IniDir=/home/tuner/M\xC3\xBCller.ign\r\n"));
    auto w = Start();
    EXPECT_EQ(w->CurrentFileName, QStringLiteral("/home/tuner/Müller.ign"));
}

TEST_F(SettingsFiles, TheServiceWordComesFromTheSettingsAndIsNeverWritten)
{
    Put("Korvane_2007_v73ini", "[BASIC]\r\nServiceWord=SERVIS_2\r\n");
    for (const char* text : {"SERVIS_2", "MVZD_IHHYOB"}) {
        Put(korvane::kServiceModeFileName, text);
        auto w = Start();
        EXPECT_EQ(w->ServiceMode, std::string(text) == "SERVIS_2" ? 1 : 0) << text;
    }
    // Someone put it there: it stays, once.
    {
        auto w = Start();
        w->Close();
    }
    EXPECT_EQ(Bytes("Korvane_2007_v73ini").count("ServiceWord="), 1);
}

TEST_F(SettingsFiles, TheKeywordFileInTheSettingsFolderSwitchesServiceModeOn)
{
    // The keyword may follow other lines but has to match exactly: lower case does not count, nor
    // does the word with a letter added. Each row starts a new window, because the file is looked
    // at during the start.
    const struct {
        QByteArray text;
        bool on;
    } cases[] = {
        {"hello\r\nMVZD_IHHYOB\r\n", true},
        {"mvzd_ihhyob", false},
        {"MVZD_IHHYOBS", false},
    };
    for (const auto& c : cases) {
        Put(korvane::kServiceModeFileName, c.text);
        auto w = Start();
        EXPECT_EQ(w->ServiceMode, c.on ? 1 : 0) << c.text.constData();
        EXPECT_EQ(w->Get<vcl::TMenuItem>("MenuServis")->Visible(), c.on);
        EXPECT_EQ(w->Get<vcl::TLabel>("LabelTest1")->Visible(), c.on);
    }
}

} // namespace

// Temporary files that killed writes of the settings left go at the next start; one that a
// second running instance is writing stays.
TEST_F(SettingsFiles, TheStartRemovesTheTemporaryFilesKilledWritesLeft)
{
    const char* stale[] = {".Korvane_2007_v73ini.tmpA1b2C3", "._Korvane_2007_v73ini.tmpZzZz99"};
    const char* held = "._Korvane_2007_v73ini.tmpInUse0";
    const char* other = ".other.tmpA1b2C3";
    for (const char* n : stale)
        Put(n, "half");
    Put(held, "being written");
    Put(other, "not ours");
    const int lock = ::open(QFile::encodeName(Path(held)).constData(), O_RDONLY);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);

    auto w = Start();
    for (const char* n : stale)
        EXPECT_FALSE(QFile::exists(Path(n))) << n;
    EXPECT_EQ(Bytes(held), "being written");
    EXPECT_EQ(Bytes(other), "not ours");
    w.reset();
    ::close(lock);
    QFile::remove(Path(held));
    QFile::remove(Path(other));
}
