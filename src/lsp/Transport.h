#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// The language server's transport: messages framed by a Content-Length
/// header, carrying JSON-RPC requests, notifications and responses. It knows
/// nothing of what the messages mean.
namespace tesmora::lsp {

/// Where the messages come from, such as standard input.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    /// Reads at most `capacity` bytes, waiting for at least one; 0 at the end.
    virtual std::size_t Read(char* buffer, std::size_t capacity) = 0;
};

/// Where the messages go, such as standard output.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    /// Writes all of `bytes`; false when the peer is gone.
    virtual bool Write(std::string_view bytes) = 0;
};

/// The error codes of JSON-RPC and of the protocol on top of it.
enum class ErrorCode : std::int32_t {
    ParseError = -32700,
    InvalidRequest = -32600,
    MethodNotFound = -32601,
    InvalidParams = -32602,
    InternalError = -32603,
    ServerNotInitialized = -32002,
    RequestCancelled = -32800,
};

/// A fault of the client's request, answered with its own code.
struct RequestFault : std::runtime_error {
    RequestFault(ErrorCode error, const std::string& text)
        : std::runtime_error(text), code(error) {}
    ErrorCode code;
};

/// One frame taken from the byte stream: its body, or why there is none.
struct Frame {
    std::string body;
    /// Empty for a good frame; otherwise what was wrong with the header or the size.
    std::string fault;
};

/// Cuts a byte stream into frames. A malformed header costs only itself:
/// the reader looks for the next header and goes on from there.
class MessageReader {
public:
    /// The largest body kept; a longer one is skipped as it arrives. It leaves
    /// room for a document of the largest size a language file may have.
    static constexpr std::size_t MaxBodyBytes = std::size_t{160} << 20;
    /// The longest header block looked at before it counts as garbage.
    static constexpr std::size_t MaxHeaderBytes = 0x2000;

    explicit MessageReader(std::size_t maxBody = MaxBodyBytes) : maxBody_(maxBody) {}

    /// Adds bytes that came in.
    void Feed(std::string_view bytes);
    /// The next whole frame, or nothing until more bytes come.
    std::optional<Frame> Next();
    /// True when bytes of an unfinished frame are waiting.
    bool Pending() const { return start_ < buffer_.size() || skip_ > 0; }

private:
    std::optional<Frame> Resync(std::string fault);
    void Compact();

    std::string buffer_;
    std::size_t start_ = 0;
    // The body length once its header was read; npos while reading a header.
    std::size_t bodyLength_ = std::string::npos;
    // Bytes of an oversized body still to drop.
    std::size_t skip_ = 0;
    std::size_t maxBody_;
};

/// The header and body of one message, as it goes out.
std::string FrameMessage(std::string_view body);

/// What a JSON-RPC message is.
enum class MessageKind { Request, Notification, Response, Invalid };

/// One incoming message, sorted by kind.
struct Message {
    MessageKind kind = MessageKind::Invalid;
    /// The request's or the response's id; null for a notification.
    nlohmann::json id;
    std::string method;
    nlohmann::json params;
    /// A response's result or error.
    nlohmann::json result;
    nlohmann::json error;
    /// For Invalid: the error to answer with, and why.
    ErrorCode fault = ErrorCode::InvalidRequest;
    std::string faultText;
};

/// Reads a frame's body as a JSON-RPC message. Invalid JSON, a batch or a
/// message of no known shape comes back Invalid, with the error to answer.
Message ParseMessage(std::string_view body);

/// The body of a response that carries `result`.
nlohmann::json ResultMessage(const nlohmann::json& id, nlohmann::json result);
/// The body of a response that carries an error.
nlohmann::json ErrorMessage(const nlohmann::json& id, ErrorCode code, std::string_view text);
/// The body of a notification.
nlohmann::json NotificationMessage(std::string_view method, nlohmann::json params);
/// The body of a request.
nlohmann::json RequestMessage(const nlohmann::json& id, std::string_view method,
                              nlohmann::json params);

/// Serialises a message; a text that is no Unicode comes out as U+FFFD.
std::string Serialize(const nlohmann::json& message);

} // namespace tesmora::lsp
