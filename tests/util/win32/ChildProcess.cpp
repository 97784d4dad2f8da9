/*
 * Runs a child program with its output caught in pipes and returns the text and the exit code.
 * RunProcess makes the pipes, starts the child with the inheritable ends, closes its own copies of
 * those ends, reads both streams until they end and then waits for the process. Handle closes what
 * it owns when an exception leaves the function, too.
 */
#include "util/ChildProcess.h"

#include "util/win32/CommandLine.h"

#include <windows.h>

#include <stdexcept>
#include <thread>

namespace tesmora::test {

const std::string_view TextLineEnd = "\r\n";

namespace {

class Handle {
public:
    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Close(); }
    // Clearing the handle makes a second call do nothing, so RunProcess can close early and leave
    // the rest to the destructor.
    void Close() {
        if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle_);
        }
        handle_ = nullptr;
    }
    HANDLE* Out() { return &handle_; }
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_ = nullptr;
};

void MakePipe(Handle& read, Handle& write) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (::CreatePipe(read.Out(), write.Out(), &inherit, 0) == 0) {
        throw std::runtime_error("CreatePipe failed");
    }
    // Only the child's end is inherited.
    ::SetHandleInformation(read.Get(), HANDLE_FLAG_INHERIT, 0);
}

void Drain(HANDLE pipe, std::string& sink) {
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) != 0 && got > 0) {
        sink.append(buffer, got);
    }
}

} // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
    if (options.stdoutIsTerminal || options.unprivileged || !options.stdoutFile.empty()) {
        throw std::logic_error("only POSIX systems run a child on a terminal, as another "
                               "user or into a named file");
    }
    // CreateProcessW may write into the command line, so it needs a buffer that is not const.
    std::wstring commandLine = CommandLineOf(argv);

    Handle outRead, outWrite, errRead, errWrite, input;
    MakePipe(outRead, outWrite);
    MakePipe(errRead, errWrite);
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    *input.Out() = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                 OPEN_EXISTING, 0, nullptr);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.Get();
    startup.hStdOutput = outWrite.Get();
    startup.hStdError = errWrite.Get();
    PROCESS_INFORMATION process{};
    // Naming the program apart from the command line keeps a space in its path from being taken
    // for the end of the name.
    const std::wstring program = WideOf(argv.at(0));
    if (::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                         CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process) == 0) {
        throw std::runtime_error("CreateProcessW failed for " + argv.at(0));
    }
    ::CloseHandle(process.hThread);
    // The parent's copies of the child's ends go, so that the reads see the end.
    outWrite.Close();
    errWrite.Close();
    input.Close();

    ProcessResult result;
    // ReadFile blocks, so each stream needs its own reader: reading them in turn would hang if the
    // child filled the error pipe while the parent waited for the output to end.
    std::thread errReader([&] { Drain(errRead.Get(), result.err); });
    Drain(outRead.Get(), result.out);
    errReader.join();
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hProcess);
    result.exitCode = static_cast<int>(exitCode);
    return result;
}

} // namespace tesmora::test
