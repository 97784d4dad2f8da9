#pragma once

#include "platform/GlobalMemory.h"
#include "platform/HandleTable.h"
#include "platform/Platform.h"

#include <QPointer>
#include <memory>

class QPrinter;
class QWidget;

namespace tesmora::platform {

/// The platform services on Qt: Qt's own dialogs, the application palette and
/// QPrinter. Windows and printers are known to the dialog records by handle.
class QtPlatform final : public IPlatform {
public:
    QtPlatform();
    ~QtPlatform() override;

    /// The instance behind DefaultPlatform().
    static QtPlatform& Default();

    /// Issues a window handle for `widget`, for use as a dialog's owner.
    HWND RegisterWindow(QWidget* widget);
    void UnregisterWindow(HWND window);
    /// The widget behind `window`; nullptr for 0, -1, an unknown handle or a
    /// widget that has been destroyed.
    QWidget* WindowFromHandle(HWND window) const;

    /// Issues a device context backed by `printer`. Device contexts belong to
    /// their callers and live as long as this object.
    HDC CreateDC(std::shared_ptr<QPrinter> printer);
    /// The printer behind `dc`, or nullptr.
    QPrinter* PrinterFromDC(HDC dc) const;

    BOOL GetOpenFileNameA(OPENFILENAMEA& request) override;
    BOOL GetSaveFileNameA(OPENFILENAMEA& request) override;
    SHORT GetFileTitleA(LPCSTR file, LPSTR title, WORD capacity) override;
    DWORD CommDlgExtendedError() override;

    BOOL ChooseColorA(CHOOSECOLORA& request) override;
    BOOL ChooseFontA(CHOOSEFONTA& request) override;
    COLORREF GetSysColor(INT index) override;
    float ScreenTwipsPerPixelY() override;
    HDC CurrentPrinterDC() override;

    BOOL PrintDlgA(PRINTDLGA& request) override;
    BOOL PageSetupDlgA(PAGESETUPDLGA& request) override;
    GlobalMemory& Memory() override;

private:
    /// Records the outcome of a dialog call for CommDlgExtendedError; every
    /// dialog entry point sets it exactly once.
    void SetLastError(DWORD code) { lastError_ = code; }
    /// The one check before any dialog is built: the fault that the family's
    /// record check found, else that there is no QApplication to show a
    /// dialog in. True, with the code set as the last error, when refused.
    bool RefuseRequest(DWORD recordFault);
    /// The open-file (`save` false) or save-file dialog for `record`.
    BOOL ShowFileDialog(OPENFILENAMEA& record, bool save);

    DWORD lastError_ = 0;
    /// The context CurrentPrinterDC hands out, issued on first use.
    HDC currentPrinterDC_ = 0;
    HandleTable<QPointer<QWidget>> windows_;
    HandleTable<std::shared_ptr<QPrinter>> deviceContexts_;
    GlobalMemory memory_;
};

} // namespace tesmora::platform
