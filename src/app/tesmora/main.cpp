/*
 * Shows the main window, then runs Qt's event loop, whose result becomes the exit code.
 */
#include "ui/qt/frmMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tesmora::frmMain window;
    window.show();
    return QApplication::exec();
}
