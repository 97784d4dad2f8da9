// (a) the whole check of the shipped reference against the faulty sample;
// (b) a report in which every one of the 512 texts draws a line;
// (c) loading two files of about 60 MiB, 512 texts of 120 KiB and the
//     shipped reference's short lines over and over, each beside a plain
//     read of the same bytes that only counts line ends (as cat or wc -l
//     would read them), and the ratio of the two;
// (d) the peak memory of a whole tesmora-check run, in each output format, on
//     files made to cost the most per byte, over the size of the file.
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
#include <memory>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace tesmora;

const std::string Data = TESMORA_SOURCE_DIR "/data";

class KeepingSink : public ReportSink {
public:
    std::vector<std::u16string> lines;
    void ClearLog() override { lines.clear(); }
    void AppendLog(std::u16string_view line) override { lines.emplace_back(line); }
};

// A folder of generated inputs, made once and removed at exit.
class Inputs {
public:
    static Inputs& Get() {
        static Inputs inputs;
        return inputs;
    }
    Inputs(const Inputs&) = delete;
    Inputs& operator=(const Inputs&) = delete;
    ~Inputs() { std::filesystem::remove_all(folder_); }

    const std::string& EveryTextReference() const { return everyReference_; }
    const std::string& EveryTextChecked() const { return everyChecked_; }
    /// A file of about 60 MiB to load: "long_texts" or "short_lines".
    const std::string& LoadInput(const std::string& name) const { return loadInputs_.at(name); }
    const std::string& SmallReference() const { return smallReference_; }

    /// Writes, once, a small file of `bytes` to check beside a large one.
    const std::string& Small(std::string_view bytes) {
        auto& path = small_[std::string(bytes)];
        if (path.empty()) {
            path = Write("small-" + std::to_string(small_.size()) + ".lng", std::string(bytes));
        }
        return path;
    }

    /// Writes, once, a file of `size` bytes: `lines` over and over, or, when
    /// there are none, `start` followed by "x" up to the size.
    const std::string& Pathological(const std::string& name, std::string_view lines,
                                    std::string_view start, std::size_t size) {
        auto& path = pathological_[name];
        if (path.empty()) {
            std::string bytes(start);
            bytes.reserve(size);
            while (!lines.empty() && bytes.size() + lines.size() <= size) {
                bytes.append(lines);
            }
            bytes.resize(size, 'x');
            path = Write(name, bytes);
        }
        return path;
    }

private:
    Inputs() {
        std::string pattern = "/tmp/tesmora-bench-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        folder_ = pattern;

        // Every text of the reference has a variable that the checked file lacks.
        std::string reference = "language = English\r\nversion = 1\r\n";
        std::string checked = "language = French\r\nversion = 1\r\ntranslator = T\r\n"
                              "date = D\r\n";
        for (int n = 1; n <= MaxTextNumber; ++n) {
            reference +=
                std::to_string(n) + " = Open the album %s number " + std::to_string(n) + "\r\n";
            checked +=
                std::to_string(n) + " = Ouvrir l'album num\xC3\xA9ro " + std::to_string(n) + "\r\n";
        }
        everyReference_ = Write("every-reference.lng", reference);
        everyChecked_ = Write("every-checked.lng", checked);

        // The shipped reference's lines over and over, to about 60 MiB.
        std::ifstream in(Data + "/english.lng", std::ios::binary);
        std::stringstream english;
        english << in.rdbuf();
        const std::string block = english.str();
        std::string synthetic;
        synthetic.reserve(61 << 20);
        while (synthetic.size() < (60u << 20)) {
            synthetic += block;
        }
        loadInputs_["short_lines"] = Write("short-lines.lng", synthetic);

        // 512 texts of 120 KiB, after the metadata.
        constexpr std::string_view Sentence = "Open the album %s and show its pictures. ";
        std::string text;
        while (text.size() < (120u << 10)) {
            text += Sentence;
        }
        text.resize(120u << 10);
        std::string longTexts = "language = English\r\nversion = 1\r\n";
        longTexts.reserve(61 << 20);
        for (int n = 1; n <= MaxTextNumber; ++n) {
            longTexts += std::to_string(n) + " = " + text + "\r\n";
        }
        loadInputs_["long_texts"] = Write("long-texts.lng", longTexts);
        smallReference_ = Write("small-reference.lng", "language = English\r\n1 = Open\r\n");
    }

    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = folder_ + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::string folder_;
    std::string everyReference_;
    std::string everyChecked_;
    std::map<std::string, std::string> loadInputs_;
    std::string smallReference_;
    std::map<std::string, std::string> pathological_;
    std::map<std::string, std::string> small_;
};

