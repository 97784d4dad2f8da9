#pragma once

#include "check/Finding.h"
#include "check/RunCheck.h"

#include <memory>
#include <span>
#include <string_view>

namespace tesmora {

class LineWriter;

/// One language file of a run, loaded or not.
struct FileResult {
    /// The path as given, or as made from a folder and a name.
    std::u16string_view path;
    /// Completed, or the outcome that says why the file was not checked.
    CheckOutcome outcome = CheckOutcome::Completed;
    /// Why the file was not checked; empty when it was.
    std::u16string_view reason;
    /// The loaded file; null when it was not loaded.
    const cTranslationCompare* store = nullptr;
    /// The reference the file was checked against, when it was.
    const cTranslationCompare* reference = nullptr;
    /// The checks that the run makes.
    CheckSelection checks = CheckSelection::All();

    /// Hands the check's findings to `visit` in report order; they are found
    /// again on each call rather than kept. Only for a checked file.
    CheckStats VisitFindings(const FindingVisitor& visit) const {
        return tesmora::VisitFindings(*reference, *store, visit, checks);
    }
    /// The check's figures alone. Only for a checked file.
    CheckStats CountFindings() const { return tesmora::CountFindings(*reference, *store, checks); }
    /// True when the file was loaded and checked.
    bool Checked() const { return store != nullptr && reference != nullptr; }
};

/// Writes the results of one run in one format. Reference comes first and
/// once, then File for each file in argument order, then Finish.
class CheckOutput {
public:
    virtual ~CheckOutput() = default;
    /// The reference file; when it was not loaded, no File follows.
    virtual void Reference(const FileResult& reference) = 0;
    /// One checked file, or one that could not be checked. Returns the
    /// check's figures, found while the file is written; none when it was not checked.
    virtual CheckStats File(const FileResult& file) = 0;
    /// The end of the run.
    virtual void Finish() {}
};

/// One output format of tesmora-check: the command line's options, its
/// usage text and the writer all come from its row.
struct OutputFormatInfo {
    /// The name after --format: "json".
    std::string_view name;
    /// The name of an option of its own that chooses it, such as "summary"
    /// for --summary; empty for none.
    std::string_view option;
    /// What it writes, in a few words for the usage text.
    std::string_view help;
    /// The writer on `out`.
    std::unique_ptr<CheckOutput> (*make)(LineWriter& out);
};

/// Every output format, the default first.
std::span<const OutputFormatInfo> OutputFormats();

/// The format named `name` after --format; null when there is none.
const OutputFormatInfo* FindOutputFormat(std::string_view name);

/// The report of each file, one empty line between two reports.
std::unique_ptr<CheckOutput> MakeTextOutput(LineWriter& out);
/// One "FILE:LINE: error: MESSAGE" line per place a finding points at.
std::unique_ptr<CheckOutput> MakeGnuOutput(LineWriter& out);
/// One JSON document for the whole run.
std::unique_ptr<CheckOutput> MakeJsonOutput(LineWriter& out);
/// One aligned table with a row per file and a totals row.
std::unique_ptr<CheckOutput> MakeSummaryOutput(LineWriter& out);

} // namespace tesmora
