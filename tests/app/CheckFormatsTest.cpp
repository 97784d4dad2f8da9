/*
 * Checks that the program's output formats agree with one another and with the files they speak
 * of. Small files with known faults are written to a temporary folder and checked through Check;
 * the output is then followed back to the lines it names, parsed as JSON, or compared with a table
 * spelled out here. The last test also loads the same files in this process, builds the expected
 * text, gnu and JSON content from the decoded findings, and holds the program's output against it.
 * That works only while both sides use the same selection of checks.
 */
#include "app/CheckProgram.h"
#include "app/JsonOutput.h"
#include "check/Finding.h"
#include "check/ReportText.h"
#include "check/RunCheck.h"
#include "model/TextView.h"
#include "model/cTranslationCompare.h"
#include "util/SystemEntries.h"
#include "util/TextCodec.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tesmora {
namespace {

using nlohmann::json;
using test::Check;
using test::English;
using test::Faulty;
using test::French;
using test::ParseOutput;
using test::ProcessOptions;
using test::ProcessResult;
using test::TempFolder;
using test::WithLineEnds;

// The lines of a file as an editor counts them: CR LF, lone CR and lone LF
// each end one.
std::vector<std::string> EditorLines(const std::string& bytes) {
    // Starts with one line, so an empty file has one empty line and a final line end opens another
    // empty one.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            // A CR LF pair is stepped over as one end: "a\r\nb\rc" gives the three lines a, b and
            // c. The bound is tested first because a CR may be the last byte.
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
            lines.emplace_back();
        } else {
            lines.back().push_back(bytes[i]);
        }
    }
    return lines;
}

TEST(CheckFormatsTest, GnuLinesOpenTheLineOfTheirFinding) {
    const TempFolder folder;
    const std::string reference =
        folder.Write("ref.lng", "version = 2\r\n1 = Open %s\r\n2 = Close\r\n3 = Save\r\n"
                                "// again\r\n3 = Save as\r\n");
    const std::string checked = folder.Write(
        "chk.lng", "// mixed line ends\rtranslator = \n2 = Clore\r\n1 = Ouvrir\r2 = Fermer\n"
                   "= stray\r\n9 = Extra\n\nversion = 1\r\nversion = 2.0\r\n");
    const ProcessResult result = Check({"--format", "gnu", reference, checked});
    EXPECT_EQ(result.exitCode, 1);

    struct Expected {
        const char* name;
        std::string prefix; // FILE:LINE: severity:
        std::string lineStart;
    };
    const Expected rows[] = {
        // A finding without a line points at the first, so that editors jump.
        {"language, no line", checked + ":1: error:", "// mixed line ends"},
        {"translator, set empty", checked + ":2: warning:", "translator ="},
        {"date, no line", checked + ":1: warning:", "// mixed line ends"},
        {"version, the last entry", checked + ":10: error:", "version = 2.0"},
        {"ignored line", checked + ":6: warning:", "= stray"},
        {"variables", checked + ":4: error:", "1 = Ouvrir"},
        {"format, after the text's variables", checked + ":4: error:", "1 = Ouvrir"},
        {"first definition", checked + ":3: error:", "2 = Clore"},
        {"second definition", checked + ":5: error:", "2 = Fermer"},
        {"missing, first line in the reference", reference + ":4: error:", "3 = Save"},
        {"missing, second line in the reference", reference + ":6: error:", "3 = Save as"},
        {"extra", checked + ":7: warning:", "9 = Extra"},
    };
    const std::vector<std::string> out = EditorLines(result.out);
    // Twelve rows need thirteen lines here. The test stops on any other count, because the loop
    // uses the same index for both lists.
    ASSERT_EQ(out.size(), std::size(rows) + 1) << result.out; // the last LF starts an empty line
    const std::vector<std::string> referenceLines = EditorLines(test::ReadWholeFile(reference));
    const std::vector<std::string> checkedLines = EditorLines(test::ReadWholeFile(checked));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Expected& row = rows[i];
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(out[i].starts_with(row.prefix + " ")) << out[i];
        // Open FILE at LINE as an editor would and look at what stands there.
        const std::size_t colon = out[i].find(':', out[i].rfind(".lng"));
        // The colon was looked for only after the last ".lng", since a Windows path has one of its
        // own after the drive letter.
        const std::string file = out[i].substr(0, colon);
        // Reading stops at the first character that is no digit, so "10: error:" gives 10. With no
        // digits the result is 0, which the next ASSERT turns away before number - 1 could wrap.
        const std::size_t number = std::strtoul(out[i].c_str() + colon + 1, nullptr, 10);
        const std::vector<std::string>& lines = file == reference ? referenceLines : checkedLines;
        ASSERT_GE(number, 1u);
        ASSERT_LE(number, lines.size());
        EXPECT_TRUE(lines[number - 1].starts_with(row.lineStart)) << lines[number - 1];
    }
}

