#pragma once

#include "lsp/FileUri.h"
#include "lsp/Transport.h"

#include <span>
#include <string>
#include <string_view>

namespace tesmora::lsp {

/// The program's own streams and place, as its main function finds them.
struct LspStreams {
    ByteSource& in;
    ByteSink& out;
    ByteSink& err;
    /// The folder of the program; empty when the system does not say.
    std::u16string programFolder;
    PathStyle style = PathStyle::Posix;
};

/// Runs `tesmora-lsp` with `args` (UTF-8, the program's name left out): the
/// help, the version, or the server on the streams. Returns the exit status.
int RunLspCommand(std::span<const std::string_view> args, LspStreams streams);

} // namespace tesmora::lsp
