#include "check/rules/FormatConversions.h"

#include "util/ByteScan.h"

#include <algorithm>

namespace tesmora::rules {
namespace {

// Argument positions beyond this are no conversion: no C library takes them.
constexpr std::uint32_t MaxPosition = 999;

// The flags "-+ #0'I".
bool IsFlag(char16_t c) {
    switch (c) {
    case u'-':
    case u'+':
    case u' ':
    case u'#':
    case u'0':
    case u'\'':
    case u'I':
        return true;
    default:
        return false;
    }
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The class of a conversion letter; 0 for a character that is none.
char16_t KindOf(char16_t letter) {
    switch (letter) {
    case u'd':
    case u'i':
        return u'd';
    case u'o':
    case u'u':
    case u'x':
    case u'X':
        return u'u';
    case u'e':
    case u'E':
    case u'f':
    case u'F':
    case u'g':
    case u'G':
    case u'a':
    case u'A':
        return u'f';
    case u'c':
    case u's':
    case u'p':
    case u'n':
        return letter;
    default:
        return 0;
    }
}

// Reads one conversion from the "%" at `text[at]`, the "%%" excepted.
class ConversionReader {
public:
    ConversionReader(std::u16string_view text, std::size_t at) : text_(text), at_(at + 1) {}

    /// The conversion, its arguments counted on from `next`; none when the
    /// "%" starts no conversion.
    std::optional<Conversion> Read(std::uint32_t& next) {
        Conversion conversion;
        const std::size_t start = at_ - 1;
        // Most conversions are a letter right after the "%": no digit, flag,
        // "*", "." or length letter is a conversion letter, so nothing else
        // can stand between them.
        if (at_ < text_.size() && KindOf(text_[at_]) != 0) {
            conversion.letter = text_[at_];
            conversion.type.kind = KindOf(conversion.letter);
            ++at_;
            conversion.value = next++;
            conversion.span = {static_cast<std::uint32_t>(start), 2};
            return conversion;
        }
        const std::uint32_t position = Position();
        if (position == Invalid) {
            return std::nullopt;
        }
        while (at_ < text_.size() && IsFlag(text_[at_])) {
            ++at_;
        }
        if (!Amount(conversion.width)) {
            return std::nullopt;
        }
        if (At(u'.')) {
            ++at_;
            if (!Amount(conversion.precision)) {
                return std::nullopt;
            }
        }
        conversion.type.length = Length();
        if (at_ >= text_.size() || KindOf(text_[at_]) == 0) {
            return std::nullopt;
        }
        conversion.letter = text_[at_];
        conversion.type.kind = KindOf(conversion.letter);
        ++at_;
        // Without positions the "*" arguments come before the value, in order.
        if (conversion.width == Star) {
            conversion.width = next++;
        }
        if (conversion.precision == Star) {
            conversion.precision = next++;
        }
        conversion.value = position != 0 ? position : next++;
        conversion.span = {static_cast<std::uint32_t>(start),
                           static_cast<std::uint32_t>(at_ - start)};
        return conversion;
    }

    /// Where reading stopped.
    std::size_t End() const { return at_; }

private:
    static constexpr std::uint32_t Invalid = 0xFFFFFFFF;
    static constexpr std::uint32_t Star = 0xFFFFFFFE;

    bool At(char16_t c) const { return at_ < text_.size() && text_[at_] == c; }

    // A "n$" position: 0 when there is none, Invalid when it is out of range.
    std::uint32_t Position() {
        std::size_t end = at_;
        std::uint32_t value = 0;
        while (end < text_.size() && IsDigit(text_[end]) && value <= MaxPosition) {
            value = value * 10 + static_cast<std::uint32_t>(text_[end] - u'0');
            ++end;
        }
        if (end == at_ || end >= text_.size() || text_[end] != u'$') {
            return 0;
        }
        at_ = end + 1;
        return value == 0 || value > MaxPosition ? Invalid : value;
    }

    // A width or a precision: digits, or "*" with an optional "m$". Sets
    // `argument` to the "*"'s argument, Star to count it on; false when the
    // position is out of range.
    bool Amount(std::uint32_t& argument) {
        if (At(u'*')) {
            ++at_;
            const std::uint32_t position = Position();
            if (position == Invalid) {
                return false;
            }
            argument = position != 0 ? position : Star;
            return true;
        }
        while (at_ < text_.size() && IsDigit(text_[at_])) {
            ++at_;
        }
        return true;
    }

    // Decided on the first letter, as most conversions have no length and
    // are read on every text.
    std::u16string_view Length() {
        if (at_ >= text_.size()) {
            return {};
        }
        const bool doubled = at_ + 1 < text_.size() && text_[at_ + 1] == text_[at_];
        std::u16string_view length;
        switch (text_[at_]) {
        case u'h':
            length = doubled ? u"hh" : u"h";
            break;
        case u'l':
            length = doubled ? u"ll" : u"l";
            break;
        case u'q': // the old spelling of "ll"
            ++at_;
            return u"ll";
        case u'L':
            length = u"L";
            break;
        case u'j':
            length = u"j";
            break;
        case u'z':
            length = u"z";
            break;
        case u't':
            length = u"t";
            break;
        default:
            return {};
        }
        at_ += length.size();
        return length;
    }

    std::u16string_view text_;
    std::size_t at_;
};

// One argument of a text: its type and the conversion that takes it first.
struct Argument {
    bool taken = false;
    bool star = false;
    ArgumentType type;
    char16_t letter = u'd';
    TextSpan source;
};

struct ArgumentList {
    std::vector<Argument> arguments;
    /// A conversion that takes an argument already taken with another type.
    std::optional<TextSpan> clash;
};

void Take(ArgumentList& list, std::uint32_t position, const Argument& argument) {
    if (list.arguments.size() < position) {
        list.arguments.resize(position);
    }
    Argument& slot = list.arguments[position - 1];
    if (!slot.taken) {
        slot = argument;
    } else if (slot.type != argument.type && !list.clash) {
        list.clash = argument.source;
    }
}

ArgumentList ArgumentsOf(const FormatText& format) {
    ArgumentList list;
    for (const Conversion& conversion : format.conversions) {
        const Argument star{true, true, ArgumentType{}, u'*', conversion.span};
        if (conversion.width != 0) {
            Take(list, conversion.width, star);
        }
        if (conversion.precision != 0) {
            Take(list, conversion.precision, star);
        }
        Take(list, conversion.value,
             Argument{true, false, conversion.type, conversion.letter, conversion.span});
    }
    return list;
}

bool SameArgument(const Argument& a, const Argument& b) {
    return a.taken == b.taken && (!a.taken || a.type == b.type);
}

// "%d, %ls, *"; an argument that no conversion takes is "?".
std::u16string Describe(const ArgumentList& list, std::size_t strays) {
    std::u16string out;
    auto separate = [&] {
        if (!out.empty()) {
            out += u", ";
        }
    };
    for (const Argument& argument : list.arguments) {
        separate();
        if (!argument.taken) {
            out += u'?';
        } else if (argument.star) {
            out += u'*';
        } else {
            out += u'%';
            out += argument.type.length;
            out += argument.letter;
        }
    }
    for (std::size_t i = 0; i < strays; ++i) {
        separate();
        out += u'%';
    }
    return out;
}

// Whether `a` and `b` have the same conversions, at least one, taking the
// same arguments one by one in the same order, and no stray "%": the common
// case, found without building the argument lists.
bool SameInOrder(std::u16string_view a, std::u16string_view b) {
    bool any = false;
    std::uint32_t nextA = 1;
    std::uint32_t nextB = 1;
    std::size_t atA = 0;
    std::size_t atB = 0;
    // The next conversion of `text` from `at`; none at the end; a stray "%" fails.
    auto next = [](std::u16string_view text, std::size_t& at, std::uint32_t& counter,
                   bool& stray) -> std::optional<Conversion> {
        for (at = scan::FindUnit(text, u'%', at); at != std::u16string_view::npos;
             at = scan::FindUnit(text, u'%', at)) {
            if (at + 1 < text.size() && text[at + 1] == u'%') {
                at += 2;
                continue;
            }
            ConversionReader reader(text, at);
            std::optional<Conversion> conversion = reader.Read(counter);
            stray = !conversion;
            at = reader.End();
            return conversion;
        }
        return std::nullopt;
    };
    for (;;) {
        bool strayA = false;
        bool strayB = false;
        const std::optional<Conversion> x = next(a, atA, nextA, strayA);
        const std::optional<Conversion> y = next(b, atB, nextB, strayB);
        if (strayA || strayB || x.has_value() != y.has_value()) {
            return false;
        }
        if (!x) {
            return any;
        }
        any = true;
        if (x->type != y->type || x->value != y->value || x->width != y->width ||
            x->precision != y->precision) {
            return false;
        }
    }
}

} // namespace

FormatText ReadFormat(std::u16string_view text) {
    FormatText format;
    std::uint32_t next = 1;
    for (std::size_t at = scan::FindUnit(text, u'%'); at != std::u16string_view::npos;
         at = scan::FindUnit(text, u'%', at)) {
        if (at + 1 < text.size() && text[at + 1] == u'%') {
            at += 2;
            continue;
        }
        ConversionReader reader(text, at);
        if (std::optional<Conversion> conversion = reader.Read(next)) {
            format.conversions.push_back(*conversion);
            at = reader.End();
        } else {
            format.strays.push_back({static_cast<std::uint32_t>(at), 1});
            ++at;
        }
    }
    return format;
}

FormatCheck CheckFormat(std::u16string_view reference, std::u16string_view translation) {
    FormatCheck check;
    // The common case first: it finds the reference's first "%" itself.
    if (SameInOrder(reference, translation)) {
        check.applies = true;
        return check;
    }
    if (scan::FindUnit(reference, u'%') == std::u16string_view::npos) {
        return check;
    }
    const FormatText expected = ReadFormat(reference);
    if (!expected.IsFormat()) {
        return check;
    }
    check.applies = true;
    const FormatText found = ReadFormat(translation);
    const ArgumentList want = ArgumentsOf(expected);
    const ArgumentList have = ArgumentsOf(found);

    std::optional<TextSpan> differs;
    bool mismatch = false;
    for (std::size_t i = 0; i < std::max(want.arguments.size(), have.arguments.size()); ++i) {
        if (i >= want.arguments.size() || i >= have.arguments.size() ||
            !SameArgument(want.arguments[i], have.arguments[i])) {
            mismatch = true;
            if (i < have.arguments.size() && have.arguments[i].taken) {
                differs = have.arguments[i].source;
                break;
            }
        }
    }
    check.fault = mismatch || !found.strays.empty() || have.clash.has_value();
    if (!check.fault) {
        return check;
    }
    check.span = !found.strays.empty() ? std::optional<TextSpan>(found.strays.front())
                 : have.clash          ? have.clash
                                       : differs;
    check.expected = Describe(want, 0);
    check.found = Describe(have, found.strays.size());
    return check;
}

} // namespace tesmora::rules
