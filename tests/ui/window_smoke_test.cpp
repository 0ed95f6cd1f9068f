/*
 * Checks how the main window is built, named, placed on the screen, shown and closed. The
 * placement rules are tested as plain functions on tables of numbers, without a window; other
 * tests create the window and look at its members. Services must be in place before the window is
 * created, because creation already asks for the screen size and the program folder and reports
 * the port it cannot open. The system service and LanguageIndex are shared by the whole process,
 * so a test that depends on one sets it first.
 */
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

#include "app/formhlav.h"
#include "image/defaults.h"
#include "image/engine_consts.h"
#include "image/validation.h"
#include "lang/language.h"
#include "platform/vcl.h"

namespace {

// Gives the window a known screen and program folder. The service is installed by pointer to a
// local of the test, so the test puts nullptr back before that local ends.
struct FixedSystem : vcl::ISystemService {
    QSize size;
    QString folder;
    QSize ScreenSize() override { return size; }
    QString ProgramFolder() override { return folder; }
};

// Creates the window as the entry does: constructor, then the creation handler.
std::unique_ptr<TFormHlav> CreateMainWindow(std::vector<std::string> args = {"korvane"})
{
    // The arguments are static and read during creation, so they are set first. Setting them on
    // every call also keeps one test's language argument from reaching the next window.
    TFormHlav::SetCommandLine(std::move(args));
    std::unique_ptr<TFormHlav> w(vcl::CreateForm<TFormHlav>());
    return w;
}

} // namespace

TEST(MainWindow, NamesItsSettingsFilesAfterTheProgramVersion)
{
    // The constructor alone is enough here: the file names and the client size are fixed before
    // the creation handler runs.
    TFormHlav w;
    EXPECT_EQ(w.IniFileName, "Korvane_2007_v73ini");
    const QFileInfo ini(QString::fromStdString(w.IniFile->FileName()));
    const QFileInfo state(QString::fromStdString(w.StateFileName));
    EXPECT_EQ(ini.fileName(), "Korvane_2007_v73ini");
    EXPECT_EQ(state.fileName(), "_Korvane_2007_v73ini");
    EXPECT_EQ(ini.absolutePath(), state.absolutePath());
    EXPECT_EQ(ini.absolutePath(), QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("korvane"));
    EXPECT_EQ(w.ClientWidth(), 1056);
    EXPECT_EQ(w.ClientHeight(), 939);
}

TEST(MainWindow, ShownWindowHasTheClientAreaOfTheLayout)
{
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scope(&boxes);
    auto w = CreateMainWindow();
    w->show();
    QApplication::processEvents();
    ASSERT_TRUE(w->isVisible());
    // With a menu bar of height 0 the height and position checks below would hold even if the bar
    // were laid over the client area.
    EXPECT_GT(w->MenuBarHeight(), 0);
    EXPECT_EQ(w->ClientWidth(), 1056);
    EXPECT_EQ(w->ClientHeight(), 939);
    EXPECT_EQ(w->height(), 939 + w->MenuBarHeight());
    EXPECT_EQ(w->StatusBar1->Top(), 939 - 18);
    EXPECT_EQ(w->StatusBar1->Height(), 18);
    // The container with the controls begins right below the menu bar, so the controls' own
    // coordinates do not include the bar.
    EXPECT_EQ(w->Container()->mapTo(w.get(), QPoint(0, 0)).y(), w->MenuBarHeight());
}

TEST(MainWindow, CentresByHalvingTowardZeroAndNeverAboveOrLeftOfTheScreen)
{
    struct Case {
        int sw, sh, w, h, left, top;
    } cases[] = {
        {1920, 1080, 1056, 959, 432, 60}, {1057, 960, 1056, 959, 0, 0}, // 1/2 rounds to 0
        {1000, 900, 1056, 959, 0, 0}, // larger than the screen: the formula's -28, -29 come back to 0
        {1001, 1000, 1056, 960, 0, 20},   {1200, 900, 1056, 960, 72, 0},
    };
    for (const Case& c : cases) {
        // The two calls together give half of what is left over, with negatives brought to 0. For
        // a 1001 x 1000 screen and a 1056 x 960 window, -55 / 2 = -27 becomes 0 and 40 / 2 = 20
        // stays.
        const WindowPlace p = PlaceOnScreen(CentredPlace(c.sw, c.sh, c.w, c.h), {c.w, c.h}, {{0, 0, c.sw, c.sh}});
        EXPECT_EQ(p.left, c.left) << c.sw;
        EXPECT_EQ(p.top, c.top) << c.sh;
    }
}

