#include "forms/layout_builder_ui.h"

#include <QEvent>
#include <QPixmap>
#include <QPointer>
#include <algorithm>
#include <stdexcept>

// The pictures are compiled into a static library, so their resource must be registered by hand.
static void InitFormResources() { Q_INIT_RESOURCE(forms); }

namespace korvane::forms {

// True for a handler of any kind, so it can say yes where UnboundIn says no: a name registered
// only through SetMouse but bound to OnKeyPress passes here and is still listed there.
bool HandlerTable::Has(const std::string& name) const
{
    return notify_.count(name) || key_.count(name) || mouse_.count(name) || upDown_.count(name);
}

std::vector<std::string> HandlerTable::Unbound(const std::vector<std::string>& wanted) const
{
    std::vector<std::string> out;
    for (const std::string& n : wanted)
        if (!Has(n))
            out.push_back(n);
    return out;
}

// Picks the map to search by the same rule Create uses to wire the event, so the two must change
// together. If Create sends an event to another Fire method, the case here has to follow or the
// list becomes wrong.
std::vector<std::string> HandlerTable::UnboundIn(const Layout& layout) const
{
    std::vector<std::string> out;
    for (const Row& r : layout.rows)
        for (const Binding& b : r.bindings) {
            bool bound = false;
            switch (b.event) {
            case Event::OnKeyPress: bound = key_.count(b.handler) > 0; break;
            case Event::OnMouseUp: bound = mouse_.count(b.handler) > 0; break;
            case Event::OnClick:
                // OnClick is the one event whose kind depends on the control: an up-down's click
                // also carries the button type, so it goes through FireUpDown and not FireNotify.
                bound = r.cls == ControlClass::UpDown ? upDown_.count(b.handler) > 0 : notify_.count(b.handler) > 0;
                break;
            case Event::OnCreate:
            case Event::OnClose:
            case Event::OnActivate:
                // The form class runs these itself.
                bound = true;
                break;
            // OnChange, OnUpClick, OnDownClick and OnTimer land here; all of them are wired
            // through Notify.
            default: bound = notify_.count(b.handler) > 0; break;
            }
            if (!bound)
                out.push_back(b.handler);
        }
    // unique drops only neighbouring repeats, so the sort has to come first: b, a, b becomes a, b,
    // b and then a, b.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Looks up with find, because operator[] would add an empty entry for an unknown name and could
// not be used in a const method. The other Fire methods do the same.
void HandlerTable::FireNotify(const std::string& name, vcl::TObject* sender) const
{
    if (auto it = notify_.find(name); it != notify_.end())
        vcl::Fire(it->second, sender);
}

// The key travels by reference all the way from the control, so a handler can change the character
// the control goes on with.
void HandlerTable::FireKeyPress(const std::string& name, vcl::TObject* sender, char& key) const
{
    if (auto it = key_.find(name); it != key_.end())
        vcl::Fire(it->second, sender, key);
}

void HandlerTable::FireMouse(const std::string& name, vcl::TObject* sender, vcl::TMouseButton b, vcl::TShiftState s,
                             int x, int y) const
{
    if (auto it = mouse_.find(name); it != mouse_.end())
        vcl::Fire(it->second, sender, b, s, x, y);
}

void HandlerTable::FireUpDown(const std::string& name, vcl::TObject* sender, vcl::TUDBtnType b) const
{
    if (auto it = upDown_.find(name); it != upDown_.end())
        vcl::Fire(it->second, sender, b);
}

// Default gives the button face here, which suits backgrounds. Callers for which Default means
// something else test for it first, as ApplyCommon does for text and gauges.
vcl::TColor ToTColor(Colour c)
{
    switch (c) {
    case Colour::Default:
    case Colour::BtnFace: return vcl::clBtnFace;
    case Colour::Window: return vcl::clWindow;
    case Colour::WindowText: return vcl::clWindowText;
    case Colour::Background: return vcl::clBackground;
    case Colour::Black: return vcl::clBlack;
    case Colour::White: return vcl::clWhite;
    case Colour::Red: return vcl::clRed;
    case Colour::Lime: return vcl::clLime;
    case Colour::Yellow: return vcl::clYellow;
    case Colour::Blue: return vcl::clBlue;
    case Colour::Fuchsia: return vcl::clFuchsia;
    case Colour::Aqua: return vcl::clAqua;
    }
    // Reached only by a value outside the enumeration. The switch has no default case, so a
    // compiler can warn when a new colour is left out.
    return vcl::clBtnFace;
}

namespace {

// fromStdString reads UTF-8, the encoding of the rows' texts, so the no-break spaces in grouped
// numbers survive.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Picture::None has an empty path and yields a null pixmap, so nothing is loaded for it.
QPixmap PictureOf(Picture p)
{
    const std::string path = picturePath(p);
    return path.empty() ? QPixmap() : QPixmap(Q(path));
}

// Keeps a client-aligned control the size of its parent's area as that area is laid out,
// resized, or exchanged (the map editor moves onto whichever map sheet is shown).
class FillParent : public QObject {
public:
    explicit FillParent(QWidget* child) : QObject(child), child_(child)
    {
        child->installEventFilter(this);
        Watch(child->parentWidget());
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == child_ && e->type() == QEvent::ParentChange)
            Watch(child_->parentWidget());
        else if (watched == parent_ && e->type() == QEvent::Resize)
            Fit();
        else if (watched == child_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize) && LaidOut())
            Fit(); // a move to another parent keeps the old bounds: the control still fills its new one
        return false;
    }

private:
    void Watch(QWidget* p)
    {
        if (parent_)
            parent_->removeEventFilter(this);
        parent_ = p;
        if (parent_) {
            parent_->installEventFilter(this);
            // A sheet not laid out yet has no size of its own; its page stack sizes it later.
            if (LaidOut())
                Fit();
        }
    }
    bool LaidOut() const { return parent_ && !parent_->size().isEmpty() && parent_->testAttribute(Qt::WA_Resized); }
    void Fit()
    {
        if (child_->geometry() != parent_->rect())
            child_->setGeometry(parent_->rect());
    }

    QWidget* child_;
    // A QPointer turns null when the parent is destroyed, so a later Watch does not call
    // removeEventFilter on a deleted widget.
    QPointer<QWidget> parent_;
};

class Builder {
public:
    Builder(vcl::TForm& form, const Layout& layout, const HandlerTable& handlers)
        : form_(form), layout_(layout), h_(handlers)
    {}

