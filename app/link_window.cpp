// The window's side of the unit link: the Read, Verify, Program and port commands, the tick, and
// the link's status on the window's controls.
#include "app/formhlav.h"
#include "image/inj_defaults.h"
#include "link/link_ui.h"

void TFormHlav::RegisterLinkHandlers()
{
    Handlers.SetNotify("MenuReadClick", [this](vcl::TObject* s) { MenuReadClick(s); });
    Handlers.SetNotify("MenuVerifyClick", [this](vcl::TObject* s) { MenuVerifyClick(s); });
    Handlers.SetNotify("MenuProgramClick", [this](vcl::TObject* s) { MenuProgramClick(s); });
    Handlers.SetNotify("MenuCom1Click", [this](vcl::TObject* s) { MenuCom1Click(s); });

    korvane::LinkHooks& h = Link->hooks;
    h.storePageToImage = [this] { StorePageToImage(); };
    h.checkParamLimits = [this] { CheckParamLimits(); };
    // The unit's image is one undo step of its own; it needs no programming.
    h.readApplied = [this] {
        ImageReplaced();
        UndoRecordRead();
    };
    h.showActivePage = [this] { ShowActivePage(); };
}

void TFormHlav::BindLinkControls()
{
    korvane::LinkControls c;
    c.hlaseni = Get<vcl::TLabel>("LabelHlaseni");
    c.gauge = CGaugeProgram;
    c.spojeni = Get<vcl::TLabel>("LabelSpojeni");
    c.version = Get<vcl::TLabel>("LabelVersion");
    c.com = Get<vcl::TLabel>("LabelCom");
    for (size_t i = 0; i < ComMenuItems.size(); ++i)
        c.comItems[i] = ComMenuItems[i];
    LinkView = std::make_unique<korvane::LinkStatusView>(c);
}

void TFormHlav::ApplyLinkStatus(bool statusEvent)
{
    if (LinkView)
        LinkView->Apply(Link->status, statusEvent);
    FitStatusLabel();
}

void TFormHlav::RunLinkTick()
{
    Link->printing = Printing != 0;
    // The box is read at every tick, so a monitor request always carries its current state.
    const auto* tuning = Get<vcl::TCheckBox>("CheckBoxLadeniPovoleno");
    Link->liveTuning = tuning && tuning->Checked();
    const uint16_t before = Link->StatusCountdown;
    Link->Timer1Timer();
    // Every status the link shows restarts its countdown; a tick without one only counts down.
    const uint16_t after = Link->StatusCountdown;
    const bool restarted = after != (before > 0 ? before - 1 : 0);
    const bool ranOut = before > 0 && after == 0;
    ApplyLinkStatus(restarted || ranOut);
    ShowLinkMessages();
}

void TFormHlav::OpenLinkPortAtStart()
{
    Link->ReopenSilently = 0;
    Link->OpenComPort();
    // Only the port's part: the labels keep their stored state until the first tick.
    if (LinkView)
        LinkView->ApplyPort(Link->status);
    ShowLinkMessages();
}

void TFormHlav::MenuReadClick(vcl::TObject*)
{
    Get<vcl::TLabel>("LabelFile2")->SetCaption(QString());
    Link->MenuReadClick();
    ApplyLinkStatus(true);
}

void TFormHlav::MenuVerifyClick(vcl::TObject*)
{
    Link->MenuVerifyClick();
    ApplyLinkStatus(true);
}

void TFormHlav::MenuProgramClick(vcl::TObject*)
{
    Link->MenuProgramClick();
    ApplyLinkStatus(true);
}

void TFormHlav::MenuCom1Click(vcl::TObject* sender)
{
    int index = -1;
    for (size_t i = 0; i < ComMenuItems.size(); ++i)
        if (ComMenuItems[i] && ComMenuItems[i] == sender)
            index = static_cast<int>(i);
    Link->MenuCom1Click(index);
    ApplyLinkStatus();
    ShowLinkMessages();
}
