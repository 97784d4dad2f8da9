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
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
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

using namespace std::string_literals;

// A heap buffer of exactly `size` bytes, so that the sanitizer catches any
// access past the capacity a record gives.
struct ExactBuffer {
    // The parentheses after new char[n] zero the buffer, so bytes nobody wrote read as NUL. A size
    // of 0 is allowed, and both readers then give an empty string.
    explicit ExactBuffer(std::size_t n) : size(n), bytes(new char[n]()) {}
    // Stops at the first NUL or at the capacity, so a buffer filled to its last byte is still read
    // within bounds.
    std::string Text() const { return std::string(bytes.get(), strnlen(bytes.get(), size)); }
    // Gives each byte, NULs included, for checks on what lies behind the text or on a buffer that
    // must be unchanged.
    std::string Raw() const { return std::string(bytes.get(), size); }

    std::size_t size;
    std::unique_ptr<char[]> bytes;
};

// A request as a caller of the platform fills it, with buffers it owns.
struct Request {
    // The explicit length keeps the NULs inside the filter; without it the string would end after
    // "All". The 9 counts the 8 characters written plus the literal's own NUL, so the list ends in
    // two.
    explicit Request(std::string filterList = std::string("All\0*.*\0", 9),
                     std::size_t fileSize = 260, std::size_t titleSize = 260)
        : filter(std::move(filterList)), file(fileSize), title(titleSize) {
        // The record points into this object's own members. A Request therefore has to stay where
        // it was built, since moving it could leave the filter pointer behind in the old object.
        record.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
        record.lpstrFilter = filter.c_str();
        // Filter pairs are counted from 1, so this selects the first.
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
    // Arms the handler and returns. The call that opens the dialog must come next, and anything
    // `fill` captures by reference must outlive that call.
    testing::WhenModalShown([fill = std::move(fill), accept](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr) {
            ADD_FAILURE() << "the modal widget is not a QFileDialog";
            modal->close();
            return;
        }
        fill(*dialog);
        if (accept) {
            // QFileDialog checks the choice in its accept(), reached through QDialog's.
            static_cast<QDialog*>(dialog)->accept();
        }
        // An accepted dialog is hidden by now. One still visible either refused the choice, which
        // is a failure, or was meant to be cancelled; rejecting it ends the call in both cases.
        if (dialog->isVisible()) {
            if (accept) {
                ADD_FAILURE() << "the dialog did not accept the choice";
            }
            dialog->reject();
        }
    });
}

// Runs `call`, rejecting any modal widget it shows; true when one appeared.
bool ShowedModal(const std::function<void()>& call) {
    bool shown = false;
    QTimer watch;
    watch.setInterval(5);
    // While `call` blocks in a dialog, that dialog's event loop keeps this timer going, and
    // closing the widget lets `call` return.
    QObject::connect(&watch, &QTimer::timeout, [&shown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = true;
            modal->close();
        }
    });
    watch.start();
    call();
    // A call that returns at once has run no event loop. This gives a tick already due the chance
    // to find a modal widget that was left open.
    QCoreApplication::processEvents();
    return shown;
}

// Gives each test its own folder with three small files and its own platform, so window handles,
// error codes and files do not carry over.
class QtFileDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs without
        // its files.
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

    // Removes the folder and its files when the test ends.
    QTemporaryDir folder;
    QtPlatform platform;
};

