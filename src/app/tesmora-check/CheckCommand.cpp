#include "app/tesmora-check/CheckCommand.h"

#include "app/tesmora-check/CheckOutput.h"
#include "app/tesmora-check/LineWriter.h"
#include "app/tesmora-check/Version.h"
#include "check/RunCheck.h"
#include "model/cTranslationCompare.h"
#include "util/FolderListing.h"
#include "util/TextCodec.h"
#include "util/mMisc.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace tesmora {
namespace {

constexpr std::string_view ProgramName = "tesmora-check";

constexpr std::string_view UsageStart =
    "Usage: tesmora-check [OPTION...] REFERENCE FILE [FILE...]\n"
    "Checks each Ombrix language FILE against the REFERENCE language file and\n"
    "writes one report per FILE to standard output, the reports separated by an\n"
    "empty line. A FILE that is a folder stands for every *.lng file in it.\n"
    "\n"
    "Options:\n"
    "  --format FORMAT  text (the reports, the default), json (one document for\n"
    "                   the run) or gnu (FILE:LINE: error: MESSAGE lines)\n"
    "  --summary        one table of every file's figures instead of the reports\n";
constexpr std::string_view UsageEnd =
    "  --help           show this text and exit\n"
    "  --version        show the version and exit\n"
    "  --               end of options: every later argument is a file\n"
    "\n"
    "Exit status:\n"
    "  0   no report has an error or a warning\n"
    "  1   a report has an error or a warning\n"
    "  2   a file is missing or cannot be read (the other files are still checked)\n"
    "  64  wrong usage\n"
    "  74  the report could not be written\n";

// The names of the checks come from the table of kinds, wrapped under the
// option's words.
std::string UsageText() {
    constexpr std::string_view Indent = "                   ";
    constexpr std::size_t Width = 78;
    std::string usage(UsageStart);
    usage.append("  --checks LIST    the checks to make: all (every check, the default),\n")
        .append(Indent)
        .append("report (exactly the window's report), or a comma list of\n")
        .append(Indent)
        .append("checks to add to the report's:");
    std::size_t column = usage.size() - usage.rfind('\n') - 1;
    bool first = true;
    for (const FindingKindInfo& kind : FindingKinds()) {
        if (kind.origin != KindOrigin::Added) {
            continue;
        }
        if (!first) {
            usage.push_back(',');
            ++column;
        }
        first = false;
        if (column + 1 + kind.name.size() + 1 > Width) {
            usage.append("\n").append(Indent);
            column = Indent.size();
        } else {
            usage.push_back(' ');
            ++column;
        }
        usage.append(kind.name);
        column += kind.name.size();
    }
    usage.append("\n").append(UsageEnd);
    return usage;
}

struct FormatName {
    std::string_view name;
    OutputFormat format;
};
constexpr FormatName Formats[] = {
    {"text", OutputFormat::Text},
    {"json", OutputFormat::Json},
    {"gnu", OutputFormat::Gnu},
};

std::u16string MissingReason(std::u16string_view path) {
    return mMisc::FolderExists(path) ? u"is a folder" : WhyMissing(path);
}

} // namespace

CheckCommand::CheckCommand(OutputStream& out, OutputStream& err) : out_(out), err_(err) {}

std::string CheckCommand::EscapeControls(std::string_view utf8) {
    constexpr char Hex[] = "0123456789abcdef";
    auto escapeByte = [&](std::string& out, unsigned char byte) {
        out.append("\\x").push_back(Hex[byte >> 4]);
        out.push_back(Hex[byte & 0xF]);
    };
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
                escapeByte(out, byte);
            } else {
                out.push_back(static_cast<char>(byte));
            }
            ++i;
            continue;
        }
        const std::size_t length = text::Utf8SequenceLength(utf8.substr(i));
        const std::string_view character = utf8.substr(i, length);
        i += length;
        if (!text::IsValidUtf8(character)) {
            // A byte that is no part of a character, such as one of a file name
            // in another encoding: an 8-bit terminal reads 0x9b as a control.
            for (const char c : character) {
                escapeByte(out, static_cast<unsigned char>(c));
            }
            continue;
        }
        const std::u16string units = text::FromUtf8(character);
        const char16_t c = units.size() == 1 ? units[0] : 0;
        // The C1 controls, which terminals read as escape sequences too, and
        // the bidirectional controls, which make a line read otherwise than it holds.
        if ((c >= 0x80 && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
            (c >= 0x2066 && c <= 0x2069)) {
            out.append("\\u");
            for (int shift = 12; shift >= 0; shift -= 4) {
                out.push_back(Hex[(c >> shift) & 0xF]);
            }
        } else {
            out.append(character);
        }
    }
    return out;
}

void CheckCommand::WriteOut(std::string_view bytes) {
    out_.Write(bytes);
}

void CheckCommand::WriteErr(std::string_view bytes) {
    // Keep the two streams in order when they share a terminal.
    out_.Flush();
    err_.Write(bytes);
    err_.Flush();
}

void CheckCommand::Message(std::string_view path, std::u16string_view reason) {
    std::string line(ProgramName);
    line.append(": ")
        .append(ShownOnErr(path))
        .append(": ")
        .append(text::ToUtf8(reason))
        .push_back('\n');
    WriteErr(line);
}

int CheckCommand::Usage(std::string_view problem) {
    WriteErr(std::string(ProgramName) + ": " + std::string(problem) + "\n");
    WriteErr(UsageText());
    return ExitUsage;
}

