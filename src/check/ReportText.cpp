#include "check/ReportText.h"

#include "check/RunCheck.h"
#include "model/cTranslationCompare.h"

#include <span>

namespace tesmora {

void AppendFindingParts(LineParts& out, const Finding& f) {
    out << SeverityPrefix(f.severity);
    KindInfo(f.kind).words(out, f);
}

namespace {

// Hands finished lines to the sink: a short line joined in one reused
// buffer, a long one as its parts, so that a long text is never copied whole.
class ReportWriter {
public:
    explicit ReportWriter(ReportSink& sink) : sink_(sink) { line_.reserve(JoinedRoom); }

    /// Sends one line made of `parts`.
    template <typename... Parts> void Line(const Parts&... parts) {
        (parts_ << ... << parts);
        Send();
    }
    /// Sends the report line of `finding`.
    void Line(const Finding& finding) {
        AppendFindingParts(parts_, finding);
        Send();
    }

private:
    static constexpr std::size_t JoinedRoom = 0x1000;

    void Send() {
        if (parts_.Length() <= JoinedRoom) {
            line_.clear();
            parts_.AppendTo(line_);
            sink_.AppendLog(line_);
        } else {
            sink_.AppendLogTexts(parts_.Parts());
        }
        parts_.Clear();
    }

    ReportSink& sink_;
    LineParts parts_;
    std::u16string line_;
};

void WriteFileHeader(ReportWriter& out, std::u16string_view label, std::u16string_view path,
                     const cTranslationCompare& store) {
    out.Line(label, path);
    out.Line(u"   - Language : ", store.GetTransMetadataText(u"language"));
    out.Line(u"   - Translator : ", store.GetTransMetadataText(u"translator"));
    out.Line(u"   - Version : ", store.GetTransMetadataText(u"version"));
    out.Line(u"   - Date : ", store.GetTransMetadataText(u"date"));
}

} // namespace

std::u16string_view SeverityPrefix(Severity severity) {
    return severity == Severity::Error ? u"Error : " : u"Warning : ";
}

std::u16string FindingLine(const Finding& finding) {
    LineParts parts;
    AppendFindingParts(parts, finding);
    std::u16string line;
    parts.AppendTo(line);
    return line;
}

CheckStats WriteReport(std::u16string_view referencePath, const cTranslationCompare& reference,
                       std::u16string_view checkedPath, const cTranslationCompare& checked,
                       ReportSink& sink, const CheckSelection& checks) {
    sink.ClearLog();
    ReportWriter out(sink);
    out.Line(u"> Ombrix Language file checker V0.1");
    out.Line(u"");
    WriteFileHeader(out, u"Reference file : ", referencePath, reference);
    out.Line(u"");
    WriteFileHeader(out, u"File to check : ", checkedPath, checked);
    out.Line(u"");
    out.Line(u"Checking ...");
    out.Line(u"");
    const CheckStats stats = VisitFindings(
        reference, checked, [&out](const Finding& finding) { out.Line(finding); }, checks);
    out.Line(u"");
    out.Line(u"Check completed ! If you had no error and no warning then the language file "
             u"checked is correct !");
    return stats;
}

} // namespace tesmora
