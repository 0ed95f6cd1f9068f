/*
 * Fires the handlers that import old maps and export percent maps, then checks the image, the
 * written file and the names the window keeps. The fixture starts with a known current file name
 * and a visible transfer status, so both a wrong change and a missing one can be seen. Successful
 * runs must pass the chosen path on to the label, the current name and the other dialog; failed
 * ones must leave the names alone.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/formhlav.h"
#include "files/percent_export.h"
#include "lang/language.h"
#include "platform/sys/atomic_file.h"
#include "platform/vcl.h"

using namespace korvane;

namespace {

struct ScriptedDialogs : vcl::IFileDialogService {
    // One answer serves all requests until it is changed; left empty, it means cancel.
    std::optional<QString> answer;
    std::vector<vcl::TFileDialogRequest> requests;
    std::optional<QString> Execute(const vcl::TFileDialogRequest& r) override
    {
        requests.push_back(r);
        return answer;
    }
};

struct FileToolsTest : ::testing::Test {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    vcl::IFileDialogService* previousDialogs = &vcl::FileDialogs();
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scopedBoxes{&boxes};
    std::unique_ptr<TFormHlav> w;

    void SetUp() override
    {
        // The language is global, so it is set here instead of relying on what ran before; the
        // message texts below are the English ones.
        LanguageIndex = LanguageEnglish;
        vcl::SetFileDialogService(&dialogs);
        TFormHlav::SetCommandLine({"korvane"});
        w.reset(vcl::CreateForm<TFormHlav>());
        w->CurrentFileName = "before.ign";
        w->Get<vcl::TLabel>("LabelHlaseni")->Show();
        w->CGaugeProgram->Show();
    }
    // The installed pointer refers to a member of this fixture, so it must be replaced before the
    // fixture is destroyed.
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
    // Builds one line of 15 speeds from 1200 to 1200 + 800 * 14 = 12400, without a line end after
    // the last number.
    std::string text = "RPM_JET_14A";
    for (int i = 0; i < 15; ++i) {
        text += ' ';
        text += std::to_string(1200 + 800 * i);
    }
    write(p, text);
    dialogs.answer = p;
    // The window's start may have shown boxes of its own, so only the difference counts.
    const size_t boxesBefore = boxes.boxes.size();

    w->Handlers.FireNotify("OpenOldMapsClick", w->Get<vcl::TMenuItem>("OpenOldMaps"));

    // Speeds are stored in hundreds: 1200 becomes 12 in the first cell, and 12400 becomes 124 in
    // the last of the 15, at offset 14.
    EXPECT_EQ(w->Model.image.byte(380), 12);
    EXPECT_EQ(w->Model.image.byte(425 + 14), 124); // 4A follows 1A
    EXPECT_EQ(w->Model.image.word(142), 30);        // the IAP axis preset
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
        dialogs.answer = cancel ? std::nullopt : std::optional<QString>(path("missing.ign"));
        const size_t boxesBefore = boxes.boxes.size();
        // The first pass hides both, so they are shown again; otherwise the second pass would
        // prove nothing about hiding.
        w->Get<vcl::TLabel>("LabelHlaseni")->Show();
        w->CGaugeProgram->Show();

        // No sender is passed, so the handler must manage without one.
        w->Handlers.FireNotify("OpenOldMapsClick", nullptr);

        EXPECT_EQ(w->Model.image, before);
        EXPECT_EQ(w->CurrentFileName, "before.ign");
        EXPECT_EQ(fileLabel(), label);
        ASSERT_EQ(boxes.boxes.size(), boxesBefore + (cancel ? 0 : 1));
        if (!cancel) {
            EXPECT_EQ(boxes.boxes.back().text, "Open file error!");
        }
        expectStatusHidden();
    }
}

TEST_F(FileToolsTest, PercentExportWritesTheFileAndTakesItsName)
{
    const QString p = path("pct.ign");
    dialogs.answer = p;
    // Index 2 is set beforehand so that the 1 seen in the request must come from the command
    // itself.
    w->Get<vcl::TSaveDialog>("SaveDialog1")->SetFilterIndex(2);

    w->Handlers.FireNotify("MenuServisUlozProcentaClick", w->Get<vcl::TMenuItem>("MenuServisUlozProcenta"));

    ASSERT_FALSE(dialogs.requests.empty());
    EXPECT_EQ(dialogs.requests.back().filterIndex, 1);
    EXPECT_TRUE(dialogs.requests.back().overwritePrompt);
    const auto written = sys::readWholeFile(QFile::encodeName(p).toStdString());
    ASSERT_TRUE(written);
    // The file must match the section writer's output byte for byte, so no key line or other
    // header precedes the maps; it opens with an empty line.
    EXPECT_EQ(*written, WritePercentMapSections(w->Model));
    EXPECT_EQ(written->rfind("\r\nRPM_JET_1A", 0), 0u);
    EXPECT_EQ(fileLabel(), p);
    EXPECT_EQ(w->CurrentFileName, p);
    EXPECT_EQ(w->Get<vcl::TOpenDialog>("OpenDialog1")->FileName(), p);
}

TEST_F(FileToolsTest, PercentExportThatCannotWriteKeepsTheNames)
{
    // The parent folder does not exist, so the write fails, and the last check makes sure that the
    // export did not create it.
    dialogs.answer = path("no such folder/pct.ign");
    const size_t boxesBefore = boxes.boxes.size();
    const QString label = fileLabel();

    w->Handlers.FireNotify("MenuServisUlozProcentaClick", nullptr);

    ASSERT_EQ(boxes.boxes.size(), boxesBefore + 1);
    EXPECT_EQ(boxes.boxes.back().text, "Open file error!");
    EXPECT_EQ(w->CurrentFileName, "before.ign");
    EXPECT_EQ(fileLabel(), label);
    EXPECT_FALSE(QDir(path("no such folder")).exists());
}
