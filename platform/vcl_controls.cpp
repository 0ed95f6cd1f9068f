/*
 * Joins Qt widgets with TControl in one object, so the sender a handler receives is the control
 * itself. Input arrives in overridden Qt event methods or connected signals and leaves through
 * Fire, which stops a handler's exception from reaching Qt's dispatch. Controls store their new
 * state before they call the handler, so the handler reads current values. A TEdit and its TUpDown
 * point at each other, and each destructor clears the other's pointer. TRepeater serves the two
 * split buttons while the mouse is held, and TMemo sends typed, pasted and composed text through
 * one length check.
 */
#include "platform/vcl_controls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <climits>
#include <optional>

namespace vcl {

namespace {

TMouseButton toButton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::RightButton: return TMouseButton::mbRight;
    case Qt::MiddleButton: return TMouseButton::mbMiddle;
    // Any other button, such as a side button, counts as the left one.
    default: return TMouseButton::mbLeft;
    }
}

TShiftState toShift(Qt::KeyboardModifiers m, Qt::MouseButtons b)
{
    TShiftState s = 0;
    if (m & Qt::ShiftModifier)
        s |= ssShift;
    if (m & Qt::AltModifier)
        s |= ssAlt;
    if (m & Qt::ControlModifier)
        s |= ssCtrl;
    if (b & Qt::LeftButton)
        s |= ssLeft;
    if (b & Qt::RightButton)
        s |= ssRight;
    if (b & Qt::MiddleButton)
        s |= ssMiddle;
    return s;
}

// The character a key press delivers to a key-press handler, or 0 for none.
char keyChar(const QKeyEvent* e)
{
    // These keys are mapped by key code, so Return and the keypad's Enter both give 13 whatever
    // their text is.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    default: break;
    }
    const QString t = e->text();
    // Only one printable character below 256 passes: "A" gives 65, while the euro sign (U+20AC)
    // and control codes give 0 and so do not reach the handler.
    if (t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() < 256 && t[0].unicode() != 127)
        return static_cast<char>(t[0].unicode());
    return 0;
}

// Runs the key-press handler; true when the handler ate the key.
bool keyPressHandled(const TKeyPressEvent& handler, TObject* sender, QKeyEvent* e, char& key)
{
    // key works in both directions: the handler sets it to 0 to eat the key or writes another
    // character, which the caller notices by comparing with keyChar. A press without a character
    // skips the handler.
    key = keyChar(e);
    if (!handler || key == 0)
        return false;
    Fire(handler, sender, key);
    if (key == 0) {
        e->accept();
        return true;
    }
    return false;
}

int clampTo(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

} // namespace

// ---- repeater ----

TRepeater::TRepeater()
{
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // Checked at each tick, because a button that was hidden, disabled or blocked by a modal
        // box may not get the mouse release that would end the repeat.
        if (!OwnerHeld()) {
            Cancel();
            return;
        }
        // The timer was started with the longer-lived first delay of Start; from the first tick on
        // it runs at the repeat interval.
        timer_.setInterval(kRepeatNextMs);
        if (tick_)
            tick_();
    });
}

TRepeater::~TRepeater() { Stop(); }

bool TRepeater::OwnerHeld() const
{
    if (!owner_ || !owner_->isVisible() || !owner_->isEnabled())
        return false;
    const QWidget* modal = QApplication::activeModalWidget();
    // A modal box ends the repeat unless the button lies in that box itself.
    return !modal || modal == owner_->window();
}

void TRepeater::Start(QWidget* owner, std::function<void()> tick, std::function<void()> cancelled)
{
    // Drops the callbacks and the window filter of an earlier run, without calling its cancelled
    // callback.
    Stop();
    owner_ = owner;
    tick_ = std::move(tick);
    cancelled_ = std::move(cancelled);
    // A modal box opened meanwhile (even by the press's own click) takes the release.
    window_ = owner ? owner->window() : nullptr;
    if (window_)
        window_->installEventFilter(this);
    timer_.start(kRepeatFirstMs);
}

void TRepeater::Stop()
{
    // The quiet end, for a normal release: the cancelled callback is forgotten and not run.
    timer_.stop();
    if (window_)
        window_->removeEventFilter(this);
    window_ = nullptr;
    owner_ = nullptr;
    tick_ = nullptr;
    cancelled_ = nullptr;
}

void TRepeater::Cancel()
{
    // Copied first, since Stop clears the member. Stop comes before the call, so the callback
    // finds the repeater idle and may start it again.
    const std::function<void()> cancelled = cancelled_;
    Stop();
    if (cancelled)
        cancelled();
}

bool TRepeater::eventFilter(QObject* watched, QEvent* e)
{
    // Qt sends WindowBlocked when a modal window shuts this one out. The result is false in every
    // case, so the window still handles the event itself.
    if (watched == window_ && (e->type() == QEvent::WindowBlocked || e->type() == QEvent::Hide))
        Cancel();
    return false;
}

// ---- label ----

