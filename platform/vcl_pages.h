#pragma once
// Page control: a tab bar over a page stack. A sheet keeps its page index whatever tabs are
// hidden; OnChange runs only when the user picks a tab.
#include <QTabBar>
#include <QWidget>
#include <vector>

#include "platform/vcl_base.h"

class QStackedWidget;

namespace vcl {

class TPageControl;

class TTabSheet : public QWidget, public TControl {
public:
    explicit TTabSheet(TPageControl* pageControl = nullptr);
    ~TTabSheet() override;

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    TPageControl* PageControl() const { return pageControl_; }
    void SetPageControl(TPageControl* pc);
    // The sheet's place among the pages, which is also the order of the tabs. A value outside
    // 0..PageCount-1 is ignored.
    int PageIndex() const;
    void SetPageIndex(int index);
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool v);

private:
    friend class TPageControl;
    QString caption_;
    TPageControl* pageControl_ = nullptr;
    bool tabVisible_ = true;
};

class TPageControl : public QWidget, public TControl {
public:
    explicit TPageControl(TControl* parent = nullptr);
    ~TPageControl() override;
    QWidget* Container() const override;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* Pages(int index) const;
    // A page index, whatever tabs are hidden; -1 when no page is active. Setting it fires
    // nothing; the page may be one whose tab is hidden.
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    TTabSheet* ActivePage() const { return active_; }
    void SetActivePage(TTabSheet* sheet);

    QTabBar* TabBar() const { return tabBar_; }
    TNotifyEvent OnChange;
    // Blank pixels left and right of a tab's text.
    static constexpr int kTabPadding = 5;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void InitFocusPolicy() override;

private:
    friend class TTabSheet;
    class Bar;
    void Insert(TTabSheet* s);
    void Remove(TTabSheet* s);
    void Move(TTabSheet* s, int to);
    void TabChanged(TTabSheet* s);
    void SyncBar();
    void UserChose(int tab);
    void Arrange();

    std::vector<TTabSheet*> pages_;
    TTabSheet* active_ = nullptr;
    QTabBar* tabBar_;
    QStackedWidget* stack_;
    QWidget* blank_;
};

} // namespace vcl
