// Click-to-report time for a 512-line report: from the click on Check to the
// last line drawn in the report box. The window refreshes its view once when
// the handler ends; the naive update sets the whole text after every line.
#include "check/RunCheck.h"
#include "ui/ReportLog.h"
#include "ui/qt/ReportView.h"
#include "ui/qt/frmMain.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace {

using tesmora::frmMain;

/// A reference with all 512 texts and a file to check with none of them, so
/// that the report has one error line for each text number.
class ReportFiles {
public:
    ReportFiles() {
        std::string reference = "language = English\r\nversion = 1.0\r\n";
        for (int n = 1; n <= 512; ++n) {
            reference += std::to_string(n) + " = Reference text number " + std::to_string(n) +
                         " with a %s variable\r\n";
        }
        Write(referencePath, "reference.lng", reference);
        Write(checkedPath, "checked.lng", "language = French\r\nversion = 1.0\r\n");
    }

    QString referencePath;
    QString checkedPath;

private:
    void Write(QString& path, const char* name, const std::string& content) {
        path = folder_.filePath(QString::fromLatin1(name));
        std::ofstream(path.toStdString(), std::ios::binary) << content;
    }

    QTemporaryDir folder_;
};

const ReportFiles& Files() {
    static const ReportFiles files;
    return files;
}

/// The report box updated the naive way: the whole text set after each line.
class NaiveSink final : public tesmora::ReportSink {
public:
    NaiveSink(tesmora::ui::ReportLog& log, tesmora::ui::ReportView& view)
        : log_(log), view_(view) {}
    void ClearLog() override {
        log_.ClearLog();
        view_.Refresh();
    }
    void AppendLog(std::u16string_view line) override {
        log_.AppendLog(line);
        view_.Refresh();
    }

private:
    tesmora::ui::ReportLog& log_;
    tesmora::ui::ReportView& view_;
};

/// Counts the lines a run writes.
class LineCounter final : public tesmora::ReportSink {
public:
    void ClearLog() override { lines = 0; }
    void AppendLog(std::u16string_view) override { ++lines; }
    double lines = 0;
};

/// Lines written by a run over the files, and lines left in a box after it.
void CountLines(benchmark::State& state, std::u16string_view box) {
    LineCounter counter;
    tesmora::RunCheck(Files().referencePath.toStdU16String(), Files().checkedPath.toStdU16String(),
                      counter);
    state.counters["lines_written"] = counter.lines;
    state.counters["lines_in_box"] = static_cast<double>(std::count(box.begin(), box.end(), u'\n'));
}

void ClickToReport(benchmark::State& state) {
    frmMain window;
    window.show();
    window.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(Files().referencePath);
    window.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(Files().checkedPath);
    auto* check = window.findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* view = window.findChild<QAbstractScrollArea*>(QStringLiteral("log"));
    for (auto _ : state) {
        QTest::mouseClick(check, Qt::LeftButton);
        // Draw now what the next frame would show.
        view->viewport()->repaint();
    }
    CountLines(state, window.Report().Text());
}

void NaiveUpdate(benchmark::State& state) {
    tesmora::ui::ReportLog log;
    tesmora::ui::ReportView view(log);
    view.resize(585, 321);
    view.show();
    NaiveSink sink(log, view);
    const std::u16string reference = Files().referencePath.toStdU16String();
    const std::u16string checked = Files().checkedPath.toStdU16String();
    for (auto _ : state) {
        tesmora::RunCheck(reference, checked, sink);
        view.viewport()->repaint();
    }
    CountLines(state, log.Text());
}

BENCHMARK(ClickToReport)->Unit(benchmark::kMillisecond);
BENCHMARK(NaiveUpdate)->Unit(benchmark::kMillisecond)->Iterations(3);

/// Prints as usual and keeps each benchmark's time for the ratio.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) {
                milliseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> milliseconds;
};

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto batched = reporter.milliseconds.find("ClickToReport");
    const auto naive = reporter.milliseconds.find("NaiveUpdate/iterations:3");
    if (batched != reporter.milliseconds.end() && naive != reporter.milliseconds.end() &&
        batched->second > 0) {
        std::printf("click to report: %.2f ms (one frame is 16.7 ms); naive update: %.1f ms; "
                    "naive / batched = %.0fx\n",
                    batched->second, naive->second, naive->second / batched->second);
    }
    return 0;
}
