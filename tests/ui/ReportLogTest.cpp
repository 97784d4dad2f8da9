#include "ui/ReportLog.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tesmora::ui {
namespace {

constexpr std::size_t Keep = ReportLog::LogKeepChars;

std::u16string Repeat(std::size_t count, char16_t unit) {
    return std::u16string(count, unit);
}

// The box's text straight from its definition: keep the last 30,000
// characters, then add the line and CR LF.
void AppendByDefinition(std::u16string& text, std::u16string_view line) {
    if (text.size() > Keep) {
        text.erase(0, text.size() - Keep);
    }
    text.append(line);
    text.append(u"\r\n");
}

struct TrimCase {
    const char* name;
    std::vector<std::u16string> before; // lines appended after a ClearLog
    std::u16string line;
    std::size_t length;    // of the text after appending `line`
    std::u16string starts; // what the text then starts with
};

class ReportLogTrimTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(ReportLogTrimTest, KeepsTheLastCharactersThenAddsTheLine) {
    const TrimCase& row = GetParam();
    ReportLog log;
    log.ClearLog();
    for (const std::u16string& line : row.before) {
        log.AppendLog(line);
    }
    log.AppendLog(row.line);

    const std::u16string_view text = log.Text();
    EXPECT_EQ(text.size(), row.length);
    EXPECT_EQ(text.substr(0, row.starts.size()), row.starts);
    EXPECT_EQ(text.substr(text.size() - row.line.size() - 2), row.line + u"\r\n");
    EXPECT_EQ(log.SelStart(), text.size());
    EXPECT_EQ(log.SelLength(), 0U);
}

// Filler lines: the line plus its CR LF is what counts towards the limit.
const std::u16string Line98 = Repeat(98, u'a');

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ReportLogTrimTest,
    ::testing::Values(
        TrimCase{"EmptyLineAfterClearIsCrLf", {}, u"", 2, u"\r\n"},
        TrimCase{"BelowTheLimitKeepsEverything", std::vector<std::u16string>(290, Line98),
                 u"0123456789", 29000 + 12, u"aa"},
        TrimCase{"AtTheLimitKeepsEverything", std::vector<std::u16string>(300, Line98),
                 u"0123456789", Keep + 12, u"aa"},
        // 602 + 29,902 characters: the first 504 go.
        TrimCase{"AboveTheLimitKeepsTheLast30000",
                 {Repeat(600, u'a'), Repeat(29900, u'b')},
                 u"0123456789",
                 Keep + 12,
                 Repeat(96, u'a') + u"\r\nb"},
        // "x" CR LF and 29,997 + 2 characters: the kept text starts at the LF.
        TrimCase{
            "CutBetweenCrAndLf", {u"x", Repeat(29997, u'b')}, u"0123456789", Keep + 12, u"\nbbb"},
        TrimCase{"CutInsideALine",
                 {u"abcdef", Repeat(29993, u'b')},
                 u"0123456789",
                 Keep + 12,
                 u"def\r\nbbb"},
        TrimCase{"LineLongerThanTheLimit", {Repeat(40000, u'c')}, u"z", Keep + 3, u"ccc"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ReportLogTest, NewAndClearedLogsAreEmptyWithTheCaretAtZero) {
    ReportLog log;
    EXPECT_TRUE(log.Text().empty());
    EXPECT_EQ(log.SelStart(), 0U);

    log.AppendLog(u"report line");
    log.ClearLog();
    EXPECT_TRUE(log.Text().empty());
    EXPECT_EQ(log.SelStart(), 0U);
}

// Many appends of every size, across the limit and a ClearLog, must leave
// exactly the text the definition gives, whatever the log does inside.
TEST(ReportLogTest, FollowsTheDefinitionOverAnyRunOfAppends) {
    ReportLog log;
    std::u16string expected;
    const std::size_t lengths[] = {0, 1, 7, 97, 250, 4999, 31000, 3, 60};
    for (int round = 0; round < 1000; ++round) {
        if (round == 500) {
            log.ClearLog();
            expected.clear();
        }
        const std::size_t length = lengths[static_cast<std::size_t>(round) % std::size(lengths)];
        const std::u16string line = Repeat(length, static_cast<char16_t>(u'A' + round % 26));
        log.AppendLog(line);
        AppendByDefinition(expected, line);
        ASSERT_EQ(log.Text(), expected) << "after append " << round;
        ASSERT_EQ(log.SelStart(), expected.size()) << "after append " << round;
    }
}

} // namespace
} // namespace tesmora::ui
