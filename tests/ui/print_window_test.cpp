/*
 * Runs the main window's print command against a fake print service and checks the window during
 * and after the print. A test fires the print handler by name; the fake then calls the test's
 * whilePrinting hook, which sees the window in its printing state, and the checks after print()
 * see what was restored. The stamp's time and format come from the fake's clock and locale, so its
 * text can be compared exactly. Message boxes are collected in a list instead of being shown. The
 * last two tests do without the fake: one formats stamps directly, the other prints into a PDF
 * file.
 */
#include <QFile>
#include <QFontMetrics>
#include <QLocale>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "app/formhlav.h"
#include "files/print_ui.h"
#include "lang/language.h"
#include "platform/vcl.h"

using namespace korvane;

namespace {

// Stands in for the printer: it draws nothing, counts the calls, remembers the widget and returns
// the result the test has chosen. Clock and locale are fixed, so they do not depend on the
// machine.
struct FakePrinter : IPrintService {
    QDateTime now{QDate(2026, 3, 14), QTime(9, 26, 53)};
    PrintResult result = PrintResult::Printed;
    int prints = 0;
    QWidget* printed = nullptr;
    std::function<void()> whilePrinting;
    QDateTime Now() override { return now; }
    QLocale Locale() override { return QLocale(QLocale::English, QLocale::UnitedStates); }
    PrintResult PrintToFit(QWidget& widget, QString* printerName) override
    {
        ++prints;
        printed = &widget;
        // Called before the result is returned, while the window is still laid out for the
        // printout.
        if (whilePrinting)
            whilePrinting();
        // The name is filled in for this result alone; it ends up in the message that the printer
        // could not be started.
        if (result == PrintResult::NotStarted)
            *printerName = QStringLiteral("Laser 5");
        return result;
    }
};

// The order of the members matters, as they are destroyed in reverse: the window goes first, while
// both services are still installed, and each scope guard goes before the object it refers to.
struct PrintTest : ::testing::Test {
    FakePrinter printer;
    TScopedPrintService scoped{&printer};
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scopedBoxes{&boxes};
    std::unique_ptr<TFormHlav> w;

    void SetUp() override
    {
        // Language and command line are set before the window is created, so that it starts from
        // known values.
        LanguageIndex = LanguageEnglish;
        TFormHlav::SetCommandLine({"korvane"});
        w.reset(vcl::CreateForm<TFormHlav>());
        showPage(2); // Inj-1A
    }
    // The language index is global; a test that switched it would otherwise pass its language on
    // to the next one.
    void TearDown() override { LanguageIndex = LanguageEnglish; }

    // The page number is held by the page control and by the model. Both are set before
    // ShowActivePage, so that they agree when the page is brought up.
    void showPage(int p)
    {
        w->PageControl1->SetActivePageIndex(p);
        w->Model.currentPage = static_cast<uint8_t>(p);
        w->ShowActivePage();
    }
    bool visible(const char* name) { return w->Get<vcl::TControl>(name)->Visible(); }
    // A snapshot of which tabs are visible, for comparing the state before a print with the state
    // after it.
    std::vector<bool> tabs()
    {
        std::vector<bool> t;
        for (auto* s : w->PageSheets)
            t.push_back(s->TabVisible());
        return t;
    }
    void print() { w->Handlers.FireNotify("SpeedButtonPrintClick", w->Get<vcl::TMenuItem>("MenuPrint")); }
};

// 14 March 2026, 9:26:53 in the United States' short date and long time, without a zone.
const QString kEnglishStamp = QStringLiteral("Date and time of printing:  3/14/26    9:26:53 AM");

// Controls that must be hidden while the print runs. Four of them are checked again afterwards, to
// see that they come back.
const char* const kWindowFurniture[] = {
    "StatusBar1",      "ImageLogo2",         "GroupBoxToolBar", "LabelSpojeni", "ToolsSpinButton",
    "CheckBoxAll_Uni", "CSpinButtonPolohaA", "UpDownStartJet",  "ButtonTps100", "UpDownSyticKorekce3",
    "UpDownRetardT",   "CGaugeRpm",          "CGaugeVoda"};

} // namespace

