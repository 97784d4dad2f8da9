#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora::test {

/// The line end a program writes into a text file or a pipe on this platform:
/// LF, or CR LF on Windows.
extern const std::string_view TextLineEnd;

/// `text`, whose lines end in LF, with the platform's TextLineEnd instead.
std::string WithLineEnds(std::string_view text);

struct ProcessResult {
    /// The exit status, or 128 + the signal number when a signal ended it.
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// How the child runs. Windows runs a child only with the defaults.
struct ProcessOptions {
    /// Standard output is a pseudo-terminal (in raw mode) instead of a pipe.
    bool stdoutIsTerminal = false;
    /// Standard error is a pseudo-terminal of its own, in raw mode.
    bool stderrIsTerminal = false;
    /// Run as the unprivileged "nobody" when the tests run as root, so that
    /// file permissions apply; the program then runs from a copy that
    /// "nobody" can reach, wherever the build lies.
    bool unprivileged = false;
    /// When set, standard output goes to this file (such as /dev/full) instead.
    std::string stdoutFile;
};

/// Runs the program `argv[0]` with `argv` (UTF-8), standard input from the null
/// device, and collects both output streams.
ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});

/// POSIX only: runs `work` in a forked child, as "nobody" when the tests run as root, and
/// returns the text it returned.
std::string RunUnprivileged(const std::function<std::string()>& work);

/// POSIX only: makes `path` reachable for "nobody": a test folder is private by default.
void OpenToEveryone(const std::string& path);

} // namespace tesmora::test
