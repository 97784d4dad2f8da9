#include "app/tesmora-check/CheckOutput.h"
#include "app/tesmora-check/LineWriter.h"
#include "model/cTranslationCompare.h"
#include "util/TextCodec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tesmora {
namespace {

constexpr std::size_t Columns = 7;
constexpr std::string_view None = "-";
constexpr std::size_t Gap = 2;
// A cell longer than this is put aside in a temporary file until the table
// is written, so that a run over files with huge metadata values keeps none
// of them in memory.
constexpr std::size_t LongCellBytes = 0x10000;

// Characters, not bytes, so that accented names line up.
std::size_t Width(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The bytes of the long cells, one after another in an unnamed temporary
// file that the system removes once it is closed, read back in the same
// order when the table is written. Where no such file can be made, the
// cells stay in memory.
class AsideFile {
public:
    AsideFile() = default;
    AsideFile(const AsideFile&) = delete;
    AsideFile& operator=(const AsideFile&) = delete;
    ~AsideFile() {
        if (file_ != nullptr) {
            std::fclose(file_);
        }
    }

    /// True when bytes can be put aside, making the file on the first call.
    bool Open() {
        if (file_ == nullptr && !tried_) {
            tried_ = true;
            file_ = std::tmpfile();
        }
        return file_ != nullptr;
    }
    /// Appends `bytes` after those put aside before.
    void Put(std::string_view bytes) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
            failed_ = true;
        }
    }
    /// Goes back to the first bytes put aside, to read them in order.
    void Rewind() {
        if (file_ != nullptr && (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0)) {
            failed_ = true;
        }
    }
    /// Hands the next `size` bytes to `take`, a block at a time.
    template <typename Consume> void Take(std::uint64_t size, Consume&& take) {
        block_.resize(LongCellBytes);
        while (size > 0 && !failed_) {
            const auto want =
                static_cast<std::size_t>(std::min<std::uint64_t>(size, block_.size()));
            if (std::fread(block_.data(), 1, want, file_) != want) {
                failed_ = true;
                break;
            }
            take(std::string_view(block_.data(), want));
            size -= want;
        }
        if (failed_) {
            // A table with a cell left out would pass for a whole one.
            throw std::runtime_error("the summary's temporary file could not be written or read");
        }
    }

private:
    std::FILE* file_ = nullptr;
    bool tried_ = false;
    bool failed_ = false;
    std::string block_;
};

// One cell of the table: its bytes, or for a long one how many bytes of it
// lie aside, and its width in characters.
struct Cell {
    Cell() = default;
    Cell(std::string text) : bytes(std::move(text)), width(Width(bytes)) {}
    Cell(std::string_view text) : Cell(std::string(text)) {}
    Cell(const char* text) : Cell(std::string(text)) {}

    std::string bytes;
    std::size_t width = 0;
    bool aside = false;
    std::uint64_t asideBytes = 0;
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
        rows_.push_back({path, ValueOrNone(file.store->GetTransMetadataText(u"language")),
                         ValueOrNone(file.store->GetTransMetadataText(u"version")), Texts(stats),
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
        aside_.Rewind();
        for (const Row& row : rows_) {
            for (std::size_t i = 0; i < Columns; ++i) {
                if (row[i].aside) {
                    aside_.Take(row[i].asideBytes,
                                [this](std::string_view block) { out_.Raw(block); });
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
    // A value goes out as its native bytes, a piece at a time; a long one
    // is put aside.
    Cell ValueOrNone(const TextView& value) {
        if (value.empty()) {
            return Cell(None);
        }
        Cell cell;
        std::string piece;
        ForEachPiece(value, [&](std::u16string_view units) {
            piece.clear();
            text::AppendNativeBytes(piece, units);
            const std::string shown = out_.Shown(piece);
            cell.width += Width(shown);
            if (!cell.aside && cell.bytes.size() + shown.size() > LongCellBytes && aside_.Open()) {
                cell.aside = true;
                aside_.Put(cell.bytes);
                cell.asideBytes = cell.bytes.size();
                cell.bytes = std::string();
            }
            if (cell.aside) {
                aside_.Put(shown);
                cell.asideBytes += shown.size();
            } else {
                cell.bytes += shown;
            }
        });
        return cell;
    }

    LineWriter& out_;
    AsideFile aside_;
    std::vector<Row> rows_;
    CheckStats total_;
    bool referenceLoaded_ = false;
};

} // namespace

std::unique_ptr<CheckOutput> MakeSummaryOutput(LineWriter& out) {
    return std::make_unique<SummaryOutput>(out);
}

} // namespace tesmora
