/*
 * Checks mMisc's existence tests and its substring count against tables of expected answers. The
 * paths come from a temporary folder, the system's special entries and the rows the platform adds,
 * and each path goes through both FileExists and FolderExists. The counting tests cover
 * overlapping matches, empty input and totals past 16 bits.
 */
#include "util/mMisc.h"

#include "util/FileTestRows.h"
#include "util/SystemEntries.h"
#include "util/TempFolder.h"

#include <gtest/gtest.h>
#include <vector>

namespace tesmora {
namespace {

using test::TempFolder;
using test::U16;

TEST(mMiscTest, FileAndFolderTestsOnRealEntries) {
    const TempFolder folder;
    const std::string file = folder.Write("english.lng", "1 = Open\r\n");
    // The literal breaks after \xA7 because the a that follows is a hex digit and would become
    // part of the escape.
    const std::string accented = folder.Write("fran\xC3\xA7"
                                              "ais.lng",
                                              "");
    const std::string sub = folder.MakeFolder("sub");
    const test::SystemEntries entries(folder);

    // After the path come the answers expected of FileExists and FolderExists. The NUL row starts
    // with the path of a real file, so a test that stopped at the NUL would wrongly find it.
    std::vector<test::FileTestRow> rows = {
        {"existing file", U16(file), true, false},
        {"file named in UTF-8", U16(accented), true, false},
        {"file followed by a separator", U16(file + test::Separator), false, false},
        {"folder", U16(sub), false, true},
        {"folder with a trailing separator", U16(sub + test::Separator), false, true},
        {"missing path", U16(folder.PathOf("missing.lng")), false, false},
        {"empty path", u"", false, true}, // the separator is appended: the root
        {"NUL inside the path", U16(file) + u'\0' + u"x", false, false},
        // Windows keeps its pipes apart from the files: the file tests find none.
        {"pipe", U16(entries.Pipe()), entries.PipeIsAnEntry(), false},
        {"device", U16(entries.Device()), true, false},
    };
    for (test::FileTestRow& row : test::PlatformFileTestRows(folder)) {
        rows.push_back(std::move(row));
    }
    for (const test::FileTestRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(mMisc::FileExists(row.path), row.file);
        EXPECT_EQ(mMisc::FolderExists(row.path), row.folderExists);
    }
}

TEST(mMiscTest, CountOccurrences) {
    struct Row {
        const char* name;
        std::u16string_view find;
        std::u16string_view text;
        std::int64_t count;
    };
    // The search moves on by one code unit after a match, not by the match's length: %% is found
    // in %%% at 0 and at 1.
    const Row rows[] = {
        {"two variables", u"%", u"%s of %d", 2},
        {"empty text", u"%", u"", 0},
        {"overlapping matches", u"%%", u"%%%", 2},
        {"doubled percent counts twice", u"%", u"100 %%", 2},
        {"no match", u"%", u"Open", 0},
        {"case-sensitive", u"a", u"AaA", 1},
        {"longer than the text", u"abc", u"ab", 0},
        {"match at both ends", u"x", u"x..x", 2},
        {"code units, not characters", u"\xD83D", u"\U0001F600\U0001F600", 2},
        {"empty search string occurs nowhere", u"", u"abc", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(mMisc::CountOccurrences(row.find, row.text), row.count);
    }
}

TEST(mMiscTest, CountPassesSixteenBits) {
    const std::u16string text(70000, u'%');
    // 70000 is past 65535, the most an unsigned 16-bit count holds. The two-unit search can start
    // at every place but the last, hence 69999.
    EXPECT_EQ(mMisc::CountOccurrences(u"%", text), 70000);
    EXPECT_EQ(mMisc::CountOccurrences(u"%%", text), 69999);
}

} // namespace
} // namespace tesmora
