#pragma once
#include "platform/vcl.h"

// The About window: one instance for the whole run, shown modally from the Help menu.
class TFormAbout : public vcl::TForm {
public:
    explicit TFormAbout(QWidget* owner = nullptr);
};

extern TFormAbout* FormAbout;
