#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/formhlav.h"
#include "files/batch.h"
#include "files/param_file.h"
#include "image/bike_models.h"
#include "platform/sys/atomic_file.h"
#include "platform/vcl.h"

namespace {

struct CompareAllTest : ::testing::Test {
    QTemporaryDir dir;
    QString previous = QDir::currentPath();
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scopedBoxes{&boxes};
    // Declared last so that the window is destroyed first, while the scripted message service is
    // still installed.
    std::unique_ptr<TFormHlav> w;

    void SetUp() override
    {
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        TFormHlav::SetCommandLine({"korvane"});
        w.reset(vcl::CreateForm<TFormHlav>());
    }
    void TearDown() override { QDir::setCurrent(previous); }
    // Only the command's own boxes count, not those of the window's start.
    void saveAll()
    {
        boxes.boxes.clear();
        w->Handlers.FireNotify("MenuSaveAllNewClick", w->Get<vcl::TMenuItem>("MenuSaveAllNew"));
    }
    void compare() { w->Handlers.FireNotify("MenuCompareAllClick", w->Get<vcl::TMenuItem>("MenuCompareAll")); }
    void expectResultMessage()
    {
        ASSERT_FALSE(boxes.boxes.empty());
        EXPECT_EQ(boxes.boxes.back().text, "Results in file \"" + dir.path() + "/new_ign/compare_all_new.txt\"");
    }
};

using SaveAllNewTest = CompareAllTest;

} // namespace

TEST_F(SaveAllNewTest, WritesEveryModelsDefaultSetAndLeavesTheWindowAsItWas)
{
    w->PageControl1->SetActivePageIndex(7);
    w->PageControl1Change(w->PageControl1);
    // XOR with a non-zero value always changes the byte, so the image now differs from the one the
    // window started with. A save-all that failed to put the user's data back would show up in the
    // comparison below.
    w->Model.image.setByte(100, static_cast<uint8_t>(w->Model.image.byte(100) ^ 0x5A));
    const auto imageBefore = w->Model.image.bytes;
    const QStringList items = w->Get<vcl::TComboBox>("ComboBoxBike")->Items();
    ASSERT_GT(items.size(), 54);

    for (int run = 0; run < 2; ++run) { // the second run overwrites, the folder exists already
        SCOPED_TRACE(run);
        saveAll();
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_EQ(QDir("new_ign").entryList(QDir::Files).size(), 54);
        for (int i = 0; i < 54; ++i) {
            const auto file = korvane::sys::readWholeFile("new_ign/" + items[i].toStdString() + ".ign");
            ASSERT_TRUE(file) << i;
            korvane::ImageModel back;
            ASSERT_EQ(korvane::ReadTextParamFile(*file, back), korvane::ParamFileRead::Applied);
            // File i is named after list item i and must hold the code of table row i, so the
            // combo box and the model table have to keep the same order.
            EXPECT_EQ(back.image.byte(korvane::field::bBikeCode), korvane::BikeModelTable[i].code) << i;
        }
    }
    EXPECT_EQ(w->Model.image.bytes, imageBefore);
    EXPECT_EQ(w->PageControl1->ActivePageIndex(), 7);
    EXPECT_EQ(w->Model.currentPage, 7);
}

TEST_F(SaveAllNewTest, AFolderThatCannotBeMadeGivesOneMessagePerBike)
{
    // A plain file takes the folder's name, so the folder cannot be created and the save of each
    // model fails on its own.
    ASSERT_TRUE(korvane::sys::writeFileAtomic("new_ign", "in the way"));
    const auto imageBefore = w->Model.image.bytes;
    saveAll();
    ASSERT_EQ(boxes.boxes.size(), 54u);
    for (const auto& b : boxes.boxes)
        EXPECT_EQ(b.text, "Open file error!");
    EXPECT_EQ(w->Model.image.bytes, imageBefore);
    EXPECT_EQ(*korvane::sys::readWholeFile("new_ign"), "in the way");
}

TEST_F(SaveAllNewTest, AFreshSaveComparedWithACopyOfItselfHasOnlyHeaders)
{
    saveAll();
    QDir().mkpath("new_ign_old");
    const QStringList items = w->Get<vcl::TComboBox>("ComboBoxBike")->Items();
    std::string expected;
    for (int i = 0; i < 54; ++i) {
        const std::string name = items[i].toStdString() + ".ign";
        ASSERT_TRUE(
            QFile::copy(QString::fromStdString("new_ign/" + name), QString::fromStdString("new_ign_old/" + name)));
        expected += std::string(54, '-') + "   " + items[i].toStdString() + "\r\n";
    }
    compare();
    EXPECT_EQ(korvane::sys::readWholeFile("new_ign/compare_all_new.txt").value_or(""), expected);
    expectResultMessage();
}

TEST_F(CompareAllTest, ReportsEveryModelOfTheBikeListInTheCurrentFolder)
{
    const QStringList items = w->Get<vcl::TComboBox>("ComboBoxBike")->Items();
    ASSERT_GT(items.size(), 54);
    const std::string first = items[0].toStdString();
    QDir().mkpath("new_ign");
    QDir().mkpath("new_ign_old");
    ASSERT_TRUE(korvane::sys::writeFileAtomic("new_ign_old/" + first + ".ign", "A\r\nABCD\r\n"));
    ASSERT_TRUE(korvane::sys::writeFileAtomic("new_ign/" + first + ".ign", "A\r\nABXD\r\n"));

    compare();

    const auto report = korvane::sys::readWholeFile("new_ign/compare_all_new.txt");
    ASSERT_TRUE(report);
    const std::string header(54, '-');
    // rfind with position 0 matches only at the very start, so this is a "starts with" test.
    EXPECT_EQ(report->rfind(header + "   " + first + "\r\n....line:2\r\n  C \r\nABXD\r\n", 0), 0u);
    size_t headers = 0;
    // The search moves on by one character, so a run of 55 dashes would count twice; the total
    // therefore also checks the width of each rule.
    for (size_t p = report->find(header); p != std::string::npos; p = report->find(header, p + 1))
        ++headers;
    EXPECT_EQ(headers, 54u);
    // The last model has a file in neither folder, yet it still gets its header, followed by the
    // line about the old file.
    EXPECT_NE(report->find(header + "   " + items[53].toStdString() + "\r\n!!!!!!!!!soubor \"old\""),
              std::string::npos);
    EXPECT_EQ(report->find(items[54].toStdString() + "\r\n"), std::string::npos); // the separator item
    expectResultMessage();
}

TEST_F(CompareAllTest, AReportThatCannotBeWrittenIsAnErrorNotASuccess)
{
    boxes.boxes.clear();
    compare(); // no new_ign folder here
    EXPECT_FALSE(QDir("new_ign").exists());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Open file error!");

    // The same in German: the text follows the language.
    w->Get<vcl::TMenuItem>("MenuGerman")->Click();
    boxes.boxes.clear();
    compare();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Fehler beim öffnen der Datei!"));
    w->Get<vcl::TMenuItem>("MenuEnglish")->Click();
}
