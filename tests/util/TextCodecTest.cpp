/*
 * Tests the conversions between UTF-16 and three byte forms: UTF-8, file name bytes and
 * Windows-1252. Tables of short texts first fix the result for valid and malformed input, through
 * both the functions that return a string and those that append to one. The later tests run the
 * raw decoders over many lengths and positions, with TextLengths choosing the sizes, Placed
 * building both input and expected output, and DecodeExactly supplying tight buffers. They guard
 * against a block path that disagrees with the byte-by-byte one.
 */
#include "util/TextCodec.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tesmora::text {
namespace {

TEST(TextCodecTest, Utf8Decoding) {
    struct Row {
        const char* name;
        std::string_view bytes;
        std::u16string_view text;
        bool valid;
    };
    // The malformed rows fix how many U+FFFD come out. A cut-off start of a possible character
    // counts once: E2 82 gives one. Bytes that cannot belong together count singly: C0 never
    // starts a character, ED may not be followed by A0 (a surrogate), nor F4 by 90 (beyond
    // U+10FFFF), so those rows give two, three and four.
    const Row rows[] = {
        {"ASCII", "Open %s", u"Open %s", true},
        {"two-byte",
         "fran\xC3\xA7"
         "ais",
         u"fran\u00E7ais", true},
        {"three-byte", "\xE2\x82\xAC 5", u"\u20AC 5", true},
        {"four-byte becomes a pair", "\xF0\x9F\x98\x80", u"\U0001F600", true},
        {"long ASCII run then accent", "abcdefghijklmnop\xC3\xA9", u"abcdefghijklmnop\u00E9", true},
        {"lone continuation",
         "a\x80"
         "b",
         u"a\uFFFDb", false},
        {"truncated at the end", "a\xE2\x82", u"a\uFFFD", false},
        {"truncated before ASCII",
         "\xE2\x82"
         "a",
         u"\uFFFDa", false},
        {"overlong", "\xC0\xAF", u"\uFFFD\uFFFD", false},
        {"surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", false},
        {"Windows-1252 e acute", "caf\xE9", u"caf\uFFFD", false},
        {"NUL is a character", std::string_view("a\0b", 3), std::u16string_view(u"a\0b", 3), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FromUtf8(row.bytes), row.text);
        EXPECT_EQ(IsValidUtf8(row.bytes), row.valid);
        // The leading x shows that appending keeps what the string already holds.
        std::u16string appended = u"x";
        AppendFromUtf8(appended, row.bytes);
        EXPECT_EQ(appended, u"x" + std::u16string(row.text));
    }
}

TEST(TextCodecTest, Utf8Encoding) {
    EXPECT_EQ(ToUtf8(u"fran\u00E7ais \u20AC \U0001F600"), "fran\xC3\xA7"
                                                          "ais \xE2\x82\xAC \xF0\x9F\x98\x80");
    // A surrogate without its partner has no UTF-8 form and becomes U+FFFD, the bytes EF BF BD,
    // whether a letter or the end of the text follows.
    EXPECT_EQ(ToUtf8(std::u16string_view(u"\xD800"
                                         "a")),
              "\xEF\xBF\xBD"
              "a");
    EXPECT_EQ(ToUtf8(std::u16string_view(u"a\xDC00")), "a\xEF\xBF\xBD");
}

TEST(TextCodecTest, FileNameBytesRoundTrip) {
    struct Row {
        const char* name;
        std::string_view bytes;
        std::u16string_view text;
    };
    // A byte outside well-formed UTF-8 is kept as the lone low surrogate 0xDC00 plus its value, so
    // E9 becomes U+DCE9 and can be turned back. Unlike FromUtf8, a truncated character gives one
    // unit per byte. ED B2 80 would decode to U+DC80, the very unit that stands for a raw byte 80,
    // so its three bytes are kept singly to stay distinct.
    const Row rows[] = {
        {"UTF-8 name",
         "fran\xC3\xA7"
         "ais.lng",
         u"fran\u00E7ais.lng"},
        {"Latin-1 byte kept", "lat\xE9.lng", u"lat\xDCE9.lng"},
        {"raw C1 byte kept",
         "\x9B"
         "2J",
         u"\xDC9B"
         "2J"},
        {"each byte of a truncated character", "a\xE2\x82", u"a\xDCE2\xDC82"},
        {"encoded surrogate, three bytes", "\xED\xB2\x80", u"\xDCED\xDCB2\xDC80"},
        {"character beyond the BMP", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"empty", "", u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FromNativeBytes(row.bytes), row.text);
        EXPECT_EQ(ToNativeBytes(row.text), std::optional<std::string>(row.bytes));
        std::string out = "x";
        AppendNativeBytes(out, row.text);
        EXPECT_EQ(out, "x" + std::string(row.bytes));
    }
}

TEST(TextCodecTest, TextsNoBytesGiveNameNothing) {
    struct Row {
        const char* name;
        std::u16string_view text;
        std::string_view shown; // as AppendNativeBytes writes it
    };
    // Kept bytes occupy U+DC80 to U+DCFF, and the rows U+DC41 and U+DD00 lie on either side of
    // that range. In the last row the units would write C3 A9, which reads back as U+00E9, so the
    // round trip would not return the same text.
    const Row rows[] = {
        {"lone high surrogate", u"a\xD800.lng", "a\xEF\xBF\xBD.lng"},
        {"lone low surrogate below the bytes", u"a\xDC41", "a\xEF\xBF\xBD"},
        {"lone low surrogate above the bytes", u"a\xDD00", "a\xEF\xBF\xBD"},
        // These bytes would read as one character, not as two kept bytes.
        {"kept bytes that form a character", u"\xDCC3\xDCA9", "\xC3\xA9"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // ToNativeBytes refuses such a text outright, while AppendNativeBytes still writes
        // something that can be shown.
        EXPECT_EQ(ToNativeBytes(row.text), std::nullopt);
        std::string out;
        AppendNativeBytes(out, row.text);
        EXPECT_EQ(out, row.shown);
    }
}

TEST(TextCodecTest, Windows1252) {
    struct Row {
        const char* name;
        std::string_view bytes;
        std::u16string_view text;
    };
    // Only 80 to 9F differ from Latin-1: E9 stays U+00E9, but 80 becomes U+20AC and 9F becomes
    // U+0178.
    const Row rows[] = {
        {"ASCII", "Open", u"Open"},
        {"Latin-1 letters", "caf\xE9 \xE0 \xFF", u"caf\u00E9 \u00E0 \u00FF"},
        {"euro and quotes", "\x80 \x93x\x94 \x85", u"\u20AC \u201Cx\u201D \u2026"},
        {"undefined bytes stay C1", "\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"},
        {"last of the high range", "\x9F", u"\u0178"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FromWindows1252(row.bytes), row.text);
        std::u16string appended = u"x";
        AppendFromWindows1252(appended, row.bytes);
        EXPECT_EQ(appended, u"x" + std::u16string(row.text));
    }
}

// The decoders read sixteen bytes at a time, then eight, four and two, then
// one by one, and the validity test 64 bytes at a time: a character beyond
// ASCII at every place of texts of every length up to a few blocks and around
// two and three of 64 bytes, alone or after another, each text in a buffer of
// exactly its own size, so that the sanitizer leg sees any read or write past its end.
constexpr std::size_t LongestText = 40;

std::vector<std::size_t> TextLengths() {
    std::vector<std::size_t> lengths;
    for (std::size_t length = 0; length <= LongestText; ++length) {
        lengths.push_back(length);
    }
    // Adds the lengths 62 to 67 and 126 to 131, just short of a block, exactly on it and with a
    // few bytes left over.
    for (const std::size_t block : {std::size_t{64}, std::size_t{128}}) {
        for (std::size_t length = block - 2; length <= block + 3; ++length) {
            lengths.push_back(length);
        }
    }
    return lengths;
}

// `length` characters: ASCII, but for `character` at `first` and at `second`.
template <typename Unit>
std::basic_string<Unit> Placed(std::size_t length, std::basic_string_view<Unit> character,
                               std::size_t first, std::size_t second) {
    std::basic_string<Unit> text;
    // `length` counts places, not units: 40 places with one four-byte character make 43 bytes.
    // Input and expected output therefore line up by place, though their sizes differ. A place at
    // or past `length` is never reached and leaves the text plain. The letters change from place
    // to place, so that a block written to the wrong position shows.
    for (std::size_t i = 0; i < length; ++i) {
        if (i == first || i == second) {
            text += character;
        } else {
            text += static_cast<Unit>('a' + i % 26);
        }
    }
    return text;
}

// Decodes `bytes` from a copy of exactly their size into room of exactly their size.
template <typename Decode> std::u16string DecodeExactly(std::string_view bytes, Decode decode) {
    // As many units as bytes are enough: four UTF-8 bytes give two units, and a malformed byte
    // gives at most one. An empty text still gets room for one.
    const std::size_t room = std::max<std::size_t>(bytes.size(), 1);
    const auto copy = std::make_unique<char[]>(room);
    std::copy(bytes.begin(), bytes.end(), copy.get());
    const auto out = std::make_unique<char16_t[]>(room);
    // The decoder returns the number of units it wrote; only those go into the result.
    const std::size_t units = decode(std::string_view(copy.get(), bytes.size()), out.get());
    return std::u16string(out.get(), units);
}

TEST(TextCodecTest, Utf8DecodesAtEveryLengthAndPlace) {
    struct Row {
        const char* name;
        std::string_view bytes;
        std::u16string_view units;
        bool valid;
    };
    const Row rows[] = {
        {"two bytes", "\xC3\xA9", u"\u00E9", true},
        {"three bytes", "\xE2\x82\xAC", u"\u20AC", true},
        {"four bytes, two units", "\xF0\x9F\x98\x80", u"\U0001F600", true},
        {"lone continuation", "\x80", u"\uFFFD", false},
        {"cut short", "\xE2\x82", u"\uFFFD", false},
    };
    // The largest size_t, which no place reaches, so the text holds a single special character.
    constexpr std::size_t None = ~std::size_t{0};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const std::size_t length : TextLengths()) {
            // With `first` equal to `length` neither character is placed, which covers plain ASCII
            // of that length.
            for (std::size_t first = 0; first <= length; ++first) {
                // The second character comes directly after the first, sixteen places on, or 63
                // places on, so pairs fall within one block and across block edges.
                for (const std::size_t second : {None, first + 1, first + 16, first + 63}) {
                    const std::string bytes = Placed(length, row.bytes, first, second);
                    const bool placed = first < length;
                    ASSERT_EQ(DecodeExactly(bytes, DecodeUtf8),
                              Placed(length, row.units, first, second))
                        << "length " << length << ", at " << first << " and " << second;
                    // A malformed row still makes a valid text when its bytes were not placed.
                    ASSERT_EQ(IsValidUtf8(bytes), row.valid || !placed)
                        << "length " << length << ", at " << first << " and " << second;
                }
            }
        }
    }
}