int AccentRoom(const QFont& font)
{
    // Measured once a font: a label fits itself again at every caption change.
    static QHash<QString, int> rooms;
    const QString key = font.key();
    if (const auto it = rooms.constFind(key); it != rooms.constEnd())
        return *it;
    // The accented capitals of the four languages' texts; they reach highest in Czech.
    static const QString kAccented = QStringLiteral(u"ÁČĎÉĚÍŇŘŠŤÚŮÝŽÀÈÄÖÜ");
    const QFontMetrics fm(font);
    // The top of the bounding box is negative above the baseline: a top of -13 with an ascent of
    // 11 gives 2 pixels of room. Letters that stay within the ascent give 0.
    const int room = std::max(0, -fm.boundingRect(kAccented).top() - fm.ascent());
    rooms.insert(key, room);
    return room;
}

TLabel::TLabel(TControl* parent) : QLabel(), TControl(this, parent, clBtnFace)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // Called here and not in TControl's constructor, where the virtual Focusable would still be
    // the base version. The other controls follow the same pattern.
    InitFocus();
    // UpdateMouse depends on the click handler, so it is hooked to OnClick and also run once for
    // the starting state.
    OnClick.changed = [this] { UpdateMouse(); };
    UpdateMouse();
    // A newly parented widget goes on top of its siblings; a label is put beneath them so that it
    // does not cover its neighbours. SetParent has to repeat this.
    lower();
    Fit();
}

void TLabel::SetCaption(const QString& caption)
{
    setText(caption);
    Fit();
}

void TLabel::SetAutoSize(bool v)
{
    autoSize_ = v;
    Fit();
}

void TLabel::SetAccentRoom(bool v)
{
    accentRoom_ = v;
    Fit();
}

void TLabel::SetParent(TControl* parent)
{
    TControl::SetParent(parent);
    lower();
}

void TLabel::Fit()
{
    // The margin is set before the size is taken, because sizeHint includes it. The comparison
    // avoids a needless layout when the room is unchanged.
    const int room = accentRoom_ ? AccentRoom(font()) : 0;
    if (contentsMargins().top() != room)
        setContentsMargins(0, room, 0, 0);
    if (autoSize_)
        resize(sizeHint()); // keeps Left/Top
}

void TLabel::ApplyFont()
{
    TControl::ApplyFont();
    Fit();
}

void TLabel::changeEvent(QEvent* e)
{
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        Fit(); // a font taken from the parent
}

void TLabel::ApplyColor()
{
    TControl::ApplyColor(); // opaque background once a colour is set
}

void TLabel::UpdateMouse()
{
    // Only a label that reacts (a click handler or a hint) takes the mouse; others let it
    // through to what lies beneath.
    const bool reacts = static_cast<bool>(OnClick) || !Hint().isEmpty();
    setAttribute(Qt::WA_TransparentForMouseEvents, !reacts);
}

void TLabel::mousePressEvent(QMouseEvent* e)
{
    pressed_ = e->button() == Qt::LeftButton;
    QLabel::mousePressEvent(e);
}

void TLabel::mouseReleaseEvent(QMouseEvent* e)
{
    // A click needs the left button pressed on the label and released inside it. The pressed state
    // is reset and the base class served before the handler runs, so the handler meets a label at
    // rest.
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(e);
    if (click)
        Fire(OnClick, this);
}

// ---- edit ----

TEdit::TEdit(TControl* parent) : QLineEdit(), TControl(this, parent, clWindow)
{
    resize(121, 21);
    InitFocus();
}

TEdit::~TEdit()
{
    // Siblings die in creation order, the edit usually first: its up-down must not keep it.
    if (upDown_)
        upDown_->associate_ = nullptr;
}

void TEdit::SetMaxLength(int n)
{
    maxLength_ = n;
    // Zero or less means no limit of its own and restores 32767, the default of QLineEdit.
    setMaxLength(n > 0 ? n : 32767);
}

void TEdit::mousePressEvent(QMouseEvent* e)
{
    pressed_ = e->button() == Qt::LeftButton;
    QLineEdit::mousePressEvent(e);
}

void TEdit::mouseReleaseEvent(QMouseEvent* e)
{
    // The rule of the label's click: selecting text by dragging and letting go outside the edit
    // does not count.
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    QLineEdit::mouseReleaseEvent(e);
    if (click)
        Fire(OnClick, this);
}