TEST_F(PrintTest, PrintoutShowsThePageWithoutEditingControlsAndReturns)
{
    w->Get<vcl::TLabel>("LabelSpojeni")->Show(); // no connection
    for (int i : {20, 251})                      // entries that print as they are
        w->ParamUpDowns[static_cast<size_t>(i)]->Show();
    // Taken after the controls above were shown and before the print, so they describe the state
    // to return to.
    const std::vector<bool> tabsBefore = tabs();
    const size_t boxesBefore = boxes.boxes.size();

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
        // Only page 2, the one being printed, may keep its tab, and only if the tab was visible
        // before.
        for (size_t p = 0; p < w->PageSheets.size(); ++p)
            EXPECT_EQ(w->PageSheets[p]->TabVisible(), p == 2 && tabsBefore[p]) << p;
        EXPECT_FALSE(w->CGaugeProgram->Visible());
        auto* hlaseni = w->Get<vcl::TLabel>("LabelHlaseni");
        EXPECT_TRUE(hlaseni->Visible());
        EXPECT_EQ(hlaseni->Caption(), kEnglishStamp);
    };
    print();

    ASSERT_EQ(printer.prints, 1);
    EXPECT_EQ(printer.printed, w->Container()); // the client area: no menu bar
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
    // A successful print leaves its stamp in the status label and starts a countdown of 200 ticks
    // for it.
    EXPECT_EQ(w->Link->StatusCountdown, 200);
    EXPECT_EQ(boxes.boxes.size(), boxesBefore);
}

// A link tick may arrive in the middle of a print and must not bring the connection label back
// into the printout. Afterwards the ticks run the stamp's countdown down until the label
// disappears.
TEST_F(PrintTest, LinkTicksKeepTheConnectionLabelOutAndTheStampFor200Ticks)
{
    auto tick = [&] { w->Handlers.FireNotify("Timer1Timer", w->Timer1); };
    tick(); // the window has been running
    printer.whilePrinting = [&] {
        tick();
        EXPECT_FALSE(visible("LabelSpojeni"));
    };
    print();
    const QString shown = w->Get<vcl::TLabel>("LabelHlaseni")->Caption();
    EXPECT_EQ(shown, kEnglishStamp);
    // With the tick inside the print and the last one below, these make 1 + 198 + 1 = 200. The
    // stamp must still be there, unchanged, after the 199th.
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
    // Stands for a countdown that has partly run off; the second print must set it to 200 again
    // and not carry on from 37.
    w->Link->StatusCountdown = 37;
    printer.now = printer.now.addSecs(5);
    print();
    EXPECT_EQ(w->Get<vcl::TLabel>("LabelHlaseni")->Caption(),
              QStringLiteral("Date and time of printing:  3/14/26    9:26:58 AM"));
    EXPECT_EQ(w->Link->StatusCountdown, 200);
}

// When no printer is found the window returns to normal and one message in German appears. The
// stamp is set before the print is tried, as the hook sees it, so it has to be taken back again.
TEST_F(PrintTest, GermanStampAndAFailedPrinterLeavesTheWindowUsableWithoutTheStamp)
{
    w->Get<vcl::TMenuItem>(kLanguageMenuItems[LanguageGerman])->Click();
    showPage(1);
    const std::vector<bool> tabsBefore = tabs();
    auto* hlaseni = w->Get<vcl::TLabel>("LabelHlaseni");
    printer.result = PrintResult::NoPrinter;
    QString during;
    printer.whilePrinting = [&] { during = hlaseni->Caption(); };
    const size_t boxesBefore = boxes.boxes.size();
    print();
    EXPECT_TRUE(during.startsWith("Zeitpunkt des Ausdruckes   "));
    EXPECT_EQ(w->Printing, 0);
    EXPECT_EQ(w->Color(), vcl::clBtnFace);
    EXPECT_EQ(tabs(), tabsBefore);
    EXPECT_TRUE(visible("GroupBoxToolBar"));
    ASSERT_EQ(boxes.boxes.size(), boxesBefore + 1);
    EXPECT_EQ(boxes.boxes.back().text, "Kein Standarddrucker.");
    // Nothing was printed, so nothing says when.
    EXPECT_FALSE(hlaseni->Visible() && hlaseni->Caption() == during);
    // The stored link status is checked as well as the label, because ApplyLinkStatus fills the
    // label from it and could bring the stamp back.
    EXPECT_FALSE(w->Link->status.statusCaption == during.toStdString() && w->Link->status.statusVisible);
}

// The message carries the name the service reported, in the language chosen last. The earlier
// status returns with its own countdown of 120, not the 200 of a successful print.
TEST_F(PrintTest, APrinterThatCannotStartIsNamedInTheLanguage)
{
    // A status on show before the print comes back as it was.
    w->Link->status.statusCaption = "Verify: OK";
    w->Link->status.statusVisible = true;
    w->Link->StatusCountdown = 120;
    w->ApplyLinkStatus(true);
    printer.result = PrintResult::NotStarted;
    const struct {
        int language;
        const char* text;
    } cases[] = {
        {LanguageEnglish, "The printer Laser 5 could not be started."},
        {LanguageCzech, "Tiskárnu Laser 5 nelze spustit."},
    };
    for (const auto& c : cases) {
        w->Get<vcl::TMenuItem>(kLanguageMenuItems[c.language])->Click();
        print();
        ASSERT_FALSE(boxes.boxes.empty());
        EXPECT_EQ(boxes.boxes.back().text, QString::fromUtf8(c.text));
        EXPECT_EQ(w->Get<vcl::TLabel>("LabelHlaseni")->Caption(), "Verify: OK");
        EXPECT_TRUE(visible("LabelHlaseni"));
        EXPECT_EQ(w->Link->StatusCountdown, 120);
    }
}

