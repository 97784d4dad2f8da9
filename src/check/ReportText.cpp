#include "check/ReportText.h"

#include "check/RunCheck.h"
#include "model/cTranslationCompare.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace tesmora {

LineParts::LineParts() {
    parts_.reserve(16);
    numbers_.reserve(NumberRoom);
}

LineParts& LineParts::operator<<(std::u16string_view part) {
    parts_.push_back(part);
    return *this;
}

LineParts& LineParts::operator<<(std::int64_t number) {
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    (void)error; // 24 places hold any 64-bit value
    // The room is never outgrown, so the parts already taken stay valid.
    const std::size_t begin = numbers_.size();
    if (begin + static_cast<std::size_t>(end - digits) > NumberRoom) {
        std::abort();
    }
    for (const char* p = digits; p != end; ++p) {
        numbers_.push_back(static_cast<char16_t>(*p));
    }
    parts_.push_back(std::u16string_view(numbers_).substr(begin));
    return *this;
}

std::size_t LineParts::Length() const {
    std::size_t length = 0;
    for (const std::u16string_view part : parts_) {
        length += part.size();
    }
    return length;
}

void LineParts::AppendTo(std::u16string& line) const {
    for (const std::u16string_view part : parts_) {
        line.append(part);
    }
}

void LineParts::Clear() {
    parts_.clear();
    numbers_.clear();
}

namespace {

constexpr std::u16string_view Quote = u"\"";

} // namespace

void AppendFindingParts(LineParts& out, const Finding& f) {
    out << SeverityPrefix(f.severity);
    const std::int64_t n = f.text;
    switch (f.kind) {
    case FindingKind::MetadataMissing:
        out << Quote << f.name << Quote << u" metadata piece is not set";
        break;
    case FindingKind::VersionMismatch:
        out << u"The language file does not apply to the same version of Ombrix as the "
               u"reference file !";
        break;
    case FindingKind::IgnoredLine:
        out << u"Line " << std::int64_t{f.lines.empty() ? 0 : f.lines.front()} << u" is ignored ("
            << f.value << u")";
        break;
    case FindingKind::Extra:
        out << u"Text #" << n << u" (" << f.value << u") should not be defined !";
        break;
    case FindingKind::Duplicate:
        out << u"Text #" << n << u" is defined " << f.definitions
            << u" times! Only the last value will be used (" << f.value
            << u"). The value in the reference file is " << Quote << f.referenceValue << Quote;
        break;
    case FindingKind::Missing:
        out << u"Text #" << n << u" is not defined ! Its value in the reference file is " << Quote
            << f.referenceValue << Quote;
        break;
    case FindingKind::Variables:
        out << u"Text #" << n
            << u" does not have the right number of variables (%something). There should be "
            << f.expected << u" but there is " << f.found;
        break;
    }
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
            sink_.AppendLogParts(parts_.Parts());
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
    out.Line(u"   - Language : ", store.GetTransMetadata(u"language"));
    out.Line(u"   - Translator : ", store.GetTransMetadata(u"translator"));
    out.Line(u"   - Version : ", store.GetTransMetadata(u"version"));
    out.Line(u"   - Date : ", store.GetTransMetadata(u"date"));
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
                       ReportSink& sink) {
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
    const CheckStats stats =
        VisitFindings(reference, checked, [&out](const Finding& finding) { out.Line(finding); });
    out.Line(u"");
    out.Line(u"Check completed ! If you had no error and no warning then the language file "
             u"checked is correct !");
    return stats;
}

} // namespace tesmora
