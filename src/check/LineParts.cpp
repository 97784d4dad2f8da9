#include "check/LineParts.h"

#include <charconv>
#include <cstdlib>

namespace tesmora {

LineParts::LineParts() {
    parts_.reserve(16);
    numbers_.reserve(NumberRoom);
}

LineParts& LineParts::operator<<(std::int64_t number) {
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    (void)error; // 24 places hold any 64-bit value
    // The room is never outgrown, so the parts already taken stay valid.
    const std::size_t begin = numbers_.size();
    if (begin + static_cast<std::size_t>(end - digits) > NumberRoom) {
        std::abort();
    }
    for (const char* p = digits; p != end; ++p) {
        numbers_.push_back(static_cast<char16_t>(*p));
    }
    parts_.push_back(std::u16string_view(numbers_).substr(begin));
    return *this;
}

std::size_t LineParts::Length() const {
    std::size_t length = 0;
    for (const TextView& part : parts_) {
        length += part.MaxUnits();
    }
    return length;
}

void LineParts::AppendTo(std::u16string& line) const {
    for (const TextView& part : parts_) {
        part.AppendTo(line);
    }
}

void LineParts::Clear() {
    parts_.clear();
    numbers_.clear();
}

} // namespace tesmora