    // With firstRow 0 the first loop does nothing and every row is built. With 50, rows 0 to 49
    // only get their tab stop again and creation starts at row 50. The sheet order and active page
    // are then applied over the whole layout in both cases.
    void Run(size_t firstRow)
    {
        for (size_t i = 0; i < firstRow && i < layout_.rows.size(); ++i)
            if (auto* c = form_.Find<vcl::TControl>(Q(layout_.rows[i].name)))
                c->SetTabStop(layout_.rows[i].tabStop);
        for (size_t i = firstRow; i < layout_.rows.size(); ++i) {
            const Row& r = layout_.rows[i];
            if (r.cls == ControlClass::Form) {
                ApplyFormRow(r);
                continue;
            }
            vcl::TObject* obj = Create(r);
            obj->SetName(Q(r.name));
            // Registering before the next row is read is what lets Find and Need reach this object
            // as a parent or as an up-down's edit.
            form_.Components().Add(obj);
            // A sheet's place and visibility belong to its page control.
            if (auto* c = dynamic_cast<vcl::TControl*>(obj); c && r.cls != ControlClass::TabSheet)
                ApplyCommon(*c, r);
        }
        // Every sheet exists now: give each its final place, lowest place first, so that no
        // move is refused for lack of pages.
        std::vector<const Row*> sheets;
        for (const Row& r : layout_.rows)
            if (r.cls == ControlClass::TabSheet && r.pageIndex >= 0)
                sheets.push_back(&r);
        // Sheets at places 2, 0, 1 are moved in the order 0, 1, 2. The stable sort keeps row order
        // between sheets that share a place.
        std::stable_sort(sheets.begin(), sheets.end(),
                         [](const Row* a, const Row* b) { return a->pageIndex < b->pageIndex; });
        for (const Row* r : sheets)
            form_.Find<vcl::TTabSheet>(Q(r->name))->SetPageIndex(r->pageIndex);
        // Chosen after the moves, and by name, so the page shown first does not depend on where
        // the sheet ended up. A name that matches no sheet leaves the page control's own choice.
        for (const Row& r : layout_.rows)
            if (r.cls == ControlClass::PageControl && !r.activePage.empty())
                if (auto* sheet = form_.Find<vcl::TTabSheet>(Q(r.activePage)))
                    form_.Find<vcl::TPageControl>(Q(r.name))->SetActivePage(sheet);
    }

private:
    // For references the layout cannot do without. A missing name and a name of the wrong class
    // both throw, which stops the build at the faulty row instead of leaving a control without its
    // parent.
    template <class T> T* Need(const std::string& name) const
    {
        T* p = form_.Find<T>(Q(name));
        if (!p)
            throw std::logic_error("layout: " + name + " is missing or of another class");
        return p;
    }

