#pragma once
// The standard controls of the window layouts. Events run only on a user's mouse or keyboard
// action; setting a value in code fires nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/vcl_base.h"

class QButtonGroup;
class QRadioButton;

namespace vcl {

// An event member whose assignment the control notices (a label takes the mouse only while it
// has a click handler).
template <class Sig> class TWatchedEvent : public std::function<Sig> {
public:
    TWatchedEvent() = default;
    TWatchedEvent(const TWatchedEvent&) = delete;
    // Copies the handler only; the watcher stays the one of this control.
    TWatchedEvent& operator=(const TWatchedEvent& other)
    {
        std::function<Sig>::operator=(static_cast<const std::function<Sig>&>(other));
        if (changed)
            changed();
        return *this;
    }
    template <class F> TWatchedEvent& operator=(F&& f)
    {
        std::function<Sig>::operator=(std::forward<F>(f));
        if (changed)
            changed();
        return *this;
    }
    std::function<void()> changed;
};

// Auto-repeat of held arrow buttons: the first repeat after 400 ms, then every 100 ms.
inline constexpr int kRepeatFirstMs = 400;
inline constexpr int kRepeatNextMs = 100;

// The repeat ends with the release, and also as soon as the held control can no longer get
// that release: hidden, disabled, or its window blocked by a modal box that a handler opened.
class TRepeater : public QObject {
public:
    TRepeater();
    ~TRepeater() override;
    void Start(QWidget* owner, std::function<void()> tick, std::function<void()> cancelled = {});
    void Stop();
    const QTimer& Timer() const { return timer_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool OwnerHeld() const;
    void Cancel();
    QTimer timer_;
    QWidget* owner_ = nullptr;
    QPointer<QWidget> window_;
    std::function<void()> tick_;
    std::function<void()> cancelled_;
};

// ---- label ----

// The pixels that the accents of capitals (Č Ř Š Ž É Ú ...) rise above a font's ascent: the room a
// label keeps above its text, the same for every label of one font.
int AccentRoom(const QFont& font);

// A label's own flags sit in a base built before TControl: TControl's constructor parents the
// widget, which already delivers a font change (and so a Fit) to the label.
struct TLabelFlags {
    bool autoSize_ = true;
    bool pressed_ = false;
    bool accentRoom_ = true;
};

class TLabel : public QLabel, private TLabelFlags, public TControl {
public:
    explicit TLabel(TControl* parent = nullptr);
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    // The label keeps its Top and draws its text AccentRoom lower, so accented capitals show
    // whole and the baseline lies where the layout's Tops put it. Off: the text's own height.
    bool KeepsAccentRoom() const { return accentRoom_; }
    void SetAccentRoom(bool v);
    void SetParent(TControl* parent) override;
    TWatchedEvent<void(TObject*)> OnClick;

protected:
    void ApplyFont() override;
    void ApplyColor() override;
    void HintChanged() override { UpdateMouse(); }
    bool Focusable() const override { return false; }
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void Fit();
    void UpdateMouse();
};

// ---- edit and up-down ----

class TUpDown;

class TEdit : public QLineEdit, public TControl {
public:
    explicit TEdit(TControl* parent = nullptr);
    ~TEdit() override;
    QString Text() const { return text(); }
    void SetText(const QString& t) { setText(t); }
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool v) { setReadOnly(v); }
    TUpDown* UpDown() const { return upDown_; }

    TNotifyEvent OnClick;      // mouse released inside the edit
    TKeyPressEvent OnKeyPress; // Enter arrives as 13; a handler sets the key to 0 to eat it

protected:
    QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend class TUpDown;
    TUpDown* upDown_ = nullptr;
    int maxLength_ = 0;
    bool pressed_ = false;
};

enum TUDBtnType { btNext, btPrev };
using TUDClickEvent = std::function<void(TObject* sender, TUDBtnType button)>;

// The locale's digit-group separator, as the up-downs write it.
QString ThousandSeparator();

class TUpDown : public QWidget, public TControl {
public:
    explicit TUpDown(TControl* parent = nullptr);
    ~TUpDown() override;

    TEdit* Associate() const { return associate_; }
    // Pairs the edit: the up-down moves to the edit's right edge (the edit keeps its width) and
    // the edit shows the position.
    void SetAssociate(TEdit* edit);

    int Min() const { return min_; }
    int Max() const { return max_; }
    int Increment() const { return increment_; }
    // Moves neither the position nor the text: set ranges before values.
    void SetMin(int v) { min_ = v; }
    void SetMax(int v) { max_ = v; }
    void SetIncrement(int v) { increment_ = v; }
    bool Thousands() const { return thousands_; }
    void SetThousands(bool v) { thousands_ = v; }

