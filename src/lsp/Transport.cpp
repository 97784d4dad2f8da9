/*
 * Turns incoming bytes into message bodies, sorts each body by JSON-RPC kind, and builds the JSON
 * and framing of outgoing messages. Bytes enter through Feed, and the caller then repeats Next
 * until it returns nothing, since one read can complete several frames. A frame carries a body or
 * a fault, and a fault does not end the stream. Good bodies go on to ParseMessage. On the way out,
 * a builder's JSON passes through Serialize and then FrameMessage, in that order, because the
 * header counts serialised bytes.
 */
#include "lsp/Transport.h"

#include <algorithm>
#include <charconv>

namespace tesmora::lsp {
namespace {

constexpr std::string_view HeaderEnd = "\r\n\r\n";
// Must stay in lower case, because EndsInName folds only the name it is given.
constexpr std::string_view LengthName = "content-length";

// True when `name` ends in `lowercase`, in any case: bytes glued before a
// header's name, the rest of a broken frame, leave the header readable.
bool EndsInName(std::string_view name, std::string_view lowercase) {
    // The size test comes first, or the start of the comparison would lie before `name`.
    return name.size() >= lowercase.size() &&
           std::equal(name.end() - static_cast<std::ptrdiff_t>(lowercase.size()), name.end(),
                      lowercase.begin(), [](char x, char y) {
                          return (x >= 'A' && x <= 'Z' ? static_cast<char>(x - 'A' + 'a') : x) == y;
                      });
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// The Content-Length of a header block; lines of other names, and lines that
// are no header at all, are passed over so that a stray line costs nothing.
std::optional<std::size_t> ContentLength(std::string_view header, std::string& fault) {
    // With several Content-Length lines the last one counts, but a malformed one fails the whole
    // block, even after a good one.
    std::optional<std::size_t> length;
    while (!header.empty()) {
        const std::size_t end = std::min(header.find("\r\n"), header.size());
        const std::string_view line = header.substr(0, end);
        // The last line has no CR LF of its own, so `end + 2` would run past the header without
        // the clamp.
        header.remove_prefix(std::min(end + 2, header.size()));
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos ||
            !EndsInName(Trimmed(line.substr(0, colon)), LengthName)) {
            continue;
        }
        const std::string_view digits = Trimmed(line.substr(colon + 1));
        std::size_t value = 0;
        const auto [rest, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // "12x" stops before the end, "-5" does not parse as unsigned, and a value too large for
        // size_t gives an error; all three are refused.
        if (digits.empty() || error != std::errc{} || rest != digits.data() + digits.size()) {
            fault = "the Content-Length is not a number";
            return std::nullopt;
        }
        length = value;
    }
    if (!length) {
        fault = "the header has no Content-Length";
    }
    return length;
}

} // namespace

void MessageReader::Feed(std::string_view bytes) {
    // The rest of an oversized body is dropped before it reaches the buffer. With 100 bytes to
    // skip and 150 arriving, the first 100 go and 50 are kept.
    if (skip_ > 0) {
        const std::size_t dropped = std::min(skip_, bytes.size());
        skip_ -= dropped;
        bytes.remove_prefix(dropped);
    }
    Compact();
    buffer_.append(bytes);
}

// Frees consumed bytes, moving the remainder only when more than 64 KiB and over half the buffer
// are used up, so a move copies less than it frees. At 70000 of 100000 it moves 30000 bytes; at
// 70000 of 200000 it waits. Views into the buffer do not survive it.
void MessageReader::Compact() {
    if (start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
    } else if (start_ > 0x10000 && start_ > buffer_.size() / 2) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
}

// Works in two states: while `bodyLength_` is npos it looks for a header, otherwise it waits for
// that many body bytes. A header is thus parsed once, however many calls its body takes to arrive.
std::optional<Frame> MessageReader::Next() {
    if (skip_ > 0) {
        return std::nullopt;
    }
    if (bodyLength_ == std::string::npos) {
        const std::string_view waiting = std::string_view(buffer_).substr(start_);
        const std::size_t end =
            waiting.substr(0, MaxHeaderBytes + HeaderEnd.size()).find(HeaderEnd);
        if (end == std::string_view::npos) {
            if (waiting.size() > MaxHeaderBytes) {
                return Resync("the header is too long");
            }
            return std::nullopt;
        }
        std::string fault;
        const std::optional<std::size_t> length = ContentLength(waiting.substr(0, end), fault);
        if (!length) {
            // `bodyLength_` stays npos here, so the next call reads whatever follows as another
            // header.
            start_ += end + HeaderEnd.size();
            return Frame{{}, fault};
        }
        start_ += end + HeaderEnd.size();
        if (*length > maxBody_) {
            // Takes what has already arrived and leaves the rest to Feed: for a length of 25 with
            // 8 bytes here, `skip_` becomes 17.
            const std::size_t here = std::min(*length, buffer_.size() - start_);
            start_ += here;
            skip_ = *length - here;
            Compact();
            return Frame{{},
                         "the message is larger than " + std::to_string(maxBody_ >> 20) + " MiB"};
        }
        bodyLength_ = *length;
    }
    // No room is set aside for the length the header claims: the buffer
    // grows with the bytes that really come.
    if (buffer_.size() - start_ < bodyLength_) {
        return std::nullopt;
    }
    // A length of 0 gives an empty body with an empty fault, so callers must tell good frames by
    // `fault`, not by `body`. The body is copied out before Compact can move the buffer.
    Frame frame{buffer_.substr(start_, bodyLength_), {}};
    start_ += bodyLength_;
    bodyLength_ = std::string::npos;
    Compact();
    return frame;
}

// Searching from one byte past `start_` guarantees progress, even when the rejected header itself
// begins with the name.
std::optional<Frame> MessageReader::Resync(std::string fault) {
    // Go on at the next header that could start a frame, keeping a tail that
    // may be the start of one.
    const std::string_view waiting = std::string_view(buffer_).substr(start_ + 1);
    std::size_t next = std::string_view::npos;
    for (const std::string_view name : {std::string_view("Content-Length"), LengthName}) {
        // npos is the largest size_t, so the minimum picks the earlier match and stays npos when
        // neither spelling occurs.
        next = std::min(next, waiting.find(name));
    }
    // 13 bytes, one less than the name: the longest tail that can still be an unfinished name.
    const std::size_t keep = LengthName.size() - 1;
    start_ = next != std::string_view::npos ? start_ + 1 + next
                                            : buffer_.size() - std::min(keep, waiting.size());
    Compact();
    return Frame{{}, std::move(fault)};
}

std::string FrameMessage(std::string_view body) {
    std::string framed = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    framed.append(body);
    return framed;
}

// The message starts out Invalid with InvalidRequest, so an early return needs only its text;
// broken JSON alone changes the code. Parsing runs without exceptions and reports failure as a
// discarded value.
Message ParseMessage(std::string_view body) {
    Message message;
    nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded()) {
        message.fault = ErrorCode::ParseError;
        message.faultText = "the message is not valid JSON";
        return message;
    }
    if (!json.is_object()) {
        message.faultText = "the message is not a JSON object";
        return message;
    }
    const auto id = json.find("id");
    const bool hasId = id != json.end();
    // A fractional id such as 1.5 is refused, while an explicit null passes and still counts as
    // having an id.
    if (hasId && !id->is_string() && !id->is_number_integer() && !id->is_null()) {
        message.faultText = "the id is neither a number nor a string";
        return message;
    }
    // Stored before the method is examined, so that later faults can be answered with the
    // request's id.
    if (hasId) {
        message.id = *id;
    }
    const auto method = json.find("method");
    if (method != json.end()) {
        if (!method->is_string()) {
            message.faultText = "the method is not a string";
            return message;
        }
        message.method = method->get<std::string>();
        message.kind = hasId ? MessageKind::Request : MessageKind::Notification;
        if (const auto params = json.find("params"); params != json.end()) {
            message.params = std::move(*params);
        }
        return message;
    }
    const auto result = json.find("result");
    const auto error = json.find("error");
    // An absent result and a null one both end up as null in `message.result`.
    if (hasId && (result != json.end() || error != json.end())) {
        message.kind = MessageKind::Response;
        message.result = result != json.end() ? std::move(*result) : nlohmann::json();
        message.error = error != json.end() ? std::move(*error) : nlohmann::json();
        return message;
    }
    message.faultText = "the message has no method and is no response";
    return message;
}

nlohmann::json ResultMessage(const nlohmann::json& id, nlohmann::json result) {
    return {{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

nlohmann::json ErrorMessage(const nlohmann::json& id, ErrorCode code, std::string_view text) {
    return {{"jsonrpc", "2.0"},
            {"id", id},
            {"error", {{"code", static_cast<std::int32_t>(code)}, {"message", text}}}};
}

nlohmann::json NotificationMessage(std::string_view method, nlohmann::json params) {
    return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

nlohmann::json RequestMessage(const nlohmann::json& id, std::string_view method,
                              nlohmann::json params) {
    return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

// Writes one line with UTF-8 unescaped; the library's default handler would throw on malformed
// UTF-8 instead of replacing it.
std::string Serialize(const nlohmann::json& message) {
    return message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace tesmora::lsp
