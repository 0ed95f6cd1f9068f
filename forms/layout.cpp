/*
 * Assembles the main window's rows and provides the lookups and name conversions that work on
 * them. MainWindowLayout takes the stored rows, lets CreateUni and CreateDalsi add theirs and
 * applies the start values last; the order counts, because the later steps look up stored rows by
 * name. Lookups search from the front, so of two rows with one name the first is found. A missing
 * name gives null from find, -1 from indexOf and an exception from at.
 */
#include "forms/layout.h"

#include <algorithm>
#include <stdexcept>

namespace korvane::forms {

// The switch has no default, so a compiler can warn about a class left out. "?" is reached only by
// a value outside the enum.
std::string_view className(ControlClass c)
{
    switch (c) {
    case ControlClass::Form: return "TForm";
    case ControlClass::Label: return "TLabel";
    case ControlClass::Edit: return "TEdit";
    case ControlClass::UpDown: return "TUpDown";
    case ControlClass::CheckBox: return "TCheckBox";
    case ControlClass::RadioGroup: return "TRadioGroup";
    case ControlClass::GroupBox: return "TGroupBox";
    case ControlClass::Bevel: return "TBevel";
    case ControlClass::Image: return "TImage";
    case ControlClass::Button: return "TButton";
    case ControlClass::SpeedButton: return "TSpeedButton";
    case ControlClass::CSpinButton: return "TCSpinButton";
    case ControlClass::CGauge: return "TCGauge";
    case ControlClass::PageControl: return "TPageControl";
    case ControlClass::TabSheet: return "TTabSheet";
    case ControlClass::ComboBox: return "TComboBox";
    case ControlClass::Memo: return "TMemo";
    case ControlClass::MainMenu: return "TMainMenu";
    case ControlClass::MenuItem: return "TMenuItem";
    case ControlClass::StatusBar: return "TStatusBar";
    case ControlClass::Timer: return "TTimer";
    case ControlClass::OpenDialog: return "TOpenDialog";
    case ControlClass::SaveDialog: return "TSaveDialog";
    }
    return "?";
}

std::string_view eventName(Event e)
{
    switch (e) {
    case Event::OnClick: return "OnClick";
    case Event::OnKeyPress: return "OnKeyPress";
    case Event::OnMouseUp: return "OnMouseUp";
    case Event::OnChange: return "OnChange";
    case Event::OnDownClick: return "OnDownClick";
    case Event::OnUpClick: return "OnUpClick";
    case Event::OnTimer: return "OnTimer";
    case Event::OnCreate: return "OnCreate";
    case Event::OnClose: return "OnClose";
    case Event::OnActivate: return "OnActivate";
    }
    return "?";
}

// None leaves at once with an empty path. The prefix ":/" marks a Qt resource, so the result is
// not a path on disk.
std::string picturePath(Picture p)
{
    const char* file = nullptr;
    switch (p) {
    case Picture::None: return {};
    case Picture::Logo: file = "logo.jpg"; break;
    case Picture::About: file = "about.jpg"; break;
    case Picture::Icon: file = "icon.png"; break;
    case Picture::GlyphNew: file = "glyph_new.png"; break;
    case Picture::GlyphOpen: file = "glyph_open.png"; break;
    case Picture::GlyphSave: file = "glyph_save.png"; break;
    case Picture::GlyphPrint: file = "glyph_print.png"; break;
    case Picture::GlyphUndo: file = "glyph_undo.png"; break;
    case Picture::GlyphRedo: file = "glyph_redo.png"; break;
    case Picture::ArrowUp: file = "arrow_up.png"; break;
    case Picture::ArrowDown: file = "arrow_down.png"; break;
    }
    return file ? std::string(":/forms/pictures/") + file : std::string();
}

// bind appends without checking, so if an event is bound twice the first binding wins. The pointer
// leads into the row's vector and may dangle after another bind on that row.
const Binding* Row::binding(Event e) const
{
    for (const Binding& b : bindings)
        if (b.event == e)
            return &b;
    return nullptr;
}

// Neither the name nor the parent is checked here. The returned reference outlives later adds,
// since push_back on a deque moves no element.
Row& Layout::add(ControlClass cls, std::string name, std::string parent)
{
    Row r;
    r.cls = cls;
    r.name = std::move(name);
    r.parent = std::move(parent);
    rows.push_back(std::move(r));
    return rows.back();
}

Row* Layout::find(std::string_view name)
{
    for (Row& r : rows)
        if (r.name == name)
            return &r;
    return nullptr;
}

const Row* Layout::find(std::string_view name) const
{
    for (const Row& r : rows)
        if (r.name == name)
            return &r;
    return nullptr;
}

const Row& Layout::at(std::string_view name) const
{
    if (const Row* r = find(name))
        return *r;
    throw std::out_of_range("no component named " + std::string(name));
}

Row& Layout::at(std::string_view name)
{
    if (Row* r = find(name))
        return *r;
    throw std::out_of_range("no component named " + std::string(name));
}

// Rows are only ever appended by add, so a position once found stays right as the layout grows.
int Layout::indexOf(std::string_view name) const
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// Gives "ParamEdits[25]", for example. The brackets cannot occur in a component identifier, so
// these names do not collide with stored ones.
std::string indexedName(std::string_view table, int index)
{
    return std::string(table) + "[" + std::to_string(index) + "]";
}

// Both sides must be positive, so a single kAuto (-1) is enough for false. Classes not listed give
// false even when sized: MapBevel has a width and height but does not count.
bool hasOwnSize(const Row& r)
{
    switch (r.cls) {
    case ControlClass::Edit:
    case ControlClass::UpDown:
    case ControlClass::CheckBox:
    case ControlClass::RadioGroup:
    case ControlClass::GroupBox:
    case ControlClass::Button:
    case ControlClass::SpeedButton:
    case ControlClass::CSpinButton:
    case ControlClass::CGauge:
    case ControlClass::ComboBox:
    case ControlClass::Memo:
    case ControlClass::Image: return r.width > 0 && r.height > 0 && !r.alignClient;
    default: return false;
    }
}

std::string groupedNumber(int value)
{
    // The sign is taken off first so that it does not count as a digit; otherwise -100 would get a
    // separator right after the minus.
    std::string digits = std::to_string(value < 0 ? -static_cast<long>(value) : value);
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A separator goes in where the digits left are a multiple of three: 25000 has n = 5, so
        // it falls at i = 2. Without i > 0, 300 would begin with one.
        if (i > 0 && (n - i) % 3 == 0)
            out += "\u00A0";
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

std::string upDownNameFor(std::string_view editName)
{
    // The general rule would make this "UpDownLadeniMaxAcc".
    if (editName == "EditLadeniMaxAcc")
        return "UpDownMaxAcc";
    // Empty means no partner by this rule. Code-built names such as "ParamEdits[3]" end here too;
    // their pairing is in the up-down's associate field.
    if (editName.substr(0, 4) != "Edit")
        return {};
    return "UpDown" + std::string(editName.substr(4));
}

Layout MainWindowLayout()
{
    Layout l = StoredMainLayout();
    CreateUni(l);
    CreateDalsi(l);
    ApplyStartValues(l, false);
    return l;
}

// Sets each value outright instead of toggling it, so a repeated call with the same mode changes
// nothing more. Every name must exist, or at throws with the earlier changes already made.
void ApplyStartValues(Layout& l, bool serviceMode)
{
    l.at("Memo1").maxLength = 149;
    l.at("CGaugeProgram").maxValue = 20;
    l.at("LabelHlaseni").visible = false;
    l.at("CGaugeProgram").visible = false;
    l.at("LabelEeDataErr").visible = false;
    for (int i = 1; i <= 8; ++i)
        l.at("LabelTest" + std::to_string(i)).visible = serviceMode;
    l.at("MenuServis").visible = serviceMode;
}

} // namespace korvane::forms
