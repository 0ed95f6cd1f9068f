// The shown main window in each of its four languages, page by page: every caption fits its
// control by the control's own size hint, every label stays inside its parent's client area and
// off the other controls shown beside it, and the tab row holds its tabs.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/formhlav.h"
#include "lang/language.h"
#include "lang/text_slots.h"
#include "lang/text_table.h"
#include "link/unit_link.h"
#include "platform/vcl.h"

namespace {

const char* const kLanguageItems[] = {"MenuEnglish", "MenuGerman", "MenuFrench", "MenuCzech"};

std::unique_ptr<TFormHlav> ShownWindow(vcl::TScriptedMessages&)
{
    TFormHlav::SetCommandLine({"korvane"});
    korvane::LanguageIndex = 0;
    std::unique_ptr<TFormHlav> w(vcl::CreateForm<TFormHlav>());
    w->show();
    QApplication::processEvents();
    return w;
}

void ShowPage(TFormHlav& w, int page)
{
    w.PageControl1->SetActivePageIndex(page);
    w.Handlers.FireNotify("PageControl1Change", w.PageControl1);
    QApplication::processEvents();
}

// A control's name, or its class within the nearest named parent (the buttons of a radio group).
QString Own(const QWidget* c)
{
    auto* o = dynamic_cast<const vcl::TObject*>(c);
    return o ? o->Name() : QString();
}
QString Name(const QWidget* c)
{
    QString name = Own(c);
    for (const QWidget* p = c->parentWidget(); name.isEmpty() && p; p = p->parentWidget())
        if (!Own(p).isEmpty())
            name = Own(p) + "/" + c->metaObject()->className();
    return name.isEmpty() ? QString(c->metaObject()->className()) : name;
}

// Trailing blanks draw nothing and may run under a neighbour.
int Drawn(const QFontMetrics& fm, QString text)
{
    text.remove(QLatin1Char('&'));
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return fm.horizontalAdvance(text);
}

// The room a group box's title needs: the style's own box around the title text.
int TitleNeed(const QGroupBox* g)
{
    QStyleOptionGroupBox o;
    o.initFrom(g);
    o.text = g->title();
    o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    o.lineWidth = 1;
    const QRect title = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
    return title.left() + Drawn(g->fontMetrics(), g->title()) + 4;
}

// The captions of the controls shown now (a hidden page lays its controls out only when shown).
void CheckOwnCaptions(const TFormHlav& w, std::vector<std::string>& faults)
{
    for (QWidget* c : w.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&w))
            continue;
        QString text;
        int need = 0;
        if (auto* b = qobject_cast<QCheckBox*>(c); b && !b->text().isEmpty()) {
            text = b->text();
            need = b->sizeHint().width();
        } else if (auto* r = qobject_cast<QRadioButton*>(c); r && !r->text().isEmpty()) {
            text = r->text();
            need = r->sizeHint().width();
        } else if (auto* p = qobject_cast<QPushButton*>(c); p && !p->text().isEmpty()) {
            text = p->text();
            need = Drawn(p->fontMetrics(), text) + 8;
        } else if (auto* g = qobject_cast<QGroupBox*>(c); g && !g->title().isEmpty()) {
            text = g->title();
            need = TitleNeed(g);
        } else {
            continue;
        }
        if (need > c->width())
            faults.push_back(Name(c).toStdString() + " \"" + text.toStdString() + "\" needs " + std::to_string(need) +
                             " of " + std::to_string(c->width()));
    }
}

