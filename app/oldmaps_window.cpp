#include <QFile>

#include "app/formhlav.h"
#include "files/old_maps.h"
#include "files/percent_export.h"
#include "image/inj_defaults.h"
#include "platform/sys/atomic_file.h"

namespace {

// Encodes the name the way Qt does for the file system, so accented letters survive the step to a
// byte string.
std::string nativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

} // namespace

void TFormHlav::RegisterFileToolHandlers()
{
    Handlers.SetNotify("OpenOldMapsClick", [this](vcl::TObject* s) { OpenOldMapsClick(s); });
    Handlers.SetNotify("MenuServisUlozProcentaClick", [this](vcl::TObject* s) { MenuServisUlozProcentaClick(s); });
    Handlers.SetNotify("MenuCompareAllClick", [this](vcl::TObject* s) { MenuCompareAllClick(s); });
    Handlers.SetNotify("MenuSaveAllNewClick", [this](vcl::TObject* s) { MenuSaveAllNewClick(s); });
    Handlers.SetNotify("SpeedButtonPrintClick", [this](vcl::TObject* s) { SpeedButtonPrintClick(s); });
}

void TFormHlav::OpenOldMapsClick(vcl::TObject*)
{
    auto* open = Get<vcl::TOpenDialog>("OpenDialog1");
    if (open->Execute()) {
        const QString name = open->FileName();
        // The import works on a copy, so the image changes only once the file was read whole.
        if (!korvane::ReadOldMapsFile(nativePath(name), Model)) {
            vcl::ShowMessage(QString::fromStdString(TextTable[korvane::TextFileOpenError]));
        } else {
            ImageReplaced();
            // Validation may move the axes the import built its base maps on; the bases follow
            // the axes as validated before any page, export or bike change uses them. The
            // imported words stay as they are.
            CheckParamLimits();
            korvane::RebuildBaseInjMaps(Model);
            AfterParamEdit();
            Get<vcl::TLabel>("LabelFile2")->SetCaption(name);
            CurrentFileName = name;
            Get<vcl::TSaveDialog>("SaveDialog1")->SetFileName(CurrentFileName);
        }
    }
    HideTransferStatus();
}

void TFormHlav::MenuServisUlozProcentaClick(vcl::TObject*)
{
    auto* save = Get<vcl::TSaveDialog>("SaveDialog1");
    save->SetFilterIndex(1);
    if (!save->Execute())
        return;
    const QString name = save->FileName();
    // As with Save: a file that cannot be written changes nothing, and the text is made only
    // after the page was stored, validated and shown. Written whole or not at all.
    korvane::sys::AtomicFileWriter out;
    if (!out.open(nativePath(name))) {
        vcl::ShowMessage(QString::fromStdString(TextTable[korvane::TextFileOpenError]));
        return;
    }
    StorePageToImage();
    CheckParamLimits();
    ShowActivePage();
    if (!out.commit(korvane::CurrentPercentMapSections(Model))) {
        vcl::ShowMessage(QString::fromStdString(TextTable[korvane::TextFileOpenError]));
        return;
    }
    Get<vcl::TLabel>("LabelFile2")->SetCaption(name);
    CurrentFileName = name;
    Get<vcl::TOpenDialog>("OpenDialog1")->SetFileName(CurrentFileName);
}
