/*
 * Works the real main window with Qt's test events and compares what it shows with the same check
 * run straight into a fresh ReportLog. The fixture writes three language files into a temporary
 * folder and shows a new window for each of its tests, which then click, type, drop or paste on
 * controls found by their object names. A click that opens a dialog does not return before the
 * dialog is closed, so whatever answers it has to be in place first: WhenModalShown or
 * AcceptNextModal where a dialog is due, WithoutMessages where none is.
 */
#include "ui/qt/frmMain.h"

#include "platform/qt/QtPlatform.h"
#include "support/ModalDriver.h"
#include "ui/ReportLog.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace tesmora {
namespace {

using testing::WhenModalShown;

// toString() makes a deep copy, so the result may outlive the text that the view points to.
QString ToQString(std::u16string_view text) {
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}

// The box's text as the view shows it: one line break for each CR LF.
QString AsShown(std::u16string_view text) {
    return ToQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Builds a file of four header lines and the texts from `firstText` to `lastText`, each such as "7
// = Text number 7 of %d". The default `skip` of 0 leaves nothing out, as the callers number from
// 1. A `lastText` below `firstText` gives the header alone, which is how the file without texts is
// made.
std::string LanguageFile(const char* language, const char* version, int firstText, int lastText,
                         int skip = 0) {
    std::string file = std::string("language = ") + language + "\r\nversion = " + version +
                       "\r\ntranslator = Tess\r\ndate = 2024-05-01\r\n";
    for (int n = firstText; n <= lastText; ++n) {
        if (n != skip) {
            file += std::to_string(n) + " = Text number " + std::to_string(n) + " of %d\r\n";
        }
    }
    return file;
}

/// A shown main window and a folder of language files for it to check.
class MainWindowTest : public ::testing::Test {
protected:
    // GoogleTest does not run the test body after a fatal failure in here, so the tests can use
    // the window and the paths without checking them again.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        reference_ = Write("reference.lng", LanguageFile("English", "4.2", 1, 512));
        // A version error and a missing text 7.
        faulty_ = Write("faulty.lng", LanguageFile("French", "4.1", 1, 512, 7));
        // 512 missing texts: a report well past the box's 30,000 characters.
        empty_ = Write("empty.lng", LanguageFile("French", "4.2", 1, 0));
        window_ = std::make_unique<frmMain>();
        window_->show();
        // show() does not wait for the window to appear; the tests need it on screen before they
        // send events to it or measure it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    void TearDown() override {
        // A driver whose dialog never showed must not act on the next test's
        // dialog with this test's variables gone.
        for (QTimer* driver :
             QCoreApplication::instance()->findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) {
            // findChildren() returns a list of its own, so deleting while looping over it is no
            // problem. The search takes direct children of the application alone, which leaves
            // timers deeper in the object tree running.
            delete driver;
        }
    }

    QString Write(const char* name, const std::string& content) {
        const QString path = folder_.filePath(QString::fromLatin1(name));
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be read as soon as the path is returned. Binary mode keeps the CR LF
        // line ends as given.
        std::ofstream(path.toStdString(), std::ios::binary) << content;
        return path;
    }

    // A missing control is recorded as a failure and comes back as null. ASSERT cannot be used
    // here, since it needs a function that returns nothing; a test that wants to stop on null has
    // to assert that itself.
    template <typename T> T* Find(const char* name) const {
        T* control = window_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    QLineEdit* Text1() const { return Find<QLineEdit>("Text1"); }
    QLineEdit* Text2() const { return Find<QLineEdit>("Text2"); }
    QPlainTextEdit* Log() const { return Find<QPlainTextEdit>("log"); }

    /// Runs `action`. A message box that it opens fails the test and is
    /// closed, so that nothing waits for ever.
    static void WithoutMessages(const std::function<void()>& action) {
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "unexpected message: " << box->text().toStdString();
                box->reject();
            }
        });
        // An interval of 0 fires on each turn of the event loop. That includes the loop which a
        // message box runs inside `action`, and this is how the guard gets to act while the call
        // is blocked. The timer ends with this scope, so it cannot touch a later dialog.
        guard.start(0);
        action();
    }

    void ClickCheck(const QString& reference, const QString& checked) {
        Text1()->setText(reference);
        Text2()->setText(checked);
        // The click is handled before mouseClick() returns, so the report, or the answer to a
        // message box, is complete when this method ends.
        QTest::mouseClick(Find<QPushButton>("Command1"), Qt::LeftButton);
    }

    /// Clicks Check on these paths, expecting the report.
    void Check(const QString& reference, const QString& checked) {
        WithoutMessages([&] { ClickCheck(reference, checked); });
    }

    /// The report a run with these paths writes into a fresh box.
    static ui::ReportLog ExpectedReport(const QString& reference, const QString& checked) {
        ui::ReportLog expected;
        // The expectation comes from RunCheck itself. Comparing with it shows that the window
        // passes the report on unchanged; whether the findings are right is not settled by it.
        RunCheck(reference.toStdU16String(), checked.toStdU16String(), expected);
        return expected;
    }

    /// The window's box, model and view, holds `expected` with the caret at
    /// the end and the last line in view.
    void ExpectReport(const ui::ReportLog& expected) const {
        // The model is compared first and the view after it, so a failure tells whether the report
        // itself or its display went wrong. Both comparisons are needed: the view has one line
        // break where the model has CR LF.
        const ui::ReportLog& report = window_->Report();
        EXPECT_EQ(ToQString(report.Text()), ToQString(expected.Text()));
        EXPECT_EQ(report.SelStart(), report.Text().size());
        QPlainTextEdit* log = Log();
        EXPECT_EQ(log->toPlainText(), AsShown(expected.Text()));
        EXPECT_TRUE(log->textCursor().atEnd());
        EXPECT_FALSE(log->textCursor().hasSelection());
        EXPECT_EQ(log->verticalScrollBar()->value(), log->verticalScrollBar()->maximum());
        // cursorRect() is in the viewport's coordinates, so the two rectangles can be compared
        // directly.
        EXPECT_TRUE(log->viewport()->rect().contains(log->cursorRect()));
    }

    // Members are destroyed in reverse order, so the window goes before the folder with its files
    // is removed.
    QTemporaryDir folder_;
    QString reference_;
    QString faulty_;
    QString empty_;
    std::unique_ptr<frmMain> window_;
};

