/*
 * Prints a widget's picture through a replaceable print service and builds the text of a date and
 * time stamp.
 */
#include "files/print_ui.h"

#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace korvane {
namespace {

class SystemPrintService : public IPrintService {
public:
    QDateTime Now() override { return QDateTime::currentDateTime(); }

    bool PrintToFit(QWidget& widget, QString* error) override
    {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            if (error)
                *error = QStringLiteral("No default printer.");
            return false;
        }
        const QPixmap image = widget.grab();
        QPrinter printer(info, QPrinter::HighResolution);
        // Declared after the printer so that it is destroyed first; a QPainter must not outlive
        // the device it paints on.
        QPainter painter;
        if (image.isNull() || !painter.begin(&printer)) {
            if (error)
                *error = QStringLiteral("The printer %1 could not be started.").arg(info.printerName());
            return false;
        }
        const QRect page = painter.viewport();
        // Grows or shrinks the picture until one side meets the page: 1000 x 500 on a 4000 x 6000
        // page becomes 4000 x 2000, placed at the top left.
        const QSize fit = image.size().scaled(page.size(), Qt::KeepAspectRatio);
        painter.drawPixmap(QRect(page.topLeft(), fit), image);
        return painter.end();
    }
};

SystemPrintService& systemService()
{
    static SystemPrintService s;
    return s;
}

// Not owned, so a service set here must outlive its use; null selects the system service.
IPrintService* current = nullptr;

} // namespace

IPrintService& PrintService() { return current ? *current : systemService(); }
void SetPrintService(IPrintService* service) { current = service; }

// Remembers the service it replaces, so scopes can be nested as long as they end in reverse order.
TScopedPrintService::TScopedPrintService(IPrintService* s) : previous_(current) { current = s; }
TScopedPrintService::~TScopedPrintService() { current = previous_; }

QString PrintStamp(const QString& prefix, const QDateTime& when)
{
    const QLocale locale = QLocale::system();
    return prefix + locale.toString(when.date(), QLocale::ShortFormat) + QStringLiteral("    ") +
           locale.toString(when.time(), QLocale::LongFormat);
}

} // namespace korvane
