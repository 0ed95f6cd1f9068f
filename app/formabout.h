#pragma once
#include "forms/layout_builder_ui.h"
#include "platform/vcl.h"

// The About window: one instance for the whole run, shown modally from the Help menu.
class TFormAbout : public vcl::TForm {
public:
    explicit TFormAbout(QWidget* owner = nullptr);

    void FormCreate(vcl::TObject* sender);
    void FormActivate(vcl::TObject* sender);
    void Button1Click(vcl::TObject* sender);

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    korvane::forms::HandlerTable handlers_;
};

extern TFormAbout* FormAbout;
