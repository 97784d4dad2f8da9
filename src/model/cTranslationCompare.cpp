#include "model/cTranslationCompare.h"

#include "model/PackedNumbers.h"
#include "util/FileReader.h"
#include "util/mMisc.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace tesmora {
namespace {

constexpr std::int16_t MaxCount = std::numeric_limits<std::int16_t>::max();
constexpr std::u16string_view ReservedFileKey = u"file";

} // namespace

void cTranslationCompare::ClearTranslation() {
    TextTable.fill({});
    CountTable.fill(0);
    pool_.reset();
    poolSize_ = 0;
    // The records keep their room: a store that loads file after file, as
    // tesmora-check does over a folder, then allocates little per file.
    MetadataList.Clear();
    fileName_ = {};
    loaded_ = false;
    firstDefinitionLine_.fill(0);
    lastDefinitionLine_.fill(0);
    laterDefinitions_.clear();
    ignoredCount_ = 0;
    ignoredMarks_.clear();
    reader_ = {};
    keptFile_.reset();
    keptCopy_.reset();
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
    if (!reader_.Bytes().empty()) {
        keptFile_ = std::move(bytes.data);
    }
    return true;
}

bool cTranslationCompare::LoadFromBytes(std::string_view bytes, std::u16string_view file) {
    ClearTranslation();
    if (!Load(bytes, file)) {
        return false;
    }
    const std::string_view kept = reader_.Bytes();
    if (!kept.empty()) {
        keptCopy_ = std::make_unique_for_overwrite<char[]>(kept.size());
        std::copy(kept.begin(), kept.end(), keptCopy_.get());
        reader_ = LanguageFileReader(std::string_view(keptCopy_.get(), kept.size()));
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
    reader_ = LanguageFileReader(bytes);
    Parse();
    if (!keepIgnored_) {
        ignoredCount_ = 0;
        ignoredMarks_.clear();
    }
    // The bytes stay while lines may be looked up in them again.
    if (ignoredCount_ == 0) {
        reader_ = {};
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
    reader_.ForEachLine(
        at, [this](std::string_view line, std::size_t equals, std::uint32_t lineNumber) {
            StoreLine(line, equals, lineNumber);
            return true;
        });
}

void cTranslationCompare::StoreLine(std::string_view line, std::size_t equals,
                                    std::uint32_t lineNumber) {
    const LineSplit split = reader_.Split(line, equals);
    switch (split.kind) {
    case LineKind::Skipped:
        break;
    case LineKind::Ignored:
        if (ignoredCount_ % IgnoredStride == 0) {
            const std::size_t begin =
                static_cast<std::size_t>(line.data() - reader_.Bytes().data());
            ignoredMarks_.push_back({begin, lineNumber - 1});
        }
        ++ignoredCount_;
        break;
    case LineKind::Text: {
        const auto index = static_cast<std::size_t>(split.number - 1);
        StoreText(index, split.valueBytes);
        StoreDefinition(index, lineNumber);
        break;
    }
    case LineKind::Metadata:
        StoreMetadata(split, lineNumber);
        break;
    }
}

void cTranslationCompare::StoreDefinition(std::size_t index, std::uint32_t lineNumber) {
    if (CountTable[index] < MaxCount) {
        ++CountTable[index];
    }
    if (firstDefinitionLine_[index] != 0) {
        if (laterDefinitions_.empty()) {
            laterDefinitions_.resize(MaxTextNumber);
        }
        packed::Put(laterDefinitions_[index], lineNumber - lastDefinitionLine_[index]);
    } else {
        firstDefinitionLine_[index] = lineNumber;
    }
    lastDefinitionLine_[index] = lineNumber;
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
    slot.length = static_cast<std::uint32_t>(reader_.Decode(valueBytes, pool_.get() + slot.begin));
}

void cTranslationCompare::StoreMetadata(const LineSplit& split, std::uint32_t lineNumber) {
    const std::size_t begin = poolSize_;
    char16_t* const key = pool_.get() + begin;
    const std::size_t keyLength = reader_.DecodeKey(split, key);
    const std::size_t valueLength = reader_.Decode(split.valueBytes, key + keyLength);
    MetadataList.Append(begin, keyLength, valueLength, lineNumber);
    poolSize_ = begin + keyLength + valueLength;
}

MetadataEntry cTranslationCompare::EntryView(const MetadataPlace& entry) const {
    return {std::u16string(pool_.get() + entry.begin, entry.keyLength),
            std::u16string(pool_.get() + entry.begin + entry.keyLength, entry.valueLength)};
}

std::u16string_view cTranslationCompare::GetFileName(std::u16string_view path) {
    const std::size_t separator = path.find_last_of(u"/\\");
    return separator == std::u16string_view::npos ? path : path.substr(separator + 1);
}

std::u16string cTranslationCompare::GetTransMetadata(std::u16string_view ID) const {
    if (loaded_ && ID == ReservedFileKey) {
        return std::u16string(fileName_);
    }
    const MetadataPlace entry = MetadataList.FindLast(ID, pool_.get());
    return entry.found ? EntryView(entry).Value : std::u16string{};
}

std::uint32_t cTranslationCompare::GetTransMetadataLine(std::u16string_view ID) const {
    if (loaded_ && ID == ReservedFileKey) {
        return 0;
    }
    return MetadataList.FindLast(ID, pool_.get()).lineNumber;
}

std::uint32_t cTranslationCompare::GetMetadataLine(std::size_t index) const {
    if (index >= MetadataCount()) {
        throw std::out_of_range("no such metadata entry");
    }
    return index == MetadataList.Count() ? 0 : MetadataList.At(index).lineNumber;
}

MetadataEntry cTranslationCompare::GetMetadata(std::size_t index) const {
    if (index >= MetadataCount()) {
        throw std::out_of_range("no such metadata entry");
    }
    return index == MetadataList.Count()
               ? MetadataEntry{std::u16string(ReservedFileKey), std::u16string(fileName_)}
               : EntryView(MetadataList.At(index));
}

void cTranslationCompare::VisitMetadata(
    const std::function<void(const MetadataEntry&, std::uint32_t line)>& visit) const {
    MetadataList.Visit(
        [&](const MetadataPlace& place) { visit(EntryView(place), place.lineNumber); });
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
    std::uint32_t line = firstDefinitionLine_[index];
    if (line == 0) {
        return lines;
    }
    lines.push_back(line);
    if (!laterDefinitions_.empty()) {
        const std::vector<std::uint8_t>& steps = laterDefinitions_[index];
        for (std::size_t at = 0; at < steps.size();) {
            line += static_cast<std::uint32_t>(packed::Read(steps, at));
            lines.push_back(line);
        }
    }
    return lines;
}

std::u16string cTranslationCompare::GetTranslation(std::int16_t Number) const {
    if (Number < 1 || Number > MaxTextNumber) {
        return {};
    }
    const TextSlot& slot = TextTable[static_cast<std::size_t>(Number - 1)];
    return std::u16string(pool_.get() + slot.begin, slot.length);
}

std::int16_t cTranslationCompare::GetTranslationNb(std::int16_t Number) const {
    if (Number < 1 || Number > MaxTextNumber) {
        return 0;
    }
    return CountTable[static_cast<std::size_t>(Number - 1)];
}

template <typename Visit>
void cTranslationCompare::WalkIgnoredLines(std::size_t first, Visit&& visit) const {
    LinePosition at = ignoredMarks_[first / IgnoredStride];
    std::size_t skip = first % IgnoredStride;
    reader_.ForEachLine(at,
                        [&](std::string_view line, std::size_t equals, std::uint32_t lineNumber) {
                            if (reader_.Split(line, equals).kind != LineKind::Ignored) {
                                return true;
                            }
                            if (skip > 0) {
                                --skip;
                                return true;
                            }
                            return visit(line, lineNumber);
                        });
}

IgnoredLine cTranslationCompare::GetIgnoredLine(std::size_t index) const {
    if (index >= ignoredCount_) {
        throw std::out_of_range("no such ignored line");
    }
    IgnoredLine found;
    WalkIgnoredLines(index, [&](std::string_view line, std::uint32_t lineNumber) {
        found.LineNumber = lineNumber;
        found.Text = reader_.Decode(line);
        return false;
    });
    return found;
}

void cTranslationCompare::VisitIgnoredLines(
    const std::function<void(const IgnoredLine&)>& visit) const {
    if (ignoredCount_ == 0) {
        return;
    }
    IgnoredLine ignored;
    std::size_t left = ignoredCount_;
    WalkIgnoredLines(0, [&](std::string_view line, std::uint32_t lineNumber) {
        ignored.LineNumber = lineNumber;
        ignored.Text.resize(line.size());
        ignored.Text.resize(reader_.Decode(line, ignored.Text.data()));
        visit(ignored);
        return --left > 0;
    });
}

} // namespace tesmora
