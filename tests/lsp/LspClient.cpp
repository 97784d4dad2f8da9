/*
 * Runs a language server as a child process and speaks JSON-RPC with it on behalf of a test. The
 * reader thread turns the server's output into messages, answers the server's requests itself and
 * queues the rest in an inbox; the test thread sends, then takes messages from that inbox through
 * WaitFor, on which the other message waits are built. One mutex guards the inbox, the recorded
 * requests, the configuration and the end flag, and another keeps written frames whole. Initialize
 * has to come before work on documents, and destruction ends the server and then the reader.
 */
#include "lsp/LspClient.h"

#include "lsp/TextDocument.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace tesmora::test {

std::string ServerProgram() {
    return TESMORA_LSP_PROGRAM;
}

// The reader thread uses the process, the mutexes and the inbox, so `reader_` is declared last and
// starts when they exist. An `argv` that is given must name the program first.
LspClient::LspClient(std::vector<std::string> argv)
    : process_(argv.empty() ? std::vector<std::string>{ServerProgram()} : argv),
      configuration_(nullptr), reader_([this] { ReadLoop(); }) {}

// Closing the input is what tells the server to end. After CloseAndWait the same two calls on the
// process run a second time here.
LspClient::~LspClient() {
    process_.CloseInput();
    if (!process_.WaitExit(WaitBound)) {
        ADD_FAILURE() << "the server did not end within " << WaitBound.count()
                      << " s of the end of its input";
    }
    // The server's end closes its output, which ends the reader.
    reader_.join();
}

void LspClient::ReadLoop() {
    lsp::MessageReader reader;
    std::string buffer(0x10000, '\0');
    for (;;) {
        const std::size_t got = process_.Read(buffer.data(), buffer.size());
        if (got == 0) {
            break;
        }
        reader.Feed(std::string_view(buffer).substr(0, got));
        while (std::optional<lsp::Frame> frame = reader.Next()) {
            json message = json::parse(frame->body, nullptr, false);
            // The server's own requests are answered here, as an editor would.
            if (message.is_object() && message.contains("method") && message.contains("id")) {
                // A method with an id marks a request; a response lacks the method and a
                // notification the id. Requests for something other than the configuration get a
                // null result.
                json result = nullptr;
                {
                    std::lock_guard lock(mutex_);
                    serverRequests_.push_back(message);
                    if (message["method"] == "workspace/configuration") {
                        result = json::array({configuration_});
                    }
                }
                // Written after `mutex_` is released, so a slow pipe does not hold up a test that
                // waits on the inbox.
                Write({{"jsonrpc", "2.0"}, {"id", message["id"]}, {"result", result}});
                continue;
            }
            std::lock_guard lock(mutex_);
            inbox_.push_back(std::move(message));
            arrived_.notify_all();
        }
    }
    std::lock_guard lock(mutex_);
    ended_ = true;
    arrived_.notify_all();
}

void LspClient::Write(const json& message) {
    SendRaw(lsp::FrameMessage(message.dump()));
}

// The test thread and the reader thread both write, and the lock keeps their frames from mixing. A
// failed write throws nothing; it sets a flag that stays set.
void LspClient::SendRaw(std::string_view bytes) {
    std::lock_guard lock(writeMutex_);
    if (!process_.Write(bytes)) {
        writeFailed_ = true;
    }
}

// The predicate searches the inbox from the oldest message on and removes the one it takes; the
// others keep their order. `match` runs with `mutex_` held, so it must not call a method that
// locks it, such as ServerRequests.
json LspClient::WaitFor(const std::function<bool(const json&)>& match, const std::string& what) {
    std::unique_lock lock(mutex_);
    std::optional<json> found;
    const bool arrived = arrived_.wait_for(lock, WaitBound, [&] {
        const auto at = std::find_if(inbox_.begin(), inbox_.end(), match);
        if (at != inbox_.end()) {
            found = std::move(*at);
            inbox_.erase(at);
            return true;
        }
        // The server's end stops the wait too, with `found` still empty, so the test fails at once
        // and not after WaitBound.
        return ended_;
    });
    if (!found) {
        std::string seen;
        for (const json& message : inbox_) {
            seen += "\n  " + message.dump().substr(0, 300);
        }
        throw std::runtime_error(
            "waited " + std::string(arrived ? "until the server's end" : "in vain") + " for " +
            what + "; the messages not taken:" + (seen.empty() ? " none" : seen));
    }
    return *found;
}

