#include "check/rules/FormatConversions.h"

#include "check/rules/UnitCursor.h"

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

// Reads one conversion from the "%" under the cursor, the "%%" excepted,
// and leaves the cursor where reading stopped. It reads forward and looks
// two units ahead at most, so that a text read piece by piece reads as the
// whole would.
template <typename Cursor> class ConversionReader {
public:
    explicit ConversionReader(Cursor& text) : text_(text) {}

    /// The conversion, its arguments counted on from `next`; none when the
    /// "%" starts no conversion.
    std::optional<Conversion> Read(std::uint32_t& next) {
        Conversion conversion;
        const std::size_t start = text_.Offset();
        text_.Advance();
        // Most conversions are a letter right after the "%": no digit, flag,
        // "*", "." or length letter is a conversion letter, so nothing else
        // can stand between them.
        if (text_.Has() && KindOf(text_.At()) != 0) {
            conversion.letter = text_.At();
            conversion.type.kind = KindOf(conversion.letter);
            text_.Advance();
            conversion.value = next++;
            conversion.span = {static_cast<std::uint32_t>(start), 2};
            return conversion;
        }
        // An "n$" position, or digits that are "0" flags and a width.
        const Digits lead = ReadDigits();
        std::uint32_t position = 0;
        if (lead.count != 0 && At(u'$')) {
            text_.Advance();
            if (lead.value == 0 || lead.value > MaxPosition) {
                return std::nullopt;
            }
            position = lead.value;
        }
        if (position == 0 && lead.nonZero) {
            SkipDigits(); // a width: no flag comes after it
        } else {
            while (text_.Has() && IsFlag(text_.At())) {
                text_.Advance();
            }
            if (!Amount(conversion.width)) {
                return std::nullopt;
            }
        }
        if (At(u'.')) {
            text_.Advance();
            if (!Amount(conversion.precision)) {
                return std::nullopt;
            }
        }
        conversion.type.length = Length();
        if (!text_.Has() || KindOf(text_.At()) == 0) {
            return std::nullopt;
        }
        conversion.letter = text_.At();
        conversion.type.kind = KindOf(conversion.letter);
        text_.Advance();
        // Without positions the "*" arguments come before the value, in order.
        if (conversion.width == Star) {
            conversion.width = next++;
        }
        if (conversion.precision == Star) {
            conversion.precision = next++;
        }
        conversion.value = position != 0 ? position : next++;
        conversion.span = {static_cast<std::uint32_t>(start),
                           static_cast<std::uint32_t>(text_.Offset() - start)};
        return conversion;
    }

private:
    static constexpr std::uint32_t Star = 0xFFFFFFFE;
    bool At(char16_t c) { return text_.Has() && text_.At() == c; }

    struct Digits {
        std::size_t count = 0;
        std::uint32_t value = 0;
        bool nonZero = false;
    };

    // The digits that may make a position, read until they pass the highest
    // one. They are read, not looked at: a reader that finds no "$" after
    // them goes on as if they were flags and a width, without going back.
    Digits ReadDigits() {
        Digits digits;
        while (text_.Has() && IsDigit(text_.At()) && digits.value <= MaxPosition) {
            digits.value = digits.value * 10 + static_cast<std::uint32_t>(text_.At() - u'0');
            digits.nonZero = digits.nonZero || text_.At() != u'0';
            ++digits.count;
            text_.Advance();
        }
        return digits;
    }

    void SkipDigits() {
        while (text_.Has() && IsDigit(text_.At())) {
            text_.Advance();
        }
    }

    // A width or a precision: digits, or "*" with an optional "m$". Sets
    // `argument` to the "*"'s argument, Star to count it on; false when the
    // "*" is followed by digits that make no position.
    bool Amount(std::uint32_t& argument) {
        if (!At(u'*')) {
            SkipDigits();
            return true;
        }
        text_.Advance();
        const Digits digits = ReadDigits();
        if (digits.count == 0) {
            argument = Star;
            return true;
        }
        if (!At(u'$') || digits.value == 0 || digits.value > MaxPosition) {
            return false;
        }
        text_.Advance();
        argument = digits.value;
        return true;
    }

    // Decided on the first letter, as most conversions have no length and
    // are read on every text.
    std::u16string_view Length() {
        const std::u16string_view ahead = text_.Ahead(2);
        if (ahead.empty()) {
            return {};
        }
        const bool doubled = ahead.size() > 1 && ahead[1] == ahead[0];
        std::u16string_view length;
        switch (ahead[0]) {
        case u'h':
            length = doubled ? u"hh" : u"h";
            break;
        case u'l':
            length = doubled ? u"ll" : u"l";
            break;
        case u'q': // the old spelling of "ll"
            text_.Advance();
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
        text_.Advance(length.size());
        return length;
    }

    Cursor& text_;
};

// Moves `text` to its next conversion or stray "%", "%%" passed over; false
// at the end.
template <typename Cursor> bool FindPercent(Cursor& text) {
    while (text.Find(u'%')) {
        const std::u16string_view ahead = text.Ahead(2);
        if (ahead.size() < 2 || ahead[1] != u'%') {
            return true;
        }
        text.Advance(2);
    }
    return false;
}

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
template <typename CursorA, typename CursorB> bool SameInOrder(CursorA& a, CursorB& b) {
    bool any = false;
    std::uint32_t nextA = 1;
    std::uint32_t nextB = 1;
    // The next conversion of `text`; none at the end; a stray "%" fails.
    auto next = [](auto& text, std::uint32_t& counter, bool& stray) -> std::optional<Conversion> {
        if (!FindPercent(text)) {
            return std::nullopt;
        }
        ConversionReader reader(text);
        std::optional<Conversion> conversion = reader.Read(counter);
        stray = !conversion;
        return conversion;
    };
    for (;;) {
        bool strayA = false;
        bool strayB = false;
        const std::optional<Conversion> x = next(a, nextA, strayA);
        const std::optional<Conversion> y = next(b, nextB, strayB);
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

template <typename Cursor> FormatText ReadFormatAt(Cursor& text) {
    FormatText format;
    std::uint32_t next = 1;
    while (FindPercent(text)) {
        const std::size_t at = text.Offset();
        ConversionReader reader(text);
        if (std::optional<Conversion> conversion = reader.Read(next)) {
            format.conversions.push_back(*conversion);
        } else {
            // The reader passed over no "%", so the search goes on from it.
            format.strays.push_back({static_cast<std::uint32_t>(at), 1});
        }
    }
    return format;
}

} // namespace

FormatText ReadFormat(std::u16string_view text) {
    ViewCursor cursor(text);
    return ReadFormatAt(cursor);
}

namespace {

// Each reading starts from a fresh cursor: the common case takes one pass.
template <typename Text> FormatCheck CheckFormatOf(const Text& reference, const Text& translation) {
    FormatCheck check;
    // The common case first: it finds the reference's first "%" itself.
    {
        auto a = CursorOf(reference);
        auto b = CursorOf(translation);
        if (SameInOrder(a, b)) {
            check.applies = true;
            return check;
        }
    }
    auto expectedAt = CursorOf(reference);
    if (!expectedAt.Find(u'%')) {
        return check;
    }
    const FormatText expected = ReadFormatAt(expectedAt);
    if (!expected.IsFormat()) {
        return check;
    }
    check.applies = true;
    auto foundAt = CursorOf(translation);
    const FormatText found = ReadFormatAt(foundAt);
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

} // namespace

FormatCheck CheckFormat(const TextView& reference, const TextView& translation,
                        std::size_t pieceBytes) {
    if (!reference.IsStored() && !translation.IsStored()) {
        return CheckFormatOf(reference.Units(), translation.Units());
    }
    return CheckFormatOf(Pieces{reference, pieceBytes}, Pieces{translation, pieceBytes});
}

} // namespace tesmora::rules
