// The handlers of the page controls, the page and bike change, the injection mode menu, the gear
// learn buttons and the idle mode switch, with the common tail that commits an edit; and the two
// New commands.
#include "app/formhlav.h"
#include "image/bike_models.h"
#include "image/defaults.h"
#include "image/edit_handlers.h"
#include "image/engine_consts.h"
#include "image/inj_defaults.h"
#include "image/map_pages.h"
#include "image/percent_maps.h"

namespace {

using korvane::ParamImage;
namespace field = korvane::field;

// A radio group's choice into one image byte; with no item chosen nothing is stored, as a -1
// would otherwise land in the image as 255.
void StoreItemIndex(TFormHlav& w, const char* group, int byte)
{
    auto* g = w.Get<vcl::TRadioGroup>(group);
    if (g && g->ItemIndex() >= 0)
        w.Model.image.setByte(byte, static_cast<uint8_t>(g->ItemIndex()));
}

// The map editor hidden while the page rebuilds, so it does not flicker through the states.
template <class F> void WithMapEditorHidden(TFormHlav& w, F&& f)
{
    if (w.MapEditor)
        w.MapEditor->SetVisible(false);
    f();
    if (w.MapEditor)
        w.MapEditor->SetVisible(true);
}

void StoreAndCommit(TFormHlav& w)
{
    w.StorePageToImage();
    w.AfterParamEdit();
}

void InjectionModeClick(TFormHlav& w, uint8_t mode)
{
    korvane::SetInjectionMode(w.Model, mode);
    if (mode == 2) {
        // The channel tabs 3 to 5 disappear in this mode.
        if (w.Model.currentPage >= 3 && w.Model.currentPage <= 5) {
            w.Model.currentPage = 2;
            korvane::SetMapOffsets(2, w.Pages);
            w.PageControl1->SetActivePageIndex(2);
        }
    }
    // A channel above the new mode's limits must not reach the unit.
    w.CheckParamLimits();
    WithMapEditorHidden(w, [&] { w.ShowActivePage(); });
    w.UndoCommit();
}

void GearClick(TFormHlav& w, int gear)
{
    if (korvane::LearnGearValue(w.Model, gear, w.Live))
        w.AfterParamEdit();
}

} // namespace

void TFormHlav::ImageReplaced()
{
    Model.chokeModel = korvane::ChokeModelOf(Model.image.byte(field::bBikeCode));
    korvane::RebuildBaseInjMaps(Model);
    BuildLanguageTexts();
}

void TFormHlav::HideTransferStatus()
{
    Link->status.statusVisible = false;
    Link->status.gaugeVisible = false;
    ApplyLinkStatus(true);
}

void TFormHlav::AfterParamEdit()
{
    CheckParamLimits();
    ShowActivePage();
    ShowActivePage();
    UndoCommit();
}

void TFormHlav::PageControl1Change(vcl::TObject*)
{
    // The page being left is not stored: it shows the image again when it is next opened.
    if (MapEditor)
        MapEditor->SetVisible(false);
    Model.currentPage = static_cast<uint8_t>(PageControl1->ActivePageIndex());
    ShowActivePage();
    if (MapEditor)
        MapEditor->SetVisible(true);
}

void TFormHlav::NewDefaults(bool activePageOnly)
{
    auto* bike = Get<vcl::TComboBox>("ComboBoxBike");
    if (bike->ItemIndex() >= korvane::kBikeModelCount)
        return; // the dashed item: a code without a default set of its own
    const uint8_t page = Model.currentPage;
    if (activePageOnly && page >= 2 && page <= 5 && Model.image.byte(field::bInjectionMode) == 1)
        return; // coupled maps are defaulted only together
    const korvane::TextSlot question = activePageOnly ? korvane::TextAskDefaultsPage : korvane::TextAskDefaults;
    if (vcl::MessageDlgConfirm(QString::fromStdString(TextTable[question])) != vcl::mrYes)
        return;
    Model.activePageOnly = activePageOnly ? 1 : 0;
    korvane::SetDefaultParameters(Model);
    // The default set may bring another channel count, which some texts name.
    BuildLanguageTexts();
    HideTransferStatus();
    Get<vcl::TLabel>("LabelFile2")->SetCaption(QString());
    AfterParamEdit();
}

void TFormHlav::MenuNewClick(vcl::TObject*) { NewDefaults(false); }
void TFormHlav::MenuNewActPageClick(vcl::TObject*) { NewDefaults(true); }

void TFormHlav::ComboBoxBikeChange(vcl::TObject*)
{
    auto* bike = Get<vcl::TComboBox>("ComboBoxBike");
    const uint8_t oldCode = Model.image.byte(field::bBikeCode);
    Model.image.setByte(field::bBikeCode, korvane::StoreBikeCode(bike->ItemIndex(), oldCode));
    MenuNewClick(this);
    // The dashed item keeps the code: a rebuild over the same base would only round the maps.
    if (Model.image.byte(field::bBikeCode) == oldCode)
        return;
    // Whatever the answer: the maps keep their percentages over the new bike's base tables.
    korvane::FollowNewBike(Model);
    AfterParamEdit();
    korvane::SelectDefaultMaps(Model);
    BuildLanguageTexts(); // some texts depend on the bike
}