    // The form is passed in, not created from a row, so its name is not looked up. This relies on
    // the form's row being the first in the layout, also when firstRow skips it.
    vcl::TControl* ParentControl(const Row& r) const
    {
        if (r.parent.empty() || r.parent == layout_.rows.front().name)
            return &form_;
        return Need<vcl::TControl>(r.parent);
    }

    void ApplyFormRow(const Row& r)
    {
        form_.SetCaption(Q(r.caption));
        if (r.width != kAuto && r.height != kAuto)
            form_.SetClientSize(r.width, r.height);
        form_.SetColor(ToTColor(r.colour));
        if (r.picture != Picture::None)
            form_.setWindowIcon(PictureOf(r.picture));
    }

    // The area a client-aligned control fills: its parent's, which for a sheet is the page area
    // of its page control (the sheet itself is sized only once the page stack lays it out).
    static QSize ClientArea(const vcl::TControl& parent)
    {
        // For a page control of 600 x 400 whose tab bar asks for 24, the area is 600 x 376. A
        // sheet not yet attached to a page control falls through to its container's size.
        if (auto* sheet = dynamic_cast<const vcl::TTabSheet*>(&parent); sheet && sheet->PageControl()) {
            const vcl::TPageControl* pc = sheet->PageControl();
            return QSize(pc->Width(), pc->Height() - pc->TabBar()->sizeHint().height());
        }
        return parent.Container()->size();
    }

    void ApplyCommon(vcl::TControl& c, const Row& r)
    {
        // The bounds set here are the starting size; FillParent takes over from then on. Left,
        // top, width and height in the row are ignored for such a control.
        if (r.alignClient && c.Parent()) {
            const QSize area = ClientArea(*c.Parent());
            c.SetBounds(0, 0, area.width(), area.height());
            new FillParent(c.Widget());
        } else if (r.width != kAuto && r.height != kAuto)
            c.SetBounds(r.left, r.top, r.width, r.height);
        else {
            // If either size is kAuto, neither is applied: a row with width 80 and automatic
            // height gets only its position.
            c.SetLeft(r.left);
            c.SetTop(r.top);
        }
        // These are the defaults of Font in a Row. A row that keeps them all makes no SetFont
        // call, so the control stays with the font it already has.
        const bool ownFont = r.font.pixelHeight != 11 || r.font.bold || r.font.colour != Colour::Default;
        if (ownFont) {
            vcl::TFont f;
            f.Height = r.font.pixelHeight;
            f.Bold = r.font.bold;
            // Default has to be caught here, since ToTColor would turn it into the button face
            // colour and the text would vanish against a background of that colour.
            f.Color = r.font.colour == Colour::Default ? vcl::clWindowText : ToTColor(r.font.colour);
            c.SetFont(f);
        }
        // A gauge's colour was already given to SetBackColor in Create, so it is left out here.
        if (r.colour != Colour::Default && r.cls != ControlClass::CGauge)
            c.SetColor(ToTColor(r.colour));
        if (!r.hint.empty())
            c.SetHint(Q(r.hint));
        c.SetShowHint(r.showHint);
        c.SetTabStop(r.tabStop);
        c.SetVisible(r.visible);
    }

    // Returns an empty event when the row has no such binding. The lambda copies the table's
    // address and the name; capturing this or the row's binding would tie it to objects that may
    // be gone when the event fires.
    vcl::TNotifyEvent Notify(const Row& r, Event e) const
    {
        const Binding* b = r.binding(e);
        if (!b)
            return {};
        const HandlerTable* h = &h_;
        std::string name = b->handler;
        return [h, name](vcl::TObject* s) { h->FireNotify(name, s); };
    }

    vcl::TKeyPressEvent Key(const Row& r) const
    {
        const Binding* b = r.binding(Event::OnKeyPress);
        if (!b)
            return {};
        const HandlerTable* h = &h_;
        std::string name = b->handler;
        return [h, name](vcl::TObject* s, char& k) { h->FireKeyPress(name, s, k); };
    }

