// Looking at a page is not editing it: a page shown, stored, validated and shown again leaves the
// image as the first show left it, for the default sets and for values the controls cannot hold;
// a Verify right after a good Read says OK on every page; the older-map import gives the same
// base maps whatever page is active; a servo map in percent steps only up to 100.
#include "link/sim_unit.h" // before Qt: its fault rules have a member named "forever"

#include <QTemporaryDir>

#include <sstream>
#include <vector>

#include "files/old_maps.h"
#include "files/percent_export.h"
#include "image/defaults.h"
#include "image/engine_consts.h"
#include "image/map_pages.h"
#include "image/row_pages.h"
#include "image/validation.h"
#include "main_window_fixture.h"
#include "platform/sys/atomic_file.h"

using namespace korvane;

namespace {

// The image elements one binding shows: a control, or a run of like controls.
struct Bound {
    int page;
    std::string what;
    bool word;
    std::vector<int> elements; // byte or word indices
};

void addRows(std::vector<Bound>& out, int page, std::span<const RowBinding> rows)
{
    for (const RowBinding& b : rows) {
        Bound f{page, b.control_at(0).key(), b.kind == BindKind::Word, {}};
        for (int i = 0; i < b.count; ++i)
            f.elements.push_back(b.element(i));
        out.push_back(std::move(f));
    }
}

Bound run(int page, std::string what, bool word, int first, int count)
{
    Bound f{page, std::move(what), word, {}};
    for (int i = 0; i < count; ++i)
        f.elements.push_back(first + i);
    return f;
}

// Every binding of one page: the row tables, the note and the bike code on page 0; on a map page
// its RPM axis, the pressure axis, the grid, the extras and the two boxes stored one by one.
std::vector<Bound> PageBindings(int page)
{
    std::vector<Bound> out;
    if (!isMapPage(page)) {
        addRows(out, page, RowPageBindings(page));
        if (page == 0) {
            out.push_back(run(0, "Memo1", false, field::bMemoNotes, 150));
            out.push_back(run(0, "ComboBoxBike", false, field::bBikeCode, 1));
        }
        return out;
    }
    PageState s;
    SetMapOffsets(page, s);
    out.push_back(run(page, "RPM axis", false, s.axisOffset, field::kAxisPoints));
    out.push_back(run(page, "pressure axis", true, field::wIapAxis, field::kMapRows));
    out.push_back(run(page, "grid", PercentMapOf(page) >= 0, s.mapOffset, field::kMapCells));
    addRows(out, page, MapExtraBindings(page));
    if (page == 1)
        out.push_back(run(1, "CheckBoxTps_Uni", false, field::bAdvanceTpsRows, 1));
    if (page == 11)
        out.push_back(run(11, "CheckBoxProcenta", false, field::bIntakeServoPercent, 1));
    if (page == 12)
        out.push_back(run(12, "CheckBoxProcenta", false, field::bExhaustServoPercent, 1));
    return out;
}

class LookingAtPages : public ui_test::MainWindowTest {
protected:
    // The validated default set of a bike, as New leaves it.
    void Defaults(uint8_t bike)
    {
        img().setByte(field::bBikeCode, bike);
        w->Model.activePageOnly = 0;
        SetDefaultParameters(w->Model);
        SetModelEngineType(w->Model);
        w->ImageReplaced();
        w->CheckParamLimits();
    }
    // Shows the page, stores it, validates and shows it again: the image is the one the first
    // show left (which holds the show's own derivations).
    ::testing::AssertionResult LookAt(int page)
    {
        OpenPage(page);
        const ParamImage shown = img();
        w->StorePageToImage();
        w->CheckParamLimits();
        w->ShowActivePage();
        for (int n = 0; n < kImageSize; ++n)
            if (img().byte(n) != shown.byte(n))
                return ::testing::AssertionFailure() << "page " << page << ": byte " << n << " was "
                                                     << int(shown.byte(n)) << ", is " << int(img().byte(n));
        return ::testing::AssertionSuccess();
    }
    // From `start`, the binding's elements at 0 or at their largest value, validated, then looked
    // at on the binding's page.
    void LookAtExtreme(const ImageModel& start, const Bound& b, bool high, const std::string& variant = {})
    {
        w->Model = start;
        for (int e : b.elements) {
            if (b.word)
                img().setWord(e, high ? 65535 : 0);
            else
                img().setByte(e, high ? 255 : 0);
        }
        w->ImageReplaced();
        w->CheckParamLimits();
        EXPECT_TRUE(LookAt(b.page)) << b.what << (high ? " at its largest" : " at 0") << variant;
    }
};

} // namespace

