#include "app/formhlav.h"

#include "app/formabout.h"
#include "app/serial_unit_port.h"
#include "files/file_commands_ui.h"
#include "files/settings.h"
#include "image/pages_ui.h"
#include "image/defaults.h"
#include "image/engine_consts.h"
#include "image/inj_defaults.h"
#include "image/validation.h"
#include "lang/language.h"
#include "link/monitor_ui.h"
#include "platform/sys/code_page.h"
#include "platform/sys/folders.h"

TFormHlav* FormHlav = nullptr;

namespace {
std::vector<std::string>& CommandLine()
{
    static std::vector<std::string> args;
    return args;
}
} // namespace

void TFormHlav::SetCommandLine(std::vector<std::string> args) { CommandLine() = std::move(args); }

WindowPlace CentredPlace(int screenWidth, int screenHeight, int width, int height)
{
    return {(screenWidth - width) / 2, (screenHeight - height) / 2};
}

QString DataFileIn(const QString& programFolder)
{
    if (programFolder.isEmpty())
        return QStringLiteral("data.ign");
    QString dir = programFolder;
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + QStringLiteral("data.ign");
}

TFormHlav::TFormHlav(QWidget* owner) : vcl::TForm(owner)
{
    SetName(QStringLiteral("FormHlav"));
    Handlers.SetNotify("Timer1Timer", [this](vcl::TObject* s) { Timer1Timer(s); });
    Handlers.SetNotify("MenuExitClick", [this](vcl::TObject* s) { MenuExitClick(s); });
    Handlers.SetNotify("MenuAboutClick", [this](vcl::TObject* s) { MenuAboutClick(s); });
    RegisterLanguageHandlers();
    RegisterEditHandlers();

    // The stored layout. Its timer runs from here on; the ticks arrive through the event loop,
    // so none comes before the creation handler has finished except while a message box of
    // the creation is open.
    Layout = korvane::forms::StoredMainLayout();
    korvane::forms::BuildLayout(*this, Layout, Handlers);
    Timer1 = Get<vcl::TTimer>("Timer1");
    StatusBar1 = Get<vcl::TStatusBar>("StatusBar1");
    Memo1 = Get<vcl::TMemo>("Memo1");
    CGaugeProgram = Get<vcl::TCGauge>("CGaugeProgram");
    PageControl1 = Get<vcl::TPageControl>("PageControl1");

    IniFileName = "Korvane_2007" + std::string("_v") + std::to_string(korvane::kProgramVersion) + "ini";
    const std::string folder = korvane::sys::settingsFolder();
    StateFileName = korvane::sys::joinPath(folder, "_" + IniFileName);
    IniFile = std::make_unique<korvane::sys::IniFile>(korvane::sys::joinPath(folder, IniFileName));
    ServiceWord = korvane::kServiceModeKeyword;

    Port = std::make_unique<SerialUnitPort>();
    Link = std::make_unique<korvane::UnitLink>(Model.image, *Port, TextTable);
    Monitor = korvane::InstallMonitorUi(*this);
    PageUi = std::make_unique<korvane::PagesUi>(*this, korvane::PagesUi::Sources{&Model, &Pages, &TextTable,
                                                                                 &korvane::LanguageIndex,
                                                                                 [this] { return Link->unitId; }});
    RegisterLinkHandlers();
    korvane::RegisterFileCommands(*this);
    RegisterFileToolHandlers();
    RegisterMapToolHandlers();

    OnCreate = [this](vcl::TObject* s) { FormCreate(s); };
    OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
}

TFormHlav::~TFormHlav()
{
    Timer1->SetEnabled(false);
    vcl::Application()->OnHint = nullptr; // it points at this window
    if (FormHlav == this)
        FormHlav = nullptr;
}

void TFormHlav::CreateUniAndDalsi()
{
    const size_t stored = Layout.rows.size();
    korvane::forms::CreateUni(Layout);
    korvane::forms::CreateDalsi(Layout);
    korvane::forms::BuildLayout(*this, Layout, Handlers, stored);
    auto byName = [this](const std::string& name) { return Find<vcl::TObject>(QString::fromStdString(name)); };
    auto fill = [&](auto& out, const auto& names) {
        using T = std::remove_pointer_t<typename std::decay_t<decltype(out)>::value_type>;
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = names[i].empty() ? nullptr : dynamic_cast<T*>(byName(names[i]));
    };
    fill(ParamEdits, Layout.paramEdits);
    fill(ParamUpDowns, Layout.paramUpDowns);
    fill(PageSheets, Layout.pageSheets);
    fill(GridValueLabels, Layout.gridValueLabels);
    fill(ColumnSpinButtons, Layout.columnSpinButtons);
    fill(RowCaptions, Layout.rowCaptions);
    fill(MapExtraLabels, Layout.mapExtraLabels);
    fill(ComMenuItems, Layout.comMenuItems);
    MapEditor = Get<vcl::TGroupBox>("MapEditor");
}

