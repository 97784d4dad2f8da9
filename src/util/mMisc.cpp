#include "util/mMisc.h"

#include "util/NativeFiles.h"

#include <algorithm>
#include <string>

namespace tesmora::mMisc {
namespace {

// True when the operating system knows the path. A path with a NUL in it cannot
// name anything, and passing it on would silently ask about a shorter one.
bool AttributesKnown(std::u16string_view path) {
    if (path.find(u'\0') != std::u16string_view::npos) {
        return false;
    }
    return native::AttributesKnown(path);
}

} // namespace

bool FolderExists(std::u16string_view path) {
    std::u16string folder(path);
    if (folder.empty() || folder.back() != native::FolderSeparator) {
        folder.push_back(native::FolderSeparator);
    }
    // A query on a path ending in the separator only succeeds for folders.
    return AttributesKnown(folder);
}

bool FileExists(std::u16string_view path) {
    const bool known = AttributesKnown(path);
    const bool folder = FolderExists(path);
    return known && !folder;
}

std::int64_t CountOccurrences(std::u16string_view find, std::u16string_view text) {
    if (find.empty()) {
        return 0;
    }
    // The check run counts one character, "%"; a plain count is the same and
    // faster. Tallies of 16 bits let the compiler compare eight units at once.
    if (find.size() == 1) {
        std::int64_t total = 0;
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t end = std::min(text.size(), i + 0xFFFF);
            std::uint16_t tally = 0;
            for (; i < end; ++i) {
                tally = static_cast<std::uint16_t>(tally + (text[i] == find[0] ? 1 : 0));
            }
            total += tally;
        }
        return total;
    }
    std::int64_t count = 0;
    // Restart one place after the start of each match so overlapping matches count.
    for (auto pos = text.find(find); pos != std::u16string_view::npos;
         pos = text.find(find, pos + 1)) {
        ++count;
    }
    return count;
}

} // namespace tesmora::mMisc
