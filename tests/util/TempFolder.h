#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tesmora::test {

/// The platform's folder separator, "/" or "\".
inline const std::string Separator(1,
                                   static_cast<char>(std::filesystem::path::preferred_separator));

/// The path named by the UTF-8 text `utf8`, whatever the system's code page.
std::filesystem::path NativePath(std::string_view utf8);

/// The UTF-8 text of `path`.
std::string Utf8Path(const std::filesystem::path& path);

/// The UTF-16 form of the UTF-8 text `utf8`, as the core takes paths.
std::u16string U16(std::string_view utf8);

/// A fresh folder under the system's temporary folder, removed with everything
/// in it when the object goes. Each test gets its own, so tests may run in parallel.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    /// The folder's path in UTF-8, without a trailing separator.
    const std::string& Path() const { return path_; }
    /// The path of `name` inside the folder.
    std::string PathOf(std::string_view name) const;
    /// Writes `bytes` to `name` inside the folder and returns its path.
    std::string Write(std::string_view name, std::string_view bytes) const;
    /// Creates the folder `name` inside the folder and returns its path.
    std::string MakeFolder(std::string_view name) const;
    /// Creates `name` inside the folder with `size` zero bytes, without writing
    /// them where the file system allows, and returns its path.
    std::string MakeSparseFile(std::string_view name, std::uintmax_t size) const;

private:
    std::string path_;
};

/// The whole content of the file at `path`; fails the test when it cannot be read.
std::string ReadWholeFile(const std::string& path);

/// `text` with every occurrence of `from` replaced by `to`.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

/// A line-by-line diff of two texts ("-" expected, "+" actual, " " both), for
/// failure messages; empty when they are equal.
std::string LineDiff(std::string_view expected, std::string_view actual);

} // namespace tesmora::test
