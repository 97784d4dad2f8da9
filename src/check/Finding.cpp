#include "check/Finding.h"

#include "check/rules/Accelerators.h"
#include "check/rules/Blanks.h"
#include "check/rules/Characters.h"
#include "check/rules/Ellipsis.h"
#include "check/rules/FormatConversions.h"
#include "check/rules/MetadataNames.h"
#include "model/cTranslationCompare.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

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

// Texts up to this many bytes are decoded, as the rules and most readers
// want them; a longer one stays in the file's bytes and goes out piece by
// piece, so that it is never held twice.
constexpr std::size_t LongTextBytes = 0x10000;

// `text` decoded into `buffer` when it is short, else as it stands.
TextView Kept(const TextView& text, std::u16string& buffer) {
    if (text.IsDecoded() || text.MaxUnits() > LongTextBytes) {
        return text;
    }
    text.DecodeInto(buffer);
    return buffer;
}

// A text of a pair as the file holds it, decoded once a rule or a finding
// asks for its units: the marks and the common format check read the bytes.
class PairText {
public:
    PairText(const TextView& text, std::u16string& buffer) : stored_(text), buffer_(buffer) {}

    /// The text as the store hands it out.
    const TextView& Stored() const { return stored_; }
    /// The text decoded into the buffer, or as it stands when it is long.
    const TextView& Units() {
        if (!decoded_) {
            units_ = Kept(stored_, buffer_);
            decoded_ = true;
        }
        return units_;
    }
    bool empty() const { return stored_.empty(); }

private:
    TextView stored_;
    std::u16string& buffer_;
    TextView units_;
    bool decoded_ = false;
};

// The marks of `text`, read piece by piece: the counts add up, the ends
// come from the first and the last piece.
rules::TextMarks MarksOf(const TextView& text) {
    if (text.IsDecoded()) {
        return rules::MarksOf(text.Units());
    }
    using Mark = rules::TextMarks::Mark;
    rules::TextMarks marks;
    bool first = true;
    bool blankOnly = false;
    ForEachPiece(text, [&](std::u16string_view piece) {
        const rules::TextMarks next = rules::MarksOf(piece);
        marks.percents += next.percents;
        blankOnly = (first || blankOnly) && next.Has(Mark::BlankOnly);
        // The start from the first piece, the end from the last one.
        const unsigned kept =
            first ? next.marks & Mark::StartsBlank : marks.marks & Mark::StartsBlank;
        const unsigned ends = next.marks & (Mark::EndsBlank | Mark::MayEndInEllipsis);
        marks.marks = static_cast<std::uint8_t>((marks.marks & Mark::Ampersand) |
                                                (next.marks & Mark::Ampersand) | kept | ends);
        first = false;
    });
    marks.marks = static_cast<std::uint8_t>(marks.marks | (blankOnly ? Mark::BlankOnly : 0) |
                                            (marks.percents != 0 ? Mark::Percent : 0));
    return marks;
}

// The marks of a text whose bytes do not tell them. Out of line, so that
// the common case stays small.
[[gnu::noinline]] void MarksOfUnits(PairText& text, rules::TextMarks& marks) {
    marks = MarksOf(text.Units());
}

// The marks of a text of a pair, from its bytes where they tell them.
// Inline, as every pair but the usual one asks it of both texts.
[[gnu::always_inline]] inline void MarksOf(PairText& text, rules::TextMarks& marks) {
    if (!text.Stored().IsStored() || !rules::MarksOfBytes(text.Stored().Bytes(), marks)) {
        MarksOfUnits(text, marks);
    }
}

// What the checked file's metadata lines say, read in one pass. The
// misnamed lines are found again beside the ignored lines, for the
// line-ordered findings, by what the survey noted of each line in half a
// byte: a file may hold millions of them.
struct MetadataSurvey {
    /// For each metadata line, two a byte, 1 + the index of the name that it
    /// misspells, or 0.
    std::vector<std::uint8_t> intended;
    std::size_t lines = 0;    ///< the metadata lines noted
    std::size_t misnamed = 0; ///< of those, the lines that misspell a name
    /// For each name that is read, the first line that misspells it; 0 for none.
    std::array<std::uint32_t, 4> firstMisnamedLine{};
    /// Some line sets a piece that the tool reads, or misspells one.
    bool pieces = false;
    /// Some line holds a control character, a tab aside: no text file does,
    /// but a binary file or one in UTF-16 does.
    bool controls = false;

