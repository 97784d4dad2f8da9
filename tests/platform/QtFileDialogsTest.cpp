// The file dialogs of the Qt platform, run for real on the offscreen platform
// and driven from a timer.
#include "dialogs/cCommonDialog.h"
#include "platform/DialogErrors.h"
#include "platform/FileDialogRecords.h"
#include "platform/qt/QtPlatform.h"
#include "support/ModalDriver.h"
#include "util/TextCodec.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Readable QStrings in failure messages.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace tesmora::platform {
namespace {

// A heap buffer of exactly `size` bytes, so that the sanitizer catches any
// access past the capacity a record gives.
struct ExactBuffer {
    // The buffer starts zeroed and a longer start text is cut to n bytes. A text that fills the
    // buffer therefore has no terminating nul.
    explicit ExactBuffer(std::size_t n, std::string_view start = {})
        : size(n), bytes(new char[n]()) {
        std::memcpy(bytes.get(), start.data(), std::min(start.size(), n));
    }
    // Stops at the first nul or at the capacity, whichever comes first, so an unterminated buffer
    // is not read past its end.
    std::string Text() const { return std::string(bytes.get(), strnlen(bytes.get(), size)); }
    // Keeps the nuls and everything behind them, so comparing two results also shows changes after
    // the end of the text.
    std::string Raw() const { return std::string(bytes.get(), size); }

    std::size_t size;
    std::unique_ptr<char[]> bytes;
};

// A request as a caller of the platform fills it, with buffers it owns.
struct Request {
    // The default filter needs its explicit length: built from a plain C string it would end after
    // "All". The 9 bytes are two nul-terminated strings of 4 bytes each and the closing nul that
    // ends the list.
    explicit Request(std::string filterList = std::string("All\0*.*\0", 9),
                     std::size_t fileSize = 260, std::size_t titleSize = 260)
        : filter(std::move(filterList)), file(fileSize), title(titleSize) {
        // The record stores bare pointers into the members below, so the request has to outlive
        // each call that uses the record. It should also stay where it was built, since a short
        // filter string may keep its text inside the object itself.
        record.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
        record.lpstrFilter = filter.c_str();
        record.nFilterIndex = 1;
        record.lpstrFile = file.bytes.get();
        record.nMaxFile = static_cast<DWORD>(fileSize);
        record.lpstrFileTitle = title.bytes.get();
        record.nMaxFileTitle = static_cast<DWORD>(titleSize);
    }

    std::string filter;
    ExactBuffer file;
    ExactBuffer title;
    OPENFILENAMEA record{};
};

// Fills in the next modal file dialog and accepts or rejects it. A dialog
// that refuses the acceptance is rejected, so that a failing test never hangs.
void DriveFileDialog(std::function<void(QFileDialog&)> fill, bool accept = true) {
    // Call this before the platform call that opens the dialog. That call does not return until
    // the dialog is closed, so the driver must already be waiting.
    testing::WhenModalShown([fill = std::move(fill), accept](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr) {
            ADD_FAILURE() << "the modal widget is not a QFileDialog";
            // Closing the unexpected widget lets the blocked call return, so the test fails
            // instead of hanging.
            modal->close();
            return;
        }
        fill(*dialog);
        if (accept) {
            // QFileDialog checks the choice in its accept(), reached through QDialog's.
            static_cast<QDialog*>(dialog)->accept();
        }
        // A successful accept hides the dialog. One that is still visible either refused the
        // choice, which is a failure, or was meant to be cancelled, which is not.
        if (dialog->isVisible()) {
            if (accept) {
                ADD_FAILURE() << "the dialog did not accept the choice";
            }
            dialog->reject();
        }
    });
}

// Runs `call`, rejecting any modal widget it shows; true when one appeared.
[[maybe_unused]] bool ShowedModal(const std::function<void()>& call) {
    bool shown = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&shown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = true;
            modal->close();
        }
    });
    watch.start();
    call();
    QCoreApplication::processEvents();
    return shown;
}

class QtFileDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion in SetUp keeps the test body from running, so the tests can rely on
        // the folder and its files being there.
        ASSERT_TRUE(folder.isValid());
        for (const char* name : {"ref.lng", "other.lng", "notes.txt"}) {
            QFile file(folder.filePath(QString::fromUtf8(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("1=x\r\n");
        }
    }

    std::string Path(const char* name) const {
        return folder.filePath(QString::fromUtf8(name)).toStdString();
    }
    std::string Folder() const { return folder.path().toStdString(); }

    // Deletes the folder with its files when the test ends. Being declared before the platform, it
    // is destroyed after it.
    QTemporaryDir folder;
    QtPlatform platform;
};

TEST_F(QtFileDialogsTest, ChosenFileComesBackWithItsFilterIndex) {
    // The length counts both pairs with their nuls: 11 + 6 + 23 + 6 = 46. The extra nul that ends
    // the whole list is the one c_str() adds.
    Request request(std::string("Text files\0*.txt\0Language files (*.lng)\0*.lng\0", 46));
    // Kept in a named variable because the record holds only a pointer, and the text must live
    // until the call returns.
    const std::string initialDir = Folder();
    request.record.lpstrInitialDir = initialDir.c_str();
    request.record.lpstrTitle = "Pick a language file";
    request.record.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_READONLY;
    const std::string chosen = Path("ref.lng");

    DriveFileDialog([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Pick a language file");
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link, giving two spellings of one place.
        EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        ASSERT_EQ(dialog.nameFilters().size(), 2);
        // The user sees each description alone, and the first pair in force.
        EXPECT_EQ(dialog.selectedNameFilter(), "Text files");
        // The stored entry is the description followed by its pattern in parentheses. This
        // description already ends in the pattern, so it appears twice.
        EXPECT_EQ(dialog.nameFilters().at(1), "Language files (*.lng) (*.lng)");
        dialog.selectNameFilter(dialog.nameFilters().at(1));
        dialog.selectFile(QString::fromStdString(chosen));
    });
    EXPECT_EQ(platform.GetOpenFileNameA(request.record), 1);

    EXPECT_EQ(platform.CommDlgExtendedError(), 0u);
    EXPECT_EQ(request.file.Text(), chosen);
    EXPECT_EQ(request.title.Text(), "ref.lng");
    // Filter indexes count from one, so entry 1 of the Qt list comes back as 2.
    EXPECT_EQ(request.record.nFilterIndex, 2u);
    // Both offsets count from the start of the path. "ref.lng" has 7 characters and "lng" has 3,
    // so a path of 20 characters would give 13 and 17; the extension offset points behind the dot.
    EXPECT_EQ(request.record.nFileOffset, chosen.size() - 7);
    EXPECT_EQ(request.record.nFileExtension, chosen.size() - 3);
    // The read-only box is not shown, so its flag passes through unchanged.
    EXPECT_EQ(request.record.Flags, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_READONLY);
}

TEST_F(QtFileDialogsTest, CancelGivesZeroAndClearsTheLastError) {
    Request broken;
    // A record size that is refused leaves an error behind for the cancel below to clear. The
    // refusal comes without a dialog, so no driver is set up for it.
    broken.record.lStructSize = 88;
    ASSERT_EQ(platform.GetOpenFileNameA(broken.record), 0);
    ASSERT_EQ(platform.CommDlgExtendedError(), CDERR_STRUCTSIZE);

    Request request;
    // Copies 12 characters and the nul, as a caller does to propose a name.
    std::memcpy(request.file.bytes.get(), "proposed.lng", 13);
    const std::string before = request.file.Raw();
    DriveFileDialog([](QFileDialog&) {}, false);
    EXPECT_EQ(platform.GetOpenFileNameA(request.record), 0);
    // Cancel and failure both return 0 from the call; only the error code tells them apart, with 0
    // standing for cancel.
    EXPECT_EQ(platform.CommDlgExtendedError(), 0u);
    EXPECT_EQ(request.file.Raw(), before);
    EXPECT_EQ(request.record.nFilterIndex, 1u);
}

TEST_F(QtFileDialogsTest, MainWindowCallReturnsTheChosenPath) {
    QWidget window;
    window.show();
    // The handle is how the dialog call finds its parent widget. It stays registered until the end
    // of the test and is withdrawn while the window still exists.
    const HWND owner = platform.RegisterWindow(&window);
    const std::string chosen = Path("ref.lng");

    cCommonDialog dialogs(platform);
    OpenFileNameArgs args{.FileMustExist = true,
                          .HideReadOnly = true,
                          .Filter = u"Language files (*.lng)|*.lng",
                          .DlgTitle = u"Choose the reference file",
                          .Owner = owner};
    DriveFileDialog([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.parentWidget(), &window);
        // With an owner the dialog blocks that window rather than the whole application.
        EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
        EXPECT_EQ(dialog.windowTitle(), "Choose the reference file");
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog.nameFilters(), QStringList{"Language files (*.lng) (*.lng)"});
        EXPECT_EQ(dialog.selectedNameFilter(), "Language files (*.lng)");
        dialog.selectFile(QString::fromStdString(chosen));
    });
    EXPECT_TRUE(dialogs.VBGetOpenFileName(args));

    EXPECT_EQ(args.Filename, text::FromUtf8(chosen));
    EXPECT_EQ(args.FileTitle, u"ref.lng");
    // The caller's own filter text is rewritten, with the bar turned into a nul: 22 characters,
    // the nul and 5 more make 28.
    EXPECT_EQ(args.Filter, std::u16string(u"Language files (*.lng)\0*.lng", 28));
    EXPECT_EQ(args.FilterIndex, 1);
    // The two options set above become flag bits: 0x1000 for a file that must exist and 0x4 for
    // the hidden read-only box.
    EXPECT_EQ(args.Flags, 0x1004);
    EXPECT_EQ(dialogs.APIReturn(), 1);
    EXPECT_EQ(dialogs.ExtendedError(), 0);
    platform.UnregisterWindow(owner);
}

} // namespace
} // namespace tesmora::platform
