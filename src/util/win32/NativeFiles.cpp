// The file-system calls on Windows: the wide calls, so that no path loses a
// character, and only disk files read, in binary.
#include "util/NativeFiles.h"

#include "util/TextCodec.h"

#include <windows.h>

#include <cstdlib>
#include <new>
#include <string>

namespace tesmora::native {
namespace {

// One ReadFile call reads at most this much; its count is 32 bits wide.
constexpr std::size_t MaxReadChunk = 0x40000000;

std::wstring WidePath(std::u16string_view path) {
    return std::wstring(path.begin(), path.end());
}

// The system's own message for `error`, in the form of the short reasons:
// a lower-case start and no full stop or line end.
std::u16string SystemMessage(DWORD error) {
    wchar_t* message = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    std::u16string reason(message, message + length);
    ::LocalFree(message);
    while (!reason.empty() && (reason.back() == u'.' || reason.back() == u' ' ||
                               reason.back() == u'\r' || reason.back() == u'\n')) {
        reason.pop_back();
    }
    if (reason.empty()) {
        return text::FromUtf8("system error " + std::to_string(error));
    }
    if (reason[0] >= u'A' && reason[0] <= u'Z') {
        reason[0] = static_cast<char16_t>(reason[0] - u'A' + u'a');
    }
    return reason;
}

std::u16string ReasonFor(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return u"no such file";
    case ERROR_ACCESS_DENIED:
        return u"permission denied";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return u"no space left on device";
    default:
        return SystemMessage(error);
    }
}

HANDLE AsHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

const char16_t FolderSeparator = u'\\';
const bool OpeningMayConnect = true;

bool AttributesKnown(std::u16string_view path) {
    return ::GetFileAttributesW(WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::u16string AttributesFailure(std::u16string_view path) {
    if (AttributesKnown(path)) {
        return {};
    }
    // Which of the system's errors give a reason of their own here is still
    // open (a pipe's name gives "bad device type"); until then every failed
    // query reads as a missing file, as the file tests see it.
    return u"no such file";
}

std::unique_ptr<char[], FileBufferDeleter> AllocateBuffer(std::size_t size) {
    void* buffer = std::malloc(size == 0 ? 1 : size);
    if (buffer == nullptr) {
        throw std::bad_alloc();
    }
    return std::unique_ptr<char[], FileBufferDeleter>(static_cast<char*>(buffer));
}

RegularFile::RegularFile(std::u16string_view path, std::size_t limit) {
    const std::wstring wide = WidePath(path);

    // Opening never waits: a pipe with a server connects at once, and devices
    // are turned away below before anything is read from them.
    const HANDLE file = ::CreateFileW(
        wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // A folder cannot be opened as a file; say so rather than "permission denied".
        const DWORD attributes = ::GetFileAttributesW(wide.c_str());
        const bool folder =
            attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        failure_ = folder ? u"not a regular file" : ReasonFor(error);
        return;
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        failure_ = u"not a regular file";
        return;
    }
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(file, &size) == 0) {
        failure_ = ReasonFor(::GetLastError());
        return;
    }
    reportedSize_ = static_cast<std::uint64_t>(size.QuadPart < 0 ? 0 : size.QuadPart);
    if (reportedSize_ > limit) {
        failure_ = LargerThan(limit);
    }
}

RegularFile::~RegularFile() {
    if (handle_ != -1) {
        ::CloseHandle(AsHandle(handle_));
    }
}

std::ptrdiff_t RegularFile::Read(char* buffer, std::size_t capacity) {
    DWORD got = 0;
    const auto wanted = static_cast<DWORD>(capacity < MaxReadChunk ? capacity : MaxReadChunk);
    if (::ReadFile(AsHandle(handle_), buffer, wanted, &got, nullptr) == 0) {
        failure_ = ReasonFor(::GetLastError());
        return -1;
    }
    return static_cast<std::ptrdiff_t>(got);
}

std::u16string ErrorReason(unsigned long code) {
    return ReasonFor(static_cast<DWORD>(code));
}

std::u16string ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    // A drive's root keeps its "\", which is part of the folder's name.
    const std::size_t separator = path.find_last_of(L"\\/");
    const bool driveRoot = separator == 2 && path[1] == L':';
    path.resize(separator == std::wstring::npos ? 0 : separator + (driveRoot ? 1 : 0));
    return std::u16string(path.begin(), path.end());
}

} // namespace tesmora::native
