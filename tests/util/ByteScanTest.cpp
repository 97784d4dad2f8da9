#include "util/ByteScan.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora::scan {
namespace {

// The scans read in blocks of 8 and 16 and end on a block that overlaps the
// one before it: every length around those sizes, with the sought unit or
// byte at every place, each text in a buffer of exactly its own size so that
// the sanitizer leg sees any read past its end.
constexpr std::size_t LongestText = 40;

// An exact copy of `text` on the heap.
std::unique_ptr<char16_t[]> ExactCopy(std::u16string_view text) {
    auto copy = std::make_unique<char16_t[]>(std::max<std::size_t>(text.size(), 1));
    std::copy(text.begin(), text.end(), copy.get());
    return copy;
}

TEST(ByteScanTest, FindUnitAgreesWithFindAtEveryLengthAndPlace) {
    for (std::size_t length = 0; length <= LongestText; ++length) {
        // No "%" at all, then one at each place, then one at each place after another.
        for (std::size_t first = 0; first <= length; ++first) {
            for (std::size_t second = first; second <= length; ++second) {
                std::u16string text(length, u'a');
                if (first < length) {
                    text[first] = u'%';
                }
                if (second < length) {
                    text[second] = u'%';
                }
                const auto copy = ExactCopy(text);
                const std::u16string_view view(copy.get(), length);
                for (std::size_t from = 0; from <= length + 1; ++from) {
                    ASSERT_EQ(FindUnit(view, u'%', from), view.find(u'%', from))
                        << "length " << length << ", \"%\" at " << first << " and " << second
                        << ", from " << from;
                }
            }
        }
    }
}

TEST(ByteScanTest, CountUnitsAgreesWithCountAtEveryLengthAndPlace) {
    for (std::size_t length = 0; length <= LongestText; ++length) {
        for (std::size_t at = 0; at <= length; ++at) {
            // "%" from `at` on, "&" before it, an unrelated unit on every third place.
            std::u16string text(length, u'&');
            for (std::size_t i = 0; i < length; ++i) {
                text[i] = i % 3 == 2 ? u'\u2030' : i >= at ? u'%' : u'&';
            }
            const auto copy = ExactCopy(text);
            const std::u16string_view view(copy.get(), length);
            const UnitCounts counts = CountUnits(view, u'%', u'&');
            ASSERT_EQ(counts.first,
                      static_cast<std::size_t>(std::count(text.begin(), text.end(), u'%')))
                << "length " << length << ", \"%\" from " << at;
            ASSERT_EQ(counts.second,
                      static_cast<std::size_t>(std::count(text.begin(), text.end(), u'&')))
                << "length " << length << ", \"%\" from " << at;
        }
    }
}

TEST(ByteScanTest, CountUnitsCountsBeyondSixteenBitsPerLane) {
    // More blocks than a lane's tally holds before it is added up.
    const std::u16string text(8 * 0x8000 + 5, u'%');
    EXPECT_EQ(CountUnits(text, u'%', u'&').first, text.size());
    EXPECT_EQ(CountUnits(text, u'%', u'&').second, 0U);
}

TEST(ByteScanTest, CountBytesAgreesWithCountAtEveryLengthAndPlace) {
    for (std::size_t length = 0; length <= LongestText; ++length) {
        for (std::size_t at = 0; at <= length; ++at) {
            // "%" from `at` on, "&" before it, a byte beyond ASCII on every third place.
            std::string text(length, '&');
            for (std::size_t i = 0; i < length; ++i) {
                text[i] = i % 3 == 2 ? '\xA5' : i >= at ? '%' : '&';
            }
            const auto copy = std::make_unique<char[]>(std::max<std::size_t>(length, 1));
            std::copy(text.begin(), text.end(), copy.get());
            const UnitCounts counts = CountBytes(std::string_view(copy.get(), length), '%', '&');
            ASSERT_EQ(counts.first,
                      static_cast<std::size_t>(std::count(text.begin(), text.end(), '%')))
                << "length " << length << ", \"%\" from " << at;
            ASSERT_EQ(counts.second,
                      static_cast<std::size_t>(std::count(text.begin(), text.end(), '&')))
                << "length " << length << ", \"%\" from " << at;
        }
    }
}

TEST(ByteScanTest, CountBytesCountsBeyondEightBitsPerLane) {
    // More blocks than a lane's tally holds, with and without a last short block.
    for (const std::size_t size : {std::size_t{16 * 254}, std::size_t{16 * 254 + 5},
                                   std::size_t{16 * 255}, std::size_t{16 * 0x1000 + 11}}) {
        const std::string text(size, '%');
        EXPECT_EQ(CountBytes(text, '%', '&').first, size) << size;
        EXPECT_EQ(CountBytes(text, '&', '%').second, size) << size;
    }
}

// Both ways of placing bytes give what a plain walk gives, at every length up
// to past the bytes they take and with the bytes at every place: the loads of
// a short text overlap and end at its end, and a text may end its buffer.
TEST(ByteScanTest, PlaceBytesAgreesWithAWalkAtEveryLengthAndPlace) {
    constexpr std::size_t Longest = PlacedBytes + 16;
    for (std::size_t length = 0; length <= Longest; ++length) {
        for (std::size_t first = 0; first <= length; ++first) {
            // A "%" at `first` and at one more place after it, or none; an
            // "&" on its own at a third place, or none; zero bytes and bytes
            // beyond ASCII between them, which a zero-filled load must not find.
            for (const std::size_t gap :
                 {std::size_t{1}, std::size_t{7}, std::size_t{16}, length}) {
                std::string text(length, 'w');
                for (std::size_t i = 0; i < length; ++i) {
                    text[i] = i % 5 == 3 ? '\0' : i % 5 == 4 ? '\xA5' : 'w';
                }
                if (first < length) {
                    text[first] = '%';
                }
                if (first + gap < length) {
                    text[first + gap] = '%';
                }
                const std::size_t ampersand = (first * 7 + gap) % (length + 1);
                if (ampersand < length && text[ampersand] != '%') {
                    text[ampersand] = '&';
                }
                BytePlaces expected;
                for (std::size_t i = 0; i < std::min(length, PlacedBytes); ++i) {
                    expected.places |= std::uint64_t{text[i] == '%'} << i;
                    expected.holdsOther = expected.holdsOther || text[i] == '&';
                }
                const auto copy = std::make_unique<char[]>(std::max<std::size_t>(length, 1));
                std::copy(text.begin(), text.end(), copy.get());
                const std::string_view view(copy.get(), length);
                for (const BytePlaces found :
                     {PlaceBytes(view, '%', '&'), PlaceBytesOneByOne(view, '%', '&')}) {
                    ASSERT_EQ(found.places, expected.places)
                        << "length " << length << ", \"%\" at " << first << " and " << first + gap;
                    ASSERT_EQ(found.holdsOther, expected.holdsOther)
                        << "length " << length << ", \"&\" at " << ampersand;
                }
            }
        }
    }
    // The zero filling of a short load is no zero byte of the text.
    EXPECT_FALSE(PlaceBytes("wwwww", '\0', '\0').holdsOther);
    EXPECT_EQ(PlaceBytes("wwwwwwwwww", '\0', 'v').places, 0U);
}

TEST(ByteScanTest, AsciiRunsEndAtTheFirstByteBeyondAsciiAtEveryLengthAndPlace) {
    for (std::size_t length = 0; length <= LongestText; ++length) {
        for (std::size_t at = 0; at <= length; ++at) {
            std::string bytes(length, 'x');
            for (std::size_t i = 0; i < length; ++i) {
                bytes[i] = static_cast<char>('a' + i % 26);
            }
            if (at < length) {
                bytes[at] = '\xC3';
            }
            auto copy = std::make_unique<char[]>(std::max<std::size_t>(length, 1));
            std::copy(bytes.begin(), bytes.end(), copy.get());
            const std::string_view view(copy.get(), length);
            ASSERT_EQ(AsciiPrefix(view), at) << "length " << length << ", byte at " << at;
        }
    }
}

TEST(ByteScanTest, BlockMarksHaveABitForEveryPossibleLineEndAndByteBeyondAscii) {
    // A whole block and parts of one, with a line end, a byte close to one or
    // a byte beyond ASCII at every place, beside a second line end; each in a
    // buffer of its own size, so that a read past the block shows under the
    // sanitizers.
    for (const std::size_t length :
         {std::size_t{1}, std::size_t{21}, std::size_t{63}, std::size_t{64}}) {
        for (const char byte :
             {'\r', '\n', '\0', '\t', '\x0B', '\x0E', '\x7F', '\x80', '\x8D', '\xFF'}) {
            for (std::size_t at = 0; at < length; ++at) {
                std::string bytes(length, 'x');
                bytes[at] = byte;
                bytes[(at * 7 + 3) % length] = '\n';
                auto copy = std::make_unique<char[]>(length);
                std::copy(bytes.begin(), bytes.end(), copy.get());
                BlockMarks expected;
                for (std::size_t i = 0; i < length; ++i) {
                    // Line ends, with the control characters below CR.
                    if (static_cast<unsigned char>(bytes[i]) <= '\r') {
                        expected.lineEnds |= std::uint64_t{1} << i;
                    }
                    if (static_cast<unsigned char>(bytes[i]) >= 0x80) {
                        expected.high |= std::uint64_t{1} << i;
                    }
                }
                SCOPED_TRACE(::testing::Message() << "length " << length << ", byte "
                                                  << static_cast<int>(byte) << " at " << at);
                const BlockMarks both = MarkBlock<true>(copy.get(), length);
                EXPECT_EQ(both.lineEnds, expected.lineEnds);
                EXPECT_EQ(both.high, expected.high);
                EXPECT_EQ(HighByteMarks(copy.get(), length), expected.high);
                const BlockMarks ends = MarkBlock<false>(copy.get(), length);
                EXPECT_EQ(ends.lineEnds, expected.lineEnds);
                EXPECT_EQ(ends.high, 0u);
            }
        }
    }
}

} // namespace
} // namespace tesmora::scan
