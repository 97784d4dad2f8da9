#include "lsp/DocumentFeatures.h"

#include "check/rules/Accelerators.h"
#include "check/rules/Blanks.h"
#include "check/rules/Characters.h"
#include "check/rules/FormatConversions.h"
#include "util/TextCodec.h"
#include "util/mMisc.h"

#include <algorithm>
#include <map>
#include <set>

namespace tesmora::lsp {
namespace {

std::string Utf8(std::u16string_view text) {
    return text::ToUtf8(text);
}

// A fence that no run of backticks in `text` can close.
std::string CodeBlock(std::string_view text) {
    // A text whose longest run is 3 backticks gets a fence of 4; a text with none gets the minimum
    // of 3.
    std::size_t longest = 0;
    std::size_t run = 0;
    for (const char c : text) {
        run = c == '`' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    const std::string fence(std::max<std::size_t>(3, longest + 1), '`');
    return fence + "\n" + std::string(text) + "\n" + fence + "\n";
}

std::string ReferencePlace(const Reference& reference, std::uint32_t line) {
    return Utf8(cTranslationCompare::GetFileName(reference.path)) + ", line " +
           std::to_string(line);
}

// The UTF-8 value of line `line`, as the store splits it.
std::string_view LineValue(const TextDocument& document, std::uint32_t line) {
    const std::string_view text = document.Line(line);
    const std::optional<LineColumns> split = LineColumnsOf(text);
    if (!split) {
        return {};
    }
    // valueStart is a UTF-16 column and has to be turned back into a byte offset before it can cut
    // the UTF-8 line. The result is a view into the document's text.
    return text.substr(ByteOf(text, split->valueStart, PositionEncoding::Utf16));
}

// Inserts whole lines before line `line`, or at the end when the document has no such line.
TextChange InsertLines(const TextDocument& document, std::uint32_t line, const std::string& lines) {
    // `lines` must come without a final line end; each branch adds the one it needs.
    const std::string eol(document.LineEnd());
    if (line < document.StoredLineCount()) {
        return {{{line, 0}, {line, 0}}, lines + eol};
    }
    // Here the last editor line is taken as empty, so the text goes at its column 0 and brings its
    // own line end.
    if (document.LineCount() > document.StoredLineCount() || document.Text().empty()) {
        const TextPoint end{document.LineCount() - 1, 0};
        return {{end, end}, lines + eol};
    }
    // The last line has no line end, so one goes in front: adding "2 = B" to a document that is
    // just "1 = A" appends a line end and then "2 = B".
    const TextPoint end = document.LineEndPoint(document.LineCount() - 1, PositionEncoding::Utf16);
    return {{end, end}, eol + lines};
}

// Removes whole lines, given 0-based and in order; a run that reaches the
// last line takes the line end before it instead.
std::vector<TextChange> RemoveLines(const TextDocument& document,
                                    std::vector<std::uint32_t> lines) {
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    std::vector<TextChange> changes;
    for (std::size_t i = 0; i < lines.size();) {
        std::size_t j = i;
        while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1) {
            ++j;
        }
        const std::uint32_t first = lines[i];
        const std::uint32_t last = lines[j];
        TextRange range;
        if (last + 1 < document.LineCount()) {
            range = {{first, 0}, {last + 1, 0}};
        } else if (first > 0) {
            range = {document.LineEndPoint(first - 1, PositionEncoding::Utf16),
                     document.LineEndPoint(last, PositionEncoding::Utf16)};
        } else {
            range = {{0, 0}, document.LineEndPoint(last, PositionEncoding::Utf16)};
        }
        changes.push_back({range, ""});
        i = j + 1;
    }
    return changes;
}

// `value` with the blanks at each end that differs from `reference`'s made
// the reference's own.
std::u16string MatchBlanks(std::u16string_view reference, std::u16string_view value) {
    const rules::WhitespaceCheck blanks = rules::CheckWhitespace(reference, value);
    auto lead = [](std::u16string_view text) {
        std::size_t n = 0;
        while (n < text.size() && rules::IsBlank(text[n])) {
            ++n;
        }
        return n;
    };
    auto trail = [](std::u16string_view text) {
        std::size_t n = 0;
        while (n < text.size() && rules::IsBlank(text[text.size() - 1 - n])) {
            ++n;
        }
        return n;
    };
    std::u16string start(value.substr(0, lead(value)));
    // Cutting the start off first keeps an all-blank value from being counted at both ends: for
    // two spaces, start takes both, and core and end are empty.
    std::u16string_view core = value.substr(start.size());
    std::u16string end(core.substr(core.size() - trail(core)));
    core.remove_suffix(end.size());
    // With a reference of "Open " and a value of " Ouvrir", the start becomes empty and the end
    // one space, which gives "Ouvrir ".
    if (blanks.start) {
        start = reference.substr(0, lead(reference));
    }
    if (blanks.end) {
        end = reference.substr(reference.size() - std::min(trail(reference), reference.size()));
    }
    return start + std::u16string(core) + end;
}

std::string TextLine(std::int16_t number, std::u16string_view value) {
    return std::to_string(number) + " = " + Utf8(value);
}

std::string TextHover(const CheckedDocument& checked, const Reference* reference,
                      std::int16_t number) {
    const std::string title = "**Text #" + std::to_string(number) + "**";
    if (reference == nullptr) {
        return title + " (this file is the reference)\n";
    }
    const std::u16string value = reference->store.GetTranslation(number);
    const std::uint32_t line = reference->store.GetTranslationLine(number);
    // A definition without a value is reported like no definition, so no empty code block is
    // shown.
    if (line == 0 || value.empty()) {
        return title + ": the reference (" +
               Utf8(cTranslationCompare::GetFileName(reference->path)) + ") does not define it\n";
    }
    std::string hover = title + " in the reference (" + ReferencePlace(*reference, line) + "):\n\n";
    hover += CodeBlock(Utf8(value));
    const rules::FormatText format = rules::ReadFormat(value);
    std::string variables;
    for (const rules::Conversion& conversion : format.conversions) {
        variables +=
            (variables.empty() ? "`" : ", `") +
            Utf8(std::u16string_view(value).substr(conversion.span.start, conversion.span.length)) +
            "`";
    }
    // When ReadFormat does not take the value for a format, the count replaces any conversions
    // collected above.
    const std::int64_t signs = mMisc::CountOccurrences(u"%", value);
    if (!format.IsFormat() && signs > 0) {
        // Not a format text, such as a date pattern: only the count of "%" is checked.
        variables = std::to_string(signs) + " \"%\" (no format text)";
    }
    const std::u16string_view letter = rules::ShortcutLetter(value);
    hover += "\nVariables: " + (variables.empty() ? std::string("none") : variables);
    // The two blanks before the line feed are a Markdown line break, which puts the shortcut on
    // its own line.
    hover += "  \nShortcut: " + (letter.empty() ? std::string("none") : "**" + Utf8(letter) + "**");
    (void)checked;
    return hover + "\n";
}

std::string MetadataHover(const Reference* reference, std::u16string_view key) {
    const std::string name = "**" + Utf8(key) + "**";
    if (reference == nullptr) {
        return name + " (this file is the reference)\n";
    }
    const std::uint32_t line = reference->store.GetTransMetadataLine(key);
    if (line == 0) {
        return "The reference does not set " + name + "\n";
    }
    return name + " in the reference (" + ReferencePlace(*reference, line) + "):\n\n" +
           CodeBlock(Utf8(reference->store.GetTransMetadata(key)));
}

} // namespace

std::optional<std::string> HoverText(const CheckedDocument& checked, const Reference* reference,
                                     std::uint32_t line) {
    const LineRole role = checked.RoleOf(line);
    // Tested before the switch because the hover functions read the reference's store; they take a
    // null reference to mean that the file is the reference itself. A line without a role gets no
    // hover even when the reference cannot be read.
    if (role.kind != LineRole::Kind::None && reference != nullptr && !reference->Loaded()) {
        return "The reference " + Utf8(reference->path) + " cannot be read (" +
               Utf8(reference->failure) + ")\n";
    }
    switch (role.kind) {
    case LineRole::Kind::Text:
        return TextHover(checked, reference, role.number);
    case LineRole::Kind::Metadata:
        return MetadataHover(reference, role.key);
    case LineRole::Kind::None:
        break;
    }
    return std::nullopt;
}

// Returns the store's 1-based line unchanged, with 0 for an unloaded reference, a line without a
// role or an entry the reference lacks.
std::uint32_t DefinitionLine(const CheckedDocument& checked, const Reference& reference,
                             std::uint32_t line) {
    if (!reference.Loaded()) {
        return 0;
    }
    const LineRole role = checked.RoleOf(line);
    switch (role.kind) {
    case LineRole::Kind::Text:
        return reference.store.GetTranslationLine(role.number);
    case LineRole::Kind::Metadata:
        return reference.store.GetTransMetadataLine(role.key);
    case LineRole::Kind::None:
        break;
    }
    return 0;
}

std::vector<TextProposal> TextProposals(const CheckedDocument& checked, const Reference& reference,
                                        const TextDocument& document, TextPoint point) {
    std::vector<TextProposal> proposals;
    if (!reference.Loaded() || point.line >= document.LineCount()) {
        return proposals;
    }
    const std::string_view line = document.Line(point.line);
    // The cursor must come out no larger than the line's size, since substr throws
    // std::out_of_range beyond it.
    const std::size_t cursor = ByteOf(line, point.column, PositionEncoding::Utf16);
    const std::string_view before = line.substr(0, cursor);
    const std::string_view after = line.substr(cursor);
    // Only where a new line is being typed: digits so far, nothing after.
    const auto blank = [](char c) {
        return c == ' ' || c == '\t';
    };
    // An empty line passes both tests and gets every proposal. With the cursor after "12", the
    // line "12" passes as well, while "12 = A" fails on the "=" behind the cursor.
    if (!std::all_of(before.begin(), before.end(),
                     [&](char c) { return (c >= '0' && c <= '9') || blank(c); }) ||
        !std::all_of(after.begin(), after.end(), blank)) {
        return proposals;
    }
    // The digits typed so far do not narrow the list; each proposal replaces them, from column 0
    // to the cursor, and blanks after the cursor stay.
    const TextRange replaces{{point.line, 0},
                             {point.line, ColumnOf(line, before.size(), PositionEncoding::Utf16)}};
    for (const Problem& problem : checked.Problems()) {
        if (problem.kind == FindingKind::Missing) {
            proposals.push_back(
                {problem.text, Utf8(reference.store.GetTranslation(problem.text)), replaces});
        }
    }
    return proposals;
}

std::vector<QuickFix> QuickFixes(const CheckedDocument& checked, const Reference* reference,
                                 const TextDocument& document, std::uint32_t first,
                                 std::uint32_t last) {
    std::vector<QuickFix> fixes;
    // Fixes that need the reference's text test `usable`; removing lines and renaming a key work
    // without it.
    const Reference* usable = reference != nullptr && reference->Loaded() ? reference : nullptr;
    const std::vector<Problem>& problems = checked.Problems();
    std::set<std::pair<std::string, std::int16_t>> offered;
    bool missingHere = false;
    for (std::size_t i = 0; i < problems.size(); ++i) {
        const Problem& problem = problems[i];
        // The range tests come before the insert, so a problem outside the asked lines does not
        // use up its code and text. The insert then fails for the second copy of a finding that
        // shows at several lines, which leaves one fix for it.
        if (!problem.kind || problem.range.start.line < first || problem.range.start.line > last ||
            !offered.insert({problem.code, problem.text}).second) {
            continue;
        }
        const std::string number = std::to_string(problem.text);
        std::vector<std::uint32_t> lines;
        for (const std::uint32_t line : problem.lines) {
            lines.push_back(line - 1);
        }
        switch (*problem.kind) {
        case FindingKind::Missing:
            if (usable != nullptr) {
                missingHere = true;
                fixes.push_back({"Add text #" + number,
                                 {InsertLines(document, checked.PlaceOfText(problem.text, document),
                                              TextLine(problem.text, usable->store.GetTranslation(
                                                                         problem.text)))},
                                 {i},
                                 true});
            }
            break;
        case FindingKind::Extra:
            fixes.push_back({"Remove text #" + number, RemoveLines(document, lines), {i}, true});
            break;
        case FindingKind::Duplicate:
            if (lines.size() < 2) {
                break;
            }
            lines.pop_back();
            fixes.push_back({"Keep the last definition of text #" + number,
                             RemoveLines(document, lines),
                             {i},
                             true});
            break;
        case FindingKind::VersionMismatch: {
            if (usable == nullptr) {
                break;
            }
            const std::string version = Utf8(usable->store.GetTransMetadata(u"version"));
            const std::uint32_t line = checked.Store().GetTransMetadataLine(u"version");
            TextChange change;
            if (line != 0) {
                const std::optional<LineColumns> split = LineColumnsOf(document.Line(line - 1));
                change = {{{line - 1, split ? split->valueStart : 0},
                           {line - 1, split ? split->lineEnd : 0}},
                          version};
            } else {
                // LastMetadataLine is 1-based, so read as a 0-based line it names the one after
                // the last entry: 3 inserts below the third line. With no metadata it is 0 and the
                // version goes to the top.
                change = InsertLines(document, checked.LastMetadataLine(), "version = " + version);
            }
            fixes.push_back({"Set the version to " + version, {change}, {i}, true});
            break;
        }
        case FindingKind::MetadataName: {
            // Without lines, AddProblem marks the whole first line instead of a key, and the
            // rename would overwrite it.
            if (problem.lines.empty()) {
                break;
            }
            const std::string name = Utf8(problem.name);
            fixes.push_back({"Rename the key to " + name, {{problem.range, name}}, {i}, true});
            break;
        }
        case FindingKind::Blank:
        case FindingKind::Whitespace: {
            if (usable == nullptr || problem.lines.empty()) {
                break;
            }
            // The last definition is the one whose value is used, so this line and the value read
            // below belong together.
            const std::uint32_t line = problem.lines.back() - 1;
            const std::optional<LineColumns> split = LineColumnsOf(document.Line(line));
            if (!split) {
                break;
            }
            const std::u16string wanted = usable->store.GetTranslation(problem.text);
            const std::u16string value = checked.Store().GetTranslation(problem.text);
            const bool blank = problem.kind == FindingKind::Blank;
            fixes.push_back({blank ? "Put the reference text in place of the blanks"
                                   : "Match the reference's blanks",
                             {{{{line, split->valueStart}, {line, split->lineEnd}},
                               Utf8(blank ? wanted : MatchBlanks(wanted, value))}},
                             {i},
                             true});
            break;
        }
        default:
            break;
        }
    }
    // missingHere is set only with a usable reference, so `usable` is not null in here. The fix
    // takes in the missing texts of the whole document, not just those in the asked lines.
    if (missingHere) {
        // Every missing text, each before the line its number goes before.
        std::map<std::uint32_t, std::string> inserts;
        QuickFix all;
        for (std::size_t i = 0; i < problems.size(); ++i) {
            if (problems[i].kind != FindingKind::Missing) {
                continue;
            }
            const std::int16_t n = problems[i].text;
            // Texts with the same place share one change, joined by line ends as InsertLines
            // expects. If 5 and 8 are defined, 6 and 7 both go below 5 and become two lines of one
            // insert, in the order of the problems.
            std::string& lines = inserts[checked.PlaceOfText(n, document)];
            lines += (lines.empty() ? "" : std::string(document.LineEnd())) +
                     TextLine(n, usable->store.GetTranslation(n));
            all.problems.push_back(i);
        }
        // A single missing text already has its own fix from the loop above.
        if (all.problems.size() > 1) {
            all.title = "Add all " + std::to_string(all.problems.size()) + " missing texts";
            for (const auto& [line, lines] : inserts) {
                all.changes.push_back(InsertLines(document, line, lines));
            }
            fixes.push_back(std::move(all));
        }
    }
    return fixes;
}

std::vector<OutlineEntry> Outline(const CheckedDocument& checked, const TextDocument& document) {
    std::vector<OutlineEntry> entries;
    for (std::uint32_t line = 0; line < document.LineCount(); ++line) {
        // KindOf gives the kind without fetching a metadata key; only text lines go on to RoleOf,
        // which finds their number in roles_ directly.
        const LineRole::Kind kind = checked.KindOf(line);
        if (kind == LineRole::Kind::None) {
            continue;
        }
        const std::string_view text = document.Line(line);
        const std::optional<LineColumns> split = LineColumnsOf(text);
        OutlineEntry entry;
        entry.range = {{line, 0}, document.LineEndPoint(line, PositionEncoding::Utf16)};
        entry.selection = {{line, 0}, {line, split ? split->keyEnd : 0}};
        const std::string value(LineValue(document, line));
        if (kind == LineRole::Kind::Text) {
            // Gives "12: Open" for text 12, or just "12" when the value is empty.
            entry.name =
                std::to_string(checked.RoleOf(line).number) + (value.empty() ? "" : ": " + value);
        } else {
            // The key as the line writes it: the store's walk to an entry
            // would make a long outline cost its square.
            entry.kind = OutlineEntry::Kind::Metadata;
            entry.name =
                text.substr(0, split ? ByteOf(text, split->keyEnd, PositionEncoding::Utf16) : 0);
            entry.detail = value;
            if (entry.name.empty()) {
                entry.name = "(no name)";
            }
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace tesmora::lsp