TEST_F(QtFileDialogsTest, ChosenFileComesBackWithItsFilterIndex) {
    // 46 counts the two pairs with their NULs: 11 + 6 + 23 + 6. The closing second NUL is the one
    // that c_str() supplies.
    Request request(std::string("Text files\0*.txt\0Language files (*.lng)\0*.lng\0", 46));
    // A named string, because the record keeps only the pointer and the text has to last until the
    // call is over.
    const std::string initialDir = Folder();
    request.record.lpstrInitialDir = initialDir.c_str();
    request.record.lpstrTitle = "Pick a language file";
    request.record.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_READONLY;
    const std::string chosen = Path("ref.lng");

    DriveFileDialog([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Pick a language file");
        EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        // Stops the callback before at(1) could read past a shorter list.
        ASSERT_EQ(dialog.nameFilters().size(), 2);
        // The user sees each description alone, and the first pair in force.
        EXPECT_EQ(dialog.selectedNameFilter(), "Text files");
        // Qt takes the patterns from the closing parentheses, so a pair of its own is added even
        // when the description already ends in one.
        EXPECT_EQ(dialog.nameFilters().at(1), "Language files (*.lng) (*.lng)");
        // Switches to the second filter, which is what makes nFilterIndex come back as 2.
        dialog.selectNameFilter(dialog.nameFilters().at(1));
        testing::TypeFileName(dialog, QString::fromStdString(chosen));
    });
    EXPECT_EQ(platform.GetOpenFileNameA(request.record), 1);

    EXPECT_EQ(platform.CommDlgExtendedError(), 0u);
    EXPECT_EQ(request.file.Text(), chosen);
    EXPECT_EQ(request.title.Text(), "ref.lng");
    EXPECT_EQ(request.record.nFilterIndex, 2u);
    // Both offsets count bytes from 0, to the start of the name and to the letter after the dot.
    // For "/t/ref.lng", 10 bytes long, they are 3 and 7.
    EXPECT_EQ(request.record.nFileOffset, chosen.size() - 7);
    EXPECT_EQ(request.record.nFileExtension, chosen.size() - 3);
    // The read-only box is not shown, so its flag passes through unchanged.
    EXPECT_EQ(request.record.Flags, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_READONLY);
}

TEST_F(QtFileDialogsTest, EachPairShowsItsDescriptionAndFiltersByItsPatterns) {
    struct Row {
        const char* name;
        std::string pair; // description, NUL, pattern, NUL
        QString shown;
        QStringList patterns;
    };
    // The s suffix keeps the NULs inside each pair. "*.*" becomes "*" because to Qt the dot would
    // be required in the name. Characters its filter syntax does not take turn into "?", one for
    // each: "a b" gives "a?b", "(x)" gives "?x?", and an emoji of four bytes gives a single "?".
    const Row rows[] = {
        {"default", "All (*.*)\0 *.*\0"s, "All (*.*)", {"*"}},
        {"language files", "Language files (*.lng)\0*.lng\0"s, "Language files (*.lng)", {"*.lng"}},
        {"several patterns", "Texts\0*.txt; *.text\0"s, "Texts", {"*.txt", "*.text"}},
        {"non-ASCII description",
         "\xC3\x9c"
         "bersetzungen\0*.lng\0"s,
         "\u00dcbersetzungen",
         {"*.lng"}},
        {"characters Qt cannot carry match as one",
         "Odd\0*.\xC3\xBC;a b;(x)\0"s,
         "Odd",
         {"*.?", "a?b", "?x?"}},
        {"outside the first plane", "Emoji\0\xF0\x9F\x98\x80.txt\0"s, "Emoji", {"?.txt"}},
    };
    std::string list;
    for (const Row& row : rows) {
        // Each pair brings its own two NULs, so joining them gives the whole list, and c_str()
        // adds the NUL that ends it.
        list += row.pair;
    }
    Request request(list);
    DriveFileDialog(
        [&](QFileDialog& dialog) {
            // The patterns in force can be read from the file model inside Qt's own dialog, which
            // holds them after the selection is made.
            auto* files = dialog.findChild<QFileSystemModel*>();
            ASSERT_NE(files, nullptr);
            // Also guards rows[i] below, which is indexed by the dialog's filter count.
            ASSERT_EQ(dialog.nameFilters().size(), static_cast<qsizetype>(std::size(rows)));
            for (qsizetype i = 0; i < dialog.nameFilters().size(); ++i) {
                const Row& row = rows[i];
                SCOPED_TRACE(row.name);
                dialog.selectNameFilter(dialog.nameFilters().at(i));
                EXPECT_EQ(dialog.selectedNameFilter(), row.shown);
                EXPECT_EQ(files->nameFilters(), row.patterns);
            }
        },
        false);
    EXPECT_EQ(platform.GetOpenFileNameA(request.record), 0);
}

