#include "image/pages_ui.h"

#include <algorithm>

#include <QPointer>
#include <QTimer>

#include "image/map_pages.h"

namespace korvane {

vcl::TColor ToVclColour(Colour c)
{
    switch (c) {
    case Colour::BtnFace: return vcl::clBtnFace;
    case Colour::Window: return vcl::clWindow;
    case Colour::Red: return vcl::clRed;
    case Colour::Lime: return vcl::clLime;
    case Colour::Yellow: return vcl::clYellow;
    case Colour::Aqua: return vcl::clAqua;
    }
    return vcl::clBtnFace;
}

bool EditShowsPosition(const QString& text, int position)
{
    QString digits = text;
    digits.remove(vcl::ThousandSeparator());
    digits.remove(QChar(0x00A0));
    digits.remove(QChar(0x202F));
    digits.remove(QLatin1Char(' '));
    bool ok = false;
    const long long v = digits.toLongLong(&ok); // C locale, whatever the user's
    return ok && v == position;
}

void RefreshUpDownText(vcl::TUpDown& upDown) { upDown.UpdateText(); }

FormView::FormView(vcl::TForm& form, sys::CodePageConverter codePage) : form_(form), codePage_(codePage) {}

int FormView::Position(const Ctl& c)
{
    vcl::TUpDown* u = Get<vcl::TUpDown>(c);
    return u ? u->Position() : 0;
}

void FormView::ShowValue(const Ctl& c, int v)
{
    vcl::TUpDown* u = Get<vcl::TUpDown>(c);
    if (!u)
        return;
    // Equal and shown as such: the edit keeps its text. Text that is no number or out of range
    // is rewritten. A position left outside a range lowered since (the idle mode, the servo's
    // percent flag) counts as unequal and is clamped now. The page then shows the clamped
    // value while the image keeps its own: a store writes only what the user changed.
    const int p = u->Position();
    const bool inRange = p >= std::min(u->Min(), u->Max()) && p <= std::max(u->Min(), u->Max());
    if (p == v && inRange && (!u->Associate() || EditShowsPosition(u->Associate()->Text(), p)))
        return;
    u->SetPosition(v);
    if (vcl::TEdit* e = u->Associate())
        e->SetText(QString::number(u->Position()));
    RefreshUpDownText(*u);
}

void FormView::SetPosition(const Ctl& c, int v, bool plainText)
{
    vcl::TUpDown* u = Get<vcl::TUpDown>(c);
    if (!u)
        return;
    u->SetPosition(v);
    if (plainText && u->Associate())
        u->Associate()->SetText(QString::number(u->Position()));
}

bool FormView::Checked(const Ctl& c)
{
    vcl::TCheckBox* b = Get<vcl::TCheckBox>(c);
    return b && b->Checked();
}

void FormView::SetChecked(const Ctl& c, bool v)
{
    if (vcl::TCheckBox* b = Get<vcl::TCheckBox>(c))
        b->SetChecked(v);
}

int FormView::ItemIndex(const Ctl& c)
{
    vcl::TRadioGroup* g = Get<vcl::TRadioGroup>(c);
    return g ? g->ItemIndex() : 0;
}

void FormView::ShowItemIndex(const Ctl& c, int index)
{
    vcl::TRadioGroup* g = Get<vcl::TRadioGroup>(c);
    if (!g)
        return;
    g->SetItemIndex(index);
    g->SetEnabled(false);
    g->SetEnabled(true);
}

int FormView::ComboIndex(const Ctl& c)
{
    vcl::TComboBox* b = Get<vcl::TComboBox>(c);
    return b ? b->ItemIndex() : -1;
}

void FormView::SetComboIndex(const Ctl& c, int index)
{
    if (vcl::TComboBox* b = Get<vcl::TComboBox>(c))
        b->SetItemIndex(index);
}

std::string FormView::MemoBytes(const Ctl& c)
{
    vcl::TMemo* m = Get<vcl::TMemo>(c);
    return m ? codePage_.toBytes(m->Text().toStdString()) : std::string();
}

void FormView::SetMemoBytes(const Ctl& c, const std::string& bytes)
{
    if (vcl::TMemo* m = Get<vcl::TMemo>(c))
        m->SetText(QString::fromStdString(codePage_.toText(bytes)));
}

void FormView::Apply(const ControlOp& op)
{
    vcl::TObject* o = form_.Components().Find(QString::fromStdString(op.target.key()));
    if (!o) {
        missing_.insert(op.target.key());
        return;
    }
    if (auto* item = dynamic_cast<vcl::TMenuItem*>(o)) {
        if (op.visible)
            item->SetVisible(*op.visible);
        if (op.enabled)
            item->SetEnabled(*op.enabled);
        if (op.checked)
            item->SetChecked(*op.checked);
        if (op.caption)
            item->SetCaption(QString::fromStdString(*op.caption));
        return;
    }
    if (auto* sheet = dynamic_cast<vcl::TTabSheet*>(o); sheet && op.tabVisible) {
        vcl::TPageControl* pc = sheet->PageControl();
        const bool wasActive = pc && pc->ActivePage() == sheet;
        sheet->SetTabVisible(*op.tabVisible);
        // The next page with a visible tab takes the hidden one's place, without the change event.
        if (wasActive && !*op.tabVisible) {
            const int n = pc->PageCount(), at = sheet->PageIndex();
            for (int k = 1; k < n; ++k) {
                vcl::TTabSheet* next = pc->Pages((at + k) % n);
                if (next && next->TabVisible()) {
                    pc->SetActivePage(next);
                    break;
                }
            }
        }
    }
    auto* c = dynamic_cast<vcl::TControl*>(o);
    if (!c)
        return;
    if (auto* u = dynamic_cast<vcl::TUpDown*>(o)) {
        if (op.min)
            u->SetMin(*op.min);
        if (op.max)
            u->SetMax(*op.max);
        if (op.increment)
            u->SetIncrement(*op.increment);
    }
    if (op.left)
        c->SetLeft(*op.left);
    if (op.top)
        c->SetTop(*op.top);
    if (op.width)
        c->SetWidth(*op.width);
    if (op.followEdit)
        if (auto* u = dynamic_cast<vcl::TUpDown*>(o); u && u->Associate())
            u->SetLeft(u->Associate()->Left() + u->Associate()->Width());
    if (op.visible)
        c->SetVisible(*op.visible);
    if (op.enabled)
        c->SetEnabled(*op.enabled);
    if (op.checked)
        if (auto* b = dynamic_cast<vcl::TCheckBox*>(o))
            b->SetChecked(*op.checked);
    if (op.colour)
        c->SetColor(ToVclColour(*op.colour));
    if (op.caption) {
        const QString t = QString::fromStdString(*op.caption);
        if (auto* l = dynamic_cast<vcl::TLabel*>(o))
            l->SetCaption(t);
        else if (auto* b = dynamic_cast<vcl::TCheckBox*>(o))
            b->SetCaption(t);
        else if (auto* g = dynamic_cast<vcl::TRadioGroup*>(o))
            g->SetCaption(t);
        else if (auto* gb = dynamic_cast<vcl::TGroupBox*>(o))
            gb->SetCaption(t);
        else if (auto* ts = dynamic_cast<vcl::TTabSheet*>(o))
            ts->SetCaption(t);
    }
}

void FormView::PlaceMapEditor(int page)
{
    vcl::TControl* editor = Get<vcl::TGroupBox>(ctl("MapEditor"));
    vcl::TTabSheet* sheet = Get<vcl::TTabSheet>(Ctl{"PageSheets", page});
    if (editor && sheet && editor->Parent() != sheet)
        editor->SetParent(sheet);
}

// ---- page commands ----

PagesUi::PagesUi(vcl::TForm& form, Sources sources)
    : form_(form), src_(std::move(sources)), view_cp_(sys::CodePageConverter::forSystemLocale()), view_(form, view_cp_)
{}

int PagesUi::ActivePageIndex() const
{
    auto* pc = form_.Find<vcl::TPageControl>(QStringLiteral("PageControl1"));
    return pc ? pc->ActivePageIndex() : src_.model->currentPage;
}

ShowContext PagesUi::Context() const
{
    ShowContext ctx;
    ctx.activePageIndex = ActivePageIndex();
    if (src_.unitId) {
        const UnitIdTexts raw = src_.unitId();
        ctx.unitId = {view_cp_.toText(raw.name), view_cp_.toText(raw.date), view_cp_.toText(raw.time)};
    }
    ctx.texts = src_.texts;
    ctx.languageIndex = src_.languageIndex ? *src_.languageIndex : 0;
    if (auto* r0 = form_.Find<vcl::TLabel>(QStringLiteral("RowCaptions[0]")))
        ctx.map.rowCaption0Top = r0->Top();
    if (auto* r9 = form_.Find<vcl::TLabel>(QStringLiteral("RowCaptions[9]")))
        ctx.map.rowCaption9Top = r9->Top();
    if (auto* tps = form_.Find<vcl::TCheckBox>(QStringLiteral("CheckBoxTps_Uni")))
        ctx.map.tpsBoxLeft = tps->Left();
    return ctx;
}

void PagesUi::ShowActivePage()
{
    const ShowOutcome out = korvane::ShowActivePage(*src_.model, *src_.state, view_, Context());
    shown_ = true;
    if (out.wrongBike)
        QueueWrongBikeMessage();
    AfterRefresh();
}

void PagesUi::StorePageToImage()
{
    if (shown_)
        korvane::StorePageToImage(*src_.model, *src_.state, view_);
}

void PagesUi::RefreshPage()
{
    RefreshActivePage(*src_.model, *src_.state, view_, Context());
    AfterRefresh();
}

// A tab hidden by the refresh may have handed the page control another page. The next show
// takes it as CurrentPage; when none comes within this event, one runs after it.
// With no page active (or one the shows ignore) there is nothing to follow: a show would not
// change CurrentPage and would only queue the next one.
void PagesUi::AfterRefresh()
{
    const int active = ActivePageIndex();
    if (active < 0 || active >= kPageCount || active == src_.model->currentPage || showQueued_)
        return;
    showQueued_ = true;
    QPointer<QObject> guard(&form_);
    QTimer::singleShot(0, &form_, [this, guard] {
        if (!guard)
            return;
        showQueued_ = false;
        const int now = ActivePageIndex();
        if (now >= 0 && now < kPageCount && now != src_.model->currentPage)
            ShowActivePage();
    });
}

// The box comes after the current event (a show may run inside a transfer's reply or the
// creation handler), and never a second one while one is open or queued.
void PagesUi::QueueWrongBikeMessage()
{
    if (wrongBikeQueued_ || wrongBikeOpen_)
        return;
    wrongBikeQueued_ = true;
    QPointer<QObject> guard(&form_);
    QTimer::singleShot(0, &form_, [this, guard] {
        if (!guard)
            return;
        wrongBikeQueued_ = false;
        wrongBikeOpen_ = true;
        vcl::ShowMessage(QString::fromStdString((*src_.texts)[TextWrongBikeProgram]));
        wrongBikeOpen_ = false;
    });
}

} // namespace korvane
