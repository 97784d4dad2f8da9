#include "check/rules/FormatConversions.h"

#include "check/rules/UnitCursor.h"

#include <algorithm>
#include <array>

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
constexpr char16_t KindOf(char16_t letter) {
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
        if (!text.Has(1) || text.At(1) != u'%') {
            return true;
        }
        text.Advance(2);
    }
    return false;
}

// An argument of a text as one byte, the type and letter of the conversion
// that takes it first: a long text may take millions of them. 0 is one that
// no conversion takes.
using Argument = std::uint8_t;

constexpr std::u16string_view LengthModifiers[] = {u"",  u"hh", u"h", u"l", u"ll",
                                                   u"L", u"j",  u"z", u"t"};
// The conversion letters, then the "*" of a width or a precision.
constexpr std::u16string_view ArgumentLetters = u"diouxXeEfFgGaAcspn*";
constexpr std::size_t LetterCount = ArgumentLetters.size();
constexpr std::size_t StarLetter = LetterCount - 1;

Argument ArgumentOf(std::u16string_view length, std::size_t letter) {
    std::size_t lengthIndex = 0;
    while (LengthModifiers[lengthIndex] != length) {
        ++lengthIndex;
    }
    return static_cast<Argument>(1 + lengthIndex * LetterCount + letter);
}

constexpr Argument StarArgument = 1 + StarLetter;

Argument ValueArgument(const Conversion& conversion) {
    return ArgumentOf(conversion.type.length, ArgumentLetters.find(conversion.letter));
}

std::size_t LengthOf(Argument argument) {
    return (argument - 1u) / LetterCount;
}

char16_t LetterOf(Argument argument) {
    return ArgumentLetters[(argument - 1u) % LetterCount];
}

// The type of each argument as a number, 0 for none, so that comparing two
// is one look-up each. A "*" takes an "int", as "%d" does.
constexpr std::array<std::uint8_t, 256> TypeNumbers = [] {
    std::array<std::uint8_t, 256> numbers{};
    constexpr std::u16string_view Kinds = u"dufcspn";
    for (std::size_t length = 0; length < std::size(LengthModifiers); ++length) {
        for (std::size_t letter = 0; letter < LetterCount; ++letter) {
            const char16_t kind = letter == StarLetter ? u'd' : KindOf(ArgumentLetters[letter]);
            numbers[1 + length * LetterCount + letter] =
                static_cast<std::uint8_t>(1 + length * Kinds.size() + Kinds.find(kind));
        }
    }
    return numbers;
}();

// Taken by both with the same type, or by neither.
bool SameArgument(Argument a, Argument b) {
    return TypeNumbers[a] == TypeNumbers[b];
}

// One argument that a conversion takes, or a stray "%" (position 0).
struct Taken {
    std::uint32_t position = 0;
    Argument argument = 0;
    TextSpan source;
};

// The arguments that the conversions of a text take, one at a time, in the
// order a call takes them (the "*" ones before the value), with the stray
// "%" signs among them.
template <typename Cursor> class ArgumentStream {
public:
    explicit ArgumentStream(Cursor& text) : text_(text) {}

    /// The next argument or stray "%"; none at the end of the text.
    std::optional<Taken> Next() {
        if (next_ == count_ && !ReadConversion()) {
            return std::nullopt;
        }
        return taken_[next_++];
    }

private:
    bool ReadConversion() {
        next_ = 0;
        count_ = 0;
        if (!FindPercent(text_)) {
            return false;
        }
        const auto at = static_cast<std::uint32_t>(text_.Offset());
        ConversionReader reader(text_);
        const std::optional<Conversion> conversion = reader.Read(counter_);
        if (!conversion) {
            // The reader passed over no "%", so the search goes on from it.
            taken_[count_++] = {0, 0, TextSpan{at, 1}};
            return true;
        }
        if (conversion->width != 0) {
            taken_[count_++] = {conversion->width, StarArgument, conversion->span};
        }
        if (conversion->precision != 0) {
            taken_[count_++] = {conversion->precision, StarArgument, conversion->span};
        }
        taken_[count_++] = {conversion->value, ValueArgument(*conversion), conversion->span};
        return true;
    }

    Cursor& text_;
    std::uint32_t counter_ = 1;
    std::array<Taken, 3> taken_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
};

