#pragma once

#include "lsp/Protocol.h"
#include "lsp/TextDocument.h"
#include "lsp/Transport.h"
#include "lsp/Workspace.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tesmora::lsp {

/// What the client said it reads, settled by `initialize`.
struct ClientProfile {
    protocol::ClientCapabilities capabilities;
    PositionEncoding encoding = PositionEncoding::Utf16;
};

/// The handlers of the messages about documents. Each one reads its
/// parameters as the protocol's types, calls the workspace and the document
/// features, and turns their answers into the protocol's types.
class DocumentHandlers {
public:
    using json = nlohmann::json;
    /// Sends one message to the client.
    using Send = std::function<void(const json&)>;
    /// Tells the client's log of a fault that has no answer.
    using LogError = std::function<void(const std::string&)>;

    /// Works on `workspace` for the client `client`, which `initialize` settles.
    DocumentHandlers(Workspace& workspace, const ClientProfile& client, Send send,
                     LogError logError);

    /// Handles a message of `kind` (a request or a notification) for
    /// `method`: the answer, null for a notification; none when no handler
    /// takes such a message. Bad parameters throw as the protocol's types do.
    std::optional<json> Handle(MessageKind kind, std::string_view method, const json& params);

    /// Checks the documents that changed and sends the diagnostics of each
    /// that has new ones.
    void PublishDirty();

private:
    json OnHover(const json& params);
    json OnDefinition(const json& params);
    json OnCompletion(const json& params);
    json OnCodeAction(const json& params);
    json OnDocumentSymbol(const json& params);
    json OnDidOpen(const json& params);
    json OnDidChange(const json& params);
    json OnDidClose(const json& params);
    json OnDidSave(const json& params);
    json OnDidChangeWatchedFiles(const json& params);

    OpenDocument& Document(const protocol::TextDocumentIdentifier& id);
    OpenDocument& Checked(const protocol::TextDocumentIdentifier& id);
    protocol::Range ToRange(const TextDocument& document, const TextRange& range) const;
    protocol::Diagnostic ToDiagnostic(const OpenDocument& document, const Problem& problem) const;

    Workspace& workspace_;
    const ClientProfile& client_;
    Send send_;
    LogError logError_;
};

} // namespace tesmora::lsp