    vcl::TMouseEvent Mouse(const Row& r) const
    {
        const Binding* b = r.binding(Event::OnMouseUp);
        if (!b)
            return {};
        const HandlerTable* h = &h_;
        std::string name = b->handler;
        return [h, name](vcl::TObject* s, vcl::TMouseButton btn, vcl::TShiftState sh, int x, int y) {
            h->FireMouse(name, s, btn, sh, x, y);
        };
    }

    vcl::TObject* Create(const Row& r)
    {
        switch (r.cls) {
        case ControlClass::Label: {
            auto* l = new vcl::TLabel(ParentControl(r));
            l->SetAccentRoom(r.accentRoom);
            l->SetCaption(Q(r.caption));
            if (auto f = Notify(r, Event::OnClick))
                l->OnClick = f;
            return l;
        }
        case ControlClass::Edit: {
            auto* e = new vcl::TEdit(ParentControl(r));
            e->SetText(Q(r.caption));
            e->OnClick = Notify(r, Event::OnClick);
            e->OnKeyPress = Key(r);
            return e;
        }
        case ControlClass::UpDown: {
            auto* u = new vcl::TUpDown(ParentControl(r));
            u->SetMin(r.min);
            u->SetMax(r.max);
            u->SetIncrement(r.increment);
            u->SetThousands(r.thousands);
            if (!r.associate.empty())
                u->SetAssociate(Need<vcl::TEdit>(r.associate));
            if (r.position)
                u->SetPosition(*r.position);
            if (const Binding* b = r.binding(Event::OnClick)) {
                const HandlerTable* h = &h_;
                std::string name = b->handler;
                u->OnClick = [h, name](vcl::TObject* s, vcl::TUDBtnType bt) { h->FireUpDown(name, s, bt); };
            }
            return u;
        }
        case ControlClass::CheckBox: {
            auto* c = new vcl::TCheckBox(ParentControl(r));
            c->SetCaption(Q(r.caption));
            c->SetChecked(r.checked);
            c->OnClick = Notify(r, Event::OnClick);
            c->OnMouseUp = Mouse(r);
            // A box whose work hangs on the mouse release does the same work when the
            // keyboard toggles it.
            if (c->OnMouseUp)
                c->OnKeyToggle = [up = c->OnMouseUp](vcl::TObject* s) { up(s, vcl::TMouseButton::mbLeft, 0, 0, 0); };
            c->OnKeyPress = Key(r);
            return c;
        }
        case ControlClass::RadioGroup: {
            auto* g = new vcl::TRadioGroup(ParentControl(r));
            g->SetCaption(Q(r.caption));
            g->SetColumns(r.columns);
            QStringList items;
            for (const std::string& i : r.items)
                items << Q(i);
            g->SetItems(items);
            g->SetItemIndex(r.itemIndex);
            g->OnClick = Notify(r, Event::OnClick);
            return g;
        }
        case ControlClass::GroupBox: {
            auto* g = new vcl::TGroupBox(ParentControl(r));
            g->SetCaption(Q(r.caption));
            return g;
        }
        case ControlClass::Bevel: return new vcl::TBevel(ParentControl(r));
        case ControlClass::Image: {
            auto* i = new vcl::TImage(ParentControl(r));
            i->SetPicture(PictureOf(r.picture));
            i->SetTransparent(r.transparent);
            i->OnClick = Notify(r, Event::OnClick);
            return i;
        }
        case ControlClass::Button: {
            auto* b = new vcl::TButton(ParentControl(r));
            b->SetCaption(Q(r.caption));
            b->OnClick = Notify(r, Event::OnClick);
            return b;
        }
        case ControlClass::SpeedButton: {
            auto* b = new vcl::TSpeedButton(ParentControl(r));
            if (r.picture != Picture::None)
                b->SetGlyph(PictureOf(r.picture), 2);
            else
                b->SetCaption(Q(r.caption));
            b->OnClick = Notify(r, Event::OnClick);
            return b;
        }
        case ControlClass::CSpinButton: {
            auto* s = new vcl::TCSpinButton(ParentControl(r));
            s->SetUpGlyph(PictureOf(r.picture));
            s->SetDownGlyph(PictureOf(r.downPicture));
            s->OnUpClick = Notify(r, Event::OnUpClick);
            s->OnDownClick = Notify(r, Event::OnDownClick);
            return s;
        }
        case ControlClass::CGauge: {
            auto* g = new vcl::TCGauge(ParentControl(r));
            g->SetMaxValue(r.maxValue);
            g->SetShowText(r.showText);
            if (r.foreColour != Colour::Default)
                g->SetForeColor(ToTColor(r.foreColour));
            if (r.colour != Colour::Default)
                g->SetBackColor(ToTColor(r.colour));
            return g;
        }
        case ControlClass::PageControl: {
            auto* p = new vcl::TPageControl(ParentControl(r));
            p->OnChange = Notify(r, Event::OnChange);
            return p;
        }
        case ControlClass::TabSheet: {
            auto* s = new vcl::TTabSheet(Need<vcl::TPageControl>(r.parent));
            s->SetCaption(Q(r.caption));
            return s;
        }
        case ControlClass::ComboBox: {
            auto* c = new vcl::TComboBox(ParentControl(r));
            QStringList items;
            for (const std::string& i : r.items)
                items << Q(i);
            c->SetItems(items);
            c->SetItemIndex(r.itemIndex);
            c->SetDropDownCount(r.dropDownCount);
            c->OnChange = Notify(r, Event::OnChange);
            c->OnKeyPress = Key(r);
            return c;
        }
        case ControlClass::Memo: {
            auto* m = new vcl::TMemo(ParentControl(r));
            m->SetText(Q(r.caption));
            m->SetMaxLength(r.maxLength);
            return m;
        }
        case ControlClass::MainMenu: {
            auto* m = new vcl::TMainMenu(&form_);
            form_.SetMenu(m);
            return m;
        }
        case ControlClass::MenuItem: return CreateMenuItem(r);
        case ControlClass::StatusBar: return new vcl::TStatusBar(&form_);
        case ControlClass::Timer: {
            auto* t = new vcl::TTimer(&form_);
            if (r.interval > 0)
                t->SetInterval(r.interval);
            t->OnTimer = Notify(r, Event::OnTimer);
            return t;
        }
        case ControlClass::OpenDialog:
        case ControlClass::SaveDialog: {
            vcl::TOpenDialog* d =
                r.cls == ControlClass::SaveDialog ? new vcl::TSaveDialog(&form_) : new vcl::TOpenDialog(&form_);
            d->SetFilter(Q(r.filter));
            d->SetDefaultExt(Q(r.defaultExt));
            d->SetFileName(Q(r.caption));
            if (auto* s = dynamic_cast<vcl::TSaveDialog*>(d))
                s->SetOverwritePrompt(r.overwritePrompt);
            return d;
        }
        case ControlClass::Form: break;
        }
        throw std::logic_error("layout: no control class for " + r.name);
    }

