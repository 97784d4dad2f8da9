#include "model/cTranslationCompare.h"

#include "util/FileReader.h"
#include "util/TextCodec.h"
#include "util/mMisc.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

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
    MarkupScanner(std::string_view bytes, std::size_t from)
        : data_(bytes.data()), size_(bytes.size()) {
        Load(from - from % BlockSize);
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

// Calls `visit(line, equals, lineNumber)` for each line from `at` on, with
// `equals` the offset of the line's first "=" (npos when it has none), until
// `visit` returns false; `at` is then just past that line. A line ends at
// CR LF, a lone CR or a lone LF; an end at the very end of the bytes does not
// start another line, so no bytes hold no line.
template <typename Position, typename Visit>
void ForEachLine(std::string_view bytes, Position& at, Visit&& visit) {
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    MarkupScanner scanner(bytes, at.offset);
    std::size_t pos = at.offset;
    while (pos < size) {
        ++at.lineNumber;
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
        at.offset = pos;
        if (!visit(line, equals, at.lineNumber)) {
            return;
        }
    }
}

void PutNumber(std::vector<std::uint8_t>& out, std::size_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

std::size_t ReadNumber(const std::vector<std::uint8_t>& in, std::size_t& pos) {
    std::size_t value = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t byte = in[pos++];
        value |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            return value;
        }
    }
}

// Reads the number that ends at `end` and moves `end` to its start: only the
// last byte of a number has its high bit clear.
std::size_t ReadNumberBackwards(const std::vector<std::uint8_t>& in, std::size_t& end) {
    std::size_t begin = end - 1;
    while (begin > 0 && (in[begin - 1] & 0x80) != 0) {
        --begin;
    }
    end = begin;
    return ReadNumber(in, begin);
}

// The code units of the last character of `text`: two for a surrogate pair.
std::size_t LastCharacterUnits(std::u16string_view text) {
    const std::size_t n = text.size();
    return n >= 2 && text[n - 1] >= 0xDC00 && text[n - 1] <= 0xDFFF && text[n - 2] >= 0xD800 &&
                   text[n - 2] <= 0xDBFF
               ? 2
               : 1;
}

} // namespace

void cTranslationCompare::ClearTranslation() {
    TextTable.fill({});
    CountTable.fill(0);
    firstDefinitionLine_.fill(0);
    lastDefinitionLine_.fill(0);
    redefined_ = false;
    // The records keep their room: a store that loads file after file, as
    // tesmora-check does over a folder, then allocates little per file.
    definitionLines_.clear();
    pool_.reset();
    poolSize_ = 0;
    MetadataList.clear();
    metadataCount_ = 0;
    metadataEnd_ = 0;
    metadataLastLine_ = 0;
    fileName_ = {};
    loaded_ = false;
    ignoredCount_ = 0;
    bytes_ = {};
    keptFile_.reset();
    keptCopy_.reset();
    ignoredCursor_ = {};
    ignoredCursorIndex_ = 0;
    failure_.clear();
    TransLoaded = false;
}

bool cTranslationCompare::LoadTranslations(std::u16string_view file) {
    ClearTranslation();
    if (!mMisc::FileExists(file)) {
        failure_ = mMisc::FolderExists(file) ? u"a folder" : WhyMissing(file);
        return false;
    }
    FileBytes bytes = ReadRegularFile(file);
    if (!bytes.Ok()) {
        failure_ = bytes.failure;
        return false;
    }
    if (!Load(bytes.View(), file)) {
        return false;
    }
    if (!bytes_.empty()) {
        keptFile_ = std::move(bytes.data);
    }
    return true;
}

bool cTranslationCompare::LoadFromBytes(std::string_view bytes, std::u16string_view file) {
    ClearTranslation();
    if (!Load(bytes, file)) {
        return false;
    }
    if (!bytes_.empty()) {
        keptCopy_ = std::make_unique_for_overwrite<char[]>(bytes_.size());
        std::copy(bytes_.begin(), bytes_.end(), keptCopy_.get());
        bytes_ = {keptCopy_.get(), bytes_.size()};
    }
    return true;
}

