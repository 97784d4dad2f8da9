/*
 * Translates between the raw file-dialog record and the request and file list that the dialog code
 * works with. Reading checks the record first, then copies its texts into owned strings with
 * bounded scans. Writing takes that same request back, composes the whole file buffer text on the
 * side, compares it and the title with the caller's buffers, and only then fills in the record.
 * The title lookup stands apart but splits paths by the same rule.
 */
#include "platform/qt/FileDialogRecord.h"

#include "platform/DialogErrors.h"
#include "platform/qt/RecordCheck.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

namespace tesmora::platform {
namespace {

// The text at `text` up to its first NUL, looking at `limit` bytes at most;
// nothing when no NUL comes within them.
std::optional<std::string_view> BoundedText(const char* text, std::size_t limit) {
    // The result is a view into the caller's memory, not a copy. The NUL must lie inside the
    // limit, so the longest text accepted is one byte shorter than it.
    const char* end = std::find(text, text + limit, '\0');
    if (end == text + limit) {
        return std::nullopt;
    }
    return std::string_view(text, static_cast<std::size_t>(end - text));
}

// An optional text member: null reads as empty.
bool ReadOptionalText(LPCSTR text, std::string& out) {
    if (text == nullptr) {
        out.clear();
        return true;
    }
    const auto found = BoundedText(text, MaxRecordTextBytes);
    if (!found) {
        return false;
    }
    out.assign(*found);
    return true;
}

std::vector<std::string> SplitPatterns(std::string_view patterns) {
    std::vector<std::string> out;
    while (!patterns.empty()) {
        const std::size_t semicolon = patterns.find(';');
        std::string_view one = patterns.substr(0, semicolon);
        // After a closing semicolon the rest is empty, which ends the loop without adding an empty
        // pattern.
        patterns = semicolon == std::string_view::npos ? std::string_view{}
                                                       : patterns.substr(semicolon + 1);
        const std::size_t first = one.find_first_not_of(" \t");
        if (first == std::string_view::npos) {
            continue;
        }
        // The last non-blank must exist because a first one was found. For " *.txt " they are at 1
        // and 5, giving a length of 5.
        one = one.substr(first, one.find_last_not_of(" \t") - first + 1);
        out.emplace_back(one);
    }
    return out;
}

// The pairs of the list up to the empty text that ends it. A description
// without its pattern closes the list and is dropped.
bool ReadFilters(LPCSTR list, std::vector<FileDialogRequest::Filter>& filters) {
    filters.clear();
    if (list == nullptr) {
        return true;
    }
    std::size_t offset = 0;
    auto next = [&]() -> std::optional<std::string_view> {
        // All texts of the list share one byte budget. The offset moves only past a NUL found
        // within it, so the subtraction cannot wrap, and a list that uses the budget up without
        // its closing empty text fails.
        const auto text = BoundedText(list + offset, MaxFilterListBytes - offset);
        if (text) {
            offset += text->size() + 1;
        }
        return text;
    };
    for (;;) {
        const auto description = next();
        if (!description) {
            return false;
        }
        if (description->empty()) {
            return true;
        }
        const auto patterns = next();
        if (!patterns) {
            return false;
        }
        if (patterns->empty()) {
            return true;
        }
        filters.push_back({std::string(*description), SplitPatterns(*patterns)});
    }
}

// A path that ends in a slash has an empty name.
std::string_view NameOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view FolderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return {};
    }
    // The root keeps its slash: "/a.txt" gives "/", while "/home/a.txt" gives "/home".
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

WORD OffsetWord(std::size_t offset) {
    // The record's offset members have 16 bits; a position past 65535 is stored as 0 rather than
    // cut to a misleading one.
    return offset <= std::numeric_limits<WORD>::max() ? static_cast<WORD>(offset) : WORD{0};
}

bool SameExtension(std::string_view a, std::string_view b) {
    // Folds ASCII letters only, independent of the locale; other bytes must match exactly.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        return lower(x) == lower(y);
    });
}

} // namespace

DWORD ReadFileDialogRequest(const OPENFILENAMEA& record, FileDialogRequest& request) {
    const DWORD flags = record.Flags;
    // Hooks and templates are never run, but a request that enables one
    // without naming it is malformed all the same.
    if (const DWORD fault = FirstRecordFault(
            record.lStructSize, OPENFILENAME_SIZE_VERSION_400A,
            {
                {record.lpstrFile == nullptr || record.nMaxFile == 0, CDERR_INITIALIZATION},
                {record.lpstrFileTitle != nullptr && record.nMaxFileTitle == 0,
                 CDERR_INITIALIZATION},
                UnnamedFor(flags, OFN_ENABLEHOOK, record.lpfnHook != nullptr, CDERR_NOHOOK),
                UnnamedFor(flags, OFN_ENABLETEMPLATE, record.lpTemplateName != nullptr,
                           CDERR_NOTEMPLATE),
                UnnamedFor(flags, OFN_ENABLETEMPLATEHANDLE, record.hInstance != 0,
                           CDERR_NOHINSTANCE),
            });
        fault != 0) {
        return fault;
    }
    // Stops at the first text that fails, so after an error the request may be partly overwritten
    // and must not be used.
    if (!ReadOptionalText(record.lpstrInitialDir, request.initialDir) ||
        !ReadOptionalText(record.lpstrTitle, request.title) ||
        !ReadOptionalText(record.lpstrDefExt, request.defaultExt) ||
        !ReadFilters(record.lpstrFilter, request.filters)) {
        return CDERR_INITIALIZATION;
    }
    // A proposed name that fills the whole buffer without a NUL is taken as
    // it stands; the buffer's end is the limit either way.
    const char* file = record.lpstrFile;
    // This scan relies on the record check above having turned away a null or zero-sized buffer.
    const char* fileEnd = std::find(file, file + record.nMaxFile, '\0');
    request.proposedName.assign(file, fileEnd);

    const DWORD index = record.nFilterIndex;
    // The record counts filters from 1, the request from 0. With three filters, 3 becomes 2, while
    // 0 and 4 both fall back to the first.
    request.initialFilter = index >= 1 && index <= request.filters.size() ? index - 1 : 0;
    request.flags = record.Flags;
    return 0;
}

