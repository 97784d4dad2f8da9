#include "app/tesmora-check/JsonWriter.h"

#include "app/tesmora-check/LineWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace tesmora {
namespace {

constexpr char Hex[] = "0123456789abcdef";

// For each ASCII unit: 0 when it goes out as it is, the letter of its
// two-letter escape, or 'u' for a \u00XX one. DEL is escaped on a terminal
// only.
constexpr std::array<char, 0x80> MakeAsciiEscapes(bool terminal) {
    std::array<char, 0x80> table{};
    for (std::size_t c = 0; c < 0x20; ++c) {
        table[c] = 'u';
    }
    table['\b'] = 'b';
    table['\f'] = 'f';
    table['\n'] = 'n';
    table['\r'] = 'r';
    table['\t'] = 't';
    table['"'] = '"';
    table['\\'] = '\\';
    table[0x7F] = terminal ? 'u' : 0;
    return table;
}
constexpr auto PipeEscapes = MakeAsciiEscapes(false);
constexpr auto TerminalEscapes = MakeAsciiEscapes(true);

char* AppendUnitEscape(char* to, std::uint32_t unit) {
    *to++ = '\\';
    *to++ = 'u';
    for (int shift = 12; shift >= 0; shift -= 4) {
        *to++ = Hex[(unit >> shift) & 0xF];
    }
    return to;
}

// A character beyond ASCII: escaped on a terminal, UTF-8 elsewhere.
char* AppendCharacter(char* to, char32_t c, bool asciiOnly) {
    if (asciiOnly) {
        if (c >= 0x10000) {
            to = AppendUnitEscape(to, 0xD800 + ((c - 0x10000) >> 10));
            return AppendUnitEscape(to, 0xDC00 + ((c - 0x10000) & 0x3FF));
        }
        return AppendUnitEscape(to, c);
    }
    if (c < 0x800) {
        *to++ = static_cast<char>(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
        *to++ = static_cast<char>(0xE0 | (c >> 12));
        *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    } else {
        *to++ = static_cast<char>(0xF0 | (c >> 18));
        *to++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    *to++ = static_cast<char>(0x80 | (c & 0x3F));
    return to;
}

bool IsHigh(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLow(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The escapes of the JSON library's compact form: the two-letter ones where
// they exist, \u00XX for the other controls, and on a terminal \uXXXX for
// DEL and every character beyond ASCII. A lone surrogate, which UTF-8 cannot
// hold, is written as U+FFFD, as the library replaces it.
//
// Writes the text that `parts` make at `to`, which has room for
// MaxBytesPerUnit bytes per unit, and returns the end of what it wrote. A
// high surrogate at the very end is left in `high` (0 for none), so that a
// text cut in slices is escaped as it would be whole; `high` holds the one
// that the slice before left.
template <typename Part>
char* EscapeInto(char* to, std::span<const Part> parts, char32_t& high, bool asciiOnly) {
    const std::array<char, 0x80>& escapes = asciiOnly ? TerminalEscapes : PipeEscapes;
    char32_t pending = high;
    auto escapeUnits = [&](std::u16string_view part) {
        const char16_t* p = part.data();
        const char16_t* const end = p + part.size();
        if (pending != 0 && p != end) {
            if (IsLow(*p)) {
                to = AppendCharacter(
                    to, 0x10000 + ((pending - 0xD800) << 10) + (char32_t{*p++} - 0xDC00),
                    asciiOnly);
            } else {
                to = AppendCharacter(to, 0xFFFD, asciiOnly);
            }
            pending = 0;
        }
        while (p != end) {
            // The run that goes out as it is, most of a text.
            while (p != end && *p < 0x80 && escapes[*p] == 0) {
                *to++ = static_cast<char>(*p++);
            }
            if (p == end) {
                break;
            }
            const char16_t unit = *p++;
            if (unit < 0x80) {
                const char escape = escapes[unit];
                if (escape != 'u') {
                    *to++ = '\\';
                    *to++ = escape;
                } else {
                    to = AppendUnitEscape(to, unit);
                }
            } else if (!IsHigh(unit)) {
                to = AppendCharacter(to, IsLow(unit) ? 0xFFFD : unit, asciiOnly);
            } else if (p == end) {
                pending = unit;
            } else if (IsLow(*p)) {
                to = AppendCharacter(
                    to, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{*p++} - 0xDC00),
                    asciiOnly);
            } else {
                to = AppendCharacter(to, 0xFFFD, asciiOnly);
            }
        }
    };
    for (const Part& part : parts) {
        if constexpr (std::is_same_v<Part, TextView>) {
            ForEachPiece(part, escapeUnits);
        } else {
            escapeUnits(part);
        }
    }
    high = pending;
    return to;
}

// The most units of a part.
std::size_t UnitsOf(std::u16string_view part) {
    return part.size();
}
std::size_t UnitsOf(const TextView& part) {
    return part.MaxUnits();
}

// The whole string that `parts` make, escaped, at `to`, which has room for
// MaxBytesPerUnit bytes per unit and one more unit; returns its end.
template <typename Part> char* EscapeParts(char* to, std::span<const Part> parts, bool asciiOnly) {
    char32_t high = 0;
    to = EscapeInto(to, parts, high, asciiOnly);
    // A lone high surrogate at the very end.
    return high != 0 ? AppendCharacter(to, 0xFFFD, asciiOnly) : to;
}

template <typename Number> char* AppendNumber(char* to, Number number) {
    // 20 places hold any 64-bit value.
    return std::to_chars(to, to + 20, number).ptr;
}

} // namespace

JsonWriter::JsonWriter(LineWriter& out) : out_(out), asciiOnly_(out.IsTerminal()) {}

void JsonWriter::Open(char bracket) {
    Separate();
    out_.Buffer().push_back(bracket);
    levels_.push_back(0);
}

void JsonWriter::Close(char bracket) {
    levels_.pop_back();
    out_.Buffer().push_back(bracket);
    out_.Wrote();
}

void JsonWriter::Key(std::string_view key) {
    // A key stands in an object, never first at the top. Written in one
    // step: a finding is made of several.
    std::string& out = out_.Buffer();
    const bool comma = levels_.back() != 0;
    levels_.back() = 1;
    const std::size_t at = out.size();
    out.resize(at + key.size() + (comma ? 4 : 3));
    char* to = out.data() + at;
    if (comma) {
        *to++ = ',';
    }
    *to++ = '"';
    to = std::copy(key.begin(), key.end(), to);
    *to++ = '"';
    *to = ':';
    afterKey_ = true;
}

void JsonWriter::Number(std::int64_t number) {
    Separate();
    Streamed(*this, nullptr).Number(number);
}

void JsonWriter::Number(double number) {
    // One per file: the library's own form, which has a point even for 1.0.
    Separate();
    out_.Buffer().append(nlohmann::json(number).dump());
}

void JsonWriter::Word(std::string_view word) {
    Separate();
    out_.Buffer().append("\"").append(word).append("\"");
}

void JsonWriter::String(std::span<const std::u16string_view> parts) {
    Strings(parts);
}

void JsonWriter::String(std::span<const TextView> parts) {
    Strings(parts);
}

template <typename Part> void JsonWriter::Strings(std::span<const Part> parts) {
    Separate();
    std::string& out = out_.Buffer();
    out.push_back('"');
    Escape(out, parts);
    out.push_back('"');
    out_.Wrote();
}

void JsonWriter::Quoted(std::string_view quoted) {
    Separate();
    out_.Buffer().append(quoted);
}

std::string JsonWriter::Quote(std::u16string_view text) const {
    std::string quoted = "\"";
    Escape(quoted, std::span<const std::u16string_view>(&text, 1));
    quoted.push_back('"');
    return quoted;
}

void JsonWriter::Separate() {
    if (afterKey_) {
        afterKey_ = false;
    } else if (!levels_.empty()) {
        if (levels_.back() != 0) {
            out_.Buffer().push_back(',');
        }
        levels_.back() = 1;
    }
}

template <typename Part>
void JsonWriter::Escape(std::string& out, std::span<const Part> parts) const {
    std::size_t units = 0;
    for (const Part& part : parts) {
        units += UnitsOf(part);
    }
    if (units <= UnitsPerHandOver) {
        // The usual string, short: room for all of it at once.
        const std::size_t at = out.size();
        out.resize(at + (units + 1) * MaxBytesPerUnit);
        char* const end = EscapeParts(out.data() + at, parts, asciiOnly_);
        out.resize(static_cast<std::size_t>(end - out.data()));
        return;
    }
    // A long one a slice at a time, so that it never piles up whole.
    const bool handOver = &out == &out_.Buffer();
    char32_t high = 0; // a high surrogate whose low one may start the next slice
    auto escape = [&](std::u16string_view piece) {
        while (!piece.empty()) {
            const std::u16string_view slice = piece.substr(0, UnitsPerHandOver);
            piece.remove_prefix(slice.size());
            const std::size_t at = out.size();
            out.resize(at + (slice.size() + 1) * MaxBytesPerUnit);
            char* const end = EscapeInto(
                out.data() + at, std::span<const std::u16string_view>(&slice, 1), high, asciiOnly_);
            out.resize(static_cast<std::size_t>(end - out.data()));
            if (handOver) {
                out_.Wrote();
            }
        }
    };
    for (const Part& part : parts) {
        ForEachPiece(part, escape);
    }
    if (high != 0) {
        // A lone high surrogate at the very end.
        const std::size_t at = out.size();
        out.resize(at + MaxBytesPerUnit);
        out.resize(static_cast<std::size_t>(AppendCharacter(out.data() + at, 0xFFFD, asciiOnly_) -
                                            out.data()));
    }
}

char* JsonWriter::Reserve(std::size_t bytes) {
    std::string& out = out_.Buffer();
    const std::size_t at = out.size();
    out.resize(at + bytes);
    return out.data() + at;
}

void JsonWriter::Commit(char* end, const char* limit) {
    std::string& out = out_.Buffer();
    if (end > limit) {
        std::abort(); // the value outgrew the room it was promised
    }
    if (end != nullptr) {
        out.resize(static_cast<std::size_t>(end - out.data()));
    }
    out_.Wrote();
}

template <bool InRoom> void JsonWriter::Maker<InRoom>::Raw(std::string_view bytes) {
    if constexpr (InRoom) {
        to_ = std::copy(bytes.begin(), bytes.end(), to_);
    } else {
        json_.out_.Buffer().append(bytes);
    }
}

template <bool InRoom> void JsonWriter::Maker<InRoom>::Number(std::int64_t number) {
    if constexpr (InRoom) {
        to_ = AppendNumber(to_, number);
    } else {
        char digits[20];
        json_.out_.Buffer().append(digits, AppendNumber(digits, number));
    }
}

template <bool InRoom>
void JsonWriter::Maker<InRoom>::String(std::span<const std::u16string_view> parts) {
    Strings(parts);
}

template <bool InRoom> void JsonWriter::Maker<InRoom>::String(std::span<const TextView> parts) {
    Strings(parts);
}

template <bool InRoom>
template <typename Part>
void JsonWriter::Maker<InRoom>::Strings(std::span<const Part> parts) {
    if constexpr (InRoom) {
        *to_++ = '"';
        to_ = EscapeParts(to_, parts, json_.asciiOnly_);
        *to_++ = '"';
    } else {
        std::string& out = json_.out_.Buffer();
        out.push_back('"');
        json_.Escape(out, parts);
        out.push_back('"');
    }
}

template <bool InRoom> void JsonWriter::Maker<InRoom>::Numbers(const LineList& numbers) {
    if constexpr (InRoom) {
        *to_++ = '[';
        bool first = true;
        for (const std::uint32_t number : numbers) {
            if (!first) {
                *to_++ = ',';
            }
            first = false;
            to_ = AppendNumber(to_, number);
        }
        *to_++ = ']';
    } else {
        std::string& out = json_.out_.Buffer();
        out.push_back('[');
        std::size_t i = 0;
        for (const std::uint32_t number : numbers) {
            char digits[MaxBytesPerNumber];
            char* at = digits;
            if (i != 0) {
                *at++ = ',';
            }
            out.append(digits, AppendNumber(at, number));
            if (i % UnitsPerHandOver == UnitsPerHandOver - 1) {
                json_.out_.Wrote();
            }
            ++i;
        }
        out.push_back(']');
    }
}

template class JsonWriter::Maker<true>;
template class JsonWriter::Maker<false>;

} // namespace tesmora
