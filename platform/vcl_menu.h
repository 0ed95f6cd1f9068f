#pragma once
// Main menu and menu items. Captions use "&" for the accelerator and "-" for a separator;
// check marks are plain (never an exclusive group); shortcuts win over an edit's own keys.
#include <QKeySequence>
#include <QObject>
#include <QString>
#include <vector>

#include "platform/vcl_base.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace vcl {

class TMainMenu;

class TMenuItem : public QObject, public TObject {
public:
    explicit TMenuItem(QObject* owner = nullptr);
    ~TMenuItem() override;

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool IsLine() const { return caption_ == QLatin1String("-"); }
    QKeySequence ShortCut() const;
    void SetShortCut(const QKeySequence& s);
    void SetShortCutCode(int code); // the layouts' stored shortcut value
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    const QString& Hint() const { return hint_; }
    void SetHint(const QString& h) { hint_ = h; }

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const;
    TMenuItem* Parent() const { return parent_; }
    int IndexOf(const TMenuItem* item) const;
    void Add(TMenuItem* item) { Insert(Count(), item); }
    // The item moves here from wherever it was; an index outside 0..Count is taken as Count.
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);

    // As if the user chose the item.
    void Click();
    QAction* Action() const { return action_; }
    QMenu* SubMenu() const { return menu_; }
    TNotifyEvent OnClick;

private:
    friend class TMainMenu;
    void AttachTo(QWidget* container); // the root item's menu bar
    QWidget* ChildContainer();
    void Detach(TMenuItem* item);

    QString caption_;
    QString hint_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    QAction* action_;
    QMenu* menu_ = nullptr;
    QWidget* barContainer_ = nullptr;
    TMenuItem* parent_ = nullptr;
    bool root_ = false;
    std::vector<TMenuItem*> items_;
};

class TMainMenu : public QObject, public TObject {
public:
    explicit TMainMenu(QObject* owner = nullptr);
    // The top-level items; TForm::SetMenu shows them in the form's menu bar.
    TMenuItem* Items() const { return root_; }

private:
    friend class TForm;
    void AttachTo(QMenuBar* bar);
    TMenuItem* root_;
};

} // namespace vcl
