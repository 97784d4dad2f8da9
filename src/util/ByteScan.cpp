#include "util/ByteScan.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tesmora::scan {

#if defined(__SSE2__)
namespace {

// The bits of a byte mask from `first` on.
int From(int mask, std::size_t first) {
    return mask & (0xFFFF << first);
}

using detail::Load16;

} // namespace
#endif

// The texts are short, a few dozen bytes: the last bytes are read as one more
// block that ends at the end and overlaps the one before, not one by one.
std::size_t AsciiPrefix(std::string_view bytes) {
    const std::size_t size = bytes.size();
    std::size_t pos = 0;
#if defined(__SSE2__)
    for (; pos + 16 <= size; pos += 16) {
        if (const int high = _mm_movemask_epi8(Load16(bytes.data() + pos)); high != 0) {
            return pos + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(high)));
        }
    }
    if (pos < size && size >= 16) {
        const std::size_t last = size - 16;
        const int high = From(_mm_movemask_epi8(Load16(bytes.data() + last)), pos - last);
        return high == 0
                   ? size
                   : last + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(high)));
    }
#endif
    while (pos + 8 <= size) {
        std::uint64_t block = 0;
        std::memcpy(&block, bytes.data() + pos, sizeof block);
        if ((block & 0x8080808080808080u) != 0) {
            break;
        }
        pos += 8;
    }
    while (pos < size && static_cast<unsigned char>(bytes[pos]) < 0x80) {
        ++pos;
    }
    return pos;
}

std::size_t FindUnit(std::u16string_view text, char16_t unit, std::size_t from) {
    const std::size_t size = text.size();
    std::size_t pos = from;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(unit));
    auto hits = [&](std::size_t at) {
        return _mm_movemask_epi8(_mm_cmpeq_epi16(Load16(text.data() + at), wanted));
    };
    // Two mask bits per unit.
    auto first = [](std::size_t at, int mask) {
        return at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask))) / 2;
    };
    for (; pos + 8 <= size; pos += 8) {
        if (const int mask = hits(pos); mask != 0) {
            return first(pos, mask);
        }
    }
    if (pos < size && size >= 8) {
        const std::size_t last = size - 8;
        const int mask = From(hits(last), 2 * (pos - last));
        return mask == 0 ? std::u16string_view::npos : first(last, mask);
    }
#endif
    for (; pos < size; ++pos) {
        if (text[pos] == unit) {
            return pos;
        }
    }
    return std::u16string_view::npos;
}

UnitCounts CountUnits(std::u16string_view text, char16_t first, char16_t second) {
    UnitCounts counts;
    const std::size_t size = text.size();
    std::size_t pos = 0;
#if defined(__SSE2__)
    if (size >= 8) {
        const __m128i a = _mm_set1_epi16(static_cast<short>(first));
        const __m128i b = _mm_set1_epi16(static_cast<short>(second));
        // Each lane counts in 16 bits; the tallies are added up before they could overflow.
        __m128i tallyA = _mm_setzero_si128();
        __m128i tallyB = _mm_setzero_si128();
        auto addUp = [&counts](__m128i countsA, __m128i countsB) {
            const __m128i ones = _mm_set1_epi16(1);
            const __m128i pairsA = _mm_madd_epi16(countsA, ones);
            const __m128i pairsB = _mm_madd_epi16(countsB, ones);
            __m128i sums = _mm_add_epi32(_mm_unpacklo_epi64(pairsA, pairsB),
                                         _mm_unpackhi_epi64(pairsA, pairsB));
            sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, 0xB1));
            counts.first += static_cast<std::uint32_t>(_mm_cvtsi128_si32(sums));
            counts.second +=
                static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_shuffle_epi32(sums, 0x02)));
        };
        constexpr std::size_t BlocksPerTally = 0x7FFF;
        std::size_t blocks = 0;
        for (; pos + 8 <= size; pos += 8) {
            const __m128i block = Load16(text.data() + pos);
            tallyA = _mm_sub_epi16(tallyA, _mm_cmpeq_epi16(block, a));
            tallyB = _mm_sub_epi16(tallyB, _mm_cmpeq_epi16(block, b));
            if (++blocks == BlocksPerTally) {
                addUp(tallyA, tallyB);
                tallyA = _mm_setzero_si128();
                tallyB = _mm_setzero_si128();
                blocks = 0;
            }
        }
        if (pos < size) {
            // The last block ends at the end; the lanes counted already are masked out.
            static constexpr std::uint16_t Tail[16] = {
                0,      0,      0,      0,      0,      0,      0,      0,
                0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
            const __m128i keep = Load16(Tail + (size - pos));
            const __m128i block = Load16(text.data() + size - 8);
            tallyA = _mm_sub_epi16(tallyA, _mm_and_si128(_mm_cmpeq_epi16(block, a), keep));
            tallyB = _mm_sub_epi16(tallyB, _mm_and_si128(_mm_cmpeq_epi16(block, b), keep));
        }
        addUp(tallyA, tallyB);
        return counts;
    }
