/*
 * Checks the atomic file writer, the folder helpers and the INI class against real files, reading
 * results back with stat, directory listings and byte comparison instead of trusting return values
 * alone. Tests that write files each build their own TempFolder, so a count of its entries after a
 * call shows whether a temporary file was left behind. Some tests change state wider than their
 * folder, such as the process's file size limit, a signal handler or a file lock, and the order in
 * which they set and undo it matters. Work under another user id happens in a forked child, so the
 * test process keeps its own rights.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/sys/atomic_file.h"
#include "platform/sys/folders.h"
#include "platform/sys/ini_file.h"
#include "sys_temp_folder.h"

namespace korvane::sys {
namespace {

using testing::fileBytes;
using testing::putFile;
using testing::TempFolder;
namespace fs = std::filesystem;

// Counts the direct entries of a folder, whatever their kind: hidden names and subfolders count as
// one each, and what lies inside a subfolder does not count. Temporary names begin with a dot, so
// they are included, which the leftover checks below rely on.
size_t filesIn(const std::string& folder)
{
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder))
        ++n;
    return n;
}

// ---- atomic writer ----

TEST(AtomicFile, ReplacesContentAndKeepsPermissions)
{
    TempFolder dir;
    const std::string path = dir.file("state");
    // The old text is longer than the new one, so a write over it without truncation would leave a
    // visible tail.
    putFile(path, "old content that is longer than the new one");
    ::chmod(path.c_str(), 0640);

    std::string error;
    // The length is given because the text holds a NUL: 3 + 1 + 5 + 2 = 11 bytes. Built from the
    // literal alone, the string would end after "new" and the test would no longer cover binary
    // content.
    ASSERT_TRUE(writeFileAtomic(path, std::string("new\0bytes\r\n", 11), &error)) << error;
    EXPECT_EQ(fileBytes(path), std::string("new\0bytes\r\n", 11));
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits, which st_mode carries beside the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(filesIn(dir.path()), 1u) << "the temporary file must be gone";
}

TEST(AtomicFile, FollowsALinkAndKeepsIt)
{
    TempFolder dir;
    putFile(dir.file("real.ini"), "old");
    // The link's target is relative, so it has to be resolved against the folder of the link and
    // not the current folder of the process. A rename onto the link's own name would replace the
    // link and leave real.ini old.
    fs::create_symlink("real.ini", dir.file("link.ini"));
    ASSERT_TRUE(writeFileAtomic(dir.file("link.ini"), "new"));
    EXPECT_TRUE(fs::is_symlink(dir.file("link.ini")));
    EXPECT_EQ(fileBytes(dir.file("real.ini")), "new");
}

TEST(AtomicFile, FailuresKeepTheOldFileAndLeaveNoTemporary)
{
    TempFolder dir;
    std::string error;

    // The folder does not exist.
    EXPECT_FALSE(writeFileAtomic(dir.file("missing/state"), "x", &error));
    EXPECT_FALSE(error.empty());

    // The name is taken by a folder.
    fs::create_directory(dir.file("taken"));
    putFile(dir.file("taken/inside"), "keep");
    // Cleared so that the text of the first failure can't satisfy the next check.
    error.clear();
    EXPECT_FALSE(writeFileAtomic(dir.file("taken"), "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(fileBytes(dir.file("taken/inside")), "keep");

    // The name is taken by something that is no regular file.
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    // Opening a FIFO for writing normally waits for a reader, and there is none here, so the type
    // has to be found out before such an open or the test would hang. The call also shows that the
    // error argument may be left out.
    EXPECT_FALSE(writeFileAtomic(dir.file("pipe"), "x"));
    EXPECT_TRUE(fs::is_fifo(dir.file("pipe")));

    // The two entries are "taken" and "pipe": the file inside "taken" is not counted, and the
    // first failure must not have created "missing".
    EXPECT_EQ(filesIn(dir.path()), 2u);
}

TEST(AtomicFile, AWriteCutShortLeavesTheOldFileWhole)
{
    TempFolder dir;
    const std::string path = dir.file("state");
    // Written before the limit is lowered, since 3000 bytes would not fit under it either.
    const std::string old(3000, 'o');
    putFile(path, old);

    // Let the disk "fill up" after 1000 bytes of the new file.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. With the signal ignored, a write past the limit fails
    // with an error instead, which is the path under test.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Just the soft limit goes down. The hard limit stays as it was, so even a process without
    // privileges can raise the soft one again afterwards.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    // Of the 5000 bytes 1000 fit, so the writer can first see a short write and then an error. The
    // result is kept in a variable and checked later, because the limit holds for the whole
    // process, including a log file the test runner may be writing. The limit is restored before
    // the signal handler, so no write can meet the low limit with the default action in force.
    bool ok = writeFileAtomic(path, std::string(5000, 'n'), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(fileBytes(path), old);
    EXPECT_EQ(filesIn(dir.path()), 1u);
}

TEST(AtomicFile, ReadWholeFile)
{
    TempFolder dir;
    putFile(dir.file("f"), std::string("a\0b", 3));
    // The optional result compares equal to a string only if it holds one, so a failed read fails
    // here too.
    EXPECT_EQ(readWholeFile(dir.file("f")), std::string("a\0b", 3));
    EXPECT_FALSE(readWholeFile(dir.file("none")).has_value());
    // On Linux a folder can be opened for reading and only the read itself fails, so a successful
    // open proves nothing.
    EXPECT_FALSE(readWholeFile(dir.path()).has_value()) << "a folder is not a file";
    // The limit is inclusive: 3 bytes pass with a limit of 3 and are refused with 2.
    EXPECT_EQ(readWholeFile(dir.file("f"), 3), std::string("a\0b", 3));
    EXPECT_FALSE(readWholeFile(dir.file("f"), 2).has_value()) << "larger than allowed";
    bool tooLarge = false;
    EXPECT_FALSE(readWholeFile(dir.file("f"), 2, &tooLarge).has_value());
    EXPECT_TRUE(tooLarge);
    // tooLarge is still true from the call before, so the check that follows proves that the
    // function resets it and does not merely leave it alone.
    EXPECT_FALSE(readWholeFile(dir.file("none"), 2, &tooLarge).has_value());
    EXPECT_FALSE(tooLarge) << "a missing file is unreadable, not too large";
}

TEST(AtomicFile, AReadOnlyFileIsRefusedAndLeftAlone)
{
    // Also for root, who passes every access test: the rename would replace it regardless.
    TempFolder dir;
    const std::string path = dir.file("locked.ign");
    putFile(path, "keep me");
    ::chmod(path.c_str(), 0444);
    std::string error;
    EXPECT_FALSE(writeFileAtomic(path, "new", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(fileBytes(path), "keep me");
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_EQ(filesIn(dir.path()), 1u);
}

TEST(AtomicFile, OpenComesFirstAndChangesNothingUntilCommit)
{
    TempFolder dir;
    const std::string path = dir.file("data.ign");
    putFile(path, "old");
    {
        // The inner scope makes the destructor run before the checks below it, which look for what
        // an abandoned writer leaves.
        AtomicFileWriter out;
        ASSERT_TRUE(out.open(path));
        EXPECT_EQ(fileBytes(path), "old");
    } // never committed
    EXPECT_EQ(fileBytes(path), "old");
    EXPECT_EQ(filesIn(dir.path()), 1u) << "an uncommitted writer removes its temporary file";

    AtomicFileWriter out;
    ASSERT_TRUE(out.open(path));
    ASSERT_TRUE(out.commit("new"));
    EXPECT_EQ(fileBytes(path), "new");
    EXPECT_EQ(filesIn(dir.path()), 1u);

    AtomicFileWriter missing;
    EXPECT_FALSE(missing.open(dir.file("no/such.ign")));
    // A commit after a failed open has to return false, so a caller that missed the first failure
    // still learns of it.
    EXPECT_FALSE(missing.commit("x"));
}

// Runs `body` in a child process as the user and group 65534 (nobody), without other groups;
// the child's result is `body`'s, or -1 when it could not become that user.
int asNobody(const std::function<int()>& body)
{
    // The child works on a copy of the memory: variables that `body` changes, and test failures it
    // records, never reach the parent. The exit code alone comes back, so `body` must return 0 to
    // 255, and not 100, which is reserved for a failed change of user.
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // The order matters: once the user id is given up, the process no longer has the right to
        // change its groups. Setting the real, effective and saved ids together leaves no way back
        // to root. The child leaves through _exit, which skips exit handlers and the flushing of
        // buffers inherited from the parent, so no output appears twice.
        const int code = ::setgroups(0, nullptr) == 0 && ::setresgid(65534, 65534, 65534) == 0 &&
                                 ::setresuid(65534, 65534, 65534) == 0
                             ? body()
                             : 100;
        ::_exit(code);
    }
    int status = 0;
    // A child ended by a signal has no exit code and counts as -1 too, so a crash in `body` can't
    // be mistaken for a result.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 100)
        return -1;
    return WEXITSTATUS(status);
}

// The rights are those of the user who writes: a folder that user may write holds a file of
// another owner that the user may only read, and only the writer's own check stops the rename.
// Where the folder takes no file of the user, the user's own file is written in place.
TEST(AtomicFile, TheWritersRightsDecideAsAnotherUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to write as another user";
    TempFolder dir;
    // The other user must be able to pass through the outer folder to reach the two below it.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string open = dir.file("open"); // anybody may create and rename here (no sticky bit)
    ASSERT_EQ(::mkdir(open.c_str(), 0777), 0);
    // mkdir's mode is reduced by the umask (with 022, 0777 becomes 0755), so the write bits for
    // others need this separate call.
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    const std::string theirs = open + "/root.ign";
    putFile(theirs, "keep");
    ASSERT_EQ(::chmod(theirs.c_str(), 0644), 0);
    // Expecting exactly 0 separates a refused write from -1, where the child never became the
    // other user.
    EXPECT_EQ(asNobody([&] { return writeFileAtomic(theirs, "new") ? 1 : 0; }), 0);
    EXPECT_EQ(fileBytes(theirs), "keep");
    struct stat st;
    ASSERT_EQ(::stat(theirs.c_str(), &st), 0);
    // A file put in place by rename would belong to user 65534, so the owner shows that root's
    // file was not swapped.
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(filesIn(open), 1u);

    const std::string closed = dir.file("closed"); // only root may create files here
    ASSERT_EQ(::mkdir(closed.c_str(), 0755), 0);
    const std::string mine = closed + "/nobody.ign";
    putFile(mine, "old content, longer than the new");
    ASSERT_EQ(::chown(mine.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(mine.c_str(), 0640), 0);
    struct stat before, after;
    ASSERT_EQ(::stat(mine.c_str(), &before), 0);
    // The folder refuses a temporary file, so this write succeeds only through the existing file,
    // which its owner may write. The old content is longer, so the exact comparison below also
    // proves the truncation.
    EXPECT_EQ(asNobody([&] { return writeFileAtomic(mine, "new") ? 1 : 0; }), 1);
    EXPECT_EQ(fileBytes(mine), "new");
    ASSERT_EQ(::stat(mine.c_str(), &after), 0);
    // A rename would have brought in a different inode, so the equal number is what tells writing
    // in place from replacing.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, written in place";
    EXPECT_EQ(after.st_mode & 0777, 0640u);
    // a new file there has nothing to be written in place
    EXPECT_EQ(asNobody([&] { return writeFileAtomic(closed + "/new.ign", "x") ? 1 : 0; }), 0);
    // Just nobody.ign: the refused new file must not have left an empty one behind.
    EXPECT_EQ(filesIn(closed), 1u);
}

// Names up to the file system's limit of 255 bytes: the temporary name beside them stays short,
// and is cut between characters, never inside one (file systems that keep names as Unicode
// refuse a broken character).
TEST(AtomicFile, NamesUpToTheLimitAreWrittenAndReplaced)
{
    TempFolder dir;
    const std::string e = "\xC3\xA9", euro = "\xE2\x82\xAC"; // two and three bytes
    const std::string n198(198, 'n'), n199(199, 'n'), n200(200, 'n');
    struct Case {
        std::string name;
        std::string kept; // what the temporary name keeps of it
    };
    std::vector<Case> cases;
    // The lengths surround two borders. At 200 the kept part reaches its maximum, so 201 is the
    // first name to be cut. At 245 an uncut temporary name would be too long for the first time: 1
    // for the dot + 245 + 4 for ".tmp" + 6 = 256 bytes. With the cut it stays at 211.
    for (size_t length : {1u, 200u, 201u, 245u, 246u, 250u, 255u})
        cases.push_back({std::string(length, 'n'), std::string(std::min<size_t>(length, 200), 'n')});
    // Around the cut at byte 200: after 199 letters it would split the two-byte character, so 199
    // bytes are kept. After 198 it would leave two of three bytes of the longer one, so 198 are
    // kept. After 198 the two-byte character ends exactly at 200 and stays. After 200 letters it
    // begins right behind the cut and goes entirely.
    cases.push_back({n199 + e + std::string(50, 'n'), n199});
    cases.push_back({n198 + euro + std::string(50, 'n'), n198});
    cases.push_back({n198 + e + std::string(50, 'n'), n198 + e});
    cases.push_back({n200 + e + std::string(50, 'n'), n200});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        const std::string path = dir.file(c.name);
        std::string error;
        ASSERT_TRUE(writeFileAtomic(path, "first", &error)) << error;
        AtomicFileWriter out;
        // The writer is opened but not yet committed, so its temporary file exists while the loop
        // below inspects the folder.
        ASSERT_TRUE(out.open(path, &error)) << error;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (name == c.name)
                continue;
            // The last six characters differ from run to run, so they are taken from the name
            // found and the comparison covers the rest. A file named "n" gives ".n.tmp" plus six
            // characters.
            EXPECT_EQ(name, "." + c.kept + ".tmp" + name.substr(name.size() - 6));
        }
        EXPECT_EQ(filesIn(dir.path()), 2u);
        ASSERT_TRUE(out.commit("second", &error)) << error;
        EXPECT_EQ(fileBytes(path), "second");
        EXPECT_EQ(filesIn(dir.path()), 1u);
        // Each case starts from an empty folder again, otherwise the counts of 2 and 1 would not
        // hold for the next one.
        fs::remove(path);
    }
}

// What a killed write left beside a file goes with the file's next write, and only that: a
// temporary file that another writer holds locked, and names that are not the file's own
// temporary files, stay.
TEST(AtomicFile, TheNextWriteRemovesOnlyTheStaleTemporaryFilesOfItsTarget)
{
    TempFolder dir;
    const std::string path = dir.file("data.ign");
    putFile(path, "old");
    // Both names fit the full pattern: a dot, the target's name, ".tmp" and six letters or digits.
    const std::vector<std::string> stale{".data.ign.tmpAb3xZ9", ".data.ign.tmp000000"};
    const std::vector<std::string> others{
        ".data.ign.tmpAb3xZ",   // too short to be one of ours
        ".data.ign.tmpAb3xZ90", // too long
        ".data.ign.tmpAb-xZ9",  // not what the random part is made of
        "data.ign.tmpAb3xZ9",   // not hidden
        ".other.ign.tmpAb3xZ9", // another file's
        ".data.ign.tmpHeld00",  // locked below, as a running writer holds its file
    };
    for (const std::string& n : stale)
        putFile(dir.file(n), "half");
    for (const std::string& n : others)
        putFile(dir.file(n), "keep");
    // "Folder" has six letters, so this name fits the pattern completely and only its being a
    // folder keeps it.
    fs::create_directory(dir.file(".data.ign.tmpFolder"));
    // flock needs no write access. The lock belongs to this open of the file, so a separate open
    // conflicts with it even inside the same process, which lets one test play both writers.
    const int held = ::open(dir.file(".data.ign.tmpHeld00").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    // An ordinary write does the cleaning here; further down the cleaning function is called
    // directly.
    ASSERT_TRUE(writeFileAtomic(path, "new"));
    EXPECT_EQ(fileBytes(path), "new");
    for (const std::string& n : stale)
        EXPECT_FALSE(fs::exists(dir.file(n))) << n;
    for (const std::string& n : others)
        EXPECT_EQ(fileBytes(dir.file(n)), "keep") << n;
    EXPECT_TRUE(fs::is_directory(dir.file(".data.ign.tmpFolder")));

    // once its writer is gone, it is stale too
    ::close(held);
    // Closing the only descriptor released the lock, so the same name that survived above is now
    // removed.
    removeStaleTemporaries(path);
    EXPECT_FALSE(fs::exists(dir.file(".data.ign.tmpHeld00")));
    // With six names in `others` this is 1 + 5 + 1 = 7.
    EXPECT_EQ(filesIn(dir.path()), 1 + (others.size() - 1) + 1) << "the file, the others but the one held, the folder";
}

// A write in progress keeps its temporary file locked, so a second instance that writes the
// same file at that moment, or starts up, leaves it alone.
TEST(AtomicFile, AWriteInProgressIsNeverTakenForStale)
{
    TempFolder dir;
    const std::string path = dir.file("Korvane_2007_v73ini");
    putFile(path, "old");
    AtomicFileWriter first;
    ASSERT_TRUE(first.open(path));
    // Besides the target the folder holds just the open writer's temporary file, so the one other
    // name found is that file.
    std::string temp;
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename() != "Korvane_2007_v73ini")
            temp = e.path().string();
    ASSERT_FALSE(temp.empty());
    // A second open is needed: the lock conflicts between separate opens of the file. LOCK_NB
    // makes the attempt fail at once, where a plain request would wait forever for a writer in
    // this same thread.
    const int probe = ::open(temp.c_str(), O_RDONLY);
    ASSERT_GE(probe, 0);
    EXPECT_NE(::flock(probe, LOCK_EX | LOCK_NB), 0) << "the writer holds its temporary file locked";
    ::close(probe);

    removeStaleTemporaries(path);
    // This write passes the cleaning step as well, completes, and must leave the first writer's
    // temporary file, or the commit below would have nothing to move into place. The commit that
    // comes last decides the content.
    ASSERT_TRUE(writeFileAtomic(path, "second"));
    EXPECT_TRUE(fs::exists(temp));
    ASSERT_TRUE(first.commit("first"));
    EXPECT_EQ(fileBytes(path), "first");
    EXPECT_EQ(filesIn(dir.path()), 1u);
}

// A link is followed: the temporary files lie beside the file it names.
TEST(AtomicFile, StaleTemporaryFilesOfALinkedFileLieBesideTheFile)
{
    TempFolder dir;
    fs::create_directory(dir.file("real"));
    putFile(dir.file("real/state"), "old");
    fs::create_symlink("real/state", dir.file("link"));
    putFile(dir.file("real/.state.tmpAAAAAA"), "half");
    // This name would match if the cleaning went by the link's own name and folder, so it must
    // stay.
    putFile(dir.file(".link.tmpAAAAAA"), "keep");
    removeStaleTemporaries(dir.file("link"));
    EXPECT_FALSE(fs::exists(dir.file("real/.state.tmpAAAAAA")));
    EXPECT_TRUE(fs::exists(dir.file(".link.tmpAAAAAA")));
}

// ---- folders ----

TEST(Folders, SettingsFolderFromTheEnvironment)
{
    struct Case {
        // An empty optional stands for a variable that is not set, "" for one set to nothing. Both
        // lead to the folder below HOME, and so does a relative path, since the XDG rules accept
        // absolute ones only.
        std::optional<std::string> xdg, home;
        std::string expected;
    } cases[] = {
        {"/cfg", "/home/u", "/cfg/korvane"},
        {"/cfg/", "/home/u", "/cfg/korvane"},
        {std::nullopt, "/home/u", "/home/u/.config/korvane"},
        {"", "/home/u", "/home/u/.config/korvane"},
        {"relative/cfg", "/home/u", "/home/u/.config/korvane"},
    };
    for (const auto& c : cases) {
        EnvLookup env = [&](const std::string& name) -> std::optional<std::string> {
            if (name == "XDG_CONFIG_HOME")
                return c.xdg;
            if (name == "HOME")
                return c.home;
            // Other names read as unset, so the outcome can't depend on the real environment of
            // the machine.
            return std::nullopt;
        };
        EXPECT_EQ(settingsFolder(env), c.expected) << c.xdg.value_or("(unset)");
    }
}

TEST(Folders, MakeFoldersCreatesTheWholePath)
{
    TempFolder dir;
    const std::string deep = dir.file("a/b/korvane");
    EXPECT_TRUE(makeFolders(deep));
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_TRUE(makeFolders(deep)) << "an existing folder is fine";
    putFile(dir.file("plain"), "");
    // A plain file in the way is an error both as the last part of the path and as a parent,
    // although something of that name exists.
    EXPECT_FALSE(makeFolders(dir.file("plain")));
    EXPECT_FALSE(makeFolders(dir.file("plain/sub")));
}

TEST(Folders, CurrentFolderAndPaths)
{
    // Compared as paths, so a doubled separator would make no difference.
    EXPECT_EQ(fs::path(currentFolder()), fs::current_path());
    EXPECT_EQ(joinPath("/a", "b"), "/a/b");
    EXPECT_EQ(joinPath("/a/", "b"), "/a/b");
    EXPECT_EQ(parentFolder("/a/b/c.ini"), "/a/b");
    // A bare name gives "." and not an empty string, so the result can be used as a folder. A file
    // directly below the root keeps "/" for the same reason.
    EXPECT_EQ(parentFolder("c.ini"), ".");
    EXPECT_EQ(parentFolder("/c.ini"), "/");
}

TEST(Folders, SystemClockGivesAPlausibleLocalTime)
{
    // The real clock is read, so only ranges can be checked. On a machine whose clock stands
    // before 2024 this test fails.
    DateTime t = SystemClock().now();
    EXPECT_GE(t.year, 2024);
    EXPECT_TRUE(t.month >= 1 && t.month <= 12);
    EXPECT_TRUE(t.day >= 1 && t.day <= 31);
    EXPECT_TRUE(t.hour >= 0 && t.hour <= 23);
    EXPECT_TRUE(t.minute >= 0 && t.minute <= 59);
    EXPECT_TRUE(t.millisecond >= 0 && t.millisecond <= 999);
}

// ---- INI file ----

TEST(IniFile, WindowsReadingRules)
{
    TempFolder dir;
    putFile(dir.file("k.ini"), "; settings\r\n"
                               "orphan=before any section\r\n"
                               "[Basic]\r\n"
                               "  Left =  120  \r\n"
                               "File=\"  C:\\data.ign  \"\r\n"
                               "Single='x'\r\n"
                               "Half=\"open\r\n"
                               "Empty=\r\n"
                               "Comment;=no\r\n"
                               "left=999\r\n"
                               "[other]\n"
                               "Top=5\n"
                               "[BASIC]\r\n"
                               "Top=7\r\n");
    IniFile ini(dir.file("k.ini"));

    // The line "  Left =  120  " gives the key "Left" and the value "120". The later "left=999" is
    // the same key without regard to case and is ignored.
    EXPECT_EQ(ini.ReadInteger("BASIC", "LEFT", -1), 120) << "case-insensitive, trimmed, first key wins";
    EXPECT_EQ(ini.ReadString("basic", "file", "d"), "  C:\\data.ign  ") << "quotes removed, inside kept";
    EXPECT_EQ(ini.ReadString("BASIC", "Single", "d"), "x");
    // Quotes go only as a pair around the value, so a single opening one is part of the text.
    EXPECT_EQ(ini.ReadString("BASIC", "Half", "d"), "\"open");
    EXPECT_EQ(ini.ReadString("BASIC", "Empty", "d"), "") << "an empty value is a value";
    // The same empty value that ReadString returns as "" is no number, so ReadInteger falls back
    // to its default.
    EXPECT_EQ(ini.ReadInteger("BASIC", "Empty", 42), 42);
    EXPECT_EQ(ini.ReadString("BASIC", "Missing", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadString("BASIC", "orphan", "none"), "none");
    EXPECT_EQ(ini.ReadInteger("OTHER", "Top", -1), 5) << "LF line ends read too";
    // Top=7 stands under the second [BASIC] and Top=5 under another section, so neither is found
    // and the default comes back.
    EXPECT_EQ(ini.ReadInteger("BASIC", "Top", -1), -1) << "only the first section of a name counts";
    EXPECT_TRUE(ini.ValueExists("BASIC", "Empty"));
    EXPECT_FALSE(ini.ValueExists("BASIC", "Missing"));
}

TEST(IniFile, IntegerForms)
{
    // One optional sign, then decimal digits, or hexadecimal ones after $ or 0x, and the whole
    // text must fit: "12abc" yields the default, not 12. Leading zeros do not mean octal, so
    // "0017" is 17. "$80000000" is 2147483648, one more than an int holds, and is refused instead
    // of wrapping to a negative number.
    struct Case {
        const char* text;
        // No accepted text in the table has the value -7, so a refused one can't be confused with
        // a parsed one.
        int expected; // -7 = the default
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"+42", 42},
        {"-42", -42},
        {"$1F", 31},
        {"$ff", 255},
        {"0x10", 16},
        {"0X1a", 26},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", INT_MIN},
        {"2147483648", -7},
        {"-2147483649", -7},
        {"$80000000", -7},
        {"99999999999999999999", -7},
        {"12abc", -7},
        {"abc", -7},
        {"1.5", -7},
        {"1 2", -7},
        {"$", -7},
        {"0x", -7},
        {"-", -7},
        {"+-1", -7},
        {"$G", -7},
        {"\"17\"", 17},
        {"0017", 17},
    };
    // Each case gets its own key (k0, k1 and so on), since with a repeated key only the first
    // would be read.
    auto keyOf = [](size_t i) {
        std::string key(1, 'k');
        key += std::to_string(i);
        return key;
    };
    TempFolder dir;
    std::string text = "[S]\r\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        text += keyOf(i) + "=" + cases[i].text + "\r\n";
    putFile(dir.file("i.ini"), text);
    IniFile ini(dir.file("i.ini"));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ini.ReadInteger("S", keyOf(i), -7), cases[i].expected) << cases[i].text;
}

TEST(IniFile, MissingFileReadsAsEmptyAndFirstWriteCreatesFolderAndFile)
{
    TempFolder dir;
    // Neither the folder nor the file exists yet. Creating the object and reading from it must
    // work regardless, with each read giving its default.
    IniFile ini(dir.file("korvane/Korvane_2007_v73ini"));
    EXPECT_EQ(ini.ReadInteger("BASIC", "ComPort", 2), 2);
    EXPECT_EQ(ini.ReadString("BASIC", "File", ""), "");

    ASSERT_TRUE(ini.WriteInteger("BASIC", "Left", -8)) << ini.LastError();
    ASSERT_TRUE(ini.WriteString("BASIC", "File", "data.ign"));
    ASSERT_TRUE(ini.WriteInteger("BASIC", "PageControl1->ActivePageIndex", 10));
    // The section header is created with the first key, and later keys follow in the order they
    // were written.
    EXPECT_EQ(fileBytes(ini.FileName()), "[BASIC]\r\nLeft=-8\r\nFile=data.ign\r\nPageControl1->ActivePageIndex=10\r\n");
    // Lookup ignores case, while the file keeps the spelling used in the write.
    EXPECT_EQ(ini.ReadInteger("BASIC", "pagecontrol1->activepageindex", 0), 10);
}

TEST(IniFile, WritesKeepForeignLinesAndTheirOrder)
{
    TempFolder dir;
    putFile(dir.file("k.ini"), "; kept comment\n"
                               "[Other]\n"
                               "Keep = me\n"
                               "\n"
                               "[basic]\n"
                               "LEFT = 1\n"
                               "Top=2\n"
                               "\n"
                               "[Last]\n"
                               "x=1\n");
    IniFile ini(dir.file("k.ini"));
    // The line keeps its own spelling of the key, LEFT, but loses the blanks around "=". Lines
    // that are not written to, such as "Keep = me", keep theirs.
    ASSERT_TRUE(ini.WriteInteger("BASIC", "Left", 300));
    // A new key goes behind the last key of its section, before the blank line that separates the
    // next one, so Width follows Top=2.
    ASSERT_TRUE(ini.WriteInteger("BASIC", "Width", 1056));
    ASSERT_TRUE(ini.WriteString("New", "Key", "v"));
    // The input had LF line ends; a write turns them all into CRLF, including those of lines it
    // leaves otherwise unchanged. The new section goes to the end behind a blank line.
    EXPECT_EQ(fileBytes(dir.file("k.ini")), "; kept comment\r\n"
                                            "[Other]\r\n"
                                            "Keep = me\r\n"
                                            "\r\n"
                                            "[basic]\r\n"
                                            "LEFT=300\r\n"
                                            "Top=2\r\n"
                                            "Width=1056\r\n"
                                            "\r\n"
                                            "[Last]\r\n"
                                            "x=1\r\n"
                                            "\r\n"
                                            "[New]\r\n"
                                            "Key=v\r\n");
}

TEST(IniFile, WrittenStringsReadBackUnchanged)
{
    TempFolder dir;
    IniFile ini(dir.file("k.ini"));
    // Plain storage would change several of these: reading trims outer blanks and removes a
    // surrounding pair of quotes, so a padded or quoted value must be written in a form that
    // survives both.
    const char* values[] = {"",
                            "plain",
                            "  padded  ",
                            "\"quoted\"",
                            "'single'",
                            "a=b;c",
                            "/home/u/mapy/zx10r.ign",
                            "\xC4\x8D\x65\x73\x6B\xC3\xBD"};
    for (const char* v : values) {
        ASSERT_TRUE(ini.WriteString("BASIC", "IniDir", v));
        // The default differs from every value in the list, so an empty value that was stored is
        // told apart from a missing key.
        EXPECT_EQ(ini.ReadString("BASIC", "IniDir", "default"), v);
    }
}

TEST(IniFile, RefusesWhatWouldBreakTheFile)
{
    TempFolder dir;
    putFile(dir.file("k.ini"), "[BASIC]\r\nFile=old\r\n");
    IniFile ini(dir.file("k.ini"));
    // A line break inside a value would make the rest a line of its own, read later as the key
    // "Injected".
    EXPECT_FALSE(ini.WriteString("BASIC", "File", "a\nInjected=1"));
    EXPECT_FALSE(ini.WriteString("BASIC", "File", "a\rb"));
    // Written out, this would be "A=B=v", which splits at the first "=" into another key and
    // value. A "]" in the section name would likewise end the header early.
    EXPECT_FALSE(ini.WriteString("BASIC", "A=B", "v"));
    EXPECT_FALSE(ini.WriteString("BA]SIC", "File", "v"));
    EXPECT_FALSE(ini.WriteString("BASIC", "", "v"));
    EXPECT_FALSE(ini.LastError().empty());
    // Byte equality shows that none of the five refused writes touched the file, not even to
    // rewrite it unchanged in meaning.
    EXPECT_EQ(fileBytes(dir.file("k.ini")), "[BASIC]\r\nFile=old\r\n");
}

TEST(IniFile, AFailedWriteReportsAndKeepsTheFile)
{
    TempFolder dir;
    fs::create_directory(dir.file("k.ini")); // the name is taken by a folder
    IniFile ini(dir.file("k.ini"));
    EXPECT_FALSE(ini.WriteInteger("BASIC", "Left", 1));
    EXPECT_FALSE(ini.LastError().empty());
    EXPECT_TRUE(fs::is_directory(dir.file("k.ini")));
    // Reading stays quiet where writing reports: the unreadable name acts like an empty file and
    // gives the default.
    EXPECT_EQ(ini.ReadInteger("BASIC", "Left", 5), 5);

    // Something that exists but can't be read is not replaced by a new file.
    ASSERT_EQ(::mkfifo(dir.file("pipe.ini").c_str(), 0600), 0);
    IniFile pipe(dir.file("pipe.ini"));
    // Nobody writes to the FIFO, so a read that waited for data or for a writer would hang the
    // test here.
    EXPECT_EQ(pipe.ReadInteger("BASIC", "Left", 5), 5);
    EXPECT_FALSE(pipe.WriteInteger("BASIC", "Left", 1));
    EXPECT_TRUE(fs::is_fifo(dir.file("pipe.ini")));
}

} // namespace
} // namespace korvane::sys
