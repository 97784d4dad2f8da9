#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The text helpers of the file dialogs: the filter list that the dialogs are
/// given, and the trimming of the NUL-padded buffers they answer in.
namespace tesmora::detail {

/// Filters of this many characters or more do not fit the 16-bit counter
/// that walks them.
inline constexpr std::size_t FilterCounterLimit = 0x7FFF;

/// The characters of `text` before its first NUL; all of it when there is none.
std::u16string TrimAtNul(std::u16string_view text);

/// The dialogs' filter list for `filter`: every "|" and ":" becomes a NUL and
/// two NULs close the list. Throws std::overflow_error for a filter of
/// FilterCounterLimit characters or more.
std::u16string BuildFilterList(std::u16string_view filter);

/// The piece of `filterList` that the 1-based `index` selects: a description,
/// a NUL and its pattern for the pairs of the list. Indexes past the end wrap
/// around or give the empty text, as the walk over the list falls; an index
/// below 1 gives the empty text.
std::u16string PickFilterPattern(std::u16string_view filterList, std::int32_t index);

} // namespace tesmora::detail
