#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <tuple>

#include "app/formhlav.h"
#include "files/file_commands_ui.h"
#include "image/defaults.h"
#include "image/engine_consts.h"
#include "image/inj_defaults.h"
#include "image/validation.h"
#include "platform/vcl.h"

#include "main_window_fixture.h"

using namespace korvane;

namespace {

// Answers each dialog with the next scripted path (nothing = cancel) and keeps what it was asked.
struct ScriptedFiles : vcl::IFileDialogService {
    std::deque<std::optional<QString>> answers;
    std::vector<vcl::TFileDialogRequest> asked;
    std::optional<QString> Execute(const vcl::TFileDialogRequest& r) override
    {
        asked.push_back(r);
        if (answers.empty())
            return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

class FileCommands : public ui_test::MainWindowTest {
protected:
    void SetUp() override
    {
        vcl::SetFileDialogService(&files);
        MainWindowTest::SetUp();
        defaults(21);
        w->ShowActivePage();
        boxes.boxes.clear();
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        vcl::SetFileDialogService(previous);
    }
    void click(const char* item) { w->Get<vcl::TMenuItem>(item)->Click(); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QString fileLabel() { return w->Get<vcl::TLabel>("LabelFile2")->Caption(); }
    QString openName() { return w->Get<vcl::TOpenDialog>("OpenDialog1")->FileName(); }
    QString saveName() { return w->Get<vcl::TSaveDialog>("SaveDialog1")->FileName(); }
    void showStatus()
    {
        w->Get<vcl::TLabel>("LabelHlaseni")->SetVisible(true);
        w->CGaugeProgram->SetVisible(true);
    }
    bool statusShown() { return w->Get<vcl::TLabel>("LabelHlaseni")->Visible() || w->CGaugeProgram->Visible(); }
    std::vector<QString> messages()
    {
        std::vector<QString> out;
        for (const auto& b : boxes.boxes)
            out.push_back(b.text);
        return out;
    }

    ScriptedFiles files;
    vcl::IFileDialogService* previous = &vcl::FileDialogs();
    QTemporaryDir dir;
};

// The file is closed when f goes out of scope, so the bytes are written out before the caller uses
// the path. A failed ASSERT here leaves only this helper, not the calling test.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST_F(FileCommands, SaveThenOpenRestoresTheImage)
{
    const QString file = path("race.ign");
    files.answers = {file};
    click("MenuSave");
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(files.asked.at(0).filterIndex, 1);
    EXPECT_TRUE(files.asked.at(0).save);
    EXPECT_EQ(fileLabel(), file);
    EXPECT_EQ(w->CurrentFileName, file);
    EXPECT_EQ(openName(), file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("DOSTARIN_KEY    73 \r\n"));

    const ParamImage saved = w->Model.image;
    defaults(4);
    w->ShowActivePage();
    ASSERT_NE(w->Model.image, saved);
    showStatus();
    w->Get<vcl::TSaveDialog>("SaveDialog1")->SetFileName(QStringLiteral("other"));
    files.answers = {file};
    click("MenuOpen");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(w->Model.image.byte(field::bBikeCode), 21);
    for (int n = 0; n < kImageSize; ++n) {
        // the link's identification block and the fields the file leaves to the defaults aside
        if (n >= 2 && n <= 5)
            continue;
        if (n == 39 || n == 79 || n == 139 || (n >= 186 && n <= 193) || (n >= 230 && n <= 283))
            continue;
        if (n == 304 || n == 2607 || n == 2626 || n == 2651 || (n >= 2662 && n <= 2699))
            continue;
        ASSERT_EQ(w->Model.image.byte(n), saved.byte(n)) << "byte " << n;
    }
    EXPECT_EQ(saveName(), file);
    EXPECT_EQ(w->Model.activePageOnly, 0);
    EXPECT_FALSE(statusShown());

    // The open is one undoable step: undo leaves it, redo comes back to it.
    const ParamImage opened = w->Model.image;
    w->Handlers.FireNotify("SpeedButtonZpetClick", w.get());
    EXPECT_NE(w->Model.image, opened);
    w->Handlers.FireNotify("SpeedButtonZnovuClick", w.get());
    EXPECT_EQ(w->Model.image, opened);
}

TEST_F(FileCommands, FailedOpenAndSaveChangeNothing)
{
    const QString noKey = path("nokey.ign");
    writeBytes(noKey, "COOLING 90\r\n");
    const QString cut = path("cut.ign");
    writeBytes(cut, "DOSTARIN_KEY    73 \r\n\r\nINPUTS           1     1 ");
    const QString wrong = path("wrong.ign");
    writeBytes(wrong, "DOSTARIN_KEY    73 \r\n\r\nINPUTS    1 1 1 1 1 1\r\nCOOLING    300 \r\n");
    const QString huge = path("huge.ign");
    QByteArray bikes("DOSTARIN_KEY    73 \r\n");
    while (bikes.size() <= 64 * 1024)
        bikes += "BIKE 11\r\n";
    writeBytes(huge, bikes);
    const QString hugeMaps = path("huge_maps.ign");
    writeBytes(hugeMaps, QByteArray(64 * 1024 + 1, ' '));
    const QString readOnly = path("locked.ign");
    writeBytes(readOnly, "keep");
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    struct Case {
        const char* name;
        const char* item;
        QString file;
        QString message;
    };
    const std::vector<Case> cases{
        {"no key line", "MenuOpen", noKey, "Unmatched version of *.ign file!"},
        {"cut off in a section", "MenuOpen", cut, "Damaged *.ign file: INPUTS, line 3"},
        {"number out of range", "MenuOpenActPage", wrong, "Damaged *.ign file: COOLING, line 4"},
        {"far too large", "MenuOpen", huge, "Damaged *.ign file!"},
        {"missing file", "MenuOpen", path("missing.ign"), "Open file error!"},
        {"folder missing on save", "MenuSave", path("no/such/dir.ign"), "Open file error!"},
        {"read-only file on save", "MenuSave", readOnly, "Open file error!"},
        {"read-only file on export", "MenuServisUlozProcenta", readOnly, "Open file error!"},
        {"map file far too large", "OpenOldMaps", hugeMaps, "Open file error!"},
    };
    w->Get<vcl::TLabel>("LabelFile2")->SetCaption(QStringLiteral("before.ign"));
    w->CurrentFileName = QStringLiteral("before.ign");
    show(0); // the bike page, where COOLING is read on an open for the page
    w->UndoCommit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParamImage before = w->Model.image;
        const auto ring = std::tuple(w->Undo.Oldest(), w->Undo.Current(), w->Undo.Newest());
        // an edit on the page not yet stored: a command that fails must not store it
        auto* cooling = w->Get<vcl::TUpDown>("UpDownChlazeni");
        cooling->SetPosition(before.byte(35) == cooling->Min() ? cooling->Min() + 1 : cooling->Min());
        ASSERT_NE(cooling->Position(), before.byte(35));
        boxes.boxes.clear();
        files.answers = {c.file};
        QElapsedTimer clock;
        clock.start();
        click(c.item);
        EXPECT_LT(clock.elapsed(), 500) << "a refusal must not hold up the window";
        EXPECT_EQ(messages(), std::vector<QString>{c.message});
        EXPECT_EQ(w->Model.image, before);
        EXPECT_EQ(std::tuple(w->Undo.Oldest(), w->Undo.Current(), w->Undo.Newest()), ring);
        EXPECT_EQ(fileLabel(), "before.ign");
        EXPECT_EQ(w->CurrentFileName, "before.ign");
    }
    QFile locked(readOnly);
    ASSERT_TRUE(locked.open(QIODevice::ReadOnly));
    EXPECT_EQ(locked.readAll(), "keep");

    // both forms of the damaged-file message follow the language
    click("MenuGerman");
    boxes.boxes.clear();
    files.answers = {cut, huge};
    click("MenuOpen");
    click("MenuOpen");
    EXPECT_EQ(messages(), (std::vector<QString>{QString::fromUtf8("Beschädigte *.ign-Datei: INPUTS, Zeile 3"),
                                                QString::fromUtf8("Beschädigte *.ign-Datei!")}));
    click("MenuEnglish");
    // the file was closed: it can be replaced at once
    EXPECT_TRUE(QFile::remove(noKey));
}

TEST_F(FileCommands, ExeDirVariantsProposeDataFileEvenAfterCancel)
{
    files.answers = {std::nullopt};
    click("MenuSaveExeDir");
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].fileName, w->DataFilePath);
    EXPECT_TRUE(w->DataFilePath.endsWith("/data.ign") || w->DataFilePath == "data.ign");
    EXPECT_EQ(openName(), w->DataFilePath);
    EXPECT_EQ(saveName(), w->DataFilePath);
    showStatus();
    click("MenuOpenExeDir");
    ASSERT_EQ(files.asked.size(), 2u);
    EXPECT_EQ(files.asked[1].fileName, w->DataFilePath);
    EXPECT_FALSE(statusShown()) << "a cancelled open still hides the transfer status";
}

TEST_F(FileCommands, OpenForActualPage)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("bike4.ign");
    ParamImage theirs;
    {
        // a file from another bike, saved by a window of its own
        defaults(4);
        w->ShowActivePage();
        files.answers = {file};
        click("MenuSave");
        ASSERT_TRUE(QFile::exists(file));
        theirs = w->Model.image;
        TearDown();
    }
    SetUp(); // a fresh window for the opens
    files.asked.clear();

