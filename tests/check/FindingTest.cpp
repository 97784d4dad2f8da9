/*
 * Runs CompareTranslations over small language files written out as bytes and checks the findings,
 * statistics and report lines that come back. Each finding is flattened to one line of text, so a
 * whole result is compared as an ordered list and a mismatch prints as a line diff. The last test
 * walks the table of finding kinds and checks that lookup, names, severities and wording agree
 * with it. A store has to be loaded before it is compared, hence the ASSERT on each load.
 */
#include "check/Finding.h"

#include "check/ReportText.h"
#include "model/cTranslationCompare.h"
#include "util/TempFolder.h"
#include "util/TextCodec.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace tesmora {
namespace {

// One finding on one line, every member that a writer may use included.
std::string DescribeEveryMember(const Finding& f) {
    // The kind's row decides which counters are printed below, so a finding whose kind lacks them
    // shows no k= or r=/c= part.
    const FindingKindInfo& kind = KindInfo(f.kind);
    std::string out(kind.name);
    out += f.severity == Severity::Error ? " error" : " warning";
    // Number 0 stands for a finding that belongs to no numbered text, such as one about metadata.
    if (f.text != 0) {
        out += " #" + std::to_string(f.text);
    }
    if (!f.name.empty()) {
        out += " name=" + text::ToUtf8(f.name);
    }
    out += f.file == FindingFile::Checked ? " checked:" : " reference:";
    for (std::size_t i = 0; i < f.lines.size(); ++i) {
        out += (i == 0 ? "" : ",") + std::to_string(f.lines[i]);
    }
    out += " value=" + text::ToUtf8(f.value.Decoded()) + " ref=" + text::ToUtf8(f.referenceValue.Decoded());
    if (kind.Has(DefinitionsMember)) {
        out += " k=" + std::to_string(f.definitions);
    }
    if (kind.Has(CountsMember)) {
        out += " r=" + std::to_string(f.expected) + " c=" + std::to_string(f.found);
    }
    return out;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) {
        all += line + "\n";
    }
    return all;
}

TEST(FindingTest, EachKindPointsAtItsLines) {
    cTranslationCompare reference;
    ASSERT_TRUE(reference.LoadFromBytes("version = 2\r\n"   // 1
                                        "1 = Open %s\r\n"   // 2
                                        "2 = Close\r\n"     // 3
                                        "3 = Save\r\n"      // 4
                                        "// again\r\n"      // 5
                                        "3 = Save as\r\n"   // 6
                                        "4 = Print %d\r\n", // 7
                                        u"ref.lng"));
    cTranslationCompare checked;
    ASSERT_TRUE(checked.LoadFromBytes("translator = \r\n"  // 1
                                      "version = 1\r\n"    // 2
                                      "2 = Clore\r\n"      // 3
                                      "1 = Ouvrir\r\n"     // 4
                                      "2 = Fermer\r\n"     // 5
                                      "= stray\r\n"        // 6
                                      "9 = Extra\r\n"      // 7
                                      "4 = Imprimer %d\n"  // 8
                                      "version = 2.0\r\n", // 9
                                      u"chk.lng"));
    const CheckFindings result = CompareTranslations(reference, checked);
    std::vector<std::string> actual;
    for (const Finding& finding : result.findings) {
        actual.push_back(DescribeEveryMember(finding));
    }
    // The order is part of the result: metadata first, then the ignored line, then the texts by
    // ascending number.
    const std::vector<std::string> expected = {
        "metadata-missing error name=language checked: value= ref=",
        "metadata-missing warning name=translator checked:1 value= ref=",
        "metadata-missing warning name=date checked: value= ref=",
        "version-mismatch error name=version checked:9 value=2.0 ref=2",
        "ignored-line warning checked:6 value== stray ref=",
        "variables error #1 checked:4 value=Ouvrir ref=Open %s r=1 c=0",
        "duplicate error #2 checked:3,5 value=Fermer ref=Close k=2",
        "missing error #3 reference:4,6 value= ref=Save as",
        "extra warning #9 checked:7 value=Extra ref=",
    };
    EXPECT_EQ(actual, expected) << test::LineDiff(Joined(expected), Joined(actual));

    const CheckStats& stats = result.stats;
    // Text 3 counts once in spite of its two definitions, and text 9 is not counted as defined
    // because the reference lacks it: 3 of 4 gives 0.75.
    EXPECT_EQ(stats.referenceTexts, 4);
    EXPECT_EQ(stats.defined, 3);
    EXPECT_EQ(stats.Count(FindingKind::Missing), 1);
    EXPECT_EQ(stats.Count(FindingKind::Extra), 1);
    EXPECT_EQ(stats.Count(FindingKind::Duplicate), 1);
    EXPECT_EQ(stats.Count(FindingKind::Variables), 1);
    EXPECT_EQ(stats.Count(FindingKind::IgnoredLine), 1);
    EXPECT_EQ(stats.Count(FindingKind::MetadataMissing), 3);
    EXPECT_EQ(stats.errors, 5);
    EXPECT_EQ(stats.warnings, 4);
    EXPECT_DOUBLE_EQ(stats.Complete(), 0.75);

    // The words are the view's: each finding's report line.
    EXPECT_EQ(FindingLine(result.findings[6]),
              u"Error : Text #2 is defined 2 times! Only the last value will be used (Fermer). "
              u"The value in the reference file is \"Close\"");
    EXPECT_EQ(FindingLine(result.findings[4]), u"Warning : Line 6 is ignored (= stray)");
}

TEST(FindingTest, CompletenessOfAnEmptyReferenceIsWhole) {
    cTranslationCompare empty;
    ASSERT_TRUE(empty.LoadFromBytes("", u"empty.lng"));
    cTranslationCompare checked;
    ASSERT_TRUE(checked.LoadFromBytes("1 = x\r\n", u"chk.lng"));
    // With no reference texts the ratio would be 0 / 0, so this case needs an answer of its own.
    const CheckStats stats = CompareTranslations(empty, checked).stats;
    EXPECT_EQ(stats.referenceTexts, 0);
    EXPECT_EQ(stats.defined, 0);
    EXPECT_EQ(stats.Count(FindingKind::Extra), 1);
    EXPECT_DOUBLE_EQ(stats.Complete(), 1.0);
}

// Every kind is found through its own row, under a name of its own, and its
// findings carry its usual severity unless the check says otherwise.
TEST(FindingTest, EveryKindHasOneRow) {
    std::set<std::string_view> names;
    std::set<std::string_view> statsNames;
    for (const FindingKindInfo& row : FindingKinds()) {
        SCOPED_TRACE(std::string(row.name));
        // Comparing addresses shows that the lookup returns the table's own row, not an equal one
        // elsewhere.
        EXPECT_EQ(&KindInfo(row.kind), &row);
        EXPECT_TRUE(names.insert(row.name).second) << "the name is taken";
        // Several rows may leave statsName empty, so that is tested before the insert.
        EXPECT_TRUE(row.statsName.empty() || statsNames.insert(row.statsName).second);
        EXPECT_EQ(FindingOf(row.kind).severity, row.severity);
        // The line starts with its severity and has words of its own.
        Finding finding = FindingOf(row.kind);
        // The wording may quote a line number, as that of an ignored line does.
        finding.lines = {1};
        const std::u16string line = FindingLine(finding);
        EXPECT_TRUE(line.starts_with(SeverityPrefix(row.severity)));
        EXPECT_GT(line.size(), SeverityPrefix(row.severity).size());
    }
    EXPECT_EQ(FindingKinds().size(), FindingKindCount);
}

} // namespace
} // namespace tesmora
