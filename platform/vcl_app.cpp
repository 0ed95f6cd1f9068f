/*
 * Sets up the Qt application and handles what concerns all windows: hints, menu shortcuts and
 * exceptions. SetupApplication chooses style and font and installs an event filter, which sees
 * events before their widgets do. The filter passes the hint under the mouse to the one
 * TApplication and looks up keys in the list of registered menu actions; an action missing from
 * that list does not win its key from an edit. NotifyGuarded delivers events and turns an
 * exception from a handler into a message.
 */
#include "platform/vcl_app.h"

#include <QAction>
#include <QFile>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPointer>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "platform/vcl_services.h"

namespace vcl {

void ShowException(const QString& message) { Messages().Error(message); }

void TApplication::SetHint(const QString& hint)
{
    if (hint == hint_)
        return;
    // Stored before OnHint fires, so a handler that sets the same text again returns at the check
    // above instead of recursing.
    hint_ = hint;
    Fire(OnHint, this);
}

void TApplication::HintFromWidget(QWidget* w)
{
    // The nearest control with a hint wins, starting with w itself, so a panel's hint serves
    // children without one. A null w clears the hint.
    for (; w; w = w->parentWidget()) {
        if (auto* c = dynamic_cast<TControl*>(w); c && !c->Hint().isEmpty()) {
            SetHint(GetLongHint(c->Hint()));
            return;
        }
    }
    SetHint(QString());
}

TApplication* Application()
{
    static TApplication app;
    return &app;
}

namespace detail {
namespace {
std::vector<QPointer<QAction>>& menuActions()
{
    // Made on first use, so the order in which static objects start up doesn't matter. A QPointer
    // turns null when its action is destroyed, so entries can't dangle.
    static std::vector<QPointer<QAction>> list;
    return list;
}
} // namespace

void RegisterMenuAction(QAction* a) { menuActions().push_back(a); }

void UnregisterMenuAction(QAction* a)
{
    auto& l = menuActions();
    // Clears out entries of destroyed actions as well.
    std::erase_if(l, [a](const QPointer<QAction>& p) { return p.isNull() || p == a; });
}

bool IsMenuShortcut(const QKeySequence& seq)
{
    // An empty sequence would equal the shortcut of an action that has none.
    if (seq.isEmpty())
        return false;
    // A disabled or hidden action doesn't own its key; the focused edit may then use it.
    for (const QPointer<QAction>& a : menuActions())
        if (a && a->isEnabled() && a->isVisible() && a->shortcut() == seq)
            return true;
    return false;
}
} // namespace detail

namespace {

// Watches every widget: the mouse entering a control sets the application hint, and a key
// that a menu item owns is not claimed by an edit's own shortcut handling.
class AppFilter : public QObject {
public:
    explicit AppFilter(QObject* parent) : QObject(parent) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Enter:
            if (auto* w = hintWidget(watched)) {
                // Cancels a clearing still waiting from a Leave of the same move.
                leavePending_ = false;
                Application()->HintFromWidget(w);
            }
            break;
        case QEvent::Leave:
            // Back onto what lies beneath; leaving the window clears the hint. Decided a turn
            // later: a control entered by the same move sets its own hint, and a menu opening
            // (it takes the mouse first) keeps the hint of its highlighted item.
            if (auto* w = hintWidget(watched)) {
                // Updated even while a timer is pending, so after several Leave events in a row
                // the last parent counts.
                leaveTo_ = w->parentWidget();
                if (!leavePending_) {
                    leavePending_ = true;
                    // Having this as context drops the call if the filter is destroyed first.
                    QTimer::singleShot(0, this, [this] {
                        if (!leavePending_)
                            return;
                        leavePending_ = false;
                        if (!QApplication::activePopupWidget())
                            Application()->HintFromWidget(leaveTo_.data());
                    });
                }
            }
            break;
        case QEvent::ShortcutOverride: {
            auto* ke = static_cast<QKeyEvent*>(event);
            // The keypad flag is removed, so that Ctrl with the keypad's 5 matches a shortcut of
            // Ctrl+5.
            const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;
            if (detail::IsMenuShortcut(QKeySequence(QKeyCombination(mods, Qt::Key(ke->key()))))) {
                ke->ignore(); // not claimed: the shortcut map gets the key
                return true;
            }
            break;
        }
        default: break;
        }
        return false;
    }

private:
    // Widgets of the windows; menus report their items' hints themselves.
    static QWidget* hintWidget(QObject* o)
    {
        if (!o->isWidgetType())
            return nullptr;
        auto* w = static_cast<QWidget*>(o);
        // Judged by the window, so a widget inside a popup is left out too.
        return w->window()->windowType() == Qt::Popup ? nullptr : w;
    }
    bool leavePending_ = false;
    // The parent may be destroyed before the timer runs; the pointer is then null and the hint is
    // cleared.
    QPointer<QWidget> leaveTo_;
};

