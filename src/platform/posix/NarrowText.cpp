// UTF-8 is this platform's own narrow encoding.
#include "platform/NarrowText.h"

#include "util/TextCodec.h"

namespace tesmora::platform {

std::string ToNarrow(std::u16string_view text) {
    return text::ToUtf8(text);
}

std::u16string FromNarrow(std::string_view bytes) {
    return text::FromUtf8(bytes);
}

} // namespace tesmora::platform
