#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "forms/layout.h"
#include "image/bike_models.h"
#include "image/defaults.h"
#include "image/engine_consts.h"
#include "image/inj_defaults.h"
#include "image/map_pages.h"
#include "image/page_refresh.h"
#include "image/row_pages.h"
#include "pages_test_view.h"

using namespace korvane;
using korvane::pagetest::FakeView;

namespace {

constexpr int kRowPages[] = {0, 8, 9, 10, 13, 14, 15, 16, 17};

// A value the control can show exactly: the stored element s is chosen so that s * scale +
// offset lies within the control's Min..Max.
int representable(const RowBinding& b, const pagetest::FakeControl& f, std::mt19937& rng)
{
    const int hi = b.kind == BindKind::Word ? 65535 : 255;
    int lo_s = 0, hi_s = hi;
    if (b.kind == BindKind::Byte || b.kind == BindKind::Word) {
        const int mn = std::min(f.min, f.max), mx = std::max(f.min, f.max);
        lo_s = std::max(0, (mn - b.offset + b.scale - 1) / b.scale);
        if (mn - b.offset < 0)
            lo_s = 0;
        hi_s = std::min(hi, (mx - b.offset) / b.scale);
    } else if (b.kind == BindKind::Check) {
        hi_s = 1;
    } else {
        hi_s = f.itemCount - 1;
    }
    return std::uniform_int_distribution<int>(lo_s, hi_s)(rng);
}

ImageModel randomModel(std::mt19937& rng)
{
    ImageModel m;
    for (auto& b : m.image.bytes)
        b = static_cast<uint8_t>(rng());
    m.image.setByte(field::bBikeCode, 17);
    m.image.setByte(field::bIdleMode, 2); // idle positions reach 12000
    for (int i = 0; i < 40; ++i)
        m.image.setByte(field::bMemoNotes + i, static_cast<uint8_t>('a' + i % 26));
    m.image.setByte(field::bMemoNotes + 40, 0);
    m.image.setByte(field::bMemoNotes + field::kMemoMaxChars, 0);
    return m;
}

void fillRepresentable(ImageModel& m, FakeView& view, int page, std::mt19937& rng)
{
    auto fill = [&](std::span<const RowBinding> rows) {
        for (const RowBinding& b : rows)
            for (int i = 0; i < b.count; ++i) {
                const int s = representable(b, view.at(b.control_at(i)), rng);
                if (b.kind == BindKind::Word)
                    m.image.setWord(b.element(i), static_cast<uint16_t>(s));
                else
                    m.image.setByte(b.element(i), static_cast<uint8_t>(s));
            }
    };
    if (page == 13) {
        // The idle positions follow the range SetIdleStep gives for mode 2.
        fill(RowPageBindings(page));
        m.image.setByte(field::bIdleMode, 2);
        for (int i = 0; i < 9; ++i)
            m.image.setWord(field::wIdleTargets + i, static_cast<uint16_t>(rng() % 12001));
    } else {
        fill(RowPageBindings(page));
    }
    fill(AccelCorrBindings());
}

} // namespace

// Every control a table names exists in the window with the kind the table expects.
TEST(PagesRows, EveryBindingNamesAControlOfItsKind)
{
    const forms::Layout l = forms::MainWindowLayout();
    auto check = [&](std::span<const RowBinding> rows, int page) {
        for (const RowBinding& b : rows)
            for (int i = 0; i < b.count; ++i) {
                const std::string name = b.control_at(i).key();
                const forms::Row* r = l.find(name);
                ASSERT_NE(r, nullptr) << "page " << page << ": " << name;
                const forms::ControlClass want = b.kind == BindKind::Check   ? forms::ControlClass::CheckBox
                                                 : b.kind == BindKind::Radio ? forms::ControlClass::RadioGroup
                                                                             : forms::ControlClass::UpDown;
                EXPECT_EQ(r->cls, want) << name;
            }
    };
    for (int page : kRowPages)
        check(RowPageBindings(page), page);
    for (int page : {1, 2, 7, 11, 12})
        check(MapExtraBindings(page), page);
    check(AccelCorrBindings(), -1);
}

