#pragma once

#include <windows.h>

namespace tesmora::ui::win32 {

/// Makes the single-line EDIT `edit` a path box: a paste follows
/// ui::PathToPaste (the first file copied in Explorer, or else the first line
/// of the clipboard's text), and a drop of files replaces the text with the
/// first file's path. Drops reach an EDIT made with WS_EX_ACCEPTFILES, the
/// style that DragAcceptFiles sets, which spares shell32 until the first drop.
void MakePathBox(HWND edit);

} // namespace tesmora::ui::win32