DWORD WriteFileDialogChoice(const FileDialogRequest& request, std::span<const std::string> files,
                            std::size_t filterIndex, OPENFILENAMEA& record) {
    if (files.empty()) {
        return CDERR_DIALOGFAILURE;
    }
    const std::string_view first = files.front();
    const bool multiSelect = (request.flags & OFN_ALLOWMULTISELECT) != 0;

    // The file buffer's text: one path, or a folder and the names in it. In
    // multiple-selection mode the list always closes with one more NUL.
    std::string content;
    std::size_t nameOffset = 0;
    std::size_t extensionOffset = 0;
    if (files.size() == 1) {
        content.assign(first);
        // For "/home/a.txt" the name starts at 11 - 5 = 6 and the extension at 6 + 1 + 1 = 8.
        // Without a dot the extension offset points at the closing NUL; with a trailing dot it
        // stays 0.
        nameOffset = first.size() - NameOf(first).size();
        const std::string_view name = NameOf(first);
        const std::size_t dot = name.rfind('.');
        if (dot == std::string_view::npos) {
            extensionOffset = first.size();
        } else if (dot + 1 < name.size()) {
            extensionOffset = nameOffset + dot + 1;
        }
        content.push_back('\0');
    } else {
        // Only the first file's folder is stored, so the files must all share it. "/d/a" and
        // "/d/b" give "/d", "a" and "b", each closed by a NUL, with the name offset at 3.
        content.assign(FolderOf(first));
        content.push_back('\0');
        nameOffset = content.size();
        for (const std::string& path : files) {
            content.append(NameOf(path));
            content.push_back('\0');
        }
    }
    if (multiSelect) {
        content.push_back('\0');
    }

    if (content.size() > record.nMaxFile) {
        // Tell the caller the size it needs, where it can be found.
        if (record.nMaxFile >= sizeof(WORD)) {
            // The size includes every NUL and is capped at 65535. It is copied bytewise because a
            // char buffer need not be aligned for a WORD.
            const auto hint = static_cast<WORD>(
                std::min<std::size_t>(content.size(), std::numeric_limits<WORD>::max()));
            std::memcpy(record.lpstrFile, &hint, sizeof hint);
        }
        return FNERR_BUFFERTOOSMALL;
    }
    const std::string_view title = NameOf(first);
    // Must come before the first write below, so that a short title buffer leaves the record and
    // both buffers untouched.
    if (record.lpstrFileTitle != nullptr && title.size() + 1 > record.nMaxFileTitle) {
        return FNERR_BUFFERTOOSMALL;
    }

    std::memcpy(record.lpstrFile, content.data(), content.size());
    if (record.lpstrFileTitle != nullptr) {
        std::memcpy(record.lpstrFileTitle, title.data(), title.size());
        record.lpstrFileTitle[title.size()] = '\0';
    }
    record.nFileOffset = OffsetWord(nameOffset);
    record.nFileExtension = OffsetWord(extensionOffset);
    // An index outside the request's filters leaves the record's own value standing.
    if (filterIndex < request.filters.size()) {
        record.nFilterIndex = static_cast<DWORD>(filterIndex + 1);
    }

    DWORD flags = request.flags;
    if (!request.defaultExt.empty()) {
        std::string_view wanted = request.defaultExt;
        if (wanted.front() == '.') {
            wanted.remove_prefix(1);
        }
        const std::string_view name = NameOf(first);
        const std::size_t dot = name.rfind('.');
        const std::string_view typed =
            dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
        // With "txt" as default, "a.TXT" clears the flag and "a.doc" sets it; a name without a dot
        // compares as an empty extension. Without a default extension the request's flag passes
        // through unchanged.
        flags = SameExtension(typed, wanted) ? flags & ~OFN_EXTENSIONDIFFERENT
                                             : flags | OFN_EXTENSIONDIFFERENT;
    }
    record.Flags = flags;
    return 0;
}

SHORT FileTitleOf(LPCSTR file, LPSTR title, WORD capacity) {
    constexpr SHORT NoFileName = -1;
    if (file == nullptr) {
        return NoFileName;
    }
    const auto path = BoundedText(file, MaxRecordTextBytes);
    if (!path) {
        return NoFileName;
    }
    const std::string_view name = NameOf(*path);
    if (name.empty() || name == "." || name == "..") {
        return NoFileName;
    }
    const std::size_t needed = name.size() + 1;
    // The size has to fit the signed 16-bit result, or it would come out negative by accident;
    // such a name is reported as none.
    if (needed > static_cast<std::size_t>(std::numeric_limits<SHORT>::max())) {
        return NoFileName;
    }
    // A null title acts as a size query. "a.txt" needs 6 bytes, so a capacity of 5 returns 6 and
    // writes nothing.
    if (title == nullptr || needed > capacity) {
        return static_cast<SHORT>(needed);
    }
    std::memcpy(title, name.data(), name.size());
    title[name.size()] = '\0';
    return 0;
}

} // namespace tesmora::platform