// Show then store leaves the image as it was, for values each control can hold; bytes no page
// uses, and everything the page does not own, come through untouched.
TEST(PagesRows, ShowThenStoreKeepsTheImageOnEveryRowPage)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round)
        for (int page : kRowPages) {
            FakeView view = FakeView::FromLayout();
            ImageModel m = randomModel(rng);
            fillRepresentable(m, view, page, rng);
            const ParamImage before = m.image;
            ShowRowPage(page, m, {}, view);
            ShowRows(AccelCorrBindings(), m.image, view);
            StoreRowPage(page, m, view);
            StoreRows(AccelCorrBindings(), m.image, view);
            for (int n = 0; n < kImageSize; ++n)
                ASSERT_EQ(m.image.byte(n), before.byte(n)) << "page " << page << " byte " << n;
        }
}

// Whatever the controls hold, storing a page never writes a byte marked not used, and no byte
// store wraps: a value above the byte's reach stores 255, one below 0 stores 0.
TEST(PagesRows, StoringNeverTouchesUnusedBytesAndNeverWraps)
{
    for (int extreme : {-99999, 99999}) {
        for (int page = 0; page < kPageCount; ++page) {
            FakeView view; // unbounded controls that hold the extreme value
            for (const auto& rows : {RowPageBindings(page), MapExtraBindings(page), AccelCorrBindings()})
                for (const RowBinding& b : rows)
                    for (int i = 0; i < b.count; ++i)
                        view.type(b.control_at(i), std::to_string(extreme));
            for (int k = 0; k <= 180; ++k)
                view.type(paramUpDown(k), std::to_string(extreme));
            ImageModel m;
            m.image.setByte(field::bBikeCode, 11);
            SetModelEngineType(m);
            RebuildBaseInjMaps(m);
            for (const ByteRange& r : kUnusedBytes)
                for (int n = r.first; n <= r.last; ++n)
                    m.image.setByte(n, 0xA5);
            m.currentPage = static_cast<uint8_t>(page);
            PageState s;
            StorePageToImage(m, s, view);
            for (const ByteRange& r : kUnusedBytes)
                for (int n = r.first; n <= r.last; ++n)
                    ASSERT_EQ(m.image.byte(n), 0xA5) << "page " << page << " byte " << n;
            if (page == 0) {
                EXPECT_EQ(m.image.byte(29), extreme > 0 ? 255 : 0);
                EXPECT_EQ(m.image.byte(37), extreme > 0 ? 255 : 0);
            }
        }
    }
}

// The conversions of single rows, by their shown and stored values.
TEST(PagesRows, RowConversions)
{
    struct Case {
        int page;
        Ctl control;
        int typed;          // position stored
        int byte, expected; // image byte and its value after the store
    };
    const Case cases[] = {
        {0, ctl("UpDownIgnLimiter"), 950, 29, 9},     {0, ctl("UpDownRpmKorekce"), -60, 37, 40},
        {10, ctl("UpDownTps100"), 2500, 34, 0},       {10, ctl("UpDownTps100"), 4990, 34, 249},
        {16, paramUpDown(274), 4660, 140, 0x34},      {16, paramUpDown(274), 4660, 141, 0x12},
        {9, ctl("UpDownSyticKorekce2"), 150, 73, 50}, {15, paramUpDown(311), 1249, 121, 249},
    };
    for (const Case& c : cases) {
        FakeView view = FakeView::FromLayout();
        ImageModel m;
        m.image.setByte(field::bBikeCode, 17);
        ShowRowPage(c.page, m, {}, view);
        view.type(c.control, std::to_string(c.typed));
        StoreRowPage(c.page, m, view);
        EXPECT_EQ(m.image.byte(c.byte), c.expected) << c.control.key() << " " << c.typed;
    }

    struct Shown {
        int page;
        Ctl control;
        int byte, value, shown;
    };
    const Shown shows[] = {
        {0, ctl("UpDownIgnLimiter"), 29, 9, 900},
        {0, ctl("UpDownRpmKorekce"), 37, 160, 60},
        {10, ctl("UpDownTps100"), 34, 200, 4500},
        {14, ctl("UpDownGasJetKor1"), 158, 20, 120},
    };
    for (const Shown& c : shows) {
        FakeView view = FakeView::FromLayout();
        ImageModel m;
        m.image.setByte(field::bBikeCode, 17);
        m.image.setByte(c.byte, static_cast<uint8_t>(c.value));
        ShowRowPage(c.page, m, {}, view);
        EXPECT_EQ(view.at(c.control).position, c.shown) << c.control.key();
    }
}

