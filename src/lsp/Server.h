#pragma once

#include "lsp/DocumentHandlers.h"
#include "lsp/FileUri.h"
#include "lsp/Transport.h"
#include "lsp/Workspace.h"

#include <cstdint>
#include <map>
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

/// The language server: it reads messages, keeps the protocol's lifecycle,
/// hands each message to its handler and writes the answers. The documents'
/// handlers translate between the protocol and the workspace; the files read
/// are the references, and none is written.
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
    using json = nlohmann::json;

    void Handle(Message message, const std::set<std::string>& cancelled);
    void HandleRequest(const Message& message);
    void HandleNotification(const Message& message);
    void HandleResponse(const Message& message);

    json OnInitialize(const json& params);
    void OnInitialized();
    void OnDidChangeConfiguration(const json& params);
    void RequestConfiguration();

    void Send(const json& message);
    void LogError(const std::string& text);

    ByteSink& out_;
    std::string version_;
    MessageReader reader_;
    bool initialized_ = false;
    bool shutdown_ = false;
    bool stopped_ = false;
    ClientProfile client_;
    Workspace workspace_;
    DocumentHandlers documents_;
    // The server's own requests that await their answer, by id: their method.
    std::map<std::int64_t, std::string> pending_;
    std::int64_t nextRequest_ = 1;
};

} // namespace tesmora::lsp