    {
        // coupled injection on Inj-2A: no dialog, nothing hidden
        show(3);
        w->Model.image.setByte(field::bInjectionMode, 1);
        showStatus();
        const ParamImage before = w->Model.image;
        files.answers = {file};
        click("MenuOpenActPage");
        EXPECT_TRUE(files.asked.empty());
        EXPECT_TRUE(statusShown());
        EXPECT_EQ(w->Model.image, before);
        EXPECT_TRUE(messages().empty());
    }
    {
        // bike page: only its fields and the note; bike code and read lock stay
        defaults(21);
        w->ShowActivePage();
        show(0);
        const ParamImage before = w->Model.image;
        files.answers = {file};
        ASSERT_EQ(w->Model.currentPage, 0);
        click("MenuOpenActPage");
        EXPECT_EQ(files.asked.size(), 1u);
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(w->Model.activePageOnly, 1);
        const ParamImage& now = w->Model.image;
        EXPECT_EQ(now.byte(field::bBikeCode), 21);
        EXPECT_EQ(now.byte(field::bReadLock), before.byte(field::bReadLock));
        for (int n : {22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 35, 36, 37, 38})
            EXPECT_EQ(now.byte(n), theirs.byte(n)) << "byte " << n;
        for (int n = 40; n < 2700; ++n) {
            if (n == field::bInjectionMode)
                continue;
            ASSERT_EQ(now.byte(n), before.byte(n)) << "byte " << n;
        }
        EXPECT_EQ(fileLabel(), file);
    }
}

