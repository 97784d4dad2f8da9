#include "app/tesmora-check/CheckOutput.h"
#include "app/tesmora-check/LineWriter.h"
#include "model/cTranslationCompare.h"
#include "util/TextCodec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tesmora {
namespace {

constexpr std::size_t Columns = 7;
constexpr std::string_view None = "-";
constexpr std::size_t Gap = 2;

// Characters, not bytes, so that accented names line up.
std::size_t Width(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// A cell longer than this is not copied: it is written from its file's
// bytes, which the cell keeps, so that a long value is held once.
constexpr std::size_t LongCellUnits = 0x10000;

// One cell of the table: its bytes, or a long value and the file bytes that
// hold it, and its width in characters.
struct Cell {
    Cell() = default;
    Cell(std::string text) : bytes(std::move(text)), width(Width(bytes)) {}
    Cell(std::string_view text) : Cell(std::string(text)) {}
    Cell(const char* text) : Cell(std::string(text)) {}

    std::string bytes;
    TextView longValue;
    std::shared_ptr<const char[]> file;
    std::size_t width = 0;
};
using Row = std::array<Cell, Columns>;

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
        rows_.push_back({path, ValueOrNone(*file.store, u"language"),
                         ValueOrNone(*file.store, u"version"), Texts(stats),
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
                widths[i] = std::max(widths[i], row[i].width);
            }
        }
        for (const Row& row : rows_) {
            for (std::size_t i = 0; i < Columns; ++i) {
                if (row[i].file != nullptr) {
                    ForEachShown(row[i].longValue,
                                 [this](std::string_view shown) { out_.Raw(shown); });
                } else {
                    out_.Raw(row[i].bytes);
                }
                if (i + 1 < Columns) {
                    Pad(widths[i] + Gap - row[i].width);
                }
            }
            out_.Raw("\n");
        }
    }

private:
    // Paths go out as the bytes they were named with.
    std::string Shown(std::u16string_view text) const {
        std::string bytes;
        text::AppendNativeBytes(bytes, text);
        return out_.Shown(bytes);
    }
    // Blanks that line the next column up, a block at a time: beside a long
    // cell, every row has as many.
    void Pad(std::size_t blanks) {
        static constexpr std::string_view Blanks = "                                ";
        for (; blanks > Blanks.size(); blanks -= Blanks.size()) {
            out_.Raw(Blanks);
        }
        out_.Raw(Blanks.substr(0, blanks));
    }
    // Hands `value` to `take` as it goes out, its native bytes, a piece at a time.
    template <typename Take> void ForEachShown(const TextView& value, Take&& take) const {
        std::string piece;
        ForEachPiece(value, [&](std::u16string_view units) {
            piece.clear();
            text::AppendNativeBytes(piece, units);
            take(out_.Shown(piece));
        });
    }
    // The metadata value `name` of `store`, or "-" when it is not set.
    Cell ValueOrNone(const cTranslationCompare& store, std::u16string_view name) const {
        const TextView value = store.GetTransMetadataText(name);
        if (value.empty()) {
            return Cell(None);
        }
        Cell cell;
        const bool isLong = value.MaxUnits() > LongCellUnits;
        ForEachShown(value, [&](std::string_view shown) {
            cell.width += Width(shown);
            if (!isLong) {
                cell.bytes += shown;
            }
        });
        if (isLong) {
            cell.longValue = value;
            cell.file = store.ShareBytes();
        }
        return cell;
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
