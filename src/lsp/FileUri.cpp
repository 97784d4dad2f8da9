/*
 * Converts between file URIs and UTF-16 paths, and does the path arithmetic that goes with it,
 * under Windows or Posix rules chosen by a parameter and not by the platform it runs on.
 * RootLength is the base of NormalPath and ParentFolder: it marks the prefix that neither may cut
 * into. Apart from StampOf, which asks the file system for a file's size and time, the functions
 * work on the text alone and do not look at the disk.
 */
#include "lsp/FileUri.h"

#include "util/TextCodec.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace tesmora::lsp {
namespace {

// Gives -1 for anything but a hex digit, which PathFromUri uses to tell a real escape from a stray
// percent sign.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Under Posix a backslash is an ordinary character of a name, so it must not split a path there.
bool IsSeparator(char16_t c, PathStyle style) {
    return c == u'/' || (style == PathStyle::Windows && c == u'\\');
}

char16_t Separator(PathStyle style) {
    return style == PathStyle::Windows ? u'\\' : u'/';
}

bool IsDriveLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The part of `path` that "..' cannot climb above: "/", "C:\" or "\\server\share\".
std::size_t RootLength(std::u16string_view path, PathStyle style) {
    if (style == PathStyle::Posix) {
        return !path.empty() && path[0] == u'/' ? 1 : 0;
    }
    // "C:\a" has a root of 3; "C:a", which has no separator after the colon, has one of 2.
    if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == u':') {
        return path.size() >= 3 && IsSeparator(path[2], style) ? 3 : 2;
    }
    if (path.size() >= 2 && IsSeparator(path[0], style) && IsSeparator(path[1], style)) {
        // A share: the server and the share's name belong to the root.
        std::size_t at = 2;
        // Steps over two names and the separator after each: for "\\srv\share\x" it goes from 2 to
        // 6 to 12. A share with no closing separator is root to its end.
        for (std::size_t part = 0; part < 2 && at < path.size(); ++part) {
            while (at < path.size() && !IsSeparator(path[at], style)) {
                ++at;
            }
            at += at < path.size() ? 1U : 0U;
        }
        return at;
    }
    return !path.empty() && IsSeparator(path[0], style) ? 1 : 0;
}

} // namespace

std::optional<std::u16string> PathFromUri(std::string_view uri, PathStyle style) {
    constexpr std::string_view Scheme = "file://";
    if (uri.size() < Scheme.size() ||
        !std::equal(Scheme.begin(), Scheme.end(), uri.begin(), [](char a, char b) {
            return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
        })) {
        return std::nullopt;
    }
    uri.remove_prefix(Scheme.size());
    // The query and fragment are cut off before decoding, so an escaped %3F or %23 stays part of
    // the file's name.
    uri = uri.substr(0, std::min(uri.find_first_of("?#"), uri.size()));
    std::string bytes;
    for (std::size_t i = 0; i < uri.size(); ++i) {
        // A percent sign without two hex digits after it is kept as it stands. "%41" gives 4 * 16
        // + 1 = 65, the letter A.
        if (uri[i] == '%' && i + 2 < uri.size() + 0 && HexValue(uri[i + 1]) >= 0 &&
            HexValue(uri[i + 2]) >= 0) {
            bytes.push_back(static_cast<char>(HexValue(uri[i + 1]) * 16 + HexValue(uri[i + 2])));
            i += 2;
        } else {
            bytes.push_back(uri[i]);
        }
    }
    // An escaped %00 would end the name early in system calls that take C strings, so such a URI
    // gives no path.
    if (bytes.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    // "file:///x" has an empty authority; "file://host/x" names a share.
    const std::size_t slash = bytes.find('/');
    const std::string authority = bytes.substr(0, std::min(slash, bytes.size()));
    std::string path = slash == std::string::npos ? std::string("/") : bytes.substr(slash);
    if (style == PathStyle::Posix) {
        // A Posix path cannot name another host, so only an empty authority or "localhost" is
        // accepted.
        if (!authority.empty() && authority != "localhost") {
            return std::nullopt;
        }
        return text::FromNativeBytes(path);
    }
    if (!authority.empty() && authority != "localhost") {
        path = "//" + authority + path;
    } else if (path.size() >= 3 && path[0] == '/' &&
               IsDriveLetter(static_cast<char16_t>(path[1])) &&
               (path[2] == ':' || path[2] == '|')) {
        path.erase(0, 1);
        path[1] = ':';
    }
    std::replace(path.begin(), path.end(), '/', '\\');
    return text::FromUtf8(path);
}

std::string UriFromPath(std::u16string_view path, PathStyle style) {
    std::string bytes;
    if (style == PathStyle::Posix) {
        text::AppendNativeBytes(bytes, path);
    } else {
        text::AppendUtf8(bytes, path);
        std::replace(bytes.begin(), bytes.end(), '\\', '/');
    }
    std::string uri = "file://";
    if (style == PathStyle::Windows && bytes.starts_with("//")) {
        bytes.erase(0, 2);
    } else if (!bytes.starts_with("/")) {
        uri.push_back('/');
    }
    constexpr char Hex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Unsigned, because a negative char shifted right would give an index outside Hex. Bytes
        // are escaped one at a time, so "é" in UTF-8 becomes "%C3%A9".
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                           byte == '_' || byte == '~' || byte == '/' ||
                           // The drive's colon stays, as editors write it.
                           (byte == ':' && style == PathStyle::Windows && i == 1);
        if (plain) {
            uri.push_back(static_cast<char>(byte));
        } else {
            uri.push_back('%');
            uri.push_back(Hex[byte >> 4]);
            uri.push_back(Hex[byte & 0xF]);
        }
    }
    return uri;
}

