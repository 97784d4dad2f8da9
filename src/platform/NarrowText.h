#pragma once

#include <string>
#include <string_view>

/// The texts inside the narrow dialog records, in the system's narrow code
/// page: UTF-8 on Linux, the ANSI code page on Windows (UTF-8 too where the
/// program's manifest asks for it). Each build has its own source.
namespace tesmora::platform {

/// `text` in the narrow code page. A character the code page lacks becomes
/// the code page's stand-in character.
std::string ToNarrow(std::u16string_view text);

/// `bytes` of the narrow code page as text, NULs included.
std::u16string FromNarrow(std::string_view bytes);

} // namespace tesmora::platform
