#include "util/TextCodec.h"

#include "util/ByteScan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tesmora::text {
namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;
// The lone surrogates U+DC80 to U+DCFF stand for the bytes 0x80 to 0xFF.
constexpr char16_t FirstByteSurrogate = 0xDC80;
constexpr char16_t LastByteSurrogate = 0xDCFF;

void AppendCodePoint(std::string& out, char32_t cp) {
    auto put = [&out](std::uint32_t byte) {
        out.push_back(static_cast<char>(byte));
    };
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Whether a well-formed sequence of two bytes starts at `pos`: the usual
// character beyond ASCII, an accented Latin letter, read before the full decoder.
bool IsTwoByteSequence(std::string_view bytes, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    return lead >= 0xC2 && lead <= 0xDF && pos + 1 < bytes.size() &&
           IsContinuation(static_cast<unsigned char>(bytes[pos + 1]));
}

// Decodes one UTF-8 sequence at `pos`. On success returns the code point and
// advances `pos` past it; on failure advances past the maximal ill-formed
// prefix and returns ReplacementCharacter with `ok` false.
char32_t DecodeOne(std::string_view bytes, std::size_t& pos, bool& ok) {
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    ok = true;
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    char32_t cp = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0Fu;
        if (lead == 0xE0) {
            low = 0xA0;
        } else if (lead == 0xED) {
            high = 0x9F; // no surrogates
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07u;
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;
        }
    } else {
        ++pos;
        ok = false;
        return ReplacementCharacter;
    }
    std::size_t next = pos + 1;
    for (std::size_t i = 1; i < length; ++i, ++next) {
        if (next >= bytes.size()) {
            pos = next;
            ok = false;
            return ReplacementCharacter;
        }
        const auto byte = static_cast<unsigned char>(bytes[next]);
        const unsigned char min = i == 1 ? low : 0x80;
        const unsigned char max = i == 1 ? high : 0xBF;
        if (byte < min || byte > max || !IsContinuation(byte)) {
            pos = next;
            ok = false;
            return ReplacementCharacter;
        }
        cp = (cp << 6) | (byte & 0x3Fu);
    }
    pos = next;
    return cp;
}

// Whether the two bytes at `pos` are a well-formed sequence, like
// IsTwoByteSequence, and if so writes its unit to `write`.
[[gnu::always_inline]] inline bool DecodeTwoBytes(std::string_view bytes, std::size_t pos,
                                                  char16_t* write) {
    if (!IsTwoByteSequence(bytes, pos)) {
        return false;
    }
    *write = static_cast<char16_t>(((static_cast<unsigned char>(bytes[pos]) & 0x1Fu) << 6) |
                                   (static_cast<unsigned char>(bytes[pos + 1]) & 0x3Fu));
    return true;
}

// Decodes the UTF-8 `bytes` from `pos` on into `write` and on, one character
// at a time; returns the number of units from `out` on. The way of texts that
// hold a character of three or four bytes or an ill-formed one, out of the
// usual way, which then needs to keep nothing across a call.
[[gnu::noinline]] std::size_t DecodeUtf8From(std::string_view bytes, std::size_t pos, char16_t* out,
                                             char16_t* write) {
    while (pos < bytes.size()) {
        bool ok = true;
        const char32_t cp = DecodeOne(bytes, pos, ok);
        if (cp < 0x10000) {
            *write++ = static_cast<char16_t>(cp);
        } else {
            *write++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            *write++ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return static_cast<std::size_t>(write - out);
}

// Windows-1252 bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Appends the UTF-8 form of `text`; a lone surrogate becomes U+FFFD, or the
// byte it stands for when `bytesFromSurrogates` is set and it is one of
// U+DC80 to U+DCFF.
void AppendEncoded(std::string& out, std::u16string_view text, bool bytesFromSurrogates) {
    out.reserve(out.size() + text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Reports are mostly ASCII: narrow eight units at a time while they are.
        const std::size_t start = out.size();
        std::size_t run = 0;
        while (i + run + 8 <= text.size()) {
            std::uint64_t low = 0;
            std::uint64_t high = 0;
            std::memcpy(&low, text.data() + i + run, sizeof low);
            std::memcpy(&high, text.data() + i + run + 4, sizeof high);
            if (((low | high) & 0xFF80FF80FF80FF80u) != 0) {
                break;
            }
            run += 8;
        }
        while (i + run < text.size() && text[i + run] < 0x80) {
            ++run;
        }
        if (run > 0) {
            out.resize(start + run);
            char* write = out.data() + start;
            for (std::size_t k = 0; k < run; ++k) {
                write[k] = static_cast<char>(text[i + k]);
            }
            i += run;
            continue;
        }
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            const char32_t cp = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                                (static_cast<char32_t>(text[i + 1]) - 0xDC00);
            AppendCodePoint(out, cp);
            i += 2;
            continue;
        }
        if (bytesFromSurrogates && unit >= FirstByteSurrogate && unit <= LastByteSurrogate) {
            out.push_back(static_cast<char>(unit - 0xDC00));
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendCodePoint(out, ReplacementCharacter);
        } else {
            AppendCodePoint(out, unit);
        }
        ++i;
    }
}

#if defined(__SSE2__)
__m128i Load16(const char* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// Widens the sixteen bytes of `block` into `out`.
void Widen16(__m128i block, char16_t* out) {
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(block, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(block, zero));
}

// The bit of each byte of `block` beyond ASCII.
unsigned HighBits(__m128i block) {
    return static_cast<unsigned>(_mm_movemask_epi8(block));
}
#endif

// Both decoders write at most one unit per byte, so room for the bytes' count
// holds what either writes.
template <typename Decode>
void AppendDecoded(std::u16string& out, std::string_view bytes, Decode decode) {
    const std::size_t start = out.size();
    out.resize(start + bytes.size());
    out.resize(start + decode(bytes, out.data() + start));
}

} // namespace

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    AppendUtf8(out, text);
    return out;
}

