// The dialogs of the class, run the way the program runs them: a real
// QApplication without Qt's test mode, the program's own platform, and a
// process that ends when they are done. QtNoTraceTest starts it with HOME and
// XDG_CONFIG_HOME pointed at a folder of its own and looks at that folder after
// the process has ended, when Qt has written whatever it writes at exit.
#include "dialogs/cCommonDialog.h"
#include "platform/StdFont.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace tesmora {
namespace {

using testing::AcceptNextModal;
using testing::RejectNextModal;

/// Adds the dialog's current colour to its custom colours, as a click on its
/// button does.
void AddCustomColor(QWidget* modal, const QColor& color) {
    auto* dialog = qobject_cast<QColorDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->setCurrentColor(color);
    bool clicked = false;
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text().contains(QStringLiteral("Custom"))) {
            button->click();
            clicked = true;
        }
    }
    EXPECT_TRUE(clicked) << "the dialog has no button that adds a custom colour";
}

// Every file dialog, cancelled and confirmed, after a walk through folders
// that the dialog would keep in its history.
TEST(ChildDialogs, FileDialogs) {
    // Outside HOME, which the parent watches.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    const QString chosen = folder.filePath(QStringLiteral("sub/french.lng"));
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    cCommonDialog dialog;
    RejectNextModal();
    OpenFileNameArgs cancelled;
    EXPECT_FALSE(dialog.VBGetOpenFileName(cancelled));

    AcceptNextModal([&](QWidget* modal) {
        auto* files = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(files, nullptr);
        files->setDirectory(folder.path());
        files->setDirectory(folder.filePath(QStringLiteral("sub")));
        testing::TypeFileName(*files, chosen);
    });
    OpenFileNameArgs opened{.InitDir = folder.path().toStdU16String()};
    EXPECT_TRUE(dialog.VBGetOpenFileName(opened));
    EXPECT_EQ(opened.Filename, chosen.toStdU16String());

    AcceptNextModal([&](QWidget* modal) {
        auto* files = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(files, nullptr);
        testing::TypeFileName(*files, folder.filePath(QStringLiteral("new.lng")));
    });
    SaveFileNameArgs saved{.InitDir = folder.path().toStdU16String()};
    EXPECT_TRUE(dialog.VBGetSaveFileName(saved));
    EXPECT_EQ(saved.Filename, folder.filePath(QStringLiteral("new.lng")).toStdU16String());
}

// The colour dialog cancelled and confirmed, each time with a custom colour
// added; the additions land in the object's table, as they must.
TEST(ChildDialogs, ColourDialog) {
    cCommonDialog dialog;
    for (std::int16_t i = 0; i < 16; ++i) {
        dialog.CustomColor(i, 0x00102030 + i);
    }

    RejectNextModal([](QWidget* modal) { AddCustomColor(modal, QColor(0x11, 0x22, 0x33)); });
    ChooseColorArgs cancelled;
    EXPECT_FALSE(dialog.VBChooseColor(cancelled));
    EXPECT_EQ(dialog.CustomColor(0), 0x00332211);

    AcceptNextModal([](QWidget* modal) { AddCustomColor(modal, QColor(0x44, 0x55, 0x66)); });
    ChooseColorArgs confirmed;
    EXPECT_TRUE(dialog.VBChooseColor(confirmed));
    EXPECT_EQ(confirmed.Color, 0x00665544);
    EXPECT_EQ(dialog.CustomColor(0), 0x00665544) << "each dialog adds from the first slot";
    EXPECT_EQ(dialog.CustomColor(1), 0x00102031);
}

// The font, print and page-setup dialogs confirmed as they open. Without a
// printer the print dialog's stand-in offers a file, which nothing prints into.
TEST(ChildDialogs, FontPrintAndPageSetupDialogs) {
    cCommonDialog dialog;
    platform::StdFont font;
    AcceptNextModal();
    ChooseFontArgs fontArgs{.CurFont = &font};
    EXPECT_TRUE(dialog.VBChooseFont(fontArgs));

    AcceptNextModal();
    PrintDlgArgs print;
    EXPECT_TRUE(dialog.VBPrintDlg(print));
    EXPECT_NE(print.hdc, 0);

    AcceptNextModal();
    PageSetupDlgArgs pageSetup;
    EXPECT_TRUE(dialog.VBPageSetupDlg(pageSetup));
}

} // namespace
} // namespace tesmora

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
