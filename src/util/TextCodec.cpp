#include "util/TextCodec.h"

#include "util/ByteScan.h"

#include <array>
#include <cstdint>
#include <cstring>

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

// Decodes `bytes` into `out`: each ASCII run in one step, and every other
// character through `decodeOther`, which reads it at `pos`, moves `pos` past
// it and returns the end of the units it wrote. Returns how many were written.
template <typename DecodeOther>
std::size_t DecodeAsciiRuns(std::string_view bytes, char16_t* out, DecodeOther decodeOther) {
    char16_t* write = out;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t run = scan::WidenAscii(bytes.substr(pos), write);
        write += run;
        pos += run;
        if (pos < bytes.size()) {
            write = decodeOther(bytes, pos, write);
        }
    }
    return static_cast<std::size_t>(write - out);
}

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

std::size_t DecodeUtf8(std::string_view bytes, char16_t* out) {
    return DecodeAsciiRuns(bytes, out, [](std::string_view all, std::size_t& pos, char16_t* write) {
        if (IsTwoByteSequence(all, pos)) {
            *write++ = static_cast<char16_t>(((static_cast<unsigned char>(all[pos]) & 0x1Fu) << 6) |
                                             (static_cast<unsigned char>(all[pos + 1]) & 0x3Fu));
            pos += 2;
            return write;
        }
        bool ok = true;
        const char32_t cp = DecodeOne(all, pos, ok);
        if (cp < 0x10000) {
            *write++ = static_cast<char16_t>(cp);
        } else {
            *write++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            *write++ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
        return write;
    });
}

bool IsValidUtf8(std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // ASCII runs are the common case in language files.
        pos += scan::AsciiPrefix(bytes.substr(pos));
        if (pos == bytes.size()) {
            break;
        }
        if (IsTwoByteSequence(bytes, pos)) {
            pos += 2;
            continue;
        }
        bool ok = true;
        DecodeOne(bytes, pos, ok);
        if (!ok) {
            return false;
        }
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
    return DecodeAsciiRuns(bytes, out, [](std::string_view all, std::size_t& pos, char16_t* write) {
        const auto byte = static_cast<unsigned char>(all[pos++]);
        *write++ = byte <= 0x9F ? Cp1252High[byte - 0x80u] : char16_t{byte};
        return write;
    });
}

} // namespace tesmora::text
