// Every edit and up-down pair of the main window: the stored ones, the map editor's and the
// code-built rows, checked against the layout tables they come from.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "forms/layout.h"

using namespace korvane::forms;

namespace {

// The layout is built on the first call and then shared by the tests of this file. It is const, so
// no test can change what the next one reads; a test that needs another layout has to build its
// own.
const Layout& window()
{
    static const Layout l = MainWindowLayout();
    return l;
}

// The up-down of a pair stands at the right edge of its edit, same top, 16 x 21, tied to it.
void expectTiedPair(const Row& edit, const Row& upDown)
{
    // The class checks come first and do not stop the helper, so a wrong class and a wrong place
    // are reported together, each with the name of the row.
    EXPECT_EQ(edit.cls, ControlClass::Edit) << edit.name;
    EXPECT_EQ(upDown.cls, ControlClass::UpDown) << upDown.name;
    // The tie is held as the name of the edit, not as a pointer or an index, so renaming an edit
    // means changing its up-down as well.
    EXPECT_EQ(upDown.associate, edit.name);
    EXPECT_EQ(upDown.parent, edit.parent) << upDown.name;
    // The up-down starts on the pixel where the edit ends, with no gap and no overlap. An edit at
    // left 56 with width 40 has its up-down at 96, and the pair ends at 96 + 16 = 112.
    EXPECT_EQ(upDown.left, edit.left + edit.width) << upDown.name;
    EXPECT_EQ(upDown.top, edit.top) << upDown.name;
    EXPECT_EQ(upDown.width, 16) << upDown.name;
    EXPECT_EQ(upDown.height, 21) << upDown.name;
    EXPECT_EQ(edit.height, 21) << edit.name;
    // A missing binding is null and the next line reads through it, hence ASSERT. Inside a helper
    // it leaves just the helper: the calling test goes on with its own checks.
    ASSERT_NE(upDown.binding(Event::OnClick), nullptr) << upDown.name;
    EXPECT_EQ(upDown.binding(Event::OnClick)->handler, "UpDownClick");
    ASSERT_NE(edit.binding(Event::OnKeyPress), nullptr) << edit.name;
    EXPECT_EQ(edit.binding(Event::OnKeyPress)->handler, "FormKeyPress");
}

// One stored pair as the tests expect it. The up-down has no column of its own, because its name
// is derived from the edit's name.
struct StoredPair {
    const char* parent;
    const char* edit;
    // The range and the step belong to the up-down, and pos is the position it is stored with. A
    // negative min is allowed, as for EditRpmKorekce with -60 to 60.
    int min, max, inc, pos;
};

// The 71 stored pairs. Three limits are 255 instead of the larger stored ones: those values go
// into single bytes unscaled.
const StoredPair kStored[] = {
    {"GroupBoxChlazeni", "EditChlazeni", 0, 150, 1, 0},
    {"GroupBoxRpm", "EditRpmKorekce", -60, 60, 1, 0},
    {"GroupBoxRpm", "EditRpmPulsu", 0, 6, 1, 1},
    {"GroupBoxOmez", "EditRetardLimiterRpm", 900, 25000, 100, 25000},
    {"GroupBoxOmez", "EditRetardLimiterAdv", 1, 250, 1, 250},
    {"GroupBoxOmez", "EditStartLimiter", 900, 25000, 100, 25000},
    {"GroupBoxOmez", "EditIgnLimiter", 900, 25000, 100, 25000},
    {"GroupBoxOmez", "EditJetLimiter", 900, 25000, 100, 25000},
    {"GroupBoxIntakePort", "EditIntakePortRpm", 900, 25000, 100, 900},
    {"GroupBoxSytic", "EditSyticCas1", 0, 250, 1, 5},
    {"GroupBoxSytic", "EditSyticCas2", 0, 250, 1, 10},
    {"GroupBoxSytic", "EditSyticCas3", 0, 250, 1, 15},
    {"GroupBoxSytic", "EditSyticCas4", 0, 250, 1, 20},
    {"GroupBoxSytic", "EditSyticKorekce0", 100, 350, 1, 300},
    {"GroupBoxSytic", "EditSyticKorekce1", 100, 350, 1, 250},
    {"GroupBoxSytic", "EditSyticKorekce2", 100, 350, 1, 200},
    {"GroupBoxSytic", "EditSyticKorekce3", 100, 350, 1, 150},
    {"GroupBoxAkcel", "EditAkcelPrah", 10, 2500, 10, 100},
    {"GroupBoxAkcel", "EditAkcelJet", 0, 7500, 50, 90},
    {"GroupBoxStartJet", "EditStartJet", 0, 50, 1, 0},
    {"GroupBoxAccK", "EditAccKPlus", 0, 30000, 1, 0},
    {"GroupBoxAccK", "EditAccKMinus", 0, 30000, 1, 0},
    {"GroupBoxAccK", "EditAccT100", 10, 30000, 10, 1000},
    {"GroupBoxAccK", "EditAccT0", 10, 30000, 10, 5000},
    {"GroupApsSensor", "EditApsTlak1", 0, 1000, 1, 10},
    {"GroupApsSensor", "EditApsNapeti1", 0, 25000, 1, 500},
    {"GroupApsSensor", "EditApsTlak2", 0, 1000, 1, 100},
    {"GroupApsSensor", "EditApsNapeti2", 0, 25000, 1, 4500},
    {"GroupIapsSensor", "EditIapsTlak1", 0, 1000, 1, 10},
    {"GroupIapsSensor", "EditIapsNapeti1", 0, 25000, 1, 500},
    {"GroupIapsSensor", "EditIapsTlak2", 0, 1000, 1, 100},
    {"GroupIapsSensor", "EditIapsNapeti2", 0, 25000, 1, 4500},
    {"GroupBoxSetTps", "EditTps0", 0, 2500, 10, 300},
    {"GroupBoxSetTps", "EditTps100", 2500, 5000, 10, 2500},
    {"GroupBoxPotenc", "EditPotencRozsah", 0, 60, 1, 0},
    {"TabSheet_Idle", "EditIdleStepPuls", 250, 25000, 250, 250},
    {"TabSheet_Idle", "EditIdleStepPerioda", 1, 250, 1, 100},
    {"TabSheet_Idle", "EditIdleStart", 0, 30000, 10, 100},
    {"TabSheet_Idle", "EditIdleRpmMez", 300, 20000, 100, 1000},
    {"TabSheet_Idle", "EditIdleTpsMez", 1, 100, 1, 20},
    {"TabSheet_Idle", "EditIdleHyster", 0, 2500, 10, 2500},
    {"GroupBoxIdleAdv", "EditIdleAdvNaRpm", 1, 100, 1, 100},
    {"GroupBoxIdleAdv", "EditIdleAdvNaCas", 0, 250, 1, 100},
    {"GroupBoxIdleAdv", "EditIdleMaxAdv", 1, 100, 1, 100},
    {"GroupBoxGas", "EditGas1", 0, 100, 1, 0},
    {"GroupBoxGas", "EditGas2", 0, 100, 1, 0},
    {"GroupBoxGas", "EditGasD", 0, 25500, 100, 100},
    {"GroupBoxGas", "EditGasT", 0, 25500, 100, 0},
    {"GroupBoxGas", "EditGasJetKor1", 100, 350, 1, 300},
    {"GroupBoxGas", "EditGasJetKor2", 100, 350, 1, 250},
    {"GroupBoxRetard", "EditRetard1", 0, 25, 1, 0},
    {"GroupBoxRetard", "EditRetard2", 0, 25, 1, 0},
    {"GroupBoxRetard", "EditRetardD", 0, 25500, 100, 100},
    {"GroupBoxRetard", "EditRetardT", 0, 25500, 100, 0},
    {"TabSheet_Race", "EditClutchMinRpm", 1000, 25000, 100, 1000},
    {"TabSheet_Race", "EditClutchJet", 0, 100, 1, 100},
    {"TabSheet_Race", "EditClutchAdv", 0, 60, 1, 60},
    {"TabSheet_Gear", "EditPocetGear", 1, 6, 1, 3},
    {"GroupBoxMonAutoGear", "EditGearAutoTime", 1, 100, 1, 100},
    {"GroupBoxMonAutoGear", "EditGearAutoRpm", 300, 25000, 100, 1000},
    {"GroupBoxMonAutoGear", "EditGearAutoTps", 0, 100, 1, 100},
    {"GroupBoxMonAutoGear", "EditGearAutoBand", 1, 100, 1, 100},
    {"GroupBoxPulsuProSpeed", "EditPulsuProSpeed", 1, 32000, 1, 3000},
    {"GroupBoxLadeni", "EditLadeniLambda", 100, 4900, 10, 800},
    {"GroupBoxLadeni", "EditLadeniHyster", 10, 400, 10, 50},
    {"GroupBoxLadeni", "EditLadeniRpm", 10, 2000, 10, 100},
    {"GroupBoxLadeni", "EditLadeniTps", 1, 20, 1, 2},
    {"GroupBoxLadeni", "EditLadeniCas", 10, 2500, 10, 100},
    {"GroupBoxLadeni", "EditLadeniKrok", 1, 255, 1, 100},
    {"GroupBoxLadeni", "EditLadeniKanal", 1, 4, 1, 1},
    {"GroupBoxLadeni", "EditLadeniMaxAcc", 0, 255, 1, 100},
};

} // namespace