TEST(PagesRows, BikeModelTableAndSelection)
{
    std::array<int, kBikeModelCount> items{};
    items.fill(-1);
    for (int i = 0; i < kBikeModelCount; ++i)
        items[BikeModelTable[static_cast<size_t>(i)].code] = i;
    for (int code = 0; code < kBikeModelCount; ++code) {
        ASSERT_GE(items[static_cast<size_t>(code)], 0) << "code without an item: " << code;
        EXPECT_EQ(ShowBikeSelection(static_cast<uint8_t>(code)).item, items[static_cast<size_t>(code)]);
        EXPECT_FALSE(ShowBikeSelection(static_cast<uint8_t>(code)).wrongBike);
    }
    EXPECT_EQ(StoreBikeCode(1, 0), 43);
    EXPECT_EQ(StoreBikeCode(53, 0), 34);
    EXPECT_EQ(BikeModelTable[7].text, "Honda CBR 600 F               01-02");
    EXPECT_EQ(StoreBikeCode(kNoBikeItem, 60), 60);
    // The combo box lists the same texts in the same order, then the dashed line.
    const forms::Layout l = forms::MainWindowLayout();
    const std::vector<std::string>& list = l.at("ComboBoxBike").items;
    ASSERT_EQ(list.size(), static_cast<size_t>(kBikeModelCount + 1));
    for (int i = 0; i < kBikeModelCount; ++i)
        EXPECT_EQ(list[static_cast<size_t>(i)], BikeModelTable[static_cast<size_t>(i)].text) << i;
    EXPECT_EQ(list.back(), kNoBikeItemText);
    EXPECT_EQ(StoreBikeCode(-1, 12), 12);

    // A code without an item: the dashed item, the message, and the code kept by a store.
    FakeView view = FakeView::FromLayout();
    ImageModel m;
    m.image.setByte(field::bBikeCode, 60);
    const BikeShowResult r = ShowBikePage(m.image, {"KOR", "01.02.07", "12:00"}, view);
    EXPECT_TRUE(r.wrongBike);
    EXPECT_EQ(view.comboIndex, kNoBikeItem);
    EXPECT_EQ(view.at("LabelVerze2").applied.caption, "01.02.07");
    StoreBikePage(m.image, view);
    EXPECT_EQ(m.image.byte(field::bBikeCode), 60);
}

TEST(PagesRows, MemoAndReadLockOfTheBikePage)
{
    FakeView view = FakeView::FromLayout();
    ImageModel m;
    m.image.setByte(field::bBikeCode, 11);
    m.image.setByte(field::bReadLock, 1);
    for (int i = 0; i < 150; ++i)
        m.image.setByte(field::bMemoNotes + i, 'x');
    view.at("CheckBoxProgHned").checked = true;
    ShowBikePage(m.image, {}, view);
    EXPECT_EQ(view.memo.size(), 149u); // never past byte 2848
    EXPECT_EQ(view.at("CheckBoxZakazCteni").applied.colour, Colour::Red);
    EXPECT_TRUE(view.at("CheckBoxZakazCteni").checked);
    EXPECT_EQ(view.at("CheckBoxProgHned").applied.colour, Colour::Red);

    // The lock box is shown only: its handler stores it.
    view.at("CheckBoxZakazCteni").checked = false;
    view.memo = "";
    StoreBikePage(m.image, view);
    EXPECT_EQ(m.image.byte(field::bReadLock), 1);
    EXPECT_EQ(m.image.byte(field::bMemoNotes), 0);
    EXPECT_EQ(m.image.byte(field::bMemoNotes + 149), 0);

    // A store that leaves the note as shown leaves its bytes, byte 2849 too; an edited note is
    // written with 2849 cleared.
    ShownControls shown;
    m.image.setByte(field::bMemoNotes + 149, 7);
    const ParamImage unedited = m.image;
    ShowBikePage(m.image, {}, view, &shown);
    StoreBikePage(m.image, view, &shown);
    EXPECT_EQ(m.image, unedited);
    view.memo = "note";
    StoreBikePage(m.image, view, &shown);
    EXPECT_EQ(m.image.byte(field::bMemoNotes + 4), 0);
    EXPECT_EQ(m.image.byte(field::bMemoNotes + 149), 0);

    // Both boxes lose their red once clear.
    view.at("CheckBoxProgHned").checked = false;
    m.image.setByte(field::bReadLock, 0);
    ShowBikePage(m.image, {}, view);
    EXPECT_EQ(view.at("CheckBoxProgHned").applied.colour, Colour::BtnFace);
    EXPECT_EQ(view.at("CheckBoxZakazCteni").applied.colour, Colour::BtnFace);
    EXPECT_FALSE(view.at("CheckBoxZakazCteni").checked);
}

