#pragma once

#include "platform/FileDialogRecords.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

/// The reading and writing of file dialog records, apart from the dialog that
/// shows them. Every read stays inside the record's own bounds (nMaxFile, the
/// end of the filter list, a cap on every other text) and every write inside
/// nMaxFile and nMaxFileTitle, whatever the record holds.
namespace tesmora::platform {

/// What a file dialog record asks for. Texts are UTF-8 as the record holds them.
struct FileDialogRequest {
    struct Filter {
        std::string description;
        /// The patterns of the pair, split at ";" and trimmed; may be empty.
        std::vector<std::string> patterns;
    };

    std::vector<Filter> filters;
    /// 0-based index of the filter to start with; 0 when nFilterIndex names
    /// no pair.
    std::size_t initialFilter = 0;
    std::string proposedName;
    std::string initialDir;
    std::string title;
    std::string defaultExt;
    DWORD flags = 0;
};

/// The longest filter list read, closing NULs included. Far above what the
/// wrapper can build, so it only stops a list that never ends.
inline constexpr std::size_t MaxFilterListBytes = 0x40000;
/// The longest initial folder, caption or default extension read.
inline constexpr std::size_t MaxRecordTextBytes = 0x8000;

/// Reads `record` into `request`. Returns 0, or the error code of the reason
/// the record cannot be served (its size, its buffers, a missing hook).
DWORD ReadFileDialogRequest(const OPENFILENAMEA& record, FileDialogRequest& request);

/// Writes the user's choice into `record`: the path in lpstrFile (for a
/// multiple selection the folder and the names, each ending in a NUL, and one
/// more NUL), the first file's name in lpstrFileTitle, the offsets,
/// nFilterIndex and Flags. Returns 0, or FNERR_BUFFERTOOSMALL with nothing
/// written but the size needed, in the first two bytes of lpstrFile.
/// `files` are absolute paths; `filterIndex` is 0-based.
DWORD WriteFileDialogChoice(const FileDialogRequest& request, std::span<const std::string> files,
                            std::size_t filterIndex, OPENFILENAMEA& record);

/// The title of `file` (its name without the folder) into `title`, as
/// GetFileTitleA answers: 0 on success, the size needed (closing NUL
/// included) when `title` is null or too small, -1 when the path has no file
/// name (empty, ending in "/", "." or "..", or longer than the cap).
SHORT FileTitleOf(LPCSTR file, LPSTR title, WORD capacity);

} // namespace tesmora::platform