// Labels of the page now shown, and of the window around it.
void CheckShownLabels(const TFormHlav& w, std::vector<std::string>& faults)
{
    for (QLabel* l : w.findChildren<QLabel*>()) {
        if (!l->isVisibleTo(&w) || l->text().isEmpty() || !l->parentWidget())
            continue;
        QWidget* parent = l->parentWidget();
        const QRect drawn(l->pos(), QSize(Drawn(l->fontMetrics(), l->text()), l->height()));
        QRect room = parent->contentsRect();
        if (parent == w.Container())
            room.setBottom(w.StatusBar1->Top() - 1);
        if (!room.contains(drawn))
            faults.push_back(Name(l).toStdString() + " \"" + l->text().toStdString() + "\" leaves " +
                             Name(parent).toStdString());
        for (QWidget* o : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (o == l || !o->isVisibleTo(&w))
                continue;
            QRect other = o->geometry();
            if (auto* ol = qobject_cast<QLabel*>(o)) {
                if (ol->text().isEmpty() || !ol->pixmap().isNull())
                    continue;
                other.setWidth(Drawn(ol->fontMetrics(), ol->text()));
            }
            if (drawn.intersects(other))
                faults.push_back(Name(l).toStdString() + " \"" + l->text().toStdString() + "\" covers " +
                                 Name(o).toStdString());
        }
    }
}

// The rows of an image that hold ink: pixels other than the background.
int InkRows(const QImage& img, QRgb background)
{
    int top = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != background) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

// Every letter of a label's caption shows from top to bottom: the label as it draws itself holds
// as many rows of ink as the caption painted in its font on a canvas with room above and below.
// An accent cut at the top or a descender cut at the bottom leaves rows out.
void CheckDrawnWhole(const TFormHlav& w, std::vector<std::string>& faults)
{
    for (QLabel* l : w.findChildren<QLabel*>()) {
        if (!l->isVisibleTo(&w) || l->text().isEmpty() || !l->pixmap().isNull())
            continue;
        const QRgb background = l->palette().color(l->backgroundRole()).rgb();
        const QImage shown = l->grab().toImage().convertToFormat(QImage::Format_RGB32);
        constexpr int kRoom = 24;
        QImage free(l->width() + 2 * kRoom, l->height() + 2 * kRoom, QImage::Format_RGB32);
        free.fill(background);
        {
            QPainter p(&free);
            p.setFont(l->font());
            p.setPen(l->palette().color(l->foregroundRole()));
            p.drawText(QPoint(kRoom, kRoom + QFontMetrics(l->font()).ascent()), l->text());
        }
        const int want = InkRows(free, background);
        const int got = InkRows(shown, background);
        if (got != want)
            faults.push_back(Name(l).toStdString() + " \"" + l->text().toStdString() + "\" shows " +
                             std::to_string(got) + " of its " + std::to_string(want) + " rows (label " +
                             std::to_string(l->height()) + " px high)");
    }
}

// Check boxes and radio groups shown now run into no other control shown beside them.
void CheckShownBoxes(const TFormHlav& w, std::vector<std::string>& faults)
{
    for (QWidget* c : w.findChildren<QWidget*>()) {
        const bool box = qobject_cast<QCheckBox*>(c) || dynamic_cast<vcl::TRadioGroup*>(c);
        if (!box || !c->isVisibleTo(&w) || !c->parentWidget())
            continue;
        for (QWidget* o : c->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (o == c || !o->isVisibleTo(&w) || qobject_cast<QLabel*>(o))
                continue; // labels are checked on their own
            if (c->geometry().intersects(o->geometry()))
                faults.push_back(Name(c).toStdString() + " runs into " + Name(o).toStdString());
        }
    }
}

std::string Joined(const std::vector<std::string>& faults)
{
    std::string out;
    for (const std::string& f : faults)
        out += "\n  " + f;
    return out;
}

// The tab row's width that the nineteen tabs take side by side.
int TabsWidth(const QTabBar* bar)
{
    int sum = 0;
    for (int i = 0; i < bar->count(); ++i)
        if (bar->isTabVisible(i))
            sum += bar->tabRect(i).width();
    return sum;
}

// Every page in turn in the language chosen now; the faults found, each once.
std::vector<std::string> FaultsOnEveryPage(TFormHlav& w)
{
    std::vector<std::string> faults;
    for (int page = 0; page < 19; ++page) {
        ShowPage(w, page);
        CheckOwnCaptions(w, faults);
        CheckShownLabels(w, faults);
        CheckDrawnWhole(w, faults);
        CheckShownBoxes(w, faults);
    }
    std::sort(faults.begin(), faults.end());
    faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
    return faults;
}

} // namespace