void TEdit::keyPressEvent(QKeyEvent* e)
{
    // A disabled up-down takes no arrows from its edit either.
    // The keypad's arrows (without Num Lock) step as well.
    if (upDown_ && upDown_->Enabled() && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
        // The arrow is used up here, so the cursor stays put and the key-press handler is not
        // asked; Step writes the new text and runs the up-down's OnClick.
        upDown_->Step(e->key() == Qt::Key_Up ? btNext : btPrev);
        e->accept();
        return;
    }
    char key = 0;
    if (keyPressHandled(OnKeyPress, this, e, key))
        return;
    // If the handler turns "," into ".", the "." is inserted at the cursor in place of any
    // selection. The original key is consumed, otherwise both characters would appear.
    if (key != 0 && key != keyChar(e)) {
        // The handler replaced the character.
        if (key >= 32 && !isReadOnly())
            insert(QString(QChar(static_cast<unsigned char>(key))));
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

// ---- up-down ----

QString ThousandSeparator()
{
    const QString s = QLocale().groupSeparator();
    // A locale without a separator falls back to the comma; formatting and parsing both ask here,
    // so they agree.
    return s.isEmpty() ? QStringLiteral(",") : s;
}

namespace {

bool isGroupSep(const QString& text, int i, const QString& localeSep, int* len)
{
    // The separator is a string and may be longer than one character, so len tells the caller how
    // far to move on.
    if (!localeSep.isEmpty() && text.mid(i, localeSep.size()) == localeSep) {
        *len = static_cast<int>(localeSep.size());
        return true;
    }
    const QChar c = text[i];
    if (c == QChar(0x00A0) || c == QLatin1Char(' ')) {
        *len = 1;
        return true;
    }
    return false;
}

// Optional blanks and sign, digits (plain, or grouped by threes with the locale's separator,
// a no-break space or a blank), optional blanks.
std::optional<long long> parseUpDownText(const QString& text)
{
    // Reads the text in one pass: blanks, sign, digit groups, blanks. Anything left over, as in
    // "12a", makes the whole text invalid instead of yielding 12.
    const QString sep = ThousandSeparator();
    int i = 0;
    const int n = static_cast<int>(text.size());
    auto isBlank = [&](int k) {
        return k < n && (text[k] == QLatin1Char(' ') || text[k] == QChar(0x00A0) || text[k] == QLatin1Char('\t'));
    };
    while (isBlank(i))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    long long value = 0;
    int digits = 0; // in the current group
    int groups = 0; // completed separators
    bool any = false;
    while (i < n) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            value = value * 10 + (c.unicode() - '0');
            // The bound is one above INT_MAX so that "-2147483648" can still be read; a positive
            // 2147483648 is left to the caller's range test. Testing after each digit also keeps
            // the long long from overflowing.
            if (value > INT_MAX + 1LL)
                return std::nullopt;
            ++digits;
            any = true;
            ++i;
            continue;
        }
        int len = 0;
        // With "," as the separator, "1,234,567" gives 1234567. "1234,567" fails here on its four
        // leading digits, and "1,23" fails after the loop on its short last group. A blank counts
        // as a separator only before a digit, so trailing blanks are left for the skip below.
        if (any && i + 1 < n && isGroupSep(text, i, sep, &len) && i + len < n && text[i + len].isDigit()) {
            // A separator must follow a group of 1..3 digits (3 after the first one).
            if (digits == 0 || digits > 3 || (groups > 0 && digits != 3))
                return std::nullopt;
            ++groups;
            digits = 0;
            i += len;
            continue;
        }
        break;
    }
    if (!any || (groups > 0 && digits != 3))
        return std::nullopt;
    while (isBlank(i))
        ++i;
    if (i != n)
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace

TUpDown::TUpDown(TControl* parent) : QWidget(), TControl(this, parent, clBtnFace)
{
    resize(16, 21);
    InitFocus();
}

TUpDown::~TUpDown()
{
    if (associate_)
        associate_->upDown_ = nullptr;
}

void TUpDown::SetAssociate(TEdit* edit)
{
    // Both ends change together: the old edit loses its link, and if the new edit had another
    // up-down, that one lets go too. So one edit does not answer to two up-downs.
    if (associate_)
        associate_->upDown_ = nullptr;
    associate_ = edit;
    if (!edit)
        return;
    if (edit->upDown_ && edit->upDown_ != this)
        edit->upDown_->associate_ = nullptr;
    edit->upDown_ = this;
    // The up-down is put against the edit's right side, and its own position replaces whatever
    // text the edit held.
    move(edit->Left() + edit->Width(), edit->Top());
    UpdateText();
}

int TUpDown::Clamp(int v) const
{
    // Limits given in reverse order are accepted and swapped, since clampTo needs the lower one
    // first.
    if (min_ <= max_)
        return clampTo(v, min_, max_);
    return clampTo(v, max_, min_);
}

int TUpDown::Position()
{
    if (associate_) {
        // The edit's text is the source while it is valid. With a range of 0 to 100 and position
        // 40, typing "55" makes this 55, while "500" or "abc" leaves 40. The text itself is not
        // corrected here.
        const std::optional<long long> v = parseUpDownText(associate_->text());
        const int lo = std::min(min_, max_), hi = std::max(min_, max_);
        if (v && *v >= lo && *v <= hi)
            position_ = static_cast<int>(*v);
    }
    return position_;
}

void TUpDown::SetPosition(int v)
{
    // A value set in code is clamped to the range, while typed text out of range is ignored by
    // Position.
    position_ = Clamp(v);
    UpdateText();
}

QString TUpDown::FormatValue(int v) const
{
    // Negated as long long, because the negative of INT_MIN does not fit an int.
    QString digits = QString::number(v < 0 ? -static_cast<long long>(v) : v);
    if (thousands_ && digits.size() > 3) {
        const QString sep = ThousandSeparator();
        // Works from the right, so an insertion does not shift the places still to come: "1234567"
        // gets its separators at 4 and then at 1, giving "1,234,567" with a comma.
        for (int k = static_cast<int>(digits.size()) - 3; k > 0; k -= 3)
            digits.insert(k, sep);
    }
    return v < 0 ? QLatin1Char('-') + digits : digits;
}

void TUpDown::UpdateText()
{
    if (associate_)
        associate_->setText(FormatValue(position_));
}

void TUpDown::Step(TUDBtnType button)
{
    // Starts from Position, so a number just typed counts. The sum is 64 bits wide because it may
    // leave the int range before it is clamped: 95 plus 10 with a maximum of 100 gives 100.
    // OnClick runs even when the limit holds the value in place.
    const long long from = Position();
    const long long next = button == btNext ? from + increment_ : from - increment_;
    const int lo = std::min(min_, max_), hi = std::max(min_, max_);
    position_ = static_cast<int>(next < lo ? lo : (next > hi ? hi : next));
    UpdateText();
    Fire(OnClick, this, button);
}

void TUpDown::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (int half = 0; half < 2; ++half) {
        QStyleOptionButton b;
        b.initFrom(this);
        const int h = height() / 2;
        // The lower half takes the odd pixel: a height of 21 gives 10 and 11. The mouse press
        // divides at the same height() / 2, so picture and hit test agree.
        b.rect = half == 0 ? QRect(0, 0, width(), h) : QRect(0, h, width(), height() - h);
        if (pressedHalf_ == half)
            b.state |= QStyle::State_Sunken;
        else
            b.state |= QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &b, &p, this);
        QStyleOption a;
        a.initFrom(this);
        a.rect = b.rect.adjusted(3, 2, -3, -2);
        style()->drawPrimitive(half == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &a, &p, this);
    }
}

