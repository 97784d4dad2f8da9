/*
 * Runs the check program with whole argument lists through Check and holds the exit code, output
 * and error text it gives back against what each case expects. Tables of cases are run by a loop,
 * and input made up for a test is written to a temporary folder. Expected texts that hold line
 * ends are written with plain line feeds and go through WithLineEnds before they are compared. The
 * exit codes that come up are 0 for a run without findings, 1 for findings, 2 for a file that
 * could not be read and 64 for a usage error; help and version also end with 0.
 */
#include "app/tesmora-check/CheckCommand.h"

#include "app/CheckProgram.h"
#include "util/SystemEntries.h"
#include "util/TextCodec.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace tesmora {
namespace {

using test::ProcessOptions;
using test::ProcessResult;
using test::RunProcess;
using test::TempFolder;
using test::WithLineEnds;

using test::Check;
using test::English;
using test::Faulty;
using test::French;
using test::Hostile;

// Puts the folder of the check goldens in front of the name, so "french.txt" is read as
// "check/golden/french.txt". The call inside must stay qualified with test::, or it would look for
// the name here first.
std::string Golden(const char* name) {
    return test::Golden("check/golden/" + std::string(name));
}

// Stands for a report the row does not compare.
const std::string AnyOutput = "*";

// A checked file that cannot be read costs only its own report: the others are still written, and
// the exit code is 2 even when one of them has findings. A reference that cannot be read leaves
// nothing to compare with, so the output is empty and a single error line ends in "(the
// reference)".
TEST(CheckCommandTest, ReportsAndExitStatus) {
    const TempFolder folder;
    // Declared after the folder it is built on, so it is destroyed before the folder is.
    const test::SystemEntries entries(folder);
    const std::string missing = folder.PathOf("missing.lng");
    const std::string& pipe = entries.Pipe();
    // The file is empty and so has none of the reference's texts, which is why its row expects
    // exit code 1.
    const std::string dashed = folder.Write("-dashed.lng", "");
    // This reason is the system's own wording, so the row takes it from the entries and does not
    // spell it out.
    const std::string readError = text::ToUtf8(entries.ReadErrorReason());

    struct Row {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        std::string out;
        std::string err;
    };
    // The first file is the reference unless -r or --reference names one; then every plain
    // argument is checked, as the row that checks French and Faulty shows. Reports are expected in
    // the order of the arguments.
    const Row rows[] = {
        {"correct file", {English, French}, 0, Golden("french.txt"), ""},
        {"file with findings", {English, Faulty}, 1, Golden("french-faulty.txt"), ""},
        {"reports separated by one empty line",
         {English, French, Faulty},
         1,
         Golden("french.txt") + "\n" + Golden("french-faulty.txt"),
         ""},
        {"missing file, the rest still checked",
         {English, missing, French},
         2,
         Golden("french.txt"),
         "tesmora-check: " + missing + ": no such file\n"},
        {"missing file wins over findings",
         {English, Faulty, missing},
         2,
         Golden("french-faulty.txt"),
         "tesmora-check: " + missing + ": no such file\n"},
        {"folder named as the reference",
         {folder.Path(), French},
         2,
         "",
         "tesmora-check: " + folder.Path() + ": is a folder (the reference)\n"},
        {"pipe never blocks",
         {English, pipe, French},
         2,
         Golden("french.txt"),
         "tesmora-check: " + pipe +
             (entries.PipeIsAnEntry() ? ": not a regular file\n" : ": no such file\n")},
        {"missing reference stops at once",
         {missing, French, Faulty},
         2,
         "",
         "tesmora-check: " + missing + ": no such file (the reference)\n"},
        {"unreadable reference",
         {entries.Device(), French},
         2,
         "",
         "tesmora-check: " + entries.Device() + ": not a regular file (the reference)\n"},
        {"reference named, every other argument checked",
         {French, "-r", English, Faulty},
         1,
         Golden("french.txt") + "\n" + Golden("french-faulty.txt"),
         ""},
        {"reference named, long form",
         {"--reference=" + English, French},
         0,
         Golden("french.txt"),
         ""},
        {"reference named, letter and file in one",
         {"-r" + English, French},
         0,
         Golden("french.txt"),
         ""},
        {"missing reference named",
         {"-r", missing, French},
         2,
         "",
         "tesmora-check: " + missing + ": no such file (the reference)\n"},
        {"read error",
         {English, entries.ReadError()},
         2,
         "",
         "tesmora-check: " + entries.ReadError() + ": " + readError + "\n"},
        {"double dash ends the options", {"--", English, dashed}, 1, AnyOutput, ""},
    };
    for (const Row& row : rows) {
        // The EXPECT checks let the loop go on after a failure, so the trace is what tells which
        // row failed.
        SCOPED_TRACE(row.name);
        // The goldens hold the window's report.
        std::vector<std::string> args = row.args;
        // The option goes in front because the last row begins with "--": put after that, it would
        // count as a file name.
        args.insert(args.begin(), "--checks=report");
        const ProcessResult result = Check(args);
        EXPECT_EQ(result.exitCode, row.exitCode);
        // Only the output is left out for such a row; its exit code and error text are still
        // compared.
        if (row.out != AnyOutput) {
            const std::string out = WithLineEnds(row.out);
            // Compared inside EXPECT_TRUE so that a failure prints the lines that differ and not
            // two whole reports.
            EXPECT_TRUE(result.out == out) << test::LineDiff(out, result.out);
        }
        EXPECT_EQ(result.err, WithLineEnds(row.err));
    }
}

// One file alone is checked against the english.lng beside the program, as
// the window does; the report names that reference in the system's own form.
TEST(CheckCommandTest, OneFileIsCheckedAgainstTheReferenceBesideTheProgram) {
    const ProcessResult result = Check({French});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    const std::string golden = WithLineEnds(Golden("french.txt"));
    const std::string label = "Reference file : ";
    const std::size_t start = result.out.find(label);
    // Without the label the positions taken from start below would mean nothing, so the test stops
    // here.
    ASSERT_NE(start, std::string::npos) << result.out;
    const std::size_t end = result.out.find_first_of("\r\n", start);
    // The label has 17 characters: with start at 0 and the line end at 40, the name is the 23
    // characters from position 17 on.
    const std::string named = result.out.substr(start + label.size(), end - start - label.size());
    EXPECT_TRUE(std::filesystem::equivalent(
        named, std::filesystem::path(test::CheckProgram).parent_path() / "english.lng"))
        << named;
    // Everything else is the report against the shipped reference.
    const std::size_t goldenEnd = golden.find_first_of("\r\n", golden.find(label));
    // The path after the label depends on where the program lies, so both reports are cut around
    // it: first what stands before the label, then everything from that line's end on.
    EXPECT_EQ(result.out.substr(0, start), golden.substr(0, golden.find(label)));
    EXPECT_EQ(result.out.substr(end), golden.substr(goldenEnd));
}

// A usage error is one line that names the fault, then where to look.
TEST(CheckCommandTest, UsageHelpAndVersion) {
    const std::string usageStart = "Usage: tesmora-check [OPTION...] FILE...\n";
    const std::string version = "tesmora-check 0.1.0\n";
    // Gives the whole error text for one fault: "no file to check" becomes "tesmora-check: no file
    // to check", followed by the line that points to --help.
    auto fault = [](const std::string& line) {
        return "tesmora-check: " + line + "\nTry 'tesmora-check --help'.\n";
    };
    struct Row {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        // Only the beginning of the output, so the help rows need just its first line. An empty
        // one means that nothing may be printed.
        std::string outStart;
        std::string err;
    };
    // Help and version end with 0 whatever files stand beside them. In "-hx" the h is acted on
    // before the unknown x is reached, while "-x" alone is a usage error.
    const Row rows[] = {
        {"no arguments", {}, 64, "", fault("no file to check")},
        {"reference but no file", {"-r", English}, 64, "", fault("no file to check")},
        {"reference option without its file",
         {French, "--reference"},
         64,
         "",
         fault("option '--reference' needs an argument")},
        {"unknown option",
         {"--colour", English, French},
         64,
         "",
         fault("unknown option '--colour'")},
        {"unknown letter", {"-x", English, French}, 64, "", fault("unknown option '-x'")},
        {"unknown letter after a known one", {"-hx"}, 0, usageStart, ""},
        {"help", {"--help"}, 0, usageStart, ""},
        {"help, short", {"-h"}, 0, usageStart, ""},
        {"help beside files", {English, French, "--help"}, 0, usageStart, ""},
        {"version", {"--version"}, 0, version, ""},
        {"version, short", {"-V", English}, 0, version, ""},
        {"unknown format",
         {"--format", "xml", English, French},
         64,
         "",
         fault("unknown format 'xml' (text, json, gnu or summary)")},
        {"format without its name",
         {English, French, "--format"},
         64,
         "",
         fault("option '--format' needs an argument")},
        {"summary is a table of its own",
         {"--summary", "--format=json", English, French},
         64,
         "",
         fault("--summary does not go with --format json")},
        {"unknown check",
         {"--checks=format,colour", English, French},
         64,
         "",
         fault("unknown check 'colour' (all, report, format, accelerator, blank, whitespace, "
               "ellipsis, metadata-name, not-a-language-file)")},
        {"checks without their list",
         {English, French, "--checks"},
         64,
         "",
         fault("option '--checks' needs an argument")},
        {"flag given a value",
         {"--summary=yes", English, French},
         64,
         "",
         fault("option '--summary' takes no argument")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ProcessResult result = Check(row.args);
        EXPECT_EQ(result.exitCode, row.exitCode);
        EXPECT_TRUE(result.out.starts_with(WithLineEnds(row.outStart))) << result.out;
        // Every text starts with the empty string, so the check above proves nothing for the usage
        // errors; this one does.
        if (row.outStart.empty()) {
            EXPECT_EQ(result.out, "");
        }
        EXPECT_EQ(result.err, WithLineEnds(row.err));
    }
}

// The faults that the window's report does not see: a string given for an
// int, a lost shortcut, a blank text. With the report's checks alone the
// file passes, as it always did; the default finds each, and a blank text is
// no translation.
TEST(CheckCommandTest, TheAddedChecksFindWhatTheReportMisses) {
    const TempFolder folder;
    // The edits are made in this copy and written to a file of their own, so the shipped
    // translation stays as it is for the other tests.
    std::string french = test::ReadWholeFile(French);
    // Swaps one whole line for another. The search takes the line end before it as well, so "1 = "
    // cannot match inside "81 = ". The ASSERT leaves only this lambda, not the test.
    auto plant = [&](const std::string& line, const std::string& with) {
        const std::size_t at = french.find("\r\n" + line);
        ASSERT_NE(at, std::string::npos) << line;
        // Only the line's text is replaced and both its line ends stay, so the line numbers
        // expected below hold. With the match at 10 and the next line end at 30, the 18 characters
        // from 12 on go.
        french.replace(at + 2, french.find("\r\n", at + 2) - at - 2, with);
    };
    // The literal is cut after \xA9 because the e that follows is a hexadecimal digit and would be
    // read as part of the escape.
    plant("82 = ", "82 = %s photos s\xC3\xA9lectionn\xC3\xA9"
                   "es sur %d");
    plant("1 = ", "1 = Fichier");
    plant("5 = ", "5 =    ");
    const std::string planted = folder.Write("planted.lng", french);

    struct Row {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        std::string figures; // texts, complete, errors, warnings
    };
    // The variables of text 82 and the blank text 5 are the two errors, the shortcut of text 1 is
    // the warning. The blank text also lowers the count to 196 of 197, which is 99.49% and is
    // shown as 99.4%, rounded down.
    const Row rows[] = {
        {"the report's checks", {"--checks=report"}, 0, "197/197 100.0% 0 0"},
        {"every check", {}, 1, "196/197 99.4% 2 1"},
        {"the report's and the blank check", {"--checks=blank"}, 1, "196/197 99.4% 1 0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args = row.args;
        args.insert(args.end(), {"--summary", English, planted});
        const ProcessResult result = Check(args);
        EXPECT_EQ(result.exitCode, row.exitCode);
        // The file's row, its columns one blank apart.
        std::istringstream table(result.out);
        std::string line;
        std::string figures;
        while (std::getline(table, line)) {
            if (line.starts_with(planted)) {
                std::istringstream columns(line.substr(planted.size()));
                std::string column;
                std::vector<std::string> all;
                while (columns >> column) {
                    all.push_back(column);
                }
                // The figures are the last four columns, counted from the end so that the number
                // of words in front does not matter: with six, i starts at 2. Fewer than four
                // would make the unsigned subtraction wrap, so then all are taken and the
                // comparison fails.
                for (std::size_t i = all.size() >= 4 ? all.size() - 4 : 0; i < all.size(); ++i) {
                    figures += (figures.empty() ? "" : " ") + all[i];
                }
            }
        }
        EXPECT_EQ(figures, row.figures) << result.out;
    }
    // No --checks is given, so all three planted faults must come up, each at the line where it
    // was planted.
    const ProcessResult gnu = Check({"--format=gnu", English, planted});
    for (const std::string& line :
         {planted + ":8: warning: Text #1 does not have the right number of keyboard shortcuts",
          planted + ":12: error: Text #5 is blank !",
          planted + ":90: error: Text #82 does not take the same variables as the reference "
                    "text ! There should be (%d, %d) but there is (%s, %d)"}) {
        EXPECT_NE(gnu.out.find(line), std::string::npos) << line << "\n" << gnu.out;
    }
}

// The help is made from the options and the formats: each is listed once.
TEST(CheckCommandTest, HelpListsEveryOptionAndFormat) {
    const ProcessResult result = Check({"--help"});
    ASSERT_EQ(result.exitCode, 0);
    for (const char* listed :
         {"  -r, --reference=FILE ", "      --format=FORMAT ", "        text ", "        json ",
          "        gnu ", "        summary ", "      --summary ", "      --checks=LIST ",
          "  -h, --help ", "  -V, --version ", "  --  "}) {
        SCOPED_TRACE(listed);
        // The line end in front ties the match to the start of a line, and the blank after the
        // name keeps a longer name from matching.
        const std::string line = WithLineEnds("\n") + listed;
        const std::size_t at = result.out.find(line);
        EXPECT_NE(at, std::string::npos) << result.out;
        // If the first search found nothing, at + 1 wraps to 0 and this search finds nothing
        // either, so only the check above fails.
        EXPECT_EQ(result.out.find(line, at + 1), std::string::npos) << "listed twice";
    }
}

TEST(CheckCommandTest, ControlCharactersPassUnchangedIntoAPipe) {
    const TempFolder folder;
    // The reference is empty, so text 1 of the checked file has no counterpart there, and the
    // expected warning quotes its characters.
    const std::string reference = folder.Write("ref.lng", "");
    const std::string checked = folder.Write("chk.lng", "1 = " + std::string(Hostile) + "\r\n");

    const ProcessResult piped = Check({reference, checked});
    EXPECT_EQ(piped.exitCode, 1);
    EXPECT_NE(piped.out.find("Warning : Text #1 (" + std::string(Hostile) + ")"),
              std::string::npos);
}

} // namespace
} // namespace tesmora
