/*
 * Runs the language server's message loop: bytes from Run or a direct Receive are cut into frames,
 * parsed and passed by kind to a request, notification or response handler, and what goes back
 * leaves through Send. Three flags steer this: initialized_ opens the server to requests other
 * than initialize, shutdown_ closes it again and decides the exit status, and stopped_ ends the
 * loop. Document work goes to documents_, which is built on workspace_ and client_. The server's
 * own requests wait in pending_ until an answer with their id comes.
 */
#include "lsp/Server.h"

#include "util/TextCodec.h"

#include <utility>
#include <vector>

namespace tesmora::lsp {
namespace {

using nlohmann::json;
namespace p = protocol;

constexpr std::size_t ReadChunk = 0x10000;

// The dumped text keeps ids of different types apart: the string "1" keeps its quotes, the number
// 1 has none.
std::string IdKey(const json& id) {
    return id.dump();
}

} // namespace

// The callbacks hold `this`, so the server must stay where it was built. Members are initialized
// in the order of the class, which puts client_ and workspace_ before documents_, so both are
// ready when handed over.
Server::Server(ByteSink& out, ServerSetup setup)
    : out_(out), version_(std::move(setup.version)),
      workspace_(std::move(setup.programFolder), setup.style),
      documents_(
          workspace_, client_, [this](const json& message) { Send(message); },
          [this](const std::string& text) { LogError(text); }) {}

int Server::Run(ByteSource& in) {
    std::string buffer(ReadChunk, '\0');
    while (!stopped_) {
        // A read may end in the middle of a message, which a later one completes. Just the first
        // `got` bytes are passed on, as the buffer may hold older ones beyond them.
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
    // The set lasts for this call alone: a cancel that comes with a later read finds its request
    // answered already and has no effect.
    std::set<std::string> cancelled;
    while (std::optional<Frame> frame = reader_.Next()) {
        if (!frame->fault.empty()) {
            // A broken frame has no id to answer to, hence the null. Its error goes out at once,
            // ahead of the answers to messages read before it in this call.
            Send(ErrorMessage(nullptr, ErrorCode::InvalidRequest, frame->fault));
            continue;
        }
        Message message = ParseMessage(frame->body);
        if (message.kind == MessageKind::Notification && message.method == "$/cancelRequest") {
            if (const std::optional<json> id = p::CancelledId(message.params)) {
                cancelled.insert(IdKey(*id));
            }
        }
        messages.push_back(std::move(message));
    }
    for (Message& message : messages) {
        // After exit or a failed write the remaining messages are dropped unanswered.
        if (stopped_) {
            return;
        }
        Handle(std::move(message), cancelled);
    }
    // Runs once after the whole batch, so it works on the state that the last message left.
    documents_.PublishDirty();
}

void Server::Handle(Message message, const std::set<std::string>& cancelled) {
    switch (message.kind) {
    case MessageKind::Invalid:
        Send(ErrorMessage(message.id, message.fault, message.faultText));
        break;
    case MessageKind::Request:
        // A cancelled request still gets an answer, but its handler does not run: a cancelled
        // shutdown leaves shutdown_ unset.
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
    // A second initialize passes this check and is refused in OnInitialize.
    if (!initialized_ && message.method != "initialize") {
        Send(ErrorMessage(message.id, ErrorCode::ServerNotInitialized,
                          "the server is not initialized"));
        return;
    }
    if (shutdown_) {
        Send(ErrorMessage(message.id, ErrorCode::InvalidRequest, "the server is shut down"));
        return;
    }
    try {
        // An empty optional means an unknown method. A handler with nothing to return must give a
        // null json instead, as shutdown does.
        std::optional<json> result;
        if (message.method == "initialize") {
            result = OnInitialize(message.params);
        } else if (message.method == "shutdown") {
            shutdown_ = true;
            result = json();
        } else {
            result = documents_.Handle(MessageKind::Request, message.method, message.params);
        }
        if (result) {
            Send(ResultMessage(message.id, std::move(*result)));
        } else {
            Send(ErrorMessage(message.id, ErrorCode::MethodNotFound,
                              "unknown method: " + message.method));
        }
    } catch (const RequestFault& fault) {
        Send(ErrorMessage(message.id, fault.code, fault.what()));
    } catch (const json::exception& fault) {
        // json::exception derives from std::exception, so this clause must come before the general
        // one, or bad parameters would be answered as an internal error.
        Send(ErrorMessage(message.id, ErrorCode::InvalidParams, fault.what()));
    } catch (const std::exception& fault) {
        Send(ErrorMessage(message.id, ErrorCode::InternalError, fault.what()));
    }
}

void Server::HandleNotification(const Message& message) {
    // Tested ahead of the lifecycle flags, because exit must work in any state, even before
    // initialize.
    if (message.method == "exit") {
        stopped_ = true;
        return;
    }
    // Before initialize, and for methods the server does not know (such as
    // "$/setTrace"), a notification is dropped, as the protocol asks.
    if (!initialized_ || shutdown_) {
        return;
    }
    try {
        if (message.method == "initialized") {
            OnInitialized();
        } else if (message.method == "workspace/didChangeConfiguration") {
            OnDidChangeConfiguration(message.params);
        } else {
            documents_.Handle(MessageKind::Notification, message.method, message.params);
        }
    } catch (const std::exception& fault) {
        // A notification has no answer; the client's log shows the fault.
        LogError(message.method + ": " + fault.what());
    }
}

void Server::HandleResponse(const Message& message) {
    // The server numbers its requests, so an id of another type matches none; get would throw on a
    // string, and there is no try here.
    if (!message.id.is_number_integer()) {
        return;
    }
    const auto request = pending_.find(message.id.get<std::int64_t>());
    if (request == pending_.end()) {
        return;
    }
    // Copied before the erase destroys the entry. The entry goes whatever the answer holds, so a
    // repeated answer with the same id is ignored.
    const std::string purpose = request->second;
    pending_.erase(request);
    if (purpose == "workspace/configuration" && message.result.is_array() &&
        !message.result.empty()) {
        // One item was asked for, so the first entry is the answer. An entry without a reference
        // gives nothing, which clears a setting made earlier.
        const std::optional<std::string> setting = p::ReferenceSetting(message.result.front());
        if (setting != workspace_.ClientSetting()) {
            workspace_.SetClientSetting(setting);
        }
    }
}

json Server::OnInitialize(const json& params) {
    if (initialized_) {
        throw RequestFault(ErrorCode::InvalidRequest, "the server is initialized already");
    }
    const auto init = params.get<p::InitializeParams>();
    client_.capabilities = init.capabilities;
    client_.encoding =
        init.capabilities.utf8Positions ? PositionEncoding::Utf8 : PositionEncoding::Utf16;
    // rootPath is tried just when there is no rootUri. A rootUri that names no local file hands
    // SetRoot an empty optional and does not fall back to rootPath.
    if (init.rootUri) {
        workspace_.SetRoot(PathFromUri(*init.rootUri, workspace_.Style()));
    } else if (init.rootPath) {
        workspace_.SetRoot(text::FromUtf8(*init.rootPath));
    }
    workspace_.SetStartSetting(p::ReferenceSetting(init.initializationOptions));
    // Set after the steps that can throw on bad parameters, so that the client may send initialize
    // again after a failure.
    initialized_ = true;
    // The encoding named here must be the one kept in client_, as the client counts its columns by
    // it. Change 2 asks for incremental edits, the ones that carry a range.
    return {{"capabilities",
             {{"positionEncoding", client_.encoding == PositionEncoding::Utf8 ? "utf-8" : "utf-16"},
              {"textDocumentSync",
               {{"openClose", true}, {"change", 2}, {"save", {{"includeText", false}}}}},
              {"hoverProvider", true},
              {"definitionProvider", true},
              {"completionProvider", {{"resolveProvider", false}}},
              {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
              {"documentSymbolProvider", true}}},
            {"serverInfo", {{"name", "tesmora-lsp"}, {"version", version_}}}};
}

void Server::OnInitialized() {
    if (client_.capabilities.watchedFilesRegistration) {
        const std::int64_t id = nextRequest_++;
        // Recorded before sending so that the answer is recognized; HandleResponse then just
        // removes this entry.
        pending_[id] = "client/registerCapability";
        Send(RequestMessage(
            id, "client/registerCapability",
            {{"registrations",
              {{{"id", "tesmora-language-files"},
                {"method", "workspace/didChangeWatchedFiles"},
                {"registerOptions", {{"watchers", {{{"globPattern", "**/*.lng"}}}}}}}}}}));
    }
    // Done here and not in OnInitialize, since the protocol holds such requests back until
    // initialize is answered.
    RequestConfiguration();
}

void Server::RequestConfiguration() {
    if (!client_.capabilities.workspaceConfiguration) {
        return;
    }
    const std::int64_t id = nextRequest_++;
    pending_[id] = "workspace/configuration";
    // The answer holds the section itself, such as {"reference": "a.lng"}, which ReferenceSetting
    // finds by its last lookup.
    Send(RequestMessage(id, "workspace/configuration", {{"items", {{{"section", "tesmora"}}}}}));
}

void Server::OnDidChangeConfiguration(const json& params) {
    const json settings = params.is_object() ? params.value("settings", json()) : json();
    if (const std::optional<std::string> setting = p::ReferenceSetting(settings)) {
        workspace_.SetClientSetting(setting);
    } else {
        // The notification may say just that something changed; the client is then asked for the
        // value, and the old setting stays until it answers.
        RequestConfiguration();
    }
}

void Server::Send(const json& message) {
    // stopped_ is tested first, so nothing is written after exit or after a write that failed.
    // Setting it here also ends Run's loop.
    if (!stopped_ && !out_.Write(FrameMessage(Serialize(message)))) {
        stopped_ = true; // the client is gone
    }
}

void Server::LogError(const std::string& text) {
    Send(NotificationMessage("window/logMessage", {{"type", 1}, {"message", text}}));
}

} // namespace tesmora::lsp
