/*
 * Checks how ReadNumericKey sorts a key: a number from 1 to 512 after rounding, a number outside
 * that range, or a plain name. Each row of the table is read twice, as bytes and as UTF-16, and
 * both readings must give the row's kind and number. A separate test feeds it keys with 100,000
 * zeros, where the digit that decides the result stands far from the start.
 */
#include "model/NumericKey.h"

#include "support/NamedRows.h"

#include <gtest/gtest.h>
#include <string>

namespace tesmora {
namespace {

// For a kind other than InRange the rows expect the number 0, and the test checks that as well.
struct KeyCase {
    const char* name;
    std::string_view key;
    NumericKind kind;
    std::int16_t number;
};

using tesmora::testing::PrintTo;

class NumericKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(NumericKeyTest, ClassifiesLikeTheStore) {
    const KeyCase& row = GetParam();
    const NumericKey narrow = ReadNumericKey(row.key);
    EXPECT_EQ(narrow.kind, row.kind);
    EXPECT_EQ(narrow.number, row.number);
    // The wide form must agree with the narrow one.
    const std::u16string wide(row.key.begin(), row.key.end());
    // Each byte was widened by itself, not decoded, so the two bytes of the no-break space row
    // became two units. Neither is a blank to the reader, and the key must stay a name in both
    // forms.
    const NumericKey widened = ReadNumericKey(wide);
    EXPECT_EQ(widened.kind, row.kind);
    EXPECT_EQ(widened.number, row.number);
}

constexpr auto Text = NumericKind::InRange;
constexpr auto Out = NumericKind::OutOfRange;
constexpr auto Name = NumericKind::NotNumeric;

INSTANTIATE_TEST_SUITE_P(
    Keys, NumericKeyTest,
    ::testing::Values(
        KeyCase{"plain", "12", Text, 12}, KeyCase{"leading zeros", "0007", Text, 7},
        KeyCase{"blanks around", " \t12 \t", Text, 12}, KeyCase{"lowest", "1", Text, 1},
        KeyCase{"highest", "512", Text, 512}, KeyCase{"plus sign", "+5", Text, 5},
        KeyCase{"fraction rounds down", "12.4", Text, 12},
        KeyCase{"fraction rounds up", "12.6", Text, 13},
        KeyCase{"half to even, down", "2.5", Text, 2}, KeyCase{"half to even, up", "3.5", Text, 4},
        KeyCase{"just above a half", "2.500000000000000000001", Text, 3},
        KeyCase{"point first", ".9", Text, 1}, KeyCase{"point last", "7.", Text, 7},
        KeyCase{"exponent", "1e2", Text, 100}, KeyCase{"exponent with sign", "5E+1", Text, 50},
        KeyCase{"negative exponent", "1200e-1", Text, 120},
        KeyCase{"exponent on a fraction", "0.0512e4", Text, 512},
        KeyCase{"512.5 rounds to even 512", "512.5", Text, 512},
        KeyCase{"0.6 rounds to 1", "0.6", Text, 1},
        // Numbers that name no text.
        KeyCase{"zero", "0", Out, 0}, KeyCase{"half rounds to zero", "0.5", Out, 0},
        KeyCase{"above the last", "513", Out, 0}, KeyCase{"rounds above", "512.51", Out, 0},
        KeyCase{"negative", "-3", Out, 0}, KeyCase{"negative zero", "-0", Out, 0},
        KeyCase{"far too large", "1e400", Out, 0}, KeyCase{"far too small", "1e-400", Out, 0},
        KeyCase{"huge exponent", "1e99999999999999999999", Out, 0},
        KeyCase{"thousand", "1000", Out, 0},
        // Keys that are names.
        KeyCase{"empty", "", Name, 0}, KeyCase{"blanks only", " \t ", Name, 0},
        KeyCase{"word", "language", Name, 0}, KeyCase{"digits and letters", "12a", Name, 0},
        KeyCase{"inner blank", "1 2", Name, 0}, KeyCase{"two points", "1.2.3", Name, 0},
        KeyCase{"point alone", ".", Name, 0}, KeyCase{"sign alone", "+", Name, 0},
        KeyCase{"two signs", "+-1", Name, 0}, KeyCase{"exponent without digits", "1e", Name, 0},
        KeyCase{"exponent without mantissa", "e5", Name, 0},
        KeyCase{"exponent sign only", "1e+", Name, 0}, KeyCase{"hexadecimal", "0x1F", Name, 0},
        KeyCase{"hexadecimal VB form", "&H1F", Name, 0}, KeyCase{"currency", "$12", Name, 0},
        KeyCase{"thousands separator", "1,000", Name, 0}, KeyCase{"decimal comma", "1,5", Name, 0},
        KeyCase{"infinity", "inf", Name, 0}, KeyCase{"not a number", "nan", Name, 0},
        KeyCase{"no-break space", "12\xC2\xA0", Name, 0},
        KeyCase{"other blanks", "\n12\v", Name, 0}, KeyCase{"trailing D exponent", "1d2", Name, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& row) {
        // GoogleTest takes no blanks or punctuation in a parameter's name, so "half to even, up"
        // becomes half_to_even__up. Names must still differ after this change, or the suite can't
        // register its tests.
        std::string name = row.param.name;
        for (char& c : name) {
            // The cast matters where char is signed: isalnum is undefined for negative values
            // other than EOF.
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

TEST(NumericKeyLongTest, LongDigitStringsStayExact) {
    const std::string zeros(100000, '0');
    EXPECT_EQ(ReadNumericKey(zeros + "42").number, 42);
    // The 1 stands at decimal place 100,001, and the exponent moves it back by as many places,
    // which gives exactly 1.
    EXPECT_EQ(ReadNumericKey("0." + zeros + "1e100001").number, 1);
    EXPECT_EQ(ReadNumericKey("2.5" + zeros).number, 2);
    // A plain 2.5 is a half and goes to the even 2, whatever zeros follow. One digit after 100,000
    // zeros puts it above the half, so the answer is 3; a reader that dropped far digits would
    // still say 2.
    EXPECT_EQ(ReadNumericKey("2.5" + zeros + "1").number, 3);
    EXPECT_EQ(ReadNumericKey("1" + zeros).kind, NumericKind::OutOfRange);
}

} // namespace
} // namespace tesmora
