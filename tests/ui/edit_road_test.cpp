// The road of an edit on the real window: whatever replaces the image brings what the image
// implies with it, and no user action sends the unit a value the user did not choose.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <deque>

#include "app/formhlav.h"
#include "files/param_file.h"
#include "image/bike_models.h"
#include "image/defaults.h"
#include "image/inj_defaults.h"
#include "image/percent_maps.h"
#include "image/validation.h"
#include "lang/caption_texts.h"
#include "lang/language.h"
#include "link/unit_frame.h"
#include "platform/vcl.h"

#include "main_window_fixture.h"

namespace {

namespace field = korvane::field;
using korvane::ParamImage;

// The validated default set of a bike, as a unit or a file would hold it.
ParamImage BikeImage(uint8_t code, int channels = -1)
{
    korvane::ImageModel m;
    m.image.setByte(field::bBikeCode, code);
    korvane::SetDefaultParameters(m);
    if (channels >= 0)
        m.image.setByte(field::bChannelCount, static_cast<uint8_t>(channels));
    uint8_t lang = 0, com = 0, port = 0;
    korvane::CheckParamLimits(m, lang, com, port);
    return m.image;
}

// A parameter file of `image` as the program writes it.
bool SaveImage(const QString& path, const ParamImage& image)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const std::string text = korvane::WriteTextParamFile(image, {});
    return f.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

// A choke and a non-choke bike, with 2 and 4 channels.
struct BikeCase {
    const char* what;
    uint8_t bike;
    int channels; // -1: the bike's own count
};
constexpr BikeCase kBikeCases[] = {{"choke bike, 2 channels", 38, 2}, {"4 channels", 11, -1}, {"2 channels", 24, -1}};

struct ScriptedFiles : vcl::IFileDialogService {
    std::deque<std::optional<QString>> answers;
    std::optional<QString> Execute(const vcl::TFileDialogRequest&) override
    {
        if (answers.empty() || !answers.front()) {
            if (!answers.empty())
                answers.pop_front();
            return std::nullopt;
        }
        const QString path = *answers.front();
        answers.pop_front();
        return path;
    }
};

class EditRoad : public ui_test::MainWindowTest {
protected:
    void SetUp() override
    {
        vcl::SetFileDialogService(&files);
        MainWindowTest::SetUp();
        IdleLink();
        boxes.boxes.clear();
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        vcl::SetFileDialogService(previousFiles);
    }
    void Click(const char* item) { w->Get<vcl::TMenuItem>(item)->Click(); }
    void Press(const char* button) { w->Get<vcl::TSpeedButton>(button)->OnClick(nullptr); }
    void ProgramAtOnce(bool on)
    {
        w->Get<vcl::TCheckBox>("CheckBoxProgHned")->SetChecked(on);
        w->Link->identityConfirmed = true;
    }
    // A whole Read answered frame by frame by a unit holding `unit`.
    void ReadFromUnit(const ParamImage& unit)
    {
        w->MenuReadClick(w->Get<vcl::TButton>("ButtonRead"));
        for (int block = 0; block <= 19; ++block) {
            korvane::UnitFrame f{};
            f[0] = static_cast<uint8_t>(w->Link->CurrentCommand | korvane::kReplyBit);
            if (block == 0) {
                f[1 + korvane::kIdReadPermission] = 1;
                f[1 + korvane::kIdProtocolVersion] = 73;
            } else {
                std::memcpy(f.data() + 1, unit.block(block), korvane::kFrameData);
            }
            korvane::SealFrame(f);
            std::copy(f.begin(), f.end(), w->Link->RxBuffer.begin());
            w->Link->HandleUnitReply();
        }
    }
    // Clicks a typed value into grid cell i of the map editor (the click commits it).
    void TypeCell(int i, int value)
    {
        auto* e = w->ParamEdits[static_cast<size_t>(25 + i)];
        e->SetText(QString::number(value));
        e->OnClick(e);
    }
    // What the image implies: the choke flag, the base maps and the texts of its bike and its
    // channel count.
    void ExpectStateFollowsImage(const char* what)
    {
        SCOPED_TRACE(what);
        const bool choke = img().byte(field::bBikeCode) == 38;
        EXPECT_EQ(w->Model.chokeModel, choke ? 1 : 0);
        korvane::ImageModel fresh;
        fresh.image = img();
        korvane::RebuildBaseInjMaps(fresh);
        EXPECT_EQ(w->Model.baseInjMaps, fresh.baseInjMaps);
        EXPECT_EQ(w->Get<vcl::TLabel>("LabelIdleHyster")->Caption().toStdString(),
                  choke ? "Desired RPM" : "Hysteresis [rpm]");
        const int channels = img().byte(field::bChannelCount);
        const char* suffix = channels == 1 ? " 1" : channels == 2 ? " 1,2" : channels == 3 ? " 1,2,3" : " 1,2,3,4";
        EXPECT_EQ(w->TextTable[korvane::TextCylinderCorrection], std::string("Correction for cylinder") + suffix);
        // Without a link the monitor's pilot-light placeholder names the light of this bike.
        if (w->Get<vcl::TLabel>(korvane::kNoLinkLabelName)->Visible()) {
            EXPECT_EQ(w->Get<vcl::TLabel>("LabelMonPilotLight")->Caption().toStdString(),
                      choke ? "Choke - ---" : "Gear Shift Light - ---");
        }
    }

