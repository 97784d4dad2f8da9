#include "model/LineList.h"

namespace tesmora {

void LineSteps::Add(std::uint32_t step) {
    if (step == lastStep_ && equalSingles_ == 0 && runCount_ != 0) {
        // The run goes on: its count is the last number of the list.
        Truncate(tailStart_);
        Put(++runCount_);
        return;
    }
    if (step == lastStep_ && equalSingles_ == 2) {
        // A third step like the two before: the second and this one become a
        // run, which takes no more room than they would.
        Truncate(tailStart_);
        Put(0);
        tailStart_ = size_;
        runCount_ = 2;
        Put(runCount_);
        equalSingles_ = 0;
        return;
    }
    equalSingles_ = step == lastStep_ && runCount_ == 0 ? equalSingles_ + 1 : 1;
    runCount_ = 0;
    lastStep_ = step;
    tailStart_ = size_;
    Put(step);
}

void LineSteps::Put(std::size_t value) {
    // Seven bits a byte, the high bit set on every byte but the last.
    for (;;) {
        const auto byte = static_cast<std::uint8_t>(value >= 0x80 ? (value & 0x7F) | 0x80 : value);
        const std::size_t block = size_ / BlockBytes;
        if (block == blocks_.size()) {
            blocks_.emplace_back();
            if (block > 0) {
                blocks_.back().reserve(BlockBytes);
            }
        }
        blocks_[block].push_back(byte);
        ++size_;
        if (value < 0x80) {
            return;
        }
        value >>= 7;
    }
}

void LineSteps::Truncate(std::size_t size) {
    // Emptied blocks stay, so that a run's count that crosses a block's end
    // costs no allocation each time it grows.
    for (; size_ > size; --size_) {
        blocks_[(size_ - 1) / BlockBytes].pop_back();
    }
}

std::size_t LineList::Iterator::Read() {
    std::size_t value = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t byte = steps_->At(at_++);
        value |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            return value;
        }
    }
}

void LineList::Iterator::Step() {
    if (runLeft_ == 0) {
        const std::size_t value = Read();
        if (value == 0) {
            runLeft_ = Read();
        } else {
            step_ = static_cast<std::uint32_t>(value);
            runLeft_ = 1;
        }
    }
    --runLeft_;
    line_ += step_;
}

LineList::LineList(std::initializer_list<std::uint32_t> lines) {
    count_ = lines.size();
    if (count_ == 0) {
        return;
    }
    first_ = *lines.begin();
    last_ = first_;
    owns_ = count_ > 1;
    for (auto line = lines.begin() + 1; line != lines.end(); ++line) {
        owned_.Add(*line - last_);
        last_ = *line;
    }
}

LineList LineList::Viewed(std::uint32_t first, std::uint32_t last, std::size_t count,
                          const LineSteps* steps) {
    LineList list;
    list.first_ = first;
    list.last_ = last;
    list.count_ = count;
    list.viewed_ = steps;
    return list;
}

std::uint32_t LineList::operator[](std::size_t index) const {
    Iterator it = begin();
    for (; index > 0; --index) {
        ++it;
    }
    return *it;
}

std::vector<std::uint32_t> LineList::ToVector() const {
    std::vector<std::uint32_t> lines;
    lines.reserve(count_);
    lines.assign(begin(), end());
    return lines;
}

bool operator==(const LineList& a, const LineList& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (*i != *j) {
            return false;
        }
    }
    return true;
}

} // namespace tesmora