// Bike 11's defaults hold idle positions of 1800 and more with idle mode 0, whose Max is 100:
// the page shows them clamped, and a store without an edit keeps the image's words. Only the
// position the user changes is written.
TEST(PagesRows, IdlePositionsAboveTheModesMaxStayUntilEdited)
{
    ImageModel m;
    m.image.setByte(field::bBikeCode, 11);
    SetDefaultParameters(m);
    ASSERT_EQ(m.image.byte(field::bIdleMode), 0);
    ASSERT_GE(m.image.word(field::wIdleTargets), 1800);
    const ParamImage before = m.image;
    FakeView view = FakeView::FromLayout();
    ShownControls shown;
    ShowRowPage(13, m, {}, view, nullptr, &shown);
    EXPECT_EQ(view.at(paramUpDown(323)).max, 100);
    EXPECT_EQ(view.at(paramUpDown(323)).position, 100);
    StoreRowPage(13, m, view, &shown);
    EXPECT_EQ(m.image, before);

    view.type(paramUpDown(324), "60");
    StoreRowPage(13, m, view, &shown);
    EXPECT_EQ(m.image.word(field::wIdleTargets + 1), 60);
    EXPECT_EQ(m.image.word(field::wIdleTargets), before.word(field::wIdleTargets));
}

// Radio groups show an out-of-range byte as their last item; a store without a choice keeps the
// byte, a choice writes its item. The tuning mode is shown only and keeps its byte.
TEST(PagesRows, RadioBytesOutOfRange)
{
    FakeView view = FakeView::FromLayout();
    ImageModel m;
    ShownControls shown;
    m.image.setByte(field::bClutchMode, 9);
    ShowRowPage(15, m, {}, view, nullptr, &shown);
    const int last = view.at("RadioGroupClutchMode").itemCount - 1;
    EXPECT_EQ(view.at("RadioGroupClutchMode").itemIndex, last);
    EXPECT_TRUE(view.at("RadioGroupClutchMode").reenabled);
    StoreRowPage(15, m, view, &shown);
    EXPECT_EQ(m.image.byte(field::bClutchMode), 9);
    view.at("RadioGroupClutchMode").itemIndex = 0;
    StoreRowPage(15, m, view, &shown);
    EXPECT_EQ(m.image.byte(field::bClutchMode), 0);

    m.image.setByte(field::bTuningMode, 9);
    ShowRowPage(17, m, {}, view, nullptr, &shown);
    view.at("RadioGroupLadeniMode").itemIndex = 0;
    StoreRowPage(17, m, view, &shown);
    EXPECT_EQ(m.image.byte(field::bTuningMode), 9);
}

TEST(PagesRows, MonitorPageStoresOnlyTheAccelerationCorrection)
{
    FakeView view = FakeView::FromLayout();
    ImageModel m;
    m.currentPage = kMonitorPage;
    for (int n = 0; n < kImageSize; ++n)
        m.image.setByte(n, static_cast<uint8_t>(n * 7));
    const ParamImage before = m.image;
    view.type(ctl("UpDownAccKPlus"), "12");
    view.type(ctl("UpDownAccT0"), "34");
    PageState s;
    StorePageToImage(m, s, view);
    EXPECT_EQ(m.image.word(field::wAccelCorr), 12);
    EXPECT_EQ(m.image.word(field::wAccelCorr + 3), 34);
    for (int n = 0; n < kImageSize; ++n) {
        if (n < 2 * field::wAccelCorr || n >= 2 * field::wAccelCorr + 8) {
            ASSERT_EQ(m.image.byte(n), before.byte(n)) << n;
        }
    }
}

namespace {

// Controls that all hold one extreme: every up-down the same position, every box the same state,
// every group the same item, and a full or empty note.
class UniformView : public FakeView {
public:
    int pos = 0;
    bool tick = false;
    int item = 0;
    int Position(const Ctl&) override { return pos; }
    bool Checked(const Ctl&) override { return tick; }
    int ItemIndex(const Ctl&) override { return item; }
};

} // namespace

