#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Conversions between Tesmora's UTF-16 texts and the byte encodings it meets:
/// UTF-8 (this platform's own narrow encoding) and Windows-1252 (the code page
/// in which older language files were written).
namespace tesmora::text {

/// UTF-16 to UTF-8. A lone surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

/// Appends the UTF-8 form of `text` to `out`, as ToUtf8 does.
void AppendUtf8(std::string& out, std::u16string_view text);

/// How many bytes the first character of `bytes` takes as the decoder reads it;
/// an ill-formed sequence counts as one character. 0 for no bytes.
std::size_t Utf8SequenceLength(std::string_view bytes);

/// UTF-8 to UTF-16. Each ill-formed sequence becomes one U+FFFD.
std::u16string FromUtf8(std::string_view bytes);

/// Appends the UTF-16 form of the UTF-8 `bytes` to `out`, as FromUtf8 does.
void AppendFromUtf8(std::u16string& out, std::string_view bytes);

/// Decodes the UTF-8 `bytes` into `out`, which must have room for
/// bytes.size() code units (no byte yields more than one); returns how many it wrote.
std::size_t DecodeUtf8(std::string_view bytes, char16_t* out);

/// The bytes of a file name or a command-line argument as text: UTF-8, with
/// each byte that is no part of a well-formed character kept as the lone
/// surrogate U+DC80 to U+DCFF, so that no name is lost on the way in.
std::u16string FromNativeBytes(std::string_view bytes);

/// The bytes that FromNativeBytes read `text` from; none when `text` holds a
/// surrogate that no byte could have given, since such a text names nothing.
std::optional<std::string> ToNativeBytes(std::u16string_view text);

/// Appends `text` to `out` as ToUtf8 does, except that each U+DC80 to U+DCFF
/// that stands alone goes out as the byte it stands for: the form in which a
/// name is written where the bytes themselves are wanted, such as a pipe.
void AppendNativeBytes(std::string& out, std::u16string_view text);

/// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates).
bool IsValidUtf8(std::string_view bytes);

/// CheckMarkedUtf8 from the first mark of `marks` on, whatever its character.
std::size_t CheckOtherMarkedUtf8(std::string_view bytes, std::size_t base, std::uint64_t marks);

/// Checks the characters of `bytes` that start at the bytes beyond ASCII
/// that `marks` gives, bit i for the byte at `base` + i, as IsValidUtf8
/// does; npos at the first ill-formed one. Otherwise it returns how far the
/// checked bytes reach: past the 64 bytes when a character reaches beyond
/// them, else at most their end. Inline for the usual accented letter, two
/// bytes that both lie in the 64, which most files hold many times.
[[gnu::always_inline]] inline std::size_t CheckMarkedUtf8(std::string_view bytes, std::size_t base,
                                                          std::uint64_t marks) {
    const char* const block = bytes.data() + base;
    while (marks != 0) {
        const auto at = static_cast<unsigned>(std::countr_zero(marks));
        // A mark on the byte after it: that byte is in the 64 and beyond ASCII.
        if ((marks & (std::uint64_t{2} << at)) == 0 ||
            static_cast<unsigned>(static_cast<unsigned char>(block[at])) - 0xC2u > 0xDFu - 0xC2u ||
            (static_cast<unsigned char>(block[at + 1]) & 0xC0u) != 0x80u) {
            return CheckOtherMarkedUtf8(bytes, base, marks);
        }
        marks &= marks - 1;
        marks &= marks - 1;
    }
    return base;
}

/// Windows-1252 to UTF-16. The five bytes that the code page leaves undefined
/// map to the C1 control of the same value, as the platform decodes them.
std::u16string FromWindows1252(std::string_view bytes);

/// Appends the UTF-16 form of the Windows-1252 `bytes` to `out`.
void AppendFromWindows1252(std::u16string& out, std::string_view bytes);

/// Decodes the Windows-1252 `bytes` into `out`, which must have room for
/// bytes.size() code units; returns how many it wrote (always bytes.size()).
std::size_t DecodeWindows1252(std::string_view bytes, char16_t* out);

} // namespace tesmora::text