TEST(FormsFitShown, EveryCaptionFitsOnEveryPageInEveryLanguage)
{
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scope(&boxes);
    auto w = ShownWindow(boxes);
    ASSERT_EQ(w->ClientHeight(), 939);
    for (int lang = 0; lang < 4; ++lang) {
        SCOPED_TRACE(kLanguageItems[lang]);
        w->Get<vcl::TMenuItem>(kLanguageItems[lang])->Click();
        ASSERT_EQ(korvane::LanguageIndex, lang);
        const std::vector<std::string> faults = FaultsOnEveryPage(*w);
        EXPECT_TRUE(faults.empty()) << Joined(faults);
        RecordProperty(std::string("tabs_width_") + std::to_string(lang), TabsWidth(w->PageControl1->TabBar()));
    }
    w->Get<vcl::TMenuItem>(kLanguageItems[0])->Click();
}

// The defaults of bike 11 leave much of the idle, N2O, gear, tuning and servo pages hidden; these
// settings show the rest, with the captions that go with them.
TEST(FormsFitShown, ControlsTheSettingsShowFitInEveryLanguage)
{
    struct Setting {
        int byte;
        int value;
    };
    struct Shown {
        int page;
        const char* name;
    };
    struct Case {
        const char* what;
        std::vector<Setting> bytes;
        bool tuningOn;
        std::vector<Shown> shown; // what the setting brings into view, so the sweep sees it
    };
    // 2600 idle mode, 2627 idle advance, 59/58 intake/exhaust servo on, 66 step motor, 65/64 servo
    // map mode, 98 N2O, 75 potentiometer mode, 136 gear system, 137 gear count, 40 advance TPS box.
    const Case cases[] = {
        {"idle step motor, servos and step motor on, N2O, ratio gears",
         {{2600, 2}, {2627, 1}, {59, 1}, {58, 1}, {66, 1}, {98, 1}, {75, 1}, {136, 1}, {137, 6}, {40, 1}},
         true,
         {{10, "LabelPotencRozsah"},
          {11, "CheckBoxStepMotor"},
          {11, "MapExtraLabels[4]"},
          {12, "RadioGroupServoMode"},
          {13, "LabelIdleStepPuls"},
          {13, "LabelIdleStart"},
          {13, "GroupBoxIdleAdvPoz"},
          {13, "LabelIdleModeErr"},
          {14, "GroupBoxGas"},
          {14, "GroupBoxRetard"},
          {16, "GroupBoxRpmSpeedProGear"},
          {17, "GroupBoxLadeni"}}},
        {"idle by the intake servo while it is off, learned gears, RPM servo maps",
         {{2600, 1}, {59, 0}, {58, 1}, {64, 1}, {136, 2}, {137, 6}},
         false,
         {{13, "CheckBoxIdleSmerReg"},
          {13, "LabelIdleModeErr"},
          {13, "GroupBoxIdleServoPoz"},
          {16, "GroupBoxMonAutoGear"}}},
        {"idle step motor setting TPS min, voltage gears, TPS servo maps",
         {{2600, 3}, {59, 1}, {65, 2}, {58, 1}, {64, 2}, {136, 0}, {137, 6}},
         true,
         {{13, "LabelIdleModeErr"}, {13, "LabelIdleStepPuls"}, {16, "GroupBoxNapetiProGear"}, {16, "ButtonGear6"}}},
        // 2 engine type: 7 (and 22) limit the advance by the lobe width, which the advance page shows.
        {"engine type 7, four channels",
         {{2, 7}, {256, 4}},
         false,
         {{1, "MapExtraLabels[2]"}, {1, "MapExtraLabels[1]"}}},
    };
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scope(&boxes);
    auto w = ShownWindow(boxes);
    auto* tuningOn = w->Get<vcl::TCheckBox>("CheckBoxLadeniPovoleno");
    ASSERT_TRUE(tuningOn);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Setting& s : c.bytes)
            w->Model.image.setByte(s.byte, static_cast<uint8_t>(s.value));
        w->CheckParamLimits();
        for (const Setting& s : c.bytes)
            ASSERT_EQ(w->Model.image.byte(s.byte), s.value) << "byte " << s.byte << " not kept by the validation";
        tuningOn->SetChecked(c.tuningOn);
        for (const Shown& sh : c.shown) {
            ShowPage(*w, sh.page);
            auto* control = w->Get<vcl::TControl>(sh.name);
            ASSERT_TRUE(control) << sh.name;
            EXPECT_TRUE(control->Widget()->isVisibleTo(w.get())) << sh.name << " on page " << sh.page;
        }
        for (int lang = 0; lang < 4; ++lang) {
            SCOPED_TRACE(kLanguageItems[lang]);
            w->Get<vcl::TMenuItem>(kLanguageItems[lang])->Click();
            const std::vector<std::string> faults = FaultsOnEveryPage(*w);
            EXPECT_TRUE(faults.empty()) << Joined(faults);
        }
    }
    w->Get<vcl::TMenuItem>(kLanguageItems[0])->Click();
}