TEST_F(MainWindowTest, HasTheCaptionIconAndFixedShapeOfTheForm) {
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Tesmora"));
    // The icon follows the first paint.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window_->windowIcon().isNull(); }, 5000))
        << "the icon was not set within 5 s of the window's first paint";
    const QPixmap icon = window_->windowIcon().pixmap(64, 64);
    ASSERT_FALSE(icon.isNull());
    // A pixmap can be non-null and still blank, so the pixel at the centre of the 64 by 64 picture
    // must not be fully transparent.
    EXPECT_GT(qAlpha(icon.toImage().pixel(32, 32)), 0) << "the icon's picture did not render";

    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    EXPECT_EQ(window_->minimumSize(), window_->maximumSize());
    EXPECT_FALSE(window_->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window_->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window_->windowFlags() & Qt::WindowCloseButtonHint);
}

/// Whether the library whose file name starts with `name` is loaded.
bool IsLoaded(const std::string& name) {
    // Linux lists every file mapped into the process here, with its full path. The slash put
    // before `name` ties the match to the start of the file name, and a version suffix after it
    // does not matter.
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find("/" + name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// What a check does not need waits until the window is on screen: the SVG
// icon engine loads after the first paint.
TEST(MainWindowStart, LoadsTheSvgIconEngineAfterTheFirstPaint) {
    // A plugin once loaded stays in the process, so the "not yet loaded" half of this test means
    // something only in a process where no window got its icon before. For the same reason the
    // test makes its own window: the fixture would have shown one and waited for it already.
    if (IsLoaded("libqsvgicon")) {
        GTEST_SKIP() << "an earlier test of this process loaded the SVG icon engine";
    }
    frmMain window;
    window.show();
    // No event loop has been run by the test since the window was made; the wait below is what
    // lets the paint and the loading happen.
    EXPECT_FALSE(IsLoaded("libqsvgicon")) << "loaded before the window was painted";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.windowIcon().isNull(); }, 5000))
        << "the icon was not set within 5 s of the window's first paint";
    EXPECT_FALSE(window.windowIcon().pixmap(32, 32).isNull());
    EXPECT_TRUE(IsLoaded("libqsvgicon"));
}