// Takes the family name from the loaded file itself, and falls back when the file is absent or
// holds no usable font.
QString loadFont()
{
    QString family;
    if (QFile::exists(QString::fromLatin1(kTahomaRegular))) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kTahomaRegular));
        if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
            family = QFontDatabase::applicationFontFamilies(id).first();
        if (QFile::exists(QString::fromLatin1(kTahomaBold)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(kTahomaBold));
    }
    return family.isEmpty() ? QStringLiteral("Liberation Sans") : family;
}

} // namespace

void SetupApplication(QApplication& app)
{
    // A second call would otherwise install a second filter.
    static bool done = false;
    if (done)
        return;
    done = true;
    if (QStyle* s = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(s);
    // Must come before the next line, which reads the family back.
    SetUiFontFamily(loadFont());
    QFont f(UiFontFamily());
    // In pixels, so the size doesn't follow the screen's resolution setting.
    f.setPixelSize(11);
    QApplication::setFont(f);
    // Owned by the application, so it goes with it (a leak checker sees it freed).
    app.installEventFilter(new AppFilter(&app));
}

TQtApplication::TQtApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool NotifyGuarded(QObject* receiver, QEvent* event)
{
    try {
        // The qualified name calls Qt's own version. A plain virtual call would return here
        // through TQtApplication::notify and recurse without end.
        return qApp->QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unknown exception"));
    }
    // After an exception the event counts as not handled.
    return false;
}

bool TQtApplication::notify(QObject* receiver, QEvent* event) { return NotifyGuarded(receiver, event); }

// The low byte is the key, and the bits 0x2000, 0x4000 and 0x8000 add Shift, Ctrl and Alt. So
// 0x4053 has the key 0x53, which is 'S', and gives Ctrl+S; 0x8073 gives Alt+F4.
QKeySequence ShortCutFromCode(int code)
{
    const int vk = code & 0xFF;
    int key = 0;
    if (vk >= 'A' && vk <= 'Z')
        key = Qt::Key_A + (vk - 'A');
    else if (vk >= '0' && vk <= '9')
        key = Qt::Key_0 + (vk - '0');
    else if (vk >= 0x70 && vk <= 0x7B) // F1..F12
        key = Qt::Key_F1 + (vk - 0x70);
    else {
        switch (vk) {
        case 0x08: key = Qt::Key_Backspace; break;
        case 0x09: key = Qt::Key_Tab; break;
        case 0x0D: key = Qt::Key_Return; break;
        case 0x1B: key = Qt::Key_Escape; break;
        case 0x20: key = Qt::Key_Space; break;
        case 0x21: key = Qt::Key_PageUp; break;
        case 0x22: key = Qt::Key_PageDown; break;
        case 0x23: key = Qt::Key_End; break;
        case 0x24: key = Qt::Key_Home; break;
        case 0x25: key = Qt::Key_Left; break;
        case 0x26: key = Qt::Key_Up; break;
        case 0x27: key = Qt::Key_Right; break;
        case 0x28: key = Qt::Key_Down; break;
        case 0x2D: key = Qt::Key_Insert; break;
        case 0x2E: key = Qt::Key_Delete; break;
        // An unknown key gives an empty sequence even when modifier bits are set.
        default: return QKeySequence();
        }
    }
    int mods = 0;
    if (code & 0x2000)
        mods |= Qt::SHIFT;
    if (code & 0x4000)
        mods |= Qt::CTRL;
    if (code & 0x8000)
        mods |= Qt::ALT;
    return QKeySequence(key | mods);
}

} // namespace vcl
