#include <QDir>
#include <QFile>

#include "app/formhlav.h"
#include "files/file_commands_ui.h"
#include "files/batch.h"
#include "image/bike_models.h"
#include "forms/build_stamp.h"
#include "lang/language.h"
#include "lang/text_slots.h"
#include "platform/sys/atomic_file.h"
#include "platform/sys/code_page.h"
#include "platform/sys/folders.h"

void TFormHlav::MenuCompareAllClick(vcl::TObject*)
{
    // The 54 models of the bike list; the separator item after them is not a model.
    const QStringList items = Get<vcl::TComboBox>("ComboBoxBike")->Items();
    std::vector<std::string> names;
    for (int i = 0; i < korvane::kBikeModelCount && i < items.size(); ++i)
        names.push_back(items[i].toStdString());
    const std::string report = korvane::CompareAllReport(names, [](const std::string& path) {
        return korvane::sys::readWholeFile(QFile::encodeName(QString::fromStdString(path)).toStdString());
    });
    // Success is reported only for a report that was written, under the path it now has.
    if (!korvane::sys::writeFileAtomic(korvane::kCompareReport, report)) {
        vcl::ShowMessage(QString::fromStdString(TextTable[korvane::TextFileOpenError]));
        return;
    }
    const QString written = QDir::current().absoluteFilePath(QString::fromLatin1(korvane::kCompareReport));
    vcl::ShowMessage(QStringLiteral("Results in file \"") + written + QStringLiteral("\""));
}

void TFormHlav::MenuSaveAllNewClick(vcl::TObject*)
{
    const korvane::ParamFileVersions versions = korvane::VersionTexts(*this);
    // The set is made on a copy of the model, so the window's image, page and default state
    // are never touched and nothing has to be put back.
    const auto files =
        korvane::DefaultSetFiles(Model, versions, korvane::LanguageIndex, Link->ComPortChoice, Link->AutoPortIndex);
    // A folder that exists already, or cannot be made, shows up as failing file writes below.
    korvane::sys::makeFolders(korvane::kNewSetFolder, 0755);
    for (const auto& f : files)
        if (!korvane::sys::writeFileAtomic(QFile::encodeName(QString::fromStdString(f.path)).toStdString(), f.content))
            vcl::ShowMessage(QString::fromStdString(TextTable[korvane::TextFileOpenError]));
}