// Bike 11 with the Idle page opened and stored gave idle positions of 100; the same for 38 more.
TEST_F(LookingAtPages, EveryDefaultSetOnEveryPage)
{
    for (int bike = 0; bike < 54; ++bike) {
        SCOPED_TRACE("bike " + std::to_string(bike));
        Defaults(static_cast<uint8_t>(bike));
        for (int page = 0; page < kPageCount; ++page)
            EXPECT_TRUE(LookAt(page));
    }
}

TEST_F(LookingAtPages, RowPageBindingsAtZeroAndAtTheirLargest)
{
    Defaults(11);
    const ImageModel start = w->Model;
    for (int page : {0, 8, 9, 10, 13, 14, 15, 16, 17})
        for (const Bound& b : PageBindings(page))
            for (bool high : {false, true})
                LookAtExtreme(start, b, high);
    // Idle positions beyond each mode's Max, the intake servo in raw units and in percent.
    for (uint8_t mode : {0, 1, 3}) {
        for (uint8_t percent : {0, 1}) {
            w->Model = start;
            img().setByte(field::bIdleMode, mode);
            img().setByte(field::bIntakeServoPercent, percent);
            const ImageModel idle = w->Model;
            for (bool high : {false, true})
                LookAtExtreme(idle, run(13, "idle positions", true, field::wIdleTargets, 9), high,
                              " in idle mode " + std::to_string(mode) + " percent " + std::to_string(percent));
        }
    }
}

// The acceleration correction is stored from every page, the Monitor page included.
TEST_F(LookingAtPages, AccelerationCorrectionAtZeroAndAtItsLargestOnEveryPage)
{
    Defaults(11);
    const ImageModel start = w->Model;
    for (int page = 0; page < kPageCount; ++page) {
        std::vector<Bound> accel;
        addRows(accel, page, AccelCorrBindings());
        for (const Bound& b : accel)
            for (bool high : {false, true})
                LookAtExtreme(start, b, high);
    }
}

TEST_F(LookingAtPages, MapPageBindingsAtZeroAndAtTheirLargest)
{
    Defaults(11);
    img().setByte(field::bIntakeServoEnable, 1);
    img().setByte(field::bExhaustServoEnable, 1);
    const ImageModel start = w->Model;
    for (int page : {1, 2, 3, 4, 5, 6, 7, 11, 12}) {
        // Servo maps in both units; the channel maps also in Coupled mode.
        std::vector<std::pair<int, uint8_t>> variants = {{-1, 0}};
        if (page == 11)
            variants = {{field::bIntakeServoPercent, 0}, {field::bIntakeServoPercent, 1}};
        if (page == 12)
            variants = {{field::bExhaustServoPercent, 0}, {field::bExhaustServoPercent, 1}};
        if (page >= 2 && page <= 5)
            variants = {{field::bInjectionMode, 0}, {field::bInjectionMode, 1}};
        for (const auto& [byte, value] : variants) {
            ImageModel from = start;
            if (byte >= 0)
                from.image.setByte(byte, value);
            const std::string variant =
                byte < 0 ? "" : " with byte " + std::to_string(byte) + " = " + std::to_string(value);
            for (const Bound& b : PageBindings(page))
                for (bool high : {false, true})
                    LookAtExtreme(from, b, high, variant);
        }
    }
}

