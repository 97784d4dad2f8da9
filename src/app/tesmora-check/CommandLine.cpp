/*
 * Turns the program's arguments into a checked set of choices and builds the help text, both from
 * one table of options joined with the table of output formats. ParseCommandLine walks the
 * arguments with a Reader, which shares its position with the helpers so that an option can take
 * the argument after it. Each option's function stores its choice or returns an error, and the
 * first error ends the walk. The format is settled only after the walk, since two options can
 * choose it. UsageText reads the same tables, so a new row is parsed and documented together.
 */
#include "app/tesmora-check/CommandLine.h"

#include "app/tesmora-check/CheckOutput.h"

#include <algorithm>

namespace tesmora {
namespace {

// The choices made so far, checked against each other once all are read.
struct Choices {
    // Its format is filled in only at the end of a full parse, not when help, version or an error
    // returns early.
    CommandLine line;
    // Held apart from byOption so that a clash is found in either order; null until the option is
    // given.
    const OutputFormatInfo* byFormat = nullptr; // --format's
    const OutputFormatInfo* byOption = nullptr; // an option of a format's own, such as --summary
};

// Takes an option's argument (empty for an option without one) into the
// choices; returns the usage error, empty when there is none.
using TakeOption = std::string (*)(Choices& choices, std::string_view argument);

struct Option {
    char letter;               // the short form's letter; 0 for none
    std::string_view name;     // the long form, without its "--"
    std::string_view argument; // the argument's name in the usage; empty for none
    std::string_view help;
    TakeOption take;
    bool listsFormats = false; // the usage lists the output formats beneath it
    bool listsChecks = false;  // the usage lists the added checks beneath it
};

std::string FormatNames() {
    std::string names;
    const auto formats = OutputFormats();
    for (std::size_t i = 0; i < formats.size(); ++i) {
        // The first name is tested first, so a single name gets no " or ". Three names a, b, c
        // give "a, b or c".
        names.append(i == 0 ? "" : i + 1 == formats.size() ? " or " : ", ").append(formats[i].name);
    }
    return names;
}

// The usage lists the options in this order. The lambdas capture nothing, which lets them convert
// to the plain function pointer in each row.
constexpr Option Options[] = {
    {'r', "reference", "FILE", "check every FILE against this reference file",
     [](Choices& choices, std::string_view file) {
         // A later --reference replaces an earlier one. Once it is set, the run treats every
         // operand as a file to check.
         choices.line.reference = file;
         return std::string();
     }},
    {0, "format", "FORMAT", "the form of the output, one of:",
     [](Choices& choices, std::string_view name) {
         choices.byFormat = FindOutputFormat(name);
         return choices.byFormat != nullptr
                    ? std::string()
                    : "unknown format '" + std::string(name) + "' (" + FormatNames() + ")";
     },
     true},
    {0, "checks", "LIST",
     "all (every check, the default), report (exactly the\n"
     "                         window's report), or a comma list of checks to\n"
     "                         add to the report's own:",
     [](Choices& choices, std::string_view list) {
         std::string unknown;
         const std::optional<CheckSelection> checks = CheckSelection::Parse(list, unknown);
         if (!checks) {
             return "unknown check '" + unknown + "' (" + CheckSelection::Names() + ")";
         }
         // A repeated --checks replaces the earlier selection rather than adding to it.
         choices.line.checks = *checks;
         return std::string();
     },
     false, true},
    {'h', "help", "", "show this text and exit",
     [](Choices& choices, std::string_view) {
         choices.line.action = CommandLine::Action::Help;
         return std::string();
     }},
    {'V', "version", "", "show the version and exit",
     [](Choices& choices, std::string_view) {
         choices.line.action = CommandLine::Action::Version;
         return std::string();
     }},
};

constexpr std::string_view UsageHead =
    "Usage: tesmora-check [OPTION...] FILE...\n"
    "  or:  tesmora-check [OPTION...] REFERENCE FILE [FILE...]\n"
    "Checks each Ombrix language FILE against a reference language file and\n"
    "writes one report per FILE to standard output, the reports separated by an\n"
    "empty line. The reference is the file that --reference names; without it,\n"
    "the first of two or more files, or else the english.lng beside the program.\n"
    "A FILE that is a folder stands for every *.lng file in it.\n"
    "\n"
    "Options:\n";

// The exit statuses repeat CheckCommand's constants by hand, 64 being 0x40 and 74 being 0x4A, so a
// change there must be made here too.
constexpr std::string_view UsageTail =
    "  --                     end of options: every later argument is a file\n"
    "\n"
    "Exit status:\n"
    "  0   no report has an error or a warning\n"
    "  1   a report has an error or a warning\n"
    "  2   a file is missing or cannot be read (the other files are "
    "still checked)\n"
    "  64  wrong usage\n"
    "  74  the report could not be written\n";

// The continuation lines of the --checks help and the first line of UsageTail are padded by hand
// to this column; change them together.
constexpr std::size_t HelpColumn = 25;

void AddUsageLine(std::string& out, std::string left, std::string_view help) {
    out.append(left);
    // "  -h, --help" is 12 wide and gets 13 spaces. A left part of 25 or more still gets one
    // space, so the words never run together.
    out.append(left.size() < HelpColumn ? HelpColumn - left.size() : 1, ' ');
    out.append(help).push_back('\n');
}

// The added checks' names from the table of kinds, wrapped under the
// option's words.
void AddCheckNames(std::string& out) {
    constexpr std::size_t Width = 79;
    std::string line(HelpColumn, ' ');
    for (const FindingKindInfo& kind : FindingKinds()) {
        if (kind.origin != KindOrigin::Added) {
            continue;
        }
        // The 2 counts the space before the name and the comma after it: at 70, a name of 7
        // reaches 79 and fits, one of 8 wraps. A line still blank is not written out, however long
        // the name.
        if (line.size() > HelpColumn && line.size() + kind.name.size() + 2 > Width) {
            out.append(line).push_back('\n');
            line.assign(HelpColumn, ' ');
        }
        line.append(line.size() > HelpColumn ? " " : "").append(kind.name).append(",");
    }
    // Drops the comma after the last name.
    line.pop_back();
    out.append(line).push_back('\n');
}

// Reads one option, `arg` being "--name", "--name=ARG" or the rest of a
// cluster of letters; `next` gives the following argument when the option
// takes one and `attached` holds none.
struct Reader {
    std::span<const std::string_view> args;
    // The index of the argument being read, shared with ParseCommandLine's loop.
    std::size_t at = 0;
    Choices choices;
    std::string fault;