int CheckCommand::Run(std::span<const std::string_view> args) {
    std::vector<std::string_view> operands;
    std::optional<OutputFormat> format;
    bool summary = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            operands.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help") {
            WriteOut(UsageText());
            return out_.Flush() ? ExitClean : ExitOutputError;
        } else if (arg == "--version") {
            WriteOut(std::string(ProgramName) + " " + std::string(TesmoraVersion) + "\n");
            return out_.Flush() ? ExitClean : ExitOutputError;
        } else if (arg == "--checks" || arg.starts_with("--checks=")) {
            std::string_view list;
            if (arg != "--checks") {
                list = arg.substr(arg.find('=') + 1);
            } else if (i + 1 < args.size()) {
                list = args[++i];
            } else {
                return Usage("--checks needs a list of checks: " + CheckSelection::Names());
            }
            std::string unknown;
            const std::optional<CheckSelection> checks = CheckSelection::Parse(list, unknown);
            if (!checks) {
                return Usage("unknown check '" + ShownOnErr(unknown) + "' (" +
                             CheckSelection::Names() + ")");
            }
            checks_ = *checks;
        } else if (arg == "--summary") {
            summary = true;
        } else if (arg == "--format" || arg.starts_with("--format=")) {
            std::string_view name;
            if (arg != "--format") {
                name = arg.substr(arg.find('=') + 1);
            } else if (i + 1 < args.size()) {
                name = args[++i];
            } else {
                return Usage("--format needs a format: text, json or gnu");
            }
            const auto known = std::find_if(std::begin(Formats), std::end(Formats),
                                            [&](const FormatName& f) { return f.name == name; });
            if (known == std::end(Formats)) {
                return Usage("unknown format '" + ShownOnErr(name) + "' (text, json or gnu)");
            }
            format = known->format;
        } else {
            return Usage("unknown option '" + ShownOnErr(arg) + "'");
        }
    }
    if (summary && format.value_or(OutputFormat::Text) != OutputFormat::Text) {
        return Usage("--summary is a text table; it does not go with --format json or gnu");
    }
    if (operands.size() < 2) {
        return Usage("a reference file and at least one file to check are needed");
    }

    LineWriter writer(out_);
    const std::unique_ptr<CheckOutput> output = MakeCheckOutput(
        summary ? OutputFormat::Summary : format.value_or(OutputFormat::Text), writer);
    const RunFigures figures = CheckAll(operands, *output, writer);
    output->Finish();
    writer.Flush();
    if (!out_.Flush()) {
        WriteErr(std::string(ProgramName) + ": cannot write the report\n");
        return ExitOutputError;
    }
    if (figures.unreadable) {
        return ExitUnreadable;
    }
    return figures.findings ? ExitFindings : ExitClean;
}

CheckCommand::RunFigures CheckCommand::CheckAll(std::span<const std::string_view> operands,
                                                CheckOutput& output, LineWriter& writer) {
    RunFigures figures;
    // The reference is loaded once for every file of the run.
    // Arguments are file names: their bytes are kept, UTF-8 or not.
    const std::u16string referencePath = text::FromNativeBytes(operands[0]);
    cTranslationCompare reference;
    const CheckResult loaded = LoadReference(referencePath, reference);
    const bool referenceLoaded = loaded.outcome == CheckOutcome::Completed;
    const std::u16string reason = loaded.outcome == CheckOutcome::ReferenceMissing
                                      ? MissingReason(referencePath)
                                      : loaded.reason;
    output.Reference(
        {referencePath, loaded.outcome, reason, referenceLoaded ? &reference : nullptr});
    if (!referenceLoaded) {
        // Without a reference no file can be checked.
        Message(operands[0], reason);
        figures.unreadable = true;
        return figures;
    }
    const std::optional<FileIdentity> referenceIdentity = IdentifyFile(referencePath);

    cTranslationCompare checked;
    auto checkOne = [&](std::u16string_view path, std::string_view shownPath) {
        const CheckResult result = LoadChecked(path, checked);
        if (result.outcome != CheckOutcome::Completed) {
            const std::u16string why = result.outcome == CheckOutcome::CheckedMissing
                                           ? MissingReason(path)
                                           : result.reason;
            output.File({path, result.outcome, why, nullptr, nullptr, checks_});
            writer.Flush();
            Message(shownPath, why);
            figures.unreadable = true;
            return;
        }
        // Each output finds the findings once, as it writes them.
        const CheckStats stats =
            output.File({path, CheckOutcome::Completed, {}, &checked, &reference, checks_});
        writer.Flush();
        figures.findings = figures.findings || stats.errors + stats.warnings > 0;
    };

    for (const std::string_view operand : operands.subspan(1)) {
        const std::u16string path = text::FromNativeBytes(operand);
        if (path.empty() || !mMisc::FolderExists(path)) {
            checkOne(path, operand);
            continue;
        }
        const FolderListing listing = ListLanguageFiles(path);
        if (!listing.failure.empty()) {
            // Said like a file that cannot be read, so that JSON and the
            // summary show it too.
            output.File({path, CheckOutcome::CheckedUnreadable, listing.failure, nullptr, nullptr,
                         checks_});
            writer.Flush();
            Message(operand, listing.failure);
            figures.unreadable = true;
            continue;
        }
        std::size_t checkedHere = 0;
        for (const std::u16string& file : listing.paths) {
            // The reference may sit among its translations under any name.
            if (referenceIdentity && IdentifyFile(file) == referenceIdentity) {
                continue;
            }
            std::string shown;
            text::AppendNativeBytes(shown, file);
            checkOne(file, shown);
            ++checkedHere;
        }
        if (checkedHere == 0) {
            Message(operand, u"no language file to check in this folder");
        }
    }
    return figures;
}

std::string CheckCommand::ShownOnErr(std::string_view bytes) const {
    return err_.IsTerminal() ? EscapeControls(bytes) : std::string(bytes);
}

} // namespace tesmora
