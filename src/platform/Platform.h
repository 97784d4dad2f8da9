#pragma once

#include "platform/WinTypes.h"

namespace tesmora::platform {

struct OPENFILENAMEA;
struct CHOOSECOLORA;
struct CHOOSEFONTA;
struct PRINTDLGA;
struct PAGESETUPDLGA;
class IGlobalMemory;

/// The platform services that the dialog wrapper calls, under the names and
/// with the results the platform publishes. Each build has its real
/// implementation (Qt's dialogs on Linux, the system's on Windows); tests
/// inject a scripted one.
class IPlatform {
public:
    virtual ~IPlatform();

    // File dialogs. Results: 1 confirmed, 0 closed without a choice or failed.
    virtual BOOL GetOpenFileNameA(OPENFILENAMEA& request) = 0;
    virtual BOOL GetSaveFileNameA(OPENFILENAMEA& request) = 0;
    /// 0 on success; the size the title needs when `capacity` is too small;
    /// a negative value when the path has no file name.
    virtual SHORT GetFileTitleA(LPCSTR file, LPSTR title, WORD capacity) = 0;
    /// The code of the last dialog failure, 0 after a success or a cancel.
    virtual DWORD CommDlgExtendedError() = 0;

    // Colour and font dialogs. Results: 1 confirmed, 0 closed without a
    // choice, any other value failed.
    virtual BOOL ChooseColorA(CHOOSECOLORA& request) = 0;
    virtual BOOL ChooseFontA(CHOOSEFONTA& request) = 0;
    /// System colour `index` (0 to 15) in RGB form, red in the lowest byte.
    virtual COLORREF GetSysColor(INT index) = 0;
    /// The height of one screen pixel in twips (1/1440 inch): 15 at 96 dpi.
    virtual float ScreenTwipsPerPixelY() = 0;
    /// A device context for the current printer. Throws std::runtime_error
    /// when there is no printer to be had.
    virtual HDC CurrentPrinterDC() = 0;

    // Print and page-setup dialogs.
    virtual BOOL PrintDlgA(PRINTDLGA& request) = 0;
    virtual BOOL PageSetupDlgA(PAGESETUPDLGA& request) = 0;
    /// The movable memory blocks that the print dialogs return.
    virtual IGlobalMemory& Memory() = 0;
};

/// The real platform of this build. On Linux it is backed by Qt, and a
/// QApplication must exist before any of its dialogs is run.
IPlatform& DefaultPlatform();

} // namespace tesmora::platform
