// The server's logic in-process: the framing, the positions and the paths.
#include "lsp/CheckedDocument.h"
#include "lsp/FileUri.h"
#include "lsp/TextDocument.h"
#include "lsp/Transport.h"
#include "model/TextView.h"
#include "support/NamedRows.h"

#include <gtest/gtest.h>

namespace tesmora::lsp {
namespace {

using tesmora::testing::RowName;

// --- framing -----------------------------------------------------------------

struct FrameRow {
    std::string name;
    std::string bytes;
    /// Each frame read: its body, or "!" and the fault.
    std::vector<std::string> frames;
};
using tesmora::testing::PrintTo;

class FramingTest : public ::testing::TestWithParam<FrameRow> {};

// Takes frames until the reader has no whole one left; a partial frame waits for the next Feed.
// The "!" keeps a fault apart from a body, and an empty body gives an empty string.
std::vector<std::string> ReadAll(MessageReader& reader) {
    std::vector<std::string> frames;
    while (std::optional<Frame> frame = reader.Next()) {
        frames.push_back(frame->fault.empty() ? frame->body : "!" + frame->fault);
    }
    return frames;
}

// The same bytes go in once whole and once one at a time, and both ways must give the same frames.
// The limit of 64 bytes lets a short row go past it.
TEST_P(FramingTest, GivesTheFramesWholeOrByteByByte) {
    MessageReader whole(64);
    whole.Feed(GetParam().bytes);
    EXPECT_EQ(ReadAll(whole), GetParam().frames);
    MessageReader bytewise(64);
    std::vector<std::string> frames;
    for (const char c : GetParam().bytes) {
        bytewise.Feed(std::string_view(&c, 1));
        for (std::string& frame : ReadAll(bytewise)) {
            frames.push_back(std::move(frame));
        }
    }
    EXPECT_EQ(frames, GetParam().frames);
}

// Rows with a fault end in a good frame, to show that reading finds its place again. In
// ABodyLeftFromABrokenFrame the "{}" before the next header is passed over. In TooLargeIsSkipped
// 70 is more than 64, so the 70 bytes are dropped, and the small limit reads as 0 in whole MiB.
const FrameRow FrameRows[] = {
    {"One", "Content-Length: 2\r\n\r\n{}", {"{}"}},
    {"TwoTogether", "Content-Length: 2\r\n\r\n{}Content-Length: 3\r\n\r\n[1]", {"{}", "[1]"}},
    {"OtherHeadersAndAnyCase",
     "Content-Type: application/vscode-jsonrpc; charset=utf-8\r\ncontent-length:  2 \r\n\r\n{}",
     {"{}"}},
    {"ABodyWithCrLfInside", "Content-Length: 4\r\n\r\n\r\n\r\n", {"\r\n\r\n"}},
    {"NoLength",
     "X: 1\r\n\r\nContent-Length: 2\r\n\r\n{}",
     {"!the header has no Content-Length", "{}"}},
    {"ABodyLeftFromABrokenFrame",
     "X: 1\r\n\r\n{}Content-Length: 2\r\n\r\n[]",
     {"!the header has no Content-Length", "[]"}},
    {"NotANumber",
     "Content-Length: -2\r\n\r\nContent-Length: 2\r\n\r\n{}",
     {"!the Content-Length is not a number", "{}"}},
    {"TooLargeIsSkipped",
     "Content-Length: 70\r\n\r\n" + std::string(70, 'x') + "Content-Length: 2\r\n\r\n{}",
     {"!the message is larger than 0 MiB", "{}"}},
    {"EmptyBody", "Content-Length: 0\r\n\r\n", {""}},
};
INSTANTIATE_TEST_SUITE_P(Rows, FramingTest, ::testing::ValuesIn(FrameRows), RowName());

// The header is ten bytes past the limit and has no blank line to end it, so the fault must come
// from its length alone. The "yyy" is skipped up to the next Content-Length.
TEST(FramingTest, AnEndlessHeaderIsDroppedAndTheNextFrameFound) {
    MessageReader reader;
    reader.Feed(std::string(MessageReader::MaxHeaderBytes + 10, 'x'));
    EXPECT_EQ(ReadAll(reader), std::vector<std::string>{"!the header is too long"});
    reader.Feed("yyyContent-Length: 2\r\n\r\n{}");
    EXPECT_EQ(ReadAll(reader), std::vector<std::string>{"{}"});
}

// A method with an id is a request, without one a notification, and an id with no method a
// response. The id may be a number or a string; an object makes the message invalid, and its id is
// then given as null.
TEST(MessagesTest, AreSortedByKind) {
    EXPECT_EQ(ParseMessage(R"({"jsonrpc":"2.0","id":1,"method":"m"})").kind, MessageKind::Request);
    EXPECT_EQ(ParseMessage(R"({"jsonrpc":"2.0","id":"a","method":"m"})").kind,
              MessageKind::Request);
    EXPECT_EQ(ParseMessage(R"({"jsonrpc":"2.0","method":"m"})").kind, MessageKind::Notification);
    EXPECT_EQ(ParseMessage(R"({"jsonrpc":"2.0","id":1,"result":null})").kind,
              MessageKind::Response);
    const Message badId = ParseMessage(R"({"id":{"x":1},"method":"m"})");
    EXPECT_EQ(badId.kind, MessageKind::Invalid);
    EXPECT_TRUE(badId.id.is_null());
    EXPECT_EQ(ParseMessage("{").fault, ErrorCode::ParseError);
    // What is no Unicode goes out as U+FFFD, never as invalid JSON.
    EXPECT_EQ(Serialize(nlohmann::json("a\xff")), "\"a\xEF\xBF\xBD\"");
}

// --- positions ---------------------------------------------------------------

struct PositionRow {
    std::string name;
    std::string line;
    std::uint32_t column;
    PositionEncoding encoding;
    std::size_t byte;
};
class PositionsTest : public ::testing::TestWithParam<PositionRow> {};

TEST_P(PositionsTest, FindTheirByteAndNeverSplitACharacter) {
    EXPECT_EQ(ByteOf(GetParam().line, GetParam().column, GetParam().encoding), GetParam().byte);
}

const std::string Emoji = "\xF0\x9F\x98\x80"; // U+1F600, two UTF-16 units
// "é" is two bytes but one UTF-16 unit, so column 1 after it is byte 2. The emoji is four bytes
// and two units: a column inside it falls back to its first byte, 0. A column past the line's end
// gives the line's size, 3 for "abc".
const PositionRow PositionRows[] = {
    {"Ascii", "abc", 2, PositionEncoding::Utf16, 2},
    {"PastTheEnd", "abc", 9, PositionEncoding::Utf16, 3},
    {"AfterTwoByteCharacter", "\xC3\xA9x", 1, PositionEncoding::Utf16, 2},
    {"AfterAPair", Emoji + "x", 2, PositionEncoding::Utf16, 4},
    {"InsideAPair", Emoji + "x", 1, PositionEncoding::Utf16, 0},
    {"Utf8Bytes", Emoji + "x", 4, PositionEncoding::Utf8, 4},
    {"InsideAUtf8Sequence", Emoji + "x", 2, PositionEncoding::Utf8, 0},
};
INSTANTIATE_TEST_SUITE_P(Rows, PositionsTest, ::testing::ValuesIn(PositionRows), RowName());

// CR LF, a lone CR and a lone LF each end a line. The text ends with a line end, so LineCount has
// an empty fifth line that StoredLineCount leaves out. A line or column past the end is held to
// the end: column 5 of "a" becomes 1.
TEST(PositionsTest, LinesEndAsInALanguageFile) {
    const TextDocument text("a\r\nb\rc\nd\r\n");
    EXPECT_EQ(text.LineCount(), 5U);
    EXPECT_EQ(text.StoredLineCount(), 4U);
    EXPECT_EQ(text.Line(0), "a");
    EXPECT_EQ(text.Line(1), "b");
    EXPECT_EQ(text.Line(2), "c");
    EXPECT_EQ(text.Line(3), "d");
    EXPECT_EQ(text.Line(4), "");
    EXPECT_EQ(text.LineEnd(), "\r\n");
    EXPECT_EQ(text.Offset({9, 0}, PositionEncoding::Utf16), text.Text().size());
    EXPECT_EQ(text.Convert({0, 5}, PositionEncoding::Utf16, PositionEncoding::Utf8),
              (TextPoint{0, 1}));
}

// The columns are UTF-16 units, not bytes. In "12 = Open" the "=" is at 3, so the key ends at 2
// and the value starts at 5. After "1=" the dropped emoji takes units 2 and 3, which gives 4.
TEST(LineSplitsTest, FollowTheStore) {
    // The character on each side of "=" is dropped, whatever it is.
    const auto split = LineColumnsOf("12 = Open");
    ASSERT_TRUE(split);
    EXPECT_EQ(split->keyEnd, 2U);
    EXPECT_EQ(split->valueStart, 5U);
    const auto wide = LineColumnsOf("1=" + Emoji + "x");
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->valueStart, 4U);
    // "é" before the "=" is dropped whole, and the key keeps its own "é".
    const auto accented = LineColumnsOf("n\xC3\xA9\xC3\xA9=x");
    ASSERT_TRUE(accented);
    EXPECT_EQ(accented->keyEnd, 2U);
    // The "=" is at unit 3 and the dropped "x" at 4, so the value is empty and starts at the
    // line's end, 5.
    EXPECT_EQ(accented->valueStart, 5U);
    EXPECT_FALSE(LineColumnsOf("no equals"));
    EXPECT_FALSE(LineColumnsOf("// a comment = no key"));
}

// --- problems ----------------------------------------------------------------

// A text long enough to stay undecoded in the store reaches the editor whole,
// in its message, and a text defined many times at each of its lines.
TEST(ProblemsTest, HoldLongTextsWholeAndEveryDefinition) {
    // Each block adds PieceBytes - 2 letters, then a character of three bytes and one of four.
    // Counted from the value's start, the first "€" covers bytes PieceBytes - 2 to PieceBytes, so
    // it lies across the boundary of a piece.
    std::string value;
    for (int block = 0; block < 6; ++block) {
        value.append(TextReader::PieceBytes - 2, 'a').append("\xE2\x82\xAC" + Emoji);
    }
    Reference reference;
    ASSERT_TRUE(reference.store.LoadFromBytes("language = English\r\n4 = Four\r\n", u"ref.lng"));
    std::string text = "language = L\n2 = " + value + "\n";
    for (int i = 0; i < 1000; ++i) {
        text += "4 = x\n";
    }
    const TextDocument document(text);
    CheckedDocument checked;
    checked.Check(document, u"doc.lng", &reference);

    std::size_t duplicates = 0;
    bool extra = false;
    for (const Problem& problem : checked.Problems()) {
        if (problem.code == "extra") {
            extra = true;
            EXPECT_TRUE(problem.message == "Text #2 (" + value + ") should not be defined !")
                << "the long text is not whole in the message";
            EXPECT_EQ(problem.lines, std::vector<std::uint32_t>{2});
        } else if (problem.code == "duplicate") {
            EXPECT_EQ(problem.range.start.line, 2 + duplicates);
            EXPECT_EQ(problem.lines.size(), 1000u);
            ++duplicates;
        }
    }
    EXPECT_TRUE(extra);
    EXPECT_EQ(duplicates, 1000u);
}

// --- paths -------------------------------------------------------------------

struct UriRow {
    std::string name;
    std::string uri;
    PathStyle style;
    std::optional<std::u16string> path;
};
class UrisTest : public ::testing::TestWithParam<UriRow> {};

TEST_P(UrisTest, NameTheirPathAndBack) {
    EXPECT_EQ(PathFromUri(GetParam().uri, GetParam().style), GetParam().path);
    // Rows with "Lower" in their name are read one way only: UriFromPath writes a drive's colon
    // plain, as in WindowsDrive, so "c%3A" would not come back.
    if (GetParam().path && GetParam().name.find("Lower") == std::string::npos) {
        EXPECT_EQ(UriFromPath(*GetParam().path, GetParam().style), GetParam().uri);
    }
}

// A byte that is no UTF-8 is kept as a lone surrogate, 0xDC00 plus the byte: %E9 gives 0xDCE9 and
// turns back into %E9. The untitled: URI and the one with a NUL byte have no path.
const UriRow UriRows[] = {
    {"Posix", "file:///home/ana/fr.lng", PathStyle::Posix, u"/home/ana/fr.lng"},
    {"PosixEscapes", "file:///home/ana/fran%C3%A7ais%20v2.lng", PathStyle::Posix,
     u"/home/ana/fran\u00E7ais v2.lng"},
    {"PosixNotUtf8", "file:///tmp/lat%E9.lng", PathStyle::Posix, u"/tmp/lat\xDCE9.lng"},
    {"WindowsDrive", "file:///C:/Users/Ana/fr.lng", PathStyle::Windows, u"C:\\Users\\Ana\\fr.lng"},
    {"WindowsLowerEscapedColon", "file:///c%3A/x.lng", PathStyle::Windows, u"c:\\x.lng"},
    {"WindowsShare", "file://server/share/fr.lng", PathStyle::Windows,
     u"\\\\server\\share\\fr.lng"},
    {"Untitled", "untitled:Untitled-1", PathStyle::Posix, std::nullopt},
    {"NulByte", "file:///a%00b", PathStyle::Posix, std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Rows, UrisTest, ::testing::ValuesIn(UriRows), RowName());

// A relative path is joined to the folder given second, then ".", ".." and doubled separators are
// folded. At the root ".." goes nowhere, and the parent of the root is empty, so a climb through
// the parents comes to an end. Case is ignored in the Windows style and counts in the Posix one.
TEST(PathsTest, FoldAndClimb) {
    EXPECT_EQ(NormalPath(u"../en.lng", u"/w/a", PathStyle::Posix), u"/w/en.lng");
    EXPECT_EQ(NormalPath(u"/w/./a//b/..", u"", PathStyle::Posix), u"/w/a");
    EXPECT_EQ(NormalPath(u"/../x", u"", PathStyle::Posix), u"/x");
    EXPECT_EQ(NormalPath(u"en.lng", u"C:\\w", PathStyle::Windows), u"C:\\w\\en.lng");
    EXPECT_EQ(NormalPath(u"C:/w/../x", u"", PathStyle::Windows), u"C:\\x");
    EXPECT_EQ(ParentFolder(u"/w/a/fr.lng", PathStyle::Posix), u"/w/a");
    EXPECT_EQ(ParentFolder(u"/fr.lng", PathStyle::Posix), u"/");
    EXPECT_EQ(ParentFolder(u"/", PathStyle::Posix), u"");
    EXPECT_EQ(ParentFolder(u"C:\\fr.lng", PathStyle::Windows), u"C:\\");
    EXPECT_TRUE(SamePath(u"C:\\W\\EN.lng", u"c:\\w\\en.lng", PathStyle::Windows));
    EXPECT_FALSE(SamePath(u"/W/en.lng", u"/w/en.lng", PathStyle::Posix));
}

} // namespace
} // namespace tesmora::lsp
