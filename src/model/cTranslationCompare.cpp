#include "model/cTranslationCompare.h"

#include "util/ByteScan.h"
#include "util/FileReader.h"
#include "util/NativeFiles.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

namespace tesmora {
namespace {

constexpr std::int16_t MaxCount = std::numeric_limits<std::int16_t>::max();
constexpr std::u16string_view ReservedFileKey = u"file";
constexpr std::uint64_t EveryTag = ~std::uint64_t{0};

// One of 64 bits for an ASCII name, so that a lookup passes over the blocks
// of metadata that cannot hold it.
template <typename Unit> std::uint64_t NameTag(std::basic_string_view<Unit> name) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const Unit unit : name) {
        hash = (hash ^ static_cast<std::uint64_t>(unit)) * 0x100000001b3u;
    }
    return std::uint64_t{1} << (hash >> 58);
}

// ASCII bytes decode to themselves and any other byte to no ASCII unit, so an
// ASCII key is its bytes, and a key with another byte matches no ASCII name.
// A key that still holds the character before the "=" is known only decoded.
std::uint64_t KeyTag(const LineSplit& split) {
    if (split.keyHoldsDropped) {
        return EveryTag;
    }
    const bool ascii = scan::AsciiPrefix(split.keyBytes) == split.keyBytes.size();
    return ascii ? NameTag(split.keyBytes) : 0;
}

} // namespace

void cTranslationCompare::ForgetLines() {
    // Most stores are loaded once, fresh: they have nothing to forget.
    if (!holdsLines_) {
        return;
    }
    holdsLines_ = false;
    TextTable.fill({});
    CountTable.fill(0);
    // The records keep their room: a store that loads file after file, as
    // tesmora-check does over a folder, then allocates little per file.
    MetadataList.Clear();
    firstDefinitionLine_.fill(0);
    laterDefinitions_.clear();
    ignored_.Clear();
}

void cTranslationCompare::ClearTranslation() {
    ForgetLines();
    fileName_.clear();
    loaded_ = false;
    reader_ = {};
    kept_.reset();
    failure_.clear();
    TransLoaded = false;
}

bool cTranslationCompare::LoadTranslations(std::u16string_view file) {
    ClearTranslation();
    auto absent = [&] {
        std::optional<FileAbsence> found = FindAbsence(file);
        if (found) {
            failure_ = found->folder ? u"a folder" : std::move(found->reason);
        }
        return found.has_value();
    };
    // Looked at before opening where the reader would open, and so connect
    // to, a named pipe that the system lists as no entry. Elsewhere only a
    // read that fails asks why: a file that loads is looked up once.
    if (native::OpeningMayConnect && absent()) {
        return false;
    }
    FileBytes bytes = ReadRegularFile(file);
    if (!bytes.Ok()) {
        if (native::OpeningMayConnect || !absent()) {
            failure_ = bytes.failure;
        }
        return false;
    }
    kept_ = std::shared_ptr<const char[]>(bytes.data.release(), FileBufferDeleter{});
    reader_ = LanguageFileReader(std::string_view(kept_.get(), bytes.size));
    Load(file);
    return true;
}

bool cTranslationCompare::LoadFromBytes(std::string_view bytes, std::u16string_view file) {
    ClearTranslation();
    if (bytes.size() > MaxLanguageFileBytes) {
        failure_ = u"larger than " + DescribeSize(MaxLanguageFileBytes);
        return false;
    }
    std::unique_ptr<char[]> copy = std::make_unique_for_overwrite<char[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), copy.get());
    kept_ = std::move(copy);
    reader_ = LanguageFileReader(std::string_view(kept_.get(), bytes.size()));
    Load(file);
    return true;
}

[[gnu::always_inline]] inline void cTranslationCompare::StoreDefinition(std::size_t index,
                                                                        std::uint32_t lineNumber) {
    if (CountTable[index] < MaxCount) {
        ++CountTable[index];
    }
    if (firstDefinitionLine_[index] != 0) {
        PutLaterDefinition(index, lineNumber);
    } else {
        firstDefinitionLine_[index] = lineNumber;
    }
}

