#include "util/FolderListing.h"

#include "util/TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace tesmora {
namespace {

constexpr std::string_view Extension = ".lng";

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

std::u16string Reason(int error) {
    switch (error) {
    case EACCES:
        return u"permission denied";
    case ENOENT:
        return u"no such file";
    case ENOTDIR:
        return u"not a folder";
    default:
        return text::FromUtf8(std::strerror(error));
    }
}

} // namespace

FolderListing ListLanguageFiles(std::u16string_view folder) {
    FolderListing listing;
    // A name is kept as its bytes, whether they are UTF-8 or not.
    const std::optional<std::string> native = text::ToNativeBytes(folder);
    if (!native) {
        listing.failure = Reason(ENOENT);
        return listing;
    }
    std::string base = *native;
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(base.c_str()));
    if (!dir) {
        listing.failure = Reason(errno);
        return listing;
    }
    if (!base.ends_with('/')) {
        base.push_back('/');
    }
    std::vector<std::string> names;
    for (;;) {
        // Only readdir's own errno says whether the list ended or broke off.
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (entry == nullptr) {
            if (errno != 0) {
                listing.failure = Reason(errno);
                return listing;
            }
            break;
        }
        const std::string_view name = entry->d_name;
        if (!name.ends_with(Extension)) {
            continue;
        }
        // Follow links, as opening the file does; only regular files count.
        struct stat info {};
        const std::string path = base + std::string(name);
        if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            names.emplace_back(name);
        }
    }
    // std::string compares its chars as unsigned, which is byte order.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        listing.paths.push_back(text::FromNativeBytes(base + name));
    }
    return listing;
}

std::optional<FileIdentity> IdentifyFile(std::u16string_view path) {
    const std::optional<std::string> native = text::ToNativeBytes(path);
    struct stat info {};
    if (!native || ::stat(native->c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                        static_cast<std::uint64_t>(info.st_ino)};
}

} // namespace tesmora
