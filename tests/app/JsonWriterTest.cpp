#include "app/tesmora-check/JsonWriter.h"

#include "app/tesmora-check/LineWriter.h"
#include "util/TextCodec.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tesmora {
namespace {

// Keeps what is written, as a pipe or a terminal would get it.
class MemoryStream : public OutputStream {
public:
    explicit MemoryStream(bool terminal) : terminal_(terminal) {}
    void Write(std::string_view utf8) override { written.append(utf8); }
    bool Flush() override { return true; }
    bool IsTerminal() const override { return terminal_; }
    unsigned long FailureCode() const override { return 0; }

    std::string written;

private:
    bool terminal_;
};

// The writer's strings are the JSON library's, byte for byte, in both of its
// forms, whichever way a text reaches it: whole, in parts, or long enough to
// go out in slices.
TEST(JsonWriterTest, StringsAreTheLibrarysOwn) {
    std::u16string longText;
    for (int i = 0; i < 0x1800; ++i) {
        longText += u"\"\\\x01\U0001F600\u00E9";
    }
    struct Row {
        const char* name;
        std::vector<std::u16string> parts;
    };
    const Row rows[] = {
        {"plain", {u"Ouvrir %s"}},
        {"empty", {u""}},
        {"quote and backslash", {u"a\"b\\c"}},
        {"every control", {u"\x01\x02\x07\b\t\n\v\f\r\x1b\x1f"}},
        {"delete", {u"a\x7F"}},
        {"beyond ASCII", {u"\u00E9\u00A0\u20AC\u4E2D\uFFFD"}},
        {"surrogate pair", {u"\U0001F600"}},
        {"lone high at the end", {u"a\xD83D"}},
        {"lone low", {u"\xDE00z"}},
        {"high before a non-low", {u"\xD83Dz"}},
        {"pair cut between parts", {u"Line (", u"a\xD83D", u"\xDE00", u")"}},
        {"high at the end of the last part", {u"x", u"\xD83D"}},
        {"long, cut in slices", {longText}},
        {"long, in parts", {u"Text (", longText, u"\xD83D", u"\xDE00) !"}},
    };
    for (const bool terminal : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (terminal ? " on a terminal" : ""));
            const std::vector<std::u16string_view> parts(row.parts.begin(), row.parts.end());
            std::u16string whole;
            for (const std::u16string& part : row.parts) {
                whole += part;
            }
            const std::string expected =
                nlohmann::json(text::ToUtf8(whole))
                    .dump(-1, ' ', terminal, nlohmann::json::error_handler_t::strict);

            MemoryStream stream(terminal);
            {
                LineWriter out(stream);
                JsonWriter writer(out);
                writer.String(parts);
                // Made in room made for it, and piece by piece.
                const std::size_t bound = (whole.size() + 2) * JsonWriter::MaxBytesPerUnit;
                writer.Value(bound, [&](auto& value) { value.String(parts); });
                writer.Value(0x100000, [&](auto& value) { value.String(parts); });
            }
            EXPECT_EQ(stream.written, expected + expected + expected);
        }
    }
}

} // namespace
} // namespace tesmora