// Looks up both halves of each listed pair by name, checks their common geometry through
// expectTiedPair, and then compares the parent and the numbers with the table.
TEST(FormsStoredPairs, EveryStoredPairHasItsParentLimitsAndText)
{
    const Layout& l = window();
    // Fixes the length of the table itself, so that a row lost from kStored is noticed although
    // the loop would simply run one time less.
    ASSERT_EQ(std::size(kStored), 71u);
    for (const StoredPair& p : kStored) {
        SCOPED_TRACE(p.edit);
        const std::string edit = p.edit;
        // Cutting off the first four letters, "Edit", leaves the part that both names share:
        // EditRpmPulsu gives UpDownRpmPulsu. EditLadeniMaxAcc is the one exception, as its up-down
        // is UpDownMaxAcc and not UpDownLadeniMaxAcc.
        const std::string upName = edit == "EditLadeniMaxAcc" ? std::string("UpDownMaxAcc") : "UpDown" + edit.substr(4);
        const Row* e = l.find(edit);
        const Row* u = l.find(upName);
        ASSERT_NE(e, nullptr);
        ASSERT_NE(u, nullptr) << upName;
        EXPECT_EQ(e->parent, p.parent);
        expectTiedPair(*e, *u);
        EXPECT_EQ(u->min, p.min);
        EXPECT_EQ(u->max, p.max);
        EXPECT_EQ(u->increment, p.inc);
        // position is an optional, so this fails for an up-down without any position as well as
        // for one with another number.
        EXPECT_EQ(u->position, p.pos);
        EXPECT_TRUE(u->thousands);
        // The lower bound is the width of EditPocetGear, 26, which the window test checks on its
        // own.
        EXPECT_GE(e->width, 26);
        EXPECT_LE(e->width, 42);
    }
}

