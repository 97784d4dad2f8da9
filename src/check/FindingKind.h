#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tesmora {

class LineParts;
struct Finding;

/// How much a finding matters: an error makes the file wrong, a warning asks for a look.
enum class Severity { Error, Warning };

/// What a check found. Each kind has one row in FindingKinds(), in this
/// order; a new kind goes at the end of both.
enum class FindingKind : std::uint8_t {
    MetadataMissing,  ///< a metadata entry that the file must set is not set
    VersionMismatch,  ///< the file's version is not the reference's
    Missing,          ///< a text of the reference that the file does not define
    Extra,            ///< a text that the reference does not define
    Duplicate,        ///< a text defined more than once
    Variables,        ///< a text with another count of "%" variables than the reference's
    IgnoredLine,      ///< a line that the store could not place
    Format,           ///< a text whose C conversions take other arguments than the reference's
    Accelerator,      ///< a text with another count of shortcut markers than the reference's
    Blank,            ///< a text of blanks only where the reference has words
    Whitespace,       ///< a text that starts or ends with a blank where the reference does not
    Ellipsis,         ///< a text that ends in an ellipsis where the reference does not
    MetadataName,     ///< a metadata line whose name is close to one that is read
    NotALanguageFile, ///< a file without a single text or metadata line
};

/// How many kinds there are.
inline constexpr std::size_t FindingKindCount =
    static_cast<std::size_t>(FindingKind::NotALanguageFile) + 1;

/// Whether a kind is one of the window's report, which every check makes, or
/// one of the checks added beside it, which a run may leave out.
enum class KindOrigin : std::uint8_t { Report, Added };

/// The members of a finding that a kind fills beyond kind, severity, text,
/// file and lines; the writers show these and no others.
enum FindingMember : unsigned {
    NoMember = 0,
    NameMember = 1U << 0,           ///< name
    ValueMember = 1U << 1,          ///< value
    ReferenceValueMember = 1U << 2, ///< referenceValue
    DefinitionsMember = 1U << 3,    ///< definitions
    CountsMember = 1U << 4,         ///< expected and found
    ArgumentsMember = 1U << 5,      ///< expectedArguments and foundArguments
    SpanMember = 1U << 6,           ///< span
};

/// Everything that is said once about a kind of finding.
struct FindingKindInfo {
    FindingKind kind;
    /// The kind's name in machine-read output: "missing".
    std::string_view name;
    /// The kind's usual severity; a finding may carry another (a metadata
    /// piece that the file may leave out is only a warning).
    Severity severity;
    /// Whether the window's report has the kind.
    KindOrigin origin;
    /// The kind's member in the statistics' machine-read form; empty when the
    /// kind is counted only among the errors and warnings.
    std::string_view statsName;
    /// The FindingMember bits that the kind fills.
    unsigned members;
    /// Adds the words of the finding's report line, its severity prefix left out.
    void (*words)(LineParts& out, const Finding& finding);

    /// True when the kind fills `member`.
    bool Has(FindingMember member) const { return (members & member) != 0; }
};

/// Every kind, in the order of FindingKind.
std::span<const FindingKindInfo> FindingKinds();

/// The row of `kind`.
const FindingKindInfo& KindInfo(FindingKind kind);

} // namespace tesmora
