#include "app/tesmora-check/CheckOutput.h"
#include "app/tesmora-check/LineWriter.h"
#include "app/tesmora-check/Version.h"
#include "check/ReportText.h"
#include "model/cTranslationCompare.h"
#include "util/TextCodec.h"

#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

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

Json Stats(const CheckStats& stats) {
    Json json{{"reference_texts", stats.referenceTexts}, {"defined", stats.defined}};
    for (const FindingKindInfo& kind : FindingKinds()) {
        if (!kind.statsName.empty()) {
            json[std::string(kind.statsName)] = stats.Count(kind.kind);
        }
    }
    json["errors"] = stats.errors;
    json["warnings"] = stats.warnings;
    json["complete"] = stats.Complete();
    return json;
}

// Writes the document value by value, in the order of its members, so that
// neither a long text nor a long list of lines is ever held whole. The library
// writes every value: a small one at once, a long string in pieces cut
// between characters, each of which it escapes alone exactly as it would
// within the whole string.
class JsonWriter {
public:
    explicit JsonWriter(LineWriter& out)
        : out_(out), serializer_(nlohmann::detail::output_adapter<char, std::string>(dumped_), ' ',
                                 Json::error_handler_t::replace) {}

    /// Opens an object or an array, `bracket` being '{' or '['.
    void Open(char bracket) {
        Separate();
        out_.Raw(std::string_view(&bracket, 1));
        levels_.push_back(false);
    }
    /// Closes the innermost object or array, `bracket` being '}' or ']'.
    void Close(char bracket) {
        levels_.pop_back();
        out_.Raw(std::string_view(&bracket, 1));
    }
    /// Starts the member `key` of the open object; its value comes next.
    void Key(std::string_view key) {
        Separate();
        out_.Raw(Dump(Json(key)));
        out_.Raw(":");
        afterKey_ = true;
    }
    /// A small value, written at once.
    void Value(const Json& value) {
        Separate();
        out_.Raw(Dump(value));
    }
    /// The string that `parts` make.
    void String(std::span<const std::u16string_view> parts) {
        Separate();
        out_.Raw("\"");
        pieces_.Cut(parts, [this](std::u16string_view piece) {
            utf8_.clear();
            text::AppendUtf8(utf8_, piece);
            const std::string_view quoted = Dump(Json(utf8_));
            out_.Raw(quoted.substr(1, quoted.size() - 2));
        });
        out_.Raw("\"");
    }
    /// An array of `numbers`.
    void Numbers(std::span<const std::uint32_t> numbers) {
        Open('[');
        Json piece = Json::array();
        for (std::size_t at = 0; at < numbers.size(); at += NumbersPerPiece) {
            piece.clear();
            for (const std::uint32_t n :
                 numbers.subspan(at).first(std::min(NumbersPerPiece, numbers.size() - at))) {
                piece.push_back(n);
            }
            const std::string_view list = Dump(piece);
            Separate();
            out_.Raw(list.substr(1, list.size() - 2));
        }
        Close(']');
    }

    /// The member `key` with a small value.
    void Member(std::string_view key, const Json& value) {
        Key(key);
        Value(value);
    }
    /// The member `key` with the string `text`.
    void Member(std::string_view key, std::u16string_view text) {
        Key(key);
        String(std::span<const std::u16string_view>(&text, 1));
    }

private:
    static constexpr std::size_t NumbersPerPiece = 0x1000;

    // The comma before every value of an object or an array but its first.
    void Separate() {
        if (afterKey_) {
            afterKey_ = false;
        } else if (!levels_.empty()) {
            if (levels_.back()) {
                out_.Raw(",");
            }
            levels_.back() = true;
        }
    }

    // The library's compact form of `value`, valid until the next call. On a
    // terminal every character beyond ASCII is written as an escape, so no
    // control character reaches it; elsewhere the text stays readable.
    std::string_view Dump(const Json& value) {
        dumped_.clear();
        serializer_.dump(value, false, out_.IsTerminal(), 0);
        return dumped_;
    }

