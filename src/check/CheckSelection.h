#pragma once

#include "check/FindingKind.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tesmora {

/// The checks that a run makes: those of the window's report always, and any
/// of the checks added beside it, each named after the kind it finds.
class CheckSelection {
public:
    /// Exactly the window's report.
    static CheckSelection Report();
    /// Every check.
    static CheckSelection All();

    /// Reads a list such as "format,accelerator": "all", "report", or kind
    /// names separated by commas, added to the report's own. None when a name
    /// is unknown; `unknown` then holds it.
    static std::optional<CheckSelection> Parse(std::string_view list, std::string& unknown);

    /// The names that Parse knows beyond the kinds': "all" and "report", then
    /// the added kinds' names, comma-separated, for the usage text.
    static std::string Names();

    /// Adds the check that finds `kind`.
    void Add(FindingKind kind) { kinds_ |= Bit(kind); }
    /// Whether the run looks for findings of `kind`.
    bool Has(FindingKind kind) const { return (kinds_ & Bit(kind)) != 0; }

    friend bool operator==(const CheckSelection&, const CheckSelection&) = default;

private:
    static constexpr std::uint32_t Bit(FindingKind kind) {
        return std::uint32_t{1} << static_cast<unsigned>(kind);
    }
    static_assert(FindingKindCount <= 32, "one bit per kind");

    std::uint32_t kinds_ = 0;
};

} // namespace tesmora
