#pragma once

#include "util/ChildProcess.h"
#include "util/TempFolder.h"

#include <string>
#include <string_view>
#include <vector>

namespace tesmora::test {

/// The tesmora-check program of this build and the shipped language files.
inline const std::string CheckProgram = TESMORA_CHECK_PROGRAM;
inline const std::string Data = TESMORA_SOURCE_DIR "/data";
inline const std::string English = Data + "/english.lng";
inline const std::string French = Data + "/samples/french.lng";
inline const std::string Faulty = Data + "/samples/french-faulty.lng";

/// A value that tries to drive the terminal: colours, a bell, a C1 control
/// sequence introducer, a backspace; the tab is harmless and stays.
inline constexpr std::string_view Hostile = "\x1b[31mred\x07 \xC2\x9B"
                                            "2J\tok\x08\x7F";

/// The golden file `name` under tests/, with @DATA@ standing for the data folder.
inline std::string Golden(const std::string& name) {
    return ReplaceAll(ReadWholeFile(TESMORA_SOURCE_DIR "/tests/" + name), "@DATA@", Data);
}

/// Runs tesmora-check with `args`.
inline ProcessResult Check(std::vector<std::string> args, const ProcessOptions& options = {}) {
    args.insert(args.begin(), CheckProgram);
    return RunProcess(args, options);
}

} // namespace tesmora::test
