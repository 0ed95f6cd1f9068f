// Writes the fuzz seeds from what the program itself writes: the parameter file, state file and
// INI of every default set and a few edited ones, and transfer scripts that make the simulated
// unit answer whole Reads, Verifies and Programs. Usage: korvane-fuzz-seeds FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/param_file.h"
#include "files/settings.h"
#include "image/bike_models.h"
#include "link/sim_unit.h"
#include "tests/fuzz/fuzz_checks.h"

using namespace korvane;
namespace fs = std::filesystem;

namespace {

fs::path g_top;

void Put(const std::string& target, const std::string& name, const std::string& bytes)
{
    fs::create_directories(g_top / target);
    std::ofstream(g_top / target / name, std::ios::binary) << bytes;
}

std::string Ops(std::initializer_list<std::pair<int, int>> runs)
{
    std::string s;
    for (auto [byte, count] : runs)
        s.append(static_cast<size_t>(count), static_cast<char>(byte));
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvane-fuzz-seeds FOLDER\n");
        return 2;
    }
    g_top = argv[1];
    const ParamFileVersions versions{"KOR07", " 5. 3.2007", "09:05", "Dec 31 2026", "03:00:00"};

    for (int i = 0; i < kBikeModelCount; ++i) {
        const uint8_t code = BikeModelTable[static_cast<size_t>(i)].code;
        const ImageModel m = fuzz::StartModel(code, false, 0);
        const std::string file = WriteTextParamFile(m.image, versions);
        const std::string name = "bike" + std::to_string(code);
        Put("param_file", name + ".ign", file);
        Put("old_maps", name + ".ign", file);
        if (i % 9 == 0)
            Put("state_file", name + ".txt", FormatStateFile({m.image, {}}));
    }

    // Edited sets: a note, values at their limits, one flag of each kind.
    ImageModel e = fuzz::StartModel(11, false, 0);
    const std::string memo = "Tuned 12/2026\r\nexhaust open";
    for (size_t k = 0; k < memo.size(); ++k)
        e.image.setByte(2700 + static_cast<int>(k), static_cast<uint8_t>(memo[k]));
    for (int b = 28; b < 32; ++b)
        e.image.setByte(b, 255);
    uint8_t language = 0, com = 1, autoPort = 0;
    CheckParamLimits(e, language, com, autoPort);
    const std::string edited = WriteTextParamFile(e.image, versions);
    Put("param_file", "edited.ign", edited);
    Put("param_file", "cut.ign", edited.substr(0, edited.size() / 3));
    Put("old_maps", "edited.ign", edited);
    StateFileData sd{e.image, {}};
    sd.wholeMapFlags[3] = 1;
    Put("state_file", "edited.txt", FormatStateFile(sd));

    // Default sets with values at the edges of the rules that hang on the bike, the engine type
    // and the injection mode, left for the reader's validation to settle: advance capped by the
    // base advance (bikes 32 and 33), the idle excitation of the choke model (bike 38), the lobe
    // width copy (engine types 7 and 22: bikes 32 and 44) and the tuning channel (modes 1, 2).
    struct Edge {
        const char* name;
        uint8_t bike;
        std::initializer_list<std::pair<int, int>> bytes;
    };
    const Edge edges[] = {
        {"bike32-advance41", 32, {{45, 41}, {46, 12}}},
        {"bike32-advance255", 32, {{45, 255}, {46, 12}}},
        {"bike33-advance41", 33, {{45, 41}, {46, 12}}},
        {"bike33-advance255", 33, {{45, 255}, {46, 12}}},
        {"bike38-excitation", 38, {{2604, 200}, {2605, 12}}},
        {"type7-lobe", 32, {{46, 17}, {267, 3}}},
        {"type22-lobe", 44, {{46, 17}, {267, 3}}},
        {"mode1-channel", 11, {{47, 1}, {256, 4}, {2660, 4}}},
        {"mode2-channel", 11, {{47, 2}, {256, 4}, {2660, 4}}},
    };
    for (const Edge& edge : edges) {
        ImageModel m = fuzz::StartModel(edge.bike, false, 0);
        for (auto [at, value] : edge.bytes)
            m.image.setByte(at, static_cast<uint8_t>(value));
        if (edge.bike == 32 || edge.bike == 33)
            for (int k = 0; k < 150; ++k)
                m.image.setByte(500 + k, static_cast<uint8_t>(30 + k % 31));
        Put("state_file", std::string(edge.name) + ".txt", FormatStateFile({m.image, {}}));
        Put("param_file", std::string(edge.name) + ".ign", WriteTextParamFile(m.image, versions));
    }

