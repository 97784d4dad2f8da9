// Times whole processes interleaved: one run of each command in turn, the
// order reversed every other round, so that a shift in the shared machine's
// load weighs on every command alike rather than on the one that hyperfine
// happens to run then.
//   interleaved_runs ROUNDS NAME COMMAND [ARG...] [-- NAME COMMAND [ARG...]]...
// A COMMAND without a "/" is looked up in PATH. Prints one CSV line per
// command: name, median wall-clock milliseconds, mean processor (user +
// system) milliseconds. Standard output of the commands goes to /dev/null.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <vector>

extern char** environ;

namespace {

struct Command {
    std::string name;
    std::vector<char*> argv; // null-terminated
    std::vector<double> wallMs;
    double cpuMs = 0;
};

constexpr int WarmupRounds = 20;

double Milliseconds(const timespec& from, const timespec& to) {
    return static_cast<double>(to.tv_sec - from.tv_sec) * 1e3 +
           static_cast<double>(to.tv_nsec - from.tv_nsec) / 1e6;
}

double Milliseconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

// One run of `command`; false when it could not be started or did not exit 0 or 1.
bool RunOnce(Command& command, const posix_spawn_file_actions_t& actions, bool keep) {
    timespec start{};
    timespec end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid = 0;
    if (posix_spawnp(&pid, command.argv[0], &actions, nullptr, command.argv.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        return false;
    }
    clock_gettime(CLOCK_MONOTONIC, &end);
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        return false;
    }
    if (keep) {
        command.wallMs.push_back(Milliseconds(start, end));
        command.cpuMs += Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ROUNDS NAME COMMAND [ARG...] [-- NAME COMMAND...]...\n",
                     argv[0]);
        return 64;
    }
    const int rounds = std::atoi(argv[1]);
    std::vector<Command> commands(1);
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            commands.emplace_back();
        } else if (commands.back().name.empty()) {
            commands.back().name = argv[i];
        } else {
            commands.back().argv.push_back(argv[i]);
        }
    }
    for (Command& command : commands) {
        if (command.argv.empty()) {
            std::fprintf(stderr, "%s: a command is missing\n", argv[0]);
            return 64;
        }
        command.argv.push_back(nullptr);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    for (int round = -WarmupRounds; round < rounds; ++round) {
        for (std::size_t k = 0; k < commands.size(); ++k) {
            Command& command = commands[round % 2 == 0 ? k : commands.size() - 1 - k];
            if (!RunOnce(command, actions, round >= 0)) {
                std::fprintf(stderr, "%s: %s failed\n", argv[0], command.name.c_str());
                return 1;
            }
        }
    }
    for (Command& command : commands) {
        std::vector<double>& times = command.wallMs;
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        std::printf("%s,%.4f,%.4f\n", command.name.c_str(), times[times.size() / 2],
                    command.cpuMs / static_cast<double>(rounds));
    }
    return 0;
}
