#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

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

using namespace korvane;

namespace {

// Answers each dialog with the next scripted path (nothing = cancel) and keeps what it was asked.
struct ScriptedFiles : vcl::IFileDialogService {
    std::deque<std::optional<QString>> answers;
    std::vector<vcl::TFileDialogRequest> asked;
    std::optional<QString> Execute(const vcl::TFileDialogRequest& r) override
    {
        asked.push_back(r);
        if (answers.empty()) return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

struct Window {
    vcl::TScriptedMessages boxes;
    vcl::TScopedMessageService scope{&boxes};
    ScriptedFiles files;
    vcl::IFileDialogService* previous = &vcl::FileDialogs();
    QTemporaryDir dir;
    std::unique_ptr<TFormHlav> w;

    Window()
    {
        vcl::SetFileDialogService(&files);
        TFormHlav::SetCommandLine({"korvane"});
        w.reset(vcl::CreateForm<TFormHlav>());
        defaults(21);
        boxes.boxes.clear();
    }
    ~Window()
    {
        w.reset();
        vcl::SetFileDialogService(previous);
    }
    void defaults(uint8_t bike)
    {
        w->Model.image.setByte(field::bBikeCode, bike);
        w->Model.activePageOnly = 0;
        SetDefaultParameters(w->Model);
        SetModelEngineType(w->Model);
        RebuildBaseInjMaps(w->Model);
        uint8_t lang = 0, com = 0, port = 0;
        CheckParamLimits(w->Model, lang, com, port);
        w->ShowActivePage();
    }
    void show(int page)
    {
        w->PageControl1->SetActivePageIndex(page);
        w->ShowActivePage();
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
        for (const auto& b : boxes.boxes) out.push_back(b.text);
        return out;
    }
};

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(FileCommands, SaveThenOpenRestoresTheImage)
{
    Window win;
    const QString file = win.path("race.ign");
    win.files.answers = {file};
    win.click("MenuSave");
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(win.messages().empty());
    EXPECT_EQ(win.files.asked.at(0).filterIndex, 1);
    EXPECT_TRUE(win.files.asked.at(0).save);
    EXPECT_EQ(win.fileLabel(), file);
    EXPECT_EQ(win.w->CurrentFileName, file);
    EXPECT_EQ(win.openName(), file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("DOSTARIN_KEY    73 \r\n"));

    const ParamImage saved = win.w->Model.image;
    win.defaults(4);
    ASSERT_NE(win.w->Model.image, saved);
    win.showStatus();
    win.w->Get<vcl::TSaveDialog>("SaveDialog1")->SetFileName(QStringLiteral("other"));
    win.files.answers = {file};
    win.click("MenuOpen");
    EXPECT_TRUE(win.messages().empty());
    EXPECT_EQ(win.w->Model.image.byte(field::bBikeCode), 21);
    for (int n = 0; n < kImageSize; ++n) {
        // the link's identification block and the fields the file leaves to the defaults aside
        if (n >= 2 && n <= 5) continue;
        if (n == 39 || n == 79 || n == 139 || (n >= 186 && n <= 193) || (n >= 230 && n <= 283)) continue;
        if (n == 304 || n == 2607 || n == 2626 || n == 2651 || (n >= 2662 && n <= 2699)) continue;
        ASSERT_EQ(win.w->Model.image.byte(n), saved.byte(n)) << "byte " << n;
    }
    EXPECT_EQ(win.saveName(), file);
    EXPECT_EQ(win.w->Model.activePageOnly, 0);
    EXPECT_FALSE(win.statusShown());

    // The open is one undoable step: undo leaves it, redo comes back to it.
    const ParamImage opened = win.w->Model.image;
    win.w->Handlers.FireNotify("SpeedButtonZpetClick", win.w.get());
    EXPECT_NE(win.w->Model.image, opened);
    win.w->Handlers.FireNotify("SpeedButtonZnovuClick", win.w.get());
    EXPECT_EQ(win.w->Model.image, opened);
}

TEST(FileCommands, FailedOpenAndSaveChangeNothing)
{
    Window win;
    const QString noKey = win.path("nokey.ign");
    writeBytes(noKey, "COOLING 90\r\n");
    const QString cut = win.path("cut.ign");
    writeBytes(cut, "DOSTARIN_KEY    73 \r\n\r\nINPUTS           1     1 ");
    const QString wrong = win.path("wrong.ign");
    writeBytes(wrong, "DOSTARIN_KEY    73 \r\n\r\nINPUTS    1 1 1 1 1 1\r\nCOOLING    300 \r\n");
    const QString huge = win.path("huge.ign");
    QByteArray bikes("DOSTARIN_KEY    73 \r\n");
    while (bikes.size() <= 64 * 1024) bikes += "BIKE 11\r\n";
    writeBytes(huge, bikes);
    const QString hugeMaps = win.path("huge_maps.ign");
    writeBytes(hugeMaps, QByteArray(64 * 1024 + 1, ' '));
    const QString readOnly = win.path("locked.ign");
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
        {"missing file", "MenuOpen", win.path("missing.ign"), "Open file error!"},
        {"folder missing on save", "MenuSave", win.path("no/such/dir.ign"), "Open file error!"},
        {"read-only file on save", "MenuSave", readOnly, "Open file error!"},
        {"read-only file on export", "MenuServisUlozProcenta", readOnly, "Open file error!"},
        {"map file far too large", "OpenOldMaps", hugeMaps, "Open file error!"},
    };
    win.w->Get<vcl::TLabel>("LabelFile2")->SetCaption(QStringLiteral("before.ign"));
    win.w->CurrentFileName = QStringLiteral("before.ign");
    win.show(0); // the bike page, where COOLING is read on an open for the page
    win.w->UndoCommit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParamImage before = win.w->Model.image;
        const auto ring = std::tuple(win.w->Undo.Oldest(), win.w->Undo.Current(), win.w->Undo.Newest());
        // an edit on the page not yet stored: a command that fails must not store it
        auto* cooling = win.w->Get<vcl::TUpDown>("UpDownChlazeni");
        cooling->SetPosition(before.byte(35) == cooling->Min() ? cooling->Min() + 1 : cooling->Min());
        ASSERT_NE(cooling->Position(), before.byte(35));
        win.boxes.boxes.clear();
        win.files.answers = {c.file};
        QElapsedTimer clock;
        clock.start();
        win.click(c.item);
        EXPECT_LT(clock.elapsed(), 500) << "a refusal must not hold up the window";
        EXPECT_EQ(win.messages(), std::vector<QString>{c.message});
        EXPECT_EQ(win.w->Model.image, before);
        EXPECT_EQ(std::tuple(win.w->Undo.Oldest(), win.w->Undo.Current(), win.w->Undo.Newest()), ring);
        EXPECT_EQ(win.fileLabel(), "before.ign");
        EXPECT_EQ(win.w->CurrentFileName, "before.ign");
    }
    QFile locked(readOnly);
    ASSERT_TRUE(locked.open(QIODevice::ReadOnly));
    EXPECT_EQ(locked.readAll(), "keep");