// Compares the text of a few edits with their table positions, then calls groupedNumber directly
// for the cases at the edge of a group.
TEST(FormsStoredPairs, StoredEditTextIsThePositionGroupedByNoBreakSpaces)
{
    const Layout& l = window();
    EXPECT_EQ(l.at("EditRetardLimiterRpm").caption, "25\u00A0000");
    EXPECT_EQ(l.at("EditAccT0").caption, "5\u00A0000");
    EXPECT_EQ(l.at("EditAkcelJet").caption, "90");
    EXPECT_EQ(l.at("EditRpmKorekce").caption, "0");
    // The minus sign does not count as a digit, so a small negative number gets no separator.
    EXPECT_EQ(groupedNumber(-60), "-60");
    EXPECT_EQ(groupedNumber(1000), "1\u00A0000");
    // 999 is the last number without a separator and 1000 the first with one. 1234567 needs two,
    // which shows that the grouping runs from the right: 1, 234, 567.
    EXPECT_EQ(groupedNumber(999), "999");
    EXPECT_EQ(groupedNumber(1234567), "1\u00A0234\u00A0567");
}

// Works in the other direction from the pair test: it walks all rows of the layout and counts, so
// an edit or up-down that kStored does not list shows up as a wrong total.
TEST(FormsStoredPairs, OnlyTheListedEditsAreStoredAndFourOfThemIgnoreClicks)
{
    const Layout& l = window();
    int edits = 0, upDowns = 0;
    for (const Row& r : l.rows) {
        // rfind with start 0 can match at the front of the name and nowhere else, so this is a
        // test for a prefix. Without the skip the pairs built in code would push both counts past
        // 71.
        if (r.name.rfind("Param", 0) == 0)
            continue;
        if (r.cls == ControlClass::Edit) {
            ++edits;
            // These four edits must have no click handler at all, while the others must all have
            // EditOnClick. Both sides are checked, so a binding added to one of the four also
            // fails.
            const bool silent = r.name == "EditRetardLimiterRpm" || r.name == "EditRetardLimiterAdv" ||
                                r.name == "EditApsNapeti2" || r.name == "EditIapsNapeti2";
            if (silent) {
                EXPECT_EQ(r.binding(Event::OnClick), nullptr) << r.name;
            } else {
                ASSERT_NE(r.binding(Event::OnClick), nullptr) << r.name;
                EXPECT_EQ(r.binding(Event::OnClick)->handler, "EditOnClick");
            }
        }
        if (r.cls == ControlClass::UpDown)
            ++upDowns;
    }
    EXPECT_EQ(edits, 71);
    EXPECT_EQ(upDowns, 71);
    // upDownNameFor has to know the same exception as the pair test, while the second call shows
    // that its neighbour EditLadeniKrok follows the normal rule.
    EXPECT_EQ(upDownNameFor("EditLadeniMaxAcc"), "UpDownMaxAcc");
    EXPECT_EQ(upDownNameFor("EditLadeniKrok"), "UpDownLadeniKrok");
}

