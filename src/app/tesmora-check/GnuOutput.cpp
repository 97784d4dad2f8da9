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
        std::u16string message;
        std::string line;
        return file.VisitFindings([&](const Finding& finding) {
            message.clear();
            AppendFindingLine(message, finding);
            const std::string words = text::ToUtf8(
                std::u16string_view(message).substr(SeverityPrefix(finding.severity).size()));
            const char* severity = finding.severity == Severity::Error ? " error: " : " warning: ";
            const std::string& path =
                finding.file == FindingFile::Reference ? referencePath_ : checkedPath;
            if (finding.lines.empty()) {
                out_.Line(path + ":" + severity + words);
            }
            for (const std::uint32_t number : finding.lines) {
                line.assign(path).append(":").append(std::to_string(number)).append(":");
                out_.Line(line.append(severity).append(words));
            }
        });
    }

private:
    LineWriter& out_;
    std::string referencePath_;
};

} // namespace

std::unique_ptr<CheckOutput> MakeGnuOutput(LineWriter& out) {
    return std::make_unique<GnuOutput>(out);
}

} // namespace tesmora