void AppendUtf8(std::string& out, std::u16string_view text) {
    AppendEncoded(out, text, false);
}

void AppendNativeBytes(std::string& out, std::u16string_view text) {
    AppendEncoded(out, text, true);
}

std::u16string FromNativeBytes(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t start = pos;
        bool ok = true;
        const char32_t cp = DecodeOne(bytes, pos, ok);
        if (!ok) {
            for (std::size_t k = start; k < pos; ++k) {
                out.push_back(static_cast<char16_t>(FirstByteSurrogate - 0x80 +
                                                    static_cast<unsigned char>(bytes[k])));
            }
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
    }
    return out;
}

std::optional<std::string> ToNativeBytes(std::u16string_view text) {
    std::string bytes;
    AppendEncoded(bytes, text, true);
    // Only a text that the bytes give back is theirs: any other lone
    // surrogate, or kept bytes that would read as a character, name nothing.
    if (FromNativeBytes(bytes) != text) {
        return std::nullopt;
    }
    return bytes;
}

std::size_t Utf8SequenceLength(std::string_view bytes) {
    if (bytes.empty()) {
        return 0;
    }
    std::size_t pos = 0;
    bool ok = true;
    DecodeOne(bytes, pos, ok);
    return pos;
}

std::u16string FromUtf8(std::string_view bytes) {
    std::u16string out;
    AppendDecoded(out, bytes, DecodeUtf8);
    return out;
}

void AppendFromUtf8(std::u16string& out, std::string_view bytes) {
    AppendDecoded(out, bytes, DecodeUtf8);
}

// ASCII, the most of every text, and the two-byte characters beyond it are
// decoded here; a text with any other character goes on in DecodeUtf8From.
std::size_t DecodeUtf8(std::string_view bytes, char16_t* out) {
    const char* const in = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t pos = 0;
    char16_t* write = out;
    // ASCII goes sixteen bytes at a time. A block is widened whole before it
    // is known where its ASCII ends, and the units past that are written again
    // by the next step. No character gives more units than it has bytes, so
    // the units stay behind the bytes, and a block's units fit in the room.
#if defined(__SSE2__)
    // Steps over the ASCII bytes that `high` marks before the first other
    // byte, and over the two-byte letter there; false when none is there.
    const auto PastAsciiAndLetter = [&](unsigned high) {
        const auto ascii = static_cast<std::size_t>(std::countr_zero(high));
        pos += ascii;
        write += ascii;
        if (!DecodeTwoBytes(bytes, pos, write)) {
            return false;
        }
        pos += 2;
        ++write;
        return true;
    };
    while (pos + 16 <= size) {
        const __m128i block = Load16(in + pos);
        Widen16(block, write);
        if (const unsigned high = HighBits(block); high != 0) {
            if (!PastAsciiAndLetter(high)) {
                return DecodeUtf8From(bytes, pos, out, write);
            }
        } else {
            pos += 16;
            write += 16;
        }
    }
    if (pos < size && size >= 16 && write == out + pos) {
        // Every byte so far gave one unit: the last block, which ends at the
        // end, writes again the same units before `pos`.
        const __m128i block = Load16(in + size - 16);
        if ((HighBits(block) >> (pos - (size - 16))) == 0) {
            Widen16(block, out + size - 16);
            return size;
        }
    }
    // Fewer than sixteen bytes are left: eight, four and two at a time, each
    // step widened into exactly its own units.
    const __m128i zero = _mm_setzero_si128();
    while (pos + 2 <= size) {
        std::size_t step = 2;
        unsigned high = 0;
        if (pos + 8 <= size) {
            const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + pos));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(write), _mm_unpacklo_epi8(eight, zero));
            high = HighBits(eight);
            step = 8;
        } else if (pos + 4 <= size) {
            std::int32_t bytes4 = 0;
            std::memcpy(&bytes4, in + pos, sizeof bytes4);
            const __m128i four = _mm_cvtsi32_si128(bytes4);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(write), _mm_unpacklo_epi8(four, zero));
            high = HighBits(four);
            step = 4;
        } else {
            std::uint16_t bytes2 = 0;
            std::memcpy(&bytes2, in + pos, sizeof bytes2);
            const __m128i two = _mm_cvtsi32_si128(bytes2);
            const __m128i units = _mm_unpacklo_epi8(two, zero);
            std::memcpy(write, &units, 2 * sizeof(char16_t));
            high = HighBits(two);
        }
        if (high == 0) {
            pos += step;
            write += step;
            continue;
        }
        if (!PastAsciiAndLetter(high)) {
            return DecodeUtf8From(bytes, pos, out, write);
        }
    }
