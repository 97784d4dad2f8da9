#pragma once

#include "lsp/CheckedDocument.h"
#include "lsp/FileUri.h"
#include "lsp/Protocol.h"
#include "lsp/TextDocument.h"
#include "lsp/Transport.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tesmora::lsp {

/// What the server is given by the program that runs it.
struct ServerSetup {
    /// The folder of the program, where the shipped english.lng lies.
    std::u16string programFolder;
    /// How the platform writes paths.
    PathStyle style = PathStyle::Posix;
    /// The version named in the answer to `initialize`.
    std::string version;
};

/// The language server: it reads messages, hands each to its handler and
/// writes the answers. The handlers only translate between the protocol and
/// the checked documents; the files they read are the references, and they
/// write none.
class Server {
public:
    /// Answers into `out`.
    Server(ByteSink& out, ServerSetup setup);

    /// Serves the messages of `in` until its end or `exit`; returns the exit
    /// status: 0 after a shutdown request, 1 otherwise.
    int Run(ByteSource& in);

    /// Takes bytes that came in and answers every whole message among them.
    void Receive(std::string_view bytes);

    /// True once `exit` came or the client can no longer be written to.
    bool Stopped() const { return stopped_; }
    /// The exit status: 0 after a shutdown request, 1 otherwise.
    int ExitStatus() const { return shutdown_ ? 0 : 1; }

private:
    struct OpenDocument {
        TextDocument text;
        std::int64_t version = 0;
        std::optional<std::u16string> path;
        CheckedDocument checked;
        /// The reference path it was last checked against.
        std::u16string referencePath;
        /// Set while the document is some other document's reference.
        std::unique_ptr<Reference> asReference;
        bool needsCheck = true;
        bool needsPublish = false;
        /// The text changed since it was last read as a reference.
        bool referenceStale = true;
    };
    using json = nlohmann::json;

    void Handle(Message message, const std::set<std::string>& cancelled);
    void HandleRequest(const Message& message);
    void HandleNotification(const Message& message);
    void HandleResponse(const Message& message);

    json OnInitialize(const json& params);
    json OnShutdown(const json& params);
    json OnHover(const json& params);
    json OnDefinition(const json& params);
    json OnCompletion(const json& params);
    json OnCodeAction(const json& params);
    json OnDocumentSymbol(const json& params);

    void OnInitialized(const json& params);
    void OnDidOpen(const json& params);
    void OnDidChange(const json& params);
    void OnDidClose(const json& params);
    void OnDidSave(const json& params);
    void OnDidChangeWatchedFiles(const json& params);
    void OnDidChangeConfiguration(const json& params);

    OpenDocument& Document(const protocol::TextDocumentIdentifier& id);
    std::u16string ReferencePathFor(const OpenDocument& document);
    const Reference* ReferenceFor(const OpenDocument& document);
    OpenDocument* OpenDocumentAt(std::u16string_view path);
    void Check(OpenDocument& document);
    OpenDocument& Checked(const protocol::TextDocumentIdentifier& id);
    void ReferencesChanged();
    void PublishDirty();
    void RequestConfiguration();

    protocol::Range ToRange(const TextDocument& document, const TextRange& range) const;
    TextPoint FromPosition(const TextDocument& document, const protocol::Position& position) const;
    protocol::Diagnostic ToDiagnostic(const OpenDocument& document, const Problem& problem);
    std::string ReferenceUri(const OpenDocument& document) const;

    void Send(const json& message);
    void LogError(const std::string& text);

    ByteSink& out_;
    ServerSetup setup_;
    MessageReader reader_;
    bool initialized_ = false;
    bool shutdown_ = false;
    bool stopped_ = false;
    PositionEncoding encoding_ = PositionEncoding::Utf16;
    protocol::ClientCapabilities client_;
    std::optional<std::u16string> root_;
    std::optional<std::string> initSetting_;
    std::optional<std::string> configuredSetting_;
    std::map<std::string, OpenDocument> documents_;
    // The references read from their files, with the stamp each had then.
    struct DiskReference {
        FileStamp stamp;
        std::unique_ptr<Reference> reference;
    };
    std::map<std::u16string, DiskReference> diskReferences_;
    std::map<std::int64_t, std::string> pending_;
    std::int64_t nextRequest_ = 1;
};

} // namespace tesmora::lsp
