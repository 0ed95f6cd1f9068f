/*
 * Moves settings between the parameter image and the controls of the row pages by walking constant
 * tables, so a field is bound by a table row and not by code of its own. RowPageBindings picks the
 * table of a page, ShowRows turns image cells into control positions, and StoreRows turns
 * positions back into cells. ShowRowPage and StoreRowPage are the entries by page number; pages 0
 * and 13 add steps of their own around the tables. A ShownControls record filled by a show and
 * handed to the later store links both directions, so that unchanged controls write nothing.
 */
#include "image/row_pages.h"

#include <algorithm>

#include "image/bike_models.h"
#include "image/defaults.h"

namespace korvane {

namespace {

using K = BindKind;
// A marker, not the name of one control: control_at compares against it and then takes the up-down
// by index.
constexpr std::string_view kPairs = "ParamUpDowns";

// The read lock has to stay the first row, because ShowBikePage splits the table after it. With
// offset -100, a stored 100 shows as 0 and a stored 90 as -10.
constexpr RowBinding kBikeRows[] = {
    {.control = "CheckBoxZakazCteni", .kind = K::Check, .position = 1, .showOnly = true},
    {.control = "CheckBoxFallEnable", .kind = K::Check, .position = 22},
    {.control = "CheckBoxBlokEnable", .kind = K::Check, .position = 23},
    {.control = "CheckBoxAktFall", .kind = K::Check, .position = 24},
    {.control = "CheckBoxAktClutch", .kind = K::Check, .position = 25},
    {.control = "CheckBoxAktStartLimiter", .kind = K::Check, .position = 26},
    {.control = "CheckBoxAktRpm", .kind = K::Check, .position = 27},
    {.control = "UpDownStartLimiter", .position = 28, .scale = 100},
    {.control = "UpDownIgnLimiter", .position = 29, .scale = 100},
    {.control = "UpDownJetLimiter", .position = 30, .scale = 100},
    {.control = "UpDownRetardLimiterRpm", .position = 31, .scale = 100},
    {.control = "UpDownRetardLimiterAdv", .position = 32},
    {.control = "UpDownChlazeni", .position = 35},
    {.control = "UpDownRpmPulsu", .position = 36},
    {.control = "UpDownRpmKorekce", .position = 37, .offset = -100},
    {.control = "UpDownIntakePortRpm", .position = 38, .scale = 100},
};

// The four runs of 15 lie end to end, bytes 305..319, 320..334, 335..349 and 350..364, on up-downs
// 181..240. A longer count would run into the next row's cells.
constexpr RowBinding kPolohaRows[] = {
    {.control = kPairs, .first = 181, .position = 305, .scale = 100, .count = 15},
    {.control = kPairs, .first = 196, .position = 320, .scale = 5, .count = 15},
    {.control = kPairs, .first = 211, .position = 335, .scale = 100, .count = 15},
    {.control = kPairs, .first = 226, .position = 350, .scale = 5, .count = 15},
    {.control = "RadioGroupPolohaA", .kind = K::Radio, .position = 56},
    {.control = "RadioGroupPolohaB", .kind = K::Radio, .position = 57},
};

// The numbered names start differently: UpDownSyticCas runs 1..4, UpDownSyticKorekce 0..3. With
// its offset of 100, a stored 20 shows as 120, and any position below 100 stores as 0.
constexpr RowBinding kKorekceRows[] = {
    {.control = kPairs, .first = 241, .position = 80, .count = 5},
    {.control = kPairs, .first = 246, .position = 85, .count = 5},
    {.control = kPairs, .first = 251, .position = 93, .offset = -100, .count = 5},
    {.control = "UpDownSyticCas", .first = 1, .position = 67, .count = 4},
    {.control = "UpDownSyticKorekce", .first = 0, .position = 71, .offset = 100, .count = 4},
    {.control = "UpDownAkcelPrah", .position = 90, .scale = 10},
    {.control = "UpDownAkcelJet", .position = 91, .scale = 50},
    {.control = "UpDownStartJet", .position = 92},
};

// UpDownTps100 combines scale and offset: a stored 250 shows as 250 * 10 + 2500 = 5000.
constexpr RowBinding kCidlaRows[] = {
    {.control = "UpDownTps0", .position = 33, .scale = 10},
    {.control = "UpDownTps100", .position = 34, .scale = 10, .offset = 2500},
    {.control = "UpDownApsTlak1", .kind = K::Word, .position = 3},
    {.control = "UpDownApsNapeti1", .kind = K::Word, .position = 4},
    {.control = "UpDownApsTlak2", .kind = K::Word, .position = 5},
    {.control = "UpDownApsNapeti2", .kind = K::Word, .position = 6},
    {.control = "UpDownIapsTlak1", .kind = K::Word, .position = 7},
    {.control = "UpDownIapsNapeti1", .kind = K::Word, .position = 8},
    {.control = "UpDownIapsTlak2", .kind = K::Word, .position = 9},
    {.control = "UpDownIapsNapeti2", .kind = K::Word, .position = 10},
    {.control = kPairs, .first = 256, .kind = K::Word, .position = 97, .count = 9},
    {.control = kPairs, .first = 265, .kind = K::Word, .position = 106, .count = 9},
    {.control = "RadioGroupPotencMode", .kind = K::Radio, .position = 75},
    {.control = "UpDownPotencRozsah", .position = 76},
};

// The run of nine from up-down 323 is the one IdleStepPlan gives its increment and max; a change
// of first or count here must be made there too.
constexpr RowBinding kIdleRows[] = {
    {.control = "RadioGroupIdleMode", .kind = K::Radio, .position = 2600},
    {.control = "UpDownIdleRpmMez", .position = 2601, .scale = 100},
    {.control = "UpDownIdleTpsMez", .position = 2602},
    {.control = "CheckBoxIdleSmerReg", .kind = K::Check, .position = 2603},
    {.control = "UpDownIdleStepPuls", .position = 2604, .scale = 250},
    {.control = "UpDownIdleStepPerioda", .position = 2605},
    {.control = "UpDownIdleStart", .kind = K::Word, .position = 1320, .direct = true},
    {.control = "UpDownIdleHyster", .position = 2606, .scale = 10},
    {.control = kPairs, .first = 323, .kind = K::Word, .position = 1304, .count = 9},
    {.control = kPairs, .first = 332, .position = 2631, .scale = 50, .count = 9},
    {.control = "CheckBoxIdleAdvOn", .kind = K::Check, .position = 2627},
    {.control = "UpDownIdleAdvNaRpm", .position = 2628},
    {.control = "UpDownIdleAdvNaCas", .position = 2629},
    {.control = "UpDownIdleMaxAdv", .position = 2630},
};

constexpr RowBinding kGasRows[] = {
    {.control = "CheckBoxGas", .kind = K::Check, .position = 98},
    {.control = "UpDownGas1", .position = 99},
    {.control = "UpDownGas2", .position = 100},
    {.control = "UpDownGasT", .position = 101, .scale = 100},
    {.control = "UpDownGasD", .position = 102, .scale = 100},
    {.control = "UpDownRetard1", .position = 103},
    {.control = "UpDownRetard2", .position = 104},
    {.control = "UpDownRetardT", .position = 105, .scale = 100},
    {.control = "UpDownRetardD", .position = 106, .scale = 100},
    {.control = "UpDownGasJetKor1", .position = 158, .offset = 100},
    {.control = "UpDownGasJetKor2", .position = 159, .offset = 100},
};

// The runs of six leave a gap at byte 120, between 114..119 and 121..126, which belongs to the
// clutch radio group.
constexpr RowBinding kRaceRows[] = {
    {.control = kPairs, .first = 299, .position = 108, .scale = 100, .count = 6},
    {.control = kPairs, .first = 305, .position = 114, .scale = 100, .count = 6},
    {.control = kPairs, .first = 311, .position = 121, .scale = 5, .count = 6},
    {.control = kPairs, .first = 317, .position = 127, .scale = 10, .count = 6},
    {.control = "RadioGroupClutchMode", .kind = K::Radio, .position = 120},
    {.control = "UpDownClutchMinRpm", .position = 133, .scale = 100},
    {.control = "UpDownClutchJet", .position = 134},
    {.control = "UpDownClutchAdv", .position = 135},
    {.control = "CheckBoxTempDisplay", .kind = K::Check, .position = 107},
};

// Word rows and byte rows count in different units, so word 81 here is not byte 81 of
// kKorekceRows. Check a new position only against rows of the same unit, then against the image
// layout.
constexpr RowBinding kGearRows[] = {
    {.control = "RadioGroupGearSystem", .kind = K::Radio, .position = 136},
    {.control = "UpDownPocetGear", .position = 137},
    {.control = kPairs, .first = 274, .kind = K::Word, .position = 70, .count = 7},
    {.control = kPairs, .first = 281, .kind = K::Word, .position = 81, .count = 6},
    {.control = kPairs, .first = 293, .position = 174, .offset = -100, .count = 6},
    {.control = kPairs, .first = 287, .position = 180, .count = 6},
    {.control = "UpDownGearAutoTime", .position = 154},
    {.control = "UpDownGearAutoRpm", .position = 155, .scale = 100},
    {.control = "UpDownGearAutoTps", .position = 156},
    {.control = "UpDownGearAutoBand", .position = 157},
    {.control = "RadioGroupSpeedMode", .kind = K::Radio, .position = 138},
    {.control = "UpDownPulsuProSpeed", .kind = K::Word, .position = 80},
};

// The mode radio group is showOnly, so StoreRows passes over it and byte 2650 is not written from
// this table.
constexpr RowBinding kLadeniRows[] = {
    {.control = "RadioGroupLadeniMode", .kind = K::Radio, .position = 2650, .showOnly = true},
    {.control = "UpDownLadeniLambda", .kind = K::Word, .position = 1326},
    {.control = "UpDownLadeniHyster", .position = 2654, .scale = 10},
    {.control = "UpDownLadeniRpm", .position = 2655, .scale = 10},
    {.control = "UpDownLadeniTps", .position = 2656},
    {.control = "UpDownLadeniCas", .position = 2657, .scale = 10},
    {.control = "UpDownLadeniKrok", .position = 2658},
    {.control = "CheckBoxLadeniPolarita", .kind = K::Check, .position = 2659},
    {.control = "UpDownLadeniKanal", .position = 2660, .direct = true},
    {.control = "UpDownMaxAcc", .position = 2661, .direct = true},
};

// Has no page number: RowPageBindings does not return it, so ShowRowPage and StoreRowPage leave
// these four words out and a caller has to walk them through AccelCorrBindings.
constexpr RowBinding kAccelRows[] = {
    {.control = "UpDownAccKPlus", .kind = K::Word, .position = 1321},
    {.control = "UpDownAccKMinus", .kind = K::Word, .position = 1322},
    {.control = "UpDownAccT100", .kind = K::Word, .position = 1323},
    {.control = "UpDownAccT0", .kind = K::Word, .position = 1324},
};

// Widens both cell sizes to int, so that scaling afterwards cannot wrap at 8 or 16 bits.
int readElement(const RowBinding& b, const ParamImage& img, int i)
{
    return b.kind == K::Word ? img.word(b.element(i)) : img.byte(b.element(i));
}

} // namespace

// Resolves element i in one of three ways: first 181 and i 3 give up-down 184,
// "UpDownSyticKorekce" with first 0 and i 2 gives "UpDownSyticKorekce2", and a row without a
// number gives its name as it stands.
Ctl RowBinding::control_at(int i) const
{
    if (control == kPairs)
        return paramUpDown(first + i);
    // Zero is a real suffix, so only a negative first means that there is no number.
    if (first >= 0)
        return ctl(std::string(control) + std::to_string(first + i));
    return ctl(std::string(control));
}

// The spans point at constant tables that live as long as the program, so callers may keep them.
// An unlisted number gives an empty span, which makes the show and store loops do nothing.
std::span<const RowBinding> RowPageBindings(int page)
{
    switch (page) {
    case 0: return kBikeRows;
    case 8: return kPolohaRows;
    case 9: return kKorekceRows;
    case 10: return kCidlaRows;
    case 13: return kIdleRows;
    case 14: return kGasRows;
    case 15: return kRaceRows;
    case 16: return kGearRows;
    case 17: return kLadeniRows;
    default: return {};
    }
}

std::span<const RowBinding> AccelCorrBindings() { return kAccelRows; }

// Scale and offset apply to up-downs only; a check box or radio row ignores them even if they are
// set.
int ShownValue(const RowBinding& b, const ParamImage& img, int i)
{
    const int s = readElement(b, img, i);
    switch (b.kind) {
    case K::Check: return s != 0 ? 1 : 0;
    case K::Radio: return s;
    default: return s * b.scale + b.offset;
    }
}

// Inverse of ShownValue for up-downs. At scale 100, position 12550 stores 125, which shows again
// as 12500.
int StoredValue(const RowBinding& b, int position)
{
    int v = position;
    // Each part is divided on its own: 4995 with scale 10 and offset 2500 gives 499 - 250 = 249.
    // The tables keep each offset a whole multiple of its scale, so a shown value comes back as
    // the same number. A scale of 0 would divide by zero.
    if (b.kind == K::Byte || b.kind == K::Word)
        v = position / b.scale - b.offset / b.scale;
    // Check and radio rows take the byte limit as well, so a radio index of -1 ends as 0.
    const int hi = b.kind == K::Word ? 0xFFFF : 0xFF;
    return std::clamp(v, 0, hi);
}

ControlKind KindOf(const RowBinding& b)
{
    return b.kind == K::Check ? ControlKind::Check : b.kind == K::Radio ? ControlKind::Radio : ControlKind::UpDown;
}

void ShowRows(std::span<const RowBinding> rows, const ParamImage& img, ControlView& view, ShownControls* shown)
{
    for (const RowBinding& b : rows)
        for (int i = 0; i < b.count; ++i) {
            const Ctl c = b.control_at(i);
            const int v = ShownValue(b, img, i);
            switch (b.kind) {
            case K::Check: view.SetChecked(c, v != 0); break;
            case K::Radio: view.ShowItemIndex(c, v); break;
            default:
                // A direct row bypasses ShowValue and puts the position straight into the control.
                if (b.direct)
                    view.SetPosition(c, v);
                else
                    view.ShowValue(c, v);
            }
            // Noted after the set and from the view, not from v, so the record can hold what the
            // control really took.
            if (shown)
                shown->note(view, c, KindOf(b));
        }
}

void StoreRows(std::span<const RowBinding> rows, ParamImage& img, ControlView& view, const ShownControls* shown)
{
    for (const RowBinding& b : rows) {
        if (b.showOnly)
            continue;
        for (int i = 0; i < b.count; ++i) {
            const Ctl c = b.control_at(i);
            const int pos = ReadControl(view, c, KindOf(b));
            // Leaving unchanged controls out protects cells the control cannot express: a check
            // byte of 5 shows as ticked, and writing it back would turn it into 1.
            if (!ControlChanged(shown, c, pos))
                continue;
            // The result is already limited to the cell's range, so the casts below do not wrap:
            // 300 becomes 255, not 44.
            const int v = StoredValue(b, pos);
            if (b.kind == K::Word)
                img.setWord(b.element(i), static_cast<uint16_t>(v));
            else
                img.setByte(b.element(i), static_cast<uint8_t>(v));
        }
    }
}

void ShowWordParam(ControlView& view, const Ctl& upDown, const ParamImage& img, int word)
{
    view.ShowValue(upDown, img.word(word));
}

void ShowByteParam(ControlView& view, const Ctl& upDown, const ParamImage& img, int byte)
{
    view.ShowValue(upDown, img.byte(byte));
}

void ShowScaledByteParam(ControlView& view, const Ctl& upDown, const ParamImage& img, int byte, int k, int d)
{
    view.ShowValue(upDown, k * static_cast<int32_t>(img.byte(byte)) + d);
}

void SetIdleStep(ImageModel& m, ControlView& view)
{
    // The one-argument overload must run first, since the plan reads the step and max from the
    // model.
    SetIdleStep(m);
    view.Apply(IdleStepPlan(m));
}

// The generated functions pass no ShownControls record, so these shows note nothing and these
// stores have no earlier state to compare with.
#define KORVANE_ROW_PAGE(Name, page)                                                                                   \
    void Store##Name##Page(ParamImage& img, ControlView& view) { StoreRows(RowPageBindings(page), img, view); }        \
    void Show##Name##Page(const ParamImage& img, ControlView& view) { ShowRows(RowPageBindings(page), img, view); }
KORVANE_ROW_PAGE(Poloha, 8)
KORVANE_ROW_PAGE(Korekce, 9)
KORVANE_ROW_PAGE(Cidla, 10)
KORVANE_ROW_PAGE(Gas, 14)
KORVANE_ROW_PAGE(Race, 15)
KORVANE_ROW_PAGE(Gear, 16)
KORVANE_ROW_PAGE(Ladeni, 17)
#undef KORVANE_ROW_PAGE

void StoreIdlePage(ParamImage& img, ControlView& view) { StoreRows(RowPageBindings(13), img, view); }

// The order is labels, read lock, bike choice, note, then the remaining rows. The wrong-bike
// result is only returned; the caller has to act on it.
BikeShowResult ShowBikePage(const ParamImage& img, const UnitIdTexts& unitId, ControlView& view, ShownControls* shown)
{
    ControlPlan labels;
    labels.at("LabelVerze1").caption = unitId.name;
    labels.at("LabelVerze2").caption = unitId.date;
    labels.at("LabelVerze3").caption = unitId.time;
    // This colour follows the box's present state in the view, not the image.
    const Ctl progHned = ctl("CheckBoxProgHned");
    labels.at(progHned).colour = view.Checked(progHned) ? Colour::Red : Colour::BtnFace;
    view.Apply(labels);

    const std::span<const RowBinding> rows = RowPageBindings(0);
    ShowRows(rows.first(1), img, view, shown); // the read lock
    view.Apply(ControlOp{.target = ctl("CheckBoxZakazCteni"),
                         .colour = img.byte(field::bReadLock) != 0 ? Colour::Red : Colour::BtnFace});

    const BikeSelection sel = ShowBikeSelection(img.byte(field::bBikeCode));
    view.SetComboIndex(ctl("ComboBoxBike"), sel.item);
    view.SetMemoBytes(ctl("Memo1"), showMemo(img));
    // Read back from the memo instead of copied from the image, so that StoreBikePage later
    // compares two texts that both came through the control.
    if (shown)
        shown->memo = view.MemoBytes(ctl("Memo1"));
    ShowRows(rows.subspan(1), img, view, shown);
    return {sel.wrongBike};
}

void StoreBikePage(ParamImage& img, ControlView& view, const ShownControls* shown)
{
    img.setByte(field::bBikeCode, StoreBikeCode(view.ComboIndex(ctl("ComboBoxBike")), img.byte(field::bBikeCode)));
    // The note's bytes change only when the user edited it: reading it back from the memo
    // would rewrite line ends and characters outside the code page of a note from the unit.
    const std::string memo = view.MemoBytes(ctl("Memo1"));
    // A record that holds no note counts like no record at all, and the note is stored.
    if (!shown || !shown->memo || memo != *shown->memo)
        storeMemo(img, memo);
    StoreRows(RowPageBindings(0), img, view, shown);
}

// Only builds the plan; nothing changes on screen until a view applies it. It covers up-downs
// 323..331.
ControlPlan IdleStepPlan(const ImageModel& m)
{
    ControlPlan p;
    for (int i = 0; i < 9; ++i) {
        ControlOp& op = p.at(paramUpDown(323 + i));
        op.increment = m.idleStep;
        op.max = m.idleStepMax;
    }
    return p;
}

// The ranges go first so that the nine positions are set under the max now in force, not under one
// left from an earlier show.
void ShowIdlePage(ImageModel& m, ControlView& view, ShownControls* shown)
{
    SetIdleStep(m, view);
    ShowRows(RowPageBindings(13), m.image, view, shown);
}

// The record is cleared before the page is looked at, so even a page without a table leaves it
// empty. The bike result is written for page 0 only and otherwise keeps the caller's value.
void ShowRowPage(int page, ImageModel& m, const UnitIdTexts& unitId, ControlView& view, BikeShowResult* bike,
                 ShownControls* shown)
{
    if (shown)
        shown->clear();
    if (page == 0) {
        const BikeShowResult r = ShowBikePage(m.image, unitId, view, shown);
        if (bike)
            *bike = r;
    } else if (page == 13) {
        ShowIdlePage(m, view, shown);
    } else {
        ShowRows(RowPageBindings(page), m.image, view, shown);
    }
}

// Page 13 needs no branch here, as its ranges matter only to the show. The record should come from
// the last show of the same page.
void StoreRowPage(int page, ImageModel& m, ControlView& view, const ShownControls* shown)
{
    if (page == 0)
        StoreBikePage(m.image, view, shown);
    else
        StoreRows(RowPageBindings(page), m.image, view, shown);
}

} // namespace korvane
