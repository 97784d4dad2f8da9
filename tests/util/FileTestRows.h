#pragma once

#include "util/TempFolder.h"

#include <string>
#include <vector>

namespace tesmora::test {

/// One case of the file tests: a path, and what FileExists and FolderExists say of it.
struct FileTestRow {
    const char* name;
    std::u16string path;
    bool file;
    bool folderExists;
};

/// The cases that only this platform has, with the entries they need made in
/// `folder`. One source per platform lists them.
std::vector<FileTestRow> PlatformFileTestRows(const TempFolder& folder);

} // namespace tesmora::test