// The units that describe `argument`, without the ", " before it.
std::size_t DescribedUnits(Argument argument) {
    if (argument == 0 || LetterOf(argument) == u'*') {
        return 1;
    }
    return 2 + LengthModifiers[LengthOf(argument)].size();
}

// "%ls", "*", or "?" for an argument that no conversion takes, after ", "
// unless it comes `first`.
void Describe(Argument argument, bool first, std::u16string& out) {
    if (!first) {
        out += u", ";
    }
    if (argument == 0) {
        out += u'?';
    } else if (LetterOf(argument) == u'*') {
        out += u'*';
    } else {
        out += u'%';
        out += LengthModifiers[LengthOf(argument)];
        out += LetterOf(argument);
    }
}

// The arguments of a text by position, each as its first conversion takes
// it. Past the highest position that a conversion may name, each argument is
// taken once, in turn, by a conversion without a position: those are
// counted, not kept, and read again from the text when they are wanted, so
// that a text of millions of conversions is never held whole.
struct ArgumentTable {
    std::vector<Argument> arguments; ///< up to MaxPosition
    std::uint32_t highest = 0;       ///< the highest position taken
    std::size_t pastUnits = 0;       ///< the units that describe those past MaxPosition
    /// A conversion that takes an argument already taken with another type.
    std::optional<TextSpan> clash;

    /// Whether the argument of `taken` was not yet taken.
    bool Take(const Taken& taken) {
        const std::uint32_t position = taken.position;
        highest = std::max(highest, position);
        if (position > MaxPosition) {
            pastUnits += DescribedUnits(taken.argument);
            return true;
        }
        if (arguments.size() < position) {
            arguments.resize(position);
        }
        Argument& slot = arguments[position - 1];
        if (slot == 0) {
            slot = taken.argument;
            return true;
        }
        if (!SameArgument(slot, taken.argument) && !clash) {
            clash = taken.source;
        }
        return false;
    }

    /// The list of the arguments, those past the table read again from
    /// `text`, then `strays` stray "%" signs.
    ArgumentList List(const Pieces& text, std::size_t strays) {
        const std::size_t past = highest > MaxPosition ? highest - MaxPosition : 0;
        return ArgumentList(std::move(arguments), past, pastUnits, text.text, text.pieceBytes,
                            strays);
    }
};

} // namespace

ArgumentList::ArgumentList(std::vector<std::uint8_t> byPosition, std::size_t past,
                           std::size_t pastUnits, const TextView& text, std::size_t pieceBytes,
                           std::size_t strays)
    : byPosition_(std::move(byPosition)), text_(text), pieceBytes_(pieceBytes), past_(past != 0),
      strays_(strays) {
    std::size_t units = pastUnits + strays;
    for (const Argument argument : byPosition_) {
        units += DescribedUnits(argument);
    }
    const std::size_t entries = byPosition_.size() + past + strays;
    units_ = entries == 0 ? 0 : units + 2 * (entries - 1);
}

namespace {

// Makes a list a few thousand units at a time: the arguments by position,
// those past them read again from the text, then a "%" for each stray.
class ArgumentListReading final : public TextMaker::Reading {
public:
    ArgumentListReading(const std::vector<Argument>& byPosition, bool past, const TextView& text,
                        std::size_t pieceBytes, std::size_t strays)
        : byPosition_(byPosition), past_(past), text_(text), pieceBytes_(pieceBytes),
          strays_(strays) {}

