// The standard font object: its properties by dispatch id, the conversions it
// applies to what it is given, and what it refuses.
#include "platform/StdFont.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace tesmora::platform;
using namespace std::string_literals;

// Prints a row of a table by its name.
template <typename Row>
requires requires(const Row& row) {
    // Without this constraint the template would match every type whose printing looks in this
    // namespace, and would fail to compile for those without a name.
    row.name;
}
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// Names each parameterised case after its row.
struct RowName {
    // GoogleTest accepts only letters, digits and underscores in these names and needs them unique
    // within a suite. That is why the rows of the parameterised tables use underscores, while
    // names used only for traces may hold spaces.
    template <typename Row> std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

// Every property's value, for comparing whole fonts.
std::vector<Variant> Snapshot(StdFont& font) {
    // The values follow the order of the ids in the loop. The expected list for a new font relies
    // on that order, so a property added here needs its default at the same place there.
    std::vector<Variant> values;
    for (DISPID id :
         {DISPID_FONT_NAME, DISPID_FONT_SIZE, DISPID_FONT_BOLD, DISPID_FONT_ITALIC,
          DISPID_FONT_UNDER, DISPID_FONT_STRIKE, DISPID_FONT_WEIGHT, DISPID_FONT_CHARSET}) {
        values.push_back(font.GetProperty(id));
    }
    return values;
}

TEST(StdFontTest, StartsAsAPlainFontWithoutAName) {
    StdFont font;
    const std::vector<Variant> expected = {
        u""s, CY{0}, false, false, false, false, SHORT{400}, SHORT{0},
    };
    EXPECT_EQ(Snapshot(font), expected);
}

// The value put and the value read back may differ in type as well as in amount: a size put as
// LONG{12} is read as CY{120000}.
struct PutCase {
    const char* name;
    DISPID id;
    Variant put;
    Variant got;
};

class StdFontPutTest : public ::testing::TestWithParam<PutCase> {};

// Each row gets a new font and a single put, so no row depends on an earlier one.
TEST_P(StdFontPutTest, KeepsTheConvertedValue) {
    const PutCase& row = GetParam();
    StdFont font;
    font.PutProperty(row.id, row.put);
    EXPECT_EQ(font.GetProperty(row.id), row.got);
}

// A CY counts ten-thousandths, so 10.5 is read back as 105000, and 8.123456 becomes 81234.56 and
// rounds to 81235. Flags are true for anything but zero: 0.5 must not be rounded to 0 first, 256
// must not be cut to its low byte, and CY{1} is only 0.0001. A weight halfway between two integers
// goes to the even one, so 550.5 gives 550. Names need the s suffix to keep their embedded nuls,
// which the font then cuts at the first one.
INSTANTIATE_TEST_SUITE_P(
    Properties, StdFontPutTest,
    ::testing::Values(PutCase{"name", DISPID_FONT_NAME, u"DejaVu Sans"s, u"DejaVu Sans"s},
                      PutCase{"name_up_to_its_first_nul", DISPID_FONT_NAME,
                              u"Tahoma\0 New Roman\0\0"s, u"Tahoma"s},
                      PutCase{"name_that_starts_with_nul", DISPID_FONT_NAME, u"\0Arial"s, u""s},
                      PutCase{"size_as_currency", DISPID_FONT_SIZE, CY{82500}, CY{82500}},
                      PutCase{"size_as_double", DISPID_FONT_SIZE, 10.5, CY{105000}},
                      PutCase{"size_rounded_to_four_decimals", DISPID_FONT_SIZE, 8.123456,
                              CY{81235}},
                      PutCase{"size_as_integer", DISPID_FONT_SIZE, LONG{12}, CY{120000}},
                      PutCase{"italic_from_byte_255", DISPID_FONT_ITALIC, BYTE{255}, true},
                      PutCase{"italic_from_a_fraction", DISPID_FONT_ITALIC, 0.5, true},
                      PutCase{"underline_from_256", DISPID_FONT_UNDER, LONG{256}, true},
                      PutCase{"underline_from_currency", DISPID_FONT_UNDER, CY{1}, true},
                      PutCase{"strikethrough_from_zero", DISPID_FONT_STRIKE, SHORT{0}, false},
                      PutCase{"strikethrough_from_true", DISPID_FONT_STRIKE, true, true},
                      PutCase{"weight_from_32_bits", DISPID_FONT_WEIGHT, LONG{700}, SHORT{700}},
                      PutCase{"weight_rounded_half_to_even", DISPID_FONT_WEIGHT, 550.5, SHORT{550}},
                      PutCase{"weight_below_zero", DISPID_FONT_WEIGHT, SHORT{-1}, SHORT{-1}},
                      PutCase{"charset", DISPID_FONT_CHARSET, BYTE{2}, SHORT{2}}),
    RowName{});

// Bold is a view of the weight, not a value of its own. Putting true stores 700 and putting false
// stores 400, while reading bold asks whether the weight is at least 600.
TEST(StdFontTest, BoldAndWeightAreOneWeight) {
    struct Row {
        const char* name;
        // A list and not a map, because the order of the puts decides the result: weight 900
        // followed by bold 0 ends at 400.
        std::vector<std::pair<DISPID, Variant>> puts;
        SHORT weight;
        bool bold;
    };
    const Row rows[] = {
        {"bold sets the bold weight", {{DISPID_FONT_BOLD, true}}, 700, true},
        {"not bold sets the normal weight",
         {{DISPID_FONT_WEIGHT, SHORT{900}}, {DISPID_FONT_BOLD, LONG{0}}},
         400,
         false},
        {"semi-bold reads as bold", {{DISPID_FONT_WEIGHT, SHORT{600}}}, 600, true},
        {"just below semi-bold is not", {{DISPID_FONT_WEIGHT, SHORT{599}}}, 599, false},
        {"a later weight has the last word",
         {{DISPID_FONT_BOLD, LONG{256}}, {DISPID_FONT_WEIGHT, LONG{400}}},
         400,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StdFont font;
        for (const auto& [id, value] : row.puts) {
            font.PutProperty(id, value);
        }
        // Both sides are read after all puts, so a put through one property must show up in the
        // other.
        EXPECT_EQ(font.GetProperty(DISPID_FONT_WEIGHT), Variant(row.weight));
        EXPECT_EQ(font.GetProperty(DISPID_FONT_BOLD), Variant(row.bold));
    }
}

struct RefusalCase {
    const char* name;
    std::function<void(StdFont&)> call;
};

// Each row's call must raise an error and leave the font as it was, whether it reads or writes.
class StdFontRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(StdFontRefusalTest, RaisesAndChangesNothing) {
    StdFont font;
    // Name and size are moved away from their defaults first. A refused put that reset either of
    // them would otherwise look like no change.
    font.PutProperty(DISPID_FONT_NAME, u"Arial"s);
    font.PutProperty(DISPID_FONT_SIZE, 9.0);
    const std::vector<Variant> before = Snapshot(font);
    // Types derived from std::runtime_error pass too; any other exception fails the test.
    EXPECT_THROW(GetParam().call(font), std::runtime_error);
    EXPECT_EQ(Snapshot(font), before);
}

// Comparisons such as less or greater are false for this value, so a refusal written as "below the
// minimum or above the maximum" would let it through.
constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Refusals, StdFontRefusalTest,
    ::testing::Values(RefusalCase{"read_of_id_1",
                                  [](StdFont& f) {
                                      f.GetProperty(1);
                                  }},
                      RefusalCase{"read_of_id_9",
                                  [](StdFont& f) {
                                      f.GetProperty(9);
                                  }},
                      RefusalCase{"read_of_id_minus_1",
                                  [](StdFont& f) {
                                      f.GetProperty(-1);
                                  }},
                      RefusalCase{"write_of_id_1",
                                  [](StdFont& f) {
                                      // The value itself is an ordinary integer, so the refusal
                                      // comes from the id alone, which names no property.
                                      f.PutProperty(1, LONG{1});
                                  }},
                      RefusalCase{"name_from_a_number",
                                  [](StdFont& f) {
                                      f.PutProperty(DISPID_FONT_NAME, LONG{3});
                                  }},
                      RefusalCase{"size_from_text",
                                  [](StdFont& f) {
                                      // Text is not parsed, even where it spells a number that
                                      // would be accepted.
                                      f.PutProperty(DISPID_FONT_SIZE, u"10"s);
                                  }},
                      RefusalCase{"size_from_a_boolean",
                                  [](StdFont& f) {
                                      // Stricter than the flags: they take numbers, but a size
                                      // does not take a boolean.
                                      f.PutProperty(DISPID_FONT_SIZE, true);
                                  }},
                      RefusalCase{"size_from_nan",
                                  [](StdFont& f) {
                                      f.PutProperty(DISPID_FONT_SIZE, NotANumber);
                                  }},
                      RefusalCase{"size_from_infinity",
                                  [](StdFont& f) {
                                      f.PutProperty(DISPID_FONT_SIZE, Infinity);
                                  }},
                      RefusalCase{"size_beyond_a_currency_value",
                                  [](StdFont& f) {
                                      // Finite, so a test for infinity alone would not stop it. A
                                      // CY is a 64-bit count of ten-thousandths and ends near 922
                                      // trillion.
                                      f.PutProperty(DISPID_FONT_SIZE, 1e300);
                                  }},
                      RefusalCase{"weight_beyond_16_bits",
                                  [](StdFont& f) {
                                      // Fits 16 unsigned bits but not a SHORT, which ends at
                                      // 32767. Cut down instead of refused, it would turn into
                                      // -25536.
                                      f.PutProperty(DISPID_FONT_WEIGHT, LONG{40000});
                                  }},
                      RefusalCase{"weight_from_a_large_double",
                                  [](StdFont& f) {
                                      // The range has to be checked after rounding. Half to even
                                      // takes 32767.5 to 32768, one more than a SHORT holds,
                                      // although cutting off the fraction would have fitted.
                                      f.PutProperty(DISPID_FONT_WEIGHT, 32767.5);
                                  }},
                      RefusalCase{"weight_from_text",
                                  [](StdFont& f) {
                                      f.PutProperty(DISPID_FONT_WEIGHT, u"700"s);
                                  }},
                      RefusalCase{"italic_from_text",
                                  [](StdFont& f) {
                                      // Flags accept any number, yet no text, so there is no
                                      // reading of words as true or false.
                                      f.PutProperty(DISPID_FONT_ITALIC, u"yes"s);
                                  }},
                      RefusalCase{"bold_from_text",
                                  [](StdFont& f) {
                                      f.PutProperty(DISPID_FONT_BOLD, u""s);
                                  }}),
    RowName{});

} // namespace