void TUpDown::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // The edit takes the focus, so that the arrow keys go on stepping after a click.
    if (associate_ && associate_->isEnabled())
        associate_->setFocus(Qt::MouseFocusReason);
    pressedHalf_ = e->position().y() < height() / 2 ? 0 : 1;
    const TUDBtnType b = pressedHalf_ == 0 ? btNext : btPrev;
    update();
    // Started first, so that it sees a modal box the first step's handler opens.
    repeater_.Start(
        this,
        [this, b] {
            if (pressedHalf_ >= 0)
                Step(b);
        },
        [this] {
            // Reached through the repeater's Cancel, when no release may follow to raise the half
            // again.
            pressedHalf_ = -1;
            update();
        });
    // The first step belongs to the press itself; the repeater adds further ones only after its
    // first delay.
    Step(b);
}

void TUpDown::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    repeater_.Stop();
    pressedHalf_ = -1;
    update();
}

// The wheel is passed on to the parent, so scrolling with the mouse over the control does not
// change the value.
void TUpDown::wheelEvent(QWheelEvent* e) { e->ignore(); }

// ---- check box ----

TCheckBox::TCheckBox(TControl* parent) : QCheckBox(), TControl(this, parent, clBtnFace)
{
    resize(97, 17);
    InitFocus();
    // Qt emits clicked for user input but not for setChecked, so setting the box in code does not
    // run OnClick.
    connect(this, &QAbstractButton::clicked, [this] { Fire(OnClick, this); });
}

void TCheckBox::mouseReleaseEvent(QMouseEvent* e)
{
    QCheckBox::mouseReleaseEvent(e); // toggles and runs OnClick
    const QPoint p = e->position().toPoint();
    // Runs after OnClick, with the box already toggled. On a release Qt's buttons() no longer
    // holds the released button, so a plain left click passes mbLeft with a shift state of 0.
    Fire(OnMouseUp, this, toButton(e->button()), toShift(e->modifiers(), e->buttons()), p.x(), p.y());
}

void TCheckBox::keyPressEvent(QKeyEvent* e)
{
    char key = 0;
    if (keyPressHandled(OnKeyPress, this, e, key))
        return;
    QCheckBox::keyPressEvent(e);
}

void TCheckBox::keyReleaseEvent(QKeyEvent* e)
{
    // The state is compared around the base call, so OnKeyToggle runs only if the box really ends
    // up different; an OnClick handler that sets it back suppresses it.
    const bool before = isChecked();
    QCheckBox::keyReleaseEvent(e); // Space toggles here and runs OnClick
    if (isChecked() != before)
        Fire(OnKeyToggle, this);
}

// ---- group box ----

TGroupBox::TGroupBox(TControl* parent) : QGroupBox(), TControl(this, parent, clBtnFace)
{
    resize(185, 105);
    InitFocus();
}

// ---- radio group ----

