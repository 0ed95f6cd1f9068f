// Message boxes, file dialogs and the answerers the tests install instead of a person.
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "platform/vcl.h"
#include "qt_test_waits.h"

using namespace vcl;

namespace {

// Runs `act` on the first modal dialog of type T once it is open.
template <class T> void WhenOpen(std::function<void(T*)> act)
{
    // On the heap because WhenOpen returns before the dialog exists. The timer deletes itself once
    // it has found its dialog.
    auto* poll = new QTimer;
    poll->setInterval(10);
    // Captures by value, since the parameters of WhenOpen are gone when the timer fires.
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        // With no modal widget, or one of another type, the cast gives null and the next tick
        // tries again.
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before act runs, because act may let events through and would otherwise be
            // started again on the same dialog.
            poll->stop();
            poll->deleteLater();
            act(d);
        }
    });
    poll->start();
}

} // namespace

TEST(Messages, ScriptedAnswersAreRecordedAndScoped)
{
    TScriptedMessages script;
    // Used up in order, and only by questions: the ShowMessage below takes none, so the first
    // confirmation still gets mrYes.
    script.answers = {mrYes, mrNo};
    {
        TScopedMessageService scope(&script);
        ShowMessage("Com opening error!");
        EXPECT_EQ(MessageDlgConfirm("Do you want default setting?"), mrYes);
        EXPECT_EQ(MessageDlgConfirm("Do you want default setting?"), mrNo);
        EXPECT_EQ(MessageDlgConfirm("Do you want default setting?"), mrCancel); // queue empty
        EXPECT_EQ(&Messages(), &script);
    }
    // Leaving the block has taken the script out of service again, while its record stays
    // readable.
    EXPECT_NE(&Messages(), &script);
    // One message and three questions. The question that found the queue empty is recorded too.
    ASSERT_EQ(script.boxes.size(), 4u);
    EXPECT_EQ(script.boxes[0].kind, TScriptedMessages::Info);
    EXPECT_EQ(script.boxes[0].text, "Com opening error!");
    EXPECT_EQ(script.boxes[1].kind, TScriptedMessages::Confirm);
}

TEST(Messages, QtConfirmationAnswersAndTimersTickWhileOpen)
{
    SetupApplication(*qApp);
    // A null service selects the real Qt message boxes for the length of this test.
    TScopedMessageService qtBoxes(nullptr);
    struct Case {
        const char* name;
        std::function<void(QMessageBox*)> act;
        TModalResult expected;
    } cases[] = {
        {"Enter takes the default Yes", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); }, mrYes},
        {"Esc is Cancel", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, mrCancel},
        {"closing is Cancel", [](QMessageBox* b) { b->close(); }, mrCancel},
        {"No", [](QMessageBox* b) { b->button(QMessageBox::No)->click(); }, mrNo},
    };
    for (const Case& c : cases) {
        TTimer timer;
        timer.SetInterval(5);
        int ticks = 0;
        timer.OnTimer = [&](TObject*) { ++ticks; };
        bool questionIcon = false, yesDefault = false;
        int ticksWhileOpen = 0;
        // Armed before MessageDlgConfirm, which blocks until the box is answered. The locals
        // captured by reference stay valid because the call returns within the same pass of the
        // loop.
        WhenOpen<QMessageBox>([&, act = c.act](QMessageBox* box) {
            questionIcon = box->icon() == QMessageBox::Question;
            yesDefault = box->defaultButton() == box->button(QMessageBox::Yes);
            // Remembers the count when the box was found, so that earlier ticks are left out: 3
            // ticks now and 12 later count as 9.
            const int at = ticks;
            // Let the timer run inside the box's loop before answering.
            QTimer::singleShot(60, box, [&, box, at, act] {
                ticksWhileOpen = ticks - at;
                act(box);
            });
        });
        EXPECT_EQ(MessageDlgConfirm("Do you want default setting?"), c.expected) << c.name;
        EXPECT_TRUE(questionIcon) << c.name;
        EXPECT_TRUE(yesDefault) << c.name;
        // 60 ms at an interval of 5 ms would give about 12 ticks. Asking for only 2 leaves room
        // for a slow machine and still fails if the box holds up timers.
        EXPECT_GE(ticksWhileOpen, 2) << c.name;
    }
}

