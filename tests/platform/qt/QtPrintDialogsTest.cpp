// The real print and page-setup dialogs, driven on the offscreen platform:
// through the wrapper, which reads what they return, and through the platform
// calls themselves for what the wrapper never asks.
#include "dialogs/cCommonDialog.h"
#include "platform/DialogErrors.h"
#include "platform/PrintRecords.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtPrinterObject.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace tesmora::platform {
namespace {

/// The child of a shown dialog that Qt names `name`; fails the test when the
/// dialog has none.
template <typename T> T* Child(QWidget* dialog, const char* name) {
    // The search goes down through the whole tree of children, so a widget inside a tab or a group
    // box is found too. EXPECT stands here because ASSERT returns nothing from the function around
    // it and so does not compile in one that returns a pointer; a null result goes on to the
    // caller.
    T* child = dialog->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << "the dialog has no " << name;
    return child;
}

// The widget handed in must be a QDialog, because the cast gives null for anything else. Accepting
// ends the dialog's own event loop, and with it the call that the test is waiting in.
void Accept(QWidget* modal) {
    qobject_cast<QDialog*>(modal)->accept();
}

/// Fails the test when any modal widget shows up while it lives, and closes
/// that widget so that the test does not hang.
class NoDialogExpected {
public:
    // The platform call blocks while a dialog is open, so the test cannot look for one itself. A
    // modal dialog runs an event loop of its own, though, and that loop delivers this timer's
    // ticks. A call that opens no dialog and runs no loop leaves the timer silent and `shown_`
    // false.
    NoDialogExpected() {
        // With `poll_` as the context object too, the connection ends with the timer, so the
        // lambda cannot run with a `this` that is gone.
        QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown_ = true;
                // A QDialog is rejected so that the waiting call gets a cancel as its result; any
                // other modal widget has no result and is only closed.
                if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                    dialog->reject();
                } else {
                    modal->close();
                }
            }
        });
        poll_.start(5);
    }
    // The verdict falls when the guard goes out of scope, which is why the tests put it in a block
    // of its own around the one call it watches.
    ~NoDialogExpected() { EXPECT_FALSE(shown_) << "a dialog was shown"; }

private:
    // The timer has no parent, so the sweep over the application's timers in TearDown cannot
    // delete it while the guard still owns it.
    QTimer poll_;
    bool shown_ = false;
};

// Returns a copy of the record at the start of a settings block, so the result stays good after
// the block is unlocked, freed or replaced. A block that cannot be locked or is too short fails
// the test and gives a record of zeros.
DEVMODEA ReadDevMode(GlobalMemory& memory, HGLOBAL block) {
    DEVMODEA devMode{};
    const void* bytes = memory.GlobalLock(block);
    EXPECT_NE(bytes, nullptr);
    EXPECT_GE(memory.GlobalSize(block), sizeof(devMode));
    // The two expectations above report a bad block but do not stop the function, so the same
    // conditions are asked again before any bytes are copied.
    if (bytes != nullptr && memory.GlobalSize(block) >= sizeof(devMode)) {
        std::memcpy(&devMode, bytes, sizeof(devMode));
    }
    memory.GlobalUnlock(block);
    return devMode;
}

/// The three names of a names block.
struct DevNames {
    std::string driver, device, output;
    bool isDefault = false;
};

// A names block is a DEVNAMES header followed by text, and the header gives each name as an offset
// from the start of the block. The names are copied into strings, so they outlast the lock.
DevNames ReadDevNames(GlobalMemory& memory, HGLOBAL block) {
    DevNames names;
    const auto* bytes = static_cast<const char*>(memory.GlobalLock(block));
    const std::size_t size = memory.GlobalSize(block);
    EXPECT_NE(bytes, nullptr);
    // The header itself must fit before its offsets can be read. The failed test then goes on with
    // empty names instead of reading past the block.
    if (bytes == nullptr || size < sizeof(DEVNAMES)) {
        ADD_FAILURE() << "no names block";
        return names;
    }
    DEVNAMES header{};
    std::memcpy(&header, bytes, sizeof(header));
    // An offset at or past the end gives an empty name and a failure. Otherwise the search for the
    // closing zero stops at the end of the block: with a size of 40 and an offset of 30, at most
    // 10 bytes are looked at.
    const auto text = [&](WORD offset) {
        EXPECT_LT(offset, size);
        return offset < size ? std::string(bytes + offset, strnlen(bytes + offset, size - offset))
                             : std::string();
    };
    names = {text(header.wDriverOffset), text(header.wDeviceOffset), text(header.wOutputOffset),
             (header.wDefault & DN_DEFAULTPRN) != 0};
    memory.GlobalUnlock(block);
    return names;
}

// Builds a request that passes the platform's checks, with pages 1 to 9 both as the limits and as
// the range. Blocks, hooks, templates and owner stay zero, so a test that wants a failure has to
// spoil just one thing.
PRINTDLGA PrintRequest(DWORD flags) {
    PRINTDLGA request{};
    // The platform expects this constant and not sizeof(PRINTDLGA): one row of the invalid
    // requests sets the sizeof value and gets CDERR_STRUCTSIZE for it.
    request.lStructSize = PrintDlgStructSize;
    request.Flags = flags;
    request.nFromPage = 1;
    request.nToPage = 9;
    request.nMinPage = 1;
    request.nMaxPage = 9;
    return request;
}

// The page-setup counterpart of PrintRequest. Margins and minimum margins start at zero, and the
// flags have to say which of them count and in which unit.
PAGESETUPDLGA PageSetupRequest(DWORD flags) {
    PAGESETUPDLGA request{};
    request.lStructSize = PageSetupDlgStructSize;
    request.Flags = flags;
    return request;
}

// Each test gets a fixture object of its own, and so a platform with no memory blocks, windows or
// device contexts left from another test. That is what lets the tests compare BlockCount with
// zero.
class QtPrintDialogsTest : public ::testing::Test {
protected:
    QtPlatform platform;
    QTemporaryDir folder;

    // A fatal failure in SetUp keeps the test body from running, so no test has to cope with a
    // folder that could not be made.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    void TearDown() override {
        // A driver whose dialog never showed must not act on the next test's
        // dialog with this test's variables long gone.
        const auto drivers =
            QCoreApplication::instance()->findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
        // findChildren returned a list of its own, so deleting the timers, which takes them off
        // the application's list of children, does not disturb this loop. Only direct children are
        // in it; timers that belong to deeper objects are left alone.
        for (QTimer* driver : drivers) {
            delete driver;
        }
    }

    /// A PDF file that does not exist yet, so that the dialog asks nothing.
    QString NewPdf() { return folder.filePath(QStringLiteral("out%1.pdf").arg(++files_)); }

    /// Sets the print dialog's output file, where Qt would offer a folder.
    static void PrintInto(QWidget* modal, const QString& pdf) {
        // A missing field has already failed the test inside Child, so here it is only stepped
        // over and the dialog can still be closed by the caller.
        if (auto* file = Child<QLineEdit>(modal, "filename")) {
            file->setText(pdf);
        }
    }