// Out of the line loop, which it would slow down: most numbers are defined once.
void cTranslationCompare::PutLaterDefinition(std::size_t index, std::uint32_t lineNumber) {
    if (laterDefinitions_.empty()) {
        laterDefinitions_.resize(MaxTextNumber);
    }
    LaterDefinitions& later = laterDefinitions_[index];
    if (later.count == 0) {
        later = {firstDefinitionLine_[index], 1, {}};
    }
    later.steps.Add(lineNumber - later.lastLine);
    later.lastLine = lineNumber;
    ++later.count;
}

// Inlined into the walk of every line.
[[gnu::always_inline]] inline void cTranslationCompare::StoreLine(const ReadLine& line) {
    const LineSplit& split = line.split;
    const std::uint32_t lineNumber = line.number;
    // Offsets fit 32 bits: no file is over MaxLanguageFileBytes.
    const auto start = static_cast<std::uint32_t>(line.offset);
    switch (split.kind) {
    case LineKind::Skipped:
        break;
    case LineKind::Ignored:
        if (keepIgnored_) {
            ignored_.Add({start, lineNumber - 1});
        }
        break;
    case LineKind::Text: {
        // A text number is 1 to 512: as unsigned, no sign to extend.
        const std::size_t index = static_cast<std::uint16_t>(split.number) - 1u;
        const auto value = static_cast<std::uint32_t>(split.valueBytes.data() - line.text.data());
        TextTable[index] = {start + value, static_cast<std::uint32_t>(split.valueBytes.size())};
        StoreDefinition(index, lineNumber);
        break;
    }
    case LineKind::Metadata:
        MetadataList.Add({start, lineNumber - 1}, KeyTag(split));
        break;
    }
}

void cTranslationCompare::Load(std::u16string_view file) {
    // Inlined into the walk, which would otherwise call it for every line.
    auto store = [this](const ReadLine& line) __attribute__((always_inline)) {
        StoreLine(line);
        return true;
    };
    holdsLines_ = true;
    if (!reader_.ReadAll(store)) {
        // The encoding turned out otherwise than a line's split took it.
        ForgetLines();
        holdsLines_ = true;
        LinePosition at;
        reader_.ForEachLine(at, store);
    }
    // The reserved entry comes last, so that it overrides any "file" line of
    // the file itself.
    fileName_ = GetFileName(file);
    loaded_ = true;
    TransLoaded = true;
}

template <typename Visit>
void cTranslationCompare::WalkLines(LineKind kind, const LineIndex& index, std::size_t first,
                                    Visit&& visit) const {
    LinePosition at = index.Mark(first / LineIndex::Stride);
    std::size_t skip = first % LineIndex::Stride;
    reader_.ForEachLine(at, [&](const ReadLine& line) {
        if (line.split.kind != kind) {
            return true;
        }
        if (skip > 0) {
            --skip;
            return true;
        }
        return visit(line.split, line.text, line.number);
    });
}

bool cTranslationCompare::MatchesKey(const LineSplit& split, std::u16string_view ID,
                                     std::u16string& key) const {
    // An ASCII key is its bytes in either encoding, as the usual names are:
    // compared without a decode.
    const std::string_view bytes = split.keyBytes;
    if (!split.keyHoldsDropped && scan::AsciiPrefix(bytes) == bytes.size()) {
        return bytes.size() == ID.size() &&
               std::equal(bytes.begin(), bytes.end(), ID.begin(),
                          [](char byte, char16_t unit) { return unit == byte; });
    }
    key.resize(bytes.size());
    key.resize(reader_.DecodeKey(split, key.data()));
    return key == ID;
}

cTranslationCompare::FoundEntry cTranslationCompare::FindMetadata(std::u16string_view ID) const {
    // The last entry of a name wins: search the blocks from the last, and
    // stop at the first block that holds the name.
    const bool ascii = std::all_of(ID.begin(), ID.end(), [](char16_t unit) { return unit < 0x80; });
    const std::uint64_t tag = ascii ? NameTag(ID) : EveryTag;
    FoundEntry found;
    std::u16string key;
    for (std::size_t block = MetadataList.Blocks(); block-- > 0 && !found.found;) {
        if (ascii && (MetadataList.Tags(block) & tag) == 0) {
            continue;
        }
        const std::size_t first = block * LineIndex::Stride;
        std::size_t left = std::min(LineIndex::Stride, MetadataList.Count() - first);
        WalkLines(LineKind::Metadata, MetadataList, first,
                  [&](const LineSplit& split, std::string_view, std::uint32_t lineNumber) {
                      // No byte decodes to more than one code unit, and no
                      // character takes more than four bytes: only keys of a
                      // fitting size are decoded, however long a key may be.
                      const std::size_t size = split.keyBytes.size();
                      if (size >= ID.size() && size <= 4 * ID.size() + 4) {
                          if (MatchesKey(split, ID, key)) {
                              found = {true, split, lineNumber};
                          }
                      }
                      return --left > 0;
                  });
    }
    return found;
}