    bool Apply(const Option& option, std::string_view shown,
               std::optional<std::string_view> attached) {
        std::string_view argument;
        if (!option.argument.empty()) {
            if (attached) {
                argument = *attached;
            } else if (at + 1 < args.size()) {
                // Moves the shared position onto the argument, and the caller's own increment then
                // steps past it: in "--reference a b", b is the first operand. The argument is
                // taken even when it starts with a dash.
                argument = args[++at];
            } else {
                fault = "option '" + std::string(shown) + "' needs an argument";
                return false;
            }
        } else if (attached) {
            fault = "option '" + std::string(shown) + "' takes no argument";
            return false;
        }
        fault = option.take(choices, argument);
        return fault.empty();
    }

    bool Long(std::string_view arg) {
        const std::size_t equals = arg.find('=');
        // In "--format=json" the sign is at 8, so the name is the 6 characters from 2 on. Without
        // a sign, the name is all that follows the dashes.
        const std::string_view name =
            arg.substr(2, equals == std::string_view::npos ? arg.npos : equals - 2);
        // With no "=", find gives npos, the largest size, and min falls back to the whole
        // argument.
        const std::string_view shown = arg.substr(0, std::min(equals, arg.size()));
        std::optional<std::string_view> attached;
        if (equals != std::string_view::npos) {
            // Only the first "=" splits, so "--reference=a=b" names the file "a=b".
            attached = arg.substr(equals + 1);
        }
        for (const Option& option : Options) {
            if (option.name == name) {
                return Apply(option, shown, attached);
            }
        }
        // Tried after the table, so a format's own option must not repeat a name from Options.
        for (const OutputFormatInfo& format : OutputFormats()) {
            // The empty test matters for "--=x", whose empty name would otherwise match a format
            // that has no option of its own.
            if (!format.option.empty() && format.option == name) {
                if (attached) {
                    fault = "option '" + std::string(shown) + "' takes no argument";
                    return false;
                }
                choices.byOption = &format;
                return true;
            }
        }
        fault = "unknown option '" + std::string(shown) + "'";
        return false;
    }

