#include "app/tesmora-check/LineWriter.h"

#include "app/tesmora-check/CheckCommand.h"
#include "util/TextCodec.h"

#include <algorithm>

namespace tesmora {
namespace {

constexpr std::size_t FlushThreshold = 0x10000;
constexpr std::size_t PieceUnits = 0x4000;

} // namespace

std::string LineWriter::Shown(std::string_view utf8) const {
    return terminal_ ? CheckCommand::EscapeControls(utf8) : std::string(utf8);
}

void LineWriter::Line(std::u16string_view line) {
    Line(std::span<const std::u16string_view>(&line, 1));
}

void LineWriter::Line(std::span<const std::u16string_view> parts) {
    for (std::u16string_view part : parts) {
        while (!part.empty()) {
            // A piece never ends inside a surrogate pair, so each converts alone.
            std::size_t take = std::min(part.size(), PieceUnits);
            if (take < part.size() && part[take - 1] >= 0xD800 && part[take - 1] <= 0xDBFF) {
                ++take;
            }
            Append(part.substr(0, take));
            part.remove_prefix(take);
        }
    }
    Raw("\n");
}

void LineWriter::Append(std::u16string_view text) {
    if (terminal_) {
        piece_.clear();
        text::AppendNativeBytes(piece_, text);
        buffer_.append(CheckCommand::EscapeControls(piece_));
    } else {
        text::AppendNativeBytes(buffer_, text);
    }
    if (buffer_.size() >= FlushThreshold) {
        Flush();
    }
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
