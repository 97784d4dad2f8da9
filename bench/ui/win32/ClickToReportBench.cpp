// Click-to-report time of the native window for a 512-line report: from the
// click on Check to the last line drawn in the report box. The window sets the
// box's text once when the run ends; the naive update sets the whole text and
// repaints after every line. Run under Wine on a display:
//   bench_ui_win32.exe [ROUNDS]
// Google Benchmark is not built for Windows here, so this program times the
// rounds itself and prints the medians.
#include "check/RunCheck.h"
#include "ui/ReportLog.h"
#include "ui/win32/ControlIds.h"
#include "ui/win32/ReportBox.h"
#include "ui/win32/frmMain.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using tesmora::frmMain;
using tesmora::ui::ReportLog;
using tesmora::ui::win32::ControlId;
using tesmora::ui::win32::ReportBox;
namespace fs = std::filesystem;

/// A reference with all 512 texts and a file to check with none of them, so
/// that the report has one error line for each text number.
struct ReportFiles {
    ReportFiles() {
        folder =
            fs::temp_directory_path() / ("tesmora-bench-" + std::to_string(GetCurrentProcessId()));
        fs::create_directories(folder);
        std::string text = "language = English\r\nversion = 1.0\r\n";
        for (int n = 1; n <= 512; ++n) {
            text += std::to_string(n) + " = Reference text number " + std::to_string(n) +
                    " with a %s variable\r\n";
        }
        std::ofstream(folder / "reference.lng", std::ios::binary) << text;
        std::ofstream(folder / "checked.lng", std::ios::binary)
            << "language = French\r\nversion = 1.0\r\n";
    }
    ~ReportFiles() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    std::wstring Reference() const { return (folder / "reference.lng").wstring(); }
    std::wstring Checked() const { return (folder / "checked.lng").wstring(); }
    fs::path folder;
};

std::u16string U16(const std::wstring& text) {
    return std::u16string(text.begin(), text.end());
}

/// The report box updated the naive way: the whole text set, and the box
/// repainted, after each line.
class NaiveSink final : public tesmora::ReportSink {
public:
    NaiveSink(ReportLog& log, ReportBox& box) : log_(log), box_(box) {}
    void ClearLog() override {
        log_.ClearLog();
        Show();
    }
    void AppendLog(std::u16string_view line) override {
        log_.AppendLog(line);
        Show();
    }

private:
    void Show() {
        box_.Refresh();
        UpdateWindow(box_.Handle());
    }
    ReportLog& log_;
    ReportBox& box_;
};

/// Counts the lines a run writes.
class LineCounter final : public tesmora::ReportSink {
public:
    void ClearLog() override { lines = 0; }
    void AppendLog(std::u16string_view) override { ++lines; }
    int lines = 0;
};

template <typename Round> double MedianMilliseconds(int rounds, Round round) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        round();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const int rounds = argc > 1 ? std::max(1, _wtoi(argv[1])) : 31;
    const ReportFiles files;

    frmMain window;
    window.Show();
    SetWindowTextW(window.Control(ControlId::Text1), files.Reference().c_str());
    SetWindowTextW(window.Control(ControlId::Text2), files.Checked().c_str());
    const HWND check = window.Control(ControlId::Command1);
    const HWND log = window.Control(ControlId::log);
    const double batched = MedianMilliseconds(rounds, [&] {
        SendMessageW(check, BM_CLICK, 0, 0);
        // Draw now what the next frame would show.
        UpdateWindow(log);
    });

    ReportLog naiveLog;
    ReportBox naiveBox(naiveLog);
    const HWND edit =
        CreateWindowExW(WS_EX_CLIENTEDGE, L"Edit", L"", ReportBox::Style | WS_POPUP, 0, 0, 585, 321,
                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    naiveBox.Attach(edit);
    ShowWindow(edit, SW_SHOWNOACTIVATE);
    NaiveSink naive(naiveLog, naiveBox);
    // A naive round takes close to a minute under Wine: one in thirty.
    const int naiveRounds = std::max(1, rounds / 30);
    const double lineByLine = MedianMilliseconds(naiveRounds, [&] {
        tesmora::RunCheck(U16(files.Reference()), U16(files.Checked()), naive);
    });
    DestroyWindow(edit);

    LineCounter counter;
    tesmora::RunCheck(U16(files.Reference()), U16(files.Checked()), counter);
    const std::u16string_view box = window.Report().Text();
    std::printf("lines written: %d, lines left in the box: %d of %zu characters\n", counter.lines,
                static_cast<int>(std::count(box.begin(), box.end(), u'\n')), box.size());
    std::printf("click to report: %.2f ms (one frame is 16.7 ms); naive update: %.1f ms; "
                "naive / batched = %.0fx (medians of %d and %d rounds)\n",
                batched, lineByLine, lineByLine / batched, rounds, naiveRounds);
    return 0;
}
