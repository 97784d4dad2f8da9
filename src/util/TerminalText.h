#pragma once

#include <string>
#include <string_view>

namespace tesmora::text {

/// `utf8` with every control character but tab written as a visible escape,
/// for a terminal, which would act on it: "\x1b" for C0 and DEL, "\u009b" for
/// the C1 range, "\u202e" for the bidirectional controls, and "\xe9" for each
/// byte that is no part of a well-formed character.
std::string EscapeControls(std::string_view utf8);

/// Appends EscapeControls(`utf8`) to `out`.
void AppendEscapedControls(std::string& out, std::string_view utf8);

} // namespace tesmora::text
