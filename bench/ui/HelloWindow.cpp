// The reference point of the window's start-up: the smallest Qt window, a
// label, shown the way Tesmora's main() shows its window.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Hello"));
    label.show();
    return QApplication::exec();
}
