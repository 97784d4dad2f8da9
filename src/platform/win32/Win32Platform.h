#pragma once

#include "platform/Platform.h"
#include "platform/win32/Win32GlobalMemory.h"

namespace tesmora::platform {

/// The platform services on Windows: the system's common dialogs, colours,
/// memory blocks and printers. The records go to the system unchanged, so
/// handles, device contexts and blocks are the real ones.
class Win32Platform final : public IPlatform {
public:
    Win32Platform() = default;
    /// Deletes the current printer's device context, if one was made.
    ~Win32Platform() override;
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    /// The instance behind DefaultPlatform().
    static Win32Platform& Default();

    BOOL GetOpenFileNameA(OPENFILENAMEA& request) override;
    BOOL GetSaveFileNameA(OPENFILENAMEA& request) override;
    SHORT GetFileTitleA(LPCSTR file, LPSTR title, WORD capacity) override;
    DWORD CommDlgExtendedError() override;

    BOOL ChooseColorA(CHOOSECOLORA& request) override;
    BOOL ChooseFontA(CHOOSEFONTA& request) override;
    COLORREF GetSysColor(INT index) override;
    float ScreenTwipsPerPixelY() override;
    /// A device context for the default printer, made on first use and kept
    /// for this object's lifetime.
    HDC CurrentPrinterDC() override;

    BOOL PrintDlgA(PRINTDLGA& request) override;
    BOOL PageSetupDlgA(PAGESETUPDLGA& request) override;
    Win32GlobalMemory& Memory() override { return memory_; }

private:
    HDC currentPrinterDC_ = 0;
    Win32GlobalMemory memory_;
};

} // namespace tesmora::platform
