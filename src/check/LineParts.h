#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora {

/// The parts of one report line, in order: views of the texts where they are
/// stored, so that a long text is never copied, and of the numbers, which are
/// written out here. The views last while the texts and this object do.
class LineParts {
public:
    LineParts();

    /// Adds a text.
    LineParts& operator<<(std::u16string_view part);
    /// Adds a number in decimal.
    LineParts& operator<<(std::int64_t number);

    /// The parts so far.
    std::span<const std::u16string_view> Parts() const { return parts_; }
    /// The length of the line, in code units.
    std::size_t Length() const;
    /// Appends the whole line to `line`.
    void AppendTo(std::u16string& line) const;
    /// Starts a new line.
    void Clear();

private:
    // A line holds at most three numbers of at most 20 digits.
    static constexpr std::size_t NumberRoom = 0x80;

    std::vector<std::u16string_view> parts_;
    std::u16string numbers_;
};

} // namespace tesmora