    std::u16string_view Next() override {
        piece_.clear();
        if (stage_ == Stage::ByPosition) {
            for (const Argument argument : byPosition_) {
                Add(argument);
            }
            stage_ = past_ ? Stage::Past : Stage::Strays;
        }
        if (stage_ == Stage::Past && piece_.empty()) {
            if (!arguments_) {
                cursor_.emplace(text_, pieceBytes_);
                arguments_.emplace(*cursor_);
            }
            while (piece_.size() < PieceUnits) {
                const std::optional<Taken> taken = arguments_->Next();
                if (!taken) {
                    stage_ = Stage::Strays;
                    break;
                }
                if (taken->position > MaxPosition) {
                    Add(taken->argument);
                }
            }
        }
        if (stage_ == Stage::Strays && piece_.empty()) {
            for (; straysMade_ < strays_ && piece_.size() < PieceUnits; ++straysMade_) {
                piece_ += first_ ? u"%" : u", %";
                first_ = false;
            }
        }
        return piece_;
    }

private:
    static constexpr std::size_t PieceUnits = 0x1000;
    enum class Stage { ByPosition, Past, Strays };

    void Add(Argument argument) {
        Describe(argument, first_, piece_);
        first_ = false;
    }

    const std::vector<Argument>& byPosition_;
    const bool past_;
    const TextView text_;
    const std::size_t pieceBytes_;
    const std::size_t strays_;
    Stage stage_ = Stage::ByPosition;
    bool first_ = true;
    std::size_t straysMade_ = 0;
    std::u16string piece_;
    std::optional<PieceCursor> cursor_;
    std::optional<ArgumentStream<PieceCursor>> arguments_;
};

} // namespace

std::unique_ptr<TextMaker::Reading> ArgumentList::Read() const {
    return std::make_unique<ArgumentListReading>(byPosition_, past_, text_, pieceBytes_, strays_);
}