    void Note(std::size_t intendedPlusOne) {
        if (lines % 2 == 0) {
            intended.push_back(static_cast<std::uint8_t>(intendedPlusOne));
        } else {
            intended.back() = static_cast<std::uint8_t>(intended.back() | intendedPlusOne << 4);
        }
        ++lines;
    }
    /// The name that metadata line `line` (0-based) misspells; none for 0.
    std::optional<std::size_t> Intended(std::size_t line) const {
        const std::size_t noted = (intended[line / 2] >> (line % 2 * 4)) & 0xF;
        return noted == 0 ? std::nullopt : std::optional<std::size_t>(noted - 1);
    }
};

// The name that metadata line `key` was meant to set, as an index into the
// names that are read.
std::optional<std::size_t> IntendedIndex(const TextView& key) {
    const std::optional<std::u16string_view> intended = rules::IntendedMetadataName(key);
    if (!intended) {
        return std::nullopt;
    }
    const std::span<const std::u16string_view> read = rules::ReadMetadataNames();
    return static_cast<std::size_t>(std::find(read.begin(), read.end(), *intended) - read.begin());
}

MetadataSurvey SurveyMetadata(const cTranslationCompare& checked) {
    MetadataSurvey survey;
    const std::span<const std::u16string_view> read = rules::ReadMetadataNames();
    auto control = [](char16_t c) {
        return (c < 0x20 && c != u'\t') || c == 0x7F;
    };
    auto holdsControl = [&](std::u16string_view piece) {
        survey.controls = survey.controls || std::any_of(piece.begin(), piece.end(), control);
    };
    std::u16string keyBuffer;
    checked.VisitMetadataTexts([&](const MetadataText& entry) {
        const TextView key = Kept(entry.Key, keyBuffer);
        const std::optional<std::size_t> intended = IntendedIndex(key);
        survey.Note(intended ? *intended + 1 : 0);
        if (intended) {
            ++survey.misnamed;
            std::uint32_t& first = survey.firstMisnamedLine[*intended];
            first = first == 0 ? entry.LineNumber : first;
        }
        // A long key is none of the short names that are read.
        survey.pieces =
            survey.pieces || intended ||
            (key.IsDecoded() && std::find(read.begin(), read.end(), key.Units()) != read.end());
        if (!survey.controls) {
            ForEachPiece(key, holdsControl);
        }
        if (!survey.controls) {
            ForEachPiece(entry.Value, holdsControl);
        }
    });
    return survey;
}

// A file that defines no text and no metadata piece that the tool reads
// (nor a misspelling of one) carries nothing for it: an empty file, or one
// in another format whose lines hold an "=" by chance. Nor does a file
// without a text whose metadata lines hold control characters.
void CheckLanguageFile(const Tally& out, const cTranslationCompare& checked,
                       const MetadataSurvey& survey) {
    for (std::int16_t n = 1; n <= MaxTextNumber; ++n) {
        if (checked.GetTranslationNb(n) != 0) {
            return;
        }
    }
    if (!survey.pieces || survey.controls) {
        out(FindingOf(FindingKind::NotALanguageFile));
    }
}

void CheckMetadata(const Tally& out, const cTranslationCompare& reference,
                   const cTranslationCompare& checked, const MetadataSurvey& metadata) {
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
    const std::span<const std::u16string_view> read = rules::ReadMetadataNames();
    auto lineOf = [&](std::u16string_view name) {
        std::uint32_t line = checked.GetTransMetadataLine(name);
        // A piece that is not set points at the line that was meant to set it.
        if (line == 0) {
            line = metadata.firstMisnamedLine[static_cast<std::size_t>(
                std::find(read.begin(), read.end(), name) - read.begin())];
        }
        return line == 0 ? LineList{} : LineList{line};
    };
    for (const Piece& piece : Pieces) {
        if (checked.GetTransMetadataText(piece.name).empty()) {
            Finding finding = FindingOf(FindingKind::MetadataMissing);
            finding.severity = piece.severity;
            finding.name = piece.name;
            finding.lines = lineOf(piece.name);
            out(finding);
        }
    }
    std::u16string versionBuffer;
    std::u16string referenceBuffer;
    const TextView version = Kept(checked.GetTransMetadataText(u"version"), versionBuffer);
    const TextView referenceVersion =
        Kept(reference.GetTransMetadataText(u"version"), referenceBuffer);
    if (!SameText(version, referenceVersion)) {
        Finding finding = FindingOf(FindingKind::VersionMismatch);
        finding.name = u"version";
        const std::uint32_t line = checked.GetTransMetadataLine(u"version");
        finding.lines = line == 0 ? LineList{} : LineList{line};
        finding.value = version;
        finding.referenceValue = referenceVersion;
        out(finding);
    }
}