void TFormHlav::FormCreate(vcl::TObject*)
{
    // 2. The code-built sheets, editor, rows and port items; the link's controls are all there
    // now.
    CreateUniAndDalsi();
    BindLinkControls();

    // 3. The application's hint goes to the status line.
    vcl::Application()->OnHint = [this](vcl::TObject* s) { ShowAppHint(s); };

    // 4, 5. COM2 and the default set of bike code 11 for the whole image.
    Link->ComPortChoice = 1;
    Model.image.setByte(0, 11);
    Model.activePageOnly = 0;
    korvane::SetDefaultParameters(Model);

    // 6. Centre the window on its outer size: the client area with the menu bar on top, and the
    // frame where the system has already given one (Qt knows it only once the window is shown).
    const WindowPlace place = CentredPlace(vcl::ScreenWidth(), vcl::ScreenHeight(), OuterWidth(), OuterHeight());
    SetLeft(place.left);
    SetTop(place.top);
    KeepOnScreen();

    // 7. The default data file in the program's folder.
    DataFilePath = DataFileIn(vcl::ProgramFolder());

    // 8. The settings of the last run, and its image when the state file is whole.
    LoadSettings();

    // 9. The chosen page becomes the current page and is shown.
    PageControl1Change(this);

    // 10. The note holds 149 stored bytes; a transfer counts its blocks on the gauge.
    Memo1->SetMaxLength(149);
    Memo1->SetByteLength([cp = korvane::sys::CodePageConverter::forSystemLocale()](const QString& t) {
        return static_cast<int>(cp.byteLength(t.toStdString()));
    });
    CGaugeProgram->SetMaxValue(korvane::kGaugeMax);

    // 11. Engine type, model constants and default tables of the bike the image now holds, and
    // the base maps that belong to it.
    korvane::SetModelEngineType(Model);
    korvane::SelectDefaultMaps(Model);
    korvane::RebuildBaseInjMaps(Model);

    // 12. The first command-line word may choose the language over the settings.
    {
        std::vector<const char*> argv;
        for (const std::string& a : CommandLine())
            argv.push_back(a.c_str());
        if (auto lang = korvane::LanguageFromCommandLine(static_cast<int>(argv.size()), argv.data()))
            korvane::LanguageIndex = *lang;
    }

    // 13. The link counts as lost at 24 ticks without a good frame: six ticks after start.
    Link->TicksSinceGoodFrame = kTicksSinceGoodFrameAtStart;

    // 14. Validation, texts and the page, all from the image the settings left.
    CheckParamLimits();
    BuildLanguageTexts();
    ShowActivePage();
    UndoInit();

    // 15. The first port open; a failure is reported.
    OpenLinkPortAtStart();

    // 16. The texts again, for the link state the port open left.
    BuildLanguageTexts();
    ShowActivePage();

    // 17. The status display and the data-error label start hidden.
    Get<vcl::TLabel>("LabelHlaseni")->SetVisible(false);
    CGaugeProgram->SetVisible(false);
    Get<vcl::TLabel>("LabelEeDataErr")->SetVisible(false);

    // 18. Service mode from its file; the test labels and the service menu only in service mode.
    ReadTestEnable();
    for (int i = 1; i <= 8; ++i)
        Find<vcl::TLabel>(QStringLiteral("LabelTest%1").arg(i))->SetVisible(ServiceMode != 0);
    Get<vcl::TMenuItem>("MenuServis")->SetVisible(ServiceMode != 0);

    // 19. The active page shows only the controls its settings call for.
    RefreshPage();
}

void TFormHlav::FormClose(vcl::TObject*, vcl::TCloseAction&)
{
    // No tick may run after the close handler.
    Timer1->SetEnabled(false);
    Link->FormClose();
    StorePageToImage();
    CheckParamLimits();
    SaveSettings();
}

void TFormHlav::CheckParamLimits()
{
    const korvane::SensorVoltageMarks marks =
        korvane::CheckParamLimits(Model, korvane::LanguageIndex, Link->ComPortChoice, Link->AutoPortIndex);
    // Two equal voltages of a sensor curve give it no slope: both edits turn red.
    const auto mark = [this](const char* name, bool equal) {
        if (auto* e = Get<vcl::TEdit>(name))
            e->SetColor(equal ? vcl::clRed : vcl::clWindow);
    };
    mark("EditApsNapeti1", marks.apsVoltagesEqual);
    mark("EditApsNapeti2", marks.apsVoltagesEqual);
    mark("EditIapsNapeti1", marks.iapsVoltagesEqual);
    mark("EditIapsNapeti2", marks.iapsVoltagesEqual);
}

void TFormHlav::MenuExitClick(vcl::TObject*) { Close(); }

void TFormHlav::MenuAboutClick(vcl::TObject*)
{
    if (FormAbout)
        FormAbout->ShowModal();
}

void TFormHlav::ShowAppHint(vcl::TObject*) { StatusBar1->SetSimpleText(vcl::Application()->Hint()); }

void TFormHlav::Timer1Timer(vcl::TObject*) { RunLinkTick(); }

// Boxes are shown one at a time after the link's call has returned; ticks go on while one is
// open, and what they raise waits for the open box to close.
void TFormHlav::ShowLinkMessages()
{
    for (std::string& text : Link->TakeMessages())
        pendingMessages_.push_back(std::move(text));
    if (showingMessage_)
        return;
    showingMessage_ = true;
    while (!pendingMessages_.empty()) {
        const std::string text = pendingMessages_.front();
        pendingMessages_.erase(pendingMessages_.begin());
        vcl::ShowMessage(QString::fromStdString(text));
    }
    showingMessage_ = false;
}
