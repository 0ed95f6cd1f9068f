/*
 * Lays out a top-level window as a menu bar over a client widget and runs its create, close and
 * modal steps. Sizes flow two ways: SetClientSize works out the window from the client area, while
 * a resize goes through Arrange, which gives the client what the window leaves. Both record the
 * bar height in menuBarUsed_, which KeepClientArea compares after menu changes. ShowModal blocks
 * in a local event loop that closeEvent ends through modalLoop_.
 */
#include "platform/vcl_form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QMenuBar>

#include "platform/vcl_menu.h"

namespace vcl {

TForm::TForm(QWidget* owner) : QWidget(owner, Qt::Window), TControl(this, nullptr, clBtnFace)
{
    StoreVisible(false);
    client_ = new QWidget(this);
    client_->setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    SetClientSize(300, 200);
}

TForm::~TForm() = default;

// isHidden, unlike isVisible, is false for a shown bar whose form is not on screen yet, so the
// height counts before the first show.
int TForm::MenuBarHeight() const { return menuBar_ && !menuBar_->isHidden() ? menuBar_->sizeHint().height() : 0; }

int TForm::OuterWidth() const { return frameGeometry().width(); }
int TForm::OuterHeight() const { return frameGeometry().height(); }

int TForm::ClientWidth() const { return client_->width(); }
int TForm::ClientHeight() const { return client_->height(); }
void TForm::SetClientWidth(int w) { SetClientSize(w, ClientHeight()); }
void TForm::SetClientHeight(int h) { SetClientSize(ClientWidth(), h); }

void TForm::SetClientSize(int w, int h)
{
    // With a 22 pixel bar, a 300 x 200 client area makes the window 300 x 222 and puts the client
    // at y = 22.
    const int mb = MenuBarHeight();
    menuBarUsed_ = mb;
    client_->setGeometry(0, mb, w, h);
    if (menuBar_)
        menuBar_->setGeometry(0, 0, w, mb);
    resize(w, h + mb);
}

// The menu bar grows from nothing when its first item arrives, which is usually after the
// window has been sized: the client area keeps its size and the window takes the bar on top.
void TForm::KeepClientArea()
{
    if (MenuBarHeight() != menuBarUsed_)
        SetClientSize(ClientWidth(), ClientHeight());
}

bool TForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == menuBar_ && menuBar_ &&
        (e->type() == QEvent::ActionAdded || e->type() == QEvent::ActionRemoved ||
         e->type() == QEvent::ActionChanged)) {
        // Let the bar take the change first, so that its height is the new one.
        static_cast<QObject*>(menuBar_)->event(e);
        KeepClientArea();
        // The bar has already handled the event above; returning true stops Qt from delivering it
        // a second time.
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void TForm::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Arrange();
}

void TForm::Arrange()
{
    const int mb = MenuBarHeight();
    menuBarUsed_ = mb;
    if (menuBar_)
        menuBar_->setGeometry(0, 0, width(), mb);
    client_->setGeometry(0, mb, width(), std::max(0, height() - mb));
}

int TForm::Left() const { return pos().x(); }
int TForm::Top() const { return pos().y(); }
void TForm::SetLeft(int v) { move(v, pos().y()); }
void TForm::SetTop(int v) { move(pos().x(), v); }

void TForm::SetVisible(bool v)
{
    StoreVisible(v);
    if (v && !created_)
        DoCreate();
    QWidget::setVisible(v);
}

void TForm::SetMenu(TMainMenu* menu)
{
    // Read before the bar is shown, filled or hidden, so that the last call can restore the same
    // client size around the new bar height.
    const int w = ClientWidth(), h = ClientHeight();
    if (menu_)
        menu_->AttachTo(nullptr);
    menu_ = menu;
    if (menu) {
        if (!menuBar_) {
            menuBar_ = new QMenuBar(this);
            menuBar_->installEventFilter(this);
        }
        menuBar_->show();
        menu->AttachTo(menuBar_);
    } else if (menuBar_) {
        menuBar_->hide();
    }
    SetClientSize(w, h);
}

void TForm::DoCreate()
{
    if (created_)
        return;
    // Set before the hook runs, so a handler that shows the form does not start OnCreate again.
    created_ = true;
    Fire(OnCreate, this);
}

void TForm::closeEvent(QCloseEvent* e)
{
    TCloseAction action = caHide;
    Fire(OnClose, this, action);
    if (action == caNone) {
        e->ignore();
        return;
    }
    e->accept();
    StoreVisible(false);
    if (modalLoop_) {
        // A plain close gives mrCancel; a result stored by SetModalResult before it called close()
        // is kept.
        if (modalResult_ == mrNone)
            modalResult_ = mrCancel;
        modalLoop_->quit();
    }
}

TModalResult TForm::ShowModal()
{
    if (!created_)
        DoCreate();
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    StoreVisible(true);
    show();
    QEventLoop loop;
    modalLoop_ = &loop;
    loop.exec();
    modalLoop_ = nullptr;
    if (isVisible())
        hide();
    setWindowModality(Qt::NonModal);
    return modalResult_;
}

void TForm::SetModalResult(TModalResult r)
{
    modalResult_ = r;
    // Goes through closeEvent, so OnClose can still answer caNone, and then the modal loop keeps
    // running.
    if (modalLoop_ && r != mrNone)
        close();
}

bool TForm::SelectNext(TControl* current, bool forward)
{
    QWidget* start = current ? current->Widget() : focusWidget();
    if (!start)
        start = client_;
    // The focus chain is a ring: coming back to the start means that no other control qualifies.
    // The guard bounds the walk.
    QWidget* w = start;
    for (int guard = 0; guard < 100000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start)
            return false;
        if (w->window() != this)
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && w->isVisibleTo(this) &&
            !w->focusProxy()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

} // namespace vcl
