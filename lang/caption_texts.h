#pragma once
#include <cstdint>
#include <span>
#include "lang/language.h"
#include "lang/text_slots.h"

// The captions, hints and item lists that the caption pass writes, as data: one row per target
// with its four versions. nullptr in a version: that language shows the English text.
namespace korvane {

// What of a component a text is written to.
enum class TextTarget : std::uint8_t {
    WindowCaption, // the main window's title
    Caption,       // label, button, check box, group box, radio group caption
    TabCaption,    // a tab sheet of the page control
    MenuCaption,   // a main-menu item
    MenuChecked,   // a main-menu item's check mark (no text)
    Hint,          // stored whole: tooltip and status text ("short|long" where it has a bar)
    RadioItems,    // the whole item list of a radio group, replaced
    RadioItem,     // one item k of a radio group, replaced in place
};

inline constexpr const char* kMainWindowName = "FormHlav";
inline constexpr const char* kProductName = "Korvane_2007";
// Window title: prefix + product name + suffix (Czech has no suffix).
inline constexpr TextVariants kWindowCaptionPrefix{"Programming of ", "Programmierung der ", "Programation de ",
                                                   "Programování jednotky "};
inline constexpr TextVariants kWindowCaptionSuffix{" unit", " Zündbox", " unité", ""};

inline constexpr const char* kNoLinkLabelName = "LabelSpojeni";
inline constexpr TextVariants kNoLinkCaption{"No connection with PC", "Keine Verbindung zum PC",
                                             "Pas de connection acec pc", "Není spojení s PC"};

// A menu item's caption. A transfer button named in `button` gets the same text right after it.
struct MenuCaptionRow {
    const char* component;
    TextVariants text;
    const char* button; // nullptr: none
};
// The 27 main-menu items set together, in menu order.
extern const std::span<const MenuCaptionRow> kMenuCaptions;
// The two undo items, set later in the pass.
extern const std::span<const MenuCaptionRow> kUndoMenuCaptions;

// A hint, written whole into each target in turn (the toolbar button before its menu item).
struct HintRow {
    const char* targets[2]; // second nullptr when the hint has one target
    TextVariants text;
};
extern const std::span<const HintRow> kHints;

// Radio groups whose items follow the language. Their items keep their positions, so the
// selection keeps its meaning.
struct RadioGroupTexts {
    const char* component;
    TextVariants caption;
    bool wholeList; // true: the item list is replaced as a whole; false: items 0..3 one by one
    int itemCount;
    TextVariants items[4];
};

// When a page caption is written relative to the other groups of the pass.
enum class CaptionPhase : std::uint8_t {
    Pages,         // with the page captions, before the hints
    MonitorInputs, // after the hints, before the undo menu items
    GearTab,       // after the undo menu items
    IdleLabels,
    RadioGroups,
};

// One page caption. A two-piece caption is the chosen word + `suffix` (same in every language).
struct PageCaptionRow {
    const char* component;
    TextTarget what; // Caption or TabCaption; radio groups are Caption with `radio` set
    TextVariants text;
    const char* suffix;
    std::uint8_t sameAsEnglish; // kSame* bits as the caption table gives them
    bool ownWording;            // some non-English versions are this program's own wording
    CaptionPhase phase;
    int sharedSlot = -1;                     // slot set from the same texts right after this caption
    const TextVariants* chokeText = nullptr; // the text while ChokeModel is non-zero
    int chokeSlot = -1;                      // ... or, instead, this slot's current text
    const RadioGroupTexts* radio = nullptr;  // a radio group: caption and items
};
// All 101 components, in the order of the caption table.
extern const std::span<const PageCaptionRow> kPageCaptions;

// The monitor placeholders, written only while the no-link label is shown: slot + suffix.
struct PlaceholderRow {
    const char* component;
    TextSlot slot;
    const char* suffix;
};
extern const std::span<const PlaceholderRow> kMonitorPlaceholders;  // before the caption pass
extern const std::span<const PlaceholderRow> kPositionPlaceholders; // after it, last
inline constexpr const char* kPlaceholderDash = " - ---";
inline constexpr const char* kPilotLightPlaceholderName = "LabelMonPilotLight";
inline constexpr const char* kFallPlaceholderName = "LabelMonFallOut";
inline constexpr const char* kCoolingPlaceholderName = "LabelClazeniMon";

// Targets that the language pass never writes, with their stored text where the layout gives one
// (nullptr: the layout's own text, whatever it is).
struct KeptTarget {
    const char* component;
    TextTarget what;
    const char* stored;
};
// The menu items, port items, injection-mode check marks, hints and captions that other code owns
// or that keep their stored text.
extern const std::span<const KeptTarget> kUntouchedTargets;
// The 115 layout components whose caption no operation sets.
extern const std::span<const KeptTarget> kKeptCaptions;
// Radio groups that keep their stored caption and items in every language.
extern const std::span<const char* const> kKeptRadioGroups;

} // namespace korvane
