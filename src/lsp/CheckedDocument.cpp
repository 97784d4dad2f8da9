/*
 * Turns one language file's text into a store, a per-line index and a list of problems placed in
 * editor columns. Check loads the text first, then IndexLines fills the index from the store, and
 * only then are the findings visited, because AddProblem places a missing text through
 * PlaceOfText, which reads firstTextLine_. Line numbers from the store and the findings are
 * 1-based with 0 for none, while ranges and roles_ count from 0, so the code subtracts 1 when it
 * crosses over. Columns count UTF-16 units.
 */
#include "lsp/CheckedDocument.h"

#include "check/CheckSelection.h"
#include "check/LineParts.h"
#include "check/ReportText.h"
#include "model/LanguageFileReader.h"
#include "util/TextCodec.h"

#include <algorithm>

namespace tesmora::lsp {
namespace {

TextRange WholeLine(const TextDocument& document, std::uint32_t line) {
    return {{line, 0}, document.LineEndPoint(line, PositionEncoding::Utf16)};
}

// The value of a line that defines one, else the whole line.
TextRange ValueRange(const TextDocument& document, std::uint32_t line) {
    const std::optional<LineColumns> split = LineColumnsOf(document.Line(line));
    if (!split) {
        return WholeLine(document, line);
    }
    return {{line, split->valueStart}, {line, split->lineEnd}};
}

std::string MessageOf(const Finding& finding) {
    LineParts parts;
    AppendFindingParts(parts, finding);
    std::string message;
    // The first part is the severity prefix, which Problem::message leaves out, so
    // AppendFindingParts must yield at least one part for subspan(1) to be valid.
    for (const TextView& part : parts.Parts().subspan(1)) {
        ForEachPiece(part, [&](std::u16string_view piece) { text::AppendUtf8(message, piece); });
    }
    return message;
}

} // namespace

std::optional<LineColumns> LineColumnsOf(std::string_view line) {
    // The editor's text is UTF-8, and the store reads it as such.
    const LanguageFileReader reader;
    const LineSplit split = reader.Split(line, line.find('='));
    if (split.kind != LineKind::Text && split.kind != LineKind::Metadata) {
        return std::nullopt;
    }
    // The key starts the line, so its length in code units is where it ends.
    std::u16string key(split.keyBytes.size(), u'\0');
    LineColumns columns;
    // The buffer has one unit per key byte, which is enough because UTF-8 never takes fewer bytes
    // than UTF-16 takes units.
    columns.keyEnd = static_cast<std::uint32_t>(reader.DecodeKey(split, key.data()));
    // valueBytes must be a view into `line` for this subtraction to give a byte offset. For "12 =
    // Hé" the columns are keyEnd 2, valueStart 5 and lineEnd 7, although the line has 8 bytes.
    const auto valueStart = static_cast<std::size_t>(split.valueBytes.data() - line.data());
    columns.valueStart = ColumnOf(line, valueStart, PositionEncoding::Utf16);
    columns.lineEnd = ColumnOf(line, line.size(), PositionEncoding::Utf16);
    return columns;
}

void CheckedDocument::Check(const TextDocument& document, std::u16string_view path,
                            const Reference* reference) {
    problems_.clear();
    loadFailure_.clear();
    isReference_ = reference == nullptr;
    store_.KeepIgnoredLines(true);
    if (!store_.LoadFromBytes(document.Text(), path)) {
        loadFailure_ =
            "The document is " + text::ToUtf8(store_.LoadFailure()) + " and is not checked";
        // With no roles, every line reads as defining nothing, and the one problem below has no
        // kind, so QuickFixes passes over it.
        roles_.clear();
        firstTextLine_.reset();
        lastMetadataLine_ = 0;
        Problem problem;
        problem.code = "not-checked";
        problem.range = WholeLine(document, 0);
        problem.message = loadFailure_;
        problems_.push_back(std::move(problem));
        return;
    }
    IndexLines(document);
    const bool usable = reference != nullptr && reference->Loaded();
    if (reference != nullptr && !usable) {
        Problem problem;
        problem.code = "reference";
        problem.range = WholeLine(document, 0);
        problem.message =
            reference->path.empty()
                ? "No reference file was found: name one in the tesmora.reference setting"
                : "The reference file " + text::ToUtf8(reference->path) + " cannot be read (" +
                      text::ToUtf8(reference->failure) + ")";
        problems_.push_back(std::move(problem));
    }
    // Without a reference the document still shows its own faults.
    selfChecked_ = !usable;
    const cTranslationCompare& against = usable ? reference->store : store_;
    // The editor gets every check, not only the window's report.
    VisitFindings(
        against, store_,
        [&](const Finding& finding) {
            AddProblem(finding, document, usable ? reference : nullptr);
        },
        CheckSelection::All());
}

void CheckedDocument::IndexLines(const TextDocument& document) {
    // The metadata lines in one walk: looking each entry up by its index
    // would walk the entries before it, and a long file would cost its square.
    std::vector<std::uint32_t> metadataLines;
    // Entry i of this walk must be the entry that GetMetadata(i) returns, as roles_ keeps only the
    // index.
    store_.VisitMetadata(
        [&](const MetadataEntry&, std::uint32_t line) { metadataLines.push_back(line); });
    lastMetadataLine_ = metadataLines.empty() ? 0 : metadataLines.back();
    // Room for the lines up to the last that defines something, so that a
    // file of blank lines costs nothing here.
    std::uint32_t last = lastMetadataLine_;
    for (std::int16_t n = 1; n <= MaxTextNumber; ++n) {
        last = std::max(last, store_.GetTranslationLine(n));
    }
    // `last` is a 1-based line, so it is also the number of entries needed to reach it; lines past
    // the end of roles_ count as defining nothing.
    roles_.assign(std::min(last, document.LineCount()), 0);
    firstTextLine_.reset();
    for (std::int16_t n = 1; n <= MaxTextNumber; ++n) {
        if (store_.GetTranslationNb(n) == 0) {
            continue;
        }
        for (const std::uint32_t line : store_.GetDefinitionLines(n)) {
            if (line >= 1 && line <= roles_.size()) {
                roles_[line - 1] = n;
                // Numbers need not rise through the file, so the smallest line of all definitions
                // is kept; value_or makes the first one compare with itself.
                firstTextLine_ = std::min(firstTextLine_.value_or(line - 1), line - 1);
            }
        }
    }
    for (std::size_t i = 0; i < metadataLines.size(); ++i) {
        const std::uint32_t line = metadataLines[i];
        if (line >= 1 && line <= roles_.size()) {
            // Entry 0 is stored as -1 and entry 2 as -3, so 0 stays free for lines without a role;
            // RoleOf undoes it with -1 - (-3) = 2.
            roles_[line - 1] = -1 - static_cast<std::int32_t>(i);
        }
    }
}

LineRole::Kind CheckedDocument::KindOf(std::uint32_t line) const {
    if (line >= roles_.size() || roles_[line] == 0) {
        return LineRole::Kind::None;
    }
    return roles_[line] > 0 ? LineRole::Kind::Text : LineRole::Kind::Metadata;
}

LineRole CheckedDocument::RoleOf(std::uint32_t line) const {
    LineRole role;
    if (line >= roles_.size() || roles_[line] == 0) {
        return role;
    }
    if (roles_[line] > 0) {
        role.kind = LineRole::Kind::Text;
        role.number = static_cast<std::int16_t>(roles_[line]);
        return role;
    }
    role.kind = LineRole::Kind::Metadata;
    role.key = store_.GetMetadata(static_cast<std::size_t>(-1 - roles_[line])).Key;
    return role;
}

std::uint32_t CheckedDocument::PlaceOfText(std::int16_t number,
                                           const TextDocument& document) const {
    for (std::int16_t lower = static_cast<std::int16_t>(number - 1); lower >= 1; --lower) {
        const std::uint32_t line = store_.GetTranslationLine(lower);
        if (line != 0) {
            return line; // 1-based, so the line after it
        }
    }
    return firstTextLine_.value_or(document.StoredLineCount());
}

void CheckedDocument::AddProblem(const Finding& finding, const TextDocument& document,
                                 const Reference* reference) {
    Problem problem;
    problem.kind = finding.kind;
    problem.code = KindInfo(finding.kind).name;
    problem.severity = finding.severity;
    problem.text = finding.text;
    problem.name = finding.name;
    problem.message = MessageOf(finding);
    if (finding.text != 0 && reference != nullptr) {
        problem.referenceLine = reference->store.GetTranslationLine(finding.text);
    }
    const std::uint32_t lastLine = std::max<std::uint32_t>(document.StoredLineCount(), 1) - 1;
    switch (finding.kind) {
    case FindingKind::Missing: {
        // No line holds it: it shows where it would go.
        const std::uint32_t line = std::min(PlaceOfText(finding.text, document), lastLine);
        problem.range = WholeLine(document, line);
        problems_.push_back(std::move(problem));
        return;
    }
    case FindingKind::IgnoredLine:
        problem.lines = finding.lines.ToVector();
        problem.range = WholeLine(document, finding.lines.empty() ? 0 : finding.lines.front() - 1);
        problems_.push_back(std::move(problem));
        return;
    default:
        break;
    }
    problem.lines = finding.lines.ToVector();
    if (finding.kind == FindingKind::MetadataName && !finding.lines.empty()) {
        // The name is at fault, not the value.
        const std::uint32_t line = finding.lines.front() - 1;
        const std::optional<LineColumns> split = LineColumnsOf(document.Line(line));
        // Stops at the key's end, so that QuickFixes can replace exactly this range with the right
        // name; a line that does not split gives an empty range.
        problem.range = {{line, 0}, {line, split ? split->keyEnd : 0}};
        problems_.push_back(std::move(problem));
        return;
    }
    if (finding.lines.empty()) {
        problem.range = WholeLine(document, 0);
        problems_.push_back(std::move(problem));
        return;
    }
    // A text defined several times shows at each of its lines; the part at
    // fault lies in the value that is used, the last.
    for (const std::uint32_t line : finding.lines) {
        // Each copy has the same code, text and full list of lines; only the range differs, and
        // QuickFixes goes by code and text to offer one fix for them.
        problems_.push_back(problem);
        TextRange range = ValueRange(document, line - 1);
        if (finding.span.length != 0 && line == finding.lines.back() &&
            range.start.line == range.end.line) {
            // The span counts from the value's start in UTF-16 units, so it adds to the column
            // directly, and both ends are held inside the line. A value at column 5 with a span of
            // start 3 and length 2 gives columns 8 to 10.
            const std::uint32_t start =
                std::min(range.start.column + finding.span.start, range.end.column);
            range = {{range.start.line, start},
                     {range.start.line, std::min(start + finding.span.length, range.end.column)}};
        }
        problems_.back().range = range;
    }
}

} // namespace tesmora::lsp