    // Parses the edit's text: a whole number within Min..Max becomes the position, anything
    // else leaves the previous one.
    int Position();
    // Clamps to Min..Max and writes the text.
    void SetPosition(int v);
    // Writes the text from the position again.
    void UpdateText();
    QString FormatValue(int v) const;

    // An arrow: steps from the parsed position, clamps, writes the text, then OnClick.
    void Step(TUDBtnType button);
    TUDClickEvent OnClick;
    const TRepeater& Repeater() const { return repeater_; }

protected:
    bool Focusable() const override { return false; }
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    friend class TEdit;
    int Clamp(int v) const;
    TEdit* associate_ = nullptr;
    int min_ = 0;
    int max_ = 100;
    int increment_ = 1;
    bool thousands_ = true;
    int position_ = 0;
    int pressedHalf_ = -1; // 0 upper, 1 lower
    TRepeater repeater_;
};

// ---- check box ----

class TCheckBox : public QCheckBox, public TControl {
public:
    explicit TCheckBox(TControl* parent = nullptr);
    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool v) { setChecked(v); }

    TNotifyEvent OnClick;     // a user toggle by mouse or Space
    TMouseEvent OnMouseUp;    // after the toggle and after OnClick
    TNotifyEvent OnKeyToggle; // after a toggle by the keyboard and its OnClick
    TKeyPressEvent OnKeyPress;

protected:
    // The whole control takes the click, not only the box and its caption.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
};

// ---- group box and radio group ----

class TGroupBox : public QGroupBox, public TControl {
public:
    explicit TGroupBox(TControl* parent = nullptr);
    QString Caption() const { return title(); }
    void SetCaption(const QString& c) { setTitle(c); }

protected:
    bool Focusable() const override { return false; }
};

class TRadioGroup : public QGroupBox, public TControl {
public:
    explicit TRadioGroup(TControl* parent = nullptr);
    QString Caption() const { return title(); }
    void SetCaption(const QString& c) { setTitle(c); }

    QStringList Items() const { return items_; }
    int ItemCount() const { return static_cast<int>(items_.size()); }
    // Items from one text, one per line. Replacing the texts keeps ItemIndex (clamped to the
    // new count) and fires nothing.
    void SetItemsText(const QString& lines);
    void SetItems(const QStringList& items);
    void SetItem(int index, const QString& text);
    void AddItem(const QString& text);

    int ItemIndex() const { return itemIndex_; }
    // Clamped to -1..count-1.
    void SetItemIndex(int index);
    int Columns() const { return columns_; }
    void SetColumns(int n);

    QRadioButton* Button(int index) const;
    TNotifyEvent OnClick; // the user picked another item

protected:
    void resizeEvent(QResizeEvent* e) override;
    // The group is one tab stop: Tab lands on the chosen item (the first while none is chosen);
    // without TabStop the items take the focus by click only.
    void InitFocusPolicy() override;

private:
    void Rebuild();
    void Arrange();
    void ShowIndex();
    void UserPicked(int index);
    QStringList items_;
    std::vector<QRadioButton*> buttons_;
    QButtonGroup* group_;
    int itemIndex_ = -1;
    int columns_ = 1;
};

// ---- bevel, image, buttons ----

// A bevel drawn as a line along its top edge.
class TBevel : public QWidget, public TControl {
public:
    explicit TBevel(TControl* parent = nullptr);

protected:
    bool Focusable() const override { return false; }
    void paintEvent(QPaintEvent*) override;
};

class TImage : public QWidget, public TControl {
public:
    explicit TImage(TControl* parent = nullptr);
    const QPixmap& Picture() const { return picture_; }
    void SetPicture(const QPixmap& p);
    bool LoadFromFile(const QString& path);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v)
    {
        transparent_ = v;
        update();
    }
    TNotifyEvent OnClick;

protected:
    bool Focusable() const override { return false; }
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QPixmap picture_;
    bool stretch_ = false;
    bool transparent_ = false;
};

class TButton : public QPushButton, public TControl {
public:
    explicit TButton(TControl* parent = nullptr);
    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }
    TNotifyEvent OnClick;

protected:
    QPalette::ColorRole BackgroundRole() const override { return QPalette::Button; }
};

// A tool-bar button that never takes the focus. Its glyph holds the normal and the disabled
// image side by side.
class TSpeedButton : public QToolButton, public TControl {
public:
    explicit TSpeedButton(TControl* parent = nullptr);
    void SetGlyph(const QPixmap& glyph, int numGlyphs = 2);
    const QPixmap& Glyph() const { return glyph_; }
    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }
    TNotifyEvent OnClick;

protected:
    bool Focusable() const override { return false; }

private:
    QPixmap glyph_;
};

