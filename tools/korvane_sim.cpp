// korvane-sim: plays the control unit on a pseudo-terminal, paced like a 57600-baud line.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "link/sim_unit.h"

using namespace korvane;

namespace {

// The handler does nothing but set this flag. The main loop looks at it on each pass, so links,
// child and files are cleaned up in ordinary code and not inside a signal handler.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

// Microseconds on the steady clock, which does not jump when the system time is set; a jump would
// upset the pacing of the replies.
double NowUs()
{
    using namespace std::chrono;
    return static_cast<double>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

void Usage()
{
    std::fputs("usage: korvane-sim [options] [--run PROGRAM [ARGS...]]\n"
               "Plays the control unit on a pseudo-terminal linked as COM<n> in a ports folder.\n"
               "  --ports DIR        folder for the links (default: a new temporary folder)\n"
               "  --com N            appear as COM<N> only (default: as COM1 to COM21)\n"
               "  --memory FILE      parameter memory, the raw 2850 bytes (default: the validated\n"
               "                     default set of bike 11)\n"
               "  --faults FILE      fault script, one rule a line: <match> <count> <action> [arg]\n"
               "                     match: any|monitor|read|write|0xNN; count 0 = always;\n"
               "                     action: drop|badcheck|wrongcmd|alter <byte 0..149>|\n"
               "                             store <byte 0..149>|late <ms>|duplicate|split <ms>|\n"
               "                             double|garbage|hangup <ms>\n"
               "  --frames FILE      fixed monitor frames instead of the live engine, in order;\n"
               "                     lines: frame | byte N V... | word K V | version V | badcheck |\n"
               "                     repeat N\n"
               "  --seed N           seed of the live engine's small variations (default 1)\n"
               "  --turnaround MS    pause between a request and its reply (default 1)\n"
               "  --adapter-hold MS  hand replies on like a USB adapter: pieces of 62 bytes, each MS\n"
               "                     after its last byte (0 = off, the default)\n"
               "  --version N        protocol version of the identification block and the monitor\n"
               "                     frames (default 73)\n"
               "  --read-permission N  read permission byte (default 1)\n"
               "  --name TEXT        unit name (up to 30 characters)\n"
               "  --silent           never answer\n"
               "  --log FILE         log every received frame: time in ms and the 152 bytes in hex\n"
               "  --dump FILE        write the parameter memory (2850 raw bytes) to FILE on exit\n"
               "  --played FILE      write the faults played, one \"<action> <count>\" a line, on exit\n"
               "  --run PROGRAM ...  start PROGRAM with KORVANE_PORTS set; stop when it ends\n",
               stderr);
}

// Owns both descriptors, with -1 for one that is not open.
struct Pty {
    int master = -1;
    int slave = -1; // held open so the line stays up between the program's opens
    std::string slaveName;
};

bool OpenPty(Pty& p)
{
    // O_CLOEXEC keeps the master out of the program started with --run. If that program held a
    // copy, closing ours would not hang up the line. O_NOCTTY keeps the terminal from becoming our
    // controlling one.
    p.master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (p.master < 0 || grantpt(p.master) != 0 || unlockpt(p.master) != 0)
        return false;
    const char* name = ptsname(p.master);
    if (!name)
        return false;
    // ptsname returns a buffer that its next call may overwrite, so the name is copied.
    p.slaveName = name;
    p.slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (p.slave < 0)
        return false;
    termios t{};
    tcgetattr(p.slave, &t);
    // Raw mode, because the terminal would otherwise echo replies back as input, translate line
    // ends and act on bytes that happen to be control characters.
    cfmakeraw(&t);
    // The speed is only what the program reads back; a pseudo-terminal does not slow down to it.
    // The pacing comes from SimLine.
    cfsetispeed(&t, B57600);
    cfsetospeed(&t, B57600);
    tcsetattr(p.slave, TCSANOW, &t);
    // Reads and writes on the master must not block, or the loop could neither keep its timing nor
    // notice a stop.
    fcntl(p.master, F_SETFL, fcntl(p.master, F_GETFL) | O_NONBLOCK);
    return true;
}

// Closing the master is what the program sees as a hang-up. The struct is reset, so a second call,
// as when a stop arrives while the line is away, does nothing.
void ClosePty(Pty& p)
{
    if (p.slave >= 0)
        close(p.slave);
    if (p.master >= 0)
        close(p.master);
    p = Pty{};
}

// Each link is made under a temporary name and renamed over the old one, so a program opening
// COM<n> finds the old target or the new one but never a gap. A leftover temporary link is removed
// first, since symlink refuses an existing name.
void Link(const std::string& dir, const std::vector<int>& coms, const std::string& target)
{
    for (int n : coms) {
        const std::string link = dir + "/COM" + std::to_string(n);
        const std::string tmp = link + ".new";
        unlink(tmp.c_str());
        if (symlink(target.c_str(), tmp.c_str()) == 0)
            rename(tmp.c_str(), link.c_str());
    }
}

void Unlink(const std::string& dir, const std::vector<int>& coms)
{
    for (int n : coms)
        unlink((dir + "/COM" + std::to_string(n)).c_str());
}

// Takes regular files only: opening a pipe could wait forever, and a folder can be opened but not
// read. An empty file succeeds with empty text, and out is left as it was on failure.
bool ReadFile(const std::string& path, std::string& out)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return false;
    std::ostringstream s;
    s << f.rdbuf();
    out = s.str();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    SimUnit unit;
    SimLine line(unit);
    line.turnaroundUs = 1000;
    std::string portsDir, logPath, dumpPath, playedPath;
    std::vector<int> coms;
    std::vector<char*> run;
    bool ownDir = false;
    std::string framesText, framesPath;

    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Steps i past the value, so the loop never takes a value for an option.
        auto next = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "korvane-sim: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        // Accepts a whole decimal number within lo..hi. Empty text and "12x" are refused, and a
        // number too large for long is cut by strtol to the largest long, which is above hi.
        auto number = [&](long lo, long hi) {
            const char* v = next();
            char* end = nullptr;
            const long n = std::strtol(v, &end, 10);
            if (!*v || *end || n < lo || n > hi) {
                std::fprintf(stderr, "korvane-sim: %s takes a number %ld..%ld\n", a.c_str(), lo, hi);
                std::exit(2);
            }
            return n;
        };
        if (a == "--ports")
            portsDir = next();
        else if (a == "--com")
            coms = {static_cast<int>(number(1, 21))};
        else if (a == "--turnaround")
            line.turnaroundUs = number(0, 10000) * 1000.0;
        else if (a == "--adapter-hold")
            line.adapterHoldUs = number(0, 255) * 1000.0;
        else if (a == "--version")
            unit.id[kIdProtocolVersion] = static_cast<uint8_t>(number(0, 255));
        else if (a == "--read-permission")
            unit.id[kIdReadPermission] = static_cast<uint8_t>(number(0, 255));
        else if (a == "--silent")
            unit.silent = true;
        else if (a == "--log")
            logPath = next();
        else if (a == "--dump")
            dumpPath = next();
        else if (a == "--played")
            playedPath = next();
        else if (a == "--name") {
            const std::string name = next();
            // The whole field is written: a longer name is cut, and a shorter one is followed by
            // zeros so that nothing of the former name remains.
            for (int k = 0; k < kIdNameLength; ++k)
                unit.id[static_cast<size_t>(kIdNameStart + k)] =
                    k < static_cast<int>(name.size()) ? static_cast<uint8_t>(name[static_cast<size_t>(k)]) : 0;
        } else if (a == "--seed") {
            unit.seed = static_cast<uint32_t>(number(0, 2147483647));
        } else if (a == "--memory") {
            std::string data;
            const char* path = next();
            if (!ReadFile(path, data)) {
                std::fprintf(stderr, "korvane-sim: cannot read the parameter memory %s\n", path);
                return 2;
            }
            // The size must match exactly, because the next step copies kImageSize bytes without
            // looking further.
            if (data.size() != static_cast<size_t>(kImageSize)) {
                std::fprintf(stderr, "korvane-sim: %s holds %zu bytes; a parameter memory is exactly %d bytes\n", path,
                             data.size(), kImageSize);
                return 2;
            }
            std::memcpy(unit.memory.bytes.data(), data.data(), kImageSize);
        } else if (a == "--frames") {
            std::string text, error;
            const char* path = next();
            if (!ReadFile(path, text)) {
                std::fprintf(stderr, "korvane-sim: cannot read %s\n", path);
                return 2;
            }
            // Only kept for now. The script is loaded after the loop, when options that follow
            // --frames are already set in unit.
            framesText = text;
            framesPath = path;
        } else if (a == "--faults") {
            std::string text, error;
            const char* path = next();
            if (!ReadFile(path, text)) {
                std::fprintf(stderr, "korvane-sim: cannot read %s\n", path);
                return 2;
            }
            if (!unit.LoadFaultScript(text, &error)) {
                std::fprintf(stderr, "korvane-sim: %s: %s\n", path, error.c_str());
                return 2;
            }
        } else if (a == "--run") {
            // Everything after --run belongs to the program, even words that look like our own
            // options, so --run has to come last.
            for (++i; i < argc; ++i)
                run.push_back(argv[i]);
            if (run.empty()) {
                Usage();
                return 2;
            }
        } else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else {
            std::fprintf(stderr, "korvane-sim: unknown option %s\n", a.c_str());
            Usage();
            return 2;
        }
    }
    // Tests the path and not the text, so an empty script file is still handed to the loader.
    if (!framesPath.empty()) {
        std::string error;
        if (!unit.LoadFrameScript(framesText, &error)) {
            std::fprintf(stderr, "korvane-sim: %s: %s\n", framesPath.c_str(), error.c_str());
            return 2;
        }
    }
    if (coms.empty())
        for (int n = 1; n <= 21; ++n)
            coms.push_back(n);
    if (portsDir.empty()) {
        char tmpl[] = "/tmp/korvane-sim.XXXXXX";
        if (!mkdtemp(tmpl)) {
            std::perror("korvane-sim: mkdtemp");
            return 1;
        }
        portsDir = tmpl;
        // Only a folder made here is removed at the end; one given with --ports stays.
        ownDir = true;
    }

