#pragma once

#include "check/TextSpan.h"
#include "model/TextView.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tesmora::rules {

/// The two ends of a text in little room, for the rules that look only
/// there: its first and last few units, each run of blanks kept as its first
/// blank, read piece by piece. The rules read these units as they would the
/// text, since no run of blanks is told by its length and none looks further
/// in than a few characters; a span found in them maps back onto the text.
class TextEnds {
public:
    /// The ends of `text`, read `pieceBytes` bytes at a time.
    TextEnds(const TextView& text, std::size_t pieceBytes);

    /// The units kept, in text order.
    std::u16string_view Units() const { return units_; }
    /// The stretch of the text that `span` of Units() stands for.
    TextSpan InText(TextSpan span) const;

private:
    // Where each kept unit stood in the text, and how many units it stands for.
    struct Stretch {
        std::uint32_t start = 0;
        std::uint32_t length = 0;
    };
    // An ellipsis behind a shortcut suffix and blanks lies ten units from
    // the end; a run of leading blanks is the first.
    static constexpr std::size_t HeadUnits = 4;
    static constexpr std::size_t TailUnits = 16;

    std::u16string units_;
    std::array<Stretch, HeadUnits + TailUnits> stretches_{};
    std::uint32_t size_ = 0;
};

} // namespace tesmora::rules