// The findings about single lines, in line order: the ignored lines and the
// misnamed metadata lines.
void CheckLines(const Tally& out, const cTranslationCompare& checked,
                const MetadataSurvey& metadata, bool decode) {
    // One finding serves every line, so that its buffers are reused.
    Finding named = FindingOf(FindingKind::MetadataName);
    Finding finding = FindingOf(FindingKind::IgnoredLine);
    finding.lines = {0};
    if (!decode) {
        for (std::size_t i = 0; i < metadata.misnamed; ++i) {
            out(named);
        }
        for (std::size_t i = 0; i < checked.IgnoredLineCount(); ++i) {
            out(finding);
        }
        return;
    }
    // The metadata lines are read again up to the last misnamed one.
    MetadataTextReader entries = checked.ReadMetadataTexts();
    MetadataText entry;
    std::size_t index = 0;
    std::size_t left = metadata.misnamed;
    bool pending = left != 0 && entries.Next(entry);
    std::u16string keyBuffer;
    auto namedBefore = [&](std::uint32_t line) {
        for (; pending && entry.LineNumber < line;
             pending = left != 0 && entries.Next(entry), ++index) {
            if (const std::optional<std::size_t> intended = metadata.Intended(index)) {
                named.lines.AssignOne(entry.LineNumber);
                named.value = Kept(entry.Key, keyBuffer);
                named.name = rules::ReadMetadataNames()[*intended];
                out(named);
                --left;
            }
        }
    };
    std::u16string text;
    checked.VisitIgnoredLineTexts([&](const TextView& ignored, std::uint32_t line) {
        namedBefore(line);
        finding.lines.AssignOne(line);
        finding.value = Kept(ignored, text);
        out(finding);
    });
    namedBefore(UINT32_MAX);
}

// Which of the checks added beside the report's a run makes, asked once
// for every text.
struct AddedChecks {
    using Mark = rules::TextMarks::Mark;

    explicit AddedChecks(const CheckSelection& checks)
        : any(checks != CheckSelection::Report()), blank(checks.Has(FindingKind::Blank)),
          format(checks.Has(FindingKind::Format)),
          byMarks(static_cast<std::uint8_t>(
              (checks.Has(FindingKind::Accelerator) ? Mark::Ampersand : 0) |
              (checks.Has(FindingKind::Whitespace) ? Mark::StartsBlank | Mark::EndsBlank : 0) |
              (checks.Has(FindingKind::Ellipsis) ? Mark::MayEndInEllipsis : 0))) {}

    bool any;
    bool blank;
    bool format;
    /// The marks of either text that ask a rule made: "&" the accelerator
    /// rule, blank ends the whitespace rule, a possible ellipsis its rule.
    std::uint8_t byMarks;
};

// The rules that a pair's marks call for, of those that the run makes. A
// rule is asked only when the marks say that it may find a fault, and the
// format rule not when the common case answers; most pairs call for none.
struct AskedRules {
    using Mark = rules::TextMarks::Mark;

    AskedRules(const AddedChecks& checks, const TextView& c, const rules::TextMarks& cMarks,
               const TextView& r, const rules::TextMarks& rMarks)
        : blank(checks.blank && cMarks.Has(Mark::BlankOnly) && !rMarks.Has(Mark::BlankOnly)),
          format(checks.format && rMarks.Has(Mark::Percent) &&
                 !((rMarks.marks & cMarks.marks & Mark::Marked) != 0 &&
                   rules::SameLetterConversions(r.Bytes(), rMarks.percentAt, c.Bytes(),
                                                cMarks.percentAt))),
          byMarks((rMarks.marks | cMarks.marks) & checks.byMarks) {}

    bool Any() const { return blank || format || byMarks != 0; }
    bool Accelerator() const { return (byMarks & Mark::Ampersand) != 0; }
    bool Whitespace() const { return (byMarks & (Mark::StartsBlank | Mark::EndsBlank)) != 0; }
    bool Ellipsis() const { return (byMarks & Mark::MayEndInEllipsis) != 0; }

    bool blank;
    bool format;
    unsigned byMarks;
};

