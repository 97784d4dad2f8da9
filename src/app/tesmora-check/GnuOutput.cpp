#include "app/tesmora-check/CheckOutput.h"
#include "app/tesmora-check/LineWriter.h"
#include "check/ReportText.h"
#include "util/TextCodec.h"

#include <string>

namespace tesmora {
namespace {

// The form of compiler messages, which editors and CI logs already read:
// one line per place, so a text defined twice gives a line per definition.
class GnuOutput : public CheckOutput {
public:
    explicit GnuOutput(LineWriter& out) : out_(out) {}

    void Reference(const FileResult& reference) override {
        // Paths go out as the bytes they were named with.
        referencePath_.clear();
        text::AppendNativeBytes(referencePath_, reference.path);
    }

    CheckStats File(const FileResult& file) override {
        if (!file.Checked()) {
            return {};
        }
        std::string checkedPath;
        text::AppendNativeBytes(checkedPath, file.path);
        LineParts message;
        std::u16string joined;
        std::string words;
        std::string line;
        return file.VisitFindings([&](const Finding& finding) {
            message.Clear();
            AppendFindingParts(message, finding);
            // The report line but its severity prefix: a short one made once
            // for all its places, a long one written out again for each, so
            // that a long text is never copied whole.
            const auto parts = message.Parts().subspan(1);
            const bool isShort = message.Length() <= ShortMessage;
            if (isShort) {
                joined.clear();
                for (const TextView& part : parts) {
                    part.AppendTo(joined);
                }
                words.clear();
                text::AppendUtf8(words, joined);
            }
            const char* severity = finding.severity == Severity::Error ? " error: " : " warning: ";
            const std::string& path =
                finding.file == FindingFile::Reference ? referencePath_ : checkedPath;
            auto writeLine = [&](std::string_view place) {
                line.assign(path).append(":").append(place).append(severity);
                if (isShort) {
                    out_.Line(line.append(words));
                } else {
                    out_.Line(line, parts);
                }
            };
            // A finding without a line points at the first, where every
            // editor can jump to.
            if (finding.lines.empty()) {
                writeLine("1:");
            }
            for (const std::uint32_t number : finding.lines) {
                writeLine(std::to_string(number).append(":"));
            }
        });
    }

private:
    static constexpr std::size_t ShortMessage = 0x1000;

    LineWriter& out_;
    std::string referencePath_;
};

} // namespace

std::unique_ptr<CheckOutput> MakeGnuOutput(LineWriter& out) {
    return std::make_unique<GnuOutput>(out);
}

} // namespace tesmora
