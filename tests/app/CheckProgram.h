#pragma once

#include "util/ChildProcess.h"
#include "util/TempFolder.h"

#include <string>
#include <vector>

namespace tesmora::test {

/// The tesmora-check program of this build and the shipped language files.
inline const std::string CheckProgram = TESMORA_CHECK_PROGRAM;
inline const std::string Data = TESMORA_SOURCE_DIR "/data";
inline const std::string English = Data + "/english.lng";
inline const std::string French = Data + "/samples/french.lng";
inline const std::string Faulty = Data + "/samples/french-faulty.lng";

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