// Idle mode 1 with the intake servo in percent, positions at 40: mode 0 turns them into 2000,
// which its up-downs show as 100; a store of the page in between keeps 2000, so mode 1 gives 40
// back.
TEST_F(LookingAtPages, IdlePositionsSurviveAStoreInAnotherIdleMode)
{
    img().setByte(field::bIdleMode, 1);
    img().setByte(field::bIntakeServoPercent, 1);
    for (int i = 0; i < 9; ++i)
        img().setWord(field::wIdleTargets + i, 40);
    Settle();
    OpenPage(13);
    auto* mode = w->Get<vcl::TRadioGroup>("RadioGroupIdleMode");
    mode->SetItemIndex(0);
    w->Handlers.FireNotify("RadioGroupIdleModeClick", mode);
    EXPECT_EQ(img().word(field::wIdleTargets), 2000);
    EXPECT_EQ(w->ParamUpDowns[323]->Position(), 100);
    w->StorePageToImage();
    w->AfterParamEdit();
    EXPECT_EQ(img().word(field::wIdleTargets + 8), 2000);
    mode->SetItemIndex(1);
    w->Handlers.FireNotify("RadioGroupIdleModeClick", mode);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(img().word(field::wIdleTargets + i), 40) << i;
}

// A number typed into one field and not committed with Enter is still a change when an arrow of
// another field commits the page.
TEST_F(LookingAtPages, ATypedValueIsStoredWithTheNextEdit)
{
    OpenPage(9);
    const int next = img().byte(85) + 1;
    w->ParamEdits[241]->SetText("123");
    w->ParamUpDowns[246]->Step(vcl::btNext);
    EXPECT_EQ(img().byte(80), 123);
    EXPECT_EQ(img().byte(85), next);
}

namespace {

// The older-map import's file dialog, answered by the test.
struct OneFileDialog : vcl::IFileDialogService {
    QString answer;
    std::optional<QString> Execute(const vcl::TFileDialogRequest&) override { return answer; }
};

} // namespace

// A file whose Inj-3A axis ends in 0: validation raises byte 424 to 151. The base maps follow the
// validated axis whatever page is active, so the export does not depend on it; the imported
// words stay as the import and validation left them.
TEST_F(LookingAtPages, OlderMapImportWithARowPageActiveUsesTheValidatedAxes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.map");
    std::string text = "RPM_JET_3A";
    for (int i = 0; i < 14; ++i)
        text += " " + std::to_string(2000 + 1000 * i);
    text += " 0\n";
    ASSERT_TRUE(sys::writeFileAtomic(QFile::encodeName(path).toStdString(), text));
    OneFileDialog dialogs;
    dialogs.answer = path;
    vcl::IFileDialogService* previous = &vcl::FileDialogs();
    vcl::SetFileDialogService(&dialogs);

    ImageModel expected = w->Model;
    ASSERT_TRUE(ReadOldMapsFile(QFile::encodeName(path).toStdString(), expected));
    uint8_t language = korvane::LanguageIndex, com = w->Link->ComPortChoice, port = w->Link->AutoPortIndex;
    CheckParamLimits(expected, language, com, port);
    ASSERT_EQ(expected.image.byte(424), 151);

    OpenPage(9);
    w->OpenOldMapsClick(nullptr);
    vcl::SetFileDialogService(previous);
    EXPECT_EQ(img(), expected.image);
    const InjMapSet onRowPage = w->Model.baseInjMaps;
    const std::string exportOnRowPage = CurrentPercentMapSections(w->Model);

    OpenPage(4);
    EXPECT_EQ(w->Model.baseInjMaps, onRowPage);
    EXPECT_EQ(CurrentPercentMapSections(w->Model), exportOnRowPage);
    EXPECT_EQ(img(), expected.image);
}