TEST(CheckFormatsTest, MissingFilesAndTheReferenceInJson) {
    const TempFolder folder;
    const std::string missing = folder.PathOf("missing.lng");
    const ProcessResult result = Check({"--format", "json", English, missing, French});
    EXPECT_EQ(result.exitCode, 2);
    // The JSON format does not replace the error line: the same reason stands there and in the
    // document.
    EXPECT_EQ(result.err, WithLineEnds("tesmora-check: " + missing + ": no such file\n"));
    const json document = ParseOutput(result);
    // The whole object is compared, so a member too many fails as well. The entries keep the order
    // of the arguments, which puts the file that was not found at 0 and French at 1.
    EXPECT_EQ(document["files"][0],
              json({{"path", missing}, {"outcome", "missing"}, {"reason", "no such file"}}));
    EXPECT_EQ(document["files"][1]["outcome"], "completed");

    const test::SystemEntries entries(folder);
    const std::string& device = entries.Device();
    const ProcessResult noReference = Check({"--format", "json", device, French});
    EXPECT_EQ(noReference.exitCode, 2);
    const json failed = ParseOutput(noReference);
    EXPECT_EQ(
        failed["reference"],
        json({{"path", device}, {"outcome", "unreadable"}, {"reason", "not a regular file"}}));
    // French was named but never checked, as there was no reference; the list is still there, as
    // an empty array and not as null.
    EXPECT_EQ(failed["files"], json::array());
}

TEST(CheckFormatsTest, ExitStatusIsTheSameInEveryFormat) {
    const TempFolder folder;
    const std::string missing = folder.PathOf("missing.lng");
    struct Row {
        const char* name;
        std::vector<std::string> files;
        int exitCode;
    };
    const Row rows[] = {
        {"clean", {French}, 0},
        {"findings", {French, Faulty}, 1},
        {"missing file", {Faulty, missing}, 2},
    };
    // The empty list stands for the default format. With three rows this makes fifteen runs.
    const std::vector<std::vector<std::string>> formats = {
        {}, {"--format", "text"}, {"--format", "json"}, {"--format=gnu"}, {"--summary"}};
    for (const Row& row : rows) {
        for (const auto& format : formats) {
            // The last word is the one that tells the formats apart, and back() may not be called
            // on the empty list.
            SCOPED_TRACE(std::string(row.name) + (format.empty() ? "" : " " + format.back()));
            std::vector<std::string> args = format;
            args.push_back(English);
            args.insert(args.end(), row.files.begin(), row.files.end());
            EXPECT_EQ(Check(args).exitCode, row.exitCode);
        }
    }
}

TEST(CheckFormatsTest, SummaryRowsForFilesThatWereNotChecked) {
    const TempFolder folder;
    const std::string reference = folder.Write("r.lng", "1 = a\r\n2 = b\r\n3 = c\r\n");
    // The language's name has 8 characters but 9 bytes in UTF-8. The row below expects two blanks
    // after it, as after the 8 letters of "language" in the heading, so widths must be counted in
    // characters. The literal is cut because the a of "ais" would be read into the escape.
    const std::string checked = folder.Write("c.lng", "language = Fran\xC3\xA7"
                                                      "ais\r\nversion = 2\r\n1 = x\r\n2 = y\r\n");
    const std::string missing = folder.PathOf("m.lng");
    const ProcessResult result = Check({"--summary", reference, checked, missing}, {});
    EXPECT_EQ(result.exitCode, 2);
    // The first column is as wide as the longest path, then two blanks. A folder path of 10
    // characters gives 16 with the separator and "c.lng", so 18 in all: "file" and 14 blanks.
    // "total" is a letter longer and takes one blank fewer.
    const std::string pad(folder.Path().size() + 4, ' ');
    // 2 of 3 is 66.6%, rounded down so that only a complete file shows 100.0%.
    const std::string expected =
        "file" + pad + "language  version  texts  complete  errors  warnings\n" + checked +
        "  Fran\xC3\xA7"
        "ais  2        2/3    66.6%     2       2\n" +
        missing + "  -         -        -      missing   -       -\n" + "total" + pad.substr(1) +
        "-         -        2/3    66.6%     2       2\n";
    EXPECT_TRUE(result.out == WithLineEnds(expected))
        << test::LineDiff(WithLineEnds(expected), result.out);
    // The file has a row in the table and an error line too, and the total counts only the file
    // that was checked.
    EXPECT_EQ(result.err, WithLineEnds("tesmora-check: " + missing + ": no such file\n"));
}

} // namespace
} // namespace tesmora

