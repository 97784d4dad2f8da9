#include "util/ByteScan.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tesmora::scan {

std::size_t AsciiPrefix(std::string_view bytes) {
    std::size_t pos = 0;
#if defined(__SSE2__)
    while (pos + 16 <= bytes.size()) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + pos));
        if (_mm_movemask_epi8(block) != 0) {
            break;
        }
        pos += 16;
    }
#endif
    while (pos + 8 <= bytes.size()) {
        std::uint64_t block = 0;
        std::memcpy(&block, bytes.data() + pos, sizeof block);
        if ((block & 0x8080808080808080u) != 0) {
            break;
        }
        pos += 8;
    }
    while (pos < bytes.size() && static_cast<unsigned char>(bytes[pos]) < 0x80) {
        ++pos;
    }
    return pos;
}

std::size_t WidenAscii(std::string_view bytes, char16_t* out) {
    std::size_t pos = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    while (pos + 16 <= bytes.size()) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + pos));
        if (_mm_movemask_epi8(block) != 0) {
            break;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + pos), _mm_unpacklo_epi8(block, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + pos + 8), _mm_unpackhi_epi8(block, zero));
        pos += 16;
    }
#endif
    while (pos < bytes.size() && static_cast<unsigned char>(bytes[pos]) < 0x80) {
        out[pos] = static_cast<unsigned char>(bytes[pos]);
        ++pos;
    }
    return pos;
}

void MarkupScanner::Load(std::size_t base) {
    base_ = base;
    marks_ = 0;
    const char* block = data_ + base;
    if (size_ - base >= BlockSize) {
#if defined(__SSE2__)
        for (std::size_t part = 0; part < BlockSize; part += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + part));
            const __m128i hits =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')),
                                          _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))),
                             _mm_cmpeq_epi8(bytes, _mm_set1_epi8('=')));
            marks_ |=
                static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(hits)))
                << part;
        }
        return;
#endif
    }
    const std::size_t length = std::min(BlockSize, size_ - base);
    for (std::size_t i = 0; i < length; ++i) {
        const char c = block[i];
        if (c == '\n' || c == '\r' || c == '=') {
            marks_ |= std::uint64_t{1} << i;
        }
    }
}

} // namespace tesmora::scan
