#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "lang/caption_texts.h"
#include "lang/text_table.h"

namespace korvane {

// What the text pass reads besides the language.
struct LanguageInputs {
    std::uint8_t languageIndex = 0; // LanguageIndex; above 3 builds English
    bool noLinkLabelShown = true;   // LabelSpojeni's own Visible flag (not whether it is on screen)
    std::uint8_t channelCount = 0;  // image byte 256
    std::uint8_t chokeModel = 0;    // non-zero: the bike has a choke instead of a shift light
};

// One write onto a control. Apply them in order.
struct LanguageAssignment {
    // The component's name as the layout names it; code-built ones without a name are written as
    // their array entry: "PageSheets[n]" (the tab sheet of page n), "ComMenuItems[i]" (port item i).
    std::string component;
    TextTarget what;
    int item = -1;                  // RadioItem: the item position k
    std::string text;               // every kind but MenuChecked and RadioItems
    std::vector<std::string> items; // RadioItems: the new item list
    bool checked = false;           // MenuChecked
};

// The result of one text pass: the whole new text table and the writes onto the controls, in the
// order the window applies them. Setting these changes no check state, selection or image and runs
// no handler.
struct LanguagePlan {
    TextTable table;
    std::vector<LanguageAssignment> assignments;
};

// The whole pass: the slots, the composed slots, the no-link placeholders, then the caption pass,
// then the two position placeholders last.
LanguagePlan BuildLanguageTexts(const LanguageInputs& in);

// The caption pass alone, appending to `plan`: check marks, window title, menus, page captions and
// item lists, hints, and the seven slots that share a caption's texts (with their placeholders).
// Reads the slots BuildLanguageTexts has already put into plan.table.
void ApplyLanguageTexts(const LanguageInputs& in, LanguagePlan& plan);

// The cylinder-correction suffix by the number of injection channels; any count but 1 to 3 means four.
const char* ChannelSuffix(std::uint8_t channelCount);

} // namespace korvane
