#include "util/mMisc.h"

#include "util/TempFolder.h"
#include "util/TextCodec.h"

#include <gtest/gtest.h>

namespace tesmora {
namespace {

using test::TempFolder;

std::u16string U16(const std::string& utf8) {
    return text::FromUtf8(utf8);
}

TEST(mMiscTest, FileAndFolderTestsOnRealEntries) {
    const TempFolder folder;
    const std::string file = folder.Write("english.lng", "1 = Open\r\n");
    const std::string accented = folder.Write("fran\xC3\xA7"
                                              "ais.lng",
                                              "");
    const std::string sub = folder.MakeFolder("sub");

    struct Row {
        const char* name;
        std::u16string path;
        bool file;
        bool folderExists;
    };
    const Row rows[] = {
        {"existing file", U16(file), true, false},
        {"file named in UTF-8", U16(accented), true, false},
        {"file followed by a separator", U16(file + test::Separator), false, false},
        {"folder", U16(sub), false, true},
        {"folder with a trailing separator", U16(sub + test::Separator), false, true},
        {"missing path", U16(folder.PathOf("missing.lng")), false, false},
        {"empty path", u"", false, true}, // the separator is appended: the root
        {"NUL inside the path", U16(file) + u'\0' + u"x", false, false},
    };
    for (const Row& row : rows) {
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
    EXPECT_EQ(mMisc::CountOccurrences(u"%", text), 70000);
    EXPECT_EQ(mMisc::CountOccurrences(u"%%", text), 69999);
}

} // namespace
} // namespace tesmora
