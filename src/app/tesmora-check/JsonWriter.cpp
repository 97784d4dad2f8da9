#include "app/tesmora-check/JsonWriter.h"

#include "app/tesmora-check/LineWriter.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace tesmora {
namespace {

constexpr char Hex[] = "0123456789abcdef";
// How many code units of a long string go into the buffer before it may be
// handed on, so that a long text never piles up whole.
constexpr std::size_t UnitsPerHandOver = 0x1000;

void AppendUnitEscape(std::string& out, std::uint32_t unit) {
    out.append("\\u");
    for (int shift = 12; shift >= 0; shift -= 4) {
        out.push_back(Hex[(unit >> shift) & 0xF]);
    }
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    }
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
}

bool IsHigh(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLow(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

JsonWriter::JsonWriter(LineWriter& out) : out_(out), asciiOnly_(out.IsTerminal()) {}

void JsonWriter::Open(char bracket) {
    Separate();
    out_.Buffer().push_back(bracket);
    levels_.push_back(false);
}

void JsonWriter::Close(char bracket) {
    levels_.pop_back();
    out_.Buffer().push_back(bracket);
    out_.Wrote();
}

void JsonWriter::Key(std::string_view key) {
    Separate();
    out_.Buffer().append("\"").append(key).append("\":");
    afterKey_ = true;
}

void JsonWriter::Null() {
    Separate();
    out_.Buffer().append("null");
}

void JsonWriter::Number(std::int64_t number) {
    Separate();
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    (void)error; // 24 places hold any 64-bit value
    out_.Buffer().append(digits, end);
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

void JsonWriter::Numbers(std::span<const std::uint32_t> numbers) {
    Open('[');
    std::string& out = out_.Buffer();
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i != 0) {
            out.push_back(',');
        }
        char digits[12];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, numbers[i]);
        (void)error; // 12 places hold any 32-bit value
        out.append(digits, end);
        if (i % UnitsPerHandOver == UnitsPerHandOver - 1) {
            out_.Wrote();
        }
    }
    levels_.back() = !numbers.empty();
    Close(']');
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
        if (levels_.back()) {
            out_.Buffer().push_back(',');
        }
        levels_.back() = true;
    }
}

// The escapes of the JSON library's compact form: the two-letter ones where
// they exist, \u00XX for the other controls, and on a terminal \uXXXX for
// DEL and every character beyond ASCII. A lone surrogate, which UTF-8 cannot hold, is
// written as U+FFFD, as the library replaces it.
void JsonWriter::Escape(std::string& out, std::span<const std::u16string_view> parts) const {
    char32_t high = 0; // a high surrogate whose low one may start the next part
    std::size_t sinceHandOver = 0;
    auto character = [&](char32_t c) {
        if (asciiOnly_) {
            if (c >= 0x10000) {
                AppendUnitEscape(out, 0xD800 + ((c - 0x10000) >> 10));
                AppendUnitEscape(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
            } else {
                AppendUnitEscape(out, c);
            }
        } else {
            AppendUtf8(out, c);
        }
    };
    for (const std::u16string_view part : parts) {
        for (const char16_t unit : part) {
            if (high != 0) {
                const char32_t first = high;
                high = 0;
                if (IsLow(unit)) {
                    character(0x10000 + ((first - 0xD800) << 10) + (unit - 0xDC00));
                    continue;
                }
                character(0xFFFD);
            }
            if (unit < 0x80) {
                switch (unit) {
                case u'"':
                    out.append("\\\"");
                    break;
                case u'\\':
                    out.append("\\\\");
                    break;
                case u'\b':
                    out.append("\\b");
                    break;
                case u'\f':
                    out.append("\\f");
                    break;
                case u'\n':
                    out.append("\\n");
                    break;
                case u'\r':
                    out.append("\\r");
                    break;
                case u'\t':
                    out.append("\\t");
                    break;
                default:
                    if (unit < 0x20 || (asciiOnly_ && unit == 0x7F)) {
                        AppendUnitEscape(out, unit);
                    } else {
                        out.push_back(static_cast<char>(unit));
                    }
                }
            } else if (IsHigh(unit)) {
                high = unit;
            } else {
                character(IsLow(unit) ? 0xFFFD : unit);
            }
            if (++sinceHandOver == UnitsPerHandOver && &out == &out_.Buffer()) {
                sinceHandOver = 0;
                out_.Wrote();
            }
        }
    }
    if (high != 0) {
        character(0xFFFD);
    }
}

} // namespace tesmora
