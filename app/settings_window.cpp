#include "app/formhlav.h"

#include "files/settings.h"
#include "image/engine_consts.h"
#include "image/inj_defaults.h"
#include "image/map_pages.h"
#include "lang/language.h"
#include "platform/sys/code_page.h"
#include "platform/sys/folders.h"

// The settings files on the window's controls and state: read once in the creation handler,
// written once in the close handler.

namespace {

QString FromBytes(const korvane::sys::CodePageConverter& cp, const std::string& bytes)
{
    return QString::fromStdString(cp.toText(bytes));
}

std::string ToBytes(const korvane::sys::CodePageConverter& cp, const QString& text)
{
    return cp.toBytes(text.toStdString());
}

} // namespace

void TFormHlav::LoadSettings()
{
    const auto cp = korvane::sys::CodePageConverter::forSystemLocale();
    auto* ms = Get<vcl::TCheckBox>("CheckBoxZobrMs_Uni");
    auto* extMonitor = Get<vcl::TCheckBox>("CheckBoxExtMonitor");
    auto* allA = Get<vcl::TCheckBox>("CheckBoxAll_PolohaA");
    auto* allB = Get<vcl::TCheckBox>("CheckBoxAll_PolohaB");

    korvane::SettingsValues v;
    v.left = Left();
    v.top = Top();
    v.height = Height();
    v.width = Width();
    v.comPortChoice = Link->ComPortChoice;
    v.autoPortIndex = Link->AutoPortIndex;
    v.languageIndex = korvane::LanguageIndex;
    v.activePage = PageControl1->ActivePageIndex();
    v.msChecked = ms->Checked();
    v.extMonitor = extMonitor->Checked();
    v.allPositionA = allA->Checked();
    v.allPositionB = allB->Checked();
    korvane::ReadSettingsIni(*IniFile, v);

    SetLeft(v.left);
    SetTop(v.top);
    SetHeight(v.height);
    SetWidth(v.width);
    // The port and language numbers are taken as read; the validation below corrects them.
    Link->ComPortChoice = v.comPortChoice;
    Link->AutoPortIndex = v.autoPortIndex;
    korvane::LanguageIndex = v.languageIndex;
    Get<vcl::TLabel>("LabelFile2")->SetCaption(FromBytes(cp, v.file));
    CurrentFileName = FromBytes(cp, v.iniDir);
    Get<vcl::TOpenDialog>("OpenDialog1")->SetFileName(CurrentFileName);
    Get<vcl::TSaveDialog>("SaveDialog1")->SetFileName(CurrentFileName);
    // A page index the file can't name (no page behind it) keeps the page the window has.
    if (v.activePage >= 0 && v.activePage < korvane::kPageCount) {
        Model.currentPage = static_cast<uint8_t>(v.activePage);
        korvane::SetMapOffsets(v.activePage, Pages);
        PageControl1->SetActivePageIndex(v.activePage);
    }
    ms->SetChecked(v.msChecked);
    extMonitor->SetChecked(v.extMonitor);
    allA->SetChecked(v.allPositionA);
    allB->SetChecked(v.allPositionB);

    // The last image, only when the file is whole; a damaged one leaves the default set. The
    // bike it holds decides the engine, the default tables and the base maps; the values are
    // brought into range before the maps are derived from them.
    const std::optional<korvane::StateFileData> state = korvane::ReadStateFile(StateFileName);
    if (state) {
        Model.image = state->image;
        Pages.wholeMapFlags = state->wholeMapFlags;
        korvane::SetModelEngineType(Model);
        korvane::SelectDefaultMaps(Model);
    }
    // Also brings the port and language numbers from the file into range before anything
    // uses them.
    CheckParamLimits();
    if (state)
        ImageReplaced();
}

void TFormHlav::SaveSettings()
{
    const auto cp = korvane::sys::CodePageConverter::forSystemLocale();
    korvane::sys::makeFolders(korvane::sys::parentFolder(IniFile->FileName()));

    korvane::SettingsValues v;
    v.left = Left();
    v.top = Top();
    v.height = Height();
    v.width = Width();
    v.comPortChoice = Link->ComPortChoice;
    v.autoPortIndex = Link->AutoPortIndex;
    v.languageIndex = korvane::LanguageIndex;
    v.file = ToBytes(cp, Get<vcl::TLabel>("LabelFile2")->Caption());
    v.iniDir = ToBytes(cp, CurrentFileName);
    v.activePage = PageControl1->ActivePageIndex();
    v.msChecked = Get<vcl::TCheckBox>("CheckBoxZobrMs_Uni")->Checked();
    v.extMonitor = Get<vcl::TCheckBox>("CheckBoxExtMonitor")->Checked();
    v.allPositionA = Get<vcl::TCheckBox>("CheckBoxAll_PolohaA")->Checked();
    v.allPositionB = Get<vcl::TCheckBox>("CheckBoxAll_PolohaB")->Checked();
    // Nothing is reported at the close; each file is replaced whole or kept as it was.
    korvane::WriteSettingsIni(*IniFile, v);
    korvane::WriteStateFile(StateFileName, {Model.image, Pages.wholeMapFlags});
}

void TFormHlav::ReadTestEnable()
{
    ServiceMode = korvane::ReadServiceMode(korvane::sys::joinPath(
        korvane::sys::parentFolder(IniFile->FileName()), korvane::kServiceModeFileName));
}