// Makes a path absolute against the base if it has no root of its own, then resolves "." and ".."
// by text alone. "../x/./y" on "/a/b" gives "/a/x/y". Doubled and trailing separators disappear.
std::u16string NormalPath(std::u16string_view path, std::u16string_view base, PathStyle style) {
    std::u16string whole;
    if (RootLength(path, style) == 0 && !base.empty()) {
        whole = JoinPath(base, path, style);
    } else {
        whole = path;
    }
    const std::size_t rootLength = RootLength(whole, style);
    std::u16string root = whole.substr(0, rootLength);
    std::replace_if(
        root.begin(), root.end(), [&](char16_t c) { return IsSeparator(c, style); },
        Separator(style));
    // These views point into whole, which must stay unchanged until the result is put together.
    std::vector<std::u16string_view> parts;
    std::u16string_view rest = std::u16string_view(whole).substr(rootLength);
    while (!rest.empty()) {
        std::size_t end = 0;
        while (end < rest.size() && !IsSeparator(rest[end], style)) {
            ++end;
        }
        const std::u16string_view part = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (part.empty() || part == u".") {
            continue;
        }
        // A ".." removes the name before it, but not another "..", so "../../a" stays as it is.
        // With nothing left to remove it is dropped below a root, "/../a" giving "/a", and kept in
        // a relative path.
        if (part == u".." && !parts.empty() && parts.back() != u"..") {
            parts.pop_back();
        } else if (part != u".." || rootLength == 0) {
            parts.push_back(part);
        }
    }
    std::u16string normal = root;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            normal.push_back(Separator(style));
        }
        normal.append(parts[i]);
    }
    return normal;
}

// Drops trailing separators, then the last name, then the separators before it: "/a/b/" gives
// "/a". "/a" gives "/", and the root itself gives an empty string, so a climb by repeated calls
// comes to an end.
std::u16string ParentFolder(std::u16string_view path, PathStyle style) {
    const std::size_t rootLength = RootLength(path, style);
    std::size_t end = path.size();
    while (end > rootLength && IsSeparator(path[end - 1], style)) {
        --end;
    }
    while (end > rootLength && !IsSeparator(path[end - 1], style)) {
        --end;
    }
    if (end <= rootLength) {
        return path.size() > rootLength ? std::u16string(path.substr(0, rootLength)) : u"";
    }
    while (end > rootLength && IsSeparator(path[end - 1], style)) {
        --end;
    }
    return std::u16string(path.substr(0, end));
}

// Adds a separator only where one is lacking, and none after an empty folder. The name is appended
// even if it has a root, so NormalPath tests for that first.
std::u16string JoinPath(std::u16string_view folder, std::u16string_view name, PathStyle style) {
    std::u16string joined(folder);
    if (!joined.empty() && !IsSeparator(joined.back(), style)) {
        joined.push_back(Separator(style));
    }
    joined.append(name);
    return joined;
}

// For Windows only A to Z are folded, and separators are compared as written: "C:/a" and "C:\a"
// differ until both have been through NormalPath.
bool SamePath(std::u16string_view a, std::u16string_view b, PathStyle style) {
    if (style == PathStyle::Posix) {
        return a == b;
    }
    auto lower = [](char16_t c) {
        return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
    };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

FileStamp StampOf(std::u16string_view path, PathStyle style) {
    std::filesystem::path native;
    if (style == PathStyle::Windows) {
        native = std::filesystem::path(std::u16string(path));
    } else if (const std::optional<std::string> bytes = text::ToNativeBytes(path)) {
        // A name's own bytes, whatever they are.
        native = std::filesystem::path(*bytes);
    } else {
        return {};
    }
    // The error_code overloads report a missing or unreadable file without throwing; such a file
    // gets the default stamp.
    std::error_code error;
    FileStamp stamp;
    stamp.size = std::filesystem::file_size(native, error);
    if (error) {
        return {};
    }
    const auto modified = std::filesystem::last_write_time(native, error);
    if (error) {
        return {};
    }
    // Set only after both queries succeed, so a stamp that says the file exists has its size and
    // time filled in. The time is a count of the file clock's ticks, good for comparing stamps but
    // not as a date.
    stamp.exists = true;
    stamp.modified = static_cast<std::int64_t>(modified.time_since_epoch().count());
    return stamp;
}

} // namespace tesmora::lsp
