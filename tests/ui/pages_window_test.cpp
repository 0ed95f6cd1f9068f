#include <QCoreApplication>
#include <QLocale>
#include <gtest/gtest.h>

#include <random>

#include "app/formhlav.h"
#include "image/defaults.h"
#include "image/engine_consts.h"
#include "image/inj_defaults.h"
#include "image/map_pages.h"
#include "image/pages_ui.h"
#include "image/percent_maps.h"
#include "image/row_pages.h"
#include "image/validation.h"
#include "platform/vcl.h"

#include "main_window_fixture.h"

using namespace korvane;

namespace {

class PagesWindow : public ui_test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        boxes.boxes.clear(); // what the creation showed (the port it could not open)
    }
    vcl::TUpDown* upDown(const Ctl& c) { return w->PageUi->View().Get<vcl::TUpDown>(c); }
};

constexpr int kRowPages[] = {0, 8, 9, 10, 13, 14, 15, 16, 17};

// An element value the real control can show exactly, from its Min..Max.
int representable(const RowBinding& b, TFormHlav& w, int i, std::mt19937& rng)
{
    const Ctl c = b.control_at(i);
    int lo = 0, hi = b.kind == BindKind::Word ? 65535 : 255;
    if (b.kind == BindKind::Check) {
        hi = 1;
    } else if (b.kind == BindKind::Radio) {
        hi = w.PageUi->View().Get<vcl::TRadioGroup>(c)->ItemCount() - 1;
    } else {
        vcl::TUpDown* u = w.PageUi->View().Get<vcl::TUpDown>(c);
        const int mn = std::min(u->Min(), u->Max()), mx = std::max(u->Min(), u->Max());
        lo = std::max(lo, mn - b.offset <= 0 ? 0 : (mn - b.offset + b.scale - 1) / b.scale);
        hi = std::min(hi, (mx - b.offset) / b.scale);
    }
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

} // namespace

// Every control the bindings, shows and plans of all 19 pages name exists in the window.
TEST_F(PagesWindow, EveryPageFindsAllItsControls)
{
    defaults(17);
    for (int mode : {0, 1, 2})
        for (int page = 0; page < kPageCount; ++page) {
            img().setByte(field::bInjectionMode, static_cast<uint8_t>(mode));
            show(page);
            w->StorePageToImage();
        }
    EXPECT_TRUE(w->PageUi->View().Missing().empty()) << *w->PageUi->View().Missing().begin();
}

// On the real controls: show then store leaves the image unchanged for values each control can
// hold, on every row page, with the bytes no page uses untouched.
TEST_F(PagesWindow, RoundTripOverEveryRowBinding)
{
    std::mt19937 rng(11);
    for (int round = 0; round < 5; ++round)
        for (int page : kRowPages) {
            defaults(17);
            img().setByte(field::bIdleMode, 2);
            auto fill = [&](std::span<const RowBinding> rows) {
                for (const RowBinding& b : rows)
                    for (int i = 0; i < b.count; ++i) {
                        const int s = representable(b, *w, i, rng);
                        if (b.kind == BindKind::Word)
                            img().setWord(b.element(i), static_cast<uint16_t>(s));
                        else
                            img().setByte(b.element(i), static_cast<uint8_t>(s));
                    }
            };
            fill(RowPageBindings(page));
            fill(AccelCorrBindings());
            img().setByte(field::bIdleMode, 2); // idle positions within 0..12000
            for (int i = 0; i < 9; ++i)
                img().setWord(field::wIdleTargets + i, static_cast<uint16_t>(rng() % 12001));
            for (const ByteRange& r : kUnusedBytes)
                for (int n = r.first; n <= r.last; ++n)
                    img().setByte(n, static_cast<uint8_t>(rng()));
            const ParamImage before = img();
            show(page);
            w->StorePageToImage();
            for (int n = 0; n < kImageSize; ++n)
                ASSERT_EQ(img().byte(n), before.byte(n)) << "page " << page << " byte " << n;
        }
}

// Map pages: a show and store without an edit gives every map back exactly, and so does a second
// one.
TEST_F(PagesWindow, MapPagesRoundTrip)
{
    for (uint8_t bike : {17, 4, 47}) {
        defaults(bike);
        for (int page : {1, 6, 11, 12}) {
            const ParamImage before = img();
            show(page);
            w->StorePageToImage();
            for (int n = 0; n < kImageSize; ++n)
                if (!(page == 11 && n == field::bStepMotor)) {
                    ASSERT_EQ(img().byte(n), before.byte(n))
                        << "bike " << int(bike) << " page " << page << " byte " << n;
                }
        }
        for (int page : {2, 3, 4, 5, 7}) {
            const ParamImage before = img();
            show(page);
            w->StorePageToImage();
            EXPECT_EQ(img(), before) << "bike " << int(bike) << " page " << page;
            show(page);
            w->StorePageToImage();
            EXPECT_EQ(img(), before) << "bike " << int(bike) << " page " << page;
        }
    }
}

