#include "check/rules/TextEnds.h"

#include "check/rules/Characters.h"

namespace tesmora::rules {

TextEnds::TextEnds(const TextView& text, std::size_t pieceBytes) {
    struct Kept {
        char16_t unit = 0;
        Stretch stretch;
    };
    std::array<Kept, HeadUnits> head{};
    std::array<Kept, TailUnits> tail{}; // a ring: the last TailUnits after the head
    std::size_t heads = 0;
    std::size_t tails = 0;
    bool afterBlank = false;
    auto last = [&]() -> Kept& {
        return tails == 0 ? head[heads - 1] : tail[(tails - 1) % TailUnits];
    };
    std::uint32_t at = 0;
    TextReader reader(text, pieceBytes);
    for (std::u16string_view piece = reader.Next(); !piece.empty(); piece = reader.Next()) {
        for (const char16_t unit : piece) {
            const bool blank = IsBlank(unit);
            if (blank && afterBlank) {
                ++last().stretch.length;
            } else if (heads < HeadUnits) {
                head[heads++] = {unit, {at, 1}};
            } else {
                tail[tails++ % TailUnits] = {unit, {at, 1}};
            }
            afterBlank = blank;
            ++at;
        }
    }
    size_ = at;
    auto keep = [&](const Kept& kept) {
        stretches_[units_.size()] = kept.stretch;
        units_.push_back(kept.unit);
    };
    for (std::size_t i = 0; i < heads; ++i) {
        keep(head[i]);
    }
    const std::size_t first = tails > TailUnits ? tails - TailUnits : 0;
    for (std::size_t i = first; i < tails; ++i) {
        keep(tail[i % TailUnits]);
    }
}

TextSpan TextEnds::InText(TextSpan span) const {
    if (span.length == 0) {
        return {span.start < units_.size() ? stretches_[span.start].start : size_, 0};
    }
    const Stretch& from = stretches_[span.start];
    const Stretch& to = stretches_[span.start + span.length - 1];
    return {from.start, to.start + to.length - from.start};
}

} // namespace tesmora::rules
