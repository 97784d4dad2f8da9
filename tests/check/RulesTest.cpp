/*
 * Checks the rules that compare a translation with its reference: format conversions, accelerator
 * markers, blanks, ellipses and metadata names. Tables of rows pin down each rule on short decoded
 * texts, one parameterised test per table. The piece tests then reuse several of these tables and
 * ask for the same verdicts when the texts stay in UTF-8 or Windows-1252 bytes and are read in
 * small pieces, so a row added to a reused table is covered there too. The last tests load sample
 * language files from the source tree.
 */
#include "check/rules/Accelerators.h"
#include "check/rules/Blanks.h"
#include "check/rules/Characters.h"
#include "check/rules/Ellipsis.h"
#include "check/rules/FormatConversions.h"
#include "check/rules/MetadataNames.h"
#include "model/TextView.h"
#include "model/cTranslationCompare.h"
#include "support/NamedRows.h"
#include "util/TextCodec.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tesmora::rules {
namespace {

using tesmora::testing::RowName;

std::string Utf8(std::u16string_view text) {
    return text::ToUtf8(text);
}

// Writes a span as start+length, so TextSpan{19, 4} becomes "19+4". Both numbers count UTF-16
// units, also for texts stored as bytes. An absent span reads "none", which keeps it apart from an
// empty span at 0.
std::string DescribeSpan(const std::optional<TextSpan>& span) {
    return span ? std::to_string(span->start) + "+" + std::to_string(span->length) : "none";
}

// Lets a row say outright that a fault has no place in the translation, as when something was
// lost. A row that leaves the span out gets the same value by default.
constexpr std::optional<TextSpan> None = std::nullopt;

// ---- format ----

struct FormatRow {
    // The name labels the row's test case, so it must be unique in its table and made of letters,
    // digits and underscores, as GoogleTest demands of parameter names.
    const char* name;
    std::u16string_view reference;
    std::u16string_view translation;
    // False when the pair is not treated as a format at all, as for the date pattern "%b %e
    // %H:%M"; such a row has no fault either.
    bool applies;
    bool fault;
    // Both argument lists are compared even when left empty, so a row without a fault also states
    // that the check fills in no lists. In a faulty row "?" stands for a skipped position: "%1$s
    // %3$s" is listed as "%s, ?, %s".
    std::u16string_view expected = {};
    std::u16string_view found = {};
    // Points into the translation at the first piece that disagrees. In "%2$s fichiers dans %1$d"
    // both types are wrong, yet the span is 19+4, the "%1$d", because arguments are compared in
    // argument order and not in text order.
    std::optional<TextSpan> span = {};
};
using tesmora::testing::PrintTo;

// An empty fixture of its own gives each table a separate suite, so that its rows run with the one
// TEST_P written for them.
class FormatRuleRowsTest : public ::testing::TestWithParam<FormatRow> {};

TEST_P(FormatRuleRowsTest, ComparesTheArguments) {
    const FormatRow& row = GetParam();
    // The row's views are decoded UTF-16 here and the piece size is left at its default; small
    // pieces and stored bytes are tried further down over the same rows.
    const FormatCheck check = CheckFormat(row.reference, row.translation);
    EXPECT_EQ(check.applies, row.applies);
    EXPECT_EQ(check.fault, row.fault);
    EXPECT_EQ(Utf8(check.expected.Decoded()), Utf8(row.expected));
    EXPECT_EQ(Utf8(check.found.Decoded()), Utf8(row.found));
    EXPECT_EQ(DescribeSpan(check.span), DescribeSpan(row.span));
}

// clang-format off
const FormatRow FormatRows[] = {
    {"same_conversions", u"%d of %d photos selected", u"%d photos sélectionnées sur %d", true, false},
    {"string_given_for_an_int", u"%d of %d photos selected", u"%s photos sélectionnées sur %d", true, true,
     u"%d, %d", u"%s, %d", TextSpan{0, 2}},
    {"positional_arguments_reorder", u"%s holds %d files", u"%2$d fichiers dans %1$s", true, false},
    {"positional_argument_of_another_type", u"%s holds %d files", u"%2$s fichiers dans %1$d", true, true,
     u"%s, %d", u"%d, %s", TextSpan{19, 4}},
    {"positional_argument_used_twice", u"%1$s and %1$s", u"%1$s", true, false},
    {"positional_argument_of_two_types", u"%1$s", u"%1$s %1$d", true, true, u"%s", u"%s", TextSpan{5, 4}},
    {"positional_argument_skipped", u"%1$s %2$s", u"%1$s %3$s", true, true, u"%s, %s", u"%s, ?, %s",
     TextSpan{5, 4}},
    {"star_width_is_an_int", u"%*d items", u"%d %d éléments", true, false},
    {"star_width_lost", u"%*d items", u"%d éléments", true, true, u"*, %d", u"%d", None},
    {"star_precision", u"%.*s", u"«%.*s»", true, false},
    {"positional_star_width", u"%1$*2$d", u"%2$d %1$d", true, false},
    {"flags_width_and_precision_may_differ", u"%5.1f%% done", u"%-8.3f %% fait", true, false},
    {"every_flag", u"%-+ #0'Id", u"%d", true, false},
    {"o_u_x_X_are_one_type", u"%u of %o", u"%x sur %X", true, false},
    {"floating_types_are_one_type", u"%.2f MB", u"%g Mo", true, false},
    {"int_is_not_unsigned", u"%d files", u"%u fichiers", true, true, u"%d", u"%u", TextSpan{0, 2}},
    {"length_modifier_is_part_of_the_type", u"%ld bytes", u"%d octets", true, true, u"%ld", u"%d",
     TextSpan{0, 2}},
    {"same_length_modifier", u"%lu of %lu", u"%lx sur %lu", true, false},
    {"hh_is_not_h", u"%hhd", u"%hd", true, true, u"%hhd", u"%hd", TextSpan{0, 3}},
    {"q_is_ll", u"%lld", u"%qd", true, false},
    {"wide_character_is_not_a_character", u"%c", u"%lc", true, true, u"%c", u"%lc", TextSpan{0, 3}},
    {"pointer_is_not_a_string", u"at %p", u"à %s", true, true, u"%p", u"%s", TextSpan{2, 2}},
    {"percent_percent_is_literal", u"Zoom: %d%%", u"Zoom : %d %%", true, false},
    {"space_flag_makes_a_conversion", u"%d%% done", u"%d % fait", true, true, u"%d", u"%d, %f",
     TextSpan{3, 3}},
    {"lone_percent_at_the_end", u"%d%%", u"%d%", true, true, u"%d", u"%d, %", TextSpan{2, 1}},
    {"percent_that_starts_no_conversion", u"Open %s", u"Ouvrir %s %y", true, true, u"%s", u"%s, %",
     TextSpan{10, 1}},
    {"conversion_lost", u"Open %s", u"Ouvrir", true, true, u"%s", u"", None},
    {"conversion_added", u"Open %s", u"Ouvrir %s %d", true, true, u"%s", u"%s, %d", TextSpan{10, 2}},
    {"date_pattern_is_no_format", u"%b %e %H:%M", u"%e %b à %Hh%M", false, false},
    {"percent_alone_is_no_format", u"100%", u"100 %", false, false},
    {"percent_percent_alone_is_no_format", u"100%%", u"100 %", false, false},
    {"text_without_percent", u"Open", u"Ouvrir %s", false, false},
    {"chinese_translation", u"%d of %d photos selected", u"已选择 %d 张照片，共 %d 张", true, false},
    {"japanese_positional", u"%s holds %d files", u"%2$d 個のファイルが %1$s にあります", true, false},
    {"position_out_of_range_is_no_conversion", u"%s", u"%1000$s", true, true, u"%s", u"%", TextSpan{0, 1}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Rows, FormatRuleRowsTest, ::testing::ValuesIn(FormatRows), RowName());

TEST(FormatRuleTest, ListsTheVariablesOfAText) {
    // Covers a position, a starred precision, a literal "%%" and a length modifier in one text.
    // The "%%" at units 12 and 13 yields no conversion, which is why three are expected and not
    // four.
    const FormatText format = ReadFormat(u"%2$s: %-5.*f%% of %lu");
    ASSERT_EQ(format.conversions.size(), 3u);
    EXPECT_EQ(DescribeSpan(format.conversions[0].span), "0+4");
    // Argument numbers count from 1, and "%2$s" names number 2 itself.
    EXPECT_EQ(format.conversions[0].value, 2u);
    EXPECT_EQ(DescribeSpan(format.conversions[1].span), "6+6");
    // The star takes an argument before the value does: the precision is argument 1 and the "f"
    // argument 2. The earlier "%2$s" does not move this running count.
    EXPECT_EQ(format.conversions[1].precision, 1u);
    EXPECT_EQ(format.conversions[1].value, 2u);
    EXPECT_EQ(format.conversions[2].type, (ArgumentType{u"l", u'u'}));
    EXPECT_EQ(format.conversions[2].letter, u'u');
    // A stray is a "%" that starts no conversion; the doubled one must not be taken for such.
    EXPECT_TRUE(format.strays.empty());
    EXPECT_TRUE(format.IsFormat());
}

// `unit` `count` times, and the argument list of as many `unit`s.
std::u16string Repeated(std::u16string_view unit, std::size_t count) {
    std::u16string out;
    for (std::size_t i = 0; i < count; ++i) {
        out += unit;
    }
    return out;
}

// Listed(u"%d", 3) gives "%d, %d, %d", the form in which the check writes its argument lists. A
// count of 0 gives an empty text with no separator.
std::u16string Listed(std::u16string_view unit, std::size_t count) {
    std::u16string out;
    for (std::size_t i = 0; i < count; ++i) {
        out += i == 0 ? u"" : u", ";
        out += unit;
    }
    return out;
}

// Texts with more arguments than a position may name, on either side.
TEST(FormatRuleTest, ManyConversionsAreComparedToTheLast) {
    // Holds its texts as strings, not views, because Repeated and Listed return temporaries that
    // would be gone before the loop reads the rows.
    struct Row {
        const char* name;
        std::u16string reference;
        std::u16string translation;
        std::u16string expected;
        std::u16string found;
        std::optional<TextSpan> span;
    };
    // Each "%d" is two units long, which gives the spans: after 1000 of them an added one starts
    // at 2000, and the "%s" behind 1100 of them at 2200. In position_taken_again_after_many the
    // "%999$s" at 2400 asks for an argument already read as an int, so it is a fault without
    // making the list longer.
    const Row rows[] = {
        {"many_of_another_type", u"%s", Repeated(u"%d", 1200), u"%s", Listed(u"%d", 1200),
         TextSpan{0, 2}},
        {"many_added", u"%d", Repeated(u"%d", 1200), u"%d", Listed(u"%d", 1200), TextSpan{2, 2}},
        {"one_added_past_a_long_reference", Repeated(u"%d", 1000), Repeated(u"%d", 1001),
         Listed(u"%d", 1000), Listed(u"%d", 1001), TextSpan{2000, 2}},
        {"stray_after_many", Repeated(u"%d", 1000), Repeated(u"%d", 1000) + u"%",
         Listed(u"%d", 1000), Listed(u"%d", 1000) + u", %", TextSpan{2000, 1}},
        {"position_taken_again_after_many", u"%d", Repeated(u"%d", 1200) + u"%999$s", u"%d",
         Listed(u"%d", 1200), TextSpan{2400, 6}},
        {"long_reference_for_one", Repeated(u"%d", 1200), u"%d", Listed(u"%d", 1200), u"%d", None},
        // Past the highest position, each argument is compared with the reference's in turn.
        {"differs_past_the_positions", Repeated(u"%d", 1200),
         Repeated(u"%d", 1100) + u"%s" + Repeated(u"%d", 99), Listed(u"%d", 1200),
         Listed(u"%d", 1100) + u", %s, " + Listed(u"%d", 99), TextSpan{2200, 2}},
        {"one_short_of_a_long_reference", Repeated(u"%d", 1200), Repeated(u"%d", 1199),
         Listed(u"%d", 1200), Listed(u"%d", 1199), None},
        // Strays are many pieces of the list, after its arguments.
        {"many_strays", u"%d", u"%d" + Repeated(u"% ", 3000), u"%d", u"%d, " + Listed(u"%", 3000),
         TextSpan{2, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The stored views below refer to these two strings, so they have to outlive both arrays.
        const std::string reference = Utf8(row.reference);
        const std::string translation = Utf8(row.translation);
        const TextView decoded[] = {TextView(row.reference), TextView(row.translation)};
        const TextView stored[] = {TextView::Stored(reference, FileEncoding::Utf8),
                                   TextView::Stored(translation, FileEncoding::Utf8)};
        // The arrays decay to pointers, so texts[0] is the reference and texts[1] the translation,
        // first both decoded and then both stored.
        for (const TextView* texts : {decoded, stored}) {
            // Seven is odd while the repeated conversions are two bytes long, so they do not fit
            // evenly into pieces of that size; the second size is the reader's own default.
            for (const std::size_t pieceBytes : {std::size_t{7}, TextReader::PieceBytes}) {
                const FormatCheck check = CheckFormat(texts[0], texts[1], pieceBytes);
                EXPECT_TRUE(check.applies);
                EXPECT_TRUE(check.fault);
                EXPECT_EQ(Utf8(check.expected.Decoded()), Utf8(row.expected));
                EXPECT_EQ(Utf8(check.found.Decoded()), Utf8(row.found));
                EXPECT_EQ(DescribeSpan(check.span), DescribeSpan(row.span));
                // The length has to count units of the finished list, separators included: 1200
                // times "%d" makes 2400 units plus 1199 separators of 2, together 4798.
                EXPECT_EQ(check.found.Units(), row.found.size());
            }
        }
    }
}

// A conversion with a position may take an argument again, past the
// positions too, and the lists still match.
TEST(FormatRuleTest, ManyConversionsThatTakeTheSameArguments) {
    const std::u16string reference = Repeated(u"%d", 1200);
    // Arguments 1 and 999 are already taken as ints by the plain conversions. Taking them again
    // with the same type adds nothing to the list, so the 1200 arguments on both sides still
    // agree.
    const std::u16string translation = reference + u"%1$d %999$d";
    const std::string stored = Utf8(translation);
    for (const TextView& text :
         {TextView(translation), TextView::Stored(stored, FileEncoding::Utf8)}) {
        const FormatCheck check = CheckFormat(reference, text, 7);
        EXPECT_TRUE(check.applies);
        EXPECT_FALSE(check.fault);
    }
}

// ---- accelerator ----

struct AcceleratorRow {
    const char* name;
    std::u16string_view reference;
    std::u16string_view translation;
    // Losing a marker is a fault, and so is having more than one when the reference has fewer. A
    // single marker added to a text without one is accepted, so "File" against "&Fichier" has no
    // fault although the counts are 0 and 1.
    bool fault;
    std::int64_t expected;
    std::int64_t found;
    // Covers the surplus marker and its letter: in "&Fi&chier" the second "&" is unit 3, hence
    // 3+2. A lost marker leaves nothing to point at.
    std::optional<TextSpan> span = {};
};

class AcceleratorRuleRowsTest : public ::testing::TestWithParam<AcceleratorRow> {};

TEST_P(AcceleratorRuleRowsTest, CountsTheMarkers) {
    const AcceleratorRow& row = GetParam();
    // A marker is a single "&" before a letter or digit. Pairs are taken from the left, so
    // "&&&Save" is a literal "&&" followed by the marker "&S" and counts as 1.
    const AcceleratorCheck check = CheckAccelerators(row.reference, row.translation);
    EXPECT_EQ(check.fault, row.fault);
    // The counts are filled in whether or not there is a fault, unlike the argument lists of the
    // format check.
    EXPECT_EQ(check.expected, row.expected);
    EXPECT_EQ(check.found, row.found);
    EXPECT_EQ(DescribeSpan(check.span), DescribeSpan(row.span));
}

// clang-format off
const AcceleratorRow AcceleratorRows[] = {
    {"one_each", u"&File", u"&Fichier", false, 1, 1},
    {"marker_lost", u"&File", u"Fichier", true, 1, 0, None},
    {"marker_inside_a_word", u"Page set&up...", u"Mise en &page...", false, 1, 1},
    {"double_ampersand_is_literal", u"Save && close", u"Enregistrer && fermer", false, 0, 0},
    {"literal_then_marker", u"&&&Save", u"&&Enregistrer", true, 1, 0, None},
    {"ampersand_before_a_blank", u"Tom & Jerry", u"Tom & Jerry", false, 0, 0},
    {"ampersand_at_the_end", u"A &", u"B &", false, 0, 0},
    {"ampersand_before_punctuation", u"Why &?", u"Pourquoi &?", false, 0, 0},
    {"one_added_is_harmless", u"File", u"&Fichier", false, 0, 1},
    {"two_added", u"File", u"&Fi&chier", true, 0, 2, TextSpan{3, 2}},
    {"one_too_many", u"&File", u"&Fi&chier", true, 1, 2, TextSpan{3, 2}},
    {"digit_marker", u"&1 Recent", u"&1 Récent", false, 1, 1},
    {"chinese_suffix", u"&File", u"文件(&F)", false, 1, 1},
    {"japanese_suffix_lost", u"&Open...", u"開く...", true, 1, 0, None},
    {"cyrillic_letter", u"&Open", u"&Открыть", false, 1, 1},
    {"greek_letter", u"&Save", u"Αποθήκευ&ση", false, 1, 1},
    {"han_letter", u"&File", u"&文件", false, 1, 1},
    {"letter_beyond_the_basic_plane", u"&File", u"&\U00020000", false, 1, 1},
    {"full_width_colon_is_no_letter", u"&File", u"文件&：", true, 1, 0, None},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Rows, AcceleratorRuleRowsTest, ::testing::ValuesIn(AcceleratorRows),
                         RowName());

TEST(AcceleratorRuleTest, FindsTheShortcutLetter) {
    EXPECT_EQ(Utf8(ShortcutLetter(u"&File")), "F");
    EXPECT_EQ(Utf8(ShortcutLetter(u"Save && &Quit")), "Q");
    // The "&" stands before a blank and marks nothing, so the answer is empty.
    EXPECT_EQ(Utf8(ShortcutLetter(u"Tom & Jerry")), "");
    EXPECT_EQ(Utf8(ShortcutLetter(u"文件(&F)")), "F");
    EXPECT_EQ(Utf8(ShortcutLetter(u"&Открыть")), "О");
    // A letter beyond the basic plane is a surrogate pair in UTF-16, and both of its units must
    // come back; the "x" after it must not.
    EXPECT_EQ(ShortcutLetter(u"&\U00020000x").size(), 2u);
    // The pair at units 3 and 4 is skipped whole, so the last marker is the "&B" at 6. Taking the
    // pair's second "&" as the start of something new would shift or lose it.
    EXPECT_EQ(DescribeSpan(AcceleratorMarkers(u"&A && &B").back()), "6+2");
}

TEST(AcceleratorRuleTest, FindsTheShortcutSuffix) {
    // A shortcut suffix is a bracketed marker that ends the text, as used where the translated
    // words lack the shortcut letter. The answer is the unit at which it starts, here right after
    // the two characters.
    EXPECT_EQ(ShortcutSuffixStart(u"文件(&F)"), 2u);
    // The blank before the bracket belongs to the suffix, so the start is 7, the blank, and not 8,
    // the bracket.
    EXPECT_EQ(ShortcutSuffixStart(u"Fichier (&F)"), 7u);
    EXPECT_EQ(ShortcutSuffixStart(u"(&F)"), 0u);
    // Full-width brackets count as well.
    EXPECT_EQ(ShortcutSuffixStart(u"开（&O）"), 1u);
    EXPECT_EQ(ShortcutSuffixStart(u"x (&\U00020000)"), 1u);
    EXPECT_EQ(ShortcutSuffixStart(u"File"), std::nullopt);
    // Inside the brackets a real marker is needed: "&&" is a literal and ":" is no letter. Text
    // after the closing bracket, as in the last case, also rules a suffix out.
    EXPECT_EQ(ShortcutSuffixStart(u"A (&&)"), std::nullopt);
    EXPECT_EQ(ShortcutSuffixStart(u"A (&:)"), std::nullopt);
    EXPECT_EQ(ShortcutSuffixStart(u"x(&F)y"), std::nullopt);
}

// ---- blank and whitespace ----

struct BlankRow {
    const char* name;
    std::u16string_view reference;
    std::u16string_view translation;
    bool blank;
};

class BlankRuleTest : public ::testing::TestWithParam<BlankRow> {};

TEST_P(BlankRuleTest, TellsABlankTranslation) {
    // The rule looks at the reference too, since blanks in place of blanks are no loss. An empty
    // translation is answered with false because it counts as missing instead.
    EXPECT_EQ(IsBlankTranslation(GetParam().reference, GetParam().translation), GetParam().blank);
}

// Tab, no-break space and narrow no-break space count as blanks here, while the ideographic space
// U+3000 does not.
const BlankRow BlankRows[] = {
    {"spaces", u"Open", u"   ", true},
    {"tab_and_no_break_spaces", u"Open", u"\t\u00A0\u202F", true},
    {"empty_is_missing_not_blank", u"Open", u"", false},
    {"blank_reference", u"  ", u"  ", false},
    {"text", u"Open", u"Ouvrir", false},
    {"text_between_blanks", u"Open", u" x ", false},
    {"ideographic_space_is_not_a_blank", u"Open", u"\u3000", false},
};
INSTANTIATE_TEST_SUITE_P(Rows, BlankRuleTest, ::testing::ValuesIn(BlankRows), RowName());

struct WhitespaceRow {
    const char* name;
    std::u16string_view reference;
    std::u16string_view translation;
    // The two ends are judged apart, so " x " against "y" sets both. What matters is whether
    // blanks stand there, not which: a no-break space may answer a plain one.
    bool start;
    bool end;
    // Covers the added blanks, such as 5+2 for the "\t " behind "Nom :". Blanks that were lost
    // have no place in the translation and give no span.
    std::optional<TextSpan> span = {};
};

class WhitespaceRuleTest : public ::testing::TestWithParam<WhitespaceRow> {};

TEST_P(WhitespaceRuleTest, ComparesTheEnds) {
    const WhitespaceRow& row = GetParam();
    const WhitespaceCheck check = CheckWhitespace(row.reference, row.translation);
    // The row holds no fault flag of its own; it follows from the two ends. Some full-width
    // punctuation, U+3000 and a shortcut suffix stand in for a trailing blank, so "Warning: "
    // against a text ending in a full-width colon is sound.
    EXPECT_EQ(check.fault, row.start || row.end);
    EXPECT_EQ(check.start, row.start);
    EXPECT_EQ(check.end, row.end);
    EXPECT_EQ(DescribeSpan(check.span), DescribeSpan(row.span));
}

// clang-format off
const WhitespaceRow WhitespaceRows[] = {
    {"no_blanks", u"Open", u"Ouvrir", false, false},
    {"trailing_blank_kept", u"Name: ", u"Nom : ", false, false},
    {"trailing_blank_lost", u"Name: ", u"Nom :", false, true, None},
    {"trailing_blank_added", u"Name:", u"Nom : ", false, true, TextSpan{5, 1}},
    {"trailing_blanks_added", u"Name:", u"Nom :\t ", false, true, TextSpan{5, 2}},
    {"leading_blank_lost", u" (copy)", u"(copie)", true, false, None},
    {"leading_blanks_added", u"Copy", u"  Copie", true, false, TextSpan{0, 2}},
    {"both_ends_lost", u" x ", u"y", true, true, None},
    {"no_break_space_is_a_blank", u"Total: ", u"Total :\u00A0", false, false},
    {"narrow_no_break_space_is_a_blank", u" of", u"\u202Fsur", false, false},
    {"full_width_colon_carries_its_space", u"Warning: ", u"警告：", false, false},
    {"ideographic_comma_carries_its_space", u"Name, ", u"名前、", false, false},
    {"ideographic_space_carries_its_space", u"Name ", u"名前\u3000", false, false},
    {"shortcut_suffix_carries_its_space", u"Search ", u"検索 (&R)", false, false},
    {"full_width_letter_carries_no_space", u"Name ", u"名前Ａ", false, true, None},
    {"full_width_colon_then_blank", u"Warning:", u"警告： ", false, true, TextSpan{3, 1}},
    {"blank_translation_is_left_to_the_blank_check", u"Open", u"  ", false, false},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Rows, WhitespaceRuleTest, ::testing::ValuesIn(WhitespaceRows), RowName());

// ---- ellipsis ----

struct EllipsisRow {
    const char* name;
    std::u16string_view reference;
    std::u16string_view translation;
    // Three dots and the single character U+2026 are equal. An ellipsis counts when it ends the
    // text, with trailing blanks or a shortcut suffix skipped, so one in the middle of a sentence
    // is ignored.
    bool fault;
    // An ellipsis that was added is covered in full, one unit for U+2026 and three for dots:
    // "Ouvrir..." gives 6+3. A lost one gives no span.
    std::optional<TextSpan> span = {};
};

class EllipsisRuleTest : public ::testing::TestWithParam<EllipsisRow> {};

TEST_P(EllipsisRuleTest, ComparesTheEllipses) {
    const EllipsisRow& row = GetParam();
    const EllipsisCheck check = CheckEllipsis(row.reference, row.translation);
    EXPECT_EQ(check.fault, row.fault);
    EXPECT_EQ(DescribeSpan(check.span), DescribeSpan(row.span));
}

// clang-format off
const EllipsisRow EllipsisRows[] = {
    {"three_dots_each", u"&Open...", u"&Ouvrir...", false},
    {"three_dots_and_the_character", u"&Open...", u"&Ouvrir…", false},
    {"the_character_and_three_dots", u"&Open…", u"&Ouvrir...", false},
    {"lost", u"&Open...", u"&Ouvrir", true, None},
    {"added", u"&Open", u"&Ouvrir…", true, TextSpan{7, 1}},
    {"added_three_dots", u"Open", u"Ouvrir...", true, TextSpan{6, 3}},
    {"before_the_shortcut_suffix", u"&Open...", u"打开...(&O)", false},
    {"after_the_shortcut_suffix", u"&Open...", u"開く(&O)...", false},
    {"past_trailing_blanks", u"Print...", u"Imprimer... ", false},
    {"lost_before_the_shortcut_suffix", u"Save &as...", u"另存为(&A)", true, None},
    {"in_the_middle_only", u"Wait... done", u"Attendre... fini", false},
    {"neither", u"Open", u"Ouvrir", false},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Rows, EllipsisRuleTest, ::testing::ValuesIn(EllipsisRows), RowName());

// ---- metadata names ----

struct MetadataNameRow {
    const char* name;
    std::u16string_view key;
    // Empty when nothing should be suggested, either because the key is already a name that is
    // read or because it is too far from each of them.
    std::u16string_view intended;
};

class MetadataNameRuleRowsTest : public ::testing::TestWithParam<MetadataNameRow> {};

TEST_P(MetadataNameRuleRowsTest, NamesTheIntendedName) {
    const std::optional<std::u16string_view> intended = IntendedMetadataName(GetParam().key);
    // value_or folds "no suggestion" into an empty text so that it can be compared with the row.
    EXPECT_EQ(Utf8(intended.value_or(u"")), Utf8(GetParam().intended));
}

// Case and blanks are forgiven before edits are counted. The longer name allows more of them:
// "langue" is two letters short of "language" and still accepted, while "datum" is two edits from
// "date" and refused. Short everyday words such as "name" and "note" are also two edits from
// "date", so a looser limit would raise suggestions for them.
const MetadataNameRow MetadataNameRows[] = {
    {"read_name", u"language", u""},
    {"read_name_date", u"date", u""},
    {"another_case", u"Version", u"version"},
    {"capitals", u"LANGUAGE", u"language"},
    {"trailing_blank", u"language ", u"language"},
    {"blank_inside", u"lang uage", u"language"},
    {"one_deleted", u"langage", u"language"},
    {"two_deleted", u"langue", u"language"},
    {"one_inserted", u"translators", u"translator"},
    {"one_replaced", u"translater", u"translator"},
    {"neighbours_swapped", u"versoin", u"version"},
    {"date_one_replaced", u"data", u"date"},
    {"date_neighbours_swapped", u"daet", u"date"},
    {"date_two_edits", u"datum", u""},
    {"name", u"name", u""},
    {"note", u"note", u""},
    {"author", u"author", u""},
    {"file", u"file", u""},
    {"title", u"title", u""},
    {"three_from_language", u"lang", u""},
    {"long_name", u"a name much longer than any", u""},
    {"no_break_space_inside", u"lan\u00A0guage", u"language"},
    {"narrow_no_break_space_before", u"\u202Fdate", u"date"},
    {"accented_letter_replaced", u"langu\u00E9ge", u"language"},
    {"read_name_between_blanks", u" version\t", u"version"},
};
INSTANTIATE_TEST_SUITE_P(Rows, MetadataNameRuleRowsTest, ::testing::ValuesIn(MetadataNameRows),
                         RowName());

TEST(MetadataNameRuleTest, CountsEachKindOfEdit) {
    EXPECT_EQ(EditDistance(u"dat", u"date"), 1u);   // insert
    EXPECT_EQ(EditDistance(u"datee", u"date"), 1u); // delete
    EXPECT_EQ(EditDistance(u"dote", u"date"), 1u);  // replace
    // Swapping two neighbours costs one edit, where two replacements would cost 2.
    EXPECT_EQ(EditDistance(u"adte", u"date"), 1u);  // swap
    // From an empty text each character has to be inserted, so the distance is the length of the
    // other one.
    EXPECT_EQ(EditDistance(u"", u"date"), 4u);
    EXPECT_EQ(EditDistance(u"vresion", u"version"), 1u);
    // Swapping "ca" to "ac" and inserting "b" between the two would take 2 edits, but that touches
    // the swapped pair again. Without such steps 3 are needed.
    EXPECT_EQ(EditDistance(u"ca", u"abc"), 3u); // no character edited twice
}

// ---- long texts, read piece by piece ----

// Pairs whose conversions, markers, blanks and ellipses fall across the
// edges of small pieces, beside every pair of the tables above.
struct CutRow {
    // These rows carry no expected result: the tests below take the verdict over the decoded texts
    // as the measure, so a pair can be added without working out its spans.
    const char* name;
    std::u16string_view reference;
    std::u16string_view translation;
};
// clang-format off
const CutRow CutRows[] = {
    {"long_conversions", u"%1$*2$.*3$lld of %2$s", u"%2$s sur %1$*2$.*3$lld"},
    {"flags_and_zeros_before_a_position", u"%-+ #0'I12.5hhd %00000000002$s",
     u"%000000000001$d %00002$d %0012d"},
    {"position_out_of_range", u"%1000$d %12345$s %0$d", u"%1$d %999$s %*12d %.*1000$d"},
    {"stray_percents", u"100% %d %", u"100 % %%%d %-%s"},
    {"doubled_ampersands", u"Save && &Quit &&& &", u"&&&Enregistrer && &&Quitter &x"},
    {"marker_before_a_pair", u"&\U0001F600x &\U00020000", u"x&\U00020000 &\u00E9t\u00E9 &\U0001F600"},
    {"ellipsis_behind_a_suffix", u"&Open...   ", u"Ouvrir...   \u3000 (&O)  \t "},
    {"ellipsis_after_blank_runs", u"Wait\u2026", u"Attendez          ...          "},
    {"blank_runs_at_both_ends", u"      Name:      ", u"\t\u00A0 \u202FNom :  (&N)"},
    {"all_blanks", u"        ", u"    \t    "},
    {"one_character", u".", u"\U0001F600"},
    {"percent_before_letters_beyond_ascii", u"%s %d \u00E9t\u00E9", u"%\u00E9 %s \u00E9%d"},
    {"blanks_beyond_ascii_at_the_ends", u"\u00A0%s &a\u00A0", u" %s\u2026\u00A0"},
    {"no_break_spaces_only", u"\u00A0 \u00A0", u" \u00A0\u202F"},
    {"many_units_between_the_ends", u"  a b          cdefghijklmnopqrstuvwxyz %d...",
     u" \t a b          cdefghijklmnopqrstuvwxyz0123456789 %s . . .   (&Z)          "},
};
// clang-format on

// Every pair to cut, named.
std::vector<CutRow> PairsToCut() {
    // The rows hold pointers and views to literals, which live for the whole run, so copies may be
    // returned freely. The expected values of the other tables are dropped on the way.
    std::vector<CutRow> pairs(std::begin(CutRows), std::end(CutRows));
    for (const FormatRow& row : FormatRows) {
        pairs.push_back({row.name, row.reference, row.translation});
    }
    for (const AcceleratorRow& row : AcceleratorRows) {
        pairs.push_back({row.name, row.reference, row.translation});
    }
    for (const WhitespaceRow& row : WhitespaceRows) {
        pairs.push_back({row.name, row.reference, row.translation});
    }
    for (const EllipsisRow& row : EllipsisRows) {
        pairs.push_back({row.name, row.reference, row.translation});
    }
    return pairs;
}

// `text` in Windows-1252, where each of its units is a byte of it there too.
std::optional<std::string> Windows1252(std::u16string_view text) {
    std::string bytes;
    for (const char16_t unit : text) {
        // Units 0x80 to 0x9F are refused because those bytes stand for other characters in
        // Windows-1252, and units above 0xFF do not fit a byte. U+00E9 becomes the byte 0xE9; a
        // text with U+2026 yields nullopt, although the encoding has a byte for that character.
        if (unit > 0xFF || (unit >= 0x80 && unit < 0xA0)) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<char>(unit));
    }
    return bytes;
}

// What each rule makes of a pair, on one line.
template <typename Text>
std::string Verdicts(const Text& reference, const Text& translation, std::size_t pieceBytes) {
    // The text type is a template parameter but must be the same for both sides, so callers wrap
    // decoded texts in a TextView before mixing them with stored ones.
    const FormatCheck format = CheckFormat(reference, translation, pieceBytes);
    const AcceleratorCheck markers = CheckAccelerators(reference, translation, pieceBytes);
    const WhitespaceCheck blanks = CheckWhitespace(reference, translation, pieceBytes);
    const EllipsisCheck ellipsis = CheckEllipsis(reference, translation, pieceBytes);
    // Puts flags, counts, lists and spans into one line, so that one comparison covers four rules
    // and the failing part shows in the output. The ending ellipsis is added because the ellipsis
    // check itself gives no span when both texts have one.
    return "format " + std::to_string(format.applies) + std::to_string(format.fault) + " (" +
           Utf8(format.expected.Decoded()) + ")/(" + Utf8(format.found.Decoded()) + ") " +
           DescribeSpan(format.span) + "; markers " + std::to_string(markers.fault) + " " +
           std::to_string(markers.expected) + "/" + std::to_string(markers.found) + " " +
           DescribeSpan(markers.span) + "; blanks " + std::to_string(blanks.start) +
           std::to_string(blanks.end) + " " + DescribeSpan(blanks.span) + "; ellipsis " +
           std::to_string(ellipsis.expected) + std::to_string(ellipsis.found) + " " +
           DescribeSpan(ellipsis.span) + "; ends in " +
           DescribeSpan(EndingEllipsis(translation, pieceBytes));
}

// A rule over texts still in a file's bytes, read in pieces of any size down
// to a character, finds what it finds over the decoded texts, spans and all.
TEST(RulesInPiecesTest, ReadInPiecesAsWhole) {
    for (const CutRow& row : PairsToCut()) {
        SCOPED_TRACE(row.name);
        // The measure for the row: both texts decoded and read with the default piece size.
        const std::string whole =
            Verdicts(TextView(row.reference), TextView(row.translation), TextReader::PieceBytes);
        struct Encoded {
            FileEncoding encoding;
            std::optional<std::string> reference;
            std::optional<std::string> translation;
        };
        // Owns the encoded bytes; the views made in the loop below point into these strings.
        const Encoded encodings[] = {
            {FileEncoding::Utf8, Utf8(row.reference), Utf8(row.translation)},
            {FileEncoding::Windows1252, Windows1252(row.reference), Windows1252(row.translation)},
        };
        for (const Encoded& encoded : encodings) {
            // The pair is left out for an encoding that cannot hold both of its texts, which
            // happens for Windows-1252 alone.
            if (!encoded.reference || !encoded.translation) {
                continue;
            }
            const TextView reference = TextView::Stored(*encoded.reference, encoded.encoding);
            const TextView translation = TextView::Stored(*encoded.translation, encoded.encoding);
            // Four bytes is the smallest size tried because a UTF-8 character can take that many.
            // The sizes between move the piece edges through the texts, and the last one holds
            // each of these short texts whole.
            for (const std::size_t pieceBytes : {4u, 5u, 6u, 7u, 9u, 16u, 40u, 64u, 0x4000u}) {
                SCOPED_TRACE(std::to_string(pieceBytes) + "-byte pieces");
                EXPECT_EQ(Verdicts(reference, translation, pieceBytes), whole);
                // One text stored and the other decoded reads as both.
                EXPECT_EQ(Verdicts(reference, TextView(row.translation), pieceBytes), whole);
                EXPECT_EQ(Verdicts(TextView(row.reference), translation, pieceBytes), whole);
            }
        }
    }
}

// The marks read off a text's bytes, where they can be, are those of its units.
TEST(RulesInPiecesTest, MarksOffTheBytesAreTheMarksOfTheUnits) {
    auto describe = [](const TextMarks& marks) {
        // Every mark but where the "%" stand, which only the bytes place.
        return std::to_string(marks.percents) + " " +
               std::to_string(marks.marks & ~unsigned{TextMarks::Marked});
    };
    std::size_t readOff = 0;
    for (const CutRow& row : PairsToCut()) {
        SCOPED_TRACE(row.name);
        for (const std::u16string_view text : {row.reference, row.translation}) {
            // The same text is tried in both encodings, and the marks must agree with those of its
            // units each time. A missing Windows-1252 form is skipped by the test of bytes below.
            const std::optional<std::string> encoded[] = {Utf8(text), Windows1252(text)};
            for (const std::optional<std::string>& bytes : encoded) {
                TextMarks marks;
                // MarksOfBytes may decline a text, which is no failure here. The count of accepted
                // ones is checked at the end, so the test cannot pass by comparing nothing.
                if (bytes && MarksOfBytes(*bytes, marks)) {
                    EXPECT_EQ(describe(marks), describe(MarksOf(text))) << Utf8(text);
                    ++readOff;
                    // A short text's "%" are placed too, for the format check.
                    const bool marked = marks.Has(TextMarks::Marked);
                    // Places are given exactly for texts of up to PlacedBytes bytes.
                    EXPECT_EQ(marked, bytes->size() <= scan::PlacedBytes) << Utf8(text);
                    std::uint64_t percentAt = 0;
                    // Rebuilds the expected mask, with bit i set for a "%" in byte i: "%d %%" has
                    // them at 0, 3 and 4, which makes 1 + 8 + 16 = 25. An unmarked text skips the
                    // loop, which keeps the shift within the mask, and must report 0.
                    for (std::size_t i = 0; marked && i < bytes->size(); ++i) {
                        percentAt |= std::uint64_t{(*bytes)[i] == '%'} << i;
                    }
                    EXPECT_EQ(marks.percentAt, percentAt) << Utf8(text);
                }
            }
        }
    }
    // Most texts start and end in ASCII.
    EXPECT_GT(readOff, PairsToCut().size());
}

// The format check's common case, read off the places of the "%" of two
// short stored texts, says a pair is sound only where the whole check, over
// the decoded texts, says so; and it says so of the usual pair. Beside the
// rows, conversions at every place of texts of every length up to past what
// is placed, each text at the very end of its buffer.
TEST(RulesInPiecesTest, TheCommonFormatCaseAgreesWithTheWholeCheck) {
    // Whether the common case answers for the texts, each stored alone in a
    // buffer of its own size, for the sanitizer leg.
    auto common = [](std::u16string_view reference, std::u16string_view translation) {
        const std::string r = Utf8(reference);
        const std::string t = Utf8(translation);
        // The buffer has exactly the text's size, so that a read past its end leaves the
        // allocation; a string's own buffer could hide it behind spare capacity. An empty text
        // gets one byte, while its view still has length 0.
        const auto rCopy = std::make_unique<char[]>(std::max<std::size_t>(r.size(), 1));
        const auto tCopy = std::make_unique<char[]>(std::max<std::size_t>(t.size(), 1));
        std::copy(r.begin(), r.end(), rCopy.get());
        std::copy(t.begin(), t.end(), tCopy.get());
        const TextView rText = TextView::Stored({rCopy.get(), r.size()}, FileEncoding::Utf8);
        const TextView tText = TextView::Stored({tCopy.get(), t.size()}, FileEncoding::Utf8);
        TextMarks rMarks;
        TextMarks tMarks;
        // The order matters: MarksOfBytes fills the marks that Has reads, and the places may be
        // compared only once both texts are known to be marked.
        return MarksOfBytes(rText.Bytes(), rMarks) && MarksOfBytes(tText.Bytes(), tMarks) &&
               rMarks.Has(TextMarks::Marked) && tMarks.Has(TextMarks::Marked) &&
               SameLetterConversions(rText.Bytes(), rMarks.percentAt, tText.Bytes(),
                                     tMarks.percentAt);
    };
    // Holds strings because the generated texts below are temporaries; views of them would dangle.
    std::vector<std::pair<std::u16string, std::u16string>> pairs;
    for (const CutRow& row : PairsToCut()) {
        pairs.emplace_back(row.reference, row.translation);
    }
    // Conversions of a plain letter stand beside forms that need more care: a literal before one,
    // a position, a length modifier, a lone percent and one before a letter beyond ASCII.
    constexpr std::u16string_view Placed[] = {u"%s", u"%%%s", u"%1$s", u"%ls", u"%", u"%\u00E9"};
    // Goes 16 past the limit so that texts just too long to be placed are tried as well.
    for (std::size_t length = 1; length <= scan::PlacedBytes + 16; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            for (const std::u16string_view first : Placed) {
                for (const std::u16string_view second : {u"%s", u"%d"}) {
                    std::u16string reference(length, u'w');
                    std::u16string translation(length, u'v');
                    reference.replace(at, first.size(), first);
                    // The second conversion walks from the end towards the middle while the first
                    // walks forward: with length 5, at = 0 puts it at 4 and at = 4 puts it at 2.
                    translation.replace(length - 1 - at / 2, second.size(), second);
                    // A replacement near the end makes the text longer, so it is cut back. With
                    // length 5 and at = 4, "%s" leaves "wwww%", a conversion broken off at the
                    // very last byte.
                    pairs.emplace_back(reference.substr(0, length), translation.substr(0, length));
                }
            }
        }
    }
    std::size_t answered = 0;
    for (const auto& [reference, translation] : pairs) {
        // The check runs one way: an answer has to be borne out by the whole check, while no
        // answer proves nothing about the pair.
        if (common(reference, translation)) {
            ++answered;
            const FormatCheck whole = CheckFormat(reference, translation);
            EXPECT_TRUE(whole.applies && !whole.fault)
                << Utf8(reference) << " / " << Utf8(translation);
        }
    }
    // Guards against a common case that answers for nothing, which would leave the loop above
    // without a single comparison.
    EXPECT_GT(answered, 0U);
    // The usual pair is answered; any other is left to the whole check.
    EXPECT_TRUE(common(u"%d of %d photos", u"%d photos sur %d"));
    EXPECT_TRUE(common(u"%s", u"%s"));
    EXPECT_FALSE(common(u"%s", u"%d"));
    // No answer is not a fault: this pair is sound, but its "%%" is left to the whole check.
    EXPECT_FALSE(common(u"%d%% done", u"%d %% fait"));
    EXPECT_FALSE(common(u"Open %s", u"Ouvrir %s %"));
    // The filler alone is as long as the limit, so the translation passes it and has no places to
    // compare.
    EXPECT_FALSE(common(u"Open %s", u"Ouvrir %s" + std::u16string(scan::PlacedBytes, u'v')));
    EXPECT_FALSE(common(u"%s", u"%s %s"));
    EXPECT_FALSE(common(u"%s %s", u"%s"));
    // Decoded texts place no "%".
    EXPECT_FALSE(MarksOf(u"%s").Has(TextMarks::Marked));
}

// The ends of a long text are found past any run of blanks, and its markers
// and conversions past any number of pieces.
TEST(RulesInPiecesTest, LongTextsKeepTheirSpans) {
    // Long runs of letters and blanks push the interesting parts many pieces away from the start.
    // The first 11 units of the translation and its 100000 blanks put the "%s" at 100011, the "&a"
    // at 100014 and the ellipsis at 100020.
    std::u16string reference = u"&Open %d";
    reference.append(100000, u'x');
    reference += u" %s...";
    std::u16string translation = u"  Ouvrir &o";
    translation.append(100000, u' ');
    translation += u"%s &a %d \u2026";
    translation.append(70000, u'\t');
    const std::string r = Utf8(reference);
    const std::string t = Utf8(translation);
    const std::string whole = Verdicts(TextView(reference), TextView(translation), 0x4000);
    // The two conversions have changed places without positions, so the span is the first of them.
    // Blanks were added at both ends, and the span then names the leading ones, 0+2, not the 70000
    // tabs behind the ellipsis.
    EXPECT_EQ(whole, "format 11 (%d, %s)/(%s, %d) 100011+2; markers 1 1/2 100014+2; blanks 11 "
                     "0+2; ellipsis 11 none; ends in 100020+1");
    EXPECT_EQ(Verdicts(TextView::Stored(r, FileEncoding::Utf8),
                       TextView::Stored(t, FileEncoding::Utf8), TextReader::PieceBytes),
              whole);
    EXPECT_EQ(Verdicts(TextView::Stored(r, FileEncoding::Utf8),
                       TextView::Stored(t, FileEncoding::Utf8), 7),
              whole);
}

// A metadata name still in a file's bytes, and still holding the character
// before its "=", is judged in pieces of any size down to a character as the
// decoded name is, in both encodings; a long name is still a misspelt name
// when it holds few characters other than blanks.
TEST(RulesInPiecesTest, MetadataNamesReadInPiecesAsWhole) {
    // Each run is one space short of a full piece before the no-break space, which takes two bytes
    // in UTF-8; in the first run those two bytes lie on either side of the first piece's end.
    std::u16string blanks;
    for (int run = 0; run < 3; ++run) {
        blanks.append(TextReader::PieceBytes - 1, u' ').append(u"\u00A0\t");
    }
    // Owns its texts, since the long keys are put together at run time and the table's rows are
    // copied in beside them.
    struct Row {
        std::string name;
        std::u16string key;
        std::u16string intended;
    };
    // The first rows hold few characters besides blanks, so their length must not rule them out.
    // The last one has its "x" behind long blanks: a reader that stopped at "datum" would miss it.
    std::vector<Row> rows = {
        {"misspelt_between_long_blanks", blanks + u"Lan" + blanks + u"gauge" + blanks, u"language"},
        {"read_name_between_long_blanks", blanks + u"date" + blanks, u"date"},
        {"long_name", std::u16string(3 * TextReader::PieceBytes, u'k'), u""},
        {"long_blanks_only", blanks, u""},
        {"close_name_then_long_blanks_and_a_letter", u"datum" + blanks + u"x", u""},
    };
    for (const MetadataNameRow& row : MetadataNameRows) {
        rows.push_back({row.name, std::u16string(row.key), std::u16string(row.intended)});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The decoded key is held against the expected name first; after that the stored forms
        // need only agree with it.
        const std::string whole = Utf8(IntendedMetadataName(row.key).value_or(u""));
        EXPECT_EQ(whole, Utf8(row.intended));
        // The character before the "=" is dropped once decoded.
        const std::u16string written = row.key + u"\u00E9";
        const std::pair<FileEncoding, std::optional<std::string>> encodings[] = {
            {FileEncoding::Utf8, Utf8(written)},
            {FileEncoding::Windows1252, Windows1252(written)},
        };
        for (const auto& [encoding, bytes] : encodings) {
            if (!bytes) {
                continue;
            }
            // The last argument tells the view to leave out the final character, so the key alone
            // is judged.
            const TextView stored = TextView::Stored(*bytes, encoding, true);
            for (const std::size_t pieceBytes : {4u, 5u, 7u, 16u, 0x4000u}) {
                SCOPED_TRACE(std::to_string(pieceBytes) + "-byte pieces");
                EXPECT_EQ(Utf8(IntendedMetadataName(stored, pieceBytes).value_or(u"")), whole);
            }
        }
    }
}

// ---- the samples ----

cTranslationCompare Load(const char* path) {
    cTranslationCompare store;
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns one. After a failed load the test is marked as failed and goes on with the store as
    // it is. The path must start with a slash, as it is appended to the source directory.
    EXPECT_TRUE(store.LoadTranslations(text::FromUtf8(std::string(TESMORA_SOURCE_DIR) + path)))
        << path;
    return store;
}

TEST(RulesOnSamplesTest, TheCorrectFrenchSampleRaisesNothing) {
    const cTranslationCompare reference = Load("/data/english.lng");
    const cTranslationCompare french = Load("/data/samples/french.lng");
    // Walks the whole range of text numbers instead of a list of those defined, so texts added to
    // the samples are covered without a change here.
    for (std::int16_t n = 1; n <= MaxTextNumber; ++n) {
        const std::u16string r = reference.GetTranslation(n);
        const std::u16string c = french.GetTranslation(n);
        // A text that one of the files lacks has no pair to compare.
        if (r.empty() || c.empty()) {
            continue;
        }
        SCOPED_TRACE("text " + std::to_string(n) + ": " + Utf8(r) + " / " + Utf8(c));
        EXPECT_FALSE(CheckFormat(r, c).fault);
        EXPECT_FALSE(CheckAccelerators(r, c).fault);
        EXPECT_FALSE(IsBlankTranslation(r, c));
        EXPECT_FALSE(CheckWhitespace(r, c).fault);
        EXPECT_FALSE(CheckEllipsis(r, c).fault);
    }
    for (std::size_t i = 0; i < french.MetadataCount(); ++i) {
        // An empty optional means that the name is either read as it stands or resembles none that
        // is.
        EXPECT_FALSE(IntendedMetadataName(french.GetMetadata(i).Key))
            << Utf8(french.GetMetadata(i).Key);
    }
}

TEST(RulesOnSamplesTest, TheFaultySampleMisnamesTwoMetadataPieces) {
    const cTranslationCompare faulty = Load("/data/samples/french-faulty.lng");
    std::vector<std::string> misnamed;
    for (std::size_t i = 0; i < faulty.MetadataCount(); ++i) {
        if (const auto intended = IntendedMetadataName(faulty.GetMetadata(i).Key)) {
            // Lists the file line, the key as written and the suggestion, so moving these entries
            // in the sample changes the expected text below.
            misnamed.push_back(std::to_string(faulty.GetMetadataLine(i)) + " " +
                               Utf8(faulty.GetMetadata(i).Key) + " -> " + Utf8(*intended));
        }
    }
    EXPECT_EQ(misnamed,
              (std::vector<std::string>{"2 langage -> language", "4 Version -> version"}));
}

} // namespace
} // namespace tesmora::rules