// A column title stands over its column of edits in every language: its text reaches over the
// edit and its up-down, so no title is read as the neighbouring column's.
TEST(FormsFitShown, ColumnTitlesStandOverTheirColumnsInEveryLanguage)
{
    const struct {
        int page;
        const char* title;
        int firstEdit; // ParamEdits index of the column's first edit
    } columns[] = {{9, "LabelVoda2", 241},
                   {9, "LabelVzduch2", 246},
                   {9, "LabelVoda3", 251},
                   {10, "Label37", 256},
                   {10, "Label38", 265}};
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scope(&boxes);
    auto w = ShownWindow(boxes);
    for (int lang = 0; lang < 4; ++lang) {
        SCOPED_TRACE(kLanguageItems[lang]);
        w->Get<vcl::TMenuItem>(kLanguageItems[lang])->Click();
        for (const auto& c : columns) {
            ShowPage(*w, c.page);
            const auto* title = w->Get<vcl::TLabel>(c.title);
            const QWidget* edit = w->ParamEdits[static_cast<size_t>(c.firstEdit)];
            const QWidget* arrows = w->ParamUpDowns[static_cast<size_t>(c.firstEdit)];
            ASSERT_TRUE(title && edit && arrows) << c.title;
            ASSERT_EQ(title->parentWidget(), edit->parentWidget()) << c.title;
            const int left = title->x();
            const int right = left + Drawn(title->fontMetrics(), title->text()) - 1;
            const int columnLeft = edit->x();
            const int columnRight = std::max(edit->geometry().right(), arrows->geometry().right());
            EXPECT_TRUE(right >= columnLeft && left <= columnRight)
                << c.title << " \"" << title->text().toStdString() << "\" spans " << left << ".." << right
                << ", its column " << columnLeft << ".." << columnRight;
        }
    }
    w->Get<vcl::TMenuItem>(kLanguageItems[0])->Click();
}

// The status label is hidden until a transfer or a print shows it; each of its texts, in each
// language, shows whole and stays off the controls beside it.
TEST(FormsFitShown, StatusTextsShowWholeInEveryLanguage)
{
    using namespace korvane;
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scope(&boxes);
    auto w = ShownWindow(boxes);
    auto* hlaseni = w->Get<vcl::TLabel>("LabelHlaseni");
    ASSERT_TRUE(hlaseni);
    for (int lang = 0; lang < 4; ++lang) {
        SCOPED_TRACE(kLanguageItems[lang]);
        w->Get<vcl::TMenuItem>(kLanguageItems[lang])->Click();
        const TextTable& t = w->TextTable;
        const std::string statuses[] = {t[TextRead],      t[TextVerify],         t[TextProgramDevice],
                                        t[TextSaving],    t[TextVerify] + " OK", t[TextProgramDevice] + " OK",
                                        t[TextReadError], t[TextVerifyError],    t[TextProgramError],
                                        t[TextNoReading], t[TextVersionMismatch]};
        std::vector<std::string> faults;
        for (const std::string& status : statuses) {
            ASSERT_FALSE(status.empty());
            w->Link->status.statusCaption = status;
            w->Link->status.statusVisible = true;
            w->ApplyLinkStatus(true);
            QApplication::processEvents();
            ASSERT_TRUE(hlaseni->isVisibleTo(w.get()));
            ASSERT_EQ(hlaseni->Caption().toStdString(), status);
            CheckShownLabels(*w, faults);
            CheckDrawnWhole(*w, faults);
        }
        std::sort(faults.begin(), faults.end());
        faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
        EXPECT_TRUE(faults.empty()) << Joined(faults);
    }
    w->Get<vcl::TMenuItem>(kLanguageItems[0])->Click();
}

