/*
 * Carries a language plan onto the live window and ties the language menu to it. A menu click
 * stores the new index, has the window gather its inputs and build a plan, keeps the plan's text
 * table and then performs its writes one after another. Each write finds its component by name and
 * checks that its class can take that kind of text; a mismatch throws.
 */
#include "lang/language_ui.h"

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <string>

#include "app/formhlav.h"
#include "lang/language.h"
#include "platform/vcl.h"

namespace korvane {

namespace {

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

[[noreturn]] void Fault(const LanguageAssignment& a, const char* why)
{
    throw std::logic_error("language text for \"" + a.component + "\": " + why);
}

// Tells a missing component from one of the wrong class, so the message points at either the name
// or the kind of write. With T as TObject only the existence is checked, and the caller tests the
// class itself.
template <class T> T* Target(vcl::TForm& form, const LanguageAssignment& a)
{
    vcl::TObject* found = form.Find<vcl::TObject>(Q(a.component));
    if (found == nullptr)
        Fault(a, "no component of that name");
    T* typed = dynamic_cast<T*>(found);
    if (typed == nullptr)
        Fault(a, "the component cannot take this text");
    return typed;
}

// Every kind of control whose caption the pass writes.
void SetControlCaption(vcl::TForm& form, const LanguageAssignment& a)
{
    // The first class that matches takes the text. A control of a class outside this chain ends in
    // Fault, so a new kind of captioned control needs its own branch here.
    vcl::TObject* o = Target<vcl::TObject>(form, a);
    const QString text = Q(a.text);
    if (auto* c = dynamic_cast<vcl::TLabel*>(o))
        c->SetCaption(text);
    else if (auto* c = dynamic_cast<vcl::TCheckBox*>(o))
        c->SetCaption(text);
    else if (auto* c = dynamic_cast<vcl::TRadioGroup*>(o))
        c->SetCaption(text);
    else if (auto* c = dynamic_cast<vcl::TGroupBox*>(o))
        c->SetCaption(text);
    else if (auto* c = dynamic_cast<vcl::TButton*>(o))
        c->SetCaption(text);
    else if (auto* c = dynamic_cast<vcl::TSpeedButton*>(o))
        c->SetCaption(text);
    else
        Fault(a, "the component has no caption");
}

void SetHint(vcl::TForm& form, const LanguageAssignment& a)
{
    vcl::TObject* o = Target<vcl::TObject>(form, a);
    // Stored whole; the control layer shows the short part as tooltip, the long one as status.
    if (auto* item = dynamic_cast<vcl::TMenuItem*>(o))
        item->SetHint(Q(a.text));
    else if (auto* control = dynamic_cast<vcl::TControl*>(o))
        control->SetHint(Q(a.text));
    else
        Fault(a, "the component has no hint");
}

void Apply(vcl::TForm& form, const LanguageAssignment& a)
{
    switch (a.what) {
    case TextTarget::WindowCaption:
        // The title goes to the form passed in, without a lookup; the name, compared without
        // regard to case, only guards against applying the plan to another window.
        if (Q(a.component).compare(form.Name(), Qt::CaseInsensitive) != 0)
            Fault(a, "not the window the texts are applied to");
        form.SetCaption(Q(a.text));
        return;
    case TextTarget::Caption: SetControlCaption(form, a); return;
    case TextTarget::TabCaption: Target<vcl::TTabSheet>(form, a)->SetCaption(Q(a.text)); return;
    case TextTarget::MenuCaption: Target<vcl::TMenuItem>(form, a)->SetCaption(Q(a.text)); return;
    case TextTarget::MenuChecked: Target<vcl::TMenuItem>(form, a)->SetChecked(a.checked); return;
    case TextTarget::Hint: SetHint(form, a); return;
    case TextTarget::RadioItems: {
        QStringList items;
        for (const std::string& item : a.items)
            items << Q(item);
        // Replaces the list in one call, so the group need not have had the same number of items
        // before, unlike the single-item case below.
        Target<vcl::TRadioGroup>(form, a)->SetItems(items);
        return;
    }
    case TextTarget::RadioItem: {
        auto* group = Target<vcl::TRadioGroup>(form, a);
        // In place: the group must already have the item, or the selection would shift.
        if (a.item < 0 || a.item >= group->ItemCount())
            Fault(a, "no radio item at that position");
        group->SetItem(a.item, Q(a.text));
        return;
    }
    }
    // Every case above returns, so only a value outside the listed kinds gets here.
    Fault(a, "unknown kind of text");
}

} // namespace

// A fault stops the loop at that assignment: the writes before it stay on the form and those after
// it are not made.
void ApplyLanguagePlan(vcl::TForm& form, const LanguagePlan& plan)
{
    for (const LanguageAssignment& a : plan.assignments)
        Apply(form, a);
}

} // namespace korvane

// ---- the window's language operations ----

void TFormHlav::BuildLanguageTexts()
{
    // All inputs are read before the first control is written, so the whole plan rests on one
    // consistent state of the window and the model.
    korvane::LanguageInputs in;
    in.languageIndex = korvane::LanguageIndex;
    in.noLinkLabelShown = Get<vcl::TLabel>(korvane::kNoLinkLabelName)->Visible();
    in.channelCount = Model.image.byte(256);
    in.chokeModel = Model.chokeModel;
    const korvane::LanguagePlan plan = korvane::BuildLanguageTexts(in);
    // The whole table is replaced, so no slot keeps a text from the previous language. This comes
    // before the control writes, so the new table is already in place if one of them throws.
    TextTable = plan.table;
    korvane::ApplyLanguagePlan(*this, plan);
}

// The index must be stored first, because BuildLanguageTexts takes the language from the global
// and not from a parameter. Choosing the current language again still runs the full rebuild and
// page refresh.
void TFormHlav::ChooseLanguage(std::uint8_t languageIndex)
{
    korvane::LanguageIndex = languageIndex;
    BuildLanguageTexts();
    // Last: the page refresh writes captions from the slots just rebuilt.
    ShowActivePage();
}

void TFormHlav::MenuEnglishClick(vcl::TObject*) { ChooseLanguage(korvane::LanguageEnglish); }
void TFormHlav::MenuGermanClick(vcl::TObject*) { ChooseLanguage(korvane::LanguageGerman); }
void TFormHlav::MenuFrenchClick(vcl::TObject*) { ChooseLanguage(korvane::LanguageFrench); }
void TFormHlav::MenuCzechClick(vcl::TObject*) { ChooseLanguage(korvane::LanguageCzech); }

// Each name is a menu item's name from kLanguageMenuItems followed by "Click". The lambdas hold
// this window's pointer, so they must not be called once the window is gone.
void TFormHlav::RegisterLanguageHandlers()
{
    Handlers.SetNotify("MenuEnglishClick", [this](vcl::TObject* s) { MenuEnglishClick(s); });
    Handlers.SetNotify("MenuGermanClick", [this](vcl::TObject* s) { MenuGermanClick(s); });
    Handlers.SetNotify("MenuFrenchClick", [this](vcl::TObject* s) { MenuFrenchClick(s); });
    Handlers.SetNotify("MenuCzechClick", [this](vcl::TObject* s) { MenuCzechClick(s); });
}
