/*
 * Checks that a TextView gives the same characters however it is read: piece by piece, appended to
 * a string, decoded whole or compared with another text. Stored texts, which are bytes with an
 * encoding, are laid out so that a character falls across the edge of a piece. Made texts come
 * from a small TextMaker defined in the test, which repeats one string. Both kinds are checked
 * against text whose content is known beforehand.
 */
#include "model/TextView.h"

#include "util/TextCodec.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace tesmora {
namespace {

constexpr std::size_t Edge = TextReader::PieceBytes;

// `sequence` placed so that it starts `before` bytes ahead of the first
// piece's edge, among ASCII letters, with enough after it for two more pieces.
std::string Around(std::string_view sequence, std::size_t before) {
    // The second copy of the sequence ends the text, so a sequence cut short by the end of the
    // bytes is covered too. The subtraction needs `before` to be no more than Edge.
    std::string bytes(Edge - before, 'a');
    bytes.append(sequence);
    bytes.append(Edge + 7, 'b');
    bytes.append(sequence);
    return bytes;
}

std::vector<std::u16string> Pieces(const TextView& text) {
    std::vector<std::u16string> pieces;
    // Copies each piece into a string of its own, so the list doesn't depend on views handed out
    // during the walk.
    ForEachPiece(text, [&](std::u16string_view piece) { pieces.emplace_back(piece); });
    return pieces;
}

// Read piece by piece, a stored text gives what the whole text decodes to,
// whatever the piece's edge cuts: the pieces end between two characters.
TEST(TextViewTest, PiecesEndBetweenCharacters) {
    struct Row {
        const char* name;
        std::string_view sequence;
        FileEncoding encoding = FileEncoding::Utf8;
    };
    const Row rows[] = {
        {"two-byte character", "\xC3\xA9"},
        {"three-byte character", "\xE2\x82\xAC"},
        {"four-byte character, a surrogate pair", "\xF0\x9F\x98\x80"},
        {"sequence cut short by a letter", "\xE2\x82x"},
        {"sequence cut short at its third byte", "\xF0\x9F\x98y"},
        {"lone continuation bytes", "\x80\x80\x80\x80\x80"},
        {"byte that is never UTF-8", "\xFF\xFE"},
        {"overlong and surrogate forms", "\xC0\xAF\xED\xA0\x80"},
        {"variable and control", "%d\x01\x7F%"},
        {"Windows-1252 letters and undefined bytes", "\xE9\x80\x81\x9D\xFF",
         FileEncoding::Windows1252},
    };
    for (const Row& row : rows) {
        // For a two-byte character this tries 0 to 3: starting at the edge, cut after its first
        // byte, ending at the edge, and ending one letter ahead of it.
        for (std::size_t before = 0; before <= row.sequence.size() + 1; ++before) {
            SCOPED_TRACE(std::string(row.name) + ", " + std::to_string(before) +
                         " bytes before the edge");
            const std::string bytes = Around(row.sequence, before);
            const std::u16string whole = row.encoding == FileEncoding::Utf8
                                             ? text::FromUtf8(bytes)
                                             : text::FromWindows1252(bytes);
            const TextView stored = TextView::Stored(bytes, row.encoding);
            const std::vector<std::u16string> pieces = Pieces(stored);
            // Even with the largest `before` the bytes run past two edges' worth less a few, so a
            // single piece would mean the text wasn't cut at all.
            ASSERT_GE(pieces.size(), 2u);
            std::u16string joined;
            for (const std::u16string& piece : pieces) {
                EXPECT_FALSE(piece.empty());
                // 0xD800 to 0xDBFF are the first halves of surrogate pairs; one at the end of a
                // piece would leave its second half to the next.
                EXPECT_FALSE(piece.back() >= 0xD800 && piece.back() <= 0xDBFF)
                    << "a piece ends in the middle of a surrogate pair";
                joined += piece;
            }
            EXPECT_EQ(joined, whole);
            EXPECT_EQ(stored.Decoded(), whole);
            EXPECT_TRUE(SameText(stored, TextView(whole)));
            std::u16string other = whole;
            // The letters ahead of the sequence decode to one unit each, so this index is the
            // sequence's first unit. Flipping a bit keeps the length equal, which makes SameText
            // find the difference in the content; the next check uses a text one unit shorter.
            other[Edge - before] ^= 1;
            EXPECT_FALSE(SameText(stored, TextView(other)));
            EXPECT_FALSE(SameText(stored, TextView(std::u16string_view(whole).substr(1))));
        }
    }
}

// A key still holds the character before its "=": the last piece drops it,
// pair and all, however the pieces fall.
TEST(TextViewTest, DroppedLastCharacter) {
    struct Row {
        const char* name;
        std::string bytes;
        std::u16string expected;
    };
    // In the last row the letters fill the first piece exactly and the four-byte character is all
    // that follows, so dropping it leaves nothing of the second piece.
    const Row rows[] = {
        {"one ASCII character", "k", u""},
        {"one four-byte character", "\xF0\x9F\x98\x80", u""},
        {"a name and a blank", "name ", u"name"},
        {"a long name ending in a pair", std::string(Edge + 2, 'n') + "\xF0\x9F\x98\x80",
         std::u16string(Edge + 2, u'n')},
        {"a long name whose last piece is its last character",
         std::string(Edge, 'n') + "\xF0\x9F\x98\x80", std::u16string(Edge, u'n')},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TextView key = TextView::Stored(row.bytes, FileEncoding::Utf8, true);
        // The view must count the dropped character: "k" holds one byte and still has to report
        // itself empty.
        EXPECT_EQ(key.empty(), row.expected.empty());
        std::u16string joined;
        key.AppendTo(joined);
        EXPECT_EQ(joined, row.expected);
        EXPECT_EQ(key.Decoded(), row.expected);
    }
}

// A made text reads as the pieces its maker makes, each reading from the
// start, and compares with a stored text of the same characters.
TEST(TextViewTest, MadeTextsReadAsTheirPieces) {
    class Repeats final : public TextMaker {
    public:
        Repeats(std::u16string piece, std::size_t times)
            : piece_(std::move(piece)), times_(times) {}
        std::size_t Units() const override { return piece_.size() * times_; }
        // Hands out a new reading with its own counter, so one text can be read several times,
        // from the start each time. The reading refers to the maker, which must outlive it.
        std::unique_ptr<Reading> Read() const override {
            class Repeating final : public Reading {
            public:
                explicit Repeating(const Repeats& text) : text_(text) {}
                std::u16string_view Next() override {
                    // Gives the piece `times_` times and then an empty view, which marks the end.
                    // With `times_` at 0 the first call already gives the end.
                    return made_++ < text_.times_ ? std::u16string_view(text_.piece_)
                                                  : std::u16string_view();
                }

            private:
                const Repeats& text_;
                std::size_t made_ = 0;
            };
            return std::make_unique<Repeating>(*this);
        }

    private:
        std::u16string piece_;
        std::size_t times_;
    };
    const Repeats none(u"ab", 0);
    EXPECT_TRUE(TextView::Made(none).empty());
    EXPECT_TRUE(Pieces(TextView::Made(none)).empty());

    const Repeats three(u"\u00e9t\u00e9 ", 3);
    const TextView made = TextView::Made(three);
    EXPECT_FALSE(made.empty());
    EXPECT_FALSE(made.IsDecoded());
    EXPECT_FALSE(made.IsStored());
    // Four units, the last a blank, made three times.
    EXPECT_EQ(made.MaxUnits(), 12u);
    EXPECT_EQ(Pieces(made), std::vector<std::u16string>(3, u"\u00e9t\u00e9 "));
    // The ">" already in the string must survive, as AppendTo adds to its target and doesn't
    // replace it.
    std::u16string appended = u">";
    made.AppendTo(appended);
    EXPECT_EQ(appended, u">\u00e9t\u00e9 \u00e9t\u00e9 \u00e9t\u00e9 ");
    EXPECT_EQ(made.Decoded(), appended.substr(1));
    const std::string bytes = "\xE9t\xE9 \xE9t\xE9 \xE9t\xE9 ";
    EXPECT_TRUE(SameText(made, TextView::Stored(bytes, FileEncoding::Windows1252)));
    EXPECT_FALSE(SameText(made, TextView::Stored(bytes.substr(1), FileEncoding::Windows1252)));
}

} // namespace
} // namespace tesmora
