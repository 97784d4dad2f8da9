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

/// The bytes in a block of line-end marks.
inline constexpr std::size_t LineEndBlock = 64;

/// The bytes that may end a line among the `length` bytes at `block`, at
/// most LineEndBlock, one bit each, the first byte's the lowest, one byte at
/// a time: MarkBlock's way for the last part of a file.
std::uint64_t PartLineEndMarks(const char* block, std::size_t length);

/// The bytes beyond ASCII among the `length` bytes at `block`, at most
/// LineEndBlock, one bit each as PartLineEndMarks gives them.
std::uint64_t HighByteMarks(const char* block, std::size_t length);

/// The highest byte that may end a line: CR. A line ends at CR or LF;
/// one comparison marks both, with the rarer control characters below CR
/// (tab among them), which the walk passes over.
inline constexpr char LineEndCeiling = '\r';

/// A block's marks: the bytes that may end a line (at most LineEndCeiling),
/// and its bytes beyond ASCII.
struct BlockMarks {
    std::uint64_t lineEnds = 0;
    std::uint64_t high = 0;
};

/// The bytes that may end a line among the `length` bytes at `block`, at
/// most LineEndBlock, and the bytes beyond ASCII among them when `High` is
/// set, read together.
/// A walk over the lines of a file marks a block at once, so that the bytes
/// between two line ends cost almost nothing; a block without a byte beyond
/// ASCII, as most blocks of most files are, costs one test more.
template <bool High>
[[gnu::always_inline]] inline BlockMarks MarkBlock(const char* block, std::size_t length) {
#if defined(__SSE2__)
    if (length >= LineEndBlock) {
        const __m128i ceiling = _mm_set1_epi8(LineEndCeiling);
        __m128i parts[4];
        BlockMarks marks;
        for (std::size_t part = 0; part < 4; ++part) {
            parts[part] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
            // A byte at most the ceiling is its own minimum with it.
            const __m128i hits = _mm_cmpeq_epi8(_mm_min_epu8(parts[part], ceiling), parts[part]);
            marks.lineEnds |= std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(hits))}
                              << (16 * part);
        }
        if constexpr (High) {
            if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(parts[0], parts[1]),
                                               _mm_or_si128(parts[2], parts[3]))) != 0) {
                for (std::size_t part = 0; part < 4; ++part) {
                    marks.high |=
                        std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(parts[part]))}
                        << (16 * part);
                }
            }
        }
        return marks;
    }
#endif
    return {PartLineEndMarks(block, std::min(length, LineEndBlock)),
            High ? HighByteMarks(block, std::min(length, LineEndBlock)) : 0};
}

} // namespace tesmora::scan
