#include "dialogs/FaceName.h"

#include "platform/NarrowText.h"

#include <algorithm>

namespace tesmora::detail {
namespace {

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

void TextToBytes(std::span<char> field, std::u16string_view text) {
    std::string bytes = platform::ToNarrow(text);
    if (!field.empty() && bytes.size() >= field.size()) {
        // Keep the longest run of whole characters whose narrow form leaves
        // room for the NUL. Every character takes a byte or more for at most
        // two code units, so no longer run can fit.
        std::size_t units = std::min(text.size(), 2 * field.size());
        do {
            --units;
            if (units > 0 && IsLowSurrogate(text[units])) {
                --units;
            }
            bytes = platform::ToNarrow(text.substr(0, units));
        } while (units > 0 && bytes.size() >= field.size());
    }
    const std::size_t length = std::min(bytes.size(), field.empty() ? 0 : field.size() - 1);
    const auto end = std::copy_n(bytes.begin(), length, field.begin());
    std::fill(end, field.end(), '\0');
}

std::u16string BytesToText(std::span<const char> field) {
    return platform::FromNarrow(std::string_view(field.data(), field.size()));
}

} // namespace tesmora::detail
