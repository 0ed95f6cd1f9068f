#pragma once
// A top-level window: client area below the menu bar, caption, menu, modal showing, the
// creation and close hooks and the registry of its components by name.
#include <QWidget>
#include <functional>

#include "platform/vcl_base.h"
#include "platform/vcl_services.h"

class QEventLoop;
class QMenuBar;

namespace vcl {

class TMainMenu;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;

class TForm : public QWidget, public TControl {
public:
    explicit TForm(QWidget* owner = nullptr);
    ~TForm() override;
    QWidget* Container() const override { return client_; }

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& c) { setWindowTitle(c); }
    // The client area: everything below the menu bar (a status bar belongs to it).
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int w);
    void SetClientHeight(int h);
    void SetClientSize(int w, int h);
    // Position of the window on the screen.
    int Left() const override;
    int Top() const override;
    void SetLeft(int v) override;
    void SetTop(int v) override;
    void SetVisible(bool v) override;

    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);
    QMenuBar* MenuBar() const { return menuBar_; }
    int MenuBarHeight() const;
    // The window's size on the screen, its frame included once the system has given it one.
    int OuterWidth() const;
    int OuterHeight() const;

    TComponentRegistry& Components() { return components_; }
    template <class T> T* Find(const QString& name) const { return components_.Get<T>(name); }

    // Runs OnCreate once (CreateForm does it after the constructor has finished).
    void DoCreate();
    TNotifyEvent OnCreate;
    // Runs when the window is asked to close; caNone keeps it open.
    TCloseEvent OnClose;
    void Close() { close(); }

    // Shows the window modally and returns how it was closed (mrCancel when just closed).
    TModalResult ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r);

    // Moves the focus to the next (or previous) control in tab order, skipping controls that
    // are hidden, disabled or not tab stops. Creation order is the tab order.
    bool SelectNext(TControl* current, bool forward = true);

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Arrange();
    void KeepClientArea();
    QWidget* client_;
    QMenuBar* menuBar_ = nullptr;
    int menuBarUsed_ = 0; // the menu bar height the window's size was last worked out with
    TMainMenu* menu_ = nullptr;
    TComponentRegistry components_;
    bool created_ = false;
    TModalResult modalResult_ = mrNone;
    QEventLoop* modalLoop_ = nullptr;
};

// Constructs a form and runs its creation hook, as the application's CreateForm does.
template <class T, class... A> T* CreateForm(A&&... args)
{
    T* f = new T(std::forward<A>(args)...);
    f->DoCreate();
    return f;
}

} // namespace vcl
