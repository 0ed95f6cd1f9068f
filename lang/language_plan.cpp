/*
 * Works out every text the interface shows in one language and returns it as a plan, without
 * touching a control. The plan holds a text table, filled slot by slot, and a list of control
 * writes that grows in the order they must be applied. BuildLanguageTexts fills the plain slots
 * first, then the composed ones, and hands the same plan to ApplyLanguageTexts for the captions.
 * The order of steps matters because composed texts, choke captions and placeholders read slots
 * from the table as it stands at that moment.
 */
#include "lang/language_plan.h"
#include "lang/shared_texts.h"
#include "lang/slot_texts.h"

namespace korvane {

namespace {

// Out-of-range indices build English everywhere, check marks included, so exactly one language
// item is ever checked.
std::uint8_t EffectiveLanguage(std::uint8_t index)
{
    return index < kLanguageCount ? index : std::uint8_t{LanguageEnglish};
}

void Put(LanguagePlan& plan, const char* component, TextTarget what, std::string text)
{
    LanguageAssignment a;
    a.component = component;
    a.what = what;
    a.text = std::move(text);
    plan.assignments.push_back(std::move(a));
}

void PutChecked(LanguagePlan& plan, const char* component, bool checked)
{
    LanguageAssignment a;
    a.component = component;
    a.what = TextTarget::MenuChecked;
    a.checked = checked;
    plan.assignments.push_back(std::move(a));
}

// The slot is read at the time of the call and its text copied into the assignment, so the slot
// must be set before; setting it later does not change a placeholder already queued.
void PutPlaceholder(LanguagePlan& plan, const char* component, TextSlot slot, const char* suffix)
{
    Put(plan, component, TextTarget::Caption, plan.table[slot] + suffix);
}

void PutRadioItems(LanguagePlan& plan, const RadioGroupTexts& radio, std::uint8_t lang)
{
    // A whole list goes out as one assignment carrying all the items. Otherwise each item is its
    // own write with its position k, which relies on the group already having that many items when
    // the plan is applied.
    if (radio.wholeList) {
        LanguageAssignment a;
        a.component = radio.component;
        a.what = TextTarget::RadioItems;
        for (int k = 0; k < radio.itemCount; ++k)
            a.items.emplace_back(ChooseText(radio.items[k], lang));
        plan.assignments.push_back(std::move(a));
        return;
    }
    for (int k = 0; k < radio.itemCount; ++k) {
        LanguageAssignment a;
        a.component = radio.component;
        a.what = TextTarget::RadioItem;
        a.item = k;
        a.text = ChooseText(radio.items[k], lang);
        plan.assignments.push_back(std::move(a));
    }
}

// The slot that shares a caption's texts, then the monitor placeholders built from it.
void PutSharedSlot(const LanguageInputs& in, LanguagePlan& plan, TextSlot slot, const TextVariants& text,
                   std::uint8_t lang)
{
    // Set before the switch, since the placeholders below read this slot back from the table.
    plan.table.set(slot, ChooseText(text, lang));
    const bool noLink = in.noLinkLabelShown;
    switch (slot) {
    case TextShiftLight:
        // The choke slot follows the shift light; the pilot-light placeholder takes one of the two.
        if (noLink && in.chokeModel == 0)
            PutPlaceholder(plan, kPilotLightPlaceholderName, TextShiftLight, kPlaceholderDash);
        // Set whatever the choke model is, so the slot follows the language on every bike. With a
        // non-zero model and French, kTextChokeWord has no French version, so the slot becomes
        // "Choke" and the placeholder "Choke - ---"; with model 0 and German the placeholder is
        // "Schaltblitz - ---".
        plan.table.set(TextChoke, ChooseText(kTextChokeWord, lang));
        if (noLink && in.chokeModel != 0)
            PutPlaceholder(plan, kPilotLightPlaceholderName, TextChoke, kPlaceholderDash);
        break;
    case TextFallSensor:
        if (noLink)
            PutPlaceholder(plan, kFallPlaceholderName, TextFallSensor, kPlaceholderDash);
        break;
    case TextCooling:
        if (noLink)
            PutPlaceholder(plan, kCoolingPlaceholderName, TextCooling, kPlaceholderDash);
        break;
    default: break;
    }
}

void PutPageCaption(const LanguageInputs& in, LanguagePlan& plan, const PageCaptionRow& row, std::uint8_t lang)
{
    std::string text;
    // The choke variants count only while chokeModel is non-zero, and chokeText wins over
    // chokeSlot. A chokeSlot is read from the table here, so it must have been filled by the slot
    // loop or by a row handled earlier in the pass.
    if (in.chokeModel != 0 && row.chokeText != nullptr)
        text = ChooseText(*row.chokeText, lang);
    else if (in.chokeModel != 0 && row.chokeSlot >= 0)
        text = plan.table.at(row.chokeSlot);
    else
        text = ChooseText(row.text, lang);
    // Appended in all three cases and without a null test, so a row without a second piece needs
    // "" here, not nullptr.
    text += row.suffix;
    Put(plan, row.component, row.what, std::move(text));
    if (row.radio != nullptr)
        PutRadioItems(plan, *row.radio, lang);
    // After the caption, and from row.text alone: the slot gets neither the suffix nor the choke
    // wording that the caption may have received.
    if (row.sharedSlot >= 0)
        PutSharedSlot(in, plan, static_cast<TextSlot>(row.sharedSlot), row.text, lang);
}

// Scans the whole caption table and keeps its order within the phase. A row is written only when
// its phase is asked for, so a new CaptionPhase value also needs a call in ApplyLanguageTexts.
void PutPhase(const LanguageInputs& in, LanguagePlan& plan, CaptionPhase phase, std::uint8_t lang)
{
    for (const PageCaptionRow& row : kPageCaptions)
        if (row.phase == phase)
            PutPageCaption(in, plan, row, lang);
}

void PutMenuCaptions(LanguagePlan& plan, std::span<const MenuCaptionRow> rows, std::uint8_t lang)
{
    for (const MenuCaptionRow& row : rows) {
        const char* text = ChooseText(row.text, lang);
        Put(plan, row.component, TextTarget::MenuCaption, text);
        if (row.button != nullptr)
            Put(plan, row.button, TextTarget::Caption, text);
    }
}

} // namespace

// Each suffix starts with its own space, so it can be joined straight onto the text before it.
const char* ChannelSuffix(std::uint8_t channelCount)
{
    switch (channelCount) {
    case 1: return " 1";
    case 2: return " 1,2";
    case 3: return " 1,2,3";
    default: return " 1,2,3,4"; // 4, and also 0 or any larger count
    }
}

void ApplyLanguageTexts(const LanguageInputs& in, LanguagePlan& plan)
{
    const std::uint8_t lang = EffectiveLanguage(in.languageIndex);

    // Writes all four marks, not just the new one, so the mark of the previous language is
    // cleared.
    for (int i = 0; i < kLanguageCount; ++i)
        PutChecked(plan, kLanguageMenuItems[i], i == lang);

    // German gives "Programmierung der Korvane_2007 Zündbox"; Czech, with its empty suffix, ends
    // at the product name.
    Put(plan, kMainWindowName, TextTarget::WindowCaption,
        std::string(ChooseText(kWindowCaptionPrefix, lang)) + kProductName + ChooseText(kWindowCaptionSuffix, lang));
    Put(plan, kNoLinkLabelName, TextTarget::Caption, ChooseText(kNoLinkCaption, lang));

    PutMenuCaptions(plan, kMenuCaptions, lang);
    PutPhase(in, plan, CaptionPhase::Pages, lang);

    for (const HintRow& row : kHints) {
        const char* text = ChooseText(row.text, lang);
        for (const char* target : row.targets)
            if (target != nullptr)
                Put(plan, target, TextTarget::Hint, text);
    }

    PutPhase(in, plan, CaptionPhase::MonitorInputs, lang);
    PutMenuCaptions(plan, kUndoMenuCaptions, lang);
    PutPhase(in, plan, CaptionPhase::GearTab, lang);
    PutPhase(in, plan, CaptionPhase::IdleLabels, lang);
    PutPhase(in, plan, CaptionPhase::RadioGroups, lang);
}

LanguagePlan BuildLanguageTexts(const LanguageInputs& in)
{
    const std::uint8_t lang = EffectiveLanguage(in.languageIndex);
    LanguagePlan plan;

    // Rows with another filler are passed over here; their slots are not set by this loop.
    for (const SlotTextRow& row : kSlotTexts)
        if (row.filler == SlotFiller::Build)
            plan.table.set(row.slot, ChooseText(row.text, lang));

    // The help-file message names the document of the current language (filled above).
    plan.table.set(TextHelpOpenError, std::string(ChooseText(kSlotTexts[TextHelpOpenError].text, lang)) +
                                          plan.table[TextHelpFile] + kHelpOpenErrorEnd);
    // The slot number serves as the row index into kSlotTexts, so the rows must stand in slot
    // order. With two channels the text ends in " 1,2".
    plan.table.set(TextCylinderCorrection, std::string(ChooseText(kSlotTexts[TextCylinderCorrection].text, lang)) +
                                               ChannelSuffix(in.channelCount));
    // Joined from the table, not from the source texts, so both parts must already be set by the
    // loop above.
    plan.table.set(TextTachoLambda, plan.table[TextTacho] + "/" + plan.table[TextLambda]);

    // These placeholders are queued ahead of the caption writes, so if both name the same
    // component, the caption pass has the last word.
    if (in.noLinkLabelShown)
        for (const PlaceholderRow& row : kMonitorPlaceholders)
            PutPlaceholder(plan, row.component, row.slot, row.suffix);

    ApplyLanguageTexts(in, plan);

    // Last: their slot is only current once the caption pass has set it.
    if (in.noLinkLabelShown)
        for (const PlaceholderRow& row : kPositionPlaceholders)
            PutPlaceholder(plan, row.component, row.slot, row.suffix);

    return plan;
}

} // namespace korvane