// The map editor's 181 pairs, from its geometry table.
TEST(FormsMapEditorPairs, AxesGridAndExtrasFollowTheirGeometry)
{
    const Layout& l = window();
    // One index runs through four parts: 0 to 14 are the column edits, 15 to 24 the row edits, 25
    // to 174 the grid of ten rows by fifteen columns, and 175 to 180 six extra pairs.
    for (int k = 0; k <= 180; ++k) {
        SCOPED_TRACE(k);
        // paramEdits and paramUpDowns hold names, and equal indices belong to one pair. at throws
        // for an unknown name, so a bad entry fails the test instead of being skipped.
        const Row& e = l.at(l.paramEdits[k]);
        const Row& u = l.at(l.paramUpDowns[k]);
        EXPECT_EQ(e.parent, "MapEditor");
        expectTiedPair(e, u);
        ASSERT_NE(e.binding(Event::OnClick), nullptr);
        EXPECT_EQ(e.binding(Event::OnClick)->handler, "EditOnClick");
        EXPECT_EQ(u.min, k < 15 ? 300 : 0);
        // Thousands are grouped for the columns, the grid and the extras, but not for the ten row
        // edits at 15 to 24.
        EXPECT_EQ(u.thousands, k < 15 || k > 24);
        // In contrast to the stored pairs, these must have no position at all; a position of 0
        // would fail.
        EXPECT_FALSE(u.position.has_value());
        if (k < 15) {
            // Columns are 62 pixels apart, so the last one, k = 14, stands at 56 + 868 = 924.
            EXPECT_EQ(e.left, 56 + 62 * k);
            EXPECT_EQ(e.top, 21);
            EXPECT_EQ(e.width, 40);
            EXPECT_EQ(u.max, 25000);
            EXPECT_EQ(u.increment, 100);
        } else if (k < 25) {
            // r counts the row edits from zero; k = 24 is r = 9 with its top at 53 + 270 = 323.
            const int r = k - 15;
            EXPECT_EQ(e.left, 4);
            EXPECT_EQ(e.top, 53 + 30 * r);
            EXPECT_EQ(e.width, 30);
            EXPECT_EQ(u.max, 1000);
            EXPECT_EQ(u.increment, 1);
        } else if (k < 175) {
            // The grid is numbered row by row. For k = 77 the offset is 52, so 52 / 15 gives row 3
            // and 52 % 15 gives column 7.
            const int r = (k - 25) / 15, c = (k - 25) % 15;
            EXPECT_EQ(e.left, 56 + 62 * c);
            EXPECT_EQ(e.top, 53 + 30 * r);
            EXPECT_EQ(e.width, 40);
        } else {
            const int j = k - 175;
            // The extras take every second column step, counted from 940: j = 0 stands at 1002, j
            // = 1 at 1126, and so on in steps of 124.
            EXPECT_EQ(e.left, 940 + 62 * (2 * j + 1));
            EXPECT_EQ(e.top, 383);
            EXPECT_EQ(e.width, 30);
        }
    }
}

