#pragma once
// The ground of our control layer: the sender base, names, colours, fonts, hints and the
// common control. Window code talks to these classes, never to Qt widgets directly.
#include <QColor>
#include <QHash>
#include <QPalette>
#include <QString>
#include <functional>
#include <stdexcept>
#include <utility>

class QWidget;

namespace vcl {

class TComponentRegistry;

// Every sender of an event: controls, menu items, timers, dialogs.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject();

    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

private:
    friend class TComponentRegistry;
    QString name_;
    int tag_ = 0;
    TComponentRegistry* registry_ = nullptr;
};

// Components by name: the layout builder adds each one, the window code finds them.
// Names compare without regard to case, as the window's identifiers do.
class TComponentRegistry {
public:
    TComponentRegistry() = default;
    TComponentRegistry(const TComponentRegistry&) = delete;
    TComponentRegistry& operator=(const TComponentRegistry&) = delete;
    ~TComponentRegistry();

    // Throws std::logic_error for an empty or already used name: a layout fault must not
    // silently hide a control.
    void Add(TObject* component);
    void Remove(TObject* component);
    TObject* Find(const QString& name) const;
    int Count() const { return static_cast<int>(byName_.size()); }

    template <class T> T* Get(const QString& name) const { return dynamic_cast<T*>(Find(name)); }

private:
    QHash<QString, TObject*> byName_;
};

using TNotifyEvent = std::function<void(TObject* sender)>;
using TKeyPressEvent = std::function<void(TObject* sender, char& key)>;
enum class TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftFlag { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using TShiftState = int;
using TMouseEvent = std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;

// Shows an exception that escaped an event handler; the program then goes on.
void ShowException(const QString& message);

// Runs an event handler. An exception it throws is shown and swallowed here, so it never
// unwinds through Qt's event dispatch.
template <class F, class... A> void Fire(const F& handler, A&&... args)
{
    if (!handler)
        return;
    try {
        handler(std::forward<A>(args)...);
    } catch (const std::exception& e) {
        ShowException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unknown exception"));
    }
}

// The named colours of the window layouts.
enum TColor {
    clBtnFace,
    clWindow,
    clWindowText,
    clBlack,
    clWhite,
    clRed,
    clLime,
    clYellow,
    clAqua,
    clFuchsia,
    clBlue,
    clBackground,
};
QColor ToQColor(TColor c);

// Font of a control: pixel height (a negative layout height is taken as its size), bold, colour.
struct TFont {
    int Height = 11;
    bool Bold = false;
    TColor Color = clWindowText;
    bool operator==(const TFont&) const = default;
};

// "short|long": the tooltip part and the status-bar part; without "|" both are the whole text.
QString GetShortHint(const QString& hint);
QString GetLongHint(const QString& hint);

// The common control: position, own visibility and enabled flags, hint, colour, font, focus.
class TControl : public TObject {
public:
    ~TControl() override;

    QWidget* Widget() const { return w_; }
    // Where child controls go (the client area of a form, the page of a tab sheet).
    virtual QWidget* Container() const { return w_; }

    TControl* Parent() const { return parent_; }
    virtual void SetParent(TControl* parent);

    virtual int Left() const;
    virtual int Top() const;
    virtual void SetLeft(int v);
    virtual void SetTop(int v);
    int Width() const;
    int Height() const;
    virtual void SetWidth(int v);
    virtual void SetHeight(int v);
    void SetBounds(int left, int top, int width, int height);

    // The control's own flags: read back as set, also before the window is shown and on pages
    // that are not active.
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool v);

    const QString& Hint() const { return hint_; }
    void SetHint(const QString& hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool v);

    TColor Color() const { return color_; }
    void SetColor(TColor c);

    // Without a font of its own a control shows its parent's, as the layouts expect.
    TFont Font() const;
    bool ParentFont() const { return !fontSet_; }
    void SetFont(const TFont& f);
    void SetFontHeight(int h);
    void SetFontBold(bool b);
    void SetFontColor(TColor c);

    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool v);
    bool CanFocus() const;
    void SetFocus();
    bool Focused() const;

protected:
    TControl(QWidget* self, TControl* parent, TColor color);
    // Copies Color and Font onto the widget; controls that paint differently override.
    virtual void ApplyColor();
    virtual void ApplyFont();
    virtual QPalette::ColorRole BackgroundRole() const { return QPalette::Window; }
    virtual void HintChanged() {}
    // Controls that never take focus (labels, speed buttons, gauges) say so.
    virtual bool Focusable() const { return true; }
    void InitFocus() { InitFocusPolicy(); }
    // Sets the focus policy from TabStop and Focusable; a control whose focus lies on an inner
    // widget overrides.
    virtual void InitFocusPolicy();
    bool ColorSet() const { return colorSet_; }
    void StoreVisible(bool v) { visible_ = v; }

private:
    void UpdateToolTip();

    QWidget* w_;
    TControl* parent_ = nullptr;
    bool visible_ = true;
    bool enabled_ = true;
    bool showHint_ = false;
    bool tabStop_ = true;
    QString hint_;
    TColor color_;
    TFont font_;
    bool fontSet_ = false;
    bool colorSet_ = false;
};

// Font family chosen at application setup, used at the layouts' pixel sizes.
QString UiFontFamily();
void SetUiFontFamily(const QString& family);
// Puts a TFont onto a widget (family of the application, pixel size, weight, text colour).
void ApplyFontToWidget(QWidget* w, const TFont& f);

} // namespace vcl
