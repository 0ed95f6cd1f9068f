/*
 * Joins a tab bar and a widget stack into a page control. The pages_ list sets the order, and tab
 * k stands for page k even when its tab is hidden, so every insert, removal and move is made in
 * both. Calls from code go through SetActivePage, which switches the stack and then brings the bar
 * into line with signals blocked. A pick by the user goes the other way, from Bar through Report
 * to UserChose, the one place that fires OnChange. Sheets and control point at each other, and
 * each destructor breaks the link for the other side.
 */
#include "platform/vcl_pages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyleFactory>
#include <algorithm>

namespace vcl {

// The tab bar reports a tab the user picks by mouse or keys; the wheel changes nothing.
class TPageControl::Bar : public QTabBar {
public:
    explicit Bar(TPageControl* owner) : QTabBar(owner), owner_(owner) {}

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        QTabBar::mousePressEvent(e);
        Report();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        int step = 0;
        switch (e->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up: step = -1; break;
        case Qt::Key_Right:
        case Qt::Key_Down: step = 1; break;
        default: QTabBar::keyPressEvent(e); return;
        }
        // Own stepping: the next tab that is shown and enabled, without wrapping.
        for (int i = currentIndex() + step; i >= 0 && i < count(); i += step) {
            if (isTabVisible(i) && isTabEnabled(i)) {
                setCurrentIndex(i);
                break;
            }
        }
        e->accept();
        Report();
    }
    // An ignored wheel event passes on to the parent widget, so a scrolling area around the
    // control can still use it.
    void wheelEvent(QWheelEvent* e) override { e->ignore(); }

private:
    void Report()
    {
        const int tab = currentIndex();
        // The base class has already moved the current tab, so a difference from the active page
        // marks a new choice; pressing the active tab again reports nothing.
        if (tab >= 0 && tab != owner_->ActivePageIndex())
            owner_->UserChose(tab);
    }
    TPageControl* owner_;
};

// Tabs as narrow as the Windows tab control draws them: the text and kTabPadding on each side.
// The style's own padding is about twice that, and the row the layout was made for would no
// longer hold its nineteen tabs.
class TabPaddingStyle : public QProxyStyle {
public:
    // Over the application's style: a proxy without a base takes the desktop's, which need not be
    // the one the window is drawn in.
    TabPaddingStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override
    {
        if (m == PM_TabBarTabHSpace)
            return 2 * TPageControl::kTabPadding;
        return QProxyStyle::pixelMetric(m, o, w);
    }
};

// ---- sheet ----

TTabSheet::TTabSheet(TPageControl* pageControl) : QWidget(), TControl(this, nullptr, clBtnFace)
{
    setFocusPolicy(Qt::NoFocus);
    SetPageControl(pageControl);
}

TTabSheet::~TTabSheet()
{
    // Takes the sheet out of pages_ and the tab bar, which would otherwise keep a pointer and a
    // tab for a deleted page.
    if (pageControl_)
        pageControl_->Remove(this);
}

void TTabSheet::SetCaption(const QString& caption)
{
    caption_ = caption;
    if (pageControl_)
        pageControl_->TabChanged(this);
}

void TTabSheet::SetPageControl(TPageControl* pc)
{
    if (pc == pageControl_)
        return;
    if (pageControl_)
        pageControl_->Remove(this);
    // Set before Insert, because Insert may activate the sheet and SetActivePage turns away a
    // sheet whose pageControl_ is another control.
    pageControl_ = pc;
    TControl::SetParent(pc);
    if (pc)
        pc->Insert(this);
}

int TTabSheet::PageIndex() const
{
    if (!pageControl_)
        return -1;
    const auto& p = pageControl_->pages_;
    return static_cast<int>(std::find(p.begin(), p.end(), this) - p.begin());
}

void TTabSheet::SetPageIndex(int index)
{
    if (pageControl_ && index >= 0 && index < pageControl_->PageCount())
        pageControl_->Move(this, index);
}

void TTabSheet::SetTabVisible(bool v)
{
    tabVisible_ = v;
    if (pageControl_)
        pageControl_->TabChanged(this);
}

// ---- page control ----

TPageControl::TPageControl(TControl* parent) : QWidget(), TControl(this, parent, clBtnFace)
{
    resize(289, 193);
    tabBar_ = new Bar(this);
    auto* padding = new TabPaddingStyle;
    // setStyle does not take ownership; the parent makes the style go away with the tab bar.
    padding->setParent(tabBar_);
    tabBar_->setStyle(padding);
    tabBar_->setDrawBase(true);
    tabBar_->setExpanding(false);
    tabBar_->setUsesScrollButtons(true);
    stack_ = new QStackedWidget(this);
    stack_->setFrameShape(QFrame::StyledPanel);
    // Shown by the stack when no page is active. It is not in pages_, so stack indexes differ from
    // page indexes and pages are switched by widget.
    blank_ = new QWidget;
    stack_->addWidget(blank_);
    InitFocus();
    Arrange();
}