TEST(FormsMapEditorPairs, CellRowSevenColumnThreeIndexArithmetic)
{
    const Layout& l = window();
    // Row 3, column 7: edit 25 + 45 + 7, value label 15 * 3 + 7.
    const Row& cell = l.at(l.paramEdits[77]);
    // Row and column count from zero here, so the cell is at left 490 and top 143.
    EXPECT_EQ(cell.left, 56 + 62 * 7);
    EXPECT_EQ(cell.top, 53 + 30 * 3);
    const Row& value = l.at(l.gridValueLabels[52]);
    // The value label has the same corner as its edit, moved in by 5 pixels both ways, so it lies
    // on the edit: 495 and 148 for this cell.
    EXPECT_EQ(value.left, cell.left + 5);
    EXPECT_EQ(value.top, cell.top + 5);
    EXPECT_EQ(value.caption, "11.92");
    // The row edit r and the row caption r share a row of the grid.
    for (int r = 0; r < 10; ++r) {
        // 25 + 15 * r is the first cell of row r. For r = 9 this compares edits 24 and 160, both
        // at top 323. The caption stands 3 pixels lower than the edits.
        EXPECT_EQ(l.at(l.paramEdits[15 + r]).top, l.at(l.paramEdits[25 + 15 * r]).top) << r;
        EXPECT_EQ(l.at(l.rowCaptions[r]).top, 56 + 30 * r) << r;
    }
    const char* texts[10] = {"0%", "2%", "5%", "10%", "20%", "30%", "40%", "60%", "80%", "100%"};
    // Each further digit moves the caption 6 pixels to the left: 16 for one digit, 10 for two and
    // 4 for three.
    const int lefts[10] = {16, 16, 16, 10, 10, 10, 10, 10, 10, 4};
    for (int r = 0; r < 10; ++r) {
        EXPECT_EQ(l.at(l.rowCaptions[r]).caption, texts[r]);
        EXPECT_EQ(l.at(l.rowCaptions[r]).left, lefts[r]);
    }
}

