/*
 * Forks a child whose standard input and output are two pipes, and keeps the parent's ends in
 * Parts for writing and reading. Closing the input lets the child see its end of input, after
 * which a caller can drain the output and wait for the exit status. The destructor closes, kills
 * if needed and reaps.
 */
#include "lsp/ServerProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tesmora::test {

struct ServerProcess::Parts {
    pid_t pid = -1;
    int input = -1;
    int output = -1;
    std::optional<int> status;
};

ServerProcess::ServerProcess(const std::vector<std::string>& argv) : parts_(new Parts) {
    int in[2];
    int out[2];
    // Close-on-exec drops the original pipe ends in the child; dup2 copies lack the flag, so only
    // those survive. Otherwise the child would hold its own input's write end and never see it
    // end.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    // A server that is gone makes a write fail, not the test end.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    // A failed execv surfaces as exit status 127 from WaitExit, not as an exception here.
    if (pid == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    parts_->pid = pid;
    parts_->input = in[1];
    parts_->output = out[0];
}

ServerProcess::~ServerProcess() {
    CloseInput();
    // A zero bound looks once, so a program still running is killed without grace.
    if (!WaitExit(std::chrono::milliseconds(0))) {
        ::kill(parts_->pid, SIGKILL);
        ::waitpid(parts_->pid, nullptr, 0);
    }
    ::close(parts_->output);
}

bool ServerProcess::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(parts_->input, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        // A pipe may take only part: 4 of 10 bytes leaves 6 for the next round.
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

std::size_t ServerProcess::Read(char* buffer, std::size_t capacity) {
    for (;;) {
        const ssize_t got = ::read(parts_->output, buffer, capacity);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            return 0;
        }
    }
}

long ServerProcess::Id() const {
    return parts_->pid;
}

void ServerProcess::CloseInput() {
    if (parts_->input >= 0) {
        ::close(parts_->input);
        parts_->input = -1;
    }
}

std::optional<int> ServerProcess::WaitExit(std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    // A child can be reaped only once, so the stored status answers later calls.
    while (!parts_->status) {
        int status = 0;
        const pid_t done = ::waitpid(parts_->pid, &status, WNOHANG);
        if (done == parts_->pid) {
            // Death by signal maps above 128: SIGKILL, 9, gives 137.
            parts_->status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        // waitpid has no bound of its own; look again shortly.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return parts_->status;
}

} // namespace tesmora::test