TPageControl::~TPageControl()
{
    // Sheets that outlive this body, child widgets included, must not call Remove on a control
    // that is going away.
    for (TTabSheet* s : pages_)
        s->pageControl_ = nullptr;
    pages_.clear();
}

QWidget* TPageControl::Container() const { return stack_; }

TTabSheet* TPageControl::Pages(int index) const
{
    return index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)] : nullptr;
}

int TPageControl::ActivePageIndex() const { return active_ ? active_->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int index) { SetActivePage(Pages(index)); }

void TPageControl::SetActivePage(TTabSheet* sheet)
{
    if (sheet && sheet->pageControl_ != this)
        return;
    active_ = sheet;
    stack_->setCurrentWidget(sheet ? static_cast<QWidget*>(sheet) : blank_);
    SyncBar();
}

void TPageControl::Insert(TTabSheet* s)
{
    pages_.push_back(s);
    stack_->addWidget(s);
    {
        const QSignalBlocker b(tabBar_);
        const int i = tabBar_->addTab(s->caption_);
        tabBar_->setTabVisible(i, s->tabVisible_);
    }
    // The first sheet becomes active by itself, without OnChange, even if its tab is hidden.
    if (!active_)
        SetActivePage(s);
    else
        SyncBar();
}

void TPageControl::Remove(TTabSheet* s)
{
    const auto it = std::find(pages_.begin(), pages_.end(), s);
    if (it == pages_.end())
        return;
    const int index = static_cast<int>(it - pages_.begin());
    pages_.erase(it);
    stack_->removeWidget(s);
    {
        const QSignalBlocker b(tabBar_);
        tabBar_->removeTab(index);
    }
    if (active_ == s) {
        // The next page with a visible tab takes over.
        TTabSheet* next = nullptr;
        // After the erase, index already names the page that followed. Removing C from A, B, C, D
        // tries D, then A, then B. With no page left the loop does not run, so there is no modulo
        // by zero, and the blank page is shown.
        for (int k = 0; k < PageCount() && !next; ++k) {
            TTabSheet* c = pages_[static_cast<size_t>((index + k) % PageCount())];
            if (c->tabVisible_)
                next = c;
        }
        active_ = nullptr;
        SetActivePage(next);
    } else {
        SyncBar();
    }
}

void TPageControl::Move(TTabSheet* s, int to)
{
    const int from = s->PageIndex();
    if (from < 0 || from == to)
        return;
    pages_.erase(pages_.begin() + from);
    // The target is the final place, counted after the erase, as moveTab counts it: moving A from
    // 0 to 2 in A, B, C, D gives B, C, A, D.
    pages_.insert(pages_.begin() + to, s);
    {
        const QSignalBlocker b(tabBar_);
        tabBar_->moveTab(from, to);
    }
    SyncBar();
}

void TPageControl::TabChanged(TTabSheet* s)
{
    const int i = s->PageIndex();
    {
        const QSignalBlocker b(tabBar_);
        tabBar_->setTabText(i, s->caption_);
        tabBar_->setTabVisible(i, s->tabVisible_);
    }
    // Qt may pick another current tab when one is hidden; this puts the highlight back on the
    // active page if its tab is visible.
    SyncBar();
}

void TPageControl::SyncBar()
{
    // Tab k is page k; a page whose tab is hidden stays active without a highlighted tab.
    const QSignalBlocker b(tabBar_);
    const int i = ActivePageIndex();
    if (i >= 0 && pages_[static_cast<size_t>(i)]->tabVisible_)
        tabBar_->setCurrentIndex(i);
}

void TPageControl::UserChose(int tab)
{
    TTabSheet* s = Pages(tab);
    if (!s || s == active_)
        return;
    active_ = s;
    // The bar already shows the picked tab, so the stack alone has to follow. Both are up to date
    // before OnChange runs.
    stack_->setCurrentWidget(s);
    Fire(OnChange, this);
}

void TPageControl::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // A new font can change the height of the tab row, which no resize event would report.
    if (e->type() == QEvent::FontChange)
        Arrange();
}

void TPageControl::InitFocusPolicy()
{
    // The tab bar is what takes the focus.
    setFocusPolicy(Qt::NoFocus);
    // Without a tab stop the bar can still be focused by a click, which its arrow keys need.
    tabBar_->setFocusPolicy(TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
}

void TPageControl::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Arrange();
}

void TPageControl::Arrange()
{
    // A 24 pixel bar in the initial 289 x 193 control leaves the stack 289 x 169; a control lower
    // than its bar leaves it height 0.
    const int barH = tabBar_->sizeHint().height();
    tabBar_->setGeometry(0, 0, width(), barH);
    stack_->setGeometry(0, barH, width(), std::max(0, height() - barH));
}

} // namespace vcl
