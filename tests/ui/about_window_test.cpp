#include <QTimer>
#include <gtest/gtest.h>

#include "app/formabout.h"
#include "app/formhlav.h"
#include "forms/build_stamp.h"
#include "lang/language.h"
#include "platform/vcl.h"

namespace {
// A fixed screen makes the centred position predictable on any machine.
struct Screen1280 : vcl::ISystemService {
    QSize ScreenSize() override { return QSize(1280, 1024); }
    QString ProgramFolder() override { return QString(); }
};

// Closes the About window by its "OK" label as soon as it is open, and records its caption.
QString ShowAndClose(TFormHlav& w)
{
    QString caption;
    // Has to be queued before the click. The click comes back after the window is closed, so the
    // timer must fire in the event loop that runs meanwhile. That also keeps the captured local
    // alive when the lambda writes to it.
    QTimer::singleShot(0, [&] {
        caption = FormAbout->Caption();
        FormAbout->Find<vcl::TLabel>(QStringLiteral("LabelExit"))->OnClick(FormAbout);
    });
    w.Get<vcl::TMenuItem>("MenuAbout")->Click();
    return caption;
}
} // namespace

TEST(AboutWindow, ShowsBuildStampAndVersionCentredAndTakesTheLanguageAtEachShowing)
{
    Screen1280 screen;
    vcl::SetSystemService(&screen);
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scope(&boxes);
    TFormHlav::SetCommandLine({"korvane"});
    std::unique_ptr<TFormHlav> w(vcl::CreateForm<TFormHlav>());
    std::unique_ptr<TFormAbout> about(vcl::CreateForm<TFormAbout>());
    FormAbout = about.get();

    EXPECT_EQ(about->Caption(), "Selv Power");
    EXPECT_EQ(about->Left(), 640 - 273);
    EXPECT_EQ(about->Top(), 512 - 313);
    const QString date = about->Find<vcl::TLabel>(QStringLiteral("LabelDate"))->Caption();
    const QString time = about->Find<vcl::TLabel>(QStringLiteral("LabelTime"))->Caption();
    EXPECT_EQ(date, QString::fromStdString(korvane::forms::BuildDateText()));
    EXPECT_EQ(date.size(), 11); // "Nov 15 2007", a one-digit day padded with a blank
    EXPECT_EQ(time.size(), 8);  // "11:27:30"
    EXPECT_EQ(time[2], QLatin1Char(':'));
    EXPECT_EQ(about->Find<vcl::TLabel>(QStringLiteral("LabelRsKey"))->Caption(), "Version - 73");

    struct Case {
        uint8_t language;
        const char* caption;
    } cases[] = {{3, "O programu Selv_Power_R"},
                 {1, "Über Programm Selv_Power_R"},
                 {2, "Information Selv_Power_R"},
                 {0, "About Selv_Power_R"},
                 {7, "About Selv_Power_R"}}; // another index keeps the last caption
    for (const Case& c : cases) {
        korvane::LanguageIndex = c.language;
        EXPECT_EQ(ShowAndClose(*w), QString::fromUtf8(c.caption)) << int(c.language);
        EXPECT_FALSE(about->isVisible());
        EXPECT_EQ(about->Find<vcl::TLabel>(QStringLiteral("LabelDate"))->Caption(), date);
    }
    korvane::LanguageIndex = 0;
    FormAbout = nullptr;
    vcl::SetSystemService(nullptr);
}