TEST_F(FileCommands, HelpOpensTheLanguagesDocumentFromTheProgramFolder)
{
    std::vector<QString> opened;
    bool succeed = true;
    SetDocumentOpener([&](const QString& p) {
        opened.push_back(p);
        return succeed;
    });
    QString folder = vcl::ProgramFolder();
    if (!folder.endsWith('/'))
        folder += '/';

    for (const char* language : {"MenuEnglish", "MenuGerman", "MenuFrench", "MenuCzech"}) {
        click(language);
        click("MenuContens");
    }
    EXPECT_EQ(opened, (std::vector<QString>{folder + "korvane_2007_en.pdf", folder + "korvane_2007_de.pdf",
                                            folder + "korvane_2007_fr.pdf", folder + "korvane_2007_cz.pdf"}));
    EXPECT_TRUE(messages().empty());

    click("MenuEnglish");
    boxes.boxes.clear();
    succeed = false;
    click("MenuContens");
    EXPECT_EQ(messages(), std::vector<QString>{"Error by opening file korvane_2007_en.pdf !"});
    SetDocumentOpener({});
}

namespace {

// The object numbers that "/Contents" names in one page object: "N 0 R" or an array of them.
std::vector<int> ContentObjects(const QByteArray& page)
{
    std::vector<int> out;
    const int at = page.indexOf("/Contents");
    if (at < 0)
        return out;
    QByteArray rest = page.mid(at + 9).trimmed();
    if (rest.startsWith('['))
        rest = rest.mid(1, rest.indexOf(']') - 1);
    else
        rest = rest.left(rest.indexOf('R') + 1);
    const QList<QByteArray> words = rest.simplified().split(' ');
    for (qsizetype i = 0; i + 2 < words.size(); i += 3)
        if (words[i + 2] == "R")
            out.push_back(words[i].toInt());
    return out;
}

// The inflated bytes of stream object `n` (Flate-compressed), or nothing.
std::optional<QByteArray> InflatedStream(const QByteArray& pdf, int n)
{
    const QByteArray head = "\n" + QByteArray::number(n) + " 0 obj";
    const int obj = pdf.indexOf(head);
    if (obj < 0)
        return std::nullopt;
    const int end = pdf.indexOf("endobj", obj);
    const int dict = pdf.indexOf("/FlateDecode", obj);
    int data = pdf.indexOf("stream", obj);
    if (end < 0 || dict < 0 || dict > end || data < 0 || data > end)
        return std::nullopt;
    data += 6;
    if (pdf.mid(data, 2) == "\r\n")
        data += 2;
    else if (pdf.mid(data, 1) == "\n")
        data += 1;
    // Qt's own zlib: a 4-byte size hint (big-endian, 1 MiB) before the zlib stream; it grows as needed.
    QByteArray framed("\x00\x10\x00\x00", 4);
    framed += pdf.mid(data, end - data);
    const QByteArray out = qUncompress(framed);
    if (out.isEmpty())
        return std::nullopt;
    return out;
}

// The text-showing operators, "Tj" or "TJ" standing as words of their own: one per glyph run.
int TextRuns(const QByteArray& content)
{
    int runs = 0;
    for (const char* op : {"Tj", "TJ"})
        for (int at = content.indexOf(op); at >= 0; at = content.indexOf(op, at + 1)) {
            const char before = at > 0 ? content[at - 1] : ' ';
            const char after = at + 2 < content.size() ? content[at + 2] : ' ';
            if ((before == ' ' || before == '\n' || before == ')' || before == ']' || before == '>') &&
                (after == ' ' || after == '\n' || after == '\r'))
                ++runs;
        }
    return runs;
}

} // namespace

