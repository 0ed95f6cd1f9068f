#pragma once
// The window layouts as plain data: one row per component, in creation order (which is also the
// tab order within each parent). A builder in the window library turns the rows into controls and
// registers them by name; everything here stays free of Qt so tests can check it without a display.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::forms {

enum class ControlClass : uint8_t {
    Form,
    Label,
    Edit,
    UpDown,
    CheckBox,
    RadioGroup,
    GroupBox,
    Bevel,
    Image,
    Button,
    SpeedButton,
    CSpinButton,
    CGauge,
    PageControl,
    TabSheet,
    ComboBox,
    Memo,
    MainMenu,
    MenuItem,
    StatusBar,
    Timer,
    OpenDialog,
    SaveDialog,
};

std::string_view className(ControlClass c);

enum class Event : uint8_t {
    OnClick,
    OnKeyPress,
    OnMouseUp,
    OnChange,
    OnDownClick,
    OnUpClick,
    OnTimer,
    OnCreate,
    OnClose,
    OnActivate,
};

std::string_view eventName(Event e);

// The named colours the layouts use; Default means "inherit / the class's own".
enum class Colour : uint8_t {
    Default,
    BtnFace,
    Window,
    WindowText,
    Background,
    Black,
    White,
    Red,
    Lime,
    Yellow,
    Blue,
    Fuchsia,
    Aqua,
};

// A size that follows from the caption (labels size to their text).
constexpr int kAuto = -1;

struct Font {
    int pixelHeight = 11; // the stored Font.Height, as a positive pixel height
    bool bold = false;
    Colour colour = Colour::Default;
    std::string family; // empty: the window's family
};

struct Binding {
    Event event;
    std::string handler;
    bool operator==(const Binding&) const = default;
};

// Which picture a control carries (the files live in forms/pictures/).
enum class Picture : uint8_t {
    None,
    Logo,     // 200 x 44 JPEG
    About,    // 534 x 550 JPEG
    Icon,     // 32 x 32
    GlyphNew, // 32 x 16, normal and disabled image side by side
    GlyphOpen,
    GlyphSave,
    GlyphPrint,
    GlyphUndo,
    GlyphRedo,
    ArrowUp, // 9 x 6
    ArrowDown,
};

// The resource path of a picture (":/forms/pictures/..."); empty for None.
std::string picturePath(Picture p);

struct Row {
    std::string name;
    ControlClass cls = ControlClass::Label;
    std::string parent; // empty only for the form itself

    int left = 0;
    int top = 0;
    int width = kAuto;
    int height = kAuto;
    bool alignClient = false; // fills its parent
    bool alignBottom = false; // status bar

    std::string caption; // stored caption or text (UTF-8)
    Font font;
    Colour colour = Colour::Default;     // background (labels: their Color)
    Colour foreColour = Colour::Default; // gauges
    std::string hint;
    bool showHint = false;

    // Up-downs and their edits.
    int min = 0;
    int max = 100;
    int increment = 1;
    std::optional<int> position; // unset: the page shows the image's value later
    bool thousands = true;
    std::string associate; // up-down: its edit

    // Radio groups.
    int itemIndex = -1;
    int columns = 1;
    std::vector<std::string> items;

    bool tabStop = true;
    bool accentRoom = true; // labels: room above the text for accented capitals
    bool visible = true;
    bool checked = false;
    bool transparent = false;
    bool showText = true;   // gauges: "N%"
    int maxValue = 100;     // gauges
    int maxLength = 0;      // memo, 0 = none
    int dropDownCount = 8;  // combo box
    int interval = 0;       // timer
    int shortCut = 0;       // menu items: the stored TShortCut code
    int pageIndex = -1;     // tab sheets: page number within the page control
    std::string activePage; // page control: the sheet shown first
    std::string filter;     // dialogs
    std::string defaultExt;
    bool overwritePrompt = false;
    Picture picture = Picture::None;     // spin buttons: the up arrow
    Picture downPicture = Picture::None; // spin buttons: the down arrow

    std::vector<Binding> bindings;

