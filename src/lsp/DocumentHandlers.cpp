/*
 * Turns protocol messages about documents into calls on the workspace and the document features,
 * and their results back into JSON. Handle picks a member function by method name and message
 * kind; that function parses the parameters, finds the document and answers. The notification
 * handlers update the workspace and answer null, and fresh diagnostics go out only when
 * PublishDirty runs after them. The request handlers take their document through Checked, so they
 * read results that belong to the current text. Columns arrive and leave in the client's encoding
 * while the features count UTF-16 units, so they are converted at this border.
 */
#include "lsp/DocumentHandlers.h"

#include "lsp/DocumentFeatures.h"
#include "util/TextCodec.h"

#include <algorithm>
#include <map>
#include <utility>

namespace tesmora::lsp {
namespace {

using nlohmann::json;
namespace p = protocol;

// Escapes what a snippet would read as its own markup.
std::string SnippetText(std::string_view text) {
    // The text lands inside a placeholder such as ${1:...}, where a bare closing brace would end
    // it early and a dollar sign would start a variable. "5$ {a}" becomes "5\$ {a\}"; the opening
    // brace needs no escape.
    std::string escaped;
    for (const char c : text) {
        if (c == '\\' || c == '$' || c == '}') {
            escaped.push_back('\\');
        }
        escaped.push_back(c);
    }
    return escaped;
}

// Only changes the type: the column stays in whatever encoding the client sent, so the caller must
// still convert it or pass the encoding along.
TextPoint PointOf(const p::Position& position) {
    return {position.line, position.character};
}

} // namespace

// The workspace and the client profile are held by reference and must outlive this object. Because
// the profile is read anew on each use, values that are settled after construction still take
// effect.
DocumentHandlers::DocumentHandlers(Workspace& workspace, const ClientProfile& client, Send send,
                                   LogError logError)
    : workspace_(workspace), client_(client), send_(std::move(send)),
      logError_(std::move(logError)) {}

std::optional<json> DocumentHandlers::Handle(MessageKind kind, std::string_view method,
                                             const json& params) {
    // Pairs a handler with the one kind of message it accepts, so that a request's answer and a
    // notification's null cannot be mixed up.
    struct Route {
        MessageKind kind;
        json (DocumentHandlers::*handle)(const json&);
    };
    constexpr MessageKind Request = MessageKind::Request;
    constexpr MessageKind Notification = MessageKind::Notification;
    // Built once, on the first call. The transparent std::less<> lets find take the string_view
    // without making a std::string of it.
    static const std::map<std::string, Route, std::less<>> Routes = {
        {"textDocument/hover", {Request, &DocumentHandlers::OnHover}},
        {"textDocument/definition", {Request, &DocumentHandlers::OnDefinition}},
        {"textDocument/completion", {Request, &DocumentHandlers::OnCompletion}},
        {"textDocument/codeAction", {Request, &DocumentHandlers::OnCodeAction}},
        {"textDocument/documentSymbol", {Request, &DocumentHandlers::OnDocumentSymbol}},
        {"textDocument/didOpen", {Notification, &DocumentHandlers::OnDidOpen}},
        {"textDocument/didChange", {Notification, &DocumentHandlers::OnDidChange}},
        {"textDocument/didClose", {Notification, &DocumentHandlers::OnDidClose}},
        {"textDocument/didSave", {Notification, &DocumentHandlers::OnDidSave}},
        {"workspace/didChangeWatchedFiles",
         {Notification, &DocumentHandlers::OnDidChangeWatchedFiles}},
    };
    const auto route = Routes.find(method);
    // A known method sent as the wrong kind, such as didOpen as a request, counts as not handled.
    // The empty optional differs from a JSON null, which means that a handler ran and had nothing
    // to say.
    if (route == Routes.end() || route->second.kind != kind) {
        return std::nullopt;
    }
    return (this->*route->second.handle)(params);
}

// Throws InvalidParams when the client names a document it has not opened, so callers can use the
// reference without a null test.
OpenDocument& DocumentHandlers::Document(const p::TextDocumentIdentifier& id) {
    OpenDocument* document = workspace_.Find(id.uri);
    if (document == nullptr) {
        throw RequestFault(ErrorCode::InvalidParams, "the document is not open: " + id.uri);
    }
    return *document;
}

// Looks the document up first, so an unknown URI throws before any check starts, then has the
// workspace bring the check results up to date.
OpenDocument& DocumentHandlers::Checked(const p::TextDocumentIdentifier& id) {
    return workspace_.Checked(Document(id));
}

json DocumentHandlers::OnDidOpen(const json& params) {
    auto open = params.get<p::DidOpenParams>();
    workspace_.Open(open.textDocument.uri, std::move(open.textDocument.text),
                    open.textDocument.version);
    return nullptr;
}

json DocumentHandlers::OnDidChange(const json& params) {
    auto change = params.get<p::DidChangeParams>();
    OpenDocument& document = Document(change.textDocument);
    // The changes are applied in the order sent, because the protocol states the range of a later
    // one against the text that the earlier ones left. A part without a range is passed on as an
    // empty optional, which in the protocol means new text for the whole document.
    for (p::ContentChange& part : change.contentChanges) {
        std::optional<TextRange> range;
        if (part.range) {
            range = TextRange{PointOf(part.range->start), PointOf(part.range->end)};
        }
        workspace_.Edit(document, range, client_.encoding, std::move(part.text));
    }
    // Called once, after the last part, so the document is marked as edited with its final text.
    // When the client sends no version, the old one is raised by one: 4 becomes 5.
    workspace_.Edited(document, change.textDocument.version.value_or(document.version + 1));
    return nullptr;
}

json DocumentHandlers::OnDidClose(const json& params) {
    const auto close = params.get<p::DocumentParams>();
    // A client keeps showing the last diagnostics it got, so an empty list is sent to clear them.
    // This happens only when Close returns true.
    if (workspace_.Close(close.textDocument.uri)) {
        send_(NotificationMessage("textDocument/publishDiagnostics",
                                  p::PublishDiagnosticsParams{close.textDocument.uri, {}, {}}));
    }
    return nullptr;
}

json DocumentHandlers::OnDidSave(const json& params) {
    workspace_.FileChanged(params.get<p::DocumentParams>().textDocument.uri);
    return nullptr;
}

json DocumentHandlers::OnDidChangeWatchedFiles(const json& params) {
    for (const p::FileEvent& event : params.get<p::DidChangeWatchedFilesParams>().changes) {
        workspace_.FileChanged(event.uri);
    }
    // A reference that appears or goes may change which one a document takes.
    workspace_.ReferencesChanged();
    return nullptr;
}

// Visits the documents one by one with the try inside the loop, so a fault in one is logged and
// the others still get their diagnostics. A document without news returns early from the lambda,
// which only moves on to the next.
void DocumentHandlers::PublishDirty() {
    workspace_.ForEach([&](const std::string& uri, OpenDocument& document) {
        // A document that cannot be checked, such as one that takes more
        // memory than there is, costs its own diagnostics, not the server.
        try {
            workspace_.Checked(document);
            // Read after the check, so that news the check itself brings is sent in this same
            // pass.
            if (!document.needsPublish) {
                return;
            }
            document.needsPublish = false;
            p::PublishDiagnosticsParams publish{uri, document.version, {}};
            for (const Problem& problem : document.checked.Problems()) {
                publish.diagnostics.push_back(ToDiagnostic(document, problem));
            }
            send_(NotificationMessage("textDocument/publishDiagnostics", publish));
        } catch (const std::exception& fault) {
            // Both flags are lowered so that this document is no longer marked as waiting after
            // its fault has been logged.
            document.needsCheck = false;
            document.needsPublish = false;
            logError_("cannot check " + uri + ": " + fault.what());
        }
    });
}

// Builds the protocol's form of a problem, for publishing as well as for code actions, so that
// both describe the same problem alike.
p::Diagnostic DocumentHandlers::ToDiagnostic(const OpenDocument& document,
                                             const Problem& problem) const {
    p::Diagnostic diagnostic;
    diagnostic.range = ToRange(document.text, problem.range);
    // The protocol's severities: 1 is an error, 2 a warning.
    diagnostic.severity = problem.severity == Severity::Error ? 1 : 2;
    diagnostic.code = problem.code;
    diagnostic.message = problem.message;
    if (problem.referenceLine != 0) {
        const std::string where =
            text::ToUtf8(cTranslationCompare::GetFileName(document.referencePath)) + " line " +
            std::to_string(problem.referenceLine);
        if (client_.capabilities.relatedInformation) {
            p::DiagnosticRelatedInformation related;
            related.location.uri = workspace_.ReferenceUri(document);
            related.location.range.start.line = problem.referenceLine - 1;
            related.location.range.end.line = problem.referenceLine - 1;
            related.message = "Text #" + std::to_string(problem.text) + " in the reference";
            diagnostic.relatedInformation.push_back(std::move(related));
        } else if (problem.kind == FindingKind::Missing) {
            diagnostic.message += " (" + where + ")";
        }
    }
    return diagnostic;
}

// Both ends must be in UTF-16 units of this very document, as the conversion depends on the line's
// text. After a leading "é", column 1 stays 1 for a UTF-16 client but becomes 2 for a UTF-8 one.
p::Range DocumentHandlers::ToRange(const TextDocument& document, const TextRange& range) const {
    const TextPoint start =
        document.Convert(range.start, PositionEncoding::Utf16, client_.encoding);
    const TextPoint end = document.Convert(range.end, PositionEncoding::Utf16, client_.encoding);
    return {{start.line, start.column}, {end.line, end.column}};
}

json DocumentHandlers::OnHover(const json& params) {
    const auto at = params.get<p::PositionParams>();
    OpenDocument& document = Checked(at.textDocument);
    // Null tells HoverText that the document is itself the reference.
    const Reference* reference =
        document.checked.IsReference() ? nullptr : workspace_.ReferenceFor(document);
    const std::optional<std::string> text =
        HoverText(document.checked, reference, at.position.line);
    if (!text) {
        return nullptr;
    }
    p::Hover hover;
    hover.kind = client_.capabilities.markdownHover ? "markdown" : "plaintext";
    hover.value = *text;
    // Covers the whole line, wherever on it the cursor stands, since the hover text depends on the
    // line alone.
    hover.range = ToRange(document.text,
                          {{at.position.line, 0},
                           document.text.LineEndPoint(at.position.line, PositionEncoding::Utf16)});
    return hover;
}

json DocumentHandlers::OnDefinition(const json& params) {
    const auto at = params.get<p::PositionParams>();
    OpenDocument& document = Checked(at.textDocument);
    // Leaves before the reference is dereferenced below, as a self-checked document has no other
    // file to jump to.
    if (document.checked.SelfChecked()) {
        return nullptr;
    }
    const std::uint32_t line =
        DefinitionLine(document.checked, *workspace_.ReferenceFor(document), at.position.line);
    if (line == 0) {
        return nullptr;
    }
    // Goes from 1-based to 0-based lines, with an empty range at the line's start; the test for 0
    // above keeps the subtraction from wrapping.
    return p::Location{workspace_.ReferenceUri(document), {{line - 1, 0}, {line - 1, 0}}};
}

json DocumentHandlers::OnCompletion(const json& params) {
    const auto at = params.get<p::PositionParams>();
    OpenDocument& document = Checked(at.textDocument);
    json items = json::array();
    if (document.checked.SelfChecked()) {
        return items;
    }
    // TextProposals counts in UTF-16 units, so the cursor is converted before the call and the
    // range to replace is converted back after it.
    const TextPoint point =
        document.text.Convert(PointOf(at.position), client_.encoding, PositionEncoding::Utf16);
    for (const TextProposal& proposal : TextProposals(
             document.checked, *workspace_.ReferenceFor(document), document.text, point)) {
        p::CompletionItem item;
        const std::string number = std::to_string(proposal.number);
        item.label = number + " = ";
        // Filtering looks at the bare number, so typing "12" matches without the " = " of the
        // label.
        item.filterText = number;
        // Clients sort by string, so short numbers are padded to three digits: 7 gives "007" and
        // sorts before "012". The min keeps the unsigned subtraction from wrapping for longer
        // numbers, which get no padding.
        item.sortText = std::string(3 - std::min<std::size_t>(number.size(), 3), '0') + number;
        item.detail = "missing text";
        item.documentation = proposal.referenceText;
        item.textEdit.range = ToRange(document.text, proposal.replaces);
        if (client_.capabilities.snippets) {
            // Format 2 marks the new text as a snippet: the reference's text becomes a placeholder
            // that the translator can type over. Plain clients get the same text without markup,
            // and so without escapes.
            item.insertTextFormat = 2;
            item.textEdit.newText = number + " = ${1:" + SnippetText(proposal.referenceText) + "}";
        } else {
            item.textEdit.newText = number + " = " + proposal.referenceText;
        }
        items.push_back(item);
    }
    return items;
}

json DocumentHandlers::OnCodeAction(const json& params) {
    const auto ask = params.get<p::CodeActionParams>();
    OpenDocument& document = Checked(ask.textDocument);
    std::vector<p::CodeAction> actions;
    // Another kind of action was asked for, so the answer is an empty array, not null.
    if (!ask.AsksForQuickFixes()) {
        return actions;
    }
    const Reference* reference =
        document.checked.IsReference() ? nullptr : workspace_.ReferenceFor(document);
    for (const QuickFix& fix : QuickFixes(document.checked, reference, document.text,
                                          ask.range.start.line, ask.range.end.line)) {
        p::CodeAction& action = actions.emplace_back();
        action.title = fix.title;
        action.isPreferred = fix.preferred;
        action.uri = ask.textDocument.uri;
        // A fix names its problems by index into Problems(), so the indexes hold only as long as
        // the document is not checked again in between.
        for (const std::size_t problem : fix.problems) {
            action.diagnostics.push_back(
                ToDiagnostic(document, document.checked.Problems()[problem]));
        }
        for (const TextChange& change : fix.changes) {
            action.edits.push_back({ToRange(document.text, change.range), change.newText});
        }
    }
    return actions;
}

json DocumentHandlers::OnDocumentSymbol(const json& params) {
    const auto ask = params.get<p::DocumentParams>();
    OpenDocument& document = Checked(ask.textDocument);
    json symbols = json::array();
    for (const OutlineEntry& entry : Outline(document.checked, document.text)) {
        // The protocol's symbol kinds: 7 is a property, 15 a string.
        const int kind = entry.kind == OutlineEntry::Kind::Metadata ? 7 : 15;
        if (client_.capabilities.hierarchicalSymbols) {
            symbols.push_back(p::DocumentSymbol{entry.name, entry.detail, kind,
                                                ToRange(document.text, entry.range),
                                                ToRange(document.text, entry.selection)});
        } else {
            // The flat form has no place for the metadata's value or the selection range, so both
            // are dropped, and the document's URI is given instead.
            symbols.push_back(p::SymbolInformation{
                entry.name, kind, {ask.textDocument.uri, ToRange(document.text, entry.range)}});
        }
    }
    return symbols;
}

} // namespace tesmora::lsp
