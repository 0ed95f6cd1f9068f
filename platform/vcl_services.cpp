/*
 * Puts message boxes, file dialogs and screen queries behind replaceable services. Each kind has a
 * built-in Qt object and a pointer that is null until a replacement is set; the accessors
 * Messages, FileDialogs and System choose between them at every call. TScriptedMessages answers
 * from a queue in place of a user, and TScopedMessageService installs a service for the length of
 * a scope. TOpenDialog and TSaveDialog hold a request and pass it to whichever file dialog service
 * is current.
 */
#include "platform/vcl_services.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace vcl {

namespace {

QString boxTitle()
{
    const QString t = QGuiApplication::applicationDisplayName();
    return t.isEmpty() ? QCoreApplication::applicationName() : t;
}

class QtMessages : public IMessageService {
public:
    void Information(const QString& text) override
    {
        QMessageBox box(QMessageBox::NoIcon, boxTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
        // Plain text keeps Qt from reading a message that contains markup, such as a name in angle
        // brackets, as rich text.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
    TModalResult Confirmation(const QString& text) override
    {
        QMessageBox box(QMessageBox::Question, boxTitle(), text,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::Yes);
        // Escape and closing the box count as Cancel, which the default case below turns into
        // mrCancel.
        box.setEscapeButton(QMessageBox::Cancel);
        switch (box.exec()) {
        case QMessageBox::Yes: return mrYes;
        case QMessageBox::No: return mrNo;
        default: return mrCancel;
        }
    }
    void Error(const QString& text) override
    {
        QMessageBox box(QMessageBox::Critical, boxTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
};

QtMessages qtMessages;
IMessageService* messageService = nullptr;

} // namespace

IMessageService& Messages() { return messageService ? *messageService : qtMessages; }
// The pointer is borrowed, so the service must live until it is replaced; null brings the Qt boxes
// back.
void SetMessageService(IMessageService* service) { messageService = service; }
void ShowMessage(const QString& text) { Messages().Information(text); }
TModalResult MessageDlgConfirm(const QString& text) { return Messages().Confirmation(text); }

void TScriptedMessages::Information(const QString& text)
{
    boxes.push_back({Info, text});
    if (whileOpen)
        whileOpen(boxes.back());
}

// The box is recorded and whileOpen runs before the queue is read, so the callback can still add
// the answer. With only mrNo queued, the first call returns mrNo and the next one defaultAnswer.
TModalResult TScriptedMessages::Confirmation(const QString& text)
{
    boxes.push_back({Confirm, text});
    if (whileOpen)
        whileOpen(boxes.back());
    if (answers.empty())
        return defaultAnswer;
    const TModalResult r = answers.front();
    answers.pop_front();
    return r;
}

void TScriptedMessages::Error(const QString& text)
{
    boxes.push_back({Err, text});
    if (whileOpen)
        whileOpen(boxes.back());
}

// Remembers whatever was installed, null included, and restores it at the end. Nested scopes must
// therefore end in reverse order, as local variables do.
TScopedMessageService::TScopedMessageService(IMessageService* s) : previous_(messageService) { messageService = s; }
TScopedMessageService::~TScopedMessageService() { messageService = previous_; }

// ---- file dialogs ----

QStringList QtNameFilters(const QString& filter)
{
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Parts come in pairs of description and patterns: "Data|*.ign;*.bak|All|*.*" gives "Data
    // (*.ign *.bak)" and "All (*)". A last part without a partner is dropped, and an empty filter
    // gives an empty list.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (QString p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            p = p.trimmed();
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
            if (!p.isEmpty())
                patterns << p;
        }
        // A pair with no usable pattern, such as "Text|", matches every file.
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        // The description stays as written; the dialog hides the pattern part we add.
        out << parts[i].trimmed() + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out;
}

namespace {

// Qt adds the default suffix to every name without a dot, so an existing file without one
// could not be opened under "*.*". An open dialog takes such a file as it is and adds the
// suffix only when that names an existing file ("data" opens "data.ign").
class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget* parent, const QString& title) : QFileDialog(parent, title) {}
    QString openSuffix;
    QString chosen; // the name with the suffix added, when that was taken

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (acceptMode() == AcceptOpen && !openSuffix.isEmpty() && files.size() == 1) {
            const QFileInfo typed(files.first());
            const QString withSuffix = files.first() + QLatin1Char('.') + openSuffix;
            // A name that exists or has a dot is left to Qt, as is one whose suffixed form is no
            // regular file.
            if (!typed.exists() && !typed.fileName().contains(QLatin1Char('.')) && QFileInfo(withSuffix).isFile()) {
                chosen = withSuffix;
                // Calls the QDialog version to pass over QFileDialog's own check, which would
                // refuse the typed name because no such file exists.
                QDialog::accept();
                return;
            }
        }
        QFileDialog::accept();
    }
};

class QtFileDialogs : public IFileDialogService {
public:
    std::optional<QString> Execute(const TFileDialogRequest& r) override
    {
        FileDialog dlg(QApplication::activeWindow(), r.title);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setOption(QFileDialog::HideNameFilterDetails, true);
        dlg.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dlg.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // The option is a negative: Qt asks before overwriting only when this is a save and the
        // request wants the prompt.
        dlg.setOption(QFileDialog::DontConfirmOverwrite, !(r.save && r.overwritePrompt));
        const QStringList filters = QtNameFilters(r.filter);
        if (!filters.isEmpty()) {
            dlg.setNameFilters(filters);
            // The request counts filters from 1. Of two filters, 2 selects filters[1], while 0 or
            // 3 falls back to the first.
            const int idx = r.filterIndex >= 1 && r.filterIndex <= filters.size() ? r.filterIndex : 1;
            dlg.selectNameFilter(filters[idx - 1]);
        }
        // Saving uses Qt's own suffix rule; opening goes by the one in FileDialog::accept.
        if (r.save)
            dlg.setDefaultSuffix(r.defaultExt);
        else
            dlg.openSuffix = r.defaultExt;
        const QString preset = r.fileName;
        QFileInfo fi(preset);
        // The initial folder wins over the one in the preset name. With no initial folder,
        // "/data/a.ign" opens /data if that exists and preselects "a.ign"; a bare name leaves the
        // folder to Qt.
        if (!r.initialDir.isEmpty())
            dlg.setDirectory(r.initialDir);
        else if (!preset.trimmed().isEmpty() && fi.dir().exists() && preset.contains(QLatin1Char('/')))
            dlg.setDirectory(fi.absolutePath());
        if (!preset.isEmpty())
            dlg.selectFile(preset.contains(QLatin1Char('/')) ? fi.fileName() : preset);
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        // Looked at first, because selectedFiles still gives the name as typed, without the added
        // suffix.
        if (!dlg.chosen.isEmpty())
            return dlg.chosen;
        if (dlg.selectedFiles().isEmpty())
            return std::nullopt;
        return dlg.selectedFiles().first();
    }
};

QtFileDialogs qtFileDialogs;
IFileDialogService* fileDialogService = nullptr;

class QtSystem : public ISystemService {
public:
    QSize ScreenSize() override
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        // A fixed size stands in when there is no screen, so callers never get an empty one.
        return s ? s->size() : QSize(1024, 768);
    }
    // The primary screen comes first and the others keep Qt's order. The list has at least one
    // entry: without screens it holds a single rectangle at the origin with the size from
    // ScreenSize.
    QList<QRect> ScreenRects() override
    {
        QList<QRect> rects;
        if (const QScreen* p = QGuiApplication::primaryScreen())
            rects.push_back(p->geometry());
        for (const QScreen* s : QGuiApplication::screens())
            if (s != QGuiApplication::primaryScreen())
                rects.push_back(s->geometry());
        if (rects.isEmpty())
            rects.push_back(QRect(QPoint(0, 0), ScreenSize()));
        return rects;
    }
    QString ProgramFolder() override { return QCoreApplication::applicationDirPath(); }
};

QtSystem qtSystem;
ISystemService* systemService = nullptr;

} // namespace

IFileDialogService& FileDialogs() { return fileDialogService ? *fileDialogService : qtFileDialogs; }
void SetFileDialogService(IFileDialogService* service) { fileDialogService = service; }

TOpenDialog::TOpenDialog(QObject* owner) : QObject(owner) {}

bool TOpenDialog::Execute()
{
    const std::optional<QString> chosen = FileDialogs().Execute(request_);
    // Cancelling leaves the request as it was; a chosen name is stored in it and so becomes the
    // preset of the next Execute.
    if (!chosen)
        return false;
    request_.fileName = *chosen;
    return true;
}

// Saving differs by this flag alone; Execute is inherited and the service reads the flag.
TSaveDialog::TSaveDialog(QObject* owner) : TOpenDialog(owner) { request_.save = true; }

ISystemService& System() { return systemService ? *systemService : qtSystem; }
void SetSystemService(ISystemService* service) { systemService = service; }

} // namespace vcl
