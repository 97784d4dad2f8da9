// The native window, shown on a real X server under Wine and driven in
// process: messages to its controls, and a driver thread for the modal
// message boxes and dialogs.
#include "ui/win32/frmMain.h"

#include "check/RunCheck.h"
#include "support/win32/DialogDriver.h"
#include "ui/MainForm.h"
#include "ui/ReportLog.h"

#include <windows.h>

#include <commctrl.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <shlobj.h>
#include <string>

namespace tesmora {
namespace {

using testing::Dialog;
using testing::DialogDriver;
using ui::win32::ControlId;
namespace fs = std::filesystem;

// Copies unit by unit. On Windows a wchar_t is one UTF-16 unit, so surrogate pairs come through
// unchanged and no conversion can fail.
std::u16string FromWide(std::wstring_view text) {
    return std::u16string(text.begin(), text.end());
}

// Makes UTF-16 text printable in a test's failure output. A unit from 0x80 up becomes one '?', so
// a character outside the BMP, being a surrogate pair, gives two.
std::string Narrow(std::u16string_view text) {
    std::string narrow;
    for (char16_t unit : text) {
        narrow += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return narrow;
}

std::wstring TextOf(HWND window) {
    // The extra unit is room for the NUL that GetWindowTextW writes. The resize then cuts the
    // string to the count it returns, which leaves the NUL out; an empty window gives a count of 0
    // and an empty string.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Builds a language file in memory: four header lines, then a line for each number from
// `firstText` to `lastText`, both included. A `lastText` below `firstText`, such as 1 and 0, gives
// the header alone. `skip` leaves one number out; its default of 0 drops nothing, since the ranges
// used here start at 1.
std::string LanguageFile(const char* language, const char* version, int firstText, int lastText,
                         int skip = 0) {
    std::string file = std::string("language = ") + language + "\r\nversion = " + version +
                       "\r\ntranslator = Tess\r\ndate = 2024-05-01\r\n";
    for (int n = firstText; n <= lastText; ++n) {
        // With 1, 512 and a skip of 7 the file gets 511 text lines, and the line after text 6 is
        // text 8.
        if (n != skip) {
            file += std::to_string(n) + " = Text number " + std::to_string(n) + " of %d\r\n";
        }
    }
    return file;
}

/// Puts `text` on the clipboard as Unicode text.
void SetClipboardText(std::wstring_view text) {
    // A fatal assertion needs a function that returns void. It leaves this helper only, not the
    // test that called it.
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Drops every format left by an earlier row. A file list still there would otherwise sit
    // beside the new text and could decide the paste.
    EmptyClipboard();
    // The clipboard takes text as a movable global block that ends in a NUL, hence one unit more
    // than the text. Empty text still gets a block of one unit, which is the NUL.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto* data = static_cast<wchar_t*>(GlobalLock(block));
    // string_view::copy writes no terminator, so the next line has to add it.
    text.copy(data, text.size());
    data[text.size()] = L'\0';
    GlobalUnlock(block);
    // Once this succeeds the system owns the block, so it is not freed here. It has to be unlocked
    // before it is handed over.
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

/// The start of the box's last line of text lies inside its client area.
/// (The report ends in CR LF, so the box's very last line is empty, and an
/// empty line's start has no position.)
void ExpectLastLineInView(HWND box) {
    const auto lines = SendMessageW(box, EM_GETLINECOUNT, 0, 0);
    // The index below is `lines - 2`, so a box with fewer than two lines would ask for a line
    // before the first.
    ASSERT_GE(lines, 2);
    const auto lastLine = SendMessageW(box, EM_LINEINDEX, static_cast<WPARAM>(lines - 2), 0);
    const auto at =
        static_cast<DWORD>(SendMessageW(box, EM_POSFROMCHAR, static_cast<WPARAM>(lastLine), 0));
    RECT client;
    GetClientRect(box, &client);
    // The position comes back as two signed 16-bit halves of one value. The casts to short keep a
    // negative coordinate negative: a line scrolled 16 pixels above the top would otherwise read
    // as 65520.
    const POINT start{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    // PtInRect leaves out the right and bottom edges, so a line that starts exactly at the client
    // height counts as out of view.
    EXPECT_TRUE(PtInRect(&client, start))
        << "the last line starts at " << start.x << ", " << start.y;
}

/// The text that a message box shows: its non-empty labels.
std::u16string MessageOf(const Dialog& box) {
    std::u16string message;
    // The labels are joined with nothing between them, so a box with a single text label gives
    // exactly its message, which the equality checks on messages rely on.
    for (const std::u16string& text : box.VisibleTexts(u"Static")) {
        message += text;
    }
    return message;
}

/// A block in the form of a drop or of files copied in Explorer: the
/// DROPFILES header, then each path and a NUL, then one more NUL.
HGLOBAL FileList(const std::vector<std::wstring>& paths) {
    // For the paths "a" and "bc" this becomes a, NUL, b, c, NUL, NUL: six units, with the empty
    // name at the end closing the list.
    std::wstring names;
    for (const std::wstring& path : paths) {
        names += path;
        // Appended as a character, not as a string literal, which would end at its own NUL and add
        // nothing.
        names += L'\0';
    }
    names += L'\0';
    const SIZE_T size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    // GMEM_ZEROINIT clears the header fields that are not set below, the drop point and its flag.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* header = static_cast<DROPFILES*>(GlobalLock(block));
    // The offset in bytes from the start of the block to the first path. It has to agree with
    // `header + 1`, where the names are copied.
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    // The copy goes by length and not up to a NUL, so the separators inside the list are kept.
    names.copy(reinterpret_cast<wchar_t*>(header + 1), names.size());
    GlobalUnlock(block);
    // The caller passes the block on, either to the clipboard or to a box with WM_DROPFILES, and
    // the receiver is then responsible for it.
    return block;
}

/// A shown main window and a folder of language files for it to check.
class MainWindowTest : public ::testing::Test {
protected:
    // Writes the language files first and then creates and shows the window. If the window has no
    // handle, the assertion ends the set-up before Show; GoogleTest then skips the test body but
    // still runs TearDown.
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        // The process id keeps test programs that run side by side apart, and the serial number
        // does the same for the tests within one program.
        folder_ = fs::path(temp) / ("tesmora-window-" + std::to_string(GetCurrentProcessId()) +
                                    "-" + std::to_string(++serial_));
        fs::create_directories(folder_);
        reference_ = Write(L"reference.lng", LanguageFile("English", "4.2", 1, 512));
        // A version error and a missing text 7.
        faulty_ = Write(L"faulty.lng", LanguageFile("French", "4.1", 1, 512, 7));
        // 512 missing texts: a report well past the box's 30,000 characters.
        empty_ = Write(L"empty.lng", LanguageFile("French", "4.2", 1, 0));
        window_ = std::make_unique<frmMain>();
        ASSERT_NE(window_->Handle(), nullptr);
        window_->Show();
    }

    // Destroys the window before its files go. The error_code overload does not throw, so a file
    // that cannot be removed leaves the test's result alone.
    void TearDown() override {
        window_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    std::wstring Write(const wchar_t* name, const std::string& content) const {
        const fs::path path = folder_ / name;
        // Binary mode keeps CR LF as written; text mode would turn it into CR CR LF. The unnamed
        // stream is destroyed at the end of the statement, so the file is flushed and closed
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path.wstring();
    }

    HWND Control(ControlId id) const { return window_->Control(id); }
    std::wstring Text(ControlId id) const { return TextOf(Control(id)); }
    void SetText(ControlId id, const std::wstring& text) const {
        SetWindowTextW(Control(id), text.c_str());
    }

    /// A key pressed while `control` has the focus, through the window's
    /// message loop.
    void PressKey(HWND control, WPARAM key) const {
        // The message is built and handed over directly, in the order a message loop uses: the
        // window may take the key first, and only a key it leaves is translated and dispatched.
        // The 1 in the message is the repeat count.
        SetFocus(control);
        MSG message{control, WM_KEYDOWN, key, 1, GetTickCount(), {}};
        if (!window_->PreTranslateMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    /// A click on a button, as the mouse gives it.
    void Click(ControlId button) const { SendMessageW(Control(button), BM_CLICK, 0, 0); }

    /// Runs `action`; a message box that it opens fails the test and is closed.
    static void WithoutMessages(const std::function<void()>& action) {
        // The guard has to exist before the action starts, because a modal box keeps the action
        // from returning until something closes it. Both OK and Cancel are pressed so that a
        // dialog that has just one of them is closed too.
        DialogDriver guard(u"", [](Dialog& box) {
            ADD_FAILURE() << "unexpected dialog: " << Narrow(MessageOf(box));
            box.Press(testing::DialogControl::Ok);
            box.Press(testing::DialogControl::Cancel);
        });
        action();
    }

    // Each step is a sent message, not a posted one, so the click has been handled when this
    // returns. If the click opens a modal box, this call does not return until that box is closed.
    void ClickCheck(const std::wstring& reference, const std::wstring& checked) const {
        SetText(ControlId::Text1, reference);
        SetText(ControlId::Text2, checked);
        Click(ControlId::Command1);
    }

    /// The report a run with these paths writes into a fresh box.
    static ui::ReportLog ExpectedReport(const std::wstring& reference,
                                        const std::wstring& checked) {
        // Runs the checker directly into a log of its own. Tests that compare with it therefore
        // prove what the window does with a report; they say nothing about whether the findings
        // are right.
        ui::ReportLog expected;
        RunCheck(FromWide(reference), FromWide(checked), expected);
        return expected;
    }

    /// The box holds `expected` exactly, with the caret at the end, nothing
    /// selected and the last line in view.
    void ExpectReport(const ui::ReportLog& expected) const {
        // Compares both the text on the screen and the log behind it, so a box that was not
        // refreshed and a log that was not filled each show up as their own failure.
        EXPECT_EQ(FromWide(TextOf(Control(ControlId::log))), expected.Text());
        EXPECT_EQ(window_->Report().Text(), expected.Text());
        DWORD start = 0;
        DWORD end = 0;
        // The positions are fetched through pointers because the message's return value packs them
        // into 16 bits each.
        SendMessageW(Control(ControlId::log), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, expected.Text().size());
        EXPECT_EQ(end, start);
        ExpectLastLineInView(Control(ControlId::log));
    }

    // Shared by the whole program: GoogleTest makes a new fixture object for each test, so an
    // ordinary member would start at 0 again and give the same folder name.
    static inline int serial_ = 0;
    fs::path folder_;
    std::wstring reference_;
    std::wstring faulty_;
    std::wstring empty_;
    std::unique_ptr<frmMain> window_;
};

TEST_F(MainWindowTest, HasTheCaptionIconAndFixedShapeOfTheForm) {
    const HWND window = window_->Handle();
    EXPECT_EQ(TextOf(window), L"Tesmora");
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    EXPECT_STREQ(className, frmMain::ClassName);
    for (WPARAM size : {WPARAM{ICON_BIG}, WPARAM{ICON_SMALL}}) {
        // WM_GETICON lends the handle that the window uses, so the test does not destroy the icon.
        const auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, size, 0));
        ASSERT_NE(icon, nullptr) << "icon " << size;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP colour{};
        GetObjectW(info.hbmColor, sizeof colour, &colour);
        // The width of the colour bitmap is the icon's real size, so a large icon handed out for
        // the small one would fail here.
        EXPECT_EQ(colour.bmWidth, GetSystemMetrics(size == ICON_BIG ? SM_CXICON : SM_CXSMICON));
        // GetIconInfo makes new copies of both bitmaps, and the caller has to delete them.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }

    const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    EXPECT_EQ(style & WS_THICKFRAME, 0u) << "the user can resize it";
    EXPECT_EQ(style & WS_MAXIMIZEBOX, 0u);
    EXPECT_NE(style & WS_MINIMIZEBOX, 0u);
    EXPECT_NE(style & WS_SYSMENU, 0u);
    EXPECT_NE(style & WS_CAPTION, 0u);
}

TEST_F(MainWindowTest, PlacesEachControlAtItsTwipPosition) {
    // The `twips` rectangles hold width and height in the fields named right and bottom. At 96 dpi
    // a pixel is 1440 / 96 = 15 twips, so Text1 at 120, 360 with 8415 x 285 stands at 8, 24 with
    // 561 x 19 pixels.
    const struct {
        const char* name;
        ControlId id;
        const wchar_t* windowClass;
        const wchar_t* caption; // null for a box, whose text is not fixed
        RECT twips;             // left, top, width, height
    } rows[] = {
        {"Label1", ControlId::Label1, L"Static", L"Reference :", {120, 120, 1815, 255}},
        {"Text1", ControlId::Text1, L"Edit", nullptr, {120, 360, 8415, 285}},
        {"Command2", ControlId::Command2, L"Button", L"...", {8640, 360, 315, 285}},
        {"Label2", ControlId::Label2, L"Static", L"File to check :", {120, 720, 1815, 255}},
        {"Text2", ControlId::Text2, L"Edit", nullptr, {120, 960, 8415, 285}},
        {"Command3", ControlId::Command3, L"Button", L"...", {8640, 960, 315, 285}},
        {"Command1", ControlId::Command1, L"Button", L"Check", {7680, 1440, 1215, 375}},
        {"log", ControlId::log, L"Edit", nullptr, {120, 2040, 8775, 4815}},
    };
    if (GetDpiForWindow(window_->Handle()) != 96) {
        GTEST_SKIP() << "the rows are pixels at 96 dpi";
    }
    RECT used{};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const HWND control = Control(row.id);
        ASSERT_NE(control, nullptr);
        wchar_t className[64] = {};
        GetClassNameW(control, className, 64);
        EXPECT_STREQ(className, row.windowClass);
        RECT place;
        GetWindowRect(control, &place);
        // GetWindowRect gives screen coordinates. Mapping the rectangle as two points, its
        // corners, makes them relative to the client area, as the form's positions are.
        MapWindowPoints(nullptr, window_->Handle(), reinterpret_cast<POINT*>(&place), 2);
        const RECT& t = row.twips;
        EXPECT_EQ(place.left, t.left / 15);
        EXPECT_EQ(place.top, t.top / 15);
        EXPECT_EQ(place.right - place.left, t.right / 15);
        EXPECT_EQ(place.bottom - place.top, t.bottom / 15);
        EXPECT_TRUE(IsWindowVisible(control));
        if (row.caption != nullptr) {
            EXPECT_EQ(TextOf(control), row.caption);
        }
        // UnionRect ignores an empty rectangle, so the first pass makes `used` the first control's
        // place instead of stretching it to the corner 0, 0.
        UnionRect(&used, &used, &place);
    }
    // The client area is the Qt window's 605 x 465: nothing is cut off and
    // the margins are even all round.
    RECT client;
    GetClientRect(window_->Handle(), &client);
    EXPECT_EQ(client.right, 605);
    EXPECT_EQ(client.bottom, 465);
    // `used` now encloses the eight controls. Its right edge comes from the "..." buttons, 576 +
    // 21 = 597, and its bottom from the report box, 136 + 321 = 457, which leaves 605 - 597 = 8
    // and 465 - 457 = 8.
    EXPECT_EQ(used.left, 8);
    EXPECT_EQ(used.top, 8);
    EXPECT_EQ(client.right - used.right, 8);
    EXPECT_EQ(client.bottom - used.bottom, 8);
}

// Works on the layout functions alone and creates no window, so the larger scales are covered
// whatever screen the tests run on.
TEST(MainWindowLayoutTest, ScalesTheTwipsWithTheScreensDpi) {
    const struct {
        const char* name;
        int dpi;
        ui::PixelRect text1;
        ui::PixelRect log;
        int clientWidth;
        int clientHeight;
    } rows[] = {
        {"100%", 96, {8, 24, 561, 19}, {8, 136, 585, 321}, 605, 465},
        // Edges round half up, so a box may be a pixel taller than its
        // neighbour's share: 360 + 285 twips end at pixel 64.5, rounded to 65.
        {"150%", 144, {12, 36, 842, 29}, {12, 204, 878, 482}, 908, 698},
        {"200%", 192, {16, 48, 1122, 38}, {16, 272, 1170, 642}, 1210, 930},
    };
    // At 144 dpi a pixel is 10 twips. The report box starts at 120 twips, pixel 12, and ends at
    // 120 + 8775 = 8895 twips, pixel 889.5 rounded to 890, so its width is 878. The client width
    // of 9075 twips is 907.5, rounded to 908.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ui::ToPixels(ui::SpecOf(ControlId::Text1).twips, row.dpi), row.text1);
        EXPECT_EQ(ui::ToPixels(ui::SpecOf(ControlId::log).twips, row.dpi), row.log);
        EXPECT_EQ(ui::TwipsToPixels(ui::ClientWidthTwips, row.dpi), row.clientWidth);
        EXPECT_EQ(ui::TwipsToPixels(ui::ClientHeightTwips, row.dpi), row.clientHeight);
    }
}

TEST_F(MainWindowTest, IsCentredOnTheScreenFrameIncludedWhenFirstShownOnly) {
    RECT frame;
    GetWindowRect(window_->Handle(), &frame);
    RECT work;
    // The work area is the primary screen without the taskbar, so the centre meant here may differ
    // from the centre of the full screen.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Compares the sums of the edges, which are twice the centres, to avoid halving odd numbers. A
    // difference of 2 thus allows the window to stand one pixel off centre.
    EXPECT_LE(std::abs((frame.left + frame.right) - (work.left + work.right)), 2);
    EXPECT_LE(std::abs((frame.top + frame.bottom) - (work.top + work.bottom)), 2);
    // The frame is the one that the style asks for around the client area.
    RECT outer;
    GetClientRect(window_->Handle(), &outer);
    // Grows the client rectangle by the frame that the styles call for; FALSE means there is no
    // menu. The result starts at negative coordinates, so the sizes are compared and not the
    // positions.
    AdjustWindowRectExForDpi(
        &outer, static_cast<DWORD>(GetWindowLongW(window_->Handle(), GWL_STYLE)), FALSE,
        static_cast<DWORD>(GetWindowLongW(window_->Handle(), GWL_EXSTYLE)),
        GetDpiForWindow(window_->Handle()));
    EXPECT_EQ(frame.right - frame.left, outer.right - outer.left);
    EXPECT_EQ(frame.bottom - frame.top, outer.bottom - outer.top);

    // Moves the window away from the centre, hides it and shows it again. A Show that centred each
    // time would undo the move. SWP_NOSIZE makes the two zeros for the size count for nothing.
    SetWindowPos(window_->Handle(), nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(window_->Handle(), SW_HIDE);
    window_->Show();
    GetWindowRect(window_->Handle(), &frame);
    EXPECT_EQ(frame.left, 10);
    EXPECT_EQ(frame.top, 20);
}

// Whatever the screen's DPI: the places, the font and the icons of that DPI.
TEST_F(MainWindowTest, KeepsTheFormsProportionsAtTheScreensDpi) {
    const UINT dpi = GetDpiForWindow(window_->Handle());
    const int scale = static_cast<int>(dpi);
    // Goes through the form's own table of controls, so the expected places follow the DPI that
    // the window reports and nothing has to be skipped on a scaled screen.
    for (const ui::FormControlSpec& entry : ui::FormControls) {
        SCOPED_TRACE(std::string(entry.name));
        RECT place;
        GetWindowRect(Control(entry.control), &place);
        MapWindowPoints(nullptr, window_->Handle(), reinterpret_cast<POINT*>(&place), 2);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((ui::PixelRect{place.left, place.top, place.right - place.left,
                                 place.bottom - place.top}),
                  ui::ToPixels(entry.twips, scale));
    }
    RECT client;
    GetClientRect(window_->Handle(), &client);
    EXPECT_EQ(client.right, ui::TwipsToPixels(ui::ClientWidthTwips, scale));
    EXPECT_EQ(client.bottom, ui::TwipsToPixels(ui::ClientHeightTwips, scale));

    // The message font and the icons are those of this DPI, not scaled up
    // from 96 dpi.
    NONCLIENTMETRICSW metrics{};
    // Windows reads the structure's size from this field, and the call fails if it is not set.
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(
        SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi));
    LOGFONTW used{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Control(ControlId::Text1), WM_GETFONT, 0, 0)),
               sizeof used, &used);
    // The height of the font is the part that changes with the DPI, so a font made for 96 dpi
    // would differ here on a scaled screen.
    EXPECT_EQ(used.lfHeight, metrics.lfMessageFont.lfHeight);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(
        reinterpret_cast<HICON>(SendMessageW(window_->Handle(), WM_GETICON, ICON_BIG, 0)), &info));
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof colour, &colour);
    EXPECT_EQ(colour.bmWidth, GetSystemMetricsForDpi(SM_CXICON, dpi));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

TEST_F(MainWindowTest, UsesTheSystemsMessageFont) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    for (ControlId id :
         {ControlId::Label1, ControlId::Text1, ControlId::Command2, ControlId::Label2,
          ControlId::Text2, ControlId::Command3, ControlId::Command1, ControlId::log}) {
        SCOPED_TRACE(static_cast<int>(id));
        const auto font = reinterpret_cast<HFONT>(SendMessageW(Control(id), WM_GETFONT, 0, 0));
        // WM_GETFONT returns null for a control that was never given a font.
        ASSERT_NE(font, nullptr) << "the control draws in SYSTEM_FONT";
        LOGFONTW used{};
        // GetObjectW returns the number of bytes it stored. The fatal check keeps the comparisons
        // below from reading a structure that was not filled.
        ASSERT_EQ(GetObjectW(font, sizeof used, &used), static_cast<int>(sizeof used));
        EXPECT_STREQ(used.lfFaceName, metrics.lfMessageFont.lfFaceName);
        EXPECT_EQ(used.lfHeight, metrics.lfMessageFont.lfHeight);
        EXPECT_EQ(used.lfWeight, metrics.lfMessageFont.lfWeight);
    }
}

TEST_F(MainWindowTest, StartsWithTheReferenceBesideTheProgram) {
    wchar_t program[MAX_PATH];
    // A null module means the running program, so the folder expected here is that of the test
    // program itself.
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring folder(program);
    // Cuts at the last backslash and drops it too: C:\\t\\tests.exe becomes C:\\t, and the
    // expected path puts the separator back.
    folder.resize(folder.find_last_of(L'\\'));
    EXPECT_EQ(Text(ControlId::Text1), folder + L"\\english.lng");
    EXPECT_EQ(Text(ControlId::Text2), L"");
    EXPECT_EQ(Text(ControlId::log), L"");
    EXPECT_TRUE(window_->Report().Text().empty());
}

// The reference is filled in already: what the user types goes into the
// empty box of the file to check, not onto the end of the reference path.
TEST_F(MainWindowTest, OpensWithTheFocusInTheBoxOfTheFileToCheck) {
    // The keyboard focus goes with the active window, so without this condition the focus checks
    // below would fail for a reason that has nothing to do with the form.
    ASSERT_EQ(GetActiveWindow(), window_->Handle()) << "the shown window is not active";
    EXPECT_EQ(GetFocus(), Control(ControlId::Text2));
    const std::wstring reference = Text(ControlId::Text1);
    // Each character goes to whichever control has the focus at that moment, as typing does. If
    // the focus were wrong, the text would land in another control and both comparisons below
    // would show it.
    for (const wchar_t typed : std::wstring_view(L"fr.lng")) {
        MSG key{GetFocus(), WM_CHAR, typed, 1, GetTickCount(), {}};
        if (!window_->PreTranslateMessage(key)) {
            DispatchMessageW(&key);
        }
    }
    EXPECT_EQ(Text(ControlId::Text2), L"fr.lng");
    EXPECT_EQ(Text(ControlId::Text1), reference);

    // The focus comes back there when the window is active again.
    const HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                       nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    // Activates another window and then the form again. The default handling of WM_ACTIVATE gives
    // the focus to the window itself, so the form has to pass it back to the control that had it.
    SetActiveWindow(other);
    SetActiveWindow(window_->Handle());
    EXPECT_EQ(GetFocus(), Control(ControlId::Text2));
    DestroyWindow(other);
}

TEST_F(MainWindowTest, CheckWritesTheReportWithTheCaretAtTheEnd) {
    const struct {
        const char* name;
        std::wstring checked;
    } rows[] = {{"a few findings", faulty_}, {"longer than the box keeps", empty_}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WithoutMessages([&] { ClickCheck(reference_, row.checked); });
        ExpectReport(ExpectedReport(reference_, row.checked));
    }
    // The long report keeps exactly the bound: at most 30,000 characters of
    // earlier text, and the last line and its CR LF.
    const std::wstring shown = Text(ControlId::log);
    // The loop ended with the long report, so that is what the box holds here. Its closing line
    // has 96 characters and 98 with its CR LF, well within the 200 allowed above the bound.
    EXPECT_GT(shown.size(), 30000u);
    EXPECT_LT(shown.size(), 30000u + 200u);
    EXPECT_TRUE(shown.ends_with(L"\r\n"));

    // The short report shows whole, from the banner to the closing line.
    WithoutMessages([&] { ClickCheck(reference_, faulty_); });
    const std::wstring report = Text(ControlId::log);
    EXPECT_TRUE(report.starts_with(L"> Ombrix Language file checker V0.1\r\n\r\nReference file : " +
                                   reference_ + L"\r\n"));
    EXPECT_NE(report.find(L"\r\nFile to check : " + faulty_ + L"\r\n"), std::wstring::npos);
    EXPECT_NE(report.find(L"Error : Text #7 is not defined !"), std::wstring::npos);
    EXPECT_TRUE(report.ends_with(L"\r\nCheck completed ! If you had no error and no warning then "
                                 L"the language file checked is correct !\r\n"));
}

/// Counts the text updates that reach an EDIT.
LRESULT CALLBACK CountTextUpdates(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR counter) {
    // These are the two messages with which a program changes an EDIT's text. Clearing the box and
    // then filling it would count as two updates.
    if (message == WM_SETTEXT || message == EM_REPLACESEL) {
        // The reference data is the address of the test's own counter, so the subclass has to be
        // removed before that variable goes out of scope.
        ++*reinterpret_cast<int*>(counter);
    }
    // Passes each message on. Without this the box would never receive its text.
    return DefSubclassProc(edit, message, wParam, lParam);
}

TEST_F(MainWindowTest, AWholeReportReachesTheBoxInOneUpdate) {
    // 532 lines: the box is set once, not once a line with a repaint each.
    int updates = 0;
    const HWND log = Control(ControlId::log);
    ASSERT_TRUE(SetWindowSubclass(log, CountTextUpdates, 1, reinterpret_cast<DWORD_PTR>(&updates)));
    WithoutMessages([&] { ClickCheck(reference_, empty_); });
    // The procedure and the id 1 together name the subclass, so both have to match those it was
    // installed with.
    RemoveWindowSubclass(log, CountTextUpdates, 1);
    EXPECT_EQ(updates, 1);
    ExpectReport(ExpectedReport(reference_, empty_));
}

TEST_F(MainWindowTest, SecondCheckReplacesTheFirstReport) {
    // The long report comes first, so that anything left of it would make the box differ from the
    // short one.
    WithoutMessages([&] { ClickCheck(reference_, empty_); });
    WithoutMessages([&] { ClickCheck(reference_, faulty_); });
    ExpectReport(ExpectedReport(reference_, faulty_));
    EXPECT_EQ(Text(ControlId::log).find(empty_), std::wstring::npos);
}

// The file to check changes from row to row, so each expected report differs from the one already
// in the box. A key that ran nothing would leave the earlier report there and fail.
TEST_F(MainWindowTest, EnterRunsTheCheckFromAPathBoxOrTheReportBox) {
    const struct {
        const char* name;
        ControlId focus;
        WPARAM key;
        const std::wstring& checked;
    } rows[] = {
        {"Enter in the reference box", ControlId::Text1, VK_RETURN, faulty_},
        {"Enter in the box of the file to check", ControlId::Text2, VK_RETURN, empty_},
        {"Enter in the report box", ControlId::log, VK_RETURN, faulty_},
        {"Enter on Check", ControlId::Command1, VK_RETURN, empty_},
        {"Space on Check", ControlId::Command1, VK_SPACE, faulty_},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetText(ControlId::Text1, reference_);
        SetText(ControlId::Text2, row.checked);
        WithoutMessages([&] {
            PressKey(Control(row.focus), row.key);
            // A button acts on Space when the key comes up, not when it goes down, so this row
            // needs the second message.
            if (row.key == VK_SPACE) {
                // Repeat count 1, key previously down, key going up.
                constexpr auto KeyUpFlags = static_cast<LPARAM>(0xC0000001u);
                MSG up{Control(row.focus), WM_KEYUP, VK_SPACE, KeyUpFlags, GetTickCount(), {}};
                if (!window_->PreTranslateMessage(up)) {
                    DispatchMessageW(&up);
                }
            }
        });
        ExpectReport(ExpectedReport(reference_, row.checked));
    }
}

TEST_F(MainWindowTest, TabVisitsTheControlsInTheOrderOfTheForm) {
    const ControlId order[] = {ControlId::Text1,    ControlId::Command2, ControlId::Text2,
                               ControlId::Command3, ControlId::Command1, ControlId::log};
    SetFocus(Control(ControlId::Text1));
    // The focus starts on order[0], so Tab number i leads to order[i]. The sixth gives 6 % 6 = 0
    // and checks that the round closes at Text1.
    for (std::size_t i = 1; i <= std::size(order); ++i) {
        SCOPED_TRACE(i);
        MSG tab{GetFocus(), WM_KEYDOWN, VK_TAB, 1, GetTickCount(), {}};
        EXPECT_TRUE(window_->PreTranslateMessage(tab));
        EXPECT_EQ(GetFocus(), Control(order[i % std::size(order)]));
    }
    // Shift+Tab goes back.
    BYTE keys[256];
    GetKeyboardState(keys);
    // A key message does not say whether Shift is held; that is read from the thread's keyboard
    // state. 0x80 is the bit that marks a key as down.
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    MSG back{GetFocus(), WM_KEYDOWN, VK_TAB, 1, GetTickCount(), {}};
    EXPECT_TRUE(window_->PreTranslateMessage(back));
    // Shift is released again before the last check, so the state does not carry over into later
    // tests on this thread.
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    // The Tabs ended on Text1, the first control, so going back wraps round to the last one.
    EXPECT_EQ(GetFocus(), Control(ControlId::log));
}

TEST_F(MainWindowTest, CheckThatCannotRunShowsItsMessageAndKeepsTheReport) {
    // Opened elsewhere with no sharing, as an editor may hold it.
    const std::wstring locked = Write(L"locked.lng", LanguageFile("French", "4.2", 1, 3));
    // A share mode of 0 makes other attempts to open the file fail while this handle is open. The
    // file still exists, so these rows get past the check for existence and fail on reading.
    const HANDLE lock = CreateFileW(locked.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    const std::wstring missing = (folder_ / L"missing.lng").wstring();
    // With both paths missing the message is about the reference, which fixes the order in which
    // the two are checked.
    const struct {
        const char* name;
        std::wstring reference;
        std::wstring checked;
        std::u16string message; // the whole message, or its start when it ends in ": "
    } rows[] = {
        {"empty reference path", L"", faulty_, u"Please choose an existing reference file"},
        {"both missing", missing, missing, u"Please choose an existing reference file"},
        {"reference is a folder", folder_.wstring(), faulty_,
         u"Please choose an existing reference file"},
        {"file to check missing", reference_, missing, u"Please choose an existing file to check"},
        {"empty path of the file to check", reference_, L"",
         u"Please choose an existing file to check"},
        {"reference unreadable", locked, faulty_, u"The reference file cannot be read: "},
        {"file to check unreadable", reference_, locked, u"The file to check cannot be read: "},
    };
    // Puts a real report in the box first, so the rows can show that a check that cannot run
    // leaves it as it was.
    WithoutMessages([&] { ClickCheck(reference_, faulty_); });
    const std::wstring report = Text(ControlId::log);
    ASSERT_FALSE(report.empty());

    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Set up before the click, because the click does not return until the handler has pressed
        // OK.
        DialogDriver driver(u"Tesmora", [&](Dialog& box) {
            const std::u16string message = MessageOf(box);
            // Such a message continues with a reason that the test does not fix, so its start is
            // compared and the rest just has to be there.
            if (row.message.ends_with(u": ")) {
                EXPECT_TRUE(message.starts_with(row.message)) << Narrow(message);
                EXPECT_GT(message.size(), row.message.size()) << "no reason given";
            } else {
                EXPECT_EQ(message, row.message) << Narrow(message);
            }
            EXPECT_EQ(box.Owner(), reinterpret_cast<std::intptr_t>(window_->Handle()));
            EXPECT_EQ(box.VisibleIcons(), 0);
            EXPECT_EQ(box.VisibleTexts(u"Button"), std::vector<std::u16string>{u"OK"});
            box.Press(testing::DialogControl::Ok);
        });
        ClickCheck(row.reference, row.checked);
        // If no box opened, the expectations inside the handler never ran and could not fail; this
        // check catches that case.
        EXPECT_TRUE(driver.Seen());
        // A modal message box disables its owner while it is open, so an enabled window shows that
        // the box is gone.
        EXPECT_TRUE(IsWindowEnabled(window_->Handle())) << "the box is still open";
        EXPECT_EQ(Text(ControlId::log), report);
        EXPECT_EQ(FromWide(report), window_->Report().Text());
    }
    // The handle has to be closed before TearDown, since the file cannot be deleted while it is
    // open without sharing.
    CloseHandle(lock);
}

TEST_F(MainWindowTest, DropOnAPathBoxKeepsTheFirstFile) {
    // The space, the accented letter and the Japanese characters would show a path cut at a blank
    // or sent through a narrow code page.
    const std::wstring spaced = Write(L"with space \u00e9 \u65e5\u672c.lng", "language = x\r\n");
    const struct {
        const char* name;
        std::vector<std::wstring> files;
    } rows[] = {
        {"one file", {spaced}},
        {"several files", {faulty_, spaced, empty_}},
    };
    for (ControlId box : {ControlId::Text1, ControlId::Text2}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            // Starts from an old path, so a drop that added to the text instead of replacing it
            // would fail.
            SetText(box, L"C:\\old\\path.lng");
            // This style is what makes Windows offer the box as a drop target. The message sent
            // below reaches the box without it, so it is checked separately.
            EXPECT_NE(GetWindowLongW(Control(box), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
            // The box takes the block and gives it back with DragFinish.
            SendMessageW(Control(box), WM_DROPFILES, reinterpret_cast<WPARAM>(FileList(row.files)),
                         0);
            EXPECT_EQ(Text(box), row.files.front());
            EXPECT_EQ(GetFocus(), Control(box));
        }
    }
}

TEST_F(MainWindowTest, PasteIntoAPathBoxKeepsTheFirstLine) {
    const struct {
        const char* name;
        std::function<void()> fill;
    } rows[] = {
        {"path as text",
         [&] {
             SetClipboardText(faulty_);
         }},
        {"path with its line end",
         [&] {
             SetClipboardText(faulty_ + L"\r\n");
         }},
        {"several lines",
         [&] {
             // A lone LF ends the first line here, where the row before uses CR LF.
             SetClipboardText(faulty_ + L"\nsecond line\r\nthird");
         }},
        {"file copied in Explorer",
         [&] {
             ASSERT_TRUE(OpenClipboard(nullptr));
             EmptyClipboard();
             // The clipboard takes over the block, and the list has two files, of which the first
             // is expected.
             SetClipboardData(CF_HDROP, FileList({faulty_, empty_}));
             CloseClipboard();
         }},
        // The file list names the file exactly; the text beside it may not.
        {"file and a text beside it",
         [&] {
             SetClipboardText(L"faulty.lng");
             // Opened again without being emptied, so the file list joins the text. The text is a
             // bare name and the expected result is the full path, so the row passes only if the
             // list wins.
             ASSERT_TRUE(OpenClipboard(nullptr));
             SetClipboardData(CF_HDROP, FileList({faulty_}));
             CloseClipboard();
         }},
    };
    for (ControlId box : {ControlId::Text1, ControlId::Text2}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            SetText(box, L"C:\\old\\path.lng");
            row.fill();
            // 0 and -1 select the whole text, so the paste replaces the old path.
            SendMessageW(Control(box), EM_SETSEL, 0, -1);
            SendMessageW(Control(box), WM_PASTE, 0, 0);
            EXPECT_EQ(Text(box), faulty_);
        }
    }
}

// A paste that brings no path leaves the selected path where it was.
TEST_F(MainWindowTest, PasteOfNothingKeepsTheSelectedPath) {
    const struct {
        const char* name;
        std::function<void()> fill;
    } rows[] = {
        {"empty clipboard",
         [] {
             ASSERT_TRUE(OpenClipboard(nullptr));
             EmptyClipboard();
             CloseClipboard();
         }},
        {"empty text",
         [] {
             SetClipboardText(L"");
         }},
        {"text that starts with a line end",
         [] {
             // The first line is empty, so there is no path to take, although more text follows.
             SetClipboardText(L"\r\nsecond.lng");
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetText(ControlId::Text2, L"C:\\old\\path.lng");
        row.fill();
        SendMessageW(Control(ControlId::Text2), EM_SETSEL, 0, -1);
        SendMessageW(Control(ControlId::Text2), WM_PASTE, 0, 0);
        EXPECT_EQ(Text(ControlId::Text2), L"C:\\old\\path.lng");
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(Control(ControlId::Text2), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        // The paste must leave the selection alone as well: it still runs from the first character
        // to the end of the path.
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, Text(ControlId::Text2).size()) << "the selection was lost";
    }
}

TEST_F(MainWindowTest, ReportBoxCanBeReadSelectedAndCopiedButNotEdited) {
    const HWND log = Control(ControlId::log);
    const auto style = static_cast<DWORD>(GetWindowLongW(log, GWL_STYLE));
    for (DWORD bit : {DWORD{ES_MULTILINE}, DWORD{ES_READONLY}, DWORD{WS_HSCROLL}, DWORD{WS_VSCROLL},
                      DWORD{ES_AUTOHSCROLL}}) {
        EXPECT_EQ(style & bit, bit) << std::hex << bit;
    }

    WithoutMessages([&] { ClickCheck(reference_, faulty_); });
    const std::wstring shown = Text(ControlId::log);
    SetFocus(log);
    // A letter and a backspace, sent straight to the box, so it is the control itself that has to
    // refuse both the insertion and the deletion.
    for (wchar_t typed : {L'x', L'\b'}) {
        SendMessageW(log, WM_CHAR, typed, 1);
    }
    SetClipboardText(L"pasted");
    SendMessageW(log, WM_PASTE, 0, 0);
    SendMessageW(log, WM_CUT, 0, 0);
    EXPECT_EQ(Text(ControlId::log), shown);

    SendMessageW(log, EM_SETSEL, 0, -1);
    SendMessageW(log, WM_COPY, 0, 0);
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The handle still belongs to the clipboard: it is locked for reading and unlocked again but
    // not freed, and the text is used before the clipboard is closed.
    const auto* copied = static_cast<const wchar_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(std::wstring(copied), shown);
    GlobalUnlock(GetClipboardData(CF_UNICODETEXT));
    CloseClipboard();
}

} // namespace
} // namespace tesmora

namespace tesmora {
namespace {

TEST_F(MainWindowTest, BrowseFillsItsBoxThroughTheRealOpenFileDialog) {
    const struct {
        const char* name;
        ControlId button;
        ControlId box;
        bool byKey; // Enter on the focused button instead of a click
        std::u16string title;
    } rows[] = {
        {"reference", ControlId::Command2, ControlId::Text1, false, u"Choose the reference file"},
        {"file to check", ControlId::Command3, ControlId::Text2, false,
         u"Choose the file to check"},
        {"file to check, Enter on its button", ControlId::Command3, ControlId::Text2, true,
         u"Choose the file to check"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetText(row.box, L"C:\\old\\path.lng");
        // Opens the dialog the way the row asks for. Enter on a browse button has to press that
        // button and not run the check, as it does from the path boxes.
        const auto press = [&] {
            if (row.byKey) {
                PressKey(Control(row.button), VK_RETURN);
            } else {
                Click(row.button);
            }
        };

        // Cancelled: the box keeps its text.
        DialogDriver cancel(row.title, [&](Dialog& dialog) {
            EXPECT_EQ(dialog.Owner(), reinterpret_cast<std::intptr_t>(window_->Handle()))
                << "not owned by the window";
            EXPECT_EQ(dialog.Text(testing::DialogControl::FileTypes), u"Language files (*.lng)");
            dialog.Press(testing::DialogControl::Cancel);
        });
        press();
        EXPECT_TRUE(cancel.Seen());
        EXPECT_EQ(Text(row.box), L"C:\\old\\path.lng");

        // Confirmed: the chosen path fills the box.
        DialogDriver choose(row.title, [&](Dialog& dialog) {
            // The full path is entered, so the result does not depend on the folder in which the
            // dialog opens.
            dialog.SetFileName(FromWide(faulty_));
            dialog.Press(testing::DialogControl::Ok);
        });
        press();
        EXPECT_TRUE(choose.Seen());
        EXPECT_EQ(Text(row.box), faulty_);
        // The report is empty in a new window and no row starts a check, so text in it could only
        // come from the browse button.
        EXPECT_TRUE(window_->Report().Text().empty()) << "browsing ran a check";
    }
}

} // namespace
} // namespace tesmora