    ScriptedFiles files;
    vcl::IFileDialogService* previousFiles = &vcl::FileDialogs();
};

} // namespace

TEST_F(EditRoad, UndoAndRedoOfABikeChangeBringTheChokeFlagAndTheTexts)
{
    OpenPage(0);
    w->UndoInit();
    ASSERT_EQ(img().byte(0), 11);
    auto* bike = w->Get<vcl::TComboBox>("ComboBoxBike");
    int item38 = -1;
    for (int i = 0; i < korvane::kBikeModelCount; ++i)
        if (korvane::BikeModelTable[static_cast<size_t>(i)].code == 38)
            item38 = i;
    ASSERT_GE(item38, 0);
    boxes.answers = {vcl::mrNo};
    bike->setCurrentIndex(item38);
    bike->OnChange(bike);
    ASSERT_EQ(img().byte(0), 38);
    ExpectStateFollowsImage("bike 38 chosen");

    Press("SpeedButtonZpet");
    ASSERT_EQ(img().byte(0), 11);
    ExpectStateFollowsImage("undo");
    Press("SpeedButtonZnovu");
    ASSERT_EQ(img().byte(0), 38);
    ExpectStateFollowsImage("redo");

    // A two-channel image and back, through the ring.
    img() = BikeImage(24);
    ASSERT_EQ(img().byte(field::bChannelCount), 2);
    w->ImageReplaced();
    w->AfterParamEdit();
    ExpectStateFollowsImage("bike 24");
    Press("SpeedButtonZpet");
    ExpectStateFollowsImage("undo to bike 38");
}

TEST_F(EditRoad, AReadBringsTheUnitsChokeFlagChannelsAndBaseMaps)
{
    for (const BikeCase& c : kBikeCases) {
        const ParamImage unit = BikeImage(c.bike, c.channels);
        ReadFromUnit(unit);
        ASSERT_EQ(img(), unit) << c.what;
        EXPECT_EQ(w->Link->TransferMode, korvane::ModeVerify); // the follow-on Verify
        ExpectStateFollowsImage(c.what);
    }
}

TEST_F(EditRoad, OpeningAFileBringsItsChokeFlagAndTexts)
{
    QTemporaryDir dir;
    for (const BikeCase& c : kBikeCases) {
        const ParamImage file = BikeImage(c.bike, c.channels);
        const QString path = dir.filePath(QStringLiteral("bike%1.ign").arg(c.bike));
        ASSERT_TRUE(SaveImage(path, file));
        files.answers = {path};
        Click("MenuOpen");
        ASSERT_EQ(img().byte(0), c.bike) << c.what;
        ExpectStateFollowsImage(c.what);
    }
    // Open for the actual page keeps the bike; what it implies still matches the image.
    const ParamImage file = BikeImage(38, 2);
    const QString path = dir.filePath("page.ign");
    ASSERT_TRUE(SaveImage(path, file));
    OpenPage(0);
    files.answers = {path};
    Click("MenuOpenActPage");
    EXPECT_EQ(img().byte(0), 24);
    ExpectStateFollowsImage("open for the bike page");
}

