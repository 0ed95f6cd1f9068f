#pragma once
// The application object: setup (style, font, event filters), the application hint and the
// exception display at the event dispatch.
#include <QApplication>
#include <QKeySequence>
#include <QString>

#include "platform/vcl_base.h"

class QAction;

namespace vcl {

// Fusion style, the Tahoma-metric font of fonts-wine (else "Liberation Sans") at 11 px, hint
// tracking and menu shortcuts over edits. For main() and the tests; running it twice is harmless.
void SetupApplication(QApplication& app);

// Font files tried by the setup, in order (regular, bold).
inline constexpr const char* kTahomaRegular = "/usr/share/wine/fonts/tahoma.ttf";
inline constexpr const char* kTahomaBold = "/usr/share/wine/fonts/tahomabd.ttf";

// The hint of the control under the mouse or of the highlighted menu item (its long part);
// OnHint runs whenever it changes, so the window can show it in its status bar.
class TApplication : public TObject {
public:
    const QString& Hint() const { return hint_; }
    void SetHint(const QString& hint);
    TNotifyEvent OnHint;

    // Sets Hint from the control at or above this widget (the first one with a hint).
    void HintFromWidget(QWidget* w);

private:
    QString hint_;
};
TApplication* Application();

// Delivers an event as the application does; an exception thrown while it is handled is shown
// and swallowed (the result is then false), so the program goes on.
bool NotifyGuarded(QObject* receiver, QEvent* event);

// For main(): every event goes through NotifyGuarded.
class TQtApplication : public QApplication {
public:
    TQtApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// A stored shortcut code of the layouts (0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt, low byte the
// virtual key) as a key sequence; 0 or an unknown key gives an empty sequence.
QKeySequence ShortCutFromCode(int code);

namespace detail {
// Menu actions whose shortcuts beat the keys of a focused edit or memo.
void RegisterMenuAction(QAction* a);
void UnregisterMenuAction(QAction* a);
bool IsMenuShortcut(const QKeySequence& seq);
} // namespace detail

} // namespace vcl
