/*
 * Loads language files made of "number = text" and "name = value" lines into a
 * cTranslationCompare, then checks the texts, how often each was defined, the metadata, the
 * ignored lines and the line numbers. The table test writes each row to a temporary file and
 * passes the loaded store to ExpectStore, which compares it all with the row. The tests after it
 * each take one concern, such as line ends, failed loads, reloading, limits, or finding entries
 * again in a long file. Some load through a file, others hand their bytes straight to
 * LoadFromBytes.
 */
#include "model/cTranslationCompare.h"

#include "support/NamedRows.h"
#include "util/FileReader.h"
#include "util/SystemEntries.h"
#include "util/TempFolder.h"
#include "util/TextCodec.h"

#include <climits>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace tesmora {
namespace {

using test::TempFolder;

std::u16string U16(const std::string& utf8) {
    return text::FromUtf8(utf8);
}

// The value is that of the last definition in the file, while the count covers all of them: "5 =
// A" then "5 = B" gives "B" with a count of 2.
struct ExpectedText {
    std::int16_t number;
    std::u16string value;
    std::int16_t count = 1;
};
struct Meta {
    std::u16string key;
    std::u16string value;
};
// The line is counted from 1 over the physical lines, so blank lines, comments and lines that
// store nothing move it on as well.
struct Ignored {
    std::uint32_t line;
    std::u16string text;
};
// The bytes are a std::string, not a C string, so that a row can hold a NUL in the middle. The
// defaults let a row leave out its last lists, but a list skipped before another one must be
// written as {}.
struct LoadCase {
    const char* name;
    std::string bytes;
    std::vector<ExpectedText> texts = {};
    std::vector<Meta> metadata = {}; // the reserved "file" entry follows these
    std::vector<Ignored> ignored = {};
};

using tesmora::testing::PrintTo;

// Compares the whole store with what a row expects, so nothing else may creep in.
void ExpectStore(const cTranslationCompare& store, const LoadCase& row, std::u16string_view file) {
    for (std::int16_t n = 1; n <= MaxTextNumber; ++n) {
        // A number that the row doesn't list must read as empty with a count of 0, so a text
        // stored under the wrong number fails twice: where it is missing and where it turned up.
        const ExpectedText* expected = nullptr;
        for (const ExpectedText& t : row.texts) {
            if (t.number == n) {
                expected = &t;
            }
        }
        EXPECT_EQ(store.GetTranslation(n), expected ? expected->value : u"") << "text " << n;
        EXPECT_EQ(store.GetTranslationNb(n), expected ? expected->count : 0) << "count " << n;
    }
    // One buffer over every number, upwards and downwards, as the check walks
    // them: each text whole, whatever the one before left in the buffer.
    std::u16string reused = u"what the buffer held before the walk";
    for (const bool upwards : {true, false}) {
        for (std::int16_t step = 0; step < MaxTextNumber; ++step) {
            // Step 0 gives 1 on the way up and MaxTextNumber on the way down, and the last step
            // gives the opposite end. Both directions matter, since a longer text may come before
            // a shorter one in one of them only.
            const auto n = static_cast<std::int16_t>(upwards ? step + 1 : MaxTextNumber - step);
            store.GetTranslation(n, reused);
            ASSERT_EQ(reused, store.GetTranslation(n)) << "text " << n << " into a used buffer";
        }
    }
    // The one more is the reserved "file" entry, which stands after the file's own entries. A
    // wrong count ends the check here, before the loop asks for entries that may not exist.
    ASSERT_EQ(store.MetadataCount(), row.metadata.size() + 1);
    for (std::size_t i = 0; i < row.metadata.size(); ++i) {
        EXPECT_EQ(store.GetMetadata(i).Key, row.metadata[i].key) << "entry " << i;
        EXPECT_EQ(store.GetMetadata(i).Value, row.metadata[i].value) << "entry " << i;
    }
    // The same entries undecoded, one at a time or visited, cut into pieces
    // of a character or two.
    auto inPieces = [](const TextView& text) {
        std::u16string whole;
        TextReader reader(text, 4);
        // An empty piece means the end, so a reader that gave one too early would cut the text
        // short and fail the comparison with Decoded().
        for (std::u16string_view piece = reader.Next(); !piece.empty(); piece = reader.Next()) {
            whole += piece;
        }
        return whole;
    };
    std::vector<std::string> read;
    std::vector<std::string> visited;
    // Turns an entry into one string such as "3 language = French", so that the two ways of
    // walking can be compared as whole lists, order and length included. On the way it checks that
    // the pieces add up to the decoded text.
    auto describe = [&](const MetadataText& entry) {
        EXPECT_EQ(inPieces(entry.Key), entry.Key.Decoded());
        EXPECT_EQ(inPieces(entry.Value), entry.Value.Decoded());
        return std::to_string(entry.LineNumber) + " " + text::ToUtf8(inPieces(entry.Key)) + " = " +
               text::ToUtf8(inPieces(entry.Value));
    };
    MetadataTextReader entries = store.ReadMetadataTexts();
    // The same entry object is filled again at each step, so what is needed of it is turned into a
    // string before the next call.
    for (MetadataText entry; entries.Next(entry);) {
        read.push_back(describe(entry));
    }
    store.VisitMetadataTexts(
        [&](const MetadataText& entry) { visited.push_back(describe(entry)); });
    std::vector<std::string> expected;
    // The reserved "file" entry is left out here: neither walk may give it, though GetMetadata
    // does at the last index. The line numbers come from GetMetadataLine, so this part proves only
    // that the ways of reading agree; the numbers themselves are checked in a later test.
    for (std::size_t i = 0; i < row.metadata.size(); ++i) {
        expected.push_back(std::to_string(store.GetMetadataLine(i)) + " " +
                           text::ToUtf8(row.metadata[i].key) + " = " +
                           text::ToUtf8(row.metadata[i].value));
    }
    EXPECT_EQ(read, expected);
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(store.GetMetadata(row.metadata.size()).Key, u"file");
    EXPECT_EQ(store.GetMetadata(row.metadata.size()).Value, file);
    // Lines dropped without being recorded, such as comments, blank lines and lines without "=",
    // must not show up in this count.
    ASSERT_EQ(store.IgnoredLineCount(), row.ignored.size());
    for (std::size_t i = 0; i < row.ignored.size(); ++i) {
        EXPECT_EQ(store.GetIgnoredLine(i).LineNumber, row.ignored[i].line) << "ignored " << i;
        EXPECT_EQ(store.GetIgnoredLine(i).Text, row.ignored[i].text) << "ignored " << i;
    }
}

class LoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadTest, StoresTextsCountsMetadataAndIgnoredLines) {
    const LoadCase& row = GetParam();
    const TempFolder folder;
    const std::string path = folder.Write("sample.lng", row.bytes);
    cTranslationCompare store;
    // Stops on a failed load, as comparing an empty store would only add hundreds of failures that
    // hide the first.
    ASSERT_TRUE(store.LoadTranslations(U16(path)));
    EXPECT_TRUE(store.TransLoaded);
    EXPECT_EQ(store.LoadFailure(), u"");
    ExpectStore(store, row, u"sample.lng");
}