TEST_F(EditRoad, TheOlderMapImportKeepsTheBaseMapsOfTheImportedAxes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.ign");
    std::string text = "RPM_JET_14A";
    for (int i = 0; i < 15; ++i) {
        text += ' ';
        text += std::to_string(1500 + 700 * i);
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(text));
    f.close();
    files.answers = {path};
    w->Handlers.FireNotify("OpenOldMapsClick", w->Get<vcl::TMenuItem>("OpenOldMaps"));
    ASSERT_EQ(img().byte(380), 15);
    ExpectStateFollowsImage("older maps");
}

TEST_F(EditRoad, AReadIsAnUndoStepOfItsOwnThatProgramsNothing)
{
    ProgramAtOnce(true);
    const ParamImage before = img();
    ParamImage unit = BikeImage(11);
    unit.setByte(35, 90); // a setting of the unit the defaults put back to 100
    unit.setByte(2700, 'U');
    ReadFromUnit(unit);
    EXPECT_EQ(w->Link->TransferMode, korvane::ModeVerify);
    EXPECT_EQ(w->Link->BlockToProgram, (std::array<uint8_t, 20>{}));
    EXPECT_TRUE(w->Undo.CanUndo());

    // Read, one edit, undo: back to the unit's image, not the one before the Read.
    w->Link->TransferMode = korvane::ModeIdle;
    img().setByte(2701, 'V');
    w->AfterParamEdit();
    w->Link->TransferMode = korvane::ModeIdle;
    w->Link->BlockToProgram.fill(0);
    Press("SpeedButtonZpet");
    EXPECT_EQ(img(), unit);
    // Undoing the Read itself programs the image from before it, as asked.
    w->Link->TransferMode = korvane::ModeIdle;
    w->Link->BlockToProgram.fill(0);
    Press("SpeedButtonZpet");
    EXPECT_EQ(img(), before);
    EXPECT_EQ(w->Link->TransferMode, korvane::ModeProgram);
    EXPECT_EQ(w->Link->BlockToProgram[19], 1);

    // A new user: Read, then New and Yes writes the defaults that differ from the unit.
    ReadFromUnit(unit);
    w->Link->TransferMode = korvane::ModeIdle;
    boxes.answers = {vcl::mrYes};
    Click("MenuNew");
    EXPECT_EQ(img().byte(35), 100);
    EXPECT_EQ(w->Link->TransferMode, korvane::ModeProgram);
    EXPECT_EQ(w->Link->BlockToProgram[1], 1);
    EXPECT_EQ(w->Link->BlockToProgram[19], 1); // the unit's note is cleared
}

TEST_F(EditRoad, NoToolTurnsAFullOpenServoTargetIntoOne)
{
    // Page 11 is the intake servo (bytes 2450 on), page 12 the exhaust servo (2300 on).
    for (int page : {11, 12}) {
        SCOPED_TRACE(page);
        const int map = page == 11 ? 2450 : 2300;
        img().setByte(page == 11 ? field::bIntakeServoPercent : field::bExhaustServoPercent, 0);
        for (int i = 0; i < 150; ++i)
            img().setByte(map + i, 249);
        OpenPage(page);
        Settle();
        // The raw grid's first row stops at 249 x 20; the second row keeps 5000.
        EXPECT_EQ(w->ParamUpDowns[25]->Max(), 4980);
        EXPECT_EQ(w->ParamUpDowns[25 + 14]->Max(), 4980);
        EXPECT_EQ(w->ParamUpDowns[25 + 15]->Max(), 5000);

        // The whole-map plus and the column spin leave the first row at 249.
        w->Pages.wholeMapFlags[static_cast<size_t>(page)] = 1;
        Click("MenuToolsPlus");
        EXPECT_EQ(img().byte(map), 249);
        EXPECT_EQ(img().byte(map + 14), 249);
        EXPECT_EQ(img().byte(map + 15), 250);
        auto* col = w->ColumnSpinButtons[3];
        col->OnUpClick(col);
        EXPECT_EQ(img().byte(map + 3), 249);
        EXPECT_EQ(img().byte(map + 15 + 3), 251);

        // Typing the grid's maximum into a first-row cell stores 249.
        TypeCell(2, 5000); // above the row's maximum: not taken
        EXPECT_EQ(img().byte(map + 2), 249);
        img().setByte(map + 2, 100);
        w->AfterParamEdit();
        TypeCell(2, 4980);
        EXPECT_EQ(img().byte(map + 2), 249);

        // Raw, percent, raw: 249 is 100 % and 100 % is 249 in the first row.
        auto* box = w->Get<vcl::TCheckBox>("CheckBoxProcenta");
        box->SetChecked(true);
        box->OnMouseUp(box, vcl::TMouseButton::mbLeft, {}, 1, 1);
        EXPECT_EQ(img().byte(map), 100);
        EXPECT_EQ(w->ParamUpDowns[25]->Max(), 100); // the percent grid keeps its maximum
        Click("MenuToolsPlus");                     // 100 % stays 100 % (250 would be 100 % too)
        box->SetChecked(false);
        box->OnMouseUp(box, vcl::TMouseButton::mbLeft, {}, 1, 1);
        EXPECT_EQ(img().byte(map), 249);
        EXPECT_EQ(img().byte(map + 14), 249);
        w->Pages.wholeMapFlags[static_cast<size_t>(page)] = 0;
    }
}

