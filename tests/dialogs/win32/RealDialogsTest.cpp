// The dialog class on the real Windows dialogs, shown under Wine on a real X
// server and answered by a driver thread as a user would answer them.
#include "dialogs/cCommonDialog.h"
#include "platform/FontDisp.h"
#include "platform/win32/OleFont.h"
#include "support/win32/DialogDriver.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace tesmora {
namespace {

using testing::Dialog;
using testing::DialogDriver;
namespace Control = testing::DialogControl;
namespace fs = std::filesystem;

// Makes UTF-16 text printable in a failure message. Units below 0x80 pass through and each other
// unit becomes '?', so a character stored as a surrogate pair shows as two. The result is lossy,
// so the tests compare the UTF-16 strings and use this only for the text after <<.
std::string Narrow(std::u16string_view text) {
    std::string narrow;
    for (char16_t unit : text) {
        narrow += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return narrow;
}

// Copies the path unit by unit. This keeps the text intact because wchar_t is 16 bits wide on
// Windows, so surrogate pairs carry over unchanged.
std::u16string U16(const fs::path& path) {
    const std::wstring wide = path.wstring();
    return std::u16string(wide.begin(), wide.end());
}

/// A folder with two language files, for the file dialogs to show.
class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the folder name, so two tests get different folders
        // even when rand gives both the same number.
        folder_ = fs::temp_directory_path() /
                  ("tesmora-dialogs-" + std::to_string(std::rand()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
        for (const char* name : {"one.lng", "two.lng"}) {
            // The stream is a temporary, so it is closed at the end of this statement and the file
            // is complete before a dialog lists the folder.
            std::ofstream(folder_ / name) << "language = x\r\n";
        }
        // The folder as the dialog reports it, without a closing separator.
        folderText_ = U16(folder_);
    }
    void TearDown() override {
        // With an error code, remove_all reports a failed deletion here instead of throwing, so a
        // folder still in use does not fail a test that has passed.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    /// Open-file arguments in the folder, with two filters.
    OpenFileNameArgs OpenArgs() const {
        // Descriptions and patterns alternate in Filter, separated by '|'. The language files are
        // therefore filter 1 and all files filter 2, the numbers the tests expect in FilterIndex.
        // Tests change the returned copy where they need other values.
        OpenFileNameArgs args;
        args.Filter = u"Language files (*.lng)|*.lng|All files (*.*)|*.*";
        args.InitDir = folderText_;
        args.DlgTitle = u"Open a language file";
        args.HideReadOnly = true;
        return args;
    }

    fs::path folder_;
    // Expected paths are built from this by adding a backslash and the file name, which works
    // because it has no closing separator.
    std::u16string folderText_;
};

TEST_F(FileDialogTest, OpenGivesThePathTitleAndFilterThatTheUserChose) {
    cCommonDialog dialog;
    OpenFileNameArgs args = OpenArgs();
    // The driver has to exist before the dialog is opened: the call below is modal and returns
    // only once something has answered the dialog.
    DialogDriver driver(u"Open a language file", [](Dialog& open) {
        // An EXPECT lets the script carry on to press OK when the text is wrong, so the modal call
        // can still return.
        EXPECT_EQ(open.Text(Control::FileTypes), u"Language files (*.lng)");
        open.SetFileName(u"two.lng");
        open.Press(Control::Ok);
    });
    EXPECT_TRUE(dialog.VBGetOpenFileName(args));
    // The checks inside the script count only if it ran, so each test also asks the driver whether
    // it met the dialog.
    EXPECT_TRUE(driver.Seen());
    EXPECT_EQ(args.Filename, folderText_ + u"\\two.lng") << Narrow(args.Filename);
    EXPECT_EQ(args.FileTitle, u"two.lng");
    EXPECT_EQ(args.FilterIndex, 1);
    // Filter comes back as just the chosen pair, with a NUL in place of the '|'. The length is
    // given because a plain literal would end at that NUL: 22 units of description, 1 NUL and 5 of
    // pattern make 28.
    EXPECT_EQ(args.Filter, std::u16string(u"Language files (*.lng)\0*.lng", 28));
    EXPECT_EQ(dialog.APIReturn(), 1);
    EXPECT_EQ(dialog.ExtendedError(), 0);
}

TEST_F(FileDialogTest, OpenGivesTheFilterThatWasInForceWhenItClosed) {
    cCommonDialog dialog;
    OpenFileNameArgs args = OpenArgs();
    DialogDriver driver(u"Open a language file", [](Dialog& open) {
        // Select counts from zero and FilterIndex from one, so entry 1 here is reported as filter
        // 2 below.
        open.Select(Control::FileTypes, 1);
        EXPECT_EQ(open.Text(Control::FileTypes), u"All files (*.*)");
        open.SetFileName(u"one.lng");
        open.Press(Control::Ok);
    });
    EXPECT_TRUE(dialog.VBGetOpenFileName(args));
    EXPECT_TRUE(driver.Seen());
    EXPECT_EQ(args.Filename, folderText_ + u"\\one.lng") << Narrow(args.Filename);
    EXPECT_EQ(args.FilterIndex, 2);
    // The count is 15 units of description, 1 NUL and 3 of pattern, 19 in all.
    EXPECT_EQ(args.Filter, std::u16string(u"All files (*.*)\0*.*", 19));
}

TEST_F(FileDialogTest, OpenWithSeveralFilesGivesTheirFolder) {
    cCommonDialog dialog;
    OpenFileNameArgs args = OpenArgs();
    // Only MultiSelect asks for several files here. Flags is given the Explorer bit alone, so
    // finding OFN_ALLOWMULTISELECT in it afterwards shows that the class turned the member into
    // the flag.
    args.MultiSelect = true;
    // A multiple selection in the Explorer dialog, as the caller's own flag
    // asks for; the names are typed in quotes, as the dialog shows a selection.
    constexpr std::int32_t OFN_EXPLORER = 0x80000;
    constexpr std::int32_t OFN_ALLOWMULTISELECT = 0x200;
    args.Flags = OFN_EXPLORER;
    DialogDriver driver(u"Open a language file", [](Dialog& open) {
        ASSERT_TRUE(open.Has(Control::FileNameBox)) << "not the Explorer dialog";
        open.SetFileName(u"\"one.lng\" \"two.lng\"");
        open.Press(Control::Ok);
    });
    EXPECT_TRUE(dialog.VBGetOpenFileName(args));
    EXPECT_TRUE(driver.Seen());
    // The buffer holds the folder, a NUL and each name after it: the path is
    // what stands before the first NUL.
    EXPECT_EQ(args.Filename, folderText_) << Narrow(args.Filename);
    // The mask leaves out other bits that the class or the dialog may have set in Flags.
    EXPECT_EQ(args.Flags & (OFN_EXPLORER | OFN_ALLOWMULTISELECT),
              OFN_EXPLORER | OFN_ALLOWMULTISELECT);
}

TEST_F(FileDialogTest, CancelledDialogsGiveNothingBack) {
    const struct {
        const char* name;
        bool save;
        std::int32_t filterIndex; // what a cancel leaves in FilterIndex
    } rows[] = {{"open", false, -1}, {"save", true, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new object for each row keeps the return value and error code of one row from
        // satisfying the checks of the next.
        cCommonDialog dialog;
        DialogDriver driver(u"Pick a file", [](Dialog& box) { box.Press(Control::Cancel); });
        // The two argument types differ, so each branch copies its results into these locals for
        // one set of checks. The flag and both numbers start at values that a cancel must not
        // give.
        bool confirmed = true;
        std::u16string filename;
        std::u16string filter;
        std::int32_t filterIndex = 7;
        std::int32_t flags = 1;
        if (row.save) {
            SaveFileNameArgs args;
            // A proposed name goes in so that the empty name expected afterwards proves that a
            // cancel clears it.
            args.Filename = u"proposed.lng";
            args.InitDir = folderText_;
            args.DlgTitle = u"Pick a file";
            confirmed = dialog.VBGetSaveFileName(args);
            filename = args.Filename;
            filter = args.Filter;
            filterIndex = args.FilterIndex;
            flags = args.Flags;
        } else {
            OpenFileNameArgs args = OpenArgs();
            args.Filename = u"proposed.lng";
            args.DlgTitle = u"Pick a file";
            confirmed = dialog.VBGetOpenFileName(args);
            filename = args.Filename;
            filter = args.Filter;
            filterIndex = args.FilterIndex;
            flags = args.Flags;
        }
        EXPECT_TRUE(driver.Seen());
        EXPECT_FALSE(confirmed);
        EXPECT_EQ(filename, u"");
        EXPECT_EQ(filter, u"");
        EXPECT_EQ(filterIndex, row.filterIndex);
        EXPECT_EQ(flags, 0);
        // A zero return covers both a cancel and a failure; the extended error, zero for a cancel,
        // tells them apart.
        EXPECT_EQ(dialog.APIReturn(), 0);
        EXPECT_EQ(dialog.ExtendedError(), 0) << "a cancel is no failure";
    }
}

TEST_F(FileDialogTest, SaveGivesTheNewPath) {
    cCommonDialog dialog;
    SaveFileNameArgs args;
    args.Filter = u"Language files (*.lng)|*.lng";
    args.InitDir = folderText_;
    args.DlgTitle = u"Save the report";
    DialogDriver driver(u"Save the report", [](Dialog& save) {
        save.SetFileName(u"new.lng");
        save.Press(Control::Ok);
    });
    EXPECT_TRUE(dialog.VBGetSaveFileName(args));
    EXPECT_TRUE(driver.Seen());
    EXPECT_EQ(args.Filename, folderText_ + u"\\new.lng") << Narrow(args.Filename);
    EXPECT_EQ(args.FileTitle, u"new.lng");
    EXPECT_EQ(args.FilterIndex, 1);
    // Creating the file is left to the caller, even after a confirmed save.
    EXPECT_FALSE(fs::exists(folder_ / "new.lng")) << "the dialog only names the file";
}

TEST(ColorDialogTest, ConfirmGivesTheColourAndCancelGivesNone) {
    const struct {
        const char* name;
        int button;
        bool confirmed;
        std::int32_t color;
    } rows[] = {{"confirmed", Control::Ok, true, 0x00336699},
                {"cancelled", Control::Cancel, false, -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        cCommonDialog dialog;
        ChooseColorArgs args;
        args.Color = 0x00336699;
        DialogDriver driver(u"", [&](Dialog& colours) { colours.Press(row.button); });
        EXPECT_EQ(dialog.VBChooseColor(args), row.confirmed);
        EXPECT_TRUE(driver.Seen());
        // The script picks no colour, so a confirm must return the one passed in, which shows that
        // it reached the dialog as the initial selection.
        EXPECT_EQ(args.Color, row.color);
        EXPECT_EQ(dialog.APIReturn(), row.confirmed ? 1 : 0);
    }
}

TEST(FontDialogTest, ConfirmWritesTheFontBackAndCancelLeavesIt) {
    const struct {
        const char* name;
        int button;
        bool confirmed;
    } rows[] = {{"confirmed", Control::Ok, true}, {"cancelled", Control::Cancel, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        cCommonDialog dialog;
        // CY counts in ten-thousandths, so 120000 is a size of 12 points.
        platform::OleFont font(u"DejaVu Sans", platform::CY{120000});
        font.PutProperty(platform::DISPID_FONT_BOLD, true);
        ChooseFontArgs args;
        // The arguments hold a pointer to the font, so the font must outlive the call, and a
        // confirmed choice is written into this same object.
        args.CurFont = &font;
        args.Color = 0x00112233;
        DialogDriver driver(u"", [&](Dialog& fonts) { fonts.Press(row.button); });
        EXPECT_EQ(dialog.VBChooseFont(args), row.confirmed);
        EXPECT_TRUE(driver.Seen());
        // Confirmed unchanged, the font comes back as it went in.
        EXPECT_EQ(font.GetProperty(platform::DISPID_FONT_NAME), platform::Variant(u"DejaVu Sans"));
        EXPECT_EQ(font.GetProperty(platform::DISPID_FONT_BOLD), platform::Variant(true));
        EXPECT_EQ(args.PrinterDC, 0);
        EXPECT_EQ(dialog.APIReturn(), row.confirmed ? 1 : 0);
        EXPECT_EQ(dialog.ExtendedError(), 0);
    }
}

} // namespace
} // namespace tesmora

namespace tesmora {
namespace {

// The print dialogs need a printer: the test desktop's print server has one
// PDF queue, the default printer. Without any, Wine's page-setup dialog would
// open with an error box first.

TEST(PrintDialogTest, ConfirmGivesTheDefaultPrintersSettingsAndCancelNothing) {
    const struct {
        const char* name;
        int button;
        bool confirmed;
    } rows[] = {{"confirmed", Control::Ok, true}, {"cancelled", Control::Cancel, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        cCommonDialog dialog;
        PrintDlgArgs args;
        args.Copies = 1;
        DialogDriver driver(u"Print", [&](Dialog& print) {
            // This ties the test to its desktop: the default printer's queue must have exactly
            // this name. It is checked before either button is pressed, so in both rows.
            EXPECT_EQ(print.Text(Control::PrinterName), u"TesmoraPDF");
            print.Press(row.button);
        });
        EXPECT_EQ(dialog.VBPrintDlg(args), row.confirmed);
        EXPECT_TRUE(driver.Seen());
        EXPECT_EQ(dialog.APIReturn(), row.confirmed ? 1 : 0);
        // A missing default printer also makes the call return false, but with a nonzero extended
        // error. Without this check the cancelled row could pass without any printer.
        EXPECT_EQ(dialog.ExtendedError(), 0) << "no printer?";
        if (row.confirmed) {
            EXPECT_EQ(args.Copies, 1);
        }
    }
}

TEST(PageSetupDialogTest, ConfirmGivesThePaperAndCancelNothing) {
    const struct {
        const char* name;
        int button;
        bool confirmed;
    } rows[] = {{"confirmed", Control::Ok, true}, {"cancelled", Control::Cancel, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        cCommonDialog dialog;
        PageSetupDlgArgs args;
        // Windows paper codes start at 1, so starting from zero means that a positive value
        // afterwards came from the dialog.
        args.PaperSize = 0;
        // Wine captions it "Setup Page".
        DialogDriver driver(u"Setup Page", [&](Dialog& setup) { setup.Press(row.button); });
        EXPECT_EQ(dialog.VBPageSetupDlg(args), row.confirmed);
        EXPECT_TRUE(driver.Seen());
        EXPECT_EQ(dialog.APIReturn(), row.confirmed ? 1 : 0);
        EXPECT_EQ(dialog.ExtendedError(), 0) << "no printer?";
        if (row.confirmed) {
            // The exact size depends on the printer's default paper, so any positive code is
            // accepted.
            EXPECT_GT(args.PaperSize, 0) << "the printer's paper";
        }
    }
}

} // namespace
} // namespace tesmora
