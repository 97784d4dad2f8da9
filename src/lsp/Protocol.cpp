/*
 * Turns the JSON of protocol messages into plain structs and back, through the from_json and
 * to_json overloads that nlohmann picks by type. Members a message cannot do without are read with
 * at() or Unsigned, which throw; optional and nested ones mostly go through Find, which gives
 * nothing when a step is missing or of another type. The structs nest, so reading a
 * DidChangeParams runs the readers of its document, its changes and their ranges, and a throw in
 * an inner one ends the whole read.
 */
#include "lsp/Protocol.h"

#include <algorithm>
#include <limits>

namespace tesmora::lsp::protocol {
namespace {

// A member that must be a whole number from 0 up.
std::uint32_t Unsigned(const json& j, const char* name) {
    const json& value = j.at(name);
    // The parser stores a whole number without a minus sign as unsigned, so -1 and 2.0 both fail
    // the first test. The second keeps 4294967296 from being narrowed to 0.
    if (!value.is_number_unsigned() ||
        value.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) {
        throw json::type_error::create(302, std::string(name) + " must be a whole number from 0 up",
                                       &value);
    }
    return value.get<std::uint32_t>();
}

// The member at `path` when every step is an object and the last is a `T`.
template <typename T>
std::optional<T> Find(const json& j, std::initializer_list<const char*> path) {
    // A pointer walks down the tree, so nothing is copied until the value at the end is taken.
    const json* at = &j;
    for (const char* step : path) {
        if (!at->is_object()) {
            return std::nullopt;
        }
        const auto next = at->find(step);
        if (next == at->end()) {
            return std::nullopt;
        }
        at = &*next;
    }
    if constexpr (std::is_same_v<T, bool>) {
        return at->is_boolean() ? std::optional<T>(at->get<bool>()) : std::nullopt;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return at->is_string() ? std::optional<T>(at->get<std::string>()) : std::nullopt;
    } else {
        // For json itself the member's type is not tested: an explicit null comes back as a set
        // optional holding null, which callers must tell from a missing member.
        return *at;
    }
}

bool HoldsString(const std::optional<json>& list, std::string_view wanted) {
    if (!list || !list->is_array()) {
        return false;
    }
    for (const json& item : *list) {
        if (item.is_string() && item.get<std::string>() == wanted) {
            return true;
        }
    }
    return false;
}

} // namespace

void from_json(const json& j, Position& p) {
    p.line = Unsigned(j, "line");
    p.character = Unsigned(j, "character");
}

void to_json(json& j, const Position& p) {
    j = {{"line", p.line}, {"character", p.character}};
}

void from_json(const json& j, Range& r) {
    r.start = j.at("start").get<Position>();
    r.end = j.at("end").get<Position>();
}

void to_json(json& j, const Range& r) {
    j = {{"start", r.start}, {"end", r.end}};
}

void from_json(const json& j, TextDocumentItem& d) {
    d.uri = j.at("uri").get<std::string>();
    // value() falls back just when the member is missing; a languageId that is there but is not a
    // string still throws.
    d.languageId = j.value("languageId", std::string());
    d.version = j.value("version", std::int64_t{0});
    d.text = j.at("text").get<std::string>();
}

void from_json(const json& j, TextDocumentIdentifier& d) {
    d.uri = j.at("uri").get<std::string>();
    const auto version = j.find("version");
    // A null or missing version leaves the optional empty, so that it is not mistaken for version
    // 0.
    if (version != j.end() && version->is_number_integer()) {
        d.version = version->get<std::int64_t>();
    }
}

void from_json(const json& j, DidOpenParams& p) {
    p.textDocument = j.at("textDocument").get<TextDocumentItem>();
}

void from_json(const json& j, ContentChange& c) {
    // Missing and null both mean that the whole text is replaced. A range of a wrong shape throws
    // instead of being dropped, or a small edit would replace the document with its fragment.
    if (const auto range = j.find("range"); range != j.end() && !range->is_null()) {
        c.range = range->get<Range>();
    }
    c.text = j.at("text").get<std::string>();
}

void from_json(const json& j, DidChangeParams& p) {
    p.textDocument = j.at("textDocument").get<TextDocumentIdentifier>();
    // The array's order is kept, and it matters: in the protocol each change counts its positions
    // in the text left by the one before.
    p.contentChanges = j.at("contentChanges").get<std::vector<ContentChange>>();
}

void from_json(const json& j, DocumentParams& p) {
    p.textDocument = j.at("textDocument").get<TextDocumentIdentifier>();
}

void from_json(const json& j, PositionParams& p) {
    p.textDocument = j.at("textDocument").get<TextDocumentIdentifier>();
    p.position = j.at("position").get<Position>();
}

void from_json(const json& j, CodeActionParams& p) {
    p.textDocument = j.at("textDocument").get<TextDocumentIdentifier>();
    p.range = j.at("range").get<Range>();
    // A filter that is missing or not an array leaves `only` empty, which AsksForQuickFixes takes
    // as no filter. An array with an item that is not a string throws.
    if (const auto only = Find<json>(j, {"context", "only"}); only && only->is_array()) {
        p.only = only->get<std::vector<std::string>>();
    }
}

bool CodeActionParams::AsksForQuickFixes() const {
    // An empty kind is the root of the kinds and so covers quick fixes too. Names are compared
    // whole: "quickfix" matches, "quickfix.x" does not.
    return only.empty() || std::any_of(only.begin(), only.end(), [](const std::string& kind) {
               return kind == "quickfix" || kind.empty();
           });
}

void from_json(const json& j, FileEvent& e) {
    e.uri = j.at("uri").get<std::string>();
    e.type = j.at("type").get<int>();
}

void from_json(const json& j, DidChangeWatchedFilesParams& p) {
    p.changes = j.at("changes").get<std::vector<FileEvent>>();
}

std::optional<json> CancelledId(const json& params) {
    // The id stays json because it may be a number or a string, and the server matches it by that
    // exact form.
    return Find<json>(params, {"id"});
}

void from_json(const json& j, InitializeParams& p) {
    // Find would take a non-object for one without members, so the wrong type is refused here
    // before anything is read.
    if (!j.is_object()) {
        throw json::type_error::create(302, "the parameters must be an object", &j);
    }
    p.rootUri = Find<std::string>(j, {"rootUri"});
    if (const auto folders = Find<json>(j, {"workspaceFolders"});
        folders && folders->is_array() && !folders->empty()) {
        // The folder is a fallback: a rootUri that is a string wins, while a null one counts as
        // missing and gives way to the first folder's uri.
        if (!p.rootUri) {
            p.rootUri = Find<std::string>(folders->front(), {"uri"});
        }
    }
    p.rootPath = Find<std::string>(j, {"rootPath"});
    p.initializationOptions = j.value("initializationOptions", json());
    ClientCapabilities& c = p.capabilities;
    // Apart from the hover format, a missing or misshapen branch just leaves its feature off
    // instead of failing the whole initialize.
    const json caps = j.value("capabilities", json::object());
    c.utf8Positions = HoldsString(Find<json>(caps, {"general", "positionEncodings"}), "utf-8");
    c.relatedInformation =
        Find<bool>(caps, {"textDocument", "publishDiagnostics", "relatedInformation"})
            .value_or(false);
    c.snippets =
        Find<bool>(caps, {"textDocument", "completion", "completionItem", "snippetSupport"})
            .value_or(false);
    const auto hoverFormats = Find<json>(caps, {"textDocument", "hover", "contentFormat"});
    // A client that names no formats takes Markdown, as most do.
    c.markdownHover = !hoverFormats || HoldsString(hoverFormats, "markdown");
    c.workspaceConfiguration = Find<bool>(caps, {"workspace", "configuration"}).value_or(false);
    c.watchedFilesRegistration =
        Find<bool>(caps, {"workspace", "didChangeWatchedFiles", "dynamicRegistration"})
            .value_or(false);
    c.hierarchicalSymbols =
        Find<bool>(caps, {"textDocument", "documentSymbol", "hierarchicalDocumentSymbolSupport"})
            .value_or(false);
}

// Returns the first shape that holds a string and passes over one of another type: {"tesmora":
// {"reference": null}, "reference": "a.lng"} gives "a.lng".
std::optional<std::string> ReferenceSetting(const json& settings) {
    if (settings.is_string()) {
        return settings.get<std::string>();
    }
    if (auto nested = Find<std::string>(settings, {"tesmora", "reference"})) {
        return nested;
    }
    // One key with a dot in its name, not a path of two steps.
    if (auto dotted = Find<std::string>(settings, {"tesmora.reference"})) {
        return dotted;
    }
    return Find<std::string>(settings, {"reference"});
}

void to_json(json& j, const Diagnostic& d) {
    j = {{"range", d.range},
         {"severity", d.severity},
         {"code", d.code},
         {"source", d.source},
         {"message", d.message}};
    // Left out when empty, as it is for a client that does not take it.
    if (!d.relatedInformation.empty()) {
        j["relatedInformation"] = d.relatedInformation;
    }
}

void to_json(json& j, const PublishDiagnosticsParams& p) {
    j = {{"uri", p.uri}, {"diagnostics", p.diagnostics}};
    // Tests that a version is there, not that it is nonzero, so version 0 is sent; without one the
    // member is left out instead of written as null.
    if (p.version) {
        j["version"] = *p.version;
    }
}

void to_json(json& j, const Hover& h) {
    j = {{"contents", {{"kind", h.kind}, {"value", h.value}}}, {"range", h.range}};
}

void to_json(json& j, const CompletionItem& c) {
    // With a textEdit the client inserts its newText, and the label is what the list shows. The
    // documentation goes out as plain text, so characters that Markdown would read as markup show
    // as they stand.
    j = {{"label", c.label},
         {"kind", 12}, // a value
         {"filterText", c.filterText},
         {"sortText", c.sortText},
         {"detail", c.detail},
         {"documentation", {{"kind", "plaintext"}, {"value", c.documentation}}},
         {"insertTextFormat", c.insertTextFormat},
         {"textEdit", c.textEdit}};
}

void to_json(json& j, const CodeAction& a) {
    // The edit maps one URI to its list of edits, so an action changes a single document. The kind
    // must stay among the codeActionKinds that the server announces in its answer to initialize.
    j = {{"title", a.title},
         {"kind", "quickfix"},
         {"diagnostics", a.diagnostics},
         {"isPreferred", a.isPreferred},
         {"edit", {{"changes", {{a.uri, a.edits}}}}}};
}

} // namespace tesmora::lsp::protocol
