/*
 * Runs the window's save, open and help commands, which the menu handlers start and which share
 * the window's model and its two file dialogs. A save moves the page into the image, turns the
 * image into text and commits that to the file. An open reads the file into the model and then
 * refreshes the page from it. After either succeeds, both dialogs hold the same path, so a file
 * just opened is the one the next save proposes.
 */
#include "files/file_commands_ui.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "app/formhlav.h"
#include "files/param_file.h"
#include "forms/build_stamp.h"
#include "image/inj_defaults.h"
#include "lang/language.h"
#include "lang/slot_texts.h"
#include "platform/sys/atomic_file.h"
#include "platform/sys/code_page.h"

namespace korvane {
namespace {

bool desktopOpen(const QString& path)
{
    // the desktop's opener may report success for a file that is not there
    return QFileInfo(path).isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

DocumentOpener& opener()
{
    // Built on first use, and returned by reference so that SetDocumentOpener can replace it in
    // place.
    static DocumentOpener o = desktopOpen;
    return o;
}

QString text(TFormHlav& w, TextSlot slot) { return QString::fromStdString(w.TextTable[slot]); }

// The two ExeDir commands differ from the plain ones only by this step; the dialog still opens,
// and a cancel leaves the preset name in both.
void presetDataFile(TFormHlav& w)
{
    w.Get<vcl::TOpenDialog>("OpenDialog1")->SetFileName(w.DataFilePath);
    w.Get<vcl::TSaveDialog>("SaveDialog1")->SetFileName(w.DataFilePath);
}

void hideTransferStatus(TFormHlav& w) { w.HideTransferStatus(); }

void takeFileName(TFormHlav& w, const QString& path, const char* otherDialog)
{
    if (auto* l = w.Get<vcl::TLabel>("LabelFile2"))
        l->SetCaption(path);
    w.CurrentFileName = path;
    w.Get<vcl::TOpenDialog>(otherDialog)->SetFileName(path);
}

} // namespace

ParamFileVersions VersionTexts(TFormHlav& w)
{
    const auto cp = sys::CodePageConverter::forSystemLocale();
    auto caption = [&](const char* name) {
        const auto* l = w.Get<vcl::TLabel>(name);
        return l ? cp.toBytes(l->Caption().toStdString()) : std::string();
    };
    // Filled by position, so the order must follow the struct's members.
    return {caption("LabelVerze1"), caption("LabelVerze2"), caption("LabelVerze3"), forms::BuildDateText(),
            forms::BuildTimeText()};
}

void SaveParamFile(TFormHlav& w)
{
    auto* dlg = w.Get<vcl::TSaveDialog>("SaveDialog1");
    dlg->SetFilterIndex(1);
    if (!dlg->Execute())
        return;
    const QString path = dlg->FileName();

    // The file must be writable before the page is stored: a refusal leaves the image and the
    // page as they were.
    sys::AtomicFileWriter out;
    if (!out.open(path.toStdString())) {
        vcl::ShowMessage(text(w, TextFileOpenError));
        return;
    }
    // The show may still change the image (a same-mode axis copy), so the text is made after it.
    w.StorePageToImage();
    // Runs after the page is stored, so the limits are checked on the values about to be written.
    w.CheckParamLimits();
    w.ShowActivePage();
    if (!out.commit(WriteTextParamFile(w.Model.image, VersionTexts(w)))) {
        vcl::ShowMessage(text(w, TextFileOpenError));
        return;
    }
    // Reached only after a successful commit; a failed save keeps the former file name.
    takeFileName(w, path, "OpenDialog1");
}

QString DamagedFileMessage(TFormHlav& w, const ParamFileFault& fault)
{
    // No section is named when the file as a whole was refused, as for one that is too large.
    if (fault.section.empty())
        return QString::fromUtf8(ChooseText(kTextFileDamagedWhole, LanguageIndex));
    // the table's text is filled in by hand, never used as a format
    QString msg = text(w, TextFileDamaged);
    // The section is a keyword from the reader's table and none holds "%d", so the next
    // replacement cannot hit it.
    msg.replace(QLatin1String("%s"), QString::fromStdString(fault.section));
    msg.replace(QLatin1String("%d"), QString::number(fault.line));
    return msg;
}

void OpenParamFile(TFormHlav& w, bool pageOnly)
{
    const int page = w.Model.currentPage;
    if (pageOnly && page >= 2 && page <= 5 && w.Model.image.byte(field::bInjectionMode) == 1)
        return; // the Inj-1A..4A pages share one map in coupled mode

    auto* dlg = w.Get<vcl::TOpenDialog>("OpenDialog1");
    if (dlg->Execute()) {
        const QString path = dlg->FileName();
        bool tooLarge = false;
        const auto bytes = sys::readWholeFile(path.toStdString(), kMaxParamFileBytes, &tooLarge);
        if (!bytes) {
            vcl::ShowMessage(tooLarge ? DamagedFileMessage(w, {}) : text(w, TextFileOpenError));
        } else {
            // Must be set before the read, which uses it with currentPage as its filter: with 1 on
            // page 6, only RPM_JET_B and JET_B are taken, and BIKE is passed over, so no defaults
            // are loaded.
            w.Model.activePageOnly = pageOnly ? 1 : 0;
            ParamFileFault fault;
            // The reader fills a copy and hands it back only when it answers Applied, so the other
            // two cases need nothing undone.
            switch (ReadTextParamFile(*bytes, w.Model, &fault)) {
            case ParamFileRead::Applied:
                // The base maps follow the file's bike and axes before the tail shows and
                // commits it as one undoable step.
                w.CheckParamLimits();
                w.ImageReplaced();
                w.AfterParamEdit();
                takeFileName(w, path, "SaveDialog1");
                break;
            case ParamFileRead::KeyNotFound: vcl::ShowMessage(text(w, TextFileVersionMismatch)); break;
            case ParamFileRead::Malformed: vcl::ShowMessage(DamagedFileMessage(w, fault)); break;
            }
        }
    }
    // Reached after a cancel and a failed read too.
    hideTransferStatus(w);
}

// Calling an empty std::function would throw, so it is swapped for the desktop's opener here.
void SetDocumentOpener(DocumentOpener o) { opener() = o ? std::move(o) : DocumentOpener(desktopOpen); }

void OpenHelp(TFormHlav& w)
{
    QString path = vcl::ProgramFolder();
    // An empty folder gets no slash, which would turn the path into one from the root.
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    path += text(w, TextHelpFile);
    if (!opener()(path))
        vcl::ShowMessage(text(w, TextHelpOpenError));
}

void RegisterFileCommands(TFormHlav& w)
{
    // The handlers copy this pointer, so the window must outlive every call to them.
    TFormHlav* f = &w;
    w.Handlers.SetNotify("MenuSaveClick", [f](vcl::TObject*) { SaveParamFile(*f); });
    w.Handlers.SetNotify("MenuSaveExeDirClick", [f](vcl::TObject*) {
        presetDataFile(*f);
        SaveParamFile(*f);
    });
    w.Handlers.SetNotify("MenuOpenClick", [f](vcl::TObject*) { OpenParamFile(*f, false); });
    w.Handlers.SetNotify("MenuOpenExeDirClick", [f](vcl::TObject*) {
        presetDataFile(*f);
        OpenParamFile(*f, false);
    });
    w.Handlers.SetNotify("MenuOpenActPageClick", [f](vcl::TObject*) { OpenParamFile(*f, true); });
    w.Handlers.SetNotify("MenuContensClick", [f](vcl::TObject*) { OpenHelp(*f); });
}

} // namespace korvane
