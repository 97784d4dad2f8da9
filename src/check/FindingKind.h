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
    MetadataMissing, ///< a metadata entry that the file must set is not set
    VersionMismatch, ///< the file's version is not the reference's
    Missing,         ///< a text of the reference that the file does not define
    Extra,           ///< a text that the reference does not define
    Duplicate,       ///< a text defined more than once
    Variables,       ///< a text with another count of "%" variables than the reference's
    IgnoredLine,     ///< a line that the store could not place
};

/// How many kinds there are.
inline constexpr std::size_t FindingKindCount =
    static_cast<std::size_t>(FindingKind::IgnoredLine) + 1;

/// The members of a finding that a kind fills beyond kind, severity, text,
/// file and lines; the writers show these and no others.
enum FindingMember : unsigned {
    NoMember = 0,
    NameMember = 1U << 0,           ///< name
    ValueMember = 1U << 1,          ///< value
    ReferenceValueMember = 1U << 2, ///< referenceValue
    DefinitionsMember = 1U << 3,    ///< definitions
    CountsMember = 1U << 4,         ///< expected and found
};

/// Everything that is said once about a kind of finding.
struct FindingKindInfo {
    FindingKind kind;
    /// The kind's name in machine-read output: "missing".
    std::string_view name;
    /// The kind's usual severity; a finding may carry another (a metadata
    /// piece that the file may leave out is only a warning).
    Severity severity;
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