TEST(Messages, QtInformationShowsThePlainText)
{
    SetupApplication(*qApp);
    TScopedMessageService qtBoxes(nullptr);
    QString seen;
    WhenOpen<QMessageBox>([&](QMessageBox* box) {
        // Copied while the box is open. If no box appears, seen stays empty and the comparison at
        // the end fails.
        seen = box->text();
        // Plain text keeps Qt from guessing the format and reading parts of a message as markup.
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        QTest::keyClick(box, Qt::Key_Return);
    });
    ShowMessage("Results in file \".\\new_ign\\compare_all_new.txt\"");
    EXPECT_EQ(seen, "Results in file \".\\new_ign\\compare_all_new.txt\"");
}

TEST(FileDialogs, LayoutFiltersBecomeQtFiltersAndAllFilesMatchesNamesWithoutADot)
{
    // The string alternates between label and pattern, so four pieces make two filters.
    const QStringList f = QtNameFilters("Ignition Parametrs(*.ign)|*.ign|All Files (*.*)|*.*");
    ASSERT_EQ(f.size(), 2);
    // Qt takes the pattern from the last pair of parentheses, so the pair inside the label stays
    // mere text.
    EXPECT_EQ(f[0], "Ignition Parametrs(*.ign) (*.ign)");
    // In Qt "*.*" matches only names that contain a dot, which would hide README. Hence it becomes
    // "*".
    EXPECT_EQ(f[1], "All Files (*.*) (*)");
    // Several patterns are separated by semicolons in the layout and by spaces in Qt.
    EXPECT_EQ(QtNameFilters("Maps|*.map;*.txt"), QStringList{"Maps (*.map *.txt)"});

    // What the Qt dialog lists under each filter.
    SetupApplication(*qApp);
    QTemporaryDir dir;
    for (const char* name : {"data.ign", "README", "notes.txt"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QFileDialog dlg(nullptr, "Open", dir.path());
    // Qt's own dialog is made of child widgets, so the list can be looked up by object name below.
    // A native dialog has none to find.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setNameFilters(f);
    // Reads the names from the rows the view shows below its root. A missing view gives an empty
    // list, which fails the comparison instead of crashing.
    auto listed = [&] {
        QStringList names;
        auto* view = dlg.findChild<QAbstractItemView*>("listView");
        if (!view)
            return names;
        const QModelIndex root = view->rootIndex();
        for (int r = 0; r < view->model()->rowCount(root); ++r)
            names << view->model()->index(r, 0, root).data().toString();
        // Sorting makes the result independent of the view's order. Capitals come before small
        // letters, so README precedes data.ign.
        names.sort();
        return names;
    };
    dlg.selectNameFilter(f[1]);
    // The dialog's file model loads the folder in the background, so the list is not complete at
    // once.
    EXPECT_EVENTUALLY_EQ(listed(), (QStringList{"README", "data.ign", "notes.txt"}));
    dlg.selectNameFilter(f[0]);
    EXPECT_EVENTUALLY_EQ(listed(), QStringList{"data.ign"});
}

namespace {

// The Qt dialogs for one test, then the previous service again.
struct QtFileDialogsInScope {
    // Members are initialised before the constructor body runs, so this picks up the old service
    // before it is replaced. The destructor puts it back even when an ASSERT leaves the test
    // early.
    IFileDialogService* previous = &FileDialogs();
    QtFileDialogsInScope() { SetFileDialogService(nullptr); }
    ~QtFileDialogsInScope() { SetFileDialogService(previous); }
};

// What a person did in a file dialog: the preset name seen, and each box the dialog asked.
struct DialogSession {
    QString preset;
    QStringList boxes;
};

// Runs `execute` while a person types `name` into the file dialog and presses Enter. A box the
// dialog opens is answered with `answer`; when the dialog is still open after a box, the person
// cancels it. Acts through single shots, so that a box opened meanwhile is seen as well.
DialogSession TypeIntoFileDialog(const QString& name, QMessageBox::StandardButton answer,
                                 const std::function<void()>& execute)
{
    DialogSession session;
    bool typed = false;
    // The timer ticks several times while one box is open. Remembering the box keeps it from being
    // recorded and answered twice.
    QMessageBox* lastBox = nullptr;
    QTimer poll;
    poll.setInterval(20);
    // Capturing by reference works because execute blocks inside this function, and the dialog's
    // own event loop drives the timer meanwhile.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            if (box == lastBox)
                return;
            lastBox = box;
            session.boxes << box->text();
            QTimer::singleShot(0, box, [box, answer] {
                // A box without the wanted button is closed instead, so the session cannot hang on
                // it.
                if (QAbstractButton* b = box->button(answer))
                    b->click();
                else
                    box->close();
            });
        } else if (auto* d = qobject_cast<QFileDialog*>(w); d && !typed) {
            typed = true;
            // The object name belongs to Qt's own dialog, so this relies on the service not using
            // a native one.
            auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
            // Read before the typing below replaces it.
            session.preset = edit->text();
            // Enter may open a box and not return until that box is closed. Run from here
            // directly, it would keep this timer from ticking and finding the box.
            QTimer::singleShot(0, d, [edit, name] {
                edit->setText(name);
                QTest::keyClick(edit, Qt::Key_Return);
            });
        } else if (d && !session.boxes.isEmpty()) {
            // Reached when the box has gone and the file dialog is on top again, as after
            // answering No to overwriting.
            QTimer::singleShot(0, d, [d] { d->reject(); });
        }
    });
    poll.start();
    execute();
    return session;
}

} // namespace