    // The INI the program writes, as a fresh file and over a hand-made one.
    const std::string ini = (g_top / "settings.ini").string();
    std::remove(ini.c_str());
    {
        sys::IniFile f(ini);
        sys::IniDocument doc;
        SettingsValues v;
        v.left = 40;
        v.top = 30;
        v.height = 600;
        v.width = 800;
        v.comPortChoice = 20;
        v.file = "bike11.ign";
        v.iniDir = "/home/tuner/maps/bike11.ign";
        v.activePage = 4;
        v.msChecked = true;
        WriteSettingsIni(doc, v);
        f.Save(doc);
    }
    {
        std::ifstream in(ini, std::ios::binary);
        Put("ini", "written.ini", {std::istreambuf_iterator<char>(in), {}});
    }
    std::remove(ini.c_str());
    Put("ini", "hand.ini",
        "; comment\r\n[other]\r\nLeft=5\r\n[basic]\r\n  left = $20 \r\nTop=0x10\r\n"
        "ComPort=\"21\"\r\nLanguage=-1\r\nFile=\r\n");

    Put("service_mode", "on.txt", std::string("x ") + kServiceModeKeyword + "\r\n");
    Put("service_mode", "near.txt", std::string(kServiceModeKeyword) + "X " + std::string(300, 'A'));
    Put("code_page", "text.txt", "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2\r\n\x80\x81\x98\x00\r\rend\n");

    const SimUnit unit;
    Put("unit_id", "sim.bin", std::string(unit.id.begin(), unit.id.end()));
    std::string named(unit.id.begin(), unit.id.end());
    named.replace(kIdNameStart, 11, "KORVANE R73");
    Put("unit_id", "named.bin", named);

    // Link scripts (see link_fuzz.cpp): the first byte picks the page of the live marks; then
    // 0 x = start Read/Verify/Program, 1 = the unit's true reply, 4 x = a reply split across
    // ticks, 5 = a quiet tick, 6 = a hang-up; 0x18 hi lo v = an edit of image byte hi*256+lo
    // (0x98: programmed at once), 0x08 m0 m1 m2 = program the blocks of a 20-bit mask, 0x10 i =
    // port menu item i.
    Put("link", "read_verify.bin", Ops({{0, 1}, {0, 1}, {0, 1}, {1, 70}}));
    Put("link", "verify.bin", Ops({{0, 1}, {0, 1}, {1, 1}, {1, 40}}));
    Put("link", "program.bin", Ops({{1, 1}, {0, 1}, {2, 1}, {1, 80}, {5, 10}}));
    Put("link", "monitor.bin", Ops({{0, 1}, {1, 20}, {5, 4}, {1, 20}}));
    Put("link", "split_read.bin", Ops({{0, 1}, {0, 1}, {0, 1}, {4, 1}, {70, 1}, {1, 30}, {6, 1}, {1, 20}}));
    // Byte 33 (block 1) edited once blocks 1 to 3 are compared: in a Verify of its own, in the
    // Verify after a Read and in the one after a Program.
    const std::string tpsEdit = Ops({{0x18, 1}, {0, 1}, {33, 1}, {0x77, 1}});
    Put("link", "verify_edit.bin", Ops({{20, 1}, {0, 1}, {1, 1}, {1, 10}}) + tpsEdit + Ops({{1, 30}, {5, 10}}));
    Put("link", "read_verify_edit.bin", Ops({{20, 1}, {0, 1}, {0, 1}, {1, 30}}) + tpsEdit + Ops({{1, 30}, {5, 10}}));
    Put("link", "program_verify_edit.bin", Ops({{20, 1}, {0, 1}, {2, 1}, {1, 30}}) + tpsEdit + Ops({{1, 30}, {5, 10}}));
    // Programming at once: an edit, another while its run is under way, then the unit's save.
    Put("link", "program_at_once.bin",
        Ops({{26, 1},
             {0x98, 1},
             {2, 1},
             {0xBC, 1},
             {9, 1},
             {1, 9},
             {0x98, 1},
             {2, 1},
             {0xBC, 1},
             {10, 1},
             {1, 2},
             {0x98, 1},
             {7, 1},
             {0xD0, 1},
             {3, 1},
             {1, 90}}));
    // Blocks 1 to 5 programmed; block 2 edited once its echo is in, so the run goes back for it.
    Put("link", "program_flagged_edit.bin",
        Ops({{6, 1}, {0x08, 1}, {0x3E, 1}, {0, 2}, {1, 9}, {0x18, 1}, {0, 1}, {200, 1}, {0x55, 1}, {1, 20}, {5, 4}}));
    // Block 5 of a unit that holds it already, programmed alone, then the save display.
    Put("link", "program_flagged.bin", Ops({{4, 1}, {0x08, 1}, {0x20, 1}, {0, 2}, {1, 100}}));
    // The port menu: COM4, an item that is none, Com Auto, then a Read.
    Put("link", "port_menu.bin",
        Ops({{2, 1}, {0x10, 1}, {3, 1}, {1, 3}, {0x10, 1}, {21, 1}, {0x10, 1}, {20, 1}, {0, 2}, {1, 40}}));
    return 0;
}
