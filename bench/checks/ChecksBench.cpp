// The cost of the checks beyond the window's report, in one run:
// (a) the in-process check of a 512-text pair with the report's checks only,
//     and with every check: the findings alone, then loading and the report's
//     text included, as a front end runs it;
// (b) whole tesmora-check runs on the same pair, report-only and with every
//     check, beside msgcmp -P (gettext's checker) on the same texts;
// and the ratios that matter: every check over report-only in process (at
// most 1.5), msgcmp over tesmora-check (at least 5).
#include "check/CheckSelection.h"
#include "check/Finding.h"
#include "check/ReportText.h"
#include "check/RunCheck.h"
#include "model/cTranslationCompare.h"
#include "util/TextCodec.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

// The spawned checkers get this environment, so they run under the same settings as the benchmark
// itself. POSIX leaves its declaration to the program.
extern char** environ;

namespace {

using namespace tesmora;

const std::string Data = TESMORA_SOURCE_DIR "/data";

// The texts of a language file, by number, as UTF-8.
std::map<int, std::string> TextsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::map<int, std::string> texts;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // The first separator splits the line, so a text may hold " = " itself: "12 = a = b" gives
        // number 12 and text "a = b". Metadata lines fail the digit test. The check for equals > 0
        // matters because all_of accepts an empty range, and stoi would then throw on an empty
        // string.
        const std::size_t equals = line.find(" = ");
        if (equals != std::string::npos && equals > 0 &&
            std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(equals),
                        [](char c) { return c >= '0' && c <= '9'; })) {
            // A number defined twice keeps its last text.
            texts[std::stoi(line.substr(0, equals))] = line.substr(equals + 3);
        }
    }
    return texts;
}

// A .properties value: ASCII, with \uXXXX beyond it, as msgcmp -P reads it.
std::string PropertiesValue(const std::string& utf8) {
    std::string out;
    // The walk goes by UTF-16 units, so a character beyond U+FFFF comes out as two escapes, its
    // surrogate pair. The backslash is escaped too, since a bare one would start an escape in the
    // .properties file.
    for (const char16_t c : text::FromUtf8(utf8)) {
        if (c >= 0x20 && c < 0x7F && c != u'\\') {
            out.push_back(static_cast<char>(c));
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        }
    }
    return out;
}

// The shipped reference and the correct French sample, their texts repeated
// to fill all 512 numbers, as language files and as .properties files.
class Pair {
public:
    // The files are made on the first call, so a run whose filter leaves out every user of the
    // pair writes nothing. The static object's destructor removes the folder at normal exit.
    static Pair& Get() {
        static Pair pair;
        return pair;
    }
    // A copy would share the folder, and the first of the two destroyed would delete it under the
    // other.
    Pair(const Pair&) = delete;
    Pair& operator=(const Pair&) = delete;
    ~Pair() { std::filesystem::remove_all(folder_); }

    std::string reference, checked, referenceProperties, checkedProperties;

private:
    Pair() {
        std::string pattern = "/tmp/tesmora-bench-checks-XXXXXX";
        // mkdtemp replaces the X's in place, so the folder's real name is in pattern only after
        // this call.
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        folder_ = pattern;
        const std::map<int, std::string> english = TextsOf(Data + "/english.lng");
        const std::map<int, std::string> french = TextsOf(Data + "/samples/french.lng");
        // Holds only numbers that both files define, in ascending order, so a text always stands
        // beside its own translation.
        std::vector<std::pair<std::string, std::string>> both;
        for (const auto& [n, text] : english) {
            if (const auto found = french.find(n); found != french.end()) {
                both.emplace_back(text, found->second);
            }
        }
        // The French literal is split after \xA7 because a hex escape takes in every hex digit
        // that follows, and the "a" of "ais" is one.
        std::string lng[2] = {"language = English\r\ntranslator = T\r\nversion = 2.4\r\n"
                              "date = 2024\r\n",
                              "language = Fran\xC3\xA7"
                              "ais\r\ntranslator = T\r\nversion = 2.4\r\ndate = 2024\r\n"};
        std::string properties[2];
        for (int n = 1; n <= MaxTextNumber; ++n) {
            // Wraps round when the shared texts run out: with 300 pairs, number 301 takes pair 0
            // again. At least one pair must exist, or the remainder would divide by zero.
            const auto& texts = both[static_cast<std::size_t>(n - 1) % both.size()];
            const std::string number = std::to_string(n);
            lng[0] += number + " = " + texts.first + "\r\n";
            lng[1] += number + " = " + texts.second + "\r\n";
            // Both files use the same key for a number, which is how msgcmp matches a translation
            // to its reference.
            properties[0] += "text." + number + "=" + PropertiesValue(texts.first) + "\n";
            properties[1] += "text." + number + "=" + PropertiesValue(texts.second) + "\n";
        }
        reference = Write("ref.lng", lng[0]);
        checked = Write("fr.lng", lng[1]);
        referenceProperties = Write("ref.properties", properties[0]);
        checkedProperties = Write("fr.properties", properties[1]);
    }

    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = folder_ + "/" + name;
        // The temporary stream is closed at the end of this statement, so the bytes are written
        // out before the path is handed on.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::string folder_;
};

// (a) In process.

