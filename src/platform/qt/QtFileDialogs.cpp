// Placeholder: the file dialogs on QFileDialog are being written.
#include "platform/qt/QtPlatform.h"

namespace tesmora::platform {

BOOL QtPlatform::GetOpenFileNameA(OPENFILENAMEA&) { return 0; }
BOOL QtPlatform::GetSaveFileNameA(OPENFILENAMEA&) { return 0; }
SHORT QtPlatform::GetFileTitleA(LPCSTR, LPSTR, WORD) { return -1; }

} // namespace tesmora::platform
