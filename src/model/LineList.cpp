#include "model/LineList.h"

#include "model/PackedNumbers.h"

namespace tesmora {
namespace {

// Reads the packed number that starts at `at` and moves `at` past it.
std::size_t ReadPacked(std::span<const std::uint8_t> in, std::size_t& at) {
    std::size_t value = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t byte = in[at++];
        value |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            return value;
        }
    }
}

} // namespace

void LineSteps::Add(std::uint32_t step) {
    if (step == lastStep_ && equalSingles_ == 0 && runCount_ != 0) {
        // The run goes on: its count is the last number of the list.
        bytes_.resize(tailStart_);
        packed::Put(bytes_, ++runCount_);
        return;
    }
    if (step == lastStep_ && equalSingles_ == 2) {
        // A third step like the two before: the second and this one become a
        // run, which takes no more room than they would.
        bytes_.resize(tailStart_);
        bytes_.push_back(0);
        tailStart_ = bytes_.size();
        runCount_ = 2;
        packed::Put(bytes_, runCount_);
        equalSingles_ = 0;
        return;
    }
    equalSingles_ = step == lastStep_ && runCount_ == 0 ? equalSingles_ + 1 : 1;
    runCount_ = 0;
    lastStep_ = step;
    tailStart_ = bytes_.size();
    packed::Put(bytes_, step);
}

void LineList::Iterator::Step() {
    if (runLeft_ == 0) {
        const std::size_t value = ReadPacked(steps_, at_);
        if (value == 0) {
            runLeft_ = ReadPacked(steps_, at_);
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
                          std::span<const std::uint8_t> steps) {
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