    // both forms of the damaged-file message follow the language
    win.click("MenuGerman");
    win.boxes.boxes.clear();
    win.files.answers = {cut, huge};
    win.click("MenuOpen");
    win.click("MenuOpen");
    EXPECT_EQ(win.messages(), (std::vector<QString>{QString::fromUtf8("Beschädigte *.ign-Datei: INPUTS, Zeile 3"),
                                                    QString::fromUtf8("Beschädigte *.ign-Datei!")}));
    win.click("MenuEnglish");
    // the file was closed: it can be replaced at once
    EXPECT_TRUE(QFile::remove(noKey));
}

TEST(FileCommands, ExeDirVariantsProposeDataFileEvenAfterCancel)
{
    Window win;
    win.files.answers = {std::nullopt};
    win.click("MenuSaveExeDir");
    ASSERT_EQ(win.files.asked.size(), 1u);
    EXPECT_EQ(win.files.asked[0].fileName, win.w->DataFilePath);
    EXPECT_TRUE(win.w->DataFilePath.endsWith("/data.ign") || win.w->DataFilePath == "data.ign");
    EXPECT_EQ(win.openName(), win.w->DataFilePath);
    EXPECT_EQ(win.saveName(), win.w->DataFilePath);
    win.showStatus();
    win.click("MenuOpenExeDir");
    ASSERT_EQ(win.files.asked.size(), 2u);
    EXPECT_EQ(win.files.asked[1].fileName, win.w->DataFilePath);
    EXPECT_FALSE(win.statusShown()) << "a cancelled open still hides the transfer status";
}

TEST(FileCommands, OpenForActualPage)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("bike4.ign");
    ParamImage theirs;
    {
        // a file from another bike
        Window other;
        other.defaults(4);
        other.files.answers = {file};
        other.click("MenuSave");
        ASSERT_TRUE(QFile::exists(file));
        theirs = other.w->Model.image;
    }
    Window win;

