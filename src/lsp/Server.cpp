#include "lsp/Server.h"

#include "lsp/DocumentFeatures.h"
#include "util/TextCodec.h"
#include "util/mMisc.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tesmora::lsp {
namespace {

using nlohmann::json;
namespace p = protocol;

constexpr std::u16string_view ReferenceName = u"english.lng";
constexpr std::size_t ReadChunk = 0x10000;

// A fault of the client's request, answered with its own code.
struct RequestFault : std::runtime_error {
    RequestFault(ErrorCode error, const std::string& text)
        : std::runtime_error(text), code(error) {}
    ErrorCode code;
};

std::string IdKey(const json& id) {
    return id.dump();
}

// Escapes what a snippet would read as its own markup.
std::string SnippetText(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\\' || c == '$' || c == '}') {
            escaped.push_back('\\');
        }
        escaped.push_back(c);
    }
    return escaped;
}

} // namespace

Server::Server(ByteSink& out, ServerSetup setup) : out_(out), setup_(std::move(setup)) {}

int Server::Run(ByteSource& in) {
    std::string buffer(ReadChunk, '\0');
    while (!stopped_) {
        const std::size_t got = in.Read(buffer.data(), buffer.size());
        if (got == 0) {
            break; // the client went away
        }
        Receive(std::string_view(buffer).substr(0, got));
    }
    return ExitStatus();
}

void Server::Receive(std::string_view bytes) {
    reader_.Feed(bytes);
    // The whole messages that came together are read first, so that a
    // request cancelled among them is answered as cancelled.
    std::vector<Message> messages;
    std::set<std::string> cancelled;
    while (std::optional<Frame> frame = reader_.Next()) {
        if (!frame->fault.empty()) {
            Send(ErrorMessage(nullptr, ErrorCode::InvalidRequest, frame->fault));
            continue;
        }
        Message message = ParseMessage(frame->body);
        if (message.kind == MessageKind::Notification && message.method == "$/cancelRequest" &&
            message.params.is_object() && message.params.contains("id")) {
            cancelled.insert(IdKey(message.params["id"]));
        }
        messages.push_back(std::move(message));
    }
    for (Message& message : messages) {
        if (stopped_) {
            return;
        }
        Handle(std::move(message), cancelled);
    }
    PublishDirty();
}

void Server::Handle(Message message, const std::set<std::string>& cancelled) {
    switch (message.kind) {
    case MessageKind::Invalid:
        Send(ErrorMessage(message.id, message.fault, message.faultText));
        break;
    case MessageKind::Request:
        if (cancelled.contains(IdKey(message.id))) {
            Send(
                ErrorMessage(message.id, ErrorCode::RequestCancelled, "the request was cancelled"));
        } else {
            HandleRequest(message);
        }
        break;
    case MessageKind::Notification:
        HandleNotification(message);
        break;
    case MessageKind::Response:
        HandleResponse(message);
        break;
    }
}

void Server::HandleRequest(const Message& message) {
    using Handler = json (Server::*)(const json&);
    static const std::map<std::string, Handler, std::less<>> Handlers = {
        {"initialize", &Server::OnInitialize},
        {"shutdown", &Server::OnShutdown},
        {"textDocument/hover", &Server::OnHover},
        {"textDocument/definition", &Server::OnDefinition},
        {"textDocument/completion", &Server::OnCompletion},
        {"textDocument/codeAction", &Server::OnCodeAction},
        {"textDocument/documentSymbol", &Server::OnDocumentSymbol},
    };
    if (!initialized_ && message.method != "initialize") {
        Send(ErrorMessage(message.id, ErrorCode::ServerNotInitialized,
                          "the server is not initialized"));
        return;
    }
    if (shutdown_) {
        Send(ErrorMessage(message.id, ErrorCode::InvalidRequest, "the server is shut down"));
        return;
    }
    const auto handler = Handlers.find(message.method);
    if (handler == Handlers.end()) {
        Send(ErrorMessage(message.id, ErrorCode::MethodNotFound,
                          "unknown method: " + message.method));
        return;
    }
    try {
        Send(ResultMessage(message.id, (this->*handler->second)(message.params)));
    } catch (const RequestFault& fault) {
        Send(ErrorMessage(message.id, fault.code, fault.what()));
    } catch (const json::exception& fault) {
        Send(ErrorMessage(message.id, ErrorCode::InvalidParams, fault.what()));
    } catch (const std::exception& fault) {
        Send(ErrorMessage(message.id, ErrorCode::InternalError, fault.what()));
    }
}