// A twip is 1/1440 inch, so at 96 pixels per inch 15 twips make one pixel. Text1 at 120, 360 with
// a size of 8415 by 285 must therefore stand at 8, 24 with 561 by 19 pixels. All values in the
// table divide by 15 without a remainder, so no rounding is involved.
TEST_F(MainWindowTest, PlacesEachControlAtItsTwipPosition) {
    const struct {
        const char* name;
        const char* caption;
        QRect twips;
    } rows[] = {
        {"Label1", "Reference :", {120, 120, 1815, 255}},
        {"Text1", nullptr, {120, 360, 8415, 285}},
        {"Command2", "...", {8640, 360, 315, 285}},
        {"Label2", "File to check :", {120, 720, 1815, 255}},
        {"Text2", nullptr, {120, 960, 8415, 285}},
        {"Command3", "...", {8640, 960, 315, 285}},
        {"Command1", "Check", {7680, 1440, 1215, 375}},
        {"log", nullptr, {120, 2040, 8775, 4815}},
    };
    QRect used;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto* control = Find<QWidget>(row.name);
        ASSERT_NE(control, nullptr);
        const QRect& t = row.twips;
        EXPECT_EQ(control->geometry(),
                  QRect(t.x() / 15, t.y() / 15, t.width() / 15, t.height() / 15));
        EXPECT_TRUE(control->isVisible());
        if (auto* label = qobject_cast<QLabel*>(control)) {
            EXPECT_EQ(label->text(), QString::fromLatin1(row.caption));
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            EXPECT_EQ(button->text(), QString::fromLatin1(row.caption));
        } else {
            // Other controls carry no caption to compare. This catches a row that names one for
            // them, which would otherwise pass unread.
            EXPECT_EQ(row.caption, nullptr);
        }
        // Uniting with the empty starting rectangle gives the other one, so `used` ends as the
        // smallest rectangle around all eight controls.
        used |= control->geometry();
    }
    // Nothing is cut off, and the margins are even all round.
    const QRect client = window_->rect();
    // QRect's right and bottom are the last pixel inside. The browse buttons reach 576 + 21 - 1 =
    // 596, so the client area must end at 604, a width of 605. The report box reaches 136 + 321 -
    // 1 = 456, which asks for a height of 465.
    EXPECT_EQ(used.left() - client.left(), 8);
    EXPECT_EQ(used.top() - client.top(), 8);
    EXPECT_EQ(client.right() - used.right(), 8);
    EXPECT_EQ(client.bottom() - used.bottom(), 8);
}

TEST_F(MainWindowTest, IsCentredWhenFirstShownOnly) {
    const QRect screen = window_->screen()->availableGeometry();
    const QPoint offset = window_->frameGeometry().center() - screen.center();
    // The length is the sum of both axes, so 2 allows for one pixel of rounding on each.
    EXPECT_LE(offset.manhattanLength(), 2);

    window_->move(screen.topLeft() + QPoint(10, 20));
    // The position is read back instead of computed, since the platform may not put the window
    // exactly where it was asked to. Showing it again must then leave it there and not centre it a
    // second time.
    const QPoint moved = window_->pos();
    window_->hide();
    window_->show();
    EXPECT_EQ(window_->pos(), moved);
}

