/*
 * Starts a child process with its standard input and output joined to two pipes, and lets the
 * caller write to it, read from it and learn its exit code. The constructor makes the pipes and
 * the process; Write and Read then use the parent's ends, and WaitExit keeps the exit code once
 * the child has ended. The destructor closes the input first, then ends a child that is still
 * running.
 */
#include "lsp/ServerProcess.h"

#include "util/win32/CommandLine.h"

#include <windows.h>

#include <stdexcept>

namespace tesmora::test {
namespace {

// Nulls the variable after closing, so closing it again does nothing; the destructor counts on
// this when the caller has already called CloseInput.
void Close(HANDLE& handle) {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
        ::CloseHandle(handle);
    }
    handle = nullptr;
}

} // namespace

struct ServerProcess::Parts {
    HANDLE process = nullptr;
    HANDLE input = nullptr;
    HANDLE output = nullptr;
    std::optional<int> status;
};

ServerProcess::ServerProcess(const std::vector<std::string>& argv) : parts_(new Parts) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE childInput = nullptr;
    HANDLE childOutput = nullptr;
    if (::CreatePipe(&childInput, &parts_->input, &inherit, 0) == 0 ||
        ::CreatePipe(&parts_->output, &childOutput, &inherit, 0) == 0) {
        throw std::runtime_error("CreatePipe failed");
    }
    // Only the child's ends are inherited.
    ::SetHandleInformation(parts_->input, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(parts_->output, HANDLE_FLAG_INHERIT, 0);
    std::wstring commandLine = CommandLineOf(argv);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childInput;
    startup.hStdOutput = childOutput;
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    const std::wstring program = WideOf(argv.at(0));
    const BOOL started =
        ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                         CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
    // The child holds its own copies by now. While the parent kept childOutput open, a read from
    // the other end would not see the pipe close when the child exits.
    Close(childInput);
    Close(childOutput);
    if (started == 0) {
        throw std::runtime_error("CreateProcessW failed for " + argv.at(0));
    }
    ::CloseHandle(process.hThread);
    parts_->process = process.hProcess;
}

ServerProcess::~ServerProcess() {
    CloseInput();
    // A bound of 0 only polls: a child that hasn't ended by now is terminated, then waited for
    // before its handle goes.
    if (!WaitExit(std::chrono::milliseconds(0))) {
        ::TerminateProcess(parts_->process, 1);
        ::WaitForSingleObject(parts_->process, INFINITE);
    }
    Close(parts_->output);
    Close(parts_->process);
}

bool ServerProcess::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD put = 0;
        // Keeps the size within a DWORD: 100,000 bytes are asked for as 65,536 and, if all are
        // taken, 34,464.
        const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 0x10000));
        if (::WriteFile(parts_->input, bytes.data(), ask, &put, nullptr) == 0 || put == 0) {
            return false;
        }
        bytes.remove_prefix(put);
    }
    return true;
}

std::size_t ServerProcess::Read(char* buffer, std::size_t capacity) {
    DWORD got = 0;
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(capacity, 0x10000));
    // A pipe closed by the child fails the read, so end of output and an error both return 0.
    if (::ReadFile(parts_->output, buffer, ask, &got, nullptr) == 0) {
        return 0;
    }
    return got;
}

long ServerProcess::Id() const {
    return static_cast<long>(::GetProcessId(parts_->process));
}

void ServerProcess::CloseInput() {
    Close(parts_->input);
}

std::optional<int> ServerProcess::WaitExit(std::chrono::milliseconds bound) {
    // A stored status answers later calls without another wait; a timeout leaves it empty, so the
    // caller may ask again.
    if (!parts_->status &&
        ::WaitForSingleObject(parts_->process, static_cast<DWORD>(bound.count())) ==
            WAIT_OBJECT_0) {
        DWORD code = 0;
        ::GetExitCodeProcess(parts_->process, &code);
        parts_->status = static_cast<int>(code);
    }
    return parts_->status;
}

} // namespace tesmora::test
