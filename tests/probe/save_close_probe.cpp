// Linked into a copy of the program for the interrupted-write test: once the main window is up,
// it types a note on the bike page, saves through the File menu into the file named by
// KORVANE_PROBE_SAVE_AS (the save dialog's answer) and closes the window, which writes the INI
// and the state file as a user's close does. A message box of the save is printed to stderr.
#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/formhlav.h"
#include "platform/vcl.h"

namespace {

constexpr const char* kNote = "saved and closed by the probe";

struct SaveAs : vcl::IFileDialogService {
    std::optional<QString> Execute(const vcl::TFileDialogRequest&) override
    {
        const QByteArray path = qgetenv("KORVANE_PROBE_SAVE_AS");
        if (path.isEmpty())
            return std::nullopt;
        return QFile::decodeName(path);
    }
};

vcl::TScriptedMessages messages;
SaveAs dialogs;

void SaveAndClose()
{
    if (!FormHlav || !FormHlav->isVisible()) {
        QTimer::singleShot(10, SaveAndClose);
        return;
    }
    if (FormHlav->PageControl1->ActivePageIndex() != 0) {
        std::fprintf(stderr, "the probe needs the bike page active\n");
        std::exit(2);
    }
    FormHlav->Memo1->SetText(QString::fromLatin1(kNote));
    const size_t before = messages.boxes.size();
    FormHlav->Get<vcl::TMenuItem>("MenuSave")->Click();
    for (size_t i = before; i < messages.boxes.size(); ++i)
        std::fprintf(stderr, "message on saving: %s\n", messages.boxes[i].text.toLocal8Bit().constData());
    FormHlav->close();
}

// Runs as the application object is made, before the program's own code goes on.
void Install()
{
    vcl::SetMessageService(&messages);
    vcl::SetFileDialogService(&dialogs);
    QTimer::singleShot(0, SaveAndClose);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
