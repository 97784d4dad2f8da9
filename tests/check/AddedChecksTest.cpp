/*
 * Runs the comparison of a reference and a translated language file with the added checks switched
 * on, and holds the findings against lists written by hand or built from the rules themselves.
 * Most inputs are bytes in the code, loaded into stores and handed to CompareTranslations,
 * VisitFindings or CountFindings together with a CheckSelection. The findings are turned into one
 * line of text each, so that a test compares a whole report, its order included, as a list of
 * strings. Several tests share one reference store, whose line and text numbers their expected
 * results rely on. The long and the short texts are checked apart, because the checker reads them
 * in different ways.
 */
#include "check/CheckSelection.h"
#include "check/Finding.h"
#include "check/ReportText.h"
#include "check/rules/Accelerators.h"
#include "check/rules/Blanks.h"
#include "check/rules/Ellipsis.h"
#include "check/rules/FormatConversions.h"
#include "model/cTranslationCompare.h"
#include "util/ByteScan.h"
#include "util/TextCodec.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tesmora {
namespace {

// The kind, the text or line and what a writer shows of a finding, on one line.
std::string DescribeAsShown(const Finding& f) {
    const FindingKindInfo& kind = KindInfo(f.kind);
    std::string out(kind.name);
    // Text 0 means that the finding belongs to a line or to the whole file, not to a numbered
    // text.
    if (f.text != 0) {
        out += " #" + std::to_string(f.text);
    }
    out += " @";
    for (const std::uint32_t line : f.lines) {
        out += " " + std::to_string(line);
    }
    if (kind.Has(CountsMember)) {
        out += " " + std::to_string(f.expected) + "/" + std::to_string(f.found);
    }
    if (kind.Has(ArgumentsMember)) {
        out += " (" + text::ToUtf8(f.expectedArguments.Decoded()) + ")/(" +
               text::ToUtf8(f.foundArguments.Decoded()) + ")";
    }
    // An empty span is left out, as in "format #6 @ 11 (%s)/()", where the translation has no
    // conversion to point at.
    if (kind.Has(SpanMember) && f.span.length != 0) {
        out += " span " + std::to_string(f.span.start) + "+" + std::to_string(f.span.length);
    }
    // Shows the name as written and the metadata piece it is taken for, as in "langage->language".
    if (f.kind == FindingKind::MetadataName) {
        out += " " + text::ToUtf8(f.value.Decoded()) + "->" + text::ToUtf8(f.name);
    }
    return out;
}

// Keeps the order of the findings, so a comparison with the result also checks the report order.
std::vector<std::string> DescribedAsShown(const CheckFindings& result) {
    std::vector<std::string> out;
    for (const Finding& finding : result.findings) {
        out.push_back(DescribeAsShown(finding));
    }
    return out;
}

// Uses EXPECT_TRUE because the ASSERT macros need a function that returns void. A failed load is
// therefore reported but the test goes on with the store as it is.
cTranslationCompare Loaded(std::string_view bytes, std::u16string_view name) {
    cTranslationCompare store;
    EXPECT_TRUE(store.LoadFromBytes(bytes, name));
    return store;
}

// Built on first use and then shared as a constant by the tests. Four metadata lines come first,
// so text n stands on line n + 4; adding a text or a line here changes the counts and findings
// expected below.
const cTranslationCompare& Reference() {
    static const cTranslationCompare reference =
        Loaded("language = English\r\ntranslator = T\r\nversion = 1\r\ndate = 2024\r\n"
               "1 = &File\r\n"                    // 5
               "2 = %d of %d photos selected\r\n" // 6
               "3 = &Save\r\n"                    // 7
               "4 = Name: \r\n"                   // 8
               "5 = &Open...\r\n"                 // 9
               "6 = Loading %s\r\n"               // 10
               "7 = Close\r\n",                   // 11
               u"ref.lng");
    return reference;
}

// Each added kind on the text or line at fault, in report order: a text's
// lines right after the report's own line for it, a line's among the
// ignored lines in line order.
TEST(AddedChecksTest, EachKindInItsPlace) {
    // The literals are split after a hex escape such as \xA7 because the escape takes in every hex
    // digit that follows, and the "a" of "ais" is one. The translation has an extra ignored line,
    // so here text n stands on line n + 5.
    const cTranslationCompare checked = Loaded("langage = Fran\xC3\xA7"
                                               "ais\r\n"                           // 1
                                               "translator = T\r\nversion = 1\r\n" // 2, 3
                                               "0 = zero\r\n"                      // 4
                                               "Date = 2024\r\n"                   // 5
                                               "1 = Fichier\r\n"                   // 6
                                               "2 = %s photos s\xC3\xA9lectionn\xC3\xA9"
                                               "es sur %d\r\n"      // 7
                                               "3 =    \r\n"        // 8
                                               "4 = Nom :\r\n"      // 9
                                               "5 = &Ouvrir\r\n"    // 10
                                               "6 = Chargement\r\n" // 11
                                               "7 = Fermer\r\n",    // 12
                                               u"fr.lng");
    const CheckFindings result = CompareTranslations(Reference(), checked, CheckSelection::All());
    // A misspelt metadata name gives two findings: the missing piece, with the line of the
    // misspelling, and later the name itself at its place among the ignored lines. Text 2 has two
    // conversions on both sides, so its count agrees and only the format finding appears; text 6
    // loses its one conversion and gives both.
    EXPECT_EQ(DescribedAsShown(result), (std::vector<std::string>{
                                            "metadata-missing @ 1",
                                            "metadata-missing @ 5",
                                            "metadata-name @ 1 langage->language",
                                            "ignored-line @ 4",
                                            "metadata-name @ 5 Date->date",
                                            "accelerator #1 @ 6 1/0",
                                            "format #2 @ 7 (%d, %d)/(%s, %d) span 0+2",
                                            "blank #3 @ 8",
                                            "whitespace #4 @ 9",
                                            "ellipsis #5 @ 10",
                                            "variables #6 @ 11 1/0",
                                            "format #6 @ 11 (%s)/()",
                                        }));
    // The blank text is not a translation.
    EXPECT_EQ(result.stats.referenceTexts, 7);
    // Six of the seven texts count, as text 3 holds nothing but blanks.
    EXPECT_EQ(result.stats.defined, 6);
    EXPECT_EQ(result.stats.Count(FindingKind::Blank), 1);
    // Errors and warnings together make up the twelve findings listed above.
    EXPECT_EQ(result.stats.errors, 5);
    EXPECT_EQ(result.stats.warnings, 7);

    // The window's report has none of them, and counts the blank text.
    const CheckFindings report = CompareTranslations(Reference(), checked);
    // Without a selection the missing metadata pieces carry no line, as the misspelt names that
    // would supply it are not reported either. Text 6 still gives its count of variables, but not
    // its format finding.
    EXPECT_EQ(DescribedAsShown(report),
              (std::vector<std::string>{"metadata-missing @", "metadata-missing @",
                                        "ignored-line @ 4", "variables #6 @ 11 1/0"}));
    EXPECT_EQ(report.stats.defined, 7);
}

TEST(AddedChecksTest, TheLinesOfEachKind) {
    const cTranslationCompare checked =
        Loaded("language = F\r\ntranslator = T\r\nversion = 1\r\ndate = 2024\r\n"
               "1 = &Fichier\r\n2 = %d sur %d\r\n3 = &Enregistrer\r\n4 = Nom : \r\n"
               "5 = &Ouvrir...\r\n6 = Chargement de %s\r\n7 = Fermer\r\n",
               u"fr.lng");
    // A translation that keeps every marker, conversion, end blank and ellipsis raises nothing,
    // even with all checks on. This guards against findings on correct texts.
    EXPECT_TRUE(CompareTranslations(Reference(), checked, CheckSelection::All()).findings.empty());

    // From here on the findings are filled in by hand, without a comparison, so that only the
    // wording of FindingLine is tested.
    Finding finding = FindingOf(FindingKind::Whitespace);
    finding.text = 4;
    finding.value = u"Nom :";
    finding.referenceValue = u"Name: ";
    EXPECT_EQ(text::ToUtf8(FindingLine(finding)),
              "Warning : Text #4 (\"Nom :\") does not have the same blanks at its end as the "
              "reference text (\"Name: \")");
    finding = FindingOf(FindingKind::Ellipsis);
    finding.text = 5;
    finding.value = u"&Ouvrir";
    finding.referenceValue = u"&Open...";
    EXPECT_EQ(text::ToUtf8(FindingLine(finding)),
              "Warning : Text #5 (&Ouvrir) does not end in an ellipsis as the reference text does "
              "(&Open...)");
    // Only the two values change, with the ellipsis now on the other side, so the wording has to
    // follow from the values and not from the kind. This one is the single character, where the
    // reference above had three dots.
    finding.value = u"&Ouvrir…";
    finding.referenceValue = u"&Open";
    EXPECT_EQ(text::ToUtf8(FindingLine(finding)),
              "Warning : Text #5 (&Ouvrir…) ends in an ellipsis but the reference text does not "
              "(&Open)");
}

TEST(AddedChecksTest, AFileWithoutALanguageLineSaysSoFirst) {
    struct Row {
        const char* name;
        std::string_view bytes;
        bool languageFile;
    };
    // Rows with zero bytes give their length, because a string_view made from a plain literal ends
    // at the first zero: the ELF row would keep 6 of its 10 bytes. An "=" alone does not make a
    // language file, as the svg, PNG and UTF-16 rows show, but a misspelt metadata name such as
    // "Language" is enough.
    const Row rows[] = {
        {"empty", "", false},
        {"binary",
         std::string_view("\x7f"
                          "ELF\x01\x01\0\0\xff\xfe",
                          10),
         false},
        {"another format", "msgid \"Open\"\nmsgstr \"Ouvrir\"\n", false},
        {"another format with an \"=\"", "<svg width=\"16\" height=\"16\">\n</svg>\n", false},
        {"a misspelt metadata piece", "Language = French\r\n", true},
        {"only lines that are ignored", "0 = x\r\n= y\r\n", false},
        {"binary with an \"=\" by chance", std::string_view("\x89PNG\r\n\x1a\n\0\0\rIH=DR\x08", 17),
         false},
        {"utf-16", std::string_view("l\0a\0n\0g\0 \0=\0 \0F\0r\0\r\0\n\0", 22), false},
        {"metadata only", "language = French\r\nversion = 2.4\r\n", true},
        {"one text", "1 = &Fichier\r\n", true},
        {"one metadata line", "language = French\r\n", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Loaded expects success for each row, the empty and the binary ones included. It is the
        // comparison, not the loading, that says the bytes are no language file.
        const cTranslationCompare checked = Loaded(row.bytes, u"x.lng");
        const CheckFindings result =
            CompareTranslations(Reference(), checked, CheckSelection::All());
        // Stops here when there is no finding, since front() on an empty list is undefined. Rows
        // that are language files have findings too, as they lack most of the reference's texts.
        ASSERT_FALSE(result.findings.empty());
        // Compares two truths, so a row fails both when the finding is absent where it is due and
        // when it comes first where it is not.
        EXPECT_EQ(result.findings.front().kind == FindingKind::NotALanguageFile, !row.languageFile);
        // The count also rules out a second such finding, or one further down the list.
        EXPECT_EQ(result.stats.Count(FindingKind::NotALanguageFile), row.languageFile ? 0 : 1);
    }
}

TEST(AddedChecksTest, TheChecksChosen) {
    struct Row {
        const char* list;
        bool parsed;
        std::vector<FindingKind> added;
    };
    // `added` names the kinds that the list switches on beyond those of the report. "missing" is
    // accepted yet adds nothing, while an unknown name, an empty piece after a comma and an empty
    // list are all refused.
    const Row rows[] = {
        {"report", true, {}},
        {"all",
         true,
         {FindingKind::Format, FindingKind::Accelerator, FindingKind::Blank,
          FindingKind::Whitespace, FindingKind::Ellipsis, FindingKind::MetadataName,
          FindingKind::NotALanguageFile}},
        {"format", true, {FindingKind::Format}},
        {"blank,metadata-name", true, {FindingKind::Blank, FindingKind::MetadataName}},
        {"report,ellipsis", true, {FindingKind::Ellipsis}},
        {"missing", true, {}},
        {"formats", false, {}},
        {"format,", false, {}},
        {"", false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.list);
        std::string unknown;
        const std::optional<CheckSelection> checks = CheckSelection::Parse(row.list, unknown);
        // The row must parse or fail as it says; the refused rows end here, as they have no
        // selection to look into.
        ASSERT_EQ(checks.has_value(), row.parsed) << unknown;
        if (!checks) {
            continue;
        }
        // Goes through every known kind, so one switched on by mistake is caught as well as one
        // left out.
        for (const FindingKindInfo& kind : FindingKinds()) {
            const bool added =
                std::find(row.added.begin(), row.added.end(), kind.kind) != row.added.end();
            // The report's kinds stay on whatever the list says: "format" alone gives them all
            // plus Format.
            EXPECT_EQ(checks->Has(kind.kind), kind.origin == KindOrigin::Report || added)
                << kind.name;
        }
    }
    std::string unknown;
    EXPECT_FALSE(CheckSelection::Parse("format,colour", unknown));
    // On failure the name that was not recognised is handed back, without the valid "format"
    // before it.
    EXPECT_EQ(unknown, "colour");
}

// Texts too long to be decoded for the check are read by the rules piece by
// piece: each finding and its words are what the decoded texts give.
TEST(AddedChecksTest, LongTextsFindAsDecodedOnes) {
    // Long enough that the check leaves the texts undecoded, which the IsStored assertion below
    // confirms. If the limit for decoding is raised past this length, the filler must grow with
    // it.
    const std::string filler(70000, 'x');
    const cTranslationCompare reference =
        Loaded("language = English\r\ntranslator = T\r\nversion = 1\r\ndate = 2024\r\n"
               "1 = &File " +
                   filler + "\r\n" + "2 = %d of " + filler + " %d\r\n" + "3 = &Save " + filler +
                   "\r\n" + "4 = Name: " + filler + " \r\n" + "5 = &Open " + filler + "\r\n",
               u"ref.lng");
    // Each text has its fault at an end, with the filler between or behind, so a rule has to join
    // what it learns from distant pieces. Text 1 loses its marker, text 2 changes its first
    // conversion, text 3 gains a second marker and text 4 loses its end blank. Text 5 gains an end
    // blank and an ellipsis that stands before the "(&O)"; it has one marker on both sides, so no
    // accelerator finding is due.
    const cTranslationCompare checked =
        Loaded("language = Fran\xC3\xA7"
               "ais\r\ntranslator = T\r\nversion = 1\r\ndate = 2024\r\n"
               "1 = Fichier " +
                   filler + "\r\n" + "2 = %s sur " + filler + " %d\r\n" + "3 = &Enregistrer " +
                   filler + " &x\r\n" + "4 = \t Nom : " + filler + "\r\n" + "5 = Ouvrir " + filler +
                   "\xE2\x80\xA6 (&O) \r\n",
               u"fr.lng");
    std::vector<std::string> kinds;
    VisitFindings(
        reference, checked,
        [&](const Finding& f) {
            kinds.push_back(std::string(KindInfo(f.kind).name) + " #" + std::to_string(f.text));
            // Inside the callback this leaves only the callback, not the test, so the findings
            // that follow are still visited.
            ASSERT_TRUE(f.value.IsStored()) << kinds.back();
            // A copy of the finding with its two texts swapped for decoded ones; both copies must
            // give the same sentence.
            Finding decoded = f;
            const std::u16string value = f.value.Decoded();
            const std::u16string referenceValue = f.referenceValue.Decoded();
            decoded.value = value;
            decoded.referenceValue = referenceValue;
            EXPECT_EQ(text::ToUtf8(FindingLine(f)), text::ToUtf8(FindingLine(decoded)));
            // Runs the rule again on the whole decoded texts and takes its span as the truth for
            // the one found piece by piece.
            std::optional<TextSpan> span;
            switch (f.kind) {
            case FindingKind::Format:
                span = rules::CheckFormat(referenceValue, value).span;
                break;
            case FindingKind::Accelerator:
                span = rules::CheckAccelerators(referenceValue, value).span;
                break;
            case FindingKind::Whitespace:
                span = rules::CheckWhitespace(referenceValue, value).span;
                break;
            case FindingKind::Ellipsis:
                span = rules::CheckEllipsis(referenceValue, value).span;
                break;
            // Other kinds are left without a span, so the comparison below expects an empty one
            // for them.
            default:
                break;
            }
            EXPECT_EQ(f.span, span.value_or(TextSpan{})) << kinds.back();
        },
        CheckSelection::All());
    // The findings follow the text numbers, and within text 5 the blanks come before the ellipsis.
    EXPECT_EQ(kinds, (std::vector<std::string>{"accelerator #1", "format #2", "accelerator #3",
                                               "whitespace #4", "whitespace #5", "ellipsis #5"}));
}

// A metadata name too long to be decoded for the check still names the piece
// it misspells, in either encoding: its finding holds the name as written,
// undecoded, among the ignored lines in line order, and counts as one.
TEST(AddedChecksTest, LongMetadataNamesFindAsDecodedOnes) {
    struct Row {
        const char* name;
        std::string blank;    // a no-break space
        std::string language; // "Français"
    };
    // The two rows write the same names in different bytes. In the second, \xE7 followed by "a" is
    // not valid UTF-8, so that file can only be read properly as Windows-1252.
    const Row rows[] = {
        {"UTF-8", "\xC2\xA0",
         "Fran\xC3\xA7"
         "ais"},
        {"Windows-1252", "\xA0",
         "Fran\xE7"
         "ais"},
    };
    const cTranslationCompare reference =
        Loaded("language = English\r\nversion = 1\r\n1 = Open\r\n", u"ref.lng");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Five runs of 20000 spaces, a no-break space and a tab: 100015 bytes in UTF-8, where the
        // no-break space takes two bytes, and 100010 in Windows-1252.
        std::string blanks;
        for (int run = 0; run < 5; ++run) {
            blanks.append(20000, ' ').append(row.blank).append("\t");
        }
        // Blanks before, within and after the letters, a capital and two swapped letters:
        // "Transaltor" must still be recognised as "translator". The name is some 300000 bytes
        // long.
        const std::string translator = blanks + "Trans" + blanks + "altor" + blanks;
        // Here the letters are right and only the blanks within the name make it a misspelling.
        const std::string date = " dat" + blanks + "e";
        const std::string other(70000, 'k');
        const cTranslationCompare checked = Loaded(translator + " = T\r\n" +          // 1
                                                       "language = " + row.language + // 2
                                                       "\r\nversion = 1\r\n"          // 3
                                                       "=ignored\r\n" +               // 4
                                                       other +
                                                       " = x\r\n" + // 5
                                                       date +
                                                       " = 2024\r\n" // 6
                                                       "1 = Ouvrir\r\n",
                                                   u"fr.lng");
        auto decoded = [&](const std::string& bytes) {
            // The size of the row's no-break space tells the encoding: one byte for Windows-1252,
            // two for UTF-8.
            return row.blank.size() == 1 ? text::FromWindows1252(bytes) : text::FromUtf8(bytes);
        };
        std::vector<std::string> found;
        // The visit hands over each finding and also returns the totals, which are compared with
        // those of CountFindings below.
        const CheckStats stats = VisitFindings(
            reference, checked,
            [&](const Finding& f) {
                if (f.kind == FindingKind::MetadataName) {
                    EXPECT_TRUE(f.value.IsStored()) << f.lines.front();
                    const std::u16string written =
                        f.lines.front() == 1 ? decoded(translator) : decoded(date);
                    // Comparing inside EXPECT_TRUE keeps a failure from printing two texts of up
                    // to 300000 characters.
                    EXPECT_TRUE(f.value.Decoded() == written) << "the name as written";
                }
                found.push_back(std::string(KindInfo(f.kind).name) + " @" +
                                (f.lines.empty() ? "" : std::to_string(f.lines.front())) + " " +
                                text::ToUtf8(f.name));
            },
            CheckSelection::All());
        // An ignored line has no piece to name, hence the blank at the end of its entry.
        EXPECT_EQ(found, (std::vector<std::string>{
                             "metadata-missing @1 translator",
                             "metadata-missing @6 date",
                             "metadata-name @1 translator",
                             "ignored-line @4 ",
                             "metadata-name @6 date",
                         }));
        // Counting without a visitor must come to the same totals as visiting, long names
        // included.
        const CheckStats counted = CountFindings(reference, checked, CheckSelection::All());
        EXPECT_EQ(stats.Count(FindingKind::MetadataName), 2);
        EXPECT_EQ(counted.Count(FindingKind::MetadataName), 2);
        EXPECT_EQ(counted.warnings, stats.warnings);
        EXPECT_EQ(counted.errors, stats.errors);
    }
}

// The usual texts are short and read off the file's bytes: through the
// whole check, each finds what the rules find in the decoded texts, with a
// "%" or an "&" in texts of every length up to past what is read in one
// pass, the last text of each file at the very end of its bytes.
TEST(AddedChecksTest, ShortTextsFindAsTheRulesOnDecodedTexts) {
    struct Row {
        const char* name;
        std::u16string_view reference;   // placed in a text of "w"
        std::u16string_view translation; // placed in a text of "v"
    };
    // The rows cover a mark that is kept, changed, lost or added. The doubled percents matter
    // because "%%" stands for a plain percent sign, so in "%%%s" the conversion starts only at the
    // third "%".
    const Row rows[] = {
        {"same_conversion", u"%s", u"%s"},
        {"other_conversion", u"%s", u"%d"},
        {"lost_conversion", u"%s", u"vv"},
        {"stray_percent_after", u"%s", u"%s%"},
        {"doubled_percent", u"%%", u"%%"},
        {"doubled_percent_then_conversion", u"%%%s", u"%%%d"},
        {"letter_beyond_ascii_after_percent", u"%s", u"%\u00E9"},
        {"marker", u"&w", u"&v"},
        {"marker_lost", u"&w", u"vv"},
    };
    // Four lines without a line end after the last: every text brings its own "\r\n" in front,
    // which leaves the last text of the file with nothing behind it.
    const std::string head = "language = X\r\ntranslator = T\r\nversion = 1\r\ndate = 2024";
    auto placed = [](std::u16string text, std::size_t at, std::u16string_view mark) {
        return text.replace(at, mark.size(), mark).substr(0, text.size());
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The upper bound follows the scanner's own constant, so the lengths still go past one
        // pass if that constant changes.
        for (std::size_t length = 1; length <= scan::PlacedBytes + 16; ++length) {
            // The texts hold their marks at the ends and where one load of
            // the bytes meets the next, each text at its own place; the scans'
            // own tests take every place.
            std::string referenceFile = head;
            std::string checkedFile = head;
            std::vector<std::string> expected;
            std::size_t index = 0;
            for (std::size_t at = 0; at < length; ++at) {
                // Keeps the first three and last three places, and those around each multiple of
                // 16. With a length of 40 these are 0 to 2, 15 to 17, 31 to 33 and 37 to 39, which
                // makes 12 texts.
                if (at >= 3 && at + 3 < length && (at + 1) % 16 >= 3) {
                    continue;
                }
                // Counts only the places kept, so the texts are numbered from 1 without gaps and
                // text n stands on line n + 4.
                ++index;
                const std::string n = std::to_string(index);
                const std::u16string r = placed(std::u16string(length, u'w'), at, row.reference);
                const std::u16string c = placed(std::u16string(length, u'v'), at, row.translation);
                referenceFile += "\r\n" + n + " = " + text::ToUtf8(r);
                checkedFile += "\r\n" + n + " = " + text::ToUtf8(c);
                // Counts "%" characters, not conversions, so "%%" counts as two. This is the
                // measure the variables finding uses: "%s" against "%s%" gives 1/2.
                const auto percents = [](std::u16string_view t) {
                    return std::count(t.begin(), t.end(), u'%');
                };
                // Builds the finding that the check should report, filling in the members that
                // DescribeAsShown prints. A rule that gives no span leads to an empty one, which
                // is not printed.
                auto expect = [&](FindingKind kind, std::int64_t want, std::int64_t have,
                                  const std::optional<TextSpan>& span) {
                    Finding finding = FindingOf(kind);
                    finding.text = static_cast<std::int16_t>(index);
                    finding.lines = {static_cast<std::uint32_t>(index + 4)};
                    finding.expected = want;
                    finding.found = have;
                    finding.span = span.value_or(TextSpan{});
                    return finding;
                };
                // The three tests stand in the order in which the check reports one text's
                // findings: variables, format, accelerator. Moving them would break the comparison
                // of the lists.
                if (percents(r) != percents(c)) {
                    expected.push_back(DescribeAsShown(
                        expect(FindingKind::Variables, percents(r), percents(c), std::nullopt)));
                }
                // A format fault is expected only where the reference text has a "%" at all. The
                // rule is called directly on the decoded texts, so its answer does not depend on
                // how the check reads the file's bytes.
                if (const rules::FormatCheck format = rules::CheckFormat(r, c);
                    percents(r) != 0 && format.fault) {
                    Finding finding = expect(FindingKind::Format, 0, 0, format.span);
                    finding.expectedArguments = format.expected.View();
                    finding.foundArguments = format.found.View();
                    expected.push_back(DescribeAsShown(finding));
                }
                // The same for the "&" markers, with the rule's own counts as the expected and
                // found numbers.
                if (const rules::AcceleratorCheck markers = rules::CheckAccelerators(r, c);
                    markers.fault) {
                    expected.push_back(DescribeAsShown(expect(
                        FindingKind::Accelerator, markers.expected, markers.found, markers.span)));
                }
            }
            const cTranslationCompare reference = Loaded(referenceFile, u"ref.lng");
            const cTranslationCompare checked = Loaded(checkedFile, u"fr.lng");
            std::vector<std::string> found;
            for (const std::string& finding :
                 DescribedAsShown(CompareTranslations(reference, checked, CheckSelection::All()))) {
                // Leaves out every other kind, as the expected list is built from these three
                // alone.
                if (finding.starts_with("variables") || finding.starts_with("format") ||
                    finding.starts_with("accelerator")) {
                    found.push_back(finding);
                }
            }
            // Stops the test at the first length that differs, as each further one could print
            // another long pair of lists.
            ASSERT_EQ(found, expected) << "texts of " << length << " units";
        }
    }
}

TEST(AddedChecksTest, TheCorrectFrenchSampleRaisesNothing) {
    cTranslationCompare reference;
    cTranslationCompare french;
    // Both files come from the source tree, so the test needs it at the path given when it was
    // built. A file that cannot be loaded ends the test here, before the comparison.
    ASSERT_TRUE(reference.LoadTranslations(text::FromUtf8(TESMORA_SOURCE_DIR "/data/english.lng")));
    ASSERT_TRUE(
        french.LoadTranslations(text::FromUtf8(TESMORA_SOURCE_DIR "/data/samples/french.lng")));
    const CheckFindings result = CompareTranslations(reference, french, CheckSelection::All());
    // Comparing with an empty list, rather than asking whether there are findings, makes a failure
    // print each one.
    EXPECT_EQ(DescribedAsShown(result), std::vector<std::string>{});
    // Every reference text must also count as translated.
    EXPECT_EQ(result.stats.defined, result.stats.referenceTexts);
}

} // namespace
} // namespace tesmora
