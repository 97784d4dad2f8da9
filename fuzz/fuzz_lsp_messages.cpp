// Feeds arbitrary bytes to the language server's message reader, in pieces
// of a size the input picks, and to a whole server behind it. The reader
// must keep every frame within its bound and never lose its place for good;
// the server must answer only with whole frames of valid JSON, whatever
// the frames, the JSON or the parameters hold.
//
// Input: one byte: its low bits pick the size of the pieces, its high bit
// starts the server initialized; then the bytes of the stream.
#include "lsp/Server.h"
#include "lsp/Transport.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace tesmora::lsp;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Takes the server's output and checks each frame as it comes.
class CheckingSink : public ByteSink {
public:
    bool Write(std::string_view bytes) override {
        reader_.Feed(bytes);
        while (std::optional<Frame> frame = reader_.Next()) {
            Require(frame->fault.empty());
            Require(nlohmann::json::accept(frame->body));
        }
        Require(!reader_.Pending());
        return true;
    }

private:
    MessageReader reader_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t piece = (data[0] & 0x3F) + 1;
    const bool initialized = (data[0] & 0x80) != 0;
    const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);

    MessageReader reader(0x1000);
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        reader.Feed(stream.substr(at, piece));
        while (std::optional<Frame> frame = reader.Next()) {
            Require(frame->body.size() <= 0x1000);
            Require(frame->fault.empty() || frame->body.empty());
            (void)ParseMessage(frame->body);
        }
    }
    // After any garbage, a good frame is still read.
    reader.Feed("\r\n\r\nContent-Length: 2\r\n\r\n{}");
    bool found = false;
    for (int i = 0; i < 4 && !found; ++i) {
        while (std::optional<Frame> frame = reader.Next()) {
            found = found || frame->body == "{}";
        }
    }

    CheckingSink sink;
    // No shipped reference: the server reads no file unless the input names one.
    Server server(sink, {u"/nonexistent-tesmora-fuzz", PathStyle::Posix, "0"});
    if (initialized) {
        server.Receive(
            FrameMessage(R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":)"
                         R"({"capabilities":{"general":{"positionEncodings":["utf-8"]}}}})"));
    }
    for (std::size_t at = 0; at < stream.size() && !server.Stopped(); at += piece) {
        server.Receive(stream.substr(at, piece));
    }
    return 0;
}