    {
        // coupled injection on Inj-2A: no dialog, nothing hidden
        win.show(3);
        win.w->Model.image.setByte(field::bInjectionMode, 1);
        win.showStatus();
        const ParamImage before = win.w->Model.image;
        win.files.answers = {file};
        win.click("MenuOpenActPage");
        EXPECT_TRUE(win.files.asked.empty());
        EXPECT_TRUE(win.statusShown());
        EXPECT_EQ(win.w->Model.image, before);
        EXPECT_TRUE(win.messages().empty());
    }
    {
        // bike page: only its fields and the note; bike code and read lock stay
        win.defaults(21);
        win.show(0);
        const ParamImage before = win.w->Model.image;
        win.files.answers = {file};
        ASSERT_EQ(win.w->Model.currentPage, 0);
        win.click("MenuOpenActPage");
        EXPECT_EQ(win.files.asked.size(), 1u);
        EXPECT_TRUE(win.messages().empty());
        EXPECT_EQ(win.w->Model.activePageOnly, 1);
        const ParamImage& now = win.w->Model.image;
        EXPECT_EQ(now.byte(field::bBikeCode), 21);
        EXPECT_EQ(now.byte(field::bReadLock), before.byte(field::bReadLock));
        for (int n : {22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 35, 36, 37, 38})
            EXPECT_EQ(now.byte(n), theirs.byte(n)) << "byte " << n;
        for (int n = 40; n < 2700; ++n) {
            if (n == field::bInjectionMode) continue;
            ASSERT_EQ(now.byte(n), before.byte(n)) << "byte " << n;
        }
        EXPECT_EQ(win.fileLabel(), file);
    }
}

TEST(FileCommands, HelpOpensTheLanguagesDocumentFromTheProgramFolder)
{
    Window win;
    std::vector<QString> opened;
    bool succeed = true;
    SetDocumentOpener([&](const QString& p) {
        opened.push_back(p);
        return succeed;
    });
    QString folder = vcl::ProgramFolder();
    if (!folder.endsWith('/')) folder += '/';

    for (const char* language : {"MenuEnglish", "MenuGerman", "MenuFrench", "MenuCzech"}) {
        win.click(language);
        win.click("MenuContens");
    }
    EXPECT_EQ(opened, (std::vector<QString>{folder + "korvane_2007_en.pdf", folder + "korvane_2007_de.pdf",
                                            folder + "korvane_2007_fr.pdf", folder + "korvane_2007_cz.pdf"}));
    EXPECT_TRUE(win.messages().empty());

    win.click("MenuEnglish");
    win.boxes.boxes.clear();
    succeed = false;
    win.click("MenuContens");
    EXPECT_EQ(win.messages(), std::vector<QString>{"Error by opening file korvane_2007_en.pdf !"});
    SetDocumentOpener({});
}

