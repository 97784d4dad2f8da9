#include "check/Finding.h"

#include "model/cTranslationCompare.h"
#include "util/mMisc.h"

namespace tesmora {
namespace {

// Counts each finding into the figures before handing it on.
class Tally {
public:
    Tally(CheckStats& stats, const FindingVisitor* visit) : stats_(stats), visit_(visit) {}

    void operator()(const Finding& finding) const {
        ++stats_.kinds[static_cast<std::size_t>(finding.kind)];
        ++(finding.severity == Severity::Error ? stats_.errors : stats_.warnings);
        if (visit_ != nullptr) {
            (*visit_)(finding);
        }
    }

private:
    CheckStats& stats_;
    const FindingVisitor* visit_;
};

void CheckMetadata(const Tally& out, const cTranslationCompare& reference,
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
        if (checked.GetTransMetadata(piece.name).empty()) {
            Finding finding = FindingOf(FindingKind::MetadataMissing);
            finding.severity = piece.severity;
            finding.name = piece.name;
            finding.lines = lineOf(piece.name);
            out(finding);
        }
    }
    const std::u16string version = checked.GetTransMetadata(u"version");
    const std::u16string referenceVersion = reference.GetTransMetadata(u"version");
    if (version != referenceVersion) {
        Finding finding = FindingOf(FindingKind::VersionMismatch);
        finding.name = u"version";
        finding.lines = lineOf(u"version");
        finding.value = version;
        finding.referenceValue = referenceVersion;
        out(finding);
    }
}

void CheckIgnoredLines(const Tally& out, const cTranslationCompare& checked, bool decode) {
    // One finding serves every line, so that its buffers are reused.
    Finding finding = FindingOf(FindingKind::IgnoredLine);
    finding.lines = {0};
    if (!decode) {
        for (std::size_t i = 0; i < checked.IgnoredLineCount(); ++i) {
            out(finding);
        }
        return;
    }
    checked.VisitIgnoredLines([&](const IgnoredLine& ignored) {
        finding.lines.front() = ignored.LineNumber;
        finding.value = ignored.Text;
        out(finding);
    });
}

void CheckTexts(CheckStats& stats, const Tally& out, const cTranslationCompare& reference,
                const cTranslationCompare& checked) {
    for (std::int16_t n = 1; n <= MaxTextNumber; ++n) {
        const std::u16string c = checked.GetTranslation(n);
        const std::u16string r = reference.GetTranslation(n);
        const std::int64_t k = checked.GetTranslationNb(n);
        if (!r.empty()) {
            ++stats.referenceTexts;
            stats.defined += c.empty() ? 0 : 1;
        }
        // The first rule that applies gives the text's one finding.
        FindingKind kind;
        std::int64_t expected = 0;
        std::int64_t found = 0;
        if (!c.empty() && r.empty()) {
            kind = FindingKind::Extra;
        } else if (k > 1) {
            kind = FindingKind::Duplicate;
        } else if (c.empty() && !r.empty()) {
            kind = FindingKind::Missing;
        } else {
            expected = mMisc::CountOccurrences(u"%", r);
            found = mMisc::CountOccurrences(u"%", c);
            if (expected == found) {
                continue;
            }
            kind = FindingKind::Variables;
        }
        // Built only for a finding: most texts have none.
        Finding finding = FindingOf(kind);
        finding.text = n;
        finding.file = kind == FindingKind::Missing ? FindingFile::Reference : FindingFile::Checked;
        finding.value = c;
        finding.referenceValue = r;
        finding.definitions = kind == FindingKind::Duplicate ? k : 0;
        finding.expected = expected;
        finding.found = found;
        finding.lines = (kind == FindingKind::Missing ? reference : checked).GetDefinitionLines(n);
        out(finding);
    }
}

} // namespace

Finding FindingOf(FindingKind kind) {
    Finding finding;
    finding.kind = kind;
    finding.severity = KindInfo(kind).severity;
    return finding;
}

CheckStats& CheckStats::operator+=(const CheckStats& other) {
    referenceTexts += other.referenceTexts;
    defined += other.defined;
    errors += other.errors;
    warnings += other.warnings;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        kinds[i] += other.kinds[i];
    }
    return *this;
}

CheckStats VisitFindings(const cTranslationCompare& reference, const cTranslationCompare& checked,
                         const FindingVisitor& visit) {
    CheckStats stats;
    const Tally out(stats, &visit);
    CheckMetadata(out, reference, checked);
    CheckIgnoredLines(out, checked, true);
    CheckTexts(stats, out, reference, checked);
    return stats;
}

CheckStats CountFindings(const cTranslationCompare& reference, const cTranslationCompare& checked) {
    CheckStats stats;
    const Tally out(stats, nullptr);
    CheckMetadata(out, reference, checked);
    CheckIgnoredLines(out, checked, false);
    CheckTexts(stats, out, reference, checked);
    return stats;
}

CheckFindings CompareTranslations(const cTranslationCompare& reference,
                                  const cTranslationCompare& checked) {
    CheckFindings result;
    result.stats = VisitFindings(reference, checked, [&](const Finding& finding) {
        Finding& kept = result.findings.emplace_back(finding);
        kept.value = result.texts.emplace_back(finding.value);
        kept.referenceValue = result.texts.emplace_back(finding.referenceValue);
    });
    return result;
}

} // namespace tesmora