// The first "=" splits a line, and one character on each side of it is dropped, whatever it is:
// "12=Open" defines text 1 as "pen", and "4 = a = b" gives "a = b". With nothing to drop on one
// side, as in "=x" or "5 =", the line is ignored and recorded, while "6 = " defines an empty text.
// A key that reads as a number outside the table is recorded as ignored too. Text numbers may take
// odd forms, so "9.4" means 9, but "0x10" is a name and goes to the metadata.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadTest,
    ::testing::Values(
        LoadCase{"texts_and_metadata",
                 "1 = Open\r\n2 = Close\r\nlanguage = French\r\n",
                 {{1, u"Open"}, {2, u"Close"}},
                 {{u"language", u"French"}}},
        LoadCase{"last_definition_wins", "5 = A\r\n5 = B\r\n", {{5, u"B", 2}}},
        LoadCase{"leading_zeros", "0007 = x\r\n", {{7, u"x"}}},
        LoadCase{"comment_only_at_line_start", "//3 = x\r\n3 = a // b\r\n", {{3, u"a // b"}}},
        LoadCase{"blanks_beyond_the_one_dropped_stay",
                 "12  = x\r\n13 =  y\r\n language  = z\r\n",
                 {{12, u"x"}, {13, u" y"}},
                 {{u" language ", u"z"}}},
        LoadCase{"character_beside_equals_dropped_whatever_it_is", "12=Open\r\n", {{1, u"pen"}}},
        LoadCase{"later_equals_stay_in_the_value",
                 "4 = a = b\r\nx = =\r\n",
                 {{4, u"a = b"}},
                 {{u"x", u"="}}},
        LoadCase{"empty_value", "language = \r\n6 = \r\n", {{6, u""}}, {{u"language", u""}}},
        LoadCase{
            "duplicate_metadata_kept_in_order",
            "version = 1\r\nVersion = 2\r\nversion = 3\r\nfile = other.lng\r\n",
            {},
            {{u"version", u"1"}, {u"Version", u"2"}, {u"version", u"3"}, {u"file", u"other.lng"}}},
        LoadCase{"skipped_lines", "\r\n   \r\nno equals sign\r\n// 1 = x\r\n//\r\n"},
        LoadCase{"empty_file", ""},
        LoadCase{"ignored_lines_with_physical_numbers",
                 "// header\r\n=x\r\n5 =\r\n\r\n600 = big\r\n0 = zero\r\n1e999 = huge\r\n"
                 "-1 = negative\r\n0.5 = half\r\n7 = kept\r\n=\r\n",
                 {{7, u"kept"}},
                 {},
                 {{2, u"=x"},
                  {3, u"5 ="},
                  {5, u"600 = big"},
                  {6, u"0 = zero"},
                  {7, u"1e999 = huge"},
                  {8, u"-1 = negative"},
                  {9, u"0.5 = half"},
                  {11, u"="}}},
        LoadCase{"usual_shape_at_its_edges",
                 "0 = zero\r\n000 = zeros\r\n512 = last\r\n513 = over\r\n1234 = four\r\n"
                 "12 =x\r\n12  = y\r\n7 = ",
                 {{12, u"y", 2}, {512, u"last"}, {7, u""}},
                 {},
                 {{1, u"0 = zero"}, {2, u"000 = zeros"}, {4, u"513 = over"}, {5, u"1234 = four"}}},
        LoadCase{"every_line_end",
                 "1 = a\n2 = b\r3 = c\r\n\r\n= x\n\r\r\n=y",
                 {{1, u"a"}, {2, u"b"}, {3, u"c"}},
                 {},
                 {{5, u"= x"}, {8, u"=y"}}},
        LoadCase{"unusual_numeric_forms",
                 "+8 = p\r\n9.4 = q\r\n1e1 = r\r\n 11\t = s\r\n",
                 {{8, u"p"}, {9, u"q"}, {10, u"r"}, {11, u"s"}}},
        LoadCase{"numbers_that_are_names",
                 "0x10 = a\r\n1,5 = b\r\n",
                 {},
                 {{u"0x10", u"a"}, {u"1,5", u"b"}}},
        LoadCase{"utf8_with_byte_order_mark",
                 "\xEF\xBB\xBF"
                 "1 = \xC3\x89t\xC3\xA9\r\nlanguage = Fran\xC3\xA7"
                 "ais\r\n",
                 {{1, u"\u00C9t\u00E9"}},
                 {{u"language", u"Fran\u00E7ais"}}},
        LoadCase{"utf8_without_byte_order_mark",
                 "1 = \xE2\x82\xAC 5\r\nlanguage = Fran\xC3\xA7"
                 "ais\r\n",
                 {{1, u"\u20AC 5"}},
                 {{u"language", u"Fran\u00E7ais"}}},
        LoadCase{"windows_1252",
                 "1 = \x80 5\r\nlanguage = Fran\xE7"
                 "ais\r\n2 = \x93"
                 "Aper\xE7u\x94\r\n",
                 {{1, u"\u20AC 5"}, {2, u"\u201CAper\u00E7u\u201D"}},
                 {{u"language", u"Fran\u00E7ais"}}},
        LoadCase{"byte_order_mark_keeps_utf8_despite_bad_bytes",
                 "\xEF\xBB\xBF"
                 "1 = caf\xE9\r\n",
                 {{1, u"caf\uFFFD"}}},
        LoadCase{"byte_order_mark_only_at_the_start",
                 "1 = a\r\n\xEF\xBB\xBF"
                 "2 = b\r\n",
                 {{1, u"a"}},
                 {{u"\uFEFF2", u"b"}}},
        LoadCase{"accented_characters_beside_equals_utf8",
                 "12\xC3\xA9=xy\r\nab\xC3\xA9=\xC3\xA9z\r\n",
                 {{12, u"y"}},
                 {{u"ab", u"z"}}},
        LoadCase{"accented_characters_beside_equals_1252",
                 "12\xE9=xy\r\nab\xE9=\xE9z\r\n",
                 {{12, u"y"}},
                 {{u"ab", u"z"}}},
        // Characters that UTF-8 would split otherwise, blocks before the byte
        // that makes the file Windows-1252.
        LoadCase{"split_as_1252_though_well_formed_before_a_later_bad_byte",
                 "12\xC3\xA9=xy\r\nab\xC3\xA9=\xC3\xA9z\r\n" + std::string(150, 'x') +
                     "\r\n5 = caf\xE9\r\n",
                 {{5, u"caf\u00E9"}},
                 {{u"12\u00C3", u"y"}, {u"ab\u00C3", u"\u00A9z"}}},
        // A character outside the BMP beside the "=" goes whole, both units.
        LoadCase{
            "pair_beside_equals_dropped_whole",
            "k\xF0\x9F\x98\x80=\xF0\x9F\x98\x80v\r\n9 =\xF0\x9F\x98\x80"
            "abc\r\n8\xF0\x9F\x98\x80= x\r\n\xC3\xA9\xF0\x9F\x98\x80=\xC3\xA9\xF0\x9F\x98\x80\r\n",
            {{8, u"x"}, {9, u"abc"}},
            {{u"k", u"v"}, {u"\u00E9", u"\U0001F600"}}},
        LoadCase{"ill_formed_bytes_beside_equals_in_utf8",
                 "\xEF\xBB\xBF"
                 "k\x80\x80= v\r\n7 =\xE2\x82"
                 "ab\r\n",
                 {{7, u"ab"}},
                 {{u"k\uFFFD", u"v"}}},
        // Keys and values longer than a piece, and a text after them.
        LoadCase{"long_keys_utf8",
                 std::string(40000, 'k') + "\xC3\xA9\xE2\x82\xAC = v\r\nlanguage" +
                     std::string(40000, ' ') + "\xF0\x9F\x98\x80= " + std::string(40000, 'w') +
                     "\r\n1 = t\r\n",
                 {{1, u"t"}},
                 {{std::u16string(40000, u'k') + u"\u00E9\u20AC", u"v"},
                  {u"language" + std::u16string(40000, u' '), std::u16string(40000, u'w')}}},
        LoadCase{"long_keys_1252",
                 std::string(40000, 'k') + "\xE9\x80 = v\r\nlanguage" + std::string(40000, ' ') +
                     "\xE9= " + std::string(40000, 'w') + "\r\n1 = t\r\n",
                 {{1, u"t"}},
                 {{std::u16string(40000, u'k') + u"\u00E9\u20AC", u"v"},
                  {u"language" + std::u16string(40000, u' '), std::u16string(40000, u'w')}}},
        // Control characters below CR are marked with the line ends, and passed over.
        LoadCase{"control_characters_below_cr_stay_in_their_lines",
                 "1 = a\tb\x0B\x0C\r\n2 =\t\tc\r\n\t3 = d\n" + std::string(70, '\t') + "=\r\n",
                 {{1, u"a\tb\x0B\x0C"}, {2, u"\tc"}, {3, u"d"}},
                 {},
                 {{4, std::u16string(70, u'\t') + u"="}}},
        LoadCase{"nul_is_an_ordinary_character",
                 std::string("1 = a\0b\r\n", 9),
                 {{1, std::u16string(u"a\0b", 3)}}}),
    [](const ::testing::TestParamInfo<LoadCase>& row) { return std::string(row.param.name); });

