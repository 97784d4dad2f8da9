#pragma once

#include "lsp/ServerProcess.h"
#include "lsp/Transport.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tesmora::test {

using nlohmann::json;

/// The tesmora-lsp program of this build.
std::string ServerProgram();

/// How long a wait for the server may take before the test fails. Generous,
/// for the sanitizer build and for Wine; a passing test never waits it out.
inline constexpr std::chrono::seconds WaitBound{60};

/// A language client of our own: it runs the real server over pipes, frames
/// and reads messages, answers the server's requests and waits, bounded, for
/// the messages a test expects.
class LspClient {
public:
    /// Starts the server: `argv` whole, or the program of this build.
    explicit LspClient(std::vector<std::string> argv = {});
    LspClient(const LspClient&) = delete;
    LspClient& operator=(const LspClient&) = delete;
    ~LspClient();

    /// Sends `initialize` with `params` and `initialized`; returns the result.
    json Initialize(json params = json::object());
    /// Sends a request and waits for its response, returned whole.
    json Request(const std::string& method, json params = json::object());
    /// Sends a request without waiting; returns its id.
    int SendRequest(const std::string& method, json params = json::object());
    /// Waits for the response to request `id`.
    json Response(int id);
    /// Sends a notification.
    void Notify(const std::string& method, json params = json::object());
    /// Sends bytes as they are, framing or not.
    void SendRaw(std::string_view bytes);

    /// Waits for the first message not yet taken that `match` accepts, and
    /// takes it; `what` names it in the failure.
    json WaitFor(const std::function<bool(const json&)>& match, const std::string& what);
    /// Waits for diagnostics of `uri` that `match` accepts; earlier ones of
    /// that document are dropped.
    json WaitDiagnostics(const std::string& uri, const std::function<bool(const json&)>& match,
                         const std::string& what);
    /// Waits for the next diagnostics of `uri`, whatever they hold.
    json NextDiagnostics(const std::string& uri);

    /// Opens a document and returns its first diagnostics.
    json Open(const std::string& uri, const std::string& text, int version = 1);
    /// Replaces a document's whole text and returns the diagnostics of `version`.
    json ChangeAll(const std::string& uri, const std::string& text, int version);

    /// The answer given to `workspace/configuration`, one item per section asked.
    void SetConfiguration(json item);
    /// The server's requests seen so far, by method.
    std::vector<json> ServerRequests(const std::string& method);

    /// Closes the server's input and waits for its exit status.
    std::optional<int> CloseAndWait();
    /// Waits for the exit status, input left open.
    std::optional<int> WaitExit();
    /// True when the server no longer reads its input.
    bool WriteFailed() const { return writeFailed_; }

private:
    void ReadLoop();
    void Write(const json& message);

    ServerProcess process_;
    std::mutex mutex_;
    std::mutex writeMutex_;
    std::condition_variable arrived_;
    std::deque<json> inbox_;
    std::vector<json> serverRequests_;
    json configuration_;
    bool ended_ = false;
    bool writeFailed_ = false;
    int nextId_ = 1;
    std::thread reader_;
};

/// The text of `document` after `edits` (TextEdit objects), columns counted in UTF-16 units.
std::string ApplyEdits(const std::string& document, const json& edits);

} // namespace tesmora::test
