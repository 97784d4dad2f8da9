#include "dialogs/FaceName.h"

#include "platform/ColorFontRecords.h"
#include "util/TextCodec.h"

#include <algorithm>

namespace tesmora::detail {

void TextToBytes(std::span<char> field, std::u16string_view text) {
    const std::string bytes = text::ToUtf8(text);
    const std::size_t length = platform::FaceNameFit(bytes, field.size());
    const auto end = std::copy_n(bytes.begin(), length, field.begin());
    std::fill(end, field.end(), '\0');
}

std::u16string BytesToText(std::span<const char> field) {
    return text::FromUtf8(std::string_view(field.data(), field.size()));
}

} // namespace tesmora::detail
