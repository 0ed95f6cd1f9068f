#include "app/formhlav.h"

TFormHlav* FormHlav = nullptr;

TFormHlav::TFormHlav(QWidget* owner) : QMainWindow(owner)
{
    setWindowTitle(QStringLiteral("Programming of Korvane_Brisko"));
    resize(1056, 939);
}

TFormHlav::~TFormHlav() = default;