namespace tesmora {
namespace {

// Keeps the report's lines as the window would have them: decoded whole.
class DecodedReport : public ReportSink {
public:
    void ClearLog() override { lines.clear(); }
    // Makes a string of its own from each view, so the lines can be read after WriteReport has
    // returned.
    void AppendLog(std::u16string_view line) override { lines.emplace_back(line); }
    std::vector<std::u16string> lines;
};

// A text long enough to stay in the file's bytes goes out a piece at a time.
// Each format writes it as the report made from the decoded texts has it,
// with characters, bytes that are no UTF-8, "%", "&" and controls falling on
// every side of a piece's edge: in the checked file's texts, a text defined
// twice, an ignored line and the version, and in a reference's text.
TEST(CheckFormatsTest, LongTextsGoOutAsTheirDecodedReport) {
    struct Row {
        const char* name;
        // Bytes that stand before the first line, used for the byte-order mark.
        std::string start;
        std::string sequence;
    };
    // The second row has a three-byte character broken off by x, a continuation byte on its own
    // and an FF. In the third, E9 80 9D alone would be good UTF-8; it is the FF at the end, a byte
    // UTF-8 never uses, that rules that encoding out.
    const Row rows[] = {
        {"UTF-8", "", "\xE2\x82\xAC\xF0\x9F\x98\x80\xC3\xA9%&\x01"},
        {"UTF-8 after a byte-order mark, with bytes that are no UTF-8", "\xEF\xBB\xBF",
         "\xE2\x82x\x80\xF0\x9F\x98\x80\xFF%&\x1B"},
        {"Windows-1252", "", "\xE9\x80\x9D%&\x01\xFF"},
    };
    // Each block's start falls on another side of the next piece's edge.
    auto longText = [](const std::string& sequence) {
        std::string text;
        for (int block = 0; block < 6; ++block) {
            // In the first row a block is 10 bytes longer than PieceBytes: two letters fewer, then
            // 12 bytes of sequence. Counted from the text's start, the first edge falls after E2
            // 82, inside the euro sign.
            text.append(TextReader::PieceBytes - 2, 'a').append(sequence);
        }
        return text;
    };
    // Text 6 takes more arguments than a position may name, past 64 KiB:
    // its lists are made from the file's bytes as they go out.
    auto conversions = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += "%d";
        }
        return text;
    };
    const TempFolder folder;
    // The checked file has no text 3, so that long text is reported from the reference. Text 6 is
    // 40000 times two bytes, 80000 against the 65536 of 64 KiB.
    const std::string reference =
        folder.Write("reference.lng", "language = English\r\nversion = 1\r\n1 = Open %s\r\n"
                                      "4 = Four\r\n3 = " +
                                          longText("\xE2\x82\xAC%\x01") +
                                          "\r\n6 = " + conversions(40000) + "\r\n");
    // Again 40000 conversions, but the one after the first 20000 is %s where the reference has %d,
    // and two single percent signs follow.
    const std::string misread = conversions(20000) + "%s" + conversions(19999) + " % %";
    cTranslationCompare referenceStore;
    ASSERT_EQ(LoadReference(text::FromUtf8(reference), referenceStore).outcome,
              CheckOutcome::Completed);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string value = longText(row.sequence);
        // The same name is written anew for each row, and the store below is made inside the loop,
        // so no row sees the texts of another.
        const std::string checked = folder.Write(
            "checked.lng", row.start + "language = L\r\nversion = " + value + "\r\n1 = " + value +
                               "\r\n2 = " + value + "\r\n4 = " + value + "\r\n4 = " + value +
                               "\r\n=" + value + "\r\n6 = " + misread + "\r\n");
        cTranslationCompare store;
        ASSERT_EQ(LoadChecked(text::FromUtf8(checked), store).outcome, CheckOutcome::Completed);