private:
    // Counted up before use, so the names run out1.pdf, out2.pdf and so on. Rows of one test share
    // the folder, and a row that reused a name could meet the file an earlier row had printed.
    int files_ = 0;
};

// ---- Print dialog ----

TEST_F(QtPrintDialogsTest, ConfirmedPrintReturnsAUsableDeviceContextAndTheChoicesMade) {
    // PrintRange is 0 for all pages, 1 for a page range and 2 for the selection. A `from` of 0
    // marks a row that leaves the page boxes alone; such rows come back with pages 1 to -1, and -1
    // has the same sixteen bits as 65535, the upper page the dialog shows by default.
    const struct {
        const char* name;
        const char* rangeButton;
        int from, to;
        int copies;
        bool collate;
        std::int32_t printRange, fromPage, toPage;
    } rows[] = {
        {"pages 2 to 5, three collated copies", "printRange", 2, 5, 3, true, 1, 2, 5},
        {"the selection, one copy", "printSelection", 0, 0, 1, false, 2, 1, -1},
        {"all pages, two uncollated copies", "printAll", 0, 0, 2, false, 0, 1, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString pdf = NewPdf();
        // The steps are arranged before the call, because VBPrintDlg does not return until the
        // dialog is closed. The lambda runs inside that call, so the locals it holds by reference
        // are still alive.
        testing::WhenModalShown([&](QWidget* modal) {
            PrintInto(modal, pdf);
            Child<QSpinBox>(modal, "copies")->setValue(row.copies);
            Child<QCheckBox>(modal, "collate")->setChecked(row.collate);
            Child<QRadioButton>(modal, row.rangeButton)->setChecked(true);
            if (row.from != 0) {
                Child<QSpinBox>(modal, "from")->setValue(row.from);
                Child<QSpinBox>(modal, "to")->setValue(row.to);
            }
            Accept(modal);
        });
        QPrinter target;
        // The wrapper passes the chosen settings on through this object, which refers to `target`;
        // `target` is declared first and so outlives it.
        QtPrinterObject object(target);
        PrintDlgArgs args;
        args.Printer = &object;
        // The wrapper works on the fixture's platform, so the test can ask that same platform for
        // the printer behind the returned handle and for the blocks still allocated.
        cCommonDialog dialog(platform);

        // The rest of the row works with the handle the call returns, so a failed call ends the
        // test here.
        ASSERT_TRUE(dialog.VBPrintDlg(args));
        EXPECT_EQ(dialog.APIReturn(), 1);
        EXPECT_EQ(args.PrintRange, row.printRange);
        EXPECT_EQ(args.FromPage, row.fromPage);
        EXPECT_EQ(args.ToPage, row.toPage);
        EXPECT_EQ(args.Copies, row.copies);
        EXPECT_EQ(args.Collate, row.collate);
        // Without an installed printer Qt's PDF printer stands in, which is
        // no choice to print to a file, and the request hid the box.
        EXPECT_FALSE(args.PrintToFile);

        QPrinter* printer = platform.PrinterFromDC(args.hdc);
        ASSERT_NE(printer, nullptr);
        EXPECT_EQ(printer->outputFileName(), pdf);
        EXPECT_EQ(printer->copyCount(), row.copies);
        EXPECT_EQ(printer->collateCopies(), row.collate);
        QPainter painter;
        // Painting shows that the device context is usable and not just a number other than zero.
        // The painter has to end before the file is read, since that is when the PDF is completed;
        // the first five bytes then tell that a PDF was written.
        ASSERT_TRUE(painter.begin(printer));
        painter.drawText(100, 100, QStringLiteral("Tesmora"));
        ASSERT_TRUE(painter.end());
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(5).startsWith("%PDF-"));

        // The settings went over to the printer object.
        EXPECT_EQ(target.copyCount(), row.copies);
        EXPECT_EQ(target.pageLayout().orientation(), printer->pageLayout().orientation());
        EXPECT_EQ(target.pageLayout().pageSize().id(), printer->pageLayout().pageSize().id());
        EXPECT_EQ(target.resolution(), printer->resolution());
        // The settings blocks did not outlive the call.
        EXPECT_EQ(platform.Memory().BlockCount(), 0u);
    }
}

