#pragma once

#include "app/tesmora-check/OutputStream.h"
#include "check/CheckSelection.h"

#include <span>
#include <string>
#include <string_view>

namespace tesmora {

class CheckOutput;
class LineWriter;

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
    CheckCommand(OutputStream& out, OutputStream& err);

    /// Runs with the UTF-8 arguments that follow the program name; returns the exit status.
    int Run(std::span<const std::string_view> args);

    /// `utf8` with every control character but tab written as a visible escape:
    /// "\x1b" for C0 and DEL, "\u009b" for the C1 range, "\u202e" for the
    /// bidirectional controls, and "\xe9" for each byte that is no part of a
    /// well-formed character.
    static std::string EscapeControls(std::string_view utf8);

private:
    struct RunFigures {
        bool findings = false;   ///< some checked file has a finding
        bool unreadable = false; ///< some named file is missing or unreadable
    };

    RunFigures CheckAll(std::span<const std::string_view> operands, CheckOutput& output,
                        LineWriter& writer);
    int Usage(std::string_view problem);
    std::string ShownOnErr(std::string_view bytes) const;
    void Message(std::string_view path, std::u16string_view reason);
    void WriteOut(std::string_view bytes);
    void WriteErr(std::string_view bytes);

    OutputStream& out_;
    OutputStream& err_;
    CheckSelection checks_ = CheckSelection::All();
};

} // namespace tesmora
