#include "app/CheckProgram.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tesmora {
namespace {

using test::ProcessResult;
using test::TempFolder;

const std::string& Program = test::CheckProgram;

// The arguments reach the checker through the wide command line, so names
// outside the system's 8-bit code page arrive whole.
TEST(CheckCommandTest, NamesOutsideTheCodePage) {
    const TempFolder folder;
    const std::string japanese =
        folder.Write("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.lng", "1 = Open\r\n");
    const std::string french = folder.Write("fran\xC3\xA7"
                                            "ais.lng",
                                            "1 = Ouvrir\r\n");
    const std::string missing = folder.PathOf("\xE6\x97\xA5\xE6\x9C\xAC.lng");

    struct Row {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        std::string outPart;
        std::string err;
    };
    const Row rows[] = {
        {"both read", {Program, japanese, french}, 1, "File to check : " + french + "\r\n", ""},
        {"missing file named in the message",
         {Program, japanese, missing},
         2,
         "",
         "tesmora-check: " + missing + ": no such file\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ProcessResult result = test::RunProcess(row.args);
        EXPECT_EQ(result.exitCode, row.exitCode);
        EXPECT_NE(result.out.find(row.outPart), std::string::npos) << result.out;
        EXPECT_EQ(result.err, row.err);
    }
}

// As Windows programs do, "/?" asks for the help, wherever it stands.
TEST(CheckCommandTest, SlashQuestionMarkGivesTheHelp) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{Program, "/?"},
          std::vector<std::string>{Program, test::English, "/?"}}) {
        const ProcessResult result = test::RunProcess(args);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_TRUE(result.out.starts_with("Usage: tesmora-check [OPTION...] FILE...\r\n"))
            << result.out;
        EXPECT_EQ(result.err, "");
    }
}

// The manifest that every program carries asks for UTF-8 as the ANSI code
// page, so that narrow texts lose no character where Windows allows it.
TEST(CheckCommandTest, ManifestAsksForTheUtf8CodePage) {
    const std::wstring program(Program.begin(), Program.end());
    const HMODULE image = ::LoadLibraryExW(
        program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(image, nullptr);
    const HRSRC found = ::FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(found, nullptr) << "no application manifest";
    const auto* bytes = static_cast<const char*>(::LockResource(::LoadResource(image, found)));
    const std::string manifest(bytes, ::SizeofResource(image, found));
    ::FreeLibrary(image);
    EXPECT_NE(manifest.find(">UTF-8</activeCodePage>"), std::string::npos) << manifest;

    // The test programs carry the same manifest, and the system honours it.
    EXPECT_EQ(::GetACP(), static_cast<UINT>(CP_UTF8));
}

} // namespace
} // namespace tesmora
