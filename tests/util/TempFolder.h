#pragma once

#include <string>
#include <string_view>

namespace tesmora::test {

/// A fresh folder under the system's temporary folder, removed with everything
/// in it when the object goes. Each test gets its own, so tests may run in parallel.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    /// The folder's path, without a trailing "/".
    const std::string& Path() const { return path_; }
    /// The path of `name` inside the folder.
    std::string PathOf(std::string_view name) const;
    /// Writes `bytes` to `name` inside the folder and returns its path.
    std::string Write(std::string_view name, std::string_view bytes) const;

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
