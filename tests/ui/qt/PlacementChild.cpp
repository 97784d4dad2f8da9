// Shows the main window on the display that DISPLAY names, waits until the
// window manager has framed it and it stands still, and exits 0 when the framed
// window is centred on the screen's available area. Run by
// x11_session.sh, which starts the display and the window manager.
#include "ui/qt/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int WaitMs = 10000;
constexpr int StillForPolls = 10;
constexpr unsigned long PollMs = 20;

void Print(const char* what, const QRect& rect) {
    std::printf("%s: %d,%d %dx%d\n", what, rect.x(), rect.y(), rect.width(), rect.height());
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tesmora::frmMain window;
    window.show();

    QElapsedTimer clock;
    clock.start();
    QRect last;
    int still = 0;
    while (clock.elapsed() < WaitMs && still < StillForPolls) {
        QApplication::processEvents();
        QThread::msleep(PollMs);
        const QRect now = window.frameGeometry();
        const bool framed = !window.windowHandle()->frameMargins().isNull();
        still = framed && now == last ? still + 1 : 0;
        last = now;
    }

    const QRect available = window.screen()->availableGeometry();
    const QMargins frame = window.windowHandle()->frameMargins();
    Print("frame", window.frameGeometry());
    Print("client", window.geometry());
    Print("available", available);
    if (frame.top() <= 0) {
        std::printf("the window manager put no title bar on the window\n");
        return EXIT_FAILURE;
    }
    const QPoint offset = window.frameGeometry().center() - available.center();
    std::printf("offset of the frame's centre: %d,%d\n", offset.x(), offset.y());
    return offset.manhattanLength() <= 2 ? EXIT_SUCCESS : EXIT_FAILURE;
}