namespace {

// Whether `a` and `b` have the same conversions, at least one, taking the
// same arguments one by one in the same order, and no stray "%": the common
// case, found without building the argument lists.
template <typename CursorA, typename CursorB> bool SameInOrder(CursorA& a, CursorB& b) {
    bool any = false;
    std::uint32_t nextA = 1;
    std::uint32_t nextB = 1;
    for (;;) {
        const bool foundA = FindPercent(a);
        const bool foundB = FindPercent(b);
        if (foundA != foundB) {
            return false;
        }
        if (!foundA) {
            return any;
        }
        any = true;
        // Most conversions are a letter right after the "%" that takes the
        // next argument, as the reader's own first step finds: compared
        // without building them.
        const char16_t kindA = a.Has(1) ? KindOf(a.At(1)) : char16_t{0};
        const char16_t kindB = b.Has(1) ? KindOf(b.At(1)) : char16_t{0};
        if (kindA != 0 && kindB != 0) {
            if (kindA != kindB || nextA != nextB) {
                return false;
            }
            ++nextA;
            ++nextB;
            a.Advance(2);
            b.Advance(2);
            continue;
        }
        // A stray "%" fails.
        ConversionReader readerA(a);
        const std::optional<Conversion> x = readerA.Read(nextA);
        ConversionReader readerB(b);
        const std::optional<Conversion> y = readerB.Read(nextB);
        if (!x || !y || x->type != y->type || x->value != y->value || x->width != y->width ||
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

// The reference's next argument past MaxPosition; none at its end. It has
// no stray "%".
template <typename Cursor> Argument NextPastArgument(ArgumentStream<Cursor>& reference) {
    while (const std::optional<Taken> taken = reference.Next()) {
        if (taken->position > MaxPosition) {
            return taken->argument;
        }
    }
    return 0;
}

// The check of texts whose conversions differ, or the reference's is no
// format text. Kept out of line, so that the common case stays small. The
// lists of a fault read `referenceText` and `translationText` again.
template <typename Text>
[[gnu::noinline]] FormatCheck CompareArguments(const Text& reference, const Text& translation,
                                               const Pieces& referenceText,
                                               const Pieces& translationText) {
    FormatCheck check;
    // The reference is the format being matched.
    ArgumentTable want;
    {
        auto at = CursorOf(reference);
        ArgumentStream arguments(at);
        while (const std::optional<Taken> taken = arguments.Next()) {
            if (taken->position == 0) {
                return check; // a stray "%": no format text
            }
            want.Take(*taken);
        }
    }
    if (want.highest == 0) {
        return check;
    }
    check.applies = true;

    ArgumentTable have;
    // The reference's arguments past the table, read beside the translation's.
    auto referencePast = CursorOf(reference);
    ArgumentStream wantPast(referencePast);
    std::optional<TextSpan> firstStray;
    std::size_t strays = 0;
    // The lowest argument that the translation takes first with a type that
    // the reference's lacks, and the conversion that takes it.
    std::uint32_t differs = 0;
    std::optional<TextSpan> differsAt;
    {
        auto at = CursorOf(translation);
        ArgumentStream arguments(at);
        while (const std::optional<Taken> taken = arguments.Next()) {
            if (taken->position == 0) {
                firstStray = firstStray ? firstStray : taken->source;
                ++strays;
                continue;
            }
            const std::uint32_t position = taken->position;
            Argument wanted = 0;
            if (position > MaxPosition) {
                wanted = NextPastArgument(wantPast);
            } else if (position <= want.arguments.size()) {
                wanted = want.arguments[position - 1];
            }
            if (have.Take(*taken) && (differs == 0 || position < differs) &&
                !SameArgument(wanted, taken->argument)) {
                differs = position;
                differsAt = taken->source;
            }
        }
    }

    // Past the tables, every argument was compared as it was read.
    const std::vector<Argument>& wanted = want.arguments;
    const std::vector<Argument>& had = have.arguments;
    bool mismatch = differs != 0 || want.highest != have.highest;
    for (std::size_t i = 0; !mismatch && i < std::max(wanted.size(), had.size()); ++i) {
        mismatch = i >= wanted.size() || i >= had.size() || !SameArgument(wanted[i], had[i]);
    }
    check.fault = mismatch || strays != 0 || have.clash.has_value();
    if (!check.fault) {
        return check;
    }
    check.span = firstStray ? firstStray : have.clash ? have.clash : differsAt;
    check.expected = want.List(referenceText, 0);
    check.found = have.List(translationText, strays);
    return check;
}

// Each reading starts from a fresh cursor: the common case takes one pass.
template <typename Text>
FormatCheck CheckFormatOf(const Text& reference, const Text& translation,
                          const Pieces& referenceText, const Pieces& translationText) {
    // The common case first: it finds the reference's first "%" itself.
    auto a = CursorOf(reference);
    auto b = CursorOf(translation);
    if (SameInOrder(a, b)) {
        FormatCheck check;
        check.applies = true;
        return check;
    }
    return CompareArguments(reference, translation, referenceText, translationText);
}

} // namespace

constexpr std::array<char16_t, 256> LetterKinds = [] {
    std::array<char16_t, 256> kinds{};
    for (std::size_t byte = 0; byte < kinds.size(); ++byte) {
        kinds[byte] = KindOf(static_cast<char16_t>(byte));
    }
    return kinds;
}();

FormatCheck CheckFormat(const TextView& reference, const TextView& translation,
                        std::size_t pieceBytes) {
    const Pieces referenceText{reference, pieceBytes};
    const Pieces translationText{translation, pieceBytes};
    if (reference.IsDecoded() && translation.IsDecoded()) {
        return CheckFormatOf(reference.Units(), translation.Units(), referenceText,
                             translationText);
    }
    if (reference.IsStored() && translation.IsStored()) {
        // The common case needs no position and reads only ASCII: the bytes
        // answer it without a decode. Any other is read in units.
        ByteCursor a(reference.Bytes());
        ByteCursor b(translation.Bytes());
        if (SameInOrder(a, b)) {
            FormatCheck check;
            check.applies = true;
            return check;
        }
        return CompareArguments(referenceText, translationText, referenceText, translationText);
    }
    return CheckFormatOf(referenceText, translationText, referenceText, translationText);
}

} // namespace tesmora::rules
