// Placeholder: the colour and font dialogs on Qt are being written.
#include "platform/qt/QtPlatform.h"

namespace tesmora::platform {

BOOL QtPlatform::ChooseColorA(CHOOSECOLORA&) { return 0; }
BOOL QtPlatform::ChooseFontA(CHOOSEFONTA&) { return 0; }
COLORREF QtPlatform::GetSysColor(INT) { return 0; }
float QtPlatform::ScreenTwipsPerPixelY() { return 15.0f; }
HDC QtPlatform::CurrentPrinterDC() { return 0; }

} // namespace tesmora::platform
