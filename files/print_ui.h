#pragma once
#include <QDateTime>
#include <QString>

class QWidget;

namespace korvane {

// Printing a window image and the clock the printout is stamped with, behind one small interface
// so that tests answer instead of a printer.
class IPrintService {
public:
    virtual ~IPrintService() = default;
    virtual QDateTime Now() = 0;
    // Prints the widget's image on the default printer, stretched to the printable page with its
    // proportions kept, without a dialog. False with a reason when nothing could be printed.
    virtual bool PrintToFit(QWidget& widget, QString* error) = 0;
};
IPrintService& PrintService();
void SetPrintService(IPrintService* service); // nullptr restores the system's

class TScopedPrintService {
public:
    explicit TScopedPrintService(IPrintService* s);
    ~TScopedPrintService();
    TScopedPrintService(const TScopedPrintService&) = delete;
    TScopedPrintService& operator=(const TScopedPrintService&) = delete;

private:
    IPrintService* previous_;
};

// The stamp of a printout: `prefix`, the date in the user's short format, four blanks, the time
// in the user's long format.
QString PrintStamp(const QString& prefix, const QDateTime& when);

} // namespace korvane
