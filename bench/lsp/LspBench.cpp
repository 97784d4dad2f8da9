// The language server on a 512-text translation and its reference:
// (a) a scripted session of 1,000 edits, each answered by the document's
//     diagnostics, in process: the time from the change's bytes to the
//     diagnostics written, median and worst;
// (b) the same session through the real tesmora-lsp's pipes, as an editor
//     sees it: from the change written to the diagnostics read;
// (c) the real program's resident memory once it is idle after the session.
#include "lsp/Server.h"
#include "lsp/ServerProcess.h"
#include "lsp/Transport.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
namespace lsp = tesmora::lsp;

constexpr int Texts = 512;
constexpr int Edits = 1000;
constexpr int MetadataLines = 4;

std::string ReferenceText() {
    std::string text = "language = English\ntranslator = A\nversion = 2.4\ndate = 2026-12-01\n";
    for (int n = 1; n <= Texts; ++n) {
        text += std::to_string(n) + " = &Text number " + std::to_string(n) + " with %s...\n";
    }
    return text;
}

// A translation with a fault in one text of ten, so that there is always
// something to report.
std::string TranslationText() {
    std::string text = "language = Fran\xC3\xA7"
                       "ais\ntranslator = B\nversion = 2.4\ndate = 2026-12-02\n";
    for (int n = 1; n <= Texts; ++n) {
        text += std::to_string(n) + " = &Texte num\xC3\xA9ro " + std::to_string(n) +
                (n % 10 == 0 ? " sans variable\n" : " avec %s...\n");
    }
    return text;
}

// A folder with the reference, removed at the end.
struct Folder {
    Folder() {
        std::string pattern = "/tmp/tesmora-lsp-bench-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path = pattern;
        std::ofstream(path + "/english.lng", std::ios::binary) << ReferenceText();
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string path;
};

std::string Frame(const json& message) {
    return lsp::FrameMessage(message.dump());
}

std::string Initialize(const Folder& folder) {
    return Frame({{"jsonrpc", "2.0"},
                  {"id", 1},
                  {"method", "initialize"},
                  {"params",
                   {{"rootUri", "file://" + folder.path}, {"capabilities", json::object()}}}}) +
           Frame({{"jsonrpc", "2.0"}, {"method", "initialized"}, {"params", json::object()}});
}

std::string Open(const Folder& folder) {
    return Frame({{"jsonrpc", "2.0"},
                  {"method", "textDocument/didOpen"},
                  {"params",
                   {{"textDocument",
                     {{"uri", "file://" + folder.path + "/fr.lng"},
                      {"languageId", "lng"},
                      {"version", 1},
                      {"text", TranslationText()}}}}}});
}

// Edit `i` of the session: a letter typed at the start of a value, or taken
// away again, on lines spread over the file.
std::string Edit(const Folder& folder, int i) {
    const int line = MetadataLines + (i / 2 * 37) % Texts;
    const int column = static_cast<int>(std::to_string(line - MetadataLines + 1).size()) + 3;
    const bool type = i % 2 == 0;
    const json range = {{"start", {{"line", line}, {"character", column}}},
                        {"end", {{"line", line}, {"character", column + (type ? 0 : 1)}}}};
    return Frame(
        {{"jsonrpc", "2.0"},
         {"method", "textDocument/didChange"},
         {"params",
          {{"textDocument", {{"uri", "file://" + folder.path + "/fr.lng"}, {"version", i + 2}}},
           {"contentChanges", {{{"range", range}, {"text", type ? "x" : ""}}}}}}});
}

void Report(benchmark::State& state, std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    state.counters["median_ms"] = samples[samples.size() / 2];
    state.counters["p90_ms"] = samples[samples.size() * 9 / 10];
    state.counters["max_ms"] = samples.back();
}

class CountingSink : public lsp::ByteSink {
public:
    bool Write(std::string_view bytes) override {
        published += bytes.find("publishDiagnostics") != std::string_view::npos ? 1 : 0;
        return true;
    }
    int published = 0;
};

void BM_EditSessionInProcess(benchmark::State& state) {
    const Folder folder;
    for (auto _ : state) {
        CountingSink sink;
        lsp::Server server(sink, {u"/nonexistent", lsp::PathStyle::Posix, "bench"});
        server.Receive(Initialize(folder));
        server.Receive(Open(folder));
        std::vector<double> samples;
        for (int i = 0; i < Edits; ++i) {
            const std::string edit = Edit(folder, i);
            const int before = sink.published;
            const auto start = Clock::now();
            server.Receive(edit);
            samples.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            if (sink.published != before + 1) {
                state.SkipWithError("an edit drew no diagnostics");
                return;
            }
        }
        Report(state, samples);
    }
}
BENCHMARK(BM_EditSessionInProcess)->Iterations(1)->Unit(benchmark::kMillisecond);

// Reads frames from the program until the diagnostics of `version` come.
bool AwaitDiagnostics(tesmora::test::ServerProcess& server, lsp::MessageReader& reader,
                      int version) {
    const std::string tag = "\"version\":" + std::to_string(version) + "}";
    std::string buffer(0x10000, '\0');
    for (;;) {
        while (std::optional<lsp::Frame> frame = reader.Next()) {
            if (frame->body.find("publishDiagnostics") != std::string::npos &&
                frame->body.find(tag) != std::string::npos) {
                return true;
            }
        }
        const std::size_t got = server.Read(buffer.data(), buffer.size());
        if (got == 0) {
            return false;
        }
        reader.Feed(std::string_view(buffer).substr(0, got));
    }
}

long ResidentKiB(long pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string word;
    while (status >> word) {
        if (word == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    }
    return -1;
}

void BM_EditSessionThroughPipes(benchmark::State& state) {
    const Folder folder;
    for (auto _ : state) {
        tesmora::test::ServerProcess server({TESMORA_LSP_PROGRAM});
        lsp::MessageReader reader;
        server.Write(Initialize(folder) + Open(folder));
        if (!AwaitDiagnostics(server, reader, 1)) {
            state.SkipWithError("the server ended before its first diagnostics");
            return;
        }
        state.counters["open_rss_MiB"] = static_cast<double>(ResidentKiB(server.Id())) / 1024;
        std::vector<double> samples;
        for (int i = 0; i < Edits; ++i) {
            const std::string edit = Edit(folder, i);
            const auto start = Clock::now();
            server.Write(edit);
            if (!AwaitDiagnostics(server, reader, i + 2)) {
                state.SkipWithError("the server ended mid-session");
                return;
            }
            samples.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        Report(state, samples);
        // Idle: the session is answered and nothing more comes.
        state.counters["idle_rss_MiB"] = static_cast<double>(ResidentKiB(server.Id())) / 1024;
        server.CloseInput();
        server.WaitExit(std::chrono::seconds(10));
    }
}
BENCHMARK(BM_EditSessionThroughPipes)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
