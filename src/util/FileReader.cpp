#include "util/FileReader.h"

#include "util/NativeFiles.h"
#include "util/TextCodec.h"
#include "util/mMisc.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace tesmora {
namespace {

constexpr std::size_t MiB = 0x100000;
// Files whose size the system does not report (such as those under /proc)
// are read into a buffer that starts this large and doubles.
constexpr std::size_t InitialUnknownSize = 0x10000;

FileBytes Failure(std::u16string reason) {
    FileBytes result;
    result.failure = std::move(reason);
    return result;
}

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

std::optional<FileAbsence> FindAbsence(std::u16string_view path) {
    if (mMisc::FileExists(path)) {
        return std::nullopt;
    }
    // An empty name names no file; FolderExists would take it for the root.
    if (!path.empty() && mMisc::FolderExists(path)) {
        return FileAbsence{true, {}};
    }
    if (path.find(u'\0') == std::u16string_view::npos) {
        std::u16string reason = native::AttributesFailure(path);
        if (!reason.empty()) {
            return FileAbsence{false, std::move(reason)};
        }
    }
    // A NUL names nothing; an entry that has just appeared was missing when asked.
    return FileAbsence{false, u"no such file"};
}

std::u16string native::LargerThan(std::size_t limit) {
    return u"larger than " + DescribeSize(limit);
}

FileBytes ReadRegularFile(std::u16string_view path, std::size_t limit) {
    // A NUL would cut the path short and name some other file.
    if (path.find(u'\0') != std::u16string_view::npos) {
        return Failure(u"no such file");
    }
    native::RegularFile file(path, limit);
    if (!file.Failure().empty()) {
        return Failure(file.Failure());
    }
    const std::u16string tooLarge = native::LargerThan(limit);

    // Read one byte past the expected size so that growth beyond the limit is
    // noticed, and never ask for more than limit + 1 bytes in all.
    const auto reported =
        static_cast<std::size_t>(std::min<std::uint64_t>(file.ReportedSize(), limit));
    std::size_t capacity = std::min(reported == 0 ? InitialUnknownSize : reported + 1, limit + 1);
    FileBytes result;
    result.data = native::AllocateBuffer(capacity);
    std::size_t size = 0;
    for (;;) {
        if (size == capacity) {
            if (capacity > limit) {
                return Failure(tooLarge);
            }
            const std::size_t grown = std::min(capacity * 2, limit + 1);
            auto larger = native::AllocateBuffer(grown);
            std::copy_n(result.data.get(), size, larger.get());
            result.data = std::move(larger);
            capacity = grown;
        }
        const std::size_t asked = capacity - size;
        const std::ptrdiff_t got = file.Read(result.data.get() + size, asked);
        if (got < 0) {
            return Failure(u"read error (" + file.Failure() + u")");
        }
        if (got == 0) {
            break;
        }
        size += static_cast<std::size_t>(got);
        // A read that stops short with all the bytes the size promised has
        // met the end: asking again would only hear so. One that stops short
        // of them, as some file systems' reads may, reads on.
        if (static_cast<std::size_t>(got) < asked && reported != 0 && size >= reported) {
            break;
        }
    }
    if (size > limit) {
        return Failure(tooLarge);
    }
    result.size = size;
    return result;
}

} // namespace tesmora
