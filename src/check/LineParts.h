#pragma once

#include "model/TextView.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora {

/// The parts of one report line, in order: views of the texts where they are
/// stored, so that a long text is never copied (a long one perhaps still
/// undecoded), and of the numbers, which are written out here. The views
/// last while the texts and this object do.
class LineParts {
public:
    LineParts();

    /// Adds a text.
    LineParts& operator<<(TextView part) {
        parts_.push_back(part);
        return *this;
    }
    /// Adds a number in decimal.
    LineParts& operator<<(std::int64_t number);

    /// The parts so far.
    std::span<const TextView> Parts() const { return parts_; }
    /// The most code units the line takes: its length, when no part is still undecoded.
    std::size_t Length() const;
    /// Appends the whole line to `line`.
    void AppendTo(std::u16string& line) const;
    /// Starts a new line.
    void Clear();

private:
    // A line holds at most three numbers of at most 20 digits.
    static constexpr std::size_t NumberRoom = 0x80;

    std::vector<TextView> parts_;
    std::u16string numbers_;
};

} // namespace tesmora
