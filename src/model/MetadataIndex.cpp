/*
 * Stores metadata entries as a chain of differences in one byte list. Append measures each entry
 * from the end and line of the one before; At and Visit add the differences up from zero. FindLast
 * undoes them from the stored totals.
 */
#include "model/MetadataIndex.h"

#include "model/PackedNumbers.h"

namespace tesmora {
void MetadataIndex::Clear() {
    numbers_.clear();
    count_ = 0;
    // The first entry is measured from 0, so both totals must restart with the bytes.
    end_ = 0;
    lastLine_ = 0;
}

void MetadataIndex::Append(std::size_t begin, std::size_t keyLength, std::size_t valueLength,
                           std::uint32_t lineNumber) {
    packed::Put(numbers_, begin - end_);
    packed::Put(numbers_, keyLength);
    packed::Put(numbers_, valueLength);
    packed::Put(numbers_, lineNumber - lastLine_);
    end_ = begin + keyLength + valueLength;
    lastLine_ = lineNumber;
    ++count_;
}

MetadataPlace MetadataIndex::At(std::size_t index) const {
    std::size_t at = 0;
    MetadataPlace entry;
    for (std::size_t i = 0; i <= index; ++i) {
        // The lengths are still those of the entry before, so this must precede reading the new
        // ones.
        entry.begin += entry.keyLength + entry.valueLength + packed::Read(numbers_, at);
        entry.keyLength = packed::Read(numbers_, at);
        entry.valueLength = packed::Read(numbers_, at);
        entry.lineNumber += static_cast<std::uint32_t>(packed::Read(numbers_, at));
    }
    entry.found = true;
    return entry;
}

void MetadataIndex::Visit(const std::function<void(const MetadataPlace&)>& visit) const {
    std::size_t at = 0;
    MetadataPlace entry;
    entry.found = true;
    for (std::size_t i = 0; i < count_; ++i) {
        entry.begin += entry.keyLength + entry.valueLength + packed::Read(numbers_, at);
        entry.keyLength = packed::Read(numbers_, at);
        entry.valueLength = packed::Read(numbers_, at);
        entry.lineNumber += static_cast<std::uint32_t>(packed::Read(numbers_, at));
        // The next round overwrites this object, so a visitor must copy what it keeps.
        visit(entry);
    }
}

MetadataPlace MetadataIndex::FindLast(std::u16string_view key, const char16_t* pool) const {
    // The last entry of a name wins, so search from the end.
    std::size_t at = numbers_.size();
    std::size_t end = end_;
    std::uint32_t line = lastLine_;
    for (std::size_t i = count_; i-- > 0;) {
        // Append's order in reverse: line step first, gap last.
        const auto lineStep = static_cast<std::uint32_t>(packed::ReadBackwards(numbers_, at));
        const std::size_t valueLength = packed::ReadBackwards(numbers_, at);
        const std::size_t keyLength = packed::ReadBackwards(numbers_, at);
        const std::size_t gap = packed::ReadBackwards(numbers_, at);
        const std::size_t begin = end - valueLength - keyLength;
        if (std::u16string_view(pool + begin, keyLength) == key) {
            return {true, begin, keyLength, valueLength, line};
        }
        // From end 18 with lengths 5 and 3, `begin` is 10; gap 0 puts the earlier entry's end at
        // 10.
        end = begin - gap;
        line -= lineStep;
    }
    return {};
}

} // namespace tesmora
