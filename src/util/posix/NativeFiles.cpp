// The file-system calls on POSIX systems: stat, open and read. A name is the
// bytes the text was read from (UTF-8, each other byte kept as U+DC80 to
// U+DCFF); a text that no bytes give names nothing.
#include "util/NativeFiles.h"

#include "util/TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <optional>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tesmora::native {
namespace {

constexpr std::size_t HugePage = 0x200000;

std::optional<std::string> NativePath(std::u16string_view path) {
    return text::ToNativeBytes(path);
}

constexpr std::u16string_view Malformed = u"no such file";

std::u16string ReasonFor(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return u"no such file";
    case EACCES:
    case EPERM:
        return u"permission denied";
    case EISDIR:
    case ENXIO: // a socket, or a device with nothing behind it
    case ENODEV:
        return u"not a regular file";
    default:
        break;
    }
    std::string message = std::generic_category().message(error);
    if (!message.empty() && message[0] >= 'A' && message[0] <= 'Z') {
        message[0] = static_cast<char>(message[0] - 'A' + 'a');
    }
    return text::FromUtf8(message);
}

} // namespace

const char16_t FolderSeparator = u'/';
const bool OpeningMayConnect = false;

bool AttributesKnown(std::u16string_view path) {
    const std::optional<std::string> native = NativePath(path);
    struct stat info {};
    return native && ::stat(native->c_str(), &info) == 0;
}

std::u16string AttributesFailure(std::u16string_view path) {
    const std::optional<std::string> native = NativePath(path);
    if (!native) {
        return std::u16string(Malformed);
    }
    struct stat info {};
    return ::stat(native->c_str(), &info) == 0 ? std::u16string() : ReasonFor(errno);
}

// Large buffers are aligned to huge pages and offered to the kernel as such:
// touching a fresh 60 MiB buffer page by page costs more than parsing it.
// The last, partly filled one is not offered, so that a file just past a
// huge page does not take a whole one more.
std::unique_ptr<char[], FileBufferDeleter> AllocateBuffer(std::size_t size) {
    void* buffer = nullptr;
    if (size >= 2 * HugePage) {
        const std::size_t rounded = (size + HugePage - 1) / HugePage * HugePage;
        buffer = std::aligned_alloc(HugePage, rounded);
        if (buffer != nullptr) {
            ::madvise(buffer, size / HugePage * HugePage, MADV_HUGEPAGE);
        }
    } else {
        buffer = std::malloc(size == 0 ? 1 : size);
    }
    if (buffer == nullptr) {
        throw std::bad_alloc();
    }
    return std::unique_ptr<char[], FileBufferDeleter>(static_cast<char*>(buffer));
}

RegularFile::RegularFile(std::u16string_view path, std::size_t limit) {
    const std::optional<std::string> name = NativePath(path);
    if (!name) {
        failure_ = Malformed;
        return;
    }
    const std::string& native = *name;

    // Look before opening: opening a FIFO for reading would wait for a writer.
    struct stat info {};
    if (::stat(native.c_str(), &info) != 0) {
        failure_ = ReasonFor(errno);
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        failure_ = u"not a regular file";
        return;
    }
    if (static_cast<unsigned long long>(info.st_size) > limit) {
        failure_ = LargerThan(limit);
        return;
    }

    // O_NONBLOCK in case the entry was swapped for a FIFO since the look.
    int fd = -1;
    do {
        fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        failure_ = ReasonFor(errno);
        return;
    }
    handle_ = fd;
    if (::fstat(fd, &info) != 0) {
        failure_ = ReasonFor(errno);
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        failure_ = u"not a regular file";
        return;
    }
    reportedSize_ = static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0));
}

// Nothing useful can be done about a failed close of a file only read.
RegularFile::~RegularFile() {
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));
    }
}

std::ptrdiff_t RegularFile::Read(char* buffer, std::size_t capacity) {
    for (;;) {
        const ssize_t got = ::read(static_cast<int>(handle_), buffer, capacity);
        if (got >= 0) {
            return got;
        }
        if (errno != EINTR) {
            failure_ = ReasonFor(errno);
            return -1;
        }
    }
}

std::u16string ErrorReason(unsigned long code) {
    return ReasonFor(static_cast<int>(code));
}

std::u16string ProgramFolder() {
    // The link names the program itself, whatever link it was started by.
    std::string path(0x100, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0) {
            return {};
        }
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t separator = path.rfind('/');
    path.resize(separator == std::string::npos ? 0 : std::max<std::size_t>(separator, 1));
    return text::FromNativeBytes(path);
}

} // namespace tesmora::native
