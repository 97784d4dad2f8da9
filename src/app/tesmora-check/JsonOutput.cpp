#include "app/tesmora-check/CheckOutput.h"
#include "app/tesmora-check/LineWriter.h"
#include "app/tesmora-check/Version.h"
#include "check/ReportText.h"
#include "model/cTranslationCompare.h"
#include "util/TextCodec.h"

#include <nlohmann/json.hpp>

namespace tesmora {
namespace {

using Json = nlohmann::ordered_json;

constexpr int FormatVersion = 1;

std::string Utf8(std::u16string_view text) {
    return text::ToUtf8(text);
}

const char* OutcomeName(CheckOutcome outcome) {
    switch (outcome) {
    case CheckOutcome::Completed:
        return "completed";
    case CheckOutcome::ReferenceMissing:
    case CheckOutcome::CheckedMissing:
        return "missing";
    case CheckOutcome::ReferenceUnreadable:
    case CheckOutcome::CheckedUnreadable:
        break;
    }
    return "unreadable";
}

const char* KindName(FindingKind kind) {
    switch (kind) {
    case FindingKind::MetadataMissing:
        return "metadata-missing";
    case FindingKind::VersionMismatch:
        return "version-mismatch";
    case FindingKind::IgnoredLine:
        return "ignored-line";
    case FindingKind::Extra:
        return "extra";
    case FindingKind::Duplicate:
        return "duplicate";
    case FindingKind::Missing:
        return "missing";
    case FindingKind::Variables:
        break;
    }
    return "variables";
}

Json Metadata(const cTranslationCompare& store) {
    Json metadata = Json::object();
    for (const char16_t* name : {u"language", u"translator", u"version", u"date"}) {
        metadata[Utf8(name)] = Utf8(store.GetTransMetadata(name));
    }
    return metadata;
}

Json Stats(const CheckStats& stats) {
    return Json{{"reference_texts", stats.referenceTexts},
                {"defined", stats.defined},
                {"missing", stats.missing},
                {"extra", stats.extra},
                {"duplicates", stats.duplicates},
                {"variables", stats.variables},
                {"ignored_lines", stats.ignoredLines},
                {"errors", stats.errors},
                {"warnings", stats.warnings},
                {"complete", stats.Complete()}};
}

Json FindingObject(const Finding& f, const std::string& path) {
    Json out = Json::object();
    out["severity"] = f.severity == Severity::Error ? "error" : "warning";
    out["kind"] = KindName(f.kind);
    out["text"] = f.text == 0 ? Json(nullptr) : Json(f.text);
    if (f.kind == FindingKind::MetadataMissing) {
        out["name"] = Utf8(f.name);
    }
    out["file"] = path;
    out["lines"] = f.lines;
    switch (f.kind) {
    case FindingKind::MetadataMissing:
        break;
    case FindingKind::IgnoredLine:
        out["value"] = Utf8(f.value);
        break;
    case FindingKind::Duplicate:
        out["value"] = Utf8(f.value);
        out["reference_value"] = Utf8(f.referenceValue);
        out["definitions"] = f.definitions;
        break;
    case FindingKind::Variables:
        out["value"] = Utf8(f.value);
        out["reference_value"] = Utf8(f.referenceValue);
        out["expected"] = f.expected;
        out["found"] = f.found;
        break;
    case FindingKind::VersionMismatch:
    case FindingKind::Extra:
    case FindingKind::Missing:
        out["value"] = Utf8(f.value);
        out["reference_value"] = Utf8(f.referenceValue);
        break;
    }
    out["message"] = Utf8(FindingLine(f));
    return out;
}

// The document is written file by file, so that a long run never has to
// sit in memory whole; the library escapes every string.
class JsonOutput : public CheckOutput {
public:
    explicit JsonOutput(LineWriter& out) : out_(out) {}

    void Reference(const FileResult& reference) override {
        referencePath_ = Utf8(reference.path);
        Json ref = Json::object();
        ref["path"] = referencePath_;
        ref["outcome"] = OutcomeName(reference.outcome);
        if (reference.store != nullptr) {
            ref["metadata"] = Metadata(*reference.store);
        } else {
            ref["reason"] = Utf8(reference.reason);
        }
        const Json head{{"format", FormatVersion}, {"version", std::string(TesmoraVersion)}};
        std::string start = Dump(head);
        start.pop_back(); // the closing brace: the document goes on
        out_.Raw(start + ",\"reference\":" + Dump(ref) + ",\"files\":[");
    }

    CheckStats File(const FileResult& file) override {
        const std::string path = Utf8(file.path);
        Json entry = Json::object();
        entry["path"] = path;
        entry["outcome"] = OutcomeName(file.outcome);
        if (!file.Checked()) {
            entry["reason"] = Utf8(file.reason);
            out_.Raw((files_++ > 0 ? "," : "") + Dump(entry));
            return {};
        }
        entry["metadata"] = Metadata(*file.store);
        // The findings go out one by one, as they are found, so that a file
        // with millions of them never sits in memory as one document.
        std::string start = Dump(entry);
        start.pop_back(); // the closing brace: the entry goes on
        out_.Raw((files_++ > 0 ? "," : "") + start + ",\"findings\":[");
        bool first = true;
        const CheckStats stats = file.VisitFindings([&](const Finding& finding) {
            out_.Raw((first ? "" : ",") +
                     Dump(FindingObject(
                         finding, finding.file == FindingFile::Reference ? referencePath_ : path)));
            first = false;
        });
        out_.Raw("],\"stats\":" + Dump(Stats(stats)) + "}");
        return stats;
    }

    void Finish() override { out_.Raw("]}\n"); }

private:
    // On a terminal every character beyond ASCII is written as an escape, so
    // no control character reaches it; elsewhere the text stays readable.
    std::string Dump(const Json& value) const {
        return value.dump(-1, ' ', out_.IsTerminal(), Json::error_handler_t::replace);
    }

    LineWriter& out_;
    std::string referencePath_;
    int files_ = 0;
};

} // namespace

std::unique_ptr<CheckOutput> MakeJsonOutput(LineWriter& out) {
    return std::make_unique<JsonOutput>(out);
}

} // namespace tesmora
