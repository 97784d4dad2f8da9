#include "app/tesmora-check/LineWriter.h"

#include "app/tesmora-check/CheckCommand.h"
#include "util/TextCodec.h"

namespace tesmora {
namespace {

constexpr std::size_t FlushThreshold = 0x10000;

} // namespace

std::string LineWriter::Shown(std::string_view utf8) const {
    return terminal_ ? CheckCommand::EscapeControls(utf8) : std::string(utf8);
}

void LineWriter::Line(std::u16string_view line) {
    Line(std::string_view(text::ToUtf8(line)));
}

void LineWriter::Line(std::string_view utf8) {
    if (terminal_) {
        buffer_.append(CheckCommand::EscapeControls(utf8));
    } else {
        buffer_.append(utf8);
    }
    Raw("\n");
}

void LineWriter::Raw(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= FlushThreshold) {
        Flush();
    }
}

void LineWriter::Flush() {
    out_.Write(buffer_);
    buffer_.clear();
}

} // namespace tesmora
