#pragma once

#include "lsp/CheckedDocument.h"
#include "lsp/TextDocument.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// What the translator gets beside the diagnostics, worked out from a checked
/// document and its reference. Columns count UTF-16 units; nothing here knows
/// the protocol.
namespace tesmora::lsp {

/// The words shown on a hover, in Markdown; `reference` is null for the
/// reference itself.
std::optional<std::string> HoverText(const CheckedDocument& checked, const Reference* reference,
                                     std::uint32_t line);

/// The 1-based line of the reference that line `line` of the document
/// stands for: its text or its metadata entry; 0 for none.
std::uint32_t DefinitionLine(const CheckedDocument& checked, const Reference& reference,
                             std::uint32_t line);

/// A text number offered at the start of a line.
struct TextProposal {
    std::int16_t number = 0;
    /// The reference's text, in UTF-8.
    std::string referenceText;
    /// What the typed number replaces: from the line's start to the cursor.
    TextRange replaces;
};

/// The missing text numbers, when `point` stands where a line's key is typed
/// (nothing but digits and blanks before it).
std::vector<TextProposal> TextProposals(const CheckedDocument& checked, const Reference& reference,
                                        const TextDocument& document, TextPoint point);

/// One change of a quick fix.
struct TextChange {
    TextRange range;
    std::string newText;
};

/// A quick fix: its title, its changes, and the problems it mends.
struct QuickFix {
    std::string title;
    std::vector<TextChange> changes;
    std::vector<std::size_t> problems;
    bool preferred = false;
};

/// The fixes for the problems that lie on lines `first` to `last` (0-based).
std::vector<QuickFix> QuickFixes(const CheckedDocument& checked, const Reference* reference,
                                 const TextDocument& document, std::uint32_t first,
                                 std::uint32_t last);

/// An entry of the document's outline.
struct OutlineEntry {
    enum class Kind { Text, Metadata } kind = Kind::Text;
    /// "12: Ouvrir" for a text, the name for metadata.
    std::string name;
    /// The metadata's value.
    std::string detail;
    TextRange range;
    TextRange selection;
};

/// The metadata entries and the texts, in line order.
std::vector<OutlineEntry> Outline(const CheckedDocument& checked, const TextDocument& document);

} // namespace tesmora::lsp
