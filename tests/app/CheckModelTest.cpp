// tesmora-check against a model of its own: generated pairs in a folder, run
// as a real process, every finding, line and count compared with what the
// model, written apart from the program, expects.
#include "app/CheckProgram.h"

#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace tesmora {
namespace {

using nlohmann::json;

// A generated language file and what it holds, line by line.
struct ModelFile {
    std::string bytes;
    // Every line that defines the number, in file order, those with an empty value included; the
    // size is the number of definitions.
    std::map<int, std::vector<std::uint32_t>> definitionLines;
    std::map<int, std::string> texts; // the last value of each number
    std::map<std::string, std::pair<std::string, std::uint32_t>> metadata; // last value, its line
    std::vector<std::uint32_t> ignoredLines;
};

// All choices come from the one engine passed in, reduced with %, so a seed fixes the bytes. One
// more or one fewer draw here changes every file drawn after it.
ModelFile Generate(std::mt19937& random, bool reference) {
    auto pick = [&](const auto& choices) {
        return choices[random() % std::size(choices)];
    };
    // The percent signs are what the model compares: "b %s" and "100%" hold one each, "%d%%"
    // three. The empty value still makes a definition, but no text.
    const char* values[] = {"", "a", "b %s", "%d%%", "x y", "100%"};
    // "Version" is a key of its own in the metadata map, so it never stands in for "version"; the
    // model looks up neither it nor "notes".
    const char* names[] = {"language", "version", "translator", "date", "Version", "notes"};
    const char* metaValues[] = {"", "1", "2", "Fr"};
    // "12 =" ends at the equals sign, whereas an empty value below is written as "1 = " with a
    // space after it and counts as a definition. Trimming either line would turn it into the other
    // case.
    const char* ignored[] = {"= first", "600 = far", "0 = zero", "12 ="};
    // So few numbers make duplicates and overlaps with the reference frequent; 512 is the last
    // number the model visits.
    const int numbers[] = {1, 2, 3, 4, 5, 6, 7, 8, 512};

    std::vector<std::string> lines;
    ModelFile file;
    const std::size_t count = random() % 40;
    for (std::size_t i = 0; i < count; ++i) {
        const auto number = static_cast<std::uint32_t>(i + 1);
        // Cases 5 and 6 both reach the default, so about two lines in seven of a checked file are
        // ignored ones. A reference draws from 0 to 4 only and gets none, as the model has no row
        // for them.
        switch (random() % (reference ? 5 : 7)) {
        case 0:
            lines.push_back("// comment = not a text");
            break;
        case 1:
            lines.push_back(random() % 2 ? "" : "no equals sign");
            break;
        case 2:
        case 3: {
            const int n = pick(numbers);
            const std::string value = pick(values);
            lines.push_back(std::to_string(n) + " = " + value);
            file.definitionLines[n].push_back(number);
            // A later definition replaces the text even with an empty one: "1 = a" then "1 = "
            // leaves no text but two lines, which the model reports as a duplicate and not as
            // missing.
            file.texts[n] = value;
            break;
        }
        case 4: {
            const std::string name = pick(names);
            const std::string value = pick(metaValues);
            lines.push_back(name + " = " + value);
            // Value and line are replaced together, so a finding about an empty value points at
            // the last line with that name, even if an earlier one had a value.
            file.metadata[name] = {value, number};
            break;
        }
        default:
            lines.push_back(pick(ignored));
            file.ignoredLines.push_back(number);
            break;
        }
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        file.bytes += lines[i];
        // A lone CR before an empty line would read as one CR LF.
        const bool crAllowed = i + 1 == lines.size() || !lines[i + 1].empty();
        // The lone CR must stay last: the draw below leaves it out by taking the remainder by 2
        // instead of 3.
        const char* ends[] = {"\r\n", "\n", "\r"};
        const bool last = i + 1 == lines.size();
        // An empty last line keeps its end, since without one it would leave no bytes at all.
        if (last && !lines[i].empty() && random() % 2 == 0) {
            break; // a last line without its end
        }
        file.bytes += ends[random() % (crAllowed ? 3 : 2)];
    }
    return file;
}

// What the model expects: one row per finding, in report order, and the counts.
struct Expected {
    std::vector<json> findings;
    json stats;
};

Expected Model(const ModelFile& reference, const ModelFile& checked, const std::string& refPath,
               const std::string& checkedPath) {
    Expected out;
    // An absent name and an empty value both give an empty string, so they count as the same in
    // the checks below.
    auto value = [](const ModelFile& file, const std::string& name) {
        const auto found = file.metadata.find(name);
        return found == file.metadata.end() ? std::string() : found->second.first;
    };
    auto lineOf = [&](const std::string& name) {
        const auto found = checked.metadata.find(name);
        return found == checked.metadata.end() ? json::array()
                                               : json::array({found->second.second});
    };
    int errors = 0;
    int warnings = 0;
    // Takes the rows in the order of the calls, which must therefore be the report's order. A null
    // text marks a finding about no numbered text; extra adds the members that only some kinds
    // have.
    auto add = [&](const char* severity, const char* kind, json text, const std::string& path,
                   json lines, json extra = json::object()) {
        json row = {{"severity", severity},
                    {"kind", kind},
                    {"text", text},
                    {"file", path},
                    {"lines", lines}};
        row.update(extra);
        out.findings.push_back(row);
        ++(std::string(severity) == "error" ? errors : warnings);
    };
    // Only the first pair names its type; the bare braces after it take the same one.
    for (const auto& [name, severity] : {std::pair{"language", "error"},
                                         {"version", "error"},
                                         {"translator", "warning"},
                                         {"date", "warning"}}) {
        if (value(checked, name).empty()) {
            add(severity, "metadata-missing", nullptr, checkedPath, lineOf(name));
        }
    }
    // Not exclusive with the check above: a file without a version, against a reference with
    // version 1, gets both metadata-missing and version-mismatch, two errors.
    if (value(checked, "version") != value(reference, "version")) {
        add("error", "version-mismatch", nullptr, checkedPath, lineOf("version"));
    }
    for (const std::uint32_t line : checked.ignoredLines) {
        add("warning", "ignored-line", nullptr, checkedPath, json::array({line}));
    }
    auto text = [](const ModelFile& file, int n) {
        const auto found = file.texts.find(n);
        return found == file.texts.end() ? std::string() : found->second;
    };
    auto lines = [](const ModelFile& file, int n) {
        const auto found = file.definitionLines.find(n);
        return found == file.definitionLines.end() ? json::array() : json(found->second);
    };
    auto percents = [](const std::string& s) {
        return std::count(s.begin(), s.end(), '%');
    };
    int referenceTexts = 0, defined = 0, missing = 0, extra = 0, duplicates = 0, variables = 0;
    for (int n = 1; n <= 512; ++n) {
        const std::string c = text(checked, n);
        const std::string r = text(reference, n);
        const auto k = checked.definitionLines.count(n) ? checked.definitionLines.at(n).size() : 0;
        if (!r.empty()) {
            ++referenceTexts;
            // Counted whatever finding follows, so a duplicated text that has a value is still
            // defined.
            defined += c.empty() ? 0 : 1;
        }
        // At most one finding per number, and the order of the branches decides which. Two
        // definitions of 5 ending in "a", with no reference text, give one extra with both lines
        // and no duplicate.
        if (!c.empty() && r.empty()) {
            add("warning", "extra", n, checkedPath, lines(checked, n));
            ++extra;
        } else if (k > 1) {
            add("error", "duplicate", n, checkedPath, lines(checked, n), {{"definitions", k}});
            ++duplicates;
        } else if (c.empty() && !r.empty()) {
            // Points at the reference's lines, because the checked file may have no line for this
            // number; a single definition with an empty value also ends up here.
            add("error", "missing", n, refPath, lines(reference, n));
            ++missing;
        } else if (percents(r) != percents(c)) {
            add("error", "variables", n, checkedPath, lines(checked, n),
                {{"expected", percents(r)}, {"found", percents(c)}});
            ++variables;
        }
    }
    out.stats = {{"reference_texts", referenceTexts},
                 {"defined", defined},
                 {"missing", missing},
                 {"extra", extra},
                 {"duplicates", duplicates},
                 {"variables", variables},
                 {"ignored_lines", checked.ignoredLines.size()},
                 {"errors", errors},
                 {"warnings", warnings}};
    return out;
}

// The members of a finding that the model knows.
json Known(const json& finding) {
    // Members outside the list, such as the message, are dropped and not compared. A listed member
    // is copied whenever present, so one that the model did not expect still shows as a
    // difference.
    json row = json::object();
    for (const char* member :
         {"severity", "kind", "text", "file", "lines", "definitions", "expected", "found"}) {
        if (finding.contains(member)) {
            row[member] = finding[member];
        }
    }
    return row;
}

TEST(CheckModelTest, GeneratedFoldersMatchTheModel) {
    constexpr int Runs = 12;
    // Keep this at 10 or below: the results are matched to the files by index, and in byte order
    // c10.lng would come before c2.lng.
    constexpr int FilesPerRun = 4;
    for (int run = 0; run < Runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // The seed depends on the run alone, so a failing run can be repeated without those before
        // it.
        std::mt19937 random(static_cast<std::mt19937::result_type>(0x7E5 + run));
        const test::TempFolder folder;
        const std::string langs = folder.MakeFolder("langs");
        const ModelFile reference = Generate(random, true);
        // The reference lies among the files it checks and is left out.
        const std::string referencePath = folder.Write("langs/ref.lng", reference.bytes);
        std::vector<ModelFile> files;
        std::vector<std::string> paths;
        for (int i = 0; i < FilesPerRun; ++i) {
            files.push_back(Generate(random, false));
            paths.push_back(
                folder.Write("langs/c" + std::to_string(i) + ".lng", files.back().bytes));
        }

        // The model knows the window's report.
        const test::ProcessResult result =
            test::Check({"--checks=report", "--format", "json", referencePath, langs});
        json document;
        ASSERT_NO_THROW(document = json::parse(result.out)) << result.out;
        // Also shows that the reference was left out, as it would make a fifth entry. It must stop
        // the test, because the loop below indexes the array by file.
        ASSERT_EQ(document["files"].size(), files.size());
        bool anyFinding = false;
        std::size_t gnuLines = 0;
        for (std::size_t i = 0; i < files.size(); ++i) {
            SCOPED_TRACE(paths[i]);
            const json& actual = document["files"][i];
            // The folder's files in byte order: c0.lng, c1.lng and so on.
            const std::string path = actual["path"];
            EXPECT_TRUE(path.ends_with("c" + std::to_string(i) + ".lng")) << path;
            // The model is given the path as the program printed it, of which only the end was
            // checked above, so that the rows can be compared whole.
            const Expected expected = Model(reference, files[i], referencePath, path);
            std::vector<json> found;
            for (const json& finding : actual["findings"]) {
                found.push_back(Known(finding));
                gnuLines += std::max<std::size_t>(1, finding["lines"].size());
            }
            EXPECT_EQ(json(found), json(expected.findings)) << files[i].bytes;
            json stats = actual["stats"];
            // The model does not know this member; all the others must match exactly.
            stats.erase("complete");
            EXPECT_EQ(stats, expected.stats);
            anyFinding = anyFinding || !expected.findings.empty();
        }
        // Warnings alone are enough for exit code 1.
        EXPECT_EQ(result.exitCode, anyFinding ? 1 : 0);

        // One gnu line for each place a finding points at.
        const test::ProcessResult gnu =
            test::Check({"--checks=report", "--format", "gnu", referencePath, langs});
        EXPECT_EQ(static_cast<std::size_t>(std::count(gnu.out.begin(), gnu.out.end(), '\n')),
                  gnuLines);
        EXPECT_EQ(gnu.exitCode, result.exitCode);
    }
}

} // namespace
} // namespace tesmora