// The checks run while the dialog is open, on what it shows before the user touches anything, and
// then it is cancelled. Here a `from` of 0 means that the page boxes are not looked at, as in the
// row that switches page numbers off.
TEST_F(QtPrintDialogsTest, PrintDialogStartsFromTheRequest) {
    const struct {
        const char* name;
        std::function<void(PrintDlgArgs&)> set;
        const char* checked;
        int from, to;
        bool collate, selectionShown, rangeEnabled;
    } rows[] = {
        {"defaults", [](PrintDlgArgs&) {}, "printAll", 1, 65535, false, true, true},
        {"a page range, collated",
         [](PrintDlgArgs& a) {
             a.PrintRange = 1;
             a.FromPage = 3;
             a.ToPage = 7;
             a.Collate = true;
         },
         "printRange", 3, 7, true, true, true},
        {"the selection", [](PrintDlgArgs& a) { a.PrintRange = 2; }, "printSelection", 1, 65535,
         false, true, true},
        {"no selection and no page numbers",
         [](PrintDlgArgs& a) {
             a.DisableSelection = true;
             a.DisablePageNumbers = true;
         },
         "printAll", 0, 0, false, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testing::RejectNextModal([&](QWidget* modal) {
            EXPECT_TRUE(Child<QRadioButton>(modal, row.checked)->isChecked());
            EXPECT_EQ(Child<QCheckBox>(modal, "collate")->isChecked(), row.collate);
            // isHidden asks whether the button itself was hidden. isVisible would also be false
            // when only some parent, such as a tab that is not in front, is out of sight.
            EXPECT_EQ(!Child<QRadioButton>(modal, "printSelection")->isHidden(),
                      row.selectionShown);
            EXPECT_EQ(Child<QRadioButton>(modal, "printRange")->isEnabled(), row.rangeEnabled);
            EXPECT_TRUE(Child<QRadioButton>(modal, "pagesRadioButton")->isHidden());
            if (row.from != 0) {
                EXPECT_EQ(Child<QSpinBox>(modal, "from")->value(), row.from);
                EXPECT_EQ(Child<QSpinBox>(modal, "to")->value(), row.to);
            }
        });
        PrintDlgArgs args;
        row.set(args);
        cCommonDialog dialog(platform);
        EXPECT_FALSE(dialog.VBPrintDlg(args));
    }
}

// Without a printer, the print-to-file box is a check box of the dialog's
// own, and its tick alone says whether to print to a file: not the PDF
// printer that stands in, nor a box that the request hid and disabled.
TEST_F(QtPrintDialogsTest, PrintToFileComesBackExactlyWhenTheBoxWasTicked) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        GTEST_SKIP() << "a printer is installed, so Qt's PDF printer does not stand in";
    }
    // Absent means the dialog has no such box at all, Usable that the user can tick it, and Greyed
    // that it is shown but cannot be changed by hand.
    enum class Box { Absent, Usable, Greyed };
    const struct {
        const char* name;
        bool show, disable, startsTicked;
        Box box;
        // No value means that the user leaves the box as it is. That has to be told apart from
        // false, where the user unticks a box that started ticked.
        std::optional<bool> userTicks;
        bool printToFile;
    } rows[] = {
        {"hidden and disabled, as by default", false, true, false, Box::Absent, {}, false},
        {"hidden and disabled, asked to start ticked", false, true, true, Box::Absent, {}, false},
        {"hidden only, started ticked", false, false, true, Box::Absent, {}, true},
        {"shown, left unticked", true, false, false, Box::Usable, {}, false},
        {"shown, ticked by the user", true, false, false, Box::Usable, true, true},
        {"shown ticked, left ticked", true, false, true, Box::Usable, {}, true},
        {"shown ticked, unticked by the user", true, false, true, Box::Usable, false, false},
        {"shown but disabled, started ticked", true, true, true, Box::Greyed, {}, true},
        {"shown but disabled, started unticked", true, true, false, Box::Greyed, {}, false},
    };
    // Hiding the box alone does not drop a starting tick: hidden but not disabled, it comes back
    // true. Hidden and disabled together, the same tick comes back false. Shown but disabled, the
    // box keeps whatever it started with.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString pdf = NewPdf();
        testing::WhenModalShown([&](QWidget* modal) {
            PrintInto(modal, pdf);
            // Looked up directly and not with Child, which would fail the test in the rows where
            // the box has to be missing.
            auto* box = modal->findChild<QCheckBox*>(QStringLiteral("printToFile"));
            if (row.box == Box::Absent) {
                EXPECT_EQ(box, nullptr);
            } else if (box != nullptr) {
                EXPECT_TRUE(box->isVisible());
                EXPECT_EQ(box->isEnabled(), row.box == Box::Usable);
                EXPECT_EQ(box->isChecked(), row.startsTicked);
                if (row.userTicks) {
                    box->setChecked(*row.userTicks);
                }
            } else {
                ADD_FAILURE() << "the dialog shows no print-to-file box";
            }
            Accept(modal);
        });
        PrintDlgArgs args{.ShowPrintToFile = row.show,
                          .DisablePrintToFile = row.disable,
                          .PrintToFile = row.startsTicked};
        cCommonDialog dialog(platform);
        ASSERT_TRUE(dialog.VBPrintDlg(args));
        EXPECT_EQ(args.PrintToFile, row.printToFile);
        // Either way the stand-in prints into the file the dialog showed.
        QPrinter* printer = platform.PrinterFromDC(args.hdc);
        ASSERT_NE(printer, nullptr);
        EXPECT_EQ(printer->outputFileName(), pdf);
    }
}

// The dialog offers a file for the stand-in to print into, which the user sees
// and may change; nothing is written into the home folder before the user
// confirms and the caller prints.
TEST_F(QtPrintDialogsTest, TheDialogOffersAnOutputFileWithoutWritingIt) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        GTEST_SKIP() << "a printer is installed, so Qt's PDF printer does not stand in";
    }
    // The machine may already hold a file of this name, so the test notes whether it exists and
    // later asks that this has not changed, instead of asking that there is no file.
    const QString offered = QDir::home().filePath(QStringLiteral("print.pdf"));
    const bool existed = QFileInfo::exists(offered);
    testing::RejectNextModal(
        [&](QWidget* modal) { EXPECT_EQ(Child<QLineEdit>(modal, "filename")->text(), offered); });
    PrintDlgArgs args;
    cCommonDialog dialog(platform);
    EXPECT_FALSE(dialog.VBPrintDlg(args));
    EXPECT_EQ(QFileInfo::exists(offered), existed);
}

// With a printer installed, Qt's entry for a PDF file plays the print-to-file
// box: listed only when the request shows the box and lets it be used,
// selected at the start when the box starts ticked, and PD_PRINTTOFILE comes
// back exactly when the user left it selected. These run under a print server
// of their own (print_server.sh), which installs one printer.
class QtPrintToAPrinterTest : public QtPrintDialogsTest {
protected:
    // The base SetUp runs first so that the folder is checked here too. A skip in SetUp also skips
    // the test body, so the tests of this class can count on a printer.
    void SetUp() override {
        QtPrintDialogsTest::SetUp();
        if (QPrinterInfo::availablePrinterNames().isEmpty()) {
            GTEST_SKIP() << "no printer is installed; print_server.sh provides one";
        }
    }
};

