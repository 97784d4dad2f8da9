#pragma once

#include "check/Finding.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora {

class ReportSink;

/// "Error : " or "Warning : ", the start of a finding's report line.
std::u16string_view SeverityPrefix(Severity severity);

/// The parts of one report line, in order: views of the texts where they are
/// stored, so that a long text is never copied, and of the numbers, which are
/// written out here. The views last while the texts and this object do.
class LineParts {
public:
    LineParts();

    /// Adds a text.
    LineParts& operator<<(std::u16string_view part);
    /// Adds a number in decimal.
    LineParts& operator<<(std::int64_t number);

    /// The parts so far.
    std::span<const std::u16string_view> Parts() const { return parts_; }
    /// The length of the line, in code units.
    std::size_t Length() const;
    /// Appends the whole line to `line`.
    void AppendTo(std::u16string& line) const;
    /// Starts a new line.
    void Clear();

private:
    // A line holds at most three numbers of at most 20 digits.
    static constexpr std::size_t NumberRoom = 0x80;

    std::vector<std::u16string_view> parts_;
    std::u16string numbers_;
};

/// Adds the parts of the report line of `finding` to `out`: its severity
/// prefix first, as a part of its own, then the message.
void AppendFindingParts(LineParts& out, const Finding& finding);

/// The report line of `finding`, its severity prefix included.
std::u16string FindingLine(const Finding& finding);

/// Writes the whole report of a check into `sink`: it clears the sink, then
/// writes the header, one line per finding as it is found, and the closing
/// lines. Returns the check's figures.
CheckStats WriteReport(std::u16string_view referencePath, const cTranslationCompare& reference,
                       std::u16string_view checkedPath, const cTranslationCompare& checked,
                       ReportSink& sink);

} // namespace tesmora
