#pragma once

#include "check/Finding.h"
#include "check/LineParts.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora {

class ReportSink;

/// "Error : " or "Warning : ", the start of a finding's report line.
std::u16string_view SeverityPrefix(Severity severity);

/// Adds the parts of the report line of `finding` to `out`: its severity
/// prefix first, as a part of its own, then the message.
void AppendFindingParts(LineParts& out, const Finding& finding);

/// The report line of `finding`, its severity prefix included.
std::u16string FindingLine(const Finding& finding);

/// Writes the whole report of a check into `sink`: it clears the sink, then
/// writes the header, one line per finding as it is found, and the closing
/// lines. Returns the check's figures. The window's report makes the
/// report's own checks only.
CheckStats WriteReport(std::u16string_view referencePath, const cTranslationCompare& reference,
                       std::u16string_view checkedPath, const cTranslationCompare& checked,
                       ReportSink& sink, const CheckSelection& checks = CheckSelection::Report());

} // namespace tesmora
