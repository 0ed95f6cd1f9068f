#include "app/formhlav.h"
#include "files/print_ui.h"

namespace {

// The named controls the printout leaves out: window furniture, spin buttons, up-downs, check
// boxes meant for editing and the live gauges.
const char* const kHiddenWhilePrinting[] = {
    "StatusBar1", "ImageLogo2", "GroupBoxToolBar", "LabelSpojeni",
    "ToolsSpinButton", "CheckBoxAll_Uni", "CheckBoxTps_Uni", "CheckBoxZobrMs_Uni",
    "CSpinButtonPolohaA", "CheckBoxAll_PolohaA", "CSpinButtonPolohaB", "CheckBoxAll_PolohaB",
    "UpDownStartJet", "UpDownTps0", "UpDownTps100", "ButtonTps0", "ButtonTps100", "UpDownAkcelPrah",
    "UpDownAkcelJet", "CheckBoxExtMonitor", "UpDownChlazeni",
    "UpDownSyticCas1", "UpDownSyticCas2", "UpDownSyticCas3", "UpDownSyticCas4",
    "UpDownSyticKorekce0", "UpDownSyticKorekce1", "UpDownSyticKorekce2", "UpDownSyticKorekce3",
    "UpDownGas1", "UpDownGas2", "UpDownGasD", "UpDownGasT",
    "UpDownRetard1", "UpDownRetard2", "UpDownRetardD", "UpDownRetardT",
    "CGaugeRpm", "CGaugeTps", "CGaugeLambda", "CGaugeVoda",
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

void TFormHlav::SpeedButtonPrintClick(vcl::TObject*)
{
    korvane::IPrintService& printer = korvane::PrintService();
    const QString stamp = korvane::PrintStamp(QString::fromStdString(TextTable[korvane::TextPrintDate]), printer.Now());
    // The link owns the status label and the gauge; telling it too keeps its next ticks from
    // putting back what it showed before, until its countdown hides them.
    Link->status.hlaseniCaption = stamp.toStdString();
    Link->status.hlaseniVisible = true;
    Link->status.gaugeVisible = false;
    auto* hlaseni = Get<vcl::TLabel>("LabelHlaseni");
    hlaseni->SetCaption(stamp);
    hlaseni->SetColor(vcl::clWhite);
    hlaseni->Show();
    Get<vcl::TLabel>("LabelSpojeni")->Hide();
    Link->StatusCountdown = 200;
    SetColor(vcl::clWhite);
    CGaugeProgram->Hide();
    Printing = 1;
    SetPrintLayout();

    QString error;
    const bool printed = printer.PrintToFit(*this, &error);

    // The window returns to its editing layout also when the printer failed, so it stays usable.
    SetColor(vcl::clBtnFace);
    Printing = 0;
    SetPrintLayout();
    RefreshPage();
    if (!printed)
        vcl::ShowMessage(error);
}
