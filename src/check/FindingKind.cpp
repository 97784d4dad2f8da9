#include "check/FindingKind.h"

#include "check/Finding.h"
#include "check/LineParts.h"
#include "check/rules/Blanks.h"
#include "check/rules/Ellipsis.h"

namespace tesmora {
namespace {

constexpr std::u16string_view Quote = u"\"";

constexpr FindingKindInfo Kinds[] = {
    {FindingKind::MetadataMissing, "metadata-missing", Severity::Error, KindOrigin::Report, "",
     NameMember,
     [](LineParts& out, const Finding& f) {
         out << Quote << f.name << Quote << u" metadata piece is not set";
     }},
    {FindingKind::VersionMismatch, "version-mismatch", Severity::Error, KindOrigin::Report, "",
     ValueMember | ReferenceValueMember,
     [](LineParts& out, const Finding&) {
         out << u"The language file does not apply to the same version of Ombrix as the "
                u"reference file !";
     }},
    {FindingKind::Missing, "missing", Severity::Error, KindOrigin::Report, "missing",
     ValueMember | ReferenceValueMember,
     [](LineParts& out, const Finding& f) {
         out << u"Text #" << std::int64_t{f.text}
             << u" is not defined ! Its value in the reference file is " << Quote
             << f.referenceValue << Quote;
     }},
    {FindingKind::Extra, "extra", Severity::Warning, KindOrigin::Report, "extra",
     ValueMember | ReferenceValueMember,
     [](LineParts& out, const Finding& f) {
         out << u"Text #" << std::int64_t{f.text} << u" (" << f.value
             << u") should not be defined !";
     }},
    {FindingKind::Duplicate, "duplicate", Severity::Error, KindOrigin::Report, "duplicates",
     ValueMember | ReferenceValueMember | DefinitionsMember,
     [](LineParts& out, const Finding& f) {
         out << u"Text #" << std::int64_t{f.text} << u" is defined " << f.definitions
             << u" times! Only the last value will be used (" << f.value
             << u"). The value in the reference file is " << Quote << f.referenceValue << Quote;
     }},
    {FindingKind::Variables, "variables", Severity::Error, KindOrigin::Report, "variables",
     ValueMember | ReferenceValueMember | CountsMember,
     [](LineParts& out, const Finding& f) {
         out << u"Text #" << std::int64_t{f.text}
             << u" does not have the right number of variables (%something). There should be "
             << f.expected << u" but there is " << f.found;
     }},
    {FindingKind::IgnoredLine, "ignored-line", Severity::Warning, KindOrigin::Report,
     "ignored_lines", ValueMember,
     [](LineParts& out, const Finding& f) {
         out << u"Line " << std::int64_t{f.lines.empty() ? 0 : f.lines.front()} << u" is ignored ("
             << f.value << u")";
     }},
    {FindingKind::Format, "format", Severity::Error, KindOrigin::Added, "",
     ValueMember | ReferenceValueMember | ArgumentsMember | SpanMember,
     [](LineParts& out, const Finding& f) {
         out << u"Text #" << std::int64_t{f.text}
             << u" does not take the same variables as the reference text ! There should be ("
             << f.expectedArguments << u") but there is (" << f.foundArguments << u")";
     }},
    {FindingKind::Accelerator, "accelerator", Severity::Warning, KindOrigin::Added, "",
     ValueMember | ReferenceValueMember | CountsMember | SpanMember,
     [](LineParts& out, const Finding& f) {
         out << u"Text #" << std::int64_t{f.text}
             << u" does not have the right number of keyboard shortcuts (&letter). There should "
                u"be "
             << f.expected << u" but there is " << f.found;
     }},
    {FindingKind::Blank, "blank", Severity::Error, KindOrigin::Added, "",
     ValueMember | ReferenceValueMember,
     [](LineParts& out, const Finding& f) {
         out << u"Text #" << std::int64_t{f.text}
             << u" is blank ! Its value in the reference file is " << Quote << f.referenceValue
             << Quote;
     }},
    {FindingKind::Whitespace, "whitespace", Severity::Warning, KindOrigin::Added, "",
     ValueMember | ReferenceValueMember | SpanMember,
     [](LineParts& out, const Finding& f) {
         const rules::WhitespaceCheck check = rules::CheckWhitespace(f.referenceValue, f.value);
         out << u"Text #" << std::int64_t{f.text} << u" (" << Quote << f.value << Quote
             << u") does not have the same blanks at its "
             << (check.start && check.end ? u"start and end"
                 : check.start            ? u"start"
                                          : u"end")
             << u" as the reference text (" << Quote << f.referenceValue << Quote << u")";
     }},
    {FindingKind::Ellipsis, "ellipsis", Severity::Warning, KindOrigin::Added, "",
     ValueMember | ReferenceValueMember | SpanMember,
     [](LineParts& out, const Finding& f) {
         out << u"Text #" << std::int64_t{f.text} << u" (" << f.value << u")"
             << (rules::EndingEllipsis(f.value) ? u" ends in an ellipsis but the reference text "
                                                  u"does not ("
                                                : u" does not end in an ellipsis as the "
                                                  u"reference text does (")
             << f.referenceValue << u")";
     }},
    {FindingKind::MetadataName, "metadata-name", Severity::Warning, KindOrigin::Added, "",
     NameMember | ValueMember,
     [](LineParts& out, const Finding& f) {
         out << u"Line " << std::int64_t{f.lines.empty() ? 0 : f.lines.front()} << u" sets "
             << Quote << f.value << Quote << u", which is not a metadata piece ! Did you mean "
             << Quote << f.name << Quote << u" ?";
     }},
    {FindingKind::NotALanguageFile, "not-a-language-file", Severity::Error, KindOrigin::Added, "",
     NoMember,
     [](LineParts& out, const Finding&) {
         out << u"The file to check is not a language file ! None of its lines defines a text "
                u"or a metadata piece";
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
