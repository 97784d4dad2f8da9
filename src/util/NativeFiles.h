#pragma once

#include "util/FileReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

/// The few file-system calls that differ between the platforms. One source per
/// platform (posix/, win32/) implements them; the shared code above them keeps
/// the logic. Paths handed in never contain a NUL.
namespace tesmora::native {

/// The character between a folder and a name in it: "/" or "\".
extern const char16_t FolderSeparator;

/// Whether opening a path may connect to something that no folder lists, as
/// opening a named pipe does on Windows: there a path is looked at before it
/// is opened. Elsewhere RegularFile looks at what it opens by itself.
extern const bool OpeningMayConnect;

/// True when the system reports attributes for `path`, that is when it names
/// something that exists and can be looked at.
bool AttributesKnown(std::u16string_view path);

/// Why the system reports no attributes for `path`, in its own words, such as
/// "no such file", "permission denied" or "too many levels of symbolic
/// links"; empty when it reports them.
std::u16string AttributesFailure(std::u16string_view path);

/// A buffer for `size` bytes (at least one), released by FileBufferDeleter.
std::unique_ptr<char[], FileBufferDeleter> AllocateBuffer(std::size_t size);

/// An open regular file, read once from its start to its end.
class RegularFile {
public:
    /// Opens `path` for reading when it names a regular file of at most `limit`
    /// bytes; otherwise Failure() says why. Never blocks on a pipe or a device.
    RegularFile(std::u16string_view path, std::size_t limit);
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    /// Why the file cannot be read; empty while it can.
    const std::u16string& Failure() const { return failure_; }
    /// The size the system reports; 0 when it reports none.
    std::uint64_t ReportedSize() const { return reportedSize_; }
    /// Reads up to `capacity` bytes into `buffer`: the count read, 0 at the
    /// end, or -1 with Failure() set to the system's reason.
    std::ptrdiff_t Read(char* buffer, std::size_t capacity);

private:
    std::intptr_t handle_ = -1;
    std::uint64_t reportedSize_ = 0;
    std::u16string failure_;
};

/// The reason given for a file over `limit` bytes, such as "larger than 64 MiB".
std::u16string LargerThan(std::size_t limit);

/// The system's reason for its error `code` (errno, or GetLastError on
/// Windows) in its own words, such as "no space left on device".
std::u16string ErrorReason(unsigned long code);

/// The folder that holds the running program, without a closing separator
/// except for a root; empty when the system does not say.
std::u16string ProgramFolder();

} // namespace tesmora::native
