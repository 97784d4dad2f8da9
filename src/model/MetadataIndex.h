#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace tesmora {

/// Where one metadata entry's key and value stand in a pool of code units,
/// the value right after the key, and the entry's 1-based line.
struct MetadataPlace {
    bool found = false;
    std::size_t begin = 0;
    std::size_t keyLength = 0;
    std::size_t valueLength = 0;
    std::uint32_t lineNumber = 0;
};

/// The metadata entries of a file in file order, at a few bytes each: every
/// entry is four variable-length numbers, the distance from the end of the
/// entry before it in the pool, the key's length, the value's length and the
/// distance from the line of the entry before it. They read backwards as
/// well, so a lookup can stop at the last entry of a name.
class MetadataIndex {
public:
    /// Forgets every entry; keeps the room, for the next file.
    void Clear();

    /// Appends an entry whose key starts at `begin` in the pool, after the
    /// end of the entry before it.
    void Append(std::size_t begin, std::size_t keyLength, std::size_t valueLength,
                std::uint32_t lineNumber);

    /// The number of entries.
    std::size_t Count() const { return count_; }

    /// Entry `index` (0-based, below Count()); walks the entries before it.
    MetadataPlace At(std::size_t index) const;

    /// Hands every entry to `visit`, in file order.
    void Visit(const std::function<void(const MetadataPlace&)>& visit) const;

    /// The last entry whose key in `pool` equals `key`; not found when none does.
    MetadataPlace FindLast(std::u16string_view key, const char16_t* pool) const;

private:
    std::vector<std::uint8_t> numbers_;
    std::size_t count_ = 0;
    std::size_t end_ = 0;
    std::uint32_t lastLine_ = 0;
};

} // namespace tesmora