namespace {

// A run of consecutive parameter indices with the same parent, size and limits. Each family begins
// at the index where the one before it ends.
struct Family {
    int first, count;
    const char* parent;
    int left;
    // A pitch of 0 marks a family that runs from left to right. Its rows then share one top and
    // move 60 pixels to the right per point.
    int top0, pitch; // Top of row i = top0 + pitch * i
    int width, min, max, inc;
    // An empty value demands that the up-down has no position, which is not the same as a position
    // of 0.
    std::optional<int> pos;
};

// The code-built rows 181..340. The injection column of the per-gear correction is limited to
// 255 because it is stored into single bytes unscaled.
const Family kFamilies[] = {
    {181, 15, "GroupBoxPolohaA", 44, 34, 0, 40, 300, 25000, 100, std::nullopt},
    {196, 15, "GroupBoxPolohaA", 44, 69, 0, 40, 0, 720, 5, std::nullopt},
    {211, 15, "GroupBoxPolohaB", 44, 34, 0, 40, 300, 25000, 100, std::nullopt},
    {226, 15, "GroupBoxPolohaB", 44, 69, 0, 40, 0, 720, 5, std::nullopt},
    {241, 5, "GroupBoxKorVodaVzduch", 85, 53, 38, 40, 10, 250, 1, std::nullopt},
    {246, 5, "GroupBoxKorVodaVzduch", 165, 53, 38, 40, 10, 250, 1, std::nullopt},
    {251, 5, "GroupBoxIgnVoda", 85, 65, 39, 40, -20, 20, 1, std::nullopt},
    {256, 9, "GroupBoxCidloTVodaVzduch", 85, 65, 37, 40, 0, 5000, 1, std::nullopt},
    {265, 9, "GroupBoxCidloTVodaVzduch", 165, 65, 37, 40, 0, 5000, 1, std::nullopt},
    {274, 7, "GroupBoxNapetiProGear", 24, 26, 39, 40, 0, 5000, 1, std::nullopt},
    {281, 6, "GroupBoxRpmSpeedProGear", 24, 65, 39, 40, 1, 32000, 1, std::nullopt},
    {287, 6, "GroupBoxGearKor", 102, 65, 39, 30, 0, 255, 1, std::nullopt},
    {293, 6, "GroupBoxGearKor", 24, 65, 39, 30, -20, 20, 1, std::nullopt},
    {299, 6, "GroupBoxClutch", 24, 65, 39, 42, 900, 25000, 100, 15000},
    {305, 6, "GroupBoxClutch", 114, 65, 39, 42, 900, 25000, 100, 15000},
    {311, 6, "GroupBoxClutch", 254, 65, 39, 42, 0, 1250, 5, std::nullopt},
    {317, 6, "GroupBoxClutch", 394, 65, 39, 42, 0, 2500, 100, std::nullopt},
    {323, 9, "GroupBoxIdleServoPoz", 70, 35 - 4, 37, 42, 0, 12000, 50, 1000},
    {332, 9, "GroupBoxIdleAdvPoz", 70, 35 - 4, 37, 42, 0, 12000, 50, 1000},
};

} // namespace

// Expands each family into its single rows: {256, 9, ...} stands for the indices 256 to 264, and
// the next family starts at 265.
TEST(FormsCodeBuiltRows, The160RowsFollowTheirFamilyTable)
{
    const Layout& l = window();
    int covered = 0;
    for (const Family& f : kFamilies) {
        for (int i = 0; i < f.count; ++i) {
            const int k = f.first + i;
            SCOPED_TRACE(k);
            const Row& e = l.at(l.paramEdits[k]);
            const Row& u = l.at(l.paramUpDowns[k]);
            expectTiedPair(e, u);
            EXPECT_EQ(e.parent, f.parent);
            const bool positionRow = f.pitch == 0;
            // In a position row point 14 stands at 44 + 60 * 14 = 884. In the other families left
            // stays fixed and top grows: row 4 of the family at 241 has its top at 53 + 38 * 4 =
            // 205.
            EXPECT_EQ(e.left, positionRow ? f.left + 60 * i : f.left);
            EXPECT_EQ(e.top, f.top0 + f.pitch * i);
            EXPECT_EQ(e.width, f.width);
            EXPECT_EQ(u.min, f.min);
            EXPECT_EQ(u.max, f.max);
            EXPECT_EQ(u.increment, f.inc);
            // Two optionals are equal when both are empty or when both hold the same number, so
            // one line covers families with and without a start position.
            EXPECT_EQ(u.position, f.pos);
            EXPECT_TRUE(u.thousands);
            ASSERT_NE(e.binding(Event::OnClick), nullptr);
            EXPECT_EQ(e.binding(Event::OnClick)->handler, "EditOnClick");
            ++covered;
        }
    }
    // The indices 181 to 340 are 160 rows. Since the families follow on from one another, this
    // total means that the table reaches the last row.
    EXPECT_EQ(covered, 160);
}

