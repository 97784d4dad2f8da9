/*
 * Runs the language server on Windows over the standard handles. The source and the sinks wrap
 * ReadFile and WriteFile and turn a failed call into a plain result, 0 or false, which is all that
 * the server side sees of it.
 */
#include "app/tesmora-lsp/LspCommand.h"
#include "app/win32/WideArguments.h"
#include "util/NativeFiles.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The standard handles, read and written as bytes: no text mode turns the
// framing's CR LF into anything else.
class HandleSource : public tesmora::lsp::ByteSource {
public:
    // May return fewer bytes than asked for; 0 stands for the end of the input as well as for a
    // failed read.
    std::size_t Read(char* buffer, std::size_t capacity) override {
        DWORD got = 0;
        // The cap also makes the cast to a 32-bit DWORD lossless.
        const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(capacity, 0x10000));
        if (::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), buffer, ask, &got, nullptr) == 0) {
            return 0; // a broken pipe: the client is gone
        }
        return got;
    }
};

class HandleSink : public tesmora::lsp::ByteSink {
public:
    explicit HandleSink(DWORD which) : which_(which) {}
    bool Write(std::string_view bytes) override {
        const HANDLE handle = ::GetStdHandle(which_);
        while (!bytes.empty()) {
            DWORD put = 0;
            const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 0x10000));
            // A call that succeeds but writes nothing counts as a failure, or the loop could spin
            // forever.
            if (::WriteFile(handle, bytes.data(), ask, &put, nullptr) == 0 || put == 0) {
                return false;
            }
            // Moves on by what was really written: 100000 bytes go out as 65536 and then 34464
            // when each call takes all it is given.
            bytes.remove_prefix(put);
        }
        return true;
    }

private:
    DWORD which_;
};

} // namespace

int main() {
    const std::vector<std::string> utf8 = tesmora::WideArguments();
    const std::vector<std::string_view> args(utf8.begin(), utf8.end());
    HandleSource in;
    HandleSink out(STD_OUTPUT_HANDLE);
    HandleSink err(STD_ERROR_HANDLE);
    return tesmora::lsp::RunLspCommand(
        args, {in, out, err, tesmora::native::ProgramFolder(), tesmora::lsp::PathStyle::Windows});
}
