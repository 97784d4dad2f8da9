#include "model/cTranslationCompare.h"

#include "util/FileReader.h"
#include "util/TextCodec.h"
#include "util/mMisc.h"

#include <algorithm>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tesmora {
namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::int16_t MaxCount = std::numeric_limits<std::int16_t>::max();
constexpr std::u16string_view ReservedFileKey = u"file";

bool IsAscii(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Loading is a scan for three bytes: CR, LF and "=". The scanner marks where
// they stand in each 64-byte block at once, sixteen bytes per compare where
// the processor allows it, so the bytes between them cost almost nothing.
class MarkupScanner {
public:
    explicit MarkupScanner(std::string_view bytes) : data_(bytes.data()), size_(bytes.size()) {
        Load(0);
    }

    /// The position of the first CR, LF or "=" at or after `from`; the size when none is.
    std::size_t Next(std::size_t from) {
        for (;;) {
            if (from >= base_ + BlockSize) {
                if (from >= size_) {
                    return size_;
                }
                Load(from - from % BlockSize);
            }
            const std::uint64_t ahead = marks_ & (~std::uint64_t{0} << (from - base_));
            if (ahead != 0) {
                return base_ + static_cast<std::size_t>(__builtin_ctzll(ahead));
            }
            from = base_ + BlockSize;
        }
    }

    /// The position of the first CR or LF at or after `from`; the size when none is.
    std::size_t NextLineEnd(std::size_t from) {
        std::size_t at = Next(from);
        while (at < size_ && data_[at] == '=') {
            at = Next(at + 1);
        }
        return at;
    }

private:
    static constexpr std::size_t BlockSize = 64;

    void Load(std::size_t base) {
        base_ = base;
        marks_ = 0;
        const char* block = data_ + base;
        if (size_ - base >= BlockSize) {
#if defined(__SSE2__)
            for (std::size_t part = 0; part < BlockSize; part += 16) {
                const __m128i bytes =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + part));
                const __m128i hits =
                    _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')),
                                              _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))),
                                 _mm_cmpeq_epi8(bytes, _mm_set1_epi8('=')));
                marks_ |=
                    static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(hits)))
                    << part;
            }
            return;
#endif
        }
        const std::size_t length = std::min(BlockSize, size_ - base);
        for (std::size_t i = 0; i < length; ++i) {
            const char c = block[i];
            if (c == '\n' || c == '\r' || c == '=') {
                marks_ |= std::uint64_t{1} << i;
            }
        }
    }

    const char* data_;
    std::size_t size_;
    std::size_t base_ = 0;
    std::uint64_t marks_ = 0;
};

} // namespace

void cTranslationCompare::ClearTranslation() {
    TextTable.fill({});
    textPool_.reset();
    textPoolSize_ = 0;
    CountTable.fill(0);
    definitions_.clear();
    lastDefinition_.fill(0);
    metadataLines_.clear();
    metadataText_.clear();
    MetadataList.clear();
    ignoredText_.clear();
    ignored_.clear();
    failure_.clear();
    TransLoaded = false;
}

bool cTranslationCompare::LoadTranslations(std::u16string_view file) {
    ClearTranslation();
    if (!mMisc::FileExists(file)) {
        failure_ = mMisc::FolderExists(file) ? u"a folder" : u"no such file";
        return false;
    }
    const FileBytes bytes = ReadRegularFile(file);
    if (!bytes.Ok()) {
        failure_ = bytes.failure;
        return false;
    }
    return LoadFromBytes(bytes.View(), file);
}

bool cTranslationCompare::LoadFromBytes(std::string_view bytes, std::u16string_view file) {
    ClearTranslation();
    const std::u16string_view name = GetFileName(file);
    // The buffers index with 32 bits; the size cap keeps every offset in range.
    if (bytes.size() > MaxLanguageFileBytes ||
        name.size() > std::numeric_limits<std::uint32_t>::max() - MaxLanguageFileBytes) {
        failure_ = u"larger than " + DescribeSize(MaxLanguageFileBytes);
        return false;
    }
    // Every value decodes to at most one code unit per byte, so this is the most
    // the texts can need; pages that are never written cost nothing.
    textPool_ = std::make_unique_for_overwrite<char16_t[]>(std::max<std::size_t>(bytes.size(), 1));
    if (bytes.starts_with(Utf8ByteOrderMark)) {
        bytes.remove_prefix(Utf8ByteOrderMark.size());
        encoding_ = Encoding::Utf8;
    } else {
        encoding_ = text::IsValidUtf8(bytes) ? Encoding::Utf8 : Encoding::Windows1252;
    }
    Parse(bytes);
    // Last, so that it overrides any "file" line of the file itself.
    AppendMetadata(ReservedFileKey, name);
    TransLoaded = true;
    return true;
}

