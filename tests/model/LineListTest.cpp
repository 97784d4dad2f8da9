#include "model/LineList.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tesmora {
namespace {

std::vector<std::uint32_t> Lines(std::uint32_t first, std::initializer_list<std::uint32_t> steps,
                                 std::size_t times) {
    std::vector<std::uint32_t> lines{first};
    for (std::size_t i = 0; i < times; ++i) {
        for (const std::uint32_t step : steps) {
            lines.push_back(lines.back() + step);
        }
    }
    return lines;
}

// The bytes of `step` packed alone, at seven bits a byte.
std::size_t PackedBytes(std::uint32_t step) {
    std::size_t bytes = 1;
    for (; step >= 0x80; step >>= 7) {
        ++bytes;
    }
    return bytes;
}

// `lines` followed by `times` more steps of `step`.
std::vector<std::uint32_t> Then(std::vector<std::uint32_t> lines, std::uint32_t step,
                                std::size_t times) {
    for (std::size_t i = 0; i < times; ++i) {
        lines.push_back(lines.back() + step);
    }
    return lines;
}

// Each list reads back as it was given, and its packed steps never take more
// room than the steps packed one by one.
TEST(LineListTest, StepsReadBackInNoMoreRoom) {
    struct Row {
        const char* name;
        std::vector<std::uint32_t> lines;
        std::size_t mostBytes; // at most, for the runs
    };
    const Row rows[] = {
        {"no line", {}, 0},
        {"one line", {7}, 0},
        {"two steps alike", Lines(1, {1}, 2), 2},
        {"three steps alike", Lines(1, {1}, 3), 3},
        {"a step on every line, a million times", Lines(1, {1}, 1'000'000), 5},
        {"two steps in turn", Lines(3, {1, 2}, 1000), 2000},
        {"long steps alike", Lines(1, {300}, 1000), 5},
        {"runs that others break", Lines(2, {1, 1, 1, 1, 5, 5, 5, 200}, 100), 800},
        // 4,094 bytes of steps, then a run whose count crosses a block's end.
        {"a run across the end of a block", Then(Lines(1, {1, 2}, 2047), 7, 20000), 4099},
        {"blocks of steps, then a run", Then(Lines(1, {1, 2}, 5000), 3, 100), 10003},
        {"steps beyond 32 bits of lines", {1, 0xFFFFFFF0u, 0xFFFFFFF1u, 0xFFFFFFF2u}, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LineSteps steps;
        std::size_t oneByOne = 0;
        for (std::size_t i = 1; i < row.lines.size(); ++i) {
            steps.Add(row.lines[i] - row.lines[i - 1]);
            oneByOne += PackedBytes(row.lines[i] - row.lines[i - 1]);
        }
        EXPECT_LE(steps.Size(), oneByOne);
        EXPECT_LE(steps.Size(), row.mostBytes);
        const LineList list =
            row.lines.empty()
                ? LineList{}
                : LineList::Viewed(row.lines.front(), row.lines.back(), row.lines.size(), &steps);
        EXPECT_EQ(list.size(), row.lines.size());
        EXPECT_EQ(list.empty(), row.lines.empty());
        EXPECT_EQ(list.ToVector(), row.lines);
        if (!row.lines.empty()) {
            EXPECT_EQ(list.front(), row.lines.front());
            EXPECT_EQ(list.back(), row.lines.back());
            EXPECT_EQ(list[row.lines.size() / 2], row.lines[row.lines.size() / 2]);
        }
    }
}

TEST(LineListTest, ListsGivenInPlace) {
    const LineList three = {4, 5, 9};
    EXPECT_EQ(three.ToVector(), (std::vector<std::uint32_t>{4, 5, 9}));
    const LineList copy = three;
    EXPECT_EQ(copy, three);
    EXPECT_FALSE(copy == (LineList{4, 5}));
    EXPECT_FALSE(copy == (LineList{4, 5, 10}));
}

} // namespace
} // namespace tesmora