TEST_F(QtPrintToAPrinterTest, PrintToFileComesBackExactlyWhenTheFileEntryWasChosen) {
    const QString printerName = QPrinterInfo::defaultPrinterName();
    const struct {
        const char* name;
        bool show, disable, startsTicked;
        bool fileListed, startsOnFile;
        bool userChoosesFile;
        bool printToFile;
    } rows[] = {
        {"box hidden and disabled, as by default", false, true, false, false, false, false, false},
        {"box hidden and disabled, asked to start ticked", false, true, true, false, false, false,
         false},
        {"box shown, the printer kept", true, false, false, true, false, false, false},
        {"box shown, the file chosen", true, false, false, true, false, true, true},
        {"box shown ticked, the file kept", true, false, true, true, true, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString pdf = NewPdf();
        testing::WhenModalShown([&](QWidget* modal) {
            auto* devices = Child<QComboBox>(modal, "printers");
            // The dialog is closed even though the test has already failed; left open, it would
            // keep VBPrintDlg waiting.
            if (devices == nullptr) {
                modal->close();
                return;
            }
            // findText gives -1 when the entry is not listed. The next two checks rest on that: 0
            // or more means listed, and with a printer selected the current index is at least 0,
            // so it cannot equal -1 and count as starting on the file.
            const int fileEntry = devices->findText(QStringLiteral("Print to File (PDF)"));
            EXPECT_EQ(fileEntry >= 0, row.fileListed);
            EXPECT_EQ(devices->currentIndex() == fileEntry, row.startsOnFile);
            if (row.startsOnFile) {
                // Offered to the user, not yet written.
                EXPECT_EQ(Child<QLineEdit>(modal, "filename")->text(),
                          QDir::home().filePath(QStringLiteral("print.pdf")));
            }
            if (row.userChoosesFile) {
                devices->setCurrentIndex(fileEntry);
            }
            // The file name is set in every row, also where the printer is kept. Those rows then
            // show that a name left in the field does not turn a real print into a file: the
            // printer's output file name must still be empty.
            PrintInto(modal, pdf);
            Accept(modal);
        });
        PrintDlgArgs args{.ShowPrintToFile = row.show,
                          .DisablePrintToFile = row.disable,
                          .PrintToFile = row.startsTicked};
        cCommonDialog dialog(platform);
        ASSERT_TRUE(dialog.VBPrintDlg(args));
        EXPECT_EQ(args.PrintToFile, row.printToFile);
        QPrinter* printer = platform.PrinterFromDC(args.hdc);
        ASSERT_NE(printer, nullptr);
        // The two cases exclude each other: either the output goes to the chosen file, or there is
        // no file name and the job belongs to the installed printer.
        if (row.printToFile) {
            EXPECT_EQ(printer->outputFileName(), pdf);
        } else {
            EXPECT_EQ(printer->outputFileName(), QString());
            EXPECT_EQ(printer->printerName(), printerName);
        }
    }
}

TEST_F(QtPrintDialogsTest, CancelledPrintChangesNothing) {
    testing::RejectNextModal([](QWidget* modal) {
        // Choices made before the cancel must not come back.
        Child<QSpinBox>(modal, "copies")->setValue(5);
        Child<QRadioButton>(modal, "printSelection")->setChecked(true);
    });
    QPrinter target;
    // Two copies differ from both the 5 typed into the dialog and the 9 in the arguments, so a
    // write to the printer object from either side would show.
    target.setCopyCount(2);
    QtPrinterObject object(target);
    PrintDlgArgs args;
    // A marker that names no device context. It has to come back as it went in, because a
    // cancelled call must not even set the handle to zero.
    args.hdc = 42;
    args.PrintRange = 1;
    args.FromPage = 2;
    args.ToPage = 4;
    args.Copies = 9;
    args.Collate = true;
    args.Printer = &object;
    cCommonDialog dialog(platform);

    EXPECT_FALSE(dialog.VBPrintDlg(args));
    EXPECT_EQ(dialog.APIReturn(), 0);
    // A cancel and a failure both return false; the code tells them apart, and it is 0 for a
    // cancel.
    EXPECT_EQ(dialog.ExtendedError(), 0);
    EXPECT_EQ(args.hdc, 42);
    EXPECT_EQ(args.PrintRange, 1);
    EXPECT_EQ(args.FromPage, 2);
    EXPECT_EQ(args.ToPage, 4);
    EXPECT_EQ(args.Copies, 9);
    EXPECT_TRUE(args.Collate);
    EXPECT_FALSE(args.PrintToFile);
    EXPECT_EQ(target.copyCount(), 2);
    // The blocks made for the request have to be released on the cancel path as well, not just
    // after a confirmed dialog.
    EXPECT_EQ(platform.Memory().BlockCount(), 0u);
    EXPECT_EQ(platform.CommDlgExtendedError(), 0u);
}

// Each row starts from a valid request and spoils it, then asks for one exact code, an untouched
// request and no block left behind. The second row breaks two rules at once and so fixes their
// order: the size is judged before the hooks.
TEST_F(QtPrintDialogsTest, InvalidPrintRequestFailsWithOneCodeAndNoDialog) {
    const struct {
        const char* name;
        std::function<void(PRINTDLGA&)> spoil;
        DWORD code;
    } rows[] = {
        {"wrong size", [](PRINTDLGA& r) { r.lStructSize = 84; }, CDERR_STRUCTSIZE},
        {"wrong size with a hook flag too",
         [](PRINTDLGA& r) {
             r.lStructSize = sizeof(PRINTDLGA);
             r.Flags |= PD_ENABLEPRINTHOOK;
         },
         CDERR_STRUCTSIZE},
        {"print hook without a hook", [](PRINTDLGA& r) { r.Flags |= PD_ENABLEPRINTHOOK; },
         CDERR_NOHOOK},
        {"setup hook without a hook", [](PRINTDLGA& r) { r.Flags |= PD_ENABLESETUPHOOK; },
         CDERR_NOHOOK},
        {"template handle without a template",
         [](PRINTDLGA& r) { r.Flags |= PD_ENABLEPRINTTEMPLATEHANDLE; }, CDERR_NOTEMPLATE},
        {"setup template without a name", [](PRINTDLGA& r) { r.Flags |= PD_ENABLESETUPTEMPLATE; },
         CDERR_NOTEMPLATE},
        {"defaults asked with a settings block",
         [](PRINTDLGA& r) {
             r.Flags |= PD_RETURNDEFAULT;
             // The handle names no block. That it is not zero is enough, since a request for
             // defaults must come with both handles empty.
             r.hDevMode = 0x1000;
         },
         PDERR_RETDEFFAILURE},
        {"a selected range below the first page",
         [](PRINTDLGA& r) {
             r.Flags |= PD_PAGENUMS;
             r.nFromPage = 0;
         },
         PDERR_INITFAILURE},
        {"a selected range past the last page",
         [](PRINTDLGA& r) {
             r.Flags |= PD_PAGENUMS;
             // One past nMaxPage, which is 9. The row before tests the other edge with page 0
             // under a first page of 1.
             r.nToPage = 10;
         },
         PDERR_INITFAILURE},
        {"limits the wrong way round",
         [](PRINTDLGA& r) {
             r.Flags |= PD_PAGENUMS;
             // With limits of 9 to 1 no page can lie inside them, so the range of 1 to 9 left by
             // PrintRequest cannot be valid either.
             r.nMinPage = 9;
             r.nMaxPage = 1;
         },
         PDERR_INITFAILURE},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PRINTDLGA request = PrintRequest(PD_RETURNDC);
        row.spoil(request);
        const PRINTDLGA before = request;
        {
            // The guard sits in an inner block so that it covers the call alone and gives its
            // verdict before the codes are looked at.
            NoDialogExpected guard;
            EXPECT_EQ(platform.PrintDlgA(request), 0);
        }
        EXPECT_EQ(platform.CommDlgExtendedError(), row.code);
        // The whole record is compared, not a few chosen fields, so a failed call that wrote to
        // any part of the request is caught.
        EXPECT_EQ(std::memcmp(&request, &before, sizeof(request)), 0);
        EXPECT_EQ(platform.Memory().BlockCount(), 0u);
    }
}

TEST_F(QtPrintDialogsTest, WrapperTakesAPlatformFailureAsACancelAndFetchesItsCode) {
    PrintDlgArgs args;
    // The flag asks for a template handle while the arguments bring none. The wrapper hands it on,
    // and the platform turns the request down before a dialog opens.
    args.Flags = static_cast<std::int32_t>(PD_ENABLEPRINTTEMPLATEHANDLE);
    args.Copies = 3;
    cCommonDialog dialog(platform);
    {
        NoDialogExpected guard;
        EXPECT_FALSE(dialog.VBPrintDlg(args));
    }
    EXPECT_EQ(dialog.APIReturn(), 0);
    EXPECT_EQ(dialog.ExtendedError(), static_cast<std::int32_t>(CDERR_NOTEMPLATE));
    // The wrapper has fetched the code by now, and reading it did not clear it: the platform still
    // gives the same answer.
    EXPECT_EQ(platform.CommDlgExtendedError(), CDERR_NOTEMPLATE);
    EXPECT_EQ(args.Copies, 3);
}

TEST_F(QtPrintDialogsTest, ReturnDefaultAnswersWithoutADialog) {
    // The third flag sends copies and collation into the settings record, which is why dmCopies
    // and dmCollate are checked below, while nCopies in the request stays at 1.
    PRINTDLGA request =
        PrintRequest(PD_RETURNDEFAULT | PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE);
    {
        NoDialogExpected guard;
        EXPECT_EQ(platform.PrintDlgA(request), 1);
    }
    EXPECT_EQ(platform.CommDlgExtendedError(), 0u);
    // The expected paper, resolution and printer name come from a default printer made here, so
    // the test does not depend on the machine's paper size or on whether a printer is installed.
    QPrinter reference(QPrinter::HighResolution);
    const DEVMODEA devMode = ReadDevMode(platform.Memory(), request.hDevMode);
    EXPECT_EQ(devMode.dmSize, sizeof(DEVMODEA));
    EXPECT_EQ(devMode.dmSpecVersion, DM_SPECVERSION);
    EXPECT_EQ(devMode.dmCopies, 1);
    EXPECT_EQ(devMode.dmCollate, DMCOLLATE_FALSE);
    EXPECT_EQ(devMode.dmOrientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(devMode.dmPaperSize, reference.pageLayout().pageSize().windowsId());
    EXPECT_EQ(devMode.dmPrintQuality, reference.resolution());
    EXPECT_NE(devMode.dmFields & (DM_COPIES | DM_COLLATE | DM_ORIENTATION | DM_PAPERSIZE), 0u);
    const DevNames names = ReadDevNames(platform.Memory(), request.hDevNames);
    EXPECT_EQ(names.device, reference.printerName().toStdString());
    EXPECT_TRUE(names.isDefault);
    EXPECT_EQ(request.nCopies, 1);
    // Even where Qt's PDF printer stands in, the flag stays clear, because nobody asked to print
    // to a file.
    EXPECT_EQ(request.Flags & PD_PRINTTOFILE, 0u);
    // The device context prints. Where the printer is Qt's PDF one, it names
    // no file, since nobody chose one, and prints once it has one.
    QPrinter* printer = platform.PrinterFromDC(request.hDC);
    ASSERT_NE(printer, nullptr);
    EXPECT_TRUE(printer->isValid());
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        EXPECT_EQ(printer->outputFileName(), QString());
        printer->setOutputFileName(NewPdf());
        QPainter painter;
        // The painter is destroyed at the closing brace, which ends the painting while the
        // fixture's platform is still there.
        EXPECT_TRUE(painter.begin(printer));
    }
}

// Copies and collation go either into the settings record, for a caller that
// lets the printer make the copies, or into the request, for one that makes
// them itself; never into both.
TEST_F(QtPrintDialogsTest, CopiesGoWhereTheRequestAsks) {
    const struct {
        const char* name;
        DWORD flags;
        WORD nCopies;
        SHORT dmCopies, dmCollate;
        bool collateFlag;
        int printerCopies;
    } rows[] = {
        {"in the settings record", PD_USEDEVMODECOPIESANDCOLLATE, 1, 3, DMCOLLATE_TRUE, false, 3},
        {"in the request", 0, 3, 1, DMCOLLATE_FALSE, true, 1},
    };
    // Both rows ask for three collated copies. With the flag, the printer is set to 3 and nCopies
    // is 1. Without it, nCopies is 3 and the printer is set to 1. A caller that prints the
    // document nCopies times gets three copies either way; with 3 in both places it would get
    // nine.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString pdf = NewPdf();
        testing::WhenModalShown([&](QWidget* modal) {
            PrintInto(modal, pdf);
            Child<QSpinBox>(modal, "copies")->setValue(3);
            Child<QCheckBox>(modal, "collate")->setChecked(true);
            Accept(modal);
        });
        PRINTDLGA request = PrintRequest(row.flags | PD_RETURNDC);
        ASSERT_EQ(platform.PrintDlgA(request), 1);
        EXPECT_EQ(request.nCopies, row.nCopies);
        EXPECT_EQ((request.Flags & PD_COLLATE) != 0, row.collateFlag);
        const DEVMODEA devMode = ReadDevMode(platform.Memory(), request.hDevMode);
        EXPECT_EQ(devMode.dmCopies, row.dmCopies);
        EXPECT_EQ(devMode.dmCollate, row.dmCollate);
        ASSERT_NE(platform.PrinterFromDC(request.hDC), nullptr);
        EXPECT_EQ(platform.PrinterFromDC(request.hDC)->copyCount(), row.printerCopies);
    }
}

