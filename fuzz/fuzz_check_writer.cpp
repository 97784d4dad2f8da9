// Writes the report of arbitrary language files, under arbitrary path bytes,
// in every format to an in-memory terminal, and checks that what reaches the
// terminal never holds a control character that could drive it: no C0 control
// but tab and line feed, no DEL, no C1 control, no byte that is not part of a
// whole UTF-8 character, and no bidirectional control.
//
// Input: one byte that picks the format (and whether the file is its own
// reference), one byte that gives the length of the path, the path's bytes,
// then the file.
#include "app/tesmora-check/CheckOutput.h"
#include "app/tesmora-check/LineWriter.h"
#include "model/cTranslationCompare.h"
#include "util/TerminalText.h"
#include "util/TextCodec.h"

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace {

using namespace tesmora;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

class MemoryTerminal : public OutputStream {
public:
    void Write(std::string_view utf8) override { bytes.append(utf8); }
    bool Flush() override { return true; }
    bool IsTerminal() const override { return true; }
    unsigned long FailureCode() const override { return 0; }

    std::string bytes;
};

bool DrivesTheTerminal(char32_t c) {
    return (c < 0x20 && c != '\t' && c != '\n') || (c >= 0x7F && c <= 0x9F) ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// True when `shown` is safe to send to a terminal.
bool SafeToShow(std::string_view shown) {
    while (!shown.empty()) {
        const std::size_t length = text::Utf8SequenceLength(shown);
        const std::string_view character = shown.substr(0, length);
        if (!text::IsValidUtf8(character)) {
            return false;
        }
        const std::u16string units = text::FromUtf8(character);
        const char32_t c = units.size() == 1 ? units[0] : 0x10000;
        if (DrivesTheTerminal(c)) {
            return false;
        }
        shown.remove_prefix(length);
    }
    return true;
}

constexpr std::string_view Reference = "language = English\r\nversion = 1\r\n1 = Open %s\r\n"
                                       "2 = \x1b[31mred\xC2\x9B\xE2\x80\xAE\r\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto choice = static_cast<unsigned char>(input[0]);
    const std::size_t pathLength =
        std::min<std::size_t>(static_cast<unsigned char>(input[1]), size - 2);
    const std::string_view pathBytes = input.substr(2, pathLength);
    const std::string_view file = input.substr(2 + pathLength);

    // Messages on standard error show the path's bytes through the same escapes.
    Require(SafeToShow(text::EscapeControls(pathBytes)));

    const std::u16string path = text::FromNativeBytes(pathBytes);
    cTranslationCompare checked;
    Require(checked.LoadFromBytes(file, path));
    cTranslationCompare reference;
    reference.KeepIgnoredLines(false);
    const bool ownReference = (choice & 0x4) != 0;
    Require(reference.LoadFromBytes(ownReference ? file : Reference, path));

    MemoryTerminal terminal;
    const OutputFormatInfo* format = nullptr;
    {
        LineWriter writer(terminal);
        const auto formats = OutputFormats();
        format = &formats[choice % formats.size()];
        const auto output = format->make(writer);
        output->Reference({path, CheckOutcome::Completed, {}, &reference, nullptr});
        output->File({path, CheckOutcome::Completed, {}, &checked, &reference});
        output->File({path, CheckOutcome::CheckedUnreadable, u"permission denied", nullptr});
        output->Finish();
    }
    Require(SafeToShow(terminal.bytes));
    // The JSON writer's own escapes make a document that parses, whatever the file holds.
    Require(format->name != "json" || nlohmann::json::accept(terminal.bytes));
    return 0;
}