TEST_F(MainWindowTest, IsKnownToTheDialogsByItsHandle) {
    auto& platform = platform::QtPlatform::Default();
    const platform::HWND handle = window_->Handle();
    EXPECT_EQ(platform.WindowFromHandle(handle), window_.get());
    // The handle was saved above because the window is gone after this. Looking it up must then
    // give null, not a pointer to the destroyed window.
    window_.reset();
    EXPECT_EQ(platform.WindowFromHandle(handle), nullptr);
}

TEST_F(MainWindowTest, StartsWithTheReferenceBesideTheProgram) {
    EXPECT_EQ(Text1()->text(), QCoreApplication::applicationDirPath() + "/english.lng");
    EXPECT_TRUE(Text2()->text().isEmpty());
    EXPECT_TRUE(window_->Report().Text().empty());
    EXPECT_TRUE(Log()->toPlainText().isEmpty());
}

// The reference is filled in already: what the user types goes into the
// empty box of the file to check, not onto the end of the reference path.
TEST_F(MainWindowTest, OpensWithTheFocusInTheBoxOfTheFileToCheck) {
    // Without an active window Qt reports no focus widget, so the checks below would fail for a
    // reason that has nothing to do with the form.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get())) << "the shown window never got active";
    EXPECT_EQ(QApplication::focusWidget(), Text2());
    const QString reference = Text1()->text();
    for (const char typed : {'f', 'r', '.', 'l', 'n', 'g'}) {
        // The keys go to the window and Qt hands them to whatever has the focus. Sent to Text2
        // directly they would arrive there in any case and prove nothing.
        QTest::keyClick(window_->windowHandle(), typed);
    }
    EXPECT_EQ(Text2()->text(), QStringLiteral("fr.lng"));
    EXPECT_EQ(Text1()->text(), reference);
}

TEST_F(MainWindowTest, BrowseFillsItsBoxThroughTheFileDialog) {
    const struct {
        const char* name;
        const char* button;
        const char* box;
        bool byEnter; // Enter on the focused button instead of a click
        QString title;
    } rows[] = {
        {"reference", "Command2", "Text1", false, "Choose the reference file"},
        {"file to check", "Command3", "Text2", false, "Choose the file to check"},
        {"file to check, Enter on its button", "Command3", "Text2", true,
         "Choose the file to check"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto* button = Find<QPushButton>(row.button);
        auto* box = Find<QLineEdit>(row.box);
        // A known old path makes both outcomes visible: cancelling must leave it, confirming must
        // replace it.
        box->setText(QStringLiteral("/old/path.lng"));
        const auto press = [&] {
            if (row.byEnter) {
                button->setFocus();
                QTest::keyClick(button, Qt::Key_Return);
            } else {
                QTest::mouseClick(button, Qt::LeftButton);
            }
        };

        // Cancelled: the box keeps its text.
        bool seen = false;
        WhenModalShown([&](QWidget* modal) {
            // Set inside the driver's action, so the test can tell a dialog that was answered from
            // a button that opened none.
            seen = true;
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), row.title);
            EXPECT_EQ(dialog->parentWidget(), window_.get()) << "not owned by the window";
            EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
            EXPECT_TRUE(dialog->selectedNameFilter().startsWith(QStringLiteral("Language files")));
            // Ends the dialog's own event loop, which lets press() return.
            dialog->reject();
        });
        press();
        EXPECT_TRUE(seen);
        EXPECT_EQ(box->text(), QStringLiteral("/old/path.lng"));

        // Confirmed: the chosen path fills the box.
        seen = false;
        // QFileDialog checks the choice in its accept(); one it refuses fails here.
        testing::AcceptNextModal([&](QWidget* modal) {
            seen = true;
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->setDirectory(folder_.path());
            testing::TypeFileName(*dialog, faulty_);
        });
        press();
        EXPECT_TRUE(seen);
        EXPECT_EQ(box->text(), faulty_);
        // Enter in a path box runs the check, so the row that presses Enter on a browse button has
        // to show that the key did not do so there.
        EXPECT_TRUE(window_->Report().Text().empty()) << "browsing ran a check";
    }
}

