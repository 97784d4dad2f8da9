/*
 * Runs RunCheck from the outside: language files go into a temporary folder, their paths are
 * passed as UTF-16, and the report lands in a sink that can be compared line by line. A completed
 * report is a fixed header, the findings and two closing lines, so the table of small cases cuts
 * both ends off and compares the middle. Further tests look at the header, at the outcomes that
 * stop a check before it touches the sink, and at whole reports against golden files. With
 * TESMORA_UPDATE_GOLDEN set, the golden files are rewritten instead of compared.
 */
#include "check/RunCheck.h"

#include "support/NamedRows.h"
#include "util/SystemEntries.h"
#include "util/TempFolder.h"
#include "util/TextCodec.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tesmora {
namespace {

using test::TempFolder;

// The tests keep paths as UTF-8 strings, while RunCheck takes UTF-16.
std::u16string U16(const std::string& utf8) {
    return text::FromUtf8(utf8);
}

// Keeps the report as the report box would, and counts the clears.
class RecordingSink : public ReportSink {
public:
    // The sink starts with one old line so that the clearing can be seen: a completed check must
    // remove it, and a check that stops early must leave it.
    std::vector<std::u16string> lines{u"previous report"};
    int clears = 0;

    void ClearLog() override {
        lines.clear();
        ++clears;
    }
    // The view is copied into a string of its own, because the text behind it need not outlive the
    // call. emplace_back does this where push_back would not compile, since the string's
    // constructor from a view is explicit.
    void AppendLog(std::u16string_view line) override { lines.emplace_back(line); }

    // Gives UTF-8 with a newline after each line, the last one included, which is the exact form
    // the golden files are compared in.
    std::string Joined() const {
        std::string all;
        for (const auto& line : lines) {
            all += text::ToUtf8(line) + "\n";
        }
        return all;
    }
};

// Title, blank, five lines for the reference file, blank, five for the checked file, blank,
// "Checking ..." and blank: 1 + 1 + 5 + 1 + 5 + 1 + 1 + 1 = 16. A change to the report's header
// has to be made here and in the list of the header test.
constexpr std::size_t HeaderLines = 16;
// A blank line and ClosingLine.
constexpr std::size_t ClosingLines = 2;
constexpr std::u16string_view ClosingLine =
    u"Check completed ! If you had no error and no warning then the language file checked is "
    u"correct !";

// The lines between the header and the closing lines.
std::vector<std::u16string> Findings(const RecordingSink& sink) {
    // With fewer than 18 lines the range below would start after its own end. ADD_FAILURE is used
    // because a fatal assertion returns without a value and does not compile in a function that
    // returns one.
    if (sink.lines.size() < HeaderLines + ClosingLines) {
        ADD_FAILURE() << "report too short";
        return {};
    }
    // A report of exactly 18 lines gives an empty range, which is how a file without findings
    // looks.
    return {sink.lines.begin() + HeaderLines, sink.lines.end() - ClosingLines};
}

// With these four pieces the same in both files, no metadata or version finding appears and a row
// shows the findings of its texts alone.
constexpr std::string_view FullMetadata =
    "language = English\r\ntranslator = T\r\nversion = 1\r\ndate = 2024\r\n";

// The name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits and underscores.
struct ReportCase {
    const char* name;
    std::string reference;
    std::string checked;
    std::vector<std::u16string> findings;
};

using tesmora::testing::PrintTo;

class ReportTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportTest, WritesTheFindingsInOrder) {
    const ReportCase& row = GetParam();
    const TempFolder folder;
    const std::string reference = folder.Write("reference.lng", row.reference);
    const std::string checked = folder.Write("checked.lng", row.checked);
    RecordingSink sink;
    const CheckResult result = RunCheck(U16(reference), U16(checked), sink);
    ASSERT_EQ(result.outcome, CheckOutcome::Completed);
    EXPECT_EQ(result.reason, u"");
    EXPECT_EQ(sink.clears, 1);
    // This must stop the test: on an empty report, size() - 2 below would wrap round to a huge
    // index.
    ASSERT_GE(sink.lines.size(), HeaderLines + ClosingLines);
    EXPECT_EQ(sink.lines[sink.lines.size() - 2], u"");
    EXPECT_EQ(sink.lines.back(), ClosingLine);
    const std::vector<std::u16string> findings = Findings(sink);
    // The vectors decide the result. The joined texts serve just the line diff that is shown on a
    // failure.
    std::string diffExpected;
    std::string diffActual;
    for (const auto& line : row.findings) {
        diffExpected += text::ToUtf8(line) + "\n";
    }
    for (const auto& line : findings) {
        diffActual += text::ToUtf8(line) + "\n";
    }
    EXPECT_EQ(findings, row.findings) << test::LineDiff(diffExpected, diffActual);
}

