// The map tools: minus and plus on the live cell or the whole map, the map editor's column
// spin buttons, the position table buttons, the TPS calibration buttons, the servo map unit
// switch and the idle spin button. Each ends in the after-edit tail, one undo step.
#include <QElapsedTimer>

#include "app/formhlav.h"
#include "image/map_pages.h"
#include "image/map_tools.h"

namespace {

using korvane::Step;
namespace field = korvane::field;

bool Checked(TFormHlav& w, const char* name)
{
    auto* box = w.Get<vcl::TCheckBox>(name);
    return box && box->Checked();
}

// One position table: all values with its "All" box, else the column last found by the
// monitor (0 before any frame).
void PositionStep(TFormHlav& w, bool tableB, Step s)
{
    const bool all = Checked(w, tableB ? "CheckBoxAll_PolohaB" : "CheckBoxAll_PolohaA");
    w.StorePageToImage();
    const uint16_t column = tableB ? w.LivePositions.LivePositionColumnB : w.LivePositions.LivePositionColumnA;
    korvane::StepPositions(w.Model.image, tableB ? korvane::kPositionBBytes : korvane::kPositionABytes, all, column, s);
    w.AfterParamEdit();
}

void MapToolClick(TFormHlav& w, Step s)
{
    QElapsedTimer clock;
    if (s == Step::Down)
        clock.start();
    const int page = w.Model.currentPage;
    if (page == 8) {
        PositionStep(w, false, s);
        PositionStep(w, true, s);
    } else {
        const bool whole = w.Pages.wholeMapFlags[static_cast<size_t>(page)] != 0;
        if (!whole && w.Live.LiveStale && korvane::isMapPage(page))
            return;
        const korvane::ToolLive live{w.Live.LiveRpm, w.LivePositions.LiveColumn, w.LivePositions.LiveTpsRow,
                                     w.LivePositions.LiveIapRow};
        if (!korvane::MapTool(w.Model, page, w.Pages.mapOffset, whole, live, s))
            return;
    }
    w.AfterParamEdit();
    if (s == Step::Down) {
        // Shown only in service mode; the field is 16 bits wide.
        if (auto* label = w.Get<vcl::TLabel>("LabelTest1"))
            label->SetCaption(QString::asprintf("Test1= %d", static_cast<uint16_t>(clock.elapsed())));
    }
}

void ColumnClick(TFormHlav& w, vcl::TObject* sender, Step s)
{
    for (size_t c = 0; c < w.ColumnSpinButtons.size(); ++c) {
        if (w.ColumnSpinButtons[c] && static_cast<vcl::TObject*>(w.ColumnSpinButtons[c]) == sender) {
            korvane::ColumnTool(w.Model, w.Model.currentPage, w.Pages.mapOffset, static_cast<int>(c), s);
            w.AfterParamEdit();
            return;
        }
    }
}

void TpsClick(TFormHlav& w, bool full)
{
    if (w.Live.LiveStale)
        return;
    const auto byte = full ? korvane::Tps100Byte(w.Live.LiveTpMv) : korvane::Tps0Byte(w.Live.LiveTpMv);
    if (!byte)
        return;
    w.Model.image.setByte(full ? field::bTps100 : field::bTps0, *byte);
    w.AfterParamEdit();
}

// Converts the servo map of page 11 or 12 only when the box really changed state: converting a
// map already in the box's units would scale it twice.
void ServoUnitsClick(TFormHlav& w)
{
    const int page = w.Model.currentPage;
    auto* box = w.Get<vcl::TCheckBox>("CheckBoxProcenta");
    if (w.MapEditor)
        w.MapEditor->SetVisible(false);
    if (box && (page == 11 || page == 12)) {
        const int flagByte = page == 11 ? field::bIntakeServoPercent : field::bExhaustServoPercent;
        const uint8_t checked = box->Checked() ? 1 : 0;
        if (w.Model.image.byte(flagByte) != checked) {
            w.Model.image.setByte(flagByte, checked);
            korvane::SetMapOffsets(page, w.Pages);
            if (checked)
                korvane::ServoMapToPercent(w.Model.image, w.Pages.mapOffset);
            else
                korvane::ServoMapFromPercent(w.Model.image, w.Pages.mapOffset);
            if (page == 11 && w.Model.image.byte(field::bIdleMode) == 1) {
                if (checked)
                    korvane::IdleWordsToPercent(w.Model.image);
                else
                    korvane::IdleWordsFromPercent(w.Model.image);
            }
        }
    }
    if (w.MapEditor)
        w.MapEditor->SetVisible(true);
    w.AfterParamEdit();
}

void IdleClick(TFormHlav& w, Step s)
{
    korvane::StepIdleWords(w.Model.image, w.Model.idleStep, w.Model.idleStepMax, s);
    w.AfterParamEdit();
}

} // namespace

void TFormHlav::RegisterMapToolHandlers()
{
    Handlers.SetNotify("MenuToolsMinusClick", [this](vcl::TObject*) { MapToolClick(*this, Step::Down); });
    Handlers.SetNotify("MenuToolsPlusClick", [this](vcl::TObject*) { MapToolClick(*this, Step::Up); });
    Handlers.SetNotify("CSpinButtonDownClick_Uni", [this](vcl::TObject* s) { ColumnClick(*this, s, Step::Down); });
    Handlers.SetNotify("CSpinButtonUpClick_Uni", [this](vcl::TObject* s) { ColumnClick(*this, s, Step::Up); });
    Handlers.SetNotify("ButtonMinusClick_PolohaA", [this](vcl::TObject*) { PositionStep(*this, false, Step::Down); });
    Handlers.SetNotify("ButtonPlusClick_PolohaA", [this](vcl::TObject*) { PositionStep(*this, false, Step::Up); });
    Handlers.SetNotify("ButtonMinusClick_PolohaB", [this](vcl::TObject*) { PositionStep(*this, true, Step::Down); });
    Handlers.SetNotify("ButtonPlusClick_PolohaB", [this](vcl::TObject*) { PositionStep(*this, true, Step::Up); });
    Handlers.SetNotify("ButtonTps0Click", [this](vcl::TObject*) { TpsClick(*this, false); });
    Handlers.SetNotify("ButtonTps100Click", [this](vcl::TObject*) { TpsClick(*this, true); });
    Handlers.SetMouse("CheckBoxProcentaMouseUp",
                      [this](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) { ServoUnitsClick(*this); });
    Handlers.SetNotify("CSpinButtonDownClick_Idle", [this](vcl::TObject*) { IdleClick(*this, Step::Down); });
    Handlers.SetNotify("CSpinButtonUpClick_Idle", [this](vcl::TObject*) { IdleClick(*this, Step::Up); });
}