// The checks added beside the report's on a text that both files define,
// in the order of their kinds, each as the marks asked; a long text stays
// in the file's bytes, as the rules read it piece by piece. Out of line, so
// that the walk over the numbers stays small.
[[gnu::noinline]] void CheckAddedTexts(const Tally& out, const AskedRules& asked, std::int16_t n,
                                       const cTranslationCompare& checked, PairText& c,
                                       PairText& r) {
    // A part that is missing has no span of its own: the whole value stands for it.
    auto findingOf = [&](FindingKind kind, const std::optional<TextSpan>& span = std::nullopt) {
        Finding finding = FindingOf(kind);
        finding.text = n;
        finding.value = c.Units();
        finding.referenceValue = r.Units();
        finding.lines = checked.GetDefinitionLineList(n);
        finding.span = span.value_or(TextSpan{});
        return finding;
    };
    // A blank text says all there is to say about it.
    if (asked.blank) {
        out(findingOf(FindingKind::Blank));
        return;
    }
    if (asked.format) {
        if (const rules::FormatCheck format = rules::CheckFormat(r.Stored(), c.Stored());
            format.fault) {
            Finding finding = findingOf(FindingKind::Format, format.span);
            finding.expectedArguments = format.expected.View();
            finding.foundArguments = format.found.View();
            out(finding);
        }
    }
    if (asked.Accelerator()) {
        if (const rules::AcceleratorCheck markers = rules::CheckAccelerators(r.Units(), c.Units());
            markers.fault) {
            Finding finding = findingOf(FindingKind::Accelerator, markers.span);
            finding.expected = markers.expected;
            finding.found = markers.found;
            out(finding);
        }
    }
    if (asked.Whitespace()) {
        if (const rules::WhitespaceCheck blanks = rules::CheckWhitespace(r.Units(), c.Units());
            blanks.fault) {
            out(findingOf(FindingKind::Whitespace, blanks.span));
        }
    }
    if (asked.Ellipsis()) {
        if (const rules::EllipsisCheck ellipsis = rules::CheckEllipsis(r.Units(), c.Units());
            ellipsis.fault) {
            out(findingOf(FindingKind::Ellipsis, ellipsis.span));
        }
    }
}

// The report's one finding on text `n`, of `kind`. Out of line, as most
// texts have none.
[[gnu::noinline]] void ReportText(const Tally& out, FindingKind kind, std::int16_t n,
                                  const cTranslationCompare& reference,
                                  const cTranslationCompare& checked, PairText& c, PairText& r,
                                  std::int64_t definitions, std::int64_t expected,
                                  std::int64_t found) {
    Finding finding = FindingOf(kind);
    finding.text = n;
    finding.file = kind == FindingKind::Missing ? FindingFile::Reference : FindingFile::Checked;
    finding.value = c.Units();
    finding.referenceValue = r.Units();
    finding.definitions = kind == FindingKind::Duplicate ? definitions : 0;
    finding.expected = expected;
    finding.found = found;
    finding.lines = (kind == FindingKind::Missing ? reference : checked).GetDefinitionLineList(n);
    out(finding);
}

// Text `n` of both files as the report and the added checks see it.
[[gnu::noinline]] void CheckText(CheckStats& stats, const Tally& out, const AddedChecks& added,
                                 std::int16_t n, const cTranslationCompare& reference,
                                 const cTranslationCompare& checked, std::u16string& cBuffer,
                                 std::u16string& rBuffer) {
    const TextView cText = checked.GetTranslationText(n);
    const TextView rText = reference.GetTranslationText(n);
    PairText c(cText, cBuffer);
    PairText r(rText, rBuffer);
    const std::int64_t k = checked.GetTranslationNb(n);
    const bool cDefined = !c.empty();
    const bool rDefined = !r.empty();
    const bool both = cDefined && rDefined;
    // Taken on every pair: they count the "%" that the report compares.
    rules::TextMarks cMarks;
    rules::TextMarks rMarks;
    if (both) {
        MarksOf(c, cMarks);
        MarksOf(r, rMarks);
    }
    if (rDefined) {
        ++stats.referenceTexts;
        // A blank text is not a translation, when blanks are looked for.
        const bool blank = added.blank && cMarks.Has(rules::TextMarks::BlankOnly) &&
                           !rMarks.Has(rules::TextMarks::BlankOnly);
        stats.defined += cDefined && !blank ? 1 : 0;
    }
    // The first rule that applies gives the text's one finding.
    std::optional<FindingKind> kind;
    std::int64_t expected = 0;
    std::int64_t found = 0;
    if (cDefined && !rDefined) {
        kind = FindingKind::Extra;
    } else if (k > 1) {
        kind = FindingKind::Duplicate;
    } else if (!cDefined && rDefined) {
        kind = FindingKind::Missing;
    } else if (rMarks.percents != cMarks.percents) {
        // Here both texts are defined, or neither is and both hold none.
        kind = FindingKind::Variables;
        expected = static_cast<std::int64_t>(rMarks.percents);
        found = static_cast<std::int64_t>(cMarks.percents);
    }
    // Built only for a finding: most texts have none.
    if (kind) {
        ReportText(out, *kind, n, reference, checked, c, r, k, expected, found);
    }
    // The added checks' lines follow the report's line for the text.
    if (both && added.any) {
        if (const AskedRules asked(added, cText, cMarks, rText, rMarks); asked.Any()) {
            CheckAddedTexts(out, asked, n, checked, c, r);
        }
    }
}

