/*
 * Lists the language files of a folder through the Windows find calls and gives a file an identity
 * by which two paths can be compared. A listing gathers matching names first, sorts them, and then
 * joins each to the folder, so a failure part way leaves a reason and no paths. Both entry points
 * widen their text for the system calls and report failure in the result, not by an exception of
 * their own.
 */
#include "util/FolderListing.h"

#include "util/TextCodec.h"

#include <algorithm>
#include <utility>
#include <windows.h>

namespace tesmora {
namespace {

constexpr std::u16string_view Extension = u".lng";

std::wstring Wide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

// Windows names match without regard to case, so "*.LNG" is a language file too.
bool HasExtension(std::u16string_view name) {
    if (name.size() < Extension.size()) {
        return false;
    }
    const std::u16string_view tail = name.substr(name.size() - Extension.size());
    // Only A to Z are folded, so "X.LnG" matches: L is 0x4C, and adding 0x20 gives 0x6C, l.
    // Extension must stay in lower case, since its side is not folded.
    return std::equal(tail.begin(), tail.end(), Extension.begin(), [](char16_t a, char16_t b) {
        return (a >= u'A' && a <= u'Z' ? static_cast<char16_t>(a + 0x20) : a) == b;
    });
}

std::u16string Reason(DWORD error) {
    switch (error) {
    case ERROR_ACCESS_DENIED:
        return u"permission denied";
    case ERROR_PATH_NOT_FOUND:
        return u"no such file";
    case ERROR_DIRECTORY:
        return u"not a folder";
    default:
        return u"cannot be listed (error " + text::FromUtf8(std::to_string(error)) + u")";
    }
}

struct FindCloser {
    HANDLE handle;
    ~FindCloser() { ::FindClose(handle); }
};

} // namespace

FolderListing ListLanguageFiles(std::u16string_view folder) {
    FolderListing listing;
    std::u16string base(folder);
    // An empty folder stays empty: the pattern is then "*", the current folder, and the paths are
    // bare names.
    if (!base.empty() && !base.ends_with(u'\\') && !base.ends_with(u'/')) {
        base.push_back(u'\\');
    }
    WIN32_FIND_DATAW data{};
    const HANDLE found = ::FindFirstFileExW(Wide(base + u"*").c_str(), FindExInfoBasic, &data,
                                            FindExSearchNameMatch, nullptr, 0);
    if (found == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // No match at all, as in an empty drive root, is an empty listing and not a failure.
        if (error != ERROR_FILE_NOT_FOUND) {
            listing.failure = Reason(error);
        }
        return listing;
    }
    const FindCloser closer{found};
    // The UTF-8 form comes first in the pair as the sort key, giving byte order; UTF-16 order
    // would put surrogate pairs before U+E000 to U+FFFF.
    std::vector<std::pair<std::string, std::u16string>> names;
    do {
        const std::u16string name(reinterpret_cast<const char16_t*>(data.cFileName));
        constexpr DWORD NotAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE;
        if ((data.dwFileAttributes & NotAFile) == 0 && HasExtension(name)) {
            names.emplace_back(text::ToUtf8(name), name);
        }
    } while (::FindNextFileW(found, &data));
    // Read straight after the loop, before another call can change the error code.
    if (const DWORD error = ::GetLastError(); error != ERROR_NO_MORE_FILES) {
        listing.failure = Reason(error);
        return listing;
    }
    std::sort(names.begin(), names.end());
    for (const auto& [utf8, name] : names) {
        listing.paths.push_back(base + name);
    }
    return listing;
}

std::optional<FileIdentity> IdentifyFile(std::u16string_view path) {
    // Access 0 asks for no reading of the contents, and FILE_FLAG_BACKUP_SEMANTICS lets a folder
    // be opened too.
    const HANDLE file =
        ::CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const BOOL ok = ::GetFileInformationByHandle(file, &info);
    ::CloseHandle(file);
    if (!ok) {
        return std::nullopt;
    }
    // The high half is widened before the shift, which would be undefined on 32 bits; halves 1 and
    // 2 give 0x100000002.
    return FileIdentity{info.dwVolumeSerialNumber,
                        (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

} // namespace tesmora