namespace {
// An item takes a click anywhere on its place, as the group's own buttons do.
class RadioItem : public QRadioButton {
public:
    explicit RadioItem(QWidget* parent) : QRadioButton(parent) {}

protected:
    // By default a radio button reacts only on its indicator and text, not on the empty rest of
    // its rectangle.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};
} // namespace

TRadioGroup::TRadioGroup(TControl* parent) : QGroupBox(), TControl(this, parent, clBtnFace)
{
    resize(185, 105);
    setFocusPolicy(Qt::NoFocus);
    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    // The button id is the item index, which Rebuild maintains. idClicked does not come from
    // setChecked, so ShowIndex cannot trigger UserPicked.
    connect(group_, &QButtonGroup::idClicked, [this](int id) { UserPicked(id); });
}

QRadioButton* TRadioGroup::Button(int index) const
{
    return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[static_cast<size_t>(index)] : nullptr;
}

void TRadioGroup::SetItemsText(const QString& lines)
{
    QString t = lines;
    // The pair is replaced before the single "\r", otherwise one CR LF would become two line
    // breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList items = t.split(QLatin1Char('\n'));
    // A final line break ends the last item and does not open an empty one: "A\nB\n" gives two
    // items. An empty text gives none.
    if (!items.isEmpty() && items.last().isEmpty())
        items.removeLast();
    SetItems(items);
}

void TRadioGroup::SetItems(const QStringList& items)
{
    items_ = items;
    Rebuild();
}

void TRadioGroup::SetItem(int index, const QString& text)
{
    if (index < 0 || index >= ItemCount())
        return;
    items_[index] = text;
    buttons_[static_cast<size_t>(index)]->setText(text);
}

void TRadioGroup::AddItem(const QString& text)
{
    items_ << text;
    Rebuild();
}

void TRadioGroup::Rebuild()
{
    // Existing buttons are reused. Surplus ones leave from the end, so the ids of the rest still
    // match their indexes.
    while (static_cast<int>(buttons_.size()) > ItemCount()) {
        QRadioButton* b = buttons_.back();
        buttons_.pop_back();
        group_->removeButton(b);
        delete b;
    }
    while (static_cast<int>(buttons_.size()) < ItemCount()) {
        auto* b = new RadioItem(this);
        // The size before push_back is the index the new button will have, and thus its id.
        group_->addButton(b, static_cast<int>(buttons_.size()));
        // A child added to a parent that is already visible stays hidden unless it is shown
        // explicitly.
        b->show();
        buttons_.push_back(b);
    }
    for (int i = 0; i < ItemCount(); ++i)
        buttons_[static_cast<size_t>(i)]->setText(items_[i]);
    // If the chosen item is gone, the choice moves to the last one: index 4 becomes 2 with three
    // items left, and -1 with none.
    if (itemIndex_ >= ItemCount())
        itemIndex_ = ItemCount() - 1;
    ShowIndex();
    Arrange();
}

void TRadioGroup::SetItemIndex(int index)
{
    // -1 means no choice; a larger index selects the last item. With an empty list both limits are
    // -1.
    itemIndex_ = clampTo(index, -1, ItemCount() - 1);
    ShowIndex();
}

void TRadioGroup::ShowIndex()
{
    // An exclusive group refuses to uncheck its checked button, so index -1 could not be shown
    // without lifting the rule for a moment.
    group_->setExclusive(false);
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i)
        buttons_[static_cast<size_t>(i)]->setChecked(i == itemIndex_);
    group_->setExclusive(true);
    InitFocusPolicy();
}

void TRadioGroup::InitFocusPolicy()
{
    setFocusPolicy(Qt::NoFocus);
    // The group is a single tab stop: the chosen button, or the first one without a choice. The
    // others take focus by click, and the box itself takes none.
    const int stop = itemIndex_ >= 0 ? itemIndex_ : 0;
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i)
        buttons_[static_cast<size_t>(i)]->setFocusPolicy(TabStop() && i == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TRadioGroup::UserPicked(int index)
{
    // Clicking the item already chosen is not a change and runs no handler.
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    ShowIndex();
    Fire(OnClick, this);
}

void TRadioGroup::SetColumns(int n)
{
    // At least one column, because Arrange divides by this number.
    columns_ = clampTo(n, 1, 16);
    Arrange();
}

void TRadioGroup::resizeEvent(QResizeEvent* e)
{
    QGroupBox::resizeEvent(e);
    Arrange();
}

void TRadioGroup::Arrange()
{
    const int count = ItemCount();
    if (count == 0)
        return;
    // Column by column, as the layouts expect: the first items fill the first column.
    const int perCol = (count + columns_ - 1) / columns_;
    const int textH = fontMetrics().height();
    const int colW = std::max(1, (width() - 10) / columns_);
    const int avail = std::max(1, height() - textH - 5);
    // Seven items in three columns give three rows a column, filled 3, 3 and 1. At a height of 105
    // with text 14 high, 86 pixels remain: rows of 28, with half of the 2 spare pixels added to a
    // top margin of 16. Item 4 then lies in column 1, row 1, at y 44. The lower bounds of 1 keep a
    // tiny box from giving zero or negative sizes.
    const int rowH = std::max(1, avail / perCol);
    const int topMargin = textH + 1 + (avail % perCol) / 2;
    for (int i = 0; i < count; ++i) {
        QRadioButton* b = buttons_[static_cast<size_t>(i)];
        b->setGeometry((i / perCol) * colW + 8, (i % perCol) * rowH + topMargin, colW, rowH);
    }
}

// ---- bevel ----

TBevel::TBevel(TControl* parent) : QWidget(), TControl(this, parent, clBtnFace)
{
    resize(50, 50);
    InitFocus();
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A dark line directly above a light one looks like an engraved groove; only the top two pixel
    // rows are used, whatever the height.
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(0, 0, width() - 1, 0);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(0, 1, width() - 1, 1);
}

// ---- image ----

TImage::TImage(TControl* parent) : QWidget(), TControl(this, parent, clBtnFace)
{
    resize(105, 105);
    InitFocus();
}

void TImage::SetPicture(const QPixmap& pm)
{
    picture_ = pm;
    update();
}

bool TImage::LoadFromFile(const QString& path)
{
    QPixmap pm;
    // Loaded into a local pixmap first, so a failed load leaves the present picture in place.
    if (!pm.load(path))
        return false;
    SetPicture(pm);
    return true;
}

void TImage::SetStretch(bool v)
{
    stretch_ = v;
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter p(this);
    // Stretching fills the whole control and does not keep the proportions; otherwise the picture
    // sits at the top left in its own size.
    if (stretch_)
        p.drawPixmap(rect(), picture_);
    else
        p.drawPixmap(0, 0, picture_);
}

void TImage::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Fire(OnClick, this);
}

