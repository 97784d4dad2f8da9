#pragma once

#include <cstdint>
#include <string_view>

/// File tests and the occurrence count that the store and the check run share.
namespace tesmora::mMisc {

/// True when `path` names an existing folder. The platform's separator ("/" or
/// "\") is appended first when the path does not end in it, so an empty path
/// asks about the root.
bool FolderExists(std::u16string_view path);

/// True when `path` names an existing entry that is not a folder.
bool FileExists(std::u16string_view path);

/// The number of places in `text` at which `find` begins; matches may overlap.
/// An empty `find` occurs nowhere.
std::int64_t CountOccurrences(std::u16string_view find, std::u16string_view text);

} // namespace tesmora::mMisc
