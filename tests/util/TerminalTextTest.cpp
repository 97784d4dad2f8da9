#include "util/TerminalText.h"

#include <gtest/gtest.h>
#include <string_view>

namespace tesmora {
namespace {

TEST(TerminalTextTest, EscapeControls) {
    struct Row {
        const char* name;
        std::string_view in;
        std::string_view out;
    };
    // Some literals are split because a hex escape takes in every hex digit after it: "\x9B2J"
    // would be read as the escape 9B2 and a J. The NUL row gives its length, since a view made
    // from a plain literal would end at the NUL.
    const Row rows[] = {
        {"plain text unchanged", "Ouvrir %s", "Ouvrir %s"},
        {"tab kept", "a\tb", "a\tb"},
        {"escape", "\x1b[0m", "\\x1b[0m"},
        {"NUL", std::string_view("a\0b", 3), "a\\x00b"},
        {"line feed and carriage return", "\n\r", "\\x0a\\x0d"},
        {"delete", "\x7F", "\\x7f"},
        {"C1 range", "\xC2\x80\xC2\x9F", "\\u0080\\u009f"},
        {"just above C1 kept", "\xC2\xA0\xC3\xA9", "\xC2\xA0\xC3\xA9"},
        {"raw C1 byte, as a file name may hold",
         "a\x9B"
         "2J",
         "a\\x9b2J"},
        {"bytes of another encoding", "lat\xE9.lng", "lat\\xe9.lng"},
        {"lone lead byte at the end", "\xC2", "\\xc2"},
        {"truncated three-byte character", "\xE2\x80", "\\xe2\\x80"},
        {"bidirectional embeddings and overrides", "\xE2\x80\xAA\xE2\x80\xAE", "\\u202a\\u202e"},
        {"bidirectional isolates", "\xE2\x81\xA6\xE2\x81\xA9", "\\u2066\\u2069"},
        {"neighbours of the bidirectional controls kept",
         "\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA",
         "\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA"},
        {"characters beyond the BMP kept", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(text::EscapeControls(row.in), row.out);
    }
}

} // namespace
} // namespace tesmora