bool cTranslationCompare::Load(std::string_view bytes, std::u16string_view file) {
    const std::u16string_view name = GetFileName(file);
    // The pool indexes with 32 bits; the size cap keeps every offset in range.
    if (bytes.size() > MaxLanguageFileBytes ||
        name.size() > std::numeric_limits<std::uint32_t>::max() - MaxLanguageFileBytes - 0x10) {
        failure_ = u"larger than " + DescribeSize(MaxLanguageFileBytes);
        return false;
    }
    pool_ = std::make_unique_for_overwrite<char16_t[]>(
        std::max<std::size_t>(bytes.size() + name.size(), 1));
    if (bytes.starts_with(Utf8ByteOrderMark)) {
        bytes.remove_prefix(Utf8ByteOrderMark.size());
        encoding_ = Encoding::Utf8;
    } else {
        encoding_ = text::IsValidUtf8(bytes) ? Encoding::Utf8 : Encoding::Windows1252;
    }
    bytes_ = bytes;
    Parse();
    if (!keepIgnored_) {
        ignoredCount_ = 0;
    }
    // The bytes stay while lines may be looked up in them again.
    if (ignoredCount_ == 0 && !redefined_) {
        bytes_ = {};
    }
    // The reserved entry comes last, so that it overrides any "file" line of
    // the file itself.
    std::copy(name.begin(), name.end(), pool_.get() + poolSize_);
    fileName_ = {pool_.get() + poolSize_, name.size()};
    poolSize_ += name.size();
    loaded_ = true;
    TransLoaded = true;
    return true;
}

void cTranslationCompare::Parse() {
    LinePosition at;
    ForEachLine(bytes_, at,
                [this](std::string_view line, std::size_t equals, std::uint32_t lineNumber) {
                    StoreLine(line, equals, lineNumber);
                    return true;
                });
}

[[gnu::always_inline]] inline void cTranslationCompare::StoreLine(std::string_view line,
                                                                  std::size_t equals,
                                                                  std::uint32_t lineNumber) {
    const Split split = SplitLine(line, equals);
    switch (split.kind) {
    case LineKind::Skipped:
        break;
    case LineKind::Ignored:
        ++ignoredCount_;
        break;
    case LineKind::Text: {
        const auto index = static_cast<std::size_t>(split.number - 1);
        StoreText(index, split.valueBytes);
        if (CountTable[index] < MaxCount) {
            ++CountTable[index];
        }
        if (firstDefinitionLine_[index] == 0) {
            firstDefinitionLine_[index] = lineNumber;
        } else {
            redefined_ = true;
        }
        lastDefinitionLine_[index] = lineNumber;
        break;
    }
    case LineKind::Metadata:
        StoreMetadata(split, lineNumber);
        break;
    }
}

[[gnu::always_inline]] inline cTranslationCompare::Split
cTranslationCompare::SplitLine(std::string_view line, std::size_t equals) const {
    Split split;
    // Comments, blank lines and lines without "=" are skipped in silence.
    if (line.empty() || line.starts_with("//") || equals == std::string_view::npos) {
        return split;
    }
    // With "=" first or last there is no character to drop on that side.
    if (equals == 0 || equals + 1 == line.size()) {
        split.kind = LineKind::Ignored;
        return split;
    }

    // The character on each side of the "=" is dropped whatever it is, the
    // whole of it even when it takes several bytes or two code units. All
    // the markup is ASCII, so the split is made on the bytes.
    std::string_view keyBytes = line.substr(0, equals);
    std::string_view valueBytes = line.substr(equals + 1);
    const bool utf8 = encoding_ == Encoding::Utf8;
    valueBytes.remove_prefix(
        utf8 && !IsAscii(valueBytes.front()) ? text::Utf8SequenceLength(valueBytes) : 1);

    NumericKey numeric;
    if (!utf8 || IsAscii(keyBytes.back())) {
        keyBytes.remove_suffix(1);
        if (keyBytes.size() >= 1 && keyBytes.size() <= 3 && IsDigit(keyBytes[0]) &&
            (keyBytes.size() < 2 || IsDigit(keyBytes[1])) &&
            (keyBytes.size() < 3 || IsDigit(keyBytes[2]))) {
            // The usual "123 =": read the digits here rather than through the full test.
            int value = 0;
            for (const char c : keyBytes) {
                value = value * 10 + (c - '0');
            }
            numeric = value >= 1 && value <= MaxTextNumber
                          ? NumericKey{NumericKind::InRange, static_cast<std::int16_t>(value)}
                          : NumericKey{NumericKind::OutOfRange, 0};
        } else {
            numeric = ReadNumericKey(keyBytes);
        }
    } else {
        // A non-ASCII character before the "=". When the trailing run of
        // non-ASCII bytes is that one character, the key is what precedes it;
        // otherwise the key itself holds a non-ASCII character and, numbers
        // being ASCII, names metadata.
        std::size_t run = 0;
        while (run < keyBytes.size() && !IsAscii(keyBytes[keyBytes.size() - 1 - run])) {
            ++run;
        }
        const std::string_view last = keyBytes.substr(keyBytes.size() - run);
        if (text::Utf8SequenceLength(last) == run) {
            keyBytes.remove_suffix(run);
            numeric = ReadNumericKey(keyBytes);
        } else {
            split.keyHoldsDropped = true;
        }
    }

    switch (numeric.kind) {
    case NumericKind::InRange:
        split.kind = LineKind::Text;
        split.number = numeric.number;
        break;
    case NumericKind::OutOfRange:
        split.kind = LineKind::Ignored;
        break;
    case NumericKind::NotNumeric:
        split.kind = LineKind::Metadata;
        break;
    }
    split.keyBytes = keyBytes;
    split.valueBytes = valueBytes;
    return split;
}