void BM_CheckFaultySample(benchmark::State& state) {
    const std::u16string reference = text::FromUtf8(Data + "/english.lng");
    const std::u16string checked = text::FromUtf8(Data + "/samples/french-faulty.lng");
    KeepingSink sink;
    for (auto _ : state) {
        const CheckResult result = RunCheck(reference, checked, sink);
        benchmark::DoNotOptimize(result.outcome);
    }
    state.counters["lines"] = static_cast<double>(sink.lines.size());
}
BENCHMARK(BM_CheckFaultySample)->Unit(benchmark::kMicrosecond);

void BM_ReportWithEveryText(benchmark::State& state) {
    const std::u16string reference = text::FromUtf8(Inputs::Get().EveryTextReference());
    const std::u16string checked = text::FromUtf8(Inputs::Get().EveryTextChecked());
    KeepingSink sink;
    for (auto _ : state) {
        const CheckResult result = RunCheck(reference, checked, sink);
        benchmark::DoNotOptimize(result.outcome);
    }
    state.counters["lines"] = static_cast<double>(sink.lines.size());
}
BENCHMARK(BM_ReportWithEveryText)->Unit(benchmark::kMicrosecond);

std::int64_t FileSize(const std::string& path) {
    return static_cast<std::int64_t>(std::filesystem::file_size(path));
}

void BM_Load(benchmark::State& state, const char* input) {
    const std::string& file = Inputs::Get().LoadInput(input);
    const std::u16string path = text::FromUtf8(file);
    auto store = std::make_unique<cTranslationCompare>();
    for (auto _ : state) {
        if (!store->LoadTranslations(path)) {
            state.SkipWithError("load failed");
        }
        benchmark::DoNotOptimize(store->GetTranslationNb(1));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * FileSize(file));
}

void BM_PlainRead(benchmark::State& state, const char* input) {
    const std::string& path = Inputs::Get().LoadInput(input);
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        std::size_t lineEnds = 0;
        for (;;) {
            const ssize_t got = ::read(fd, buffer.data(), buffer.size());
            if (got <= 0) {
                break;
            }
            lineEnds +=
                static_cast<std::size_t>(std::count(buffer.data(), buffer.data() + got, '\n'));
        }
        ::close(fd);
        benchmark::DoNotOptimize(lineEnds);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * FileSize(path));
}

// Each load beside its reference point, in turn, so that both see the same machine.
constexpr const char* LoadInputs[] = {"long_texts", "short_lines"};

void RegisterLoadCases() {
    for (const char* input : LoadInputs) {
        benchmark::RegisterBenchmark((std::string("BM_Load/") + input).c_str(), BM_Load, input)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_PlainRead/") + input).c_str(), BM_PlainRead,
                                     input)
            ->Unit(benchmark::kMillisecond);
    }
}

// The peak resident memory, in bytes, of one tesmora-check run in `format`
// with its output sent to /dev/null.
double PeakMemoryOfCheck(const char* format, const std::string& reference,
                         const std::string& checked) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDOUT_FILENO);
        ::execl(TESMORA_CHECK_PROGRAM, TESMORA_CHECK_PROGRAM, "--format", format, reference.c_str(),
                checked.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) > 1) {
        return -1;
    }
    return static_cast<double>(usage.ru_maxrss) * 1024.0; // kilobytes on Linux
}