// All nineteen tabs stand in the row side by side, in every language, with the font the program
// loads (with another font German needs more room than the row has).
TEST(FormsFitShown, EveryLanguageShowsAllNineteenTabs)
{
    ASSERT_EQ(vcl::UiFontFamily(), "Tahoma") << "the program's font is missing (" << vcl::kTahomaRegular
                                             << ", Debian package fonts-wine): the tabs are measured in that font";
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scope(&boxes);
    auto w = ShownWindow(boxes);
    const QTabBar* bar = w->PageControl1->TabBar();
    ASSERT_EQ(bar->count(), 19);
    EXPECT_EQ(bar->width(), 996);
    for (int lang = 0; lang < 4; ++lang) {
        SCOPED_TRACE(kLanguageItems[lang]);
        w->Get<vcl::TMenuItem>(kLanguageItems[lang])->Click();
        for (int i = 0; i < 19; ++i)
            ASSERT_TRUE(bar->isTabVisible(i)) << i; // bike 11 shows every page
        EXPECT_LE(TabsWidth(bar), bar->width());
        // The first and the last tab lie wholly in the row, whichever page is shown: no scroll
        // arrows are needed.
        for (int page : {0, 18}) {
            ShowPage(*w, page);
            EXPECT_GE(bar->tabRect(0).left(), 0);
            EXPECT_LE(bar->tabRect(18).right(), bar->width() - 1) << bar->tabText(18).toStdString();
        }
    }
    // A tab is its text and five pixels on each side.
    w->Get<vcl::TMenuItem>(kLanguageItems[0])->Click();
    const QString bike = bar->tabText(0);
    EXPECT_EQ(bike, "Bike");
    const int text = bar->fontMetrics().horizontalAdvance(bike);
    EXPECT_GE(bar->tabRect(0).width(), text + 10);
    EXPECT_LE(bar->tabRect(0).width(), text + 12); // the style's frame may add a pixel
}

// The map editor fills the map sheet it is moved onto, also when the first map page opened comes
// after a page without a map (the stored layout opens on the sensor page), so the tools spin
// button at the page control's width less 96 stays in view.
TEST(FormsFitShown, MapEditorFillsEachMapSheetItIsMovedOnto)
{
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scope(&boxes);
    auto w = ShownWindow(boxes);
    ShowPage(*w, 10);
    QWidget* editor = w->MapEditor->Widget();
    QTabBar* bar = w->PageControl1->TabBar();
    for (int page : {2, 11, 13, 1, 7, 12}) {
        SCOPED_TRACE(page);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        QApplication::processEvents();
        ASSERT_EQ(w->PageControl1->ActivePageIndex(), page);
        if (page == 13)
            continue; // no map here; the editor waits on the last map sheet
        QWidget* sheet = w->Find<vcl::TControl>(QString("PageSheets[%1]").arg(page))->Widget();
        ASSERT_EQ(editor->parentWidget(), sheet);
        EXPECT_EQ(editor->geometry(), sheet->rect());
        const QWidget* tools = w->Get<vcl::TControl>("ToolsSpinButton")->Widget();
        EXPECT_EQ(tools->x(), 996 - 96);
        EXPECT_LE(tools->geometry().right(), editor->width() - 1);
    }
}