TEST_F(MainWindowTest, CheckWritesTheReportWithTheCaretAtTheEnd) {
    const struct {
        const char* name;
        QString checked;
    } rows[] = {{"a few findings", faulty_}, {"longer than the box keeps", empty_}};
    // Both rows use the same window, so the second report must also clear away the first one. It
    // is the one long enough to be cut to the box's limit.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Check(reference_, row.checked);
        const ui::ReportLog expected = ExpectedReport(reference_, row.checked);
        ExpectReport(expected);
    }
    // The short report shows whole, from the banner to the closing line.
    Check(reference_, faulty_);
    const QString shown = Log()->toPlainText();
    EXPECT_TRUE(shown.startsWith(
        QStringLiteral("> Ombrix Language file checker V0.1\n\nReference file : ") + reference_ +
        "\n"));
    EXPECT_TRUE(shown.contains("\nFile to check : " + faulty_ + "\n"));
    // Text 7 is the one that SetUp left out of the faulty file.
    EXPECT_TRUE(shown.contains(QStringLiteral("Error : Text #7 is not defined !")));
    EXPECT_TRUE(
        shown.endsWith(QStringLiteral("\nCheck completed ! If you had no error and no "
                                      "warning then the language file checked is correct !\n")));
}

TEST_F(MainWindowTest, SecondCheckReplacesTheFirstReport) {
    // The longer report goes first, so anything left over from it would make the box differ from
    // the short report expected afterwards.
    Check(reference_, empty_);
    Check(reference_, faulty_);
    ExpectReport(ExpectedReport(reference_, faulty_));
    EXPECT_FALSE(Log()->toPlainText().contains(empty_));
}

TEST_F(MainWindowTest, EnterInAPathBoxRunsTheCheck) {
    // Qt has separate key codes for the main Return key and the keypad's Enter; between them the
    // rows cover both keys and both boxes.
    const struct {
        const char* name;
        const char* box;
        Qt::Key key;
        QString checked;
    } rows[] = {
        {"Return in the reference box", "Text1", Qt::Key_Return, faulty_},
        {"keypad Enter in the box of the file to check", "Text2", Qt::Key_Enter, empty_},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Moves the focus out of the path boxes, so that each row has to bring it into its own
        // box.
        window_->findChild<QPushButton*>("Command1")->setFocus();
        Text1()->setText(reference_);
        Text2()->setText(row.checked);
        auto* box = Find<QLineEdit>(row.box);
        box->setFocus();
        const ui::ReportLog expected = ExpectedReport(reference_, Text2()->text());
        WithoutMessages([&] { QTest::keyClick(box, row.key); });
        ExpectReport(expected);
    }
}

