#include "platform/qt/QtPlatform.h"

#include <QPrinter>
#include <QWidget>

namespace tesmora::platform {

QtPlatform::QtPlatform() = default;
QtPlatform::~QtPlatform() = default;

QtPlatform& QtPlatform::Default() {
    static QtPlatform instance;
    return instance;
}

HWND QtPlatform::RegisterWindow(QWidget* widget) { return windows_.Add(QPointer<QWidget>(widget)); }

void QtPlatform::UnregisterWindow(HWND window) { windows_.Remove(window); }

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

DWORD QtPlatform::CommDlgExtendedError() { return lastError_; }

GlobalMemory& QtPlatform::Memory() { return memory_; }

} // namespace tesmora::platform