std::string WithMetadata(std::string_view texts) {
    return std::string(FullMetadata) + std::string(texts);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ReportTest,
    ::testing::Values(
        ReportCase{"identical_files",
                   WithMetadata("1 = Open %s\r\n2 = Close\r\n"),
                   WithMetadata("1 = Open %s\r\n2 = Close\r\n"),
                   {}},
        ReportCase{"variable_count",
                   WithMetadata("5 = Open %s\r\n"),
                   WithMetadata("5 = Ouvrir\r\n"),
                   {u"Error : Text #5 does not have the right number of variables (%something). "
                    u"There should be 1 but there is 0"}},
        ReportCase{"defined_twice_hides_the_variable_check",
                   WithMetadata("7 = Close %s\r\n"),
                   WithMetadata("7 = Clore\r\n7 = Fermer\r\n"),
                   {u"Error : Text #7 is defined 2 times! Only the last value will be used "
                    u"(Fermer). The value in the reference file is \"Close %s\""}},
        ReportCase{"extra_text",
                   WithMetadata(""),
                   WithMetadata("9 = Extra\r\n"),
                   {u"Warning : Text #9 (Extra) should not be defined !"}},
        ReportCase{"extra_beats_defined_twice",
                   WithMetadata(""),
                   WithMetadata("9 = A\r\n9 = B\r\n"),
                   {u"Warning : Text #9 (B) should not be defined !"}},
        ReportCase{"missing_text",
                   WithMetadata("3 = Save\r\n"),
                   WithMetadata(""),
                   {u"Error : Text #3 is not defined ! Its value in the reference file is "
                    u"\"Save\""}},
        ReportCase{"twice_empty_is_defined_twice_not_missing",
                   WithMetadata("6 = Print\r\n"),
                   WithMetadata("6 = \r\n6 = \r\n"),
                   {u"Error : Text #6 is defined 2 times! Only the last value will be used (). "
                    u"The value in the reference file is \"Print\""}},
        ReportCase{"every_percent_counts",
                   WithMetadata("4 = 100%\r\n"),
                   WithMetadata("4 = 100 %%\r\n"),
                   {u"Error : Text #4 does not have the right number of variables (%something). "
                    u"There should be 1 but there is 2"}},
        ReportCase{"empty_in_both_is_fine", WithMetadata("8 = \r\n"), WithMetadata(""), {}},
        ReportCase{"reference_repeats_are_not_reported",
                   WithMetadata("2 = A\r\n2 = B\r\n"),
                   WithMetadata("2 = B\r\n"),
                   {}},
        ReportCase{"ascending_numbers_whatever_the_file_order",
                   WithMetadata("1 = a\r\n512 = z\r\n"),
                   WithMetadata("300 = x\r\n"),
                   {u"Error : Text #1 is not defined ! Its value in the reference file is \"a\"",
                    u"Warning : Text #300 (x) should not be defined !",
                    u"Error : Text #512 is not defined ! Its value in the reference file is "
                    u"\"z\""}},
        ReportCase{"metadata_all_missing",
                   WithMetadata("1 = a\r\n"),
                   "1 = a\r\n",
                   {u"Error : \"language\" metadata piece is not set",
                    u"Error : \"version\" metadata piece is not set",
                    u"Warning : \"translator\" metadata piece is not set",
                    u"Warning : \"date\" metadata piece is not set",
                    u"Error : The language file does not apply to the same version of Ombrix as "
                    u"the reference file !"}},
        ReportCase{"empty_versions_are_equal",
                   "language = E\r\n",
                   "language = F\r\ntranslator = T\r\ndate = D\r\nversion = \r\n",
                   {u"Error : \"version\" metadata piece is not set"}},
        ReportCase{"version_compared_exactly",
                   WithMetadata(""),
                   "language = F\r\ntranslator = T\r\ndate = D\r\nversion = 1 \r\n",
                   {u"Error : The language file does not apply to the same version of Ombrix as "
                    u"the reference file !"}},
        ReportCase{"ignored_lines_between_version_and_texts",
                   "version = 2\r\n=ref only\r\n2 = b\r\n",
                   "language = F\r\ntranslator = T\r\ndate = D\r\nversion = 3\r\n1 = x\r\n"
                   "600 = far\r\n\r\n= first\r\n2 =\r\n",
                   {u"Error : The language file does not apply to the same version of Ombrix as "
                    u"the reference file !",
                    u"Warning : Line 6 is ignored (600 = far)",
                    u"Warning : Line 8 is ignored (= first)", u"Warning : Line 9 is ignored (2 =)",
                    u"Warning : Text #1 (x) should not be defined !",
                    u"Error : Text #2 is not defined ! Its value in the reference file is \"b\""}},
        ReportCase{"texts_in_different_encodings_compare_as_text",
                   WithMetadata("1 = Aper\xC3\xA7u %s\r\n"),
                   WithMetadata("1 = Aper\xE7u\r\n"),
                   {u"Error : Text #1 does not have the right number of variables (%something). "
                    u"There should be 1 but there is 0"}}),
    [](const ::testing::TestParamInfo<ReportCase>& row) { return std::string(row.param.name); });

