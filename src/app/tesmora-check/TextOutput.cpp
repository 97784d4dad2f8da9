/*
 * Prints a report for each checked file by acting as the sink that WriteReport writes to: the
 * lines come back through the AppendLog methods and go on to the LineWriter. File reads the
 * reference's store, so Reference has to come first.
 */
#include "app/tesmora-check/CheckOutput.h"
#include "app/tesmora-check/LineWriter.h"
#include "check/ReportText.h"

#include <string>
#include <vector>

namespace tesmora {
namespace {

class TextOutput : public CheckOutput, private ReportSink {
public:
    explicit TextOutput(LineWriter& out) : out_(out) {}

    void Reference(const FileResult& reference) override { reference_ = reference; }

    CheckStats File(const FileResult& file) override {
        if (!file.Checked()) {
            return {};
        }
        return WriteReport(reference_.path, *reference_.store, file.path, *file.store, *this,
                           file.checks);
    }

private:
    void ClearLog() override {
        // The count is tested before it grows: the first call writes nothing, each later one a
        // blank line.
        if (reports_++ > 0) {
            out_.Raw("\n");
        }
    }
    void AppendLog(std::u16string_view line) override { out_.Line(line); }
    void AppendLogParts(std::span<const std::u16string_view> parts) override {
        for (const std::u16string_view part : parts) {
            texts_.emplace_back(part);
        }
        // The vector is a member so that its storage serves line after line; clearing it drops the
        // views into the caller's parts.
        out_.Line(texts_);
        texts_.clear();
    }
    void AppendLogTexts(std::span<const TextView> parts) override { out_.Line(parts); }

    LineWriter& out_;
    FileResult reference_;
    int reports_ = 0;
    std::vector<TextView> texts_;
};

} // namespace

std::unique_ptr<CheckOutput> MakeTextOutput(LineWriter& out) {
    return std::make_unique<TextOutput>(out);
}

} // namespace tesmora