// Returns the whole message, so callers pick `params` themselves. Publications that `match`
// refuses stay in the inbox, where a later NextDiagnostics can still take them.
json LspClient::WaitDiagnostics(const std::string& uri,
                                const std::function<bool(const json&)>& match,
                                const std::string& what) {
    return WaitFor(
        [&](const json& message) {
            if (message.value("method", "") != "textDocument/publishDiagnostics" ||
                message["params"].value("uri", "") != uri) {
                return false;
            }
            return match(message["params"]);
        },
        "diagnostics of " + uri + " " + what);
}

json LspClient::NextDiagnostics(const std::string& uri) {
    return WaitDiagnostics(
        uri, [](const json&) { return true; }, "of any content");
}

int LspClient::SendRequest(const std::string& method, json params) {
    const int id = nextId_++;
    Write({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}});
    return id;
}

json LspClient::Response(int id) {
    return WaitFor(
        [&](const json& message) {
            return message.contains("id") && message["id"] == id && !message.contains("method");
        },
        "the response to request " + std::to_string(id));
}

json LspClient::Request(const std::string& method, json params) {
    return Response(SendRequest(method, std::move(params)));
}

void LspClient::Notify(const std::string& method, json params) {
    Write({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
}

// A caller's `processId` is overwritten with null, while its capabilities are kept. `initialized`
// goes out after the response has come.
json LspClient::Initialize(json params) {
    if (!params.contains("capabilities")) {
        params["capabilities"] = json::object();
    }
    params["processId"] = nullptr;
    json response = Request("initialize", std::move(params));
    Notify("initialized");
    return response;
}

// The version picks out the publication for this text: one without a version counts as -1 and is
// passed over.
json LspClient::Open(const std::string& uri, const std::string& text, int version) {
    Notify("textDocument/didOpen",
           {{"textDocument",
             {{"uri", uri}, {"languageId", "lng"}, {"version", version}, {"text", text}}}});
    return WaitDiagnostics(
        uri, [&](const json& params) { return params.value("version", -1) == version; },
        "of version " + std::to_string(version))["params"];
}

json LspClient::ChangeAll(const std::string& uri, const std::string& text, int version) {
    Notify("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", version}}},
                                      {"contentChanges", {{{"text", text}}}}});
    return WaitDiagnostics(
        uri, [&](const json& params) { return params.value("version", -1) == version; },
        "of version " + std::to_string(version))["params"];
}

void LspClient::SetConfiguration(json item) {
    std::lock_guard lock(mutex_);
    configuration_ = std::move(item);
}

std::vector<json> LspClient::ServerRequests(const std::string& method) {
    std::lock_guard lock(mutex_);
    std::vector<json> requests;
    for (const json& request : serverRequests_) {
        if (request["method"] == method) {
            requests.push_back(request);
        }
    }
    return requests;
}

std::optional<int> LspClient::CloseAndWait() {
    process_.CloseInput();
    return WaitExit();
}

std::optional<int> LspClient::WaitExit() {
    return process_.WaitExit(WaitBound);
}

std::string ApplyEdits(const std::string& document, const json& edits) {
    // From the last edit to the first, so that each range still holds.
    std::vector<json> ordered(edits.begin(), edits.end());
    // Sorted by start, greatest first: (5, 10) comes before (5, 4), and that before (4, 20).
    // Replacing at (5, 10) leaves the offsets of the other two as they were.
    std::stable_sort(ordered.begin(), ordered.end(), [](const json& a, const json& b) {
        const auto key = [](const json& e) {
            return std::make_pair(e["range"]["start"]["line"].get<int>(),
                                  e["range"]["start"]["character"].get<int>());
        };
        return key(a) > key(b);
    });
    lsp::TextDocument text(document);
    for (const json& edit : ordered) {
        const auto point = [](const json& p) {
            return lsp::TextPoint{p["line"].get<std::uint32_t>(),
                                  p["character"].get<std::uint32_t>()};
        };
        const std::size_t from =
            text.Offset(point(edit["range"]["start"]), lsp::PositionEncoding::Utf16);
        const std::size_t to =
            text.Offset(point(edit["range"]["end"]), lsp::PositionEncoding::Utf16);
        text.Replace(from, to, edit["newText"].get<std::string>());
    }
    return text.Text();
}

} // namespace tesmora::test