// Bike 11's defaults hold idle positions from 1800 with idle mode 0 (Max 100): the idle page
// shows them clamped, and a store keeps the image's words until the user changes a position.
// Typing the very value shown is no change.
TEST_F(PagesWindow, IdlePositionsClampedByTheIdleMode)
{
    defaults(11);
    ASSERT_EQ(img().byte(field::bIdleMode), 0);
    show(13);
    EXPECT_EQ(upDown(paramUpDown(325))->Max(), 100);
    EXPECT_EQ(upDown(paramUpDown(325))->Position(), 100);
    const ParamImage before = img();
    w->StorePageToImage();
    EXPECT_EQ(img(), before);

    upDown(paramUpDown(323))->Associate()->SetText("100");
    upDown(paramUpDown(324))->Associate()->SetText("99");
    w->StorePageToImage();
    EXPECT_EQ(img().word(field::wIdleTargets), before.word(field::wIdleTargets));
    EXPECT_EQ(img().word(field::wIdleTargets + 1), 99);
    for (int i = 2; i < 9; ++i)
        EXPECT_EQ(img().word(field::wIdleTargets + i), before.word(field::wIdleTargets + i)) << i;
}

// Leaving the advance page (extras -15..15) for Inj-1A keeps RPM min/max 2000/3000.
TEST_F(PagesWindow, ExtrasKeepTheirValuesAcrossPages)
{
    defaults(17);
    img().setByte(50, 20);
    img().setByte(51, 30);
    img().setByte(field::bIapCylinderCorr, 200);
    show(1);
    show(2);
    EXPECT_EQ(upDown(paramUpDown(kExtraPair + 3))->Position(), 3000);
    w->StorePageToImage();
    EXPECT_EQ(img().byte(50), 20);
    EXPECT_EQ(img().byte(51), 30);
    show(7);
    EXPECT_EQ(upDown(paramUpDown(kExtraPair))->Max(), 255);
    EXPECT_EQ(upDown(paramUpDown(kExtraPair))->Position(), 200);
}

// A servo mode byte above 2 with the servo on: "TPS" shows, only column 0 is shown, and a store
// without a choice keeps the byte.
TEST_F(PagesWindow, ServoModeAboveTwoActsAsTps)
{
    defaults(17);
    img().setByte(field::bExhaustServoEnable, 1);
    img().setByte(field::bExhaustServoMode, 7);
    show(12);
    EXPECT_EQ(w->Get<vcl::TRadioGroup>("RadioGroupServoMode")->ItemIndex(), 2);
    EXPECT_TRUE(w->ParamEdits[kGridPair + 15]->Visible());
    EXPECT_FALSE(w->ParamEdits[kGridPair + 16]->Visible());
    w->StorePageToImage();
    EXPECT_EQ(img().byte(field::bExhaustServoMode), 7);
}

// The race page clears byte 107 for a bike without the temperature display and unticks the box,
// so the next store keeps 0.
TEST_F(PagesWindow, RacePageTemperatureDisplay)
{
    defaults(11);
    img().setByte(field::bTempDisplay, 1);
    show(15);
    auto* box = w->Get<vcl::TCheckBox>("CheckBoxTempDisplay");
    EXPECT_EQ(img().byte(field::bTempDisplay), 0);
    EXPECT_FALSE(box->Checked());
    EXPECT_FALSE(box->Enabled());
    w->StorePageToImage();
    EXPECT_EQ(img().byte(field::bTempDisplay), 0);
}

// Same mode while Inj-2A is shown: its tab goes, the next visible page takes the place, and one
// show after the event makes it the current page with the map editor on it.
TEST_F(PagesWindow, HiddenActiveTabIsFollowedAfterTheEvent)
{
    defaults(17);
    img().setByte(field::bChannelCount, 4);
    show(3);
    img().setByte(field::bInjectionMode, 2);
    w->ShowActivePage();
    EXPECT_EQ(w->PageControl1->ActivePageIndex(), 6);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Model.currentPage, 6);
    EXPECT_EQ(w->MapEditor->Parent(), w->PageSheets[6]);
    EXPECT_TRUE(w->Get<vcl::TMenuItem>("Menu_Jet123Stejny")->Checked());
}

