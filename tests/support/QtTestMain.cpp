// The main() of the test programs that need Qt: one QApplication, on the
// offscreen platform unless the caller chose another.
#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    // The platform keeps Qt's dialog settings off disk (QtNoTraceTest shows it
    // in a process without this); test mode keeps whatever else Qt stores away
    // from the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
