#include "app/formhlav.h"

#include <QFile>
#include <QStringDecoder>

#include "files/settings.h"
#include "image/engine_consts.h"
#include "image/inj_defaults.h"
#include "image/map_pages.h"
#include "lang/language.h"
#include "platform/sys/atomic_file.h"
#include "platform/sys/code_page.h"
#include "platform/sys/folders.h"

// The settings files on the window's controls and state: read once in the creation handler,
// written once in the close handler.

namespace {

// File names are kept as the file system spells them (UTF-8), not as text for the unit. Older
// builds stored them in the Windows code page: a name that is not UTF-8 is read as one of those,
// so that "Müller.ign" from such a file still names its file.
QString FromBytes(const std::string& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString name = utf8(QByteArray::fromStdString(bytes));
    if (!utf8.hasError())
        return name;
    return QString::fromStdString(korvane::sys::CodePageConverter::forSystemLocale().toText(bytes));
}

std::string ToBytes(const QString& name) { return QFile::encodeName(name).toStdString(); }

} // namespace

void TFormHlav::LoadSettings()
{
    for (const std::string& f : {IniFile->FileName(), StateFileName})
        korvane::sys::removeStaleTemporaries(f);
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
    v.serviceWord = korvane::kServiceModeKeyword;
    // The file is parsed once; one too large to be ours is kept aside and the close writes anew.
    if (korvane::IsOversizedSettingsFile(IniFile->FileName()))
        IniFileKeptAside = korvane::KeepRefusedFile(IniFile->FileName());
    const std::optional<korvane::sys::IniDocument> ini = IniFile->Load(korvane::kMaxSettingsFileBytes);
    korvane::ReadSettingsIni(ini ? *ini : korvane::sys::IniDocument(), v);

    SetLeft(v.left);
    SetTop(v.top);
    // Builds that sized the window before its menu bar had items wrote the layout's client
    // height for a window never resized; the bar then took its height off the client area. That
    // value stands for the layout's client area below the bar.
    const int layoutClientHeight = Layout.at("FormHlav").height;
    SetHeight(v.height == layoutClientHeight ? layoutClientHeight + MenuBarHeight() : v.height);
    SetWidth(v.width);
    KeepOnScreen();
    // The port and language numbers are taken as read; the validation below corrects them.
    Link->ComPortChoice = v.comPortChoice;
    Link->AutoPortIndex = v.autoPortIndex;
    korvane::LanguageIndex = v.languageIndex;
    Get<vcl::TLabel>("LabelFile2")->SetCaption(FromBytes(v.file));
    CurrentFileName = FromBytes(v.iniDir);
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
    ServiceWord = v.serviceWord;

    // The last image when the file holds all of it; a damaged one leaves the default set and is
    // kept aside, so the close's new state file does not lose it.
    const korvane::StateFileRead state = korvane::ReadStateFile(StateFileName);
    if (state.status == korvane::StateFileRead::Refused)
        StateFileUnkept = !korvane::KeepRefusedFile(StateFileName);
    const bool taken = state.status == korvane::StateFileRead::Taken;
    if (taken) {
        // The bike it holds decides the engine, the default tables and the base maps; the
        // values are brought into range before the maps are derived from them.
        Model.image = state.data.image;
        Pages.wholeMapFlags = state.data.wholeMapFlags;
        korvane::SetModelEngineType(Model);
        korvane::SelectDefaultMaps(Model);
    }
    // Also brings the port and language numbers from the file into range before anything
    // uses them.
    CheckParamLimits();
    if (taken)
        ImageReplaced();
}

void TFormHlav::SaveSettings()
{
    korvane::sys::makeFolders(korvane::sys::parentFolder(IniFile->FileName()));

    korvane::SettingsValues v;
    // A place off every screen is never stored.
    const WindowPlace place = OnScreenPlace();
    v.left = place.left;
    v.top = place.top;
    v.height = Height();
    v.width = Width();
    v.comPortChoice = Link->ComPortChoice;
    v.autoPortIndex = Link->AutoPortIndex;
    v.languageIndex = korvane::LanguageIndex;
    v.file = ToBytes(Get<vcl::TLabel>("LabelFile2")->Caption());
    v.iniDir = ToBytes(CurrentFileName);
    v.activePage = PageControl1->ActivePageIndex();
    v.msChecked = Get<vcl::TCheckBox>("CheckBoxZobrMs_Uni")->Checked();
    v.extMonitor = Get<vcl::TCheckBox>("CheckBoxExtMonitor")->Checked();
    v.allPositionA = Get<vcl::TCheckBox>("CheckBoxAll_PolohaA")->Checked();
    v.allPositionB = Get<vcl::TCheckBox>("CheckBoxAll_PolohaB")->Checked();
    // Nothing is reported at the close; each file is replaced whole or kept as it was. The INI
    // is parsed once more so that lines of others stay; one that can't be read is left alone,
    // unless it was refused and kept aside at the start. One that would grow beyond what the
    // next start reads is kept aside and written afresh; when that copy fails it stays as it is.
    std::optional<korvane::sys::IniDocument> ini = IniFile->Load(korvane::kMaxSettingsFileBytes);
    if (!ini && IniFileKeptAside)
        ini.emplace();
    if (ini) {
        const std::optional<korvane::SettingsIniOut> out = korvane::SettingsIniForClose(std::move(*ini), v);
        if (out && (!out->fresh || korvane::KeepRefusedFile(IniFile->FileName())))
            IniFile->Save(out->document);
    }
    // A refused state file that could not be kept aside is not overwritten.
    if (!StateFileUnkept)
        korvane::WriteStateFile(StateFileName, {Model.image, Pages.wholeMapFlags});
}

void TFormHlav::ReadTestEnable()
{
    ServiceMode = korvane::ReadServiceMode(
        korvane::sys::joinPath(korvane::sys::parentFolder(IniFile->FileName()), korvane::kServiceModeFileName),
        ServiceWord);
}
