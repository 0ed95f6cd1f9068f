// A writing process killed at many points: the file under its real name is always an old version
// or the new one whole, and a write that ends normally leaves no temporary file behind.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "files/param_file.h"
#include "files/settings.h"
#include "image/defaults.h"
#include "image/validation.h"
#include "platform/sys/atomic_file.h"
#include "sys_temp_folder.h"

using namespace korvane;
using korvane::sys::testing::fileBytes;
using korvane::sys::testing::TempFolder;

namespace {

constexpr int kKillPoints = 60;

std::vector<std::string> Names(const std::string& dir)
{
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        out.push_back(e.path().filename().string());
    return out;
}

// Writes version 0 normally, then kills a process that writes versions 1, 2, 1, 2, ... at
// kKillPoints moments spread over a few writes; `check` says which version the file holds (-1:
// none of them).
void KillDuringWrites(const TempFolder& dir, const std::string& name, const std::function<bool(int version)>& write,
                      const std::function<int(const std::string& path)>& check)
{
    const std::string path = dir.file(name);
    ASSERT_TRUE(write(0));
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{name}) << "a normal write left a file behind";
    ASSERT_EQ(check(path), 0);

    // How long one write takes here, to place the kills inside writes.
    const auto t0 = std::chrono::steady_clock::now();
    for (int k = 0; k < 4; ++k)
        ASSERT_TRUE(write(k % 2 + 1));
    const auto perWrite =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count() / 4 + 1;
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{name});

    uint32_t lcg = 12345;
    std::vector<int> seen(3, 0);
    int insideWrite = 0; // kills that left the write's temporary file: they hit a write midway
    for (int i = 0; i < kKillPoints; ++i) {
        lcg = lcg * 1103515245u + 12345u;
        const auto delayUs = static_cast<useconds_t>((lcg >> 8) % static_cast<uint32_t>(perWrite * 3) + 1);
        // The child says when it starts writing, so a slow start does not eat the delay.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const char go = 1;
            (void)!::write(ready[1], &go, 1);
            for (int k = 0;; ++k)
                write(k % 2 + 1);
        }
        char go = 0;
        (void)!::read(ready[0], &go, 1);
        close(ready[0]);
        close(ready[1]);
        usleep(delayUs);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const int v = check(path);
        ASSERT_GE(v, 0) << "after a kill " << delayUs << " us into the writes, " << name << " is none of its versions";
        ++seen[static_cast<size_t>(v)];
        // What a killed write leaves is its own temporary file; the next write removes it.
        bool leftTemp = false;
        for (const std::string& n : Names(dir.path())) {
            if (n == name)
                continue;
            ASSERT_EQ(n.rfind("." + name + ".tmp", 0), 0u) << "a killed write left " << n;
            leftTemp = true;
        }
        insideWrite += leftTemp ? 1 : 0;
    }
    EXPECT_GT(insideWrite, 0) << "no kill landed inside a write";
    // The file held version 2 when the kills began: some landed after a write had replaced it.
    EXPECT_GT(seen[1], 0);
    // A later normal write clears up: the file is whole again, and alone.
    ASSERT_TRUE(write(0));
    EXPECT_EQ(check(path), 0);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{name});
}

ImageModel Version(int v)
{
    ImageModel m;
    m.image.setByte(field::bBikeCode, 11);
    SetDefaultParameters(m);
    m.image.setByte(28, static_cast<uint8_t>(100 + v)); // a limiter
    const std::string memo = "version " + std::to_string(v);
    for (size_t k = 0; k < memo.size(); ++k)
        m.image.setByte(2700 + static_cast<int>(k), static_cast<uint8_t>(memo[k]));
    uint8_t language = 0, com = 1, autoPort = 0;
    CheckParamLimits(m, language, com, autoPort);
    return m;
}

} // namespace

