#pragma once

#include "app/tesmora-check/OutputStream.h"
#include "check/CheckSelection.h"

#include <span>
#include <string>
#include <string_view>

namespace tesmora {

class CheckOutput;
class LineWriter;

/// What the platform tells the command.
struct CheckSettings {
    /// The program's folder, whose english.lng is the reference when the
    /// arguments name none; asked for only then, and empty when unknown.
    std::u16string (*programFolder)() = nullptr;
    /// "/?" asks for the help too, as on Windows.
    bool slashHelp = false;
};

/// The command-line checker: checks each FILE against REFERENCE and writes
/// the reports to standard output, for scripts and CI.
class CheckCommand {
public:
    static constexpr int ExitClean = 0x00;       ///< no report has an error or a warning
    static constexpr int ExitFindings = 0x01;    ///< some report has one
    static constexpr int ExitUnreadable = 0x02;  ///< a named file is missing or unreadable
    static constexpr int ExitUsage = 0x40;       ///< wrong usage
    static constexpr int ExitOutputError = 0x4A; ///< the report could not be written

    /// Writes reports to `out` and messages to `err`; on a terminal, control
    /// characters are shown as escapes rather than sent to it.
    CheckCommand(OutputStream& out, OutputStream& err, CheckSettings settings = {});

    /// Runs with the UTF-8 arguments that follow the program name; returns the exit status.
    int Run(std::span<const std::string_view> args);

private:
    struct RunFigures {
        bool findings = false;   ///< some checked file has a finding
        bool unreadable = false; ///< some named file is missing or unreadable
    };

    // The reference of the run: its path, and its name as the messages show it.
    struct Reference {
        std::u16string path;
        std::string shown;
    };

    RunFigures CheckAll(const Reference& reference, std::span<const std::string_view> files,
                        const CheckSelection& checks, CheckOutput& output, LineWriter& writer);
    int Usage(std::string_view fault);
    int Answer(std::string_view text);
    int WriteFailure();
    std::string ShownOnErr(std::string_view bytes) const;
    void Message(std::string_view path, std::u16string_view reason);
    void WriteOut(std::string_view bytes);
    void WriteErr(std::string_view bytes);

    OutputStream& out_;
    OutputStream& err_;
    CheckSettings settings_;
};

} // namespace tesmora
