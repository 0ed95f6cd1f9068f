#include <QFile>

#include "app/formhlav.h"
#include "files/batch.h"
#include "image/bike_models.h"
#include "platform/sys/atomic_file.h"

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
    // A report that cannot be written is simply not there; the message comes all the same.
    korvane::sys::writeFileAtomic(korvane::kCompareReport, report);
    vcl::ShowMessage(QStringLiteral("Results in file \".\\new_ign\\compare_all_new.txt\""));
}