    bool Letters(std::string_view arg) {
        for (std::size_t i = 1; i < arg.size(); ++i) {
            const auto option = std::find_if(std::begin(Options), std::end(Options),
                                             [&](const Option& o) { return o.letter == arg[i]; });
            const std::string shown = {'-', arg[i]};
            if (option == std::end(Options)) {
                fault = "unknown option '" + shown + "'";
                return false;
            }
            // "-rFILE" passes "FILE"; a bare "-r" passes nothing, and Apply takes the next
            // argument.
            if (!option->argument.empty()) {
                // The rest of the argument, if any, is the option's.
                return Apply(*option, shown,
                             i + 1 < arg.size() ? std::optional(arg.substr(i + 1)) : std::nullopt);
            }
            // Help or version ends the cluster too: "-hx" shows the help without looking at x,
            // while "-xh" fails on x.
            if (!Apply(*option, shown, std::nullopt) ||
                choices.line.action != CommandLine::Action::Check) {
                return fault.empty();
            }
        }
        return true;
    }
};

} // namespace

// The operands are views of the caller's arguments, which must outlive the result. A caller must
// look at the fault first, since the line beside it is only partly filled.
ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args, bool slashHelp) {
    Reader reader;
    reader.args = args;
    Choices& choices = reader.choices;
    bool optionsEnded = false;
    for (; reader.at < args.size(); ++reader.at) {
        const std::string_view arg = args[reader.at];
        bool sound = true;
        // A lone "-" and an empty argument are operands, as is "/?" when slashHelp is off.
        if (optionsEnded || arg.size() < 2 || (arg[0] != '-' && !(slashHelp && arg == "/?"))) {
            choices.line.operands.push_back(arg);
        } else if (arg == "/?") {
            choices.line.action = CommandLine::Action::Help;
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg.starts_with("--")) {
            sound = reader.Long(arg);
        } else {
            sound = reader.Letters(arg);
        }
        if (!sound) {
            return {std::move(choices.line), std::move(reader.fault)};
        }
        if (choices.line.action != CommandLine::Action::Check) {
            // Help and version answer at once, whatever follows.
            return {std::move(choices.line), {}};
        }
    }
    // Formats are compared by address here, so FindOutputFormat and OutputFormats must hand out
    // the same lasting rows.
    const OutputFormatInfo* standard = &OutputFormats().front();
    // "--summary --format=json" is refused in either order. Naming the default format beside
    // --summary is allowed, and --summary wins.
    if (choices.byOption != nullptr && choices.byFormat != nullptr &&
        choices.byFormat != choices.byOption && choices.byFormat != standard) {
        return {std::move(choices.line), "--" + std::string(choices.byOption->option) +
                                             " does not go with --format " +
                                             std::string(choices.byFormat->name)};
    }
    choices.line.format = choices.byOption   ? choices.byOption
                          : choices.byFormat ? choices.byFormat
                                             : standard;
    // Tested last, so a clash of formats is reported before a lack of files.
    if (choices.line.operands.empty()) {
        return {std::move(choices.line), "no file to check"};
    }
    return {std::move(choices.line), {}};
}

std::string UsageText() {
    std::string usage(UsageHead);
    for (const Option& option : Options) {
        // Both forms are six wide, which lines up the long names whether or not there is a letter.
        std::string left =
            option.letter != 0 ? std::string("  -") + option.letter + ", " : "      ";
        left.append("--").append(option.name);
        if (!option.argument.empty()) {
            left.append("=").append(option.argument);
        }
        AddUsageLine(usage, left, option.help);
        if (option.listsChecks) {
            AddCheckNames(usage);
        }
        if (option.listsFormats) {
            const OutputFormatInfo& standard = OutputFormats().front();
            for (const OutputFormatInfo& format : OutputFormats()) {
                AddUsageLine(usage, "        " + std::string(format.name),
                             std::string(format.help) +
                                 (&format == &standard ? " (the default)" : ""));
            }
            // A second pass, so that the formats' own options follow the whole list of names.
            for (const OutputFormatInfo& format : OutputFormats()) {
                if (!format.option.empty()) {
                    AddUsageLine(usage, "      --" + std::string(format.option),
                                 "the same as --format=" + std::string(format.name));
                }
            }
        }
    }
    usage.append(UsageTail);
    return usage;
}

} // namespace tesmora