std::size_t cTranslationCompare::Decode(std::string_view bytes, char16_t* out) const {
    return encoding_ == Encoding::Utf8 ? text::DecodeUtf8(bytes, out)
                                       : text::DecodeWindows1252(bytes, out);
}

void cTranslationCompare::StoreText(std::size_t index, std::string_view valueBytes) {
    // A value never needs more code units than it has bytes, so a redefinition
    // whose bytes fit the room of the earlier value is written over it.
    TextSlot& slot = TextTable[index];
    if (valueBytes.size() > slot.room) {
        slot.begin = static_cast<std::uint32_t>(poolSize_);
        slot.room = static_cast<std::uint32_t>(valueBytes.size());
        poolSize_ += valueBytes.size();
    }
    slot.length = static_cast<std::uint32_t>(Decode(valueBytes, pool_.get() + slot.begin));
}

void cTranslationCompare::StoreMetadata(const Split& split, std::uint32_t lineNumber) {
    const std::size_t begin = poolSize_;
    char16_t* const key = pool_.get() + begin;
    std::size_t keyLength = Decode(split.keyBytes, key);
    if (split.keyHoldsDropped) {
        keyLength -= LastCharacterUnits({key, keyLength});
    }
    const std::size_t valueLength = Decode(split.valueBytes, key + keyLength);
    PutNumber(MetadataList, begin - metadataEnd_);
    PutNumber(MetadataList, keyLength);
    PutNumber(MetadataList, valueLength);
    PutNumber(MetadataList, lineNumber - metadataLastLine_);
    metadataEnd_ = begin + keyLength + valueLength;
    metadataLastLine_ = lineNumber;
    poolSize_ = metadataEnd_;
    ++metadataCount_;
}

cTranslationCompare::StoredEntry cTranslationCompare::FindMetadata(std::u16string_view ID) const {
    // The last entry of a name wins, so search from the end.
    std::size_t at = MetadataList.size();
    std::size_t end = metadataEnd_;
    std::uint32_t line = metadataLastLine_;
    for (std::size_t i = metadataCount_; i-- > 0;) {
        const auto lineStep = static_cast<std::uint32_t>(ReadNumberBackwards(MetadataList, at));
        const std::size_t valueLength = ReadNumberBackwards(MetadataList, at);
        const std::size_t keyLength = ReadNumberBackwards(MetadataList, at);
        const std::size_t gap = ReadNumberBackwards(MetadataList, at);
        const std::size_t begin = end - valueLength - keyLength;
        if (std::u16string_view(pool_.get() + begin, keyLength) == ID) {
            return {true, begin, keyLength, valueLength, line};
        }
        end = begin - gap;
        line -= lineStep;
    }
    return {};
}

cTranslationCompare::StoredEntry cTranslationCompare::MetadataAt(std::size_t index) const {
    std::size_t at = 0;
    StoredEntry entry;
    for (std::size_t i = 0; i <= index; ++i) {
        entry.begin += entry.keyLength + entry.valueLength + ReadNumber(MetadataList, at);
        entry.keyLength = ReadNumber(MetadataList, at);
        entry.valueLength = ReadNumber(MetadataList, at);
        entry.lineNumber += static_cast<std::uint32_t>(ReadNumber(MetadataList, at));
    }
    entry.found = true;
    return entry;
}

MetadataEntry cTranslationCompare::EntryView(const StoredEntry& entry) const {
    return {{pool_.get() + entry.begin, entry.keyLength},
            {pool_.get() + entry.begin + entry.keyLength, entry.valueLength}};
}

