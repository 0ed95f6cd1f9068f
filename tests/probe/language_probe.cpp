// Linked into a copy of the program for the command-line test: it answers the program's message
// boxes, and once the main window is up it prints the language the program chose and closes the
// window, which writes the settings as a user's close does.
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

#include "app/formhlav.h"
#include "lang/language.h"
#include "platform/vcl.h"

namespace {

vcl::TScriptedMessages answers;

void ReportAndClose()
{
    if (!FormHlav || !FormHlav->isVisible()) {
        QTimer::singleShot(10, ReportAndClose);
        return;
    }
    std::printf("language %d\n", static_cast<int>(korvane::LanguageIndex));
    std::fflush(stdout);
    FormHlav->close();
}

// Runs as the application object is made, before the program's own code goes on.
void Install()
{
    vcl::SetMessageService(&answers);
    QTimer::singleShot(0, ReportAndClose);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