// ---- buttons ----

TButton::TButton(TControl* parent) : QPushButton(), TControl(this, parent, clBtnFace)
{
    resize(75, 25);
    // In a dialog an auto-default button would take over the Enter key when it gets the focus.
    setAutoDefault(false);
    InitFocus();
    connect(this, &QAbstractButton::clicked, [this] { Fire(OnClick, this); });
}

TSpeedButton::TSpeedButton(TControl* parent) : QToolButton(), TControl(this, parent, clBtnFace)
{
    resize(23, 22);
    setAutoRaise(false);
    InitFocus();
    connect(this, &QAbstractButton::clicked, [this] { Fire(OnClick, this); });
}

void TSpeedButton::SetGlyph(const QPixmap& glyph, int numGlyphs)
{
    glyph_ = glyph;
    QIcon icon;
    // The glyph is a strip of equally wide images: 32 by 16 with two glyphs gives two of 16 by 16,
    // the first for the normal and the second for the disabled state. Further ones are not used.
    // The lower bound of 1 prevents a division by zero.
    const int n = std::max(1, numGlyphs);
    const int w = glyph.width() / n;
    icon.addPixmap(glyph.copy(0, 0, w, glyph.height()), QIcon::Normal);
    if (n >= 2)
        icon.addPixmap(glyph.copy(w, 0, w, glyph.height()), QIcon::Disabled);
    setIcon(icon);
    setIconSize(QSize(w, glyph.height()));
}

// ---- spin button ----

TCSpinButton::TCSpinButton(TControl* parent) : QWidget(), TControl(this, parent, clBtnFace)
{
    resize(20, 25);
    // Also sets the focus policy, so InitFocus need not be called: the control takes focus by
    // click but not by Tab.
    SetTabStop(false);
}

int TCSpinButton::HalfAt(const QPoint& p) const
{
    // -1 stands for outside; ClickHalf ignores it and the press state uses it for "nothing
    // pressed".
    if (!rect().contains(p))
        return -1;
    return p.y() < height() / 2 ? 0 : 1;
}

void TCSpinButton::ClickHalf(int half)
{
    if (half == 0)
        Fire(OnUpClick, this);
    else if (half == 1)
        Fire(OnDownClick, this);
}

void TCSpinButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (int half = 0; half < 2; ++half) {
        QStyleOptionButton b;
        b.initFrom(this);
        const int h = height() / 2;
        b.rect = half == 0 ? QRect(0, 0, width(), h) : QRect(0, h, width(), height() - h);
        b.state |= pressedHalf_ == half ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &b, &p, this);
        const QPixmap& g = half == 0 ? upGlyph_ : downGlyph_;
        if (!g.isNull()) {
            p.drawPixmap(b.rect.center().x() - g.width() / 2, b.rect.center().y() - g.height() / 2, g);
        } else {
            QStyleOption a;
            a.initFrom(this);
            a.rect = b.rect.adjusted(4, 3, -4, -3);
            style()->drawPrimitive(half == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &a, &p,
                                   this);
        }
    }
}

void TCSpinButton::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    pressedHalf_ = HalfAt(e->position().toPoint());
    update();
    over_ = pressedHalf_ >= 0;
    // Unlike the up-down, the press runs no handler: a short click is reported on release. Holding
    // adds repeats after the first delay, and the release still adds its own click.
    const int half = pressedHalf_;
    repeater_.Start(
        this,
        [this, half] {
            if (pressedHalf_ == half && over_)
                ClickHalf(half);
        },
        [this] {
            // With no half pressed, a release that arrives after the cancel does nothing.
            pressedHalf_ = -1;
            update();
        });
}