TEST(MainWindow, AStoredPlaceOffEveryScreenComesBackWholeOnThePrimaryScreen)
{
    // A laptop screen and a second monitor to its right, 200 pixels lower; the window 1056 x 955.
    const std::vector<ScreenRect> screens{{0, 0, 1920, 1080}, {1920, 200, 1280, 1024}};
    const WindowSize size{1056, 955};
    // Centred on the laptop screen: (1920 - 1056) / 2, (1080 - 955) / 2.
    const int cl = 432, ct = 62;
    // A stored place is kept only if the window's top left 100 x 50 lies whole on one screen. At
    // 1820, 1030 it ends at 1920, 1080, the very edge of the first screen; one pixel further right
    // and the window is centred on the primary screen instead.
    struct Case {
        int left, top, expectLeft, expectTop;
    } cases[] = {
        {100, 100, 100, 100},     // on the first screen
        {2500, 900, 2500, 900},   // on the second
        {1820, 1030, 1820, 1030}, // the corner's 100 x 50 just fits on the first
        {3100, 1174, 3100, 1174}, // and on the second
        {1821, 1030, cl, ct},     // across two screens: on neither whole
        {3101, 1174, cl, ct},     {3100, 1175, cl, ct},     {5000, 400, cl, ct}, // right of everything
        {2500, 100, cl, ct},                                                     // above the second monitor
        {-600, 300, cl, ct},                                                     // a removed monitor on the left
        {400, -30, cl, ct},                                                      // the top above the screen
        {-1, 0, cl, ct},          {-32000, -32000, cl, ct}, {32000, 32000, cl, ct},
    };
    for (const Case& c : cases) {
        const WindowPlace p = PlaceOnScreen({c.left, c.top}, size, screens);
        EXPECT_EQ(p.left, c.expectLeft) << c.left << "," << c.top;
        EXPECT_EQ(p.top, c.expectTop) << c.left << "," << c.top;
    }

    struct Primary {
        const char* what;
        std::vector<ScreenRect> screens;
        WindowSize size;
        int left, top;
    } primaries[] = {
        // The primary screen first, wherever it lies: its origin is added.
        {"primary right of the other", {{1920, 0, 1280, 1024}, {0, 0, 1920, 1080}}, {1056, 955}, 1920 + 112, 34},
        {"odd halves", {{0, 0, 1281, 1025}}, {1056, 955}, 112, 35},
        // Larger than the screen: the menu bar stays on it.
        {"1366 x 768", {{0, 0, 1366, 768}}, {1056, 955}, 155, 0},
        {"narrower and lower, away from 0,0", {{100, 50, 1000, 900}}, {1056, 955}, 100, 50},
        {"no screen known", {}, {1056, 955}, 5000, 4000},
    };
    for (const Primary& c : primaries) {
        // The stored place 5000, 4000 lies on none of these screens, so each row shows the
        // fallback. In the first row that is 1920 + (1280 - 1056) / 2 = 2032 and (1024 - 955) / 2
        // = 34. Without any screen there is nothing to centre on and the place comes back
        // unchanged.
        const WindowPlace p = PlaceOnScreen({5000, 4000}, c.size, c.screens);
        EXPECT_EQ(p.left, c.left) << c.what;
        EXPECT_EQ(p.top, c.top) << c.what;
    }
}

TEST(MainWindow, OnAScreenShorterThanTheWindowTheMenuBarStaysReachable)
{
    FixedSystem sys;
    sys.size = QSize(1280, 720);
    vcl::SetSystemService(&sys);
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scope(&boxes);
    auto w = CreateMainWindow();
    // Half of 720 less the window's height would be negative and would put the menu bar above the
    // screen.
    EXPECT_EQ(w->Top(), 0);
    EXPECT_EQ(w->Left(), (1280 - w->ClientWidth()) / 2);
    vcl::SetSystemService(nullptr);
}

TEST(MainWindow, DataFileLiesInTheProgramFolder)
{
    // The slash is added only where it is missing, and an empty folder gives the bare name rather
    // than a file in the root.
    EXPECT_EQ(DataFileIn("/opt/korvane"), "/opt/korvane/data.ign");
    EXPECT_EQ(DataFileIn("/opt/korvane/"), "/opt/korvane/data.ign");
    EXPECT_EQ(DataFileIn(""), "data.ign");
}