cTranslationCompare::FoundEntry cTranslationCompare::MetadataAt(std::size_t index) const {
    FoundEntry found;
    WalkLines(LineKind::Metadata, MetadataList, index,
              [&](const LineSplit& split, std::string_view, std::uint32_t lineNumber) {
                  found = {true, split, lineNumber};
                  return false;
              });
    return found;
}

void cTranslationCompare::Decode(const LineSplit& split, MetadataEntry& entry) const {
    entry.Key.resize(split.keyBytes.size());
    entry.Key.resize(reader_.DecodeKey(split, entry.Key.data()));
    entry.Value.resize(split.valueBytes.size());
    entry.Value.resize(reader_.Decode(split.valueBytes, entry.Value.data()));
}

std::u16string_view cTranslationCompare::GetFileName(std::u16string_view path) {
    const std::size_t separator = path.find_last_of(u"/\\");
    return separator == std::u16string_view::npos ? path : path.substr(separator + 1);
}

std::u16string cTranslationCompare::GetTransMetadata(std::u16string_view ID) const {
    if (loaded_ && ID == ReservedFileKey) {
        return fileName_;
    }
    const FoundEntry entry = FindMetadata(ID);
    return entry.found ? reader_.Decode(entry.split.valueBytes) : std::u16string{};
}

TextView cTranslationCompare::GetTransMetadataText(std::u16string_view ID) const {
    if (loaded_ && ID == ReservedFileKey) {
        return fileName_;
    }
    const FoundEntry entry = FindMetadata(ID);
    return entry.found ? TextView::Stored(entry.split.valueBytes, reader_.Encoding()) : TextView{};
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
    return index == MetadataList.Count() ? 0 : MetadataAt(index).lineNumber;
}

MetadataEntry cTranslationCompare::GetMetadata(std::size_t index) const {
    if (index >= MetadataCount()) {
        throw std::out_of_range("no such metadata entry");
    }
    if (index == MetadataList.Count()) {
        return {std::u16string(ReservedFileKey), fileName_};
    }
    MetadataEntry entry;
    Decode(MetadataAt(index).split, entry);
    return entry;
}

void cTranslationCompare::VisitMetadata(
    const std::function<void(const MetadataEntry&, std::uint32_t line)>& visit) const {
    if (MetadataList.Count() == 0) {
        return;
    }
    MetadataEntry entry;
    std::size_t left = MetadataList.Count();
    WalkLines(LineKind::Metadata, MetadataList, 0,
              [&](const LineSplit& split, std::string_view, std::uint32_t lineNumber) {
                  Decode(split, entry);
                  visit(entry, lineNumber);
                  return --left > 0;
              });
}

void cTranslationCompare::VisitMetadataTexts(
    const std::function<void(const MetadataText&)>& visit) const {
    MetadataTextReader entries = ReadMetadataTexts();
    MetadataText entry;
    while (entries.Next(entry)) {
        visit(entry);
    }
}

MetadataTextReader cTranslationCompare::ReadMetadataTexts() const {
    const std::size_t count = MetadataList.Count();
    return {&reader_, count == 0 ? LinePosition{} : MetadataList.Mark(0), count};
}

bool MetadataTextReader::Next(MetadataText& entry) {
    if (left_ == 0) {
        return false;
    }
    --left_;
    bool found = false;
    reader_->ForEachLine(at_, [&](const ReadLine& line) {
        if (line.split.kind != LineKind::Metadata) {
            return true;
        }
        const FileEncoding encoding = reader_->Encoding();
        entry.Key = TextView::Stored(line.split.keyBytes, encoding, line.split.keyHoldsDropped);
        entry.Value = TextView::Stored(line.split.valueBytes, encoding);
        entry.LineNumber = line.number;
        found = true;
        return false;
    });
    return found;
}