TEST_F(EditRoad, SpaceOnAMouseReleaseBoxRunsItsHandlerOnceAsAClickDoes)
{
    img().setByte(field::bIntakeServoPercent, 0);
    for (int i = 0; i < 150; ++i)
        img().setByte(2450 + i, 100);
    OpenPage(11);
    Settle();
    auto* box = w->Get<vcl::TCheckBox>("CheckBoxProcenta");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    ASSERT_TRUE(box->Checked());
    EXPECT_EQ(img().byte(field::bIntakeServoPercent), 1);
    EXPECT_EQ(img().byte(2450 + 20), 40); // 100 raw is 40 %
    EXPECT_TRUE(w->Undo.CanUndo());
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(img().byte(field::bIntakeServoPercent), 0);
    EXPECT_EQ(img().byte(2450 + 20), 100);
    // A mouse click converts once.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(img().byte(field::bIntakeServoPercent), 1);
    EXPECT_EQ(img().byte(2450 + 20), 40);

    // The page boxes of the common list and the TPS-rows box commit the same way.
    OpenPage(1);
    Settle();
    auto* tps = w->Get<vcl::TCheckBox>("CheckBoxTps_Uni");
    const bool was = img().byte(field::bAdvanceTpsRows) != 0;
    QTest::keyClick(tps, Qt::Key_Space);
    EXPECT_EQ(img().byte(field::bAdvanceTpsRows) != 0, !was);
    EXPECT_TRUE(w->Undo.CanUndo());
    OpenPage(13);
    Settle();
    auto* adv = w->Get<vcl::TCheckBox>("CheckBoxIdleAdvOn");
    const uint8_t advWas = img().byte(2627);
    QTest::keyClick(adv, Qt::Key_Space);
    EXPECT_EQ(img().byte(2627), advWas ? 0 : 1);
    EXPECT_TRUE(w->Undo.CanUndo());
}

TEST_F(EditRoad, TheIdleUpSpinStaysWithinTheIdleModesMaximum)
{
    ProgramAtOnce(true);
    img().setByte(field::bIdleMode, 0); // step 1, maximum 100
    const uint16_t words[9] = {100, 99, 50, 50, 50, 50, 50, 50, 50};
    for (int k = 0; k < 9; ++k)
        img().setWord(field::wIdleTargets + k, words[k]);
    OpenPage(13);
    Settle();
    w->Link->TransferMode = korvane::ModeIdle;
    auto* spin = w->Get<vcl::TCSpinButton>("IdleSpinButton");
    spin->OnUpClick(spin);
    EXPECT_EQ(img().word(field::wIdleTargets), 100);
    EXPECT_EQ(img().word(field::wIdleTargets + 1), 100);
    EXPECT_EQ(img().word(field::wIdleTargets + 2), 51);
    EXPECT_EQ(w->ParamUpDowns[323]->Position(), 100);
    // Every word at the maximum: nothing changes, nothing is programmed.
    for (int k = 0; k < 9; ++k)
        img().setWord(field::wIdleTargets + k, 100);
    Settle();
    w->Link->TransferMode = korvane::ModeIdle;
    w->Link->BlockToProgram.fill(0);
    spin->OnUpClick(spin);
    EXPECT_EQ(img().word(field::wIdleTargets + 4), 100);
    EXPECT_EQ(w->Link->TransferMode, korvane::ModeIdle);
    EXPECT_FALSE(w->Undo.CanUndo());
}

