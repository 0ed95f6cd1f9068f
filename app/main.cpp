#include <QApplication>
#include "app/formhlav.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FormHlav = new TFormHlav;
    FormHlav->show();
    app.exec();
    delete FormHlav;
    return 0;
}
