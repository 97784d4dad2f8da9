#pragma once

#include <cstdint>

namespace tesmora {

/// A stretch of a text, in UTF-16 code units.
struct TextSpan {
    std::uint32_t start = 0;
    std::uint32_t length = 0;

    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

} // namespace tesmora