// Out of line, so that the walk keeps its state in registers.
[[gnu::noinline]] void CheckTexts(CheckStats& stats, const Tally& out, const CheckSelection& checks,
                                  const cTranslationCompare& reference,
                                  const cTranslationCompare& checked) {
    const AddedChecks added(checks);
    // Two buffers serve every number; a finding's views last for its call.
    std::u16string cBuffer;
    std::u16string rBuffer;
    // The usual pairs, counted apart and added to the figures at the end.
    std::int64_t usual = 0;
    for (std::int16_t n = 1; n <= MaxTextNumber; ++n) {
        const TextView c = checked.GetTranslationText(n);
        const TextView r = reference.GetTranslationText(n);
        // The usual pair, both texts defined once and read off their bytes,
        // with as many "%" and no rule to ask, only counts.
        const bool once = checked.GetTranslationNb(n) <= 1;
        rules::TextMarks cMarks;
        rules::TextMarks rMarks;
        const bool taken = once && !c.empty() && !r.empty() && c.IsStored() && r.IsStored() &&
                           rules::MarksOfBytes(c.Bytes(), cMarks) &&
                           rules::MarksOfBytes(r.Bytes(), rMarks);
        // The walk's marks stay its own: any other pair takes them again.
        if (taken && cMarks.percents == rMarks.percents &&
            !(added.any && AskedRules(added, c, cMarks, r, rMarks).Any())) {
            ++usual;
            continue;
        }
        // A number that neither file defines, once at most, has nothing to say.
        if (once && c.empty() && r.empty()) {
            continue;
        }
        CheckText(stats, out, added, n, reference, checked, cBuffer, rBuffer);
    }
    stats.referenceTexts += usual;
    stats.defined += usual;
}

CheckStats Check(const cTranslationCompare& reference, const cTranslationCompare& checked,
                 const FindingVisitor* visit, const CheckSelection& checks) {
    CheckStats stats;
    const Tally out(stats, visit);
    const bool survey =
        checks.Has(FindingKind::MetadataName) || checks.Has(FindingKind::NotALanguageFile);
    MetadataSurvey metadata = survey ? SurveyMetadata(checked) : MetadataSurvey{};
    if (checks.Has(FindingKind::NotALanguageFile)) {
        CheckLanguageFile(out, checked, metadata);
    }
    if (!checks.Has(FindingKind::MetadataName)) {
        metadata = MetadataSurvey{};
    }
    CheckMetadata(out, reference, checked, metadata);
    CheckLines(out, checked, metadata, visit != nullptr);
    CheckTexts(stats, out, checks, reference, checked);
    return stats;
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
                         const FindingVisitor& visit, const CheckSelection& checks) {
    return Check(reference, checked, &visit, checks);
}

CheckStats CountFindings(const cTranslationCompare& reference, const cTranslationCompare& checked,
                         const CheckSelection& checks) {
    return Check(reference, checked, nullptr, checks);
}

CheckFindings CompareTranslations(const cTranslationCompare& reference,
                                  const cTranslationCompare& checked,
                                  const CheckSelection& checks) {
    CheckFindings result;
    result.stats = VisitFindings(
        reference, checked,
        [&](const Finding& finding) {
            // Kept findings hold their texts decoded, whatever their length.
            Finding& kept = result.findings.emplace_back(finding);
            kept.value = result.texts.emplace_back(finding.value.Decoded());
            kept.referenceValue = result.texts.emplace_back(finding.referenceValue.Decoded());
            kept.expectedArguments = result.texts.emplace_back(finding.expectedArguments.Decoded());
            kept.foundArguments = result.texts.emplace_back(finding.foundArguments.Decoded());
        },
        checks);
    return result;
}

} // namespace tesmora
