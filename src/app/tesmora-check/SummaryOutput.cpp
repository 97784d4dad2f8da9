#include "app/tesmora-check/CheckOutput.h"
#include "app/tesmora-check/LineWriter.h"
#include "model/cTranslationCompare.h"
#include "util/TextCodec.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace tesmora {
namespace {

constexpr std::size_t Columns = 7;
using Row = std::array<std::string, Columns>;
constexpr std::string_view None = "-";
constexpr std::size_t Gap = 2;

// Characters, not bytes, so that accented names line up.
std::size_t Width(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Rounded down, so that 100.0% always means complete.
std::string Percent(std::int64_t defined, std::int64_t texts) {
    const std::int64_t permille = texts == 0 ? 1000 : defined * 1000 / texts;
    return std::to_string(permille / 10) + "." + std::to_string(permille % 10) + "%";
}

std::string Texts(const CheckStats& stats) {
    return std::to_string(stats.defined) + "/" + std::to_string(stats.referenceTexts);
}

// A release manager's view of a run: each file's completeness and counts,
// in argument order, and the totals.
class SummaryOutput : public CheckOutput {
public:
    explicit SummaryOutput(LineWriter& out) : out_(out) {
        rows_.push_back({"file", "language", "version", "texts", "complete", "errors", "warnings"});
    }

    void Reference(const FileResult& reference) override {
        referenceLoaded_ = reference.store != nullptr;
    }

    CheckStats File(const FileResult& file) override {
        const std::string path = Shown(file.path);
        if (!file.Checked()) {
            const bool missing = file.outcome == CheckOutcome::CheckedMissing;
            rows_.push_back({path, std::string(None), std::string(None), std::string(None),
                             missing ? "missing" : "unreadable", std::string(None),
                             std::string(None)});
            return {};
        }
        const CheckStats stats = file.CountFindings();
        total_ += stats;
        rows_.push_back({path, ValueOrNone(file.store->GetTransMetadata(u"language")),
                         ValueOrNone(file.store->GetTransMetadata(u"version")), Texts(stats),
                         Percent(stats.defined, stats.referenceTexts), std::to_string(stats.errors),
                         std::to_string(stats.warnings)});
        return stats;
    }

    void Finish() override {
        if (!referenceLoaded_) {
            return;
        }
        rows_.push_back({"total", std::string(None), std::string(None), Texts(total_),
                         Percent(total_.defined, total_.referenceTexts),
                         std::to_string(total_.errors), std::to_string(total_.warnings)});
        std::array<std::size_t, Columns> widths{};
        for (const Row& row : rows_) {
            for (std::size_t i = 0; i < Columns; ++i) {
                widths[i] = std::max(widths[i], Width(row[i]));
            }
        }
        std::string line;
        for (const Row& row : rows_) {
            line.clear();
            for (std::size_t i = 0; i < Columns; ++i) {
                line += row[i];
                if (i + 1 < Columns) {
                    line.append(widths[i] + Gap - Width(row[i]), ' ');
                }
            }
            out_.Raw(line + "\n");
        }
    }

private:
    // Paths go out as the bytes they were named with.
    std::string Shown(std::u16string_view text) const {
        std::string bytes;
        text::AppendNativeBytes(bytes, text);
        return out_.Shown(bytes);
    }
    std::string ValueOrNone(std::u16string_view value) const {
        return value.empty() ? std::string(None) : Shown(value);
    }

    LineWriter& out_;
    std::vector<Row> rows_;
    CheckStats total_;
    bool referenceLoaded_ = false;
};

} // namespace

std::unique_ptr<CheckOutput> MakeSummaryOutput(LineWriter& out) {
    return std::make_unique<SummaryOutput>(out);
}

} // namespace tesmora