TEST_F(QtFileDialogsTest, CancelGivesZeroAndClearsTheLastError) {
    // Leaves an error code behind first, so the 0 read after the cancel shows that the second call
    // cleared it.
    Request broken;
    broken.record.lStructSize = 88;
    ASSERT_EQ(platform.GetOpenFileNameA(broken.record), 0);
    ASSERT_EQ(platform.CommDlgExtendedError(), CDERR_STRUCTSIZE);

    Request request;
    // 13 bytes are the 12 letters and the NUL. The snapshot that follows takes in the whole
    // buffer, so a write behind the name would show too.
    std::memcpy(request.file.bytes.get(), "proposed.lng", 13);
    const std::string before = request.file.Raw();
    DriveFileDialog([](QFileDialog&) {}, false);
    EXPECT_EQ(platform.GetOpenFileNameA(request.record), 0);
    EXPECT_EQ(platform.CommDlgExtendedError(), 0u);
    EXPECT_EQ(request.file.Raw(), before);
    EXPECT_EQ(request.record.nFilterIndex, 1u);
}

TEST_F(QtFileDialogsTest, MainWindowCallReturnsTheChosenPath) {
    QWidget window;
    window.show();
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
        // With an owner the dialog blocks that window alone; without one it is application modal,
        // as a later test checks.
        EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
        EXPECT_EQ(dialog.windowTitle(), "Choose the reference file");
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog.nameFilters(), QStringList{"Language files (*.lng) (*.lng)"});
        EXPECT_EQ(dialog.selectedNameFilter(), "Language files (*.lng)");
        testing::TypeFileName(dialog, QString::fromStdString(chosen));
    });
    EXPECT_TRUE(dialogs.VBGetOpenFileName(args));

    EXPECT_EQ(args.Filename, text::FromUtf8(chosen));
    EXPECT_EQ(args.FileTitle, u"ref.lng");
    // The bar of the caller's filter has become a NUL: 22 characters, the NUL and 5 more make 28.
    EXPECT_EQ(args.Filter, std::u16string(u"Language files (*.lng)\0*.lng", 28));
    EXPECT_EQ(args.FilterIndex, 1);
    // 0x1004 is OFN_FILEMUSTEXIST (0x1000) with OFN_HIDEREADONLY (0x4), the two options set to
    // true above.
    EXPECT_EQ(args.Flags, 0x1004);
    EXPECT_EQ(dialogs.APIReturn(), 1);
    EXPECT_EQ(dialogs.ExtendedError(), 0);
    // The platform belongs to the fixture and outlives this local window, so the handle is given
    // up before the window goes.
    platform.UnregisterWindow(owner);
}

TEST_F(QtFileDialogsTest, RecordsThatCannotBeServedFailBeforeAnyDialog) {
    struct Row {
        const char* name;
        // Makes one change to an otherwise valid record, so the error belongs to that change.
        std::function<void(OPENFILENAMEA&)> spoil;
        DWORD error;
    };
    // The last three rows set a flag alone. The hook, template name or instance it calls for is
    // still zero from the record's initialisation.
    const Row rows[] = {
        {"size 0", [](OPENFILENAMEA& r) { r.lStructSize = 0; }, CDERR_STRUCTSIZE},
        {"a later version's size", [](OPENFILENAMEA& r) { r.lStructSize = 88; }, CDERR_STRUCTSIZE},
        {"native size", [](OPENFILENAMEA& r) { r.lStructSize = sizeof r; }, CDERR_STRUCTSIZE},
        {"no file buffer", [](OPENFILENAMEA& r) { r.lpstrFile = nullptr; }, CDERR_INITIALIZATION},
        {"file buffer of no bytes", [](OPENFILENAMEA& r) { r.nMaxFile = 0; }, CDERR_INITIALIZATION},
        {"title buffer of no bytes", [](OPENFILENAMEA& r) { r.nMaxFileTitle = 0; },
         CDERR_INITIALIZATION},
        {"hook enabled without a hook", [](OPENFILENAMEA& r) { r.Flags |= OFN_ENABLEHOOK; },
         CDERR_NOHOOK},
        {"template enabled without a name", [](OPENFILENAMEA& r) { r.Flags |= OFN_ENABLETEMPLATE; },
         CDERR_NOTEMPLATE},
        {"template handle without an instance",
         [](OPENFILENAMEA& r) { r.Flags |= OFN_ENABLETEMPLATEHANDLE; }, CDERR_NOHINSTANCE},
    };
    // Opening and saving must refuse the same records with the same codes, so each row runs
    // through both.
    for (const bool save : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (save ? " (save)" : " (open)"));
            Request request;
            row.spoil(request.record);
            const std::string before = request.file.Raw();
            // Starts at a value the call should not give, so the 0 below must come from the call.
            BOOL result = -1;
            EXPECT_FALSE(ShowedModal([&] {
                result = save ? platform.GetSaveFileNameA(request.record)
                              : platform.GetOpenFileNameA(request.record);
            }));
            EXPECT_EQ(result, 0);
            EXPECT_EQ(platform.CommDlgExtendedError(), row.error);
            EXPECT_EQ(request.file.Raw(), before);
        }
    }
}

