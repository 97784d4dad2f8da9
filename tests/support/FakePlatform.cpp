/*
 * Answers dialog calls through responders that a test installs, handing them the wrapper's own
 * request to read or fill, and counts the dialogs run. Colours and the extended error come from
 * public fields. A missing responder gives a fixed answer, except for the printer context, which
 * throws.
 */
#include "support/FakePlatform.h"

namespace tesmora::testing {

using namespace platform;

BOOL FakePlatform::GetOpenFileNameA(OPENFILENAMEA& request) {
    return Run(onGetOpenFileName, request);
}

BOOL FakePlatform::GetSaveFileNameA(OPENFILENAMEA& request) {
    return Run(onGetSaveFileName, request);
}

SHORT FakePlatform::GetFileTitleA(LPCSTR file, LPSTR title, WORD capacity) {
    // Negative means a refused name; a positive answer would ask for a larger buffer.
    return onGetFileTitle ? onGetFileTitle(file, title, capacity) : SHORT{-1};
}

DWORD FakePlatform::CommDlgExtendedError() {
    ++extendedErrorCalls;
    return extendedError;
}

BOOL FakePlatform::ChooseColorA(CHOOSECOLORA& request) { return Run(onChooseColor, request); }

BOOL FakePlatform::ChooseFontA(CHOOSEFONTA& request) { return Run(onChooseFont, request); }

COLORREF FakePlatform::GetSysColor(INT index) {
    ++sysColorCalls;
    return index >= 0 && index < 16 ? sysColors[static_cast<std::size_t>(index)] : 0;
}

HDC FakePlatform::CurrentPrinterDC() {
    if (!onCurrentPrinterDC) {
        throw std::runtime_error("no printer");
    }
    return onCurrentPrinterDC();
}

BOOL FakePlatform::PrintDlgA(PRINTDLGA& request) { return Run(onPrintDlg, request); }

BOOL FakePlatform::PageSetupDlgA(PAGESETUPDLGA& request) { return Run(onPageSetupDlg, request); }

std::array<COLORREF, 16> FakePlatform::MakeSysColors() {
    std::array<COLORREF, 16> colors{};
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Entry 0 is 0x102030 and each step adds 1 to all three channels, up to 0x1F2F3F, so no
        // channel carries into the next and none is 0.
        colors[i] = static_cast<COLORREF>(0x00102030u + 0x00010101u * i);
    }
    return colors;
}

} // namespace tesmora::testing