void TFormHlav::RegisterEditHandlers()
{
    Handlers.SetUpDown("UpDownClick", [this](vcl::TObject*, vcl::TUDBtnType) { StoreAndCommit(*this); });
    Handlers.SetNotify("EditOnClick", [this](vcl::TObject*) { StoreAndCommit(*this); });
    Handlers.SetKeyPress("FormKeyPress", [this](vcl::TObject* sender, char& key) {
        if (key != 13)
            return;
        key = 0; // no beep, no newline: Enter acts as Tab and commits
        SelectNext(dynamic_cast<vcl::TControl*>(sender));
        StoreAndCommit(*this);
    });
    Handlers.SetMouse("CheckBoxMouseUp", [this](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
        StorePageToImage();
        RefreshPage();
        AfterParamEdit();
    });
    Handlers.SetMouse("CheckBoxTps_UniMouseUp", [this](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
        WithMapEditorHidden(*this, [this] {
            StorePageToImage();
            RefreshPage();
        });
        AfterParamEdit();
    });

    // One byte from the control, committed without storing the page.
    auto byteOnly = [this](const char* handler, const char* group, int byte, bool refresh) {
        Handlers.SetNotify(handler, [this, group, byte, refresh](vcl::TObject*) {
            StoreItemIndex(*this, group, byte);
            if (refresh)
                RefreshPage();
            UndoCommit();
        });
    };
    byteOnly("RadioGroupPolohaAClick", "RadioGroupPolohaA", field::bPolohaModeA, false);
    byteOnly("RadioGroupPolohaBClick", "RadioGroupPolohaB", field::bPolohaModeB, false);
    byteOnly("RadioGroupGearSystemClick", "RadioGroupGearSystem", field::bGearSystem, true);
    byteOnly("RadioGroupClutchModeClick", "RadioGroupClutchMode", field::bClutchMode, true);
    byteOnly("RadioGroupSpeedModeClick", "RadioGroupSpeedMode", field::bSpeedInput, true);
    byteOnly("RadioGroupPotencModeClick", "RadioGroupPotencMode", field::bPotentiometerMode, true);
    byteOnly("RadioGroupLadeniModeClick", "RadioGroupLadeniMode", field::bTuningMode, true);

    // The servo pages share the map editor's controls: page 11 is the intake servo, 12 the
    // exhaust servo.
    auto servoByte = [this](int intake, int exhaust) {
        return Model.currentPage == 11 ? intake : Model.currentPage == 12 ? exhaust : -1;
    };
    Handlers.SetNotify("RadioGroupServoModeClick", [this, servoByte](vcl::TObject*) {
        const int byte = servoByte(field::bIntakeServoMode, field::bExhaustServoMode);
        if (byte >= 0)
            StoreItemIndex(*this, "RadioGroupServoMode", byte);
        WithMapEditorHidden(*this, [this] { RefreshPage(); });
        UndoCommit();
    });
    Handlers.SetMouse("CheckBoxServoEnableMouseUp",
                      [this, servoByte](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
                          const int byte = servoByte(field::bIntakeServoEnable, field::bExhaustServoEnable);
                          if (byte >= 0)
                              Model.image.setByte(byte, Get<vcl::TCheckBox>("CheckBoxServoEnable")->Checked() ? 1 : 0);
                          WithMapEditorHidden(*this, [this] { RefreshPage(); });
                          UndoCommit();
                      });

    // Colour and ReadLock only; the box's mouse release commits.
    Handlers.SetNotify("CheckBoxZakazCteniClick", [this](vcl::TObject*) {
        auto* box = Get<vcl::TCheckBox>("CheckBoxZakazCteni");
        Model.image.setByte(field::bReadLock, box->Checked() ? 1 : 0);
        box->SetColor(box->Checked() ? vcl::clRed : vcl::clBtnFace);
    });

    Handlers.SetNotify("PageControl1Change", [this](vcl::TObject* s) { PageControl1Change(s); });
    Handlers.SetNotify("ComboBoxBikeChange", [this](vcl::TObject* s) { ComboBoxBikeChange(s); });
    Handlers.SetNotify("MenuNewClick", [this](vcl::TObject* s) { MenuNewClick(s); });
    Handlers.SetNotify("MenuNewActPageClick", [this](vcl::TObject* s) { MenuNewActPageClick(s); });
    Handlers.SetNotify("Menu_Jet123NormalClick", [this](vcl::TObject*) { InjectionModeClick(*this, 0); });
    Handlers.SetNotify("Menu_Jet123CoupledClick", [this](vcl::TObject*) { InjectionModeClick(*this, 1); });
    Handlers.SetNotify("Menu_Jet123StejnyClick", [this](vcl::TObject*) { InjectionModeClick(*this, 2); });
    for (int gear = 0; gear <= 6; ++gear)
        Handlers.SetNotify("ButtonGear" + std::to_string(gear) + "Click",
                           [this, gear](vcl::TObject*) { GearClick(*this, gear); });

    // No undo step of its own: the next commit records the change.
    Handlers.SetNotify("RadioGroupIdleModeClick", [this](vcl::TObject*) {
        auto* g = Get<vcl::TRadioGroup>("RadioGroupIdleMode");
        if (!g || g->ItemIndex() < 0)
            return;
        korvane::ChangeIdleMode(Model, static_cast<uint8_t>(g->ItemIndex()));
        ShowActivePage();
    });

    RegisterUndoHandlers();
}