TEST_F(EditRoad, ACoupledShiftNeverPullsACellAgainstItsDirection)
{
    img().setByte(field::bInjectionMode, 1);
    OpenPage(2);
    Settle();
    auto& pm = w->Model.percentInjMaps;
    const auto& base = w->Model.baseInjMaps;
    img().setWord(field::wInj2AMap, korvane::WordFromPercent(1200, base[1][0]));
    img().setWord(field::wInj3AMap, korvane::WordFromPercent(995, base[2][0]));
    img().setWord(field::wInj4AMap, korvane::WordFromPercent(100, base[3][0]));
    Settle();
    const int inj1 = w->ParamUpDowns[25]->Position();
    TypeCell(0, inj1 + 10);
    EXPECT_EQ(pm[0][0], inj1 + 10);
    EXPECT_EQ(pm[1][0], 1200); // already above 1000: a shift up leaves it
    EXPECT_EQ(pm[2][0], 1000); // 995 + 10 stops at 1000
    EXPECT_EQ(pm[3][0], 110);
    TypeCell(0, inj1);
    EXPECT_EQ(pm[1][0], 1190); // a shift down lowers it by the shift
    EXPECT_EQ(pm[2][0], 990);
    EXPECT_EQ(pm[3][0], 100);
    EXPECT_EQ(img().word(field::wInj2AMap), std::min(65535, (1190 * base[1][0] + 50) / 100));
}

TEST_F(EditRoad, TheNoteChangesOnlyWhenTheUserEditsIt)
{
    OpenPage(0);
    const std::string note = "line\nnext\rlast";
    for (size_t i = 0; i < note.size(); ++i)
        img().setByte(2700 + static_cast<int>(i), static_cast<uint8_t>(note[i]));
    img().setByte(2700 + static_cast<int>(note.size()), 0);
    Settle();
    w->Link->BlockToProgram.fill(0);
    // An edit on page 0 that is not the note.
    auto* box = w->Get<vcl::TCheckBox>("CheckBoxAktRpm");
    box->SetChecked(!box->Checked());
    box->OnMouseUp(box, vcl::TMouseButton::mbLeft, {}, 1, 1);
    EXPECT_TRUE(w->Undo.CanUndo());
    for (size_t i = 0; i < note.size(); ++i)
        EXPECT_EQ(img().byte(2700 + static_cast<int>(i)), static_cast<uint8_t>(note[i])) << i;
    EXPECT_EQ(w->Link->BlockToProgram[19], 0);

    // The user's note is stored, and a line end at the limit is never cut after its CR.
    w->Memo1->SetText(QString(80, QLatin1Char('\n')));
    w->StorePageToImage();
    EXPECT_EQ(img().byte(2700), '\r');
    EXPECT_EQ(img().byte(2701), '\n');
    EXPECT_EQ(img().byte(2700 + 146), '\r');
    EXPECT_EQ(img().byte(2700 + 147), '\n');
    EXPECT_EQ(img().byte(2700 + 148), 0);
}

