#pragma once
#include <QDateTime>
#include <QLocale>
#include <QString>

class QWidget;

namespace korvane {

// Set to a file name, the printout goes into that PDF file instead of the default printer.
inline constexpr const char* kPrintPdfVariable = "KORVANE_PRINT_PDF";

enum class PrintResult { Printed, NoPrinter, NotStarted };

// Printing a window image and the clock the printout is stamped with, behind one small interface
// so that tests answer instead of a printer.
class IPrintService {
public:
    virtual ~IPrintService() = default;
    virtual QDateTime Now() = 0;
    // The user's date and time formats.
    virtual QLocale Locale() { return QLocale::system(); }
    // Prints the widget's image on the default printer (or into the PDF file of
    // KORVANE_PRINT_PDF), stretched to the printable page with its proportions kept, without a
    // dialog. On NotStarted `printerName` names the printer or file that failed.
    virtual PrintResult PrintToFit(QWidget& widget, QString* printerName) = 0;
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

// The locale's long time format without its time-zone name.
QString LongTimeFormatWithoutZone(const QLocale& locale);

// The stamp of a printout: `prefix`, the date in the locale's short format, four blanks, the time
// in its long format without the time zone.
QString PrintStamp(const QString& prefix, const QDateTime& when, const QLocale& locale);

} // namespace korvane
