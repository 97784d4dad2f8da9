// The face-name field of the font records: filled from a text, read back whole.
#include "dialogs/FaceName.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace {

using tesmora::detail::BytesToText;
using tesmora::detail::TextToBytes;

using namespace std::string_literals;

constexpr std::size_t FieldSize = 32;

std::string Repeat(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += piece;
    }
    return text;
}

TEST(TextToBytesTest, FillsTheFieldAndAlwaysEndsItWithANul) {
    struct Row {
        const char* name;
        std::u16string text;
        std::string bytes; // the start of the field; NULs fill the rest
    };
    const Row rows[] = {
        {"five letters", u"Arial", "Arial"},
        {"empty", u"", ""},
        {"31 bytes fill the field", std::u16string(31, u'A'), std::string(31, 'A')},
        {"32 bytes lose the last", std::u16string(32, u'B'), std::string(31, 'B')},
        {"two-byte characters cut between two of them", std::u16string(16, u'\u00E9'),
         Repeat("\xC3\xA9", 15)},
        {"a three-byte character that just fits", std::u16string(28, u'A') + u"\u20AC",
         std::string(28, 'A') + "\xE2\x82\xAC"},
        {"a four-byte character across the end is left out",
         std::u16string(29, u'A') + u"\U0001F600", std::string(29, 'A')},
        {"a lone surrogate becomes a replacement character", u"A\xD800", "A\xEF\xBF\xBD"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::array<char, FieldSize> field;
        field.fill('X'); // an earlier, longer name
        TextToBytes(field, row.text);
        const std::string expected = row.bytes + std::string(FieldSize - row.bytes.size(), '\0');
        EXPECT_EQ(std::string(field.data(), field.size()), expected);
    }
}

TEST(BytesToTextTest, DecodesEveryByteOfTheFieldNulsIncluded) {
    struct Row {
        const char* name;
        std::string field;
        std::u16string text;
    };
    const Row rows[] = {
        {"a name and its NULs", "Arial" + std::string(27, '\0'),
         u"Arial" + std::u16string(27, u'\0')},
        {"a shorter name over a longer one", "Tahoma\0 New Roman"s + std::string(15, '\0'),
         u"Tahoma\0 New Roman"s + std::u16string(15, u'\0')},
        {"no NUL at all", std::string(32, 'Z'), std::u16string(32, u'Z')},
        {"UTF-8 decoded", "Caf\xC3\xA9" + std::string(27, '\0'),
         u"Caf\u00E9" + std::u16string(27, u'\0')},
        {"a character cut by the field's end", std::string(31, 'A') + "\xC3",
         std::u16string(31, u'A') + u"\uFFFD"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(row.field.size(), FieldSize);
        // An array of exactly the field's size, so that a read past it shows.
        std::array<char, FieldSize> field;
        std::copy(row.field.begin(), row.field.end(), field.begin());
        EXPECT_EQ(BytesToText(field), row.text);
    }
}

} // namespace