TEST_F(EditRoad, AxisValuesTheControlsCannotShowAreKeptUntilTheUserSetsThem)
{
    // Servo axis points 0, 1 (the column up-downs start at 300) and a pressure axis above the
    // row up-downs' 1000.
    const int axis = 485; // the intake servo's RPM axis
    img().setByte(axis, 0);
    img().setByte(axis + 1, 1);
    img().setByte(axis + 2, 40);
    for (int r = 0; r < 10; ++r)
        img().setWord(field::wIapAxis + r, static_cast<uint16_t>(995 + 3 * r));
    OpenPage(11);
    Settle();
    ASSERT_EQ(img().byte(axis), 0);
    ASSERT_EQ(img().word(field::wIapAxis + 9), 1022);
    EXPECT_EQ(w->ParamUpDowns[0]->Position(), 300); // shown clamped
    TypeCell(40, 1000);                             // an edit elsewhere on the page
    EXPECT_EQ(img().byte(axis), 0);
    EXPECT_EQ(img().byte(axis + 1), 1);
    EXPECT_EQ(img().byte(axis + 2), 40);
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(img().word(field::wIapAxis + r), 995 + 3 * r) << r;

    // Set by the user, the control's value is stored.
    auto* e = w->ParamEdits[0];
    e->SetText("500");
    e->OnClick(e);
    EXPECT_EQ(img().byte(axis), 5);
    auto* row = w->ParamEdits[15 + 9];
    row->SetText("1000");
    row->OnClick(row);
    EXPECT_EQ(img().word(field::wIapAxis + 9), 1022); // 1000 is what it showed: unchanged
    row->SetText("999");
    row->OnClick(row);
    EXPECT_NE(img().word(field::wIapAxis + 9), 1022);
}

TEST_F(EditRoad, NewAndTheOpenCommandsHideTheStatusThroughTheLink)
{
    QTemporaryDir dir;
    struct Case {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"New",
         [this] {
             boxes.answers = {vcl::mrYes};
             Click("MenuNew");
         }},
        {"Open, cancelled",
         [this] {
             files.answers = {std::nullopt};
             Click("MenuOpen");
         }},
        {"Open for page, cancelled",
         [this] {
             files.answers = {std::nullopt};
             Click("MenuOpenActPage");
         }},
        {"Open old maps, cancelled",
         [this] {
             files.answers = {std::nullopt};
             w->Handlers.FireNotify("OpenOldMapsClick", nullptr);
         }},
    };
    auto* label = w->Get<vcl::TLabel>("LabelHlaseni");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w->Link->status.statusVisible = true;
        w->Link->status.gaugeVisible = true;
        w->ApplyLinkStatus(true);
        ASSERT_TRUE(label->Visible());
        c.run();
        EXPECT_FALSE(label->Visible());
        EXPECT_FALSE(w->CGaugeProgram->Visible());
        // The unit saves: the next tick writes "Saving:" without showing the status again.
        w->Link->TransferMode = korvane::ModeIdle;
        w->Link->UnitSaveCountdown = 3;
        w->Timer1Timer(w->Timer1);
        EXPECT_FALSE(label->Visible());
        EXPECT_FALSE(w->CGaugeProgram->Visible());
        w->Link->UnitSaveCountdown = 0;
    }
}

TEST_F(EditRoad, EqualSensorVoltagesAreShownInRed)
{
    OpenPage(10);
    img().setWord(4, 3000);
    img().setWord(6, 3000);
    img().setWord(8, 1000);
    img().setWord(10, 4000);
    w->AfterParamEdit();
    EXPECT_EQ(w->Get<vcl::TEdit>("EditApsNapeti1")->Color(), vcl::clRed);
    EXPECT_EQ(w->Get<vcl::TEdit>("EditApsNapeti2")->Color(), vcl::clRed);
    EXPECT_EQ(w->Get<vcl::TEdit>("EditIapsNapeti1")->Color(), vcl::clWindow);
    EXPECT_EQ(w->Get<vcl::TEdit>("EditIapsNapeti2")->Color(), vcl::clWindow);
    // Typed apart on the page, the red goes.
    auto* e = w->Get<vcl::TEdit>("EditApsNapeti1");
    e->SetText("2500");
    e->OnClick(e);
    EXPECT_EQ(img().word(4), 2500);
    EXPECT_EQ(w->Get<vcl::TEdit>("EditApsNapeti1")->Color(), vcl::clWindow);
    EXPECT_EQ(w->Get<vcl::TEdit>("EditApsNapeti2")->Color(), vcl::clWindow);
    img().setWord(10, 1000);
    w->AfterParamEdit();
    EXPECT_EQ(w->Get<vcl::TEdit>("EditIapsNapeti1")->Color(), vcl::clRed);
    EXPECT_EQ(w->Get<vcl::TEdit>("EditIapsNapeti2")->Color(), vcl::clRed);
}

