// Turns one help text (Markdown, UTF-8) into the PDF that Help opens. Run by the build:
//   korvane-help-pdf <guide.md> <out.pdf> <title>
#include <QFile>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char** argv)
{
    // No display is needed to lay out text; the build runs without one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: korvane-help-pdf <guide.md> <out.pdf> <title>\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "korvane-help-pdf: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString text = QString::fromUtf8(in.readAll());

    const QString outName = QString::fromLocal8Bit(argv[2]);
    const QString tempName = outName + QStringLiteral(".part");
    {
        QPdfWriter pdf(tempName);
        pdf.setTitle(QString::fromUtf8(argv[3]));
        pdf.setCreator(QStringLiteral("Korvane programmer"));
        pdf.setResolution(300);
        // No margins of the page's own: printing the document adds 2 cm on every side.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));

        QTextDocument doc;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(10.5);
        doc.setDefaultFont(font);
        doc.setMarkdown(text);
        doc.print(&pdf);
    }
    // Replaced whole, so a failed run never leaves a half-written document for Help.
    QFile::remove(outName);
    if (QFile(tempName).size() == 0 || !QFile::rename(tempName, outName)) {
        QFile::remove(tempName);
        std::fprintf(stderr, "korvane-help-pdf: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
