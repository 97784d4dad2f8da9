/*
 * Turns a filter text into a NUL-separated list and then picks description and pattern pairs out
 * of such a list by a 1-based index. The rows for BuildFilterList fix how separators and the
 * closing NULs are laid out, and the rows for PickFilterPattern start from lists of that layout,
 * so a change to the first function's output reaches the second. TrimAtNul is checked by itself,
 * as the step that cuts a padded text at its first NUL.
 */
#include "dialogs/FilterList.h"

#include "support/NamedRows.h"

#include <cctype>
#include <climits>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>

namespace tesmora::detail {
namespace {

using namespace std::string_literals;

TEST(TrimAtNulTest, KeepsWhatStandsBeforeTheFirstNul) {
    struct Row {
        const char* name;
        std::u16string text;
        std::u16string expected;
    };
    // Texts with embedded NULs need the s suffix, which keeps the literal's full length. Built
    // from a plain pointer, u"dir\0a" would end at "dir" and the row would test nothing.
    const Row rows[] = {
        {"empty", u"", u""},
        {"no NUL comes back whole", u"C:/x/a.lng", u"C:/x/a.lng"},
        {"padding", u"a.lng\0\0\0"s, u"a.lng"},
        {"stops at the first of several", u"dir\0a\0b\0\0"s, u"dir"},
        {"leading NUL", u"\0abc"s, u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TrimAtNul(row.text), row.expected);
    }
}

TEST(BuildFilterListTest, EveryBarAndColonBecomesANul) {
    struct Row {
        const char* name;
        std::u16string filter;
        std::u16string expected;
    };
    // A bar or a colon becomes one NUL, and two more close the list. "A|*.a|" therefore ends in
    // three NULs, and "||" gives four with no text at all.
    const Row rows[] = {
        {"default keeps the pattern's blank", u"All (*.*)| *.*", u"All (*.*)\0 *.*\0\0"s},
        {"language files", u"Language files (*.lng)|*.lng", u"Language files (*.lng)\0*.lng\0\0"s},
        {"colon splits like a bar", u"a:b|c:d", u"a\0b\0c\0d\0\0"s},
        {"colon inside a description", u"Drive C: files|*.*", u"Drive C\0 files\0*.*\0\0"s},
        {"empty", u"", u"\0\0"s},
        {"trailing separator", u"A|*.a|", u"A\0*.a\0\0\0"s},
        {"nothing escaped", u"||", u"\0\0\0\0"s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BuildFilterList(row.filter), row.expected);
    }
}

// The two closing NULs count towards the size: 32766 characters give 32768, and one character more
// throws. The last line shows that separators are counted like other characters.
TEST(BuildFilterListTest, OverflowsTheSixteenBitCounterAt32767Characters) {
    EXPECT_EQ(BuildFilterList(std::u16string(32766, u'x')).size(), 32768u);
    EXPECT_THROW(BuildFilterList(std::u16string(32767, u'x')), std::overflow_error);
    EXPECT_THROW(BuildFilterList(std::u16string(70000, u'|')), std::overflow_error);
}

struct PickRow {
    const char* name;
    std::u16string list;
    std::int32_t index;
    std::u16string expected;
};

// Rows print as their names.
using tesmora::testing::PrintTo;

class PickFilterPatternTest : public ::testing::TestWithParam<PickRow> {};

// A pair runs up to its second NUL and the next one starts behind it. In DefaultList the second
// piece is the lone last NUL; having no second NUL, it sends index 3 back to the start. In
// TrailingSeparator that piece does have one, so index 4 stands at the end and stays empty.
TEST_P(PickFilterPatternTest, WalksTheListPieceByPiece) {
    EXPECT_EQ(PickFilterPattern(GetParam().list, GetParam().index), GetParam().expected);
}

const std::u16string DefaultList = u"All (*.*)\0 *.*\0\0"s;
const std::u16string DefaultPair = u"All (*.*)\0 *.*"s;
const std::u16string ThreePairs = u"A\0*.a\0B\0*.b\0C\0*.c\0\0"s;
const std::u16string TrailingSeparator = u"A\0*.a\0B\0*.b\0\0\0"s; // from "A|*.a|B|*.b|"
const std::u16string EmptyFilter = u"\0\0"s;

// Large indexes follow from the period. ThreePairs repeats after four pieces, and 1'000'000'003
// leaves 3 when divided by 4, hence the third pair.
INSTANTIATE_TEST_SUITE_P(
    Indexes, PickFilterPatternTest,
    ::testing::Values(
        PickRow{"default 1 gives the pair", DefaultList, 1, DefaultPair},
        PickRow{"default 2 gives one NUL", DefaultList, 2, u"\0"s},
        PickRow{"default 3 wraps to the pair", DefaultList, 3, DefaultPair},
        PickRow{"default 4 one NUL again", DefaultList, 4, u"\0"s},
        PickRow{"default huge odd index, promptly", DefaultList, INT_MAX, DefaultPair},
        PickRow{"default huge even index, promptly", DefaultList, INT_MAX - 1, u"\0"s},
        PickRow{"three pairs 1", ThreePairs, 1, u"A\0*.a"s},
        PickRow{"three pairs 2", ThreePairs, 2, u"B\0*.b"s},
        PickRow{"three pairs 3", ThreePairs, 3, u"C\0*.c"s},
        PickRow{"three pairs 4 one NUL", ThreePairs, 4, u"\0"s},
        PickRow{"three pairs 5 period four", ThreePairs, 5, u"A\0*.a"s},
        PickRow{"three pairs 7", ThreePairs, 7, u"C\0*.c"s},
        PickRow{"three pairs huge index", ThreePairs, 1'000'000'003, u"C\0*.c"s},
        PickRow{"trailing separator 2", TrailingSeparator, 2, u"B\0*.b"s},
        PickRow{"trailing separator 3 one NUL", TrailingSeparator, 3, u"\0"s},
        PickRow{"trailing separator then stops", TrailingSeparator, 4, u""},
        PickRow{"trailing separator never wraps", TrailingSeparator, INT_MAX, u""},
        PickRow{"empty filter 1 one NUL", EmptyFilter, 1, u"\0"s},
        PickRow{"empty filter 2 empty", EmptyFilter, 2, u""}, PickRow{"empty list", u"", 1, u""},
        PickRow{"empty list huge index", u"", INT_MAX, u""},
        PickRow{"no NUL at all", u"abc", 1, u""},
        PickRow{"one NUL, no second", u"ab\0cd"s, 1, u"ab\0cd"s},
        PickRow{"one NUL, wraps", u"ab\0cd"s, 2, u"ab\0cd"s},
        PickRow{"index 0", DefaultList, 0, u""}, PickRow{"negative index", DefaultList, -1, u""},
        PickRow{"lowest index", ThreePairs, INT_MIN, u""}),
    [](const ::testing::TestParamInfo<PickRow>& row) {
        std::string name = row.param.name;
        // Test names may hold letters, digits and underscores, so "default 1 gives the pair"
        // becomes default_1_gives_the_pair. The cast is needed because isalnum is undefined for
        // negative char values.
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

} // namespace
} // namespace tesmora::detail