// Row order in the layout is the order of creation. Each check compares the places of two rows,
// mostly where one pair ends and the next begins, so a changed loop in the builder shows at its
// seams.
TEST(FormsCodeBuiltRows, CreationOrderInterleavesAsTheBuilderDoes)
{
    const Layout& l = window();
    // pos looks up a name; ed and up turn a parameter index into the place of its edit or its
    // up-down.
    auto pos = [&](const std::string& n) { return l.indexOf(n); };
    auto ed = [&](int k) { return pos(l.paramEdits[k]); };
    auto up = [&](int k) { return pos(l.paramUpDowns[k]); };
    // Position rows: A RPM, A value, B RPM, B value of point i, then point i + 1.
    EXPECT_LT(ed(181), up(181));
    // 181, 196, 211 and 226 are point 0 of the four position families, and 182 is point 1 of the
    // first. Neighbouring indices are therefore not created one after the other.
    EXPECT_LT(up(181), ed(196));
    EXPECT_LT(up(196), ed(211));
    EXPECT_LT(up(211), ed(226));
    EXPECT_LT(up(226), ed(182));
    // Injection temperature correction: water and air of a row, then the next row.
    EXPECT_LT(up(240), ed(241));
    EXPECT_LT(up(241), ed(246));
    EXPECT_LT(up(246), ed(242));
    // Gear correction: the advance column before the injection column, row by row.
    EXPECT_LT(up(293), ed(287));
    // The advance column has the higher indices, from 293, but is created before the injection
    // column, from 287. Index order must not be taken for creation order.
    EXPECT_LT(up(287), ed(294));
    // Race page: the four columns of a gear, then the next gear.
    EXPECT_LT(up(299), ed(305));
    EXPECT_LT(up(305), ed(311));
    // The four columns of one gear lie six indices apart, 299, 305, 311 and 317; 300 is the next
    // gear.
    EXPECT_LT(up(311), ed(317));
    EXPECT_LT(up(317), ed(300));
    // Idle page: each temperature label before its row; the spin button after the last servo
    // row and before the advance column.
    EXPECT_LT(pos(l.idleServoTempLabels[0]), ed(323));
    EXPECT_LT(up(323), pos(l.idleServoTempLabels[1]));
    // 331 is the ninth and last servo row, 323 + 8.
    EXPECT_LT(up(331), pos("IdleSpinButton"));
    EXPECT_LT(pos("IdleSpinButton"), pos(l.idleAdvTempLabels[0]));
    EXPECT_LT(pos(l.idleAdvTempLabels[0]), ed(332));
    EXPECT_LT(up(332), pos(l.idleAdvTempLabels[1]));
    // Sensor page: the label of a row, then its water and air pair.
    EXPECT_LT(pos(l.sensorTempLabels[0]), ed(256));
    EXPECT_LT(up(256), ed(265));
    EXPECT_LT(up(265), pos(l.sensorTempLabels[1]));
    // Map editor: column pairs, then grid cell, its up-down, its value label; the row pairs last.
    EXPECT_LT(up(14), ed(25));
    EXPECT_LT(up(25), pos(l.gridValueLabels[0]));
    EXPECT_LT(pos(l.gridValueLabels[0]), ed(26));
    // The row edits 15 to 24 have lower indices than the grid, yet they are created after it and
    // even after the check boxes.
    EXPECT_LT(pos("CheckBoxStepMotor"), ed(15));
    EXPECT_LT(pos(l.gridValueLabels[149]), pos(l.columnSpinButtons[0]));
    // Everything of the map editor comes before the row builder's first pair.
    EXPECT_LT(up(24), ed(181));
}

