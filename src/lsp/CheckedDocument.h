#pragma once

#include "check/Finding.h"
#include "lsp/TextDocument.h"
#include "model/cTranslationCompare.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora::lsp {

/// The reference a document is checked against, as the server holds it.
struct Reference {
    /// Where it was looked for; empty when no candidate was found at all.
    std::u16string path;
    /// Loaded when `failure` is empty.
    cTranslationCompare store;
    /// Why it could not be read, such as "no such file".
    std::u16string failure;
    /// True when the store holds the reference.
    bool Loaded() const { return failure.empty() && store.TransLoaded; }
};

/// What one line of a language file defines.
struct LineRole {
    enum class Kind { None, Text, Metadata } kind = Kind::None;
    /// The text number (Text only).
    std::int16_t number = 0;
    /// The metadata name (Metadata only).
    std::u16string key;
};

/// The key and value of a line, as UTF-16 columns: the key ends where the
/// character before the "=" starts, the value starts after the character that follows it.
struct LineColumns {
    std::uint32_t keyEnd = 0;
    std::uint32_t valueStart = 0;
    std::uint32_t lineEnd = 0;
};

/// Where the key and the value of the UTF-8 `line` lie, split by the store's
/// own grammar; nothing for a line that defines neither a text nor a metadata entry.
std::optional<LineColumns> LineColumnsOf(std::string_view line);

/// One fault found in a document, in the editor's terms: a range whose
/// columns count UTF-16 units, and words.
struct Problem {
    /// The finding's kind; none for a fault of the reference itself.
    std::optional<FindingKind> kind;
    /// The kind's name, such as "missing".
    std::string code;
    Severity severity = Severity::Error;
    std::int16_t text = 0;
    /// The metadata name, for a metadata finding.
    std::u16string name;
    TextRange range;
    /// The report line without its severity prefix, in UTF-8.
    std::string message;
    /// The 1-based line of the reference that the fault is about; 0 for none.
    std::uint32_t referenceLine = 0;
    /// The 1-based lines of the document that hold the fault's text, in
    /// file order (a duplicate has several).
    std::vector<std::uint32_t> lines;
};

/// One open language file as last checked: its store, what each line
/// defines, and its problems. It knows nothing of the protocol.
class CheckedDocument {
public:
    /// Checks `document`, found at `path`, against `reference`; against
    /// itself when `reference` is null (the document is the reference).
    void Check(const TextDocument& document, std::u16string_view path, const Reference* reference);

    /// The document's store.
    const cTranslationCompare& Store() const { return store_; }
    /// The problems, in the order of the report's lines.
    const std::vector<Problem>& Problems() const { return problems_; }
    /// What line `line` (0-based) defines.
    LineRole RoleOf(std::uint32_t line) const;
    /// What kind of line line `line` is, without looking up its key.
    LineRole::Kind KindOf(std::uint32_t line) const;
    /// The 0-based line of the first text definition; none when there is none.
    std::optional<std::uint32_t> FirstTextLine() const { return firstTextLine_; }
    /// The 0-based line before which text `number` goes, in number order:
    /// the line after the last definition of the nearest lower number, or
    /// the first text line. May be the document's line count.
    std::uint32_t PlaceOfText(std::int16_t number, const TextDocument& document) const;
    /// The 1-based line of the last metadata entry; 0 when there is none.
    std::uint32_t LastMetadataLine() const { return lastMetadataLine_; }
    /// True when the document was checked against itself: it is the
    /// reference, or its reference cannot be read.
    bool SelfChecked() const { return selfChecked_; }
    /// True when the document is the reference itself.
    bool IsReference() const { return isReference_; }
    /// The document's size made it unreadable: why, in UTF-8; empty otherwise.
    const std::string& LoadFailure() const { return loadFailure_; }

private:
    void AddProblem(const Finding& finding, const TextDocument& document,
                    const Reference* reference);
    void IndexLines(const TextDocument& document);

    cTranslationCompare store_;
    std::vector<Problem> problems_;
    // Line (0-based) to the number it defines, or -1 - the index of its
    // metadata entry, or 0 for none.
    std::vector<std::int32_t> roles_;
    std::optional<std::uint32_t> firstTextLine_;
    bool selfChecked_ = false;
    bool isReference_ = false;
    std::uint32_t lastMetadataLine_ = 0;
    std::string loadFailure_;
};

} // namespace tesmora::lsp