TEST(RunCheckTest, HeaderShowsPathsAsGivenAndMetadataAsStored) {
    const TempFolder folder;
    folder.Write("ref.lng", "language = English\r\ntranslator = Team\r\nversion = 2.4\r\n"
                            "date = 2024\r\n");
    // One space after the equals sign belongs to the separator; the second one and the one at the
    // end stay in the value. The literal is split after \xA7 because a hex escape takes in all hex
    // digits that follow, and would swallow the "a" of "ais".
    folder.Write("chk.lng", "language =  Fran\xC3\xA7"
                            "ais \r\nversion = 2.4\r\n");
    // The doubled slash here and the "/./" below would vanish if the report showed a tidied path
    // instead of the one it was given.
    const std::string reference = folder.Path() + "//ref.lng";
    const std::string checked = folder.Path() + "/./chk.lng";
    RecordingSink sink;
    ASSERT_EQ(RunCheck(U16(reference), U16(checked), sink).outcome, CheckOutcome::Completed);
    const std::vector<std::u16string> header(sink.lines.begin(), sink.lines.begin() + HeaderLines);
    // A piece the file lacks still gets its line, with an empty value, as the checked file's
    // translator and date show. That keeps the header at HeaderLines lines.
    const std::vector<std::u16string> expected = {
        u"> Ombrix Language file checker V0.1",
        u"",
        u"Reference file : " + U16(reference),
        u"   - Language : English",
        u"   - Translator : Team",
        u"   - Version : 2.4",
        u"   - Date : 2024",
        u"",
        u"File to check : " + U16(checked),
        u"   - Language :  Fran\u00E7ais ",
        u"   - Translator : ",
        u"   - Version : 2.4",
        u"   - Date : ",
        u"",
        u"Checking ...",
        u"",
    };
    EXPECT_EQ(header, expected);
}

