/*
 * Prints a picture of a widget on one page and builds the time stamp of a printout. Callers get
 * the printer and the clock from PrintService(), which returns the replacement held in `current`
 * or, when that is null, the system service defined here. That pointer is shared by the whole
 * program.
 */
#include "files/print_ui.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace korvane {
namespace {

// The smaller of the two page-to-image ratios sets the scale: a 1000 x 800 image on a 4000 x 6000
// page becomes 4000 x 3200, placed at the top left. A null image is turned away before begin(), so
// it starts no print job.
bool PaintToFit(QPrinter& printer, const QPixmap& image)
{
    QPainter painter;
    if (image.isNull() || !painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    const QSize fit = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), fit), image);
    return painter.end();
}

class SystemPrintService : public IPrintService {
public:
    QDateTime Now() override { return QDateTime::currentDateTime(); }

    PrintResult PrintToFit(QWidget& widget, QString* printerName) override
    {
        const QString pdf = qEnvironmentVariable(kPrintPdfVariable);
        // A variable set to nothing counts as unset. A PDF that fails is reported and does not
        // fall back to the printer.
        if (!pdf.isEmpty()) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            if (PaintToFit(printer, widget.grab()))
                return PrintResult::Printed;
            if (printerName)
                *printerName = pdf;
            return PrintResult::NotStarted;
        }
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return PrintResult::NoPrinter;
        QPrinter printer(info, QPrinter::HighResolution);
        if (PaintToFit(printer, widget.grab()))
            return PrintResult::Printed;
        if (printerName)
            *printerName = info.printerName();
        return PrintResult::NotStarted;
    }
};

SystemPrintService& systemService()
{
    static SystemPrintService s;
    return s;
}

// Not owned: the object must outlive its time as the current service.
IPrintService* current = nullptr;

} // namespace

IPrintService& PrintService() { return current ? *current : systemService(); }
void SetPrintService(IPrintService* service) { current = service; }

// The old pointer is saved before it is replaced, so nested scopes unwind properly when they end
// in reverse order.
TScopedPrintService::TScopedPrintService(IPrintService* s) : previous_(current) { current = s; }
TScopedPrintService::~TScopedPrintService() { current = previous_; }

QString LongTimeFormatWithoutZone(const QLocale& locale)
{
    // Drop every unquoted run of "t" (the zone) with the blanks before it.
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        // "h:mm:ss AP t" becomes "h:mm:ss AP". A t between single quotes is literal text and
        // stays; a doubled quote flips the flag twice and changes nothing.
        if (!quoted && c == QLatin1Char('t')) {
            while (!out.isEmpty() && out.back().isSpace())
                out.chop(1);
            continue;
        }
        out += c;
    }
    return out.trimmed();
}

QString PrintStamp(const QString& prefix, const QDateTime& when, const QLocale& locale)
{
    return prefix + locale.toString(when.date(), QLocale::ShortFormat) + QStringLiteral("    ") +
           locale.toString(when.time(), LongTimeFormatWithoutZone(locale));
}

} // namespace korvane
