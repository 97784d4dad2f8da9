#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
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
