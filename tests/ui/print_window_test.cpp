/*
 * Checks how the main window turns itself into a printout and back, with a fake print service in
 * place of the printer. The fake calls a hook from inside the print, so a test can look at the
 * window while it is arranged for paper; the checks after print() then see what was restored. The
 * stamp with date and time outlives the print and is removed by a countdown that the link timer's
 * ticks run down. The interface language is a global shared by the tests, so it is set to English
 * before and after each one.
 */
#include <QLocale>
#include <functional>
#include <gtest/gtest.h>

#include "app/formhlav.h"
#include "files/print_ui.h"
#include "lang/language.h"
#include "platform/vcl.h"

using namespace korvane;

namespace {

// Replaces both the printer and the clock: Now() returns a fixed time, so the stamp can be
// compared exactly, and PrintToFit() counts its calls.
struct FakePrinter : IPrintService {
    QDateTime now{QDate(2026, 3, 14), QTime(9, 26, 53)};
    bool succeed = true;
    int prints = 0;
    std::function<void()> whilePrinting;
    QDateTime Now() override { return now; }
    bool PrintToFit(QWidget&, QString* error) override
    {
        ++prints;
        // The hook is optional and runs before the result is decided, so a test sees the window
        // arranged for paper even for a print that will fail. The error text is written only on
        // failure.
        if (whilePrinting)
            whilePrinting();
        if (!succeed)
            *error = QStringLiteral("No default printer.");
        return succeed;
    }
};

// The order of the members matters. Each scoped registration points at the object declared just
// before it, and the window comes last, so it is destroyed first, while both services still exist.
struct PrintTest : ::testing::Test {
    FakePrinter printer;
    TScopedPrintService scoped{&printer};
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scopedBoxes{&boxes};
    std::unique_ptr<TFormHlav> w;

    void SetUp() override
    {
        LanguageIndex = LanguageEnglish;
        TFormHlav::SetCommandLine({"korvane"});
        w.reset(vcl::CreateForm<TFormHlav>());
        showPage(2); // Inj-1A
    }
    void TearDown() override { LanguageIndex = LanguageEnglish; }

    // The page control and the model each hold the current page. Both are set here before
    // ShowActivePage(), so that they agree when the page is laid out.
    void showPage(int p)
    {
        w->PageControl1->SetActivePageIndex(p);
        w->Model.currentPage = static_cast<uint8_t>(p);
        w->ShowActivePage();
    }
    bool visible(const char* name) { return w->Get<vcl::TControl>(name)->Visible(); }
    std::vector<bool> tabs()
    {
        std::vector<bool> t;
        for (auto* s : w->PageSheets)
            t.push_back(s->TabVisible());
        return t;
    }
    // Fires the print handler by its name with the menu item as the sender, so no real click is
    // needed.
    void print() { w->Handlers.FireNotify("SpeedButtonPrintClick", w->Get<vcl::TMenuItem>("MenuPrint")); }
};

// Date and time follow the system's locale, not the language chosen in the program. That is why
// only the words in front of them change with the language.
QString stamp(const QString& prefix, const QDateTime& t)
{
    const QLocale l = QLocale::system();
    return prefix + l.toString(t.date(), QLocale::ShortFormat) + "    " + l.toString(t.time(), QLocale::LongFormat);
}

const char* const kWindowFurniture[] = {"StatusBar1", "ImageLogo2", "GroupBoxToolBar", "LabelSpojeni",
                                        "ToolsSpinButton", "CheckBoxAll_Uni", "CSpinButtonPolohaA",
                                        "UpDownStartJet", "ButtonTps100", "UpDownSyticKorekce3",
                                        "UpDownRetardT", "CGaugeRpm", "CGaugeVoda"};

} // namespace

