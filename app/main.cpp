/*
 * Starts the Qt application, creates the two windows and runs the event loop until it ends. An
 * exception that reaches this level is shown as a message, and the process still returns 0.
 */
#include <exception>
#include <string>
#include <vector>

#include "app/formabout.h"
#include "app/formhlav.h"
#include "platform/vcl.h"

int main(int argc, char** argv)
{
    try {
        vcl::TQtApplication app(argc, argv);
        vcl::SetupApplication(app);
        std::vector<std::string> args;
        for (int i = 0; i < argc; ++i)
            args.emplace_back(argv[i]);
        TFormHlav::SetCommandLine(std::move(args));

        FormHlav = vcl::CreateForm<TFormHlav>();
        FormAbout = vcl::CreateForm<TFormAbout>();
        FormHlav->show();
        app.exec();
        // Both forms go while app still exists, because Qt widgets must not outlive it.
        delete FormAbout;
        delete FormHlav;
    } catch (const std::exception& e) {
        vcl::ShowException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        vcl::ShowException(QStringLiteral("Unknown error"));
    }
    return 0;
}