void Server::HandleNotification(const Message& message) {
    using Handler = void (Server::*)(const json&);
    static const std::map<std::string, Handler, std::less<>> Handlers = {
        {"initialized", &Server::OnInitialized},
        {"textDocument/didOpen", &Server::OnDidOpen},
        {"textDocument/didChange", &Server::OnDidChange},
        {"textDocument/didClose", &Server::OnDidClose},
        {"textDocument/didSave", &Server::OnDidSave},
        {"workspace/didChangeWatchedFiles", &Server::OnDidChangeWatchedFiles},
        {"workspace/didChangeConfiguration", &Server::OnDidChangeConfiguration},
    };
    if (message.method == "exit") {
        stopped_ = true;
        return;
    }
    const auto handler = Handlers.find(message.method);
    // Before initialize, and for methods the server does not know (such as
    // "$/setTrace"), a notification is dropped, as the protocol asks.
    if (!initialized_ || shutdown_ || handler == Handlers.end()) {
        return;
    }
    try {
        (this->*handler->second)(message.params);
    } catch (const std::exception& fault) {
        // A notification has no answer; the client's log shows the fault.
        LogError(message.method + ": " + fault.what());
    }
}

void Server::HandleResponse(const Message& message) {
    if (!message.id.is_number_integer()) {
        return;
    }
    const auto request = pending_.find(message.id.get<std::int64_t>());
    if (request == pending_.end()) {
        return;
    }
    const std::string purpose = request->second;
    pending_.erase(request);
    if (purpose == "workspace/configuration" && message.result.is_array() &&
        !message.result.empty()) {
        const std::optional<std::string> setting = p::ReferenceSetting(message.result.front());
        if (setting != configuredSetting_) {
            configuredSetting_ = setting;
            ReferencesChanged();
        }
    }
}

