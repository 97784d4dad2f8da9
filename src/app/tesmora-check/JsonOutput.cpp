/*
 * Writes the results of a run as one JSON document through a JsonWriter. Reference() must come
 * first: it writes the opening members and leaves the outer object and the "files" array open for
 * File() to add to, and Finish() closes both. The reference's quoted path is kept from Reference()
 * on, because findings in later files may point at it. Each finding goes out as a single value,
 * put together from a ready-made head, a ready-made file part and its own members, with a size
 * bound that decides how the JsonWriter makes it.
 */
#include "app/tesmora-check/CheckOutput.h"
#include "app/tesmora-check/JsonWriter.h"
#include "app/tesmora-check/LineWriter.h"
#include "app/tesmora-check/Version.h"
#include "check/ReportText.h"
#include "model/cTranslationCompare.h"

#include <array>
#include <string>
#include <type_traits>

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
    // The unreadable outcomes break out of the switch to here, so a value outside the enumerators
    // also yields a string.
    return "unreadable";
}

void WriteStats(JsonWriter& json, const CheckStats& stats) {
    json.Open('{');
    json.Key("reference_texts");
    json.Number(stats.referenceTexts);
    json.Key("defined");
    json.Number(stats.defined);
    for (const FindingKindInfo& kind : FindingKinds()) {
        // A kind with an empty statsName gets no member of its own in the stats.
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

// Adds a member to the object that the caller has open, so it must run between that object's
// Open() and Close().
void WriteMetadata(JsonWriter& json, const cTranslationCompare& store) {
    json.Key("metadata");
    json.Open('{');
    // The same word twice: `key` in the bytes that Key() takes, `name` in the UTF-16 that the
    // store is asked with.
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
        json.String(store.GetTransMetadataText(piece.name));
    }
    json.Close('}');
}

// The members that every finding of a kind and a severity starts with, made
// once: most findings are short, and these are most of their bytes.
class FindingHeads {
public:
    FindingHeads() {
        for (const FindingKindInfo& kind : FindingKinds()) {
            for (const Severity severity : {Severity::Error, Severity::Warning}) {
                // Head() hands out an empty string here, as each pair of kind and severity has its
                // own slot. The text ends after the colon of "text", so a value must follow it.
                Head(kind.kind, severity)
                    .append(R"({"severity":")")
                    .append(severity == Severity::Error ? "error" : "warning")
                    .append(R"(","kind":")")
                    .append(kind.name)
                    .append(R"(","text":)");
            }
        }
    }
    /// {"severity":…,"kind":…,"text": for `f`.
    std::string_view Of(const Finding& f) const {
        // Must match the index in Head(): two slots per kind, the error first. Kind value 3 has
        // its error at 6 and its warning at 7.
        return heads_[static_cast<std::size_t>(f.kind) * 2 +
                      (f.severity == Severity::Error ? 0 : 1)];
    }

private:
    std::string& Head(FindingKind kind, Severity severity) {
        return heads_[static_cast<std::size_t>(kind) * 2 + (severity == Severity::Error ? 0 : 1)];
    }

    // Filled by the constructor only, so the views from Of() stay good as long as this object
    // does. Kind values must lie below FindingKindCount.
    std::array<std::string, FindingKindCount * 2> heads_;
};

// Writes `keyed`, the member's comma, key and colon, then its value: a
// number or a string.
template <typename Out, typename Value>
void Member(Out& out, std::string_view keyed, const Value& value) {
    out.Raw(keyed);
    // Picked at compile time, so each value type needs only the one call that fits it.
    if constexpr (std::is_arithmetic_v<Value>) {
        out.Number(value);
    } else {
        out.String(value);
    }
}

// The members of a finding, written through either of JsonWriter's value
// writers; `place` is ,"file":PATH,"lines": for the finding's file.
template <typename Out>
void WriteFindingMembers(Out& out, std::string_view head, std::string_view place,
                         const LineParts& message, const Finding& f) {
    const FindingKindInfo& kind = KindInfo(f.kind);
    out.Raw(head);
    // 0 stands for no text number and is written as null.
    if (f.text == 0) {
        out.Raw("null");
    } else {
        out.Number(f.text);
    }
    if (kind.Has(NameMember)) {
        Member(out, R"(,"name":)", f.name);
    }
    // `place` ends in the key "lines", so the array must come right after it; a finding without
    // lines gets [].
    out.Raw(place);
    out.Numbers(f.lines);
    if (kind.Has(ValueMember)) {
        Member(out, R"(,"value":)", f.value);
    }
    if (kind.Has(ReferenceValueMember)) {
        Member(out, R"(,"reference_value":)", f.referenceValue);
    }
    if (kind.Has(DefinitionsMember)) {
        Member(out, R"(,"definitions":)", f.definitions);
    }
    if (kind.Has(CountsMember)) {
        Member(out, R"(,"expected":)", f.expected);
        Member(out, R"(,"found":)", f.found);
    }
    // These are the same keys as for the counts, so a kind that had both flags would repeat them
    // in one object.
    if (kind.Has(ArgumentsMember)) {
        Member(out, R"(,"expected":)", f.expectedArguments);
        Member(out, R"(,"found":)", f.foundArguments);
    }
    if (kind.Has(SpanMember)) {
        // The key text also opens the nested object, which the Raw("}") below closes.
        Member(out, R"(,"span":{"start":)", f.span.start);
        Member(out, R"(,"length":)", f.span.length);
        out.Raw("}");
    }
    // All parts go out, the severity prefix included, which the GNU output leaves off.
    Member(out, R"(,"message":)", message.Parts());
    out.Raw("}");
}

// The most bytes that WriteFindingMembers() writes.
std::size_t FindingBound(std::string_view head, std::string_view place, const LineParts& message,
                         const Finding& f) {
    constexpr std::size_t Keys = 0x100; // every key, quote and bracket
    // The 6 is one spare unit for each of the six strings, room that EscapeParts() asks for.
    const std::size_t units = f.name.size() + f.value.MaxUnits() + f.referenceValue.MaxUnits() +
                              f.expectedArguments.MaxUnits() + f.foundArguments.MaxUnits() +
                              message.Length() + 6;
    // The first 6 counts the single numbers: text, definitions, expected, found, and the span's
    // start and length. With a message of 100 units, no other strings and two lines, this gives
    // 256 + 126 + 42 + 106 * 6 = 1060 bytes plus head and place. A new member must be counted
    // here, since Commit() aborts when a value outgrows its bound.
    return head.size() + place.size() + Keys + 6 * JsonWriter::MaxBytesPerNumber +
           f.lines.size() * JsonWriter::MaxBytesPerNumber + units * JsonWriter::MaxBytesPerUnit;
}

void WriteFinding(JsonWriter& json, const FindingHeads& heads, LineParts& message, const Finding& f,
                  std::string_view place) {
    // The same LineParts serves every finding, so the one before must be cleared out.
    message.Clear();
    AppendFindingParts(message, f);
    const std::string_view head = heads.Of(f);
    // The lambda is generic because Value() hands it either a Direct or a Streamed writer, which
    // are different types.
    json.Value(FindingBound(head, place, message, f),
               [&](auto& out) { WriteFindingMembers(out, head, place, message, f); });
}

// The document is written as the run goes, file by file and finding by
// finding, so that a long run never has to sit in memory whole.
class JsonOutput : public CheckOutput {
public:
    explicit JsonOutput(LineWriter& out) : out_(out), json_(out) {}

    void Reference(const FileResult& reference) override {
        json_.Open('{');
        json_.Key("format");
        json_.Number(FormatVersion);
        json_.Key("version");
        json_.Word(TesmoraVersion);
        json_.Key("reference");
        OpenFile(reference, referencePath_);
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
        OpenFile(file, checkedPath_);
        // An unchecked file still gets a closed object, with its reason in place of metadata,
        // findings and stats, so the array stays well formed.
        if (!file.Checked()) {
            json_.Key("reason");
            json_.String(file.reason);
            json_.Close('}');
            return {};
        }
        WriteMetadata(json_, *file.store);
        json_.Key("findings");
        json_.Open('[');
        // Made once per file, as each finding needs one of the two.
        const std::string checkedPlace = Place(checkedPath_);
        const std::string referencePlace = Place(referencePath_);
        const CheckStats stats = file.VisitFindings([&](const Finding& finding) {
            WriteFinding(json_, heads_, message_, finding,
                         finding.file == FindingFile::Reference ? referencePlace : checkedPlace);
        });
        json_.Close(']');
        json_.Key("stats");
        // The stats come after the findings because VisitFindings() returns them only once it has
        // visited them all.
        WriteStats(json_, stats);
        json_.Close('}');
        return stats;
    }

    // Closes the array before the outer object, the reverse of how Reference() opened them. If
    // File() was never called, "files" is [].
    void Finish() override {
        json_.Close(']');
        json_.Close('}');
        out_.Raw("\n");
    }

private:
    // Opens the object of `file` with its path, which `quoted` keeps quoted
    // for its findings, and its outcome.
    void OpenFile(const FileResult& file, std::string& quoted) {
        quoted = json_.Quote(file.path);
        json_.Open('{');
        json_.Key("path");
        json_.Quoted(quoted);
        json_.Key("outcome");
        json_.Word(OutcomeName(file.outcome));
    }

    // `quotedPath` brings its own quotes and escapes: "a.txt" gives ,"file":"a.txt","lines": with
    // the array still to come.
    static std::string Place(std::string_view quotedPath) {
        return std::string(R"(,"file":)").append(quotedPath).append(R"(,"lines":)");
    }

    LineWriter& out_;
    JsonWriter json_;
    FindingHeads heads_;
    LineParts message_;
    std::string referencePath_;
    std::string checkedPath_;
};

} // namespace

// The result keeps a reference to `out`, which must outlive it.
std::unique_ptr<CheckOutput> MakeJsonOutput(LineWriter& out) {
    return std::make_unique<JsonOutput>(out);
}

} // namespace tesmora
