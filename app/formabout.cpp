#include "app/formabout.h"

#include <QEvent>

#include "forms/build_stamp.h"
#include "forms/layout.h"
#include "lang/language.h"

TFormAbout* FormAbout = nullptr;

TFormAbout::TFormAbout(QWidget* owner) : vcl::TForm(owner)
{
    SetName(QStringLiteral("FormAbout"));
    handlers_.SetNotify("Button1Click", [this](vcl::TObject* s) { Button1Click(s); });
    korvane::forms::BuildLayout(*this, korvane::forms::AboutLayout(), handlers_);
    // A close button only.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    OnCreate = [this](vcl::TObject* s) { FormCreate(s); };
}

void TFormAbout::FormCreate(vcl::TObject*)
{
    Find<vcl::TLabel>(QStringLiteral("LabelDate"))->SetCaption(QString::fromStdString(korvane::forms::BuildDateText()));
    Find<vcl::TLabel>(QStringLiteral("LabelTime"))->SetCaption(QString::fromStdString(korvane::forms::BuildTimeText()));
    Find<vcl::TLabel>(QStringLiteral("LabelRsKey"))
        ->SetCaption(QString::fromStdString(korvane::forms::aboutVersionText()));
    // Centred on the screen as it is at start; the outer size is taken as the client area.
    const korvane::forms::Point p =
        korvane::forms::aboutCentre(vcl::ScreenWidth(), vcl::ScreenHeight(), ClientWidth(), ClientHeight());
    SetLeft(p.left);
    SetTop(p.top);
}

void TFormAbout::FormActivate(vcl::TObject*)
{
    if (auto caption = korvane::forms::aboutCaption(korvane::LanguageIndex))
        SetCaption(QString::fromStdString(*caption));
}

void TFormAbout::Button1Click(vcl::TObject*) { Close(); }

// Each showing activates the window; a window system may also report activation on its own.
void TFormAbout::showEvent(QShowEvent* e)
{
    vcl::TForm::showEvent(e);
    vcl::Fire(vcl::TNotifyEvent([this](vcl::TObject* s) { FormActivate(s); }), this);
}

bool TFormAbout::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        vcl::Fire(vcl::TNotifyEvent([this](vcl::TObject* s) { FormActivate(s); }), this);
    return vcl::TForm::event(e);
}