void cTranslationCompare::Parse(std::string_view bytes) {
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    MarkupScanner scanner(bytes);
    std::size_t pos = 0;
    std::uint32_t lineNumber = 0;
    // A line ends at CR LF, a lone CR or a lone LF; an end at the very end of
    // the file does not start another line, so an empty file has no lines.
    while (pos < size) {
        ++lineNumber;
        const std::size_t begin = pos;
        std::size_t equals = std::string_view::npos;
        pos = scanner.Next(pos);
        if (pos < size && data[pos] == '=') {
            equals = pos - begin;
            pos = scanner.NextLineEnd(pos + 1);
        }
        const std::string_view line(data + begin, pos - begin);
        if (pos < size) {
            pos += data[pos] == '\r' && pos + 1 < size && data[pos + 1] == '\n' ? 2 : 1;
        }
        ParseLine(line, equals, lineNumber);
    }
}

void cTranslationCompare::ParseLine(std::string_view line, std::size_t equals,
                                    std::uint32_t lineNumber) {
    // Comments, blank lines and lines without "=" are skipped in silence.
    if (line.empty() || line.starts_with("//") || equals == std::string_view::npos) {
        return;
    }
    // With "=" first or last there is no blank to drop on that side.
    if (equals == 0 || equals + 1 == line.size()) {
        const auto begin = static_cast<std::uint32_t>(ignoredText_.size());
        Decode(ignoredText_, line);
        ignored_.push_back(
            {lineNumber, begin, static_cast<std::uint32_t>(ignoredText_.size() - begin)});
        return;
    }

    // The character on each side of the "=" is dropped whatever it is. All the
    // markup is ASCII, so the split can be made on the bytes; only a non-ASCII
    // character beside the "=" needs decoding to know how much to drop.
    std::string_view keyBytes = line.substr(0, equals);
    const std::string_view valueBytes = line.substr(equals + 1);
    const bool keyDecoded = encoding_ == Encoding::Utf8 && !IsAscii(keyBytes.back());
    NumericKey numeric;
    if (!keyDecoded && keyBytes.size() >= 2 && keyBytes.size() <= 4 && IsDigit(keyBytes[0]) &&
        (keyBytes.size() < 3 || IsDigit(keyBytes[1])) &&
        (keyBytes.size() < 4 || IsDigit(keyBytes[2]))) {
        // The usual "123 =": read the digits here rather than through the full test.
        int value = 0;
        for (std::size_t i = 0; i + 1 < keyBytes.size(); ++i) {
            value = value * 10 + (keyBytes[i] - '0');
        }
        numeric = value >= 1 && value <= MaxTextNumber
                      ? NumericKey{NumericKind::InRange, static_cast<std::int16_t>(value)}
                      : NumericKey{NumericKind::OutOfRange, 0};
    } else if (keyDecoded) {
        scratch_.clear();
        Decode(scratch_, keyBytes);
        scratch_.pop_back();
        numeric = ReadNumericKey(scratch_);
    } else {
        keyBytes.remove_suffix(1);
        numeric = ReadNumericKey(keyBytes);
    }
    auto appendValue = [&](std::u16string& out) {
        if (encoding_ == Encoding::Windows1252 || IsAscii(valueBytes.front())) {
            Decode(out, valueBytes.substr(1));
        } else {
            const std::size_t start = out.size();
            Decode(out, valueBytes);
            out.erase(start, 1);
        }
    };

    switch (numeric.kind) {
    case NumericKind::InRange: {
        const auto index = static_cast<std::size_t>(numeric.number - 1);
        StoreText(index, valueBytes);
        if (CountTable[index] < MaxCount) {
            ++CountTable[index];
        }
        definitions_.push_back({lineNumber, lastDefinition_[index]});
        lastDefinition_[index] = static_cast<std::uint32_t>(definitions_.size());
        break;
    }
    case NumericKind::OutOfRange: {
        const auto begin = static_cast<std::uint32_t>(ignoredText_.size());
        Decode(ignoredText_, line);
        ignored_.push_back(
            {lineNumber, begin, static_cast<std::uint32_t>(ignoredText_.size() - begin)});
        break;
    }
    case NumericKind::NotNumeric: {
        const std::size_t begin = metadataText_.size();
        if (keyDecoded) {
            metadataText_.append(scratch_);
        } else {
            Decode(metadataText_, keyBytes);
        }
        const std::size_t keyEnd = metadataText_.size();
        appendValue(metadataText_);
        MetadataList.push_back({static_cast<std::uint32_t>(begin),
                                static_cast<std::uint32_t>(keyEnd - begin),
                                static_cast<std::uint32_t>(metadataText_.size() - keyEnd)});
        metadataLines_.push_back(lineNumber);
        break;
    }
    }
}

