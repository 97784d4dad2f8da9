#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

/// The byte scans that loading and decoding spend their time in, sixteen
/// bytes per step where the processor allows it.
namespace tesmora::scan {

/// The length of the ASCII run at the start of `bytes`.
std::size_t AsciiPrefix(std::string_view bytes);

/// The position of the first `unit` in `text` at or after `from`; npos when none is.
std::size_t FindUnit(std::u16string_view text, char16_t unit, std::size_t from = 0);

/// How often two code units occur in a text.
struct UnitCounts {
    std::size_t first = 0;
    std::size_t second = 0;
};

/// How often `first` and `second` occur in `text`, counted in one pass.
UnitCounts CountUnits(std::u16string_view text, char16_t first, char16_t second);

/// How often the bytes `first` and `second` occur in `bytes`, counted in one pass.
UnitCounts CountBytes(std::string_view bytes, char first, char second);

/// Finds the line ends of a language file, CR and LF. It marks where they
/// stand in a 64-byte block at once, so the bytes between them cost almost nothing.
class LineEndScanner {
public:
    /// A scanner over `bytes` whose first search starts at or after `from`.
    LineEndScanner(std::string_view bytes, std::size_t from)
        : data_(bytes.data()), size_(bytes.size()) {
        Load(from - from % BlockSize);
    }

    /// The position of the first CR or LF at or after `from`; the size when
    /// none is. `from` lies past what an earlier call returned: a scanner only goes forward.
    std::size_t Next(std::size_t from) {
        for (;;) {
            if (from >= base_ + BlockSize) {
                if (from >= size_) {
                    return size_;
                }
                Load(from - from % BlockSize);
            }
            const std::uint64_t ahead = marks_ & (~std::uint64_t{0} << (from - base_));
            if (ahead != 0) {
                return base_ + static_cast<std::size_t>(std::countr_zero(ahead));
            }
            from = base_ + BlockSize;
        }
    }

private:
    static constexpr std::size_t BlockSize = 64;

    void Load(std::size_t base) {
        base_ = base;
        marks_ = Marks(data_ + base, std::min(BlockSize, size_ - base));
    }
    // The line ends among the `length` bytes at `block`, one bit each. Static,
    // so that the scanner's state stays in registers across the call.
    static std::uint64_t Marks(const char* block, std::size_t length);

    const char* data_;
    std::size_t size_;
    std::size_t base_ = 0;
    std::uint64_t marks_ = 0;
};

} // namespace tesmora::scan