// The intake servo map in percent with row 0 at 100 %: the plus tool on the whole map leaves it
// at 100, the grid's maximum.
TEST_F(LookingAtPages, PlusToolStopsAServoMapInPercentAt100)
{
    img().setByte(field::bIntakeServoEnable, 1);
    img().setByte(field::bIntakeServoPercent, 1);
    for (int i = 0; i < field::kMapCells; ++i)
        img().setByte(field::bIntakeServoMap + i, i < 15 ? 100 : 50);
    Settle();
    OpenPage(11);
    w->Get<vcl::TCheckBox>("CheckBoxAll_Uni")->SetChecked(true);
    w->StorePageToImage();
    w->Handlers.FireNotify("MenuToolsPlusClick", w->Get<vcl::TMenuItem>("MenuToolsPlus"));
    EXPECT_EQ(img().byte(field::bIntakeServoMap), 100);
    EXPECT_EQ(img().byte(field::bIntakeServoMap + 15), 51);
    EXPECT_EQ(w->ParamUpDowns[kGridPair]->Position(), 100);
}

namespace {

// The window's link on the simulated unit, on a virtual clock the test advances by 55 ms a tick.
class VerifyAfterRead : public ui_test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        port = std::make_unique<SimLinePort>(line, now);
        const LinkHooks hooks = w->Link->hooks;
        w->Link = std::make_unique<UnitLink>(w->Model.image, *port, w->TextTable);
        w->Link->hooks = hooks;
        w->Link->OpenComPort();
        hlaseni = w->Get<vcl::TLabel>("LabelHlaseni");
    }
    bool RunTransfer()
    {
        for (int i = 0; i < 400; ++i) {
            now += 55000;
            w->Timer1Timer(nullptr);
            if (w->Link->TransferMode == ModeIdle)
                return true;
        }
        return false;
    }

    SimUnit unit;
    SimLine line{unit};
    double now = 0;
    std::unique_ptr<SimLinePort> port;
    vcl::TLabel* hlaseni = nullptr;
};

} // namespace

// The unit holds a validated image with values the pages cannot show as they are: idle positions
// above idle mode 0's Max, an Inj-IAP word that is no whole percent, acceleration words above
// 30000, a ticked box of 40, a radio byte past its last item, raw servo cells above 250 and a
// percent flag of 2. Read, then Verify without an edit, from every page: both say OK and the
// image is the unit's.
TEST_F(VerifyAfterRead, VerifyWithoutAnEditIsOkOnEveryPage)
{
    ImageModel held = w->Model; // bike 11's default set
    ASSERT_EQ(held.image.byte(field::bIdleMode), 0);
    ASSERT_EQ(held.image.word(field::wIdleTargets), 1800);
    held.image.setWord(field::wInjIapMap, 1661);
    held.image.setWord(field::wAccelCorr, 40000);
    held.image.setWord(field::wAccelCorr + 3, 65535);
    held.image.setByte(22, 40);
    held.image.setByte(field::bPolohaModeA, 9);
    held.image.setByte(field::bIntakeServoMap + 20, 253);
    held.image.setByte(field::bExhaustServoPercent, 2);
    uint8_t language = 0, com = 1, autoPort = 0;
    CheckParamLimits(held, language, com, autoPort);
    ASSERT_EQ(held.image.word(field::wInjIapMap), 1661);
    ASSERT_EQ(held.image.word(field::wAccelCorr), 40000);
    unit.memory = held.image;

    for (int page = 0; page < kPageCount; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        OpenPage(page);
        w->MenuReadClick(nullptr);
        ASSERT_TRUE(RunTransfer());
        EXPECT_EQ(hlaseni->Caption(), "Verify: OK");
        w->MenuVerifyClick(nullptr);
        ASSERT_TRUE(RunTransfer());
        EXPECT_EQ(hlaseni->Caption(), "Verify: OK");
        EXPECT_EQ(img(), held.image);
    }
    EXPECT_EQ(unit.memory, held.image);
}
