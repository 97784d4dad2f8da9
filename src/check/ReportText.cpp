#include "check/ReportText.h"

#include "check/RunCheck.h"
#include "model/cTranslationCompare.h"

#include <charconv>
#include <cstdint>

namespace tesmora {
namespace {

constexpr char16_t Quote = u'"';

// Builds a report line in a buffer that the caller may reuse.
class LineBuilder {
public:
    explicit LineBuilder(std::u16string& line) : line_(line) {}

    LineBuilder& operator<<(std::u16string_view part) {
        line_.append(part);
        return *this;
    }
    LineBuilder& operator<<(char16_t part) {
        line_.push_back(part);
        return *this;
    }
    LineBuilder& operator<<(std::int64_t number) {
        char digits[24];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
        (void)error; // 24 places hold any 64-bit value
        for (const char* p = digits; p != end; ++p) {
            line_.push_back(static_cast<char16_t>(*p));
        }
        return *this;
    }

private:
    std::u16string& line_;
};

// Hands finished lines to the sink, building each in one reused buffer.
class ReportWriter {
public:
    explicit ReportWriter(ReportSink& sink) : sink_(sink) { line_.reserve(256); }

    /// Sends one line made of `parts`.
    template <typename... Parts> void Line(const Parts&... parts) {
        line_.clear();
        LineBuilder builder(line_);
        (builder << ... << parts);
        sink_.AppendLog(line_);
    }
    /// Sends the report line of `finding`.
    void Line(const Finding& finding) {
        line_.clear();
        AppendFindingLine(line_, finding);
        sink_.AppendLog(line_);
    }

private:
    ReportSink& sink_;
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

void AppendFindingLine(std::u16string& line, const Finding& f) {
    LineBuilder out(line);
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

std::u16string FindingLine(const Finding& finding) {
    std::u16string line;
    AppendFindingLine(line, finding);
    return line;
}

void WriteReport(std::u16string_view referencePath, const cTranslationCompare& reference,
                 std::u16string_view checkedPath, const cTranslationCompare& checked,
                 const CheckFindings& findings, ReportSink& sink) {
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
    for (const Finding& finding : findings.findings) {
        out.Line(finding);
    }
    out.Line(u"");
    out.Line(u"Check completed ! If you had no error and no warning then the language file "
             u"checked is correct !");
}

} // namespace tesmora
