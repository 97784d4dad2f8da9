#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora::test {

/// A program run with its standard input and output on pipes of our own, as
/// an editor runs a language server. Standard error goes to the test's own.
class ServerProcess {
public:
    /// Starts `argv[0]` with `argv` (UTF-8).
    explicit ServerProcess(const std::vector<std::string>& argv);
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    /// Ends the program if it still runs.
    ~ServerProcess();

    /// Writes to the program's input; false once it no longer reads.
    bool Write(std::string_view bytes);
    /// Reads what the program wrote, waiting for some; 0 at its end.
    std::size_t Read(char* buffer, std::size_t capacity);
    /// Closes the program's input: its end of input.
    void CloseInput();
    /// The system's number for the running program.
    long Id() const;
    /// The exit status once the program ended within `bound`; none otherwise.
    std::optional<int> WaitExit(std::chrono::milliseconds bound);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace tesmora::test
