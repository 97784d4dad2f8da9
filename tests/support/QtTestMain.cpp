// The main() of the test programs that need Qt: one QApplication, on the
// offscreen platform unless the caller chose another.
#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    // Qt's dialogs remember history and custom colours in the user's settings;
    // keep the tests away from the real ones.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
