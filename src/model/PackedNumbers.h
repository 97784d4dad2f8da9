#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// Unsigned numbers packed at seven bits a byte, the high bit set on every
/// byte but a number's last, so that small numbers take one byte and a list
/// reads backwards as well as forwards.
namespace tesmora::packed {

/// Appends `value` to `out`.
inline void Put(std::vector<std::uint8_t>& out, std::size_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

/// Reads the number that starts at `pos` and moves `pos` past it.
inline std::size_t Read(const std::vector<std::uint8_t>& in, std::size_t& pos) {
    std::size_t value = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t byte = in[pos++];
        value |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            return value;
        }
    }
}

/// Reads the number that ends at `end` and moves `end` to its start.
inline std::size_t ReadBackwards(const std::vector<std::uint8_t>& in, std::size_t& end) {
    std::size_t begin = end - 1;
    while (begin > 0 && (in[begin - 1] & 0x80) != 0) {
        --begin;
    }
    end = begin;
    return Read(in, begin);
}

/// The number of numbers in `in`: one per byte with its high bit clear.
inline std::size_t Count(const std::vector<std::uint8_t>& in) {
    std::size_t count = 0;
    for (const std::uint8_t byte : in) {
        count += (byte & 0x80) == 0 ? 1 : 0;
    }
    return count;
}

} // namespace tesmora::packed