#endif
    for (; pos < size; ++pos) {
        counts.first += text[pos] == first ? 1U : 0U;
        counts.second += text[pos] == second ? 1U : 0U;
    }
    return counts;
}

UnitCounts CountBytes(std::string_view bytes, char first, char second) {
    UnitCounts counts;
    const std::size_t size = bytes.size();
    std::size_t pos = 0;
#if defined(__SSE2__)
    if (size >= 16) {
        const __m128i a = _mm_set1_epi8(first);
        const __m128i b = _mm_set1_epi8(second);
        // Each lane counts in 8 bits; the tallies are added up before they could overflow.
        __m128i tallyA = _mm_setzero_si128();
        __m128i tallyB = _mm_setzero_si128();
        auto addUp = [&counts](__m128i countsA, __m128i countsB) {
            const __m128i sumsA = _mm_sad_epu8(countsA, _mm_setzero_si128());
            const __m128i sumsB = _mm_sad_epu8(countsB, _mm_setzero_si128());
            const __m128i sums =
                _mm_add_epi32(_mm_unpacklo_epi64(sumsA, sumsB), _mm_unpackhi_epi64(sumsA, sumsB));
            counts.first += static_cast<std::uint32_t>(_mm_cvtsi128_si32(sums));
            counts.second +=
                static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
        };
        // One block fewer than a lane holds, for the last block's lanes.
        constexpr std::size_t BlocksPerTally = 0xFE;
        while (size - pos >= 16) {
            const std::size_t end = pos + std::min((size - pos) / 16, BlocksPerTally) * 16;
            for (; pos < end; pos += 16) {
                const __m128i block = Load16(bytes.data() + pos);
                tallyA = _mm_sub_epi8(tallyA, _mm_cmpeq_epi8(block, a));
                tallyB = _mm_sub_epi8(tallyB, _mm_cmpeq_epi8(block, b));
            }
            if (size - pos >= 16) {
                addUp(tallyA, tallyB);
                tallyA = _mm_setzero_si128();
                tallyB = _mm_setzero_si128();
            }
        }
        if (pos < size) {
            // The last block ends at the end; the lanes counted already are masked out.
            static constexpr std::uint8_t Tail[32] = {
                0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
                0,    0,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
            const __m128i keep = Load16(Tail + (size - pos));
            const __m128i block = Load16(bytes.data() + size - 16);
            tallyA = _mm_sub_epi8(tallyA, _mm_and_si128(_mm_cmpeq_epi8(block, a), keep));
            tallyB = _mm_sub_epi8(tallyB, _mm_and_si128(_mm_cmpeq_epi8(block, b), keep));
        }
        addUp(tallyA, tallyB);
        return counts;
    }
#endif
    for (; pos < size; ++pos) {
        counts.first += bytes[pos] == first ? 1U : 0U;
        counts.second += bytes[pos] == second ? 1U : 0U;
    }
    return counts;
}

BytePlaces PlaceBytesOneByOne(std::string_view bytes, char placed, char other) {
    BytePlaces found;
    const std::size_t size = std::min(bytes.size(), PlacedBytes);
    for (std::size_t i = 0; i < size; ++i) {
        found.places |= std::uint64_t{bytes[i] == placed} << i;
        found.holdsOther = found.holdsOther || bytes[i] == other;
    }
    return found;
}

std::uint64_t PartLineEndMarks(const char* block, std::size_t length) {
    std::uint64_t marks = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (static_cast<unsigned char>(block[i]) <= LineEndCeiling) {
            marks |= std::uint64_t{1} << i;
        }
    }
    return marks;
}

std::uint64_t HighByteMarks(const char* block, std::size_t length) {
    std::uint64_t marks = 0;
#if defined(__SSE2__)
    if (length >= LineEndBlock) {
        for (std::size_t part = 0; part < 4; ++part) {
            marks |= std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part))))}
                     << (16 * part);
        }
        return marks;
    }
#endif
    for (std::size_t i = 0; i < std::min(length, LineEndBlock); ++i) {
        if (static_cast<unsigned char>(block[i]) >= 0x80) {
            marks |= std::uint64_t{1} << i;
        }
    }
    return marks;
}

} // namespace tesmora::scan