        DecodedReport report;
        // All() matches the runs below, which give no --checks.
        WriteReport(text::FromUtf8(reference), referenceStore, text::FromUtf8(checked), store,
                    report, CheckSelection::All());
        std::string text;
        for (const std::u16string& line : report.lines) {
            text::AppendNativeBytes(text, line);
            text += "\n";
        }
        EXPECT_TRUE(Check({"--format", "text", reference, checked}).out == WithLineEnds(text))
            << "the text report differs from the decoded one";

        const CheckFindings kept =
            CompareTranslations(referenceStore, store, CheckSelection::All());
        std::string gnu;
        for (const Finding& f : kept.findings) {
            const std::u16string line = FindingLine(f);
            // The line begins with the report's own severity prefix. It is cut off because the gnu
            // format writes the severity in its own form before the message.
            const std::string message =
                text::ToUtf8(std::u16string_view(line).substr(SeverityPrefix(f.severity).size()));
            const std::string head = (f.file == FindingFile::Reference ? reference : checked) + ":";
            const std::string severity = f.severity == Severity::Error ? " error: " : " warning: ";
            for (const std::uint32_t number : f.lines) {
                gnu += head + std::to_string(number) + ":" + severity + message + "\n";
            }
            if (f.lines.empty()) {
                gnu += head + "1:" + severity + message + "\n";
            }
        }
        EXPECT_TRUE(Check({"--format", "gnu", reference, checked}).out == WithLineEnds(gnu))
            << "the gnu lines differ from the decoded ones";

        const json document = ParseOutput(Check({"--format", "json", reference, checked}));
        const json& findings = document["files"][0]["findings"];
        // The loop reads both lists with one index, so it may run only when they are equally long.
        ASSERT_EQ(findings.size(), kept.findings.size());
        for (std::size_t i = 0; i < findings.size(); ++i) {
            const Finding& f = kept.findings[i];
            SCOPED_TRACE(KindInfo(f.kind).name);
            EXPECT_EQ(findings[i]["kind"], KindInfo(f.kind).name);
            EXPECT_EQ(findings[i]["lines"], json(f.lines.ToVector()));
            // Not every kind has a value. The document is const, and reading a key it does not
            // have is not allowed there, so contains comes first.
            if (findings[i].contains("value")) {
                EXPECT_TRUE(findings[i]["value"] == text::ToUtf8(f.value.Decoded()))
                    << "value differs";
            }
            if (findings[i].contains("reference_value")) {
                EXPECT_TRUE(findings[i]["reference_value"] ==
                            text::ToUtf8(f.referenceValue.Decoded()))
                    << "reference value differs";
            }
            // Here the kind decides, not the document, so argument lists left out of the output
            // would not go unnoticed.
            if (KindInfo(f.kind).Has(ArgumentsMember)) {
                EXPECT_TRUE(findings[i]["expected"] == text::ToUtf8(f.expectedArguments.Decoded()))
                    << "expected arguments differ";
                EXPECT_TRUE(findings[i]["found"] == text::ToUtf8(f.foundArguments.Decoded()))
                    << "found arguments differ";
            }
        }
        // The comparisons above take both sides from the same findings. This one spells the found
        // arguments out by hand, so a mistake that both sides share would show.
        const auto format =
            std::find_if(kept.findings.begin(), kept.findings.end(), [](const Finding& f) {
                return f.kind == FindingKind::Format && f.text == 6;
            });
        ASSERT_NE(format, kept.findings.end());
        std::string found;
        for (int i = 0; i < 40000; ++i) {
            // Only the first has no comma before it. Index 20000 is the %s, as 20000 conversions
            // come before it in misread.
            found += i == 0 ? "%d" : i == 20000 ? ", %s" : ", %d";
        }
        EXPECT_TRUE(text::ToUtf8(format->foundArguments.Decoded()) == found + ", %, %")
            << "the found arguments differ";
        EXPECT_TRUE(document["files"][0]["metadata"]["version"] ==
                    text::ToUtf8(store.GetTransMetadata(u"version")))
            << "the version differs";
    }
}

} // namespace
} // namespace tesmora
