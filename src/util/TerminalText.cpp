#include "util/TerminalText.h"

#include "util/TextCodec.h"

namespace tesmora::text {
namespace {

constexpr char Hex[] = "0123456789abcdef";

void EscapeByte(std::string& out, unsigned char byte) {
    out.append("\\x").push_back(Hex[byte >> 4]);
    out.push_back(Hex[byte & 0xF]);
}

// The C1 controls, which terminals read as escape sequences too, and the
// bidirectional controls, which make a line read otherwise than it holds.
bool IsHiddenControl(char32_t c) {
    return (c >= 0x80 && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

void AppendEscapedControls(std::string& out, std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
                EscapeByte(out, byte);
            } else {
                out.push_back(static_cast<char>(byte));
            }
            ++i;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(utf8.substr(i));
        const std::string_view character = utf8.substr(i, length);
        i += length;
        if (!IsValidUtf8(character)) {
            // A byte that is no part of a character, such as one of a file name
            // in another encoding: an 8-bit terminal reads 0x9b as a control.
            for (const char c : character) {
                EscapeByte(out, static_cast<unsigned char>(c));
            }
            continue;
        }
        char16_t units[4];
        const std::size_t count = DecodeUtf8(character, units);
        const char16_t c = count == 1 ? units[0] : 0;
        if (IsHiddenControl(c)) {
            out.append("\\u");
            for (int shift = 12; shift >= 0; shift -= 4) {
                out.push_back(Hex[(c >> shift) & 0xF]);
            }
        } else {
            out.append(character);
        }
    }
}

std::string EscapeControls(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    AppendEscapedControls(out, utf8);
    return out;
}

} // namespace tesmora::text
