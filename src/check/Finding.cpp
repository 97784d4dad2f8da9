#include "check/Finding.h"

#include "model/cTranslationCompare.h"
#include "util/mMisc.h"

namespace tesmora {
namespace {

void CheckMetadata(std::vector<Finding>& out, const cTranslationCompare& reference,
                   const cTranslationCompare& checked) {
    struct Piece {
        Severity severity;
        std::u16string_view name;
    };
    constexpr Piece Pieces[] = {
        {Severity::Error, u"language"},
        {Severity::Error, u"version"},
        {Severity::Warning, u"translator"},
        {Severity::Warning, u"date"},
    };
    auto lineOf = [&](std::u16string_view name) {
        const std::uint32_t line = checked.GetTransMetadataLine(name);
        return line == 0 ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>{line};
    };
    for (const Piece& piece : Pieces) {
        const std::u16string_view value = checked.GetTransMetadata(piece.name);
        if (value.empty()) {
            Finding finding;
            finding.kind = FindingKind::MetadataMissing;
            finding.severity = piece.severity;
            finding.name = piece.name;
            finding.lines = lineOf(piece.name);
            out.push_back(std::move(finding));
        }
    }
    const std::u16string_view version = checked.GetTransMetadata(u"version");
    const std::u16string_view referenceVersion = reference.GetTransMetadata(u"version");
    if (version != referenceVersion) {
        Finding finding;
        finding.kind = FindingKind::VersionMismatch;
        finding.name = u"version";
        finding.lines = lineOf(u"version");
        finding.value = version;
        finding.referenceValue = referenceVersion;
        out.push_back(std::move(finding));
    }
}

void CheckIgnoredLines(std::vector<Finding>& out, const cTranslationCompare& checked) {
    for (std::size_t i = 0; i < checked.IgnoredLineCount(); ++i) {
        const IgnoredLine ignored = checked.GetIgnoredLine(i);
        Finding finding;
        finding.kind = FindingKind::IgnoredLine;
        finding.severity = Severity::Warning;
        finding.lines = {ignored.LineNumber};
        finding.value = ignored.Text;
        out.push_back(std::move(finding));
    }
}

void CheckTexts(CheckFindings& result, const cTranslationCompare& reference,
                const cTranslationCompare& checked) {
    CheckStats& stats = result.stats;
    for (std::int16_t n = 1; n <= MaxTextNumber; ++n) {
        const std::u16string_view c = checked.GetTranslation(n);
        const std::u16string_view r = reference.GetTranslation(n);
        const std::int64_t k = checked.GetTranslationNb(n);
        if (!r.empty()) {
            ++stats.referenceTexts;
            stats.defined += c.empty() ? 0 : 1;
        }
        Finding finding;
        finding.text = n;
        finding.value = c;
        finding.referenceValue = r;
        // The first rule that applies gives the text's one finding.
        if (!c.empty() && r.empty()) {
            finding.kind = FindingKind::Extra;
            finding.severity = Severity::Warning;
            ++stats.extra;
        } else if (k > 1) {
            finding.kind = FindingKind::Duplicate;
            finding.definitions = k;
            ++stats.duplicates;
        } else if (c.empty() && !r.empty()) {
            finding.kind = FindingKind::Missing;
            finding.file = FindingFile::Reference;
            ++stats.missing;
        } else {
            finding.expected = mMisc::CountOccurrences(u"%", r);
            finding.found = mMisc::CountOccurrences(u"%", c);
            if (finding.expected == finding.found) {
                continue;
            }
            finding.kind = FindingKind::Variables;
            ++stats.variables;
        }
        finding.lines =
            (finding.file == FindingFile::Reference ? reference : checked).GetDefinitionLines(n);
        result.findings.push_back(std::move(finding));
    }
}

} // namespace

CheckStats& CheckStats::operator+=(const CheckStats& other) {
    referenceTexts += other.referenceTexts;
    defined += other.defined;
    missing += other.missing;
    extra += other.extra;
    duplicates += other.duplicates;
    variables += other.variables;
    ignoredLines += other.ignoredLines;
    errors += other.errors;
    warnings += other.warnings;
    return *this;
}

CheckFindings CompareTranslations(const cTranslationCompare& reference,
                                  const cTranslationCompare& checked) {
    CheckFindings result;
    CheckMetadata(result.findings, reference, checked);
    CheckIgnoredLines(result.findings, checked);
    CheckTexts(result, reference, checked);
    for (const Finding& finding : result.findings) {
        result.stats.ignoredLines += finding.kind == FindingKind::IgnoredLine ? 1 : 0;
        ++(finding.severity == Severity::Error ? result.stats.errors : result.stats.warnings);
    }
    return result;
}

} // namespace tesmora