// Each row page's store writes exactly the fields the page owns: no row left out, none written
// to a neighbour's byte. Every up-down at a huge position stores all ones, at a very negative
// one all zeros, so each owned byte leaves the fill value in one of the two stores.
TEST(PagesRows, EachRowPageStoresExactlyItsOwnFields)
{
    struct Range {
        int first, last;
    };
    const std::vector<Range> accel = {{2642, 2649}}; // words 1321..1324, every page
    const std::map<int, std::vector<Range>> owned = {
        {0, {{0, 0}, {22, 32}, {35, 38}, {2700, 2849}}},
        {8, {{56, 57}, {305, 364}}},
        {9, {{67, 74}, {80, 97}}},
        {10, {{6, 21}, {33, 34}, {75, 76}, {194, 229}}},
        {13, {{2600, 2606}, {2608, 2625}, {2627, 2641}}},
        {14, {{98, 106}, {158, 159}}},
        {15, {{107, 135}}},
        {16, {{136, 138}, {140, 157}, {160, 185}}},
        {17, {{2652, 2661}}},
        {18, {}},
    };
    for (const auto& [page, ranges] : owned) {
        std::vector<bool> mine(kImageSize, false);
        for (const auto& list : {ranges, accel})
            for (const Range& r : list)
                for (int n = r.first; n <= r.last; ++n)
                    mine[static_cast<size_t>(n)] = true;
        std::vector<bool> written(kImageSize, false);
        for (bool high : {true, false}) {
            UniformView view;
            view.pos = high ? 99999 : -99999;
            view.tick = high;
            view.item = high ? 1 : 0;
            view.comboIndex = high ? 1 : 0; // codes 43 and 0
            view.memo = high ? std::string(149, 'x') : std::string();
            ImageModel m;
            for (auto& b : m.image.bytes)
                b = 0x5A;
            m.currentPage = static_cast<uint8_t>(page);
            PageState s;
            StorePageToImage(m, s, view);
            for (int n = 0; n < kImageSize; ++n)
                if (m.image.byte(n) != 0x5A)
                    written[static_cast<size_t>(n)] = true;
        }
        for (int n = 0; n < kImageSize; ++n)
            EXPECT_EQ(written[static_cast<size_t>(n)], mine[static_cast<size_t>(n)])
                << "page " << page << " byte " << n;
    }
}

// The idle step and the idle positions' Max follow the idle mode and the servo's percent flag,
// from the page's show and from its refresh alike, on all nine position up-downs.
TEST(PagesRows, IdleStepByModeAndPercentFlag)
{
    struct Case {
        int mode, percent, step, max;
    };
    const Case cases[] = {
        {0, 0, 1, 100},   {0, 1, 1, 100},    {1, 1, 1, 100},    {1, 0, 5, 5000},
        {3, 1, 1, 30000}, {2, 1, 10, 12000}, {7, 0, 10, 12000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " percent " + std::to_string(c.percent));
        ImageModel m;
        m.image.setByte(field::bIdleMode, static_cast<uint8_t>(c.mode));
        m.image.setByte(field::bIntakeServoPercent, static_cast<uint8_t>(c.percent));
        FakeView view = FakeView::FromLayout();
        ShowIdlePage(m, view);
        EXPECT_EQ(m.idleStep, c.step);
        EXPECT_EQ(m.idleStepMax, c.max);
        for (int k = 323; k <= 331; ++k) {
            EXPECT_EQ(view.at(paramUpDown(k)).increment, c.step) << k;
            EXPECT_EQ(view.at(paramUpDown(k)).max, c.max) << k;
        }

        ImageModel fresh;
        fresh.image = m.image;
        FakeView other = FakeView::FromLayout();
        PageState s;
        RefreshInputs in;
        in.page = in.activePageIndex = 13;
        ApplyRefresh(RefreshPage(fresh, TextTable{}, in, s), fresh, s, other);
        EXPECT_EQ(fresh.idleStep, c.step);
        EXPECT_EQ(fresh.idleStepMax, c.max);
        EXPECT_EQ(other.at(paramUpDown(331)).max, c.max);
        EXPECT_EQ(other.at(paramUpDown(323)).increment, c.step);
    }
}