TEST(MainWindow, StartsWithTheValidatedDefaultsOfBike11)
{
    FixedSystem sys;
    sys.size = QSize(1920, 1080);
    sys.folder = "/opt/korvane";
    vcl::SetSystemService(&sys);
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scope(&boxes);
    // 0 is English, which the text of the message box checked below depends on.
    korvane::LanguageIndex = 0;

    auto w = CreateMainWindow();

    // The expected image is built separately: the bike code in byte 0 first, then the defaults,
    // then the limits, which may still alter what the defaults wrote.
    korvane::ImageModel expected;
    expected.image.setByte(0, 11);
    korvane::SetDefaultParameters(expected);
    uint8_t lang = 0, com = 1, autoPort = 0;
    korvane::CheckParamLimits(expected, lang, com, autoPort);
    EXPECT_EQ(w->Model.image, expected.image);
    EXPECT_EQ(w->Model.image.byte(0), 11);
    EXPECT_EQ(w->Link->ComPortChoice, 1);
    EXPECT_EQ(w->DataFilePath, "/opt/korvane/data.ign");
    // Centred on the outer size: 1056 x 939 of client area and the menu bar above it.
    ASSERT_GT(w->MenuBarHeight(), 0);
    EXPECT_EQ(w->OuterHeight(), 939 + w->MenuBarHeight());
    const auto place = CentredPlace(1920, 1080, 1056, 939 + w->MenuBarHeight());
    EXPECT_EQ(w->Left(), place.left);
    EXPECT_EQ(w->Top(), place.top);
    // The port cannot be opened in the tests: the creation reports it once, and runs on.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Com opening error!");
    EXPECT_EQ(w->Link->TicksSinceGoodFrame, 18);
    EXPECT_FALSE(w->TextTable[korvane::TextReadError].empty());
    vcl::SetSystemService(nullptr);
}

TEST(MainWindow, FirstArgumentChoosesTheLanguageOnlyWhenItMatchesWhole)
{
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scope(&boxes);
    struct Case {
        std::vector<std::string> args;
        uint8_t before, after;
    } cases[] = {
        {{"korvane", "CESKY"}, 0, 3},  {{"korvane", "DEUTSCH"}, 0, 1},
        {{"korvane", "FRENCH"}, 3, 2}, {{"korvane", "ENGLISH"}, 3, 0},
        {{"korvane", "cesky"}, 2, 2},  {{"korvane", "CESKYX"}, 1, 1},
        {{"korvane"}, 2, 2},           {{"korvane", "x", "CESKY"}, 0, 0}, // a second argument is never read
    };
    for (const Case& c : cases) {
        // In the matching rows the index starts at another language, so a match shows as a change;
        // in the others it must stay as it was.
        korvane::LanguageIndex = c.before;
        auto w = CreateMainWindow(c.args);
        EXPECT_EQ(korvane::LanguageIndex, c.after) << c.args.back();
    }
    // The index outlives the test, so it goes back to English for the tests that follow.
    korvane::LanguageIndex = 0;
}

TEST(MainWindow, ExitClosesAndStopsTheTimerFirst)
{
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scope(&boxes);
    auto w = CreateMainWindow();
    w->show();
    EXPECT_TRUE(w->Timer1->Enabled());
    EXPECT_EQ(w->Timer1->Interval(), 55);
    // Qt's default coarse timer may stray by 5 percent, nearly 3 ms on a 55 ms tick.
    EXPECT_EQ(w->Timer1->Timer().timerType(), Qt::PreciseTimer);
    w->MenuExitClick(w.get());
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->Timer1->Enabled());
    EXPECT_FALSE(w->Port->isOpen());
}

TEST(MainWindow, StatusLineShowsTheLongHint)
{
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scope(&boxes);
    auto w = CreateMainWindow();
    // The hint is set on the application, not on the window, so this also proves that the window
    // has connected its status bar to it.
    vcl::Application()->SetHint("long part only");
    EXPECT_EQ(w->StatusBar1->SimpleText(), "long part only");
}

TEST(MainWindow, ScreenshotIsWrittenToTheBuildFolder)
{
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scope(&boxes);
    auto w = CreateMainWindow();
    w->show();
    const QImage shot = w->grab().toImage();
    const QString path = QStringLiteral(KORVANE_BUILD_DIR "/screenshots/main-window.png");
    // Saving does not create folders, so the path must exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(shot.save(path));
    // The picture is taken in device pixels, so it may be wider than the layout on a scaled
    // display.
    EXPECT_GE(shot.width(), 1056);
}