TEST_F(PrintTest, PrintoutShowsThePageWithoutEditingControlsAndReturns)
{
    w->Get<vcl::TLabel>("LabelSpojeni")->Show(); // no connection
    // These entries are shown beforehand; the check inside the print can then tell that they were
    // left alone.
    for (int i : {20, 251})                      // entries that print as they are
        w->ParamUpDowns[static_cast<size_t>(i)]->Show();
    const std::vector<bool> tabsBefore = tabs();
    const size_t boxesBefore = boxes.boxes.size();

    // These expectations run inside print(), between the hiding and the restoring of the controls.
    printer.whilePrinting = [&] {
        EXPECT_EQ(w->Printing, 1);
        EXPECT_EQ(w->Color(), vcl::clWhite);
        for (const char* name : kWindowFurniture)
            EXPECT_FALSE(visible(name)) << name;
        for (int i : {0, 14, 25, 174, 175, 180, 181, 250})
            EXPECT_FALSE(w->ParamUpDowns[static_cast<size_t>(i)]->Visible()) << i;
        for (int i : {20, 251})
            EXPECT_TRUE(w->ParamUpDowns[static_cast<size_t>(i)]->Visible()) << i;
        for (auto* s : w->ColumnSpinButtons)
            EXPECT_FALSE(s->Visible());
        // Only the tab of the printed page, 2, may stay, and only if it was visible before the
        // print.
        for (size_t p = 0; p < w->PageSheets.size(); ++p)
            EXPECT_EQ(w->PageSheets[p]->TabVisible(), p == 2 && tabsBefore[p]) << p;
        EXPECT_FALSE(w->CGaugeProgram->Visible());
        auto* hlaseni = w->Get<vcl::TLabel>("LabelHlaseni");
        EXPECT_TRUE(hlaseni->Visible());
        EXPECT_EQ(hlaseni->Caption(), stamp("Date and time of printing:  ", printer.now));
    };
    print();

    // Proves that the hook ran. Without this, a print that never reached the service would skip
    // every expectation in it unnoticed.
    ASSERT_EQ(printer.prints, 1);
    EXPECT_EQ(w->Printing, 0);
    EXPECT_EQ(w->Color(), vcl::clBtnFace);
    EXPECT_EQ(tabs(), tabsBefore); // the other tabs are back, as the page's modes allow
    for (const char* name : {"StatusBar1", "GroupBoxToolBar", "LabelSpojeni", "CGaugeRpm"})
        EXPECT_TRUE(visible(name)) << name;
    EXPECT_TRUE(w->ParamUpDowns[30]->Visible());
    for (auto* c : w->RowCaptions)
        EXPECT_EQ(c->Color(), vcl::clWhite);
    EXPECT_TRUE(visible("LabelHlaseni"));
    EXPECT_EQ(w->Get<vcl::TLabel>("LabelHlaseni")->Color(), vcl::clWhite);
    EXPECT_FALSE(w->CGaugeProgram->Visible());
    EXPECT_EQ(w->Link->StatusCountdown, 200);
    EXPECT_EQ(boxes.boxes.size(), boxesBefore);
}

TEST_F(PrintTest, LinkTicksKeepTheConnectionLabelOutAndTheStampFor200Ticks)
{
    auto tick = [&] { w->Handlers.FireNotify("Timer1Timer", w->Timer1); };
    tick(); // the window has been running
    printer.whilePrinting = [&] {
        // A timer tick may arrive in the middle of a print. It must not bring back the connection
        // label that was hidden for the paper.
        tick();
        EXPECT_FALSE(visible("LabelSpojeni"));
    };
    print();
    const QString shown = w->Get<vcl::TLabel>("LabelHlaseni")->Caption();
    EXPECT_EQ(shown, stamp("Date and time of printing:  ", printer.now));
    // The tick inside the print counts as the first, so 1 + 198 = 199 have passed after this loop
    // and the stamp must still be there.
    for (int i = 0; i < 198; ++i)
        tick();
    EXPECT_TRUE(visible("LabelHlaseni"));
    EXPECT_EQ(w->Get<vcl::TLabel>("LabelHlaseni")->Caption(), shown);
    tick(); // the 200th since the print
    EXPECT_FALSE(visible("LabelHlaseni"));
}

TEST_F(PrintTest, SecondPrintRestampsAndRestartsTheCountdown)
{
    print();
    // A value partway through the countdown, so that 200 afterwards can only come from a restart.
    // The clock also moves on five seconds, from 9:26:53 to 9:26:58, to make the new stamp differ
    // from the old one.
    w->Link->StatusCountdown = 37;
    printer.now = printer.now.addSecs(5);
    print();
    EXPECT_EQ(w->Get<vcl::TLabel>("LabelHlaseni")->Caption(), stamp("Date and time of printing:  ", printer.now));
    EXPECT_EQ(w->Link->StatusCountdown, 200);
}

TEST_F(PrintTest, GermanStampAndAFailedPrinterLeavesTheWindowUsable)
{
    w->Get<vcl::TMenuItem>(kLanguageMenuItems[LanguageGerman])->Click();
    showPage(1);
    const std::vector<bool> tabsBefore = tabs();
    printer.succeed = false;
    const size_t boxesBefore = boxes.boxes.size();
    print();
    EXPECT_TRUE(w->Get<vcl::TLabel>("LabelHlaseni")->Caption().startsWith("Zeitpunkt des Ausdruckes   "));
    EXPECT_EQ(w->Printing, 0);
    EXPECT_EQ(w->Color(), vcl::clBtnFace);
    EXPECT_EQ(tabs(), tabsBefore);
    EXPECT_TRUE(visible("GroupBoxToolBar"));
    // The failed print adds exactly one box, which carries the service's error text, and the
    // window is restored just as after a successful print.
    ASSERT_EQ(boxes.boxes.size(), boxesBefore + 1);
    EXPECT_EQ(boxes.boxes.back().text, "No default printer.");
}
