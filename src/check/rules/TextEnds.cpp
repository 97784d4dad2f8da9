#include "check/rules/TextEnds.h"

#include "check/rules/Characters.h"

namespace tesmora::rules {

TextEnds::TextEnds(const TextView& text, std::size_t pieceBytes) {
    struct KeptUnit {
        char16_t unit = 0;
        Stretch stretch;
    };
    std::array<KeptUnit, HeadUnits> head{};
    std::array<KeptUnit, TailUnits> tail{}; // a ring: the last TailUnits after the head
    std::size_t heads = 0;
    std::size_t tails = 0;
    bool afterBlank = false;
    auto last = [&]() -> KeptUnit& {
        return tails == 0 ? head[heads - 1] : tail[(tails - 1) % TailUnits];
    };
    auto take = [&](char16_t unit, std::uint32_t at) {
        const bool blank = IsBlank(unit);
        if (blank && afterBlank) {
            ++last().stretch.length;
        } else if (heads < HeadUnits) {
            head[heads++] = {unit, {at, 1}};
        } else {
            tail[tails++ % TailUnits] = {unit, {at, 1}};
        }
        afterBlank = blank;
    };
    std::uint32_t at = 0;
    TextReader reader(text, pieceBytes);
    for (std::u16string_view piece = reader.Next(); !piece.empty(); piece = reader.Next()) {
        // The head, and the end of a run of blanks that a kept unit stands for.
        std::size_t i = 0;
        for (; i < piece.size() && (heads < HeadUnits || (afterBlank && IsBlank(piece[i]))); ++i) {
            take(piece[i], at + static_cast<std::uint32_t>(i));
        }
        // Past the head only the last TailUnits units kept can matter: look
        // for where they start from the piece's end, and pass over the rest.
        std::size_t from = piece.size();
        for (std::size_t starts = 0; from > i && starts <= TailUnits;) {
            --from;
            const bool continues =
                IsBlank(piece[from]) && (from > i ? IsBlank(piece[from - 1]) : afterBlank);
            starts += continues ? 0 : 1;
        }
        if (from > i) {
            afterBlank = false; // `from` starts a unit kept
        }
        for (i = from; i < piece.size(); ++i) {
            take(piece[i], at + static_cast<std::uint32_t>(i));
        }
        at += static_cast<std::uint32_t>(piece.size());
    }
    size_ = at;
    auto keep = [&](const KeptUnit& kept) {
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
