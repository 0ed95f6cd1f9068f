#pragma once
#include <QString>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "forms/layout.h"
#include "forms/layout_builder_ui.h"
#include "image/image_model.h"
#include "image/pages.h"
#include "image/undo_ring.h"
#include "lang/text_table.h"
#include "link/live_marks.h"
#include "link/monitor.h"
#include "link/link_ui.h"
#include "link/unit_link.h"
#include "platform/sys/ini_file.h"
#include "platform/vcl.h"

namespace korvane {
class MonitorUi;
}

// The main window: the one owner of all program state for the whole run. Subsystems keep their
// state in the members below and work on this one instance.
namespace korvane {
class PagesUi;
}

struct WindowPlace {
    int left;
    int top;
};

class TFormHlav : public vcl::TForm {
public:
    explicit TFormHlav(QWidget* owner = nullptr);
    ~TFormHlav() override;

    // ---- program state, by group ----
    korvane::ImageModel Model;    // ParamImage with the page, map and default state
    korvane::TextTable TextTable; // texts of the current language
    korvane::LiveState Live;      // values of the last monitor frame
    std::unique_ptr<korvane::UnitPort> Port;
    std::unique_ptr<korvane::UnitLink> Link;
    korvane::LivePositions LivePositions;        // live map column and rows, kept for the map tools
    std::unique_ptr<korvane::MonitorUi> Monitor; // applies frames and marks to the controls

    QString DataFilePath;
    QString CurrentFileName;
    std::string IniFileName;   // "Korvane_2007_v73ini", no dot
    std::string StateFileName; // "_" + IniFileName, beside the INI file
    std::unique_ptr<korvane::sys::IniFile> IniFile;
    uint8_t ServiceMode = 0;
    uint8_t Printing = 0;
    // The settings files (app/settings_window.cpp).
    void LoadSettings();
    void SaveSettings();
    void ReadTestEnable();
    std::string ServiceWord;       // the service-mode file's word, from the settings
    bool StateFileUnkept = false;  // a refused state file could not be kept aside: keep it
    bool IniFileKeptAside = false; // an oversized INI was kept aside at the start: write anew
    // The window's place brought onto a screen, and moving it there (app/window_on_screen.cpp).
    WindowPlace OnScreenPlace() const;
    void KeepOnScreen();

    // ---- the layout, the handlers its events name, and the components ----
    korvane::forms::Layout Layout; // rows and index tables of everything built so far
    korvane::forms::HandlerTable Handlers;
    template <class T> T* Get(const char* name) const { return Find<T>(QString::fromLatin1(name)); }

    vcl::TTimer* Timer1 = nullptr;
    vcl::TStatusBar* StatusBar1 = nullptr;
    vcl::TMemo* Memo1 = nullptr;
    vcl::TCGauge* CGaugeProgram = nullptr;
    vcl::TPageControl* PageControl1 = nullptr;
    // The code-built components by index.
    std::array<vcl::TEdit*, 341> ParamEdits{};
    std::array<vcl::TUpDown*, 341> ParamUpDowns{};
    std::array<vcl::TTabSheet*, 19> PageSheets{};
    std::array<vcl::TLabel*, 150> GridValueLabels{};
    std::array<vcl::TCSpinButton*, 15> ColumnSpinButtons{};
    std::array<vcl::TLabel*, 10> RowCaptions{};
    std::array<vcl::TLabel*, 6> MapExtraLabels{};
    std::array<vcl::TMenuItem*, 21> ComMenuItems{};
    vcl::TGroupBox* MapEditor = nullptr;

    // FormCreate step 2: the map sheets and editor, then the code-built rows and port items.
    void CreateUniAndDalsi();

    // The page operations every subsystem calls (the page code provides them).
    korvane::PageState Pages; // map offsets, grid limits, display flags, "All" flags
    std::unique_ptr<korvane::PagesUi> PageUi;
    void StorePageToImage();
    void ShowActivePage();
    void RefreshPage();
    // Validates the image and keeps the settings it guards in range.
    void CheckParamLimits();

    // The texts of LanguageIndex into TextTable and onto the controls; also the last step of a
    // bike change.
    void BuildLanguageTexts();
    void MenuEnglishClick(vcl::TObject* sender);
    void MenuGermanClick(vcl::TObject* sender);
    void MenuFrenchClick(vcl::TObject* sender);
    void MenuCzechClick(vcl::TObject* sender);

