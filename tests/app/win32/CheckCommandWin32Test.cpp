#include "util/ChildProcess.h"
#include "util/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tesmora {
namespace {

using test::ProcessResult;
using test::TempFolder;

const std::string Program = TESMORA_CHECK_PROGRAM;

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

} // namespace
} // namespace tesmora
