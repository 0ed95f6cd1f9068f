/*
 * Runs two file commands of the main window, the import of an old map file and the export of maps
 * as percentages, with the file dialog and the message boxes answered by script. The fixture swaps
 * in its dialog service, builds the window and gives it a known file name before each test. A test
 * then sets the dialog's answer, fires a handler by name, and compares the image, the shown and
 * stored file names and the number of boxes. The answer must be set before the handler fires,
 * since the command asks for it while it runs.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/formhlav.h"
#include "files/param_file.h"
#include "files/percent_export.h"
#include "lang/language.h"
#include "platform/sys/atomic_file.h"
#include "platform/vcl.h"

using namespace korvane;

namespace {

// Gives the same answer to every request until a test changes it; an empty optional plays the
// user's cancel.
struct ScriptedDialogs : vcl::IFileDialogService {
    std::optional<QString> answer;
    std::vector<vcl::TFileDialogRequest> requests;
    std::optional<QString> Execute(const vcl::TFileDialogRequest& r) override
    {
        // Stored before answering, so a test can look afterwards at the filter index and overwrite
        // flag the command asked for.
        requests.push_back(r);
        return answer;
    }
};

struct FileToolsTest : ::testing::Test {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    // Taken while the fixture is constructed, before SetUp installs the scripted service. TearDown
    // puts it back, as the global service would otherwise point at a fixture that is gone.
    vcl::IFileDialogService* previousDialogs = &vcl::FileDialogs();
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scopedBoxes{&boxes};
    // Declared last, so it is destroyed first, while the scripted message service and its boxes
    // still exist.
    std::unique_ptr<TFormHlav> w;

    void SetUp() override
    {
        LanguageIndex = LanguageEnglish;
        vcl::SetFileDialogService(&dialogs);
        // Only the program name, so the window starts without a file argument.
        TFormHlav::SetCommandLine({"korvane"});
        w.reset(vcl::CreateForm<TFormHlav>());
        w->CurrentFileName = "before.ign";
        // Both are hidden in a new window. They are shown here so that expectStatusHidden proves
        // the command hid them.
        w->Get<vcl::TLabel>("LabelHlaseni")->Show();
        w->CGaugeProgram->Show();
    }
    void TearDown() override { vcl::SetFileDialogService(previousDialogs); }

    QString path(const char* name) { return dir.filePath(QString::fromLatin1(name)); }
    void write(const QString& p, const std::string& text)
    {
        ASSERT_TRUE(sys::writeFileAtomic(QFile::encodeName(p).toStdString(), text));
    }
    QString fileLabel() { return w->Get<vcl::TLabel>("LabelFile2")->Caption(); }
    void expectStatusHidden()
    {
        EXPECT_FALSE(w->Get<vcl::TLabel>("LabelHlaseni")->Visible());
        EXPECT_FALSE(w->CGaugeProgram->Visible());
    }
};

} // namespace

TEST_F(FileToolsTest, OpenOldMapsImportsAndTakesTheFileName)
{
    const QString p = path("old maps.ign");
    std::string text = "RPM_JET_14A";
    // Fifteen speeds from 1200 to 1200 + 800 * 14 = 12400, all under one keyword.
    for (int i = 0; i < 15; ++i) {
        text += ' ';
        text += std::to_string(1200 + 800 * i);
    }
    write(p, text);
    dialogs.answer = p;
    const size_t boxesBefore = boxes.boxes.size();

    w->Handlers.FireNotify("OpenOldMapsClick", w->Get<vcl::TMenuItem>("OpenOldMaps"));

    // The image keeps hundreds: 1200 is stored as 12, and the last speed, 12400, as 124.
    EXPECT_EQ(w->Model.image.byte(380), 12);
    EXPECT_EQ(w->Model.image.byte(425 + 14), 124); // 4A follows 1A
    EXPECT_EQ(w->Model.image.word(142), 30);       // the IAP axis preset
    EXPECT_EQ(fileLabel(), p);
    EXPECT_EQ(w->CurrentFileName, p);
    EXPECT_EQ(w->Get<vcl::TSaveDialog>("SaveDialog1")->FileName(), p);
    EXPECT_EQ(boxes.boxes.size(), boxesBefore);
    expectStatusHidden();
}

TEST_F(FileToolsTest, OpenOldMapsCancelOrUnreadableChangesNothing)
{
    const ParamImage before = w->Model.image;
    const QString label = fileLabel();
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancel" : "missing file");
        // The missing file is a path below the temporary folder that nothing creates, so the
        // dialog succeeds and the read fails.
        dialogs.answer = cancel ? std::nullopt : std::optional<QString>(path("missing.ign"));
        const size_t boxesBefore = boxes.boxes.size();
        // Shown again on each pass, because the pass before has already hidden them.
        w->Get<vcl::TLabel>("LabelHlaseni")->Show();
        w->CGaugeProgram->Show();

        w->Handlers.FireNotify("OpenOldMapsClick", nullptr);

        EXPECT_EQ(w->Model.image, before);
        EXPECT_EQ(w->CurrentFileName, "before.ign");
        EXPECT_EQ(fileLabel(), label);
        // A cancel is silent, while the unreadable file adds exactly one box.
        ASSERT_EQ(boxes.boxes.size(), boxesBefore + (cancel ? 0 : 1));
        if (!cancel) {
            EXPECT_EQ(boxes.boxes.back().text, "Open file error!");
        }
        expectStatusHidden();
    }
}

TEST_F(FileToolsTest, PercentExportWritesTheFileAndTakesItsName)
{
    // A file whose five injection maps stand at 150 % of the bike's base maps, opened on the
    // bike page (so no map page recomputes its percentages on the way).
    w->PageControl1->SetActivePageIndex(0);
    w->ShowActivePage();
    // A copy, so the window's own model stays as it is until the file is opened.
    ImageModel richer = w->Model;
    // First word of each map in the image. Four maps follow each other 150 words apart, but the
    // fifth starts at 1000, not 925, so the positions cannot be computed from the map number.
    const int words[5] = {325, 475, 625, 775, 1000};
    for (int map = 0; map < 5; ++map)
        for (int i = 0; i < 150; ++i) {
            const uint32_t base = richer.baseInjMaps[static_cast<size_t>(map)][static_cast<size_t>(i)];
            // Adding 50 before the division rounds to the nearest: a base of 1001 gives 150200 /
            // 100 = 1502 for 1501.5.
            richer.image.setWord(words[map] + i, static_cast<uint16_t>((base * 150 + 50) / 100));
        }
    const QString opened = path("richer.ign");
    write(opened, WriteTextParamFile(richer.image, {}));
    dialogs.answer = opened;
    w->Handlers.FireNotify("MenuOpenClick", nullptr);
    ASSERT_EQ(w->CurrentFileName, opened);

    const QString p = path("pct.ign");
    dialogs.answer = p;
    // Set to 2 on purpose, so that the 1 found in the request below shows the export chose its own
    // filter.
    w->Get<vcl::TSaveDialog>("SaveDialog1")->SetFilterIndex(2);
    w->Handlers.FireNotify("MenuServisUlozProcentaClick", w->Get<vcl::TMenuItem>("MenuServisUlozProcenta"));

    ASSERT_FALSE(dialogs.requests.empty());
    EXPECT_EQ(dialogs.requests.back().filterIndex, 1);
    EXPECT_TRUE(dialogs.requests.back().overwritePrompt);
    const auto written = sys::readWholeFile(QFile::encodeName(p).toStdString());
    ASSERT_TRUE(written);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(written->rfind("\r\nRPM_JET_1A   ", 0), 0u);
    // keyword, then its numbers; every percent cell is 150, every axis value its byte x 100
    std::istringstream in(*written);
    std::string token, key;
    std::map<std::string, std::vector<long>> numbers;
    // A token of digits only belongs to the last keyword read. A keyword without numbers makes no
    // entry in the map.
    while (in >> token) {
        if (token.find_first_not_of("0123456789") == std::string::npos)
            numbers[key].push_back(std::stol(token));
        else
            key = token;
    }
    const int axis[5] = {380, 395, 410, 425, 455};
    const char* axisKey[5] = {"RPM_JET_1A", "RPM_JET_2A", "RPM_JET_3A", "RPM_JET_4A", "RPM_IAP"};
    const char* mapKey[5] = {"JET_1A", "JET_2A", "JET_3A", "JET_4A", "IAP"};
    // Five axes and five maps; any other word followed by a number would make an eleventh entry.
    ASSERT_EQ(numbers.size(), 10u);
    for (int map = 0; map < 5; ++map) {
        SCOPED_TRACE(mapKey[map]);
        ASSERT_EQ(numbers[axisKey[map]].size(), 15u);
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ(numbers[axisKey[map]][size_t(i)], w->Model.image.byte(axis[map] + i) * 100);
        ASSERT_EQ(numbers[mapKey[map]].size(), 150u);
        for (long v : numbers[mapKey[map]])
            ASSERT_EQ(v, 150);
    }
    EXPECT_EQ(fileLabel(), p);
    EXPECT_EQ(w->CurrentFileName, p);
    EXPECT_EQ(w->Get<vcl::TOpenDialog>("OpenDialog1")->FileName(), p);
}

TEST_F(FileToolsTest, PercentExportThatCannotWriteKeepsTheNames)
{
    // The folder does not exist, so opening the file for writing fails.
    dialogs.answer = path("no such folder/pct.ign");
    const size_t boxesBefore = boxes.boxes.size();
    const QString label = fileLabel();

    w->Handlers.FireNotify("MenuServisUlozProcentaClick", nullptr);

    ASSERT_EQ(boxes.boxes.size(), boxesBefore + 1);
    EXPECT_EQ(boxes.boxes.back().text, "Open file error!");
    EXPECT_EQ(w->CurrentFileName, "before.ign");
    EXPECT_EQ(fileLabel(), label);
    // The export must not create the folder to make the write succeed.
    EXPECT_FALSE(QDir(path("no such folder")).exists());
}
