#include "check/FindingKind.h"

#include "check/Finding.h"
#include "check/LineParts.h"

namespace tesmora {
namespace {

constexpr std::u16string_view Quote = u"\"";

constexpr FindingKindInfo Kinds[] = {
    {FindingKind::MetadataMissing, "metadata-missing", Severity::Error, "", NameMember,
     [](LineParts& out, const Finding& f) {
         out << Quote << f.name << Quote << u" metadata piece is not set";
     }},
    {FindingKind::VersionMismatch, "version-mismatch", Severity::Error, "",
     ValueMember | ReferenceValueMember,
     [](LineParts& out, const Finding&) {
         out << u"The language file does not apply to the same version of Ombrix as the "
                u"reference file !";
     }},
    {FindingKind::Missing, "missing", Severity::Error, "missing",
     ValueMember | ReferenceValueMember,
     [](LineParts& out, const Finding& f) {
         out << u"Text #" << std::int64_t{f.text}
             << u" is not defined ! Its value in the reference file is " << Quote
             << f.referenceValue << Quote;
     }},
    {FindingKind::Extra, "extra", Severity::Warning, "extra", ValueMember | ReferenceValueMember,
     [](LineParts& out, const Finding& f) {
         out << u"Text #" << std::int64_t{f.text} << u" (" << f.value
             << u") should not be defined !";
     }},
    {FindingKind::Duplicate, "duplicate", Severity::Error, "duplicates",
     ValueMember | ReferenceValueMember | DefinitionsMember,
     [](LineParts& out, const Finding& f) {
         out << u"Text #" << std::int64_t{f.text} << u" is defined " << f.definitions
             << u" times! Only the last value will be used (" << f.value
             << u"). The value in the reference file is " << Quote << f.referenceValue << Quote;
     }},
    {FindingKind::Variables, "variables", Severity::Error, "variables",
     ValueMember | ReferenceValueMember | CountsMember,
     [](LineParts& out, const Finding& f) {
         out << u"Text #" << std::int64_t{f.text}
             << u" does not have the right number of variables (%something). There should be "
             << f.expected << u" but there is " << f.found;
     }},
    {FindingKind::IgnoredLine, "ignored-line", Severity::Warning, "ignored_lines", ValueMember,
     [](LineParts& out, const Finding& f) {
         out << u"Line " << std::int64_t{f.lines.empty() ? 0 : f.lines.front()} << u" is ignored ("
             << f.value << u")";
     }},
};

// A kind without its row, or rows out of order, stops the build here.
constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < std::size(Kinds); ++i) {
        if (static_cast<std::size_t>(Kinds[i].kind) != i || Kinds[i].name.empty() ||
            Kinds[i].words == nullptr) {
            return false;
        }
    }
    return true;
}
static_assert(std::size(Kinds) == FindingKindCount, "every kind has one row");
static_assert(InEnumOrder(), "the rows follow FindingKind");

} // namespace

std::span<const FindingKindInfo> FindingKinds() {
    return Kinds;
}

const FindingKindInfo& KindInfo(FindingKind kind) {
    return Kinds[static_cast<std::size_t>(kind)];
}

} // namespace tesmora