TEST(TextCodecTest, Windows1252DecodesAtEveryLengthAndPlace) {
    // One byte alone is decoded one by one, as a short text always is; the
    // same byte in a block must give the same unit.
    auto alone = [](char byte) {
        // The view points at the lambda's own parameter, which lasts for the call; the string
        // returned holds its own units.
        return DecodeExactly(std::string_view(&byte, 1), DecodeWindows1252);
    };
    // The counter is wider than a byte, so it can pass 0xFF and end the loop.
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
        const char character = static_cast<char>(byte);
        ASSERT_EQ(alone(character).size(), 1U);
        // Of 20 bytes, place 3 lies in the first block of sixteen and place 17 in the four left
        // over, so each byte value goes through both a wide and a narrow step.
        const std::string bytes = Placed(20, std::string_view(&character, 1), 3, 17);
        ASSERT_EQ(DecodeExactly(bytes, DecodeWindows1252),
                  Placed(20, std::u16string_view(alone(character)), 3, 17))
            << "byte " << byte;
    }
    // The edges of the range that differs from Latin-1, and Latin-1 itself.
    for (const char character : {'\x80', '\x81', '\x9F', '\xA0', '\xE9', '\xFF'}) {
        const std::u16string unit = alone(character);
        for (const std::size_t length : TextLengths()) {
            for (std::size_t first = 0; first <= length; ++first) {
                // Three places apart, the two bytes sometimes share a small step and sometimes
                // fall on either side of its edge.
                const std::string bytes =
                    Placed(length, std::string_view(&character, 1), first, first + 3);
                ASSERT_EQ(DecodeExactly(bytes, DecodeWindows1252),
                          Placed(length, std::u16string_view(unit), first, first + 3))
                    << "byte " << static_cast<unsigned>(static_cast<unsigned char>(character))
                    << ", length " << length << ", at " << first;
            }
        }
    }
}

} // namespace
} // namespace tesmora::text
