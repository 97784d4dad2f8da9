#pragma once

#include "check/CheckSelection.h"
#include "check/FindingKind.h"
#include "check/TextSpan.h"
#include "model/LineList.h"
#include "model/TextView.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora {

class cTranslationCompare;

/// The file whose lines a finding points at.
enum class FindingFile { Checked, Reference };

/// One finding of a check, as data; only the report writers turn it into words.
/// Its views last as long as whoever made it says: for a visitor, the call.
struct Finding {
    FindingKind kind = FindingKind::IgnoredLine;
    Severity severity = Severity::Error;
    /// The text number; 0 when the finding is not about a text.
    std::int16_t text = 0;
    /// The metadata name: the one not set, or the one meant (MetadataName).
    std::u16string_view name;
    FindingFile file = FindingFile::Checked;
    /// The 1-based lines of `file` that the finding points at, in file order;
    /// empty when there is none.
    LineList lines;
    /// The checked file's text, the ignored line itself, or the metadata name
    /// as written. A long one may still be undecoded (see TextView).
    TextView value;
    /// The reference's text, which may be undecoded as `value` may.
    TextView referenceValue;
    /// Duplicate: how many times the text is defined.
    std::int64_t definitions = 0;
    /// Variables: the "%" count of the reference's text and of the checked
    /// text; Accelerator: their counts of shortcut markers.
    std::int64_t expected = 0;
    std::int64_t found = 0;
    /// Format: the arguments of the reference's text and of the checked text,
    /// such as "%d, %s", made as they are read.
    TextView expectedArguments;
    TextView foundArguments;
    /// The part of `value` at fault; a length of 0 means the whole value.
    TextSpan span;
};

/// An empty finding of `kind`, with the kind's usual severity.
Finding FindingOf(FindingKind kind);

/// The figures of one checked file.
struct CheckStats {
    std::int64_t referenceTexts = 0; ///< texts that the reference defines
    std::int64_t defined = 0;        ///< of those, the texts that the file defines too
    std::int64_t errors = 0;
    std::int64_t warnings = 0;
    /// The findings of each kind, indexed by FindingKind.
    std::array<std::int64_t, FindingKindCount> kinds{};

    /// The findings of `kind`.
    std::int64_t Count(FindingKind kind) const { return kinds[static_cast<std::size_t>(kind)]; }

    /// defined / referenceTexts; 1 when the reference defines no text.
    double Complete() const {
        return referenceTexts == 0
                   ? 1.0
                   : static_cast<double>(defined) / static_cast<double>(referenceTexts);
    }
    /// Adds the figures of `other`, for a total over several files.
    CheckStats& operator+=(const CheckStats& other);
};

/// The findings of one check, in report order, and their figures.
struct CheckFindings {
    std::vector<Finding> findings;
    CheckStats stats;
    /// The findings' texts, which the store decodes only when asked; the
    /// findings' views point here.
    std::deque<std::u16string> texts;
};

/// Receives the findings of a check one at a time. A finding, and the views
/// in it, last only for the call.
using FindingVisitor = std::function<void(const Finding&)>;

/// Hands every finding of `checked` against `reference` that `checks` look
/// for to `visit`, in report order, and returns their figures. Nothing is
/// kept, so a file with millions of findings costs no more memory than one
/// with a few.
CheckStats VisitFindings(const cTranslationCompare& reference, const cTranslationCompare& checked,
                         const FindingVisitor& visit,
                         const CheckSelection& checks = CheckSelection::Report());

/// The figures of the check alone, without decoding the ignored lines.
CheckStats CountFindings(const cTranslationCompare& reference, const cTranslationCompare& checked,
                         const CheckSelection& checks = CheckSelection::Report());

/// Compares `checked` with `reference` and keeps every finding. A text
/// counts as defined when its value is not empty, as the report judges it,
/// and not blank when `checks` look for blank texts.
CheckFindings CompareTranslations(const cTranslationCompare& reference,
                                  const cTranslationCompare& checked,
                                  const CheckSelection& checks = CheckSelection::Report());

} // namespace tesmora