void cTranslationCompare::StoreText(std::size_t index, std::string_view valueBytes) {
    std::string_view source = valueBytes;
    const bool dropFirstUnit = encoding_ == Encoding::Utf8 && !IsAscii(valueBytes.front());
    if (!dropFirstUnit) {
        source.remove_prefix(1);
    }
    // A value never needs more code units than it has bytes, so a redefinition
    // whose bytes fit the room of the earlier value is written over it; the
    // rooms taken add up to at most the file's size, which the pool holds.
    TextSlot& slot = TextTable[index];
    if (source.size() > slot.room) {
        slot.begin = static_cast<std::uint32_t>(textPoolSize_);
        slot.room = static_cast<std::uint32_t>(source.size());
        textPoolSize_ += source.size();
    }
    char16_t* const target = textPool_.get() + slot.begin;
    std::size_t length = encoding_ == Encoding::Utf8 ? text::DecodeUtf8(source, target)
                                                     : text::DecodeWindows1252(source, target);
    if (dropFirstUnit) {
        std::copy(target + 1, target + length, target);
        --length;
    }
    slot.length = static_cast<std::uint32_t>(length);
}

void cTranslationCompare::Decode(std::u16string& out, std::string_view bytes) const {
    if (encoding_ == Encoding::Utf8) {
        text::AppendFromUtf8(out, bytes);
    } else {
        text::AppendFromWindows1252(out, bytes);
    }
}

void cTranslationCompare::AppendMetadata(std::u16string_view key, std::u16string_view value) {
    const std::size_t begin = metadataText_.size();
    metadataText_.append(key).append(value);
    MetadataList.push_back({static_cast<std::uint32_t>(begin),
                            static_cast<std::uint32_t>(key.size()),
                            static_cast<std::uint32_t>(value.size())});
    metadataLines_.push_back(0);
}

std::u16string_view cTranslationCompare::GetFileName(std::u16string_view path) {
    const std::size_t separator = path.find_last_of(u"/\\");
    return separator == std::u16string_view::npos ? path : path.substr(separator + 1);
}

std::size_t cTranslationCompare::FindMetadata(std::u16string_view ID) const {
    // The last entry of a name wins, so search from the end.
    for (std::size_t i = MetadataList.size(); i-- > 0;) {
        if (GetMetadata(i).Key == ID) {
            return i;
        }
    }
    return MetadataList.size();
}

std::u16string_view cTranslationCompare::GetTransMetadata(std::u16string_view ID) const {
    const std::size_t index = FindMetadata(ID);
    return index < MetadataList.size() ? GetMetadata(index).Value : std::u16string_view{};
}

std::uint32_t cTranslationCompare::GetTransMetadataLine(std::u16string_view ID) const {
    const std::size_t index = FindMetadata(ID);
    return index < MetadataList.size() ? metadataLines_[index] : 0;
}

std::uint32_t cTranslationCompare::GetMetadataLine(std::size_t index) const {
    return metadataLines_.at(index);
}

std::uint32_t cTranslationCompare::GetTranslationLine(std::int16_t Number) const {
    if (Number < 1 || Number > MaxTextNumber) {
        return 0;
    }
    const std::uint32_t last = lastDefinition_[static_cast<std::size_t>(Number - 1)];
    return last == 0 ? 0 : definitions_[last - 1].lineNumber;
}

std::vector<std::uint32_t> cTranslationCompare::GetDefinitionLines(std::int16_t Number) const {
    std::vector<std::uint32_t> lines;
    if (Number < 1 || Number > MaxTextNumber) {
        return lines;
    }
    for (std::uint32_t at = lastDefinition_[static_cast<std::size_t>(Number - 1)]; at != 0;
         at = definitions_[at - 1].previous) {
        lines.push_back(definitions_[at - 1].lineNumber);
    }
    std::reverse(lines.begin(), lines.end());
    return lines;
}

std::u16string_view cTranslationCompare::GetTranslation(std::int16_t Number) const {
    if (Number < 1 || Number > MaxTextNumber) {
        return {};
    }
    const TextSlot& slot = TextTable[static_cast<std::size_t>(Number - 1)];
    return slot.length == 0 ? std::u16string_view{}
                            : std::u16string_view(textPool_.get() + slot.begin, slot.length);
}

std::int16_t cTranslationCompare::GetTranslationNb(std::int16_t Number) const {
    if (Number < 1 || Number > MaxTextNumber) {
        return 0;
    }
    return CountTable[static_cast<std::size_t>(Number - 1)];
}

MetadataEntry cTranslationCompare::GetMetadata(std::size_t index) const {
    const StoredMetadata& stored = MetadataList.at(index);
    const std::u16string_view all = metadataText_;
    return {all.substr(stored.begin, stored.keyLength),
            all.substr(stored.begin + stored.keyLength, stored.valueLength)};
}

IgnoredLine cTranslationCompare::GetIgnoredLine(std::size_t index) const {
    const StoredIgnoredLine& stored = ignored_.at(index);
    return {stored.lineNumber,
            std::u16string_view(ignoredText_).substr(stored.begin, stored.length)};
}

} // namespace tesmora