// (d) A file of `lines` repeated to 64 MiB, or one line of 63 MiB that
// starts with `start`, or one of the files to load, checked against a small
// reference or serving as the reference itself. A case may give its own
// size and the small file's lines.
struct PeakCase {
    const char* name;
    const char* file;
    std::string_view lines;
    std::string_view start;
    bool asReference;
    const char* loadInput = nullptr;
    std::size_t size = 0;
    std::string_view small = {};
};
constexpr PeakCase PeakCases[] = {
    {"equals_lines", "equals.lng", "=\n", "", false},
    {"equals_lines_as_reference", "equals.lng", "=\n", "", true},
    {"a_equals_b_lines", "a-equals-b.lng", "a=b\n", "", false},
    {"one_text_defined_over_and_over", "redefined.lng", "1 =x\n", "", false},
    // Steps between one number's lines that never run: the store's dearest lines.
    {"two_texts_defined_in_turn", "in-turn.lng", "1 =x\n1 =x\n2 =x\n", "", false},
    {"single_line_text", "single-text.lng", "", "2 = ", false},
    // A text that both files define and that a rule reads, piece by piece: its shortcut marker.
    {"single_line_text_a_rule_reads", "single-marked.lng", "", "1 = &", false},
    // A file just past a huge page of its buffer.
    {"single_line_text_past_a_huge_page", "single-past.lng", "", "2 = ", false, nullptr,
     (8u << 20) + 1},
    {"single_line_ignored", "single-ignored.lng", "", "=", false},
    {"single_line_version", "single-version.lng", "", "version = ", false},
    {"long_texts", "", "", "", false, "long_texts"},
    {"long_texts_as_reference", "", "", "", true, "long_texts"},
    // One text of 16 MiB of "%d", each an argument the other file's text
    // lacks, so that the finding's lists hold millions.
    {"conversions", "conversions.lng", "%d", "1 = ", false, nullptr, 16u << 20,
     "language = English\r\n1 = %s\r\n"},
    {"conversions_as_reference", "conversions.lng", "%d", "1 = ", true, nullptr, 16u << 20,
     "language = X\r\n1 = %d\r\n"},
};
// Each output format writes a long finding in its own way.
constexpr const char* PeakFormats[] = {"text", "json", "gnu"};

void BM_PeakMemory(benchmark::State& state, const PeakCase& peakCase, const char* format) {
    const std::string& file =
        peakCase.loadInput != nullptr
            ? Inputs::Get().LoadInput(peakCase.loadInput)
            : Inputs::Get().Pathological(peakCase.file, peakCase.lines, peakCase.start,
                                         peakCase.size != 0       ? peakCase.size
                                         : peakCase.lines.empty() ? 63u << 20
                                                                  : 64u << 20);
    const auto size = static_cast<double>(FileSize(file));
    const std::string& small = peakCase.small.empty() ? Inputs::Get().SmallReference()
                                                      : Inputs::Get().Small(peakCase.small);
    double peak = 0;
    for (auto _ : state) {
        peak = peakCase.asReference ? PeakMemoryOfCheck(format, file, small)
                                    : PeakMemoryOfCheck(format, small, file);
        if (peak < 0) {
            state.SkipWithError("tesmora-check failed");
        }
    }
    state.counters["peak_MiB"] = peak / 1048576.0;
    state.counters["peak/size"] = peak / size;
}

void RegisterPeakMemoryCases() {
    for (const PeakCase& peakCase : PeakCases) {
        for (const char* format : PeakFormats) {
            const std::string name = std::string("BM_PeakMemory/") + peakCase.name + "/" + format;
            benchmark::RegisterBenchmark(name.c_str(), BM_PeakMemory, peakCase, format)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

// Prints as usual and keeps the throughputs, so the ratio can follow the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> bytesPerSecond;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions, the median stands for the benchmark.
        for (const Run& run : runs) {
            const auto rate = run.counters.find("bytes_per_second");
            const bool representative =
                run.run_type == Run::RT_Iteration || run.aggregate_name == "median";
            if (rate != run.counters.end() && representative) {
                bytesPerSecond[run.run_name.function_name] = rate->second.value;
            }
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RegisterLoadCases();
    RegisterPeakMemoryCases();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* input : LoadInputs) {
        const auto load = reporter.bytesPerSecond.find(std::string("BM_Load/") + input);
        const auto plain = reporter.bytesPerSecond.find(std::string("BM_PlainRead/") + input);
        if (load != reporter.bytesPerSecond.end() && plain != reporter.bytesPerSecond.end() &&
            plain->second > 0) {
            std::printf("Load throughput / plain read throughput, %s: %.3f (%.0f MiB/s / %.0f "
                        "MiB/s; aim at least 0.5)\n",
                        input, load->second / plain->second, load->second / 1048576.0,
                        plain->second / 1048576.0);
        }
    }
    benchmark::Shutdown();
    return 0;
}
