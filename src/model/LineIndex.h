#pragma once

#include "model/LanguageFileReader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tesmora {

/// Where the lines of one kind (the metadata entries, the ignored lines)
/// stand in a file, at a mark every `Stride` lines: an entry is found again
/// by reading on from the mark before it, so a file of millions of entries
/// costs a few bytes per hundred.
class LineIndex {
public:
    /// How many lines of the kind lie between two marks.
    static constexpr std::size_t Stride = 128;

    /// Forgets every line; keeps the room, for the next file.
    void Clear() {
        marks_.clear();
        count_ = 0;
    }

    /// Counts the next line of the kind, which starts where `start` stands;
    /// its block gathers the bits of `tags`.
    void Add(const LinePosition& start, std::uint64_t tags = 0) {
        if (count_ % Stride == 0) {
            // Offsets fit 32 bits: no file is over MaxLanguageFileBytes.
            marks_.push_back({static_cast<std::uint32_t>(start.offset), start.lineNumber, 0});
        }
        marks_.back().tags |= tags;
        ++count_;
    }

    /// The number of lines counted.
    std::size_t Count() const { return count_; }

    /// The number of marks: the lines fall into blocks of `Stride`, the last
    /// one perhaps shorter.
    std::size_t Blocks() const { return marks_.size(); }

    /// Where the first line of block `block` starts.
    LinePosition Mark(std::size_t block) const {
        return {marks_[block].offset, marks_[block].lineNumber};
    }

    /// The tags of the lines of block `block`, together.
    std::uint64_t Tags(std::size_t block) const { return marks_[block].tags; }

private:
    struct BlockMark {
        std::uint32_t offset;
        std::uint32_t lineNumber;
        std::uint64_t tags;
    };

    std::vector<BlockMark> marks_;
    std::size_t count_ = 0;
};

} // namespace tesmora
