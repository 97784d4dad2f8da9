// The report box on a real EDIT control: the text that the appends leave,
// the bound and the caret, in one update.
#include "ui/win32/ReportBox.h"

#include "support/NamedRows.h"
#include "ui/ReportLog.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <string>

namespace tesmora::ui::win32 {
namespace {

/// A hidden top-level window holding a report box.
class ReportBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent_ = CreateWindowExW(0, L"Static", L"", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
        edit_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"Edit", L"", ReportBox::Style, 0, 0, 600, 320,
                                parent_, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(edit_, nullptr);
        box_.Attach(edit_);
    }
    void TearDown() override { DestroyWindow(parent_); }

    std::u16string Shown() const {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit_)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(edit_, text.data(), static_cast<int>(text.size()))));
        return std::u16string(text.begin(), text.end());
    }
    DWORD Caret() const {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, end) << "text is selected";
        return start;
    }

    HWND parent_ = nullptr;
    HWND edit_ = nullptr;
    ReportLog log_;
    ReportBox box_{log_};
};

struct AppendRow {
    const char* name;
    std::size_t before; // characters in the box before the append
    std::size_t line;   // characters of the appended line
    std::size_t after;  // characters in the box after it
};
using tesmora::testing::PrintTo;

class ReportBoxAppendTest : public ReportBoxTest,
                            public ::testing::WithParamInterface<AppendRow> {};

TEST_P(ReportBoxAppendTest, KeepsTheLastCharactersBeforeEachAppend) {
    const AppendRow& row = GetParam();
    log_.ClearLog();
    if (row.before >= 2) {
        // Text of the right length, ending in CR LF as every append does.
        log_.AppendLog(std::u16string(row.before - 2, u'a'));
    }
    box_.Refresh();
    ASSERT_EQ(Shown().size(), row.before);

    const std::u16string line(row.line, u'z');
    log_.AppendLog(line);
    box_.Refresh();
    const std::u16string shown = Shown();
    EXPECT_EQ(shown.size(), row.after);
    EXPECT_EQ(shown, log_.Text());
    EXPECT_TRUE(shown.ends_with(line + u"\r\n"));
    EXPECT_EQ(Caret(), shown.size());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReportBoxAppendTest,
    ::testing::Values(AppendRow{"EmptyLineIntoAClearedBox", 0, 0, 2},
                      AppendRow{"TenCharactersIntoAShortBox", 100, 10, 112},
                      AppendRow{"TenCharactersIntoABoxAtTheBound", 30000, 10, 30012},
                      AppendRow{"TenCharactersIntoABoxPastTheBound", 30500, 10, 30012},
                      // 35,002 characters: past the EDIT's default limit of 32,767.
                      AppendRow{"LongLinePastTheEditsDefaultLimit", 30000, 5000, 35002}),
    tesmora::testing::RowName());

TEST_F(ReportBoxTest, ShowsAWholeReportInOneUpdateWithTheLastLineInView) {
    log_.ClearLog();
    for (int n = 1; n <= 512; ++n) {
        const std::wstring number = std::to_wstring(n);
        log_.AppendLog(u"Error : Text #" + std::u16string(number.begin(), number.end()) +
                       u" is not defined !");
    }
    // Nothing reaches the box until it is refreshed, once.
    EXPECT_EQ(Shown(), u"");
    box_.Refresh();
    EXPECT_EQ(Shown(), log_.Text());
    EXPECT_EQ(Caret(), log_.Text().size());
    // Scrolled to the end: the first line in view is the one that leaves
    // the last line at the bottom.
    const auto lines = SendMessageW(edit_, EM_GETLINECOUNT, 0, 0);
    const auto first = SendMessageW(edit_, EM_GETFIRSTVISIBLELINE, 0, 0);
    EXPECT_GT(first, 0);
    EXPECT_LT(lines - first, 30) << "the last line is not in view";

    log_.ClearLog();
    box_.Refresh();
    EXPECT_EQ(Shown(), u"");
    EXPECT_EQ(Caret(), 0u);
}

} // namespace
} // namespace tesmora::ui::win32
