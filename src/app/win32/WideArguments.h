#pragma once

#include <string>
#include <vector>

namespace tesmora {

/// The program's arguments in UTF-8, its own name left out, read from the
/// wide command line: the narrow one is in the system's code page and may
/// have lost characters on the way.
std::vector<std::string> WideArguments();

} // namespace tesmora
