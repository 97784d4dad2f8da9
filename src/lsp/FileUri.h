#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tesmora::lsp {

/// How paths are written: "/home/ana/fr.lng", or "C:\Users\Ana\fr.lng" with
/// "\" between the folders.
enum class PathStyle { Posix, Windows };

/// The path that a `file:` URI names, with its escapes undone; nothing for
/// another scheme (such as `untitled:`) or a URI that names no local file.
/// Bytes that are not UTF-8 are kept as the core keeps a name's bytes.
std::optional<std::u16string> PathFromUri(std::string_view uri, PathStyle style);

/// The `file:` URI of the absolute `path`, every byte that could be read
/// otherwise escaped.
std::string UriFromPath(std::u16string_view path, PathStyle style);

/// `path` with "." and ".." folded away and doubled separators merged; a
/// relative path is first taken relative to `base`.
std::u16string NormalPath(std::u16string_view path, std::u16string_view base, PathStyle style);

/// The folder that holds `path`; empty for a root or a bare name.
std::u16string ParentFolder(std::u16string_view path, PathStyle style);

/// `folder` and `name` joined with the style's separator.
std::u16string JoinPath(std::u16string_view folder, std::u16string_view name, PathStyle style);

/// True when two paths name the same place, comparing as the style's file
/// system does (Windows ignores the case of ASCII letters).
bool SamePath(std::u16string_view a, std::u16string_view b, PathStyle style);

/// What the file system says of a file: enough to tell that it changed.
struct FileStamp {
    bool exists = false;
    std::uintmax_t size = 0;
    std::int64_t modified = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

/// The stamp of the file at `path`; one that does not exist when it cannot be looked at.
FileStamp StampOf(std::u16string_view path, PathStyle style);

} // namespace tesmora::lsp