TEST(cTranslationCompareTest, MetadataLookups) {
    const TempFolder folder;
    const std::string longName(1000, 'n');
    const std::string path = folder.Write(
        "meta.lng", "version = 1\r\nversion = 2\r\nVersion = 3\r\nlanguage = \r\nfile = x.lng\r\n"
                    "\xC3\xA9t\xC3\xA9 = summer\r\n" +
                        longName + " = long\r\n");
    // The rows below hold views, so this string has to live as long as they do.
    const std::u16string longId = U16(longName);
    cTranslationCompare store;
    ASSERT_TRUE(store.LoadTranslations(U16(path)));
    struct Row {
        const char* name;
        std::u16string_view id;
        std::u16string_view value;
    };
    const Row rows[] = {
        {"last of a name wins", u"version", u"2"},
        {"case-sensitive", u"Version", u"3"},
        {"empty value reads as not set", u"language", u""},
        {"reserved file entry overrides the file's own", u"file", u"meta.lng"},
        {"absent", u"date", u""},
        {"no trimming", u"version ", u""},
        {"a name with other characters than ASCII", u"\u00E9t\u00E9", u"summer"},
        {"the same name less its last character", u"\u00E9t", u""},
        {"a long name", longId, u"long"},
        {"a long name less one character", std::u16string_view(longId).substr(1), u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(store.GetTransMetadata(row.id), row.value);
    }
}

// Each line counts, whatever ends it or whatever it holds, so that a line
// number opens the right line in an editor.
TEST(cTranslationCompareTest, LinesOfDefinitionsAndMetadata) {
    cTranslationCompare store;
    // A lone CR and a lone LF each end one line, as CR LF does. Were CR LF taken for two ends, or
    // a lone CR for none, the numbers of the lines after it would shift.
    ASSERT_TRUE(store.LoadFromBytes("\xEF\xBB\xBF"
                                    "// comment\r\n"     // 1
                                    "5 = A\r\n"          // 2
                                    "\r\n"               // 3
                                    "version = 1\r"      // 4, lone CR
                                    "5 = B\n"            // 5, lone LF
                                    "no equals sign\r\n" // 6
                                    "600 = far\r\n"      // 7, ignored
                                    "version = 2\r\n"    // 8
                                    "0005 = C\r\n"       // 9
                                    "7 = only\r\n"       // 10
                                    "language = \r\n",   // 11
                                    u"lines.lng"));
    struct Row {
        const char* name;
        std::int16_t number;
        std::vector<std::uint32_t> lines;
    };
    const Row rows[] = {
        {"every definition in file order", 5, {2, 5, 9}},
        {"one definition", 7, {10}},
        {"never defined", 8, {}},
        {"out of range", 600, {}},
        {"below the table", 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(store.GetDefinitionLines(row.number), row.lines);
        // With several definitions the line is that of the last one, the one whose text is kept: 9
        // for text 5. Lines count from 1, so 0 is free to mean that the number has no definition.
        EXPECT_EQ(store.GetTranslationLine(row.number), row.lines.empty() ? 0 : row.lines.back());
    }
    struct MetaRow {
        const char* name;
        std::u16string_view id;
        std::uint32_t line;
    };
    // A line of 11 for "language" and 0 for "date" separates a name set to nothing from a name
    // that isn't there.
    const MetaRow metaRows[] = {
        {"last of a name", u"version", 8},
        {"empty value still has its line", u"language", 11},
        {"absent", u"date", 0},
        {"reserved file entry has no line", u"file", 0},
    };
    for (const MetaRow& row : metaRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(store.GetTransMetadataLine(row.id), row.line);
    }
    ASSERT_EQ(store.MetadataCount(), 4u);
    EXPECT_EQ(store.GetMetadataLine(0), 4u);
    EXPECT_EQ(store.GetMetadataLine(1), 8u);
    EXPECT_EQ(store.GetMetadataLine(2), 11u);
    EXPECT_EQ(store.GetMetadataLine(3), 0u);
    EXPECT_EQ(store.GetIgnoredLine(0).LineNumber, 7u);

    // A new load forgets the lines of the previous one.
    ASSERT_TRUE(store.LoadFromBytes("5 = X\r\n", u"other.lng"));
    // Text 5 had three lines before; a load that added to the old list would give four here.
    EXPECT_EQ(store.GetDefinitionLines(5), std::vector<std::uint32_t>{1});
    EXPECT_EQ(store.GetDefinitionLines(7), std::vector<std::uint32_t>{});
    EXPECT_EQ(store.GetTransMetadataLine(u"version"), 0u);
}

// Line ends are found a block of 64 bytes at a time. A first line of every
// length moves the lines after it, and so each of their ends and each CR LF,
// over every place of a block, the pair split between two blocks included;
// and the file ends at every place of its last block, with or without an end.
TEST(cTranslationCompareTest, LinesEndAtEveryPlaceOfABlock) {
    // The last line has no end of its own, so each of the endings tried below can be put after it.
    const std::string lines = "1 = a\r\n22 = bb\r333 = c=c\n4 = \r\nname = v\r\n5 =x\r\n"
                              "// 6 = no\r\n600 = far\r\n7 = x";
    for (std::size_t first = 0; first < 140; ++first) {
        for (const std::string_view last : {"", "\r\n", "\r", "\n"}) {
            SCOPED_TRACE(::testing::Message() << "a first line of " << first << " bytes, then "
                                              << (last.empty() ? "no line end" : "a line end"));
            cTranslationCompare store;
            ASSERT_TRUE(store.LoadFromBytes(
                std::string(first, 'p') + "\r\n" + lines + std::string(last), u"moved.lng"));
            const struct {
                std::int16_t number;
                std::u16string_view text;
                std::uint32_t line;
            } texts[] = {{1, u"a", 2}, {22, u"bb", 3}, {333, u"c=c", 4}, {4, u"", 5},
                         {5, u"", 7},  {6, u"", 0},    {7, u"x", 10}};
            for (const auto& text : texts) {
                EXPECT_EQ(store.GetTranslation(text.number), text.text) << "text " << text.number;
                EXPECT_EQ(store.GetTranslationNb(text.number), text.line == 0 ? 0 : 1)
                    << "text " << text.number;
                EXPECT_EQ(store.GetTranslationLine(text.number), text.line)
                    << "text " << text.number;
            }
            EXPECT_EQ(store.GetTransMetadata(u"name"), u"v");
            EXPECT_EQ(store.GetTransMetadataLine(u"name"), 6u);
            ASSERT_EQ(store.IgnoredLineCount(), 1u);
            EXPECT_EQ(store.GetIgnoredLine(0).LineNumber, 9u);
            EXPECT_EQ(store.GetIgnoredLine(0).Text, u"600 = far");
        }
    }
}

// The usual "123 = " shape is read a word at a time, which needs a few bytes
// after the line's start; a last line shorter than that reads as any other.
TEST(cTranslationCompareTest, UsualShapeInTheLastBytesOfAFile) {
    struct Row {
        const char* last;
        std::int16_t number;
        std::u16string_view text;
        std::size_t ignored;
    };
    // "9 =" and "9 = " differ by one blank: the first has nothing after the "=" and is ignored,
    // the second is an empty text. Each row gives 1 for a line that must be recorded as ignored
    // and 0 for one that must define its text.
    const Row rows[] = {
        {"9 =", 9, u"", 1},       {"9 = ", 9, u"", 0},       {"9 = a", 9, u"a", 0},
        {"9 = ab", 9, u"ab", 0},  {"9 = abc", 9, u"abc", 0}, {"99 = ", 99, u"", 0},
        {"99 = a", 99, u"a", 0},  {"512 = ", 512, u"", 0},   {"512 = a", 512, u"a", 0},
        {"513 = a", 513, u"", 1}, {"9 =  a", 9, u" a", 0},   {"9 = =", 9, u"=", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.last);
        // Without a line end the row's last byte is also the last of the data; with CR LF two more
        // bytes follow, so the same line is read with different room after it.
        for (const std::string_view end : {"", "\r\n"}) {
            cTranslationCompare store;
            ASSERT_TRUE(
                store.LoadFromBytes("1 = x\r\n" + std::string(row.last) + std::string(end), u"a"));
            // The line before must be stored as usual, whatever is done for the short one.
            EXPECT_EQ(store.GetTranslation(1), u"x");
            EXPECT_EQ(store.GetTranslation(row.number), row.text);
            EXPECT_EQ(store.GetTranslationNb(row.number), row.ignored == 0 ? 1 : 0);
            EXPECT_EQ(store.IgnoredLineCount(), row.ignored);
        }
    }
}

TEST(cTranslationCompareTest, GetFileName) {
    struct Row {
        std::u16string_view path;
        std::u16string_view name;
    };
    // Either slash ends a folder's name, even when a path mixes the two, so what follows the last
    // slash of any kind is the file's name. A path that ends in a slash leaves an empty name.
    const Row rows[] = {
        {u"C:\\lang\\english.lng", u"english.lng"},
        {u"english.lng", u"english.lng"},
        {u"C:\\lang\\", u""},
        {u"/usr/share/tesmora/english.lng", u"english.lng"},
        {u"/a\\b/c.lng", u"c.lng"},
        {u"/a/b\\c.lng", u"c.lng"},
        {u"", u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(text::ToUtf8(row.path));
        EXPECT_EQ(cTranslationCompare::GetFileName(row.path), row.name);
    }
}

TEST(cTranslationCompareTest, FailedLoadsLeaveAnEmptyStore) {
    const TempFolder folder;
    const std::string good = folder.Write("good.lng", "1 = Open\r\nlanguage = English\r\n");
    const test::SystemEntries entries(folder);
    folder.MakeFolder("folder.lng");
    // 0x4000001 is 67,108,865 bytes, one more than 64 MiB, so the file is refused for its size by
    // the smallest excess. Being sparse, it need not take that room on the disk.
    folder.MakeSparseFile("huge.lng", 0x4000001);

    struct Row {
        const char* name;
        std::u16string path;
        std::u16string_view failure;
    };
    const Row rows[] = {
        {"missing", U16(folder.PathOf("missing.lng")), u"no such file"},
        {"folder", U16(folder.PathOf("folder.lng")), u"a folder"},
        // An empty name names no file, not the folder it would be taken for.
        {"empty path", u"", u"no such file"},
        // Windows keeps its pipes apart from the files: the file tests find none.
        {"pipe without a writer", U16(entries.Pipe()),
         entries.PipeIsAnEntry() ? u"not a regular file" : u"no such file"},
        {"device", U16(entries.Device()), u"not a regular file"},
        {"too large", U16(folder.PathOf("huge.lng")), u"larger than 64 MiB"},
        {"read error", U16(entries.ReadError()), entries.ReadErrorReason()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        cTranslationCompare store;
        // A good file is loaded first, so that each failure has texts and metadata to clear; on a
        // new store the checks below would pass without any clearing.
        ASSERT_TRUE(store.LoadTranslations(U16(good)));
        EXPECT_FALSE(store.LoadTranslations(row.path));
        EXPECT_EQ(store.LoadFailure(), row.failure);
        EXPECT_FALSE(store.TransLoaded);
        EXPECT_EQ(store.GetTranslation(1), u"");
        EXPECT_EQ(store.GetTranslationNb(1), 0);
        // Not even the reserved "file" entry is left, whereas an empty file that loads well still
        // has that one entry. The count therefore tells a failed load from an empty file.
        EXPECT_EQ(store.MetadataCount(), 0u);
        EXPECT_EQ(store.GetTransMetadata(u"file"), u"");
    }
}

TEST(cTranslationCompareTest, LoadingReplacesAndClearingEmpties) {
    const TempFolder folder;
    const std::string second = folder.Write("second.lng", "2 = B\r\n");
    // A first file read once, and one read twice, as a late byte makes it
    // Windows-1252 after a line was split beside an accented letter.
    const std::string firsts[] = {"1 = A\r\n=x\r\nlanguage = One\r\n",
                                  "1 = A\r\n=x\r\nlanguage\xC3\xA9=One\r\n" +
                                      std::string(150, 'x') + "\r\n\xE9\r\n"};
    for (const std::string& bytes : firsts) {
        // The two files differ in size, which is enough to tell in a failure message which one was
        // loaded.
        SCOPED_TRACE(bytes.size());
        const std::string first = folder.Write("first.lng", bytes);
        cTranslationCompare store;
        EXPECT_FALSE(store.TransLoaded);
        ASSERT_TRUE(store.LoadTranslations(U16(first)));
        EXPECT_EQ(store.GetTranslation(1), u"A");
        ASSERT_TRUE(store.LoadTranslations(U16(second)));
        // The second file defines only text 2, so whatever is found for text 1, "language" or the
        // ignored "=x" could only be left over from the first.
        EXPECT_EQ(store.GetTranslation(1), u"");
        EXPECT_EQ(store.GetTranslationNb(1), 0);
        EXPECT_EQ(store.GetTranslationLine(1), 0u);
        EXPECT_EQ(store.GetTranslation(2), u"B");
        EXPECT_EQ(store.GetTransMetadata(u"language"), u"");
        // The single entry is the reserved "file" entry, now with the second file's name.
        EXPECT_EQ(store.MetadataCount(), 1u);
        EXPECT_EQ(store.GetTransMetadata(u"file"), u"second.lng");
        EXPECT_EQ(store.IgnoredLineCount(), 0u);
    }

    cTranslationCompare store;
    ASSERT_TRUE(store.LoadTranslations(U16(second)));

    store.TransLoaded = false; // callers may write it
    EXPECT_FALSE(store.TransLoaded);
    // Set back to true by hand, so that the false read after ClearTranslation comes from that call
    // and not from the line above.
    store.TransLoaded = true;
    store.ClearTranslation();
    EXPECT_FALSE(store.TransLoaded);
    EXPECT_EQ(store.GetTranslation(2), u"");
    EXPECT_EQ(store.MetadataCount(), 0u);
}

TEST(cTranslationCompareTest, NumbersOutsideTheTableReadAsEmpty) {
    const TempFolder folder;
    cTranslationCompare store;
    ASSERT_TRUE(store.LoadTranslations(U16(folder.Write("a.lng", "1 = A\r\n512 = Z\r\n"))));
    // 0 and 513 lie just outside the table's ends, and the two limits are as far off as the
    // argument's type allows. Negative numbers are included because an upper bound alone would let
    // them through to the table.
    for (const std::int16_t n : {std::int16_t{0}, std::int16_t{-1}, std::int16_t{513},
                                 std::int16_t{SHRT_MIN}, std::int16_t{SHRT_MAX}}) {
        EXPECT_EQ(store.GetTranslation(n), u"") << n;
        EXPECT_EQ(store.GetTranslationNb(n), 0) << n;
    }
    EXPECT_EQ(store.GetTranslation(512), u"Z");
}

TEST(cTranslationCompareTest, CountsSaturateAndLongListsAreSearched) {
    std::string bytes;
    // 40,000 definitions of one text are more than a signed 16-bit count can hold: wrapped, the
    // count would read -25,536. It has to stop at 32,767, while the text goes on following the
    // later definitions up to "x39999".
    for (int i = 0; i < 40000; ++i) {
        bytes += "3 = x" + std::to_string(i) + "\r\n";
        bytes += "key" + std::to_string(i) + " = v\r\n";
    }
    bytes += "version = 9\r\n";
    const TempFolder folder;
    cTranslationCompare store;
    ASSERT_TRUE(store.LoadTranslations(U16(folder.Write("many.lng", bytes))));
    EXPECT_EQ(store.GetTranslationNb(3), 32767);
    EXPECT_EQ(store.GetTranslation(3), u"x39999");
    // 40,000 keys, "version" and the reserved "file" entry.
    EXPECT_EQ(store.MetadataCount(), 40002u);
    EXPECT_EQ(store.GetTransMetadata(u"version"), u"9");
    // The first entry of the file, with 40,000 others after it, must still be found by name.
    EXPECT_EQ(store.GetTransMetadata(u"key0"), u"v");
}

// The store finds entries again in the file's bytes from a mark every so many
// entries: each one must come back from wherever it stands, the first, the
// last and those on either side of a mark.
TEST(cTranslationCompareTest, EntriesFarApartComeBackFromTheFileBytes) {
    constexpr int Entries = 400;
    std::string bytes;
    std::uint32_t line = 0;
    std::vector<std::uint32_t> metadataLines;
    std::vector<std::uint32_t> ignoredLines;
    std::vector<std::uint32_t> fiveLines;
    // Each round writes three lines: an entry, a comment and an ignored line. The loop counts
    // lines as it writes them, so the expected numbers don't come from the store. Every `++line`
    // must match one line end added to the bytes, or all later expectations shift.
    for (int i = 0; i < Entries; ++i) {
        bytes += "key" + std::to_string(i) + " = v" + std::to_string(i) + "\r\n";
        metadataLines.push_back(++line);
        bytes += "// a comment between\r\n";
        ++line;
        bytes += "=ignored " + std::to_string(i) + "\n";
        ignoredLines.push_back(++line);
        // Puts "version" right after key10, as entry 11. From there on an entry's index is one
        // more than the number in its key: entry 12 is key11, and entry 400, the last of the file,
        // is key399.
        if (i == 10) {
            bytes += "version = early\r\n";
            metadataLines.push_back(++line);
        }
        if (i % 150 == 0) {
            bytes += "5 = five " + std::to_string(i) + "\r\n";
            fiveLines.push_back(++line);
        }
    }
    cTranslationCompare store;
    {
        std::string copy = bytes;
        ASSERT_TRUE(store.LoadFromBytes(copy, u"far.lng"));
        // Overwrites the caller's bytes before anything is read back, so a store that kept a view
        // of them would return question marks.
        copy.assign(copy.size(), '?');
    }
    ASSERT_EQ(store.MetadataCount(), metadataLines.size() + 1);
    for (const std::size_t i :
         {std::size_t{0}, std::size_t{11}, std::size_t{12}, std::size_t{127}, std::size_t{128},
          std::size_t{129}, std::size_t{256}, metadataLines.size() - 1}) {
        SCOPED_TRACE(i);
        // Undoes the shift that "version" causes: index 128 looks for key127 and "v127".
        const std::string key = i <= 10 ? std::to_string(i) : std::to_string(i - 1);
        EXPECT_EQ(store.GetMetadataLine(i), metadataLines[i]);
        // Entry 11 is "version", whose key doesn't fit the pattern; its value and line are checked
        // by name further down.
        if (i != 11) {
            EXPECT_EQ(store.GetMetadata(i).Key, U16("key" + key));
            EXPECT_EQ(store.GetMetadata(i).Value, U16("v" + key));
        }
    }
    std::size_t walked = 0;
    store.VisitMetadata([&](const MetadataEntry& entry, std::uint32_t entryLine) {
        // Guards the index on the next line. Inside the callback a failed ASSERT leaves only this
        // call, not the test, so the walk would go on and the total after it would fail as well.
        ASSERT_LT(walked, metadataLines.size());
        EXPECT_EQ(entryLine, metadataLines[walked]);
        // Looks entries up by index while the walk is still under way, so the two must not disturb
        // each other.
        EXPECT_EQ(entry.Key, store.GetMetadata(walked).Key);
        EXPECT_EQ(entry.Value, store.GetMetadata(walked).Value);
        ++walked;
    });
    // The walk gives 401 entries and leaves out the reserved "file" entry, which MetadataCount
    // includes.
    EXPECT_EQ(walked, metadataLines.size());
    struct Row {
        const char* name;
        std::u16string_view id;
        std::u16string_view value;
        std::uint32_t line;
    };
    const Row rows[] = {
        {"first entry of the file", u"key0", u"v0", metadataLines[0]},
        {"only entry of a name, far from the end", u"version", u"early", metadataLines[11]},
        {"last entry of the file", u"key399", u"v399", metadataLines.back()},
        {"absent, after reading every block", u"date", u"", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(store.GetTransMetadata(row.id), row.value);
        EXPECT_EQ(store.GetTransMetadataLine(row.id), row.line);
    }

    ASSERT_EQ(store.IgnoredLineCount(), static_cast<std::size_t>(Entries));
    // Its size serves as the index of the line being visited, so the text is compared before the
    // new number is pushed.
    std::vector<std::uint32_t> visited;
    store.VisitIgnoredLines([&](const IgnoredLine& ignored) {
        EXPECT_EQ(ignored.Text, U16("=ignored " + std::to_string(visited.size())));
        visited.push_back(ignored.LineNumber);
    });
    EXPECT_EQ(visited, ignoredLines);
    // Goes from the last line back to the first, so the store can't rely on being asked in file
    // order.
    for (const std::size_t i :
         {std::size_t{399}, std::size_t{128}, std::size_t{127}, std::size_t{0}}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(store.GetIgnoredLine(i).LineNumber, ignoredLines[i]);
        EXPECT_EQ(store.GetIgnoredLine(i).Text, U16("=ignored " + std::to_string(i)));
    }

    // Definitions hundreds of lines apart.
    EXPECT_EQ(store.GetDefinitionLines(5), fiveLines);
    // The text kept is the one from round 300, the last of the three.
    EXPECT_EQ(store.GetTranslationNb(5), 3);
    EXPECT_EQ(store.GetTranslation(5), u"five 300");
}

TEST(cTranslationCompareTest, IgnoredLinesInAnyOrderAndOnlyWhenKept) {
    cTranslationCompare store;
    {
        // The store keeps its own copy: the caller's bytes are gone before the lines are read.
        std::string bytes = "=a\r\n1 = x\n0 = b\r\n\r\n=c";
        ASSERT_TRUE(store.LoadFromBytes(bytes, u"in.lng"));
        bytes.assign(bytes.size(), '?');
    }
    ASSERT_EQ(store.IgnoredLineCount(), 3u);
    // Jumps backwards, forwards and twice to the same line, so an answer may not depend on the
    // line asked for before.
    const std::size_t order[] = {2, 0, 1, 1, 2};
    const std::u16string texts[] = {u"=a", u"0 = b", u"=c"};
    const std::uint32_t lines[] = {1, 3, 5};
    for (const std::size_t i : order) {
        SCOPED_TRACE(i);
        EXPECT_EQ(store.GetIgnoredLine(i).Text, texts[i]);
        EXPECT_EQ(store.GetIgnoredLine(i).LineNumber, lines[i]);
    }
    // With three lines the last index is 2; asking for index 3 must throw and not return some
    // empty line.
    EXPECT_THROW(store.GetIgnoredLine(3), std::out_of_range);

    // Has to be called before the load it is meant for. The "=a" line is then not even counted,
    // while the text after it is stored as usual.
    store.KeepIgnoredLines(false);
    ASSERT_TRUE(store.LoadFromBytes("=a\r\n1 = x\r\n", u"in.lng"));
    EXPECT_EQ(store.IgnoredLineCount(), 0u);
    EXPECT_EQ(store.GetTranslation(1), u"x");
}

TEST(cTranslationCompareTest, DefaultFileIsFrancaisInTheCurrentFolder) {
    const TempFolder folder;
    // The name is cut into two literals because a hex escape takes all the hex digits that follow
    // it: without the cut, the "a" of "ais" would become part of \xA7.
    folder.Write("fran\xC3\xA7"
                 "ais.lng",
                 "language = Fran\xC3\xA7"
                 "ais\r\n");
    const std::filesystem::path previous = std::filesystem::current_path();
    // The current folder belongs to the whole process, so it is put back right after the load. The
    // result waits in `loaded` until then, since a failed ASSERT returns at once and would leave
    // the tests that follow in the temporary folder.
    std::filesystem::current_path(test::NativePath(folder.Path()));
    cTranslationCompare store;
    const bool loaded = store.LoadTranslations();
    std::filesystem::current_path(previous);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(store.GetTransMetadata(u"language"), u"Fran\u00E7ais");
    EXPECT_EQ(store.GetTransMetadata(u"file"), u"fran\u00E7ais.lng");
}

TEST(cTranslationCompareTest, LoadFromBytesRefusesMoreThanAFileMayHold) {
    // One byte over the limit. Taking the first byte off below leaves exactly
    // MaxLanguageFileBytes, which must load, so the two calls pin the limit from both sides.
    const std::string bytes(MaxLanguageFileBytes + 1, '\n');
    cTranslationCompare store;
    EXPECT_FALSE(store.LoadFromBytes(bytes, u"big.lng"));
    EXPECT_EQ(store.LoadFailure(), u"larger than 64 MiB");
    EXPECT_FALSE(store.TransLoaded);
    // The same store is used again, so a refusal must not keep a later load from working. The name
    // is given with a folder here, and the "file" entry keeps only its last part.
    EXPECT_TRUE(store.LoadFromBytes(std::string_view(bytes).substr(1), u"/x/big.lng"));
    EXPECT_EQ(store.GetTransMetadata(u"file"), u"big.lng");
}

} // namespace
} // namespace tesmora