TEST_F(MainWindowTest, CheckThatCannotRunShowsItsMessageAndKeepsTheReport) {
    const QString fifo = folder_.filePath(QStringLiteral("pipe.lng"));
    // A FIFO exists but is no regular file, so it serves as a path that is found and yet cannot be
    // read. Unlike withdrawn permissions this also works when the tests run as root. Nothing
    // writes to it, so a plain blocking open for reading would hang the test.
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString missing = folder_.filePath(QStringLiteral("missing.lng"));
    // The row with both paths missing fixes the order: the reference is complained about first,
    // and one message is all the user gets.
    const struct {
        const char* name;
        QString reference;
        QString checked;
        QString message; // the whole message, or its start when it ends in ": "
    } rows[] = {
        {"empty reference path", QString(), faulty_, "Please choose an existing reference file"},
        {"both missing", missing, missing, "Please choose an existing reference file"},
        {"reference is a folder", folder_.path(), faulty_,
         "Please choose an existing reference file"},
        {"file to check missing", reference_, missing, "Please choose an existing file to check"},
        {"empty path of the file to check", reference_, QString(),
         "Please choose an existing file to check"},
        {"reference unreadable", fifo, faulty_, "The reference file cannot be read: "},
        {"file to check unreadable", reference_, fifo, "The file to check cannot be read: "},
    };
    // Puts a report into the box first, so that there is something for the failed checks to leave
    // alone.
    Check(reference_, faulty_);
    // Taken as a string of its own, so that later changes to the log cannot alter what is
    // compared.
    const std::u16string report(window_->Report().Text());
    const QString shown = Log()->toPlainText();
    ASSERT_FALSE(report.empty());

    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        bool seen = false;
        WhenModalShown([&](QWidget* modal) {
            seen = true;
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Tesmora"));
            // The text after the colon is the reason, whose wording this test does not fix. Such a
            // row compares the start and then asks for at least one character more.
            if (row.message.endsWith(QStringLiteral(": "))) {
                EXPECT_TRUE(box->text().startsWith(row.message)) << box->text().toStdString();
                EXPECT_GT(box->text().size(), row.message.size()) << "no reason given";
            } else {
                EXPECT_EQ(box->text(), row.message);
            }
            EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
            EXPECT_EQ(box->buttons().size(), 1);
            EXPECT_TRUE(box->isModal());
            // The click closes the box; until then ClickCheck() below is still waiting inside the
            // button's handler.
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        ClickCheck(row.reference, row.checked);
        EXPECT_TRUE(seen);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(window_->Report().Text(), report);
        EXPECT_EQ(Log()->toPlainText(), shown);
    }
}

TEST_F(MainWindowTest, DropOnAPathBoxFillsIt) {
    const QString spaced = Write("with space é.lng", "language = x\r\n");
    // A drop of several lines is refused outright, whereas a paste of them takes the first line.
    // An address that is no local file is refused as well, although it comes as a URL just like a
    // dropped file.
    const struct {
        const char* name;
        std::function<void(QMimeData&)> fill;
        QString path; // empty: the drop is refused and the box keeps its text
    } rows[] = {
        {"file from a file manager",
         [&](QMimeData& data) { data.setUrls({QUrl::fromLocalFile(spaced)}); }, spaced},
        {"path as text with its line end", [&](QMimeData& data) { data.setText(faulty_ + "\n"); },
         faulty_},
        {"file URL as text",
         [&](QMimeData& data) { data.setText(QUrl::fromLocalFile(spaced).toString()); }, spaced},
        {"web address",
         [](QMimeData& data) { data.setUrls({QUrl(QStringLiteral("https://example.org/a.lng"))}); },
         QString()},
        {"several lines of text", [](QMimeData& data) { data.setText("one\ntwo"); }, QString()},
    };
    for (const char* boxName : {"Text1", "Text2"}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(boxName) + ": " + row.name);
            auto* box = Find<QLineEdit>(boxName);
            box->setText(QStringLiteral("/old/path.lng"));
            // The events keep a pointer to this object and do not own it, so it has to live until
            // the drop has been handled.
            QMimeData data;
            row.fill(data);
            const QPoint at = box->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &enter);
            EXPECT_EQ(enter.isAccepted(), !row.path.isEmpty());
            if (!enter.isAccepted()) {
                EXPECT_EQ(box->text(), QStringLiteral("/old/path.lng"));
                // Qt delivers no move or drop to a widget that refused the enter event, so sending
                // them here would test something that cannot happen.
                continue;
            }
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &move);
            EXPECT_TRUE(move.isAccepted());
            QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &drop);
            EXPECT_TRUE(drop.isAccepted());
            EXPECT_EQ(box->text(), row.path);
        }
    }
}

// Each way of pasting into a path box: the keys, and the entry of the box's
// own menu.
enum class PasteBy { Keys, Menu };