    LineWriter& out_;
    // The serializer that Json::dump would make for each call, made once:
    // setting one up costs more than writing a small value, and a document
    // is made of many.
    std::string dumped_;
    nlohmann::detail::serializer<Json> serializer_;
    // For each open object or array, whether it has a value yet.
    std::vector<bool> levels_;
    bool afterKey_ = false;
    TextPieces pieces_;
    std::string utf8_;
};

void WriteMetadata(JsonWriter& json, const cTranslationCompare& store) {
    json.Key("metadata");
    json.Open('{');
    for (const char16_t* name : {u"language", u"translator", u"version", u"date"}) {
        json.Member(Utf8(name), std::u16string_view(store.GetTransMetadata(name)));
    }
    json.Close('}');
}

void WriteFinding(JsonWriter& json, LineParts& message, const Finding& f, const std::string& path) {
    const FindingKindInfo& kind = KindInfo(f.kind);
    json.Open('{');
    json.Member("severity", f.severity == Severity::Error ? "error" : "warning");
    json.Member("kind", std::string(kind.name));
    json.Member("text", f.text == 0 ? Json(nullptr) : Json(f.text));
    if (kind.Has(NameMember)) {
        json.Member("name", f.name);
    }
    json.Member("file", path);
    json.Key("lines");
    json.Numbers(f.lines);
    if (kind.Has(ValueMember)) {
        json.Member("value", f.value);
    }
    if (kind.Has(ReferenceValueMember)) {
        json.Member("reference_value", f.referenceValue);
    }
    if (kind.Has(DefinitionsMember)) {
        json.Member("definitions", f.definitions);
    }
    if (kind.Has(CountsMember)) {
        json.Member("expected", f.expected);
        json.Member("found", f.found);
    }
    if (kind.Has(ArgumentsMember)) {
        json.Member("expected", f.expectedArguments);
        json.Member("found", f.foundArguments);
    }
    if (kind.Has(SpanMember)) {
        json.Member("span", Json{{"start", f.span.start}, {"length", f.span.length}});
    }
    message.Clear();
    AppendFindingParts(message, f);
    json.Key("message");
    json.String(message.Parts());
    json.Close('}');
}

// The document is written as the run goes, file by file and finding by
// finding, so that a long run never has to sit in memory whole; the library
// escapes every string.
class JsonOutput : public CheckOutput {
public:
    explicit JsonOutput(LineWriter& out) : out_(out), json_(out) {}

    void Reference(const FileResult& reference) override {
        referencePath_ = Utf8(reference.path);
        json_.Open('{');
        json_.Member("format", FormatVersion);
        json_.Member("version", std::string(TesmoraVersion));
        json_.Key("reference");
        json_.Open('{');
        json_.Member("path", referencePath_);
        json_.Member("outcome", OutcomeName(reference.outcome));
        if (reference.store != nullptr) {
            WriteMetadata(json_, *reference.store);
        } else {
            json_.Member("reason", reference.reason);
        }
        json_.Close('}');
        json_.Key("files");
        json_.Open('[');
    }

    CheckStats File(const FileResult& file) override {
        const std::string path = Utf8(file.path);
        json_.Open('{');
        json_.Member("path", path);
        json_.Member("outcome", OutcomeName(file.outcome));
        if (!file.Checked()) {
            json_.Member("reason", file.reason);
            json_.Close('}');
            return {};
        }
        WriteMetadata(json_, *file.store);
        json_.Key("findings");
        json_.Open('[');
        const CheckStats stats = file.VisitFindings([&](const Finding& finding) {
            WriteFinding(json_, message_, finding,
                         finding.file == FindingFile::Reference ? referencePath_ : path);
        });
        json_.Close(']');
        json_.Member("stats", Stats(stats));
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
};

} // namespace

std::unique_ptr<CheckOutput> MakeJsonOutput(LineWriter& out) {
    return std::make_unique<JsonOutput>(out);
}

} // namespace tesmora