namespace {

// One field of a row page as the page tables list it: the control, its image byte or word, and
// how the image value is shown (s * scale + offset).
enum class Typed { Number, Check, Radio };

struct TypedRow {
    int page;
    const char* name; // nullptr: ParamUpDowns index
    int index;
    int element;
    bool word;
    int scale;
    int offset;
    Typed kind = Typed::Number;
    bool showOnly = false; // its handler stores it
};

// Expands "control i of n" rows of the tables.
void addRange(std::vector<TypedRow>& rows, int page, int firstIndex, int count, int firstElement, bool word,
              int scale = 1, int offset = 0)
{
    for (int i = 0; i < count; ++i)
        rows.push_back({page, nullptr, firstIndex + i, firstElement + i, word, scale, offset});
}

std::vector<TypedRow> typedRows()
{
    std::vector<TypedRow> r = {
        {0, "UpDownStartLimiter", 0, 28, false, 100, 0},
        {0, "UpDownIgnLimiter", 0, 29, false, 100, 0},
        {0, "UpDownJetLimiter", 0, 30, false, 100, 0},
        {0, "UpDownRetardLimiterRpm", 0, 31, false, 100, 0},
        {0, "UpDownRetardLimiterAdv", 0, 32, false, 1, 0},
        {0, "UpDownChlazeni", 0, 35, false, 1, 0},
        {0, "UpDownRpmPulsu", 0, 36, false, 1, 0},
        {0, "UpDownRpmKorekce", 0, 37, false, 1, -100},
        {0, "UpDownIntakePortRpm", 0, 38, false, 100, 0},
        {9, "UpDownSyticCas1", 0, 67, false, 1, 0},
        {9, "UpDownSyticCas2", 0, 68, false, 1, 0},
        {9, "UpDownSyticCas3", 0, 69, false, 1, 0},
        {9, "UpDownSyticCas4", 0, 70, false, 1, 0},
        {9, "UpDownSyticKorekce0", 0, 71, false, 1, 100},
        {9, "UpDownSyticKorekce1", 0, 72, false, 1, 100},
        {9, "UpDownSyticKorekce2", 0, 73, false, 1, 100},
        {9, "UpDownSyticKorekce3", 0, 74, false, 1, 100},
        {9, "UpDownAkcelPrah", 0, 90, false, 10, 0},
        {9, "UpDownAkcelJet", 0, 91, false, 50, 0},
        {9, "UpDownStartJet", 0, 92, false, 1, 0},
        {10, "UpDownTps0", 0, 33, false, 10, 0},
        {10, "UpDownTps100", 0, 34, false, 10, 2500},
        {10, "UpDownApsTlak1", 0, 3, true, 1, 0},
        {10, "UpDownApsNapeti1", 0, 4, true, 1, 0},
        {10, "UpDownApsTlak2", 0, 5, true, 1, 0},
        {10, "UpDownApsNapeti2", 0, 6, true, 1, 0},
        {10, "UpDownIapsTlak1", 0, 7, true, 1, 0},
        {10, "UpDownIapsNapeti1", 0, 8, true, 1, 0},
        {10, "UpDownIapsTlak2", 0, 9, true, 1, 0},
        {10, "UpDownIapsNapeti2", 0, 10, true, 1, 0},
        {10, "UpDownPotencRozsah", 0, 76, false, 1, 0},
        {13, "UpDownIdleRpmMez", 0, 2601, false, 100, 0},
        {13, "UpDownIdleTpsMez", 0, 2602, false, 1, 0},
        {13, "UpDownIdleStepPuls", 0, 2604, false, 250, 0},
        {13, "UpDownIdleStepPerioda", 0, 2605, false, 1, 0},
        {13, "UpDownIdleStart", 0, 1320, true, 1, 0},
        {13, "UpDownIdleHyster", 0, 2606, false, 10, 0},
        {13, "UpDownIdleAdvNaRpm", 0, 2628, false, 1, 0},
        {13, "UpDownIdleAdvNaCas", 0, 2629, false, 1, 0},
        {13, "UpDownIdleMaxAdv", 0, 2630, false, 1, 0},
        {14, "UpDownGas1", 0, 99, false, 1, 0},
        {14, "UpDownGas2", 0, 100, false, 1, 0},
        {14, "UpDownGasT", 0, 101, false, 100, 0},
        {14, "UpDownGasD", 0, 102, false, 100, 0},
        {14, "UpDownRetard1", 0, 103, false, 1, 0},
        {14, "UpDownRetard2", 0, 104, false, 1, 0},
        {14, "UpDownRetardT", 0, 105, false, 100, 0},
        {14, "UpDownRetardD", 0, 106, false, 100, 0},
        {14, "UpDownGasJetKor1", 0, 158, false, 1, 100},
        {14, "UpDownGasJetKor2", 0, 159, false, 1, 100},
        {15, "UpDownClutchMinRpm", 0, 133, false, 100, 0},
        {15, "UpDownClutchJet", 0, 134, false, 1, 0},
        {15, "UpDownClutchAdv", 0, 135, false, 1, 0},
        {16, "UpDownPocetGear", 0, 137, false, 1, 0},
        {16, "UpDownGearAutoTime", 0, 154, false, 1, 0},
        {16, "UpDownGearAutoRpm", 0, 155, false, 100, 0},
        {16, "UpDownGearAutoTps", 0, 156, false, 1, 0},
        {16, "UpDownGearAutoBand", 0, 157, false, 1, 0},
        {16, "UpDownPulsuProSpeed", 0, 80, true, 1, 0},
        {17, "UpDownLadeniLambda", 0, 1326, true, 1, 0},
        {17, "UpDownLadeniHyster", 0, 2654, false, 10, 0},
        {17, "UpDownLadeniRpm", 0, 2655, false, 10, 0},
        {17, "UpDownLadeniTps", 0, 2656, false, 1, 0},
        {17, "UpDownLadeniCas", 0, 2657, false, 10, 0},
        {17, "UpDownLadeniKrok", 0, 2658, false, 1, 0},
        {17, "UpDownLadeniKanal", 0, 2660, false, 1, 0},
        {17, "UpDownMaxAcc", 0, 2661, false, 1, 0},
        // the acceleration correction, shown and stored with every page
        {18, "UpDownAccKPlus", 0, 1321, true, 1, 0},
        {18, "UpDownAccKMinus", 0, 1322, true, 1, 0},
        {18, "UpDownAccT100", 0, 1323, true, 1, 0},
        {18, "UpDownAccT0", 0, 1324, true, 1, 0},
        // the check boxes and radio groups: ticked for a byte not 0 and stored as 1 or 0; the item
        // index
        {0, "CheckBoxZakazCteni", 0, 1, false, 1, 0, Typed::Check, true},
        {0, "CheckBoxFallEnable", 0, 22, false, 1, 0, Typed::Check},
        {0, "CheckBoxBlokEnable", 0, 23, false, 1, 0, Typed::Check},
        {0, "CheckBoxAktFall", 0, 24, false, 1, 0, Typed::Check},
        {0, "CheckBoxAktClutch", 0, 25, false, 1, 0, Typed::Check},
        {0, "CheckBoxAktStartLimiter", 0, 26, false, 1, 0, Typed::Check},
        {0, "CheckBoxAktRpm", 0, 27, false, 1, 0, Typed::Check},
        {8, "RadioGroupPolohaA", 0, 56, false, 1, 0, Typed::Radio},
        {8, "RadioGroupPolohaB", 0, 57, false, 1, 0, Typed::Radio},
        {10, "RadioGroupPotencMode", 0, 75, false, 1, 0, Typed::Radio},
        {13, "RadioGroupIdleMode", 0, 2600, false, 1, 0, Typed::Radio},
        {13, "CheckBoxIdleSmerReg", 0, 2603, false, 1, 0, Typed::Check},
        {13, "CheckBoxIdleAdvOn", 0, 2627, false, 1, 0, Typed::Check},
        {14, "CheckBoxGas", 0, 98, false, 1, 0, Typed::Check},
        {15, "RadioGroupClutchMode", 0, 120, false, 1, 0, Typed::Radio},
        {15, "CheckBoxTempDisplay", 0, 107, false, 1, 0, Typed::Check},
        {16, "RadioGroupGearSystem", 0, 136, false, 1, 0, Typed::Radio},
        {16, "RadioGroupSpeedMode", 0, 138, false, 1, 0, Typed::Radio},
        {17, "RadioGroupLadeniMode", 0, 2650, false, 1, 0, Typed::Radio, true},
        {17, "CheckBoxLadeniPolarita", 0, 2659, false, 1, 0, Typed::Check},
    };
    addRange(r, 8, 181, 15, 305, false, 100);
    addRange(r, 8, 196, 15, 320, false, 5);
    addRange(r, 8, 211, 15, 335, false, 100);
    addRange(r, 8, 226, 15, 350, false, 5);
    addRange(r, 9, 241, 5, 80, false);
    addRange(r, 9, 246, 5, 85, false);
    addRange(r, 9, 251, 5, 93, false, 1, -100);
    addRange(r, 10, 256, 9, 97, true);
    addRange(r, 10, 265, 9, 106, true);
    addRange(r, 13, 323, 9, 1304, true);
    addRange(r, 13, 332, 9, 2631, false, 50);
    addRange(r, 15, 299, 6, 108, false, 100);
    addRange(r, 15, 305, 6, 114, false, 100);
    addRange(r, 15, 311, 6, 121, false, 5);
    addRange(r, 15, 317, 6, 127, false, 10);
    addRange(r, 16, 274, 7, 70, true);
    addRange(r, 16, 281, 6, 81, true);
    addRange(r, 16, 293, 6, 174, false, 1, -100);
    addRange(r, 16, 287, 6, 180, false);
    return r;
}

} // namespace