// The build lays the four help documents beside the program, and every page of each draws text;
// none holds only a sentence or a few lines (at least a quarter of the fullest page's text).
TEST_F(FileCommands, HelpDocumentsAreBuiltBesideTheProgram)
{
    for (const char* lang : {"en", "de", "fr", "cz"}) {
        SCOPED_TRACE(lang);
        QFile pdf(QStringLiteral(KORVANE_BUILD_DIR "/korvane_2007_%1.pdf").arg(QLatin1String(lang)));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF-"));
        EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
        // each page object ("/Type /Page", not the "/Pages" tree)
        std::vector<int> runs;
        for (int at = bytes.indexOf("/Type /Page"); at >= 0; at = bytes.indexOf("/Type /Page", at + 1)) {
            if (bytes.mid(at + 11, 1) == "s")
                continue;
            SCOPED_TRACE(testing::Message() << "page " << runs.size() + 1);
            const int objEnd = bytes.indexOf("endobj", at);
            ASSERT_GT(objEnd, at);
            const std::vector<int> contents = ContentObjects(bytes.mid(at, objEnd - at));
            ASSERT_FALSE(contents.empty()) << "a page without contents";
            int text = 0;
            for (int n : contents) {
                const std::optional<QByteArray> content = InflatedStream(bytes, n);
                ASSERT_TRUE(content.has_value()) << "content stream " << n << " does not inflate";
                text += TextRuns(*content);
            }
            // The page number at its foot is drawn glyph by glyph; a page of the guide draws more.
            EXPECT_GT(text, QString::number(runs.size() + 1).size()) << "a page that draws no text but its number";
            runs.push_back(text);
        }
        ASSERT_GE(runs.size(), 1u);
        const int fullest = *std::max_element(runs.begin(), runs.end());
        for (size_t i = 0; i < runs.size(); ++i)
            EXPECT_GE(4 * runs[i], fullest) << "page " << i + 1 << " holds " << runs[i] << " glyph runs, the fullest "
                                            << fullest << ": a page of a sentence or a few lines";
    }
}

// Save stores, validates and shows the page before it writes, so the file holds what the page
// shows; a file that cannot be written stores nothing.
TEST_F(FileCommands, SaveWritesTheImageAsShown)
{
    defaults(47);
    w->ShowActivePage();
    show(11); // intake servo: on this bike the show clears the step-motor flag (byte 66)
    const ParamImage before = w->Model.image;
    ASSERT_EQ(before.byte(66), 0);
    w->Get<vcl::TCheckBox>("CheckBoxStepMotor")->SetChecked(true);

    const QString readOnly = path("locked.ign");
    writeBytes(readOnly, "keep");
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
    files.answers = {readOnly};
    click("MenuSave");
    EXPECT_EQ(messages(), std::vector<QString>{"Open file error!"});
    EXPECT_EQ(w->Model.image, before) << "the page is not stored";

    boxes.boxes.clear();
    const QString file = path("bike47.ign");
    files.answers = {file};
    click("MenuSave");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(w->Model.image.byte(66), 0);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    const int at = text.indexOf("\r\nSERVO_IN     ");
    ASSERT_GE(at, 0);
    // flag5 59, flag7 63, byte 61 x5, byte 65, then flag6 66
    const QList<QByteArray> values = text.mid(at + 15, text.indexOf("\r\n", at + 2) - at - 15).simplified().split(' ');
    ASSERT_GE(values.size(), 5);
    EXPECT_EQ(values[4], "0") << "the file holds the step-motor flag as shown";
    EXPECT_EQ(text.toStdString(), WriteTextParamFile(w->Model.image, VersionTexts(*w)));
}
