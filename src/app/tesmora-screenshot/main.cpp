// Renders Tesmora's window after a check, off screen, into a PNG for the
// README: tesmora-screenshot OUTPUT.png [FILE_TO_CHECK]
#include "ui/qt/frmMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: tesmora-screenshot OUTPUT.png [FILE_TO_CHECK]\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const QString output = QString::fromLocal8Bit(argv[1]);
    const QString checked = argc == 3 ? QString::fromLocal8Bit(argv[2])
                                      : QStringLiteral("data/samples/french-faulty.lng");

    tesmora::frmMain window;
    window.show();
    window.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(checked);

    // A check that cannot run opens a message box, and nobody is there to
    // close it: report its text and fail instead of waiting for ever.
    bool failed = false;
    QTimer::singleShot(0, &window, [&failed] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::fprintf(stderr, "tesmora-screenshot: %s\n", qPrintable(box->text()));
            failed = true;
            box->reject();
        }
    });
    // As after a click with the mouse, the button has the focus.
    auto* check = window.findChild<QPushButton*>(QStringLiteral("Command1"));
    check->setFocus(Qt::MouseFocusReason);
    check->click();
    QApplication::processEvents();
    if (failed) {
        return 1;
    }

    if (!window.grab().save(output, "PNG")) {
        std::fprintf(stderr, "tesmora-screenshot: cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
