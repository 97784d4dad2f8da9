#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tesmora::test {

struct ProcessResult {
    /// The exit status, or 128 + the signal number when a signal ended it.
    int exitCode = -1;
    std::string out;
    std::string err;
};

struct ProcessOptions {
    /// Standard output is a pseudo-terminal (in raw mode) instead of a pipe.
    bool stdoutIsTerminal = false;
    /// Run as the unprivileged "nobody" when the tests run as root, so that
    /// file permissions apply.
    bool unprivileged = false;
    /// When set, standard output goes to this file (such as /dev/full) instead.
    std::string stdoutFile;
};

/// Runs the program `argv[0]` with `argv`, standard input from /dev/null, and
/// collects both output streams.
ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});

/// Runs `work` in a forked child, as "nobody" when the tests run as root, and
/// returns the text it returned.
std::string RunUnprivileged(const std::function<std::string()>& work);

/// Makes `path` reachable for "nobody": a test folder is private by default.
void OpenToEveryone(const std::string& path);

} // namespace tesmora::test