void TCSpinButton::mouseMoveEvent(QMouseEvent* e)
{
    // Sliding off the pressed half pauses the repeats without ending them; they resume when the
    // mouse comes back to it.
    if (pressedHalf_ >= 0)
        over_ = HalfAt(e->position().toPoint()) == pressedHalf_;
}

void TCSpinButton::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    repeater_.Stop();
    // Kept in a local, because the button must be raised before the handler runs. A release
    // outside the pressed half is no click.
    const int half = pressedHalf_;
    pressedHalf_ = -1;
    update();
    if (half >= 0 && HalfAt(e->position().toPoint()) == half)
        ClickHalf(half);
}

void TCSpinButton::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Up)
        ClickHalf(0);
    else if (e->key() == Qt::Key_Down)
        ClickHalf(1);
    else
        QWidget::keyPressEvent(e);
}

// ---- gauge ----

TCGauge::TCGauge(TControl* parent) : QWidget(), TControl(this, parent, clBtnFace)
{
    resize(100, 100);
    InitFocus();
}

void TCGauge::SetProgress(int v)
{
    progress_ = clampTo(v, min_, max_);
    update();
}

void TCGauge::SetMinValue(int v)
{
    // The minimum cannot pass the maximum: with a maximum of 100, asking for 150 gives 100. To
    // move a range of 0 to 100 up to 200 to 300, set the maximum first; to move it down, set the
    // minimum first.
    min_ = std::min(v, max_);
    progress_ = clampTo(progress_, min_, max_);
    update();
}

void TCGauge::SetMaxValue(int v)
{
    max_ = std::max(v, min_);
    progress_ = clampTo(progress_, min_, max_);
    update();
}

int TCGauge::PercentDone() const
{
    const long long span = static_cast<long long>(max_) - min_;
    // An empty range shows 0 percent and avoids a division by zero.
    if (span <= 0)
        return 0;
    // Rounds down, with 64 bits for the product: 2 in a range of 0 to 3 gives 66.
    return static_cast<int>((static_cast<long long>(progress_) - min_) * 100 / span);
}

QString TCGauge::Text() const { return showText_ ? QString::number(PercentDone()) + QLatin1Char('%') : QString(); }

void TCGauge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(rect(), ToQColor(back_));
    // The bar is drawn from the whole percentage, so it agrees with the text: 250 pixels at 66
    // percent fill 165.
    const int filled = static_cast<int>(static_cast<long long>(width()) * PercentDone() / 100);
    p.fillRect(QRect(0, 0, filled, height()), ToQColor(fore_));
    p.setPen(Qt::black);
    p.drawRect(r);
    if (showText_) {
        p.setPen(ToQColor(Font().Color));
        p.drawText(rect(), Qt::AlignCenter, Text());
    }
}

// ---- combo box ----

TComboBox::TComboBox(TControl* parent) : QComboBox(), TControl(this, parent, clWindow)
{
    resize(145, 21);
    setEditable(false);
    setFocusPolicy(Qt::StrongFocus);
    InitFocus();
    connect(this, qOverload<int>(&QComboBox::activated), [this](int index) {
        // Qt emits activated even when the user picks the current entry again; lastIndex_ filters
        // that out. Code that changes the selection must keep lastIndex_ in step, or the next pick
        // is compared with a stale index.
        if (index == lastIndex_)
            return;
        lastIndex_ = index;
        Fire(OnChange, this);
    });
}

QStringList TComboBox::Items() const
{
    QStringList l;
    for (int i = 0; i < count(); ++i)
        l << itemText(i);
    return l;
}

void TComboBox::SetItems(const QStringList& items)
{
    clear();
    addItems(items);
    // addItems selects the first entry of an empty box, so the choice is cleared afterwards.
    setCurrentIndex(-1);
    lastIndex_ = -1;
}

void TComboBox::AddItem(const QString& text)
{
    addItem(text);
    // QComboBox selects the first item added; a list starts without a choice.
    if (count() == 1 && lastIndex_ == -1)
        setCurrentIndex(-1);
}

void TComboBox::Clear()
{
    clear();
    lastIndex_ = -1;
}

void TComboBox::SetItemIndex(int index)
{
    // An index out of range clears the choice; it is not clamped as in the radio group.
    if (index < 0 || index >= count())
        index = -1;
    setCurrentIndex(index);
    lastIndex_ = index;
}

// Otherwise the wheel would change the selection when the mouse merely passes over the box.
void TComboBox::wheelEvent(QWheelEvent* e) { e->ignore(); }

void TComboBox::keyPressEvent(QKeyEvent* e)
{
    char key = 0;
    if (keyPressHandled(OnKeyPress, this, e, key))
        return;
    QComboBox::keyPressEvent(e);
}

// ---- memo ----

TMemo::TMemo(TControl* parent) : QPlainTextEdit(), TControl(this, parent, clWindow)
{
    resize(185, 89);
    setTabChangesFocus(true);
    InitFocus();
}

void TMemo::SetText(const QString& t)
{
    QString s = t;
    // The document gets plain "\n" breaks only; the pair goes first so that it does not count as
    // two.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(s);
}