TEST_F(EditRoad, ABikeChangeThroughTheComboWritesTheNewBikesEngineBytes)
{
    OpenPage(0);
    img().setByte(35, 90); // a bike-page setting only the default set resets
    Settle();
    auto* bike = w->Get<vcl::TComboBox>("ComboBoxBike");
    auto choose = [&](uint8_t code, vcl::TModalResult answer) {
        for (int i = 0; i < korvane::kBikeModelCount; ++i)
            if (korvane::BikeModelTable[static_cast<size_t>(i)].code == code)
                bike->setCurrentIndex(i);
        boxes.answers = {answer};
        bike->OnChange(bike);
        ASSERT_EQ(img().byte(0), code);
    };

    // No: the pages stay, the bytes the bike implies follow it (bike 38: engine type 11).
    choose(38, vcl::mrNo);
    EXPECT_EQ(img().byte(35), 90);
    EXPECT_EQ(w->Model.chokeModel, 1);
    const int engine38[] = {11, 85, 19, 0}; // bytes 2..5
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(img().byte(2 + i), engine38[i]) << 2 + i;
    EXPECT_EQ(img().byte(field::bChannelCount), 1);
    const int type11[] = {11, 4, 15, 23, 1, 24, 3, 15}; // bytes 265..272 of type 11
    EXPECT_EQ(img().byte(261), 7);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(img().byte(265 + i), type11[i]) << 265 + i;
    ExpectStateFollowsImage("bike 38, answered No");

    // Yes: the whole default set of bike 53 (engine type 23, three channels).
    choose(53, vcl::mrYes);
    EXPECT_EQ(img().byte(35), 100);
    EXPECT_EQ(w->Model.chokeModel, 0);
    const int engine53[] = {23, 65, 19, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(img().byte(2 + i), engine53[i]) << 2 + i;
    EXPECT_EQ(img().byte(field::bChannelCount), 3);
    EXPECT_EQ(w->TextTable[korvane::TextCylinderCorrection], "Correction for cylinder 1,2,3");
    ExpectStateFollowsImage("bike 53, answered Yes");
    // Each answer is one step back.
    Press("SpeedButtonZpet");
    EXPECT_EQ(img().byte(0), 38);
    Press("SpeedButtonZpet");
    EXPECT_EQ(img().byte(0), 11);
    EXPECT_EQ(img().byte(35), 90);
}

TEST_F(EditRoad, TheTpsRowsBoxStoresThePageWithTheEditorHiddenAndCommits)
{
    OpenPage(1);
    Settle();
    auto* box = w->Get<vcl::TCheckBox>("CheckBoxTps_Uni");
    const uint8_t was = img().byte(field::bAdvanceTpsRows);
    // A value typed into the grid goes with the box's release.
    w->ParamEdits[25]->SetText("33");
    box->SetChecked(!box->Checked());
    box->OnMouseUp(box, vcl::TMouseButton::mbLeft, {}, 1, 1);
    EXPECT_EQ(img().byte(field::bAdvanceTpsRows), was ? 0 : 1);
    EXPECT_EQ(img().byte(500), 33);
    EXPECT_TRUE(w->MapEditor->isVisibleTo(w.get()));
    EXPECT_TRUE(w->Undo.CanUndo());
    Press("SpeedButtonZpet");
    EXPECT_EQ(img().byte(field::bAdvanceTpsRows), was);
}

TEST_F(EditRoad, NewBringsTheTextsOfTheDefaultChannelCount)
{
    // A bike-11 image with two channels (as a file may hold it), then the bike's defaults.
    for (const char* item : {"MenuNew", "MenuNewActPage"}) {
        SCOPED_TRACE(item);
        OpenPage(0);
        img() = BikeImage(11, 2);
        w->ImageReplaced();
        Settle();
        ExpectStateFollowsImage("bike 11 with 2 channels");
        boxes.answers = {vcl::mrYes};
        Click(item);
        ASSERT_EQ(img().byte(field::bChannelCount), 4);
        ExpectStateFollowsImage("after the defaults");
    }
}