    vcl::TObject* CreateMenuItem(const Row& r)
    {
        auto* item = new vcl::TMenuItem(&form_);
        item->SetCaption(Q(r.caption));
        item->SetShortCutCode(r.shortCut);
        item->SetChecked(r.checked);
        item->SetVisible(r.visible);
        item->SetHint(Q(r.hint));
        item->OnClick = Notify(r, Event::OnClick);
        vcl::TMenuItem* parent = nullptr;
        // The parent may be the main menu, whose root item then takes the entry, or another menu
        // item, which makes a submenu. Find tries the first quietly; Need throws if the second
        // fails too.
        if (auto* menu = form_.Find<vcl::TMainMenu>(Q(r.parent)))
            parent = menu->Items();
        else
            parent = Need<vcl::TMenuItem>(r.parent);
        // The port items are inserted before the stored items of their menu, in their order.
        const auto port = std::find(layout_.comMenuItems.begin(), layout_.comMenuItems.end(), r.name);
        // The third entry of comMenuItems goes in at index 2 and pushes the stored items down.
        // This needs the port rows in the same order as the table, as each index counts on the
        // earlier ones being there. Unfilled table entries are empty and match no named row.
        if (port != layout_.comMenuItems.end())
            parent->Insert(static_cast<int>(port - layout_.comMenuItems.begin()), item);
        else
            parent->Add(item);
        return item;
    }

    vcl::TForm& form_;
    const Layout& layout_;
    const HandlerTable& h_;
};

} // namespace

void BuildLayout(vcl::TForm& form, const Layout& layout, const HandlerTable& handlers, size_t firstRow)
{
    // A static local runs its initializer once, on the first call, so later builds skip the
    // registration. InitFormResources stands outside the namespace because Q_INIT_RESOURCE does
    // not work inside one.
    static const bool resources = (InitFormResources(), true);
    (void)resources;
    Builder(form, layout, handlers).Run(firstRow);
}

} // namespace korvane::forms
