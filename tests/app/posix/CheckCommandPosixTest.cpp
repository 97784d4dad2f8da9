#include "app/CheckProgram.h"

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
    ProcessOptions options;
    options.unprivileged = true;
    const ProcessResult result = Check({reference, secret}, options);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "tesmora-check: " + secret + ": permission denied\n");
}

// The message gives the system's own reason for the path, not "no such file"
// for everything that cannot be found.
TEST(CheckCommandTest, TheTrueReasonForAPathThatNamesNoFile) {
    const TempFolder folder;
    test::OpenToEveryone(folder.Path());
    const std::string reference = folder.Write("english.lng", "1 = Open\r\n");
    ASSERT_EQ(::chmod(reference.c_str(), 0644), 0);
    const std::string locked = folder.MakeFolder("locked");
    folder.Write("locked/f.lng", "1 = Ouvrir\r\n");
    ASSERT_EQ(::chmod(locked.c_str(), 0644), 0);
    ASSERT_EQ(::symlink("loop.lng", folder.PathOf("loop.lng").c_str()), 0);

    struct Row {
        const char* name;
        std::string path;
        std::string reason;
    };
    const Row rows[] = {
        {"folder without search permission", locked + "/f.lng", "permission denied"},
        {"symbolic link loop", folder.PathOf("loop.lng"), "too many levels of symbolic links"},
        {"name longer than the system allows", folder.PathOf(std::string(300, 'a') + ".lng"),
         "file name too long"},
        {"missing", folder.PathOf("gone.lng"), "no such file"},
        {"a file taken for a folder", reference + "/f.lng", "no such file"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ProcessOptions options;
        options.unprivileged = true;
        const ProcessResult result = Check({reference, row.path}, options);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.err, "tesmora-check: " + row.path + ": " + row.reason + "\n");
    }
    ASSERT_EQ(::chmod(locked.c_str(), 0755), 0);
}

// Linux file names are bytes: a name that is not UTF-8 is checked, and goes
// out as its own bytes into a pipe and as escapes on a terminal.
TEST(CheckCommandTest, NamesThatAreNotUtf8) {
    const TempFolder folder;
    const std::string reference = folder.Write("english.lng", "1 = Open\r\n");
    const std::string latin = folder.Write("lat\xE9.lng", "language = Latin\r\n");
    const std::string gone = folder.PathOf("gone\xE9.lng");
    struct Row {
        const char* name;
        bool terminal;
        std::string checked;
        std::string missing;
    };
    const Row rows[] = {
        {"pipe", false, latin, gone},
        {"terminal", true, folder.PathOf("lat\\xe9.lng"), folder.PathOf("gone\\xe9.lng")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ProcessOptions options;
        options.stdoutIsTerminal = row.terminal;
        options.stderrIsTerminal = row.terminal;
        const ProcessResult result = Check({reference, latin, gone}, options);
        EXPECT_EQ(result.exitCode, 2);
        // The file was found and read: its language stands under its name.
        EXPECT_NE(result.out.find("File to check : " + row.checked + "\n   - Language : Latin\n"),
                  std::string::npos)
            << result.out;
        EXPECT_EQ(result.err, "tesmora-check: " + row.missing + ": no such file\n");
    }
}

// The reference beside the program is the one beside the program itself,
// whatever link started it; where there is none, the message says that the
// missing file is the reference.
TEST(CheckCommandTest, TheReferenceBesideTheProgram) {
    const TempFolder folder;
    const std::string alone = folder.MakeFolder("alone");
    const std::string program = folder.PathOf("alone/tesmora-check");
    std::filesystem::copy_file(test::CheckProgram, program);
    ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
    const std::string link = folder.PathOf("tesmora-check");
    ASSERT_EQ(::symlink(test::CheckProgram.c_str(), link.c_str()), 0);

    const ProcessResult none = RunProcess({program, French});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "tesmora-check: " + alone + "/english.lng: no such file (the reference)\n");

    const ProcessResult linked = RunProcess({link, French});
    EXPECT_EQ(linked.exitCode, 0) << linked.err;
    const std::string programFolder =
        std::filesystem::canonical(test::CheckProgram).parent_path().string();
    EXPECT_TRUE(linked.out.starts_with("> Ombrix Language file checker V0.1\n\nReference file : " +
                                       programFolder + "/english.lng\n"))
        << linked.out;
}

// "/?" is the help on Windows only; here it is a file name like any other.
TEST(CheckCommandTest, SlashQuestionMarkIsAFileName) {
    const ProcessResult result = Check({English, "/?"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "tesmora-check: /?: no such file\n");
}

TEST(CheckCommandTest, ReportThatCannotBeWrittenIsAFailure) {
    ProcessOptions options;
    options.stdoutFile = "/dev/full";
    const ProcessResult result = Check({English, French}, options);
    EXPECT_EQ(result.exitCode, 74);
    // The system's reason, not a bare "cannot".
    EXPECT_EQ(result.err, "tesmora-check: cannot write the report: no space left on device\n");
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