// Two arrow halves. A click on a half runs its event; held down it repeats (first after
// 400 ms, then every 100 ms) and clicks once more when released over it.
class TCSpinButton : public QWidget, public TControl {
public:
    explicit TCSpinButton(TControl* parent = nullptr);
    void SetUpGlyph(const QPixmap& p)
    {
        upGlyph_ = p;
        update();
    }
    void SetDownGlyph(const QPixmap& p)
    {
        downGlyph_ = p;
        update();
    }
    TNotifyEvent OnUpClick;
    TNotifyEvent OnDownClick;
    const TRepeater& Repeater() const { return repeater_; }

protected:
    // Without TabStop a click leaves the focus where it was (in the edit being typed into).
    void InitFocusPolicy() override { setFocusPolicy(TabStop() ? Qt::StrongFocus : Qt::NoFocus); }
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ClickHalf(int half);
    int HalfAt(const QPoint& p) const;
    int pressedHalf_ = -1;
    bool over_ = false; // the mouse is still over the pressed half
    QPixmap upGlyph_, downGlyph_;
    TRepeater repeater_;
};

// ---- gauge ----

class TCGauge : public QWidget, public TControl {
public:
    explicit TCGauge(TControl* parent = nullptr);
    int Progress() const { return progress_; }
    void SetProgress(int v); // kept within MinValue..MaxValue
    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    void SetMinValue(int v); // not above MaxValue
    void SetMaxValue(int v); // not below MinValue
    void AddProgress(int v) { SetProgress(progress_ + v); }
    int PercentDone() const;
    TColor ForeColor() const { return fore_; }
    void SetForeColor(TColor c)
    {
        fore_ = c;
        update();
    }
    TColor BackColor() const { return back_; }
    void SetBackColor(TColor c)
    {
        back_ = c;
        update();
    }
    bool ShowText() const { return showText_; }
    void SetShowText(bool v)
    {
        showText_ = v;
        update();
    }
    // The text the gauge shows, "N%" (empty while ShowText is off).
    QString Text() const;

protected:
    bool Focusable() const override { return false; }
    void paintEvent(QPaintEvent*) override;

private:
    int progress_ = 0;
    int min_ = 0;
    int max_ = 100;
    TColor fore_ = clBlack;
    TColor back_ = clWhite;
    bool showText_ = true;
};

// ---- combo box ----

// A drop-down list. OnChange runs only when the user picks another item; the wheel does nothing.
class TComboBox : public QComboBox, public TControl {
public:
    explicit TComboBox(TControl* parent = nullptr);
    QStringList Items() const;
    void SetItems(const QStringList& items);
    void AddItem(const QString& text);
    void Clear();
    int ItemCount() const { return count(); }
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index); // out of range: no item
    QString Text() const { return currentText(); }
    void SetDropDownCount(int n) { setMaxVisibleItems(n); }
    TNotifyEvent OnChange;
    TKeyPressEvent OnKeyPress;

protected:
    QPalette::ColorRole BackgroundRole() const override { return QPalette::Button; }
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    int lastIndex_ = -1;
};

// ---- memo ----

// Bytes a text takes when stored (line breaks written as CR LF); the code-page converter plugs
// in here. The default counts one byte per character.
using TByteLengthFn = std::function<int(const QString& textWithCrLf)>;

class TMemo : public QPlainTextEdit, public TControl {
public:
    explicit TMemo(TControl* parent = nullptr);
    // Lines are separated by "\n" here; SetText takes "\r\n" as well. Every other character
    // comes back as it was set or typed (a no-break space stays one).
    QString Text() const;
    void SetText(const QString& t);
    // Limit for what the user types or pastes, in stored bytes, a line break counting two;
    // 0 means no limit. Text set in code is not cut.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n) { maxLength_ = n; }
    void SetByteLength(TByteLengthFn fn);
    int StoredLength(const QString& text) const;
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool v) { setReadOnly(v); }

protected:
    QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;

private:
    int Room() const; // bytes left once the selection is replaced
    QString Fit(const QString& insert) const;
    int maxLength_ = 0;
    TByteLengthFn byteLength_;
};

// ---- status bar ----

// One simple text along the bottom edge of its parent.
class TStatusBar : public QLabel, public TControl {
public:
    explicit TStatusBar(TControl* parent = nullptr);
    QString SimpleText() const { return text(); }
    void SetSimpleText(const QString& t) { setText(t); }
    void SetParent(TControl* parent) override;
    void SetHeight(int v) override;

protected:
    bool Focusable() const override { return false; }
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Align();
};

// ---- timer ----

class TTimer : public QObject, public TObject {
public:
    explicit TTimer(QObject* owner = nullptr);
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    const QTimer& Timer() const { return timer_; }
    TNotifyEvent OnTimer;

private:
    void Update();
    QTimer timer_;
    int interval_ = 1000;
    bool enabled_ = true;
};

} // namespace vcl
