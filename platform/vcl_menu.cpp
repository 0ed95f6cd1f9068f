/*
 * Wraps Qt actions in a tree of menu items. Each item owns one QAction, and its children's actions
 * are placed in the widget that ChildContainer picks: the form's menu bar for an attached root,
 * otherwise a popup made on first need. The items_ list holds the order and the widgets follow it,
 * so a root can be filled before AttachTo gives it a bar. User choices and Click both arrive
 * through the action's triggered signal, which fires OnClick.
 */
#include "platform/vcl_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "platform/vcl_app.h"

namespace vcl {

TMenuItem::TMenuItem(QObject* owner) : QObject(owner)
{
    action_ = new QAction(this);
    action_->setCheckable(false);
    detail::RegisterMenuAction(action_);
    // Qt flips a checkable action before it emits triggered, so the mark is put back from checked_
    // before OnClick sees the item.
    QObject::connect(action_, &QAction::triggered, [this] {
        // A chosen item keeps its own check mark: only the handler decides.
        if (action_->isCheckable())
            action_->setChecked(checked_);
        Fire(OnClick, this);
    });
    QObject::connect(action_, &QAction::hovered, [this] { Application()->SetHint(GetLongHint(hint_)); });
}

TMenuItem::~TMenuItem()
{
    detail::UnregisterMenuAction(action_);
    if (parent_)
        parent_->Detach(this);
    // The children are QObject children and are deleted after this body ends; with parent_
    // cleared, their destructors do not call back into this item.
    for (TMenuItem* c : items_)
        c->parent_ = nullptr;
    items_.clear();
    // The popup was created without a Qt parent, so it has to be deleted by hand.
    delete menu_;
}

void TMenuItem::SetCaption(const QString& caption)
{
    caption_ = caption;
    action_->setSeparator(IsLine());
    action_->setText(IsLine() ? QString() : caption);
    if (menu_)
        menu_->setTitle(caption);
}

QKeySequence TMenuItem::ShortCut() const { return action_->shortcut(); }

void TMenuItem::SetShortCut(const QKeySequence& s)
{
    action_->setShortcut(s);
    action_->setShortcutContext(Qt::WindowShortcut);
}

void TMenuItem::SetShortCutCode(int code) { SetShortCut(ShortCutFromCode(code)); }

// Only a checked item is checkable: the style draws an empty box beside any checkable item,
// and an item with no mark shows none.
void TMenuItem::SetChecked(bool v)
{
    checked_ = v;
    action_->setCheckable(v);
    action_->setChecked(v);
}

void TMenuItem::SetEnabled(bool v)
{
    enabled_ = v;
    action_->setEnabled(v);
}

void TMenuItem::SetVisible(bool v)
{
    visible_ = v;
    action_->setVisible(v);
}

TMenuItem* TMenuItem::Items(int index) const
{
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)] : nullptr;
}

int TMenuItem::IndexOf(const TMenuItem* item) const
{
    const auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

QWidget* TMenuItem::ChildContainer()
{
    if (barContainer_)
        return barContainer_;
    if (root_)
        return nullptr; // a main menu that no form shows yet keeps its items in the list only
    if (!menu_) {
        menu_ = new QMenu(caption_);
        action_->setMenu(menu_);
    }
    return menu_;
}

void TMenuItem::Insert(int index, TMenuItem* item)
{
    if (!item || item == this)
        return;
    if (item->parent_)
        item->parent_->Remove(item);
    // Checked after the item has left its old parent, which may be this one. Moving A in A, B, C
    // with index 3 finds Count at 2, so A goes to the end: B, C, A.
    if (index < 0 || index > Count())
        index = Count();
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    item->setParent(this);
    if (QWidget* c = ChildContainer()) {
        // The action goes before that of the following item; a null one makes insertAction append.
        QAction* before = index + 1 < Count() ? items_[static_cast<size_t>(index + 1)]->action_ : nullptr;
        c->insertAction(before, item->action_);
    }
}

void TMenuItem::Remove(TMenuItem* item)
{
    if (IndexOf(item) < 0)
        return;
    Detach(item);
    item->parent_ = nullptr;
    // Without a Qt parent the item is no longer deleted along with this one; its owner is now
    // whoever removed it.
    item->setParent(nullptr);
}

// Takes the item out of the list and the widgets but leaves its parent links alone, which lets the
// item's destructor use it too.
void TMenuItem::Detach(TMenuItem* item)
{
    const int i = IndexOf(item);
    if (i < 0)
        return;
    items_.erase(items_.begin() + i);
    if (menu_)
        menu_->removeAction(item->action_);
    if (barContainer_)
        barContainer_->removeAction(item->action_);
}

// Null only takes the actions off the old bar; the items stay in the list for a later attach.
void TMenuItem::AttachTo(QWidget* container)
{
    if (barContainer_)
        for (TMenuItem* c : items_)
            barContainer_->removeAction(c->action_);
    barContainer_ = container;
    if (container)
        for (TMenuItem* c : items_)
            container->addAction(c->action_);
}

void TMenuItem::Click()
{
    if (enabled_)
        action_->trigger();
}

// The root_ flag keeps ChildContainer from building a popup for the top level while no bar is
// attached.
TMainMenu::TMainMenu(QObject* owner) : QObject(owner), root_(new TMenuItem(this)) { root_->root_ = true; }

void TMainMenu::AttachTo(QMenuBar* bar) { root_->AttachTo(bar); }

} // namespace vcl
