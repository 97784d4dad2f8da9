#pragma once

#include "model/NumericKey.h"
#include "util/FileReader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora {

/// One named fact about a language file, such as its language or version.
struct MetadataEntry {
    std::u16string_view Key;
    std::u16string_view Value;
};

/// A line that names neither a text nor a metadata entry the store can keep.
struct IgnoredLine {
    /// 1-based, counting every line of the file.
    std::uint32_t LineNumber = 0;
    std::u16string Text;
};

/// One loaded language file: its numbered texts, how often each number was
/// defined, and its metadata entries. Views handed out stay valid until the
/// store is next cleared or loaded.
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
    std::u16string_view GetTransMetadata(std::u16string_view ID) const;

    /// Text `Number` (1 to 512); empty when it was never defined or is out of range.
    std::u16string_view GetTranslation(std::int16_t Number) const;

    /// How many times text `Number` was defined, saturating at 32,767.
    std::int16_t GetTranslationNb(std::int16_t Number) const;

    /// The number of metadata entries, the reserved "file" entry included.
    std::size_t MetadataCount() const { return metadataCount_ + (loaded_ ? 1 : 0); }

    /// Metadata entry `index` (0-based) in file order; walks the entries before it.
    MetadataEntry GetMetadata(std::size_t index) const;

    /// Whether later loads keep the ignored lines (they do unless told not to).
    /// A reference file's ignored lines are never reported, so its store drops them.
    void KeepIgnoredLines(bool keep) { keepIgnored_ = keep; }

    /// The number of lines that the last load ignored, when it kept them.
    std::size_t IgnoredLineCount() const { return ignoredCount_; }

    /// Ignored line `index` (0-based), in file order. Reading them in order is
    /// cheap; each one is decoded when asked for.
    IgnoredLine GetIgnoredLine(std::size_t index) const;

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
    enum class Encoding { Utf8, Windows1252 };
    enum class LineKind { Skipped, Ignored, Text, Metadata };

    // What one line defines, decided on its bytes alone.
    struct Split {
        LineKind kind = LineKind::Skipped;
        std::int16_t number = 0;
        // The key's bytes; when the key still holds the character before the
        // "=", it is dropped once decoded.
        std::string_view keyBytes;
        bool keyHoldsDropped = false;
        // The value's bytes, the character after the "=" already left out.
        std::string_view valueBytes;
    };

    // One metadata entry as the records give it back.
    struct StoredEntry {
        bool found = false;
        std::size_t begin = 0;
        std::size_t keyLength = 0;
        std::size_t valueLength = 0;
        std::uint32_t lineNumber = 0;
    };

    // Where a walk over the lines stands: the offset of the next line and the
    // number of the line before it.
    struct LinePosition {
        std::size_t offset = 0;
        std::uint32_t lineNumber = 0;
    };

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

    bool Load(std::string_view bytes, std::u16string_view file);
    void Parse();
    void StoreLine(std::string_view line, std::size_t equals, std::uint32_t lineNumber);
    Split SplitLine(std::string_view line, std::size_t equals) const;
    std::size_t Decode(std::string_view bytes, char16_t* out) const;
    void StoreText(std::size_t index, std::string_view valueBytes);
    void StoreMetadata(const Split& split, std::uint32_t lineNumber);
    StoredEntry FindMetadata(std::u16string_view ID) const;
    StoredEntry MetadataAt(std::size_t index) const;
    MetadataEntry EntryView(const StoredEntry& entry) const;

    std::array<TextSlot, MaxTextNumber> TextTable{};
    std::array<std::int16_t, MaxTextNumber> CountTable{};
    // The lines of the first and the last definition of each number. The
    // lines between are found again in the file's bytes, which are kept when
    // a number is defined more than once.
    std::array<std::uint32_t, MaxTextNumber> firstDefinitionLine_{};
    std::array<std::uint32_t, MaxTextNumber> lastDefinitionLine_{};
    bool redefined_ = false;
    mutable std::vector<std::vector<std::uint32_t>> definitionLines_;
    std::unique_ptr<char16_t[]> pool_;
    std::size_t poolSize_ = 0;
    // Each metadata entry of the file is four variable-length numbers: the
    // distance from the end of the entry before it in the pool, the key's
    // length, the value's length and the distance from the line of the entry
    // before it. They read backwards as well, so a lookup can stop at the
    // last entry of a name. The reserved "file" entry follows them.
    std::vector<std::uint8_t> MetadataList;
    std::size_t metadataCount_ = 0;
    std::size_t metadataEnd_ = 0;
    std::uint32_t metadataLastLine_ = 0;
    std::u16string_view fileName_;
    bool loaded_ = false;
    // Ignored lines are not copied: the store keeps the file's bytes and finds
    // them again when they are asked for.
    bool keepIgnored_ = true;
    std::size_t ignoredCount_ = 0;
    std::string_view bytes_;
    std::unique_ptr<char[], FileBufferDeleter> keptFile_;
    std::unique_ptr<char[]> keptCopy_;
    mutable LinePosition ignoredCursor_;
    mutable std::size_t ignoredCursorIndex_ = 0;
    std::u16string failure_;
    Encoding encoding_ = Encoding::Utf8;
};

} // namespace tesmora
