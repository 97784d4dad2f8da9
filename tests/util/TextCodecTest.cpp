#include "util/TextCodec.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace tesmora::text {
namespace {

TEST(TextCodecTest, Utf8Decoding) {
    struct Row {
        const char* name;
        std::string_view bytes;
        std::u16string_view text;
        bool valid;
    };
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
        std::u16string appended = u"x";
        AppendFromUtf8(appended, row.bytes);
        EXPECT_EQ(appended, u"x" + std::u16string(row.text));
    }
}

TEST(TextCodecTest, Utf8Encoding) {
    EXPECT_EQ(ToUtf8(u"fran\u00E7ais \u20AC \U0001F600"), "fran\xC3\xA7"
                                                          "ais \xE2\x82\xAC \xF0\x9F\x98\x80");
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
    const Row rows[] = {
        {"lone high surrogate", u"a\xD800.lng", "a\xEF\xBF\xBD.lng"},
        {"lone low surrogate below the bytes", u"a\xDC41", "a\xEF\xBF\xBD"},
        {"lone low surrogate above the bytes", u"a\xDD00", "a\xEF\xBF\xBD"},
        // These bytes would read as one character, not as two kept bytes.
        {"kept bytes that form a character", u"\xDCC3\xDCA9", "\xC3\xA9"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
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

} // namespace
} // namespace tesmora::text
