#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora {

/// The language files found directly inside a folder, or why it could not be listed.
struct FolderListing {
    /// The full paths of the regular files whose names end in ".lng", in byte
    /// order of their UTF-8 names.
    std::vector<std::u16string> paths;
    /// A short phrase such as "permission denied"; empty when the folder was listed.
    std::u16string failure;
};

/// Lists the regular "*.lng" files directly inside `folder`. Each path is the
/// folder as given, a separator unless it already ends in one, and the name.
FolderListing ListLanguageFiles(std::u16string_view folder);

/// What tells one file from another whatever path names it: the device and
/// the file's number on it.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    bool operator==(const FileIdentity&) const = default;
};

/// The identity of the file at `path`; none when it cannot be found.
std::optional<FileIdentity> IdentifyFile(std::u16string_view path);

} // namespace tesmora