/// Pastes the clipboard into `box` as the user would.
void Paste(QLineEdit* box, PasteBy by) {
    if (by == PasteBy::Keys) {
        QTest::keySequence(box, QKeySequence::Paste);
        return;
    }
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4), box->mapToGlobal(QPoint(4, 4)));
    // The menu opens as a popup and does not block, so it can be looked up as soon as the event
    // has been handled.
    QApplication::sendEvent(box, &click);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "the box shows no menu";
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        // The entry's text can go on with a tab and the shortcut, so just its start is compared.
        // Going through QLineEdit::tr keeps the comparison valid under a translation.
        if (action->text().startsWith(QLineEdit::tr("&Paste"))) {
            paste = action;
        }
    }
    ASSERT_NE(paste, nullptr) << "the menu has no paste entry";
    paste->trigger();
    // Triggering the action from code does not close the menu. Left open, it would still be the
    // active popup when the next row looks for its own.
    menu->close();
}

TEST_F(MainWindowTest, PathBoxesTakePastedPaths) {
    // Each row holds a function and not the data, because the clipboard takes ownership of what it
    // is given. With two boxes and two ways of pasting a row runs four times and needs a new
    // object each time.
    const struct {
        const char* name;
        std::function<QMimeData*()> clipboard;
    } rows[] = {
        {"path as text",
         [&] {
             auto* data = new QMimeData;
             data->setText(faulty_);
             return data;
         }},
        {"file copied in a file manager",
         [&] {
             auto* data = new QMimeData;
             data->setUrls({QUrl::fromLocalFile(faulty_)});
             return data;
         }},
        // A path copied from an editor brings its line end, which the box
        // would hold unseen; a single-line box keeps the first line.
        {"path with its line end",
         [&] {
             auto* data = new QMimeData;
             data->setText(faulty_ + u'\n');
             return data;
         }},
        {"path with a CR LF",
         [&] {
             auto* data = new QMimeData;
             data->setText(faulty_ + QStringLiteral("\r\n"));
             return data;
         }},
        {"several lines",
         [&] {
             auto* data = new QMimeData;
             data->setText(faulty_ + QStringLiteral("\rsecond.lng\nthird.lng"));
             return data;
         }},
        // The URL list names the file exactly; the text beside it may not.
        {"file and a text beside it",
         [&] {
             auto* data = new QMimeData;
             data->setUrls({QUrl::fromLocalFile(faulty_)});
             data->setText(QStringLiteral("faulty.lng"));
             return data;
         }},
    };
    for (const char* boxName : {"Text1", "Text2"}) {
        for (const PasteBy by : {PasteBy::Keys, PasteBy::Menu}) {
            for (const auto& row : rows) {
                SCOPED_TRACE(std::string(boxName) +
                             (by == PasteBy::Keys ? ", keys: " : ", menu: ") + row.name);
                auto* box = Find<QLineEdit>(boxName);
                box->setText(QStringLiteral("/old/path.lng"));
                box->setFocus();
                QApplication::clipboard()->setMimeData(row.clipboard());
                // Selects the old path, so that the paste replaces it instead of being inserted
                // into it.
                QTest::keySequence(box, QKeySequence::SelectAll);
                Paste(box, by);
                EXPECT_EQ(box->text(), faulty_);
            }
        }
    }

    // Only the paste is cut: what stood after the caret stays.
    QLineEdit* box = Text2();
    box->setText(QStringLiteral("/tmp/x.lng"));
    // The caret stands between "/tmp" and "/x.lng". Of the two pasted lines "/new" goes in there,
    // which gives "/tmp/new/x.lng".
    box->setCursorPosition(4);
    QApplication::clipboard()->setText(QStringLiteral("/new\nlines"));
    Paste(box, PasteBy::Keys);
    EXPECT_EQ(box->text(), QStringLiteral("/tmp/new/x.lng"));

    // And the pasted path checks.
    Text1()->setText(reference_);
    Text2()->clear();
    // A line end that stayed in the box would become part of the path, and the check would then
    // show a message instead of a report.
    QApplication::clipboard()->setText(faulty_ + QStringLiteral("\r\n"));
    Paste(Text2(), PasteBy::Keys);
    WithoutMessages([&] { QTest::mouseClick(Find<QPushButton>("Command1"), Qt::LeftButton); });
    ExpectReport(ExpectedReport(reference_, faulty_));
}

