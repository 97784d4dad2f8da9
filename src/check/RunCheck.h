#pragma once

#include "model/TextView.h"

#include <span>
#include <string>
#include <string_view>

namespace tesmora {

class cTranslationCompare;

/// Where a check run writes its report, one line at a time.
class ReportSink {
public:
    virtual ~ReportSink() = default;
    /// Empties the report.
    virtual void ClearLog() = 0;
    /// Adds one line, given without its line end, at the end of the report.
    virtual void AppendLog(std::u16string_view line) = 0;
    /// Adds one line made of `parts` in order. This joins them for AppendLog; a
    /// sink that writes the line out can take the parts as they are, so that a
    /// line holding a long text is never built whole.
    virtual void AppendLogParts(std::span<const std::u16string_view> parts);
    /// Adds one line made of `parts`, some perhaps still undecoded. This
    /// decodes them for AppendLogParts; a sink that writes the line out can
    /// read them piece by piece, so that a long text is never decoded whole.
    virtual void AppendLogTexts(std::span<const TextView> parts);
};

enum class CheckOutcome {
    Completed,
    ReferenceMissing,
    CheckedMissing,
    ReferenceUnreadable,
    CheckedUnreadable,
};

struct CheckResult {
    CheckOutcome outcome = CheckOutcome::Completed;
    /// Why the file is missing or could not be read, such as "is a folder"
    /// or "permission denied"; empty when the check completed.
    std::u16string reason;
};

/// The name of the reference file that ships beside the programs.
inline constexpr std::u16string_view ReferenceFileName = u"english.lng";

/// The reference that a program in `programFolder` starts with: the folder,
/// the platform's separator and ReferenceFileName.
std::u16string DefaultReferencePath(std::u16string_view programFolder);

/// Loads the reference file at `path` into `store`: Completed, ReferenceMissing
/// or ReferenceUnreadable.
CheckResult LoadReference(std::u16string_view path, cTranslationCompare& store);

/// Loads the file to check at `path` into `store`: Completed, CheckedMissing
/// or CheckedUnreadable.
CheckResult LoadChecked(std::u16string_view path, cTranslationCompare& store);

/// Checks the language file at `checkedPath` against the one at
/// `referencePath` and writes the report into `sink`. The sink is untouched
/// unless the outcome is Completed.
CheckResult RunCheck(std::u16string_view referencePath, std::u16string_view checkedPath,
                     ReportSink& sink);

} // namespace tesmora
