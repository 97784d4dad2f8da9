#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <span>
#include <vector>

namespace tesmora {

/// The steps between the lines of a list, packed as they come: each step at
/// seven bits a byte, and a run of one step repeated as a 0 and the number of
/// repeats, so that a text defined on every line costs a few bytes in all.
/// A list never takes more room than its steps packed one by one would.
class LineSteps {
public:
    /// Adds the step from the last line to the next one (never 0).
    void Add(std::uint32_t step);
    /// The packed steps.
    std::span<const std::uint8_t> Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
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
        std::span<const std::uint8_t> steps_;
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
    /// packed in `steps`, which the list views and does not own.
    static LineList Viewed(std::uint32_t first, std::uint32_t last, std::size_t count,
                           std::span<const std::uint8_t> steps);

    /// Makes this the list of `line` alone, in place: a finding reused for
    /// millions of lines costs no allocation.
    void AssignOne(std::uint32_t line) {
        first_ = line;
        last_ = line;
        count_ = 1;
        viewed_ = {};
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
    std::span<const std::uint8_t> Steps() const { return owns_ ? owned_.Bytes() : viewed_; }

    std::uint32_t first_ = 0;
    std::uint32_t last_ = 0;
    std::size_t count_ = 0;
    std::span<const std::uint8_t> viewed_;
    LineSteps owned_;
    bool owns_ = false;
};

} // namespace tesmora