TEST(RunCheckTest, OutcomesForFilesThatAreMissingOrUnreadable) {
    const TempFolder folder;
    const std::string good = folder.Write("good.lng", "1 = a\r\n");
    const std::string missing = folder.PathOf("missing.lng");
    const test::SystemEntries entries(folder);
    const std::string& pipe = entries.Pipe();
    // Windows keeps its pipes apart from the files: the file tests find none.
    const bool pipeSeen = entries.PipeIsAnEntry();
    // 0x4000001 is 67108865 bytes, one more than 64 MiB, so this file is just over the limit that
    // the reason names.
    const std::string huge = folder.MakeSparseFile("huge.lng", 0x4000001);
    folder.MakeFolder("dir.lng");

    struct Row {
        const char* name;
        std::string reference;
        std::string checked;
        CheckOutcome outcome;
        std::u16string_view reason;
    };
    // The reference is judged before the checked file, and a folder counts as missing, with a
    // reason of its own. What exists but is no regular file, is too large or fails while being
    // read gives one of the unreadable outcomes.
    const Row rows[] = {
        // A missing file's reason is given here, once, for every front end.
        {"both missing", missing, missing, CheckOutcome::ReferenceMissing, u"no such file"},
        {"reference is a folder", folder.PathOf("dir.lng"), good, CheckOutcome::ReferenceMissing,
         u"is a folder"},
        {"checked missing", good, missing, CheckOutcome::CheckedMissing, u"no such file"},
        {"checked is a folder", good, folder.PathOf("dir.lng"), CheckOutcome::CheckedMissing,
         u"is a folder"},
        {"empty paths", "", "", CheckOutcome::ReferenceMissing, u"no such file"},
        // Both files are tested for existence before either is read.
        {"unreadable reference, missing checked", entries.Device(), missing,
         CheckOutcome::CheckedMissing, u"no such file"},
        {"reference is a pipe", pipe, good,
         pipeSeen ? CheckOutcome::ReferenceUnreadable : CheckOutcome::ReferenceMissing,
         pipeSeen ? u"not a regular file" : u"no such file"},
        {"reference too large", huge, good, CheckOutcome::ReferenceUnreadable,
         u"larger than 64 MiB"},
        {"reference is a device", entries.Device(), good, CheckOutcome::ReferenceUnreadable,
         u"not a regular file"},
        {"checked is a pipe", good, pipe,
         pipeSeen ? CheckOutcome::CheckedUnreadable : CheckOutcome::CheckedMissing,
         pipeSeen ? u"not a regular file" : u"no such file"},
        {"checked has a read error", good, entries.ReadError(), CheckOutcome::CheckedUnreadable,
         entries.ReadErrorReason()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingSink sink;
        const CheckResult result = RunCheck(U16(row.reference), U16(row.checked), sink);
        EXPECT_EQ(result.outcome, row.outcome);
        EXPECT_EQ(result.reason, row.reason);
        // A check that cannot run leaves the previous report on show: no clear and no added line.
        EXPECT_EQ(sink.clears, 0);
        EXPECT_EQ(sink.lines, std::vector<std::u16string>{u"previous report"});
    }
}

TEST(RunCheckTest, EmptyFilesGiveAReportWithEveryMetadataLine) {
    const TempFolder folder;
    const std::string empty = folder.Write("empty.lng", "");
    RecordingSink sink;
    ASSERT_EQ(RunCheck(U16(empty), U16(empty), sink).outcome, CheckOutcome::Completed);
    // Four findings, one for each metadata piece. Two empty versions are equal, so no version line
    // joins them: 16 + 4 + 2 = 22.
    EXPECT_EQ(sink.lines.size(), HeaderLines + 4 + ClosingLines);
}

// Whole reports of the shipped samples, compared with golden files in which
// @DATA@ stands for the data folder.
TEST(RunCheckTest, GoldenReportsOfTheSamples) {
    // The macro has to be a string literal, since it is joined to the next literal at compile
    // time.
    const std::string data = TESMORA_SOURCE_DIR "/data";
    const std::string golden = TESMORA_SOURCE_DIR "/tests/check/golden/";
    struct Row {
        const char* goldenFile;
        std::string reference;
        std::string checked;
    };
    // The third row swaps the roles of the second, so the faulty file becomes the reference.
    const Row rows[] = {
        {"french.txt", data + "/english.lng", data + "/samples/french.lng"},
        {"french-faulty.txt", data + "/english.lng", data + "/samples/french-faulty.lng"},
        {"english-against-faulty.txt", data + "/samples/french-faulty.lng", data + "/english.lng"},
    };
    // The variable's presence is what counts; its value is not looked at.
    const bool update = std::getenv("TESMORA_UPDATE_GOLDEN") != nullptr;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.goldenFile);
        RecordingSink sink;
        ASSERT_EQ(RunCheck(U16(row.reference), U16(row.checked), sink).outcome,
                  CheckOutcome::Completed);
        // The report quotes both paths, which depend on where the sources lie. With the folder
        // replaced, the same golden file fits each checkout.
        const std::string actual = test::ReplaceAll(sink.Joined(), data, "@DATA@");
        if (update) {
            // Binary mode keeps "\n" from turning into "\r\n" on Windows. The stream is a
            // temporary, so the file is closed when this statement ends. Nothing is compared in
            // this mode, and the changed golden files have to be read by a person.
            std::ofstream(golden + row.goldenFile, std::ios::binary) << actual;
            continue;
        }
        const std::string expected = test::ReadWholeFile(golden + row.goldenFile);
        // Comparing inside EXPECT_TRUE keeps gtest from printing both whole reports; the line diff
        // is shown instead.
        EXPECT_TRUE(expected == actual) << test::LineDiff(expected, actual);
    }
}

} // namespace
} // namespace tesmora
