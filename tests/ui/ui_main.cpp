#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "platform/vcl.h"

namespace {

// Each test starts without settings: what an earlier test's window wrote at its close must not
// choose the page, the language or the port of the next one.
class FreshSettingsFolder : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        dir_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", dir_->path().toLocal8Bit());
    }
    void OnTestEnd(const ::testing::TestInfo&) override { dir_.reset(); }
    std::unique_ptr<QTemporaryDir> dir_;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing a test does may reach the user's settings or a real serial port.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    for (int n = 1; n <= 21; ++n)
        qputenv(QByteArray("KORVANE_COM") + QByteArray::number(n), "/nonexistent/korvane-test-port");

    vcl::TQtApplication app(argc, argv);
    vcl::SetupApplication(app);
    // No test ever waits for a person: boxes a test does not answer itself are answered here.
    vcl::TScriptedMessages unattended;
    vcl::SetMessageService(&unattended);
    struct CancelAll : vcl::IFileDialogService {
        std::optional<QString> Execute(const vcl::TFileDialogRequest&) override { return std::nullopt; }
    } cancelDialogs;
    vcl::SetFileDialogService(&cancelDialogs);

    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSettingsFolder);
    const int rc = RUN_ALL_TESTS();
    vcl::SetFileDialogService(nullptr);
    vcl::SetMessageService(nullptr);
    return rc;
}
