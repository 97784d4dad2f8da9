#include "util/SystemEntries.h"

#include <windows.h>

#include <atomic>
#include <stdexcept>
#include <string>

namespace tesmora::test {
namespace {

std::atomic<int> pipeCount{0};

HANDLE AsHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

SystemEntries::SystemEntries(const TempFolder&)
    : device_("NUL"),
      // Wine shows the host's file system as drive Z:. Every read of this
      // regular file fails in the kernel, and Wine hands the failure on.
      readError_("Z:\\proc\\self\\mem"), readErrorReason_(u"read error (not ready)") {
    // A pipe server with no client: the reader's open connects at once.
    pipe_ = "\\\\.\\pipe\\tesmora-test-" + std::to_string(::GetCurrentProcessId()) + "-" +
            std::to_string(pipeCount++);
    const std::wstring pipeName(pipe_.begin(), pipe_.end());
    const HANDLE pipe = ::CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_OUTBOUND,
                                           PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 0, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("CreateNamedPipeW failed");
    }
    pipeHandle_ = reinterpret_cast<std::intptr_t>(pipe);
}

SystemEntries::~SystemEntries() {
    ::CloseHandle(AsHandle(pipeHandle_));
}

bool SystemEntries::PipeIsAnEntry() {
    return false;
}

} // namespace tesmora::test