#endif
    while (pos < size) {
        const auto byte = static_cast<unsigned char>(in[pos]);
        if (byte < 0x80) {
            *write++ = byte;
            ++pos;
        } else if (DecodeTwoBytes(bytes, pos, write)) {
            pos += 2;
            ++write;
        } else {
            return DecodeUtf8From(bytes, pos, out, write);
        }
    }
    return static_cast<std::size_t>(write - out);
}

std::size_t CheckOtherMarkedUtf8(std::string_view bytes, std::size_t base, std::uint64_t marks) {
    std::size_t end = base;
    while (marks != 0) {
        std::size_t pos = base + static_cast<unsigned>(std::countr_zero(marks));
        // The usual accented letter first.
        if (IsTwoByteSequence(bytes, pos)) {
            pos += 2;
        } else {
            bool ok = true;
            DecodeOne(bytes, pos, ok);
            if (!ok) {
                return std::string_view::npos;
            }
        }
        end = pos;
        if (pos - base >= 64) {
            // The character ends in a later block.
            break;
        }
        marks &= ~std::uint64_t{0} << (pos - base);
    }
    return end;
}

// A block of 64 bytes is marked at once, one bit for each byte beyond ASCII,
// and only the characters at those bits are read.
bool IsValidUtf8(std::string_view bytes) {
    const std::size_t size = bytes.size();
    // The bytes before it are checked; a character may reach into the next block.
    std::size_t checked = 0;
    for (std::size_t base = 0; base < size; base += scan::LineEndBlock) {
        std::uint64_t marks = scan::HighByteMarks(bytes.data() + base, size - base);
        if (checked > base) {
            marks &= ~std::uint64_t{0} << (checked - base);
        }
        const std::size_t reach = CheckMarkedUtf8(bytes, base, marks);
        if (reach == std::string_view::npos) {
            return false;
        }
        checked = std::max(checked, reach);
    }
    return true;
}

std::u16string FromWindows1252(std::string_view bytes) {
    std::u16string out;
    AppendDecoded(out, bytes, DecodeWindows1252);
    return out;
}

void AppendFromWindows1252(std::u16string& out, std::string_view bytes) {
    AppendDecoded(out, bytes, DecodeWindows1252);
}

std::size_t DecodeWindows1252(std::string_view bytes, char16_t* out) {
    const char* const in = bytes.data();
    const std::size_t size = bytes.size();
    // Each byte is one unit, the byte's own value but for 0x80 to 0x9F.
    auto fix = [&](std::size_t at) {
        const auto byte = static_cast<unsigned char>(in[at]);
        if (byte >= 0x80 && byte <= 0x9F) {
            out[at] = Cp1252High[byte - 0x80u];
        }
    };
#if defined(__SSE2__)
    if (size >= 16) {
        const __m128i top = _mm_set1_epi8(static_cast<char>(0xE0));
        const __m128i c1 = _mm_set1_epi8(static_cast<char>(0x80));
        // Widens the block at `at` whole and puts right its bytes 0x80 to 0x9F.
        auto block = [&](std::size_t at) {
            const __m128i bytes16 = Load16(in + at);
            Widen16(bytes16, out + at);
            auto marks = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(bytes16, top), c1)));
            for (; marks != 0; marks &= marks - 1) {
                fix(at + static_cast<std::size_t>(std::countr_zero(marks)));
            }
        };
        std::size_t pos = 0;
        for (; pos + 16 <= size; pos += 16) {
            block(pos);
        }
        if (pos < size) {
            // The last block ends at the end and writes again the same units before `pos`.
            block(size - 16);
        }
        return size;
    }
#endif
    for (std::size_t pos = 0; pos < size; ++pos) {
        out[pos] = static_cast<unsigned char>(in[pos]);
        fix(pos);
    }
    return size;
}

} // namespace tesmora::text
