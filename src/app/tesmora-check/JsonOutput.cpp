#include "app/tesmora-check/CheckOutput.h"
#include "app/tesmora-check/JsonWriter.h"
#include "app/tesmora-check/LineWriter.h"
#include "app/tesmora-check/Version.h"
#include "check/ReportText.h"
#include "model/cTranslationCompare.h"

#include <string>

namespace tesmora {
namespace {

constexpr std::int64_t FormatVersion = 1;

std::string_view OutcomeName(CheckOutcome outcome) {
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

void WriteStats(JsonWriter& json, const CheckStats& stats) {
    json.Open('{');
    json.Key("reference_texts");
    json.Number(stats.referenceTexts);
    json.Key("defined");
    json.Number(stats.defined);
    for (const FindingKindInfo& kind : FindingKinds()) {
        if (!kind.statsName.empty()) {
            json.Key(kind.statsName);
            json.Number(stats.Count(kind.kind));
        }
    }
    json.Key("errors");
    json.Number(stats.errors);
    json.Key("warnings");
    json.Number(stats.warnings);
    json.Key("complete");
    json.Number(stats.Complete());
    json.Close('}');
}

void WriteMetadata(JsonWriter& json, const cTranslationCompare& store) {
    json.Key("metadata");
    json.Open('{');
    struct Piece {
        std::string_view key;
        std::u16string_view name;
    };
    constexpr Piece Pieces[] = {
        {"language", u"language"},
        {"translator", u"translator"},
        {"version", u"version"},
        {"date", u"date"},
    };
    for (const Piece& piece : Pieces) {
        json.Key(piece.key);
        json.String(store.GetTransMetadata(piece.name));
    }
    json.Close('}');
}

void WriteFinding(JsonWriter& json, LineParts& message, const Finding& f,
                  std::string_view quotedPath) {
    const FindingKindInfo& kind = KindInfo(f.kind);
    json.Open('{');
    json.Key("severity");
    json.Word(f.severity == Severity::Error ? "error" : "warning");
    json.Key("kind");
    json.Word(kind.name);
    json.Key("text");
    if (f.text == 0) {
        json.Null();
    } else {
        json.Number(std::int64_t{f.text});
    }
    if (kind.Has(NameMember)) {
        json.Key("name");
        json.String(f.name);
    }
    json.Key("file");
    json.Quoted(quotedPath);
    json.Key("lines");
    json.Numbers(f.lines);
    if (kind.Has(ValueMember)) {
        json.Key("value");
        json.String(f.value);
    }
    if (kind.Has(ReferenceValueMember)) {
        json.Key("reference_value");
        json.String(f.referenceValue);
    }
    if (kind.Has(DefinitionsMember)) {
        json.Key("definitions");
        json.Number(f.definitions);
    }
    if (kind.Has(CountsMember)) {
        json.Key("expected");
        json.Number(f.expected);
        json.Key("found");
        json.Number(f.found);
    }
    if (kind.Has(ArgumentsMember)) {
        json.Key("expected");
        json.String(f.expectedArguments);
        json.Key("found");
        json.String(f.foundArguments);
    }
    if (kind.Has(SpanMember)) {
        json.Key("span");
        json.Open('{');
        json.Key("start");
        json.Number(std::int64_t{f.span.start});
        json.Key("length");
        json.Number(std::int64_t{f.span.length});
        json.Close('}');
    }
    message.Clear();
    AppendFindingParts(message, f);
    json.Key("message");
    json.String(message.Parts());
    json.Close('}');
}

// The document is written as the run goes, file by file and finding by
// finding, so that a long run never has to sit in memory whole.
class JsonOutput : public CheckOutput {
public:
    explicit JsonOutput(LineWriter& out) : out_(out), json_(out) {}

    void Reference(const FileResult& reference) override {
        referencePath_ = json_.Quote(reference.path);
        json_.Open('{');
        json_.Key("format");
        json_.Number(FormatVersion);
        json_.Key("version");
        json_.Word(TesmoraVersion);
        json_.Key("reference");
        json_.Open('{');
        json_.Key("path");
        json_.Quoted(referencePath_);
        json_.Key("outcome");
        json_.Word(OutcomeName(reference.outcome));
        if (reference.store != nullptr) {
            WriteMetadata(json_, *reference.store);
        } else {
            json_.Key("reason");
            json_.String(reference.reason);
        }
        json_.Close('}');
        json_.Key("files");
        json_.Open('[');
    }

    CheckStats File(const FileResult& file) override {
        checkedPath_ = json_.Quote(file.path);
        json_.Open('{');
        json_.Key("path");
        json_.Quoted(checkedPath_);
        json_.Key("outcome");
        json_.Word(OutcomeName(file.outcome));
        if (!file.Checked()) {
            json_.Key("reason");
            json_.String(file.reason);
            json_.Close('}');
            return {};
        }
        WriteMetadata(json_, *file.store);
        json_.Key("findings");
        json_.Open('[');
        const CheckStats stats = file.VisitFindings([&](const Finding& finding) {
            WriteFinding(json_, message_, finding,
                         finding.file == FindingFile::Reference ? referencePath_ : checkedPath_);
        });
        json_.Close(']');
        json_.Key("stats");
        WriteStats(json_, stats);
        json_.Close('}');
        return stats;
    }

    void Finish() override {
        json_.Close(']');
        json_.Close('}');
        out_.Raw("\n");
    }

private:
    LineWriter& out_;
    JsonWriter json_;
    LineParts message_;
    std::string referencePath_;
    std::string checkedPath_;
};

} // namespace

std::unique_ptr<CheckOutput> MakeJsonOutput(LineWriter& out) {
    return std::make_unique<JsonOutput>(out);
}

} // namespace tesmora
