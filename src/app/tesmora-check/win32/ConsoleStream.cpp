#include "app/tesmora-check/win32/ConsoleStream.h"

#include "util/TextCodec.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <string>

namespace tesmora {
namespace {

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
        for (std::size_t at = 0; at < wide.size() && !failed_; at += Chunk) {
            const std::size_t count = std::min(Chunk, wide.size() - at);
            DWORD written = 0;
            if (::WriteConsoleW(console_, wide.data() + at, static_cast<DWORD>(count), &written,
                                nullptr) == 0) {
                failed_ = true;
            }
        }
    }
    bool Flush() override { return !failed_; }
    bool IsTerminal() const override { return true; }

private:
    HANDLE console_;
    bool failed_ = false;
};

} // namespace

std::unique_ptr<OutputStream> StandardStream(bool error) {
    const HANDLE handle = ::GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE &&
        ::GetConsoleMode(handle, &mode) != 0) {
        return std::make_unique<ConsoleStream>(handle);
    }
    // The C run time's text mode turns each LF into CR LF and leaves every
    // other byte as it is.
    std::FILE* file = error ? stderr : stdout;
    ::_setmode(::_fileno(file), _O_TEXT);
    return std::make_unique<FileStream>(file, false);
}

} // namespace tesmora
