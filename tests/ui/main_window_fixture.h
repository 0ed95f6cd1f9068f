#pragma once
// The main window as the window tests drive it: created in English with its timer stopped and
// its queued show run, message boxes scripted, torn down with the hint hook it set.
#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

#include "app/formhlav.h"
#include "image/defaults.h"
#include "image/engine_consts.h"
#include "image/inj_defaults.h"
#include "image/validation.h"
#include "lang/language.h"
#include "link/unit_link.h"
#include "platform/vcl.h"

namespace ui_test {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        korvane::LanguageIndex = 0;
        TFormHlav::SetCommandLine({"korvane"});
        w.reset(vcl::CreateForm<TFormHlav>());
        w->Timer1->SetEnabled(false);
        QApplication::processEvents(); // the show queued after creation
    }
    void TearDown() override
    {
        w.reset();
        vcl::Application()->OnHint = nullptr;
    }
    // The link idle with no block flagged, so only a test's own edits can flag one.
    void IdleLink()
    {
        w->Link->BlockToProgram.fill(0);
        w->Link->TransferMode = korvane::ModeIdle;
    }
    // The bike's default set for the whole image, validated, with the engine type and base maps
    // it implies; the page is not shown.
    void defaults(uint8_t bike)
    {
        w->Model.image.setByte(korvane::field::bBikeCode, bike);
        w->Model.activePageOnly = 0;
        korvane::SetDefaultParameters(w->Model);
        korvane::SetModelEngineType(w->Model);
        korvane::RebuildBaseInjMaps(w->Model);
        uint8_t lang = 0, com = 0, port = 0;
        korvane::CheckParamLimits(w->Model, lang, com, port);
    }
    // Shows a page without the page-change handler.
    void show(int page)
    {
        w->PageControl1->SetActivePageIndex(page);
        w->ShowActivePage();
    }
    void OpenPage(int page)
    {
        w->PageControl1->SetActivePageIndex(page);
        w->PageControl1Change(w->PageControl1);
    }
    // The image as it stands is shown and becomes the start of the undo ring.
    void Settle()
    {
        w->AfterParamEdit();
        w->UndoInit();
    }
    // Undo steps back to the start of the ring.
    int UndoSteps()
    {
        int n = 0;
        while (w->Undo.CanUndo() && n < 300) {
            w->SpeedButtonZpetClick(nullptr);
            ++n;
        }
        return n;
    }
    korvane::ParamImage& img() { return w->Model.image; }

    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scope{&boxes};
    std::unique_ptr<TFormHlav> w;
};

} // namespace ui_test
