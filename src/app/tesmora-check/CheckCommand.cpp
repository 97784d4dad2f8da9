#include "app/tesmora-check/CheckCommand.h"

#include "app/tesmora-check/CheckOutput.h"
#include "app/tesmora-check/CommandLine.h"
#include "app/tesmora-check/LineWriter.h"
#include "app/tesmora-check/Version.h"
#include "check/RunCheck.h"
#include "model/cTranslationCompare.h"
#include "util/FolderListing.h"
#include "util/NativeFiles.h"
#include "util/TerminalText.h"
#include "util/TextCodec.h"
#include "util/mMisc.h"

#include <memory>
#include <optional>
#include <utility>

namespace tesmora {
namespace {

constexpr std::string_view ProgramName = "tesmora-check";

} // namespace

CheckCommand::CheckCommand(OutputStream& out, OutputStream& err, CheckSettings settings)
    : out_(out), err_(err), settings_(std::move(settings)) {}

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

int CheckCommand::Usage(std::string_view fault) {
    WriteErr(std::string(ProgramName) + ": " + ShownOnErr(fault) + "\nTry '" +
             std::string(ProgramName) + " --help'.\n");
    return ExitUsage;
}

int CheckCommand::Answer(std::string_view text) {
    WriteOut(text);
    return out_.Flush() ? ExitClean : WriteFailure();
}

int CheckCommand::WriteFailure() {
    WriteErr(std::string(ProgramName) + ": cannot write the report: " +
             text::ToUtf8(native::ErrorReason(out_.FailureCode())) + "\n");
    return ExitOutputError;
}

int CheckCommand::Run(std::span<const std::string_view> args) {
    const ParsedCommandLine parsed = ParseCommandLine(args, settings_.slashHelp);
    if (!parsed.fault.empty()) {
        return Usage(parsed.fault);
    }
    const CommandLine& line = parsed.line;
    if (line.action == CommandLine::Action::Help) {
        return Answer(UsageText());
    }
    if (line.action == CommandLine::Action::Version) {
        return Answer(std::string(ProgramName) + " " + std::string(TesmoraVersion) + "\n");
    }

    // Named by --reference, or first of two or more files, or else the
    // one beside the program. Arguments are file names: their bytes are
    // kept, UTF-8 or not.
    std::span<const std::string_view> files = line.operands;
    Reference reference;
    if (line.reference || files.size() >= 2) {
        reference.shown = line.reference ? *line.reference : files.front();
        reference.path = text::FromNativeBytes(reference.shown);
        files = line.reference ? files : files.subspan(1);
    } else if (const std::u16string folder = settings_.programFolder != nullptr
                                                 ? settings_.programFolder()
                                                 : std::u16string();
               !folder.empty()) {
        reference.path = DefaultReferencePath(folder);
        text::AppendNativeBytes(reference.shown, reference.path);
    } else {
        return Usage("no reference file beside the program: name one with --reference");
    }

    LineWriter writer(out_);
    const std::unique_ptr<CheckOutput> output = line.format->make(writer);
    const RunFigures figures = CheckAll(reference, files, line.checks, *output, writer);
    output->Finish();
    writer.Flush();
    if (!out_.Flush()) {
        return WriteFailure();
    }
    if (figures.unreadable) {
        return ExitUnreadable;
    }
    return figures.findings ? ExitFindings : ExitClean;
}

CheckCommand::RunFigures CheckCommand::CheckAll(const Reference& referenceFile,
                                                std::span<const std::string_view> files,
                                                const CheckSelection& checks, CheckOutput& output,
                                                LineWriter& writer) {
    RunFigures figures;
    // The reference is loaded once for every file of the run.
    const std::u16string& referencePath = referenceFile.path;
    cTranslationCompare reference;
    const CheckResult loaded = LoadReference(referencePath, reference);
    const bool referenceLoaded = loaded.outcome == CheckOutcome::Completed;
    output.Reference(
        {referencePath, loaded.outcome, loaded.reason, referenceLoaded ? &reference : nullptr});
    if (!referenceLoaded) {
        // Without a reference no file can be checked. It may be the one
        // beside the program, which the user never named, so it says which.
        Message(referenceFile.shown, loaded.reason + u" (the reference)");
        figures.unreadable = true;
        return figures;
    }
    // Looked up at the first folder: only among a folder's files can the
    // reference be met again.
    std::optional<std::optional<FileIdentity>> referenceIdentity;

    cTranslationCompare checked;
    auto report = [&](std::u16string_view path, std::string_view shownPath,
                      const CheckResult& result) {
        if (result.outcome != CheckOutcome::Completed) {
            output.File({path, result.outcome, result.reason, nullptr, nullptr, checks});
            writer.Flush();
            Message(shownPath, result.reason);
            figures.unreadable = true;
            return;
        }
        // Each output finds the findings once, as it writes them.
        const CheckStats stats =
            output.File({path, CheckOutcome::Completed, {}, &checked, &reference, checks});
        writer.Flush();
        figures.findings = figures.findings || stats.errors + stats.warnings > 0;
    };
    auto checkOne = [&](std::u16string_view path, std::string_view shownPath) {
        report(path, shownPath, LoadChecked(path, checked));
    };

    for (const std::string_view operand : files) {
        const std::u16string path = text::FromNativeBytes(operand);
        // Loaded first, so that a file, the usual operand, is looked up once:
        // only a load that fails asks whether the operand is a folder.
        const CheckResult result = LoadChecked(path, checked);
        if (result.outcome == CheckOutcome::Completed || path.empty() ||
            !mMisc::FolderExists(path)) {
            report(path, operand, result);
            continue;
        }
        const FolderListing listing = ListLanguageFiles(path);
        if (!listing.failure.empty()) {
            // Said like a file that cannot be read, so that JSON and the
            // summary show it too.
            output.File(
                {path, CheckOutcome::CheckedUnreadable, listing.failure, nullptr, nullptr, checks});
            writer.Flush();
            Message(operand, listing.failure);
            figures.unreadable = true;
            continue;
        }
        if (!referenceIdentity) {
            referenceIdentity = IdentifyFile(referencePath);
        }
        std::size_t checkedHere = 0;
        for (const std::u16string& file : listing.paths) {
            // The reference may sit among its translations under any name.
            if (*referenceIdentity && IdentifyFile(file) == *referenceIdentity) {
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
    return err_.IsTerminal() ? text::EscapeControls(bytes) : std::string(bytes);
}

} // namespace tesmora
