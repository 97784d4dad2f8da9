#pragma once

#include <optional>
#include <string_view>

namespace tesmora::ui {

/// `text` up to its first line end (CR or LF): what a single-line box keeps,
/// so that a path copied with its line end still names the file.
std::u16string_view FirstLine(std::u16string_view text);

/// What a paste into a path box puts in place of its selection, from what the
/// clipboard holds: the path of its first file (empty when it holds none), or
/// else the first line of its text. The file comes first because it names the
/// file exactly, where a file manager's text may be a name or a URL. None when
/// that comes to nothing, and the box then keeps its text and selection: a
/// paste that brings nothing must not delete the path that was there.
std::optional<std::u16string_view> PathToPaste(std::u16string_view firstFile,
                                               std::u16string_view text);

} // namespace tesmora::ui
