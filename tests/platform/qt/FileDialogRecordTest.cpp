// Reading file dialog records and writing the user's choice back, within the
// bounds the record gives. Buffers are heap blocks of exactly the capacity
// the record names, so the sanitizer build catches any access past it.
#include "platform/qt/FileDialogRecord.h"

#include "platform/DialogErrors.h"

#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tesmora::platform {
namespace {

using namespace std::string_literals;

// Holds n bytes with no spare room and no terminator added, so a text that fills it has no NUL to
// stop a reader. A size of 0 is allowed and gives an empty block.
struct Block {
    explicit Block(std::size_t n, char fill = '\0') : size(n), bytes(new char[n]) {
        std::memset(bytes.get(), fill, n);
    }
    // Takes the length from size and not from a NUL, so comparisons also cover what lies behind a
    // terminator.
    std::string Raw() const { return std::string(bytes.get(), size); }

    std::size_t size;
    std::unique_ptr<char[]> bytes;
};

// The record only borrows the block's memory, so the block has to outlive every call made with the
// record. Members not set here stay zero: no filter list, no title buffer, no flags and filter
// index 0.
OPENFILENAMEA RecordWith(Block& file) {
    OPENFILENAMEA record{};
    record.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    record.lpstrFile = file.bytes.get();
    record.nMaxFile = static_cast<DWORD>(file.size);
    return record;
}

TEST(ReadFileDialogRequestTest, FilterListBecomesPairsOfDescriptionAndPatterns) {
    using Filters = std::vector<FileDialogRequest::Filter>;
    struct Row {
        const char* name;
        // An absent value becomes a null lpstrFilter, which is a different case from a list that
        // is present but empty.
        std::optional<std::string> list;
        Filters expected;
    };
    // The s suffix keeps the NULs inside each literal; a plain literal would be cut at the first
    // one when it became a string. Pairs alternate description and pattern: "Text",
    // "*.txt;*.text", "Lang", "*.lng" make two filters, the first with two patterns. In "A\0\0\0"
    // the pattern is empty, so the pair yields no filter.
    const Row rows[] = {
        {"no list", std::nullopt, {}},
        {"empty list", "\0\0"s, {}},
        {"default, its blank trimmed", "All (*.*)\0 *.*\0\0"s, {{"All (*.*)", {"*.*"}}}},
        {"two pairs, patterns split at semicolons",
         "Text\0*.txt;*.text\0Lang\0*.lng\0\0"s,
         {{"Text", {"*.txt", "*.text"}}, {"Lang", {"*.lng"}}}},
        {"empty patterns dropped", "A\0 ; *.a ;\0\0"s, {{"A", {"*.a"}}}},
        {"a description without its pattern closes the list", "A\0*.a\0B\0\0"s, {{"A", {"*.a"}}}},
        {"a lone description is dropped", "A\0\0\0"s, {}},
        {"an empty description ends the list", "\0*.a\0\0"s, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Block file(4);
        OPENFILENAMEA record = RecordWith(file);
        // The record points into the row's own string, which stays alive because the loop takes
        // rows by reference.
        record.lpstrFilter = row.list ? row.list->c_str() : nullptr;
        FileDialogRequest request;
        ASSERT_EQ(ReadFileDialogRequest(record, request), 0u);
        // Stops the test on a wrong count, since the loop below indexes both lists by the expected
        // size.
        ASSERT_EQ(request.filters.size(), row.expected.size());
        for (std::size_t i = 0; i < row.expected.size(); ++i) {
            EXPECT_EQ(request.filters[i].description, row.expected[i].description);
            EXPECT_EQ(request.filters[i].patterns, row.expected[i].patterns);
        }
    }
}

// nFilterIndex counts from 1 and initialFilter from 0. With two pairs, 2 becomes 1, while 0, 3 and
// the largest DWORD all fall back to 0. Taking one from 0 without a check would wrap around.
TEST(ReadFileDialogRequestTest, FilterIndexOutsideThePairsStartsAtTheFirst) {
    const std::string list = "A\0*.a\0B\0*.b\0\0"s;
    const std::pair<DWORD, std::size_t> rows[] = {{0, 0}, {1, 0}, {2, 1}, {3, 0}, {0xFFFFFFFF, 0}};
    for (const auto& [index, expected] : rows) {
        SCOPED_TRACE(index);
        Block file(4);
        OPENFILENAMEA record = RecordWith(file);
        record.lpstrFilter = list.c_str();
        record.nFilterIndex = index;
        FileDialogRequest request;
        ASSERT_EQ(ReadFileDialogRequest(record, request), 0u);
        EXPECT_EQ(request.initialFilter, expected);
    }
}

TEST(ReadFileDialogRequestTest, ReadsNoFurtherThanTheRecordsBounds) {
    // A proposed name that fills its buffer without a NUL ends at the buffer.
    Block full(8, 'x');
    OPENFILENAMEA record = RecordWith(full);
    FileDialogRequest request;
    ASSERT_EQ(ReadFileDialogRequest(record, request), 0u);
    EXPECT_EQ(request.proposedName, "xxxxxxxx");

    // Texts and lists that never end stop at their caps.
    Block endlessList(MaxFilterListBytes, 'f');
    Block endlessText(MaxRecordTextBytes, 't');
    Block file(4);
    record = RecordWith(file);
    record.lpstrFilter = endlessList.bytes.get();
    EXPECT_EQ(ReadFileDialogRequest(record, request), CDERR_INITIALIZATION);

    // A list whose pairs run right up to the cap is still read.
    Block longList(MaxFilterListBytes, '\0');
    // The description fills the first MaxFilterListBytes - 4 bytes. The last four are its NUL, the
    // '*', the pattern's NUL and the NUL that ends the list, so the final terminator is the last
    // byte that may be read.
    std::memset(longList.bytes.get(), 'd', MaxFilterListBytes - 4);
    longList.bytes[MaxFilterListBytes - 3] = '*';
    record.lpstrFilter = longList.bytes.get();
    ASSERT_EQ(ReadFileDialogRequest(record, request), 0u);
    // The request has been through earlier reads, so exactly one pair also shows that nothing from
    // them is left in the list.
    ASSERT_EQ(request.filters.size(), 1u);
    EXPECT_EQ(request.filters[0].patterns, std::vector<std::string>{"*"});

    for (LPCSTR OPENFILENAMEA::*member :
         {&OPENFILENAMEA::lpstrInitialDir, &OPENFILENAMEA::lpstrTitle,
          &OPENFILENAMEA::lpstrDefExt}) {
        // Starting from a new record leaves one endless member per round, so each refusal can be
        // put down to that member alone.
        record = RecordWith(file);
        record.*member = endlessText.bytes.get();
        EXPECT_EQ(ReadFileDialogRequest(record, request), CDERR_INITIALIZATION);
    }
}

TEST(WriteFileDialogChoiceTest, WritesThePathsWithinTheCapacities) {
    struct Row {
        const char* name;
        DWORD flags;
        std::vector<std::string> files;
        std::size_t maxFile;
        std::size_t maxTitle; // 0: no title buffer
        DWORD result;
        std::string file;  // the whole file buffer afterwards
        std::string title; // the whole title buffer afterwards
        // Both offsets count from the start of the file buffer. The record starts with zeros, so
        // the rows that fail expect them to remain 0.
        WORD fileOffset;
        WORD fileExtension;
    };
    // Used where the path would fit but the title does not: the file buffer must stay as it was,
    // so the title's size has to be checked before the path is written.
    const std::string untouched16(16, '#');
    // "/d/a.lng" is 8 characters and needs 9 bytes with its NUL; the name starts at 3 and the
    // extension at 5. With 8 bytes the buffer gets 9 as a little-endian 16-bit number, "\x09\x00",
    // and with 1 byte not even that fits. Two files take folder "/d" (3 bytes with its NUL), two
    // names of 6 and a closing NUL, 16 in all, so 15 bytes report "\x10\x00". In the root the
    // folder is "/" alone, which puts the first name at 2.
    const Row rows[] = {
        {"fits exactly", 0, {"/d/a.lng"}, 9, 6, 0, "/d/a.lng\0"s, "a.lng\0"s, 3, 5},
        {"one byte short: the size needed comes first",
         0,
         {"/d/a.lng"},
         8,
         6,
         FNERR_BUFFERTOOSMALL,
         "\x09\x00######"s,
         "######",
         0,
         0},
        {"too small for the size needed",
         0,
         {"/d/a.lng"},
         1,
         6,
         FNERR_BUFFERTOOSMALL,
         "#",
         "######",
         0,
         0},
        {"title one byte short",
         0,
         {"/d/a.lng"},
         16,
         5,
         FNERR_BUFFERTOOSMALL,
         untouched16,
         "#####",
         0,
         0},
        {"no title buffer", 0, {"/d/a.lng"}, 9, 0, 0, "/d/a.lng\0"s, "", 3, 5},
        {"no extension points at the NUL",
         0,
         {"/d/README"},
         10,
         7,
         0,
         "/d/README\0"s,
         "README\0"s,
         3,
         9},
        {"trailing dot gives no extension", 0, {"/d/a."}, 6, 3, 0, "/d/a.\0"s, "a.\0"s, 3, 0},
        {"multiple files: folder, names and one more NUL",
         OFN_ALLOWMULTISELECT,
         {"/d/a.lng", "/d/b.lng"},
         16,
         6,
         0,
         "/d\0a.lng\0b.lng\0\0"s,
         "a.lng\0"s,
         3,
         0},
        {"multiple files in the root",
         OFN_ALLOWMULTISELECT,
         {"/a", "/b"},
         7,
         2,
         0,
         "/\0a\0b\0\0"s,
         "a\0"s,
         2,
         0},
        {"multiple files one byte short",
         OFN_ALLOWMULTISELECT,
         {"/d/a.lng", "/d/b.lng"},
         15,
         6,
         FNERR_BUFFERTOOSMALL,
         "\x10\x00#############"s,
         "######",
         0,
         0},
        {"one file in multiple mode closes with two NULs",
         OFN_ALLOWMULTISELECT,
         {"/d/a.lng"},
         10,
         6,
         0,
         "/d/a.lng\0\0"s,
         "a.lng\0"s,
         3,
         5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The '#' fill makes each byte that the call left alone visible in the comparisons below.
        Block file(row.maxFile, '#');
        Block title(row.maxTitle, '#');
        OPENFILENAMEA record = RecordWith(file);
        record.lpstrFileTitle = row.maxTitle == 0 ? nullptr : title.bytes.get();
        record.nMaxFileTitle = static_cast<DWORD>(row.maxTitle);
        FileDialogRequest request;
        request.flags = row.flags;
        // This and the checks after it do not stop the test, so a row that expects an error also
        // has its buffers and offsets compared. The request has no filters, so index 0 names no
        // pair here.
        EXPECT_EQ(WriteFileDialogChoice(request, row.files, 0, record), row.result);
        EXPECT_EQ(file.Raw(), row.file);
        EXPECT_EQ(title.Raw(), row.title);
        EXPECT_EQ(record.nFileOffset, row.fileOffset);
        EXPECT_EQ(record.nFileExtension, row.fileExtension);
    }
}

TEST(WriteFileDialogChoiceTest, ReportsTheFilterIndexAndTheExtensionFlag) {
    struct Row {
        const char* name;
        std::string defaultExt;
        std::string path;
        DWORD flagsIn;
        DWORD flagsOut;
    };
    // The extension flag is worked out anew when there is a default extension: set if the file's
    // differs or is missing, cleared if they match regardless of case or a leading dot. Without a
    // default it passes through, as OFN_READONLY does.
    const Row rows[] = {
        {"no default extension keeps the flag word", "", "/d/a.txt",
         OFN_READONLY | OFN_EXTENSIONDIFFERENT, OFN_READONLY | OFN_EXTENSIONDIFFERENT},
        {"other extension", "lng", "/d/a.txt", OFN_READONLY, OFN_READONLY | OFN_EXTENSIONDIFFERENT},
        {"same extension in other case", "lng", "/d/a.LNG", OFN_EXTENSIONDIFFERENT, 0},
        {"default given with its dot", ".lng", "/d/a.lng", 0, 0},
        {"no extension at all", "lng", "/d/a", 0, OFN_EXTENSIONDIFFERENT},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Block file(32);
        OPENFILENAMEA record = RecordWith(file);
        // A value that no row expects back, so a call that failed to store the index would show.
        record.nFilterIndex = 7;
        FileDialogRequest request;
        request.defaultExt = row.defaultExt;
        // The flags go into the request and record.Flags stays 0, so the result must be built from
        // the request's flags and not from the record's.
        request.flags = row.flagsIn;
        request.filters = {{"A", {"*.a"}}, {"B", {"*.b"}}};
        // The chosen index counts from 0 and the record's from 1, so 1 comes back as 2.
        ASSERT_EQ(WriteFileDialogChoice(request, std::vector{row.path}, 1, record), 0u);
        EXPECT_EQ(record.Flags, row.flagsOut);
        EXPECT_EQ(record.nFilterIndex, 2u);
    }

    // An index that names no pair leaves nFilterIndex as it was; no file at
    // all is the dialog's failure.
    Block file(32);
    OPENFILENAMEA record = RecordWith(file);
    record.nFilterIndex = 7;
    FileDialogRequest request;
    ASSERT_EQ(WriteFileDialogChoice(request, std::vector<std::string>{"/a"},
                                    std::numeric_limits<std::size_t>::max(), record),
              0u);
    EXPECT_EQ(record.nFilterIndex, 7u);
    EXPECT_EQ(WriteFileDialogChoice(request, {}, 0, record), CDERR_DIALOGFAILURE);
}

} // namespace
} // namespace tesmora::platform