TEST(FileDialogs, SaveDialogAddsTheDefaultSuffixKeepsThePresetAndAsksBeforeOverwriting)
{
    SetupApplication(*qApp);
    QtFileDialogsInScope qtDialogs;
    QTemporaryDir dir;
    {
        QFile existing(dir.filePath("data.ign"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    }
    // "bike7" becomes bike7.ign, which does not exist, so no box appears. "data" becomes data.ign,
    // which does, and answering No ends in a cancel. In the last row the prompt is off, so the
    // answer is not used.
    struct Case {
        const char* typed;
        bool overwritePrompt;
        QMessageBox::StandardButton answer;
        int boxes;
        const char* saved; // nullptr: cancelled
    } cases[] = {
        {"bike7", true, QMessageBox::Yes, 0, "bike7.ign"},
        {"data", true, QMessageBox::No, 1, nullptr},
        {"data.ign", true, QMessageBox::Yes, 1, "data.ign"},
        {"data", false, QMessageBox::No, 0, "data.ign"},
    };
    for (const Case& c : cases) {
        TSaveDialog save;
        save.SetFilter("Ignition Parametrs(*.ign)|*.ign");
        save.SetDefaultExt("ign");
        save.SetOverwritePrompt(c.overwritePrompt);
        // The full path also decides the folder the dialog starts in. Its name field shows only
        // the last part, data.ign.
        save.SetFileName(dir.filePath("data.ign"));
        bool ok = false;
        const DialogSession s = TypeIntoFileDialog(c.typed, c.answer, [&] { ok = save.Execute(); });
        EXPECT_EQ(s.preset, "data.ign") << c.typed;
        EXPECT_EQ(s.boxes.size(), c.boxes) << c.typed;
        EXPECT_EQ(ok, c.saved != nullptr) << c.typed;
        const QString expected = c.saved ? dir.filePath(c.saved) : dir.filePath("data.ign");
        // A cancelled dialog changes nothing.
        EXPECT_EQ(QDir::cleanPath(save.FileName()), QDir::cleanPath(expected)) << c.typed;
    }
}

TEST(FileDialogs, OpenDialogTakesNamesWithoutADotAndAddsTheDefaultExtensionToFindAFile)
{
    SetupApplication(*qApp);
    QtFileDialogsInScope qtDialogs;
    QTemporaryDir dir;
    // README has no extension although the default one is "ign". The name as typed must be found
    // before anything is added to it.
    for (const char* name : {"data.ign", "README"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    struct Case {
        const char* typed;
        // Counts from 1, so 2 is the All Files filter.
        int filterIndex;
        const char* opened; // nullptr: the dialog says the file is missing and stays open
    } cases[] = {
        {"README", 2, "README"},
        {"data", 1, "data.ign"},
        {"data.ign", 1, "data.ign"},
        {"missing", 2, nullptr},
    };
    for (const Case& c : cases) {
        TOpenDialog open;
        open.SetFilter("Ignition Parametrs(*.ign)|*.ign|All Files (*.*)|*.*");
        open.SetDefaultExt("ign");
        open.SetFilterIndex(c.filterIndex);
        open.SetFileName(dir.filePath("data.ign"));
        bool ok = false;
        const DialogSession s = TypeIntoFileDialog(c.typed, QMessageBox::Ok, [&] { ok = open.Execute(); });
        EXPECT_EQ(ok, c.opened != nullptr) << c.typed;
        // A box appears exactly when nothing was opened. For "missing" the helper presses Ok and
        // then cancels the dialog, so Execute returns false.
        EXPECT_EQ(s.boxes.isEmpty(), c.opened != nullptr) << c.typed;
        if (c.opened) {
            EXPECT_EQ(QDir::cleanPath(open.FileName()), QDir::cleanPath(dir.filePath(c.opened))) << c.typed;
        }
    }
}

namespace {
// Stands in for the dialogs: it keeps every request and returns the preset answer at once. An
// empty answer means the person cancelled.
class FixedFiles : public IFileDialogService {
public:
    std::optional<QString> Execute(const TFileDialogRequest& r) override
    {
        requests.push_back(r);
        return answer;
    }
    std::vector<TFileDialogRequest> requests;
    std::optional<QString> answer;
};
} // namespace

TEST(FileDialogs, OpenDialogPassesItsSettingsToTheService)
{
    FixedFiles files;
    files.answer = "/tmp/x/data.ign";
    SetFileDialogService(&files);
    TOpenDialog open;
    open.SetFilter("Ignition Parametrs(*.ign)|*.ign|All Files (*.*)|*.*");
    open.SetDefaultExt("ign");
    // A lone space must reach the service unchanged, neither trimmed nor treated as no name.
    open.SetFileName(" ");
    EXPECT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName(), "/tmp/x/data.ign");
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_FALSE(files.requests[0].save);
    EXPECT_EQ(files.requests[0].fileName, " ");
    EXPECT_EQ(files.requests[0].defaultExt, "ign");
    // Now the service reports a cancel: Execute returns false and the file name from the first
    // call stays.
    files.answer.reset();
    EXPECT_FALSE(open.Execute());
    EXPECT_EQ(open.FileName(), "/tmp/x/data.ign");
    // The service points at a local object, so it has to be taken out before files goes out of
    // scope.
    SetFileDialogService(nullptr);
}

TEST(System, ProgramFolderIsTheExecutablesFolder)
{
    // On Linux this link leads to the running executable. Both sides are resolved to canonical
    // paths, so a build folder reached through a symbolic link still compares equal.
    EXPECT_EQ(QFileInfo(ProgramFolder()).canonicalFilePath(),
              QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
    EXPECT_GT(ScreenWidth(), 0);
    EXPECT_GT(ScreenHeight(), 0);
}