// Each numeric field of the row pages, typed from the page tables: the show puts s * scale +
// offset on its control, the store puts the control's value back into its own byte or word.
TEST(PagesRows, EveryNumericFieldShowsAndStoresItsOwnElementWithItsScale)
{
    for (const TypedRow& row : typedRows()) {
        if (row.kind != Typed::Number)
            continue;
        const Ctl c = row.name ? Ctl{row.name} : paramUpDown(row.index);
        SCOPED_TRACE(c.key());
        const int page = row.page == 18 ? 14 : row.page;
        FakeView view = FakeView::FromLayout();
        ImageModel m;
        m.image.setByte(field::bBikeCode, 17);
        m.image.setByte(field::bIdleMode, 2); // idle positions reach 12000
        const pagetest::FakeControl start = view.at(c);
        // Two stored values the control can show, the first unlike its start position.
        std::vector<int> fits;
        for (int s : {7, 120, 3, 12, 1, 0, 200, 100, 101, 110, 90, 95, 250, 2, 4, 5, 6})
            if (s * row.scale + row.offset >= start.min && s * row.scale + row.offset <= start.max &&
                (!fits.empty() || s * row.scale + row.offset != start.position))
                fits.push_back(s);
        ASSERT_GE(fits.size(), 2u);
        const int s1 = fits[0], s2 = fits[1];
        auto element = [&] { return row.word ? m.image.word(row.element) : m.image.byte(row.element); };
        auto put = [&](int s) {
            if (row.word)
                m.image.setWord(row.element, static_cast<uint16_t>(s));
            else
                m.image.setByte(row.element, static_cast<uint8_t>(s));
        };
        put(s1);
        ShowRowPage(page, m, {}, view);
        ShowRows(AccelCorrBindings(), m.image, view);
        EXPECT_EQ(view.Position(c), s1 * row.scale + row.offset);
        view.type(c, std::to_string(s2 * row.scale + row.offset));
        StoreRowPage(page, m, view);
        StoreRows(AccelCorrBindings(), m.image, view);
        EXPECT_EQ(element(), s2);
    }
}