TEST(FormsCodeBuiltRows, TemperatureColumnsAndIdleSpinButton)
{
    const Layout& l = window();
    // Leading blanks bring each text to six characters. The values rise by 15 degrees from -10 to
    // 110, and all three label columns use the same nine texts.
    const char* captions[9] = {"-10 °C", "  5 °C", " 20 °C", " 35 °C", " 50 °C",
                               " 65 °C", " 80 °C", " 95 °C", "110 °C"};
    for (int i = 0; i < 9; ++i) {
        const Row& s = l.at(l.sensorTempLabels[i]);
        const Row& servo = l.at(l.idleServoTempLabels[i]);
        const Row& adv = l.at(l.idleAdvTempLabels[i]);
        EXPECT_EQ(s.caption, captions[i]);
        EXPECT_EQ(servo.caption, captions[i]);
        EXPECT_EQ(adv.caption, captions[i]);
        EXPECT_EQ(s.parent, "GroupBoxCidloTVodaVzduch");
        EXPECT_EQ(servo.parent, "GroupBoxIdleServoPoz");
        EXPECT_EQ(adv.parent, "GroupBoxIdleAdvPoz");
        EXPECT_EQ(s.left, 34);
        EXPECT_EQ(s.top, 65 + 37 * i);
        EXPECT_EQ(servo.left, 24);
        // The idle labels stand 4 pixels below the top of their edits, which begin at 35 - 4 = 31.
        // On the sensor page label and edit share the same top, 65 + 37 * i.
        EXPECT_EQ(servo.top, 35 + 37 * i);
        EXPECT_EQ(adv.left, 24);
        EXPECT_EQ(adv.top, 35 + 37 * i);
    }
    const Row& spin = l.at("IdleSpinButton");
    EXPECT_EQ(spin.cls, ControlClass::CSpinButton);
    EXPECT_EQ(spin.parent, "GroupBoxIdleServoPoz");
    EXPECT_EQ(spin.width, 17);
    EXPECT_EQ(spin.height, 23);
    ASSERT_NE(spin.binding(Event::OnDownClick), nullptr);
    EXPECT_EQ(spin.binding(Event::OnDownClick)->handler, "CSpinButtonDownClick_Idle");
    EXPECT_EQ(spin.binding(Event::OnUpClick)->handler, "CSpinButtonUpClick_Idle");
    // It must be operable: wholly inside its group box.
    const Row& box = l.at("GroupBoxIdleServoPoz");
    EXPECT_LE(spin.left + spin.width, box.width);
    EXPECT_LE(spin.top + spin.height, box.height);
    // Index 330 is servo row 7, with its top at 31 + 37 * 7 = 290. The spin button must therefore
    // start at 311 or lower.
    EXPECT_GE(spin.top, l.at(l.paramEdits[330]).top + 21);
}

TEST(FormsCodeBuiltRows, PortMenuReadsCom1ToCom20ThenComAuto)
{
    const Layout& l = window();
    int items = 0;
    // The rows come in creation order, so the count of items found so far gives both the expected
    // caption and the index into comMenuItems.
    for (const Row& r : l.rows)
        if (r.parent == "MenuCom") {
            // The count starts at zero and the captions at one: item 0 is "Com 1", item 19 is "Com
            // 20" and item 20 is "Com Auto".
            const std::string expected = items == 20 ? "Com Auto" : "Com " + std::to_string(items + 1);
            EXPECT_EQ(r.caption, expected);
            EXPECT_EQ(r.name, l.comMenuItems[items]);
            ASSERT_NE(r.binding(Event::OnClick), nullptr);
            // All 21 items share one handler, and none of them starts with a check mark.
            EXPECT_EQ(r.binding(Event::OnClick)->handler, "MenuCom1Click");
            EXPECT_FALSE(r.checked);
            ++items;
        }
    EXPECT_EQ(items, 21);
}