    // Small setters so the tables read one component per line.
    Row& at(int l, int t)
    {
        left = l;
        top = t;
        return *this;
    }
    Row& size(int w, int h)
    {
        width = w;
        height = h;
        return *this;
    }
    Row& text(std::string c)
    {
        caption = std::move(c);
        return *this;
    }
    Row& withFont(int px, bool b = false, Colour c = Colour::Default)
    {
        font.pixelHeight = px;
        font.bold = b;
        font.colour = c;
        return *this;
    }
    Row& colourIs(Colour c)
    {
        colour = c;
        return *this;
    }
    Row& hinted(std::string h)
    {
        hint = std::move(h);
        showHint = true;
        return *this;
    }
    Row& noTab()
    {
        tabStop = false;
        return *this;
    }
    Row& noAccentRoom()
    {
        accentRoom = false;
        return *this;
    }
    Row& hidden()
    {
        visible = false;
        return *this;
    }
    Row& bind(Event e, std::string h)
    {
        bindings.push_back({e, std::move(h)});
        return *this;
    }

    const Binding* binding(Event e) const;
};

// A layout: the rows and, for the code-built parts, the index tables the window code addresses
// (each entry names a row; empty where nothing has been built yet).
struct Layout {
    std::deque<Row> rows; // a deque, so a row stays put while later rows are added

    std::array<std::string, 341> paramEdits;
    std::array<std::string, 341> paramUpDowns;
    std::array<std::string, 19> pageSheets;
    std::array<std::string, 150> gridValueLabels;
    std::array<std::string, 15> columnSpinButtons;
    std::array<std::string, 10> rowCaptions;
    std::array<std::string, 6> mapExtraLabels;
    std::array<std::string, 9> sensorTempLabels;
    std::array<std::string, 9> idleServoTempLabels;
    std::array<std::string, 9> idleAdvTempLabels;
    std::array<std::string, 21> comMenuItems;

    Row& add(ControlClass cls, std::string name, std::string parent);
    Row* find(std::string_view name);
    const Row* find(std::string_view name) const;
    const Row& at(std::string_view name) const; // throws std::out_of_range when missing
    Row& at(std::string_view name);
    int indexOf(std::string_view name) const; // creation position, -1 when missing
};

// The main window as its stored layout gives it, before FormCreate runs.
Layout StoredMainLayout();

// The nine map sheets, the final page order and the shared map editor (ParamEdits 0..180).
void CreateUni(Layout& layout);

// The code-built rows 181..340, the temperature label columns, the idle spin button and the port
// menu items.
void CreateDalsi(Layout& layout);

// What FormCreate changes on the stored values besides building: the memo limit, the progress
// gauge's maximum, the labels hidden at start and the service-mode items.
void ApplyStartValues(Layout& layout, bool serviceMode);

// Stored layout, then CreateUni and CreateDalsi, then the start values: the window as it first
// shows (service mode off).
Layout MainWindowLayout();

// The About window.
Layout AboutLayout();

// Names for code-built components, which have no stored name.
std::string indexedName(std::string_view table, int index);

// Every handler name that a binding of the main window (or of the About window) uses, sorted and
// without repeats, so the window code can list those it has not connected yet.
const std::vector<std::string>& MainHandlerNames();
const std::vector<std::string>& AboutHandlerNames();

// About window: its caption for a language (nullopt for an index without one: the caption stays),
// its centred place on a screen, and the version text.
std::optional<std::string> aboutCaption(int languageIndex);
struct Point {
    int left;
    int top;
    bool operator==(const Point&) const = default;
};
Point aboutCentre(int screenWidth, int screenHeight, int width, int height);
std::string aboutVersionText();

// A control that carries a size of its own (not one that follows its text or fills its parent).
bool hasOwnSize(const Row& r);

// Stored edit text: the number with its thousands grouped by a no-break space.
std::string groupedNumber(int value);

// Up-down name of a stored edit: "UpDown" in place of "Edit", except the tuning page's max
// acceleration edit.
std::string upDownNameFor(std::string_view editName);

} // namespace korvane::forms
