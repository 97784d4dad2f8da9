#pragma once

#include "model/TextView.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace tesmora::rules {

/// The metadata names that the tool reads, in the order the report checks them.
std::span<const std::u16string_view> ReadMetadataNames();

/// The name that the metadata line named `name` was meant to set: one of the
/// four that the tool reads, when `name` is not that name but equals it
/// ignoring case and blanks, or is close to it (one edit from "date", two
/// from the longer names; an edit inserts, deletes or replaces a character,
/// or swaps two neighbours). None for a name that is read or any other name.
/// A stored name is read `pieceBytes` bytes at a time, and only until it
/// holds too many characters other than blanks to be close to any.
std::optional<std::u16string_view>
IntendedMetadataName(const TextView& name, std::size_t pieceBytes = TextReader::PieceBytes);

/// The edits that turn `a` into `b`: insertions, deletions, replacements and
/// swaps of two neighbours, no character edited twice.
std::size_t EditDistance(std::u16string_view a, std::u16string_view b);

} // namespace tesmora::rules