    FILE* log = nullptr;
    if (!logPath.empty() && !(log = std::fopen(logPath.c_str(), "w"))) {
        std::perror("korvane-sim: log");
        return 1;
    }

    Pty pty;
    if (!OpenPty(pty)) {
        std::perror("korvane-sim: pseudo-terminal");
        return 1;
    }
    // The links stand before the program is started and before "ready" is printed, so whoever
    // waits for either can open a port at once.
    Link(portsDir, coms, pty.slaveName);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGPIPE, SIG_IGN);

    pid_t child = -1;
    if (!run.empty()) {
        // execvp needs a null pointer after the last argument.
        run.push_back(nullptr);
        child = fork();
        if (child == 0) {
            setenv("KORVANE_PORTS", portsDir.c_str(), 1);
            // A device named for a port would win over the folder and hide the unit there.
            for (int n : coms)
                unsetenv(("KORVANE_COM" + std::to_string(n)).c_str());
            execvp(run[0], run.data());
            std::perror("korvane-sim: cannot start the program");
            // _exit skips the parent's exit handlers and the flushing of its copied buffers. 127
            // is the shell's code for a command that cannot be started.
            _exit(127);
        }
    }
    std::printf("ready %s\n", portsDir.c_str());
    // Into a pipe stdout is buffered in full, and a script waiting for this line would not see it
    // without the flush.
    std::fflush(stdout);

    const double start = NowUs();
    // The engine and the times in the log count from the same start.
    unit.engineStartUs = start;
    size_t logged = 0;
    double hangupUntil = 0; // the line is away until then
    int exitCode = 0;
    uint8_t buf[4096];

    while (!g_stop) {
        if (child > 0) {
            int st = 0;
            if (waitpid(child, &st, WNOHANG) == child) {
                // A program ended by a signal has no exit status of its own and counts as 1.
                exitCode = WIFEXITED(st) ? WEXITSTATUS(st) : 1;
                break;
            }
        }
        const double now = NowUs();
        if (hangupUntil > 0) {
            if (now < hangupUntil) {
                // Short sleeps rather than one long one, so that a stop or the end of the program
                // is still noticed while the line is away.
                usleep(2000);
                continue;
            }
            hangupUntil = 0;
            if (!OpenPty(pty)) {
                std::perror("korvane-sim: pseudo-terminal");
                exitCode = 1;
                break;
            }
            line.Reset();
            // The new pseudo-terminal may have another name, so the links are made again.
            Link(portsDir, coms, pty.slaveName);
        }

        // Bytes that are due leave now.
        const std::vector<uint8_t> out = line.Output(now);
        if (!out.empty()) {
            size_t done = 0;
            // A write may take only part of the bytes. When the terminal's buffer is full the rest
            // is tried again after 200 us; on another error it is dropped.
            while (done < out.size()) {
                const ssize_t n = write(pty.master, out.data() + done, out.size() - done);
                if (n > 0)
                    done += static_cast<size_t>(n);
                else if (n < 0 && errno != EAGAIN && errno != EINTR)
                    break;
                else
                    usleep(200);
            }
        }
        // The count also moves on without a log file. Times are in ms from the start: 12345 us is
        // written as 12.3.
        for (; logged < unit.log.size(); ++logged) {
            if (!log)
                continue;
            std::fprintf(log, "%.1f", (unit.log[logged].timeUs - start) / 1000.0);
            for (uint8_t b : unit.log[logged].frame)
                std::fprintf(log, " %02X", b);
            std::fputc('\n', log);
            std::fflush(log);
        }
        if (line.hangupUntilUs > now) {
            // Take the line away: the program sees a hang-up and must re-open later.
            hangupUntil = line.hangupUntilUs;
            // The links go before the line does, so the program cannot open the old terminal again
            // through them.
            Unlink(portsDir, coms);
            ClosePty(pty);
            continue;
        }

        // Waits 50 ms at most, so that a stop and the end of the program are noticed in time. An
        // event 2400 us ahead gives a wait of 2 ms; the next pass finds some 400 us left, polls
        // with 0 and spins the rest.
        int timeoutMs = 50;
        const double next = line.NextEventUs();
        if (next < now + 50000.0)
            timeoutMs = next <= now ? 0 : static_cast<int>((next - now) / 1000.0);
        pollfd p{pty.master, POLLIN, 0};
        const int r = poll(&p, 1, timeoutMs);
        if (r > 0 && (p.revents & POLLIN)) {
            const ssize_t n = read(pty.master, buf, sizeof buf);
            // The time is taken anew, because poll may have waited since now was read and the
            // reply is timed from the arrival of the request.
            if (n > 0)
                line.Input(buf, static_cast<int>(n), NowUs());
        } else if (r == 0 && next > now && next - now < 1000.0) {
            // poll cannot wait below a millisecond: spin the short rest for exact pacing
            while (NowUs() < next) {}
        }
    }

    // If the program ended by itself, the loop has already collected it, and its process number
    // must not be signalled any more.
    if (child > 0 && g_stop) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    Unlink(portsDir, coms);
    ClosePty(pty);
    // rmdir removes only an empty folder, so the links have to be gone first.
    if (ownDir)
        rmdir(portsDir.c_str());
    if (log)
        std::fclose(log);
    if (!dumpPath.empty()) {
        // The memory as the unit holds it at the end, for the soak to compare with the program.
        std::ofstream dump(dumpPath, std::ios::binary | std::ios::trunc);
        dump.write(reinterpret_cast<const char*>(unit.memory.bytes.data()), kImageSize);
        if (!dump)
            exitCode = 1;
    }
    if (!playedPath.empty()) {
        std::ofstream played(playedPath, std::ios::trunc);
        for (const auto& [action, n] : unit.played)
            played << action << ' ' << n << '\n';
        if (!played)
            exitCode = 1;
    }
    // With --run this is the program's own exit code, unless the dump or the list of played faults
    // could not be written, which makes it 1.
    return exitCode;
}
