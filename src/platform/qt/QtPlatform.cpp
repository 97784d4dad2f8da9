#include "platform/qt/QtPlatform.h"

#include "platform/DialogErrors.h"

#include <QApplication>
#include <QPrinter>
#include <QSettings>
#include <QWidget>

namespace tesmora::platform {

namespace {

// A path that can never become a folder: settings read from it are empty and
// settings written to it are refused before any file is made.
constexpr QStringView SettingsNowhere = u"/dev/null";

/// Tesmora keeps nothing between runs, but Qt's own dialogs do: QFileDialog
/// saves its history, last folder and view state when it is destroyed, and
/// QColorDialog saves the process-wide custom colours, even after a cancel,
/// into the user's QtProject.conf, where every other Qt program of the user
/// reads them. Qt offers no switch for this, only the place where the
/// program's user settings live, so that place is pointed at nowhere. The
/// dialogs still work from their defaults, and the user's own file is neither
/// read nor changed. Tesmora has no settings of its own to lose.
void KeepQtSettingsOffDisk() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, SettingsNowhere.toString());
}

} // namespace

QtPlatform::QtPlatform() {
    KeepQtSettingsOffDisk();
}
QtPlatform::~QtPlatform() = default;

QtPlatform& QtPlatform::Default() {
    static QtPlatform instance;
    return instance;
}

HWND QtPlatform::RegisterWindow(QWidget* widget) {
    return windows_.Add(QPointer<QWidget>(widget));
}

void QtPlatform::UnregisterWindow(HWND window) {
    windows_.Remove(window);
}

QWidget* QtPlatform::WindowFromHandle(HWND window) const {
    const QPointer<QWidget>* found = windows_.Find(window);
    return found == nullptr ? nullptr : found->data();
}

HDC QtPlatform::CreateDC(std::shared_ptr<QPrinter> printer) {
    return deviceContexts_.Add(std::move(printer));
}

QPrinter* QtPlatform::PrinterFromDC(HDC dc) const {
    const std::shared_ptr<QPrinter>* found = deviceContexts_.Find(dc);
    return found == nullptr ? nullptr : found->get();
}

bool QtPlatform::RefuseRequest(DWORD recordFault) {
    DWORD fault = recordFault;
    if (fault == 0 && qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        fault = CDERR_INITIALIZATION;
    }
    if (fault != 0) {
        SetLastError(fault);
    }
    return fault != 0;
}

DWORD QtPlatform::CommDlgExtendedError() {
    return lastError_;
}

GlobalMemory& QtPlatform::Memory() {
    return memory_;
}

} // namespace tesmora::platform
