#include "app/tesmora-lsp/LspCommand.h"
#include "util/TextCodec.h"

#include <windows.h>

#include <shellapi.h>
#include <string>
#include <vector>

namespace {

// The standard handles, read and written as bytes: no text mode turns the
// framing's CR LF into anything else.
class HandleSource : public tesmora::lsp::ByteSource {
public:
    std::size_t Read(char* buffer, std::size_t capacity) override {
        DWORD got = 0;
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
            if (::WriteFile(handle, bytes.data(), ask, &put, nullptr) == 0 || put == 0) {
                return false;
            }
            bytes.remove_prefix(put);
        }
        return true;
    }

private:
    DWORD which_;
};

std::u16string ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return u".";
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    path.erase(path.find_last_of(L"\\/"));
    return std::u16string(path.begin(), path.end());
}

} // namespace

// The arguments come from the wide command line, as tesmora-check reads them.
int main() {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> utf8;
    for (int i = 1; i < count; ++i) {
        const std::u16string arg(wide[i], wide[i] + std::char_traits<wchar_t>::length(wide[i]));
        utf8.push_back(tesmora::text::ToUtf8(arg));
    }
    ::LocalFree(wide);
    const std::vector<std::string_view> args(utf8.begin(), utf8.end());
    HandleSource in;
    HandleSink out(STD_OUTPUT_HANDLE);
    HandleSink err(STD_ERROR_HANDLE);
    return tesmora::lsp::RunLspCommand(
        args, {in, out, err, ProgramFolder(), tesmora::lsp::PathStyle::Windows});
}
