#pragma once
#include "link/unit_frame.h"
#include <sstream>
#include <fstream>
// Starts korvane-sim as a process of its own for the benchmark and the end-to-end test, and
// runs the link's 55 ms tick on the real clock against it.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "link/unit_link.h"

namespace korvane {

// The folder of the running executable.
// The frames of the simulator's log ("ms hex hex ..." per line), in order.
inline std::vector<korvane::UnitFrame> ReadSimLog(const std::string& path)
{
    std::vector<korvane::UnitFrame> frames;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        double ms = 0;
        words >> ms;
        korvane::UnitFrame f{};
        unsigned v = 0;
        int n = 0;
        while (n < korvane::kFrameSize && words >> std::hex >> v)
            f[static_cast<size_t>(n++)] = static_cast<uint8_t>(v);
        if (n == korvane::kFrameSize)
            frames.push_back(f);
    }
    return frames;
}

inline std::string ExecutableDir()
{
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return ".";
    std::string p(buf, static_cast<size_t>(n));
    return p.substr(0, p.rfind('/'));
}

class SimProcess {
public:
    // Starts the simulator with the given options and waits until it has linked its port.
    bool Start(const std::string& simPath, const std::vector<std::string>& options)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            // The unit goes with the process that started it, even when that one dies without
            // stopping it (a test aborted by a sanitizer would otherwise leave it holding the
            // test runner's output open).
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent)
                _exit(127);
            dup2(fds[1], 1);
            close(fds[0]);
            close(fds[1]);
            std::vector<char*> argv{const_cast<char*>(simPath.c_str())};
            for (const auto& o : options)
                argv.push_back(const_cast<char*>(o.c_str()));
            argv.push_back(nullptr);
            execv(simPath.c_str(), argv.data());
            _exit(127);
        }
        close(fds[1]);
        if (pid_ < 0) {
            close(fds[0]);
            return false;
        }
        FILE* out = fdopen(fds[0], "r");
        char line[512] = {};
        const bool ok = out && std::fgets(line, sizeof line, out) && std::string(line).rfind("ready ", 0) == 0;
        if (out)
            std::fclose(out);
        return ok;
    }
    void Stop()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }
    ~SimProcess() { Stop(); }

private:
    pid_t pid_ = -1;
};

// Ticks every 55 ms on the real clock until done() or the tick limit; returns the ticks run.
inline int RunTicks(UnitLink& link, const std::function<bool()>& done, int limit)
{
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    int ticks = 0;
    while (ticks < limit && !done()) {
        next.tv_nsec += 55'000'000;
        if (next.tv_nsec >= 1'000'000'000) {
            next.tv_nsec -= 1'000'000'000;
            next.tv_sec += 1;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
        link.Timer1Timer();
        ++ticks;
    }
    return ticks;
}

} // namespace korvane
