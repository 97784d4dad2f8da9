#include "app/CheckProgram.h"
#include "app/JsonOutput.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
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

// The window's report in every format, and the output with every check, the
// default, on the shipped samples.
TEST(CheckFormatsTest, GoldenOutputsOfTheSamples) {
    struct Row {
        const char* name;
        const char* checks;
        const char* gnu;
        const char* json;
        const char* summary;
    };
    const Row rows[] = {
        {"the window's report", "--checks=report", "french-faulty.gnu", "samples.json",
         "samples-summary.txt"},
        {"every check", "--checks=all", "french-faulty-every-check.gnu", "samples-every-check.json",
         "samples-every-check-summary.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ProcessResult gnu = Check({row.checks, "--format", "gnu", English, Faulty});
        EXPECT_EQ(gnu.exitCode, 1);
        const std::string expectedGnu = test::Golden("app/golden/" + std::string(row.gnu));
        EXPECT_TRUE(gnu.out == expectedGnu) << test::LineDiff(expectedGnu, gnu.out);

        const ProcessResult document =
            Check({row.checks, "--format=json", English, French, Faulty});
        EXPECT_EQ(document.exitCode, 1);
        EXPECT_EQ(ParseOutput(document),
                  json::parse(test::Golden("app/golden/" + std::string(row.json))));
        EXPECT_TRUE(document.out.ends_with("}\n"));

        // Relative paths, so that the table's columns do not depend on where the
        // sources are.
        const ProcessResult summary = test::RunProcess(
            {"/bin/sh", "-c",
             "cd \"$0\" && exec \"$1\" \"$2\" --summary data/english.lng data/samples/french.lng "
             "data/samples/french-faulty.lng",
             TESMORA_SOURCE_DIR, test::CheckProgram, row.checks});
        EXPECT_EQ(summary.exitCode, 1);
        const std::string expectedSummary = test::Golden("app/golden/" + std::string(row.summary));
        EXPECT_TRUE(summary.out == expectedSummary) << test::LineDiff(expectedSummary, summary.out);
    }
}

// The default text reports of the faulty samples: the window's report with
// the added checks' lines in their places.
TEST(CheckFormatsTest, GoldenReportsWithEveryCheck) {
    struct Row {
        const char* name;
        std::string file;
        const char* golden;
    };
    const Row rows[] = {
        {"faulty", Faulty, "french-faulty-every-check.txt"},
        {"slips", test::Data + "/samples/french-slips.lng", "french-slips-every-check.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ProcessResult report = Check({English, row.file});
        EXPECT_EQ(report.exitCode, 1);
        const std::string expected = test::Golden("app/golden/" + std::string(row.golden));
        EXPECT_TRUE(report.out == expected) << test::LineDiff(expected, report.out);
    }
}

TEST(CheckFormatsTest, JsonIsValidWhateverTheFilesHold) {
    const TempFolder folder;
    const std::string reference = folder.Write("ref.lng", "1 = a\r\n2 = b\r\n3 = c\r\n");
    const std::string controls =
        folder.Write("controls.lng", "language = \x1b[31m\x01\x7f\t\"\\\r\n4 = \xC2\x9B"
                                     "2J\r\n");
    // Not UTF-8, so read as Windows-1252.
    const std::string windows1252 = folder.Write("cp1252.lng", "language = Fran\xE7"
                                                               "ais\x81\r\n2 = \xFF\xFE\r\n");
    // The "=" split drops one code unit after it: here half of a surrogate pair.
    const std::string split = folder.Write("split.lng", "3 =\xF0\x9F\x98\x80x\r\n");
    const std::string oddName = folder.Write("odd\xFF\xFE.lng", "1 = a\r\n");

    const ProcessResult piped =
        Check({"--format", "json", reference, controls, windows1252, split, oddName});
    const json document = ParseOutput(piped);
    ASSERT_EQ(document["files"].size(), 4u);
    EXPECT_EQ(document["files"][0]["metadata"]["language"], "\x1b[31m\x01\x7f\t\"\\");
    EXPECT_EQ(document["files"][0]["findings"].back()["value"], "\xC2\x9B"
                                                                "2J");
    EXPECT_EQ(document["files"][1]["metadata"]["language"], "Fran\xC3\xA7"
                                                            "ais\xC2\x81");
    EXPECT_NE(document["files"][3]["path"].get<std::string>().find("odd"), std::string::npos);

    // On a terminal nothing but ASCII goes out, and it is still the same document.
    ProcessOptions terminal;
    terminal.stdoutIsTerminal = true;
    const ProcessResult shown =
        Check({"--format", "json", reference, controls, windows1252, split, oddName}, terminal);
    for (const char c : shown.out) {
        ASSERT_TRUE((c >= 0x20 && c < 0x7F) || c == '\n') << static_cast<int>(c);
    }
    EXPECT_EQ(ParseOutput(shown), document);
}

// A long text goes out in pieces of 0x4000 code units. Whatever a cut falls
// on, the middle of a surrogate pair or a run of characters that JSON and a
// terminal escape, each output holds the text exactly as the file does.
TEST(CheckFormatsTest, LongTextsComeOutWholeInEveryFormat) {
    const TempFolder folder;
    // No text, so the two findings about the long one come last.
    const std::string reference = folder.Write("ref.lng", "language = English\r\n");
    std::string pairs;
    for (int i = 0; i < 0x2100; ++i) {
        pairs += "\xF0\x9F\x98\x80"; // U+1F600, two code units
    }
    std::string escaped;
    for (int i = 0; i < 0x1100; ++i) {
        escaped += "\"\\\x01\x1f";
    }
    struct Row {
        const char* name;
        std::size_t shift; // units before the pairs, which move every cut by one
    };
    // Past 64 KiB a text is read in pieces from the file's bytes, whose cuts
    // these shifts move by a byte, into the middle of a character.
    const Row rows[] = {{"no shift", 0},
                        {"one", 1},
                        {"two", 2},
                        {"three", 3},
                        {"read from the file's bytes, one byte in", 0x10001},
                        {"read from the file's bytes, two bytes in", 0x10002},
                        {"read from the file's bytes, three bytes in", 0x10003}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string value = std::string(row.shift, 'x') + pairs + escaped;
        const std::string checked = folder.Write("chk.lng", "9 = " + value + "\r\n= " + value);
        const std::string extra = "Text #9 (" + value + ") should not be defined !";
        const std::string ignored = "Line 2 is ignored (= " + value + ")";

        const ProcessResult gnu = Check({"--format", "gnu", reference, checked});
        EXPECT_EQ(gnu.exitCode, 1);
        EXPECT_TRUE(gnu.out.ends_with(checked + ":2: warning: " + ignored + "\n" + checked +
                                      ":1: warning: " + extra + "\n"));

        const ProcessResult report = Check({reference, checked});
        EXPECT_NE(report.out.find("\nWarning : " + ignored + "\nWarning : " + extra + "\n"),
                  std::string::npos);

        ProcessOptions terminal;
        terminal.stdoutIsTerminal = true;
        for (const ProcessOptions& options : {ProcessOptions{}, terminal}) {
            SCOPED_TRACE(options.stdoutIsTerminal ? "json on a terminal" : "json");
            const json findings = ParseOutput(
                Check({"--format", "json", reference, checked}, options))["files"][0]["findings"];
            ASSERT_GE(findings.size(), 2u);
            const json& line = findings[findings.size() - 2];
            EXPECT_TRUE(line["value"] == "= " + value);
            EXPECT_TRUE(line["message"] == "Warning : " + ignored);
            const json& text = findings.back();
            EXPECT_TRUE(text["value"] == value);
            EXPECT_TRUE(text["message"] == "Warning : " + extra);
        }
    }
}

TEST(CheckFormatsTest, FoldersStandForTheirLanguageFiles) {
    const TempFolder folder;
    const std::string dir = folder.PathOf("langs");
    ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
    const std::string reference = folder.Write("langs/ref.lng", "1 = Open\r\n");
    for (const char* name : {"b.lng", "a.lng", "A.lng", "\xC3\xA9.lng", "notes.txt", "a.lng~"}) {
        folder.Write("langs/" + std::string(name), "1 = Ouvrir\r\n");
    }
    ASSERT_EQ(::mkdir((dir + "/sub.lng").c_str(), 0755), 0);
    folder.Write("langs/sub.lng/deep.lng", "1 = x\r\n");
    ASSERT_EQ(::mkfifo((dir + "/pipe.lng").c_str(), 0644), 0);
    // The reference under other names is still the reference.
    ASSERT_EQ(::symlink("ref.lng", (dir + "/link-to-ref.lng").c_str()), 0);
    ASSERT_EQ(::link(reference.c_str(), (dir + "/hard-ref.lng").c_str()), 0);
    ASSERT_EQ(::symlink("gone", (dir + "/dangling.lng").c_str()), 0);
    ASSERT_EQ(::symlink("b.lng", (dir + "/z-link.lng").c_str()), 0);

    const std::vector<std::string> expected = {dir + "/A.lng", dir + "/a.lng", dir + "/b.lng",
                                               dir + "/z-link.lng", dir + "/\xC3\xA9.lng"};
    for (const std::string& argument : {dir, dir + "/"}) {
        SCOPED_TRACE(argument);
        const ProcessResult result =
            Check({"--format", "json", folder.PathOf("langs/./ref.lng"), argument});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, "");
        const json document = ParseOutput(result);
        std::vector<std::string> paths;
        for (const json& file : document["files"]) {
            paths.push_back(file["path"]);
        }
        EXPECT_EQ(paths, expected);
    }

    // A folder with nothing to check is said, and is not an error.
    const std::string empty = folder.PathOf("empty");
    ASSERT_EQ(::mkdir(empty.c_str(), 0755), 0);
    const std::string alone = folder.PathOf("alone");
    ASSERT_EQ(::mkdir(alone.c_str(), 0755), 0);
    const std::string onlyReference = folder.Write("alone/english.lng", "1 = Open\r\n");
    struct Row {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    };
    const Row rows[] = {
        {"empty folder",
         {English, empty},
         0,
         "tesmora-check: " + empty + ": no language file to check in this folder\n"},
        {"folder of the reference alone",
         {onlyReference, alone},
         0,
         "tesmora-check: " + alone + ": no language file to check in this folder\n"},
        {"empty folder beside a faulty file",
         {English, empty, Faulty},
         1,
         "tesmora-check: " + empty + ": no language file to check in this folder\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ProcessResult result = Check(row.args);
        EXPECT_EQ(result.exitCode, row.exitCode);
        EXPECT_EQ(result.err, row.err);
    }
}

TEST(CheckFormatsTest, UnreadableFolderIsAFailure) {
    const TempFolder folder;
    test::OpenToEveryone(folder.Path());
    const std::string reference = folder.Write("english.lng", "1 = Open\r\n");
    ASSERT_EQ(::chmod(reference.c_str(), 0644), 0);
    const std::string locked = folder.PathOf("locked");
    ASSERT_EQ(::mkdir(locked.c_str(), 0), 0);
    ProcessOptions options;
    options.unprivileged = true;
    const ProcessResult result = Check({reference, locked}, options);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "tesmora-check: " + locked + ": permission denied\n");

    // In JSON it is a path that could not be read.
    const ProcessResult document = Check({"--format", "json", reference, locked}, options);
    EXPECT_EQ(document.exitCode, 2);
    EXPECT_EQ(ParseOutput(document)["files"], json::array({{{"path", locked},
                                                            {"outcome", "unreadable"},
                                                            {"reason", "permission denied"}}}));
}

} // namespace
} // namespace tesmora
