/*
 * Keeps the state that controls have in common and copies it onto Qt widgets. Flags, hint, colour
 * and font are stored in fields first and then pushed to the widget, so their getters answer from
 * the fields; position, size and focus are read from the widget itself. Colour and font pass
 * through the virtual ApplyColor and ApplyFont, where a derived control can add work of its own. A
 * component and its registry point at each other, and whichever dies first clears the other's
 * link.
 */
#include "platform/vcl_base.h"

#include <QFont>
#include <QFontInfo>
#include <QWidget>

namespace vcl {

// ---- TObject and the registry ----

TObject::~TObject()
{
    if (registry_)
        registry_->Remove(this);
}

TComponentRegistry::~TComponentRegistry()
{
    // Components may outlive the registry; without this their destructors would call Remove on a
    // dead object.
    for (TObject* o : std::as_const(byName_))
        o->registry_ = nullptr;
}

void TComponentRegistry::Add(TObject* component)
{
    // Every check comes before the first change, so after a throw the component is still in the
    // registry it was in.
    if (!component || component->Name().isEmpty())
        throw std::logic_error("component without a name cannot be registered");
    // The key is fixed here: a later SetName does not move the entry.
    const QString key = component->Name().toLower();
    if (byName_.contains(key))
        throw std::logic_error("duplicate component name: " + component->Name().toStdString());
    if (component->registry_)
        component->registry_->Remove(component);
    byName_.insert(key, component);
    component->registry_ = this;
}

void TComponentRegistry::Remove(TObject* component)
{
    // Searches by pointer and not by name, so an entry is found even if the component was renamed
    // after Add.
    for (auto it = byName_.begin(); it != byName_.end(); ++it) {
        if (it.value() == component) {
            byName_.erase(it);
            break;
        }
    }
    if (component->registry_ == this)
        component->registry_ = nullptr;
}

TObject* TComponentRegistry::Find(const QString& name) const { return byName_.value(name.toLower(), nullptr); }

// ---- colours, hints, font family ----

QColor ToQColor(TColor c)
{
    switch (c) {
    case clBtnFace: return QColor(240, 240, 240);
    case clWindow: return QColor(255, 255, 255);
    case clWindowText: return QColor(0, 0, 0);
    case clBlack: return QColor(0, 0, 0);
    case clWhite: return QColor(255, 255, 255);
    case clRed: return QColor(255, 0, 0);
    case clLime: return QColor(0, 255, 0);
    case clYellow: return QColor(255, 255, 0);
    case clAqua: return QColor(0, 255, 255);
    case clFuchsia: return QColor(255, 0, 255);
    case clBlue: return QColor(0, 0, 255);
    case clBackground: return QColor(0, 128, 128); // the classic desktop colour
    }
    return QColor(0, 0, 0);
}

QString GetShortHint(const QString& hint)
{
    // Cuts at the first bar: "Open|Opens a file" gives "Open" here and "Opens a file" in
    // GetLongHint. "|text" gives an empty short part and so no tooltip.
    const int bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}

QString GetLongHint(const QString& hint)
{
    const int bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

namespace {
QString& fontFamily()
{
    static QString family = QStringLiteral("Liberation Sans");
    return family;
}
} // namespace

QString UiFontFamily() { return fontFamily(); }
void SetUiFontFamily(const QString& family) { fontFamily() = family; }

void ApplyFontToWidget(QWidget* w, const TFont& f)
{
    QFont font(UiFontFamily());
    // QFont needs a pixel size above zero, so a zero or negative height falls back to 11.
    font.setPixelSize(f.Height > 0 ? f.Height : 11);
    font.setBold(f.Bold);
    w->setFont(font);
    QPalette p = w->palette();
    const QColor c = ToQColor(f.Color);
    // The Disabled group is left out, so a disabled control keeps the greyed text of its palette.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::WindowText, c);
        p.setColor(g, QPalette::Text, c);
        p.setColor(g, QPalette::ButtonText, c);
    }
    w->setPalette(p);
}

// ---- TControl ----

TControl::TControl(QWidget* self, TControl* parent, TColor color) : w_(self), color_(color)
{
    // Without a parent the widget is a top-level window and stays hidden until it is given one.
    if (parent) {
        parent_ = parent;
        w_->setParent(parent->Container());
    }
    // An explicit show: a child appears with its parent unless hidden in code.
    if (!w_->isWindow())
        w_->setVisible(true);
}

TControl::~TControl() = default;

void TControl::SetParent(TControl* parent)
{
    if (parent == parent_)
        return;
    // Reparenting hides a QWidget and can move it, so the geometry is saved first and the
    // control's own flags are applied again afterwards.
    const QRect g = w_->geometry();
    parent_ = parent;
    w_->setParent(parent ? parent->Container() : nullptr);
    w_->setGeometry(g);
    if (!w_->isWindow())
        w_->setVisible(visible_);
    w_->setEnabled(enabled_);
}

int TControl::Left() const { return w_->x(); }
int TControl::Top() const { return w_->y(); }
void TControl::SetLeft(int v) { w_->move(v, w_->y()); }
void TControl::SetTop(int v) { w_->move(w_->x(), v); }
int TControl::Width() const { return w_->width(); }
int TControl::Height() const { return w_->height(); }
void TControl::SetWidth(int v) { w_->resize(v, w_->height()); }
void TControl::SetHeight(int v) { w_->resize(w_->width(), v); }

void TControl::SetBounds(int left, int top, int width, int height)
{
    // Goes through the virtual setters, so that an override such as TStatusBar::SetHeight also
    // takes part.
    SetLeft(left);
    SetTop(top);
    SetWidth(width);
    SetHeight(height);
}

void TControl::SetVisible(bool v)
{
    visible_ = v;
    w_->setVisible(v);
}

void TControl::SetEnabled(bool v)
{
    enabled_ = v;
    w_->setEnabled(v);
}

void TControl::SetHint(const QString& hint)
{
    hint_ = hint;
    UpdateToolTip();
    HintChanged();
}

void TControl::SetShowHint(bool v)
{
    showHint_ = v;
    UpdateToolTip();
}

void TControl::UpdateToolTip()
{
    const QString tip = GetShortHint(hint_);
    w_->setToolTip(showHint_ && !tip.isEmpty() ? tip : QString());
}

void TControl::SetColor(TColor c)
{
    color_ = c;
    colorSet_ = true;
    ApplyColor();
}

void TControl::ApplyColor()
{
    QPalette p = w_->palette();
    // All colour groups, so the colour stays when the control is disabled.
    p.setColor(BackgroundRole(), ToQColor(color_));
    w_->setPalette(p);
    // A child widget does not paint its Window colour by itself; autofill makes it visible.
    if (BackgroundRole() == QPalette::Window) {
        w_->setBackgroundRole(QPalette::Window);
        w_->setAutoFillBackground(true);
    }
}

TFont TControl::Font() const
{
    if (fontSet_)
        return font_;
    // Qt resolves inherited size and weight in the widget's font, but a QFont carries no colour,
    // so that is looked up along the parents.
    TFont f;
    f.Height = QFontInfo(w_->font()).pixelSize();
    f.Bold = w_->font().bold();
    f.Color = parent_ ? parent_->Font().Color : clWindowText;
    return f;
}

void TControl::SetFont(const TFont& f)
{
    font_ = f;
    fontSet_ = true;
    if (font_.Height < 0)
        font_.Height = -font_.Height;
    ApplyFont();
}

void TControl::SetFontHeight(int h)
{
    // Starts from the effective font, so changing one part also fixes the inherited ones: from
    // here on ParentFont is false.
    TFont f = Font();
    f.Height = h;
    SetFont(f);
}

void TControl::SetFontBold(bool b)
{
    TFont f = Font();
    f.Bold = b;
    SetFont(f);
}

void TControl::SetFontColor(TColor c)
{
    TFont f = Font();
    f.Color = c;
    SetFont(f);
}

void TControl::ApplyFont() { ApplyFontToWidget(w_, font_); }

void TControl::SetTabStop(bool v)
{
    tabStop_ = v;
    InitFocus();
}

void TControl::InitFocusPolicy()
{
    if (!Focusable())
        w_->setFocusPolicy(Qt::NoFocus);
    else
        w_->setFocusPolicy(tabStop_ ? Qt::StrongFocus : Qt::ClickFocus);
}

// Visibility is asked relative to the window, so this can be true before the window itself is
// shown.
bool TControl::CanFocus() const { return Focusable() && w_->isEnabled() && w_->isVisibleTo(w_->window()); }

void TControl::SetFocus() { w_->setFocus(Qt::OtherFocusReason); }
bool TControl::Focused() const { return w_->hasFocus(); }

} // namespace vcl
