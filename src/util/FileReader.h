#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tesmora {

/// The largest language file Tesmora reads. Real ones are a few dozen KiB;
/// the cap keeps a wrongly named file from taking unbounded memory.
inline constexpr std::size_t MaxLanguageFileBytes = 0x4000000; // 64 MiB

/// Releases a buffer of ReadRegularFile.
struct FileBufferDeleter {
    void operator()(char* buffer) const;
};

/// The bytes of a file read whole, or the reason it could not be read.
struct FileBytes {
    std::unique_ptr<char[], FileBufferDeleter> data;
    std::size_t size = 0;
    /// A short phrase such as "permission denied"; empty after a successful read.
    std::u16string failure;

    /// True when the file was read.
    bool Ok() const { return failure.empty(); }
    /// The bytes read.
    std::string_view View() const { return {data.get(), size}; }
};

/// Reads the regular file at `path` in one go. Anything else (a folder, a pipe,
/// a device, a socket) and anything over `limit` bytes fails without blocking
/// and without reading more than `limit` + 1 bytes.
FileBytes ReadRegularFile(std::u16string_view path, std::size_t limit = MaxLanguageFileBytes);

/// Why a path names no file to read: a folder, or nothing the system can
/// look at, in the system's own words, such as "no such file",
/// "permission denied" or "file name too long".
struct FileAbsence {
    bool folder = false;
    std::u16string reason; ///< empty for a folder
};

/// Why `path` names no file to read; none when it names one. The one test
/// of a path before it is read, so that every caller tells the same story.
std::optional<FileAbsence> FindAbsence(std::u16string_view path);

/// The phrase that names `limit` in a "larger than" failure, such as "64 MiB".
std::u16string DescribeSize(std::size_t limit);

} // namespace tesmora
