#pragma once

#include "model/LanguageFileReader.h"
#include "model/LineIndex.h"
#include "model/LineList.h"
#include "model/NumericKey.h"
#include "model/TextView.h"
#include "util/FileReader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora {

/// One named fact about a language file, such as its language or version.
struct MetadataEntry {
    std::u16string Key;
    std::u16string Value;
};

/// A metadata entry as the file holds it: its key and value still undecoded,
/// so that a long one is read a piece at a time.
struct MetadataText {
    TextView Key;
    TextView Value;
    /// 1-based, counting every line of the file.
    std::uint32_t LineNumber = 0;
};

/// Reads the metadata entries that a file itself holds one at a time, in
/// file order, so that a walk can go beside another. It lasts until the
/// store's next load.
class MetadataTextReader {
public:
    /// The next entry; false after the last.
    bool Next(MetadataText& entry);

private:
    friend class cTranslationCompare;
    MetadataTextReader(const LanguageFileReader* reader, LinePosition at, std::size_t count)
        : reader_(reader), at_(at), left_(count) {}

    const LanguageFileReader* reader_;
    LinePosition at_;
    std::size_t left_;
};

/// A line that names neither a text nor a metadata entry the store can keep.
struct IgnoredLine {
    /// 1-based, counting every line of the file.
    std::uint32_t LineNumber = 0;
    std::u16string Text;
};

/// One loaded language file: its numbered texts, how often each number was
/// defined, and its metadata entries. It keeps the file's bytes and decodes a
/// text only when asked for it, so every text handed out is the caller's own.
class cTranslationCompare {
public:
    /// True after a successful load. Callers may set it; the store only resets it.
    bool TransLoaded = false;

    /// Empties the store: no texts, all counts 0, no metadata, not loaded.
    void ClearTranslation();

    /// Loads the language file at `file`, replacing what the store held. False
    /// when the file is missing or cannot be read; LoadFailure() says why.
    bool LoadTranslations(std::u16string_view file = u"fran\u00E7ais.lng");

    /// Loads `bytes` as the content of a language file found at `file`. False,
    /// with the store cleared, when there are more bytes than any file may hold.
    bool LoadFromBytes(std::string_view bytes, std::u16string_view file);

    /// The part of `path` after its last "/" or "\"; the whole path when it has neither.
    static std::u16string_view GetFileName(std::u16string_view path);

    /// The value of the last metadata entry named exactly `ID`; empty when none is.
    std::u16string GetTransMetadata(std::u16string_view ID) const;

    /// Text `Number` (1 to 512); empty when it was never defined or is out of range.
    std::u16string GetTranslation(std::int16_t Number) const;

    /// The same text, written into `out` so that a walk over every number
    /// reuses one buffer.
    void GetTranslation(std::int16_t Number, std::u16string& out) const;

    /// How many times text `Number` was defined, saturating at 32,767.
    std::int16_t GetTranslationNb(std::int16_t Number) const;

    /// Text `Number` as the file holds it, still undecoded; empty as GetTranslation's.
    /// The view lasts until the next load.
    TextView GetTranslationText(std::int16_t Number) const;

    /// The value that GetTransMetadata(`ID`) decodes, still undecoded.
    TextView GetTransMetadataText(std::u16string_view ID) const;

    /// The bytes of the loaded file, shared: whoever keeps them keeps the
    /// stored texts of this load readable past the next one.
    std::shared_ptr<const char[]> ShareBytes() const { return kept_; }

    /// The number of metadata entries, the reserved "file" entry included.
    std::size_t MetadataCount() const { return MetadataList.Count() + (loaded_ ? 1 : 0); }

    /// Metadata entry `index` (0-based) in file order; reads on from the mark before it.
    MetadataEntry GetMetadata(std::size_t index) const;

    /// Hands each metadata entry that the file itself holds to `visit`, with
    /// its line, in file order; the reserved "file" entry is not one of them.
    void
    VisitMetadata(const std::function<void(const MetadataEntry&, std::uint32_t line)>& visit) const;

    /// Hands each metadata entry that the file itself holds to `visit` as
    /// VisitMetadata does, undecoded, so that a long key or value is never
    /// decoded whole.
    void VisitMetadataTexts(const std::function<void(const MetadataText&)>& visit) const;

    /// A reader of the same entries, one at a time.
    MetadataTextReader ReadMetadataTexts() const;

    /// Whether later loads keep the ignored lines (they do unless told not to).
    /// A reference file's ignored lines are never reported, so its store drops them.
    void KeepIgnoredLines(bool keep) { keepIgnored_ = keep; }

    /// The number of lines that the last load ignored, when it kept them.
    std::size_t IgnoredLineCount() const { return ignored_.Count(); }