QString TMemo::Text() const
{
    // Not toPlainText(): it turns no-break spaces into blanks.
    QString t = document()->toRawText();
    // The raw text marks paragraphs with U+2029 and breaks inside them with U+2028; callers see
    // "\n" for both.
    for (QChar& ch : t)
        if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator)
            ch = QLatin1Char('\n');
    return t;
}

void TMemo::SetByteLength(TByteLengthFn fn) { byteLength_ = std::move(fn); }

int TMemo::StoredLength(const QString& text) const
{
    // A line break counts as CR LF. Without a length function code points are counted, so "a\nb"
    // has the length 4.
    QString crlf = text;
    crlf.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    if (byteLength_)
        return byteLength_(crlf);
    return static_cast<int>(crlf.toUcs4().size());
}

int TMemo::Room() const
{
    const QString all = Text();
    const QString sel = textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // The selection will be replaced by the insertion, so its length is given back: a limit of 10
    // with 9 stored and 4 of them selected leaves 5. The result is negative when the text is
    // already over the limit.
    return maxLength_ - (StoredLength(all) - StoredLength(sel));
}

QString TMemo::Fit(const QString& insert) const
{
    if (maxLength_ <= 0)
        return insert;
    int room = Room();
    QString out;
    const QList<uint> ucs = insert.toUcs4();
    // Goes by code points, so a surrogate pair is not cut in half.
    for (uint cp : ucs) {
        const QString ch = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
        const int b = StoredLength(ch);
        // Stops at the first character that does not fit and does not look for shorter ones behind
        // it. With a room of 1 and no length function, "\na" gives nothing, as the break needs 2.
        if (b > room)
            break;
        room -= b;
        out += ch;
    }
    return out;
}

void TMemo::keyPressEvent(QKeyEvent* e)
{
    if (maxLength_ > 0 && !isReadOnly()) {
        QString ins = e->text();
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            ins = QStringLiteral("\n");
        // Cursor keys, Backspace and the like insert nothing, so they keep working in a full memo.
        const bool inserts = !ins.isEmpty() && (ins == QLatin1String("\n") || ins[0].isPrint());
        if (inserts && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && Fit(ins).size() < ins.size()) {
            e->accept(); // no room left
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(e);
}

bool TMemo::canInsertFromMimeData(const QMimeData* source) const { return source->hasText(); }

void TMemo::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText())
        return;
    QString t = source->text();
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t = Fit(t);
    // An empty text is still inserted over a selection, which then deletes the selected part.
    if (!t.isEmpty() || textCursor().hasSelection())
        textCursor().insertText(t);
    ensureCursorVisible();
}

void TMemo::inputMethodEvent(QInputMethodEvent* e)
{
    // Composed text does not come through keyPressEvent, so the limit is applied here as well.
    // Only the committed text is shortened; the preedit text and the replacement range are passed
    // on unchanged.
    if (maxLength_ > 0 && !e->commitString().isEmpty()) {
        const QString fit = Fit(e->commitString());
        if (fit != e->commitString()) {
            QInputMethodEvent cut(e->preeditString(), e->attributes());
            cut.setCommitString(fit, e->replacementStart(), e->replacementLength());
            QPlainTextEdit::inputMethodEvent(&cut);
            return;
        }
    }
    QPlainTextEdit::inputMethodEvent(e);
}

// ---- status bar ----

TStatusBar::TStatusBar(TControl* parent) : QLabel(), TControl(this, parent, clBtnFace)
{
    setTextFormat(Qt::PlainText);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setIndent(2);
    resize(200, 19);
    InitFocus();
    // The bar watches its parent's resize events to stay at the lower edge.
    if (parentWidget())
        parentWidget()->installEventFilter(this);
    Align();
}

void TStatusBar::SetParent(TControl* parent)
{
    // Must come before the base call: afterwards parentWidget() is the new parent, and the old one
    // would keep the filter.
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    TControl::SetParent(parent);
    if (parentWidget())
        parentWidget()->installEventFilter(this);
    Align();
}

void TStatusBar::SetHeight(int v)
{
    TControl::SetHeight(v);
    Align();
}

bool TStatusBar::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == parentWidget() && e->type() == QEvent::Resize)
        Align();
    return false;
}

void TStatusBar::Align()
{
    // In a parent 300 high, a bar of 19 goes to y 281 over the full width. Without a parent
    // nothing is moved.
    if (QWidget* p = parentWidget())
        setGeometry(0, p->height() - height(), p->width(), height());
}

// ---- timer ----

TTimer::TTimer(QObject* owner) : QObject(owner)
{
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Fire(OnTimer, this); });
    Update();
}

void TTimer::SetInterval(int ms)
{
    interval_ = ms;
    Update();
}

void TTimer::SetEnabled(bool v)
{
    enabled_ = v;
    Update();
}

void TTimer::Update()
{
    // A QTimer with interval 0 would fire at each pass of the event loop, so zero or less stops it
    // here. start() begins the period anew, so setting the interval or enabling a running timer
    // again delays its next tick.
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);
    else
        timer_.stop();
}

} // namespace vcl
