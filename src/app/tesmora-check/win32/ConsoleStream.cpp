#include "app/tesmora-check/win32/ConsoleStream.h"

#include "util/TextCodec.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace tesmora {
namespace {

unsigned long FailureOfLastCall() {
    const DWORD error = ::GetLastError();
    return error == 0 ? ERROR_WRITE_FAULT : error;
}

// Writes through WriteConsoleW: the console shows UTF-16, whatever its code page.
class ConsoleStream : public OutputStream {
public:
    explicit ConsoleStream(HANDLE console) : console_(console) {}

    void Write(std::string_view utf8) override {
        std::u16string wide;
        wide.reserve(utf8.size());
        for (const char16_t unit : text::FromUtf8(utf8)) {
            if (unit == u'\n') {
                wide.push_back(u'\r');
            }
            wide.push_back(unit);
        }
        // The console takes a bounded count per call.
        constexpr std::size_t Chunk = 0x2000;
        for (std::size_t at = 0; at < wide.size() && failure_ == 0; at += Chunk) {
            const std::size_t count = std::min(Chunk, wide.size() - at);
            DWORD written = 0;
            if (::WriteConsoleW(console_, wide.data() + at, static_cast<DWORD>(count), &written,
                                nullptr) == 0) {
                failure_ = FailureOfLastCall();
            }
        }
    }
    bool Flush() override { return failure_ == 0; }
    bool IsTerminal() const override { return true; }
    unsigned long FailureCode() const override { return failure_; }

private:
    HANDLE console_;
    unsigned long failure_ = 0;
};

// Writes the bytes to a file, a pipe or a device through WriteFile, each LF
// made CR LF here, in the blocks that it is handed: the C run time's text
// mode would write a character device one byte at a time.
class HandleStream : public OutputStream {
public:
    explicit HandleStream(HANDLE handle) : handle_(handle) {}

    void Write(std::string_view utf8) override {
        block_.clear();
        block_.reserve(utf8.size() + utf8.size() / 8);
        for (std::size_t at = 0; at < utf8.size();) {
            const std::size_t end = std::min(utf8.find('\n', at), utf8.size());
            block_.append(utf8.substr(at, end - at));
            if (end < utf8.size()) {
                block_.append("\r\n");
            }
            at = end + 1;
        }
        std::string_view rest = block_;
        while (!rest.empty() && failure_ == 0) {
            DWORD written = 0;
            const auto count = static_cast<DWORD>(std::min<std::size_t>(rest.size(), MaxWrite));
            if (::WriteFile(handle_, rest.data(), count, &written, nullptr) == 0) {
                failure_ = FailureOfLastCall();
            } else if (written == 0) {
                failure_ = ERROR_WRITE_FAULT;
            }
            rest.remove_prefix(std::min<std::size_t>(written, rest.size()));
        }
    }
    bool Flush() override { return failure_ == 0; }
    bool IsTerminal() const override { return false; }
    unsigned long FailureCode() const override { return failure_; }

private:
    static constexpr std::size_t MaxWrite = 0x100000;

    HANDLE handle_;
    std::string block_;
    unsigned long failure_ = 0;
};

} // namespace

std::unique_ptr<OutputStream> StandardStream(bool error) {
    const HANDLE handle = ::GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE &&
        ::GetConsoleMode(handle, &mode) != 0) {
        return std::make_unique<ConsoleStream>(handle);
    }
    return std::make_unique<HandleStream>(handle);
}

} // namespace tesmora