namespace {

// The object numbers that "/Contents" names in one page object: "N 0 R" or an array of them.
std::vector<int> ContentObjects(const QByteArray& page)
{
    std::vector<int> out;
    const int at = page.indexOf("/Contents");
    if (at < 0) return out;
    QByteArray rest = page.mid(at + 9).trimmed();
    if (rest.startsWith('[')) rest = rest.mid(1, rest.indexOf(']') - 1);
    else rest = rest.left(rest.indexOf('R') + 1);
    const QList<QByteArray> words = rest.simplified().split(' ');
    for (qsizetype i = 0; i + 2 < words.size(); i += 3)
        if (words[i + 2] == "R") out.push_back(words[i].toInt());
    return out;
}

// The inflated bytes of stream object `n` (Flate-compressed), or nothing.
std::optional<QByteArray> InflatedStream(const QByteArray& pdf, int n)
{
    const QByteArray head = "\n" + QByteArray::number(n) + " 0 obj";
    const int obj = pdf.indexOf(head);
    if (obj < 0) return std::nullopt;
    const int end = pdf.indexOf("endobj", obj);
    const int dict = pdf.indexOf("/FlateDecode", obj);
    int data = pdf.indexOf("stream", obj);
    if (end < 0 || dict < 0 || dict > end || data < 0 || data > end) return std::nullopt;
    data += 6;
    if (pdf.mid(data, 2) == "\r\n") data += 2;
    else if (pdf.mid(data, 1) == "\n") data += 1;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.constData() + data));
    z.avail_in = static_cast<uInt>(end - data);
    QByteArray out;
    int rc = Z_OK;
    while (rc == Z_OK) {
        char buf[65536];
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(buf, static_cast<qsizetype>(sizeof buf - z.avail_out));
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END) return std::nullopt;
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
TEST(FileCommands, HelpDocumentsAreBuiltBesideTheProgram)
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
            if (bytes.mid(at + 11, 1) == "s") continue;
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
            EXPECT_GT(text, 0) << "a page that draws no text";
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
TEST(FileCommands, SaveWritesTheImageAsShown)
{
    Window win;
    win.defaults(47);
    win.show(11); // intake servo: on this bike the show clears the step-motor flag (byte 66)
    const ParamImage before = win.w->Model.image;
    ASSERT_EQ(before.byte(66), 0);
    win.w->Get<vcl::TCheckBox>("CheckBoxStepMotor")->SetChecked(true);

    const QString readOnly = win.path("locked.ign");
    writeBytes(readOnly, "keep");
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
    win.files.answers = {readOnly};
    win.click("MenuSave");
    EXPECT_EQ(win.messages(), std::vector<QString>{"Open file error!"});
    EXPECT_EQ(win.w->Model.image, before) << "the page is not stored";

    win.boxes.boxes.clear();
    const QString file = win.path("bike47.ign");
    win.files.answers = {file};
    win.click("MenuSave");
    EXPECT_TRUE(win.messages().empty());
    EXPECT_EQ(win.w->Model.image.byte(66), 0);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    const int at = text.indexOf("\r\nSERVO_IN     ");
    ASSERT_GE(at, 0);
    // flag5 59, flag7 63, byte 61 x5, byte 65, then flag6 66
    const QList<QByteArray> values = text.mid(at + 15, text.indexOf("\r\n", at + 2) - at - 15).simplified().split(' ');
    ASSERT_GE(values.size(), 5);
    EXPECT_EQ(values[4], "0") << "the file holds the step-motor flag as shown";
    EXPECT_EQ(text.toStdString(), WriteTextParamFile(win.w->Model.image, VersionTexts(*win.w)));
}
