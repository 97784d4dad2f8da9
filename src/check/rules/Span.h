#pragma once

#include <cstdint>

namespace tesmora::rules {

/// A part of a text: its start and length in UTF-16 code units.
struct Span {
    std::uint32_t start = 0;
    std::uint32_t length = 0;

    friend bool operator==(const Span&, const Span&) = default;
};

} // namespace tesmora::rules
