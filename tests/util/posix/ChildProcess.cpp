/*
 * Runs a program or a function in a forked child and returns what it wrote. RunProcess makes the
 * output channels, forks, sets up the child's descriptors and user and executes the program;
 * RunUnprivileged calls a function in the child and gets its string back through a pipe. In both,
 * the parent closes its write ends, drains the channels to their end and only then waits for the
 * child.
 */
#include "util/ChildProcess.h"

#include "util/TempFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <map>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace tesmora::test {

const std::string_view TextLineEnd = "\n";

namespace {

constexpr uid_t NobodyId = 65534;

// Only root can become "nobody"; anyone else runs as itself.
bool DropsPrivileges() {
    return ::geteuid() == 0;
}

// Without root this changes nothing. If a step fails, the process ends with exit code 125 rather
// than go on as root.
void DropPrivileges() {
    if (!DropsPrivileges()) {
        return;
    }
    // The groups go before the user, since after setuid the process has no right left to change
    // them.
    if (::setgroups(0, nullptr) != 0 || ::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0) {
        ::_exit(125);
    }
}

// A build in a private folder (a clone under /root, or in a folder made with
// mktemp -d) is out of nobody's reach, so an unprivileged child runs a copy
// of the program, under its own name, in an open folder of this process's.
std::string ReachableCopyOf(const std::string& program) {
    static const TempFolder copies;
    static std::map<std::string, std::string> copied;
    if (const auto found = copied.find(program); found != copied.end()) {
        return found->second;
    }
    OpenToEveryone(copies.Path());
    // The number of copies so far names the folder, 0 and then 1, so two programs with the same
    // file name do not collide.
    const std::string folder = copies.MakeFolder(std::to_string(copied.size()));
    OpenToEveryone(folder);
    const std::string copy = folder + "/" + std::filesystem::path(program).filename().string();
    std::filesystem::copy_file(program, copy);
    OpenToEveryone(copy);
    return copied[program] = copy;
}

int ExitCodeOf(int status) {
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    // As in a shell, death by a signal gives 128 plus its number: SIGKILL, 9, gives 137.
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return -1;
}

// Reads every descriptor in `fds` until each reports its end; a pseudo-terminal
// reports EIO once the child has gone.
void Drain(std::vector<std::pair<int, std::string*>> fds) {
    // Waiting on all the streams at once keeps the child from blocking on a full one while another
    // is read. Each descriptor is closed here at its end, so the caller must not close it.
    while (!fds.empty()) {
        std::vector<pollfd> polled;
        for (const auto& [fd, sink] : fds) {
            polled.push_back({fd, POLLIN, 0});
        }
        if (::poll(polled.data(), polled.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error("poll failed");
        }
        // Going backwards keeps polled[i] and fds[i] the same descriptor: erasing entry 1 leaves
        // entry 0 in place, while erasing 0 first would shift 1 down.
        for (std::size_t i = polled.size(); i-- > 0;) {
            if (polled[i].revents == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t got = ::read(polled[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                fds[i].second->append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                ::close(fds[i].first);
                fds.erase(fds.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
}

} // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
    // Each output stream is a pipe or a pseudo-terminal in raw mode: the
    // parent reads from [0], the child writes to [1].
    auto openChannel = [](bool terminal, int(&ends)[2]) {
        if (!terminal) {
            if (::pipe2(ends, O_CLOEXEC) != 0) {
                throw std::runtime_error("pipe failed");
            }
            return;
        }
        // Raw mode turns output processing off, so a newline does not reach the parent as CR LF.
        termios raw{};
        ::cfmakeraw(&raw);
        if (::openpty(&ends[0], &ends[1], nullptr, &raw, nullptr) != 0) {
            throw std::runtime_error("openpty failed");
        }
        ::fcntl(ends[0], F_SETFD, FD_CLOEXEC);
        ::fcntl(ends[1], F_SETFD, FD_CLOEXEC);
    };
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    openChannel(options.stdoutIsTerminal, out);
    openChannel(options.stderrIsTerminal, err);

    std::vector<std::string> run = argv;
    if (options.unprivileged && DropsPrivileges()) {
        run[0] = ReachableCopyOf(run[0]);
    }
    std::vector<char*> args;
    for (const std::string& arg : run) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    const pid_t child = ::fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        // dup2 clears close-on-exec on the copy, so the program keeps descriptors 0 to 2 while the
        // channel ends close at execv.
        const int devNull = ::open("/dev/null", O_RDONLY);
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        // The file is opened before the privileges go, with the parent's rights; without O_CREAT
        // it must already exist.
        if (!options.stdoutFile.empty()) {
            ::dup2(::open(options.stdoutFile.c_str(), O_WRONLY), STDOUT_FILENO);
        }
        ::dup2(err[1], STDERR_FILENO);
        if (options.unprivileged) {
            DropPrivileges();
        }
        ::execv(args[0], args.data());
        ::_exit(127);
    }

    // A stream reports its end only when no write end is open, so the parent's own copies go
    // first; Drain would otherwise wait forever.
    ProcessResult result;
    ::close(out[1]);
    ::close(err[1]);
    Drain({{out[0], &result.out}, {err[0], &result.err}});
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitCode = ExitCodeOf(status);
    return result;
}

// The work runs in a copy of this process: what it changes in memory is lost to the parent, and
// only the returned string comes back.
std::string RunUnprivileged(const std::function<std::string()>& work) {
    int channel[2] = {-1, -1};
    if (::pipe2(channel, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const pid_t child = ::fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        ::close(channel[0]);
        DropPrivileges();
        const std::string answer = work();
        // A write cut short gives exit code 1, so the parent throws instead of returning part of
        // an answer.
        const ssize_t written = ::write(channel[1], answer.data(), answer.size());
        ::_exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    std::string answer;
    Drain({{channel[0], &answer}});
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (ExitCodeOf(status) != 0) {
        throw std::runtime_error("the unprivileged child failed");
    }
    return answer;
}

void OpenToEveryone(const std::string& path) {
    if (::chmod(path.c_str(), 0755) != 0) {
        throw std::runtime_error("chmod failed");
    }
}

} // namespace tesmora::test