std::u16string_view cTranslationCompare::GetFileName(std::u16string_view path) {
    const std::size_t separator = path.find_last_of(u"/\\");
    return separator == std::u16string_view::npos ? path : path.substr(separator + 1);
}

std::u16string_view cTranslationCompare::GetTransMetadata(std::u16string_view ID) const {
    if (loaded_ && ID == ReservedFileKey) {
        return fileName_;
    }
    const StoredEntry entry = FindMetadata(ID);
    return entry.found ? EntryView(entry).Value : std::u16string_view{};
}

std::uint32_t cTranslationCompare::GetTransMetadataLine(std::u16string_view ID) const {
    if (loaded_ && ID == ReservedFileKey) {
        return 0;
    }
    return FindMetadata(ID).lineNumber;
}

std::uint32_t cTranslationCompare::GetMetadataLine(std::size_t index) const {
    if (index >= MetadataCount()) {
        throw std::out_of_range("no such metadata entry");
    }
    return index == metadataCount_ ? 0 : MetadataAt(index).lineNumber;
}

std::uint32_t cTranslationCompare::GetTranslationLine(std::int16_t Number) const {
    if (Number < 1 || Number > MaxTextNumber) {
        return 0;
    }
    return lastDefinitionLine_[static_cast<std::size_t>(Number - 1)];
}

std::vector<std::uint32_t> cTranslationCompare::GetDefinitionLines(std::int16_t Number) const {
    std::vector<std::uint32_t> lines;
    if (Number < 1 || Number > MaxTextNumber) {
        return lines;
    }
    const auto index = static_cast<std::size_t>(Number - 1);
    if (firstDefinitionLine_[index] == lastDefinitionLine_[index]) {
        if (firstDefinitionLine_[index] != 0) {
            lines.push_back(firstDefinitionLine_[index]);
        }
        return lines;
    }
    // A number defined more than once: its lines are found again in the file,
    // for every such number at once, the first time one of them is asked for.
    if (definitionLines_.empty()) {
        definitionLines_.resize(MaxTextNumber);
        LinePosition at;
        ForEachLine(bytes_, at,
                    [this](std::string_view line, std::size_t equals, std::uint32_t lineNumber) {
                        const Split split = SplitLine(line, equals);
                        if (split.kind == LineKind::Text) {
                            const auto n = static_cast<std::size_t>(split.number - 1);
                            if (firstDefinitionLine_[n] != lastDefinitionLine_[n]) {
                                definitionLines_[n].push_back(lineNumber);
                            }
                        }
                        return true;
                    });
    }
    return definitionLines_[index];
}

std::u16string_view cTranslationCompare::GetTranslation(std::int16_t Number) const {
    if (Number < 1 || Number > MaxTextNumber) {
        return {};
    }
    const TextSlot& slot = TextTable[static_cast<std::size_t>(Number - 1)];
    return slot.length == 0 ? std::u16string_view{}
                            : std::u16string_view(pool_.get() + slot.begin, slot.length);
}

std::int16_t cTranslationCompare::GetTranslationNb(std::int16_t Number) const {
    if (Number < 1 || Number > MaxTextNumber) {
        return 0;
    }
    return CountTable[static_cast<std::size_t>(Number - 1)];
}

MetadataEntry cTranslationCompare::GetMetadata(std::size_t index) const {
    if (index >= MetadataCount()) {
        throw std::out_of_range("no such metadata entry");
    }
    return index == metadataCount_ ? MetadataEntry{ReservedFileKey, fileName_}
                                   : EntryView(MetadataAt(index));
}

IgnoredLine cTranslationCompare::GetIgnoredLine(std::size_t index) const {
    if (index >= ignoredCount_) {
        throw std::out_of_range("no such ignored line");
    }
    if (index < ignoredCursorIndex_) {
        ignoredCursor_ = {};
        ignoredCursorIndex_ = 0;
    }
    IgnoredLine found;
    ForEachLine(bytes_, ignoredCursor_,
                [&](std::string_view line, std::size_t equals, std::uint32_t lineNumber) {
                    if (SplitLine(line, equals).kind != LineKind::Ignored ||
                        ignoredCursorIndex_++ < index) {
                        return true;
                    }
                    found.LineNumber = lineNumber;
                    found.Text.resize(line.size());
                    found.Text.resize(Decode(line, found.Text.data()));
                    return false;
                });
    return found;
}

} // namespace tesmora
