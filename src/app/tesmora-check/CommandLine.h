#pragma once

#include "check/CheckSelection.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora {

struct OutputFormatInfo;

/// What the arguments of one run of tesmora-check ask for.
struct CommandLine {
    enum class Action { Check, Help, Version };

    Action action = Action::Check;
    /// The output format; the default unless an option chose another.
    const OutputFormatInfo* format = nullptr;
    /// The checks to make: every check unless --checks chose others.
    CheckSelection checks = CheckSelection::All();
    /// The file that --reference names, when it was given.
    std::optional<std::string_view> reference;
    /// The arguments that are no options, in order.
    std::vector<std::string_view> operands;
};

/// The arguments read, or a usage error.
struct ParsedCommandLine {
    CommandLine line;
    /// The usage error in one line, without the program's name; empty when
    /// the arguments are sound. Arguments in it are quoted as given.
    std::string fault;
};

/// Reads the arguments that follow the program's name. `slashHelp` makes
/// "/?" ask for the help too, as Windows programs let it.
ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args, bool slashHelp);

/// The text of --help, made from the options and the output formats.
std::string UsageText();

} // namespace tesmora
