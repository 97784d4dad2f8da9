#pragma once

#include <span>
#include <string>
#include <string_view>

/// The fixed byte fields of the font dialog's records, filled from and read
/// back into texts.
namespace tesmora::detail {

/// Writes `text` in the narrow encoding to the start of `field` and sets the
/// rest of the field to NUL. A text too long for the field is cut between two
/// characters so that at least one NUL always ends the field.
void TextToBytes(std::span<char> field, std::u16string_view text);

/// Every byte of `field` decoded from the narrow encoding, NULs and whatever
/// follows the first NUL included.
std::u16string BytesToText(std::span<const char> field);

} // namespace tesmora::detail
