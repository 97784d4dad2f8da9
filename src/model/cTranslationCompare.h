#pragma once

#include "model/LanguageFileReader.h"
#include "model/MetadataIndex.h"
#include "model/NumericKey.h"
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

    /// How many times text `Number` was defined, saturating at 32,767.
    std::int16_t GetTranslationNb(std::int16_t Number) const;

    /// The number of metadata entries, the reserved "file" entry included.
    std::size_t MetadataCount() const { return MetadataList.Count() + (loaded_ ? 1 : 0); }

    /// Metadata entry `index` (0-based) in file order; walks the entries before it.
    MetadataEntry GetMetadata(std::size_t index) const;

    /// Hands each metadata entry that the file itself holds to `visit`, with
    /// its line, in file order; the reserved "file" entry is not one of them.
    void
    VisitMetadata(const std::function<void(const MetadataEntry&, std::uint32_t line)>& visit) const;

    /// Whether later loads keep the ignored lines (they do unless told not to).
    /// A reference file's ignored lines are never reported, so its store drops them.
    void KeepIgnoredLines(bool keep) { keepIgnored_ = keep; }

    /// The number of lines that the last load ignored, when it kept them.
    std::size_t IgnoredLineCount() const { return ignoredCount_; }

    /// Ignored line `index` (0-based), in file order, decoded when asked for.
    IgnoredLine GetIgnoredLine(std::size_t index) const;

    /// Hands each ignored line to `visit` in file order. The line lasts for the
    /// call; its buffer is reused for the next one.
    void VisitIgnoredLines(const std::function<void(const IgnoredLine&)>& visit) const;

    /// The 1-based line of the definition of text `Number` that is used (the
    /// last one); 0 when the number was never defined or is out of range.
    std::uint32_t GetTranslationLine(std::int16_t Number) const;

    /// The 1-based lines of every definition of text `Number`, in file order.
    std::vector<std::uint32_t> GetDefinitionLines(std::int16_t Number) const;

    /// The 1-based line of metadata entry `index`; 0 for the reserved "file" entry.
    std::uint32_t GetMetadataLine(std::size_t index) const;

    /// The line of the entry that GetTransMetadata(`ID`) reads; 0 when none is.
    std::uint32_t GetTransMetadataLine(std::u16string_view ID) const;

    /// Why the last load failed, such as "permission denied"; empty otherwise.
    const std::u16string& LoadFailure() const { return failure_; }

private:
    // Texts, metadata keys and values live in one pool with room for a code
    // unit per byte of the file: every part of every line is stored at most
    // once and no byte decodes to more than one unit, so the pool never grows
    // and pages that are never written cost nothing. A redefined text is
    // written over its earlier value when it fits there.
    struct TextSlot {
        std::uint32_t begin;
        std::uint32_t length;
        std::uint32_t room;
    };

    // Every this many ignored lines, where the next one starts.
    static constexpr std::size_t IgnoredStride = 128;

    bool Load(std::string_view bytes, std::u16string_view file);
    void Parse();
    void StoreLine(std::string_view line, std::size_t equals, std::uint32_t lineNumber);
    void StoreDefinition(std::size_t index, std::uint32_t lineNumber);
    void StoreText(std::size_t index, std::string_view valueBytes);
    void StoreMetadata(const LineSplit& split, std::uint32_t lineNumber);
    MetadataEntry EntryView(const MetadataPlace& entry) const;
    // Walks the ignored lines from the `first`-th on while `visit` returns true.
    template <typename Visit> void WalkIgnoredLines(std::size_t first, Visit&& visit) const;

    std::array<TextSlot, MaxTextNumber> TextTable{};
    std::array<std::int16_t, MaxTextNumber> CountTable{};
    std::unique_ptr<char16_t[]> pool_;
    std::size_t poolSize_ = 0;
    MetadataIndex MetadataList;
    std::u16string_view fileName_;
    bool loaded_ = false;
    // The lines of the first and the last definition of each number, and for
    // a number defined more than once, the steps between its lines.
    std::array<std::uint32_t, MaxTextNumber> firstDefinitionLine_{};
    std::array<std::uint32_t, MaxTextNumber> lastDefinitionLine_{};
    std::vector<std::vector<std::uint8_t>> laterDefinitions_;
    // Ignored lines are not copied: the store keeps the file's bytes and finds
    // them again when they are asked for, from the nearest mark.
    bool keepIgnored_ = true;
    std::size_t ignoredCount_ = 0;
    std::vector<LinePosition> ignoredMarks_;
    LanguageFileReader reader_;
    std::unique_ptr<char[], FileBufferDeleter> keptFile_;
    std::unique_ptr<char[]> keptCopy_;
    std::u16string failure_;
};

} // namespace tesmora
