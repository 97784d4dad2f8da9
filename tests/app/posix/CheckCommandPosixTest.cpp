#include "app/CheckProgram.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace tesmora {
namespace {

using test::Check;
using test::English;
using test::French;
using test::Hostile;
using test::ProcessOptions;
using test::ProcessResult;
using test::RunProcess;
using test::TempFolder;

TEST(CheckCommandTest, PermissionDenied) {
    const TempFolder folder;
    test::OpenToEveryone(folder.Path());
    const std::string reference = folder.Write("english.lng", "1 = Open\r\n");
    const std::string secret = folder.Write("secret.lng", "1 = Ouvrir\r\n");
    ASSERT_EQ(::chmod(reference.c_str(), 0644), 0);
    ASSERT_EQ(::chmod(secret.c_str(), 0), 0);
    // The build may sit in a folder that only its owner can enter, such as a
    // clone under /root, so the unprivileged user runs a copy from the open one.
    const std::string program = folder.PathOf("tesmora-check");
    std::filesystem::copy_file(test::CheckProgram, program);
    ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
    ProcessOptions options;
    options.unprivileged = true;
    const ProcessResult result = RunProcess({program, reference, secret}, options);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "tesmora-check: " + secret + ": permission denied\n");
}

TEST(CheckCommandTest, ReportThatCannotBeWrittenIsAFailure) {
    ProcessOptions options;
    options.stdoutFile = "/dev/full";
    const ProcessResult result = Check({English, French}, options);
    EXPECT_EQ(result.exitCode, 74);
    EXPECT_EQ(result.err, "tesmora-check: cannot write the report\n");
}

TEST(CheckCommandTest, ControlCharactersEscapedOnATerminal) {
    const TempFolder folder;
    const std::string reference = folder.Write("ref.lng", "");
    const std::string checked = folder.Write("chk.lng", "1 = " + std::string(Hostile) + "\r\n");
    const std::string escaped = "\\x1b[31mred\\x07 \\u009b2J\tok\\x08\\x7f";

    ProcessOptions terminal;
    terminal.stdoutIsTerminal = true;
    const ProcessResult shown = Check({reference, checked}, terminal);
    EXPECT_EQ(shown.exitCode, 1);
    EXPECT_NE(shown.out.find("Warning : Text #1 (" + escaped + ")"), std::string::npos)
        << shown.out;
    EXPECT_EQ(shown.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(shown.out.find('\x07'), std::string::npos);
    EXPECT_EQ(shown.out.find('\r'), std::string::npos);
    // Lines still end in LF on the terminal.
    EXPECT_TRUE(shown.out.ends_with("correct !\n"));
}

// A missing file whose name holds a raw C1 byte (a CSI to an 8-bit terminal)
// and a right-to-left override, beside a file whose text holds the override.
TEST(CheckCommandTest, BothStreamsSafeOnATerminalAndUnchangedElsewhere) {
    const TempFolder folder;
    const std::string reference = folder.Write("ref.lng", "2 = x\r\n");
    const std::string checked = folder.Write("chk.lng", "1 = abc\xE2\x80\xAE"
                                                        "fed\r\n");
    const std::string missing = folder.PathOf("\x9B"
                                              "2J\xE2\x80\xAE"
                                              "gnl.lng");

    struct Row {
        const char* name;
        bool terminal;
        std::string text;
        std::string message;
    };
    const Row rows[] = {
        {"terminal", true, "(abc\\u202efed)", folder.PathOf("\\x9b2J\\u202egnl.lng")},
        {"pipe", false,
         "(abc\xE2\x80\xAE"
         "fed)",
         missing},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ProcessOptions options;
        options.stdoutIsTerminal = row.terminal;
        options.stderrIsTerminal = row.terminal;
        const ProcessResult result = Check({reference, checked, missing}, options);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.out.find("Text #1 " + row.text), std::string::npos) << result.out;
        EXPECT_EQ(result.err, "tesmora-check: " + row.message + ": no such file\n");
    }
}

} // namespace
} // namespace tesmora
