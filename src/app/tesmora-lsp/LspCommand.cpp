/*
 * Acts on the language server's command line: it prints the help or the version, rejects an
 * unknown option, or else runs a Server on the given streams and returns that server's status.
 */
#include "app/tesmora-lsp/LspCommand.h"

#include "app/tesmora-check/Version.h"
#include "lsp/Server.h"

namespace tesmora::lsp {
namespace {

constexpr int UsageError = 64;

constexpr std::string_view Help =
    "Usage: tesmora-lsp [--stdio]\n"
    "Checks Ombrix language files (.lng) as they are typed, for any editor\n"
    "that speaks the Language Server Protocol. The editor starts it and talks\n"
    "to it over standard input and output; it ends when the editor goes.\n"
    "\n"
    "The reference is the tesmora.reference setting, else an english.lng in\n"
    "the document's folder or a parent up to the workspace root, else the\n"
    "english.lng beside the program.\n"
    "\n"
    "  --stdio        talk over standard input and output (the only way; for\n"
    "                 editors that name it)\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n";

} // namespace

int RunLspCommand(std::span<const std::string_view> args, LspStreams streams) {
    // Arguments are taken in order and the first that decides wins: `--stdio --help` shows the
    // help, while `--bad --help` returns 64 before the help is reached.
    for (const std::string_view arg : args) {
        if (arg == "-h" || arg == "--help") {
            // 74 tells the caller that the text could not be written.
            return streams.out.Write(Help) ? 0 : 74;
        }
        if (arg == "-V" || arg == "--version") {
            return streams.out.Write("tesmora-lsp " + std::string(TesmoraVersion) + "\n") ? 0 : 74;
        }
        if (arg != "--stdio") {
            // Goes to the error sink, as standard output is the channel the editor reads.
            streams.err.Write("tesmora-lsp: unknown option '" + std::string(arg) +
                              "'\nTry 'tesmora-lsp --help'.\n");
            return UsageError;
        }
    }
    // A program whose folder the system does not tell looks in the current one.
    std::u16string folder = streams.programFolder.empty() ? u"." : std::move(streams.programFolder);
    // `streams` was taken by value, so its folder can be moved out here.
    Server server(streams.out, {std::move(folder), streams.style, std::string(TesmoraVersion)});
    return server.Run(streams.in);
}

} // namespace tesmora::lsp
