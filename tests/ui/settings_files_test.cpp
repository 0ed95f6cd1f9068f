/*
 * Checks what the main window reads when it starts and writes when it closes, using real files in
 * a settings folder made for the test run. A test either puts a prepared file there and starts a
 * window, or closes one and then inspects the bytes or starts a second window from them. The ini
 * file carries such things as ports, language and page, while the state file carries the parameter
 * image and the whole-map flags. The language is a global that outlives the windows, so tests
 * reset it by hand where a value must be shown to come from a file.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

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
        // The test program's main() points this variable at a temporary folder. It must never name
        // a real settings folder, because Clear() deletes there.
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
        for (const char* name : {"Korvane_2007_v73ini", "_Korvane_2007_v73ini", korvane::kServiceModeFileName}) {
            const QString p = Path(name);
            // Either a file or a folder may be left under these names, since one test puts a
            // folder where the state file belongs. QFile::remove() does not delete folders, so
            // both ways are tried.
            QFile::remove(p);
            QDir(p).removeRecursively();
        }
    }
    QString Path(const char* name) const { return QDir(folder_).filePath(QString::fromLatin1(name)); }
    // The file is opened without text translation, so the line ends in the given bytes reach the
    // disk unchanged.
    void Put(const char* name, const QByteArray& bytes) const
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A file that cannot be opened gives an empty array, so a missing file makes the contains()
    // checks fail instead of stopping the test.
    QByteArray Bytes(const char* name) const
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static std::unique_ptr<TFormHlav> Start(std::vector<std::string> args = {"korvane"})
    {
        // The command line is set before the form is created, so that it is in place for
        // everything the start does.
        TFormHlav::SetCommandLine(std::move(args));
        return std::unique_ptr<TFormHlav>(vcl::CreateForm<TFormHlav>());
    }
    // The default set of a bike, engine and tables derived and validated, as a fresh start has it.
    static korvane::ImageModel DefaultsOf(uint8_t bike)
    {
        korvane::ImageModel m;
        // The bike code goes into byte 0 first, because the steps after it fill in the rest for
        // that bike. The base maps are rebuilt last, from the image as the limit check left it.
        m.image.setByte(0, bike);
        korvane::SetDefaultParameters(m);
        korvane::SetModelEngineType(m);
        korvane::SelectDefaultMaps(m);
        // The limit check also takes a language and two port values. They are only passed to
        // satisfy it and do not go into the returned model.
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
        w->Get<vcl::TLabel>("LabelFile2")->SetCaption(QStringLiteral("race.ign"));
        w->CurrentFileName = QStringLiteral("/home/tuner/race.ign");
        w->Pages.wholeMapFlags[3] = 1;
        w->SetLeft(17);
        w->SetTop(23);
        w->SetWidth(1000);
        w->SetHeight(800);
        // Closing is what writes the files. The block then destroys this window, so the second one
        // below can get its values only from disk or from globals.
        w->Close();
    }
    const QByteArray ini = Bytes("Korvane_2007_v73ini");
    // Ports count from zero in memory and from one in the ini: choice 4 is written as 5, and index
    // 2 as 3.
    EXPECT_TRUE(ini.contains("ComPort=5\r\n"));
    EXPECT_TRUE(ini.contains("ComPortAuto=3\r\n"));
    EXPECT_TRUE(ini.contains("PageControl1->ActivePageIndex=0\r\n"));
    // The global still holds 2 from the first window. Resetting it makes sure that the 2 expected
    // below was read from the ini.
    korvane::LanguageIndex = 0;

    auto w = Start();
    EXPECT_EQ(w->Link->ComPortChoice, 4);
    EXPECT_EQ(w->Link->AutoPortIndex, 2);
    EXPECT_EQ(korvane::LanguageIndex, 2);
    EXPECT_EQ(w->PageControl1->ActivePageIndex(), 0);
    EXPECT_EQ(w->Model.currentPage, 0);
    EXPECT_EQ(w->Memo1->Text(), QStringLiteral("left cylinder rich"));
    // The note has to come back in two places, the memo box and the parameter image.
    EXPECT_EQ(korvane::showMemo(w->ParamImage()), "left cylinder rich");
    EXPECT_TRUE(w->Get<vcl::TCheckBox>("CheckBoxExtMonitor")->Checked());
    EXPECT_TRUE(w->Get<vcl::TCheckBox>("CheckBoxAll_PolohaB")->Checked());
    // Its neighbour was ticked and this one was not, which shows that the boxes are not mixed up
    // on the way through the file.
    EXPECT_FALSE(w->Get<vcl::TCheckBox>("CheckBoxAll_PolohaA")->Checked());
    EXPECT_EQ(w->Get<vcl::TLabel>("LabelFile2")->Caption(), QStringLiteral("race.ign"));
    EXPECT_EQ(w->CurrentFileName, QStringLiteral("/home/tuner/race.ign"));
    EXPECT_EQ(w->Get<vcl::TOpenDialog>("OpenDialog1")->FileName(), QStringLiteral("/home/tuner/race.ign"));
    EXPECT_EQ(w->Get<vcl::TSaveDialog>("SaveDialog1")->FileName(), QStringLiteral("/home/tuner/race.ign"));
    EXPECT_EQ(w->Pages.wholeMapFlags[3], 1);
    EXPECT_EQ(w->Left(), 17);
    EXPECT_EQ(w->Top(), 23);
    EXPECT_EQ(w->Width(), 1000);
    EXPECT_EQ(w->Height(), 800);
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

TEST_F(SettingsFiles, ADamagedStateFileLeavesTheDefaults)
{
    const korvane::ImageModel bike11 = DefaultsOf(11);
    korvane::StateFileData other;
    other.image = DefaultsOf(38).image;
    // The damaged texts are cut from a complete file for bike 38. Its first value takes up six
    // characters, so substr(6) is everything after the bike code; the third case puts 300 there,
    // which does not fit in a byte.
    const std::string whole = korvane::FormatStateFile(other);
    const std::string cases[] = {
        whole.substr(0, whole.size() / 2),                 // cut short
        "   38 " + whole.substr(6, 600) + " x7 " + whole.substr(606), // a word inside
        "  300 " + whole.substr(6),                          // a byte value out of range
    };
    for (const std::string& text : cases) {
        Put("_Korvane_2007_v73ini", QByteArray::fromStdString(text));
        auto w = Start();
        // A damaged file is dropped as a whole. Even the text that is merely cut short still
        // begins with a readable 38, yet no byte of it may show up in the image.
        EXPECT_EQ(w->ParamImage(), bike11.image);
        EXPECT_EQ(w->Model.chokeModel, bike11.chokeModel);
    }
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
