/*
 * Gives the tests a private folder on disk, helpers that fill it, and text helpers for line ends
 * and diffs. Paths are kept as UTF-8 strings and turned into std::filesystem paths by NativePath
 * just before a file system call. The constructor picks the folder and stores its path; the
 * methods that make entries build on PathOf, and the destructor removes the whole tree. LineDiff
 * works on the views that SplitLines cuts from its arguments.
 */
#include "util/TempFolder.h"

#include "util/ChildProcess.h"
#include "util/TextCodec.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace tesmora::test {

// Going through char8_t makes the path constructor read the bytes as UTF-8; a plain char string
// would be read in the platform's narrow encoding.
std::filesystem::path NativePath(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Path(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

std::u16string U16(std::string_view utf8) {
    return text::FromUtf8(utf8);
}

TempFolder::TempFolder() {
    // temp_directory_path() honours TMPDIR on POSIX and TMP or TEMP on Windows.
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device random;
    // A failure of another kind, such as a base folder that cannot be written, also uses up the
    // attempts and ends in the exception below.
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        // The name takes 13 characters, 8 hex digits and the closing NUL, 22 of the 32 bytes.
        std::snprintf(name, sizeof name, "tesmora-test-%08x", random());
        std::error_code error;
        // Creation fails when the name is taken, so each folder is fresh.
        if (std::filesystem::create_directory(base / name, error)) {
            std::filesystem::permissions(base / name, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, error);
            path_ = Utf8Path(base / name);
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // A test may have taken rights away from the folder, and without them its entries could not be
    // listed or deleted. The error_code overloads keep a file system error from throwing out of
    // the destructor.
    std::filesystem::permissions(NativePath(path_), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(NativePath(path_), ignored);
}

std::string TempFolder::PathOf(std::string_view name) const {
    return path_ + Separator + std::string(name);
}

std::string TempFolder::Write(std::string_view name, std::string_view bytes) const {
    const std::string path = PathOf(name);
    std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
    return path;
}

std::string TempFolder::MakeFolder(std::string_view name) const {
    const std::string path = PathOf(name);
    std::filesystem::create_directory(NativePath(path));
    return path;
}

std::string TempFolder::MakeSparseFile(std::string_view name, std::uintmax_t size) const {
    // resize_file needs an existing file, so an empty one is written first; growing it then fills
    // it with zero bytes.
    const std::string path = Write(name, "");
    std::filesystem::resize_file(NativePath(path), size);
    return path;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(NativePath(path), std::ios::binary);
    // EXPECT_TRUE does not return, so after a failed open the function goes on and gives an empty
    // string.
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement that contains `from` is not
    // replaced again: "\n" becomes "\r\n" once. `from` must not be empty, as an empty match is
    // found at every place.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string WithLineEnds(std::string_view text) {
    return ReplaceAll(std::string(text), "\n", TextLineEnd);
}

namespace {

// The views point into `text`, which must outlive them. A final LF adds no empty line: "a\n" and
// "a" both give the one line "a".
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return lines;
}

} // namespace

std::string LineDiff(std::string_view expected, std::string_view actual) {
    if (expected == actual) {
        return {};
    }
    const auto a = SplitLines(expected);
    const auto b = SplitLines(actual);
    // Longest common subsequence; reports are short enough for the full table.
    std::vector<std::vector<std::size_t>> common(a.size() + 1,
                                                 std::vector<std::size_t>(b.size() + 1));
    // common[i][j] is the length of the longest common subsequence of the lines from a[i] and from
    // b[j] on. It depends on the next row and column, so the table is filled from the end; the
    // extra row and column stay zero.
    for (std::size_t i = a.size(); i-- > 0;) {
        for (std::size_t j = b.size(); j-- > 0;) {
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1
                                        : std::max(common[i + 1][j], common[i][j + 1]);
        }
    }
    std::string diff;
    std::size_t i = 0;
    std::size_t j = 0;
    // Walks forward along the longest common subsequence. A tie takes the actual line first: "a\n"
    // against "b\n" gives "+ b" and then "- a". Testing i == a.size() before the table lookup
    // keeps i + 1 inside the table.
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            diff.append("  ").append(a[i++]).push_back('\n');
            ++j;
        } else if (j < b.size() && (i == a.size() || common[i][j + 1] >= common[i + 1][j])) {
            diff.append("+ ").append(b[j++]).push_back('\n');
        } else {
            diff.append("- ").append(a[i++]).push_back('\n');
        }
    }
    // SplitLines drops this difference, so without the note "a" against "a\n" would show no "-" or
    // "+" line.
    if (expected.ends_with('\n') != actual.ends_with('\n')) {
        diff.append("(the texts differ in their final line end)\n");
    }
    return diff;
}

} // namespace tesmora::test
