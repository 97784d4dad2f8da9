#pragma once

#include "model/NumericKey.h"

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
    std::u16string_view Text;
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
    std::size_t MetadataCount() const { return MetadataList.size(); }

    /// Metadata entry `index` (0-based) in file order.
    MetadataEntry GetMetadata(std::size_t index) const;

    /// The number of lines that the last load ignored.
    std::size_t IgnoredLineCount() const { return ignored_.size(); }

    /// Ignored line `index` (0-based), in file order.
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

    // Texts, keys, values and ignored lines live in shared buffers, so that a
    // load costs a few allocations rather than one per line. A redefined text
    // is written over its earlier value when it fits there.
    struct TextSlot {
        std::uint32_t begin;
        std::uint32_t length;
        std::uint32_t room;
    };
    struct StoredMetadata {
        std::uint32_t begin;
        std::uint32_t keyLength;
        std::uint32_t valueLength;
    };
    // Every definition of a text, chained back to the previous one of its
    // number; the chains are walked only for the lines of a finding.
    struct Definition {
        std::uint32_t lineNumber;
        std::uint32_t previous; // index + 1 of the previous definition; 0 ends the chain
    };
    struct StoredIgnoredLine {
        std::uint32_t lineNumber;
        std::uint32_t begin;
        std::uint32_t length;
    };

    void Parse(std::string_view bytes);
    void ParseLine(std::string_view line, std::size_t equals, std::uint32_t lineNumber);
    void Decode(std::u16string& out, std::string_view bytes) const;
    void StoreText(std::size_t index, std::string_view valueBytes);
    void AppendMetadata(std::u16string_view key, std::u16string_view value);
    std::size_t FindMetadata(std::u16string_view ID) const;

    std::array<TextSlot, MaxTextNumber> TextTable{};
    std::unique_ptr<char16_t[]> textPool_;
    std::size_t textPoolSize_ = 0;
    std::array<std::int16_t, MaxTextNumber> CountTable{};
    std::vector<Definition> definitions_;
    std::array<std::uint32_t, MaxTextNumber> lastDefinition_{}; // index + 1 into definitions_
    std::vector<std::uint32_t> metadataLines_;
    std::u16string metadataText_;
    std::vector<StoredMetadata> MetadataList;
    std::u16string ignoredText_;
    std::vector<StoredIgnoredLine> ignored_;
    std::u16string failure_;
    std::u16string scratch_;
    Encoding encoding_ = Encoding::Utf8;
};

} // namespace tesmora
