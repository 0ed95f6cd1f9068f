#pragma once
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "image/image_model.h"
#include "lang/text_table.h"
#include "link/monitor.h"
#include "link/unit_link.h"
#include "platform/sys/ini_file.h"
#include "platform/vcl.h"

// The main window: the one owner of all program state for the whole run. Subsystems keep their
// state in the members below and work on this one instance.
class TFormHlav : public vcl::TForm {
public:
    explicit TFormHlav(QWidget* owner = nullptr);
    ~TFormHlav() override;

    // ---- program state, by group ----
    korvane::ImageModel Model;        // ParamImage with the page, map and default state
    korvane::TextTable TextTable;     // texts of the current language
    korvane::LiveState Live;          // values of the last monitor frame
    std::unique_ptr<korvane::UnitPort> Port;
    std::unique_ptr<korvane::UnitLink> Link;

    QString DataFilePath;
    QString CurrentFileName;
    std::string IniFileName;          // "Korvane_2007_v73ini", no dot
    std::string StateFileName;        // "_" + IniFileName, beside the INI file
    std::unique_ptr<korvane::sys::IniFile> IniFile;
    uint8_t ServiceMode = 0;
    uint8_t Printing = 0;

    // ---- stored components the frame needs ----
    vcl::TTimer* Timer1 = nullptr;
    vcl::TStatusBar* StatusBar1 = nullptr;

    // ---- handlers ----
    void FormCreate(vcl::TObject* sender);
    void FormClose(vcl::TObject* sender, vcl::TCloseAction& action);
    void MenuExitClick(vcl::TObject* sender);
    void ShowAppHint(vcl::TObject* sender);
    void Timer1Timer(vcl::TObject* sender);

    // The command line as the program received it (the first argument picks the language).
    static void SetCommandLine(std::vector<std::string> args);

    korvane::ParamImage& ParamImage() { return Model.image; }

private:
    void ShowLinkMessages();
    std::vector<std::string> pendingMessages_;
    bool showingMessage_ = false;
};

extern TFormHlav* FormHlav;

// Where the window is placed on a screen of the given size: each half rounded toward zero, so
// a window larger than the screen gets a negative position.
struct WindowPlace {
    int left;
    int top;
};
WindowPlace CentredPlace(int screenWidth, int screenHeight, int width, int height);

// The default data file: "data.ign" in the program's folder, or alone without a folder.
QString DataFileIn(const QString& programFolder);
