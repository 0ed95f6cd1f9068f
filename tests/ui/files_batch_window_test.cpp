#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/formhlav.h"
#include "files/batch.h"
#include "platform/sys/atomic_file.h"
#include "platform/vcl.h"

namespace {

struct CompareAllTest : ::testing::Test {
    QTemporaryDir dir;
    QString previous = QDir::currentPath();
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scopedBoxes{&boxes};
    std::unique_ptr<TFormHlav> w;

    void SetUp() override
    {
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        TFormHlav::SetCommandLine({"korvane"});
        w.reset(vcl::CreateForm<TFormHlav>());
    }
    void TearDown() override { QDir::setCurrent(previous); }
    void compare() { w->Handlers.FireNotify("MenuCompareAllClick", w->Get<vcl::TMenuItem>("MenuCompareAll")); }
    void expectResultMessage()
    {
        ASSERT_FALSE(boxes.boxes.empty());
        EXPECT_EQ(boxes.boxes.back().text, "Results in file \".\\new_ign\\compare_all_new.txt\"");
    }
};

} // namespace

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
    EXPECT_EQ(report->rfind(header + "   " + first + "\r\n....line:2\r\n  C \r\nABXD\r\n", 0), 0u);
    size_t headers = 0;
    for (size_t p = report->find(header); p != std::string::npos; p = report->find(header, p + 1))
        ++headers;
    EXPECT_EQ(headers, 54u);
    EXPECT_NE(report->find(header + "   " + items[53].toStdString() + "\r\n!!!!!!!!!soubor \"old\""),
              std::string::npos);
    EXPECT_EQ(report->find(items[54].toStdString() + "\r\n"), std::string::npos); // the separator item
    expectResultMessage();
}

TEST_F(CompareAllTest, WithoutTheFolderNoReportButTheMessage)
{
    compare();
    EXPECT_FALSE(QDir("new_ign").exists());
    expectResultMessage();
}
