// The INI reader on arbitrary file contents: the settings it takes must be within their bounds,
// and what the program writes of them must read back the same.
#include <cstdio>
#include <string>
#include <unistd.h>
#include <utility>

#include "files/settings.h"
#include "platform/sys/atomic_file.h"
#include "tests/fuzz/fuzz_checks.h"

using namespace korvane;

namespace {

std::string ScratchPath()
{
    const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(dir) + "/korvane-fuzz-" + std::to_string(getpid()) + ".ini";
}

bool Same(const SettingsValues& a, const SettingsValues& b)
{
    return a.left == b.left && a.top == b.top && a.height == b.height && a.width == b.width &&
           a.comPortChoice == b.comPortChoice && a.autoPortIndex == b.autoPortIndex &&
           a.languageIndex == b.languageIndex && a.file == b.file && a.iniDir == b.iniDir &&
           a.activePage == b.activePage && a.msChecked == b.msChecked && a.extMonitor == b.extMonitor &&
           a.allPositionA == b.allPositionA && a.allPositionB == b.allPositionB;
}

// Windows drops one pair of surrounding quotes on reading and adds none on writing, so such a
// value is not expected to survive a second round.
bool Quoted(const std::string& s) { return s.size() >= 2 && s.front() == '"' && s.back() == '"'; }

bool Line(const std::string& s) { return s.find('\n') == std::string::npos; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = ScratchPath();
    if (!sys::writeFileAtomic(path, fuzz::AsText(data, size)))
        return 0;
    sys::IniFile file(path);
    std::optional<sys::IniDocument> loaded = file.Load(kMaxSettingsFileBytes);
    if (!loaded) {
        unlink(path.c_str());
        return 0;
    }
    sys::IniDocument& ini = *loaded;
    SettingsValues v;
    ReadSettingsIni(ini, v);
    FUZZ_CHECK(v.left >= -kMaxWindowCoordinate && v.left <= kMaxWindowCoordinate, "Left out of bounds");
    FUZZ_CHECK(v.top >= -kMaxWindowCoordinate && v.top <= kMaxWindowCoordinate, "Top out of bounds");
    // 0 is the size the reading started from, kept when the file gives none that is usable.
    FUZZ_CHECK(v.height == 0 || (v.height >= kMinWindowHeight && v.height <= kMaxWindowCoordinate),
               "Height out of bounds");
    FUZZ_CHECK(v.width == 0 || (v.width >= kMinWindowWidth && v.width <= kMaxWindowCoordinate), "Width out of bounds");
    FUZZ_CHECK(v.activePage >= 0 && v.activePage < kPageCount, "page index out of bounds");
    FUZZ_CHECK(Line(v.file) && Line(v.iniDir), "a value ran over a line end");
    // A lone CR inside a line is kept in the value, and such a value cannot be written back (the
    // writer refuses line breaks), so those files are not expected to survive a round.
    const bool strayCr = (v.file + v.iniDir).find('\r') != std::string::npos;
    if (strayCr || Quoted(v.file) || Quoted(v.iniDir)) {
        unlink(path.c_str());
        return 0;
    }
    // Written as the close writes it: never more than the next start reads.
    const std::optional<SettingsIniOut> out = SettingsIniForClose(std::move(ini), v);
    FUZZ_CHECK(out.has_value(), "the close would write no settings");
    FUZZ_CHECK(out->document.Text().size() <= kMaxSettingsFileBytes, "the close would write too much");
    FUZZ_CHECK(file.Save(out->document), "the settings could not be written back");
    const std::optional<sys::IniDocument> reread = file.Load(kMaxSettingsFileBytes);
    FUZZ_CHECK(reread.has_value(), "the settings written could not be read again");
    SettingsValues back;
    ReadSettingsIni(*reread, back);
    FUZZ_CHECK(Same(back, v), "written settings read back as other values");
    unlink(path.c_str());
    return 0;
}
