#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

/// The byte scans that loading and decoding spend their time in, sixteen
/// bytes per step where the processor allows it.
namespace tesmora::scan {

/// The length of the ASCII run at the start of `bytes`.
std::size_t AsciiPrefix(std::string_view bytes);

/// The position of the first `unit` in `text` at or after `from`; npos when none is.
std::size_t FindUnit(std::u16string_view text, char16_t unit, std::size_t from = 0);

/// How often two code units occur in a text.
struct UnitCounts {
    std::size_t first = 0;
    std::size_t second = 0;
};

/// How often `first` and `second` occur in `text`, counted in one pass.
UnitCounts CountUnits(std::u16string_view text, char16_t first, char16_t second);

/// How often the bytes `first` and `second` occur in `bytes`, counted in one pass.
UnitCounts CountBytes(std::string_view bytes, char first, char second);

/// Where a byte stands in a short text, bit i for the text's byte i, and
/// whether the text holds another byte as well.
struct BytePlaces {
    std::uint64_t places = 0;
    bool holdsOther = false;
};

/// The longest text that PlaceBytes takes: one bit a byte.
constexpr std::size_t PlacedBytes = 64;

/// The same places found a byte at a time, as a processor without SSE2
/// finds them; kept apart so that the tests hold the two to one answer.
BytePlaces PlaceBytesOneByOne(std::string_view bytes, char placed, char other);

#if defined(__SSE2__)
namespace detail {

/// One bit for each byte of `block` that equals the byte that fills `byte`.
inline unsigned Hits(__m128i block, __m128i byte) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, byte)));
}

/// Sixteen bytes from `at`, aligned or not.
inline __m128i Load16(const void* at) {
    return _mm_loadu_si128(static_cast<const __m128i*>(at));
}

} // namespace detail
#endif

/// Where `placed` stands in the first PlacedBytes of `bytes`, and whether
/// `other` is among them, in one pass that reads no byte outside them.
/// Inline, as the check asks it of every short text.
[[gnu::always_inline]] inline BytePlaces PlaceBytes(std::string_view bytes, char placed,
                                                    char other) {
#if defined(__SSE2__)
    // A text stands anywhere in its file, at its very end too: every load
    // lies within the text, the last one ending at its end and overlapping
    // the one before, which finds the bytes they share alike.
    const char* data = bytes.data();
    const std::size_t size = std::min(bytes.size(), PlacedBytes);
    const __m128i wanted = _mm_set1_epi8(placed);
    const __m128i also = _mm_set1_epi8(other);
    if (size >= 16) {
        std::uint64_t places = 0;
        __m128i others = _mm_setzero_si128();
        for (std::size_t at = 0; at + 16 < size; at += 16) {
            const __m128i block = detail::Load16(data + at);
            places |= std::uint64_t{detail::Hits(block, wanted)} << at;
            others = _mm_or_si128(others, _mm_cmpeq_epi8(block, also));
        }
        const __m128i block = detail::Load16(data + size - 16);
        places |= std::uint64_t{detail::Hits(block, wanted)} << (size - 16);
        others = _mm_or_si128(others, _mm_cmpeq_epi8(block, also));
        return {places, _mm_movemask_epi8(others) != 0};
    }
    // Shorter than a block: its first and its last eight or four bytes, which
    // overlap, side by side in one block, the rest of which is zero.
    __m128i block;
    std::size_t half = 8;
    if (size >= 8) {
        block =
            _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(data)),
                               _mm_loadl_epi64(reinterpret_cast<const __m128i*>(data + size - 8)));
    } else if (size >= 4) {
        std::int32_t low = 0;
        std::int32_t high = 0;
        std::memcpy(&low, data, sizeof low);
        std::memcpy(&high, data + size - 4, sizeof high);
        block = _mm_unpacklo_epi32(_mm_cvtsi32_si128(low), _mm_cvtsi32_si128(high));
        half = 4;
    } else {
        return PlaceBytesOneByOne(bytes, placed, other);
    }
    const unsigned lanes = (1u << (2 * half)) - 1;
    const unsigned halfLanes = (1u << half) - 1;
    const unsigned hits = detail::Hits(block, wanted) & lanes;
    return {std::uint64_t{hits & halfLanes} | std::uint64_t{hits >> half} << (size - half),
            (detail::Hits(block, also) & lanes) != 0};
#else
    return PlaceBytesOneByOne(bytes, placed, other);
#endif
}

/// Finds the line ends of a language file, CR and LF. It marks where they
/// stand in a 64-byte block at once, so the bytes between them cost almost nothing.
class LineEndScanner {
public:
    /// A scanner over `bytes` whose first search starts at or after `from`.
    LineEndScanner(std::string_view bytes, std::size_t from)
        : data_(bytes.data()), size_(bytes.size()) {
        Load(from - from % BlockSize);
    }

    /// The position of the first CR or LF at or after `from`; the size when
    /// none is. `from` lies past what an earlier call returned: a scanner only goes forward.
    std::size_t Next(std::size_t from) {
        for (;;) {
            if (from >= base_ + BlockSize) {
                if (from >= size_) {
                    return size_;
                }
                Load(from - from % BlockSize);
            }
            const std::uint64_t ahead = marks_ & (~std::uint64_t{0} << (from - base_));
            if (ahead != 0) {
                return base_ + static_cast<std::size_t>(std::countr_zero(ahead));
            }
            from = base_ + BlockSize;
        }
    }

private:
    static constexpr std::size_t BlockSize = 64;

    void Load(std::size_t base) {
        base_ = base;
        marks_ = Marks(data_ + base, std::min(BlockSize, size_ - base));
    }
    // The line ends among the `length` bytes at `block`, one bit each. Static,
    // so that the scanner's state stays in registers across the call.
    static std::uint64_t Marks(const char* block, std::size_t length);

    const char* data_;
    std::size_t size_;
    std::size_t base_ = 0;
    std::uint64_t marks_ = 0;
};

} // namespace tesmora::scan