// The stamp can be wider than the usual status text, so the label has to fit both its text and the
// window. The fake's locale stays American in every language, which is why the ending is the same
// each time and only the words in front change.
TEST_F(PrintTest, TheWholeStampLiesInsideTheWindowInEveryLanguage)
{
    // The longest date and time forms: a two-digit day and month, a twelve-hour clock.
    printer.now = QDateTime(QDate(2026, 12, 31), QTime(22, 17, 33));
    auto* hlaseni = w->Get<vcl::TLabel>("LabelHlaseni");
    // Read before the first print, since a long stamp may move the label.
    const int storedLeft = hlaseni->Left();
    for (int language = 0; language < 4; ++language) {
        SCOPED_TRACE(language);
        w->Get<vcl::TMenuItem>(kLanguageMenuItems[language])->Click();
        printer.whilePrinting = [&] {
            EXPECT_TRUE(hlaseni->Caption().endsWith("12/31/26    10:17:33 PM"));
            EXPECT_GE(hlaseni->Left(), 0);
            EXPECT_LE(hlaseni->Left() + hlaseni->Width(), w->ClientWidth());
            // The label must be at least as wide as its text in its own font, or the end of the
            // stamp would be cut off.
            EXPECT_GE(hlaseni->Width(), QFontMetrics(hlaseni->font()).horizontalAdvance(hlaseni->Caption()));
        };
        print();
    }
    // A short status stands where the layout puts it again.
    w->Link->status.statusCaption = "Read:";
    w->ApplyLinkStatus(true);
    EXPECT_EQ(hlaseni->Left(), storedLeft);
}

// The stamp is the given prefix, the locale's short date, four blanks and its long time with the
// zone left out. A single-digit day, month and hour show which locales pad with zeros: 3/4/26 in
// the United States, 04.03.26 in Germany.
TEST(PrintStampFormat, ShortDateFourBlanksAndTheLongTimeWithoutItsZone)
{
    const QDateTime when(QDate(2026, 3, 4), QTime(9, 6, 5));
    const struct {
        QLocale locale;
        const char* stamp;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "P 3/4/26    9:06:05 AM"},
        {QLocale(QLocale::German, QLocale::Germany), "P 04.03.26    09:06:05"},
        {QLocale(QLocale::Czech, QLocale::CzechRepublic), "P 04.03.26    9:06:05"},
        {QLocale(QLocale::French, QLocale::France), "P 04/03/2026    09:06:05"},
        {QLocale::c(), "P 4 Mar 2026    09:06:05"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrintStamp("P ", when, c.locale), c.stamp) << c.locale.name().toStdString();
}

// With the environment variable set, the print command writes to the file it names. The second
// part changes the variable while the window exists, so it has to be read at each print and not
// once at the start.
TEST(PrintToPdf, TheVariableSendsThePrintoutIntoAPdfFile)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("page.pdf");
    qputenv(kPrintPdfVariable, QFile::encodeName(pdf));
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scopedBoxes{&boxes};
    TFormHlav::SetCommandLine({"korvane"});
    std::unique_ptr<TFormHlav> w(vcl::CreateForm<TFormHlav>());
    // Drops whatever boxes came up while the window was created, so that only those of the print
    // count.
    boxes.boxes.clear();
    w->Handlers.FireNotify("SpeedButtonPrintClick", w->Get<vcl::TMenuItem>("MenuPrint"));
    EXPECT_TRUE(boxes.boxes.empty());
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The signature every PDF file begins with; the size check below guards against a file with
    // hardly any content.
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_GT(file.size(), 10000);

    // A file that cannot be made: the printer is the file.
    const QString nowhere = dir.filePath("no/such/folder/page.pdf");
    qputenv(kPrintPdfVariable, QFile::encodeName(nowhere));
    w->Handlers.FireNotify("SpeedButtonPrintClick", w->Get<vcl::TMenuItem>("MenuPrint"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "The printer " + nowhere + " could not be started.");
    // The environment belongs to the whole process; left set, the variable would still be there
    // for tests that run later.
    qunsetenv(kPrintPdfVariable);
}