std::uint32_t cTranslationCompare::GetTranslationLine(std::int16_t Number) const {
    if (Number < 1 || Number > MaxTextNumber) {
        return 0;
    }
    const auto index = static_cast<std::size_t>(Number - 1);
    const LaterDefinitions* later = Later(index);
    return later != nullptr ? later->lastLine : firstDefinitionLine_[index];
}

std::vector<std::uint32_t> cTranslationCompare::GetDefinitionLines(std::int16_t Number) const {
    return GetDefinitionLineList(Number).ToVector();
}

LineList cTranslationCompare::GetDefinitionLineList(std::int16_t Number) const {
    if (Number < 1 || Number > MaxTextNumber) {
        return {};
    }
    const auto index = static_cast<std::size_t>(Number - 1);
    const std::uint32_t first = firstDefinitionLine_[index];
    if (const LaterDefinitions* later = Later(index)) {
        return LineList::Viewed(first, later->lastLine, later->count, &later->steps);
    }
    return LineList::Viewed(first, first, first != 0 ? 1 : 0, nullptr);
}

std::u16string cTranslationCompare::GetTranslation(std::int16_t Number) const {
    std::u16string text;
    GetTranslation(Number, text);
    return text;
}

void cTranslationCompare::GetTranslation(std::int16_t Number, std::u16string& out) const {
    if (Number < 1 || Number > MaxTextNumber) {
        out.clear();
        return;
    }
    const TextSlot& slot = TextTable[static_cast<std::size_t>(Number - 1)];
    // A walk over every number asks for many that no line defines.
    if (slot.length == 0) {
        out.clear();
        return;
    }
    // Resized from what it held, not from empty: a walk over every number
    // then fills only the units that a text has beyond the one before, as
    // the decode overwrites the rest.
    out.resize(slot.length);
    out.resize(reader_.Decode(reader_.Bytes().substr(slot.begin, slot.length), out.data()));
}

TextView cTranslationCompare::GetTranslationText(std::int16_t Number) const {
    if (Number < 1 || Number > MaxTextNumber) {
        return {};
    }
    const TextSlot& slot = TextTable[static_cast<std::size_t>(Number - 1)];
    return TextView::Stored(reader_.Bytes().substr(slot.begin, slot.length), reader_.Encoding());
}

std::int16_t cTranslationCompare::GetTranslationNb(std::int16_t Number) const {
    if (Number < 1 || Number > MaxTextNumber) {
        return 0;
    }
    return CountTable[static_cast<std::size_t>(Number - 1)];
}

IgnoredLine cTranslationCompare::GetIgnoredLine(std::size_t index) const {
    if (index >= ignored_.Count()) {
        throw std::out_of_range("no such ignored line");
    }
    IgnoredLine found;
    WalkLines(LineKind::Ignored, ignored_, index,
              [&](const LineSplit&, std::string_view line, std::uint32_t lineNumber) {
                  found.LineNumber = lineNumber;
                  found.Text = reader_.Decode(line);
                  return false;
              });
    return found;
}

void cTranslationCompare::VisitIgnoredLines(
    const std::function<void(const IgnoredLine&)>& visit) const {
    if (ignored_.Count() == 0) {
        return;
    }
    IgnoredLine ignored;
    std::size_t left = ignored_.Count();
    WalkLines(LineKind::Ignored, ignored_, 0,
              [&](const LineSplit&, std::string_view line, std::uint32_t lineNumber) {
                  ignored.LineNumber = lineNumber;
                  ignored.Text.resize(line.size());
                  ignored.Text.resize(reader_.Decode(line, ignored.Text.data()));
                  visit(ignored);
                  return --left > 0;
              });
}

} // namespace tesmora

namespace tesmora {

void cTranslationCompare::VisitIgnoredLineTexts(
    const std::function<void(const TextView& text, std::uint32_t line)>& visit) const {
    if (ignored_.Count() == 0) {
        return;
    }
    std::size_t left = ignored_.Count();
    WalkLines(LineKind::Ignored, ignored_, 0,
              [&](const LineSplit&, std::string_view line, std::uint32_t lineNumber) {
                  visit(TextView::Stored(line, reader_.Encoding()), lineNumber);
                  return --left > 0;
              });
}

} // namespace tesmora