TEST_F(QtFileDialogsTest, PathThatDoesNotFitTheBufferFails) {
    const std::string chosen = Path("ref.lng");
    struct Row {
        const char* name;
        std::size_t fileSize;
        std::size_t titleSize;
        BOOL result;
        DWORD error;
    };
    // "ref.lng" needs 8 bytes with its NUL, so a title size of 8 is an exact fit and 7 is one
    // short.
    const Row rows[] = {
        {"path and NUL fit exactly", chosen.size() + 1, 8, 1, 0},
        {"no room for the NUL", chosen.size(), 8, 0, FNERR_BUFFERTOOSMALL},
        {"title without room for its NUL", chosen.size() + 1, 7, 0, FNERR_BUFFERTOOSMALL},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Request request(std::string("All\0*.*\0", 9), row.fileSize, row.titleSize);
        DriveFileDialog([&](QFileDialog& dialog) {
            testing::TypeFileName(dialog, QString::fromStdString(chosen));
        });
        // The dialog accepts the file in each row. A failure here comes from copying the result
        // into the record, after the user has chosen.
        EXPECT_EQ(platform.GetOpenFileNameA(request.record), row.result);
        EXPECT_EQ(platform.CommDlgExtendedError(), row.error);
        if (row.result == 1) {
            EXPECT_EQ(request.file.Raw(), chosen + '\0');
            EXPECT_EQ(request.title.Raw(), "ref.lng"s + '\0');
        } else if (row.fileSize < chosen.size() + 1) {
            // The size needed stands in the first two bytes.
            WORD needed = 0;
            // Copied out with memcpy because a char buffer need not be aligned for a WORD. A path
            // of 20 bytes in a 20-byte buffer gives 21.
            std::memcpy(&needed, request.file.bytes.get(), sizeof needed);
            EXPECT_EQ(needed, chosen.size() + 1);
        }
    }
}

