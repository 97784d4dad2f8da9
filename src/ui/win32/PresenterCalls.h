#pragma once

// The calls of the Win32 window into ui::MainPresenter, which is the one
// presenter of both windows. They only forward: this header and its source
// keep the presenter's dialog types away from <windows.h>, which defines many
// of their names as macros; the window includes only this.

#include "ui/ReportLog.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tesmora::ui::win32 {

/// Which path box a browse button fills.
enum class BrowseTarget { Reference, Checked };

/// The window's caption and the messages' caption.
std::u16string_view AppTitle();

/// Runs the open-file dialog of a browse button, owned by the window
/// `owner`, on the program's real platform; the chosen path, if any.
std::optional<std::u16string> Browse(BrowseTarget target, std::int32_t owner);

/// Runs a check into `log` and returns the message to show, if any.
std::optional<std::u16string> Check(std::u16string_view referencePath,
                                    std::u16string_view checkedPath, ReportLog& log);

} // namespace tesmora::ui::win32
