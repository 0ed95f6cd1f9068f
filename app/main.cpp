#include <exception>
#include <string>
#include <vector>

#include "app/formabout.h"
#include "app/formhlav.h"
#include "platform/vcl.h"

int main(int argc, char** argv)
{
    // The language word is the first argument as the program received it: Qt takes its own
    // options (-style, -platform ...) off argv when the application object is made.
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i)
        args.emplace_back(argv[i]);
    try {
        vcl::TQtApplication app(argc, argv);
        vcl::SetupApplication(app);
        TFormHlav::SetCommandLine(std::move(args));

        FormHlav = vcl::CreateForm<TFormHlav>();
        FormAbout = vcl::CreateForm<TFormAbout>();
        FormHlav->show();
        app.exec();
        delete FormAbout;
        delete FormHlav;
    } catch (const std::exception& e) {
        vcl::ShowException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        vcl::ShowException(QStringLiteral("Unknown error"));
    }
    return 0;
}