TEST(InterruptedWrites, SaveOfAParameterFile)
{
    TempFolder dir;
    std::vector<std::string> files;
    for (int v = 0; v < 3; ++v)
        files.push_back(WriteTextParamFile(Version(v).image, {}));
    KillDuringWrites(
        dir, "bike.ign",
        [&](int v) { return sys::writeFileAtomic(dir.file("bike.ign"), files[static_cast<size_t>(v)]); },
        [&](const std::string& path) {
            const std::string bytes = fileBytes(path);
            for (int v = 0; v < 3; ++v) {
                if (bytes != files[static_cast<size_t>(v)])
                    continue;
                ImageModel m = Version(0);
                return ReadTextParamFile(bytes, m) == ParamFileRead::Applied ? v : -1;
            }
            return -1;
        });
}

TEST(InterruptedWrites, StateFile)
{
    TempFolder dir;
    std::vector<StateFileData> data;
    for (int v = 0; v < 3; ++v) {
        StateFileData d{Version(v).image, {}};
        d.wholeMapFlags[static_cast<size_t>(v)] = 1;
        data.push_back(d);
    }
    KillDuringWrites(
        dir, "state.txt", [&](int v) { return WriteStateFile(dir.file("state.txt"), data[static_cast<size_t>(v)]); },
        [&](const std::string& path) {
            const StateFileRead r = ReadStateFile(path);
            const StateFileData* d = r.status == StateFileRead::Taken ? &r.data : nullptr;
            for (int v = 0; d && v < 3; ++v)
                if (d->image == data[static_cast<size_t>(v)].image &&
                    d->wholeMapFlags == data[static_cast<size_t>(v)].wholeMapFlags)
                    return v;
            return -1;
        });
}

TEST(InterruptedWrites, SettingsIni)
{
    TempFolder dir;
    std::vector<SettingsValues> values(3);
    for (int v = 0; v < 3; ++v) {
        SettingsValues& s = values[static_cast<size_t>(v)];
        s.left = 10 + v;
        s.top = 20 + v;
        s.height = 500 + v;
        s.width = 700 + v;
        s.comPortChoice = static_cast<uint8_t>(v);
        s.autoPortIndex = static_cast<uint8_t>(v + 3);
        s.languageIndex = static_cast<uint8_t>(v);
        s.file = "bike" + std::to_string(v) + ".ign";
        s.iniDir = "/home/tuner/maps/bike" + std::to_string(v) + ".ign";
        s.activePage = v + 1;
        s.msChecked = v == 1;
        s.extMonitor = v == 2;
        s.allPositionA = v != 1;
        s.allPositionB = v != 2;
    }
    // The keys go out in one write, so the file reads as one whole version.
    auto same = [](const SettingsValues& a, const SettingsValues& b) {
        return a.left == b.left && a.top == b.top && a.height == b.height && a.width == b.width &&
               a.comPortChoice == b.comPortChoice && a.autoPortIndex == b.autoPortIndex &&
               a.languageIndex == b.languageIndex && a.file == b.file && a.iniDir == b.iniDir &&
               a.activePage == b.activePage && a.msChecked == b.msChecked && a.extMonitor == b.extMonitor &&
               a.allPositionA == b.allPositionA && a.allPositionB == b.allPositionB;
    };
    KillDuringWrites(
        dir, "korvane.ini",
        [&](int v) {
            sys::IniFile ini(dir.file("korvane.ini"));
            std::optional<sys::IniDocument> doc = ini.Load(kMaxSettingsFileBytes);
            if (!doc)
                return false;
            WriteSettingsIni(*doc, values[static_cast<size_t>(v)]);
            return ini.Save(*doc);
        },
        [&](const std::string& path) {
            const std::optional<sys::IniDocument> doc = sys::IniFile(path).Load(kMaxSettingsFileBytes);
            if (!doc)
                return -1;
            SettingsValues r;
            r.left = -1; // a key that is gone shows as no version
            ReadSettingsIni(*doc, r);
            for (int v = 0; v < 3; ++v)
                if (same(r, values[static_cast<size_t>(v)]))
                    return v;
            return -1;
        });
}