void Compare(benchmark::State& state, const CheckSelection& checks) {
    // Loading stays outside the loop, so only the search for findings is timed.
    cTranslationCompare reference;
    cTranslationCompare checked;
    reference.LoadTranslations(text::FromUtf8(Pair::Get().reference));
    checked.LoadTranslations(text::FromUtf8(Pair::Get().checked));
    std::int64_t findings = 0;
    for (auto _ : state) {
        const CheckStats stats = VisitFindings(
            reference, checked, [](const Finding& f) { benchmark::DoNotOptimize(f.text); }, checks);
        // Each iteration overwrites the count, so the counter shows the findings of one pass, not
        // a sum.
        findings = stats.errors + stats.warnings;
    }
    state.counters["findings"] = static_cast<double>(findings);
}

// A sink that only looks at each line, as a writer would.
class DiscardingSink : public ReportSink {
public:
    void ClearLog() override {}
    void AppendLog(std::u16string_view line) override { benchmark::DoNotOptimize(line.data()); }
};

// Unlike Compare, this loads both files again in every iteration, into the same two stores. Only
// the path conversion is left out of the timing.
void LoadAndReport(benchmark::State& state, const CheckSelection& checks) {
    const std::u16string referencePath = text::FromUtf8(Pair::Get().reference);
    const std::u16string checkedPath = text::FromUtf8(Pair::Get().checked);
    cTranslationCompare reference;
    cTranslationCompare checked;
    DiscardingSink sink;
    for (auto _ : state) {
        reference.LoadTranslations(referencePath);
        checked.LoadTranslations(checkedPath);
        const CheckStats stats =
            WriteReport(referencePath, reference, checkedPath, checked, sink, checks);
        benchmark::DoNotOptimize(stats.errors);
    }
}

// The captured name becomes part of the benchmark's name, here "Compare/report". main looks the
// times up by these names, and a mismatch makes a ratio vanish without a message.
BENCHMARK_CAPTURE(Compare, report, CheckSelection::Report())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Compare, all, CheckSelection::All())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadAndReport, report, CheckSelection::Report())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadAndReport, all, CheckSelection::All())->Unit(benchmark::kMicrosecond);

// (b) Whole processes, their output sent to /dev/null.

void RunProcess(benchmark::State& state, std::vector<std::string> args) {
    // These pointers lead into the strings of args, which must stay unchanged until the last
    // spawn.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t child = 0;
        int status = 0;
        // posix_spawn does not search PATH, so argv[0] must be a usable path. Exit codes 0 and 1
        // both count as a completed run; a higher code or a death by signal stops the benchmark.
        if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0 ||
            ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) > 1) {
            state.SkipWithError(("could not run " + args[0]).c_str());
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

void TesmoraCheck(benchmark::State& state, const char* checks) {
    RunProcess(state, {TESMORA_CHECK_PROGRAM, std::string("--checks=") + checks,
                       Pair::Get().reference, Pair::Get().checked});
}

void Msgcmp(benchmark::State& state) {
    // msgcmp takes the translation first and the reference second, the reverse of the order given
    // to tesmora-check.
    RunProcess(state, {MSGCMP_PROGRAM, "-P", Pair::Get().checkedProperties,
                       Pair::Get().referenceProperties});
}

// The work happens in a child process, so the parent's processor time would say little about it.
// UseRealTime also appends "/real_time" to the name, which the lookups in main include.
BENCHMARK_CAPTURE(TesmoraCheck, report, "report")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(TesmoraCheck, all, "all")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Msgcmp)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Keeps each benchmark's time per iteration, for the ratios: the median of
// the repetitions when there are several.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            // This name carries no aggregate suffix, so a median and the runs behind it share one
            // key; hence the two maps.
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[name] = run.real_accumulated_time;
            } else if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                times_[name] = run.real_accumulated_time / static_cast<double>(run.iterations);
            }
        }
    }
    /// The time of `name`; 0 when it did not run.
    double Time(const std::string& name) const {
        // The median wins over the last single run, which is what times_ holds after several
        // repetitions.
        if (const auto median = medians_.find(name); median != medians_.end()) {
            return median->second;
        }
        const auto time = times_.find(name);
        return time == times_.end() ? 0 : time->second;
    }

private:
    std::map<std::string, double> times_;
    std::map<std::string, double> medians_;
};

void PrintRatio(const RatioReporter& reporter, const char* what, const std::string& over,
                const std::string& under, const char* bound) {
    const double a = reporter.Time(over);
    const double b = reporter.Time(under);
    // A benchmark that was filtered out or failed has time 0, so its ratio is skipped and no
    // division by zero can occur. The bound is only printed, not compared.
    if (a > 0 && b > 0) {
        std::printf("%-50s %6.2fx  %s\n", what, a / b, bound);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    // The ratios need the finished run, since the reporter fills its maps while the benchmarks
    // report. The exit code is 0 whatever the ratios are.
    PrintRatio(reporter, "every check / report only: the findings", "Compare/all", "Compare/report",
               "(at most 1.5)");
    PrintRatio(reporter, "every check / report only: load, findings, report", "LoadAndReport/all",
               "LoadAndReport/report", "(at most 1.5)");
    PrintRatio(reporter, "msgcmp -P / tesmora-check with every check", "Msgcmp/real_time",
               "TesmoraCheck/all/real_time", "(at least 5)");
    PrintRatio(reporter, "tesmora-check: every check / report only", "TesmoraCheck/all/real_time",
               "TesmoraCheck/report/real_time", "");
    benchmark::Shutdown();
    return 0;
}
