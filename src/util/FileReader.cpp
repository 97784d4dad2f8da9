#include "util/FileReader.h"

#include "util/TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tesmora {
namespace {

constexpr std::size_t MiB = 0x100000;
// Files whose size the system does not report (such as those under /proc)
// are read into a buffer that starts this large and doubles.
constexpr std::size_t InitialUnknownSize = 0x10000;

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

FileBytes Failure(std::u16string reason) {
    FileBytes result;
    result.failure = std::move(reason);
    return result;
}

constexpr std::size_t HugePage = 0x200000;

// Large buffers are aligned to huge pages and offered to the kernel as such:
// touching a fresh 60 MiB buffer page by page costs more than parsing it.
std::unique_ptr<char[], FileBufferDeleter> AllocateBuffer(std::size_t size) {
    void* buffer = nullptr;
    if (size >= 2 * HugePage) {
        const std::size_t rounded = (size + HugePage - 1) / HugePage * HugePage;
        buffer = std::aligned_alloc(HugePage, rounded);
        if (buffer != nullptr) {
            ::madvise(buffer, rounded, MADV_HUGEPAGE);
        }
    } else {
        buffer = std::malloc(size == 0 ? 1 : size);
    }
    if (buffer == nullptr) {
        throw std::bad_alloc();
    }
    return std::unique_ptr<char[], FileBufferDeleter>(static_cast<char*>(buffer));
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    // Nothing useful can be done about a failed close of a file only read.
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int Get() const { return fd_; }

private:
    int fd_;
};

} // namespace

void FileBufferDeleter::operator()(char* buffer) const {
    std::free(buffer);
}

std::u16string DescribeSize(std::size_t limit) {
    if (limit % MiB == 0) {
        return text::FromUtf8(std::to_string(limit / MiB) + " MiB");
    }
    return text::FromUtf8(std::to_string(limit) + " bytes");
}

FileBytes ReadRegularFile(std::u16string_view path, std::size_t limit) {
    // A NUL would cut the path short and name some other file.
    if (path.find(u'\0') != std::u16string_view::npos) {
        return Failure(u"no such file");
    }
    const std::string native = text::ToUtf8(path);
    const std::u16string tooLarge = u"larger than " + DescribeSize(limit);

    // Look before opening: opening a FIFO for reading would wait for a writer.
    struct stat info {};
    if (::stat(native.c_str(), &info) != 0) {
        return Failure(ReasonFor(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return Failure(u"not a regular file");
    }
    if (static_cast<unsigned long long>(info.st_size) > limit) {
        return Failure(tooLarge);
    }

    // O_NONBLOCK in case the entry was swapped for a FIFO since the look.
    int fd = -1;
    do {
        fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return Failure(ReasonFor(errno));
    }
    const FileDescriptor file(fd);
    if (::fstat(file.Get(), &info) != 0) {
        return Failure(ReasonFor(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return Failure(u"not a regular file");
    }

    // Read one byte past the expected size so that growth beyond the limit is
    // noticed, and never ask for more than limit + 1 bytes in all.
    const auto reported = static_cast<std::size_t>(std::max<off_t>(info.st_size, 0));
    std::size_t capacity = std::min(reported == 0 ? InitialUnknownSize : reported + 1, limit + 1);
    FileBytes result;
    result.data = AllocateBuffer(capacity);
    std::size_t size = 0;
    for (;;) {
        if (size == capacity) {
            if (capacity > limit) {
                return Failure(tooLarge);
            }
            const std::size_t grown = std::min(capacity * 2, limit + 1);
            auto larger = AllocateBuffer(grown);
            std::copy_n(result.data.get(), size, larger.get());
            result.data = std::move(larger);
            capacity = grown;
        }
        const ssize_t got = ::read(file.Get(), result.data.get() + size, capacity - size);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Failure(u"read error (" + ReasonFor(errno) + u")");
        }
        if (got == 0) {
            break;
        }
        size += static_cast<std::size_t>(got);
    }
    if (size > limit) {
        return Failure(tooLarge);
    }
    result.size = size;
    return result;
}

} // namespace tesmora
