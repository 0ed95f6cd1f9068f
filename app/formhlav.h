#pragma once
#include <QMainWindow>

// The main window: the one owner of all program state for the whole run.
class TFormHlav : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormHlav(QWidget* owner = nullptr);
    ~TFormHlav() override;
};

extern TFormHlav* FormHlav;
