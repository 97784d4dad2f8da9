#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

/// The protocol's types that the server needs, as plain structs with their
/// JSON forms; a record whose form is just its members takes the library's
/// own mapping. A required member that is missing or of the wrong type throws
/// nlohmann::json::exception, which the server answers as invalid params.
namespace tesmora::lsp::protocol {

using nlohmann::json;

struct Position {
    std::uint32_t line = 0;
    std::uint32_t character = 0;
};
void from_json(const json& j, Position& p);
void to_json(json& j, const Position& p);

struct Range {
    Position start;
    Position end;
};
void from_json(const json& j, Range& r);
void to_json(json& j, const Range& r);

struct Location {
    std::string uri;
    Range range;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Location, uri, range)

struct TextDocumentItem {
    std::string uri;
    std::string languageId;
    std::int64_t version = 0;
    std::string text;
};
void from_json(const json& j, TextDocumentItem& d);

/// The document of a request: its URI, and for a change its version.
struct TextDocumentIdentifier {
    std::string uri;
    std::optional<std::int64_t> version;
};
void from_json(const json& j, TextDocumentIdentifier& d);

struct DidOpenParams {
    TextDocumentItem textDocument;
};
void from_json(const json& j, DidOpenParams& p);

struct ContentChange {
    /// None for a change that replaces the whole text.
    std::optional<Range> range;
    std::string text;
};
void from_json(const json& j, ContentChange& c);

struct DidChangeParams {
    TextDocumentIdentifier textDocument;
    std::vector<ContentChange> contentChanges;
};
void from_json(const json& j, DidChangeParams& p);

/// didClose, didSave, documentSymbol: a document and nothing else needed.
struct DocumentParams {
    TextDocumentIdentifier textDocument;
};
void from_json(const json& j, DocumentParams& p);

struct PositionParams {
    TextDocumentIdentifier textDocument;
    Position position;
};
void from_json(const json& j, PositionParams& p);

struct CodeActionParams {
    TextDocumentIdentifier textDocument;
    Range range;
    /// The kinds the client asks for; empty for all.
    std::vector<std::string> only;
    /// True when the kinds asked for take in quick fixes.
    bool AsksForQuickFixes() const;
};
void from_json(const json& j, CodeActionParams& p);

struct FileEvent {
    std::string uri;
    /// 1 created, 2 changed, 3 deleted.
    int type = 2;
};
void from_json(const json& j, FileEvent& e);

struct DidChangeWatchedFilesParams {
    std::vector<FileEvent> changes;
};
void from_json(const json& j, DidChangeWatchedFilesParams& p);

/// The id of the request that a `$/cancelRequest` names; none when it names none.
std::optional<json> CancelledId(const json& params);

/// What the server reads of the client's capabilities; a member of another
/// shape than expected counts as not offered.
struct ClientCapabilities {
    bool utf8Positions = false;
    bool relatedInformation = false;
    bool snippets = false;
    bool markdownHover = false;
    bool workspaceConfiguration = false;
    bool watchedFilesRegistration = false;
    bool hierarchicalSymbols = false;
};

struct InitializeParams {
    /// The workspace root: rootUri, the first workspace folder, or rootPath's URI.
    std::optional<std::string> rootUri;
    std::optional<std::string> rootPath;
    json initializationOptions;
    ClientCapabilities capabilities;
};
void from_json(const json& j, InitializeParams& p);

/// The `tesmora.reference` setting, from `{"tesmora": {"reference": PATH}}`,
/// from `{"reference": PATH}` (a section's answer) or from a bare string.
std::optional<std::string> ReferenceSetting(const json& settings);

struct DiagnosticRelatedInformation {
    Location location;
    std::string message;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(DiagnosticRelatedInformation, location, message)

struct Diagnostic {
    Range range;
    /// 1 error, 2 warning.
    int severity = 1;
    std::string code;
    std::string source = "tesmora";
    std::string message;
    std::vector<DiagnosticRelatedInformation> relatedInformation;
};
void to_json(json& j, const Diagnostic& d);

struct PublishDiagnosticsParams {
    std::string uri;
    std::optional<std::int64_t> version;
    std::vector<Diagnostic> diagnostics;
};
void to_json(json& j, const PublishDiagnosticsParams& p);

struct Hover {
    /// Markdown, or plain text when the client reads no Markdown.
    std::string kind = "markdown";
    std::string value;
    Range range;
};
void to_json(json& j, const Hover& h);

struct TextEdit {
    Range range;
    std::string newText;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(TextEdit, range, newText)

struct CompletionItem {
    std::string label;
    std::string filterText;
    std::string sortText;
    std::string detail;
    std::string documentation;
    /// 1 plain text, 2 snippet.
    int insertTextFormat = 1;
    TextEdit textEdit;
};
void to_json(json& j, const CompletionItem& c);

struct CodeAction {
    std::string title;
    std::vector<Diagnostic> diagnostics;
    bool isPreferred = false;
    std::string uri;
    std::vector<TextEdit> edits;
};
void to_json(json& j, const CodeAction& a);

/// 7 property (a metadata entry), 15 string (a text).
struct DocumentSymbol {
    std::string name;
    std::string detail;
    int kind = 15;
    Range range;
    Range selectionRange;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(DocumentSymbol, name, detail, kind, range, selectionRange)

/// The flat form of a symbol, for clients without the tree form.
struct SymbolInformation {
    std::string name;
    int kind = 15;
    Location location;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(SymbolInformation, name, kind, location)

} // namespace tesmora::lsp::protocol
