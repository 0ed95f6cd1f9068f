#include "app/formabout.h"

TFormAbout* FormAbout = nullptr;

TFormAbout::TFormAbout(QWidget* owner) : vcl::TForm(owner)
{
    SetName(QStringLiteral("FormAbout"));
}
