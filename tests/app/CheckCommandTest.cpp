#include "app/tesmora-check/CheckCommand.h"

#include "app/CheckProgram.h"
#include "util/SystemEntries.h"
#include "util/TextCodec.h"

#include <gtest/gtest.h>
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

std::string Golden(const char* name) {
    return test::Golden("check/golden/" + std::string(name));
}

// Stands for a report the row does not compare.
const std::string AnyOutput = "*";

TEST(CheckCommandTest, ReportsAndExitStatus) {
    const TempFolder folder;
    const test::SystemEntries entries(folder);
    const std::string missing = folder.PathOf("missing.lng");
    const std::string& pipe = entries.Pipe();
    const std::string dashed = folder.Write("-dashed.lng", "");
    const std::string readError = text::ToUtf8(entries.ReadErrorReason());

    struct Row {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        std::string out;
        std::string err;
    };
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
         "tesmora-check: " + folder.Path() + ": is a folder\n"},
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
         "tesmora-check: " + missing + ": no such file\n"},
        {"unreadable reference",
         {entries.Device(), French},
         2,
         "",
         "tesmora-check: " + entries.Device() + ": not a regular file\n"},
        {"read error",
         {English, entries.ReadError()},
         2,
         "",
         "tesmora-check: " + entries.ReadError() + ": " + readError + "\n"},
        {"double dash ends the options", {"--", English, dashed}, 1, AnyOutput, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The goldens hold the window's report.
        std::vector<std::string> args = row.args;
        args.insert(args.begin(), "--checks=report");
        const ProcessResult result = Check(args);
        EXPECT_EQ(result.exitCode, row.exitCode);
        if (row.out != AnyOutput) {
            const std::string out = WithLineEnds(row.out);
            EXPECT_TRUE(result.out == out) << test::LineDiff(out, result.out);
        }
        EXPECT_EQ(result.err, WithLineEnds(row.err));
    }
}

TEST(CheckCommandTest, UsageHelpAndVersion) {
    struct Row {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        bool usageOnOut;
        bool usageOnErr;
    };
    const Row rows[] = {
        {"no arguments", {}, 64, false, true},
        {"reference only", {English}, 64, false, true},
        {"unknown option", {"--colour", English, French}, 64, false, true},
        {"short option", {"-h"}, 64, false, true},
        {"help", {"--help"}, 0, true, false},
        {"help beside files", {English, French, "--help"}, 0, true, false},
        {"unknown format", {"--format", "xml", English, French}, 64, false, true},
        {"format without its name", {English, French, "--format"}, 64, false, true},
        {"summary is text only", {"--summary", "--format=json", English, French}, 64, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ProcessResult result = Check(row.args);
        EXPECT_EQ(result.exitCode, row.exitCode);
        EXPECT_EQ(result.out.starts_with(
                      WithLineEnds("Usage: tesmora-check [OPTION...] REFERENCE FILE [FILE...]\n")),
                  row.usageOnOut);
        EXPECT_EQ(result.err.find("Usage: tesmora-check") != std::string::npos, row.usageOnErr);
    }
    const ProcessResult version = Check({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, WithLineEnds("tesmora-check 0.1.0\n"));
    EXPECT_EQ(version.err, "");
}

TEST(CheckCommandTest, ControlCharactersPassUnchangedIntoAPipe) {
    const TempFolder folder;
    const std::string reference = folder.Write("ref.lng", "");
    const std::string checked = folder.Write("chk.lng", "1 = " + std::string(Hostile) + "\r\n");

    const ProcessResult piped = Check({reference, checked});
    EXPECT_EQ(piped.exitCode, 1);
    EXPECT_NE(piped.out.find("Warning : Text #1 (" + std::string(Hostile) + ")"),
              std::string::npos);
}

TEST(CheckCommandTest, EscapeControls) {
    struct Row {
        const char* name;
        std::string_view in;
        std::string_view out;
    };
    const Row rows[] = {
        {"plain text unchanged", "Ouvrir %s", "Ouvrir %s"},
        {"tab kept", "a\tb", "a\tb"},
        {"escape", "\x1b[0m", "\\x1b[0m"},
        {"NUL", std::string_view("a\0b", 3), "a\\x00b"},
        {"line feed and carriage return", "\n\r", "\\x0a\\x0d"},
        {"delete", "\x7F", "\\x7f"},
        {"C1 range", "\xC2\x80\xC2\x9F", "\\u0080\\u009f"},
        {"just above C1 kept", "\xC2\xA0\xC3\xA9", "\xC2\xA0\xC3\xA9"},
        {"raw C1 byte, as a file name may hold",
         "a\x9B"
         "2J",
         "a\\x9b2J"},
        {"bytes of another encoding", "lat\xE9.lng", "lat\\xe9.lng"},
        {"lone lead byte at the end", "\xC2", "\\xc2"},
        {"truncated three-byte character", "\xE2\x80", "\\xe2\\x80"},
        {"bidirectional embeddings and overrides", "\xE2\x80\xAA\xE2\x80\xAE", "\\u202a\\u202e"},
        {"bidirectional isolates", "\xE2\x81\xA6\xE2\x81\xA9", "\\u2066\\u2069"},
        {"neighbours of the bidirectional controls kept",
         "\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA",
         "\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA"},
        {"characters beyond the BMP kept", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CheckCommand::EscapeControls(row.in), row.out);
    }
}

} // namespace
} // namespace tesmora
