// The system's ANSI code page, which the programs' manifest sets to UTF-8 on
// the Windows versions that allow it.
#include "platform/NarrowText.h"

#include <windows.h>

#include <climits>
#include <stdexcept>

namespace tesmora::platform {
namespace {

// The system's conversion calls take lengths as int, so a longer text throws here instead of
// wrapping to a wrong length.
int CheckedLength(std::size_t length) {
    if (length > static_cast<std::size_t>(INT_MAX)) {
        throw std::length_error("text too long for the narrow code page");
    }
    return static_cast<int>(length);
}

} // namespace

// The first call measures and the second converts. The length is passed explicitly, so embedded
// NULs are converted too and no terminator is added. Empty text returns early because the system
// call treats a length of 0 as an error.
std::string ToNarrow(std::u16string_view text) {
    if (text.empty()) {
        return {};
    }
    // wchar_t is 16 bits wide on Windows, so the UTF-16 units can be read in place.
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int length = CheckedLength(text.size());
    const int size = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// Works like ToNarrow in reverse. Where the code page is UTF-8, the two bytes C3 A9 measure as
// size 1 and become the single unit U+00E9.
std::u16string FromNarrow(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    const int length = CheckedLength(bytes.size());
    const int size = MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0);
    std::u16string text(static_cast<std::size_t>(size), u'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, reinterpret_cast<wchar_t*>(text.data()),
                        size);
    return text;
}

} // namespace tesmora::platform