TEST_F(QtFileDialogsTest, SaveDialogAsksBeforeReplacingOnlyWhenTold) {
    struct Row {
        const char* name;
        DWORD flags;
        bool confirmOverwrite;
    };
    const Row rows[] = {
        {"overwrite prompt", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, true},
        {"no prompt", OFN_HIDEREADONLY, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Request request;
        const std::string initialDir = Folder();
        request.record.lpstrInitialDir = initialDir.c_str();
        request.record.lpstrDefExt = "lng";
        request.record.Flags = row.flags;
        DriveFileDialog([&](QFileDialog& dialog) {
            EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
            EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
            EXPECT_EQ(dialog.defaultSuffix(), "lng");
            // Qt's option is the negative one, so it is inverted to match the column.
            EXPECT_EQ(!dialog.testOption(QFileDialog::DontConfirmOverwrite), row.confirmOverwrite);
            // No such file exists in the folder, and accepting the dialog does not create one, so
            // no overwrite question comes up in either row.
            testing::TypeFileName(dialog, QStringLiteral("new"));
        });
        EXPECT_EQ(platform.GetSaveFileNameA(request.record), 1);
        // The default extension is added to a name typed without one.
        EXPECT_EQ(request.file.Text(), Path("new.lng"));
        EXPECT_EQ(request.title.Text(), "new.lng");
        EXPECT_EQ(request.record.Flags, row.flags);
    }

    // Replacing a file that exists asks first, and declining keeps the
    // dialog open; it is cancelled here.
    Request request;
    request.record.Flags = OFN_OVERWRITEPROMPT;
    const std::string existing = Path("ref.lng");
    bool asked = false;
    // DriveFileDialog would count a dialog that stays open as a failure, and staying open is what
    // is expected here, so the steps are spelt out.
    testing::WhenModalShown([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        testing::TypeFileName(*dialog, QString::fromStdString(existing));
        // Armed before accept(), which does not return until the overwrite question has been
        // answered.
        testing::RejectNextModal([&](QWidget* question) {
            // True only when the widget is another one than the file dialog, so the dialog cannot
            // be taken for its own question.
            asked = question != dialog;
            // Once the question is gone, give up on the dialog too.
            QTimer::singleShot(0, dialog, &QFileDialog::reject);
        });
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(platform.GetSaveFileNameA(request.record), 0);
    EXPECT_TRUE(asked);
    EXPECT_EQ(platform.CommDlgExtendedError(), 0u);
}

TEST_F(QtFileDialogsTest, MultipleSelectionGivesTheFolderAndTheNames) {
    Request request;
    const std::string initialDir = Folder();
    request.record.lpstrInitialDir = initialDir.c_str();
    request.record.Flags = OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST;
    DriveFileDialog([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
        // Qt's file name box takes several names when each is in quotation marks.
        testing::TypeFileName(dialog, QStringLiteral("\"ref.lng\" \"other.lng\""));
    });
    ASSERT_EQ(platform.GetOpenFileNameA(request.record), 1);
    const std::string folderPath = QDir(folder.path()).absolutePath().toStdString();
    // The list is the folder, then each name, each ended by a NUL, with one more NUL to close it.
    const std::string expected = folderPath + '\0' + "ref.lng" + '\0' + "other.lng" + '\0' + '\0';
    // Compares only the start of the buffer, as its 260 bytes go on behind the list.
    EXPECT_EQ(request.file.Raw().substr(0, expected.size()), expected);
    // For several files the offset leads to the first name, just behind the folder's NUL: 3 for a
    // folder "/t".
    EXPECT_EQ(request.record.nFileOffset, folderPath.size() + 1);
}

TEST_F(QtFileDialogsTest, ProposedNameAndOwnerReachTheDialog) {
    // The proposed name fills its buffer to the last byte, with no NUL.
    const std::string proposed = Path("ref.lng");
    // The capacity equals the length of the path, so reading the proposal must stop at nMaxFile
    // and not look for a NUL.
    Request request(std::string("All\0*.*\0", 9), proposed.size());
    std::memcpy(request.file.bytes.get(), proposed.data(), proposed.size());
    QWidget window;
    const HWND owner = platform.RegisterWindow(&window);
    request.record.hwndOwner = owner;
    DriveFileDialog(
        [&](QFileDialog& dialog) {
            EXPECT_EQ(dialog.parentWidget(), &window);
            EXPECT_EQ(dialog.selectedFiles(), QStringList{QString::fromStdString(proposed)});
        },
        false);
    EXPECT_EQ(platform.GetOpenFileNameA(request.record), 0);

    // A handle that names no window leaves the dialog without an owner.
    platform.UnregisterWindow(owner);
    DriveFileDialog(
        [&](QFileDialog& dialog) {
            EXPECT_EQ(dialog.parentWidget(), nullptr);
            EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
        },
        false);
    // The 0 comes from the cancel. The colour and font calls, in contrast, refuse an owner that
    // names no window.
    EXPECT_EQ(platform.GetOpenFileNameA(request.record), 0);
}

TEST_F(QtFileDialogsTest, OwnerDestroyedWhileTheDialogRunsIsAFailure) {
    // Allocated with new because the handler deletes it while the dialog runs. Nothing may delete
    // it again after the call.
    auto* window = new QWidget;
    const HWND owner = platform.RegisterWindow(window);
    Request request;
    request.record.hwndOwner = owner;
    // The dialog is a child of the window, so this destroys it inside its own event loop, and the
    // call must return without touching it.
    testing::WhenModalShown([window](QWidget*) { delete window; });
    EXPECT_EQ(platform.GetOpenFileNameA(request.record), 0);
    // The result is the same 0 a cancel gives, so the error code is what tells the two apart.
    EXPECT_EQ(platform.CommDlgExtendedError(), CDERR_DIALOGFAILURE);
    // The handle was not unregistered here, so the platform must have let go of it when the window
    // was destroyed.
    EXPECT_EQ(platform.WindowFromHandle(owner), nullptr);
}

TEST_F(QtFileDialogsTest, NoFilterListLeavesTheIndexAlone) {
    Request request;
    request.record.lpstrFilter = nullptr;
    // With no list there is nothing to select, so the caller's 5 must come back as it was.
    request.record.nFilterIndex = 5;
    const std::string chosen = Path("notes.txt");
    DriveFileDialog([&](QFileDialog& dialog) {
        testing::TypeFileName(dialog, QString::fromStdString(chosen));
    });
    ASSERT_EQ(platform.GetOpenFileNameA(request.record), 1);
    EXPECT_EQ(request.file.Text(), chosen);
    EXPECT_EQ(request.record.nFilterIndex, 5u);
}

TEST_F(QtFileDialogsTest, FileTitleIsTheNameWithoutItsFolder) {
    struct Row {
        const char* name;
        const char* file;
        WORD capacity;
        // 0 when the title was copied, the size needed in bytes when it does not fit, and -1 when
        // the path has no file name.
        SHORT result;
        std::string title; // the buffer's start afterwards
    };
    // Sizes include the NUL: "b.lng" needs 6, and a two-byte letter with ".lng" needs 7. In the
    // row one byte short the marks must survive, so nothing is copied in part.
    const Row rows[] = {
        {"path", "/srv/tesmora/english.lng", 260, 0, "english.lng\0"s},
        {"name alone", "english.lng", 260, 0, "english.lng\0"s},
        {"exact fit", "/a/b.lng", 6, 0, "b.lng\0"s},
        {"one byte short gives the size needed", "/a/b.lng", 5, 6, "#####"},
        {"no room at all", "/a/b.lng", 0, 6, ""},
        {"UTF-8 counts bytes", "/d/\xC3\xA9.lng", 7, 0, "\xC3\xA9.lng\0"s},
        {"backslash is part of the name here", "C:\\x\\a.lng", 260, 0, "C:\\x\\a.lng\0"s},
        {"empty", "", 260, -1, ""},
        {"ends in a separator", "/srv/tesmora/", 260, -1, ""},
        {"root", "/", 260, -1, ""},
        {"dot", "/srv/.", 260, -1, ""},
        {"dot dot", "..", 260, -1, ""},
        {"no path", nullptr, 260, -1, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ExactBuffer title(row.capacity);
        // Marks the buffer, so bytes that were not written can be recognised.
        std::memset(title.bytes.get(), '#', row.capacity);
        EXPECT_EQ(platform.GetFileTitleA(row.file, title.bytes.get(), row.capacity), row.result);
        // Compares as many bytes as the row gives. Where the expected title is empty, the result
        // alone is checked.
        EXPECT_EQ(title.Raw().substr(0, row.title.size()), row.title);
    }
    // A null buffer of size 0 is a way to ask for the size before allocating.
    EXPECT_EQ(platform.GetFileTitleA("/a/b.lng", nullptr, 0), 6);
}

} // namespace
} // namespace tesmora::platform