// Each check box and radio group of the row pages, typed from the page tables: a byte other than
// 0 ticks its box (40 as well as 1), a byte is its group's item; a changed box or group goes back
// into its own byte and no other. The boxes and groups their handlers store are shown only.
TEST(PagesRows, EveryCheckBoxAndRadioGroupShowsAndStoresItsOwnByte)
{
    for (const TypedRow& row : typedRows()) {
        if (row.kind == Typed::Number)
            continue;
        const Ctl c{row.name};
        SCOPED_TRACE(c.key());
        FakeView view = FakeView::FromLayout();
        ImageModel m;
        m.image.setByte(field::bBikeCode, 17);
        const bool check = row.kind == Typed::Check;
        m.image.setByte(row.element, check ? 40 : 1);
        ShownControls shown;
        ShowRowPage(row.page, m, {}, view, nullptr, &shown);
        if (check)
            EXPECT_TRUE(view.Checked(c));
        else
            EXPECT_EQ(view.ItemIndex(c), 1);
        const ParamImage before = m.image;
        StoreRowPage(row.page, m, view, &shown);
        EXPECT_EQ(m.image, before) << "a store without a change keeps 40";

        if (check)
            view.at(c).checked = false;
        else
            view.at(c).itemIndex = 0;
        StoreRowPage(row.page, m, view, &shown);
        ParamImage want = before;
        if (!row.showOnly)
            want.setByte(row.element, 0);
        EXPECT_EQ(m.image, want);
        if (check && !row.showOnly) {
            ShowRowPage(row.page, m, {}, view, nullptr, &shown);
            view.at(c).checked = true;
            StoreRowPage(row.page, m, view, &shown);
            EXPECT_EQ(m.image.byte(row.element), 1);
        }
    }
}
