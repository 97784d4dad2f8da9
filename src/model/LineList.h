#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace tesmora {

/// The steps between the lines of a list, packed as they come: each step at
/// seven bits a byte, and a run of one step repeated as a 0 and the number of
/// repeats, so that a text defined on every line costs a few bytes in all.
/// A list never takes more bytes than its steps packed one by one would, and
/// it grows by blocks, so that a long one never holds twice its room while
/// it is read.
class LineSteps {
public:
    /// Adds the step from the last line to the next one (never 0).
    void Add(std::uint32_t step);
    /// The number of packed bytes.
    std::size_t Size() const { return size_; }
    /// Packed byte `index`.
    std::uint8_t At(std::size_t index) const {
        return blocks_[index / BlockBytes][index % BlockBytes];
    }

private:
    static constexpr std::size_t BlockBytes = 0x1000;

    void Put(std::size_t value);
    void Truncate(std::size_t size);

    // Full blocks of BlockBytes, then the one being filled; the first grows
    // as it fills, so that a short list stays small.
    std::vector<std::vector<std::uint8_t>> blocks_;
    std::size_t size_ = 0;
    std::uint32_t lastStep_ = 0;
    // How many steps equal to lastStep_ end the list one by one (at most 2),
    // and where the last of them starts; or, in a run, where its count starts.
    std::uint32_t equalSingles_ = 0;
    std::size_t tailStart_ = 0;
    std::size_t runCount_ = 0;
};

/// The 1-based lines a finding points at, in file order: one or a few kept
/// in place, or a first line and the packed steps that the store keeps, read
/// as the list is walked, so that a text defined millions of times costs
/// nothing more to report.
class LineList {
public:
    /// Walks the lines in order.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using iterator_concept = std::forward_iterator_tag;
        using value_type = std::uint32_t;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::uint32_t*;
        using reference = std::uint32_t;

        Iterator() = default;
        std::uint32_t operator*() const { return line_; }
        Iterator& operator++() {
            if (--left_ != 0) {
                Step();
            }
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.left_ == b.left_; }

    private:
        friend class LineList;
        void Step();
        std::size_t Read();
        const LineSteps* steps_ = nullptr;
        std::size_t at_ = 0;
        std::size_t left_ = 0; // lines from this one on
        std::size_t runLeft_ = 0;
        std::uint32_t step_ = 0;
        std::uint32_t line_ = 0;
    };

    LineList() = default;
    /// The lines given, in order.
    LineList(std::initializer_list<std::uint32_t> lines);
    /// The `count` lines from `first` to `last`, the steps between them
    /// packed in `steps`, which the list views and does not own; null for none.
    static LineList Viewed(std::uint32_t first, std::uint32_t last, std::size_t count,
                           const LineSteps* steps);

    /// Makes this the list of `line` alone, in place: a finding reused for
    /// millions of lines costs no allocation.
    void AssignOne(std::uint32_t line) {
        first_ = line;
        last_ = line;
        count_ = 1;
        viewed_ = nullptr;
        if (owns_) {
            owned_ = {};
            owns_ = false;
        }
    }

    Iterator begin() const {
        Iterator it;
        it.steps_ = Steps();
        it.left_ = count_;
        it.line_ = first_;
        return it;
    }
    Iterator end() const { return {}; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::uint32_t front() const { return first_; }
    std::uint32_t back() const { return last_; }
    /// Line `index`, found by walking from the first.
    std::uint32_t operator[](std::size_t index) const;
    /// The lines as a vector.
    std::vector<std::uint32_t> ToVector() const;

    friend bool operator==(const LineList& a, const LineList& b);

private:
    const LineSteps* Steps() const { return owns_ ? &owned_ : viewed_; }

    std::uint32_t first_ = 0;
    std::uint32_t last_ = 0;
    std::size_t count_ = 0;
    const LineSteps* viewed_ = nullptr;
    LineSteps owned_;
    bool owns_ = false;
};

} // namespace tesmora
