#pragma once
// Services the window code calls and tests answer: message boxes, file dialogs, the screen
// size and the program's folder. Each sits behind a small interface with a Qt default.
#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/vcl_base.h"

namespace vcl {

enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// Modal message boxes. Timers keep ticking while one is open.
class IMessageService {
public:
    virtual ~IMessageService() = default;
    virtual void Information(const QString& text) = 0;          // OK
    virtual TModalResult Confirmation(const QString& text) = 0; // Yes / No / Cancel
    virtual void Error(const QString& text) = 0;                // the exception display
};
IMessageService& Messages();
// nullptr puts the Qt message boxes back.
void SetMessageService(IMessageService* service);

void ShowMessage(const QString& text);
// Question icon, Yes / No / Cancel, Yes the default; Esc and closing the box give mrCancel.
TModalResult MessageDlgConfirm(const QString& text);

// Answers message boxes without a person: records each box and returns queued answers.
class TScriptedMessages : public IMessageService {
public:
    enum Kind { Info, Confirm, Err };
    struct Box {
        Kind kind;
        QString text;
    };
    std::vector<Box> boxes;
    std::deque<TModalResult> answers;          // for confirmations, in order
    TModalResult defaultAnswer = mrCancel;     // when the queue is empty
    std::function<void(const Box&)> whileOpen; // runs as if the box were open

    void Information(const QString& text) override;
    TModalResult Confirmation(const QString& text) override;
    void Error(const QString& text) override;
};

// Installs a service for a scope and puts the previous one back.
class TScopedMessageService {
public:
    explicit TScopedMessageService(IMessageService* s);
    ~TScopedMessageService();
    TScopedMessageService(const TScopedMessageService&) = delete;
    TScopedMessageService& operator=(const TScopedMessageService&) = delete;

private:
    IMessageService* previous_;
};

// ---- file dialogs ----

struct TFileDialogRequest {
    bool save = false;
    QString filter;      // "Description|*.ext;*.other|All Files (*.*)|*.*"
    int filterIndex = 1; // 1-based, as the layouts count
    QString defaultExt;  // without the dot
    QString fileName;    // preset
    QString initialDir;
    QString title;
    bool overwritePrompt = false;
};

class IFileDialogService {
public:
    virtual ~IFileDialogService() = default;
    // The chosen path, or nothing when the user cancels.
    virtual std::optional<QString> Execute(const TFileDialogRequest& request) = 0;
};
IFileDialogService& FileDialogs();
void SetFileDialogService(IFileDialogService* service);

// The layout's filter as Qt name filters. "*.*" becomes "*" so that it also matches names
// without a dot, as it does on Windows.
QStringList QtNameFilters(const QString& filter);

class TOpenDialog : public QObject, public TObject {
public:
    explicit TOpenDialog(QObject* owner = nullptr);
    const QString& Filter() const { return request_.filter; }
    void SetFilter(const QString& f) { request_.filter = f; }
    int FilterIndex() const { return request_.filterIndex; }
    void SetFilterIndex(int i) { request_.filterIndex = i; }
    const QString& DefaultExt() const { return request_.defaultExt; }
    void SetDefaultExt(const QString& e) { request_.defaultExt = e; }
    const QString& FileName() const { return request_.fileName; }
    void SetFileName(const QString& n) { request_.fileName = n; }
    const QString& InitialDir() const { return request_.initialDir; }
    void SetInitialDir(const QString& d) { request_.initialDir = d; }
    const QString& Title() const { return request_.title; }
    void SetTitle(const QString& t) { request_.title = t; }
    // Asks the service; on success FileName holds the chosen path, else nothing changes.
    bool Execute();

protected:
    TFileDialogRequest request_;
};

class TSaveDialog : public TOpenDialog {
public:
    explicit TSaveDialog(QObject* owner = nullptr);
    bool OverwritePrompt() const { return request_.overwritePrompt; }
    void SetOverwritePrompt(bool v) { request_.overwritePrompt = v; }
};

// ---- screen and folders ----

class ISystemService {
public:
    virtual ~ISystemService() = default;
    virtual QSize ScreenSize() = 0;
    // Where each screen lies on the desktop, the primary first; one screen of ScreenSize at
    // 0,0 unless a service knows more.
    virtual QList<QRect> ScreenRects() { return {QRect(QPoint(0, 0), ScreenSize())}; }
    // The folder of the executable (never taken from argv[0]).
    virtual QString ProgramFolder() = 0;
};
ISystemService& System();
void SetSystemService(ISystemService* service);
inline int ScreenWidth() { return System().ScreenSize().width(); }
inline int ScreenHeight() { return System().ScreenSize().height(); }
inline QString ProgramFolder() { return System().ProgramFolder(); }

} // namespace vcl