// A caller's own settings block seeds the dialog, read only as far as the
// block goes, and takes the answer in place when it has room for it.
TEST_F(QtPrintDialogsTest, CallersSettingsBlockSeedsTheDialog) {
    // The cut sizes end just behind a field: the field mask ends at byte 44, the orientation at 46
    // and the copies at 56. With 46 bytes the orientation is therefore read but the copies fall
    // back to 1; with 44 the mask promises fields that the block no longer holds, and both take
    // their defaults.
    const struct {
        const char* name;
        std::size_t size;
        int copiesShown;
        SHORT orientation;
        bool reused;
    } rows[] = {
        {"a whole record", sizeof(DEVMODEA), 4, DMORIENT_LANDSCAPE, true},
        {"a record with driver data", 1024, 4, DMORIENT_LANDSCAPE, true},
        {"up to the copies", 56, 4, DMORIENT_LANDSCAPE, false},
        {"up to the orientation", 46, 1, DMORIENT_LANDSCAPE, false},
        {"up to the field mask", 44, 1, DMORIENT_PORTRAIT, false},
        {"a few bytes", 8, 1, DMORIENT_PORTRAIT, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DEVMODEA seed{};
        // The record claims its full size even where the block is cut short, so a reader that
        // trusted dmSize and not the size of the block would run past its end.
        seed.dmSize = sizeof(DEVMODEA);
        // The mask says which fields of the record count; without its bit a value would not have
        // to be taken over.
        seed.dmFields = DM_COPIES | DM_ORIENTATION | DM_COLLATE;
        seed.dmCopies = 4;
        seed.dmOrientation = DMORIENT_LANDSCAPE;
        seed.dmCollate = DMCOLLATE_TRUE;
        GlobalMemory& memory = platform.Memory();
        const HGLOBAL block = memory.GlobalAlloc(row.size);
        // Copies no more than the block holds and no more than the record has. For the block of
        // 1024 bytes that is the record alone, and the bytes behind it stay as they were
        // allocated.
        std::memcpy(memory.GlobalLock(block), &seed, std::min(row.size, sizeof(seed)));
        memory.GlobalUnlock(block);

        const QString pdf = NewPdf();
        // Declared outside the lambda so that the number seen in the dialog can still be compared
        // once the dialog is gone.
        int copiesShown = 0;
        testing::WhenModalShown([&](QWidget* modal) {
            PrintInto(modal, pdf);
            copiesShown = Child<QSpinBox>(modal, "copies")->value();
            Accept(modal);
        });
        PRINTDLGA request = PrintRequest(PD_USEDEVMODECOPIESANDCOLLATE);
        request.hDevMode = block;
        ASSERT_EQ(platform.PrintDlgA(request), 1);
        EXPECT_EQ(copiesShown, row.copiesShown);
        // The answer needs room for a whole record. The two large blocks therefore keep their
        // handle, while the shorter ones are replaced by a new block, and the caller has to use
        // the handle in the request from then on.
        EXPECT_EQ(request.hDevMode == block, row.reused);
        if (!row.reused) {
            // A size of 0 means that the old handle no longer names a block, so the caller must
            // not free it a second time.
            EXPECT_EQ(memory.GlobalSize(block), 0u) << "the replaced block was kept";
        }
        const DEVMODEA answer = ReadDevMode(memory, request.hDevMode);
        EXPECT_EQ(answer.dmCopies, row.copiesShown);
        EXPECT_EQ(answer.dmOrientation, row.orientation);
        EXPECT_EQ(request.hDC, 0) << "no device context was asked for";
        // After a successful call both blocks belong to the caller. The platform lives through all
        // rows, so they would otherwise pile up in it.
        memory.GlobalFree(request.hDevMode);
        memory.GlobalFree(request.hDevNames);
    }
}

// Only a handle that the platform has registered gives the dialog a parent. Zero, minus one and an
// unknown handle all lead to a dialog without an owner, not to a failure.
TEST_F(QtPrintDialogsTest, DialogsAreOwnedByTheOwnerWindow) {
    QWidget owner;
    const HWND ownerHandle = platform.RegisterWindow(&owner);
    const struct {
        const char* name;
        HWND handle;
        QWidget* parent;
    } rows[] = {
        {"registered window", ownerHandle, &owner},
        {"no owner", 0, nullptr},
        {"minus one", -1, nullptr},
        {"a handle that names no window", 0x7FF0, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both start at the window, not at null. In the rows that expect no parent, a dialog that
        // never showed would otherwise pass unnoticed.
        QWidget* printParent = &owner;
        QWidget* setupParent = &owner;
        testing::RejectNextModal([&](QWidget* modal) { printParent = modal->parentWidget(); });
        PrintDlgArgs print;
        print.Owner = row.handle;
        cCommonDialog dialog(platform);
        EXPECT_FALSE(dialog.VBPrintDlg(print));
        EXPECT_EQ(printParent, row.parent);

        testing::RejectNextModal([&](QWidget* modal) { setupParent = modal->parentWidget(); });
        PageSetupDlgArgs setup;
        setup.Owner = row.handle;
        EXPECT_FALSE(dialog.VBPageSetupDlg(setup));
        EXPECT_EQ(setupParent, row.parent);
    }
    // The handle is given back while the window still exists, as `owner` is destroyed only at the
    // end of the test.
    platform.UnregisterWindow(ownerHandle);
}

// ---- Page-setup dialog ----

TEST_F(QtPrintDialogsTest, ConfirmedPageSetupReturnsTheMarginsSetInEitherUnit) {
    const struct {
        const char* name;
        std::int32_t units;
        std::int32_t left, top, right, bottom;
        double shownLeft;
        double setLeft, setTop, setRight;
        bool landscape;
        std::int32_t newLeft, newTop, newRight, newBottom;
    } rows[] = {
        // Whole inches come back rounded, halves to the even neighbour.
        {"inches", 0, 1, 1, 1, 1, 1.0, 2.5, 1.25, 3.5, false, 2, 1, 4, 1},
        {"millimetres", 1, 25, 20, 15, 10, 25.0, 12.5, 20.5, 13.5, false, 12, 20, 14, 10},
        {"millimetres, landscape", 1, 10, 10, 10, 10, 10.0, 11.0, 10.0, 10.0, true, 11, 10, 10, 10},
    };
    // The inch row sets 2.5, 1.25 and 3.5 and gets 2, 1 and 4: both halves go to the even number,
    // one down and one up. In millimetres 12.5 gives 12, 20.5 gives 20 and 13.5 gives 14. The
    // bottom margin is not touched in the dialog and has to come back as it went in.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        double shownLeft = 0;
        testing::WhenModalShown([&](QWidget* modal) {
            auto* left = Child<QDoubleSpinBox>(modal, "leftMargin");
            // Read before the new value goes in, to show that the dialog opened with the caller's
            // margin in the caller's unit.
            shownLeft = left->value();
            left->setValue(row.setLeft);
            Child<QDoubleSpinBox>(modal, "topMargin")->setValue(row.setTop);
            Child<QDoubleSpinBox>(modal, "rightMargin")->setValue(row.setRight);
            if (row.landscape) {
                // The page is turned after the margins are set. The 11 typed as the left margin
                // still comes back as the left one, so turning the page does not move margins to
                // other sides.
                Child<QRadioButton>(modal, "landscape")->click();
            }
            Accept(modal);
        });
        QPrinter target;
        QtPrinterObject object(target);
        PageSetupDlgArgs args;
        args.Units = row.units;
        args.LeftMargin = row.left;
        args.TopMargin = row.top;
        args.RightMargin = row.right;
        args.BottomMargin = row.bottom;
        args.Printer = &object;
        cCommonDialog dialog(platform);

        ASSERT_TRUE(dialog.VBPageSetupDlg(args));
        EXPECT_DOUBLE_EQ(shownLeft, row.shownLeft);
        EXPECT_EQ(args.LeftMargin, row.newLeft);
        EXPECT_EQ(args.TopMargin, row.newTop);
        EXPECT_EQ(args.RightMargin, row.newRight);
        EXPECT_EQ(args.BottomMargin, row.newBottom);
        EXPECT_EQ(args.Orientation, row.landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
        // The test changes no paper or resolution, so the answer has to be what a new QPrinter
        // has, whatever the system's default paper is.
        EXPECT_EQ(args.PaperSize, QPrinter().pageLayout().pageSize().windowsId());
        EXPECT_EQ(args.PrintQuality, QPrinter(QPrinter::HighResolution).resolution());
        EXPECT_EQ(target.pageLayout().orientation(),
                  row.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        EXPECT_EQ(platform.Memory().BlockCount(), 0u);
    }
}

// The dialog shows whole units with decimals, while the request carries integers in a finer unit:
// 1.25 inches come back as 1250 and 12.34 millimetres as 1234. The paper size follows the same
// unit, so a width of 210 millimetres is about 8268 thousandths of an inch or 21000 hundredths of
// a millimetre.
TEST_F(QtPrintDialogsTest, PageSetupMarginsTravelInTheRequestsFineUnit) {
    const struct {
        const char* name;
        DWORD unitFlag;
        // The four numbers stand for left, top, right and bottom. The rows set no bottom margin in
        // the dialog, so its answer equals the start value.
        RECT margin, minMargin;
        double setLeft, setTop, setRight;
        RECT answer;
        double perMillimetre;
    } rows[] = {
        {"thousandths of an inch",
         PSD_INTHOUSANDTHSOFINCHES,
         {1000, 1000, 1000, 1000},
         {500, 0, 0, 0},
         1.25,
         0.75,
         2.35,
         {1250, 750, 2350, 1000},
         1000.0 / 25.4},
        // The dialog keeps the left margin at its minimum.
        {"a margin below its minimum",
         PSD_INTHOUSANDTHSOFINCHES,
         {1000, 1000, 1000, 1000},
         {500, 0, 0, 0},
         0.1,
         1.0,
         1.0,
         {500, 1000, 1000, 1000},
         1000.0 / 25.4},
        {"hundredths of a millimetre",
         PSD_INHUNDREDTHSOFMILLIMETERS,
         {2000, 2000, 2000, 2000},
         {0, 0, 0, 0},
         12.34,
         5.5,
         20.0,
         {1234, 550, 2000, 2000},
         100.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testing::WhenModalShown([&](QWidget* modal) {
            // In the second row 0.1 inch would be 100, but the minimum of 500 is in force, so the
            // spin box holds 0.5 and the answer is 500.
            Child<QDoubleSpinBox>(modal, "leftMargin")->setValue(row.setLeft);
            Child<QDoubleSpinBox>(modal, "topMargin")->setValue(row.setTop);
            Child<QDoubleSpinBox>(modal, "rightMargin")->setValue(row.setRight);
            Accept(modal);
        });
        // PSD_MARGINS makes rtMargin the starting margins, and PSD_MINMARGINS makes rtMinMargin
        // their lower limits; without these flags the two rectangles set below would not count.
        PAGESETUPDLGA request = PageSetupRequest(PSD_MARGINS | PSD_MINMARGINS | row.unitFlag);
        request.rtMargin = row.margin;
        request.rtMinMargin = row.minMargin;
        ASSERT_EQ(platform.PageSetupDlgA(request), 1);
        EXPECT_EQ(request.rtMargin.left, row.answer.left);
        EXPECT_EQ(request.rtMargin.top, row.answer.top);
        EXPECT_EQ(request.rtMargin.right, row.answer.right);
        EXPECT_EQ(request.rtMargin.bottom, row.answer.bottom);
        EXPECT_EQ(request.rtMinMargin.left, row.minMargin.left);
        EXPECT_EQ(request.Flags & (PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS),
                  row.unitFlag);

        const DEVMODEA devMode = ReadDevMode(platform.Memory(), request.hDevMode);
        // The expected size is worked out from the paper number in the returned record, so the
        // request and the record are also checked against each other.
        const QSizeF paper =
            QPageSize(QPageSize::id(devMode.dmPaperSize)).size(QPageSize::Millimeter);
        // The paper size is a whole number, so it may differ from the exact product by a rounding
        // step of up to one unit.
        EXPECT_NEAR(request.ptPaperSize.x, paper.width() * row.perMillimetre, 1.0);
        EXPECT_NEAR(request.ptPaperSize.y, paper.height() * row.perMillimetre, 1.0);
        platform.Memory().GlobalFree(request.hDevMode);
        platform.Memory().GlobalFree(request.hDevNames);
    }
}

TEST_F(QtPrintDialogsTest, DisabledPartsOfPageSetupKeepTheirValues) {
    // The three start as true, the opposite of what is expected, so the test fails if the dialog
    // never shows and the lambda never runs.
    bool marginsEnabled = true;
    bool orientationEnabled = true;
    bool paperEnabled = true;
    testing::WhenModalShown([&](QWidget* modal) {
        auto* left = Child<QDoubleSpinBox>(modal, "leftMargin");
        marginsEnabled = left->isEnabled();
        orientationEnabled = Child<QRadioButton>(modal, "landscape")->isEnabled();
        auto* paper = Child<QComboBox>(modal, "pageSizeCombo");
        paperEnabled = paper->isEnabled();
        // Programmatic changes still get through the widgets; the answer must
        // not take them.
        left->setValue(3.0);
        Child<QRadioButton>(modal, "landscape")->setChecked(true);
        // Picks an entry other than the current one, whichever that is, so that the paper in the
        // dialog differs from the one that must come back.
        paper->setCurrentIndex(paper->currentIndex() == 0 ? 1 : 0);
        Accept(modal);
    });
    PageSetupDlgArgs args;
    args.DisableMargins = true;
    args.DisableOrientation = true;
    args.DisablePaper = true;
    args.DisablePrinter = true;
    args.LeftMargin = 1;
    cCommonDialog dialog(platform);

    ASSERT_TRUE(dialog.VBPageSetupDlg(args));
    EXPECT_FALSE(marginsEnabled);
    EXPECT_FALSE(orientationEnabled);
    EXPECT_FALSE(paperEnabled);
    // The margin is still 1 although the field held 3 when the dialog was accepted. For a part
    // that is switched off, the answer comes from the request and not from the widget; orientation
    // and paper follow the same rule.
    EXPECT_EQ(args.LeftMargin, 1);
    EXPECT_EQ(args.Orientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(args.PaperSize, QPrinter().pageLayout().pageSize().windowsId());
}

TEST_F(QtPrintDialogsTest, CancelledPageSetupChangesNothing) {
    testing::RejectNextModal([](QWidget* modal) {
        Child<QDoubleSpinBox>(modal, "leftMargin")->setValue(4.0);
        Child<QRadioButton>(modal, "landscape")->click();
    });
    QPrinter target;
    QtPrinterObject object(target);
    PageSetupDlgArgs args;
    args.LeftMargin = 2;
    args.TopMargin = 1;
    // Paper, orientation and quality are set so that the test can tell values that were kept from
    // fields that were cleared or filled with the printer's defaults.
    args.PaperSize = 5;
    args.Orientation = 1;
    args.PrintQuality = 300;
    args.Printer = &object;
    cCommonDialog dialog(platform);

    EXPECT_FALSE(dialog.VBPageSetupDlg(args));
    EXPECT_EQ(dialog.APIReturn(), 0);
    EXPECT_EQ(args.LeftMargin, 2);
    EXPECT_EQ(args.TopMargin, 1);
    EXPECT_EQ(args.PaperSize, 5);
    EXPECT_EQ(args.Orientation, 1);
    EXPECT_EQ(args.PrintQuality, 300);
    EXPECT_EQ(target.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(platform.Memory().BlockCount(), 0u);
}

// The base request already measures in thousandths of an inch, so the row with both units has to
// add only the other flag. As with the print requests, each row expects one code, no dialog, no
// change to the request and no block left.
TEST_F(QtPrintDialogsTest, InvalidPageSetupRequestFailsWithOneCodeAndNoDialog) {
    const struct {
        const char* name;
        std::function<void(PAGESETUPDLGA&)> spoil;
        DWORD code;
    } rows[] = {
        {"wrong size", [](PAGESETUPDLGA& r) { r.lStructSize = 66; }, CDERR_STRUCTSIZE},
        {"page-setup hook without a hook",
         [](PAGESETUPDLGA& r) { r.Flags |= PSD_ENABLEPAGESETUPHOOK; }, CDERR_NOHOOK},
        {"paint hook without a hook", [](PAGESETUPDLGA& r) { r.Flags |= PSD_ENABLEPAGEPAINTHOOK; },
         CDERR_NOHOOK},
        {"template handle without a template",
         [](PAGESETUPDLGA& r) { r.Flags |= PSD_ENABLEPAGESETUPTEMPLATEHANDLE; }, CDERR_NOTEMPLATE},
        {"template without a name",
         [](PAGESETUPDLGA& r) { r.Flags |= PSD_ENABLEPAGESETUPTEMPLATE; }, CDERR_NOTEMPLATE},
        {"both units", [](PAGESETUPDLGA& r) { r.Flags |= PSD_INHUNDREDTHSOFMILLIMETERS; },
         CDERR_INITIALIZATION},
        {"defaults asked with a names block",
         [](PAGESETUPDLGA& r) {
             r.Flags |= PSD_RETURNDEFAULT;
             // As with the settings block of a print request, any names handle other than zero
             // contradicts a request for defaults, although this one names no block.
             r.hDevNames = 0x1000;
         },
         PDERR_RETDEFFAILURE},
        {"minimum margins wider than the paper",
         [](PAGESETUPDLGA& r) {
             // The two side margins add up to 60000 thousandths, which is 60 inches, so no width
             // is left on the paper to print on.
             r.rtMinMargin = {30000, 0, 30000, 0};
         },
         CDERR_INITIALIZATION},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PAGESETUPDLGA request =
            PageSetupRequest(PSD_MARGINS | PSD_MINMARGINS | PSD_INTHOUSANDTHSOFINCHES);
        row.spoil(request);
        const PAGESETUPDLGA before = request;
        {
            NoDialogExpected guard;
            EXPECT_EQ(platform.PageSetupDlgA(request), 0);
        }
        EXPECT_EQ(platform.CommDlgExtendedError(), row.code);
        EXPECT_EQ(std::memcmp(&request, &before, sizeof(request)), 0);
        EXPECT_EQ(platform.Memory().BlockCount(), 0u);
    }
}

TEST_F(QtPrintDialogsTest, PageSetupReturnDefaultAnswersWithoutADialog) {
    PAGESETUPDLGA request = PageSetupRequest(PSD_RETURNDEFAULT | PSD_INHUNDREDTHSOFMILLIMETERS);
    // Four different values, so that margins which were overwritten or swapped could not pass for
    // the caller's own. The request does not set PSD_MARGINS, and the rectangle has to stay as it
    // is.
    request.rtMargin = {1, 2, 3, 4};
    {
        NoDialogExpected guard;
        EXPECT_EQ(platform.PageSetupDlgA(request), 1);
    }
    // A request for defaults still fills in the paper size, in the unit asked for: 100 to the
    // millimetre, so a height of 297 millimetres gives 29700.
    const QSizeF paper = QPrinter().pageLayout().pageSize().size(QPageSize::Millimeter);
    EXPECT_NEAR(request.ptPaperSize.x, paper.width() * 100, 1.0);
    EXPECT_NEAR(request.ptPaperSize.y, paper.height() * 100, 1.0);
    EXPECT_EQ(request.rtMargin.left, 1) << "no dialog, no new margins";
    // Both blocks come back filled although no dialog was shown, so a caller can take its starting
    // settings from this answer.
    EXPECT_EQ(ReadDevMode(platform.Memory(), request.hDevMode).dmSize, sizeof(DEVMODEA));
    EXPECT_EQ(ReadDevNames(platform.Memory(), request.hDevNames).driver, "qt");
}

} // namespace
} // namespace tesmora::platform
