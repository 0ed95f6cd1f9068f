#include "app/formhlav.h"

#include <algorithm>
#include "files/print_ui.h"

namespace {

// The named controls the printout leaves out: window furniture, spin buttons, up-downs, check
// boxes meant for editing and the live gauges.
const char* const kHiddenWhilePrinting[] = {
    "StatusBar1",          "ImageLogo2",          "GroupBoxToolBar",     "LabelSpojeni",        "ToolsSpinButton",
    "CheckBoxAll_Uni",     "CheckBoxTps_Uni",     "CheckBoxZobrMs_Uni",  "CSpinButtonPolohaA",  "CheckBoxAll_PolohaA",
    "CSpinButtonPolohaB",  "CheckBoxAll_PolohaB", "UpDownStartJet",      "UpDownTps0",          "UpDownTps100",
    "ButtonTps0",          "ButtonTps100",        "UpDownAkcelPrah",     "UpDownAkcelJet",      "CheckBoxExtMonitor",
    "UpDownChlazeni",      "UpDownSyticCas1",     "UpDownSyticCas2",     "UpDownSyticCas3",     "UpDownSyticCas4",
    "UpDownSyticKorekce0", "UpDownSyticKorekce1", "UpDownSyticKorekce2", "UpDownSyticKorekce3", "UpDownGas1",
    "UpDownGas2",          "UpDownGasD",          "UpDownGasT",          "UpDownRetard1",       "UpDownRetard2",
    "UpDownRetardD",       "UpDownRetardT",       "CGaugeRpm",           "CGaugeTps",           "CGaugeLambda",
    "CGaugeVoda",
};

// ParamUpDowns left out: the map's column axis, grid and extras, and the code-built rows. The
// entries between print as they are.
constexpr struct {
    int first, last;
} kHiddenUpDowns[] = {{0, 14}, {25, 180}, {181, 250}};

} // namespace

void TFormHlav::SetPrintLayout()
{
    const bool normal = Printing == 0;
    for (const char* name : kHiddenWhilePrinting)
        if (auto* c = Get<vcl::TControl>(name))
            c->SetVisible(normal);
    for (const auto& range : kHiddenUpDowns)
        for (int i = range.first; i <= range.last; ++i)
            if (auto* u = ParamUpDowns[static_cast<size_t>(i)])
                u->SetVisible(normal);
    for (auto* s : ColumnSpinButtons)
        if (s)
            s->SetVisible(normal);
    for (size_t page = 0; page < PageSheets.size(); ++page)
        if (PageSheets[page] && page != Model.currentPage)
            PageSheets[page]->SetTabVisible(normal);
    for (auto* caption : RowCaptions)
        if (caption)
            caption->SetColor(vcl::clWhite);
}

void TFormHlav::FitStatusLabel()
{
    // A long status, the print stamp above all, moves left so that it is read whole, on the
    // screen and on paper; a short one stands where the layout puts it.
    constexpr int kMargin = 4;
    auto* hlaseni = Get<vcl::TLabel>("LabelHlaseni");
    const int stored = Layout.at("LabelHlaseni").left;
    const int left = std::max(0, std::min(stored, ClientWidth() - hlaseni->Width() - kMargin));
    if (hlaseni->Left() != left)
        hlaseni->SetLeft(left);
}

void TFormHlav::SpeedButtonPrintClick(vcl::TObject*)
{
    korvane::IPrintService& printer = korvane::PrintService();
    const QString stamp =
        korvane::PrintStamp(QString::fromStdString(TextTable[korvane::TextPrintDate]), printer.Now(), printer.Locale());
    // What the status showed before, for a print that fails.
    const korvane::LinkStatus before = Link->status;
    const uint16_t countdownBefore = Link->StatusCountdown;
    // The link owns the status label and the gauge; telling it too keeps its next ticks from
    // putting back what it showed before, until its countdown hides them.
    Link->status.statusCaption = stamp.toStdString();
    Link->status.statusVisible = true;
    Link->status.gaugeVisible = false;
    auto* hlaseni = Get<vcl::TLabel>("LabelHlaseni");
    hlaseni->SetCaption(stamp);
    hlaseni->SetColor(vcl::clWhite);
    hlaseni->Show();
    FitStatusLabel();
    Get<vcl::TLabel>("LabelSpojeni")->Hide();
    Link->StatusCountdown = 200;
    SetColor(vcl::clWhite);
    CGaugeProgram->Hide();
    Printing = 1;
    SetPrintLayout();

    // The client area, without the menu bar, as the platform's form printing shows it.
    QString printerName;
    const korvane::PrintResult result = printer.PrintToFit(*Container(), &printerName);

    // The window returns to its editing layout also when the printer failed, so it stays usable.
    SetColor(vcl::clBtnFace);
    Printing = 0;
    SetPrintLayout();
    RefreshPage();
    if (result == korvane::PrintResult::Printed)
        return;
    // Nothing was printed: the status goes back to what it was, without the stamp.
    Link->status.statusCaption = before.statusCaption;
    Link->status.statusColour = before.statusColour;
    Link->status.statusVisible = before.statusVisible;
    Link->status.gaugeVisible = before.gaugeVisible;
    Link->StatusCountdown = countdownBefore;
    ApplyLinkStatus(true);
    QString text;
    if (result == korvane::PrintResult::NoPrinter) {
        text = QString::fromStdString(TextTable[korvane::TextPrintNoPrinter]);
    } else {
        text = QString::fromStdString(TextTable[korvane::TextPrintNotStarted]);
        text.replace(QStringLiteral("%1"), printerName); // a plain replacement, not a format
    }
    vcl::ShowMessage(text);
}