    // ---- handlers ----
    void FormCreate(vcl::TObject* sender);
    void FormClose(vcl::TObject* sender, vcl::TCloseAction& action);
    void MenuExitClick(vcl::TObject* sender);
    void MenuAboutClick(vcl::TObject* sender);
    void ShowAppHint(vcl::TObject* sender);
    void Timer1Timer(vcl::TObject* sender);
    void MenuReadClick(vcl::TObject* sender);
    void MenuVerifyClick(vcl::TObject* sender);
    void MenuProgramClick(vcl::TObject* sender);
    void MenuCom1Click(vcl::TObject* sender);
    // Shows the link's status now; `statusEvent` after a transfer was started outside the
    // window's own commands (the undo ring's programming), so the label and gauge are written
    // whole.
    void ApplyLinkStatus(bool statusEvent = false);
    // Older map files, the percent export (app/oldmaps_window.cpp) and printing
    // (app/print_window.cpp).
    void OpenOldMapsClick(vcl::TObject* sender);
    void MenuServisUlozProcentaClick(vcl::TObject* sender);
    void MenuCompareAllClick(vcl::TObject* sender); // app/batch_window.cpp
    void MenuSaveAllNewClick(vcl::TObject* sender); // app/batch_window.cpp
    void SpeedButtonPrintClick(vcl::TObject* sender);
    void SetPrintLayout();
    // Keeps a long status text inside the window (app/print_window.cpp).
    void FitStatusLabel();

    // The image was replaced wholesale (undo, redo, a Read, a file, the state file): what the
    // image implies follows it, the choke flag, the base maps and the texts.
    void ImageReplaced();
    // Hides the status label and gauge through the link's status, so its next tick keeps them
    // hidden.
    void HideTransferStatus();

    // Edits and their commit (app/edit_window.cpp): validate, show, record an undo step.
    void AfterParamEdit();
    void PageControl1Change(vcl::TObject* sender);
    void ComboBoxBikeChange(vcl::TObject* sender);
    void MenuNewClick(vcl::TObject* sender);
    void MenuNewActPageClick(vcl::TObject* sender);
    // The undo/redo ring (app/undo_window.cpp).
    korvane::UndoRing Undo;
    void UndoInit();
    void UndoCommit();
    // Records the image as a step without flagging blocks or programming (a Read's image is
    // already the unit's).
    void UndoRecordRead();
    void UpdateUndoButtons();
    void SpeedButtonZpetClick(vcl::TObject* sender);
    void SpeedButtonZnovuClick(vcl::TObject* sender);

    // The command line as the program received it (the first argument picks the language).
    static void SetCommandLine(std::vector<std::string> args);

    korvane::ParamImage& ParamImage() { return Model.image; }

private:
    void RegisterEditHandlers();
    void RegisterUndoHandlers();
    void NewDefaults(bool activePageOnly);
    void UndoRestoreSnapshot();
    void ProgramChangedBlocks();

    void RegisterLanguageHandlers();
    void ChooseLanguage(std::uint8_t languageIndex);

    // The link's side of the window (app/link_window.cpp).
    static constexpr uint16_t kTicksSinceGoodFrameAtStart = 18;
    void RegisterLinkHandlers();
    void RegisterFileToolHandlers();
    void RegisterMapToolHandlers(); // app/map_tools_window.cpp
    void BindLinkControls();
    void OpenLinkPortAtStart();
    void RunLinkTick();
    std::unique_ptr<korvane::LinkStatusView> LinkView;

    void ShowLinkMessages();
    std::vector<std::string> pendingMessages_;
    bool showingMessage_ = false;
};

extern TFormHlav* FormHlav;

// Where the window is placed on a screen of the given size: each half rounded toward zero, so
// a window larger than the screen gets a negative position.
WindowPlace CentredPlace(int screenWidth, int screenHeight, int width, int height);

// The part of the window that must lie on a screen: room for the menu and the first tools.
inline constexpr int kOnScreenWidth = 100;
inline constexpr int kOnScreenHeight = 50;
struct ScreenRect {
    int left, top, width, height;
};
struct WindowSize {
    int width, height;
};
// The place itself when the window's top-left 100 x 50 pixels lie wholly on one of the screens;
// else the window of that size centred on the first screen (the primary), no further left or
// up than that screen's corner (app/window_on_screen.cpp).
WindowPlace PlaceOnScreen(WindowPlace place, WindowSize size, const std::vector<ScreenRect>& screens);

// The default data file: "data.ign" in the program's folder, or alone without a folder.
QString DataFileIn(const QString& programFolder);
