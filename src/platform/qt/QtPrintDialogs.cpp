// Placeholder: the print and page-setup dialogs on Qt are being written.
#include "platform/qt/QtPlatform.h"

namespace tesmora::platform {

BOOL QtPlatform::PrintDlgA(PRINTDLGA&) { return 0; }
BOOL QtPlatform::PageSetupDlgA(PAGESETUPDLGA&) { return 0; }

} // namespace tesmora::platform