json Server::OnInitialize(const json& params) {
    if (initialized_) {
        throw RequestFault(ErrorCode::InvalidRequest, "the server is initialized already");
    }
    const auto init = params.get<p::InitializeParams>();
    client_ = init.capabilities;
    encoding_ = client_.utf8Positions ? PositionEncoding::Utf8 : PositionEncoding::Utf16;
    if (init.rootUri) {
        root_ = PathFromUri(*init.rootUri, setup_.style);
    } else if (init.rootPath) {
        root_ = text::FromUtf8(*init.rootPath);
    }
    if (root_) {
        root_ = NormalPath(*root_, u"", setup_.style);
    }
    initSetting_ = p::ReferenceSetting(init.initializationOptions);
    initialized_ = true;
    return {{"capabilities",
             {{"positionEncoding", encoding_ == PositionEncoding::Utf8 ? "utf-8" : "utf-16"},
              {"textDocumentSync",
               {{"openClose", true}, {"change", 2}, {"save", {{"includeText", false}}}}},
              {"hoverProvider", true},
              {"definitionProvider", true},
              {"completionProvider", {{"resolveProvider", false}}},
              {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
              {"documentSymbolProvider", true}}},
            {"serverInfo", {{"name", "tesmora-lsp"}, {"version", setup_.version}}}};
}

json Server::OnShutdown(const json&) {
    shutdown_ = true;
    return nullptr;
}

void Server::OnInitialized(const json&) {
    if (client_.watchedFilesRegistration) {
        const std::int64_t id = nextRequest_++;
        pending_[id] = "client/registerCapability";
        Send(RequestMessage(
            id, "client/registerCapability",
            {{"registrations",
              {{{"id", "tesmora-language-files"},
                {"method", "workspace/didChangeWatchedFiles"},
                {"registerOptions", {{"watchers", {{{"globPattern", "**/*.lng"}}}}}}}}}}));
    }
    RequestConfiguration();
}

void Server::RequestConfiguration() {
    if (!client_.workspaceConfiguration) {
        return;
    }
    const std::int64_t id = nextRequest_++;
    pending_[id] = "workspace/configuration";
    Send(RequestMessage(id, "workspace/configuration", {{"items", {{{"section", "tesmora"}}}}}));
}

void Server::OnDidChangeConfiguration(const json& params) {
    const json settings = params.is_object() ? params.value("settings", json()) : json();
    if (const std::optional<std::string> setting = p::ReferenceSetting(settings)) {
        configuredSetting_ = setting;
        ReferencesChanged();
    } else {
        RequestConfiguration();
    }
}

void Server::OnDidOpen(const json& params) {
    auto open = params.get<p::DidOpenParams>();
    OpenDocument& document = documents_[open.textDocument.uri];
    document.text.SetText(std::move(open.textDocument.text));
    document.version = open.textDocument.version;
    document.referenceStale = true;
    document.path = PathFromUri(open.textDocument.uri, setup_.style);
    if (document.path) {
        document.path = NormalPath(*document.path, u"", setup_.style);
    }
    // Another document may take this one as its reference from now on.
    ReferencesChanged();
}

void Server::OnDidChange(const json& params) {
    auto change = params.get<p::DidChangeParams>();
    OpenDocument& document = Document(change.textDocument);
    for (p::ContentChange& part : change.contentChanges) {
        if (!part.range) {
            document.text.SetText(std::move(part.text));
            continue;
        }
        const std::size_t from =
            document.text.Offset(FromPosition(document.text, part.range->start), encoding_);
        const std::size_t to =
            document.text.Offset(FromPosition(document.text, part.range->end), encoding_);
        document.text.Replace(from, std::max(from, to), part.text);
    }
    document.version = change.textDocument.version.value_or(document.version + 1);
    document.needsCheck = true;
    document.referenceStale = true;
    if (document.asReference) {
        ReferencesChanged();
    }
}

void Server::OnDidClose(const json& params) {
    const auto close = params.get<p::DocumentParams>();
    const auto found = documents_.find(close.textDocument.uri);
    if (found == documents_.end()) {
        return;
    }
    documents_.erase(found);
    Send(NotificationMessage("textDocument/publishDiagnostics",
                             p::PublishDiagnosticsParams{close.textDocument.uri, {}, {}}));
    // A reference that was open is read from its file again.
    ReferencesChanged();
}

void Server::OnDidSave(const json& params) {
    const auto save = params.get<p::DocumentParams>();
    if (const auto path = PathFromUri(save.textDocument.uri, setup_.style)) {
        diskReferences_.erase(NormalPath(*path, u"", setup_.style));
    }
}

void Server::OnDidChangeWatchedFiles(const json& params) {
    const auto changes = params.get<p::DidChangeWatchedFilesParams>();
    for (const p::FileEvent& event : changes.changes) {
        if (const auto path = PathFromUri(event.uri, setup_.style)) {
            const std::u16string normal = NormalPath(*path, u"", setup_.style);
            std::erase_if(diskReferences_, [&](const auto& entry) {
                return SamePath(entry.first, normal, setup_.style);
            });
        }
    }
    // A reference that appears or goes may change which one a document takes.
    ReferencesChanged();
}

Server::OpenDocument& Server::Document(const p::TextDocumentIdentifier& id) {
    const auto found = documents_.find(id.uri);
    if (found == documents_.end()) {
        throw RequestFault(ErrorCode::InvalidParams, "the document is not open: " + id.uri);
    }
    return found->second;
}

Server::OpenDocument* Server::OpenDocumentAt(std::u16string_view path) {
    for (auto& [uri, document] : documents_) {
        if (document.path && SamePath(*document.path, path, setup_.style)) {
            return &document;
        }
    }
    return nullptr;
}

std::u16string Server::ReferencePathFor(const OpenDocument& document) {
    const std::optional<std::string>& setting =
        configuredSetting_ ? configuredSetting_ : initSetting_;
    if (setting && !setting->empty()) {
        std::u16string base = root_.value_or(u"");
        if (base.empty() && document.path) {
            base = ParentFolder(*document.path, setup_.style);
        }
        return NormalPath(text::FromUtf8(*setting), base, setup_.style);
    }
    if (document.path) {
        // The document's folder, then each parent up to the workspace root.
        std::u16string folder = ParentFolder(*document.path, setup_.style);
        const std::u16string root = root_.value_or(folder);
        // Inside the root: the root itself, or below it after a separator.
        const bool inRoot =
            folder.size() >= root.size() &&
            SamePath(std::u16string_view(folder).substr(0, root.size()), root, setup_.style) &&
            (folder.size() == root.size() || root.ends_with(u'/') || root.ends_with(u'\\') ||
             folder[root.size()] == u'/' || folder[root.size()] == u'\\');
        while (!folder.empty()) {
            const std::u16string candidate = JoinPath(folder, ReferenceName, setup_.style);
            if (OpenDocumentAt(candidate) != nullptr || mMisc::FileExists(candidate)) {
                return candidate;
            }
            if (!inRoot || SamePath(folder, root, setup_.style)) {
                break;
            }
            const std::u16string parent = ParentFolder(folder, setup_.style);
            if (parent == folder || parent.size() < root.size()) {
                break;
            }
            folder = parent;
        }
    }
    return JoinPath(setup_.programFolder, ReferenceName, setup_.style);
}

const Reference* Server::ReferenceFor(const OpenDocument& document) {
    const std::u16string path = ReferencePathFor(document);
    if (OpenDocument* open = OpenDocumentAt(path)) {
        // The editor's text counts, not the file.
        if (!open->asReference) {
            open->asReference = std::make_unique<Reference>();
            open->asReference->path = path;
            open->asReference->store.KeepIgnoredLines(false);
            open->referenceStale = true;
        }
        Reference& reference = *open->asReference;
        if (open->referenceStale) {
            open->referenceStale = false;
            reference.failure.clear();
            if (!reference.store.LoadFromBytes(open->text.Text(), path)) {
                reference.failure = reference.store.LoadFailure();
            }
        }
        return &reference;
    }
    // A file changed behind the editor's back is read again, even when the
    // client watches no files for the server.
    DiskReference& cached = diskReferences_[path];
    const FileStamp stamp = StampOf(path, setup_.style);
    if (!cached.reference || cached.stamp != stamp) {
        cached.stamp = stamp;
        cached.reference = std::make_unique<Reference>();
        Reference& reference = *cached.reference;
        reference.path = path;
        reference.store.KeepIgnoredLines(false);
        if (!reference.store.LoadTranslations(path)) {
            reference.failure = reference.store.LoadFailure();
            if (reference.failure.empty()) {
                reference.failure = u"cannot be read";
            }
        }
    }
    return cached.reference.get();
}

Server::OpenDocument& Server::Checked(const p::TextDocumentIdentifier& id) {
    OpenDocument& document = Document(id);
    if (document.needsCheck) {
        Check(document);
    }
    return document;
}

void Server::Check(OpenDocument& document) {
    document.needsCheck = false;
    document.needsPublish = true;
    const std::u16string path = document.path.value_or(u"");
    document.referencePath = ReferencePathFor(document);
    if (document.path && SamePath(*document.path, document.referencePath, setup_.style)) {
        document.checked.Check(document.text, path, nullptr);
    } else {
        document.checked.Check(document.text, path, ReferenceFor(document));
    }
}

void Server::ReferencesChanged() {
    for (auto& [uri, document] : documents_) {
        document.needsCheck = true;
    }
}

void Server::PublishDirty() {
    for (auto& [uri, document] : documents_) {
        // A document that cannot be checked, such as one that takes more
        // memory than there is, costs its own diagnostics, not the server.
        try {
            if (document.needsCheck) {
                Check(document);
            }
            if (!document.needsPublish) {
                continue;
            }
            document.needsPublish = false;
            p::PublishDiagnosticsParams publish{uri, document.version, {}};
            for (const Problem& problem : document.checked.Problems()) {
                publish.diagnostics.push_back(ToDiagnostic(document, problem));
            }
            Send(NotificationMessage("textDocument/publishDiagnostics", publish));
        } catch (const std::exception& fault) {
            document.needsCheck = false;
            document.needsPublish = false;
            LogError("cannot check " + uri + ": " + fault.what());
        }
    }
}

std::string Server::ReferenceUri(const OpenDocument& document) const {
    return document.referencePath.empty() ? std::string()
                                          : UriFromPath(document.referencePath, setup_.style);
}

p::Diagnostic Server::ToDiagnostic(const OpenDocument& document, const Problem& problem) {
    p::Diagnostic diagnostic;
    diagnostic.range = ToRange(document.text, problem.range);
    diagnostic.severity = problem.severity == Severity::Error ? 1 : 2;
    diagnostic.code = problem.code;
    diagnostic.message = problem.message;
    if (problem.referenceLine != 0) {
        const std::string where =
            text::ToUtf8(cTranslationCompare::GetFileName(document.referencePath)) + " line " +
            std::to_string(problem.referenceLine);
        if (client_.relatedInformation) {
            p::DiagnosticRelatedInformation related;
            related.location.uri = ReferenceUri(document);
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

p::Range Server::ToRange(const TextDocument& document, const TextRange& range) const {
    const TextPoint start = document.Convert(range.start, PositionEncoding::Utf16, encoding_);
    const TextPoint end = document.Convert(range.end, PositionEncoding::Utf16, encoding_);
    return {{start.line, start.column}, {end.line, end.column}};
}

TextPoint Server::FromPosition(const TextDocument&, const p::Position& position) const {
    return {position.line, position.character};
}

json Server::OnHover(const json& params) {
    const auto at = params.get<p::PositionParams>();
    OpenDocument& document = Checked(at.textDocument);
    const Reference* reference = document.checked.IsReference() ? nullptr : ReferenceFor(document);
    const std::optional<std::string> text =
        HoverText(document.checked, reference, at.position.line);
    if (!text) {
        return nullptr;
    }
    p::Hover hover;
    hover.kind = client_.markdownHover ? "markdown" : "plaintext";
    hover.value = *text;
    hover.range = ToRange(document.text,
                          {{at.position.line, 0},
                           document.text.LineEndPoint(at.position.line, PositionEncoding::Utf16)});
    return hover;
}

json Server::OnDefinition(const json& params) {
    const auto at = params.get<p::PositionParams>();
    OpenDocument& document = Checked(at.textDocument);
    if (document.checked.SelfChecked()) {
        return nullptr;
    }
    const std::uint32_t line =
        DefinitionLine(document.checked, *ReferenceFor(document), at.position.line);
    if (line == 0) {
        return nullptr;
    }
    return p::Location{ReferenceUri(document), {{line - 1, 0}, {line - 1, 0}}};
}

json Server::OnCompletion(const json& params) {
    const auto at = params.get<p::PositionParams>();
    OpenDocument& document = Checked(at.textDocument);
    json items = json::array();
    if (document.checked.SelfChecked()) {
        return items;
    }
    const TextPoint point = document.text.Convert({at.position.line, at.position.character},
                                                  encoding_, PositionEncoding::Utf16);
    for (const TextProposal& proposal :
         TextProposals(document.checked, *ReferenceFor(document), document.text, point)) {
        p::CompletionItem item;
        const std::string number = std::to_string(proposal.number);
        item.label = number + " = ";
        item.filterText = number;
        item.sortText = std::string(3 - std::min<std::size_t>(number.size(), 3), '0') + number;
        item.detail = "missing text";
        item.documentation = proposal.referenceText;
        item.textEdit.range = ToRange(document.text, proposal.replaces);
        if (client_.snippets) {
            item.insertTextFormat = 2;
            item.textEdit.newText = number + " = ${1:" + SnippetText(proposal.referenceText) + "}";
        } else {
            item.textEdit.newText = number + " = " + proposal.referenceText;
        }
        items.push_back(item);
    }
    return items;
}

json Server::OnCodeAction(const json& params) {
    const auto ask = params.get<p::CodeActionParams>();
    OpenDocument& document = Checked(ask.textDocument);
    json actions = json::array();
    const bool quickFixes =
        ask.only.empty() || std::any_of(ask.only.begin(), ask.only.end(), [](const std::string& k) {
            return k == "quickfix" || k.empty();
        });
    if (!quickFixes) {
        return actions;
    }
    const Reference* reference = document.checked.IsReference() ? nullptr : ReferenceFor(document);
    for (const QuickFix& fix : QuickFixes(document.checked, reference, document.text,
                                          ask.range.start.line, ask.range.end.line)) {
        p::CodeAction action;
        action.title = fix.title;
        action.isPreferred = fix.preferred;
        action.uri = ask.textDocument.uri;
        for (const std::size_t problem : fix.problems) {
            action.diagnostics.push_back(
                ToDiagnostic(document, document.checked.Problems()[problem]));
        }
        for (const TextChange& change : fix.changes) {
            action.edits.push_back({ToRange(document.text, change.range), change.newText});
        }
        actions.push_back(action);
    }
    return actions;
}

json Server::OnDocumentSymbol(const json& params) {
    const auto ask = params.get<p::DocumentParams>();
    OpenDocument& document = Checked(ask.textDocument);
    json symbols = json::array();
    for (const OutlineEntry& entry : Outline(document.checked, document.text)) {
        const int kind = entry.kind == OutlineEntry::Kind::Metadata ? 7 : 15;
        if (client_.hierarchicalSymbols) {
            symbols.push_back(p::DocumentSymbol{entry.name, entry.detail, kind,
                                                ToRange(document.text, entry.range),
                                                ToRange(document.text, entry.selection)});
        } else {
            symbols.push_back(p::SymbolInformation{
                entry.name, kind, {ask.textDocument.uri, ToRange(document.text, entry.range)}});
        }
    }
    return symbols;
}

void Server::Send(const json& message) {
    if (!stopped_ && !out_.Write(FrameMessage(Serialize(message)))) {
        stopped_ = true; // the client is gone
    }
}

void Server::LogError(const std::string& text) {
    Send(NotificationMessage("window/logMessage", {{"type", 1}, {"message", text}}));
}

} // namespace tesmora::lsp