    /// Ignored line `index` (0-based), in file order, decoded when asked for.
    IgnoredLine GetIgnoredLine(std::size_t index) const;

    /// Hands each ignored line to `visit` in file order. The line lasts for the
    /// call; its buffer is reused for the next one.
    void VisitIgnoredLines(const std::function<void(const IgnoredLine&)>& visit) const;

    /// Hands each ignored line to `visit` in file order, undecoded, with its line.
    void VisitIgnoredLineTexts(
        const std::function<void(const TextView& text, std::uint32_t line)>& visit) const;

    /// The 1-based line of the definition of text `Number` that is used (the
    /// last one); 0 when the number was never defined or is out of range.
    std::uint32_t GetTranslationLine(std::int16_t Number) const;

    /// The 1-based lines of every definition of text `Number`, in file order.
    std::vector<std::uint32_t> GetDefinitionLines(std::int16_t Number) const;

    /// The same lines as a list that reads the store's own record of them,
    /// so that a text defined millions of times costs no copy. It lasts
    /// until the next load.
    LineList GetDefinitionLineList(std::int16_t Number) const;

    /// The 1-based line of metadata entry `index`; 0 for the reserved "file" entry.
    std::uint32_t GetMetadataLine(std::size_t index) const;

    /// The line of the entry that GetTransMetadata(`ID`) reads; 0 when none is.
    std::uint32_t GetTransMetadataLine(std::u16string_view ID) const;

    /// Why the last load failed, such as "permission denied"; empty otherwise.
    const std::u16string& LoadFailure() const { return failure_; }

private:
    // Where the value of a text stands in the file's bytes; decoded when asked for.
    struct TextSlot {
        std::uint32_t begin;
        std::uint32_t length;
    };

    // For a number defined more than once, its last line, its count and the
    // steps between its lines; kept apart from the first lines, as most
    // files define each number once, and every page a start touches costs it.
    struct LaterDefinitions {
        std::uint32_t lastLine = 0;
        std::uint32_t count = 0; // 0 while the number is defined once at most
        LineSteps steps;
    };

    // A metadata entry that a lookup found.
    struct FoundEntry {
        bool found = false;
        LineSplit split;
        std::uint32_t lineNumber = 0;
    };

    // Reads the lines of the bytes that `reader_` now stands over.
    void Load(std::u16string_view file);
    // Empties what the lines filled: texts, counts, lines and entries.
    void ForgetLines();
    void StoreLine(const ReadLine& line);
    void StoreDefinition(std::size_t index, std::uint32_t lineNumber);
    [[gnu::noinline]] void PutLaterDefinition(std::size_t index, std::uint32_t lineNumber);
    // The record of a number defined more than once; none for any other.
    const LaterDefinitions* Later(std::size_t index) const {
        return laterDefinitions_.empty() || laterDefinitions_[index].count == 0
                   ? nullptr
                   : &laterDefinitions_[index];
    }
    FoundEntry FindMetadata(std::u16string_view ID) const;
    // Whether the key of `split` is `ID`; `key` is room for a decode.
    bool MatchesKey(const LineSplit& split, std::u16string_view ID, std::u16string& key) const;
    FoundEntry MetadataAt(std::size_t index) const;
    // Decodes the key and the value of `split` into `entry`, reusing its room.
    void Decode(const LineSplit& split, MetadataEntry& entry) const;
    // Reads the lines of `kind` from the `first`-th on, from the mark before
    // it, while `visit(split, line, lineNumber)` returns true.
    template <typename Visit>
    void WalkLines(LineKind kind, const LineIndex& index, std::size_t first, Visit&& visit) const;

    std::array<TextSlot, MaxTextNumber> TextTable{};
    std::array<std::int16_t, MaxTextNumber> CountTable{};
    // The metadata entries of the file itself; the reserved "file" entry,
    // whose value is `fileName_`, follows them.
    LineIndex MetadataList;
    std::u16string fileName_;
    bool loaded_ = false;
    // The line of the first definition of each number, then the lines of a
    // number defined more than once.
    std::array<std::uint32_t, MaxTextNumber> firstDefinitionLine_{};
    std::vector<LaterDefinitions> laterDefinitions_;
    // Whether a load may have filled the texts, counts, lines and entries
    // since ForgetLines last emptied them.
    bool holdsLines_ = false;
    bool keepIgnored_ = true;
    LineIndex ignored_;
    // The file's bytes, read once into one buffer (or copied once from the
    // caller's), and the reader over them that answers every lookup.
    std::shared_ptr<const char[]> kept_;
    LanguageFileReader reader_;
    std::u16string failure_;
};

} // namespace tesmora
