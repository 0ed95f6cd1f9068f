// The undo/redo ring on the window: commits, the two buttons and menu items, and programming the
// changed blocks at once when that option is on.
#include "app/formhlav.h"

void TFormHlav::UndoInit()
{
    Undo.Init(Model.image, Model.currentPage);
    UpdateUndoButtons();
}

void TFormHlav::UpdateUndoButtons()
{
    Get<vcl::TSpeedButton>("SpeedButtonZpet")->SetEnabled(Undo.CanUndo());
    Get<vcl::TMenuItem>("MenuZpet")->SetEnabled(Undo.CanUndo());
    Get<vcl::TSpeedButton>("SpeedButtonZnovu")->SetEnabled(Undo.CanRedo());
    Get<vcl::TMenuItem>("MenuZnovu")->SetEnabled(Undo.CanRedo());
}

void TFormHlav::ProgramChangedBlocks()
{
    if (!Get<vcl::TCheckBox>("CheckBoxProgHned")->Checked())
        return;
    // A unit not yet identified as ours is asked who it is before any block is written.
    if (!Link->identityConfirmed)
        Link->BlockToProgram[0] = 1;
    Link->StartProgramming();
    ApplyLinkStatus(true);
}

void TFormHlav::UndoCommit()
{
    if (!Undo.Commit(Model.image, Model.currentPage, Link->BlockToProgram))
        return;
    UpdateUndoButtons();
    ProgramChangedBlocks();
}

void TFormHlav::UndoRecordRead()
{
    korvane::UndoRing::BlockFlags unitHoldsThese{};
    if (Undo.Commit(Model.image, Model.currentPage, unitHoldsThese))
        UpdateUndoButtons();
}

void TFormHlav::UndoRestoreSnapshot()
{
    const bool changed = Undo.Restore(Model.image, Link->BlockToProgram);
    // The restored image may hold another bike or channel count.
    if (changed)
        ImageReplaced();
    if (Model.currentPage != Undo.CurrentPage()) {
        PageControl1->SetActivePageIndex(Undo.CurrentPage());
        PageControl1Change(this);
    }
    ShowActivePage();
    UpdateUndoButtons();
    if (changed)
        ProgramChangedBlocks();
}

void TFormHlav::SpeedButtonZpetClick(vcl::TObject*)
{
    if (Undo.StepBack())
        UndoRestoreSnapshot();
}

void TFormHlav::SpeedButtonZnovuClick(vcl::TObject*)
{
    if (Undo.StepForward())
        UndoRestoreSnapshot();
}

void TFormHlav::RegisterUndoHandlers()
{
    Handlers.SetNotify("SpeedButtonZpetClick", [this](vcl::TObject* s) { SpeedButtonZpetClick(s); });
    Handlers.SetNotify("SpeedButtonZnovuClick", [this](vcl::TObject* s) { SpeedButtonZnovuClick(s); });
}