// A paste that brings no path leaves the selected path where it was.
TEST_F(MainWindowTest, PasteOfNothingKeepsTheSelectedPath) {
    // Three ways for a paste to hold no path: no data at all, a text of no characters, and a text
    // whose first line is empty. In the last one the second line must not be taken in its place.
    const struct {
        const char* name;
        std::function<QMimeData*()> clipboard;
    } rows[] = {
        {"empty clipboard",
         [] {
             return new QMimeData;
         }},
        {"empty text",
         [] {
             auto* data = new QMimeData;
             data->setText(QString());
             return data;
         }},
        {"text that starts with a line end",
         [] {
             auto* data = new QMimeData;
             data->setText(QStringLiteral("\r\nsecond.lng"));
             return data;
         }},
    };
    for (const PasteBy by : {PasteBy::Keys, PasteBy::Menu}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(by == PasteBy::Keys ? "keys: " : "menu: ") + row.name);
            QLineEdit* box = Text2();
            box->setText(QStringLiteral("/old/path.lng"));
            box->setFocus();
            QApplication::clipboard()->setMimeData(row.clipboard());
            QTest::keySequence(box, QKeySequence::SelectAll);
            Paste(box, by);
            EXPECT_EQ(box->text(), QStringLiteral("/old/path.lng"));
            // The text alone would not show a box that was cleared and filled again with the same
            // path; the selection would be gone in that case.
            EXPECT_EQ(box->selectedText(), QStringLiteral("/old/path.lng"))
                << "the selection was lost";
        }
    }
}

// The middle button pastes the selection where the desktop has one, as on X;
// x11_session.sh runs this on an X server of its own.
TEST_F(MainWindowTest, MiddleButtonPastesTheFirstLineOfTheSelection) {
    if (!QApplication::clipboard()->supportsSelection()) {
        GTEST_SKIP() << "this desktop has no selection to paste";
    }
    // X inserts the selection where the button is pressed.
    QLineEdit* box = Text2();
    box->setText(QStringLiteral("/x.lng"));
    QApplication::clipboard()->setText(QStringLiteral("/tmp\r\nsecond.lng"), QClipboard::Selection);
    // One pixel from the left edge puts the caret before the first character, so "/tmp" lands in
    // front of "/x.lng".
    QTest::mouseClick(box, Qt::MiddleButton, {}, QPoint(1, box->height() / 2));
    EXPECT_EQ(box->text().toStdString(), "/tmp/x.lng");
}

TEST_F(MainWindowTest, ReportBoxCanBeReadSelectedAndCopiedButNotEdited) {
    QPlainTextEdit* log = Log();
    EXPECT_TRUE(log->isReadOnly());
    EXPECT_EQ(log->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(log->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(log->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // The keys are tried on a filled box. The check leaves the caret at the end, so a Backspace
    // that got through would have a character to remove.
    Check(reference_, faulty_);
    const QString shown = log->toPlainText();
    log->setFocus();
    QTest::keyClicks(log, QStringLiteral("typed"));
    QTest::keyClick(log, Qt::Key_Backspace);
    QTest::keyClick(log, Qt::Key_Delete);
    QTest::keySequence(log, QKeySequence::Paste);
    EXPECT_EQ(log->toPlainText(), shown);

    // The keyboard selects: Shift+Up takes the closing line and its break.
    QTest::keyClick(log, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keySequence(log, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("Check completed ! If you had no error and no warning then the "
                             "language file checked is correct !\n"));

    // Replaces the selection of one line, so the clipboard must now hold the whole report as
    // shown.
    QTest::keySequence(log, QKeySequence::SelectAll);
    QTest::keySequence(log, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), shown);
}

} // namespace
} // namespace tesmora
