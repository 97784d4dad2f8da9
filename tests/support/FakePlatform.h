#pragma once

#include "platform/GlobalMemory.h"
#include "platform/Platform.h"

#include <array>
#include <functional>
#include <stdexcept>

namespace tesmora::testing {

/// A scripted platform for the dialog wrapper's tests. Each dialog entry point
/// calls the responder the test installed; a responder sees the request as the
/// wrapper built it (copy what you want to check, since the buffers die with
/// the call), may write the dialog's answer into it, and returns the result.
/// Without a responder a dialog answers 0, as if cancelled.
class FakePlatform final : public platform::IPlatform {
public:
    std::function<platform::BOOL(platform::OPENFILENAMEA&)> onGetOpenFileName;
    std::function<platform::BOOL(platform::OPENFILENAMEA&)> onGetSaveFileName;
    std::function<platform::SHORT(platform::LPCSTR, platform::LPSTR, platform::WORD)> onGetFileTitle;
    std::function<platform::BOOL(platform::CHOOSECOLORA&)> onChooseColor;
    std::function<platform::BOOL(platform::CHOOSEFONTA&)> onChooseFont;
    std::function<platform::BOOL(platform::PRINTDLGA&)> onPrintDlg;
    std::function<platform::BOOL(platform::PAGESETUPDLGA&)> onPageSetupDlg;
    /// Throws when unset, as a machine without a printer does.
    std::function<platform::HDC()> onCurrentPrinterDC;

    /// What CommDlgExtendedError answers, and how often it was asked.
    platform::DWORD extendedError = 0;
    int extendedErrorCalls = 0;

    /// System colours 0 to 15; distinct by default so that mix-ups show.
    std::array<platform::COLORREF, 16> sysColors = MakeSysColors();
    int sysColorCalls = 0;
    float twipsPerPixelY = 15.0f;

    /// Counts of the dialogs run, whatever they answered.
    int dialogCalls = 0;

    platform::GlobalMemory memory;

    platform::BOOL GetOpenFileNameA(platform::OPENFILENAMEA& request) override;
    platform::BOOL GetSaveFileNameA(platform::OPENFILENAMEA& request) override;
    platform::SHORT GetFileTitleA(platform::LPCSTR file, platform::LPSTR title,
                                  platform::WORD capacity) override;
    platform::DWORD CommDlgExtendedError() override;
    platform::BOOL ChooseColorA(platform::CHOOSECOLORA& request) override;
    platform::BOOL ChooseFontA(platform::CHOOSEFONTA& request) override;
    platform::COLORREF GetSysColor(platform::INT index) override;
    float ScreenTwipsPerPixelY() override { return twipsPerPixelY; }
    platform::HDC CurrentPrinterDC() override;
    platform::BOOL PrintDlgA(platform::PRINTDLGA& request) override;
    platform::BOOL PageSetupDlgA(platform::PAGESETUPDLGA& request) override;
    platform::GlobalMemory& Memory() override { return memory; }

private:
    static std::array<platform::COLORREF, 16> MakeSysColors();

    template <typename Responder, typename... Args>
    auto Run(Responder& responder, Args&... args) {
        ++dialogCalls;
        return responder ? responder(args...) : 0;
    }
};

} // namespace tesmora::testing