// A bike code without an item: item 54, one box after the event however often the page shows,
// the code kept; and the read lock shows on every page.
TEST_F(PagesWindow, WrongBikeAndReadLock)
{
    defaults(17);
    img().setByte(field::bBikeCode, 60);
    img().setByte(field::bReadLock, 1);
    show(0);
    w->ShowActivePage();
    EXPECT_EQ(w->Get<vcl::TComboBox>("ComboBoxBike")->ItemIndex(), 54);
    EXPECT_TRUE(boxes.boxes.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QString::fromStdString(w->TextTable[TextWrongBikeProgram]));
    w->StorePageToImage();
    EXPECT_EQ(img().byte(field::bBikeCode), 60);

    show(5);
    auto* lock = w->Get<vcl::TCheckBox>("CheckBoxZakazCteni");
    EXPECT_TRUE(lock->Checked());
    EXPECT_EQ(lock->Color(), vcl::clRed);
}

// Coupled mode disables the "for actual page" commands on pages 2..5 only; a row page gives them back.
TEST_F(PagesWindow, ActivePageMenusFollowEveryRefresh)
{
    defaults(17);
    img().setByte(field::bInjectionMode, 1);
    img().setByte(field::bChannelCount, 4);
    show(3);
    EXPECT_FALSE(w->Get<vcl::TMenuItem>("MenuNewActPage")->Enabled());
    show(8);
    EXPECT_TRUE(w->Get<vcl::TMenuItem>("MenuNewActPage")->Enabled());
    EXPECT_TRUE(w->Get<vcl::TMenuItem>("MenuOpenActPage")->Enabled());
}

// Nothing is stored before the first show: the controls hold start values, not the image.
TEST_F(PagesWindow, NoStoreBeforeTheFirstShow)
{
    // A window of its own, whose queued first show has not run.
    w.reset();
    w.reset(vcl::CreateForm<TFormHlav>());
    const ParamImage before = w->Model.image;
    w->StorePageToImage();
    EXPECT_EQ(w->Model.image, before);
}

// Milliseconds and numbers on the pages keep a decimal point whatever the locale says.
TEST_F(PagesWindow, MillisecondLabelsIgnoreTheLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        defaults(17);
        w->Get<vcl::TCheckBox>("CheckBoxZobrMs_Uni")->SetChecked(true);
        img().setWord(field::wInj1AMap + 4, 2500);
        show(2);
        EXPECT_EQ(w->GridValueLabels[4]->Caption(), "2.500 ");
        EXPECT_TRUE(w->GridValueLabels[4]->Visible());
        EXPECT_FALSE(w->ParamEdits[kGridPair + 4]->Visible());
    }
    QLocale::setDefault(previous);
}

// The note goes through the code page: a line break becomes CR LF, an accented letter one byte,
// and the typing limit counts those stored bytes.
TEST_F(PagesWindow, NoteThroughTheCodePage)
{
    defaults(17);
    show(0);
    auto* memo = w->Get<vcl::TMemo>("Memo1");
    memo->SetText(QString::fromUtf8("ab\nc\xC3\xA9"));
    w->StorePageToImage();
    const uint8_t want[] = {'a', 'b', 0x0D, 0x0A, 'c', 0xE9, 0};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(img().byte(field::bMemoNotes + i), want[i]) << i;
    EXPECT_EQ(img().byte(field::bMemoNotes + 149), 0);

    memo->SetText("");
    show(0);
    EXPECT_EQ(memo->Text(), QString::fromUtf8("ab\nc\xC3\xA9"));
    EXPECT_EQ(memo->MaxLength(), 149);
    EXPECT_EQ(memo->StoredLength(QString::fromUtf8("\xC3\xA9\n")), 3);
}

// The idle mode lowers the positions' Max below what they show: the next show clamps them,
// even where the image value equals the old position, and a store keeps the image's words.
TEST_F(PagesWindow, LowerIdleMaxClampsAnEqualPosition)
{
    defaults(17);
    img().setByte(field::bIdleMode, 2); // Max 12000
    for (int i = 0; i < 9; ++i)
        img().setWord(field::wIdleTargets + i, 1000);
    show(13);
    ASSERT_EQ(upDown(paramUpDown(323))->Position(), 1000);

    img().setByte(field::bIdleMode, 0); // Max 100
    w->ShowActivePage();
    EXPECT_EQ(upDown(paramUpDown(323))->Position(), 100);
    EXPECT_EQ(upDown(paramUpDown(323))->Associate()->Text(), "100");
    w->StorePageToImage();
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(img().word(field::wIdleTargets + i), 1000) << i;
}
